/*
 * Draws the about picture and the round close image into pixmaps once, at construction, and shows
 * each in a label. The close label is stacked above the full-size picture label. The frameless
 * window is centred on its screen's available area at every show. An event filter on the close
 * label turns a left-button release inside it into reject(), so this window has no title-bar
 * button to close it.
 */
#include "frmAbout2.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

constexpr int kWidth = 680;                // 10200 twips
constexpr int kHeight = 478;               // 7170 twips
const QRect kCloseRect(632, 432, 41, 41);  // 615 twips square at 9480, 6480

// The about picture: a reservoir in cross-section, layered as the model sees it, under the
// program's name.
QPixmap AboutPicture() {
    QPixmap pixmap(kWidth, kHeight);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0, QColor(16, 38, 74));
    sky.setColorAt(1, QColor(6, 16, 34));
    p.fillRect(pixmap.rect(), sky);

    // Water body: layers of deepening blue between a surface line and a bottom profile.
    const double surface = 250;
    QPainterPath bottom;
    bottom.moveTo(0, surface);
    // Twelve bed depths, spaced evenly across the width. Point i lies at x = 680·i/11, so the
    // first is at 0 and the last at 680. Both ends are at the surface height of 250.
    const double profile[] = {250, 292, 338, 372, 396, 410, 404, 386, 352, 318, 284, 250};
    const int n = static_cast<int>(std::size(profile));
    for (int i = 0; i < n; ++i) bottom.lineTo(kWidth * i / double(n - 1), profile[i]);
    // From the last profile point the path runs down to the bottom corners, so this shape is the
    // bed and everything below it.
    bottom.lineTo(kWidth, kHeight);
    bottom.lineTo(0, kHeight);
    bottom.closeSubpath();

    QPainterPath water;
    water.moveTo(0, surface);
    for (int i = 0; i < n; ++i) water.lineTo(kWidth * i / double(n - 1), profile[i]);
    // Closing runs back along y = 250, because the profile ends there. The water is therefore the
    // area between the surface line and the bed.
    water.closeSubpath();
    // The gradient runs from the surface to 410, the deepest profile value, so the darkest blue
    // sits at the deepest point.
    QLinearGradient deep(0, surface, 0, 410);
    deep.setColorAt(0, QColor(40, 140, 200));
    deep.setColorAt(1, QColor(10, 50, 110));
    p.fillPath(water, deep);

    // The model's grid of layers and segments over the water.
    p.save();
    p.setClipPath(water);
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    // Layer lines every 16 px from 266 and segment lines every 34 px from 34. The clip cuts them
    // off at the bed.
    for (double y = surface + 16; y < 412; y += 16) p.drawLine(QPointF(0, y), QPointF(kWidth, y));
    for (double x = 34; x < kWidth; x += 34) p.drawLine(QPointF(x, surface), QPointF(x, 412));
    p.restore();
    p.fillPath(bottom.subtracted(water), QColor(92, 70, 46));
    p.setPen(QPen(QColor(180, 220, 250), 2));
    p.drawLine(QPointF(0, surface), QPointF(kWidth, surface));

    p.setPen(QColor(235, 242, 250));
    QFont title("Sans Serif", 40, QFont::Bold);
    p.setFont(title);
    // Three centred lines in stacked bands: 60–130, 130–164 and 172–198 px from the top.
    p.drawText(QRect(0, 60, kWidth, 70), Qt::AlignHCenter | Qt::AlignVCenter, "QX_Control");
    QFont version("Sans Serif", 18);
    p.setFont(version);
    p.drawText(QRect(0, 130, kWidth, 34), Qt::AlignHCenter | Qt::AlignVCenter, "Version 3.7");
    QFont line("Sans Serif", 12);
    line.setItalic(true);
    p.setFont(line);
    p.setPen(QColor(170, 200, 230));
    p.drawText(QRect(0, 172, kWidth, 26), Qt::AlignHCenter | Qt::AlignVCenter,
               "Control & Bathymetry File Utility for QXSIM");
    return pixmap;
}

QPixmap CloseImage() {
    QPixmap pixmap(kCloseRect.size());
    // The transparent fill lets the picture show through around the circle.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(230, 230, 230), 2));
    p.setBrush(QColor(150, 30, 30));
    // A 35 px circle inset by 3 in the 41 px square. The cross from 14 to 27 centres on 20.5, the
    // middle of the square.
    p.drawEllipse(QRectF(3, 3, 35, 35));
    p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 14), QPointF(27, 27));
    p.drawLine(QPointF(27, 14), QPointF(14, 27));
    return pixmap;
}

}  // namespace

frmAbout2::frmAbout2(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About QX_Control Version 3.7");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    setCursor(Qt::ArrowCursor);

    // setFixedSize has already run, so rect() is the full 680 × 478. Made first, this label lies
    // under the close label, which is made later.
    auto* picture = new QLabel(this);
    picture->setObjectName("picAbout");
    picture->setGeometry(rect());
    picture->setPixmap(AboutPicture());

    imgClose_ = new QLabel(this);
    imgClose_->setObjectName("imgClose");
    imgClose_->setGeometry(kCloseRect);
    imgClose_->setPixmap(CloseImage());
    imgClose_->setCursor(Qt::BusyCursor);
    imgClose_->setToolTip("Close");
    // The filter routes the label's mouse events to eventFilter below.
    imgClose_->installEventFilter(this);
}

void frmAbout2::showEvent(QShowEvent* event) {
    if (const QScreen* screen = this->screen()) {
        QRect frame = geometry();
        // Centred on every show, whether modeless at start-up or modal from the menu, before the
        // base class shows the window.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

bool frmAbout2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgClose_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The release must fall inside the label, so pressing on it and dragging off closes
        // nothing.
        if (mouse->button() == Qt::LeftButton && imgClose_->rect().contains(mouse->position().toPoint())) {
            imgClose_->unsetCursor();
            // reject() ends a modal showing and hides a modeless one alike.
            reject();
            // The event is consumed; every other event goes on to QDialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
