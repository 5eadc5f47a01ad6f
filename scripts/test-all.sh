#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; headless under Xvfb when
# there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh

run_headless() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
  fi
}

run_headless ctest --test-dir build --output-on-failure -j "$(nproc)"
