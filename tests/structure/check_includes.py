#!/usr/bin/env python3
"""Checks that the program's sources include each other in sound directions.

Reads the #include "..." lines (paths from the repository root) of every .h
and .cpp under the product folders and fails on
  - a circle of units: X.h and X.cpp of one folder are one unit, and a circle
    is a unit that reaches itself through others;
  - an include against the directions allowed between folders below, or
    from an analysis layer to a higher one;
  - a header or source in an analysis folder that is not among the layers;
  - an include of a file that does not exist.
Angle-bracket includes are the system's and are not read.

    check_includes.py <repository root>

Prints every failure and exits 1; with none, prints how many files and units
it checked and exits 0.
"""

import re
import sys
from pathlib import Path

# The folders each product folder may include; "analysis" stands for every
# analysis layer, a layer's name for that layer alone.
ALLOWED_INCLUDES = {
    # the window brings the program together and may use all of it
    "window": ["window", "numedit", "tools", "analysis", "platform"],
    # the numeric control, with the errors and number formats of the lowest layer
    "numedit": ["numedit", "platform", "analysis/numeric"],
    # the command-line tool and its reading and writing of records
    "tools": ["tools", "analysis"],
    # the program's footing on Qt and the system: keys, colours, clipboard, code page
    "platform": ["platform"],
    # the statistics, which know nothing of the program around them
    "analysis": ["analysis"],
}

# The analysis folders, lowest first: each may include its own folder and the
# ones before it.
ANALYSIS_LAYERS = [
    # errors, checked division, exponentials, the normal quantile, number formats
    "analysis/numeric",
    # the distribution of cell a given the margins of a table
    "analysis/conditional",
    # Fisher's exact probabilities
    "analysis/fisher",
    # the effect measures of a table
    "analysis/measures",
    # the binomial distribution of a count, the limits of proportions and of ratios of counts
    "analysis/binomial",
    # the paired design: McNemar's tests, the paired odds ratio and difference
    "analysis/paired",
    # the diagnostic design: the test's accuracy against the true condition
    "analysis/diagnostic",
    # the stratified design: pooled estimates, tests of a common odds ratio
    "analysis/stratified",
    # the exact unconditional tests of a table with fixed row totals
    "analysis/unconditional",
    # exact power and sample size
    "analysis/power",
    # the table record of the window and its text report
    "analysis/report",
    # the study designs, the highest layer
    "analysis/designs",
]

SOURCE_SUFFIXES = (".h", ".cpp")
QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]*)"')


def folder_of(path):
    """The folder the rules speak of: an analysis subfolder, else the top folder."""
    parts = path.split("/")
    if parts[0] == "analysis" and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def unit_of(path):
    """X.h and X.cpp of one folder are the unit X."""
    return path.rsplit(".", 1)[0]


def is_unlisted_analysis_folder(folder):
    return folder.split("/")[0] == "analysis" and folder not in ANALYSIS_LAYERS


def product_sources(root):
    """The repository-relative paths of every product source, sorted."""
    return sorted(
        path.relative_to(root).as_posix()
        for top in ALLOWED_INCLUDES
        for path in (root / top).rglob("*")
        if path.is_file() and path.suffix in SOURCE_SUFFIXES
    )


def quoted_includes(root, source):
    """Yields (line number, included path, line text) for each quoted include."""
    text = (root / source).read_text(encoding="utf-8", errors="replace")
    for number, line in enumerate(text.splitlines(), start=1):
        match = QUOTED_INCLUDE.match(line)
        if match:
            yield number, match.group(1), line.strip()


def may_include(source_folder, target_folder):
    allowed = ALLOWED_INCLUDES[source_folder.split("/")[0]]
    return any(
        target_folder == folder or target_folder.startswith(folder + "/") for folder in allowed
    )


def unlisted_folder(source, target):
    """The analysis folder of source or target that the layers do not list, or None."""
    for folder in (folder_of(source), folder_of(target)):
        if is_unlisted_analysis_folder(folder):
            return folder
    return None


