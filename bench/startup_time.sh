#!/usr/bin/env bash
# Start time of the program: from the process start to the main window shown
# on the screen, over several starts of a copy of build/program (not the
# first run: the installation question would wait for the user), each
# followed by a start of an empty Qt main window timed the same way
# (bench_empty_window of the benchmark build). Prints each pair, the medians
# and their ratio, in milliseconds, with the machine's load before and
# after. Needs Xvfb, xev and xprop. With DEBUG=1 the program first starts as
# many times with its debug trace and the median, least and greatest time of
# each start-up step are printed, then the dynamic linker's own figures for
# the program and the empty window (LD_DEBUG=statistics, before main).
# Both are started on the same display, with no window manager, and both end
# at the same point: the first window titled "Orvandia - ..." mapped. With
# BEFORE=<program folder of an earlier build> each start is also followed by
# a start of that build (on its own copy, set up the same way), so that a
# change is measured against what it replaces in the same run. PROGRAM=<program
# folder> times another build than build/program (say build-bench/program,
# the Release build of the benchmarks, which the figures should come from).
# Usage: [PROGRAM=folder] [BEFORE=folder] [EMPTY=empty window program] bench/startup_time.sh [starts=10]
set -euo pipefail
cd "$(dirname "$0")/.."
starts=${1:-10}
empty=${EMPTY:-build-bench/bench/bench_empty_window}
program_dir=${PROGRAM:-build/program}
[ -x "$program_dir/QARNO06" ] || { echo "build the program first (./run.sh or ./test.sh)" >&2; exit 1; }
[ -x "$empty" ] || { echo "build the benchmarks first (README)" >&2; exit 1; }

before=${BEFORE:-}
[ -z "$before" ] || [ -x "$before/QARNO06" ] || { echo "no program in $before" >&2; exit 1; }

work=$(mktemp -d)
# A copy of a program folder that starts as a second start does.
copy_program() {
  mkdir -p "$2"
  cp -r "$1"/. "$2/"
  rm -f "$2/QARNO06.INI"
  printf '[Instalacion]\r\nPrimeraVez=N\r\nTipoInstalacion=LOCAL\r\nMostrar=N\r\n' >"$2/QARNO06.INI"
}
copy_program "$program_dir" "$work"
[ -z "$before" ] || copy_program "$before" "$work/before"

program="" watcher=""
source scripts/xserver.sh
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  [ -n "$watcher" ] && kill "$watcher" 2>/dev/null || true
  stop_x
  rm -rf "$work"
}
trap cleanup EXIT
# A display chosen by the X server, used once it answers.
mkdir -p "$work/x"
start_x_server "$work/x" 1280x800x24
display=$DISPLAY
# A real screen, whatever platform the caller set for other programs.
export QT_QPA_PLATFORM=xcb

