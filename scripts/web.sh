#!/usr/bin/env bash
# The game in a web browser.
#
#   scripts/web.sh [--port N]   builds the page into build/web/ and serves it on
#                               127.0.0.1 (port 8000; Ctrl-C stops)
#   scripts/web.sh --test       builds, serves on a free port and plays it in
#                               headless Chromium (tests/web/run_web_tests.py);
#                               the last line says "N passed, N failed"
#
# Like the other scripts it installs what it needs with apt-get: Debian's
# emscripten (with node-acorn for its JavaScript optimiser), fonttools (the
# text font's subset), pugixml's source package (compiled to wasm), and for
# --test chromium and python3-websocket. The pictures, sounds and stages are
# the native build's (the release preset's assets target).
set -euo pipefail
cd "$(dirname "$0")/.."

test_mode=0
port=8000
while [ $# -gt 0 ]; do
  case $1 in
    --test) test_mode=1 ;;
    --port) port=$2; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see scripts/web.sh --help)" >&2; exit 2 ;;
  esac
  shift
done

scripts/setup.sh
packages=(emscripten node-acorn fonttools openjdk-17-jdk-headless libstb-dev dpkg-dev)
if [ "$test_mode" = 1 ]; then packages+=(chromium python3-websocket); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "web.sh: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# pugixml's source, from Debian's source archive for the release this machine
# runs, through a list of our own (the system's apt sources are left alone).
deps=build/web-deps
pugixml_src=$(ls -d "$deps"/pugixml-*/ 2>/dev/null | head -1 || true)
if [ -z "$pugixml_src" ] || [ ! -f "$pugixml_src/src/pugixml.cpp" ]; then
  mkdir -p "$deps/apt/lists/partial"
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "deb-src http://deb.debian.org/debian $codename main" > "$deps/apt/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$PWD/$deps/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
            -o "Dir::State::Lists=$PWD/$deps/apt/lists" -o APT::Sandbox::User=root)
  echo "web.sh: fetching pugixml's source package"
  apt-get "${apt_opts[@]}" update -qq
  (cd "$deps" && apt-get "${apt_opts[@]}" source -qq pugixml >/dev/null)
  pugixml_src=$(ls -d "$deps"/pugixml-*/ | head -1)
fi

# The native asset tree (pictures, sounds, stage files, number font); the
# tests also compare every dump with the desktop runner's, so they build it.
native_targets=(assets)
if [ "$test_mode" = 1 ]; then native_targets+=(slidora); fi
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target "${native_targets[@]}"

# emscripten's JavaScript optimiser finds acorn through Debian's node folder.
export NODE_PATH=/usr/share/nodejs
cmake --preset web -DSLIDORA_PUGIXML_SOURCE="$PWD/${pugixml_src%/}" \
      -DSLIDORA_WEB_ASSETS="$PWD/build/release/assets" -DSLIDORA_WEB_OUT="$PWD/build/web" >/dev/null
cmake --build --preset web -j "$(nproc)"

if [ "$test_mode" = 1 ]; then
  exec /usr/bin/python3 tests/web/run_web_tests.py --page build/web --runner build/release/runner/slidora \
       --assets build/release/assets --out build/web-test
fi
exec python3 web/serve.py build/web --port "$port" --quiet
