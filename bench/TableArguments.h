#pragma once

#include <benchmark/benchmark.h>
#include <cstdint>

// The four counts of a benchmark registered with ArgNames({"a", "b", "c", "d"}).
struct TableArguments {
    std::int32_t a, b, c, d;

    explicit TableArguments(const benchmark::State& state)
        : a(static_cast<std::int32_t>(state.range(0))),
          b(static_cast<std::int32_t>(state.range(1))),
          c(static_cast<std::int32_t>(state.range(2))),
          d(static_cast<std::int32_t>(state.range(3))) {}
};
