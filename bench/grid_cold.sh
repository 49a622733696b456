#!/usr/bin/env bash
# The returns list's grid loaded once in a new process against its own
# statement run bare in a new process, alternately, several times for each
# size: up to the first rows painted against the statement stepped as far as
# the grid's first read, and up to the whole result read between events
# against the statement stepped to its end. Prints each pair, the medians and
# their ratios. "cold" is the process, its connection and SQLite's page
# cache; the database files stay in the system's file cache between runs
# (dropping it needs rights the benchmark does not ask for).
# Usage: bench/grid_cold.sh [runs=5] [scope=1: the declarant's returns, 0: every return]
#        [declarants="2 20 200 2000"] (500 returns each)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
scope=${2:-1}
sizes=${3:-"2 20 200 2000"}
bench=build-bench/bench/bench_grid
[ -x "$bench" ] || { echo "build the benchmarks first (README)" >&2; exit 1; }
. bench/medianas.sh
echo "load: $(uptime | sed 's/.*load average: //')"
for d in $sizes; do
  firsts=() barefirsts=() wholes=() bares=()
  for ((i = 1; i <= runs; i++)); do
    firsts+=("$("$bench" --cold first "$d" "$scope" 2>/dev/null)")
    barefirsts+=("$("$bench" --cold barefirst "$d" "$scope" 2>/dev/null)")
    wholes+=("$("$bench" --cold whole "$d" "$scope" 2>/dev/null)")
    bares+=("$("$bench" --cold bare "$d" "$scope" 2>/dev/null)")
    echo "returns $((d * 500)) run $i: first rows ${firsts[-1]} ms (bare ${barefirsts[-1]} ms)," \
      "whole ${wholes[-1]} ms (bare ${bares[-1]} ms)"
  done
  f=$(median "${firsts[@]}") bf=$(median "${barefirsts[@]}") w=$(median "${wholes[@]}") b=$(median "${bares[@]}")
  echo "returns $((d * 500)) scope $scope: median first rows $f ms, bare $bf ms, ratio $(ratio "$f" "$bf");" \
    "whole $w ms, bare $b ms, ratio $(ratio "$w" "$b")"
done
echo "load: $(uptime | sed 's/.*load average: //')"
