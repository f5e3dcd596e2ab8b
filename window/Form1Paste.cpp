#include "window/Form1.h"

#include "numedit/SaNumEditExC.h"
#include "platform/Cp932.h"
#include "platform/ErrorBeep.h"
#include "window/PastedBlock.h"
#include "window/StatusBar.h"

#include <QCoreApplication>
#include <array>
#include <variant>

namespace {

// The status bar has one line: a long cell is quoted by its start.
constexpr qsizetype kLongestQuotedCell = 20;

QString QuotedCell(const std::string& text) {
    const QString cell = FromCp932(text).simplified();
    if (cell.size() <= kLongestQuotedCell)
        return cell;
    return cell.left(kLongestQuotedCell - 1) + QChar(0x2026); // …
}

QString RefusalText(const PastedBlock::TRefused& refused) {
    const PastedBlock::TCellPlace& cell = refused.Cell;
    switch (refused.Reason) {
    case PastedBlock::TRefusal::NotACount:
        if (cell.Text.empty())
            return QCoreApplication::translate("PastedBlock",
                                               "貼り付けられません: %1行%2列目が空です")
                .arg(cell.Row)
                .arg(cell.Column);
        // One arg() for all three, so that a "%1" in the cell stays as it is.
        return QCoreApplication::translate(
                   "PastedBlock", "貼り付けられません: "
                                  "%1行%2列目の「%3」は度数（9桁までの0以上の整数）ではありません")
            .arg(QString::number(cell.Row), QString::number(cell.Column), QuotedCell(cell.Text));
    case PastedBlock::TRefusal::TotalsDoNotMatch:
        return QCoreApplication::translate("PastedBlock",
                                           "貼り付けられません: 合計が度数と合いません");
    case PastedBlock::TRefusal::NotATable:
        break;
    }
    return QCoreApplication::translate("PastedBlock",
                                       "貼り付けられません: 数でも2×2の表でもありません");
}

// Once a block is shown, each count field's Undo gives back its own count
// from before the block, also when the refresh after it fails: a later Undo
// never brings back a count older than the block.
class TCountsBeforeBlock {
public:
    explicit TCountsBeforeBlock(const std::array<TSaNumEdit*, 4>& fields) : FFields(fields) {
        for (std::size_t i = 0; i < FFields.size(); ++i)
            FTexts[i] = FFields[i]->GetText();
    }
    ~TCountsBeforeBlock() {
        for (std::size_t i = 0; i < FFields.size(); ++i)
            FFields[i]->RecordChangeFrom(FTexts[i]);
    }
    TCountsBeforeBlock(const TCountsBeforeBlock&) = delete;
    TCountsBeforeBlock& operator=(const TCountsBeforeBlock&) = delete;

private:
    std::array<TSaNumEdit*, 4> FFields;
    std::array<std::string, 4> FTexts;
};

} // namespace

bool TForm1::CountFieldPaste(TSaNumEdit&, const std::string& text) {
    const PastedBlock::TPasted pasted = PastedBlock::ParsePastedText(text);
    if (std::holds_alternative<PastedBlock::TOneNumber>(pasted)) {
        // The field pastes the number itself; what an earlier paste said is over.
        if (StatusBar->SimpleText() == FPasteStatus)
            StatusBar->SetSimpleText(QString());
        return false;
    }
    if (const auto* refused = std::get_if<PastedBlock::TRefused>(&pasted)) {
        PlayErrorBeep();
        FPasteStatus = RefusalText(*refused);
        StatusBar->SetSimpleText(FPasteStatus);
        return true;
    }
    const TCountsBeforeBlock countsBefore(
        {SaNumEditExC1, SaNumEditExC2, SaNumEditExC3, SaNumEditExC4});
    FTable.SetCounts(std::get<PastedBlock::TBlock>(pasted).Counts);
    FPasteStatus = QCoreApplication::translate("PastedBlock", "2×2の表を貼り付けました");
    StatusBar->SetSimpleText(FPasteStatus);
    RefreshTable();
    return true;
}
