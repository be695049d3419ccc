#!/usr/bin/python3
"""Whole batch jobs whose outputs must not change when the program is made faster.

The jobs (corpus_jobs.py) are generated from fixed seeds and run by the built program in batch
mode, each in a program folder of its own. A job is summed up by a digest of each file it writes
(the report text, its three comma files, every layout's DXF drawing and G-code program, updated
lists and racks) and of what it prints; digests.txt beside this script keeps them, one line a job.

  corpus.py check PROGRAM [--set fast|all] [--only NAME ...] [--keep DIR | --keep-differing DIR]
                         [-j N] [--times]
  corpus.py record PROGRAM [--set fast|all] [--only NAME ...] [-j N]
  corpus.py list [--set fast|all|bench]
  corpus.py write NAME FOLDER        (a job's inputs, its program folder's files in FOLDER/bin;
                                      prints its switches)

"check" compares with the recorded digests and names every job and file that differs; "record"
runs each job twice, refuses a job whose two runs differ, and rewrites the lines of the jobs it
ran (the default set "all"). The set "fast" is the test suite's, "all" the bench script's
(bench/corpus/run); "bench" lists the jobs that only the speed table runs.

The search cuts itself short after 20 s in a search call (and 120 s in a job), so the outputs
could depend on the machine's speed once a job runs that long. Every job here ends far sooner on
a quiet machine; "record" refuses a job that took 20 s or more, and "check" says so beside a job
that differs after taking that long.
"""

import argparse
import concurrent.futures
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

from corpus_jobs import Job, corpus

HERE = Path(__file__).resolve().parent
DIGESTS = HERE / "digests.txt"

# The shortest time limit of the search, in seconds: a job that ends sooner never reached one.
SEARCH_TIME_LIMIT = 20.0


def select(jobs, job_set, only=None):
    if only:
        by_name = {job.name: job for job in jobs}
        unknown = [name for name in only if name not in by_name]
        if unknown:
            sys.exit("no such job: " + ", ".join(unknown))
        return [by_name[name] for name in only]
    tiers = {"fast": {"fast"}, "all": {"fast", "full"}, "bench": {"bench"}}[job_set]
    return [job for job in jobs if job.tier in tiers]


# --------------------------------------------------------------------------------------------
# Running and digests.


def write_job(job, folder):
    folder.mkdir(parents=True, exist_ok=True)
    for name, text in job.files.items():
        (folder / name).write_text(text)


def input_digest(job):
    h = hashlib.sha256()
    for kind, files in (("job", job.files), ("program", job.program_files)):
        for name in sorted(files):
            h.update(f"{kind}/{name}\0{files[name]}\0".encode())
    h.update(" ".join(job.switches + (["update"] if job.update else [])).encode())
    return h.hexdigest()[:16]


# The layout block of DXF and G-code files carries the date and time of writing ("%x   %X" in
# the C locale); nothing else in a job's outputs depends on the clock.
STAMP = re.compile(rb"\d\d/\d\d/\d\d   \d\d:\d\d:\d\d")


def file_digest(path):
    data = path.read_bytes()
    if path.suffix.lower() in (".dxf", ".gnc"):
        data = STAMP.sub(b"<date time>", data)
    return hashlib.sha256(data).hexdigest()[:16]


def natural_key(name):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", name)]


@dataclass
class Outcome:
    job: Job
    digests: dict  # key -> value, in the order of the line
    seconds: float
    folder: Path