# Milliseconds from the start of a program to the map of its window titled
# "Orvandia - ...". The map is told by the X server itself (xev listening on
# the root window), not by polling: a client that queried the server every
# few milliseconds would hold up the program's own requests, and the program
# makes more of them (its splash) than the empty window.
time_start() {
  local begin end reader pausa
  rm -f "$work/mapped" "$work/mapped.tmp" "$work/events" "$work/pausa"
  mkfifo "$work/events" "$work/pausa"
  # Each map is timed as its line is read, and its window's name is asked
  # for on the side: a window mapped before (the program's splash) must not
  # hold up the reading, and so the timing, of the next one. Only windows of
  # at least half the screen each way are asked for (both windows timed
  # cover it; their sizes come with the creation and each change): a query
  # is a client of its own, which must not load the server and the machine
  # while the program timed is still at work behind its splash.
  (
    declare -A ancho alto
    medida='window (0x[0-9a-f]+), \(-?[0-9]+,-?[0-9]+\), width ([0-9]+), height ([0-9]+)'
    while read -r line; do
      case $line in
      CreateNotify* | ConfigureNotify*)
        read -r line
        [[ $line =~ $medida ]] || continue
        ancho[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
        alto[${BASH_REMATCH[1]}]=${BASH_REMATCH[3]}
        ;;
      PropertyNotify*)
        read -r line
        [[ $line == *"(_ORV_ESCUCHA)"* ]] && : >"$work/escucha"
        ;;
      MapNotify*)
        read -r line
        t=$EPOCHREALTIME
        [[ $line =~ window\ (0x[0-9a-f]+), ]] || continue
        id=${BASH_REMATCH[1]}
        ((${ancho[$id]:-0} >= 640 && ${alto[$id]:-0} >= 400)) || continue
        (DISPLAY=$display xprop -id "$id" WM_NAME 2>/dev/null | grep -q '= "Orvandia - ' &&
          echo "$t" >"$work/mapped.tmp" && mv -n "$work/mapped.tmp" "$work/mapped") &
        ;;
      esac
    done <"$work/events"
  ) &
  reader=$!
  rm -f "$work/escucha"
  stdbuf -oL xev -display "$display" -root -event substructure -event property >"$work/events" 2>/dev/null &
  watcher=$!
  # The waits below pause on a pipe no one writes to, not with a sleep
  # process every few milliseconds.
  exec {pausa}<>"$work/pausa"
  # The program starts once xev listens: a property of the root window is
  # set until xev tells its change (a map before would be missed).
  local listen_deadline=$((${EPOCHREALTIME//[!0-9]/} + 30000000))
  until [ -e "$work/escucha" ]; do
    kill -0 "$watcher" 2>/dev/null || { echo "xev ended" >&2; exit 1; }
    ((${EPOCHREALTIME//[!0-9]/} < listen_deadline)) || { echo "xev did not listen in 30 s" >&2; exit 1; }
    DISPLAY=$display xprop -root -f _ORV_ESCUCHA 8s -set _ORV_ESCUCHA 1 2>/dev/null || true
    read -r -t 0.05 -u "$pausa" _ || true
  done
  begin=$EPOCHREALTIME
  DISPLAY=$display "$@" >/dev/null 2>"$work/stderr" &
  program=$!
  # At most 30 s by the clock (microseconds since the epoch, whatever the
  # locale's decimal sign), however long each turn of the wait takes.
  local deadline=$((${begin//[!0-9]/} + 30000000))
  until [ -s "$work/mapped" ]; do
    kill -0 "$program" 2>/dev/null || { echo "$1 ended without a main window" >&2; exit 1; }
    ((${EPOCHREALTIME//[!0-9]/} < deadline)) || { echo "$1 showed no main window in 30 s" >&2; exit 1; }
    read -r -t 0.005 -u "$pausa" _ || true
  done
  end=$(cat "$work/mapped")
  exec {pausa}<&-
  kill "$program" "$watcher" 2>/dev/null || true
  wait "$program" "$watcher" "$reader" 2>/dev/null || true
  program="" watcher=""
  awk -v b="$begin" -v e="$end" 'BEGIN {printf "%d\n", (e - b) * 1000}'
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : int((a[NR / 2] + a[NR / 2 + 1]) / 2)}'; }

echo "load: $(uptime | sed 's/.*load average: //')"
if [ "${DEBUG:-0}" = 1 ]; then
  : >"$work/trace"
  for ((i = 1; i <= starts; i++)); do
    time_start "$work/QARNO06" DEBUG >/dev/null
    grep '^arranque' "$work/stderr" >>"$work/trace" || true
  done
  echo "start-up steps over $starts starts (ms): median least greatest"
  awk '{n = $6; t = ""; for (f = 7; f <= NF; f++) t = t " " $f; k = n t
        if (!(k in seen)) { seen[k] = ++count; key[count] = k }
        v[k] = v[k] " " $2}
       END {for (c = 1; c <= count; c++) {k = key[c]; m = split(substr(v[k], 2), a, " ")
            for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (a[j] < a[i]) {x = a[i]; a[i] = a[j]; a[j] = x}
            printf "  %-45s %8.2f %8.2f %8.2f\n", k, a[int((m + 1) / 2)], a[1], a[m]}}' "$work/trace"
  # The dynamic loader's own figures, before main: the file of the process
  # itself is the one with the most relocations (timeout has its own).
  mhz=$(awk -F: '/cpu MHz/ {print $2; exit}' /proc/cpuinfo)
  for prog in "$work/QARNO06" "$empty"; do
    rm -f "$work"/ld.*
    DISPLAY=$display LD_DEBUG=statistics LD_DEBUG_OUTPUT="$work/ld" timeout 3 "$prog" >/dev/null 2>&1 || true
    for f in "$work"/ld.*; do
      awk '/number of relocations:/ && !r {r = $NF} /total startup time/ && !c {c = $(NF - 1)}
           END {print r + 0, c + 0}' "$f"
    done | sort -n | tail -1 | awk -v m="$mhz" -v p="$(basename "$prog")" \
      '{printf "dynamic linking of %s: %d relocations, %.1f ms\n", p, $1, $2 / (m * 1000)}'
  done
fi
times=() empties=() befores=()
if [ -n "$before" ]; then
  # Its first start writes what a first start writes.
  time_start "$work/before/QARNO06" >/dev/null
fi
for ((i = 1; i <= starts; i++)); do
  times+=("$(time_start "$work/QARNO06")")
  line="start $i: program ${times[-1]} ms"
  if [ -n "$before" ]; then
    befores+=("$(time_start "$work/before/QARNO06")")
    line="$line, earlier build ${befores[-1]} ms"
  fi
  empties+=("$(time_start "$empty")")
  echo "$line, empty window ${empties[-1]} ms"
done
p=$(median "${times[@]}")
e=$(median "${empties[@]}")
ratio() { awk -v p="$1" -v e="$2" 'BEGIN {printf "%.2f", p / e}'; }
spread() { printf '%s\n' "$@" | sort -n | sed -n '1p;$p' | paste -sd- -; }
echo "median of $starts starts: program $p ms ($(spread "${times[@]}")), empty window $e ms ($(spread "${empties[@]}")), ratio $(ratio "$p" "$e")"
if [ -n "$before" ]; then
  b=$(median "${befores[@]}")
  echo "earlier build $b ms ($(spread "${befores[@]}")), ratio to the empty window $(ratio "$b" "$e")"
fi
echo "load: $(uptime | sed 's/.*load average: //')"
