// The files of the season sample, as the viewer reads them, and their writing into one folder:
//
//   qx_con.npt, bth_reservoir.npt, bth_river.npt   the model input of the system (SeasonGrid.h)
//   season.qxl         the first year, 2021: a record a day, JDAY 1 to 365, and outflow records
//   season_later.qxl   the two years after it: a record a week, JDAY 366 to 1094, and outflow records
//   season_profiles.txt   measured temperature and oxygen profiles at three stations, ten dates
//   season_headwater.txt  measured water levels at the dam, a value a day (dated layout)
//   season.qxp         the project naming all of them, with the stations' river kilometres
//
// The measured data are the model's water departed from on purpose: close on most dates, on 6 June a
// thermocline 3.5 m deeper and a cooler surface, on 26 August a hypolimnion short of oxygen, on 3 December
// still stratified and anoxic at depth while the model has turned over; the water levels fall below the
// model's from mid-August to mid-November. A few oxygen values are missing (empty fields).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "LinkageWriter.h"
#include "Outcome.h"
#include "SeasonGrid.h"

namespace Season {

inline constexpr const char* kCompareName = "season_profiles.txt";
inline constexpr const char* kHeadwaterName = "season_headwater.txt";
inline constexpr const char* kProjectName = "season.qxp";

// The measuring stations: the branch and the distance up it, in kilometres from its downstream end.
struct Station {
    const char* name;
    int branch;
    double km;
};
inline constexpr Station kStations[3] = {{"Forebay", kReservoir, 0.4}, {"Mid-reservoir", kReservoir, 16.0},
                                         {"Arm", kArm, 3.0}};
// River kilometre of each branch's downstream end, counted from the dam (entry 0 unused): the compare
// file gives its stations in these kilometres.
double MouthKm(int branch);
// The days (JDAY, at the first station) of the measured profiles, and the three of them the model
// misses on purpose; each is a day with a record in both plans (1 + a multiple of 3), and the profiles
// are dated by the model's rule (JDAY 103 is 13 April).
inline constexpr double kProfileDays[10] = {103, 130, 157, 184, 211, 238, 265, 292, 319, 337};
inline constexpr double kPoorDays[3] = {157, 238, 337};

// The first year's file and the later years' file, records computed as they are written.
LinkageContent YearContent(const LinkageContent& geometry, const Plan& plan);
LinkageContent LaterContent(const LinkageContent& geometry, const Plan& plan);

std::string CompareText(const LinkageContent& geometry);
std::string HeadwaterText(const LinkageContent& geometry);
std::string ProjectText(const LinkageContent& geometry);

// Writes every file of the season into `folder` (made when missing), each under a temporary name first;
// the project comes last, so a folder that holds it holds the whole season. `templateFile` is the
// example control file the season's is built on. `written` lists the paths.
Outcome WriteSeason(const Plan& plan, const std::filesystem::path& templateFile, const std::filesystem::path& folder,
                    std::vector<std::string>& written);

}  // namespace Season
