/*
 * Rejects negative counts before forming margins, since FisherProbabilities requires counts of at
 * least 0; it yields both probabilities, and the flag only picks one.
 */
#include "analysis/fisher/Prob.h"

#include "analysis/conditional/TableMargins.h"
#include "analysis/fisher/FisherProbabilities.h"

long double FisherExact(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                        bool oneSided) {
    if (a < 0 || b < 0 || c < 0 || d < 0)
        return -1;
    if (TableMargins(a, b, c, d).hi > FisherTableCapacity)
        return -1;
    const FisherResult p = FisherProbabilities(a, b, c, d);
    return oneSided ? p.oneSided : p.twoSided;
}
