/*
 * Writes a synthetic season into a folder: the control and bathymetry texts made from a template,
 * two linkage files (the first year, then the two years after it), a made-up file of measured
 * profiles, a file of daily dam levels, and a project INI that names them all. WriteSeason drives
 * it: it reads the template, makes and reads the inputs to get the geometry, then writes each file
 * in turn and the project last. Linkage values are lazy: Content hands the writer callbacks that
 * compute a record through Physics only when asked, and keep the last record so that reading it
 * value by value computes it once. Each file's path is added to the caller's list only once that
 * file is written.
 */
#include "SeasonFiles.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <system_error>

#include "Formatting.h"
#include "IniFile.h"
#include "ModelDays.h"
#include "SafeSave.h"
#include "SeasonPhysics.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace Season {

namespace {

// A number with a fixed count of decimals, whatever the locale.
std::string Fixed(double v, int decimals) {
    char text[64];
    // to_chars fails when the text would not fit in the 64 characters, for example for a huge
    // value, and the result is then "0".
    const auto [end, error] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

// The date and time of a JDAY by the model's rule (ModelDays.h), as the viewer pairs measured dates
// with records: JDAY 1 is 1 January of the start year, 00:00.
std::string DateText(double t, bool withTime = true) {
    // Without the time the format is the 10-character date, so CompareText takes the time from the
    // full text with substr(11), past "yyyy-mm-dd ".
    return General_Utilities::FormatDate(General_Utilities::ModelDate(t, kStartYear),
                                         withTime ? "yyyy-mm-dd hh:nn" : "yyyy-mm-dd");
}

// A deterministic noise of about -1 .. 1 for a measured value.
double Noise(double a, double b) {
    // The fractional part of x lies in [0, 1), so the result lies in [-1, 1). The same pair always
    // gives the same value, and swapping the pair gives a different one, which is how temperature
    // and oxygen get unrelated noise.
    const double x = std::sin(a * 12.9898 + b * 78.233) * 43758.5453;
    return 2 * (x - std::floor(x)) - 1;
}

// Ordered by constituent index, one entry per constituent; index kAlgae - 1 is the one switched
// off in Content.
const char* const kNames[kConstituents] = {"TDS",       "Age",   "Suspended solids", "Phosphate",
                                           "Ammonium",  "Nitrate-nitrite", "Algae", "Dissolved oxygen"};
const char* const kUnits[kConstituents] = {"g/m3", "days", "g/m3", "mg/l", "mg/l", "mg/l", "mg/l", "mg/l"};

// One record's values, computed once and read value by value as the linkage writer asks for them.
class RecordCache {
  public:
    RecordCache(std::shared_ptr<const Physics> physics, std::vector<double> times)
        : physics_(std::move(physics)), times_(std::move(times)) {}
    const std::vector<float>& Surface(int64_t r) { return Fill(r).surface_; }
    const std::vector<float>& Blocks(int64_t r) { return Fill(r).blocks_; }

  private:
    // Computes only when r differs from the cached record; at_ starts at -1, so the first call
    // always computes. Surface and Blocks share this cache, so both for one record cost one
    // Physics::Record call, while alternating between two records recomputes each time. r must
    // index times_.
    RecordCache& Fill(int64_t r) {
        if (r != at_) {
            physics_->Record(times_[static_cast<size_t>(r)], surface_, blocks_);
            at_ = r;
        }
        return *this;
    }
    std::shared_ptr<const Physics> physics_;
    std::vector<double> times_;
    int64_t at_ = -1;
    std::vector<float> surface_, blocks_;
};

// Copies the geometry, fills the header, and installs callbacks that capture shared pointers, so
// the physics and the caches live on as long as the returned content.
LinkageContent Content(const LinkageContent& geometry, const std::vector<double>& times, double firstOutflow,
                       int64_t outflowRecords, int perDay, const std::string& span) {
    LinkageContent c = geometry;
    c.version = 3.8f;
    c.titles = {};
    c.titles[0] = "Synthetic season of a reservoir fed by a river - not a model run";
    c.titles[1] = "Reservoir (branch 1, dam at its downstream end) with an arm (branch 2);";
    c.titles[2] = "river (branch 3) with a creek (branch 4) flowing into the reservoir's head";
    c.titles[3] = span;
    c.titles[4] = "JDAY 1 is 1 January " + std::to_string(kStartYear) + ", 00:00 (JDAY d: 31 December " +
                  std::to_string(kStartYear - 1) + " plus d days)";
    c.titles[5] = "Made by tools/season, the project's own code; values are plausible only";
    c.numConstituents = kConstituents;
    c.numActive = kConstituents;
    c.names.assign(kNames, kNames + kConstituents);
    c.units.assign(kUnits, kUnits + kConstituents);
    c.constituentFlag.assign(kConstituents, 1);
    c.constituentFlag[kAlgae - 1] = 0;
    c.records = static_cast<int64_t>(times.size());
    c.outflowAnnouncement = -1;
    c.outflowMarker = true;
    c.outflowRecords = outflowRecords;

    auto physics = std::make_shared<const Physics>(geometry);
    auto cache = std::make_shared<RecordCache>(physics, times);
    // The size of one constituent's block of values.
    const size_t cells = static_cast<size_t>(c.imx) * static_cast<size_t>(c.kmx);
    c.jday = [times](int64_t r) { return static_cast<float>(times[static_cast<size_t>(r)]); };
    c.surface = [cache](int i, int64_t r) { return cache->Surface(r)[static_cast<size_t>(i - 1)]; };
    const int kmx = c.kmx;
    // Blocks are constituent-major, then segment, then layer, with i and k one-based and p used as
    // given. For example, with kmx = 20, p = 0, i = 3 and k = 5 the index is 2 * 20 + 4 = 44.
    c.value = [cache, cells, kmx](int p, int i, int k, int64_t r) {
        return cache->Blocks(r)[static_cast<size_t>(p) * cells + static_cast<size_t>(i - 1) * kmx +
                                static_cast<size_t>(k - 1)];
    };
    const double step = 1.0 / perDay;
    // Outflow record r lies at firstOutflow + r / perDay; with perDay = 4, r = 6 is JDAY 2.5 in
    // the first year.
    c.outflowJday = [firstOutflow, step](int64_t r) { return static_cast<float>(firstOutflow + step * r); };
    auto outflow = std::make_shared<std::pair<int64_t, std::vector<float>>>(-1, std::vector<float>{});
    // The same single-record caching as RecordCache: Physics::Outflow runs once per record, and
    // the record's values are then read by index v.
    c.outflowValue = [physics, outflow, firstOutflow, step](int64_t r, int v) {
        if (outflow->first != r) {
            physics->Outflow(firstOutflow + step * r, outflow->second);
            outflow->first = r;
        }
        return outflow->second[static_cast<size_t>(v)];
    };
    return c;
}

std::vector<double> Times(double first, double last, double step) {
    std::vector<double> times;
    // Each time is first + n * step rather than a running sum, so rounding does not build up, and
    // the 1e-9 slack keeps an endpoint that lands exactly on last. Times(1, 365, 0.5) gives 729
    // times, from 1 to 365.
    for (int n = 0; first + n * step <= last + 1e-9; ++n) times.push_back(first + n * step);
    return times;
}

// The departure of the measured water from the model's on a day of measurement.
Departure DepartureOn(double day) {
    Departure d;
    // Only these four days depart from the model, compared exactly; any other day returns a
    // default Departure.
    if (day == 157) {
        d.thermoclineDeeper = 3.5;
        d.surfaceWarmer = -1.2;
    } else if (day == 211) {
        d.oxygenDemand = 1.1;
    } else if (day == 238) {
        d.oxygenDemand = 1.7;
        d.thermoclineDeeper = 0.8;
    } else if (day == 337) {
        d.turnoverLater = 25;
    }
    return d;
}

Outcome WriteText(const fs::path& path, const std::string& text, std::vector<std::string>& written) {
    const Outcome saved = qx::SaveFile(path, text);
    // The path is recorded only when the save succeeded.
    if (saved) written.push_back(path.string());
    return saved;
}

Outcome WriteLinkage(const fs::path& path, const LinkageContent& content, std::vector<std::string>& written) {
    // Writing to a ".part" file and renaming it afterwards means a failed write never leaves a
    // partial linkage file under the final name; on an exception the part file is removed,
    // ignoring any error.
    const fs::path temporary = path.string() + ".part";
    try {
        LinkageWriter::WriteFile(temporary.string(), content);
    } catch (const std::exception& e) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return Outcome::FileError(e.what());
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) return Outcome::FileError("Cannot rename " + temporary.string() + ": " + error.message());
    written.push_back(path.string());
    return Outcome::Ok();
}

}  // namespace

