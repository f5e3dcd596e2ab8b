#!/usr/bin/env bash
# The exact conditional test of a common odds ratio beside R's
# mantelhaen.test(exact = TRUE) on the same sets of strata.
#   bench/stratified-exact-vs-r.sh <common_odds_ratio_bench>
# The benchmark writes its sets (--print-sets: 20 sets of 10 strata of about
# 1,000 subjects, 3 of 50 strata of about 10,000); this times it on one core
# (pinned) and R over the same sets, and prints the mean time a set and the
# ratio to R, and what R prints where it fails. R (Debian's r-base-core) is
# installed here when it is missing, and only here.
set -euo pipefail

bench=${1:?usage: stratified-exact-vs-r.sh <common_odds_ratio_bench>}

command -v Rscript >/dev/null || "$(dirname "$0")/install-peer.sh" r-base-core

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --print-sets >"$work/sets.tsv"

# Milliseconds a set of ours, by the benchmark, pinned to one core.
ours() { # ours <benchmark name>
    taskset -c 0 "$bench" --benchmark_filter="^$1\$" --benchmark_format=csv 2>/dev/null |
        awk -F, -v name="\"$1\"" '$1 == name { print $3 }'
}

# Milliseconds a set of R's over the sets whose name starts with the prefix,
# each a p-value, estimate and interval; a failure is printed and skipped.
r_ms() { # r_ms <prefix>
    taskset -c 0 Rscript -e '
        t <- read.table(commandArgs(TRUE)[1], header = TRUE)
        t <- t[startsWith(t$set, commandArgs(TRUE)[2]), ]
        sets <- split(t, factor(t$set, levels = unique(t$set)))
        start <- proc.time()[["elapsed"]]
        done <- 0
        for (s in sets) {
            x <- array(rbind(s$a, s$c, s$b, s$d), c(2, 2, nrow(s)))
            r <- tryCatch(mantelhaen.test(x, exact = TRUE),
                          error = function(e) { message("R: ", conditionMessage(e)); NULL })
            if (!is.null(r)) done <- done + 1
        }
        elapsed <- proc.time()[["elapsed"]] - start
        cat(sprintf("%.3f %d %d\n", 1000 * elapsed / length(sets), done, length(sets)))
    ' "$work/sets.tsv" "$1"
}

compare() { # compare <label> <benchmark name> <set prefix>
    local mine r
    mine=$(ours "$2")
    r=$(r_ms "$3")
    set -- "$1" "$mine" $r
    echo "$1:"
    echo "  fourfold: $2 ms a set"
    echo "  R:        $3 ms a set ($4 of $5 sets computed)"
    awk -v a="$2" -v r="$3" 'BEGIN { if (a > 0) printf "  ratio:    %.1f x faster\n", r / a }'
}

compare "10 strata of about 1,000" TenStrataOf1000 small
compare "50 strata of about 10,000" FiftyStrataOf10000 large
