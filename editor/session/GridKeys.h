// What a key typed on a grid stands for, for every grid of the editor: 13 Enter, 27 Esc, 8 Backspace,
// the code of a printable character, kPaste for a paste (Ctrl+V, Shift+Insert), or 0 for a key that
// types nothing (arrows, paging), which the grid handles itself.
#pragma once

#include <QString>
#include <Qt>

namespace GridKeys {

// The control character Ctrl+V types: a paste into the cell's edit box, judged as typing.
inline constexpr int kPaste = 22;

inline int Code(int key, const QString& text) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Backspace:
            return 8;
        default:
            return !text.isEmpty() && text.at(0).isPrint() ? text.at(0).unicode() : 0;
    }
}

}  // namespace GridKeys
