#!/usr/bin/env bash
# Batch rate of fourfold-report beside R's fisher.test on the same tables.
#   bench/batch-vs-r.sh <fourfold-report> [tables] [R sample]
# Writes 10^6 random tables (counts 0 to 999, fixed seed), times
# fourfold-report --batch over all of them with every measure on one core
# (one thread, pinned) and on every core, then an R loop of fisher.test with
# its estimate and confidence interval over the first 10^4 of them, and prints
# the rates in tables per second. R (Debian's r-base-core) is installed here
# when it is missing, and only here.
set -euo pipefail

tool=${1:?usage: batch-vs-r.sh <fourfold-report> [tables] [R sample]}
tables=${2:-1000000}
sample=${3:-10000}

if ! command -v Rscript >/dev/null; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends \
        r-base-core
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v n="$tables" 'BEGIN {
    srand(20261220)
    print "a\tb\tc\td"
    for (i = 0; i < n; i++)
        printf "%d\t%d\t%d\t%d\n", int(rand() * 1000), int(rand() * 1000),
            int(rand() * 1000), int(rand() * 1000)
}' >"$work/tables.tsv"

# Seconds a command takes, to the millisecond; its output is dropped.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$start $end" | awk '{ printf "%.3f", $2 - $1 }'
}

rate() { # rate <tables> <seconds>
    awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", n / s }'
}

cores=$(nproc)
one=$(seconds taskset -c 0 "$tool" --batch "$work/tables.tsv" --threads 1)
all=$(seconds "$tool" --batch "$work/tables.tsv")

head -n "$((sample + 1))" "$work/tables.tsv" >"$work/sample.tsv"
r_seconds=$(Rscript -e '
    t <- read.table(commandArgs(TRUE)[1], header = TRUE)
    start <- proc.time()[["elapsed"]]
    for (i in seq_len(nrow(t))) {
        f <- fisher.test(matrix(c(t$a[i], t$c[i], t$b[i], t$d[i]), 2))
        r <- c(f$p.value, f$estimate, f$conf.int)
    }
    cat(sprintf("%.3f\n", proc.time()[["elapsed"]] - start))
' "$work/sample.tsv")

r_rate=$(rate "$sample" "$r_seconds")
one_rate=$(rate "$tables" "$one")
all_rate=$(rate "$tables" "$all")
echo "fourfold-report --batch, $tables tables, every measure:"
echo "  1 core:       $one s, $one_rate tables/s ($(awk -v a="$one_rate" -v r="$r_rate" 'BEGIN { printf "%.0f", a / r }') x R)"
echo "  $cores cores:     $all s, $all_rate tables/s ($(awk -v a="$all_rate" -v r="$r_rate" 'BEGIN { printf "%.0f", a / r }') x R)"
echo "R fisher.test with estimate and conf.int, $sample of the tables:"
echo "  $r_seconds s, $r_rate tables/s"
