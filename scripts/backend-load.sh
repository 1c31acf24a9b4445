#!/usr/bin/env bash
# Load test of zandor-backend on PostgreSQL: 1, 2 and 4 instances on one throwaway database (made in a
# temporary folder, with PostgreSQL's durable defaults, removed at the end), loopback only. For each it
# prints requests per second, the 50th and 99th percentile latency, and the check that every acknowledged
# update is in the database and no device has two accounts; it exits non-zero if that check fails.
#
#   scripts/backend-load.sh [DEVICES] [SECONDS]      (default 64 devices, 10 s per configuration)
#
# Builds zandor-backend and bench/backend/backend_load optimised in build-bench/. Each instance runs
# 2 worker threads and 4 database connections (ZANDOR_LOAD_THREADS, ZANDOR_LOAD_CONNECTIONS).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZANDOR_BENCH_BUILD:-$top/build-bench}"

if [ "${1:-}" != --inside ]; then
  devices="${1:-64}"
  seconds="${2:-10}"
  [[ "$devices" =~ ^[1-9][0-9]*$ && "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [DEVICES] [SECONDS]" >&2; exit 2; }
  "$top/scripts/install-deps.sh"
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_TESTS=OFF >/dev/null
  cmake --build "$build" --target zandor-backend backend_load -j "${ZANDOR_BUILD_JOBS:-3}" | grep -E "error|FAILED" && exit 1
  # ZANDOR_LOAD_DURABLE=0 runs PostgreSQL without fsync, to see what the instances hold when the disk is no limit.
  export ZANDOR_TEST_PG_DURABLE="${ZANDOR_LOAD_DURABLE:-1}"
  exec "$top/tests/platform/backend/with-postgres.sh" "$0" --inside "$devices" "$seconds"
fi

devices="$2"
seconds="$3"
threads="${ZANDOR_LOAD_THREADS:-2}"
connections="${ZANDOR_LOAD_CONNECTIONS:-4}"
logs="$(mktemp -d)"
pids=()
stop_instances() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap 'stop_instances; rm -rf "$logs"' EXIT

durability="fsync on"
[ "${ZANDOR_TEST_PG_DURABLE:-0}" = 1 ] || durability="fsync off"
echo "machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'); $devices devices," \
     "$seconds s per configuration; each instance $threads worker threads, $connections database connections; PostgreSQL $durability"
failed=0
for n in 1 2 4; do
  urls=()
  for i in $(seq 1 "$n"); do
    "$build/zandor-backend" --port 0 --database "$ZANDOR_TEST_POSTGRES" --quiet --threads "$threads" \
      --connections "$connections" --accounts-per-address 0 --max-clients 2048 --max-clients-per-address 0 \
      >"$logs/instance-$n-$i.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 1 100); do
      grep -q "listening on" "$logs/instance-$n-$i.log" && break
      sleep 0.05
    done
    url="$(sed -n 's/.*listening on \(http:[^ ]*\).*/\1/p' "$logs/instance-$n-$i.log")"
    [ -n "$url" ] || { cat "$logs/instance-$n-$i.log"; exit 1; }
    urls+=("$url")
  done
  label="$n instance"
  [ "$n" -gt 1 ] && label="${label}s"
  "$build/bench/backend/backend_load" --urls "$(IFS=,; echo "${urls[*]}")" --database "$ZANDOR_TEST_POSTGRES" \
    --devices "$devices" --seconds "$seconds" --label "$label" || failed=1
  stop_instances
done
exit "$failed"
