#!/usr/bin/env bash
# Installs what is missing, builds, and opens the viewer on the bundled example
# (or on the file given) as a coloured surface.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec ./build/app/psiview --palette 3 --plot 2 "${1:-examples/oscillator-header.dat}"
