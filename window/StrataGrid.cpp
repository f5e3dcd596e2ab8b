/*
 * An editable table with one row per stratum, a label and four counts, above a last row of totals.
 * Typed keys are checked twice, by the grid before a cell is opened and by TStrataCellEditor
 * inside it, both with TypedCountDigit; pasted text goes through ParsePastedStrata. Every change
 * ends in Changed, which renews the totals and then calls OnChange. User edits get there by the
 * itemChanged signal, while code that writes several cells raises FFilling to silence that signal
 * and calls Changed itself.
 */
#include "window/StrataGrid.h"

#include "platform/Cp932.h"
#include "platform/ErrorBeep.h"
#include "window/PastedStrata.h"
#include "window/StatusBar.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <limits>
#include <numeric>
#include <optional>
#include <variant>

namespace {

constexpr int kLabelWidth = 62;
constexpr int kCountWidth = 76;
constexpr int kRowHeight = 20;
constexpr int kLongestQuotedCell = 20;
constexpr char16_t kFullWidthZero = u'０';
constexpr char16_t kFullWidthNine = u'９';

// Only marked for translation here; the constructor translates them when it sets the header.
const char* const kHeadings[TStrataGrid::kColumns] = {
    QT_TRANSLATE_NOOP("TStrataGrid", "層"),
    QT_TRANSLATE_NOOP("TStrataGrid", "群1\n事象あり"),
    QT_TRANSLATE_NOOP("TStrataGrid", "群1\n事象なし"),
    QT_TRANSLATE_NOOP("TStrataGrid", "群2\n事象あり"),
    QT_TRANSLATE_NOOP("TStrataGrid", "群2\n事象なし"),
};

// Makes a pasted cell fit for a message: line breaks and runs of spaces become single spaces, and
// a text of 21 characters or more is cut to 19 and an ellipsis, 20 in all.
QString Quoted(const std::string& cell) {
    const QString text = FromCp932(cell).simplified();
    if (text.size() <= kLongestQuotedCell)
        return text;
    return text.left(kLongestQuotedCell - 1) + QChar(0x2026); // …
}

bool IsCommandKey(const QKeyEvent& event) {
    return event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

// Enter, Tab and Backspace may carry a text too, but not a printable one, so they keep their usual
// effect in the grid and the editor.
bool IsTypedText(const QKeyEvent& event) {
    return !IsCommandKey(event) && !event.text().isEmpty() && event.text().at(0).isPrint();
}

} // namespace

// Returns the digit to insert, or a null character if the key is to be refused. The digit is tried
// in place of the `length` characters at `start`: after "214748364" a 7 is taken, as 2147483647 is
// the largest count, and an 8 is refused. A full-width digit is turned into its plain one first.
QChar TypedCountDigit(const QString& text, int start, int length, const QString& typed) {
    if (typed.size() != 1)
        return {};
    QChar digit = typed.at(0);
    if (digit.unicode() >= kFullWidthZero && digit.unicode() <= kFullWidthNine)
        digit = QChar(u'0' + (digit.unicode() - kFullWidthZero));
    if (digit < u'0' || digit > u'9')
        return {};
    QString result = text;
    result.replace(start, length, digit);
    bool ok = false;
    const qlonglong value = result.toLongLong(&ok);
    if (!ok || value > std::numeric_limits<std::int32_t>::max())
        return {};
    return digit;
}

// The editor of a cell: a count takes digits only; Ctrl+V of a block of
// strata fills the grid.
class TStrataCellEditor : public QObject {
public:
    // The editor is the parent, so this object is destroyed with it and needs no other owner.
    TStrataCellEditor(TStrataGrid& grid, QLineEdit& editor, bool count)
        : QObject(&editor), FGrid(grid), FEditor(editor), FCount(count) {
        editor.installEventFilter(this);
    }

protected:
    // Returning false leaves the key to the line edit, true ends it here. In a count cell
    // printable keys never reach the line edit: the digit is inserted by hand, since it may differ
    // from the character typed.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.matches(QKeySequence::Paste))
            return PasteIntoCell();
        if (!FCount || !IsTypedText(key))
            return false;
        const QChar digit =
            TypedCountDigit(FEditor.text(), SelectionStart(),
                            static_cast<int>(FEditor.selectedText().size()), key.text());
        if (digit.isNull())
            PlayErrorBeep();
        else
            FEditor.insert(digit);
        return true;
    }

private:
    // One number pasted goes in place of the selection, when the count it
    // makes is one.
    bool PasteIntoCell() {
        const QString text = QGuiApplication::clipboard()->text();
        const auto pasted = PastedStrata::ParsePastedStrata(ToCp932Substituting(text));
        const auto* cell = std::get_if<PastedStrata::TOneCell>(&pasted);
        // Whatever is not a single cell, a refused text included, is the grid's affair; Paste
        // closes this editor before it fills the rows or reports the refusal.
        if (!cell) {
            FGrid.Paste(text);
            return true;
        }
        // A label takes any text, so the line edit does its own pasting.
        if (!FCount)
            return false;
        const std::optional<std::int32_t> count = PastedStrata::CountOfCell(cell->Text);
        QString result = FEditor.text();
        const QString digits = count ? QString::number(*count) : QString();
        result.replace(SelectionStart(), static_cast<int>(FEditor.selectedText().size()), digits);
        // The pasted number may be a count and the result not, so both are checked. With "120" in
        // the cell and the 2 selected, pasting 45 is tried as "1450" and accepted.
        if (!count || !PastedStrata::CountOfCell(result.toStdString())) {
            PlayErrorBeep();
            return true;
        }
        FEditor.insert(digits);
        return true;
    }

