#include "EditorSession.h"

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "EditorGlobals.h"
#include "NVL_Module.h"
#include "NumberText.h"
#include "PathUtilities.h"
#include "SettingsStore.h"
#include "WholeFile.h"

EditorSession::EditorSession(SettingsStore& settings, ProcessLauncher& launcher)
    : settings_(settings),
      launcher_(launcher),
      recent_(settings),
      document_(std::make_unique<clsControlFile>()) {
    FollowDirty();
}

void EditorSession::FollowDirty() {
    document_->DirtyChange = [this](bool dirty) {
        if (DirtyChanged) DirtyChanged(dirty);
    };
}

Outcome EditorSession::Start(const std::string& appFolder) {
    AppFolder = appFolder;
    if (AppFolder.empty() || AppFolder.back() != '/') AppFolder += '/';

    const Outcome loaded = NVL_Module::LoadINIFile(SettingsFilePath(), -1);
    ModelExePath = NVL_Module::TrimOrDefault(NVL_Module::GetINIValue("RI_Daza", "QXEXE", ""), "");
    PreExePath = NVL_Module::TrimOrDefault(NVL_Module::GetINIValue("RI_Daza", "QXPRE", ""), "");
    ViewerExePath = NVL_Module::TrimOrDefault(NVL_Module::GetINIValue("RI_Daza", "ZE_Vuzo", ""), "");

    const std::string templ = AppFolder + "Default.npt";
    TemplatePath = Utilities::FileExists(templ) ? templ : "Default.npt";
    ProjectLoaded = 0;

    recent_.Load();
    return loaded;
}

std::string EditorSession::SettingsFilePath() const {
    return AppFolder + kSettingsFileName;
}

Outcome EditorSession::SaveSettings() {
    recent_.Save();
    NVL_Module::Table().Clear();
    NVL_Module::SetINIValue("RI_Daza", "QXEXE", ModelExePath);
    NVL_Module::SetINIValue("RI_Daza", "QXPRE", PreExePath);
    NVL_Module::SetINIValue("RI_Daza", "ZE_Vuzo", ViewerExePath);
    return NVL_Module::SaveINIFile(SettingsFilePath(), -1, 0);
}

bool EditorSession::HasProject() const {
    return ProjectLoaded >= 1;
}

void EditorSession::Replace(std::unique_ptr<clsControlFile> document) {
    if (DocumentReplaced) DocumentReplaced();
    document_->DirtyChange = nullptr;
    graph_.reset();  // it belonged to the document that goes
    document_ = std::move(document);
    FollowDirty();
    if (bathymetry_) bathymetry_->CF = document_.get();
    if (DirtyChanged) DirtyChanged(document_->bDirty());
}

void EditorSession::AttachNewBathymetry() {
    bathymetry_ = std::make_unique<clsBthFile>(document_.get());
    CloseBathymetry();
}

Outcome EditorSession::New() {
    auto document = std::make_unique<clsControlFile>();
    // A bare template name is looked for beside the open control file, never in the process's folder
    // by accident of where it was started.
    const std::string templ = Utilities::ResolveAgainstControlFolder(document_->CFFileName, TemplatePath);
    std::string warning;
    if (Utilities::FileExists(templ)) {
        // The template is not the user's file: what is wrong with it is said, and the empty document
        // (or what the template gave) serves.
        const Loaded<std::string> content =
            qx::ReadWholeFile(templ, clsControlFile::kMaxFileBytes, "a control file");
        const Outcome read = content ? document->ReadFromText(templ, content.value) : content.outcome;
        if (!read || read.HasWarning()) warning = read.Message();
    }
    document->CFFileName.clear();
    Replace(std::move(document));
    AttachNewBathymetry();
    return Outcome::Ok(warning);
}

