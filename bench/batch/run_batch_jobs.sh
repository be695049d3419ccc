#!/usr/bin/env bash
# Times whole batch runs of the built program: the bundled sample, and generated jobs of 10, 40 and
# 150 part types (parts 100-1200 x 100-800, quantities 1-20, sheets 3210 x 2250) in nested and
# guillotine mode at speeds 0 and 2. Prints wall time, peak memory, sheets used and utilization.
#
#   bench/batch/run_batch_jobs.sh [build folder]      (TYPES="10 40" limits the generated jobs)
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A program folder of its own, so the runs leave nothing in the build.
cp "$build/src/kerfline" "$work/"

# Options of the sample with the cutting mode and the speed replaced.
options() { # mode speed -> file
  local file="$work/job_$1_$2.opt"
  sed -e "s/^GUILLOTINE=.*/GUILLOTINE=$1/" -e "s/^TRACK_OPTIMIZE_SPEED=.*/TRACK_OPTIMIZE_SPEED=$2/" \
    "$root/samples/glass.opt" > "$file"
  echo "$file"
}

# Plain comma lists of a generated job, the same for every run with the same number of types.
generate() { # types
  awk -v n="$1" -v sheets="$work/gen_$1.txt.sheet" -v parts="$work/gen_$1.txt.part" 'BEGIN {
    srand(1000 + n)
    print "Sheet,Glass,3210,2250,999,1,0,generated" > sheets
    for (i = 1; i <= n; i++) {
      printf "P%d,Glass,%d,%d,R,%d,,R,,\n", i, 100 + int(rand() * 1101), 100 + int(rand() * 701),
             1 + int(rand() * 20) > parts
    }
  }'
}

run() { # name, then the switches
  local name="$1"
  shift
  rm -rf "$work/out"
  local timing
  timing="$( { /usr/bin/time -f '%e %M' "$work/kerfline" "$@" -auto:yes -hide:yes \
    -report:"$work/out/job" > "$work/stdout"; } 2>&1 | tail -n 1)"
  local seconds="${timing% *}" peak_kib="${timing#* }"
  local sheets utilization
  sheets="$(awk '/^layout / { for (i = 1; i <= NF; i++) if ($i ~ /^x$/) s += $(i + 1) } END { print s + 0 }' \
    "$work/stdout")"
  utilization="$(awk -F': *' '/^Utilization / { print $2; exit }' "$work/out/job" | tr -d '\r')"
  printf '| %s | %s | %s | %s | %s |\n' "$name" "$seconds" \
    "$(awk -v k="$peak_kib" 'BEGIN { printf "%.1f", k / 1024 }')" "$sheets" "$utilization"
}

echo '| job | time (s) | peak memory (MiB) | sheets used | utilization |'
echo '|---|---|---|---|---|'
run "sample (12 part types, 2 glass types)" -sht:"$root/samples/glass.sht" \
  -prt:"$root/samples/glass.prt" -option:"$root/samples/glass.opt"
for types in ${TYPES:-10 40 150}; do
  generate "$types"
  for mode in 0 1; do
    for speed in 0 2; do
      label="nested"
      [ "$mode" = 1 ] && label="guillotine"
      run "$types types, $label, speed $speed" -sheet:"$work/gen_$types.txt.sheet" \
        -part:"$work/gen_$types.txt.part" -option:"$(options "$mode" "$speed")"
    done
  done
done
