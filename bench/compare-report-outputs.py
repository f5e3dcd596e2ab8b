#!/usr/bin/env python3
"""Check that two builds of fourfold-report write the same records.

    bench/compare-report-outputs.py --before TOOL --after TOOL [--tables 100000]
        [--seed 20261231] [--other-levels 0.9,0.999999] [--level-share 0.1]
        [--report-tables 3000] [--threads N] [--jobs N] [--show 10]

TOOL is a fourfold-report executable, e.g. build/tools/fourfold-report.
Random tables of every magnitude are drawn from the seed: each cell from a
magnitude 10^k (k uniform in 0..10) and uniform below it, capped at
2147483647, mixed with tables that have zero cells, all cells equal, cells
near independence, extreme counts, and a small share of negative counts; a
fixed list of special tables comes first.

Every table runs at the default level (0.95) and the first --level-share of
them also at each of --other-levels. For each level:

- tsv and json: both tools run --batch over the same input at once, with
  --threads each, and the records are compared field by field by name. A
  value is compared as its text (json numbers by their exact digits, and a
  number never equals a string). Names written by one tool only are listed
  as a note and do not count as differences, so fields added later pass; the
  order of the shared names, record counts, standard error and exit status
  must be the same.
- report: --report-tables of the tables (the special ones, and the rest
  drawn at random; the same share at the other levels) run one table an
  invocation, --jobs at a time; standard output, standard error and exit
  status must be the same byte for byte.

Prints the first --show differences of each format with the table, the field
and both values, the differing fields by name, and a summary. Exits 0 when
everything both tools write is the same, 1 otherwise.

With the defaults (10^5 tables; 1.2 * 10^5 batch records and 3,600 report
runs for each tool) the run takes about 16 s on 15 cores: 2 s tsv, 8 s json
(Python's reading), 5 s report.
"""

import argparse
import concurrent.futures
import json
import os
import random
import subprocess
import sys
import tempfile
import time
from collections import Counter
from pathlib import Path

COUNT_MIN = -2**31
COUNT_MAX = 2**31 - 1
DEFAULT_LEVEL = "0.95"

SPECIAL_TABLES = [
    (0, 0, 0, 0), (0, 0, 0, 1), (1, 0, 0, 1), (0, 1, 1, 0), (1, 1, 1, 1), (0, 5, 0, 5),
    (40, 15, 15, 3), (1, 2, 3, 4),
    (COUNT_MAX, COUNT_MAX, COUNT_MAX, COUNT_MAX),
    (COUNT_MAX, COUNT_MAX, COUNT_MAX, COUNT_MAX - 1),
    (COUNT_MAX - 1, COUNT_MAX, COUNT_MAX, COUNT_MAX),
    (COUNT_MAX, 0, 0, COUNT_MAX), (0, COUNT_MAX, COUNT_MAX, 0),
    (COUNT_MAX, COUNT_MAX, 0, 0), (COUNT_MAX, 0, COUNT_MAX, 0), (COUNT_MAX, 0, 0, 0),
    (COUNT_MIN, COUNT_MIN, COUNT_MIN, COUNT_MIN),
    (COUNT_MIN, COUNT_MAX, COUNT_MAX, COUNT_MIN),
    (-1, 0, 0, 0), (-1, 1, 1, -1), (-5, 3, 2, 1),
]

EXTREME_COUNTS = (0, 1, 2, 2**30, COUNT_MAX - 1, COUNT_MAX)


def parse_arguments():
    parser = argparse.ArgumentParser(
        description="Check that two fourfold-report builds write the same records.")
    parser.add_argument("--before", required=True, type=Path, help="fourfold-report before the change")
    parser.add_argument("--after", required=True, type=Path, help="fourfold-report after the change")
    parser.add_argument("--tables", type=int, default=100000, help="random tables (default 100000)")
    parser.add_argument("--seed", type=int, default=20261231, help="seed of the tables")
    parser.add_argument("--other-levels", default="0.9,0.999999",
                        help="comma-separated levels besides 0.95 (default 0.9,0.999999; '' for none)")
    parser.add_argument("--level-share", type=float, default=0.1,
                        help="share of the tables run at the other levels (default 0.1)")
    parser.add_argument("--report-tables", type=int, default=3000,
                        help="tables run in the report format (default 3000)")
    cores = len(os.sched_getaffinity(0))
    parser.add_argument("--threads", type=int, default=cores,
                        help=f"--threads of each batch run (default {cores})")
    parser.add_argument("--jobs", type=int, default=cores,
                        help=f"report runs at a time (default {cores})")
    parser.add_argument("--show", type=int, default=10, help="differences shown for each format")
    arguments = parser.parse_args()
    if arguments.tables < 0 or arguments.report_tables < 0:
        parser.error("--tables and --report-tables must not be negative")
    if not 0 <= arguments.level_share <= 1:
        parser.error("--level-share must lie in [0, 1]")
    for tool in (arguments.before, arguments.after):
        if not (tool.is_file() and os.access(tool, os.X_OK)):
            parser.error(f"{tool} is no executable")
    arguments.other_levels = [level for level in arguments.other_levels.split(",") if level]
    return arguments