// Kilometres from the dam to where a branch joins: the arm at its junction, the river at the
// reservoir's head, the creek further up the river; the reservoir and any unknown branch give 0.
double MouthKm(int branch) {
    switch (branch) {
        case kArm:
            return kArmJunction / 1000;
        case kRiver:
            return kReservoirLength / 1000;
        case kCreek:
            return (kReservoirLength + kCreekJunction) / 1000;
        default:
            return 0;
    }
}

LinkageContent YearContent(const LinkageContent& geometry, const Plan& plan) {
    // At least one outflow record per day, so the step 1 / perDay stays finite.
    const int perDay = std::max(1, plan.outflowPerDay);
    return Content(geometry, Times(1, 365, plan.yearStep), 1, 365 * perDay, perDay,
                   "First year, " + std::to_string(kStartYear) + ": records from JDAY 1 to 365");
}

LinkageContent LaterContent(const LinkageContent& geometry, const Plan& plan) {
    const int perDay = std::max(1, plan.outflowPerDay);
    // Outflow records cover 730 days from JDAY 366, perDay to a day.
    return Content(geometry, Times(366, 1094, plan.laterStep), 366, 730 * perDay, perDay,
                   "The two years after it, " + std::to_string(kStartYear + 1) + " and " +
                       std::to_string(kStartYear + 2) + ": records from JDAY 366 on");
}

