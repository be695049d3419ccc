#!/usr/bin/python3
"""Sums up a callgrind profile as a Markdown table: per function, the instructions it and its
callees executed (inclusive), its own (self) and how often it was called, the largest first.

  callgrind_summary.py callgrind.out [--top N] [--match REGEX] [--callers REGEX]

With --callers, the functions that called those matching the expression, with the calls they
made and what those calls cost.

The start-up frames of the C library are left out. The counts are instructions (Ir), which do not change from run to run as times do.
"""

import argparse
import re
import sys
from collections import defaultdict


def read_profile(path):
    """{function: [self, inclusive, calls]}, {(caller, callee): [calls, inclusive]} and the
    program's total."""
    names = {}  # compressed name id -> name, per kind ("fn" and "cfn" share one table)
    stats = defaultdict(lambda: [0, 0, 0])
    edges = defaultdict(lambda: [0, 0])
    total = 0
    function = None
    callee = None
    pending_call = None  # calls of the next cost line

    def name_of(value):
        match = re.match(r"\((\d+)\)(?: (.*))?$", value)
        if not match:
            return value
        if match[2] is not None:
            names[match[1]] = match[2]
        return names.get(match[1], value)

    with open(path, errors="replace") as profile:
        for line in profile:
            line = line.rstrip("\n")
            if not line or line[0] == "#":
                continue
            if line.startswith("fn="):
                function = name_of(line[3:])
                callee = None
            elif line.startswith("cfn="):
                callee = name_of(line[4:])
            elif line.startswith("calls="):
                pending_call = int(line[6:].split()[0])
            elif line.startswith("summary:") or line.startswith("totals:"):
                total = max(total, int(line.split()[1]))
            elif line[0] in "0123456789+-*" and function is not None:
                cost = int(line.split()[-1])
                if pending_call is not None:
                    stats[callee][2] += pending_call
                    edges[(function, callee)][0] += pending_call
                    edges[(function, callee)][1] += cost
                    if callee != function:  # a call into itself is counted once, at its root
                        stats[function][1] += cost
                    pending_call = None
                else:
                    stats[function][0] += cost
                    stats[function][1] += cost
    return stats, edges, total


def short_name(name):
    name = name.replace("kerfline::", "").replace("(anonymous namespace)::", "")
    return re.sub(r"std::vector<([\w:]+), std::allocator<\1 > >", r"std::vector<\1>", name)


def print_callers(edges, total, pattern, top):
    merged = defaultdict(lambda: [0, 0])
    for (caller, callee), (calls, inclusive) in edges.items():
        if re.search(pattern, short_name(callee)) and caller != callee:
            entry = merged[(short_name(caller), short_name(callee))]
            entry[0] += calls
            entry[1] += inclusive
    print("| caller | callee | calls | cost of the calls |")
    print("|---|---|---|---|")
    for (caller, callee), (calls, inclusive) in sorted(merged.items(),
                                                       key=lambda item: -item[1][1])[:top]:
        print(f"| `{clip(caller)}` | `{clip(callee)}` | {calls:,} | "
              f"{100 * inclusive / total:.1f} % |")
    return 0


def clip(name):
    return name if len(name) <= 80 else name[:77] + "..."


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("profile")
    parser.add_argument("--top", type=int, default=30)
    parser.add_argument("--match", help="only functions whose name matches")
    parser.add_argument("--callers", metavar="REGEX", help="the callers of these functions")
    args = parser.parse_args()
    stats, edges, total = read_profile(args.profile)
    if args.callers:
        return print_callers(edges, total or 1, args.callers, args.top)
    merged = defaultdict(lambda: [0, 0, 0])
    for name, (own, inclusive, calls) in stats.items():
        entry = merged[short_name(name)]
        entry[0] += own
        entry[1] += inclusive
        entry[2] += calls
    rows = sorted(((name, v) for name, v in merged.items()
                   if not name.startswith(("0x", "(below main)", "__libc_start"))),
                  key=lambda item: -item[1][1])
    if args.match:
        rows = [row for row in rows if re.search(args.match, row[0])]
    total = total or max((v[1] for v in merged.values()), default=1)
    print(f"Total: {total:,} instructions\n")
    print("| function | inclusive | self | calls |")
    print("|---|---|---|---|")
    for name, (own, inclusive, calls) in rows[:args.top]:
        print(f"| `{clip(name)}` | {100 * inclusive / total:.1f} % | {100 * own / total:.1f} % | "
              f"{calls:,} |")
    return 0


if __name__ == "__main__":
    sys.exit(main())