def count_of_magnitude(rng):
    """A count uniform below a magnitude 10^k, k uniform in 0..10, capped at COUNT_MAX."""
    return rng.randint(0, min(10 ** rng.randint(0, 10), COUNT_MAX))


def magnitude_table(rng):
    return tuple(count_of_magnitude(rng) for _ in range(4))


def table_with_zeros(rng):
    cells = list(magnitude_table(rng))
    for cell in rng.sample(range(4), rng.randint(1, 3)):
        cells[cell] = 0
    return tuple(cells)


def all_equal_table(rng):
    return (count_of_magnitude(rng),) * 4


def near_independent_table(rng):
    """Cells proportional to row times column weights, scaled into range, one moved by -1, 0 or 1."""
    x, y, u, w = (count_of_magnitude(rng) + 1 for _ in range(4))
    cells = [x * u, x * w, y * u, y * w]
    largest = max(cells)
    if largest > COUNT_MAX:
        cells = [round(cell * COUNT_MAX / largest) for cell in cells]
    moved = rng.randrange(4)
    cells[moved] = min(max(cells[moved] + rng.randint(-1, 1), 0), COUNT_MAX)
    return tuple(cells)


def extreme_table(rng):
    return tuple(rng.choice(EXTREME_COUNTS) for _ in range(4))


def table_with_negatives(rng):
    cells = list(magnitude_table(rng))
    for cell in rng.sample(range(4), rng.randint(1, 4)):
        cells[cell] = -1 - count_of_magnitude(rng)
    return tuple(cells)


TABLE_KINDS = [(magnitude_table, 70), (table_with_zeros, 8), (all_equal_table, 4),
               (near_independent_table, 8), (extreme_table, 5), (table_with_negatives, 5)]


def random_tables(count, seed):
    """The special tables, then count random tables of the mixed kinds."""
    rng = random.Random(seed)
    kinds = rng.choices([kind for kind, _ in TABLE_KINDS],
                        weights=[weight for _, weight in TABLE_KINDS], k=count)
    return SPECIAL_TABLES + [kind(rng) for kind in kinds]


def level_options(level):
    return [] if level == DEFAULT_LEVEL else ["--conf-level", level]


def place(level, table):
    return f"level {level}, table {' '.join(map(str, table))}"


def excerpt(text):
    """The start of a long output, quoted."""
    return repr(text[:200]) + ("..." if len(text) > 200 else "")


class Differences:
    """Differences of one format: a count by field name and the first few in words."""

    def __init__(self, shown):
        self.shown = shown
        self.by_field = Counter()
        self.examples = []
        self.compared_tables = 0
        self.compared_fields = 0
        self.names_in_one = {"before": set(), "after": set()}

    def add(self, field, text):
        self.by_field[field] += 1
        if len(self.examples) < self.shown:
            self.examples.append(text)

    def add_value(self, where, field, before, after):
        self.add(field, f"{where}: {field}: before {before}, after {after}")

    def total(self):
        return sum(self.by_field.values())


def duplicates(names):
    seen = set()
    return [name for name in names if name in seen or seen.add(name)]


def compare_names(where, before_names, after_names, differences):
    """The shared names in order; notes the names of one tool only, counts a changed order."""
    for names in (before_names, after_names):
        for name in duplicates(names):
            differences.add("(names)", f"{where}: {name} written twice")
    in_after = set(after_names)
    in_before = set(before_names)
    differences.names_in_one["before"].update(in_before - in_after)
    differences.names_in_one["after"].update(in_after - in_before)
    shared = [name for name in before_names if name in in_after]
    if shared != [name for name in after_names if name in in_before]:
        differences.add("(order)", f"{where}: shared names in another order")
    return shared


def compare_values(where, shared, before_values, after_values, show, differences):
    differences.compared_tables += 1
    differences.compared_fields += len(shared)
    for name in shared:
        if before_values[name] != after_values[name]:
            differences.add_value(where, name, show(before_values[name]), show(after_values[name]))


