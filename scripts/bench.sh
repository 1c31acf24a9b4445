#!/usr/bin/env bash
# Builds the benchmarks in Release, runs every one pinned to one core and prints the figures that matter
# against their targets. Figures are measured on this machine at this moment: on a shared or busy machine
# run it twice and compare the ratios, which hold up better than the times.
#
#   scripts/bench.sh                  ZANDOR_BENCH_CORE=N picks the core (default 2),
#                                     ZANDOR_BENCH_BUILD=DIR the build folder (default build-bench)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZANDOR_BENCH_BUILD:-$top/build-bench}"
core="${ZANDOR_BENCH_CORE:-2}"
jobs="${ZANDOR_BUILD_JOBS:-3}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANDOR_TESTS=OFF > /dev/null
cmake --build "$build" -j "$jobs" > /dev/null
pin=(taskset -c "$core")
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export ALSOFT_DRIVERS=null

echo "== bench_physics (medians of 5)"
"${pin[@]}" "$build/bench/physics/bench_physics" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true | tee "$out/physics"
echo "== bench_course"
"${pin[@]}" "$build/bench/course/bench_course" 2> /dev/null | tee "$out/course"
echo "== render_bench (null server; the GL one needs a display)"
"${pin[@]}" "$build/bench/render/render_bench" --benchmark_filter='Headless|Interface' 2> /dev/null \
  | tee "$out/render"
echo "== bench_busy_frame"
"${pin[@]}" "$build/bench/game/bench_busy_frame" 3600 3 2> /dev/null | tee "$out/busy"
echo "== the program, headless"
seconds() { # "wall cpu" seconds of a command, pinned; cpu is every thread's user + system time
  local TIMEFORMAT='%R %U %S' t
  t=$( { time "${pin[@]}" "$@" > /dev/null 2>&1; } 2>&1 )
  echo "$t" | awk '{printf "%.3f %.3f\n", $1, $2 + $3}'
}
data="$out/data"
read -r play playCpu < <(seconds "$build/zandor" --headless --frames 18000 --seed 7 --touch down@1.0 \
  --data-dir "$data/play")
read -r bot botCpu < <(seconds "$build/zandor" --headless --frames 18000 --seed 7 --bot --data-dir "$data/bot")
echo "18000 frames, finger down: $play s ($playCpu s CPU); the bot: $bot s ($botCpu s CPU)"
read -r levels levelsCpu < <(seconds "$build/zandor" --headless --bot --levels 10 --seed 1 \
  --report "$out/levels.json" --data-dir "$data/levels")
# Simulated seconds against the report's wall seconds, and against the CPU the run took.
speed=$(python3 -c "import json, sys; r = json.load(open(sys.argv[1])); print('%.1f %.1f %d' % (
    r['simulatedSecondsRun'] / r['wallSeconds'], r['simulatedSecondsRun'] / float(sys.argv[2]), len(r['entries'])))" \
  "$out/levels.json" "$levelsCpu")
read -r botSpeed botCpuSpeed botResults <<< "$speed"
echo "the bot, --levels 10 --seed 1: $botResults results, $levels s wall, $levelsCpu s CPU;" \
  "${botSpeed}x real time by the report's wall seconds, ${botCpuSpeed}x by CPU time"
# The frame costs of real play: a finger held from the start stops time in the first level's lesson.
"${pin[@]}" "$build/zandor" --headless --bot --levels 10 --seed 1 --stats \
  --data-dir "$data/stats" 2> /dev/null | sed -n '/frame CPU time/,$p'

# The figures against their targets.
value() { grep -o "$2=[0-9.e+-]*" "$1" | head -1 | cut -d= -f2; }
ratio() { grep "$2 / BM_StepBulletDirect" "$1" | awk '{print $NF}'; }
check() { # name, value, comparison, target, unit
  local verdict
  verdict=$(awk -v v="$2" -v t="$4" -v op="$3" 'BEGIN { ok = (op == "<=") ? (v <= t) : (v >= t); print ok ? "met" : "NOT met" }')
  printf '%-44s %12s %s %-10s %s\n' "$1" "$2$5" "$3" "$4$5" "$verdict"
}
median=$(awk '/busy frame/ {getline; print $2}' "$out/busy")
# p99 over the median of a kind of frame, from the busy bench's line naming it.
vs_median() { grep "$1" "$out/busy" | grep -o "= [0-9.]* x the median" | head -1 | awk '{print $2}' || true; }
floor=$(vs_median "frames laying a floor")
echo
echo "== against the targets"
check "physics layer / raw Bullet" "$(ratio "$out/physics" BM_StepThroughEngine)" "<=" 1.05 ""
check "physics server / raw Bullet" "$(ratio "$out/physics" BM_StepThroughServer)" "<=" 1.05 ""
check "allocations, steady driven course frame" "$(value "$out/course" 'DrivenCourseFrame.*allocs/frame' || true)" "<=" 0 ""
check "allocations, interface repaint" "$(grep InterfaceRepaint "$out/render" | grep -o 'allocs_per_frame=[0-9.e+-]*' | cut -d= -f2)" "<=" 0 ""
check "busy frame median (logic + physics)" "$median" "<=" 0.5 " ms"
if [ -n "$floor" ]; then
  check "floor frames p99 / busy median" "$floor" "<=" 1.5 ""
  # Where that figure comes from: the goal's frame lays twenty-one floors at once; the frame after a floor
  # plants its scenery; and driving frames near floors, which do neither, are the floor it cannot go under.
  printf '  %-42s %12s\n' "floor frames but the goal's" "$(vs_median "the others")" \
    "the frames after them (planting)" "$(vs_median "the frame after each")" \
    "driving frames near them, laying nothing" "$(vs_median "driving frames near floors")"
else
  printf '%-44s %12s\n' "floor frames p99 / busy median" "no floor laid in the busy runs"
fi
# The finger-down run spends most of its frames in the first level's lesson, where time stands still:
# it shows the cost of a frame that simulates nothing; the bot's run is the one that plays.
check "18000 headless frames, finger down" "$play" "<=" 1 " s"
check "18000 headless frames, finger down (CPU)" "$playCpu" "<=" 1 " s"
check "18000 headless frames, the bot" "$bot" "<=" 1 " s"
check "the bot's 10 levels, times real time (wall)" "$botSpeed" ">=" 300 "x"
check "the bot's 10 levels, times real time (CPU)" "$botCpuSpeed" ">=" 300 "x"
