// A form description run by the form engine over a table grid, filled from a document: what the form
// tests type into and read back.
#pragma once

#include <memory>
#include <string>

#include "FakeGridSurface.h"
#include "ParamFormEngine.h"
#include "clsControlFile.h"

struct FormOnGrid {
    FormOnGrid(std::unique_ptr<ParamFormDescription> description, clsControlFile& cf)
        : engine(std::move(description)) {
        engine.CF = &cf;
        engine.setText(grid);
    }
    std::string& Cell(int r, int c) { return grid.At(r, c); }
    int32_t Type(int r, int c) { return engine.gm().GridType(r, c); }

    ParamFormEngine engine;
    FakeGrid grid;
};
