#!/usr/bin/env bash
# Builds psiview with AddressSanitizer and UndefinedBehaviorSanitizer in BUILD_DIR
# (default build-asan) and runs the whole test suite once in it under Xvfb. Any
# report (a memory error, undefined behaviour, a leak not listed in
# tests/sanitize/lsan.supp) fails the test that made it, and so this script. Then the
# smoke test runs the sanitized program itself.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build_dir=${BUILD_DIR:-build-asan}
export PSIVIEW_REQUIRE_GL=1 # no drawing test may pass by skipping

# Every test program is started through the preload wrapper (see its header).
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPSIVIEW_SANITIZE=ON \
  -DPSIVIEW_BUILD_BENCH=OFF -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tests/sanitize/preload-gl-driver.sh" \
  >/dev/null
cmake --build "$build_dir"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
xvfb-run -a -s "-screen 0 1920x1080x24" \
  ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 900

# The real program too: a sanitizer report, a leak at exit included, fails its exit status.
PSIVIEW=$build_dir/app/psiview PSIVIEW_WRAPPER=$root/tests/sanitize/preload-gl-driver.sh \
  bash scripts/smoke.sh
