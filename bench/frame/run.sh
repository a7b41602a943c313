#!/usr/bin/env bash
# Runs bench_frame in a virtual X display of its own (Xvfb), so that the
# window allocations and the launch time are measured too, with no sound
# device. Usage: bench/frame/run.sh [BUILD_DIR] [FRAMES]  (default build/release)
# Its exit status is bench_frame's: 1 when a screen misses its goal.
set -euo pipefail
build="${1:-build/release}"
frames="${2:-3000}"
bench="$build/bench/frame/bench_frame"
[ -x "$bench" ] || { echo "run.sh: no $bench (cmake --build --preset release)" >&2; exit 2; }

# A display number nobody uses.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

status=0
DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$bench" "$frames" || status=$?
exit "$status"