Outcome EditorSession::Open(const std::string& path, const std::function<bool()>& mayReplace) {
    if (mayReplace && !mayReplace()) return Outcome::Cancelled();
    auto document = std::make_unique<clsControlFile>();
    document->CFFileName = path;
    std::string findings;
    const Outcome opened = document->OpenFile([&](const std::string& list) {
        findings = path + " does not read as a control file should:\n" + list + "\n" + kOutOfStep;
        return ConfirmOpenAnyway && ConfirmOpenAnyway(findings + "\n\n" + kOpenAnyway);
    });
    // Without anyone to ask, the answer is the default one, and the reason is told.
    if (opened.IsCancelled() && !ConfirmOpenAnyway) return Outcome::Refused(findings);
    if (!opened) return opened;
    Replace(std::move(document));
    recent_.AddToMRU(path);
    AttachNewBathymetry();
    // The graph settings are read once, with the control file they belong to.
    const std::string graphWarning = InitGraph();
    if (graphWarning.empty()) return opened;
    return Outcome::Ok(opened.Message().empty() ? graphWarning : opened.Message() + "\n\n" + graphWarning);
}

Outcome EditorSession::OpenRecent(int index, const std::function<bool()>& mayReplace) {
    if (index < 0 || index >= RecentFiles::kCount) return Outcome::Cancelled();
    const std::string path = recent_.Entry(index);
    if (RecentFiles::Relative(path)) {
        // Which folder it meant is not known: the file is not guessed from where the editor runs.
        recent_.Remove(index);
        return Outcome::Refused("The recent file " + qx::QuotedPrefix(path, 80) +
                                " does not name its folder, so it is not known which file it is. "
                                "Open it with File > Open.");
    }
    if (!Utilities::FileExists(path)) {
        recent_.Remove(index);
        return Outcome::Refused("Failed to open file.");
    }
    return Open(path, mayReplace);
}

Outcome EditorSession::Save(const AskWiden& mayWiden) {
    if (document_->CFFileName.empty()) return Outcome::Refused("The control file has no name yet.");
    // Asked before anything is written, so that the answer covers the whole save.
    const bool write = MayWriteBathymetry(document_->CFFileName, mayWiden);
    const Outcome saved = document_->SaveFile();
    if (!saved) return saved;
    return WithBathymetry(saved, write);
}

bool EditorSession::MayWriteBathymetry(const std::string& controlFile, const AskWiden& mayWiden) const {
    const std::string question = WideningQuestion(controlFile);
    return question.empty() || (mayWiden && mayWiden(question));
}

Outcome EditorSession::WithBathymetry(const Outcome& saved, bool write) {
    const Outcome bathymetry = write ? SaveBathymetry() : BathymetryLeft();
    // A word on either save (a file written in place) is kept with the other's.
    if (!bathymetry || !saved.HasWarning()) return bathymetry;
    return Outcome::Ok(saved.Message() +
                       (bathymetry.HasWarning() ? "\n" + bathymetry.Message() : std::string()));
}

Outcome EditorSession::BathymetryLeft() {
    if (!bathymetry_ || !bathymetry_->IsRead()) return Outcome::Ok();
    std::string differs, missing;
    const int32_t count = std::min(document_->WaterBodies.NumWaterBody(), bathymetry_->NWB());
    for (int32_t wb = 1; wb <= count; ++wb) {
        if (!bathymetry_->WaterBodyLoaded(wb)) continue;  // never written: its file is the user's
        const std::string file = bathymetry_->BathymetryPath(wb);
        if (bathymetry_->FileHolds(wb, file)) continue;
        std::error_code ec;
        (std::filesystem::exists(file, ec) ? differs : missing) +=
            "\n    " + file + " (water body " + std::to_string(wb) + ")";
    }
    if (differs.empty() && missing.empty()) return Outcome::Ok();
    // Writing the control file cleared the flag, which stands for the bathymetry's changes too.
    document_->setbDirty(true);
    std::string message = kBathymetryLeft;
    if (!differs.empty()) message += "\n" + std::string(kBathymetryDiffers) + differs;
    if (!missing.empty()) message += "\n" + std::string(kBathymetryMissing) + missing;
    return Outcome::Ok(message);
}