def run_job(job, program, work):
    """Runs the job in work/NAME and returns its digests."""
    folder = work / job.name
    if folder.exists():
        shutil.rmtree(folder)
    write_job(job, folder)
    program_folder = folder / "bin"
    program_folder.mkdir()
    try:
        os.link(program, program_folder / "kerfline")
    except OSError:
        shutil.copy2(program, program_folder / "kerfline")
    for name, text in job.program_files.items():
        (program_folder / name).write_text(text)
    racks = [program_folder / name for name in ("default_offcut.rck", "default_part.prk")]
    before = {rack: rack.read_bytes() if rack.exists() else None for rack in racks}
    switches = list(job.switches) + ["-auto:yes", "-hide:yes", "-report:out/job", "-dxf:out/lay",
                                     "-gcode:out/lay"]
    if job.update:
        switches += ["-update:yes", "-ex_sheet:out/exsheet.txt", "-ex_part:out/expart.txt"]
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    env.update(LC_ALL="C", TZ="UTC", HOME=str(folder), XDG_DATA_HOME=str(folder / "data"),
               CUPS_SERVER="/nonexistent/cups.sock")
    started = time.monotonic()
    run = subprocess.run(["./bin/kerfline"] + switches, cwd=folder, env=env, capture_output=True)
    seconds = time.monotonic() - started
    # The racks an update saves are named with the job's folder, which differs from run to run.
    stdout = run.stdout.replace(str(folder).encode(), b"<job>")
    stderr = run.stderr.replace(str(folder).encode(), b"<job>")
    (folder / "stdout.txt").write_bytes(stdout)
    (folder / "stderr.txt").write_bytes(stderr)

    digests = {"in": input_digest(job), "exit": str(run.returncode),
               "stdout": hashlib.sha256(stdout).hexdigest()[:16],
               "stderr": hashlib.sha256(stderr).hexdigest()[:16]}
    out = folder / "out"
    if out.is_dir():
        for path in sorted(out.iterdir(), key=lambda p: natural_key(p.name)):
            digests[path.name] = file_digest(path)
    # The racks an update filed into (the snapshot of the inputs beside them is no output).
    for rack in racks:
        if job.update and rack.exists() and rack.read_bytes() != before[rack]:
            digests["bin/" + rack.name] = file_digest(rack)
    return Outcome(job, digests, seconds, folder)


def format_line(name, digests):
    return name + " " + " ".join(f"{k}={v}" for k, v in digests.items())


def read_digests():
    recorded = {}
    if DIGESTS.exists():
        for line in DIGESTS.read_text().splitlines():
            if line.strip() and not line.startswith("#"):
                name, *pairs = line.split(" ")
                recorded[name] = dict(pair.split("=", 1) for pair in pairs)
    return recorded


HEADER = """\
# The outputs of the corpus jobs (tests/corpus/corpus.py), one line a job: the job's inputs,
# exit status, what it printed, then each file it wrote (first 16 hex digits of SHA-256; the
# date and time in DXF and G-code layout blocks masked). Re-record with
#   tests/corpus/corpus.py record build/src/kerfline
"""


def write_digests(recorded, jobs):
    order = [job.name for job in jobs if job.name in recorded]
    lines = [format_line(name, recorded[name]) for name in order]
    DIGESTS.write_text(HEADER + "\n".join(lines) + "\n")


def differences(recorded, found):
    """What differs between two digest sets, as words for a person."""
    if recorded.get("in") != found.get("in"):
        return ["its inputs are not the ones recorded (the job's generator changed): re-record"]
    words = []
    if recorded.get("exit") != found.get("exit"):
        words.append(f"exit status {found.get('exit')} (recorded {recorded.get('exit')})")
    changed = [k for k in found if k not in ("in", "exit") and k in recorded
               and recorded[k] != found[k]]
    missing = [k for k in recorded if k not in found]
    extra = [k for k in found if k not in recorded]
    for label, keys in (("changed", changed), ("not written", missing), ("new", extra)):
        if keys:
            words.append(f"{label}: " + ", ".join(describe(k) for k in keys))
    return words


def describe(key):
    kinds = {"stdout": "standard output", "stderr": "standard error", "job": "report text",
             "job_EXECL.csv": "layout list", "job_LABEL.csv": "label list",
             "job_OFFSET.csv": "position list"}
    if key in kinds:
        return f"{key} ({kinds[key]})"
    match = re.fullmatch(r"lay_(\d+)\.(dxf|gnc)", key)
    if match:
        return f"{key} (layout {match[1]} {'DXF' if match[2] == 'dxf' else 'G-code'})"
    return key


def run_jobs(jobs, program, work, parallel):
    with concurrent.futures.ThreadPoolExecutor(max_workers=parallel) as pool:
        futures = [pool.submit(run_job, job, program, work) for job in jobs]
        for future in futures:
            yield future.result()


def keep_outputs(outcome, keep):
    target = keep / outcome.job.name
    if target.exists():
        shutil.rmtree(target)
    shutil.copytree(outcome.folder, target, ignore=shutil.ignore_patterns("kerfline"))


