/*
 * Shows one tip at a time from the tips file in the program's folder, beside a drawn light bulb,
 * with a check box for showing tips at start-up. The constructor has tips_ read its setting from
 * the settings store, then load the file and show the first tip. Next Tip asks tips_ for the next
 * one. done(), which every way of closing reaches, stores the check box back into the settings.
 */
#include "frmTips.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "EditorGlobals.h"
#include "SettingsStore.h"

namespace {

// The small picture beside the tip: a light bulb, drawn here so the program carries no image files.
QPixmap BulbPicture() {
    // A 40 by 48 pixel picture on a transparent background; all coordinates below are in these
    // pixels.
    QPixmap pixmap(40, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(18, 16), 18);
    glow.setColorAt(0, QColor(255, 250, 200));
    glow.setColorAt(1, QColor(240, 200, 40));
    p.setPen(QPen(QColor(120, 90, 0), 1.5));
    p.setBrush(glow);
    QPainterPath bulb;
    bulb.addEllipse(QRectF(6, 2, 28, 28));
    bulb.addRect(QRectF(13, 24, 14, 10));
    // The neck rectangle overlaps the bottom of the circle; simplified() merges the two into one
    // outline, so no seam is drawn inside the bulb.
    p.drawPath(bulb.simplified());
    p.setBrush(QColor(150, 150, 160));
    p.setPen(QPen(QColor(80, 80, 90), 1));
    // Three screw bands at y 34, 38 and 42, each 4 high, ending at 46, inside the 48-pixel height.
    for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(13, 34 + 4 * i, 14, 4), 1.5, 1.5);
    p.setPen(QPen(QColor(160, 110, 0), 1.2));
    // The two lines form the filament's V from the neck up to the middle of the glass.
    p.drawLine(QPointF(17, 24), QPointF(20, 14));
    p.drawLine(QPointF(20, 14), QPointF(23, 24));
    return pixmap;
}

// Tips files written on other systems may be in a single-byte code page rather than UTF-8.
QString TipToText(const std::string& tip) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArrayView(tip.data(), static_cast<qsizetype>(tip.size())));
    // One invalid sequence sends the whole tip to Latin-1: a lone byte 0xE9 fails as UTF-8 and
    // reads as "é".
    return utf8.hasError() ? QString::fromLatin1(tip.data(), static_cast<qsizetype>(tip.size())) : text;
}

}  // namespace

frmTips::frmTips(SettingsStore& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    setWindowTitle("Tip of the Day");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(480, 229);  // 7200 x 3435 twips

    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);

    auto* picture = new QLabel(panel);
    picture->setPixmap(BulbPicture());
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    picture->setFixedWidth(56);

    auto* heading = new QLabel("Did you know...", panel);
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    heading->setFont(bold);

    lblTipText_ = new QLabel(panel);
    lblTipText_->setObjectName("lblTipText");
    lblTipText_->setWordWrap(true);
    lblTipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so a tip containing "<" shows as written.
    lblTipText_->setTextFormat(Qt::PlainText);

    auto* line = new QFrame(panel);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(line);
    text->addWidget(lblTipText_, 1);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(picture);
    panelLayout->addLayout(text, 1);

    chkShow_ = new QCheckBox("&Show Tips at Startup", this);
    cmdNext_ = new QPushButton("&Next Tip", this);
    // Next is kept from becoming the default when it takes focus, so Return goes to Close.
    cmdNext_->setAutoDefault(false);
    cmdClose_ = new QPushButton("&Close", this);
    cmdClose_->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkShow_);
    buttons->addStretch(1);
    buttons->addWidget(cmdNext_);
    buttons->addWidget(cmdClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);

    connect(cmdNext_, &QPushButton::clicked, this, &frmTips::ShowNextTip);
    // Esc reaches QDialog::reject, and so done(), as Close does.
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::reject);

    // The setting is read before the check box is set from it.
    tips_.ReadSettings(settings_);
    chkShow_->setChecked(tips_.ShowAtStartup());
    if (const Outcome loaded = tips_.Load(AppFolder + TipsList::kFileName); loaded) {
        ShowNextTip();
    } else {
        // When loading fails, the tip area shows the failure message instead of a tip.
        lblTipText_->setText(QString::fromStdString(loaded.Message()));
    }
}

QString frmTips::TipText() const {
    return lblTipText_->text();
}

void frmTips::ShowNextTip() {
    // When Next gives no tip, the current text stays.
    if (const std::string* tip = tips_.Next()) lblTipText_->setText(TipToText(*tip));
}

void frmTips::done(int result) {
    // The start-up choice is saved on every way out, because Close, Esc and the close box all
    // reach done().
    tips_.SetShowAtStartup(chkShow_->isChecked());
    tips_.WriteSettings(settings_);
    QDialog::done(result);
}
