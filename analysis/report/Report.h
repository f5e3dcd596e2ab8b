#pragma once

#include "analysis/report/TableAnalysis.h"

#include <string>
#include <string_view>

// The plain-text result report of a table: 32 lines, each ended by CR LF,
// with the counts and totals in integer form and the reals in the general
// number format with the given decimal separator. It prints the fields as they
// stand and computes nothing.
std::string BuildReport(const TTableAnalysis& table, char decimalSeparator);

// The report's word for the Yates condition: "OK" when it holds, "NG" when not.
constexpr std::string_view YatesConditionWord(bool yatesOK) {
    return yatesOK ? "OK" : "NG";
}