    // With nothing selected QLineEdit gives -1 as the selection's start, so the caret's position
    // is used.
    int SelectionStart() const {
        return FEditor.hasSelectedText() ? FEditor.selectionStart() : FEditor.cursorPosition();
    }

    TStrataGrid& FGrid;
    QLineEdit& FEditor;
    bool FCount;
};

namespace {

class TStrataDelegate : public QStyledItemDelegate {
public:
    explicit TStrataDelegate(TStrataGrid& grid) : QStyledItemDelegate(&grid), FGrid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        const bool count = index.column() != TStrataGrid::kLabelColumn;
        if (count) {
            editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Without an input method the digits arrive as plain key presses, which the event
            // filter can check; composed text would come by another event.
            editor->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
        // Not leaked: it becomes a child of the editor.
        new TStrataCellEditor(FGrid, *editor, count);
        (void)option;
        return editor;
    }

private:
    TStrataGrid& FGrid;
};

} // namespace

TStrataGrid::TStrataGrid(TStatusBar& statusBar, QWidget* parent)
    : QTableWidget(1, kColumns, parent), FStatusBar(statusBar) {
    setObjectName(QStringLiteral("StrataGrid"));
    setAccessibleName(tr("層ごとの度数"));
    setItemDelegate(new TStrataDelegate(*this));
    QStringList headings;
    for (const char* heading : kHeadings)
        headings << tr(heading);
    setHorizontalHeaderLabels(headings);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setColumnWidth(kLabelColumn, kLabelWidth);
    for (int column = 1; column < kColumns; ++column)
        setColumnWidth(column, kCountWidth);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FFilling = true;
    auto* label = new QTableWidgetItem(tr("合計"));
    // Enabled only, so the totals can be neither edited nor selected.
    label->setFlags(Qt::ItemIsEnabled);
    QFont bold = font();
    bold.setBold(true);
    label->setFont(bold);
    setItem(0, kLabelColumn, label);
    // The totals start as row 0; strata are inserted above them, so they remain the last row, at
    // index StrataCount().
    for (int column = 1; column < kColumns; ++column) {
        auto* total = new QTableWidgetItem;
        total->setFlags(Qt::ItemIsEnabled);
        total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setFont(bold);
        setItem(0, column, total);
    }
    FFilling = false;
    // The signal also comes for cells the program writes. Without the flag RefreshTotals would
    // call Changed from within itself.
    connect(this, &QTableWidget::itemChanged, this, [this] {
        if (!FFilling)
            Changed();
    });
    SetStrata({}, {Stratum{}, Stratum{}});
}

bool TStrataGrid::IsCountCell(const QModelIndex& index) const {
    return index.isValid() && index.column() != kLabelColumn && index.row() < StrataCount();
}