def compare_tsv(level, tables, before_lines, after_lines, differences):
    before_names = next(before_lines, "").rstrip("\n").split("\t")
    after_names = next(after_lines, "").rstrip("\n").split("\t")
    shared = compare_names(f"level {level}, header", before_names, after_names, differences)
    for table, before_line, after_line in zip(tables, before_lines, after_lines):
        where = place(level, table)
        before_values = before_line.rstrip("\n").split("\t")
        after_values = after_line.rstrip("\n").split("\t")
        if len(before_values) != len(before_names) or len(after_values) != len(after_names):
            differences.add("(fields)", f"{where}: before {len(before_values)} values under "
                                        f"{len(before_names)} names, after {len(after_values)} under "
                                        f"{len(after_names)}")
            continue
        compare_values(where, shared, dict(zip(before_names, before_values)),
                       dict(zip(after_names, after_values)), str, differences)


class JsonNumber(tuple):
    """A JSON number kept as its text, unequal to any string."""

    def __new__(cls, text):
        return super().__new__(cls, ("number", text))


def json_fields(line):
    """The (name, value) pairs of a record in order, or None when the line is no JSON object."""
    try:
        fields = json.loads(line, parse_float=JsonNumber, parse_int=JsonNumber, object_pairs_hook=list)
    except json.JSONDecodeError:
        return None
    return fields if isinstance(fields, list) else None


def json_value_text(value):
    return value[1] if isinstance(value, JsonNumber) else json.dumps(value, ensure_ascii=False)


def compare_json(level, tables, before_lines, after_lines, differences):
    for table, before_line, after_line in zip(tables, before_lines, after_lines):
        where = place(level, table)
        before_fields = json_fields(before_line)
        after_fields = json_fields(after_line)
        if before_fields is None or after_fields is None:
            differences.add("(json)", f"{where}: no JSON object: before {excerpt(before_line)}, "
                                      f"after {excerpt(after_line)}")
            continue
        shared = compare_names(where, [name for name, _ in before_fields],
                               [name for name, _ in after_fields], differences)
        compare_values(where, shared, dict(before_fields), dict(after_fields), json_value_text, differences)


BATCH_COMPARISONS = {"tsv": compare_tsv, "json": compare_json}


class CountedLines:
    """An iterator over the lines of a byte stream, as text with their line ends, that counts them."""

    def __init__(self, stream):
        self.stream = stream
        self.taken = 0

    def __iter__(self):
        return self

    def __next__(self):
        line = self.stream.readline()
        if not line:
            raise StopIteration
        self.taken += 1
        return line.decode("utf-8", "surrogateescape")

    def count_all(self):
        """The number of lines of the whole stream, once the rest of it is read."""
        for _ in self:
            pass
        return self.taken


def compare_batch(arguments, output_format, level, tables, input_path, differences):
    """Runs both tools over the input at once and compares their records as they come."""
    records = len(tables) + (1 if output_format == "tsv" else 0)
    with tempfile.TemporaryFile() as before_errors, tempfile.TemporaryFile() as after_errors:
        processes = {}
        for build, tool, errors in (("before", arguments.before, before_errors),
                                    ("after", arguments.after, after_errors)):
            command = [str(tool), "--batch", str(input_path), "--format", output_format,
                       "--threads", str(arguments.threads)] + level_options(level)
            processes[build] = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=errors)
        lines = {build: CountedLines(process.stdout) for build, process in processes.items()}
        BATCH_COMPARISONS[output_format](level, tables, lines["before"], lines["after"], differences)
        written = {build: lines[build].count_all() for build in processes}
        statuses = {build: process.wait() for build, process in processes.items()}
        before_errors.seek(0)
        after_errors.seek(0)
        errors = {"before": before_errors.read(), "after": after_errors.read()}
    if written["before"] != records:
        sys.exit(f"{arguments.before} --batch --format {output_format} at level {level} wrote "
                 f"{written['before']} of {records} lines, exit status {statuses['before']}: "
                 f"{excerpt(errors['before'])}")
    if written["before"] != written["after"]:
        differences.add("(records)", f"level {level}: before wrote {written['before']} lines, "
                                     f"after {written['after']}, of {records}")
    if statuses["before"] != statuses["after"]:
        differences.add("(exit status)", f"level {level}: before exited {statuses['before']}, "
                                         f"after {statuses['after']}")
    if errors["before"] != errors["after"]:
        differences.add("(stderr)", f"level {level}: before wrote {excerpt(errors['before'])} "
                                    f"on standard error, after {excerpt(errors['after'])}")