def check(args, jobs):
    recorded = read_digests()
    keep = Path(args.keep).resolve() if args.keep else None
    keep_differing = Path(args.keep_differing).resolve() if args.keep_differing else None
    work = Path(tempfile.mkdtemp(prefix="kerfline_corpus_"))
    failed = []
    try:
        for outcome in run_jobs(jobs, args.program, work, args.jobs):
            job = outcome.job
            if args.times:
                print(f"{outcome.seconds:7.2f} s  {job.name}", flush=True)
            if job.name not in recorded:
                failed.append((job.name, ["no recorded digests: record them"]))
            elif outcome.digests != recorded[job.name]:
                words = differences(recorded[job.name], outcome.digests)
                if outcome.seconds >= SEARCH_TIME_LIMIT:
                    words.append(f"it took {outcome.seconds:.1f} s, so the search may have cut "
                                 "itself short: run it again on a quieter machine")
                failed.append((job.name, words))
            if keep:
                keep_outputs(outcome, keep)
            elif keep_differing and failed and failed[-1][0] == job.name:
                keep_outputs(outcome, keep_differing)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    kept = keep or keep_differing
    for name, words in failed:
        print(f"DIFFERS {name}: " + "; ".join(words))
        if kept:
            print(f"  its outputs: {kept / name}")
    print(f"{len(jobs) - len(failed)} of {len(jobs)} jobs as recorded")
    if failed:
        print("To compare with the build before the change:\n"
              f"  {Path(__file__).resolve()} check OLD_PROGRAM --keep OLD_DIR --only "
              f"{' '.join(n for n, _ in failed)}\n"
              "  diff -r OLD_DIR/JOB NEW_DIR/JOB   (the outputs are in out/, the program's "
              "messages in stdout.txt and stderr.txt)")
    return 1 if failed else 0


def record(args, jobs):
    recorded = read_digests()
    work = Path(tempfile.mkdtemp(prefix="kerfline_corpus_"))
    status = 0
    try:
        first = {o.job.name: o for o in run_jobs(jobs, args.program, work / "1", args.jobs)}
        second = {o.job.name: o for o in run_jobs(jobs, args.program, work / "2", args.jobs)}
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for job in jobs:
        a, b = first[job.name], second[job.name]
        seconds = max(a.seconds, b.seconds)
        if a.digests != b.digests:
            print(f"NOT RECORDED {job.name}: two runs differ: " +
                  "; ".join(differences(a.digests, b.digests)))
            status = 1
        elif seconds >= SEARCH_TIME_LIMIT:
            print(f"NOT RECORDED {job.name}: {seconds:.1f} s, the search may have cut itself short")
            status = 1
        else:
            recorded[job.name] = a.digests
            print(f"recorded {job.name} ({seconds:.2f} s)")
    known = {job.name for job in corpus()}
    recorded = {name: d for name, d in recorded.items() if name in known}
    write_digests(recorded, corpus())
    return status


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    for name in ("check", "record"):
        p = sub.add_parser(name)
        p.add_argument("program", help="the built program (build/src/kerfline)")
        p.add_argument("--set", default="fast" if name == "check" else "all",
                       choices=["fast", "all"])
        p.add_argument("--only", nargs="+", metavar="NAME")
        p.add_argument("-j", "--jobs", type=int, default=1, help="jobs run at once")
        if name == "check":
            p.add_argument("--keep", metavar="DIR", help="keep every job's inputs and outputs")
            p.add_argument("--keep-differing", metavar="DIR",
                           help="keep the inputs and outputs of the jobs that differ")
            p.add_argument("--times", action="store_true", help="print each job's wall time")
    p = sub.add_parser("list")
    p.add_argument("--set", default="all", choices=["fast", "all", "bench"])
    p = sub.add_parser("write")
    p.add_argument("name")
    p.add_argument("folder")
    args = parser.parse_args()

    jobs = corpus()
    if args.command == "list":
        for job in select(jobs, args.set):
            print(job.name)
        return 0
    if args.command == "write":
        job = select(jobs, "all", [args.name])[0]
        write_job(job, Path(args.folder))
        if job.program_files:
            (Path(args.folder) / "bin").mkdir(exist_ok=True)
        for name, text in job.program_files.items():
            (Path(args.folder) / "bin" / name).write_text(text)
        print(" ".join(job.switches))
        return 0
    args.program = str(Path(args.program).resolve())
    chosen = select(jobs, args.set, args.only)
    return check(args, chosen) if args.command == "check" else record(args, chosen)


if __name__ == "__main__":
    sys.exit(main())
