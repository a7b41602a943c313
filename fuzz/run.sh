#!/usr/bin/env bash
# run.sh NAME SECONDS DIR [libFuzzer options...]
# Runs the fuzz target NAME of the fuzz build folder DIR (build/fuzz/fuzz)
# for SECONDS over its growing corpus (DIR/corpus/NAME) and its seeds. A
# failing input is kept as DIR/artifacts/NAME/crash-* (or leak-, timeout-),
# and the run exits non-zero.
set -euo pipefail
name=$1 seconds=$2 dir=$3
shift 3
mkdir -p "$dir/corpus/$name" "$dir/artifacts/$name"
exec "$dir/fuzz_$name" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
  -dict="$dir/seeds/$name.dict" -artifact_prefix="$dir/artifacts/$name/" "$@" \
  "$dir/corpus/$name" "$dir/seeds/$name"
