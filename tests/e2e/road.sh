#!/usr/bin/env bash
# The road of one request as a person drives it: the real program, started
# in a fresh program folder under a virtual X server with a small window
# manager, is driven with keys and clicks (xdotool), finding windows by
# their titles and boxes by the focus order a user follows (Tab, Enter).
# A screenshot is taken at every step; a failed step keeps its screenshot
# and the program's stderr and names the step. Every wait is bounded.
# Usage: tests/e2e/road.sh PROGRAM_DIR OUTPUT_DIR [C|E] [MODEL]
# MODEL is the return the road files: 300 (the default), 320 for a large
# company, 330 for an exporter, 331 for an exporter whose month gives a refund,
# 310 for the simplified regime, 390 for the annual summary of 2006, 391 for
# the annual summary of 2006 in the simplified regime.
# Exits 77 (skipped) when Xvfb, openbox or xdotool is not installed.
# (The session and its helpers: drive.sh.)
set -euo pipefail
out=$2
lang=${3:-C}
model=${4:-300}
case $model in
  300 | 310 | 320 | 330 | 331 | 390 | 391) ;;
  *) echo "no road for model $model"; exit 2 ;;
esac
# The key the new return is stored under: the first period offered of 2007
# (the first quarter, or January for a monthly return), or the year 2006.
case $model in
  300 | 310) key=$model/2007/1/1 ;;
  390 | 391) key=$model/2006/0/1 ;;
  320) key=320/2007/E/1 ;;
  *) key=330/2007/E/1 ;;
esac
for tool in Xvfb openbox xdotool import sqlite3 pdftotext; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/drive.sh"
start_session "$1" "$out" "$lang"

step_start=0
slowest_name="" slowest_ms=0
step() {
  finish_step
  n=$((n + 1))
  step_name=$1
  step_start=$(date +%s%N)
}
finish_step() {
  if [ "$step_start" != 0 ]; then
    local ms=$((($(date +%s%N) - step_start) / 1000000))
    echo "step $n '$step_name': $ms ms"
    if [ "$ms" -gt "$slowest_ms" ]; then slowest_ms=$ms slowest_name=$step_name; fi
    shot "$(echo "$step_name" | tr ' /' '__')"
  fi
}
# 1. First run: the installation choice (not networked), the previous year's
# data, then the notice.
step "first run"
first_run

# 2. A new declarant from the menu: NIF and name, Enter moving like Tab, Aceptar.
step "new declarant"
window '^Orvandia - '
keys "$(tr_ alt+d alt+a)" "$(tr_ n b)"
w=$(wait_window "^$(tr_ 'Datos del declarante' 'Aitortzailearen datuak')\$")
focus "$w"
typed 12345678Z
keys Return
typed "GARCIA LOPEZ ANA"
keys Return
# The tax situation: Tab from the first address box down to the options,
# the arrows from the one chosen (general regime, top right) to the road's,
# and the space bar chooses it.
to_options=$(printf 'Tab %.0s' $(seq 11))
case $model in
  320) keys $to_options Left space ;;
  330 | 331) keys $to_options Left Down space ;;
  310 | 391) keys $to_options Down Right space ;;
esac
shot new_declarant-answered
keys "$(tr_ alt+a alt+o)"
wait_closed "$w"
window "$(tr_ 'Declarantes' 'Aitortzaileak')\]\$"
[ "$(sql "SELECT NOMBRE FROM PERSONAS WHERE NIF='12345678Z'")" = "GARCIA LOPEZ ANA" ] ||
  fail "the declarant is not in the user database"

# 3. The declarant's returns, a new one: its year typed, the first period
# offered.
step "new return"
keys "$(tr_ alt+d alt+t)"
# The returns list takes the declarant list's place; the caption names it.
window "$(tr_ 'Declaraciones' 'Aitorpenak')\]\$"
keys "$(tr_ alt+n alt+b)"
w=$(wait_window "^$(tr_ 'Nueva declaración' 'Aitorpen berria')\$")
focus "$w"
keys Tab
typed "$(cut -d/ -f2 <<<"$key")"
keys Tab Down
keys "$(tr_ alt+a alt+o)"
wait_closed "$w"
window "$(tr_ 'Declaración' 'Aitorpena')\]\$" 60
[ "$(sql "SELECT MODELO || '/' || EJERCICIO || '/' || PERIODO || '/' || SECUENCIA FROM DECLARACIONES WHERE DEC_NIF='12345678Z'")" = "$key" ] ||
  fail "the return is not stored as $key"
