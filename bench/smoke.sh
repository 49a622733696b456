#!/usr/bin/env bash
# Runs each benchmark program of a build once, at its smallest size, to show
# that it still starts, runs and ends; the figures it prints mean nothing.
# Then one start of the program against the empty window (startup_time.sh)
# under a virtual X server. The run fails, naming it, on a case that errs
# (a benchmark that ends with an error in its state) and on a program that
# does not end within SMOKE_TIMEOUT seconds (900 by default), which is
# stopped.
# Usage: [SMOKE_TIMEOUT=seconds] bench/smoke.sh BUILD_DIR (a build configured with -DORV_BUILD_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
bound=${SMOKE_TIMEOUT:-900}
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The programs' temporary files go with the run's folder, those of a
# program stopped by the bound too.
mkdir "$work/tmp"
export TMPDIR="$work/tmp"

# Runs a command within the bound; its output goes to $work/out. Ends the
# run when the command fails or is stopped.
bounded() {
  local what=$1 status=0
  shift
  timeout --kill-after=30 "$bound" "$@" >"$work/out" 2>&1 || status=$?
  [ "$status" -eq 0 ] && return 0
  cat "$work/out"
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "FAILED: $what did not end within ${bound}s and was stopped"
  else
    echo "FAILED: $what ended with an error (exit status $status)"
  fi
  exit 1
}

# program | the smallest case (a benchmark filter) | further arguments
cases=(
  "bench_collection|^BM_KeyedLookup/100$|"
  "bench_conversions|^BM_ScreenToDatabase_DecimalPlaces$|"
  "bench_listcontrol|^BM_Open/1000/|"
  "bench_declarants|^BM_VentanaDesdeElMenu/1000/0/|"
  "bench_pages|^SalirDeUnaBase/300$|"
  "bench_act1|^SalirDeUnModulo$|"
  "bench_salida|.|"
  "bench_editor|^MoverPagina/0/|"
  "bench_returns|^BM_AbrirLista/0/1/|"
  "bench_filing|^Presentacion/mezcla/1/|"
  "bench_grid|^BM_ReturnsGrid/declarants:2/declarant:1/|"
  "bench_qjkort06|^ImpresionProceso/1/|"
)
for c in "${cases[@]}"; do
  IFS='|' read -r program filter args <<<"$c"
  echo "== $program $filter"
  rm -f "$work/cases.json"
  # shellcheck disable=SC2086
  bounded "$program" "$build/bench/$program" --benchmark_filter="$filter" --benchmark_min_time=0 \
    --benchmark_out="$work/cases.json" --benchmark_out_format=json $args
  # Every case the program ran, and those that erred with their messages
  # (the program ends well all the same); the console's mark of an erred
  # case is looked for as well.
  touch "$work/cases.json"
  ran=$(grep -c '^ *"name": ' "$work/cases.json" || true)
  errors=$(awk -F'"' '/^ *"name": /{if (failed) print name; failed=0; name=$4}
    /^ *"error_occurred": true/{failed=1}
    /^ *"error_message": /{if (failed) print name ": " $4; failed=0}
    END{if (failed) print name}' "$work/cases.json")
  [ -n "$errors" ] || errors=$(grep 'ERROR OCCURRED' "$work/out" || true)
  if [ -n "$errors" ]; then
    cat "$work/out"
    while IFS= read -r e; do echo "FAILED: $program case $e"; done <<<"$errors"
    exit 1
  fi
  # A filter that matches nothing runs nothing: a case must have run.
  if [ "${ran:-0}" -eq 0 ]; then
    cat "$work/out"
    echo "FAILED: $program ran no case matching $filter"
    exit 1
  fi
done
echo "== bench_pdf_desnudo"
bounded bench_pdf_desnudo "$build/bench/bench_pdf_desnudo" "$work/desnudo.pdf" 1
[ -s "$work/desnudo.pdf" ] || { echo "FAILED: bench_pdf_desnudo wrote no PDF"; exit 1; }
echo "== startup_time.sh"
bounded startup_time.sh env PROGRAM="$build/program" EMPTY="$build/bench/bench_empty_window" bench/startup_time.sh 1
cat "$work/out"
echo "every benchmark program ran"