// Column 0 is the label, so grid column 1 goes to index 0 of the stratum. A count cell left empty
// reads as 0. Each cell must have its item, which InsertStratum sees to.
std::vector<Stratum> TStrataGrid::Strata() const {
    std::vector<Stratum> strata(static_cast<std::size_t>(StrataCount()));
    for (int row = 0; row < StrataCount(); ++row)
        for (int column = 1; column < kColumns; ++column)
            strata[static_cast<std::size_t>(row)][static_cast<std::size_t>(column - 1)] =
                item(row, column)->text().toInt();
    return strata;
}

QString TStrataGrid::Label(int stratum) const {
    return item(stratum, kLabelColumn)->text();
}

// Call with FFilling raised: setItem signals a change while the rest of the row has no items yet,
// and Strata would then follow a null pointer. An empty label becomes the row's number counted
// from one, so row 2 gets "3".
void TStrataGrid::InsertStratum(int row, const QString& label, const Stratum& counts) {
    insertRow(row);
    auto* labelItem = new QTableWidgetItem(label.isEmpty() ? QString::number(row + 1) : label);
    setItem(row, kLabelColumn, labelItem);
    for (int column = 1; column < kColumns; ++column) {
        auto* count = new QTableWidgetItem(QString::number(counts[column - 1]));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, column, count);
    }
}

// Replaces all strata and keeps the totals row. There may be fewer labels than strata, the rest
// being numbered, but there should be at least one stratum, as the cursor is put on the first
// count of row 0.
void TStrataGrid::SetStrata(const std::vector<QString>& labels,
                            const std::vector<Stratum>& strata) {
    FFilling = true;
    setUpdatesEnabled(false);
    while (StrataCount() > 0)
        removeRow(0);
    for (std::size_t k = 0; k < strata.size(); ++k)
        InsertStratum(static_cast<int>(k), k < labels.size() ? labels[k] : QString(), strata[k]);
    setUpdatesEnabled(true);
    FFilling = false;
    setCurrentCell(0, 1);
    Changed();
}

void TStrataGrid::AddStratum() {
    if (StrataCount() >= static_cast<int>(MostStrata)) {
        PlayErrorBeep();
        FStatusBar.SetSimpleText(tr("層は%1までです").arg(MostStrata));
        return;
    }
    // The open cell is stored before the rows move, while its index still names the right stratum.
    CommitEditing();
    const int current = currentRow();
    // The new stratum goes below the current one: with the cursor in row 1 of three it becomes row
    // 2. With the cursor outside the strata it becomes the last, just above the totals.
    const int row = current >= 0 && current < StrataCount() ? current + 1 : StrataCount();
    FFilling = true;
    InsertStratum(row, QString(), Stratum{});
    FFilling = false;
    // From the label column, or with no current cell, the cursor goes to the first count.
    setCurrentCell(row, std::max(1, currentColumn()));
    Changed();
}

void TStrataGrid::RemoveStratum() {
    const int row = currentRow();
    // One stratum has to remain, and the totals row cannot be removed.
    if (StrataCount() <= 1 || row < 0 || row >= StrataCount()) {
        PlayErrorBeep();
        return;
    }
    CommitEditing();
    const int column = currentColumn();
    removeRow(row);
    // After the last of three strata, row 2, is removed, the cursor goes to row 1 and not to the
    // totals, which have moved up to row 2.
    setCurrentCell(std::min(row, StrataCount() - 1), column);
    // Removing a row gives no itemChanged, so the totals would otherwise still include it.
    Changed();
}

void TStrataGrid::CommitEditing() {
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex()); editor) {
        // Stored first, then closed: closing alone would drop what was typed. NoHint keeps the
        // view from opening a neighbouring cell.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
    // A delegate's editor is no index widget: it has the focus.
    if (QWidget* focused = QApplication::focusWidget();
        focused && viewport()->isAncestorOf(focused)) {
        commitData(focused);
        closeEditor(focused, QAbstractItemDelegate::NoHint);
    }
}

