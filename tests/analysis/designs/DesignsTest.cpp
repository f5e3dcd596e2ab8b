#include "analysis/designs/Designs.h"

#include "analysis/designs/SectionReport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <variant>

namespace {

// Whether a value is of its field's kind; any field may be NA.
bool OfKind(const RecordValue& value, FieldKind kind) {
    if (const auto* measure = std::get_if<MeasureValue>(&value))
        return kind == FieldKind::Real || measure->kind == MeasureValue::Kind::NA;
    switch (kind) {
    case FieldKind::Count:
        return std::holds_alternative<std::int64_t>(value);
    case FieldKind::Word:
        return std::holds_alternative<RecordWord>(value);
    case FieldKind::Text:
        return std::holds_alternative<std::string>(value);
    case FieldKind::Bool:
        return std::holds_alternative<bool>(value);
    case FieldKind::Real:
        break;
    }
    return false;
}

// Every design's records hold one value of its field's kind for each field,
// and so do their rows, on tables that succeed and on tables whose steps
// fail.
TEST(DesignsTest, RecordsHoldAValueOfItsKindForEveryField) {
    for (const RecordDescription* design : Designs()) {
        for (const RecordInput& input :
             {RecordInput{{{40, 15, 15, 3}}}, RecordInput{{{0, 0, 0, 0}}},
              RecordInput{{{0, 5, 0, 7}}}, RecordInput{{{-3, 1, 1, 3}}}}) {
            const Record record = design->compute(input, {});
            ASSERT_EQ(record.values.size(), design->fields.size()) << design->name;
            for (std::size_t k = 0; k < record.values.size(); ++k)
                EXPECT_TRUE(OfKind(record.values[k], design->fields[k].kind))
                    << design->name << ": " << design->fields[k].name;
            for (const std::vector<RecordValue>& row : record.rows) {
                ASSERT_EQ(row.size(), design->rows.fields.size()) << design->name;
                for (std::size_t k = 0; k < row.size(); ++k)
                    EXPECT_TRUE(OfKind(row[k], design->rows.fields[k].kind))
                        << design->name << ": " << design->rows.fields[k].name;
            }
        }
    }
}

// The report of a record already computed writes that record's values and
// error (the window's Copy of what it shows), not those of the input
// computed again.
TEST(DesignsTest, ReportsOfAComputedRecordWriteItsValues) {
    const struct {
        const RecordDescription* design;
        std::string_view field;
    } cases[] = {{DesignNamed("independent"), "boschloo_two_sided"},
                 {DesignNamed("paired"), "mcnemar_p"},
                 {DesignNamed("diagnostic"), "sensitivity"},
                 {DesignNamed("stratified"), "or_mh"}};
    RecordOptions options;
    options.groups = {"--unconditional"};
    const RecordInput input{{{40, 15, 15, 3}, {3, 1, 1, 3}}};
    for (const auto& [design, field] : cases) {
        ASSERT_NE(design, nullptr);
        Record record = design->compute(input, options);
        const auto named = std::find_if(design->fields.begin(), design->fields.end(),
                                        [&](const FieldDescription& f) { return f.name == field; });
        ASSERT_NE(named, design->fields.end()) << field;
        record.values[named - design->fields.begin()] = MeasureValue::Of(0.125L);
        record.error = "shown";
        const ReportText report = design->reportOf(input, options, record);
        EXPECT_NE(report.text.find(std::string(field).append("=0.125\r\n")), std::string::npos)
            << design->name;
        EXPECT_EQ(report.error, "shown") << design->name;
    }
}

// Sections of key=value lines: counts as integers, reals in the general
// number format, the words for NA and Inf, CR LF.
TEST(DesignsTest, SectionReportsListTheirFieldsAsKeyValueLines) {
    constexpr FieldDescription fields[] = {
        {"n", FieldKind::Count}, {"ratio", FieldKind::Real}, {"upper", FieldKind::Real}};
    const RecordDescription design{"small", fields, nullptr, nullptr};
    const Record record{{std::int64_t{21}, MeasureValue::Of(1 / 3.0L), MeasureValue::Infinite()},
                        {}};
    constexpr std::string_view counts[] = {"n"}, ratios[] = {"ratio", "upper"};
    const ReportSection sections[] = {{"SAMPLE VALUES", counts}, {"RATIO", ratios}};
    EXPECT_EQ(BuildSectionReport(design, record, sections, '.'),
              "[SAMPLE VALUES]\r\nn=21\r\n[RATIO]\r\nratio=0.333333333333333\r\nupper=Inf\r\n");
}

} // namespace
