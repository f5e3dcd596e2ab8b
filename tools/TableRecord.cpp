/*
 * Builds the fixed-size record of one table by filling slots in the order of RecordFieldNames. The
 * record starts as NA with an empty error, the analysis fills the slots of the steps that
 * succeeded, and the effect measures follow whether or not it failed.
 */
#include "tools/TableRecord.h"

#include "analysis/measures/ComputeEffectMeasures.h"
#include "analysis/numeric/Errors.h"
#include "analysis/report/TableAnalysis.h"

#include <initializer_list>

namespace {

// The chi-square probabilities are -1 for a negative statistic (negative
// counts): not a probability, so NA.
MeasureValue Probability(long double p) {
    return p < 0 ? MeasureValue::NotAvailable() : MeasureValue::Of(p);
}

// NA everywhere and no error.
TableRecord EmptyRecord() {
    TableRecord record;
    // The last slot must hold a string from the start, as RecordError gets it with std::get, which
    // throws for another alternative.
    record.back() = std::string();
    return record;
}

} // namespace

TableRecord AnalysedTableRecord(const std::array<std::int32_t, 4>& counts,
                                long double confidenceLevel) {
    TableRecord record = EmptyRecord();
    std::size_t next = 0;
    const auto put = [&](RecordValue value) { record[next++] = std::move(value); };

    TTableAnalysis table;
    table.a = counts[0];
    table.b = counts[1];
    table.c = counts[2];
    table.d = counts[3];
    std::string error;
    TAnalysisStep failed = TAnalysisStep::CalcYatesChiSq;
    try {
        AnalyseWholeTable(table, TAnalysisStep::CalcYatesChiSq, &failed);
    } catch (const Exception& failure) {
        error = failure.Message();
    }
    // A step counts as done when it comes before the failed one in the enumeration. After a
    // failure at CalcChiSq the expected values are still put, while both chi-square pairs stay NA.
    const auto done = [&](TAnalysisStep step) { return error.empty() || step < failed; };

    // The counts are widened because a braced list in a range-based for needs a single element
    // type.
    for (const std::int64_t value :
         {std::int64_t{table.a}, std::int64_t{table.b}, std::int64_t{table.c},
          std::int64_t{table.d}, table.n1_, table.n2_, table.n_1, table.n_2, table.n})
        put(value);
    if (done(TAnalysisStep::RefreshExpected)) {
        for (const long double expected : {table.Ea, table.Eb, table.Ec, table.Ed})
            put(MeasureValue::Of(expected));
        put(table.YatesOK ? YatesCondition::OK : YatesCondition::NG);
    }
    if (done(TAnalysisStep::CalcChiSq)) {
        put(MeasureValue::Of(table.ChiSq));
        put(Probability(table.ChiSqP));
    }
    if (done(TAnalysisStep::CalcYatesChiSq)) {
        put(MeasureValue::Of(table.YatesChiSq));
        put(Probability(table.YatesP));
    }

    // Skipped steps leave next short of the Fisher slots: after a failure at RefreshExpected it is
    // still 9. Setting it to 20 - 2 = 18 puts what follows in place.
    next = ReportFieldNames.size() - 2;
    const EffectMeasures measures =
        ComputeEffectMeasures(counts[0], counts[1], counts[2], counts[3], confidenceLevel);
    put(measures.fisher_two_sided);
    put(measures.fisher_one_sided);
    for (const EffectMeasureField& field : EffectMeasureFields)
        put(measures.*field.member);
    // The measures have filled everything up to the last slot, so this replaces the empty error.
    // The text can be moved out only now, since done reads it.
    put(std::move(error));
    return record;
}

TableRecord UnreadTableRecord(std::string reason) {
    TableRecord record = EmptyRecord();
    RecordError(record) = std::move(reason);
    return record;
}

std::string& RecordError(TableRecord& record) {
    return std::get<std::string>(record.back());
}

const std::string& RecordError(const TableRecord& record) {
    return std::get<std::string>(record.back());
}
