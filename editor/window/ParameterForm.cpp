/*
 * Hosts one parameter form: an engine built from the form's description fills and stores the grid
 * and its boxes, and this widget lays out the controls, routes grid keys and the in-cell edit box
 * to the engine's grid manager, and turns failures into messages. CF must be set before Load,
 * setValue, Apply or a box count change, because each copies it into the engine first. Each
 * handler first ends any open cell edit, then runs its engine step through Run, so that a failure
 * comes back as a BadCell that ShowBad points at a box or a cell. The boxes above the grid are
 * built once, on the first fill that has any. Closing hides the form and clears its loaded flag;
 * it is not destroyed.
 */
#include "ParameterForm.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

#include "DayCalendar.h"
#include "EditBoxRules.h"
#include "EditorPrompts.h"
#include "FlexGrid.h"
#include "ParamFormEngine.h"
#include "SectionTree.h"
#include "clsControlFile.h"
#include "frmCalendar.h"
#include "myEditBox.h"

namespace {

// Integer division: 7920 twips give 528 pixels.
constexpr int Px(int twips) {
    return twips / 15;
}  // twips at 96 dots per inch

// A small calendar sheet for the day boxes' buttons.
QIcon CalendarIcon() {
    QPixmap sheet(16, 16);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    p.setPen(Qt::darkGray);
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(192, 0, 0));
    p.setPen(Qt::black);
    // Three rows of four dots each, at x 3, 6, 9 and 12.
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3) p.drawPoint(x, y);
    return QIcon(sheet);
}

QString Qs(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

struct ParameterForm::Impl {
    // kind is declared after engine, so the engine and its description already exist when kind is
    // copied from it.
    explicit Impl(std::unique_ptr<ParamFormDescription> description)
        : engine(std::move(description)), kind(engine.Description().Kind()) {}
    ParamFormEngine engine;
    std::string kind;
    EditorPrompts* prompts = nullptr;
    bool loaded = false;
    // Kept so that the destructor can cut it before the child widgets go.
    QMetaObject::Connection focusWatch;
    // The boxes above the grid, by the engine's index, and the buttons beside them.
    std::vector<QLineEdit*> boxes;
    // Parallel to boxes: up then down arrows for a spin box, one button for a calendar box, none
    // otherwise.
    std::vector<std::vector<QToolButton*>> boxButtons;
};

std::unique_ptr<ParameterForm> ParameterForm::Create(const std::string& leafKey, EditorPrompts& prompts,
                                                     QWidget* parent) {
    std::unique_ptr<ParamFormDescription> description = SectionTree::MakeForm(leafKey);
    if (!description) return nullptr;
    return std::make_unique<ParameterForm>(std::move(description), prompts, parent);
}

ParameterForm::ParameterForm(std::unique_ptr<ParamFormDescription> description, EditorPrompts& prompts,
                             QWidget* parent)
    : QWidget(parent), d_(std::make_unique<Impl>(std::move(description))) {
    d_->prompts = &prompts;
    setWindowTitle("Global Parameters");
    QFont font("Arial");
    font.setPointSizeF(9.75);
    setFont(font);
    // 7920 by 7140 twips make 528 by 476 pixels.
    resize(Px(7920), Px(7140));

    picTop = new QWidget(this);
    Label1 = new QLabel(QString::fromStdString(d_->engine.Description().Heading()), picTop);
    Label1->setGeometry(Px(240), Px(360) - 6, Px(3975), Px(255) + 4);
    picBot = new QWidget(this);
    const bool apply = d_->engine.Description().HasApply();
    cmdApply = new QPushButton("&Apply", picBot);
    cmkOK = new QPushButton("&OK", picBot);
    cmbCancel = new QPushButton("&Cancel", picBot);
    cmdApply->setGeometry(Px(1920), Px(120), Px(975), Px(375));
    // Without Apply, OK takes Apply's place at 1920 twips; Cancel always stays at 4800.
    cmkOK->setGeometry(Px(apply ? 3360 : 1920), Px(120), Px(975), Px(375));
    cmbCancel->setGeometry(Px(4800), Px(120), Px(975), Px(375));
    cmdApply->setVisible(apply);
    cmkOK->setDefault(d_->engine.Description().OkIsDefault());
    // With auto-default off, a focused button does not take Enter; only OK can be the default, and
    // only when the description asks for it.
    cmkOK->setAutoDefault(false);
    cmbCancel->setAutoDefault(false);
    cmdApply->setAutoDefault(false);

    MSFlexGrid1 = new FlexGrid(this);
    ebEB1 = new myEditBox(this);
    ebEB1->hide();

    // A public member, so the calendar can be swapped for another picker.
    pickDate = [this](const QDate& initial) { return Common::PickDate(initial, this); };

    connect(cmkOK, &QPushButton::clicked, this, &ParameterForm::OK);
    connect(cmbCancel, &QPushButton::clicked, this, &ParameterForm::Cancel);
    connect(cmdApply, &QPushButton::clicked, this, &ParameterForm::Apply);
    connect(MSFlexGrid1, &FlexGrid::KeyTyped, this, &ParameterForm::GridKeyPress);
    // A double-click opens the edit as Enter would.
    connect(MSFlexGrid1, &FlexGrid::CellDoubleClicked, this, [this] { GridKeyPress(13); });
    connect(ebEB1, &myEditBox::KeyPress, this, &ParameterForm::EditBoxKeyPress);
    connect(ebEB1, &myEditBox::Change, this, [this] { setbDirty(true); });
    // The edit ends when the box loses the focus: a click elsewhere, a scroll, Enter or Esc.
    d_->focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Only a move from inside the edit box to outside ends the edit; moves between its own
        // children leave it open.
        if (ebEB1->isVisible() && ebEB1->Contains(old) && !ebEB1->Contains(now))
            d_->engine.gm().CleanupCellEditing(*MSFlexGrid1, *ebEB1);
    });
}

