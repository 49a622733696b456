#!/usr/bin/env bash
# Start time of the program: from the process start to the main window shown
# on the screen, over several starts of a copy of build/program (not the
# first run: the installation question would wait for the user). Prints each
# time and the median, in milliseconds. Needs Xvfb and xdotool.
# Usage: bench/startup_time.sh [starts=10] [display=:91]
set -euo pipefail
cd "$(dirname "$0")/.."
starts=${1:-10}
display=${2:-:91}
[ -x build/program/QARNO06 ] || { echo "build the program first (./run.sh or ./test.sh)" >&2; exit 1; }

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

times=()
for ((i = 1; i <= starts; i++)); do
  begin=$(date +%s%N)
  DISPLAY=$display "$work/QARNO06" >/dev/null 2>&1 &
  program=$!
  until DISPLAY=$display xdotool search --onlyvisible --name '^Orvandia - ' >/dev/null 2>&1; do
    kill -0 "$program" 2>/dev/null || { echo "start $i: the program ended without a main window" >&2; exit 1; }
    sleep 0.002
  done
  end=$(date +%s%N)
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=""
  times+=($(((end - begin) / 1000000)))
  echo "start $i: ${times[-1]} ms"
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
n=${#sorted[@]}
if ((n % 2)); then median=${sorted[n / 2]}; else median=$(((sorted[n / 2 - 1] + sorted[n / 2]) / 2)); fi
echo "median of $n starts: $median ms"
