#pragma once

#include "analysis/report/TableAnalysis.h"
#include "window/EffectArea.h"
#include "window/ResultOrigins.h"

#include <optional>
#include <string>

// The values the window shows as an HTML table (UTF-8) for the clipboard, one
// value per cell with its label in the first cell of its row, so that a
// spreadsheet takes each value into a cell of its own: the counts, totals,
// expected frequencies, the three tests and, once computed, every effect size
// with its interval, the interval's method and the confidence level (the
// level field's). Numbers are in the general number format with the given
// decimal separator; undefined values are "NA", infinite ones "Inf" and
// "-Inf".
//
// Only values of this table and level are written: a test's result computed
// for other counts (`tests` says which), an effect size of other counts or an
// interval of another level (`effects` says which), a value never computed,
// leave their cell empty, and a last row says why.
std::string ResultTableHtml(const TTableAnalysis& table, const TTestOrigins& tests,
                            const std::optional<TShownEffects>& effects, long double levelPercent,
                            char decimalSeparator);
