#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; headless under Xvfb when
# there is no display. Then the hardening checks: clang-tidy over the tree (when
# installed), a smoke test of the built program,
# the whole suite again in a sanitizer build, and short fuzz runs of the parsers.
# PSIVIEW_QUICK=1 stops after the first test run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh

# A drawing or GUI test that gets no GL context fails here instead of skipping.
export PSIVIEW_REQUIRE_GL=1

run_headless() {
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
  fi
}

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run_headless ctest --test-dir build --output-on-failure -j "$(nproc)" 2>&1 | tee "$logs/tests.log"

if [ "${PSIVIEW_QUICK:-0}" = 1 ]; then
  exit 0
fi
bash scripts/clang-tidy.sh
PSIVIEW=build/app/psiview bash scripts/smoke.sh
bash scripts/test-sanitize.sh 2>&1 | tee "$logs/sanitize.log"
bash scripts/fuzz-ci.sh

# One closing count over both test runs (every step above stops the script on a failure).
total=0
for log in "$logs/tests.log" "$logs/sanitize.log"; do
  n=$(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
  total=$((total + ${n:-0}))
done
echo "all: $total passed, 0 failed"