# The model the return is stored under: a 331 is a 330 until its
# adjustments page asks for the refund.
current=${key%%/*}

# The return's boxes as stored, joined by "/".
stored() {
  local table=$1 columns=$2
  sql "SELECT $(sed 's/,/ || '"'"'\/'"'"' || /g' <<<"$columns") FROM $table WHERE DEC_NIF='12345678Z' AND MODELO='$current'"
}
expect_stored() {
  local table=$1 columns=$2 want=$3 got
  got=$(stored "$table" "$columns")
  [ "$got" = "$want" ] || fail "$table $columns stored as '$got', not '$want'"
}
# A page of the chain: waits for its title and gives it the keyboard.
page() {
  w=$(wait_window "^$1\$")
  focus "$w"
}
# Siguiente on a page: it stores the page and the next one opens in its place.
next_page() {
  shot "$(echo "$step_name" | tr ' /' '__')-answered"
  keys "$(tr_ alt+s alt+h)"
  wait_closed "$w"
}

# 4. The pages of the return, opened from the editor by the access key of
# the first page's row and followed by Siguiente.
if [ "$model" = 390 ]; then
  # The annual summary: 160 accrued and 60 deductible as on the periodic
  # roads; the territorial table gives Venzaro's row (the fourth) the whole
  # volume of operations, 1000, and 100 %; 100 to pay on the result page;
  # the annual information, special operations and invoice series passed,
  # Aceptar on the last.
  step "accrued tax page"
  keys "$(tr_ alt+d alt+s)"
  page "$(tr_ 'IVA devengado.*' 'BEZ sortua.*')"
  keys Return Return
  typed 1000
  keys Return
  next_page
  step "deductible tax page"
  page "$(tr_ 'IVA deducible.*' 'BEZ kengarria.*')"
  typed 60
  keys Return
  next_page
  expect_stored DEC_390 TOT_CT,ID_TOT 160/60
  step "adjustments page"
  page "$(tr_ 'Ajustes del resumen anual' 'Urteko laburpenaren doikuntzak')"
  keys Return Return Return Return Return Return
  typed 1000
  keys Return
  typed 100
  keys Return
  next_page
  expect_stored DEC_390 ID_DIF,POR_VNZ,CTA_VNZR 100/100/100
  step "result page"
  page "$(tr_ 'Resultado de la declaración-resumen anual' 'Urteko aitorpen-laburpenaren emaitza')"
  shot result_page-shown
  next_page
  step "annual information page"
  page "$(tr_ 'Información adicional' 'Informazio gehigarria')"
  next_page
  step "special operations page"
  page "$(tr_ 'Operaciones específicas' 'Eragiketa espezifikoak')"
  next_page
  step "invoice series page"
  page "$(tr_ 'Series de facturas' 'Faktura-sailak')"
  keys "$(tr_ alt+a alt+o)"
  wait_closed "$w"
elif [ "$model" = 310 ]; then
  # Activities: the activity 64110 typed on the first row opens its modules;
  # one unit of module 1 (1500 a unit, 3 % in 2007) pays 45 on account.
  # Detail (Alt+1) shows the row's module grid, closed with Escape.
  step "activities page"
  keys alt+t
  page "$(tr_ 'Actividades en régimen simplificado' 'Araubide erraztuko jarduerak')"
  typed 64110
  keys Return
  typed 1
  keys Return
  shot activities_page-typed
  keys alt+1
  g=$(wait_window "^$(tr_ 'Detalle de módulos' 'Moduluen xehetasuna')\$")
  focus "$g"
  shot activities_page-module_grid
  keys Escape
  wait_closed "$g"
  focus "$w"
  next_page
  expect_stored DEC_310 EPI_COD_1,INGR_EPI_1 64110/45
  # The agricultural activities, the general-regime part and the totals,
  # passed with Siguiente.
  step "agricultural page"
  page "$(tr_ 'Actividades agrícolas, ganaderas y forestales' 'Nekazaritza, abeltzaintza eta baso-jarduerak')"
  next_page
  step "general regime page"
  page "$(tr_ 'Actividades en régimen general' 'Araubide orokorreko jarduerak')"
  next_page
  step "totals page"
  page "$(tr_ 'Liquidación' 'Likidazioa')"
  next_page
  expect_stored DEC_310 TOT_INGR_CTA,RES_REG_SIMPL 45/45
  # Result: 45 to pay; Aceptar ends the chain.
  step "result page"
  page "$(tr_ 'Resultado de la liquidación' 'Likidazioaren emaitza')"
  shot result_page-shown
  keys "$(tr_ alt+a alt+o)"
  wait_closed "$w"
  expect_stored DEC_310 RESULTADO,RES_INGRESAR,TOTAL_DEUDA 45/45/45
elif [ "$model" = 391 ]; then
  # Activities: the activity 67320 typed in the first column opens its
  # modules; one unit of module 1 (1500 a year) less 1 % of difficult
  # justification gives a quota of 1485, above the minimum of 20 %.
  step "activities page"
  keys alt+t
  page "$(tr_ 'Actividades en régimen simplificado.*' 'Araubide erraztuko jarduerak.*')"
  typed 67320
  keys Return
  typed 1
  keys Return
  shot activities_page-typed
  next_page
  expect_stored DEC_391 EPI_COD_1,MODULO_1_1,CUOTA_DERIV_REG_SIMP_1 67320/1/1485
  # The agricultural activities, the simplified regime's totals and the
  # general-regime part, passed with Siguiente.
  step "agricultural page"
  page "$(tr_ 'Actividades agrícolas, ganaderas y forestales.*' 'Nekazaritza, abeltzaintza eta baso-jarduerak.*')"
  next_page
  step "simplified totals page"
  page "$(tr_ 'Liquidación del régimen simplificado' 'Araubide erraztuaren likidazioa')"
  shot simplified_totals_page-shown
  next_page
  expect_stored DEC_391 SUM_REG_SIMPL_NO_AGR,TOTAL_CUOTA_DEVENGADA,RESULTADO_REG_SIMPL 1485/1485/1485
  step "general regime page"
  page "$(tr_ 'Actividades en régimen general.*' 'Araubide orokorreko jarduerak.*')"
  shot general_regime_page-shown
  next_page
  # Totals: the year's quarterly payments, 1000, in box 120 (Enter passes
  # the locked total).
  step "totals page"
  page "$(tr_ 'Liquidación del resumen anual' 'Urteko laburpenaren likidazioa')"
  keys Return Return
  typed 1000
  keys Return
  next_page
  expect_stored DEC_391 TOTAL,DIFERENCIA,INGRESOS_EN_ORV 1485/1485/1000
  # Result: 1485 - 1000 = 485 to pay; the invoice series accepted.
  step "result page"
  page "$(tr_ 'Resultado del resumen anual' 'Urteko laburpenaren emaitza')"
  shot result_page-shown
  next_page
  expect_stored DEC_391 RESULTADO,TIPO_RES,A_INGRESAR,TOTAL_DEUDA_TRIBUTARIA 485/I/485/485
  step "invoice series page"
  page "$(tr_ 'Series de facturas' 'Faktura-sailak')"
  keys "$(tr_ alt+a alt+o)"
  wait_closed "$w"
else
# Accrued tax: a base of 1000 at 16 % in box 06 (the third base box; Enter
# moves on as Tab does), the quota worked out when the box is left.
step "accrued tax page"
keys "$(tr_ alt+d alt+s)"
page "$(tr_ 'IVA devengado' 'BEZ sortua')"
keys Return Return
typed 1000
keys Return
next_page
expect_stored DECLARACIONES RG_BI16,RG_CT16,TOT_CT 1000/160/160

if [ "$model" != 331 ]; then
  # Deductible tax: 60 of quotas borne in domestic operations (box 23, where
  # the page starts).
  step "deductible tax page"
  page "$(tr_ 'IVA deducible' 'BEZ kengarria')"
  typed 60
  keys Return
  next_page
  expect_stored DECLARACIONES ID_INT,ID_TOT 60/60

  # Adjustments: the difference is worked out (box 29); all of it taxed here
  # (box 30: 100 %), and 10 to compensate from earlier periods (box 32).
  step "adjustments page"
  page "$(tr_ 'Ajustes de la liquidación' 'Likidazioaren doikuntzak')"
  typed 100
  keys Return
  typed 10
  keys Return
  next_page
  expect_stored DECLARACIONES ID_DIF,POR_VNZ,CUOTA_VNZ,CUOTA_COMP 100/100/100/10

  # Result: 90 to pay, worked out when the page opens; Aceptar ends the chain.
  step "result page"
  page "$(tr_ 'Resultado de la liquidación' 'Likidazioaren emaitza')"
  shot result_page-shown
  keys "$(tr_ alt+a alt+o)"
  wait_closed "$w"
  expect_stored DEC_300 RESULTADO,COMPENSAR,INGRESAR,TOTAL 90/0/90/90
else
  # Deductible tax: 900, more than the accrued tax.
  step "deductible tax page"
  page "$(tr_ 'IVA deducible' 'BEZ kengarria')"
  typed 900
  keys Return
  next_page
  expect_stored DECLARACIONES ID_INT,ID_TOT 900/900

  # Adjustments: a difference of -740, all of it taxed here (box 30), no
  # quotas from earlier periods (box 32 left empty) and exports of 5000
  # (box 33): they give a right to a refund, the choice appears with the
  # refund proposed, and Siguiente stores the return as a 331.
  step "adjustments page"
  page "$(tr_ 'Ajustes de la liquidación' 'Likidazioaren doikuntzak')"
  typed 100
  keys Return Return
  typed 5000
  keys Return
  next_page
  current=331
  expect_stored DECLARACIONES ID_DIF,POR_VNZ,CUOTA_VNZ,EXPOR -740/100/-740/5000
  [ "$(sql "SELECT COUNT(*) FROM DECLARACIONES WHERE DEC_NIF='12345678Z'")" = 1 ] ||
    fail "the 330 was not replaced by the 331"

  # Result: the credit of 740 refunded, under the limit of 16 % of the
  # exports (800); Aceptar ends the chain.
  step "result page"
  page "$(tr_ 'Resultado de la liquidación' 'Likidazioaren emaitza')"
  shot result_page-shown
  keys "$(tr_ alt+a alt+o)"
  wait_closed "$w"
  expect_stored DEC_331 MAX_DEV,RES_DIF,DEV_VNZ,RES_DEV 800/-740/740/740
fi
fi
window "$(tr_ 'Declaración' 'Aitorpena')\]\$"

# 5. Imprimir on the editor: the print parameters answered (the place of
# signature typed; today's date, the printer, which is the PDF file where
# none is set up, and one copy each as offered), the print module run, the
# filing recorded on the return.
step "file for printing"
keys "$(tr_ alt+m alt+i)"
page "$(tr_ 'Parámetros de impresión' 'Inprimatzeko parametroak')"
typed Orvandia
shot file_for_printing-answered
keys "$(tr_ alt+a alt+o)"
wait_closed "$w"
not_filed() { [ "$(sql "SELECT DESTINO FROM DECLARACIONES WHERE DEC_NIF='12345678Z'")" != P ]; }
wait_while 60 "the filing is not recorded" not_filed
# The user is told where the forms went.
m=$(wait_window "^$(tr_ 'Presentación' 'Aurkezpena')\$" 60)
focus "$m"
shot file_for_printing-where
keys Return
wait_closed "$m"
today=$(date +%d/%m/%Y)
window "$(tr_ 'Declaración' 'Aitorpena')\]\$"

# 6. Salir on the editor, on the returns list and on the declarant list,
# then Declarante > Salir ends the program.
step "leave"
keys "$(tr_ alt+s alt+r)"
window "$(tr_ 'Declaraciones' 'Aitorpenak')\]\$"
shot returns_list
keys "$(tr_ alt+s alt+r)"
window "$(tr_ 'Declarantes' 'Aitortzaileak')\]\$"
keys "$(tr_ alt+s alt+r)"
wait_title_gone "$(tr_ 'Declarantes' 'Aitortzaileak')\]\$"
step "exit"
window '^Orvandia - '
keys "$(tr_ alt+d alt+a)" "$(tr_ s r)"
until=$(($(date +%s) + 30))
while kill -0 "$program" 2>/dev/null; do
  [ "$(date +%s)" -le "$until" ] || fail "the program did not end"
  sleep 0.1
done
wait "$program" 2>/dev/null || fail "the program ended with a failure"
program=""
# Everything the road stored, once more after the program has closed.
if [ "$model" = 390 ]; then
  expect_stored DEC_390 TOT_CT,ID_TOT,ID_DIF,CTA_VNZR 160/60/100/100
  result_record=IM060+000000000010000 result_text=100,00
elif [ "$model" = 391 ]; then
  expect_stored DEC_391 EPI_COD_1,CUOTA_DERIV_REG_SIMP_1,TOTAL,INGRESOS_EN_ORV,RESULTADO,TOTAL_DEUDA_TRIBUTARIA \
    67320/1485/1485/1000/485/485
  result_record=IM129+000000000048500 result_text=485,00
elif [ "$model" = 310 ]; then
  expect_stored DEC_310 EPI_COD_1,INGR_EPI_1,TOT_INGR_CTA,RESULTADO,TOTAL_DEUDA 64110/45/45/45/45
  result_record=IM085+000000000004500 result_text=45,00
elif [ "$model" != 331 ]; then
  expect_stored DECLARACIONES RG_BI16,RG_CT16,TOT_CT,ID_INT,ID_TOT,ID_DIF,POR_VNZ,CUOTA_VNZ,CUOTA_COMP \
    1000/160/160/60/60/100/100/100/10
  expect_stored DEC_300 RESULTADO,INGRESAR,TOTAL 90/90/90
  result_record=IM037+000000000009000 result_text=90,00
else
  expect_stored DECLARACIONES RG_BI16,RG_CT16,TOT_CT,ID_INT,ID_TOT,ID_DIF,POR_VNZ,CUOTA_VNZ,EXPOR \
    1000/160/160/900/900/-740/100/-740/5000
  expect_stored DEC_331 RES_DIF,RES_DEV -740/740
  result_record=IM044+000000000074000 result_text=740,00
fi
# The filing: when and where to, the run's three files in the program
# folder (the data file holds the return's header and its result: box 37, or
# box 44 for a refund; the error file no grave line), and the printed form
# in the PDF file.
filed=$(stored DECLARACIONES FECHA,HORA,DESTINO)
[[ $filed =~ ^$today/[0-9]{2}:[0-9]{2}:[0-9]{2}/P$ ]] || fail "the filing is stored as '$filed'"
pdfs=("$work"/ORVIMP-????????-??????.PDF)
[ ${#pdfs[@]} -eq 1 ] && [ -f "${pdfs[0]}" ] || fail "the run's PDF file is not in the program folder"
for f in ORVDAT.TXT ORVERR.TXT ORVPAR.TXT; do
  [ -f "$work/$f" ] || fail "$f is not in the program folder"
done
grep -q "^R0112345678ZGARCIA LOPEZ ANA *${current}$(cut -d/ -f2 <<<"$key")" "$work/ORVDAT.TXT" || fail "the data file does not hold the return"
grep -q "$result_record" "$work/ORVDAT.TXT" || fail "the data file does not hold the result"
! grep -q GRV "$work/ORVERR.TXT" || fail "the error file holds a grave line"
grep -q "^IMPRESORA=PDF" <(tr -d '\r' <"$work/ORVPAR.TXT") || fail "the parameter file does not name the printer"
printed=$(pdftotext "${pdfs[0]}" - 2>/dev/null) || fail "the PDF file cannot be read"
grep -q "12345678Z" <<<"$printed" || fail "the printed form does not show the NIF"
grep -q "$result_text" <<<"$printed" || fail "the printed form does not show the result"
cp "${pdfs[0]}" "$out/" 2>/dev/null || true
finish_step
step_start=0
cp "$work/stderr" "$out/stderr.txt"
echo "road ($lang, $model) passed; slowest step: '$slowest_name' $slowest_ms ms"
