// Reading measured data (compare files, headwater files and the series files behind them) from
// arbitrary text must end in data or a message, never in a crash, a hang or an allocation the input
// cannot justify; comparing whatever was read with a model must stay inside the model's file. A
// message stays short whatever the input (it quotes fields by a prefix and lists a few lines left out)
// and holds no NUL byte.
//
// The first byte chooses the reader; the rest is the file's text. The model is a small synthetic grid
// written by the tests' linkage writer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "../tests/viewer/data/LinkageWriter.cpp"
#include "../tests/viewer/data/LinkageWriter.h"
#include "Formatting.h"
#include "LinkageFile.h"
#include "LinkageReader.h"
#include "MeasuredData.h"
#include "SeriesFiles.h"

namespace {

std::shared_ptr<const LinkageFile> Model() {
    static const std::shared_ptr<const LinkageFile> model = [] {
        GridPlan plan;
        plan.waterBodies = {{BranchPlan{5, 0, 1}, BranchPlan{3, 1, 2}}, {BranchPlan{4, 0, 1}}};
        plan.kmx = 8;
        plan.numActive = 2;
        plan.records = 3;
        return LinkageWriter::Load(LinkageWriter::MakeContent(plan));
    }();
    return model;
}

// The file's name as a deep folder gives it, 200 characters before the name: a warning names its file
// once, so that it stays short in any folder.
std::string Deep(const char* name) {
    return "/" + std::string(199, 'd') + "/" + name;
}

// A message a window can show at once: a few kilobytes at most, no NUL, whatever the folder.
void CheckMessage(const Outcome& outcome) {
    const std::string& message = outcome.Message();
    if (message.size() > 4096 || message.find('\0') != std::string::npos) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0: {
            const auto model = Model();
            CompareOptions options;
            options.distanceUnits = data[0] / 5 % 3;
            options.depthUnits = data[0] / 15 % 2;
            options.branchMouthRM = {0.0f, 1.0f, -2.0f, 3.5f};
            CompareData compare;
            static const std::string name = Deep("fuzz.dat");
            CheckMessage(MeasuredData::LoadCompareText(name, text, *model, options, compare));
            LinkageReader reader;
            if (!reader.Open(model)) __builtin_trap();
            ProfileComparison comparison;
            for (const MeasuredProfile& profile : compare.profiles) {
                for (size_t column = 0; column < compare.ColumnCount(); ++column) {
                    (void)comparison.Compare(reader, 1, 2, profile.segment, 99.0f, profile, compare, column);
                }
            }
            (void)comparison.Statistics();
            break;
        }
        case 1: {
            HeadwaterData headwater;
            static const std::string elo = Deep("fuzz.ELO"), txt = Deep("fuzz.txt");
            CheckMessage(MeasuredData::LoadHeadwaterText(data[0] & 0x80 ? elo : txt, text, 2005, data[0] & 1,
                                                         headwater));
            break;
        }
        case 2:
            CheckMessage(SeriesFiles::ReadColumnSeriesText(text, 1 + data[0] / 5 % 4).outcome);
            break;
        case 3: {
            static const std::string txt = Deep("fuzz.txt");
            CheckMessage(SeriesFiles::ReadDatedSeriesText(txt, text, 1 + data[0] / 5 % 3, 1999).outcome);
            break;
        }
        default:
            (void)MeasuredData::DetailHeading(static_cast<double>(size) * 37.3, 38000.0,
                                              static_cast<float>(size));
            for (const std::string_view line : SeriesFiles::SplitLines(text)) {
                double value = 0;
                (void)General_Utilities::ParseDate(line, value);
                (void)General_Utilities::ParseValue(line, value);
                (void)General_Utilities::FormatToWidth(General_Utilities::Val(line), "8.3", false);
            }
            break;
    }
    return 0;
}
