#!/usr/bin/env bash
# The speed table: whole batch jobs of generated part lists (parts 100-1200 x 100-800, quantities
# 1-20, one 3210 x 2250 sheet size in unlimited quantity, no blade, no trims; the parts of
# bench/optimizer/run_jobs.cpp, written by tests/corpus/corpus.py) and the engine benchmark's
# first-fit fill of a sheet with 1 000 parts, timed with one build or two builds side by side.
# Prints a Markdown table: wall time, processor time (user + system) and peak memory of each
# build, the ratios of the second build's times to the first's, and whether the two builds wrote
# the same report, comma files, DXF and G-code (dates and times masked).
#
#   bench/speed_table.sh BUILD [OTHER_BUILD]
#
# ROWS picks rows (default: all, slowest last): 40-s0 40-s2 fill 150-s0 150-s2 2000-s0.
# RUNS=n runs each job n times, the builds taking turns, and shows the medians (default 1).
# A job that runs 20 s or more may have been cut short by the search's time limits (20 s a
# search call, 120 s a job); two builds may then differ in their outputs through speed alone.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  sed -n '2,/^set /p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
builds=()
for build in "$@"; do
  build="$(cd "$build" && pwd)"
  [ -x "$build/src/kerfline" ] || { echo "no program in $build/src/kerfline" >&2; exit 2; }
  builds+=("$build")
done
rows="${ROWS:-40-s0 40-s2 fill 150-s0 150-s2 2000-s0}"
runs="${RUNS:-1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0) printf "%.3f", b / a; else printf "-" }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Runs the job once with build number $2 in a folder of its own; appends "wall cpu KiB" to
# $work/$1.$2.times and leaves the outputs, dates masked, in $work/$1.$2.out.
run_job() { # job build-index
  local job="$1" index="$2" folder="$work/run"
  rm -rf "$folder"
  mkdir -p "$folder/bin"
  ln "${builds[$index]}/src/kerfline" "$folder/bin/kerfline" 2>/dev/null ||
    cp "${builds[$index]}/src/kerfline" "$folder/bin/kerfline"
  local switches
  switches="$(/usr/bin/python3 "$root/tests/corpus/corpus.py" write "$job" "$folder")"
  # shellcheck disable=SC2086 # the switches are words without blanks
  (cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LC_ALL=C \
    /usr/bin/time -f '%e %U %S %M' -o "$folder/time.txt" ./bin/kerfline $switches -auto:yes -hide:yes \
    -report:out/job -dxf:out/lay -gcode:out/lay >"$folder/stdout.txt" 2>"$folder/stderr.txt") ||
    true
  tail -n 1 "$folder/time.txt" | awk '{ print $1, $2 + $3, $4 }' >>"$work/$job.$index.times"
  rm -rf "$work/$job.$index.out"
  mkdir -p "$folder/out"
  mv "$folder/out" "$work/$job.$index.out"
  mv "$folder/stdout.txt" "$work/$job.$index.out/"
  sed -i -E 's#[0-9]{2}/[0-9]{2}/[0-9]{2}   [0-9]{2}:[0-9]{2}:[0-9]{2}#<date time>#' \
    "$work/$job.$index.out/"*.dxf "$work/$job.$index.out/"*.gnc 2>/dev/null || true
}

# Prints the table row of a whole job.
job_row() { # label job
  local label="$1" job="$2" index run
  for ((run = 0; run < runs; ++run)); do
    for index in "${!builds[@]}"; do
      run_job "$job" "$index"
    done
  done
  local cells="" walls=() cpus=()
  for index in "${!builds[@]}"; do
    local wall cpu kib
    wall="$(awk '{ print $1 }' "$work/$job.$index.times" | median)"
    cpu="$(awk '{ print $2 }' "$work/$job.$index.times" | median)"
    kib="$(awk '{ print $3 }' "$work/$job.$index.times" | median)"
    walls+=("$wall")
    cpus+=("$cpu")
    cells+=" $wall | $cpu | $(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }') |"
  done
  if [ "${#builds[@]}" = 2 ]; then
    local same=yes
    diff -rq "$work/$job.0.out" "$work/$job.1.out" >/dev/null || same=no
    cells+=" $(ratio "${walls[@]}") | $(ratio "${cpus[@]}") | $same |"
  fi
  echo "| $label |$cells"
}

# The engine benchmark's first-fit fill: median over five repetitions, in milliseconds, of the
# wall time and of the processor time (which waits for no core on a loaded machine).
fill_row() {
  local cells="" walls=() cpus=() index
  for index in "${!builds[@]}"; do
    local program="${builds[$index]}/bench/engine/kerfline_bench_engine" times="- -"
    if [ -x "$program" ]; then
      times="$("$program" --benchmark_filter='^BM_FillSheet/parts:1000/guillotine:0/rows:0$' \
        --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_format=csv 2>/dev/null | awk -F, '$1 ~ /_median"?$/ && $5 == "ms" { printf "%.2f %.2f", $3, $4 }')"
    fi
    walls+=("${times% *}")
    cpus+=("${times#* }")
    cells+=" ${times% *} ms | ${times#* } ms | - |"
  done
  if [ "${#builds[@]}" = 2 ]; then
    cells+=" $(ratio "${walls[@]}") | $(ratio "${cpus[@]}") | - |"
  fi
  echo "| fill a 3210 × 2250 sheet with 1 000 parts, first fit, nested (benchmark) |$cells"
}

header="| job |"
rule="|---|"
for index in "${!builds[@]}"; do
  name="$(basename "$(dirname "${builds[$index]}")")/$(basename "${builds[$index]}")"
  header+=" $name: wall (s) | $name: processor (s) | $name: peak memory (MiB) |"
  rule+="---|---|---|"
done
if [ "${#builds[@]}" = 2 ]; then
  header+=" wall second / first | processor second / first | same outputs |"
  rule+="---|---|---|"
fi
echo "$header"
echo "$rule"
for row in $rows; do
  case "$row" in
  40-s0 | 40-s2 | 150-s0 | 150-s2)
    types="${row%-s*}" speed="${row#*-s}"
    for mode in nested guillotine; do
      job_row "$types types, $mode, speed $speed" "readme-$types-$mode-s$speed"
    done
    ;;
  2000-s0) job_row "2 000 types, nested, speed 0 (.prt part list)" readme-2000-nested-s0 ;;
  fill) fill_row ;;
  *) echo "unknown row $row" >&2; exit 2 ;;
  esac
done
