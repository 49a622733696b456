#!/usr/bin/env bash
# Runs each benchmark program of a build once, at its smallest size, to show
# that it still starts, runs and ends; the figures it prints mean nothing.
# Then one start of the program against the empty window (startup_time.sh)
# under a virtual X server.
# Usage: bench/smoke.sh BUILD_DIR (a build configured with -DORV_BUILD_BENCH=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "$1" && pwd)
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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
  # shellcheck disable=SC2086
  if ! "$build/bench/$program" --benchmark_filter="$filter" --benchmark_min_time=0 $args >"$work/out" 2>&1; then
    cat "$work/out"
    echo "FAILED: $program ended with an error"
    exit 1
  fi
  # A filter that matches nothing runs nothing: a case must have run, and
  # a case's line ends its name with its times.
  if ! grep -qE '^[A-Za-z_].* [0-9.e+]+ (ns|us|ms|s) ' "$work/out"; then
    cat "$work/out"
    echo "FAILED: $program ran no case matching $filter"
    exit 1
  fi
done
echo "== bench_pdf_desnudo"
"$build/bench/bench_pdf_desnudo" "$work/desnudo.pdf" 1
[ -s "$work/desnudo.pdf" ] || { echo "FAILED: bench_pdf_desnudo wrote no PDF"; exit 1; }
echo "== startup_time.sh"
PROGRAM="$build/program" EMPTY="$build/bench/bench_empty_window" bench/startup_time.sh 1
echo "every benchmark program ran"
