#!/usr/bin/env bash
# Runs bench/smoke.sh over a stand-in build whose benchmark programs behave
# as each case says, and checks that the run fails, naming what failed, for
# every way a benchmark program can go wrong, that a program that does not
# end is stopped at the bound with what it started, and that nothing of the
# run stays behind.
# Usage: smoke_test.sh SOURCE_DIR
set -uo pipefail
source_dir=$(cd "$1" && pwd)
smoke="$source_dir/bench/smoke.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The programs smoke.sh runs, in its order.
programs=(bench_collection bench_conversions bench_listcontrol bench_declarants bench_pages bench_act1
          bench_salida bench_editor bench_returns bench_filing bench_grid bench_qjkort06)

# A stand-in benchmark program: writes the results file Google Benchmark
# writes (--benchmark_out=FILE) for one case, as the mode says.
write_standin() {
  local file=$1 mode=$2
  cat >"$file" <<STANDIN
#!/usr/bin/env bash
out=""
for a in "\$@"; do case "\$a" in --benchmark_out=*) out=\${a#--benchmark_out=};; esac; done
echo "\$TMPDIR" >>"$work/tmpdirs"
touch "\$TMPDIR/\$(basename "\$0").tmp"
case_json() {
  printf '{\n  "context": {\n    "executable": "%s"\n  },\n  "benchmarks": [\n' "\$0"
  printf '    {\n      "name": "Caso/1",\n      "run_type": "iteration",\n%s      "iterations": 1\n    }\n' "\$1"
  printf '  ]\n}\n'
}
case "$mode" in
  ok) case_json "" >"\$out" ;;
  json_error)
    case_json '      "error_occurred": true,
      "error_message": "la base de datos no se pudo abrir",
' >"\$out" ;;
  console_error)
    case_json "" >"\$out"
    echo "Caso/1 ERROR OCCURRED: 'sin datos'" ;;
  no_case) printf '{\n  "context": {},\n  "benchmarks": [\n  ]\n}\n' >"\$out" ;;
  exit_status) exit 3 ;;
  hang)
    sleep 600 &
    echo "\$\$ \$!" >"$work/pids"
    wait ;;
esac
exit 0
STANDIN
  chmod +x "$file"
}

# ended_within TENTHS PID: the process has ended (gone or a zombie)
# within so many tenths of a second.
ended_within() {
  local tenths=$1 pid=$2 state
  for ((i = 0; i < tenths; i++)); do
    state=$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null || true)
    [ -z "$state" ] || [ "${state#Z}" != "$state" ] && return 0
    sleep 0.1
  done
  return 1
}

# run_case NAME FAILING_PROGRAM MODE EXPECTED_LINE: the stand-in build's
# programs pass but FAILING_PROGRAM; smoke.sh must fail with EXPECTED_LINE.
run_case() {
  local name=$1 failing=$2 mode=$3 expected=$4
  local build="$work/build-$name"
  rm -f "$work/tmpdirs" "$work/pids"
  mkdir -p "$build/bench"
  for p in "${programs[@]}"; do
    if [ "$p" = "$failing" ]; then write_standin "$build/bench/$p" "$mode"; else write_standin "$build/bench/$p" ok; fi
  done
  local status=0
  SMOKE_TIMEOUT=2 TMPDIR="$work" timeout 120 "$smoke" "$build" >"$work/out-$name" 2>&1 || status=$?
  local problems=()
  [ "$status" -eq 1 ] || problems+=("smoke.sh ended with status $status, not 1")
  grep -qxF -- "$expected" "$work/out-$name" || problems+=("no line \"$expected\"")
  grep -q "every benchmark program ran" "$work/out-$name" && problems+=("the run said every program ran")
  # The programs before the failing one ran; none after it.
  local ran=0
  [ -f "$work/tmpdirs" ] && ran=$(wc -l <"$work/tmpdirs")
  local position=0
  for p in "${programs[@]}"; do
    position=$((position + 1))
    [ "$p" = "$failing" ] && break
  done
  [ "$ran" -eq "$position" ] || problems+=("$ran programs ran, not $position")
  # The run's temporary folder went with it.
  if [ -f "$work/tmpdirs" ]; then
    while IFS= read -r d; do
      [ -e "$d" ] && problems+=("the programs' temporary folder $d is still there")
    done <"$work/tmpdirs"
  fi
  if [ "$mode" = hang ]; then
    if [ -f "$work/pids" ]; then
      # The signal sent, a process ends as soon as it is scheduled, and may
      # stay a moment as a zombie until it is reaped: it has ended all the
      # same. One still alive after 20 s was not stopped.
      for pid in $(cat "$work/pids"); do
        if ! ended_within 200 "$pid"; then
          problems+=("process $pid of the stopped program still runs")
          kill -9 "$pid"
        fi
      done
    else
      problems+=("the hanging stand-in never started")
    fi
  fi
  if [ ${#problems[@]} -eq 0 ]; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    printf '       %s\n' "${problems[@]}"
    sed 's/^/     | /' "$work/out-$name"
    failures=$((failures + 1))
  fi
}

run_case json_error bench_listcontrol json_error \
  "FAILED: bench_listcontrol case Caso/1: la base de datos no se pudo abrir"
run_case console_error bench_pages console_error \
  "FAILED: bench_pages case Caso/1 ERROR OCCURRED: 'sin datos'"
run_case no_case bench_conversions no_case \
  "FAILED: bench_conversions ran no case matching ^BM_ScreenToDatabase_DecimalPlaces\$"
run_case exit_status bench_filing exit_status \
  "FAILED: bench_filing ended with an error (exit status 3)"
run_case hang bench_collection hang \
  "FAILED: bench_collection did not end within 2s and was stopped"

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "every case failed the smoke run as it should"
