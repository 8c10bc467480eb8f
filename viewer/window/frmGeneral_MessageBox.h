// The enhanced message box: a long text (a table) in the fixed-pitch font with tab stops every inch, sized
// to its contents, which the user can copy to the clipboard, save to a text file and show larger or
// smaller. The font size chosen here becomes the program's fixed-pitch size (kept with the settings).
// "OK" is the only way out.
#pragma once

#include <QDialog>
#include <string>

class QLineEdit;
class QPushButton;
class QTextEdit;
class UserPrompts;
struct ProgramSettings;

class frmGeneral_MessageBox : public QDialog {
    Q_OBJECT
  public:
    // `caption` replaces "Enhanced Message Box" when not empty; `saveFolder` is where "Save" starts.
    frmGeneral_MessageBox(const std::string& messageText, const std::string& caption,
                          ProgramSettings& program, UserPrompts& prompts, const std::string& saveFolder,
                          QWidget* parent = nullptr);

    QTextEdit* txtMSG = nullptr;
    QPushButton* cmdClipboard = nullptr;
    QPushButton* cmdPrint = nullptr;  // "Save"
    QLineEdit* txtFont = nullptr;
    QPushButton* cmdOK = nullptr;

    // Sets the font size from the size box (Enter or leaving the box).
    void ApplyFontSize();
    void CopyToClipboard();
    void SaveText();

  public slots:
    void reject() override {}  // no control box: OK closes the window

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int Twips(int twips) const;
    int ToTwips(int pixels) const;
    void LayoutButtons();
    void ApplyFont();

    ProgramSettings& program_;
    UserPrompts& prompts_;
    std::string saveFolder_;
};