// The focus watch goes first: destroying the child widgets moves the focus.
ParameterForm::~ParameterForm() {
    disconnect(d_->focusWatch);
}

const std::string& ParameterForm::Kind() const {
    return d_->kind;
}

bool ParameterForm::bDirty() const {
    return d_->engine.bDirty();
}
void ParameterForm::setbDirty(bool value) {
    d_->engine.setbDirty(value);
}
bool ParameterForm::IsLoaded() const {
    return d_->loaded;
}
bool ParameterForm::DesignedMaximised() const {
    return d_->engine.Description().DesignedMaximised();
}

bool ParameterForm::Load() {
    try {
        // A failing fill leaves loaded false and reports the message, and whatever the grid
        // already holds stays in it.
        setText();
    } catch (const std::exception& e) {
        d_->prompts->Tell(this, QString::fromStdString(e.what()), EditorPrompts::Icon::Exclamation);
        return false;
    }
    d_->loaded = true;
    return true;
}

void ParameterForm::setText() {
    d_->engine.CF = CF;
    d_->engine.setText(*MSFlexGrid1);
    ApplyColumnLayout();
    // Built only on the first fill that has boxes; later fills reuse them and only refresh their
    // texts.
    if (boxPanel == nullptr && !d_->engine.Boxes().empty()) BuildBoxes();
    RefreshBoxes();
    // Filling must not leave the form counted as edited.
    d_->engine.setbDirty(false);
}

