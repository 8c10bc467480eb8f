/*
 * Shows a long text in a fixed-pitch font and sizes the dialog to it, keeping all geometry in
 * twips (1440 per inch) and turning them into pixels through Twips and ToTwips at the widget's
 * horizontal DPI. The constructor measures the text, asks MessageBoxText::SizeFor for a size
 * bounded by the screen, and then places the buttons; resizeEvent repeats the placing whenever the
 * window grows. The size box writes ProgramSettings::FixedFontSize through ApplyFontSize, which
 * reapplies the font. Copy and Save take the editor's plain text.
 */
#include "frmGeneral_MessageBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "Formatting.h"
#include "MessageText.h"
#include "PathUtilities.h"
#include "ProgramSettings.h"
#include "SafeSave.h"
#include "UserPrompts.h"
#include "WindowServices.h"

namespace {

constexpr const char* kCaption = "Enhanced Message Box";
const QColor kDarkBlue(0, 0, 128);

}  // namespace

// The flags give a title bar and a maximise button but no close box, which matches reject() doing
// nothing.
frmGeneral_MessageBox::frmGeneral_MessageBox(const std::string& messageText, const std::string& caption,
                                             ProgramSettings& program, UserPrompts& prompts,
                                             const std::string& saveFolder, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint),
      program_(program),
      prompts_(prompts),
      saveFolder_(saveFolder) {
    setObjectName("frmGeneral_MessageBox");
    setWindowTitle(kCaption);
    setSizeGripEnabled(true);

    txtMSG = new QTextEdit(this);
    txtMSG->setObjectName("txtMSG");
    txtMSG->setAcceptRichText(false);
    txtMSG->setLineWrapMode(QTextEdit::NoWrap);
    cmdClipboard = new QPushButton("Clipboard", this);
    cmdPrint = new QPushButton("Save", this);
    cmdPrint->setToolTip("Save the message box text to file.");
    txtFont = new QLineEdit(this);
    txtFont->setObjectName("txtFont");
    txtFont->setToolTip("Message Box Font Size");
    txtFont->setAlignment(Qt::AlignCenter);
    cmdOK = new QPushButton("OK", this);
    cmdOK->setDefault(true);
    connect(cmdClipboard, &QPushButton::clicked, this, &frmGeneral_MessageBox::CopyToClipboard);
    connect(cmdPrint, &QPushButton::clicked, this, &frmGeneral_MessageBox::SaveText);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    txtFont->installEventFilter(this);

    // The box is filled before ApplyFont so that it shows the size the font is built from.
    txtFont->setText(QString::fromStdString(General_Utilities::ShortestText(program_.FixedFontSize)));
    ApplyFont();
    // One inch is logicalDpiX pixels, so tab stops fall every inch at any DPI.
    txtMSG->setTabStopDistance(logicalDpiX());  // one inch

    const std::string text = MessageBoxText::NormaliseLineEnds(messageText);
    const MessageBoxText::Measure measure = MessageBoxText::MeasureText(text);
    QString shown = QString::fromStdString(text);
    // The editor receives bare line feeds, so every CR-LF pair becomes one line break.
    shown.replace("\r\n", "\n");
    txtMSG->setPlainText(shown);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen the layout falls back to 1280 by 1024 pixels at 96 DPI.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    // Screen pixels become twips, for example 1920 px at 96 DPI gives 1920 * 1440 / 96 = 28800
    // twips.
    const MessageBoxText::Layout layout = MessageBoxText::SizeFor(
        measure, program_.FixedFontSize, dpiY, static_cast<int>(available.width() * 1440 / dpiX),
        static_cast<int>(available.height() * 1440 / dpiY));
    txtMSG->setGeometry(Twips(120), Twips(120), Twips(layout.textWidth), Twips(layout.textHeight));
    // Never narrower than the button row with readable captions.
    const int clip = ToTwips(cmdClipboard->sizeHint().width()), save = ToTwips(cmdPrint->sizeHint().width());
    const int ok = ToTwips(cmdOK->sizeHint().width());
    // The buttons are placed around the centre, so each half of the row is doubled: the left half
    // runs from the edge to the font box (margin, Clipboard, gap, Save, gap, 277), and the right
    // half runs from the centre to OK's end (383, OK, 120 margin).
    const int rowWidth = std::max(2 * (120 + clip + 180 + save + 180 + 277), 2 * (383 + ok + 120));
    const int screenWidth = static_cast<int>(available.width() * 1440 / dpiX);
    // The width is at least the button row and at most the screen; the height comes from the
    // layout unchanged.
    resize(Twips(std::min(std::max(layout.windowWidth, rowWidth), screenWidth)), Twips(layout.windowHeight));
    if (!caption.empty()) setWindowTitle(QString::fromStdString(caption));
    LayoutButtons();
}

int frmGeneral_MessageBox::Twips(int twips) const {
    // For example, 1440 twips at 96 DPI is 96 px, and 120 twips is 8 px.
    return static_cast<int>(std::lround(twips * logicalDpiX() / 1440.0));
}

int frmGeneral_MessageBox::ToTwips(int pixels) const {
    return static_cast<int>(std::lround(pixels * 1440.0 / logicalDpiX()));
}

