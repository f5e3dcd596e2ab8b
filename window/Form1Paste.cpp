#include "window/Form1.h"

#include "platform/ErrorBeep.h"
#include "window/PastedBlock.h"
#include "window/StatusBar.h"

#include <variant>

namespace {

QString RefusalText(PastedBlock::TRefusal reason) {
    switch (reason) {
    case PastedBlock::TRefusal::NotACount:
        return QStringLiteral("貼り付けられません: 度数は9桁までの0以上の整数です");
    case PastedBlock::TRefusal::TotalsDoNotMatch:
        return QStringLiteral("貼り付けられません: 合計が度数と合いません");
    case PastedBlock::TRefusal::NotATable:
        break;
    }
    return QStringLiteral("貼り付けられません: 数でも2×2の表でもありません");
}

} // namespace

bool TForm1::CountFieldPaste(TSaNumEdit&, const std::string& text) {
    const PastedBlock::TPasted pasted = PastedBlock::ParsePastedText(text);
    if (std::holds_alternative<PastedBlock::TOneNumber>(pasted))
        return false;
    if (const auto* refused = std::get_if<PastedBlock::TRefused>(&pasted)) {
        PlayErrorBeep();
        StatusBar->SetSimpleText(RefusalText(refused->Reason));
        return true;
    }
    FTable.SetCounts(std::get<PastedBlock::TBlock>(pasted).Counts);
    StatusBar->SetSimpleText(QStringLiteral("2×2の表を貼り付けました"));
    RefreshTable();
    return true;
}
