// The life cycle every parameter form shares, run over a copy of the example: OK without an edit
// keeps the file byte for byte, dropping the form after edits (Cancel) changes nothing, a count
// lowered and raised again through Apply shows the dropped entries as 0, and OK after a count change
// that was not applied keeps the edits of the entries that remain.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "FileText.h"
#include "FormOnGrid.h"
#include "ParamFormEngine.h"
#include "TempDir.h"
#include "clsControlFile.h"

namespace LifeCycle {

using MakeForm = std::function<std::unique_ptr<ParamFormDescription>()>;

// An open copy of the example control file.
struct Example {
    TempDir dir{"lifecycle"};
    std::filesystem::path file = CopyExample(dir.Path(), "qx_con.npt");
    clsControlFile cf;
    Example() {
        cf.CFFileName = file.string();
        EXPECT_TRUE(cf.OpenFile());
    }
};

// The text of every bound cell, by the cell's identity.
inline std::map<std::string, std::string> Cells(FormOnGrid& f) {
    std::map<std::string, std::string> cells;
    for (const auto& [cell, binding] : f.engine.Layout().Bindings())
        cells[binding.id] = f.grid.At(cell.first, cell.second);
    return cells;
}

// A valid text of the cell's kind, different for each k.
inline std::string Typed(const CellBinding& b, int k) {
    switch (b.editType) {
        case EditType::Integer:
            return std::to_string(70 + k);
        case EditType::Real:
            return std::to_string(k) + ".5";
        case EditType::OnOff:
            return k % 2 == 0 ? "ON" : "OFF";
        default:
            return "typed" + std::to_string(k) + ".npt";
    }
}

// Types into every bound cell but the counts; returns what each cell got.
inline std::map<std::string, std::string> TypeEverywhere(FormOnGrid& f) {
    std::map<std::string, std::string> typed;
    int k = 0;
    for (const auto& [cell, binding] : f.engine.Layout().Bindings()) {
        if (binding.isCount) continue;
        typed[binding.id] = f.grid.At(cell.first, cell.second) = Typed(binding, ++k);
    }
    return typed;
}

// The count cells of a form, by identity, with the count each shows.
inline std::map<std::string, int> Counts(FormOnGrid& f) {
    std::map<std::string, int> counts;
    for (const auto& [cell, binding] : f.engine.Layout().Bindings())
        if (binding.isCount) counts[binding.id] = std::stoi(f.grid.At(cell.first, cell.second));
    return counts;
}

inline void SetCount(FormOnGrid& f, const std::string& id, int n) {
    for (const auto& [cell, binding] : f.engine.Layout().Bindings())
        if (binding.id == id) f.grid.At(cell.first, cell.second) = std::to_string(n);
}

// OK without an edit marks the document changed and saves the file as it was opened. `prepare`
// first brings the document into a state that the form's own rules keep, and saves it.
inline void OkKeepsTheFile(const MakeForm& make, const std::function<void(clsControlFile&)>& prepare = {}) {
    Example d;
    if (prepare) {
        prepare(d.cf);
        ASSERT_TRUE(d.cf.SaveFile());
    }
    const std::string before = ReadAll(d.file);
    FormOnGrid f(make(), d.cf);
    EXPECT_FALSE(d.cf.bDirty());
    ASSERT_FALSE(f.engine.setValue(f.grid));
    EXPECT_TRUE(d.cf.bDirty());
    ASSERT_TRUE(d.cf.SaveFile());
    EXPECT_EQ(ReadAll(d.file), before);
}

// Opening the form, editing every cell and dropping it (Cancel) leaves the document as it was and
// not changed: the file it would write, and what a new form shows.
inline void CancelChangesNothing(const MakeForm& make) {
    Example d;
    const std::string before = d.cf.WriteToText();
    std::map<std::string, std::string> shown;
    {
        FormOnGrid f(make(), d.cf);
        shown = Cells(f);
        TypeEverywhere(f);
        for (const auto& [id, n] : Counts(f)) SetCount(f, id, n + 1);
    }
    EXPECT_FALSE(d.cf.bDirty());
    EXPECT_EQ(d.cf.WriteToText(), before);
    FormOnGrid again(make(), d.cf);
    EXPECT_EQ(Cells(again), shown);
}

// For each count: lowered to 1 and raised to n + 2 through Apply, the entries beyond the first show
// 0 and the first keeps its value; the count is in the document.
inline void CountCycle(const MakeForm& make) {
    Example probe;
    FormOnGrid first(make(), probe.cf);
    for (const auto& [id, n] : Counts(first)) {
        SCOPED_TRACE(id);
        Example d;
        FormOnGrid f(make(), d.cf);
        const std::map<std::string, std::string> original = Cells(f);
        SetCount(f, id, 1);
        ASSERT_FALSE(f.engine.Apply(f.grid));
        const std::map<std::string, std::string> one = Cells(f);
        EXPECT_EQ(one.at(id), "1");
        for (const auto& [cell, text] : one) {
            if (cell != id && original.count(cell)) {
                EXPECT_EQ(text, original.at(cell)) << cell;
            }
        }
        SetCount(f, id, n + 2);
        ASSERT_FALSE(f.engine.Apply(f.grid));
        const std::map<std::string, std::string> raised = Cells(f);
        EXPECT_EQ(raised.at(id), std::to_string(n + 2));
        int added = 0;
        for (const auto& [cell, text] : raised) {
            if (cell == id) continue;
            if (one.count(cell)) {
                EXPECT_EQ(text, one.at(cell)) << cell;
            } else {
                EXPECT_EQ(text, "0") << cell;
                ++added;
            }
        }
        EXPECT_GE(added, n + 1);
        FormOnGrid again(make(), d.cf);
        EXPECT_EQ(Cells(again), raised) << "the counts are in the document";
    }
}

// For each count: changed by `by` and OK without Apply, with every other cell edited: the count is
// stored, every entry that remains keeps its edit, new entries are 0.
inline void OkAfterAnUnappliedCount(const MakeForm& make, int by) {
    Example probe;
    FormOnGrid first(make(), probe.cf);
    for (const auto& [id, n] : Counts(first)) {
        if (n + by < 0) continue;
        SCOPED_TRACE(id + " by " + std::to_string(by));
        Example d;
        FormOnGrid f(make(), d.cf);
        const std::map<std::string, std::string> typed = TypeEverywhere(f);
        SetCount(f, id, n + by);
        ASSERT_FALSE(f.engine.setValue(f.grid));
        EXPECT_TRUE(d.cf.bDirty());
        FormOnGrid again(make(), d.cf);
        const std::map<std::string, int> counts = Counts(again);
        for (const auto& [cell, text] : Cells(again)) {
            if (cell == id) {
                EXPECT_EQ(text, std::to_string(n + by));
            } else if (typed.count(cell)) {
                EXPECT_EQ(text, typed.at(cell)) << cell;
            } else if (!counts.count(cell)) {
                EXPECT_EQ(text, "0") << cell;
            }
        }
    }
}

// The whole cycle for one form.
inline void Run(const MakeForm& make, const std::function<void(clsControlFile&)>& prepare = {}) {
    OkKeepsTheFile(make, prepare);
    CancelChangesNothing(make);
    CountCycle(make);
    OkAfterAnUnappliedCount(make, +1);
    OkAfterAnUnappliedCount(make, -1);
}

}  // namespace LifeCycle