// Returns whether the text was put in. A refused text leaves the strata as they are, except that
// an open cell is stored first in either case. One cell goes to the current cell, and a block
// replaces all strata.
bool TStrataGrid::Paste(const QString& text) {
    CommitEditing();
    const auto pasted = PastedStrata::ParsePastedStrata(ToCp932Substituting(text));
    if (const auto* refused = std::get_if<PastedStrata::TRefused>(&pasted)) {
        PlayErrorBeep();
        // Cell 0 means that the line as a whole has the wrong form; otherwise the cell is named
        // and quoted. The three strings are given to one arg call, so a "%1" in the quoted text is
        // not taken for a place to fill.
        if (refused->Cell == 0)
            FStatusBar.SetSimpleText(
                tr("貼り付けられません: %1行目は4つの度数（または見出しと4つの度数）ではありません")
                    .arg(refused->Line));
        else
            FStatusBar.SetSimpleText(
                tr("貼り付けられません: "
                   "%1行%2列目の「%3」は度数（0から2147483647までの整数）ではありません")
                    .arg(QString::number(refused->Line), QString::number(refused->Cell),
                         Quoted(refused->Text)));
        return false;
    }
    if (const auto* cell = std::get_if<PastedStrata::TOneCell>(&pasted)) {
        const QModelIndex index = currentIndex();
        if (!index.isValid() || index.row() >= StrataCount()) {
            PlayErrorBeep();
            return false;
        }
        if (index.column() == kLabelColumn) {
            item(index.row(), kLabelColumn)->setText(FromCp932(cell->Text));
            return true;
        }
        const std::optional<std::int32_t> count = PastedStrata::CountOfCell(cell->Text);
        if (!count) {
            PlayErrorBeep();
            FStatusBar.SetSimpleText(
                tr("貼り付けられません: 「%1」は度数（0から2147483647までの整数）ではありません")
                    .arg(Quoted(cell->Text)));
            return false;
        }
        // FFilling is down here, so a new text reaches Changed through itemChanged and no call is
        // needed.
        item(index.row(), index.column())->setText(QString::number(*count));
        return true;
    }
    const auto& strata = std::get<PastedStrata::TStrata>(pasted);
    std::vector<QString> labels;
    for (const std::string& label : strata.Labels)
        labels.push_back(FromCp932(label));
    SetStrata(labels, strata.Counts);
    // The message follows SetStrata, so a text that OnChange might put into the status bar does
    // not replace it.
    if (strata.LeftOut > 0)
        FStatusBar.SetSimpleText(
            tr("%1層を貼り付けました（層は%2までのため、残りの%3行は貼り付けていません）")
                .arg(strata.Counts.size())
                .arg(MostStrata)
                .arg(strata.LeftOut));
    else
        FStatusBar.SetSimpleText(tr("%1層を貼り付けました").arg(strata.Counts.size()));
    return true;
}

void TStrataGrid::RefreshTotals() {
    const std::vector<Stratum> strata = Strata();
    FFilling = true;
    for (int column = 1; column < kColumns; ++column) {
        // Summed in 64 bits: two strata with 2147483647 each already make 4294967294, too much for
        // 32.
        const std::int64_t sum = std::accumulate(
            strata.begin(), strata.end(), std::int64_t{0},
            [&](std::int64_t total, const Stratum& s) { return total + s[column - 1]; });
        item(StrataCount(), column)->setText(QString::number(sum));
    }
    FFilling = false;
}

void TStrataGrid::Changed() {
    // Totals first, so that OnChange finds them in step with the counts.
    RefreshTotals();
    if (OnChange)
        OnChange();
}

void TStrataGrid::keyPressEvent(QKeyEvent* event) {
    const bool editing = state() == QAbstractItemView::EditingState;
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::ControlModifier) {
        AddStratum();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        RemoveStratum();
        return;
    }
    // While a cell is being edited, paste and Enter belong to its editor, so they are handled here
    // only when none is open.
    if (!editing && event->matches(QKeySequence::Paste)) {
        Paste(QGuiApplication::clipboard()->text());
        return;
    }
    if (!editing && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        // Enter in the last stratum adds one below it, so that strata can be typed one after
        // another; elsewhere it goes a row down, and never into the totals.
        if (currentRow() == StrataCount() - 1)
            AddStratum();
        else
            setCurrentCell(std::min(currentRow() + 1, StrataCount() - 1), currentColumn());
        return;
    }
    if (!editing && IsTypedText(*event)) {
        const QModelIndex index = currentIndex();
        // A printable key would open an editor, so it is refused beforehand where there is no
        // stratum or, in a count cell, where it is no digit. The empty text passed along limits
        // the check to the character itself.
        if (!index.isValid() || index.row() >= StrataCount() ||
            (IsCountCell(index) && TypedCountDigit(QString(), 0, 0, event->text()).isNull())) {
            PlayErrorBeep();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}
