#!/usr/bin/env bash
# Makes sure the Debian packages the game builds with are present.
# As root it installs what is missing; otherwise it prints the exact command and fails.
# --web adds what the web build and its browser test need.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config ccache clang libclang-rt-dev python3
  libbullet-dev libsdl2-dev libgles-dev libegl-dev
  nlohmann-json3-dev libboost-dev libstb-dev libcurl4-openssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
)
# package:command; a command already on PATH from elsewhere (node's own npm) will do.
WEB_PACKAGES=(emscripten:emcc dpkg-dev:dpkg-source chromium:chromium npm:npm)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${1:-}" = --web ]; then
  for pc in "${WEB_PACKAGES[@]}"; do
    command -v "${pc#*:}" >/dev/null || missing+=("${pc%%:*}")
  done
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Some packages the build needs are missing. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
