// The viewer's own pictures, drawn with QPainter: the normal and highlighted pictures of the nine picture
// buttons, the logo, the splash picture and its close picture.
#pragma once

#include <QPixmap>

namespace Pictures {

// The picture buttons by the numbers their pointer handlers use.
enum Button {
    kGrid = 0,
    kTitles = 1,
    kTimeSeries = 2,
    kProfiles = 3,
    kVectors = 4,
    kContours = 5,
    kAnimate = 6,
    kCalibStats = 7,
    kPlanView = 8,
    kButtonCount = 9
};

// Picture n (1 to 18) of the picture list: the highlighted and the normal picture of each button, in the
// order of the list (1, 2 animate; 3, 4 calibration statistics; 5, 6 contours; 7, 8 grid; 9, 10 plan
// view; 11, 12 profiles; 13, 14 time series; 15, 16 titles; 17, 18 vectors).
QPixmap ListPicture(int n);
// The picture list's number of a button's highlighted or normal picture.
int ListNumber(Button button, bool highlighted);
QPixmap ButtonPicture(Button button, bool highlighted);

QPixmap Logo();
QPixmap Splash();
QPixmap ClosePicture();

}  // namespace Pictures