void ParameterForm::BuildBoxes() {
    boxPanel = new QWidget(this);
    auto* frames = new QVBoxLayout(boxPanel);
    frames->setContentsMargins(Px(360), Px(120), Px(360), Px(120));
    std::vector<std::pair<std::string, QGridLayout*>> groups;
    QFont bold = font();
    bold.setBold(true);
    const std::vector<FormBox>& boxes = d_->engine.Boxes();
    // The labels, keywords and boxes of every frame line up.
    int labelWidth = 0, keywordWidth = 0;
    for (const FormBox& box : boxes) {
        labelWidth = std::max(labelWidth, fontMetrics().horizontalAdvance(Qs(box.label)));
        keywordWidth = std::max(keywordWidth, QFontMetrics(bold).horizontalAdvance(Qs(box.keyword)));
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const FormBox& box = boxes[i];
        // Frames are added in the order their groups first appear among the boxes.
        auto it =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == box.group; });
        if (it == groups.end()) {
            auto* frame = new QGroupBox(Qs(box.group), boxPanel);
            frame->setMaximumWidth(Px(6435));
            frames->addWidget(frame);
            groups.emplace_back(box.group, new QGridLayout(frame));
            // Repointed at the new group after emplace_back, which may have moved the vector.
            it = groups.end() - 1;
        }
        QGridLayout* grid = it->second;
        const int row = grid->rowCount();
        auto* label = new QLabel(Qs(box.label));
        label->setMinimumWidth(labelWidth);
        grid->addWidget(label, row, 0);
        auto* keyword = new QLabel(Qs(box.keyword));
        keyword->setFont(bold);
        keyword->setMinimumWidth(keywordWidth);
        grid->addWidget(keyword, row, 1);
        // The box with its button right beside it.
        auto* field = new QWidget;
        auto* beside = new QHBoxLayout(field);
        beside->setContentsMargins(0, 0, 0, 0);
        beside->setSpacing(2);
        auto* edit = new QLineEdit;
        edit->setObjectName(Qs(box.binding.id));
        // A spin box is 855 twips (57 pixels) wide, any other box 1455 twips (97 pixels).
        edit->setFixedWidth(Px(box.tool == FormBox::Tool::Spin ? 855 : 1455));
        beside->addWidget(edit);
        grid->addWidget(field, row, 2, Qt::AlignLeft);
        // One edit per box, pushed in order, so d_->boxes[i] is box i of the engine, which the
        // captured i relies on.
        d_->boxes.push_back(edit);
        // textEdited fires only on the user's edits, so the setText calls in RefreshBoxes and the
        // button handlers do not echo back; those handlers call SetBoxText themselves.
        connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& text) { BoxEdited(i, text); });
        std::vector<QToolButton*> buttons;
        if (box.tool == FormBox::Tool::Spin) {
            // Stepping writes the stepped number into the box and lays the grid out for it; so does
            // leaving the box or Enter in it.
            auto* spin = new QWidget;
            auto* steps = new QVBoxLayout(spin);
            steps->setContentsMargins(0, 0, 0, 0);
            steps->setSpacing(0);
            // Up is pushed before down, as BoxButton expects.
            for (int step : {+1, -1}) {
                auto* b = new QToolButton;
                b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
                // Each arrow is half the box's height and 240 twips (16 pixels) wide.
                b->setFixedSize(Px(240), edit->sizeHint().height() / 2);
                steps->addWidget(b);
                connect(b, &QToolButton::clicked, this, [this, i, step] { StepCount(i, step); });
                buttons.push_back(b);
            }
            beside->addWidget(spin);
            // Enter says what is wrong with the count; leaving the box quietly keeps a bad one for OK to
            // report, so that Cancel is never held up by it.
            connect(edit, &QLineEdit::returnPressed, this, [this] { ApplyBoxCount(true); });
            connect(edit, &QLineEdit::editingFinished, this, [this] { ApplyBoxCount(false); });
        } else if (box.tool == FormBox::Tool::Calendar) {
            auto* b = new QToolButton;
            b->setIcon(CalendarIcon());
            b->setToolTip("Show Calendar");
            beside->addWidget(b);
            connect(b, &QToolButton::clicked, this, [this, i] { PickDay(i); });
            buttons.push_back(b);
        }
        beside->addStretch(1);
        d_->boxButtons.push_back(std::move(buttons));
        // An empty fourth column takes the spare width, which keeps the first three at their
        // natural sizes.
        grid->setColumnStretch(3, 1);
    }
    boxPanel->show();
    // Called with nullptr to place the new panel at once; the base handler is skipped for a null
    // event.
    resizeEvent(nullptr);
}

void ParameterForm::RefreshBoxes() {
    // Only changed texts are set, so a box the user is in keeps its cursor and selection.
    for (size_t i = 0; i < d_->boxes.size() && i < d_->engine.Boxes().size(); ++i)
        if (d_->boxes[i]->text() != Qs(d_->engine.BoxText(i)))
            d_->boxes[i]->setText(Qs(d_->engine.BoxText(i)));
}

QLineEdit* ParameterForm::Box(const std::string& id) const {
    const int i = d_->engine.BoxIndex(id);
    // nullptr for an id the engine does not know or a box with no edit.
    return i < 0 || static_cast<size_t>(i) >= d_->boxes.size() ? nullptr : d_->boxes[static_cast<size_t>(i)];
}

QToolButton* ParameterForm::BoxButton(const std::string& id, bool up) const {
    const int i = d_->engine.BoxIndex(id);
    if (i < 0 || static_cast<size_t>(i) >= d_->boxButtons.size()) return nullptr;
    const std::vector<QToolButton*>& buttons = d_->boxButtons[static_cast<size_t>(i)];
    if (buttons.empty()) return nullptr;
    // For a spin box, up gives the up arrow and otherwise the down arrow; a calendar box gives its
    // one button either way.
    return up || buttons.size() == 1 ? buttons.front() : buttons.back();
}

