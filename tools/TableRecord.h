#pragma once

#include "analysis/measures/EffectMeasureFields.h"
#include "analysis/measures/EffectMeasures.h"
#include "analysis/numeric/MeasureValue.h"
#include "analysis/report/Report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

enum class YatesCondition { OK, NG };

inline std::string_view YatesWord(YatesCondition condition) {
    return YatesConditionWord(condition == YatesCondition::OK);
}

// One value of a record: a real (or NA, Inf, -Inf), a count or total, the
// Yates condition, or the error text.
using RecordValue = std::variant<MeasureValue, std::int64_t, YatesCondition, std::string>;

// The report's values in the order the record holds them; the two Fisher
// probabilities are those of EffectMeasures, defined beyond the capacity too.
inline constexpr std::array<std::string_view, 20> ReportFieldNames{"a",
                                                                   "b",
                                                                   "c",
                                                                   "d",
                                                                   "n1_",
                                                                   "n2_",
                                                                   "n_1",
                                                                   "n_2",
                                                                   "n",
                                                                   "Ea",
                                                                   "Eb",
                                                                   "Ec",
                                                                   "Ed",
                                                                   "yates_condition",
                                                                   "chisq",
                                                                   "chisq_p",
                                                                   "yates_chisq",
                                                                   "yates_p",
                                                                   "fisher_two_sided",
                                                                   "fisher_one_sided"};

inline constexpr std::size_t RecordFieldCount =
    ReportFieldNames.size() + EffectMeasureFields.size() + 1;

// Every field name of a record in writing order: the report's values, the
// effect measures, and "error".
inline constexpr std::array<std::string_view, RecordFieldCount> RecordFieldNames = [] {
    std::array<std::string_view, RecordFieldCount> names{};
    auto next = std::copy(ReportFieldNames.begin(), ReportFieldNames.end(), names.begin());
    for (const EffectMeasureField& field : EffectMeasureFields)
        *next++ = field.name;
    *next = "error";
    return names;
}();

// The values of one table in the order of RecordFieldNames. The error is the
// last value: empty when every step succeeded.
using TableRecord = std::array<RecordValue, RecordFieldCount>;

// The record of a table: the report's analysis without its Fisher steps
// (EffectMeasures has those values), then every measure. A failing step
// leaves its values and the later report values NA and its message in the
// error; the measures are computed all the same.
TableRecord AnalysedTableRecord(const std::array<std::int32_t, 4>& counts,
                                long double confidenceLevel);

// The record of input that holds no table: every value NA, and the reason.
TableRecord UnreadTableRecord(std::string reason);

std::string& RecordError(TableRecord& record);
const std::string& RecordError(const TableRecord& record);
