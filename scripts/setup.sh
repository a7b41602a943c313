#!/usr/bin/env bash
# Installs every Debian package that building, testing, making the assets and
# running the game need. Idempotent: when everything is present it prints
# nothing and touches nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config git
  clang libclang-rt-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev libstb-dev libdeflate-dev
  openjdk-17-jdk-headless
  librsvg2-bin sox
  fonts-noto-cjk fonts-dejavu-core fontconfig
  xvfb xauth xdotool
  python3
  nlohmann-json3-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
