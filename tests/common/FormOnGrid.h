// A form description run by the form engine over a table grid, filled from a document: what the form
// tests type into and read back.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "FakeGridSurface.h"
#include "ParamFormEngine.h"
#include "clsControlFile.h"

// A cell and the text it should show.
struct CellText {
    int row = 0, col = 0;
    std::string text;
};

struct FormOnGrid {
    FormOnGrid(std::unique_ptr<ParamFormDescription> description, clsControlFile& cf)
        : engine(std::move(description)) {
        engine.CF = &cf;
        engine.setText(grid);
    }
    std::string& Cell(int r, int c) { return grid.At(r, c); }
    int32_t Type(int r, int c) { return engine.gm().GridType(r, c); }
    // The cells that do not show their text, each as "(row, col) "shown" is not "wanted"".
    std::vector<std::string> Differing(std::initializer_list<CellText> cells) {
        std::vector<std::string> out;
        for (const CellText& c : cells)
            if (grid.At(c.row, c.col) != c.text)
                out.push_back("(" + std::to_string(c.row) + ", " + std::to_string(c.col) + ") \"" +
                              grid.At(c.row, c.col) + "\" is not \"" + c.text + "\"");
        return out;
    }

    ParamFormEngine engine;
    FakeGrid grid;
};