void frmGeneral_MessageBox::ApplyFont() {
    QFont font(QString::fromStdString(program_.FixedFont));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // A size of zero or less falls back to 8 points.
    font.setPointSizeF(program_.FixedFontSize > 0 ? program_.FixedFontSize : 8);
    txtMSG->setFont(font);
    QPalette palette = txtMSG->palette();
    palette.setColor(QPalette::Text, kDarkBlue);
    txtMSG->setPalette(palette);
}

void frmGeneral_MessageBox::ApplyFontSize() {
    program_.FixedFontSize = MessageBoxText::FontSizeFromText(txtFont->text().toStdString());
    // When the stored size is not the number typed in the box, the box is reset to show 8.
    if (General_Utilities::ValIfNumeric(txtFont->text().toStdString()) != program_.FixedFontSize)
        txtFont->setText("8");
    ApplyFont();
}

void frmGeneral_MessageBox::CopyToClipboard() {
    General_Utilities::CopyToClipboard(txtMSG->toPlainText(), false, prompts_, this);
    // The beep and the changed title are the only signs that the copy happened.
    QApplication::beep();
    setWindowTitle(QString(kCaption) + " (Contents copied to clipboard.)");
    update();
}

void frmGeneral_MessageBox::SaveText() {
    const QString path = prompts_.SaveFile(this, "Save message as", QString::fromStdString(saveFolder_),
                                           DialogFilter("Text Files|*.txt;*.dat;*.prn|All Files (*.*)|*.*"));
    if (path.isEmpty()) return;
    QString text = txtMSG->toPlainText();
    // The file is written with CR-LF line ends and a closing line end.
    text.replace("\n", "\r\n");
    text += "\r\n";
    const Outcome saved = qx::SaveFile(path.toStdString(), text.toStdString());
    // A failure shows its message after a fixed heading, and a success that carries a warning
    // shows the warning as well.
    if (!saved)
        prompts_.Tell(this, QString::fromStdString("Could not save the message.\n" + saved.Message()));
    else if (saved.HasWarning())
        prompts_.Tell(this, QString::fromStdString(saved.Message()));
}

void frmGeneral_MessageBox::LayoutButtons() {
    const int width = static_cast<int>(std::lround(this->width() * 1440.0 / logicalDpiX()));
    // Below 7000 twips the button widths shrink in proportion, for example a width of 3500 gives a
    // scale of 0.5 and an OK width of 1027, unless the caption needs more.
    const double scale = width >= 7000 ? 1.0 : width / 7000.0;
    // Scaled with the window, but never below what the caption needs.
    const int ok = std::max(static_cast<int>(2055 * scale), ToTwips(cmdOK->sizeHint().width()));
    const int other = std::max({static_cast<int>(1215 * scale), ToTwips(cmdPrint->sizeHint().width()),
                                ToTwips(cmdClipboard->sizeHint().width())});
    const int buttonHeight = 375, fontWidth = 480, fontHeight = 315;
    // The button row starts 180 twips below the bottom of the text box.
    const int top = static_cast<int>(std::lround(txtMSG->geometry().bottom() * 1440.0 / logicalDpiX())) + 180;
    // The font box starts 277 twips left of the centre. Save and Clipboard sit to its left with
    // 180-twip gaps, and OK starts 660 twips right of it, which leaves 180 twips after the
    // 480-twip box.
    const int fontLeft = width / 2 - 277;
    txtFont->setGeometry(Twips(fontLeft), Twips(top + (buttonHeight - fontHeight) / 2), Twips(fontWidth),
                         Twips(fontHeight));
    cmdPrint->setGeometry(Twips(fontLeft - 180 - other), Twips(top), Twips(other), Twips(buttonHeight));
    cmdClipboard->setGeometry(Twips(fontLeft - 360 - 2 * other), Twips(top), Twips(other),
                              Twips(buttonHeight));
    cmdOK->setGeometry(Twips(fontLeft + 660), Twips(top), Twips(ok), Twips(buttonHeight));
    if (cmdOK->isVisible() && cmdOK->isEnabled()) cmdOK->setFocus();
}

void frmGeneral_MessageBox::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const double perTwip = logicalDpiX() / 1440.0;
    const int width = static_cast<int>(std::lround(this->width() / perTwip));
    const int height = static_cast<int>(std::lround(this->height() / perTwip));
    // Below 2800 by 2000 twips the layout is left as it is, so a very small window does not give
    // the text box a negative size.
    if (width <= 2800 || height <= 2000) return;
    // The text box keeps 360 twips of horizontal margin and 1370 twips of height for the margins
    // and the button row.
    txtMSG->resize(Twips(width - 360), Twips(height - 1370));
    LayoutButtons();
}

bool frmGeneral_MessageBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFont) {
        if (event->type() == QEvent::FocusIn) {
            // Selecting is deferred until the focus change has been handled, so the mouse press
            // that places the cursor does not clear the selection.
            QTimer::singleShot(0, txtFont, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::FocusOut) {
            ApplyFontSize();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ApplyFontSize();
                // Enter is consumed so that it does not also press the default OK button and close
                // the dialog.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