namespace {

// "3 widths", "1 friction", "3 widths and 1 friction"; with `more`, "3 more widths".
std::string Counted(size_t widths, size_t frictions, bool more) {
    const auto counted = [more](size_t n, const char* noun) {
        return std::to_string(n) + (more ? " more " : " ") + noun + (n == 1 ? "" : "s");
    };
    std::string text = widths > 0 ? counted(widths, "width") : std::string();
    if (frictions > 0) text += (text.empty() ? "" : " and ") + counted(frictions, "friction");
    return text;
}

}  // namespace

std::string EditorSession::WideningQuestion(const std::string& controlFile) const {
    if (!bathymetry_) return {};
    const std::vector<clsBthFile::WidenedWidth> widths = bathymetry_->WidthsToWiden();
    const std::vector<clsBthFile::DefaultedFriction> frictions = bathymetry_->FrictionsToDefault();
    if (widths.empty() && frictions.empty()) return {};
    // File by file and segment by segment, a segment's friction (layer 0) before its widths.
    struct Change {
        int32_t waterBody, segment, layer;
        size_t width;  // index into `widths`; unused for a friction
    };
    std::vector<Change> changes;
    changes.reserve(widths.size() + frictions.size());
    for (const clsBthFile::DefaultedFriction& f : frictions)
        changes.push_back({f.waterBody, f.segment, 0, 0});
    for (size_t i = 0; i < widths.size(); ++i)
        changes.push_back({widths[i].waterBody, widths[i].segment, widths[i].layer, i});
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
        return std::tie(a.waterBody, a.segment, a.layer) < std::tie(b.waterBody, b.segment, b.layer);
    });

    const auto text = [](float v) { return std::string(Utilities::TrimBlanks(Utilities::FormatReal(8, v))); };
    std::string question = kWidenIntro;
    size_t named = 0;
    for (size_t i = 0; i < changes.size();) {
        const int32_t waterBody = changes[i].waterBody;
        question += "\n" + bathymetry_->BathymetryPathBeside(waterBody, controlFile) + " (water body " +
                    std::to_string(waterBody) + "):";
        size_t listed = 0, moreWidths = 0, moreFrictions = 0;
        for (; i < changes.size() && changes[i].waterBody == waterBody; ++i) {
            const Change& c = changes[i];
            if (named == kWidthsNamed) {
                ++(c.layer == 0 ? moreFrictions : moreWidths);
                continue;
            }
            ++named, ++listed;
            question += "\n    segment " + std::to_string(c.segment);
            if (c.layer == 0) {
                question +=
                    ": friction 0 would become " + Utilities::ShortestText(clsBthFile::kDefaultFriction);
            } else {
                const clsBthFile::WidenedWidth& w = widths[c.width];
                question += ", layer " + std::to_string(w.layer) + ": " + text(w.width) + " would become " +
                            text(w.widened);
            }
        }
        if (moreWidths + moreFrictions > 0)
            question += "\n    " +
                        (listed > 0 ? "and " + Counted(moreWidths, moreFrictions, true)
                                    : Counted(moreWidths, moreFrictions, false) + ", not listed one by one");
    }
    if (changes.size() > kWidthsNamed)
        question += "\n" + Counted(widths.size(), frictions.size(), false) + " in all.";
    return question + "\n" + kWidenAsk;
}

namespace {

// Both name one existing file (a link and its target, a path written two ways).
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, ec);
}

// "over these files:", a line for each saying whom it belongs to, and what the control file that
// reads them too would read afterwards.
std::string ReplacedList(const std::string& path, const std::vector<EditorSession::ReplacedBathymetry>& files) {
    std::string list = "The bathymetry is saved beside " + path + ", over these files:";
    std::string reader;
    for (const EditorSession::ReplacedBathymetry& f : files) {
        list += "\n    " + f.file +
                (f.alsoUsedBy.empty() ? ", which exists already" : ", read by " + f.alsoUsedBy + " too");
        if (!f.alsoUsedBy.empty()) reader = f.alsoUsedBy;
    }
    if (!reader.empty()) list += "\n" + reader + " would then read the changed bathymetry.";
    return list;
}

}  // namespace