std::string CompareText(const LinkageContent& geometry) {
    std::string text = "Synthetic measured profiles of the season - made up, not measured\n";
    text += "2, 10 ! temperature, dissolved oxygen\n";
    text += "BR, KM, DATE, TIME, DEPTH, TEMP, DO\n";
    text += "--, river km, yyyy-mm-dd, hh:mm, m, deg C, mg/l\n";
    int line = 0;
    for (double day : kProfileDays) {
        // A separate model per profile day, carrying that day's departure from the plain model.
        const Physics measured(geometry, DepartureOn(day));
        for (size_t n = 0; n < std::size(kStations); ++n) {
            const Station& s = kStations[n];
            // The station at the centre of its segment, so that the viewer finds that segment.
            const int segment = SegmentAt(geometry, s.branch, s.km * 1000);
            const double along = Places(geometry)[static_cast<size_t>(segment)].along;
            // Station n is sampled n hours after 09:30 on the day.
            const double t = day + (9.5 + static_cast<double>(n)) / 24;
            const double depth = measured.Surface(t, segment) - measured.Bed(segment);
            // Depths go 0.5, then whole metres up to 10, then every 2 m, stopping 0.8 m above the
            // bed; a depth of 6 m gives 0.5, 1, 2, 3, 4 and 5.
            for (double d = 0.5; d < depth - 0.8; d = d < 10 ? std::floor(d) + 1 : d + 2) {
                const Physics::Sample v = measured.At(t, segment, d);
                const double temperature = v.temperature + 0.12 * Noise(t, d);
                // Noise cannot take the oxygen below zero.
                const double oxygen = std::max(0.0, v.oxygen + 0.15 * Noise(d, t));
                text += std::to_string(s.branch) + ", " + Fixed(MouthKm(s.branch) + along / 1000, 2) + ", " +
                        DateText(t, false) + ", " + DateText(t).substr(11) + ", " + Fixed(d, 1) + ", " +
                        Fixed(temperature, 2) + ", ";
                // The oxygen probe missed a reading now and then.
                if (++line % 11 != 3) text += Fixed(oxygen, 2);
                text += "\n";
            }
        }
    }
    return text;
}

std::string HeadwaterText(const LinkageContent& geometry) {
    const Physics model(geometry);
    // The dam is the downstream segment of the reservoir branch.
    const int dam = geometry.BranchOf(kReservoir).ds;
    std::string text = "* Synthetic water levels at the dam, m - made up, not measured\n";
    text += "* date, time, elevation\n";
    for (int day = 1; day <= 365; ++day) {
        const double t = day + 8.0 / 24;
        // The gauge reads the model's level closely, except that the drawdown runs ahead of the model's.
        const double late = 0.65 * (1 / (1 + std::exp(-(day - 228) / 9.0))) * (1 / (1 + std::exp((day - 318) / 8.0)));
        const double level = model.Surface(t, dam) - late + 0.02 * Noise(t, 3.0);
        text += DateText(t) + "  " + Fixed(level, 3) + "\n";
    }
    return text;
}

