#pragma once

#include "analysis/numeric/MeasureValue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A record is what the program writes for one input of a design: the values
// of the design's fields in their order, then the error. Every design is a
// description (RecordDescription), and the tsv and json writers, the batch
// reader and the command line are written once against it.

// A word among the values: written bare in tsv, as a string in json.
struct RecordWord {
    std::string_view text;
    bool operator==(const RecordWord&) const = default;
};

// One value of a record: a real (or NA, Inf, -Inf), a count or total, a
// word, a text, or a yes-or-no mark.
using RecordValue = std::variant<MeasureValue, std::int64_t, RecordWord, std::string, bool>;

// What a field holds, and so how a reader takes it: counts and totals as
// integers, reals (or the words NA, Inf, -Inf), words, texts, marks (true
// or false).
enum class FieldKind { Count, Real, Word, Text, Bool };

struct FieldDescription {
    std::string_view name;
    FieldKind kind;
    // The flag that switches the field's group on; empty: always written.
    std::string_view group = {};
};

// The inputs of one record: its tables of four counts a, b, c, d (one for
// the designs of one table, the strata of a set for a stratified one) and
// the set's name.
struct RecordInput {
    std::vector<std::array<std::int32_t, 4>> tables;
    std::string name = {};
    // Tables of the set beyond those held: a batch stops holding the tables
    // of a set that has more than a design takes, and counts the rest.
    std::uint64_t tablesBeyond = 0;
};

// The options a record is computed with.
struct RecordOptions {
    long double confidenceLevel = 0.95L;
    // The prevalence of a diagnostic table's predictive values, 0 to 1.
    std::optional<long double> prevalence;
    // The field groups switched on.
    std::vector<std::string_view> groups;

    bool GroupOn(std::string_view group) const;
};

struct Record {
    // The values of every field of the design, in its order; those of a
    // group that is off are NA and not written.
    std::vector<RecordValue> values;
    // Empty when all went well, otherwise why values are missing.
    std::string error;
    // The values of each row of the design's rows (RecordRows), in their
    // fields' order.
    std::vector<std::vector<RecordValue>> rows = {};
};

// Rows that a record of a design may carry besides its fields, such as one
// a stratum: json writes them, when their group is on, as a member of this
// name before the error, an array of one object a row; tsv writes the
// record alone.
struct RecordRows {
    std::string_view name;
    std::span<const FieldDescription> fields;
    std::string_view group;
};

// The text a design writes for one input with --format report, and the
// error it ends with (written to standard error; empty when all went well).
struct ReportText {
    std::string text;
    std::string error;
};

// A design: the name it is asked for by, its fields in writing order (the
// error comes after them), how to compute a record, its text report, and
// the rows its records may carry.
struct RecordDescription {
    std::string_view name;
    std::span<const FieldDescription> fields;
    Record (*compute)(const RecordInput& input, const RecordOptions& options);
    // The text report of a record already computed of the input under the
    // options (the window's Copy of the values it shows).
    ReportText (*reportOf)(const RecordInput& input, const RecordOptions& options,
                           const Record& computed);
    // None where the name is empty.
    RecordRows rows = {};
    // The options beyond the level and the groups that its records take
    // ("--prevalence"); any other is refused with the design.
    std::span<const std::string_view> options = {};
    // Its input is a named set of tables rather than one table: the command
    // line gives the tables' counts four by four, a batch line a set's name
    // and one table, and consecutive lines of the same name form one set.
    bool namedSets = false;

    // The fields written under the options: the always-written ones and
    // those of the groups switched on, in writing order.
    std::vector<const FieldDescription*> WrittenFields(const RecordOptions& options) const;

    // The text report of the input: its record computed, then written.
    ReportText report(const RecordInput& input, const RecordOptions& options) const {
        return reportOf(input, options, compute(input, options));
    }
};

// The record of input that holds no record of the design: every value NA,
// and the reason; the set's name, if any, in the field "name" of a design
// of named sets.
Record UnreadRecord(const RecordDescription& design, std::string reason,
                    std::string_view name = {});
