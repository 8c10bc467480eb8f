// The viewer's four file slots, each holding at most one loaded linkage file.
//
// A slot's file object is the one way to its data: views open a `LinkageReader` on the file of the slot
// they show (`OpenReader`), so a read never lands in another slot's file. A load that fails leaves its
// slot empty; it never marks a slot loaded.
//
// Loading a file also updates the shared `ParameterTable`: the table grows to the file's constituent
// count, and the captions and units of the constituent rows become those of this file (one list serves
// all slots, filled by the file loaded last). Unless a project or the command line is loading the
// slots, the constituents' plot ranges are reset too, and loading slot 1 empties slots 2 to 4 (unless
// the caller keeps them: slot 1 loading the file it holds again).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "LinkageFile.h"
#include "LinkageReader.h"
#include "Outcome.h"
#include "ParameterTable.h"

struct LinkageSlotOptions {
    bool acceptLargeGrid = false;  // the user has answered Yes to the large-grid question
    bool loadingFiles = false;     // a project or the command line is loading the slots
    bool keepOtherSlots = false;   // slot 1 takes its own file again (a run wrote over it): 2 to 4 stay
};

class LinkageSlots {
  public:
    static constexpr int kSlotCount = 4;
    static constexpr float kNotSet = -99999.0f;

    LinkageLoadResult Load(int slot, const std::string& path, ParameterTable& table,
                           const LinkageSlotOptions& options);
    // Puts a file loaded elsewhere (for instance from memory) into the slot, with the effects of Load.
    void Install(int slot, std::shared_ptr<const LinkageFile> file, ParameterTable& table,
                 const LinkageSlotOptions& options);
    void Clear(int slot);

    static bool ValidSlot(int slot) { return slot >= 1 && slot <= kSlotCount; }
    bool IsLoaded(int slot) const { return ValidSlot(slot) && files_[static_cast<size_t>(slot)] != nullptr; }
    // The slot's file; empty when the slot holds none.
    std::shared_ptr<const LinkageFile> File(int slot) const;
    // Opens a reader on the slot's file.
    Outcome OpenReader(int slot, LinkageReader& reader) const;

    // The constituent count of the file loaded last (0 before any load); the program keeps it as its
    // constituent count.
    int NumConstituents() const { return numConstituents_; }
    int LastLoadedSlot() const { return lastLoaded_; }

    // Per branch 1 .. NBR of the slot's file: the distance of the branch's downstream end in the
    // measured data's distance units, and the plan-view angle of the branch; kNotSet after a load.
    std::vector<float>& BranchMouthRM(int slot) { return mouthRM_[static_cast<size_t>(slot)]; }
    std::vector<float>& BranchAngle(int slot) { return angle_[static_cast<size_t>(slot)]; }

  private:
    std::array<std::shared_ptr<const LinkageFile>, kSlotCount + 1> files_;  // slot 0 unused
    std::array<std::vector<float>, kSlotCount + 1> mouthRM_, angle_;
    int numConstituents_ = 0;
    int lastLoaded_ = 0;
};

// The texts the main window shows for a loaded slot.
struct LinkageDisplay {
    static constexpr const char* kBranchHeader = "   WB   BR      US     DS      SEG";
    // The widths of a branch line's fields (water body, branch, US, DS, "#" and segment count), right
    // aligned: each value ends under the last letter of its heading, so that in the list's fixed-pitch
    // font the columns stand under their headings.
    static constexpr int kBranchFieldWidths[5] = {5, 5, 8, 7, 9};

    std::string title;  // title line 1
    std::string waterBodies, branches, segments, layers;
    std::string timeStart, timeStop;       // first and last snapshot JDAY, "###,##0.00", or "NA"
    std::string snapshotCount;             // the index of the last record
    std::string outletStart, outletStop;   // first and last outflow JDAY, or "NA"
    std::vector<std::string> branchLines;  // one per branch of every water body, under kBranchHeader
    std::vector<std::string> parameterList;

    static LinkageDisplay Of(const LinkageFile& file);
};