std::string ProjectText(const LinkageContent& g) {
    IniStore store;
    const auto set = [&store](const std::string& section, const std::string& key, const std::string& value) {
        store.SetValue(section, key, value);
    };
    set("Config", "Starting Year", std::to_string(kStartYear));
    set("Config", "Waterbodies", std::to_string(g.NWB()));
    set("Config", "Branches", std::to_string(g.NBR()));
    set("Config", "Segments", std::to_string(g.imx));
    set("Config", "Layers", std::to_string(g.kmx));
    set("Config", "DistanceUnits", "2");  // kilometres
    set("Config", "QXControl", kControlName);
    // Indexed by branch number 1 to 4; slot 0 is unused.
    const char* ids[5] = {"", "Reservoir", "Arm", "River", "Creek"};
    // Both linkage slots get the same branch names and mouth kilometres.
    for (int slot = 1; slot <= 2; ++slot) {
        const std::string section = "QXLFile" + std::to_string(slot);
        set(section, "QXLFileName", slot == 1 ? kYearName : kLaterName);
        set(section, "nActiveContituents", std::to_string(kConstituents));
        for (int b = 1; b <= g.NBR(); ++b) {
            set(section, "Br" + std::to_string(b) + "_ID", ids[b]);
            set(section, "Br" + std::to_string(b) + "_MouthRM", Fixed(MouthKm(b), 1));
        }
    }
    set("Calibration", "CompareFile", kCompareName);
    set("Calibration", "UseCompareData", "True");
    set("Calibration", "CompareUnitsDepth", "1");  // metres
    set("Calibration", "CompareTolerance", "12");
    set("Calibration", "HeadwaterFile", kHeadwaterName);
    set("Calibration", "HWRM", "0.2");  // the gauge, 200 m above the dam on branch 1
    set("Calibration", "HWRMUnits", "2");
    set("Calibration", "HWELUnits", "1");
    // The dam's face in map coordinates (UTM zone 10).
    set("Coordinates", "WorldX", "512340");
    set("Coordinates", "WorldY", "4987650");
    set("Coordinates", "Zone", "10");
    return store.Text();
}

Outcome WriteSeason(const Plan& plan, const fs::path& templateFile, const fs::path& folder,
                    std::vector<std::string>& written) {
    // The template is read whole, up to 64 MiB (64 << 20 bytes).
    const Loaded<std::string> templateText = qx::ReadWholeFile(templateFile, uintmax_t{64} << 20, "a control file");
    if (!templateText) return templateText.outcome;
    Inputs inputs;
    if (const Outcome made = MakeInputs(plan, templateText.value, inputs); !made) return made;
    LinkageContent geometry;
    if (const Outcome read = ReadInputs(inputs, geometry); !read) return read;

    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Outcome::FileError("Cannot make the folder " + folder.string() + ": " + error.message());
    // The project goes first out of the way, so that a folder without it is an unfinished season.
    fs::remove(folder / kProjectName, error);
    // The control and both bathymetry texts come from the inputs; the first failing save stops the
    // season and returns its outcome, with the earlier files left listed in written.
    for (const auto& [name, text] : {std::pair{kControlName, &inputs.control},
                                     std::pair{kReservoirBathymetryName, &inputs.reservoirBathymetry},
                                     std::pair{kRiverBathymetryName, &inputs.riverBathymetry}})
        if (const Outcome saved = WriteText(folder / name, *text, written); !saved) return saved;
    if (const Outcome saved = WriteLinkage(folder / kYearName, YearContent(geometry, plan), written); !saved)
        return saved;
    if (const Outcome saved = WriteLinkage(folder / kLaterName, LaterContent(geometry, plan), written); !saved)
        return saved;
    if (const Outcome saved = WriteText(folder / kCompareName, CompareText(geometry), written); !saved) return saved;
    if (const Outcome saved = WriteText(folder / kHeadwaterName, HeadwaterText(geometry), written); !saved)
        return saved;
    // The project is written last, after every file it names exists.
    return WriteText(folder / kProjectName, ProjectText(geometry), written);
}

}  // namespace Season
