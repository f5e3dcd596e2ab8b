/*
 * Switches the nine fields of the 2×2 table between a plain layout and one with row and column
 * headings. The constructor saves the fields' accessible names and creates hidden heading labels;
 * Show then places everything from fixed origins, so repeated calls do not add up. The field
 * array, the saved names, FieldNames and the places in Show share one index order, which has to be
 * changed in all of them together.
 */
#include "window/TableHeadings.h"

#include "window/WindowControls.h"

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace {

// The table as designed: its first field at 32, 32, a column every 128 and
// a row every 24 pixels, below the table's title at 16.
constexpr int kTitleLeft = 16;
constexpr int kFirstLeft = 32;
constexpr int kFirstTop = 32;
constexpr int kColumnStep = 128;
constexpr int kRowStep = 24;
constexpr int kFieldWidth = 121;
constexpr int kHeadingGap = 8;
// The first row of fields below the column headings.
constexpr int kHeadedTop = kFirstTop + kHeadingHeight + 1;

QString TotalHeading() {
    return QCoreApplication::translate("TTableHeadings", "合計");
}

} // namespace

TTableHeadings::TTableHeadings(QWidget& content, const std::array<QWidget*, kFields>& fields)
    : FFields(fields) {
    // Saved before Show can overwrite them, since Show(nullptr) puts these names back.
    for (std::size_t i = 0; i < kFields; ++i)
        FOwnNames[i] = FFields[i]->accessibleName();
    for (std::size_t i = 0; i < FRowHeadings.size(); ++i) {
        FRowHeadings[i] =
            NewLabel(&content, ("labelRowHeading" + std::to_string(i + 1)).c_str(), QString());
        FRowHeadings[i]->hide();
        FColumnHeadings[i] =
            NewLabel(&content, ("labelColumnHeading" + std::to_string(i + 1)).c_str(), QString());
        FColumnHeadings[i]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        FColumnHeadings[i]->hide();
    }
}

std::array<QString, TTableHeadings::kFields>
TTableHeadings::FieldNames(const THeadingTexts& texts) {
    // The three texts go into one arg call, which replaces them in a single pass; a heading that
    // itself contains %1 or %2 is left as it is.
    const auto cell = [&](const char* count, std::size_t row, std::size_t column) {
        return QCoreApplication::translate("TTableHeadings", "%1（%2・%3）")
            .arg(QString::fromLatin1(count), texts.Rows[row], texts.Columns[column]);
    };
    const auto total = [](const char* name, const QString& heading) {
        return QCoreApplication::translate("TTableHeadings", "%1（%2の合計）")
            .arg(QString::fromLatin1(name), heading);
    };
    return {cell("a", 0, 0),
            cell("b", 0, 1),
            cell("c", 1, 0),
            cell("d", 1, 1),
            total("n1_", texts.Rows[0]),
            total("n2_", texts.Rows[1]),
            total("n_1", texts.Columns[0]),
            total("n_2", texts.Columns[1]),
            QCoreApplication::translate("TTableHeadings", "n（総数）")};
}

// The left edge follows the widest row heading: at 60 pixels the fields start at 16 + 60 + 8 = 84,
// and the columns lie at 84, 212 and 340. Without headings they lie at 32, 160 and 288.
void TTableHeadings::Show(const THeadingTexts* texts) {
    for (QLabel* label : FRowHeadings)
        label->setVisible(texts != nullptr);
    for (QLabel* label : FColumnHeadings)
        label->setVisible(texts != nullptr);
    int left = kFirstLeft;
    int top = kFirstTop;
    if (texts) {
        const std::array<QString, 3> rows{texts->Rows[0], texts->Rows[1], TotalHeading()};
        const std::array<QString, 3> columns{texts->Columns[0], texts->Columns[1], TotalHeading()};
        int widest = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            FRowHeadings[i]->setText(rows[i]);
            FColumnHeadings[i]->setText(columns[i]);
            // Measured after setText, because the size hint depends on the new text. The geometry
            // waits for a second loop, as it needs the widest of all three.
            widest = std::max(widest, FRowHeadings[i]->sizeHint().width());
        }
        left = kTitleLeft + widest + kHeadingGap;
        top = kHeadedTop;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            FRowHeadings[i]->setGeometry(kTitleLeft, top + static_cast<int>(i) * kRowStep, widest,
                                         kFieldHeight);
            FColumnHeadings[i]->setGeometry(left + static_cast<int>(i) * kColumnStep, kFirstTop,
                                            kFieldWidth, kHeadingHeight);
        }
    }
    // a b n1_ / c d n2_ / n_1 n_2 n.
    constexpr std::array<std::array<int, 2>, kFields> places{
        {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}};
    const std::array<QString, kFields> names = texts ? FieldNames(*texts) : FOwnNames;
    for (std::size_t i = 0; i < kFields; ++i) {
        const auto [row, column] = places[i];
        // For example, n_1 has the place {2, 0}, which is the left column and 48 pixels below the
        // first row.
        FFields[i]->move(left + column * kColumnStep, top + row * kRowStep);
        FFields[i]->setAccessibleName(names[i]);
    }
}

// Gives the same value whether headings are shown or not, so room can be kept for them beforehand.
int TTableHeadings::Bottom() const {
    return kHeadedTop + 2 * kRowStep + kFieldHeight;
}