Outcome EditorSession::SaveAs(const std::string& path,
                              const std::function<bool(const std::string& question)>& mayReplace,
                              const AskWiden& mayWiden) {
    // Asked before anything is written: a No leaves the new control file unwritten as well, since a
    // control file without its bathymetry beside it would not be what the user saved.
    if (const std::vector<ReplacedBathymetry> replaced = BathymetryFilesSaveAsReplaces(path);
        !replaced.empty()) {
        const std::string list = ReplacedList(path, replaced);
        if (!mayReplace) return Outcome::Refused(list + "\nNothing was saved.");
        if (!mayReplace(list + "\nDo you want to replace them?")) return Outcome::Cancelled();
    }
    const bool write = MayWriteBathymetry(path, mayWiden);
    const std::string previous = document_->CFFileName;
    document_->CFFileName = path;
    const Outcome saved = document_->SaveFile();
    if (!saved) {
        document_->CFFileName = previous;  // the document still belongs to the file it came from
        return saved;
    }
    recent_.AddToMRU(path);
    // Writing the control file cleared the dirty flag, which also stands for the bathymetry's edits.
    return WithBathymetry(saved, write);
}

std::vector<EditorSession::ReplacedBathymetry> EditorSession::BathymetryFilesSaveAsReplaces(
    const std::string& path) const {
    std::vector<ReplacedBathymetry> replaced;
    if (!bathymetry_ || !bathymetry_->IsRead()) return replaced;
    // The document's own files are shared with its present control file unless that is the file Save
    // As writes (or is gone): a new name in the same folder leaves the old control file reading them.
    const std::string& present = document_->CFFileName;
    const bool presentStays = Utilities::FileExists(present) && !SameFile(present, path);
    const int32_t count = std::min(document_->WaterBodies.NumWaterBody(), bathymetry_->NWB());
    for (int32_t wb = 1; wb <= count; ++wb) {
        if (!bathymetry_->WaterBodyLoaded(wb)) continue;  // not written
        const std::string target = bathymetry_->BathymetryPathBeside(wb, path);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(target, ec)) continue;  // nothing there to lose
        ReplacedBathymetry file{target, {}};
        if (SameFile(target, bathymetry_->BathymetryPath(wb))) {
            if (!presentStays) continue;
            file.alsoUsedBy = present;
        }
        const bool listed = std::any_of(replaced.begin(), replaced.end(),
                                        [&](const ReplacedBathymetry& r) { return r.file == target; });
        if (!listed) replaced.push_back(file);
    }
    return replaced;
}

Outcome EditorSession::MayRunTools() const {
    return Dirty() ? Outcome::Refused(kSaveBeforeRunning) : Outcome::Ok();
}

Outcome EditorSession::LaunchViewer(const std::string& pathBoxText,
                                    const ToolLaunch::ViewerLaunchHooks& choosers) {
    return ToolLaunch::LaunchViewer(pathBoxText, launcher_, choosers);
}

Loaded<std::string> EditorSession::CopyProject(const std::string& pathBoxText,
                                               ToolLaunch::ProjectCopySteps steps) {
    if (!steps.save) steps.save = [this] { return Save(); };
    Loaded<std::string> copied = ToolLaunch::CopyProject(pathBoxText, *document_, steps);
    if (copied) recent_.AddToMRU(copied.value);
    return copied;
}

bool EditorSession::CanOpenBathymetry() const {
    return !document_->FileNames.BTHFN(1).empty();
}

bool EditorSession::BathymetryChangesUnsaved() const {
    return bathymetry_ && bathymetry_->IsRead() && Dirty();
}

Outcome EditorSession::OpenBathymetry() {
    AttachNewBathymetry();
    if (const Outcome sized = bathymetry_->InitByCF(*document_); !sized) return sized;
    std::string notes;
    for (const Outcome& read : bathymetry_->ReadFromFiles())
        notes += (notes.empty() ? "" : "\n\n") + read.Message();
    bathymetryWork_.InitBthData(*bathymetry_);
    if (const Outcome loaded = bathymetryWork_.LoadBthData(*document_, *bathymetry_); !loaded) {
        CloseBathymetry();
        return Outcome::Refused(notes.empty() ? loaded.Message() : notes + "\n\n" + loaded.Message());
    }
    bathymetryOpen_ = true;
    return Outcome::Ok(notes);
}

