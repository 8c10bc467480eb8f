/*
 * Builds the in-cell edit box from three faces on one rectangle: a frameless line edit, a list,
 * and a panel with a centred bold label. setEBType and ShowFace show the face the edit type calls
 * for and make it the focus proxy. Every text write goes through setText, which stores text_,
 * mirrors it into the visible face and emits Change only when the text differs. The line edit's
 * textChanged and the list's picks both feed back into setText, and its equality check ends that
 * loop. Keys pass through eventFilter, where the host sees them through KeyPress before the type's
 * key rule is applied.
 */
#include "myEditBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include "CellPaste.h"
#include "EditBoxRules.h"

namespace {

// The character code of a key event as the filter sees it, or 0 for keys that type nothing.
int KeyAscii(const QKeyEvent* e) {
    // The editing keys get fixed codes here rather than codes taken from their text; Return and
    // Enter both give 13.
    switch (e->key()) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    const QString t = e->text();
    // Any other key gives the first UTF-16 unit of its text, and a key with no text, such as an
    // arrow, gives 0.
    return t.isEmpty() ? 0 : t.at(0).unicode();
}

}  // namespace

myEditBox::myEditBox(QWidget* parent) : QWidget(parent) {
    Text1 = new QLineEdit(this);
    Text1->setFrame(false);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(false);
    Pict1 = new QFrame(this);
    Pict1->setAutoFillBackground(true);
    Pict1->setFocusPolicy(Qt::StrongFocus);
    Label1 = new QLabel(Pict1);
    QFont bold("MS Sans Serif");
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setAlignment(Qt::AlignCenter);
    for (QWidget* face :
         {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Combo1), static_cast<QWidget*>(Pict1)}) {
        QPalette p = face->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Window, Qt::white);
        face->setPalette(p);
    }
    Combo1->hide();
    Pict1->hide();
    setFocusProxy(Text1);

    // When the line edit reports a change, setText finds its text already equal and does not write
    // it back, so the loop stops after one round.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) { setText(t.toStdString()); });
    // activated fires on a user's pick, not on setCurrentIndex, so a selection made from code does
    // not re-enter PickEntry.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int index) { PickEntry(index); });
    Text1->installEventFilter(this);
    // Every paste is judged as typing (installed after this box's own filter, it sees a paste before
    // the box hands keys on).
    new CellPaste(Text1, [this] { return type_; });
    Combo1->installEventFilter(this);
    Pict1->installEventFilter(this);
    Label1->installEventFilter(this);
}

void myEditBox::setEBType(int32_t type) {
    type_ = type;
    const EditBoxRules::Face face = EditBoxRules::FaceFor(type);
    // A type whose face is Unchanged still becomes type_, but the list entries and the visible
    // face stay as they were.
    if (face == EditBoxRules::Face::Unchanged) return;
    if (face == EditBoxRules::Face::List) {
        // Signals are blocked while the list is refilled; index -1 shows no entry until setText
        // matches one.
        const QSignalBlocker block(Combo1);
        Combo1->clear();
        for (const std::string& entry : EditBoxRules::ListEntries(type))
            Combo1->addItem(QString::fromStdString(entry));
        Combo1->setCurrentIndex(-1);
    }
    ShowFace();
}

void myEditBox::ShowFace() {
    const EditBoxRules::Face face = EditBoxRules::FaceFor(type_);
    Text1->setVisible(face == EditBoxRules::Face::TextField);
    Combo1->setVisible(face == EditBoxRules::Face::List);
    Pict1->setVisible(face == EditBoxRules::Face::OnOff);
    QWidget* visible = face == EditBoxRules::Face::List    ? static_cast<QWidget*>(Combo1)
                       : face == EditBoxRules::Face::OnOff ? static_cast<QWidget*>(Pict1)
                                                           : static_cast<QWidget*>(Text1);
    // Focus given to the box then goes to the visible face, which SetFocus and DeliverKey rely on.
    setFocusProxy(visible);
}

