#!/usr/bin/env python3
"""Compare the benchmarks of two builds, run side by side on one core.

    bench/compare-benchmarks.py --before DIR --after DIR [--repetitions 5]
        [--core N] [--filter REGEX] [--min-time S] [--threshold 5]

DIR is a build directory configured with -DFOURFOLD_BUILD_BENCH=ON; every
benchmark of every DIR/bench/*_bench is run, pinned with taskset to one core
(by default the last one). The builds take turns benchmark by benchmark: each
round runs every benchmark once in each build, one right after the other, the
before build first in odd rounds and the after build first in even ones.

The machine drifts between rounds by as much as 10 % on a shared virtual
machine, far more than the two runs of one benchmark in one round differ, so
the change of a benchmark is the median over the rounds of its after/before
ratio of real time in that round, minus 1. The table shows the median real
times of both builds, that change, and the lowest and highest change of a
round, which show how much noise the change has to stand out from.

Exits 1 when some benchmark is more than --threshold percent slower after,
0 otherwise, 2 on an error. Benchmarks found in one build only are listed apart.

With the default --min-time of 0.2 s a benchmark takes about 0.35 s a run;
5 rounds of today's 38 benchmarks in both builds take about 2¼ minutes.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
from pathlib import Path

NANOSECONDS_PER_UNIT = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
BUILDS = ("before", "after")


def parse_arguments():
    parser = argparse.ArgumentParser(
        description="Compare the benchmarks of two builds, run in turns on one core.")
    parser.add_argument("--before", required=True, type=Path, help="build directory before the change")
    parser.add_argument("--after", required=True, type=Path, help="build directory after the change")
    parser.add_argument("--repetitions", type=int, default=5, help="rounds of before and after (default 5)")
    parser.add_argument("--core", type=int, default=max(os.sched_getaffinity(0)),
                        help="core to pin the benchmarks to (default: the last one)")
    parser.add_argument("--filter", default="",
                        help="only the benchmarks matching this regex (--benchmark_filter)")
    parser.add_argument("--min-time", type=float, default=0.2,
                        help="seconds each benchmark runs a round (--benchmark_min_time, default 0.2)")
    parser.add_argument("--threshold", type=float, default=5.0,
                        help="percent slower that fails the comparison (default 5)")
    arguments = parser.parse_args()
    if arguments.repetitions < 1:
        parser.error("--repetitions must be at least 1")
    return arguments


def fail(message):
    """Ends the comparison with status 2, which tells an error from a slower benchmark."""
    print(message, file=sys.stderr)
    sys.exit(2)


def run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{' '.join(command)} failed ({result.returncode}):\n{result.stderr}")
    return result.stdout


def list_benchmarks(build_dir, name_filter):
    """The executable of every benchmark of a build that matches the filter, by benchmark name."""
    bench_dir = build_dir / "bench"
    executables = [path for path in sorted(bench_dir.glob("*_bench"))
                   if path.is_file() and os.access(path, os.X_OK)]
    if not executables:
        fail(f"no benchmark executables {bench_dir}/*_bench: "
                 "is the build configured with -DFOURFOLD_BUILD_BENCH=ON and built?")
    benchmarks = {}
    for executable in executables:
        listing = run([str(executable), "--benchmark_list_tests=true",
                       f"--benchmark_filter={name_filter}"])
        for name in listing.split():
            benchmarks[name] = executable
    return benchmarks


def exactly(name):
    """A POSIX extended regex (as --benchmark_filter takes) matching the name alone."""
    return "^" + re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", name) + "$"


def real_time(executable, name, arguments):
    """Real time in nanoseconds and the time unit of one run of one benchmark."""
    output = run(["taskset", "-c", str(arguments.core), str(executable),
                  f"--benchmark_filter={exactly(name)}", "--benchmark_format=json",
                  "--benchmark_repetitions=1", f"--benchmark_min_time={arguments.min_time}"])
    [measured] = json.loads(output)["benchmarks"]
    if measured.get("error_occurred"):
        fail(f"{name} in {executable} failed: {measured.get('error_message')}")
    unit = measured["time_unit"]
    return measured["real_time"] * NANOSECONDS_PER_UNIT[unit], unit


def run_in_turns(benchmarks, arguments):
    """Real times in nanoseconds of every round by build and benchmark name, and time units."""
    names = list(dict.fromkeys([*benchmarks["before"], *benchmarks["after"]]))
    times = {build: {} for build in BUILDS}
    units = {}
    for round_index in range(arguments.repetitions):
        print(f"round {round_index + 1}/{arguments.repetitions}", file=sys.stderr, flush=True)
        order = BUILDS if round_index % 2 == 0 else BUILDS[::-1]
        for name in names:
            for build in order:
                if name in benchmarks[build]:
                    nanoseconds, units[name] = real_time(benchmarks[build][name], name, arguments)
                    times[build].setdefault(name, []).append(nanoseconds)
    return times, units


def format_time(nanoseconds, unit):
    return f"{nanoseconds / NANOSECONDS_PER_UNIT[unit]:.4g} {unit}"


def print_comparison(times, units, threshold):
    """Prints the table of the benchmarks in both builds; returns the names over the threshold."""
    before, after = times["before"], times["after"]
    names = [name for name in before if name in after]
    width = max([len(name) for name in names] + [len("benchmark")])
    print(f"{'benchmark':<{width}}  {'before':>11}  {'after':>11}  {'change':>7}  {'rounds':>13}")
    slower = []
    for name in names:
        changes = [100.0 * (a / b - 1.0) for b, a in zip(before[name], after[name])]
        change = statistics.median(changes)
        mark = ""
        if change > threshold:
            mark = "  SLOWER"
            slower.append(name)
        print(f"{name:<{width}}  {format_time(statistics.median(before[name]), units[name]):>11}  "
              f"{format_time(statistics.median(after[name]), units[name]):>11}  {change:>+6.1f}%  "
              f"{f'{min(changes):+.1f}..{max(changes):+.1f}%':>13}{mark}")
    return slower


def print_unpaired(times, units):
    for build, other in (BUILDS, BUILDS[::-1]):
        unpaired = [name for name in times[build] if name not in times[other]]
        if unpaired:
            print(f"\nonly {build}, not compared:")
            for name in unpaired:
                print(f"  {name}  {format_time(statistics.median(times[build][name]), units[name])}")


def main():
    arguments = parse_arguments()
    benchmarks = {"before": list_benchmarks(arguments.before, arguments.filter),
                  "after": list_benchmarks(arguments.after, arguments.filter)}
    if not benchmarks["before"] and not benchmarks["after"]:
        fail(f"no benchmark matches {arguments.filter!r}")
    times, units = run_in_turns(benchmarks, arguments)
    print(f"{arguments.repetitions} rounds on core {arguments.core}, min time {arguments.min_time} s\n"
          "before, after: median real time of the rounds\n"
          "change: median of the rounds' after/before - 1; rounds: its lowest and highest\n")
    slower = print_comparison(times, units, arguments.threshold)
    print_unpaired(times, units)
    if slower:
        print(f"\n{len(slower)} benchmark(s) more than {arguments.threshold:g} % slower")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
