/*
 * Fits the accuracy measures of one two-by-two table into the common record and report scheme. The
 * description at the end carries the field list and two functions: Compute turns a table into a
 * record, and ReportOf lays an already computed record out in sections without calculating
 * anything again. The field list and the record are both built from DiagnosticMeasureFields, while
 * the sections refer to fields by name.
 */
#include "analysis/designs/DiagnosticDesign.h"

#include "analysis/designs/SectionReport.h"
#include "analysis/designs/TableMeasureRecord.h"
#include "analysis/diagnostic/ComputeDiagnosticMeasures.h"
#include "analysis/diagnostic/DiagnosticMeasureFields.h"

namespace {

constexpr auto Fields = TableMeasureFields(DiagnosticMeasureFields);
// Compute reads options.prevalence, so the flag has to be listed here: an option a design does not
// list is refused with it.
constexpr std::string_view Options[] = {"--prevalence"};

// Only the first table is read, and there must be one, as front() of an empty vector is undefined.
Record Compute(const RecordInput& input, const RecordOptions& options) {
    const auto& [a, b, c, d] = input.tables.front();
    return TableMeasureRecord(
        input.tables.front(),
        ComputeDiagnosticMeasures(a, b, c, d, options.confidenceLevel, options.prevalence),
        DiagnosticMeasureFields);
}

// The names in these lists are looked up in Fields when a report is written, and one without a
// field makes BuildSectionReport throw, so a field renamed there must be renamed here too.
constexpr std::string_view Counts[] = {"a", "b", "c", "d", "n"};
constexpr std::string_view Sensitivity[] = {"sensitivity", "sensitivity_wilson_lower",
                                            "sensitivity_wilson_upper", "sensitivity_exact_lower",
                                            "sensitivity_exact_upper"};
constexpr std::string_view Specificity[] = {"specificity", "specificity_wilson_lower",
                                            "specificity_wilson_upper", "specificity_exact_lower",
                                            "specificity_exact_upper"};
constexpr std::string_view Ppv[] = {"ppv", "ppv_wilson_lower", "ppv_wilson_upper",
                                    "ppv_exact_lower", "ppv_exact_upper"};
constexpr std::string_view Npv[] = {"npv", "npv_wilson_lower", "npv_wilson_upper",
                                    "npv_exact_lower", "npv_exact_upper"};
constexpr std::string_view Prevalence[] = {"prevalence", "prevalence_wilson_lower",
                                           "prevalence_wilson_upper", "prevalence_exact_lower",
                                           "prevalence_exact_upper"};
constexpr std::string_view Accuracy[] = {"accuracy", "accuracy_wilson_lower",
                                         "accuracy_wilson_upper", "accuracy_exact_lower",
                                         "accuracy_exact_upper"};
constexpr std::string_view Ratios[] = {
    "youden",       "lr_pos",       "lr_neg", "lr_pos_lower",    "lr_pos_upper",
    "lr_neg_lower", "lr_neg_upper", "dor",    "dor_woolf_lower", "dor_woolf_upper"};
// This section is printed even when no prevalence was given; its two lines then show whatever the
// record holds for them.
constexpr std::string_view AtPrevalence[] = {"ppv_at", "npv_at"};
constexpr ReportSection Sections[] = {
    {"SAMPLE VALUES", Counts},
    {"SENSITIVITY", Sensitivity},
    {"SPECIFICITY", Specificity},
    {"PPV", Ppv},
    {"NPV", Npv},
    {"PREVALENCE", Prevalence},
    {"ACCURACY", Accuracy},
    {"RATIOS", Ratios},
    {"AT THE STATED PREVALENCE", AtPrevalence},
};

// The input goes unused because the record already holds the counts that the first section shows.
ReportText ReportOf(const RecordInput&, const RecordOptions& options, const Record& computed) {
    return SectionReportOf(DiagnosticDesign, options, Sections, computed);
}

} // namespace

// The empty braces stand for the rows, which these records do not carry; they are needed to reach
// the options by position.
const RecordDescription DiagnosticDesign{"diagnostic", Fields, Compute, ReportOf, {}, Options};