std::vector<std::string> ParameterForm::StoredFields() const {
    return d_->engine.StoredFields();
}

void ParameterForm::BoxEdited(size_t box, const QString& text) {
    d_->engine.SetBoxText(box, text.toStdString());
}

std::optional<BadCell> ParameterForm::Run(const std::function<std::optional<BadCell>()>& step) {
    // No failure leaves a handler: what went wrong is said, and the form stays as it is.
    try {
        return step();
    } catch (const std::exception& e) {
        BadCell bad;
        bad.row = MSFlexGrid1->Row();
        bad.col = MSFlexGrid1->Col();
        bad.message = e.what();
        return bad;
    }
}

void ParameterForm::ApplyBoxCount(bool sayWhatIsWrong) {
    // The open cell edit is ended first, so the engine counts from what the grid holds.
    EndOpenEdit();
    d_->engine.CF = CF;
    // On failure the grid and boxes are left as they are; only sayWhatIsWrong shows the message.
    if (const auto bad = Run([this] { return d_->engine.ApplyCounts(*MSFlexGrid1); })) {
        if (sayWhatIsWrong) ShowBad(*bad);
        return;
    }
    ApplyColumnLayout();
    RefreshBoxes();
}

void ParameterForm::StepCount(size_t box, int step) {
    const CellBinding& b = d_->engine.Boxes().at(box).binding;
    // Unbounded values are clamped to plus or minus 1e9, then rounded, stepped and clamped to the
    // binding's range, 0 to 32767 where none is given: "12" stepped up gives 13, and "0" stepped
    // down with no minimum stays 0.
    const double now = std::clamp(LeadingValue(d_->engine.BoxText(box)), -1e9, 1e9);
    const double hi = b.max ? *b.max : 32767;
    const double next = std::clamp(std::round(now) + step, b.min ? *b.min : 0.0, hi);
    const std::string text = std::to_string(static_cast<int64_t>(next));
    d_->boxes.at(box)->setText(Qs(text));
    d_->engine.SetBoxText(box, text);
    ApplyBoxCount(true);
}

void ParameterForm::PickDay(size_t box) {
    const std::string yearId = d_->engine.Boxes().at(box).yearBox;
    // -1 when the box names no year box; the year text is then empty.
    const int year = d_->engine.BoxIndex(yearId);
    const std::string yearText = year < 0 ? std::string() : d_->engine.BoxText(static_cast<size_t>(year));
    const QDate now = QDate::currentDate();
    auto invalid = [&] {
        d_->prompts->Tell(this, DayCalendar::kInvalidDate, EditorPrompts::Icon::Critical);
        d_->boxes.at(box)->clear();
        d_->engine.SetBoxText(box, "");
        d_->boxes.at(box)->setFocus();
    };
    const std::optional<DayCalendar::Date> open =
        DayCalendar::OpenAt(yearText, d_->engine.BoxText(box), {now.year(), now.month(), now.day()});
    // An unreadable start date or pick clears the day box, says so, and puts the focus there.
    if (!open) return invalid();
    const std::optional<QDate> picked = pickDate(QDate(open->year, open->month, open->day));
    // A cancelled calendar changes nothing.
    if (!picked) return;
    const std::optional<DayCalendar::Picked> texts =
        DayCalendar::AfterPick(yearText, {picked->year(), picked->month(), picked->day()});
    if (!texts) return invalid();
    // Box texts set from code raise no textEdited, so the engine is told directly.
    if (year >= 0) {
        d_->boxes.at(static_cast<size_t>(year))->setText(Qs(texts->year));
        d_->engine.SetBoxText(static_cast<size_t>(year), texts->year);
    }
    d_->boxes.at(box)->setText(Qs(texts->day));
    d_->engine.SetBoxText(box, texts->day);
}

void ParameterForm::ApplyColumnLayout() {
    const FormLayout& layout = d_->engine.Layout();
    for (const auto& [col, twips] : layout.columnWidths) MSFlexGrid1->SetColumnWidthTwips(col, twips);
    // Centring is only switched on here; a grid resize is what clears it.
    for (int col : layout.centredColumns) MSFlexGrid1->SetColumnCentred(col, true);
    // The layout's widths come first, and the fit then only widens columns.
    FitColumnsToTexts();
}

