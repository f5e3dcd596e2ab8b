/*
 * Turns power and sample-size questions into records for the report tool's writers, and parses the
 * numbers such questions are made of. Each record is a plain list of values matched to its field
 * table by position alone, so a table and the function that fills its record must change together.
 */
#include "tools/PowerCommands.h"

#include <charconv>
#include <cmath>

namespace {

// PowerRecord lists its values in this order.
constexpr FieldDescription PowerFields[] = {
    {"test", FieldKind::Word},
    {"alpha", FieldKind::Real},
    {"p1", FieldKind::Real},
    {"p2", FieldKind::Real},
    {"n1", FieldKind::Count},
    {"n2", FieldKind::Count},
    {"power_exact", FieldKind::Real},
    {"power_normal_pooled", FieldKind::Real},
    {"power_normal_arcsine", FieldKind::Real},
};

// SampleSizeRecord lists its values in this order.
constexpr FieldDescription SampleSizeFields[] = {
    {"test", FieldKind::Word},        {"alpha", FieldKind::Real},
    {"p1", FieldKind::Real},          {"p2", FieldKind::Real},
    {"ratio", FieldKind::Real},       {"target_power", FieldKind::Real},
    {"n1_first", FieldKind::Count},   {"n2_first", FieldKind::Count},
    {"power_first", FieldKind::Real}, {"n1_stable", FieldKind::Count},
    {"n2_stable", FieldKind::Count},  {"power_stable", FieldKind::Real},
};

RecordValue CountOrNa(const std::optional<std::int64_t>& count) {
    return count ? RecordValue(*count) : RecordValue(MeasureValue::NotAvailable());
}

// The whole text must be one finite number: "0.5x" fails because parsing stops before the end, and
// "inf" or "nan" fails the finite check. A leading space or plus sign is refused by from_chars,
// which ignores the locale.
std::optional<long double> ParseDecimal(std::string_view text) {
    long double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Rounds up, so the second group is never below the ratio asked for: n1 = 5 with ratio 1.5 gives
// 7.5, hence 8.
std::int64_t SecondGroup(std::int64_t n1, long double ratio) {
    return static_cast<std::int64_t>(std::ceil(ratio * static_cast<long double>(n1)));
}

} // namespace

const RecordDescription PowerRecordFields{"power", PowerFields, nullptr, nullptr};
const RecordDescription SampleSizeRecordFields{"sample-size", SampleSizeFields, nullptr, nullptr};

Record PowerRecord(const PowerQuestion& question) {
    const PowerAnswer answer = ComputePower(question);
    return {{RecordWord{PowerTestName(question.test)}, MeasureValue::Of(question.alpha),
             MeasureValue::Of(question.p1), MeasureValue::Of(question.p2), question.n1, question.n2,
             answer.power_exact, answer.power_normal_pooled, answer.power_normal_arcsine},
            answer.error};
}

Record SampleSizeRecord(const SampleSizeQuestion& question) {
    const SampleSizeAnswer answer = ComputeSampleSize(question);
    Record record{{RecordWord{PowerTestName(question.test)}, MeasureValue::Of(question.alpha),
                   MeasureValue::Of(question.p1), MeasureValue::Of(question.p2),
                   MeasureValue::Of(question.ratio), MeasureValue::Of(question.target_power),
                   CountOrNa(answer.n1_first), CountOrNa(answer.n2_first), answer.power_first,
                   CountOrNa(answer.n1_stable), CountOrNa(answer.n2_stable), answer.power_stable},
                  answer.error};
    // The note joins the error text, after any error already there, so WriteRecord returns 1 for
    // such a record even when the sizes were found.
    if (answer.stabilityCut) {
        if (!record.error.empty())
            record.error.append("; ");
        record.error.append("the power was checked to stay at the target only up to n1 = ")
            .append(std::to_string(LargestFirstGroup(question.ratio)));
    }
    return record;
}

// Only the first slash splits the text, so "1/2/3" gives none: its denominator "2/3" is no decimal
// number. A zero denominator gives none too.
std::optional<long double> ParseFraction(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return ParseDecimal(text);
    const auto numerator = ParseDecimal(text.substr(0, slash));
    const auto denominator = ParseDecimal(text.substr(slash + 1));
    if (!numerator || !denominator || *denominator == 0)
        return std::nullopt;
    return *numerator / *denominator;
}

std::int64_t LargestFirstGroup(long double ratio) {
    // For a whole limit the truncated quotient is already the answer in exact arithmetic: with a
    // limit of 10 and ratio 1.5, 10 / 2.5 = 4 and 4 + 6 = 10. The two loops correct a quotient
    // that floating-point rounding put too high or too low.
    auto n1 = static_cast<std::int64_t>(static_cast<long double>(LargestPowerStudy) / (1 + ratio));
    while (n1 > 0 && n1 + SecondGroup(n1, ratio) > LargestPowerStudy)
        --n1;
    while (n1 + 1 + SecondGroup(n1 + 1, ratio) <= LargestPowerStudy)
        ++n1;
    return n1;
}
