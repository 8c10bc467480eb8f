// The options of the viewer's views that a project carries, kept here as plain records so that the
// views (series, profiles, vectors, contours, calibration, plan view) find them filled in when they
// are built, and so that a project written before a view existed keeps that view's settings.
//
// Start values are those the main window's start-up gives; the contour options are the contouring
// engine's own record (ContourSettings.h), reset when the settings load. Lengths are inches, text sizes
// points, colours 32-bit colour numbers (red + 256 green + 65536 blue).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ContourSettings.h"
#include "IniStore.h"
#include "ProgramSettings.h"
#include "SettingsParticipant.h"
#include "StyleRecords.h"

// One error statistic of the calibration plots: mean, relative, root mean square and mean absolute
// error, in that order.
struct ErrorStatistic {
    std::string Label;
    bool Use = true;
    int16_t Precision = 2;
};

// The measured-data options that are not in ViewerSettings (the file paths, tolerance, start year
// and headwater gage are there).
struct CalibrationOptions {
    // Element 0: distance units of the compare file (0 river miles, 1 metres, 2 kilometres);
    // element 1: its depth units (0 feet, 1 metres).
    std::array<int16_t, 2> CompareUnits = {0, 0};
    bool bUseCompareData = false;
    bool bClipBottom = false;
    bool bShowErrors = true;
    std::array<ErrorStatistic, 4> ErrStats = {ErrorStatistic{"Avg Err:"}, ErrorStatistic{"Rel Err:"},
                                              ErrorStatistic{"Std Err:"}, ErrorStatistic{"Abs Err:"}};
    int32_t HWSegment = -1;  // segment of branch 1 that holds the headwater gage; -1 outside
};

// The vector plot's options beyond those in ViewerSettings (exaggeration, arrow size, automatic
// scale and smallest velocity are there).
struct VectorOptions {
    bool ShowWaterSurf = false;
    float VectorScale = 0;  // (m/s) per inch when not automatic
    Colour VectorColor = 0;
    bool VectorFill = false;
    int16_t VectorScaling = 0;  // 0 the arrow head varies, 1 the length; kept in no file
};

// The KML export's options of section "Coordinates" beyond those in ViewerSettings.
struct KmlOptions {
    int32_t Zone = 0;  // UTM zone of the plan-view coordinates
    Colour GridBackColor = 0;
    Colour GridLineColor = 0;
    bool bGridTransparent = false;
};

// Slot 1's model dimensions as the project names them; written from the loaded file when slot 1
// holds one.
struct ProjectDimensions {
    int16_t Waterbodies = 0;
    int16_t Branches = 0;
    int32_t Segments = 0;
    int16_t Layers = 0;
};

struct ViewOptions {
    CalibrationOptions Calibration;
    VectorOptions Vector;
    Contour_Module::ContourSettings Contour;
    PostStyle MeasuredPost;  // "Contour_Plot" "DataPost_"
    SymbolStyle PostSymbol;  // the contour plot's marker of data points
    KmlOptions Kml;
    ProjectDimensions Dimensions;
    bool ProfileLimits = false;
    int16_t Array_Visualizer = -1;  // kept and written back
    bool bRecomputeContours = true;
    int16_t ExportGeometryMode = 2;  // the plan view's export of the geometry
    int16_t TecplotParameter = 0;    // parameter list position of the last Tecplot export; kept in no file
    std::string WidthRangeCaption;   // units caption of the plan view's width ranges
    LineStyle PlanCellOutline;       // outline of the plan view's cells
    float TextScale = 1;
    int32_t AnimationCount = 0;  // animations shown in this run

    // Axes of the time-series window ("Time Series"), the vertical-profile window ("Profiles"), the
    // general series chart ("General Series") and the segment cross-section view ("Segment
    // Sections").
    ValueAxis TimeSeriesX, TimeSeriesY;
    ValueAxis ProfileX, ProfileY;
    ValueAxis GeneralSeriesX, GeneralSeriesY;
    ValueAxis SectionX, SectionY;
};

// The views' options in the settings file: they write no section, but the contour options start
// from the program's default font and colour once the plot defaults are loaded, and at every reset
// the measured data are posted as the model points were set up while the model points start
// unposted. List it after the plot defaults.
SettingsParticipant ViewOptionsParticipant(ViewOptions& options, const ProgramSettings& program);

// A copy of the value-axis defaults with a title, as the views' axes start.
ValueAxis TitledAxis(const ValueAxis& defaults, std::string_view title);
