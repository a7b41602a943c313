#!/usr/bin/env bash
# Builds everything and runs every test: the debug build, then the whole suite
# again under AddressSanitizer, UBSan and LeakSanitizer.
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