void ParameterForm::FitColumnsToTexts() {
    // A column is never wider than this for its texts: a longer one shows whole in its tip.
    constexpr int kWidest = 640;
    const FlexGridModel& model = *MSFlexGrid1->Model();
    const QFontMetrics fm = MSFlexGrid1->fontMetrics();
    // The cell's focus-frame margins on both sides plus 4 pixels: with a 2-pixel margin, 2*(2+1)+4
    // = 10, so a text 100 pixels wide needs 110.
    const int margins = 2 * (MSFlexGrid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1) + 4;
    std::map<int32_t, int> listWidths;  // by edit type: the edit box's list with its widest keyword
    // Measured once per edit type in each call and then taken from listWidths.
    const auto listWidth = [&](int32_t type) {
        auto [it, added] = listWidths.try_emplace(type, 0);
        if (added) {
            // Measured as the edit box's own list measures itself.
            QComboBox probe;
            probe.setEditable(false);
            probe.setFont(ebEB1->Combo1->font());
            probe.setStyle(ebEB1->Combo1->style());
            for (const std::string& entry : EditBoxRules::ListEntries(type)) probe.addItem(Qs(entry));
            it->second = probe.sizeHint().width();
        }
        return it->second;
    };
    for (int c = 0; c < model.columnCount(); ++c) {
        int need = 0;
        for (int r = 0; r < model.rowCount(); ++r) {
            const std::string& text = model.Text(r, c);
            if (!text.empty()) need = std::max(need, fm.horizontalAdvance(Qs(text)) + margins);
            const int32_t type = d_->engine.gm().GridType(r, c);
            // Only list edit types need room for their list.
            if (type >= EditType::FirstList && type <= EditType::LastList)
                need = std::max(need, listWidth(type));
        }
        // Capped at 640 pixels; an existing column is widened to need and never narrowed.
        need = std::min(need, kWidest);
        if (MSFlexGrid1->columnWidth(c) < need) MSFlexGrid1->setColumnWidth(c, need);
    }
}

QSize ParameterForm::minimumSizeHint() const {
    const QPushButton* last = cmbCancel;
    // isVisibleTo skips a hidden Apply even while the form itself is hidden.
    for (const QPushButton* b : {cmkOK, cmdApply})
        if (b->isVisibleTo(this) && b->geometry().right() > last->geometry().right()) last = b;
    const int boxes = boxPanel != nullptr ? boxPanel->sizeHint().height() : 0;
    const int rows = 3 * MSFlexGrid1->verticalHeader()->defaultSectionSize();
    // Cancel sits at 320 pixels and is 65 wide, so its right edge is 384 and the width 400; the
    // height is 41 for the top band, 49 for the bottom, the boxes, and three rows of 20.
    return {last->geometry().right() + Px(240), Px(615) + boxes + Px(735) + rows};
}

void ParameterForm::EndOpenEdit() {
    if (ebEB1->isVisible()) d_->engine.gm().CleanupCellEditing(*MSFlexGrid1, *ebEB1);
}

void ParameterForm::ShowBadCell(int row, int col, const std::string& message) {
    MSFlexGrid1->SelectCell(row, col);
    MSFlexGrid1->setFocus();
    d_->prompts->Tell(this, QString::fromStdString(message), EditorPrompts::Icon::Exclamation);
}

void ParameterForm::ShowBad(const BadCell& bad) {
    // A box index outside the boxes, such as a negative one, means the failure is about a grid
    // cell.
    if (bad.box < 0 || static_cast<size_t>(bad.box) >= d_->boxes.size()) {
        ShowBadCell(bad.row, bad.col, bad.message);
        return;
    }
    QLineEdit* box = d_->boxes[static_cast<size_t>(bad.box)];
    box->setFocus();
    box->selectAll();
    d_->prompts->Tell(this, QString::fromStdString(bad.message), EditorPrompts::Icon::Exclamation);
}

bool ParameterForm::setValue() {
    EndOpenEdit();
    d_->engine.CF = CF;
    if (const auto bad = Run([this] { return d_->engine.setValue(*MSFlexGrid1); })) {
        ShowBad(*bad);
        return false;
    }
    // Storing can change cell texts, so the columns are laid out again; a store warning does not
    // make the store fail.
    ApplyColumnLayout();
    emit ValuesStored();
    if (const std::optional<std::string>& warning = d_->engine.StoreWarning())
        d_->prompts->Tell(this, QString::fromStdString(*warning), EditorPrompts::Icon::Exclamation);
    return true;
}