def direction_failure(source, target):
    """The rule an include from source of an existing target breaks, or None."""
    source_folder, target_folder = folder_of(source), folder_of(target)
    if not may_include(source_folder, target_folder):
        top = source_folder.split("/")[0]
        return f"{top} may include only {', '.join(ALLOWED_INCLUDES[top])}"
    if target_folder in ANALYSIS_LAYERS and source_folder in ANALYSIS_LAYERS:
        if ANALYSIS_LAYERS.index(target_folder) > ANALYSIS_LAYERS.index(source_folder):
            return f"{source_folder} is a lower layer than {target_folder}"
    return None


def not_a_layer(folder):
    return f"{folder} is not among the layers: add it to the list"


def strongly_connected(graph):
    """Tarjan's components of graph (unit -> set of units), each a list."""
    index, low, on_stack, stack, components = {}, {}, set(), [], []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for other in sorted(graph[unit]):
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == unit:
                    break
            components.append(component)

    sys.setrecursionlimit(max(sys.getrecursionlimit(), 4 * len(graph) + 100))
    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return components


def shortest_cycle(graph, start, members):
    """The shortest path start -> ... -> start within members, as a unit list."""
    came_from = {start: None}
    queue = [start]
    for unit in queue:
        for other in sorted(graph[unit] & members):
            if other == start:
                path = [start]
                while unit is not None:
                    path.append(unit)
                    unit = came_from[unit]
                return path[::-1]
            if other not in came_from:
                came_from[other] = unit
                queue.append(other)
    raise AssertionError(f"{start} is on no cycle within its component")


def circles(graph):
    """Cycles that together pass through every unit that reaches itself."""
    found = []
    for component in strongly_connected(graph):
        members = set(component)
        if len(members) < 2:
            continue
        covered = set()
        for unit in sorted(members):
            if unit not in covered:
                cycle = shortest_cycle(graph, unit, members)
                covered.update(cycle)
                found.append(cycle)
    return found


def check(root):
    """All failures of the tree at root, and the numbers of files and units read."""
    sources = product_sources(root)
    known = set(sources)
    failures = []
    graph = {unit_of(source): set() for source in sources}
    first_include_of_edge = {}
    placed_wrongly = set()
    for source in sources:
        for number, target, line in quoted_includes(root, source):
            where = f"{source}:{number}: {line}"
            if not (root / target).is_file():
                failures.append(f"{where}: no such file")
                continue
            unlisted = unlisted_folder(source, target)
            if unlisted:
                failures.append(f"{where}: {not_a_layer(unlisted)}")
                placed_wrongly.update((source, target))
            elif rule := direction_failure(source, target):
                failures.append(f"{where}: {rule}")
            if target in known and unit_of(target) != unit_of(source):
                graph[unit_of(source)].add(unit_of(target))
                first_include_of_edge.setdefault((unit_of(source), unit_of(target)), where)
    for source in sources:
        folder = folder_of(source)
        if is_unlisted_analysis_folder(folder) and source not in placed_wrongly:
            failures.append(f"{source}: {not_a_layer(folder)}")
    for cycle in circles(graph):
        steps = [f"    {first_include_of_edge[step]}" for step in zip(cycle, cycle[1:])]
        failures.append("\n".join(["circle: " + " -> ".join(cycle)] + steps))
    return failures, len(sources), len(graph)


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = Path(argv[1])
    if not any((root / top).is_dir() for top in ALLOWED_INCLUDES):
        print(f"{root} holds none of the folders {', '.join(ALLOWED_INCLUDES)}", file=sys.stderr)
        return 2
    failures, files, units = check(root)
    for failure in failures:
        print(failure)
    if failures:
        print(f"include structure unsound, failures: {len(failures)}")
        return 1
    print(f"include structure sound: {files} files in {units} units checked")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
