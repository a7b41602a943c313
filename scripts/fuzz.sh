#!/usr/bin/env bash
# Builds the fuzz preset and runs its targets for as long as asked.
#
#   scripts/fuzz.sh [-t SECONDS] [-j JOBS] [TARGET...]
#
# Each target (every one when none is named: plist sprite_sheet bitmap_font
# stage_records stage_source settings runner_script runner_options png) runs for
# SECONDS (default 600), JOBS of them at once (default: the cores, at most 8).
# New inputs stay in build/fuzz/fuzz/corpus/TARGET, so a later run goes on
# from there; a failing input is kept in build/fuzz/fuzz/artifacts/TARGET/.
# Prints each target's executions and result; exits non-zero if one failed.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
jobs=$(nproc)
if [ "$jobs" -gt 8 ]; then jobs=8; fi
while getopts "t:j:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) sed -n '4,12p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(plist sprite_sheet bitmap_font stage_records stage_source settings runner_script runner_options png)
fi

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
dir=build/fuzz/fuzz
mkdir -p "$dir/logs"
for t in "${targets[@]}"; do
  if [ ! -x "$dir/fuzz_$t" ]; then
    echo "fuzz.sh: no fuzz target \"$t\"" >&2
    exit 2
  fi
done

echo "== fuzzing ${targets[*]} for ${seconds} s each, ${jobs} at once"
running=0
for t in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  ( fuzz/run.sh "$t" "$seconds" "$dir" >"$dir/logs/$t.log" 2>&1; echo $? >"$dir/logs/$t.rc" ) &
  running=$((running + 1))
done
wait

failed=0
printf '%-16s %14s %10s  %s\n' target executions exec/s result
for t in "${targets[@]}"; do
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/logs/$t.log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$dir/logs/$t.log" | tail -1)
  if [ "$(cat "$dir/logs/$t.rc")" = 0 ]; then
    result=ok
  else
    result="FAILED (see $dir/logs/$t.log)"
    failed=1
  fi
  printf '%-16s %14s %10s  %s\n' "$t" "${runs:-?}" "${speed:-?}" "$result"
done
exit $failed
