#include "analysis/power/ExactPower.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// ceil(ratio n1), where a ratio meant as a fraction (1/3, 2/3) is rounded in
// its last place: a product within 10^-12 of its nearest whole number is
// taken as that number, not as the next one up.
std::int64_t SecondGroupSize(long double ratio, std::int64_t n1) {
    const long double x = ratio * static_cast<long double>(n1);
    const long double nearest = std::round(x);
    if (std::fabs(x - nearest) <= 1e-12L * std::max<long double>(1, x))
        return std::max<std::int64_t>(1, static_cast<std::int64_t>(nearest));
    return static_cast<std::int64_t>(std::ceil(x));
}

// The exact powers of one question, each computed once.
class PowerScan {
public:
    PowerScan(const SampleSizeQuestion& question, std::stop_token stop)
        : question_(question), stop_(std::move(stop)) {
        largest_ = static_cast<std::int64_t>(static_cast<long double>(LargestPowerStudy) /
                                             (1 + question.ratio)) +
                   1;
        while (largest_ > 0 &&
               largest_ + SecondGroupSize(question.ratio, largest_) > LargestPowerStudy)
            --largest_;
        power_.assign(static_cast<std::size_t>(largest_ + 1), -1);
    }

    // The largest n1 whose study stays within LargestPowerStudy.
    std::int64_t Largest() const { return largest_; }

    // The exact power at n1 (1 <= n1 <= Largest()), or nothing with the
    // reason in Error().
    std::optional<long double> At(std::int64_t n1) {
        long double& power = power_[static_cast<std::size_t>(n1)];
        if (power < 0) {
            if (stop_.stop_requested()) {
                error_ = "cancelled";
                return std::nullopt;
            }
            const PowerAnswer answer =
                ComputePower({question_.test, question_.alpha, question_.p1, question_.p2, n1,
                              SecondGroupSize(question_.ratio, n1)},
                             stop_);
            if (!answer.power_exact.IsFinite()) {
                error_ = answer.error;
                return std::nullopt;
            }
            power = answer.power_exact.value;
        }
        return power;
    }
    const std::string& Error() const { return error_; }

    std::int64_t SecondGroup(std::int64_t n1) const { return SecondGroupSize(question_.ratio, n1); }

private:
    SampleSizeQuestion question_;
    std::stop_token stop_;
    std::int64_t largest_ = 0;
    std::vector<long double> power_; // -1 where not yet computed
    std::string error_;
};

// The first n1 whose power reaches the target. Exact power is not monotone in
// n1, so every n1 is tried from 1 up: a search that skips some could pass
// over the first.
std::optional<std::int64_t> FirstReaching(PowerScan& scan, long double target, bool& notReached) {
    for (std::int64_t n1 = 1; n1 <= scan.Largest(); ++n1) {
        const auto power = scan.At(n1);
        if (!power)
            return std::nullopt;
        if (*power >= target)
            return n1;
    }
    notReached = true;
    return std::nullopt;
}

// Whether the test's size is at most alpha at every common probability, so
// that where p1 = p2 its power, the size there, stays below a target above
// alpha: Fisher's tests and the unconditional ones, whose p-values are valid;
// not the mid-p and chi-square tests, whose size may pass alpha.
bool KeepsItsLevel(PowerTest test) {
    return test != PowerTest::MidP && test != PowerTest::ChiSquare && test != PowerTest::Yates;
}

} // namespace

SampleSizeAnswer ComputeSampleSize(const SampleSizeQuestion& question, std::stop_token stop) {
    SampleSizeAnswer answer;
    if (!(question.ratio > 0)) {
        answer.error = "the ratio of the groups is not positive";
        return answer;
    }
    PowerScan scan(question, stop);
    const long double target = question.target_power;
    bool notReached =
        scan.Largest() < 1 ||
        (question.p1 == question.p2 && KeepsItsLevel(question.test) && target > question.alpha);
    const std::optional<std::int64_t> first =
        notReached ? std::nullopt : FirstReaching(scan, target, notReached);
    if (!first) {
        answer.error = notReached ? "the power is not reached below N = 20000" : scan.Error();
        return answer;
    }
    answer.n1_first = *first;
    answer.n2_first = scan.SecondGroup(*first);
    answer.power_first = MeasureValue::Of(*scan.At(*first));

    // The candidate moves past every n1 whose power falls below the target.
    std::int64_t stable = *first;
    for (std::int64_t n1 = stable + 1; n1 <= std::min(2 * stable, scan.Largest());) {
        const auto power = scan.At(n1);
        if (!power) {
            if (scan.Error() == "cancelled")
                answer = SampleSizeAnswer{};
            answer.error = scan.Error();
            return answer;
        }
        if (*power >= target) {
            ++n1;
            continue;
        }
        stable = n1 + 1;
        if (stable > scan.Largest()) {
            answer.error = "the power does not stay at the target below N = 20000";
            return answer;
        }
        n1 = stable;
    }
    answer.n1_stable = stable;
    answer.n2_stable = scan.SecondGroup(stable);
    answer.power_stable = MeasureValue::Of(*scan.At(stable));
    answer.stabilityCut = 2 * stable > scan.Largest();
    return answer;
}
