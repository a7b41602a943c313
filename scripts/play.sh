#!/usr/bin/env bash
# Builds the game and starts it in a window (extra arguments go to the runner).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target slidora assets
runner=build/release/runner/slidora
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<MSG
There is no display here (DISPLAY is not set), so the game cannot open a window.
Run it headless instead, with a script and a virtual clock, for example:

  $runner --play 0 1 --headless --script runner/examples/play.script --out /tmp/slidora

which writes the screenshots and scene dumps the script asks for into /tmp/slidora.
Or start a virtual display:  xvfb-run -s '-screen 0 1280x1024x24' scripts/play.sh
MSG
  exit 1
fi
exec "$runner" "$@"
