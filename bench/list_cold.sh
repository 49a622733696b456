#!/usr/bin/env bash
# The declarant list's first open in a new process against the statement it
# sends, run bare in a new process of its own, alternately, several times
# for each size: up to the first page painted against the statement stepped
# as far as the records the list reads before it, and up to the whole result read (count shown) against
# the statement stepped to its end, read by the usual column calls ("bare")
# and as the list's snapshot reads it ("lean"). The list's process also
# builds its window and opens the reference database before it loads; its
# load alone (the total less that set-up) is shown beside the total. Prints
# each run, the medians and their ratios. The database files stay in the
# system's file cache between runs (dropping it needs rights the benchmark
# does not ask for): "cold" is the process, its connections and SQLite's
# page cache.
# Usage: bench/list_cold.sh [runs=5] [sizes="1000 10000 100000 1000000"]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
sizes=${2:-"1000 10000 100000 1000000"}
bench=build-bench/bench/bench_listcontrol
[ -x "$bench" ] || { echo "build the benchmarks first (README)" >&2; exit 1; }
sql=$(mktemp)
trap 'rm -f "$sql"' EXIT
. bench/medianas.sh
echo "load: $(uptime | sed 's/.*load average: //')"
for n in $sizes; do
  "$bench" --cold capture "$n" "$sql"
  firsts=() firstloads=() barefirsts=() lists=() listloads=() bares=() leans=()
  for ((i = 1; i <= runs; i++)); do
    read -r t s < <("$bench" --cold first "$n")
    firsts+=("$t") firstloads+=("$(awk -v t="$t" -v s="$s" 'BEGIN {print t - s}')")
    barefirsts+=("$("$bench" --cold barefirst "$n" "$sql")")
    read -r t s < <("$bench" --cold list "$n")
    lists+=("$t") listloads+=("$(awk -v t="$t" -v s="$s" 'BEGIN {print t - s}')")
    bares+=("$("$bench" --cold bare "$n" "$sql")")
    leans+=("$("$bench" --cold lean "$n" "$sql")")
    echo "records $n run $i: first page ${firsts[-1]} ms (load ${firstloads[-1]}, bare ${barefirsts[-1]} ms)," \
      "whole ${lists[-1]} ms (load ${listloads[-1]}, bare ${bares[-1]} ms, lean ${leans[-1]} ms)"
  done
  f=$(median "${firsts[@]}") fl=$(median "${firstloads[@]}") bf=$(median "${barefirsts[@]}")
  l=$(median "${lists[@]}") ll=$(median "${listloads[@]}") b=$(median "${bares[@]}") le=$(median "${leans[@]}")
  echo "records $n: median first page $f ms (load $fl), bare $bf ms, ratio $(ratio "$f" "$bf");" \
    "whole $l ms (load $ll), bare $b ms, lean $le ms, ratio $(ratio "$l" "$b") (load $(ratio "$ll" "$b"));" \
    "against lean $(ratio "$l" "$le") (load $(ratio "$ll" "$le"))"
done
echo "load: $(uptime | sed 's/.*load average: //')"
