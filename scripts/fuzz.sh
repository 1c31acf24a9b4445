#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang and libFuzzer in build-fuzz/, compiling only the libraries
# they link, and runs every one of them:
#
#   scripts/fuzz.sh SECONDS     each target for SECONDS seconds; new inputs are kept in build-fuzz/corpus/
#   scripts/fuzz.sh --runs N    each target for exactly N inputs from a fixed seed (what CI runs)
#
# A crash, a leak, undefined behaviour, a failed check or a slow input stops that target and saves the input
# as build-fuzz/artifacts/<target>-...; the script then exits non-zero. Replay one with
# build-fuzz/fuzz/fuzz_<target> FILE. ZANDOR_FUZZ_JOBS targets run side by side (default 1) and
# ZANDOR_FUZZ_BUILD_JOBS compilers at a time (default 2).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZANDOR_FUZZ_BUILD:-$top/build-fuzz}"

usage() {
  echo "usage: $0 SECONDS | --runs N" >&2
  exit 2
}
mode=""
amount=""
case "${1:-}" in
  --runs) mode=runs; amount="${2:-}" ;;
  *) mode=time; amount="${1:-}" ;;
esac
[[ "$amount" =~ ^[1-9][0-9]*$ ]] || usage

"$top/scripts/install-deps.sh"

cmake -S "$top" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG="-O1 -g" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DZANDOR_FUZZ=ON -DZANDOR_TESTS=OFF -DZANDOR_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_targets -j "${ZANDOR_FUZZ_BUILD_JOBS:-2}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p "$build/artifacts" "$build/logs"
results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT

run_one() {
  local exe="$1" seeds="$2" dict="$3" name
  name="$(basename "$exe")"
  name="${name#fuzz_}"
  local args=(-artifact_prefix="$build/artifacts/$name-" -timeout=10 -rss_limit_mb=2048 -max_len=16384
              -print_final_stats=1)
  [ -n "$dict" ] && args+=(-dict="$dict")
  local work
  if [ "$mode" = runs ]; then
    # A fresh scratch corpus each time: the same seeds, the same seed, the same inputs.
    work="$build/ci-corpus/$name"
    rm -rf "$work"
    args+=(-seed=1 -runs="$amount")
  else
    work="$build/corpus/$name"
    args+=(-max_total_time="$amount")
  fi
  mkdir -p "$work"
  # New inputs go to the first folder, never into the seeds kept in the tree.
  if "$build/$exe" "${args[@]}" "$work" "$seeds" >"$build/logs/$name.log" 2>&1; then
    echo "$name: ok ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" |
      grep -o '[0-9]*$') inputs)" | tee "$results/$name.ok"
  else
    echo "$name: FAILED, see $build/logs/$name.log" | tee "$results/$name.failed"
    grep -E "ERROR|SUMMARY|Test unit written" "$build/logs/$name.log" | head -5 || true
  fi
}

jobs_at_once="${ZANDOR_FUZZ_JOBS:-1}"
while read -r exe seeds dict; do
  [ -n "$exe" ] || continue
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_at_once" ]; do wait -n || true; done
  run_one "$exe" "$seeds" "${dict:-}" &
done <"$build/fuzz-targets.txt"
wait
total=$(find "$results" -name '*.ok' -o -name '*.failed' | wc -l)
failed=$(find "$results" -name '*.failed' | wc -l)
echo "fuzzing: $((total - failed)) of $total targets clean"
[ "$failed" -eq 0 ]
