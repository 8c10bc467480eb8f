// The graph options window: the array viewer's settings of every constituent, hydrodynamic variable
// and derived constituent (clsGraph) in one grid of three sections. No command of the editor opens
// it yet; it works on the graph settings it is given.
#pragma once

#include "ParamFormEngine.h"

class clsGraph;

class frmGraph : public ParamFormDescription {
  public:
    static constexpr const char* kKind = "frmGraph";
    explicit frmGraph(clsGraph& graph) : graph_(graph) {}
    std::string Kind() const override { return kKind; }
    std::string Heading() const override {
        return "Array Viewer Output Options and I/O format for variables";
    }
    void Fill(clsControlFile& cf, FormLayout& layout) override;

  private:
    clsGraph& graph_;
};
