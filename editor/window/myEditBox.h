// The in-cell edit box: one value in one of three faces chosen by the edit type: a text field with a
// key filter for numbers, a list of fixed keywords, or an ON/OFF panel toggled by double-click. It
// tells its host about every change of its text and about the keys typed into it.
#pragma once

#include <QWidget>
#include <string>

#include "clsGridMan.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QFrame;

class myEditBox : public QWidget, public EditSurface {
    Q_OBJECT

  public:
    explicit myEditBox(QWidget* parent = nullptr);

    int32_t EBType() const { return type_; }
    void setEBType(int32_t type);
    void setText(const std::string& text);

    // Delivers a character as if it had been typed into the box's visible face.
    void DeliverKey(int keyAscii);
    // Whether `w` is part of the box (its faces or the list's popup).
    bool Contains(const QWidget* w) const;

    QLineEdit* Text1;
    QComboBox* Combo1;
    QFrame* Pict1;
    QLabel* Label1;

    // EditSurface, for the grid manager.
    void Move(int left, int top, int width, int height) override;
    void SetEBType(int32_t type) override { setEBType(type); }
    void SetText(const std::string& text) override { setText(text); }
    std::string Text() const override { return text_; }  // the stored text
    void SetVisible(bool visible) override { setVisible(visible); }
    void BringToFront() override { raise(); }
    void SetFocus() override;

  signals:
    // Every write of the text that changed it.
    void Change();
    // A key typed into the box, before its own filter; a host that sets it to 0 consumes it.
    void KeyPress(int* keyAscii);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ShowFace();
    // Picking an entry of the list: the text becomes the entry's own spelling.
    void PickEntry(int index);

    int32_t type_ = 0;
    std::string text_;
};