void EditorSession::CloseBathymetry() {
    bathymetryWork_ = bthCommon();
    bathymetryOpen_ = false;
}

std::optional<std::string> EditorSession::GridChangeWarning(const std::vector<std::string>& fields) const {
    if (!bathymetryOpen_) return std::nullopt;
    for (const std::string& f : fields)
        if (f == "IMX" || f == "KMX") return std::string(kReopenBathymetry);
    return std::nullopt;
}

std::string EditorSession::InitGraph() {
    graph_ = std::make_unique<clsGraph>();
    graph_->GlobalParam = &document_->GlobalParam;
    // Found beside the control file by its full path; the process's folder is never changed for it.
    const std::string path =
        document_->CFFileName.empty() ? std::string() : clsGraph::GraphFilePath(document_->CFFileName);
    if (path.empty() || !Utilities::FileExists(path)) {
        graph_->SetGraphFile();
        return {};
    }
    const Outcome read = graph_->ReadFromGraphFile(path);
    if (read.IsFailure()) {
        graph_->SetGraphFile();
        return read.Message();
    }
    const Loaded<std::filesystem::path> copy = Utilities::BackupFile(path);
    if (!copy)
        return read.Message().empty() ? copy.outcome.Message()
                                      : read.Message() + "\n" + copy.outcome.Message();
    return read.Message();
}

Outcome EditorSession::SaveBathymetry() {
    if (!bathymetry_) return Outcome::Ok();
    if (!bathymetry_->IsRead()) return Outcome::Ok();
    const Outcome written = bathymetry_->WriteToFiles();
    // The control file may have been written; the bathymetry was not: there are changes to save still.
    if (written.IsFailure()) document_->setbDirty(true);
    // The writer widened widths and gave friction its default in the object as it went; the views
    // show what the files now hold.
    if (bathymetryOpen_) {
        bathymetryWork_.TakeWrittenValues(*bathymetry_);
        if (BathymetryWritten) BathymetryWritten();
    }
    return written;
}

Outcome EditorSession::MergeOrSplit(const MergeRequest& request) {
    if (!bathymetryOpen_ || !bathymetry_) return Outcome::Refused("The bathymetry is not open.");
    const int32_t old = request.end - request.start + 1;
    if (request.count <= 0 || request.count == old) return Outcome::Cancelled();
    // A water body whose file was not read would be written on Save from a grid it no longer fits.
    const clsBthData& work = bathymetryWork_.BthWork;
    std::vector<int32_t> touched;
    if (!request.layers) {
        // A range outside the grid is the merge's to refuse.
        if (request.start >= 1 && request.start <= work.nIMX)
            touched.push_back(work.nWBOfSeg(request.start - 1) + 1);
    } else if (request.count < old)
        touched.push_back(request.waterBody);  // a merge changes its own water body only
    else
        for (int32_t wb = 1; wb <= work.nNWB; ++wb) touched.push_back(wb);  // KMX grows
    for (int32_t wb : touched)
        if (wb < 1 || wb > bathymetry_->NWB() || !bathymetry_->WaterBodyLoaded(wb))
            return Outcome::Refused(
                "The bathymetry file of water body " + std::to_string(wb) +
                " could not be read when the bathymetry was opened, so it would no longer "
                "fit the grid after this change. Mend the file and open the bathymetry "
                "again.");
    const Outcome merged = request.layers
                               ? BthMerge::MergeLayer(bathymetryWork_, request.waterBody, request.start,
                                                      request.end, request.count, request.style)
                               : BthMerge::MergeSegment(bathymetryWork_, *document_, request.start,
                                                        request.end, request.count, request.style);
    if (!merged) return merged;
    const Outcome completed = BthMerge::CompleteMerge(bathymetryWork_, *document_, *bathymetry_);
    std::string warning = completed.Message();
    if (!request.layers)
        warning += (warning.empty() ? "" : "\n\n") + std::string(BthMerge::kSegmentNumberWarning);
    return Outcome::Ok(warning);
}
