#!/usr/bin/env bash
# The declarant window opened from the menu, once per new process, against
# the statement it sent run bare in a new process of its own (a new
# connection), alternately, several times for each size and order: up to
# the first rows painted against the statement stepped as far as the list's
# first read, and up to the count shown against the statement stepped to
# its end; with the longest turn of the event loop while the rest was read
# (wall time, and the processor time the program's thread used in it, which
# leaves out the time a loaded machine gave to other programs).
# Timed from the menu: the program's start is not in the figures. The
# database files stay in the system's file cache between runs (dropping it
# needs rights the benchmark does not ask for): "cold" is the process, its
# connections and SQLite's page cache.
# Usage: bench/declarant_window_cold.sh [runs=5] [sizes="1000 10000 100000 1000000"] [orders="0 1 2 ... 9"]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
sizes=${2:-"1000 10000 100000 1000000"}
orders=${3:-"0 1 2 3 4 5 6 7 8 9"}
bench=build-bench/bench/bench_declarants
[ -x "$bench" ] || { echo "build the benchmarks first (README)" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
sql=$(mktemp)
trap 'rm -f "$sql"' EXIT
. bench/medianas.sh
# What the machine alone takes from a thread that never yields (largest gap
# between two reads of the clock, wall and processor time, gaps over 10 ms).
machine() { echo "load: $(uptime | sed 's/.*load average: //'); machine over 10 s: largest gap $("$bench" --machine 10 2>/dev/null | awk '{print $1 " ms wall, " $2 " ms processor time, " $3 " gaps over 10 ms"}')"; }
machine
for n in $sizes; do
  "$bench" --generate "$n" >/dev/null
  for o in $orders; do
    firsts=() wholes=() stalls=() cpus=() barefirsts=() bares=()
    for ((i = 1; i <= runs; i++)); do
      read -r f w s c _ < <("$bench" --cold window "$n" "$o" "$sql" 2>/dev/null)
      firsts+=("$f") wholes+=("$w") stalls+=("$s") cpus+=("$c")
      barefirsts+=("$("$bench" --cold barefirst "$n" "$sql" 2>/dev/null)")
      bares+=("$("$bench" --cold bare "$n" "$sql" 2>/dev/null)")
    done
    f=$(median "${firsts[@]}") w=$(median "${wholes[@]}") s=$(median "${stalls[@]}")
    bf=$(median "${barefirsts[@]}") b=$(median "${bares[@]}")
    maxs=$(printf '%s\n' "${stalls[@]}" | sort -g | tail -1)
    maxc=$(printf '%s\n' "${cpus[@]}" | sort -g | tail -1)
    echo "records $n order $o ($(sed 's/.* order by //' "$sql")): first rows $f ms, bare $bf ms, ratio $(ratio "$f" "$bf");" \
      "whole $w ms, bare $b ms, ratio $(ratio "$w" "$b"); stall median $s ms, max $maxs ms (processor time of the longest turn: max $maxc ms)"
  done
done
machine
