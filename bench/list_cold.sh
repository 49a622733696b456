#!/usr/bin/env bash
# The declarant list's first open in a new process against the statement it
# sends, run bare in a new process of its own, alternately, several times
# for each size: up to the first page painted against the statement stepped
# as far as one page, and up to the whole result read (count shown) against
# the statement stepped to its end. Prints each pair, the medians and their
# ratios. The database
# files stay in the system's file cache between runs (dropping it needs
# rights the benchmark does not ask for): "cold" is the process, its
# connections and SQLite's page cache.
# Usage: bench/list_cold.sh [runs=5] [sizes="1000 10000 100000 1000000"]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
sizes=${2:-"1000 10000 100000 1000000"}
bench=build-bench/bench/bench_listcontrol
[ -x "$bench" ] || { echo "build the benchmarks first (README)" >&2; exit 1; }
sql=$(mktemp)
trap 'rm -f "$sql"' EXIT
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
echo "load: $(uptime | sed 's/.*load average: //')"
for n in $sizes; do
  "$bench" --cold capture "$n" "$sql"
  firsts=() barefirsts=() lists=() bares=()
  for ((i = 1; i <= runs; i++)); do
    firsts+=("$("$bench" --cold first "$n")")
    barefirsts+=("$("$bench" --cold barefirst "$n" "$sql")")
    lists+=("$("$bench" --cold list "$n")")
    bares+=("$("$bench" --cold bare "$n" "$sql")")
    echo "records $n run $i: first page ${firsts[-1]} ms (bare ${barefirsts[-1]} ms), whole ${lists[-1]} ms (bare ${bares[-1]} ms)"
  done
  f=$(median "${firsts[@]}")
  bf=$(median "${barefirsts[@]}")
  l=$(median "${lists[@]}")
  b=$(median "${bares[@]}")
  echo "records $n: median first page $f ms, bare $bf ms, ratio $(awk -v l="$f" -v b="$bf" 'BEGIN {printf "%.2f", l / b}');" \
    "whole $l ms, bare $b ms, ratio $(awk -v l="$l" -v b="$b" 'BEGIN {printf "%.2f", l / b}')"
done
echo "load: $(uptime | sed 's/.*load average: //')"
