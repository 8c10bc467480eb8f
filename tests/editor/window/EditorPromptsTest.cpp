// The editor's questions in the platform's boxes: the buttons asked for, and a careful question (one
// whose Yes replaces or deletes files) answered No by Return as by Escape.
#include <QMessageBox>
#include <QtTest>

#include "EditorPrompts.h"
#include "NextMessageBox.h"
#include "TestRegistry.h"

class EditorPromptsTest : public QObject {
    Q_OBJECT
  private slots:
    void platformBoxesAnswerAsAsked() {
        using A = EditorPrompts::Answer;
        using B = EditorPrompts::Buttons;
        const struct {
            B buttons;
            QMessageBox::StandardButtons shown;
            Qt::Key key;
            A answer;
        } cases[] = {
            {B::YesNoDefaultNo, QMessageBox::Yes | QMessageBox::No, Qt::Key_Return, A::No},
            {B::YesNoDefaultNo, QMessageBox::Yes | QMessageBox::No, Qt::Key_Escape, A::No},
            {B::YesNo, QMessageBox::Yes | QMessageBox::No, Qt::Key_Return, A::Yes},
            {B::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, Qt::Key_Escape,
             A::Cancel},
            {B::Ok, QMessageBox::Ok, Qt::Key_Return, A::Ok},
        };
        DialogEditorPrompts prompts;
        for (const auto& c : cases) {
            NextMessageBox box(c.key);
            const A answer =
                prompts.Ask(nullptr, "Replace qx_con.npt?", c.buttons, EditorPrompts::Icon::Question);
            QCOMPARE(box.shown, c.shown);
            QCOMPARE(answer, c.answer);
        }
    }
};

QX_REGISTER_WINDOW_TEST(EditorPromptsTest);

#include "EditorPromptsTest.moc"
