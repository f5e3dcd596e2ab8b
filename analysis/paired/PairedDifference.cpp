#include "analysis/paired/PairedDifference.h"

#include "analysis/measures/WilsonInterval.h"
#include "analysis/paired/TangoInterval.h"

#include <cmath>

namespace {

// 1 - phi and 1 - phi* of the correlation phi = A / D of the two answers,
// A = ad - bc and D the square root of the product of the four totals, and
// its correction phi* = (A - n/2) / D for A > n/2, 0 for 0 <= A <= n/2, phi
// below. For A >= 0, D - A is formed as (D^2 - A^2) / (D + A), where D^2 -
// A^2 is exact in 128 bits (the product of the totals is below 2^128):
// nothing cancels as phi nears 1. Both are 1 when D = 0.
struct Agreement {
    long double rawComplement = 1, correctedComplement = 1;
};

Agreement AgreementOf(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    using Wide = unsigned __int128;
    const Wide rows = static_cast<Wide>(a + b) * static_cast<Wide>(c + d);
    const Wide columns = static_cast<Wide>(a + c) * static_cast<Wide>(b + d);
    const Wide product = rows * columns;
    Agreement agreement;
    if (product == 0)
        return agreement;
    const std::int64_t A = a * d - b * c;
    const Wide magnitude = static_cast<Wide>(A < 0 ? -A : A);
    const long double D = std::sqrt(static_cast<long double>(product));
    const long double gap = A >= 0 ? static_cast<long double>(product - magnitude * magnitude) /
                                         (D + static_cast<long double>(A))
                                   : D - static_cast<long double>(A);
    agreement.rawComplement = gap / D;
    const std::int64_t n = a + b + c + d;
    if (2 * A > n)
        agreement.correctedComplement = (gap + static_cast<long double>(n) / 2) / D;
    else if (A < 0)
        agreement.correctedComplement = agreement.rawComplement;
    return agreement;
}

// Newcombe's square-and-add limits (method 10) rd -+ sqrt(e^2 - 2 phi e f +
// f^2), with e, f the distances of the Wilson limits from p1 and p2 (p1 - l1
// and u2 - p2 for the lower limit, u1 - p1 and p2 - l2 for the upper one),
// formed as (e - f)^2 + 2 (1 - phi) e f, whose terms do not cancel. Each
// distance is z sqrt(l (1 - l) / n), which the Wilson limit l satisfies. With
// R_i = x_i (n - x_i) / n + z^2/4 and s = sqrt(R_1) + sqrt(R_2), the
// differences of the distances are, exactly,
//   (p1 - l1) - (u2 - p2) = z (a - d) (z - (b - c) / s) / (n (n + z^2)),
//   (u1 - p1) - (p2 - l2) = z (d - a) (z + (b - c) / s) / (n (n + z^2)),
// formed so, without the difference of two near distances.
class NewcombeLimits {
public:
    NewcombeLimits(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d, long double z)
        : z_(z), n_(static_cast<long double>(a + b + c + d)),
          first_(WilsonScoreInterval(a + b, a + b + c + d, z)),
          second_(WilsonScoreInterval(a + c, a + b + c + d, z)) {
        const auto root = [&](std::int64_t x) {
            const long double share = static_cast<long double>(x) * (a + b + c + d - x) / n_;
            return std::sqrt(share + z * z / 4);
        };
        // s = 0 only where z^2 is below the range and both proportions are 0
        // or 1: every distance is 0 then.
        const long double s = root(a + b) + root(a + c);
        const long double shift = s > 0 ? static_cast<long double>(b - c) / s : 0;
        const long double scale = z * static_cast<long double>(a - d) / (n_ * (n_ + z * z));
        lowerGap_ = scale * (z - shift);
        upperGap_ = -scale * (z + shift);
    }

    long double Lower(long double rd, long double complement) const {
        return rd - Half(lowerGap_, Distance(first_.lower, first_.oneMinusLower),
                         Distance(second_.upper, second_.oneMinusUpper), complement);
    }
    long double Upper(long double rd, long double complement) const {
        return rd + Half(upperGap_, Distance(first_.upper, first_.oneMinusUpper),
                         Distance(second_.lower, second_.oneMinusLower), complement);
    }

private:
    long double Distance(long double limit, long double complement) const {
        return z_ * std::sqrt(limit * complement / n_);
    }
    static long double Half(long double gap, long double e, long double f, long double complement) {
        return std::sqrt(gap * gap + 2 * complement * e * f);
    }

    long double z_, n_;
    WilsonInterval first_, second_;
    long double lowerGap_ = 0, upperGap_ = 0;
};

} // namespace

void FillPairedDifference(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d,
                          long double z, PairedMeasures& measures) {
    const std::int64_t n = a + b + c + d;
    if (n == 0)
        return;
    const long double N = static_cast<long double>(n);
    measures.p1 = MeasureValue::Of(static_cast<long double>(a + b) / N);
    measures.p2 = MeasureValue::Of(static_cast<long double>(a + c) / N);
    const std::int64_t difference = b - c;
    const long double rd = static_cast<long double>(difference) / N;
    measures.rd_paired = MeasureValue::Of(rd);

    // z sqrt(m - (b - c)^2 / n) / n, with m n - (b - c)^2 exact in 128 bits.
    const __int128 spread =
        static_cast<__int128>(b + c) * n - static_cast<__int128>(difference) * difference;
    const long double wald = z * std::sqrt(static_cast<long double>(spread) / N) / N;
    measures.rd_paired_wald_lower = MeasureValue::Of(rd - wald);
    measures.rd_paired_wald_upper = MeasureValue::Of(rd + wald);

    const Agreement agreement = AgreementOf(a, b, c, d);
    const NewcombeLimits newcombe(a, b, c, d, z);
    measures.rd_paired_newcombe_lower =
        MeasureValue::Of(newcombe.Lower(rd, agreement.correctedComplement));
    measures.rd_paired_newcombe_upper =
        MeasureValue::Of(newcombe.Upper(rd, agreement.correctedComplement));
    measures.rd_paired_newcombe_rawphi_lower =
        MeasureValue::Of(newcombe.Lower(rd, agreement.rawComplement));
    measures.rd_paired_newcombe_rawphi_upper =
        MeasureValue::Of(newcombe.Upper(rd, agreement.rawComplement));

    const TangoInterval tango = TangoScoreInterval(b, c, n, z);
    measures.rd_paired_tango_lower = MeasureValue::Of(tango.lower);
    measures.rd_paired_tango_upper = MeasureValue::Of(tango.upper);
}
