#include "analysis/designs/IndependentDesign.h"

#include "analysis/designs/SectionReport.h"
#include "analysis/measures/ComputeEffectMeasures.h"
#include "analysis/measures/EffectMeasureFields.h"
#include "analysis/numeric/Errors.h"
#include "analysis/report/Report.h"
#include "analysis/report/TableAnalysis.h"
#include "analysis/unconditional/UnconditionalMeasureFields.h"

#include <algorithm>

namespace {

// The report's values in the order the record holds them; the two Fisher
// probabilities are those of EffectMeasures, defined beyond the capacity too.
constexpr std::array<FieldDescription, 20> ReportFields{{
    {"a", FieldKind::Count},
    {"b", FieldKind::Count},
    {"c", FieldKind::Count},
    {"d", FieldKind::Count},
    {"n1_", FieldKind::Count},
    {"n2_", FieldKind::Count},
    {"n_1", FieldKind::Count},
    {"n_2", FieldKind::Count},
    {"n", FieldKind::Count},
    {"Ea", FieldKind::Real},
    {"Eb", FieldKind::Real},
    {"Ec", FieldKind::Real},
    {"Ed", FieldKind::Real},
    {"yates_condition", FieldKind::Word},
    {"chisq", FieldKind::Real},
    {"chisq_p", FieldKind::Real},
    {"yates_chisq", FieldKind::Real},
    {"yates_p", FieldKind::Real},
    {"fisher_two_sided", FieldKind::Real},
    {"fisher_one_sided", FieldKind::Real},
}};

// The flag of the exact unconditional tests, slow on large tables.
constexpr std::string_view UnconditionalGroup = "--unconditional";

constexpr auto Fields = [] {
    std::array<FieldDescription,
               ReportFields.size() + EffectMeasureFields.size() + UnconditionalMeasureFields.size()>
        fields{};
    auto next = std::copy(ReportFields.begin(), ReportFields.end(), fields.begin());
    for (const EffectMeasureField& measure : EffectMeasureFields)
        *next++ = {measure.name, FieldKind::Real};
    for (const UnconditionalMeasureField& measure : UnconditionalMeasureFields)
        *next++ = {measure.name, FieldKind::Real, UnconditionalGroup};
    return fields;
}();

// The reasons of two steps that failed, joined.
void JoinError(std::string& error, const std::string& reason) {
    if (reason.empty())
        return;
    if (!error.empty())
        error.append("; ");
    error.append(reason);
}

// The unconditional tests' values from the field `first` on, when their
// group is on; their error joins the record's.
void PutUnconditional(Record& record, std::size_t first, const std::array<std::int32_t, 4>& counts,
                      const RecordOptions& options) {
    if (!options.GroupOn(UnconditionalGroup))
        return;
    const auto& [a, b, c, d] = counts;
    const UnconditionalResult result = ComputeUnconditionalMeasures(a, b, c, d);
    auto next = record.values.begin() + first;
    for (const UnconditionalMeasureField& field : UnconditionalMeasureFields)
        *next++ = result.measures.*field.member;
    JoinError(record.error, result.error);
}

// The chi-square probabilities are -1 for a negative statistic (negative
// counts): not a probability, so NA.
MeasureValue ChiSquareProbability(long double p) {
    return p < 0 ? MeasureValue::NotAvailable() : MeasureValue::Of(p);
}

// The report's analysis without its Fisher steps (EffectMeasures has those
// values), then every measure. A failing step leaves its values and the
// later report values NA and its message in the error; the measures are
// computed all the same.
Record Compute(const RecordInput& input, const RecordOptions& options) {
    Record record{std::vector<RecordValue>(Fields.size()), {}, {}};
    auto next = record.values.begin();
    const auto put = [&](auto value) { *next++ = std::move(value); };

    TTableAnalysis table = TTableAnalysis::OfCounts(input.tables.front());
    TAnalysisStep failed = TAnalysisStep::CalcYatesChiSq;
    try {
        AnalyseWholeTable(table, TAnalysisStep::CalcYatesChiSq, &failed);
    } catch (const Exception& failure) {
        record.error = failure.Message();
    }
    const auto done = [&](TAnalysisStep step) { return record.error.empty() || step < failed; };

    for (const std::int64_t value :
         {std::int64_t{table.a}, std::int64_t{table.b}, std::int64_t{table.c},
          std::int64_t{table.d}, table.n1_, table.n2_, table.n_1, table.n_2, table.n})
        put(value);
    if (done(TAnalysisStep::RefreshExpected)) {
        for (const long double expected : {table.Ea, table.Eb, table.Ec, table.Ed})
            put(MeasureValue::Of(expected));
        put(RecordWord{YatesConditionWord(table.YatesOK)});
    }
    if (done(TAnalysisStep::CalcChiSq)) {
        put(MeasureValue::Of(table.ChiSq));
        put(ChiSquareProbability(table.ChiSqP));
    }
    if (done(TAnalysisStep::CalcYatesChiSq)) {
        put(MeasureValue::Of(table.YatesChiSq));
        put(ChiSquareProbability(table.YatesP));
    }

    const auto& [a, b, c, d] = input.tables.front();
    const EffectMeasures measures = ComputeEffectMeasures(a, b, c, d, options.confidenceLevel);
    next = record.values.begin() + (ReportFields.size() - 2);
    put(measures.fisher_two_sided);
    put(measures.fisher_one_sided);
    for (const EffectMeasureField& field : EffectMeasureFields)
        put(measures.*field.member);
    PutUnconditional(record, next - record.values.begin(), input.tables.front(), options);
    return record;
}

constexpr auto UnconditionalNames = [] {
    std::array<std::string_view, UnconditionalMeasureFields.size()> names{};
    std::transform(UnconditionalMeasureFields.begin(), UnconditionalMeasureFields.end(),
                   names.begin(),
                   [](const UnconditionalMeasureField& field) { return field.name; });
    return names;
}();
constexpr ReportSection UnconditionalSections[] = {{"UNCONDITIONAL TESTS", UnconditionalNames}};

// The window's report of the whole analysis; a failing step ends it where it
// stands. The analysis is run again on the input: the record has NA where
// the report keeps the zeros of the steps not reached and the -1 of a
// probability not computed. With the unconditional tests, their section of
// the record follows it. The record's error is the report's, as Fisher's
// steps never fail.
ReportText ReportOf(const RecordInput& input, const RecordOptions& options,
                    const Record& computed) {
    TTableAnalysis table = TTableAnalysis::OfCounts(input.tables.front());
    try {
        AnalyseWholeTable(table);
    } catch (const Exception&) {
        // Its message is the record's error.
    }
    std::string text = BuildReport(table, '.');
    if (options.GroupOn(UnconditionalGroup))
        text.append(BuildSectionReport(IndependentDesign, computed, UnconditionalSections, '.'));
    return {std::move(text), computed.error};
}

} // namespace

const RecordDescription IndependentDesign{"independent", Fields, Compute, ReportOf};