void myEditBox::setText(const std::string& text) {
    // An equal text returns before Change, so Change marks real changes only.
    if (text == text_) return;
    text_ = text;
    const EditBoxRules::Face face = EditBoxRules::FaceFor(type_);
    if (face == EditBoxRules::Face::OnOff) {
        Label1->setText(QString::fromStdString(text));
    } else if (face == EditBoxRules::Face::List) {
        // A match calls setText again with the entry's own spelling, which returns early if equal
        // or else stores that spelling and emits Change once more.
        const int index = EditBoxRules::MatchEntry(type_, text);
        // A text that is no entry leaves the selection as it was.
        if (index >= 0) PickEntry(index);
    } else if (Text1->text().toStdString() != text) {
        Text1->setText(QString::fromStdString(text));
    }
    emit Change();
}

void myEditBox::PickEntry(int index) {
    {
        // The block keeps the list from signalling while its index is set from code.
        const QSignalBlocker block(Combo1);
        Combo1->setCurrentIndex(index);
    }
    if (index >= 0) setText(Combo1->itemText(index).toStdString());
}

void myEditBox::DeliverKey(int keyAscii) {
    QWidget* target = focusProxy() ? focusProxy() : Text1;
    const QString text = keyAscii == 8 ? QString("\b") : QString(QChar(static_cast<char16_t>(keyAscii)));
    // Other characters use their upper-case code, which matches Qt's key code for letters: 'a'
    // (97) gives Qt::Key_A (65).
    int key = QChar(static_cast<char16_t>(keyAscii)).toUpper().unicode();
    if (keyAscii == 8) key = Qt::Key_Backspace;
    if (keyAscii == 13) key = Qt::Key_Return;
    if (keyAscii == 27) key = Qt::Key_Escape;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    // The event is sent at once to the face, so it passes through eventFilter and the KeyPress
    // signal as a typed key would.
    QApplication::sendEvent(target, &press);
}

bool myEditBox::Contains(const QWidget* w) const {
    // w counts if it, or any widget above it, is this box or the list's view; a null w gives
    // false.
    for (; w; w = w->parentWidget())
        if (w == this || w == Combo1->view()) return true;
    return false;
}

void myEditBox::Move(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
}

void myEditBox::SetFocus() {
    if (QWidget* face = focusProxy()) face->setFocus(Qt::OtherFocusReason);
}

bool myEditBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        int code = KeyAscii(key);
        if (code == 0) return false;  // arrows and other keys that type nothing
        emit KeyPress(&code);
        // A host that set the code to 0 has consumed the key, and it goes no further.
        if (code == 0) return true;
        // Only the line edit applies the type's key rule; a refused character beeps and is
        // dropped.
        if (watched == Text1 && !EditBoxRules::KeyPasses(type_, static_cast<char16_t>(code))) {
            QApplication::beep();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick && (watched == Pict1 || watched == Label1)) {
        // A double-click on the panel or its label flips the value, and setText shows the new
        // value in the label.
        setText(EditBoxRules::ToggleOnOff(text_));
        return true;
    }
    if (event->type() == QEvent::FocusOut && watched == Combo1) {
        // A picked entry is the text; nothing picked keeps the text as it was.
        if (Combo1->currentIndex() >= 0) PickEntry(Combo1->currentIndex());
    }
    return false;
}

void myEditBox::resizeEvent(QResizeEvent*) {
    // The text field and the panel fill the box, while the list keeps its natural height centred
    // vertically: a 30-pixel box with a 22-pixel list puts it at y 4.
    Text1->setGeometry(0, 0, width(), height());
    Pict1->setGeometry(0, 0, width(), height());
    const int comboHeight = Combo1->sizeHint().height();
    Combo1->setGeometry(0, (height() - comboHeight) / 2, width(), comboHeight);
    // Pict1 has just been resized, so the label fills the panel at its new size.
    Label1->setGeometry(0, 0, Pict1->width(), Pict1->height());
}
