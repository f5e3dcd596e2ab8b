#!/usr/bin/env bash
# Times SciPy's boschloo_exact and barnard_exact (their default search of 32
# points) beside the benchmarks of the same tests on the same tables, one
# core each, and prints both p-values. Ours are proven upper bounds of the
# supremum; SciPy's come from a search of points and may fall below it.
#   bench/unconditional-vs-scipy.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
/usr/bin/python3 -c 'import scipy.stats' 2>/dev/null || bench/install-peer.sh python3-scipy
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFOURFOLD_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target unconditional_bench >/dev/null

tables="100,400,130,370 250,250,280,220 20,180,90,710 0,500,12,488"
echo "== fourfold (one core)"
taskset -c 0 "$build/bench/unconditional_bench" \
    --benchmark_filter='BM_(Boschloo|Barnard)(TwoSided|Less)/a:(100|250|20|0)/' \
    --benchmark_counters_tabular=true | grep -E '^BM_|Benchmark'

echo "== SciPy $(/usr/bin/python3 -c 'import scipy; print(scipy.__version__)') (one core)"
OMP_NUM_THREADS=1 OPENBLAS_NUM_THREADS=1 taskset -c 0 /usr/bin/python3 - $tables <<'PY'
import sys, time
from scipy.stats import barnard_exact, boschloo_exact

def timed(f, table, **options):
    start = time.perf_counter()
    result = f(table, **options)
    return result.pvalue, (time.perf_counter() - start) * 1000

print(f"{'test':<22}{'table':<20}{'p':>24}{'ms':>12}")
for text in sys.argv[1:]:
    a, b, c, d = map(int, text.split(","))
    # SciPy's columns are the groups: x1 = a of n1 = a + b, x2 = c of n2 = c + d.
    table = [[a, c], [b, d]]
    for name, f, options in [
        ("boschloo two-sided", boschloo_exact, {"alternative": "two-sided"}),
        ("boschloo less", boschloo_exact, {"alternative": "less"}),
        ("barnard two-sided", barnard_exact, {"alternative": "two-sided"}),
        ("barnard less", barnard_exact, {"alternative": "less"}),
    ]:
        p, ms = timed(f, table, **options)
        print(f"{name:<22}{text:<20}{p:>24.17g}{ms:>12.1f}")
PY
