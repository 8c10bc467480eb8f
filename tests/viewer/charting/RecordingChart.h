// A chart that records its plots as metafiles in memory: a page without margins or background fill,
// 600 units per inch, so that tests look at the primitives a plot drew.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Chart.h"

struct RecordingChart {
    General_Utilities::PageSetup page;
    Plotting_Module::Chart chart{page};
    Plotting_Module::PlotPicture picture{QSize(960, 720), 96, 96};

    RecordingChart() {
        page.LeftMargin = page.RightMargin = page.TopMargin = page.BottomMargin = 0;
        chart.bFillBackground = false;
    }
    // Begins a page of w x h inches, world units in inches with y upward.
    void Begin(double w, double h) {
        chart.State.OutputState = Plotting_Module::PlotOutputState::Metafile;
        const Outcome begun = chart.BeginPlot(picture, w, h);
        ASSERT_TRUE(begun.IsOk()) << begun.Message();
    }
    // The recording of the page; the plot is ended.
    std::shared_ptr<const Plotting_Module::Metafile> End() {
        auto m = chart.CloseMetafile();
        chart.EndPlot();
        return m;
    }
};
