#!/usr/bin/env bash
# Builds everything and runs every test: the debug build, then the whole suite
# again under AddressSanitizer, UBSan and LeakSanitizer, then each parser's
# fuzz target for a few seconds (scripts/fuzz.sh runs them for longer).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)

run_suite() {
  local preset=$1
  echo "== ${preset}: configure and build"
  cmake --preset "${preset}" >/dev/null
  cmake --build --preset "${preset}" -j "${jobs}"
  echo "== ${preset}: tests"
  ctest --preset "${preset}" -j "${jobs}"
}

run_suite dev
if [ "${SLIDORA_SKIP_ASAN:-0}" != "1" ]; then
  run_suite asan
fi
if [ "${SLIDORA_SKIP_FUZZ:-0}" != "1" ]; then
  run_suite fuzz
fi
