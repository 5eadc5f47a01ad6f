#!/usr/bin/env bash
# Installs the Debian packages psiview needs to build, run and test, skipping those
# already present. Works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6opengl6-dev
  libglu1-mesa-dev libgl-dev libegl-dev libgl1-mesa-dri
  libfast-float-dev libgtest-dev libbenchmark-dev
  xvfb xauth fonts-liberation2
  clang libclang-rt-14-dev clang-tidy
  xdotool imagemagick x11-utils openbox libx11-dev
  libgl2ps-dev poppler-utils libxml2-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
