#pragma once

#include "analysis/designs/Record.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

// The records of a design of one table whose fields are the four counts, the
// total and then the measures of the design: a measure table is an array of
// {name, member} pairs of its measures' struct, in writing order.

inline constexpr std::array<FieldDescription, 5> TableCountFields{{
    {"a", FieldKind::Count},
    {"b", FieldKind::Count},
    {"c", FieldKind::Count},
    {"d", FieldKind::Count},
    {"n", FieldKind::Count},
}};

template <class MeasureTable>
constexpr std::array<FieldDescription, TableCountFields.size() + std::tuple_size_v<MeasureTable>>
TableMeasureFields(const MeasureTable& measures) {
    std::array<FieldDescription, TableCountFields.size() + std::tuple_size_v<MeasureTable>>
        fields{};
    auto next = std::copy(TableCountFields.begin(), TableCountFields.end(), fields.begin());
    for (const auto& measure : measures)
        *next++ = {measure.name, FieldKind::Real};
    return fields;
}

// The record of the counts and their measures; a negative count leaves
// every measure NA and says so.
template <class Measures, class MeasureTable>
Record TableMeasureRecord(const std::array<std::int32_t, 4>& counts, const Measures& measures,
                          const MeasureTable& table) {
    Record record{{}, {}, {}};
    record.values.reserve(TableCountFields.size() + table.size());
    std::int64_t n = 0;
    for (const std::int32_t count : counts) {
        record.values.emplace_back(std::int64_t{count});
        n += count;
    }
    record.values.emplace_back(n);
    for (const auto& measure : table)
        record.values.emplace_back(measures.*measure.member);
    if (std::any_of(counts.begin(), counts.end(), [](std::int32_t count) { return count < 0; }))
        record.error = "a count is negative";
    return record;
}
