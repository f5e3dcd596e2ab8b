/*
 * Describes the stratified design to the code that handles records: its fields, how a record is
 * computed and how it is written as text. Compute hands the input tables to
 * ComputeStratifiedMeasures, and StratifiedRecordOf lays the result out as values and rows.
 * ReportOf works from such a finished record, whether Compute or a caller of StratifiedRecordOf
 * made it. Values and rows are matched to their field arrays by position, so both sides must keep
 * the same order.
 */
#include "analysis/designs/StratifiedDesign.h"

#include "analysis/designs/SectionReport.h"
#include "analysis/stratified/StratifiedMeasureFields.h"
#include "analysis/stratified/StratifiedMeasures.h"

#include <algorithm>

namespace {

// These take positions 0 to 2 of a record's values, which StratifiedRecordOf fills by index.
constexpr std::array<FieldDescription, 3> SetFields{{
    {"name", FieldKind::Text},
    {"strata", FieldKind::Count},
    {"n", FieldKind::Count},
}};

// Joined at compile time from SetFields and the measure table, so a measure added to that table
// gets its field here and its value in StratifiedRecordOf; the report shows it only once a section
// below lists its name.
constexpr auto Fields = [] {
    std::array<FieldDescription, SetFields.size() + StratifiedMeasureFields.size()> fields{};
    auto next = std::copy(SetFields.begin(), SetFields.end(), fields.begin());
    for (const StratifiedMeasureField& measure : StratifiedMeasureFields)
        *next++ = {measure.name, FieldKind::Real};
    return fields;
}();

// StratumRow pushes nine values in this order and StrataSection pairs them by index: a column
// added here alone would make the report read past the end of a row.
constexpr FieldDescription StratumFields[] = {
    {"a", FieldKind::Count},
    {"b", FieldKind::Count},
    {"c", FieldKind::Count},
    {"d", FieldKind::Count},
    {"or_sample", FieldKind::Real},
    {"or_woolf_lower", FieldKind::Real},
    {"or_woolf_upper", FieldKind::Real},
    {"weight", FieldKind::Real},
    {"haldane", FieldKind::Bool},
};

std::vector<RecordValue> StratumRow(const StratumDetail& stratum) {
    std::vector<RecordValue> row;
    row.reserve(std::size(StratumFields));
    for (const std::int32_t count : stratum.counts)
        row.emplace_back(std::int64_t{count});
    for (const MeasureValue& value :
         {stratum.or_sample, stratum.or_woolf_lower, stratum.or_woolf_upper, stratum.weight})
        row.emplace_back(value);
    row.emplace_back(stratum.haldane);
    return row;
}

Record Compute(const RecordInput& input, const RecordOptions& options) {
    const std::uint64_t given = input.tables.size() + input.tablesBeyond;
    // The tables counted in tablesBeyond are included, so the message gives the whole number;
    // exactly MostStrata is still computed. The refused record keeps one value for each field,
    // with only the name set, and has no rows.
    if (given > MostStrata) {
        Record record{std::vector<RecordValue>(Fields.size()), {}, {}};
        record.values[0] = input.name;
        record.error = "too many strata: ";
        record.error.append(std::to_string(given))
            .append(", at most ")
            .append(std::to_string(MostStrata));
        return record;
    }
    return StratifiedRecordOf(input,
                              ComputeStratifiedMeasures(input.tables, options.confidenceLevel));
}

constexpr std::string_view Counts[] = {"strata", "n"};
constexpr std::string_view MantelHaenszel[] = {"or_mh", "or_mh_lower", "or_mh_upper",
                                               "rr_mh", "rr_mh_lower", "rr_mh_upper",
                                               "rd_mh", "rd_mh_lower", "rd_mh_upper"};
constexpr std::string_view Cmh[] = {"cmh_chisq", "cmh_p", "cmh_chisq_uncorrected",
                                    "cmh_p_uncorrected"};
constexpr std::string_view BreslowDay[] = {"breslow_day_chisq", "breslow_day_p", "breslow_day_df",
                                           "breslow_day_uncorrected_chisq",
                                           "breslow_day_uncorrected_p"};
constexpr std::string_view Exact[] = {"exact_less", "exact_greater",  "exact_two_sided",
                                      "or_cmle",    "or_exact_lower", "or_exact_upper"};
constexpr ReportSection SampleSections[] = {{"SAMPLE VALUES", Counts}};
// Kept apart from SampleSections because ReportOf writes the strata lines between the two.
constexpr ReportSection PooledSections[] = {
    {"MANTEL-HAENSZEL", MantelHaenszel},
    {"COCHRAN-MANTEL-HAENSZEL", Cmh},
    {"BRESLOW-DAY", BreslowDay},
    {"EXACT", Exact},
};

// One line a kept stratum: its number among them, then name=value pairs of
// its row separated by spaces.
std::string StrataSection(const Record& record) {
    std::string section = "[STRATA]\r\n";
    // A stratum with counts 10, 5, 3 and 12 that comes first gives a line starting "stratum=1 a=10
    // b=5 c=3 d=12". Without rows only the heading is written.
    for (std::size_t k = 0; k < record.rows.size(); ++k) {
        section.append("stratum=").append(std::to_string(k + 1));
        for (std::size_t f = 0; f < std::size(StratumFields); ++f)
            section.append(" ")
                .append(StratumFields[f].name)
                .append("=")
                .append(ReportValueText(record.rows[k][f], '.'));
        section.append("\r\n");
    }
    return section;
}

ReportText ReportOf(const RecordInput&, const RecordOptions& options, const Record& computed) {
    std::string text = DesignReportHeading(StratifiedDesign, options);
    text.append(BuildSectionReport(StratifiedDesign, computed, SampleSections, '.'))
        .append(StrataSection(computed))
        .append(BuildSectionReport(StratifiedDesign, computed, PooledSections, '.'));
    return {std::move(text), computed.error};
}

} // namespace

Record StratifiedRecordOf(const RecordInput& input, const StratifiedResult& computed) {
    Record record{std::vector<RecordValue>(Fields.size()), computed.error, {}};
    record.values[0] = input.name;
    record.values[1] = static_cast<std::int64_t>(computed.strata.size());
    record.values[2] = computed.n;
    // The measures start at position 3, after name, strata and n, and follow the table that Fields
    // was built from, so each lands under its own name.
    auto next = record.values.begin() + SetFields.size();
    for (const StratifiedMeasureField& field : StratifiedMeasureFields)
        *next++ = computed.measures.*field.member;
    record.rows.reserve(computed.strata.size());
    for (const StratumDetail& stratum : computed.strata)
        record.rows.push_back(StratumRow(stratum));
    return record;
}

// The extern declaration in the header gives this const object external linkage and lets ReportOf
// name it before this point.
const RecordDescription StratifiedDesign{
    "stratified", Fields, Compute, ReportOf, {"strata_detail", StratumFields, "--strata"},
    {},           true};
