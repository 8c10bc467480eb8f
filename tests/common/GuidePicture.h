// The pictures of the user's guide (docs/pictures/) are taken by the window tests that walk the
// programs as a user does. Such a test writes a small copy of its picture (at most 760 pixels wide, in a
// palette of 256 colours, so that the committed pictures stay a few tens of kilobytes) into the folder
// QX_GUIDE_PICTURES names, or into the build's test-output/guide/ when it names none: every test run
// makes the pictures, and tools/guide-pictures points them at docs/pictures/.
//
// A test run that does not renew them also holds the committed picture to the one it made: the guide
// shows what the program draws, so a change to a window that shows in the guide fails the tour until
// tools/guide-pictures has made its pictures again. The boxes that show the test's own temporary
// folder (a name with the process's number) are left out of that comparison.
#pragma once

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <vector>

// The small copy the guide keeps of a window's picture.
[[maybe_unused]] inline QImage GuideImage(const QImage& image) {
    QImage small = image.convertToFormat(QImage::Format_RGB32);
    constexpr int kWidest = 760;
    if (small.width() > kWidest) small = small.scaledToWidth(kWidest, Qt::SmoothTransformation);
    return small.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

// Where the guide's pictures of this run go: QX_GUIDE_PICTURES, else the build's test-output/guide/.
[[maybe_unused]] inline QString GuideFolder(bool& renewing) {
    const char* named = std::getenv("QX_GUIDE_PICTURES");
    renewing = named != nullptr && *named != '\0';
    return renewing ? QString::fromLocal8Bit(named) : QString(QX_BINARY_DIR) + "/test-output/guide";
}

// Writes `image` as NAME.png into the guide's folder; false when that fails.
[[maybe_unused]] inline bool KeepGuidePicture(const QImage& image, const QString& name) {
    bool renewing = false;
    const QString folder = GuideFolder(renewing);
    if (!QDir().mkpath(folder)) return false;
    return GuideImage(image).save(folder + "/" + name + ".png", "PNG", 9);
}

// What differs between `made` (a guide picture of `window`) and the committed docs/pictures/NAME.png
// outside the places of the `varying` widgets; empty when nothing does.
[[maybe_unused]] inline QString GuidePictureDifference(const QImage& made, const QString& name, const QWidget& window,
                                                       const std::vector<const QWidget*>& varying) {
    const QString committed = QString(QX_SOURCE_DIR) + "/docs/pictures/" + name + ".png";
    QImage was(committed);
    if (was.isNull()) return committed + " cannot be read";
    QImage now = made.convertToFormat(QImage::Format_RGB32);
    was = was.convertToFormat(QImage::Format_RGB32);
    const QString renew = ": run tools/guide-pictures to make the guide's pictures again";
    if (was.size() != now.size())
        return QString("%1 is %2 x %3 pixels, the window's picture %4 x %5")
                   .arg(committed).arg(was.width()).arg(was.height()).arg(now.width()).arg(now.height()) + renew;
    // The widgets' places, scaled as the picture was, with two pixels' margin for the smoothing.
    const double scale = static_cast<double>(now.width()) / std::max(1, window.width());
    for (QImage* image : {&was, &now}) {
        QPainter painter(image);
        for (const QWidget* widget : varying) {
            const QRectF place(QPointF(widget->mapTo(&window, QPoint(0, 0))) * scale, QSizeF(widget->size()) * scale);
            painter.fillRect(place.toAlignedRect().adjusted(-2, -2, 2, 2), Qt::magenta);
        }
    }
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (now.pixel(x, y) != was.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    if (differing == 0) return {};
    return QString("%1 differs from the window's picture in %2 pixels, the first at (%3, %4)")
               .arg(committed).arg(differing).arg(first.x()).arg(first.y()) + renew;
}

// The window's picture once what it has still to do (layouts, timers of a few milliseconds, paints)
// has been done: taken again every 30 ms until two agree, for up to three seconds. A box with the focus
// blinks its text cursor every half second, so that a picture would show it or not by when it was
// taken (on a busy machine, later than on a quiet one): the cursor is made steady first, and every
// picture shows it.
[[maybe_unused]] inline QImage SettledPicture(QWidget& window) {
    QApplication::setCursorFlashTime(0);
    QImage picture = window.grab().toImage();
    for (int n = 0; n < 100; ++n) {
        QTest::qWait(30);
        QImage again = window.grab().toImage();
        if (again == picture) break;
        picture = std::move(again);
    }
    return picture;
}

// Writes the window's settled picture as NAME.png into the guide's folder and, unless this run renews
// the guide's pictures or `compare` is false (a run on other data than the guide's), holds the committed
// one to it. Empty when all is well, else what failed.
[[maybe_unused]] inline QString KeepGuidePicture(QWidget& window, const QString& name,
                                                 const std::vector<const QWidget*>& varying = {},
                                                 bool compare = true) {
    const QImage picture = SettledPicture(window);
    if (!KeepGuidePicture(picture, name)) return "the guide's picture " + name + " cannot be written";
    bool renewing = false;
    GuideFolder(renewing);
    if (renewing || !compare) return {};
    return GuidePictureDifference(GuideImage(picture), name, window, varying);
}
