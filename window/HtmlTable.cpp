/*
 * Builds an HTML table as text. Each row is escaped and appended to FHtml as it is added, and Html
 * wraps the rows gathered so far without changing them. The omission note is an ordinary row too,
 * so it stands wherever AddNote is called among the others.
 */
#include "window/HtmlTable.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Going byte by byte leaves UTF-8 text intact, since the bytes of its multi-byte characters are
// all 0x80 or above.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (const char ch : text) {
        if (ch == '<')
            escaped += "&lt;";
        else if (ch == '>')
            escaped += "&gt;";
        else if (ch == '&')
            escaped += "&amp;";
        else
            escaped += ch;
    }
    return escaped;
}

// The texts are those of Copy's table, whose context they keep.
struct TNote {
    Q_DECLARE_TR_FUNCTIONS(ResultTableHtml)

public:
    static QString Reason(TOmission why);
    static std::string Row(const QStringList& reasons);
};

QString TNote::Reason(TOmission why) {
    switch (why) {
    case TOmission::NotCalculated:
        return tr("まだ計算していません");
    case TOmission::CalculationStopped:
        return tr("この表の計算が途中で止まりました");
    case TOmission::CountsChanged:
        return tr("計算の後で度数が変わりました");
    case TOmission::LevelChanged:
        return tr("計算の後で信頼水準が変わりました");
    case TOmission::PrevalenceChanged:
        return tr("計算の後で有病率が変わりました");
    case TOmission::FisherNotComputed:
        return tr("表が大きすぎるためFisherの正確確率法は求めていません");
    case TOmission::AllCountsZero:
        break;
    }
    return tr("度数がすべて0です");
}

std::string TNote::Row(const QStringList& reasons) {
    return tr("空欄は省いた値です（%1）").arg(reasons.join(tr("、"))).toStdString();
}

} // namespace

void THtmlTable::Row(std::initializer_list<std::string> cells, const char* tag) {
    // Naming the vector type selects the other overload; passing cells on unchanged would call
    // this one again without end.
    Row(std::vector<std::string>(cells), tag);
}

void THtmlTable::Row(const std::vector<std::string>& cells, const char* tag) {
    FHtml += "<tr>";
    bool first = true;
    for (const std::string& cell : cells) {
        // The first cell is a heading whatever tag is given; tag counts from the second cell on.
        const char* cellTag = first ? "th" : tag;
        FHtml += std::string("<") + cellTag + ">" + Escaped(cell) + "</" + cellTag + ">";
        first = false;
    }
    FHtml += "</tr>\n";
}

std::string THtmlTable::Html() const {
    return "<meta charset=\"utf-8\">\n<table>\n" + FHtml + "</table>\n";
}

void TOmissions::AddNote(THtmlTable& table) const {
    // With nothing omitted the table gets no note row.
    if (FReasons.empty())
        return;
    QStringList reasons;
    for (const TOmission why : FReasons)
        reasons << TNote::Reason(why);
    table.Row({TNote::tr("注").toStdString(), TNote::Row(reasons)});
}