def report_sample(tables, wanted, rng):
    """Indices of the special tables and of random others, wanted in all, in order."""
    specials = range(min(len(SPECIAL_TABLES), len(tables)))
    others = range(len(specials), len(tables))
    drawn = rng.sample(others, min(max(wanted - len(specials), 0), len(others)))
    return sorted(list(specials) + drawn)


def run_report(tool, table, level):
    result = subprocess.run([str(tool)] + level_options(level) + [str(count) for count in table],
                            capture_output=True)
    return result.returncode, result.stdout, result.stderr


def first_differing_line(before, after):
    before_lines = before.split(b"\n")
    after_lines = after.split(b"\n")
    for number, (before_line, after_line) in enumerate(zip(before_lines, after_lines), start=1):
        if before_line != after_line:
            return f"line {number}: before {before_line!r}, after {after_line!r}"
    return f"before {len(before_lines)} lines, after {len(after_lines)}"


def compare_report(arguments, level, tables, differences):
    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        runs = [(table, pool.submit(run_report, arguments.before, table, level),
                 pool.submit(run_report, arguments.after, table, level)) for table in tables]
        for table, before_run, after_run in runs:
            before_status, before_out, before_err = before_run.result()
            after_status, after_out, after_err = after_run.result()
            differences.compared_tables += 1
            where = place(level, table)
            if before_status != after_status:
                differences.add("(exit status)", f"{where}: before exited {before_status}, "
                                                 f"after {after_status}")
            if before_out != after_out:
                differences.add("(stdout)", f"{where}: stdout {first_differing_line(before_out, after_out)}")
            if before_err != after_err:
                differences.add("(stderr)", f"{where}: stderr before {excerpt(before_err)}, "
                                            f"after {excerpt(after_err)}")


def print_differences(output_format, differences):
    for build, names in differences.names_in_one.items():
        if names:
            print(f"note: {output_format} fields written only {build}, not compared: "
                  f"{' '.join(sorted(names))}")
    if not differences.total():
        return
    print(f"\n{output_format}: {differences.total()} difference(s); the first {len(differences.examples)}:")
    for example in differences.examples:
        print(f"  {example}")
    print(f"{output_format}: differences by field:")
    for field, count in differences.by_field.most_common():
        print(f"  {field}: {count}")


def compare_at_level(arguments, level, tables, report_tables, work, differences, seconds):
    """Compares the batch formats over the tables and the report over report_tables at one level."""
    input_path = Path(work) / "tables.tsv"
    input_path.write_text("".join("\t".join(map(str, table)) + "\n" for table in tables))
    for output_format in BATCH_COMPARISONS:
        print(f"{output_format} at level {level}: {len(tables)} tables", file=sys.stderr, flush=True)
        start = time.monotonic()
        compare_batch(arguments, output_format, level, tables, input_path, differences[output_format])
        seconds[output_format] += time.monotonic() - start
    print(f"report at level {level}: {len(report_tables)} tables", file=sys.stderr, flush=True)
    start = time.monotonic()
    compare_report(arguments, level, report_tables, differences["report"])
    seconds["report"] += time.monotonic() - start


def main():
    arguments = parse_arguments()
    tables = random_tables(arguments.tables, arguments.seed)
    report_indices = report_sample(tables, arguments.report_tables, random.Random(arguments.seed + 1))
    share = len(SPECIAL_TABLES) + round(arguments.tables * arguments.level_share)
    tables_by_level = {DEFAULT_LEVEL: len(tables)}
    tables_by_level.update({level: share for level in arguments.other_levels})
    differences = {output_format: Differences(arguments.show) for output_format in ("tsv", "json", "report")}
    seconds = Counter()
    with tempfile.TemporaryDirectory() as work:
        for level, count in tables_by_level.items():
            report_tables = [tables[index] for index in report_indices if index < count]
            compare_at_level(arguments, level, tables[:count], report_tables, work, differences, seconds)
    for output_format, found in differences.items():
        print_differences(output_format, found)
    print(f"\nlevels {', '.join(tables_by_level)}; tables per level "
          f"{', '.join(str(min(count, len(tables))) for count in tables_by_level.values())}")
    for output_format, found in differences.items():
        fields = f", {found.compared_fields} fields" if output_format in BATCH_COMPARISONS else ""
        print(f"{output_format}: {found.compared_tables} tables{fields} compared, "
              f"{found.total()} difference(s), {seconds[output_format]:.1f} s")
    return 1 if any(found.total() for found in differences.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
