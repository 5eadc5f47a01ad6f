#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy over every C++ source of the tree
# that the build in BUILD_DIR (default build) compiles, all cores in parallel. Any
# finding fails the script (the configuration makes every warning an error). Without
# clang-tidy installed it says so and succeeds.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
if ! command -v run-clang-tidy >/dev/null || ! command -v clang-tidy >/dev/null; then
  echo "clang-tidy: not installed, skipped"
  exit 0
fi
if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "clang-tidy: no $build_dir/compile_commands.json (configure first)" >&2
  exit 1
fi

mapfile -t files < <(find app colormap dialogs glview grid plot render tests bench examples -name '*.cpp' | sort)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# The file arguments are regular expressions over the compile database; anchor each.
if run-clang-tidy -quiet -p "$build_dir" -j "${TIDY_JOBS:-$(nproc)}" \
  "${files[@]/#/^$PWD/}" >"$log" 2>&1; then
  echo "clang-tidy: ${#files[@]} files clean"
else
  grep -v -e '^[0-9]* warnings\? generated\.' -e '^clang-tidy-[0-9]* ' -e '^Suppressed' \
    -e '^Use -header-filter' -e '^$' "$log" >&2 || true
  echo "clang-tidy: findings above" >&2
  exit 1
fi
