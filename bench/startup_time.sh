#!/usr/bin/env bash
# Start time of the program: from the process start to the main window shown
# on the screen, over several starts of a copy of build/program (not the
# first run: the installation question would wait for the user), each
# followed by a start of an empty Qt main window timed the same way
# (bench_empty_window of the benchmark build). Prints each pair, the medians
# and their ratio, in milliseconds, with the machine's load before and
# after. Needs Xvfb and xdotool. With DEBUG=1 the program's first start
# also prints its start-up steps one by one.
# Usage: bench/startup_time.sh [starts=10] [display=:91]
set -euo pipefail
cd "$(dirname "$0")/.."
starts=${1:-10}
display=${2:-:91}
empty=build-bench/bench/bench_empty_window
[ -x build/program/QARNO06 ] || { echo "build the program first (./run.sh or ./test.sh)" >&2; exit 1; }
[ -x "$empty" ] || { echo "build the benchmarks first (README)" >&2; exit 1; }

work=$(mktemp -d)
cp -r build/program/. "$work/"
rm -f "$work/QARNO06.INI"
printf '[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nMostrar=N\r\n' > "$work/QARNO06.INI"

Xvfb "$display" -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1

# Milliseconds from the start of a program to its window titled "Orvandia - ...".
time_start() {
  local begin end
  begin=$(date +%s%N)
  DISPLAY=$display "$@" >/dev/null 2>"$work/stderr" &
  program=$!
  until DISPLAY=$display xdotool search --onlyvisible --name '^Orvandia - ' >/dev/null 2>&1; do
    kill -0 "$program" 2>/dev/null || { echo "$1 ended without a main window" >&2; exit 1; }
    sleep 0.002
  done
  end=$(date +%s%N)
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=""
  echo $(((end - begin) / 1000000))
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : int((a[NR / 2] + a[NR / 2 + 1]) / 2)}'; }

echo "load: $(uptime | sed 's/.*load average: //')"
if [ "${DEBUG:-0}" = 1 ]; then
  time_start "$work/QARNO06" DEBUG >/dev/null
  grep '^arranque' "$work/stderr" || true
fi
times=() empties=()
for ((i = 1; i <= starts; i++)); do
  times+=("$(time_start "$work/QARNO06")")
  empties+=("$(time_start "$empty")")
  echo "start $i: program ${times[-1]} ms, empty window ${empties[-1]} ms"
done
p=$(median "${times[@]}")
e=$(median "${empties[@]}")
echo "median of $starts starts: program $p ms, empty window $e ms, ratio $(awk -v p="$p" -v e="$e" 'BEGIN {printf "%.2f", p / e}')"
echo "load: $(uptime | sed 's/.*load average: //')"
