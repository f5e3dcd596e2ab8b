#pragma once

#include "analysis/report/TableAnalysis.h"
#include "window/EffectArea.h"

#include <optional>
#include <string>

// The values the window shows as an HTML table (UTF-8) for the clipboard, one
// value per cell with its Japanese label in the first cell of its row, so that
// a spreadsheet takes each value into a cell of its own: the counts, totals,
// expected frequencies, the three tests and, once computed, every effect size
// with its interval, the interval's method and the level. Numbers are in the
// general number format with the given decimal separator; undefined values
// are "NA", infinite ones "Inf" and "-Inf".
std::string ResultTableHtml(const TTableAnalysis& table,
                            const std::optional<TShownEffects>& effects, char decimalSeparator);