void ParameterForm::OK() {
    // A failed store keeps the form open and dirty.
    if (!setValue()) return;
    setbDirty(false);
    Close();
}

void ParameterForm::Cancel() {
    EndOpenEdit();
    // Nothing is stored; clearing the flag keeps later checks from asking about these edits.
    setbDirty(false);
    Close();
}

void ParameterForm::Apply() {
    EndOpenEdit();
    d_->engine.CF = CF;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto bad = Run([this] { return d_->engine.Apply(*MSFlexGrid1); });
    // The cursor is restored before any message is shown; Apply leaves the form open and does not
    // clear the dirty flag.
    QApplication::restoreOverrideCursor();
    if (bad) {
        ShowBad(*bad);
        return;
    }
    ApplyColumnLayout();
    RefreshBoxes();
}

bool ParameterForm::Unload() {
    // A form that is not loaded closes without asking.
    if (!d_->loaded) return true;
    if (!AskToKeep()) return false;
    setbDirty(false);
    Close();
    return true;
}

bool ParameterForm::AskToKeep() {
    if (!d_->loaded) return true;
    EndOpenEdit();
    if (!bDirty()) return true;
    switch (d_->prompts->Ask(this, "Do you want to keep the changes?", EditorPrompts::Buttons::YesNoCancel,
                             EditorPrompts::Icon::Exclamation)) {
        case EditorPrompts::Answer::Yes:
            // Yes with a grid that fails its checks keeps the form open, with the bad cell shown.
            if (!setValue()) return false;
            setbDirty(false);
            return true;
        case EditorPrompts::Answer::No:
            return true;
        // Cancel, and any other answer, keeps the form open.
        default:
            return false;
    }
}

void ParameterForm::Close() {
    // The form is only hidden; it must load again before it is used.
    d_->loaded = false;
    ebEB1->hide();
    hide();
    emit Closed();
}

void ParameterForm::GridKeyPress(int keyAscii) {
    // Esc on the grid opens no edit.
    if (keyAscii == 27) return;
    // Opens the edit box on the current cell; it may stay hidden, and then the key is dropped
    // below.
    d_->engine.gm().PrepareCellEditing(*MSFlexGrid1, *ebEB1);
    if (keyAscii == 8 && !d_->engine.Description().GridKeyDeliversBackspace()) return;
    // Enter and a double-click only open the box, with no key typed into it.
    if (keyAscii == 13 || !ebEB1->isVisible()) return;
    // An edit started by typing replaces the value, as in a spreadsheet; Backspace edits the value
    // from its end (a double-click or Enter leaves the cursor there too).
    if (keyAscii != 8) ebEB1->Text1->selectAll();
    ebEB1->DeliverKey(keyAscii);
}

void ParameterForm::EditBoxKeyPress(int* keyAscii) {
    if (*keyAscii == 27) {
        // Taking the focus into the grid is what ends the edit, through the focus watch set up in
        // the constructor; setting the key to 0 stops the box from handling it.
        bCommitEdit = false;
        MSFlexGrid1->setFocus();
        *keyAscii = 0;
    } else if (*keyAscii == 13) {
        MSFlexGrid1->setFocus();
        *keyAscii = 0;
    }
}

void ParameterForm::resizeEvent(QResizeEvent* event) {
    if (event != nullptr) QWidget::resizeEvent(event);
    // Top band 615 twips (41 pixels), bottom band 735 twips (49 pixels), and the boxes at their
    // natural height.
    const int bottom = Px(735);
    int top = Px(615);
    picTop->setGeometry(0, 0, width(), top);
    if (boxPanel != nullptr) {
        const int boxes = boxPanel->sizeHint().height();
        boxPanel->setGeometry(0, top, width(), boxes);
        top += boxes;
    }
    picBot->setGeometry(0, height() - bottom, width(), bottom);
    // The grid fills the rest with 20-pixel margins and at least 6 pixels each way: a 528 by 476
    // form with no boxes gives a grid of 488 by 386.
    MSFlexGrid1->setGeometry(Px(300), top, std::max(Px(100), width() - Px(600)),
                             std::max(Px(100), height() - top - bottom));
}
