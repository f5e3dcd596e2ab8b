/*
 * Fits the measures of one table of matched pairs into the common record and report scheme.
 * Compute passes the four counts and the confidence level to the paired calculations and packs the
 * result into a record; ReportOf then prints that record by sections. PairedMeasureFields shapes
 * both the field list and the record, so the measures are described in one place.
 */
#include "analysis/designs/PairedDesign.h"

#include "analysis/designs/SectionReport.h"
#include "analysis/designs/TableMeasureRecord.h"
#include "analysis/paired/ComputePairedMeasures.h"
#include "analysis/paired/PairedMeasureFields.h"

namespace {

constexpr auto Fields = TableMeasureFields(PairedMeasureFields);

// The counts go by position, and b and c must not be swapped: the table {10, 5, 2, 20} has 5 pairs
// with yes only the first time and 2 with yes only the second, and the direction of the odds ratio
// and of the difference hangs on that.
Record Compute(const RecordInput& input, const RecordOptions& options) {
    const auto& [a, b, c, d] = input.tables.front();
    return TableMeasureRecord(input.tables.front(),
                              ComputePairedMeasures(a, b, c, d, options.confidenceLevel),
                              PairedMeasureFields);
}

constexpr std::string_view Counts[] = {"a", "b", "c", "d", "n"};
constexpr std::string_view Proportions[] = {"p1", "p2"};
constexpr std::string_view McNemar[] = {"mcnemar_chisq",           "mcnemar_p",
                                        "mcnemar_cc_chisq",        "mcnemar_cc_p",
                                        "mcnemar_exact_less",      "mcnemar_exact_greater",
                                        "mcnemar_exact_two_sided", "mcnemar_midp_two_sided"};
constexpr std::string_view OddsRatio[] = {"or_paired",
                                          "or_paired_exact_lower",
                                          "or_paired_exact_upper",
                                          "or_paired_midp_lower",
                                          "or_paired_midp_upper",
                                          "or_paired_wald_lower",
                                          "or_paired_wald_upper"};
constexpr std::string_view Difference[] = {"rd_paired",
                                           "rd_paired_wald_lower",
                                           "rd_paired_wald_upper",
                                           "rd_paired_newcombe_lower",
                                           "rd_paired_newcombe_upper",
                                           "rd_paired_newcombe_rawphi_lower",
                                           "rd_paired_newcombe_rawphi_upper",
                                           "rd_paired_tango_lower",
                                           "rd_paired_tango_upper"};
// The report follows the order given here and in the name lists, not that of the fields, so
// sections can be moved without changing the record.
constexpr ReportSection Sections[] = {
    {"SAMPLE VALUES", Counts},        {"PROPORTIONS", Proportions},      {"MCNEMAR", McNemar},
    {"PAIRED ODDS RATIO", OddsRatio}, {"PAIRED DIFFERENCE", Difference},
};

ReportText ReportOf(const RecordInput&, const RecordOptions& options, const Record& computed) {
    return SectionReportOf(PairedDesign, options, Sections, computed);
}

} // namespace

// The members left out keep their defaults: no rows, no options of its own, and one table rather
// than a named set as input.
const RecordDescription PairedDesign{"paired", Fields, Compute, ReportOf};
