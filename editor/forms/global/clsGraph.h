// The array viewer's graph settings of a control file: for every constituent a multiplier, a lower
// and an upper plot limit and a plot switch; for every hydrodynamic output variable an output format,
// two limits and a switch; for every derived constituent a multiplier, two limits and a switch; and a
// comment. They come from "graph.npt" beside the control file, or take their defaults.
//
// The lists follow the document's counts (constituents NCP, hydrodynamic variables NHP, derived
// constituents NDP) whenever an entry is reached: a count that grows adds entries with the default
// settings, one that shrinks drops the last, and the entries that remain keep what was read.
//
// "graph.npt" is fixed-column text: line 1 the comment (columns 1 to 120), two lines not read, one
// line per constituent (columns 1-45 its name, 46-53 multiplier, 54-61 lower limit, 62-69 upper
// limit, 70-77 switch), two lines not read, one line per hydrodynamic variable (45-53 format, then
// the limits and the switch in the same columns), two lines not read, one line per derived constituent
// (as a constituent, without a name). A number field is read by its leading number, blanks dropped; an
// empty or missing field reads 0 or the empty text. Sizes come from the document's counts, never from
// the file, and a line is read no further than column 120, so no file can make the reader allocate by
// what it holds. A file that ends early leaves the entries it does not reach at their defaults and says
// where it ended.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Outcome.h"

class clsGlobalParam;

class clsGraph {
  public:
    // Settings on parameters of their own (a new document's counts) until the document's are given.
    clsGraph();
    ~clsGraph();
    clsGraph(const clsGraph&) = delete;
    clsGraph& operator=(const clsGraph&) = delete;

    // The parameters whose counts size the lists and which take the constituent names of the file.
    clsGlobalParam* GlobalParam = nullptr;
    std::string GraphComment;

    static constexpr const char* kDefaultComment =
        "Constituent, hydrodynamic, and derived constituent names, formats, multipliers, and array viewer "
        "controls";

    // Constituent i, 1 to NCP: multiplier, lower and upper plot limit, plot switch; and the name that
    // "graph.npt" gave it (empty when none was read).
    float CMult(int32_t i);
    void setCMult(int32_t i, float v);
    float CMin(int32_t i);
    void setCMin(int32_t i, float v);
    float CMax(int32_t i);
    void setCMax(int32_t i, float v);
    std::string CPLTC(int32_t i);
    void setCPLTC(int32_t i, std::string v);
    std::string CNameRead(int32_t i);
    // Hydrodynamic variable i, 1 to NHP: output format, limits, switch.
    std::string HFmt(int32_t i);
    void setHFmt(int32_t i, std::string v);
    float HMin(int32_t i);
    void setHMin(int32_t i, float v);
    float HMax(int32_t i);
    void setHMax(int32_t i, float v);
    std::string HPLTC(int32_t i);
    void setHPLTC(int32_t i, std::string v);
    // Derived constituent i, 1 to NDP.
    float CDMult(int32_t i);
    void setCDMult(int32_t i, float v);
    float CDMin(int32_t i);
    void setCDMin(int32_t i, float v);
    float CDMax(int32_t i);
    void setCDMax(int32_t i, float v);
    std::string CDPLTC(int32_t i);
    void setCDPLTC(int32_t i, std::string v);

    // Every entry and the comment to their defaults: multiplier 1, lower limit -1, upper limit -100,
    // switch "OFF", format "(F10.3)".
    void SetGraphFile();

    // Reads the text of a "graph.npt" (`fileName` names it in messages) over the defaults. Ok; with a
    // warning naming the line where the text ended when it holds fewer lines than the counts call
    // for. Each constituent's name also goes to GlobalParam->setCName. Lines end at CR LF, LF or a
    // lone CR.
    Outcome ReadGraphFile(const std::string& fileName, std::string_view content);
    // Reads the file at `path`: FileError when it cannot be opened, Refused naming the encoding when
    // it is UTF-16 text, else as ReadGraphFile.
    Outcome ReadFromGraphFile(const std::string& path);

    // "graph.npt" in the folder of the control file `controlFile`, as an absolute path.
    static std::string GraphFilePath(const std::string& controlFile);

    enum class Section { Constituents, Hydrodynamic, Derived };

    // Counts that stand in for the parameters' (a file laid out for another model, a reader tried on
    // counts the document cannot have, such as no hydrodynamic variables); nothing: the parameters'.
    struct Counts {
        int32_t constituents = 0, hydrodynamic = 0, derived = 0;
    };
    std::optional<Counts> countsInPlace;

  private:
    struct Item {
        float mult = 1.0f;  // the multiplier; unused for hydrodynamic variables
        float min = -1.0f;
        float max = -100.0f;
        std::string plot = "OFF";
        std::string format = "(F10.3)";  // hydrodynamic variables only
        std::string name;                // constituents only: the name the file gave
    };
    // Item i of a section, the list first brought to the section's current count.
    Item& At(Section section, int32_t i);
    int32_t Count(Section section);
    std::vector<Item>& List(Section section);

    std::unique_ptr<clsGlobalParam> own_;
    std::vector<Item> constituents_, hydrodynamic_, derived_;
};
