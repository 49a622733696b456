#!/usr/bin/env bash
# The return editor's page moves in new processes: each run starts the
# program, opens the stored model-300 return and walks its chain once
# (Siguiente to the last page, Anterior back to the first), timing each move
# from the click to the next page painted; each is followed by a run of the
# baseline in a new process of its own (the return stored, then the same
# pages built, loaded and painted alone). Prints the median of every move
# and of the first one, which carries the process's first page.
# Usage: bench/editor_cold.sh [runs=7]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}
bench=build-bench/bench/bench_editor
[ -x "$bench" ] || { echo "build the benchmarks first (README)" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
. bench/medianas.sh
echo "load: $(uptime | sed 's/.*load average: //')"
moves=() firsts=() bases=() basefirsts=()
for ((i = 1; i <= runs; i++)); do
  read -r -a m < <("$bench" --cold walk 2>/dev/null)
  read -r -a b < <("$bench" --cold page 2>/dev/null)
  moves+=("${m[@]}") bases+=("${b[@]}")
  firsts+=("${m[0]}") basefirsts+=("${b[0]}")
done
mm=$(median "${moves[@]}") bm=$(median "${bases[@]}")
mf=$(median "${firsts[@]}") bf=$(median "${basefirsts[@]}")
maxm=$(printf '%s\n' "${moves[@]}" | sort -g | tail -1)
echo "moves: median $mm ms, max $maxm ms; baseline median $bm ms, ratio $(ratio "$mm" "$bm")"
echo "first move of a process: median $mf ms; baseline $bf ms, ratio $(ratio "$mf" "$bf")"
echo "load: $(uptime | sed 's/.*load average: //')"
