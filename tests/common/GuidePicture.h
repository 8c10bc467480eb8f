// The pictures of the user's guide (docs/pictures/) are taken by the window tests that walk the
// programs as a user does. Such a test writes a small copy of its picture (at most 760 pixels wide, in a
// palette of 256 colours, so that the committed pictures stay a few tens of kilobytes) into the folder
// QX_GUIDE_PICTURES names, or into the build's test-output/guide/ when it names none: every test run
// makes the pictures, and tools/guide-pictures points them at docs/pictures/.
#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdlib>

// Writes `image` as NAME.png into the guide's folder; false when that fails.
[[maybe_unused]] inline bool KeepGuidePicture(const QImage& image, const QString& name) {
    const char* named = std::getenv("QX_GUIDE_PICTURES");
    const QString folder = named != nullptr && *named != '\0' ? QString::fromLocal8Bit(named)
                                                              : QString(QX_BINARY_DIR) + "/test-output/guide";
    if (!QDir().mkpath(folder)) return false;
    QImage small = image.convertToFormat(QImage::Format_RGB32);
    constexpr int kWidest = 760;
    if (small.width() > kWidest) small = small.scaledToWidth(kWidest, Qt::SmoothTransformation);
    small = small.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    return small.save(folder + "/" + name + ".png", "PNG", 9);
}

[[maybe_unused]] inline bool KeepGuidePicture(QWidget& window, const QString& name) {
    return KeepGuidePicture(window.grab().toImage(), name);
}
