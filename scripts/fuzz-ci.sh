#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a short while
# (FUZZ_SECONDS, default 20) in parallel, seeded from the test fixtures, so that a
# regression in a parser shows. Fails when any fuzzer reports a finding; the
# crashing input is left in BUILD_DIR/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-20}

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DPSIVIEW_FUZZ=ON -DPSIVIEW_BUILD_TESTS=OFF -DPSIVIEW_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target fuzzers

bash scripts/fuzz-seeds.sh "$build_dir/seeds"
mkdir -p "$build_dir/findings"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
names=()
for name in fuzz_header_scan fuzz_grid_line fuzz_grid_par fuzz_value_loader; do
  corpus="$build_dir/corpus/$name"
  mkdir -p "$corpus"
  "$build_dir/fuzz/$name" "$corpus" "$build_dir/seeds/$name" \
    -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build_dir/findings/$name-" -print_final_stats=1 \
    >"$build_dir/findings/$name.log" 2>&1 &
  pids+=($!)
  names+=("$name")
done

status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz-ci: ${names[$i]}: $(grep -E '^(stat::number_of_executed_units|#[0-9]+.*DONE)' \
      "$build_dir/findings/${names[$i]}.log" | tail -1)"
  else
    echo "fuzz-ci: ${names[$i]} FAILED; log: $build_dir/findings/${names[$i]}.log" >&2
    tail -40 "$build_dir/findings/${names[$i]}.log" >&2
    status=1
  fi
done
exit $status
