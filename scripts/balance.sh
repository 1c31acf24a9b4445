#!/usr/bin/env bash
# The balance table: the bot plays each level from FIRST to LAST at skills 1.0 and 0.6 with a few seeds,
# one first attempt per run (no ads are filled, so no continue is offered), and the table gives per level
# the clear rate at each skill, the mean time of a clear and the most common failure. Levels the perfect
# bot fails, or whose clears take far longer than their neighbours', are marked.
#
#   scripts/balance.sh [FIRST] [LAST] [SEEDS]      (default levels 0 to 49, 3 seeds)
#
# Builds build/zandor (Release, as scripts/play.sh does; ZANDOR_BALANCE_BUILD names another build folder)
# and runs ZANDOR_BALANCE_JOBS (default 3) games at once; each run is capped at 2 minutes of simulated time.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
first="${1:-0}"
last="${2:-49}"
seeds="${3:-3}"
jobs="${ZANDOR_BALANCE_JOBS:-3}"
build="$(realpath -m "${ZANDOR_BALANCE_BUILD:-$top/build}")"
[[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ && "$seeds" =~ ^[1-9][0-9]*$ && "$first" -le "$last" && "$last" -le 9998 ]] ||
  { echo "usage: $0 [FIRST] [LAST] [SEEDS]   (levels 0 to 9998, FIRST <= LAST, SEEDS >= 1)" >&2; exit 2; }

"$top/scripts/install-deps.sh" >/dev/null
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_TESTS=OFF -DZANDOR_BENCH=OFF >/dev/null
cmake --build "$build" --target zandor -j "$jobs" >/dev/null

runs="$(mktemp -d)"
trap 'rm -rf "$runs"' EXIT
export ZANDOR_SIMULATED_ADS="*:fill=0" ALSOFT_DRIVERS=null
for level in $(seq "$first" "$last"); do
  for skill in 1.0 0.6; do
    for seed in $(seq 1 "$seeds"); do echo "$level $skill $seed"; done
  done
done | xargs -P "$jobs" -L 1 sh -c '
  name="$2-$3-$4"
  "$0/zandor" --headless --bot --bot-skill "$3" --seed "$4" --level "$2" --levels 1 --frames 7200 \
    --data-dir "$1/$name" --report "$1/$name.json" >/dev/null 2>&1 || true
  rm -rf "$1/$name"' "$build" "$runs"

python3 - "$runs" "$first" "$last" "$seeds" <<'PY'
import collections, json, os, statistics, sys
runs, first, last, seeds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
rows, wall, simulated = {}, 0.0, 0.0
for level in range(first, last + 1):
    clears = {"1.0": 0, "0.6": 0}
    times, failures, unfinished = [], collections.Counter(), 0
    for skill in clears:
        for seed in range(1, seeds + 1):
            path = os.path.join(runs, f"{level}-{skill}-{seed}.json")
            report = json.load(open(path)) if os.path.exists(path) else None
            if report:
                wall += report["wallSeconds"]
                simulated += report["simulatedSecondsRun"]
            entries = report["entries"] if report else []
            if not entries:
                unfinished += 1
                failures["no result in 2 min"] += 1
                continue
            e = entries[0]
            if e["result"] == "clear":
                clears[skill] += 1
                times.append(e["simulatedSeconds"])
            else:
                failures[e["failureType"]] += 1
    rows[level] = (clears, times, failures)
means = {l: statistics.mean(r[1]) for l, r in rows.items() if r[1]}
print(f"| level | clears at 1.0 | clears at 0.6 | mean clear time (s) | most common failure | |")
print(f"|---:|---:|---:|---:|---|---|")
for level, (clears, times, failures) in rows.items():
    marks = []
    if clears["1.0"] < seeds:
        marks.append("the perfect bot fails")
    near = [means[l] for l in range(level - 2, level + 3) if l != level and l in means]
    if level in means and near and means[level] > 1.5 * statistics.median(near):
        marks.append("far longer than its neighbours")
    mean = f"{means[level]:.1f}" if level in means else "-"
    common = failures.most_common(1)
    failure = f"{common[0][0]} ({common[0][1]})" if common else "-"
    print(f"| {level} | {clears['1.0']}/{seeds} | {clears['0.6']}/{seeds} | {mean} | {failure} | {'; '.join(marks)} |")
if wall > 0:
    print(f"\n{simulated:.0f} s of play simulated in {wall:.0f} s of wall time summed over the runs "
          f"({simulated / wall:.0f} times real time per run, start-up included).")
PY
