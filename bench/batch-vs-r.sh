#!/usr/bin/env bash
# Batch rate of fourfold-report beside R on the same tables.
#   bench/batch-vs-r.sh <fourfold-report> [tables] [R sample]
# Writes 10^6 random tables (counts 0 to 999, fixed seed), times
# fourfold-report --batch over all of them with every measure on one core
# (one thread, pinned) and on every core, for the independent design and for
# the paired one (--design paired), then R over the first 10^4 of them: a loop
# of fisher.test with its estimate and confidence interval beside the first,
# and one of mcnemar.test with and without the continuity correction and
# binom.test of b of b + c with its estimate and confidence interval beside
# the second (R computes fewer of the fields). Prints the rates in tables per
# second and the ratios to R. R (Debian's r-base-core) is installed here when
# it is missing, and only here.
set -euo pipefail

tool=${1:?usage: batch-vs-r.sh <fourfold-report> [tables] [R sample]}
tables=${2:-1000000}
sample=${3:-10000}

command -v Rscript >/dev/null || "$(dirname "$0")/install-peer.sh" r-base-core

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

ratio() { # ratio <rate> <R's rate>
    awk -v a="$1" -v r="$2" 'BEGIN { printf "%.0f", a / r }'
}

# Seconds R's loop over the sample takes, to the millisecond, with the loop
# body given, which reads the counts a, b, c and d of one table.
r_seconds() {
    Rscript -e '
        t <- read.table(commandArgs(TRUE)[1], header = TRUE)
        start <- proc.time()[["elapsed"]]
        for (i in seq_len(nrow(t))) {
            a <- t$a[i]; b <- t$b[i]; c <- t$c[i]; d <- t$d[i]'"$1"'
        }
        cat(sprintf("%.3f\n", proc.time()[["elapsed"]] - start))
    ' "$work/sample.tsv"
}

# report <design> <seconds on one core> <on every core> <R's tables/s>
report() {
    local one_rate all_rate
    one_rate=$(rate "$tables" "$2")
    all_rate=$(rate "$tables" "$3")
    echo "fourfold-report --batch --design $1, $tables tables, every measure:"
    echo "  1 core:       $2 s, $one_rate tables/s ($(ratio "$one_rate" "$4") x R)"
    echo "  $cores cores:     $3 s, $all_rate tables/s ($(ratio "$all_rate" "$4") x R)"
}

cores=$(nproc)
one=$(seconds taskset -c 0 "$tool" --batch "$work/tables.tsv" --threads 1)
all=$(seconds "$tool" --batch "$work/tables.tsv")
paired_one=$(seconds taskset -c 0 "$tool" --batch --design paired "$work/tables.tsv" --threads 1)
paired_all=$(seconds "$tool" --batch --design paired "$work/tables.tsv")

head -n "$((sample + 1))" "$work/tables.tsv" >"$work/sample.tsv"
r_fisher=$(r_seconds '
    f <- fisher.test(matrix(c(a, c, b, d), 2))
    r <- c(f$p.value, f$estimate, f$conf.int)')
r_paired=$(r_seconds '
    x <- matrix(c(a, c, b, d), 2)
    corrected <- mcnemar.test(x)
    plain <- mcnemar.test(x, correct = FALSE)
    r <- c(corrected$statistic, corrected$p.value, plain$statistic, plain$p.value)
    if (b + c > 0) {
        e <- binom.test(b, b + c)
        r <- c(r, e$p.value, e$estimate, e$conf.int)
    }')

r_rate=$(rate "$sample" "$r_fisher")
r_paired_rate=$(rate "$sample" "$r_paired")
report independent "$one" "$all" "$r_rate"
report paired "$paired_one" "$paired_all" "$r_paired_rate"
echo "R over $sample of the tables:"
echo "  fisher.test with estimate and conf.int: $r_fisher s, $r_rate tables/s"
echo "  mcnemar.test with and without correction, binom.test with estimate and conf.int:"
echo "    $r_paired s, $r_paired_rate tables/s"
