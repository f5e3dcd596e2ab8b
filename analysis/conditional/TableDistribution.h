#pragma once

#include "analysis/conditional/ConditionalDistribution.h"
#include "analysis/conditional/TableMargins.h"
#include "analysis/conditional/TiltedWeightCache.h"

#include <cstdint>
#include <optional>

// The distribution of cell a of one table given its margins, anchored at
// the observed a, with the sums at any t formed as the roots in t ask for
// them one after another: near the last evaluation from its sums, else from
// the cache of weights where it holds the window, else by quadrature for a
// wide distribution, else by the walk of the window. One object serves one
// thread.
class TableDistribution final : public ConditionalDistribution {
public:
    TableDistribution(const TableMargins& m, std::int64_t a,
                      SumsMethod method = SumsMethod::Fastest);

    const SplitMoments& MomentsAt(long double t, SumsUse use) override;
    const SumsPaths& Paths() const override { return paths_; }

private:
    TableMargins m_;
    std::optional<TiltedWeightCache> cache_; // only for the fastest method
    struct Evaluation {
        bool done = false;
        long double t = 0;
        SplitMoments sums;
    };
    Evaluation last_;
    SplitMoments nearby_; // the sums near the last evaluation
    SumsPaths paths_;
};
