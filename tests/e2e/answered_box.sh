#!/usr/bin/env bash
# An answered box is gone from the screen while the program holds its thread:
# the real program under a virtual X server with a window manager, Utilidades >
# Recuperar copia de seguridad, a backup chosen and the question answered Sí
# while another process holds the user database, so that the restore waits
# for it (and says at the end that it is in use). During that wait the
# screen where the question was must show the main window as it was drawn
# before the restore began, not the answered box.
# Usage: tests/e2e/answered_box.sh PROGRAM_DIR OUTPUT_DIR [C|E]
# Exits 77 (skipped) when Xvfb, openbox, xdotool, ImageMagick, xwininfo,
# xprop or sqlite3 is not installed.
set -euo pipefail
out=$2
lang=${3:-C}
for tool in Xvfb openbox xdotool xwininfo xprop import convert compare sqlite3; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
source "$(dirname "$0")/drive.sh"
holder=""
stop_holder() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  holder=""
}
trap 'stop_holder; end_session' EXIT
# How many pixels of two images differ.
pixels_unlike() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }
start_session "$1" "$out" "$lang"

step_name="first run"
first_run
main=$(wait_window '^Orvandia - ')
focus "$main"

# A backup of the user database as the program makes them: its file, and the
# label that says whose and from when.
step_name="backup"
backup="$work/COP_IVA_2007_20070630_101112.MDB"
sql ".backup '$backup'"
sqlite3 "$backup" "CREATE TABLE COPIA_SEGURIDAD (CLAVE TEXT PRIMARY KEY, VALOR TEXT NOT NULL);
  INSERT INTO COPIA_SEGURIDAD VALUES ('PREFIJO', 'COP_IVA_2007'), ('APLICACION', 'IVA'),
    ('EJERCICIO', '2007'), ('FICHERO', 'QARNOW06.MDB'), ('FECHA', '2007-06-30T10:11:12');"

# The main window's own drawing, before anything opens over it: read once
# two readings agree, so that what the first run's boxes uncovered is drawn.
before="$out/before.png"
import -window root "$before"
until=$(($(date +%s) + 30))
while :; do
  import -window root "$out/again.png"
  [ "$(pixels_unlike "$before" "$out/again.png")" = 0 ] && break
  [ "$(date +%s)" -le "$until" ] || fail "the screen keeps changing with nothing open"
  mv "$out/again.png" "$before"
done

step_name="restore"
title=$(tr_ 'Recuperar copia de seguridad' 'Segurtasun-kopia berreskuratu')
# Utilidades, its second entry.
keys "$(tr_ alt+u alt+t)" Down Return
dialog=$(wait_window "^$title\$")
focus "$dialog"
typed "$backup"
keys Return
wait_closed "$dialog"

step_name="question"
question=$(wait_window "^$title\$")
focus "$question"
# Another process holds the user database from now on, and it is held
# before Sí is pressed: a write of its own cannot start.
exec {to_holder}> >(exec sqlite3 "$work/QARNOW06.MDB" >/dev/null 2>&1)
holder=$!
echo "BEGIN EXCLUSIVE;" >&"$to_holder"
writable() { sqlite3 "$work/QARNOW06.MDB" "BEGIN IMMEDIATE; ROLLBACK;" >/dev/null 2>&1; }
wait_while 30 "the other process does not hold the database" writable

# Where the box is on the screen, its frame included.
geometry=$(xwininfo -id "$question")
at() { sed -n "s/^ *$1: *\([0-9]*\)$/\1/p" <<<"$geometry"; }
X=$(at 'Absolute upper-left X') Y=$(at 'Absolute upper-left Y') WIDTH=$(at Width) HEIGHT=$(at Height)
read -r left right top bottom <<<"$(xprop -id "$question" _NET_FRAME_EXTENTS | grep -o '[0-9]\+' | tr '\n' ' ')"
area="$((WIDTH + left + right))x$((HEIGHT + top + bottom))+$((X - left))+$((Y - top))"
convert "$before" -crop "$area" +repage "$out/before-area.png"
# The pixels of the area that differ from the main window's own drawing.
differs() { pixels_unlike "$out/before-area.png" "$1"; }
import -window root -crop "$area" +repage "$out/question.png"
[ "$(differs "$out/question.png")" != 0 ] || fail "the question does not show at $area"

# Sí (the focus is on No, the default).
step_name="held wait"
yes_at=$(date +%s%N)
keys shift+Tab space
# Read until the area shows the main window again. The restore says the
# database is in use once its wait is over, in a box of that title whose
# window is made before the program reads any event again: such a window
# other than the question's, there after a reading, means that the reading
# may have come after the wait.
others() { xdotool search --name "^$title\$" 2>/dev/null | grep -vx "$question" || true; }
while :; do
  kill -0 "$program" 2>/dev/null || fail "the program ended"
  import -window root -crop "$area" +repage "$out/during.png"
  pixels=$(differs "$out/during.png")
  [ -z "$(others)" ] || fail "the answered box stayed on the screen through the wait ($pixels pixels of $area unlike the main window)"
  [ "$pixels" = 0 ] && break
done
echo "the main window shows where the box was $((($(date +%s%N) - yes_at) / 1000000)) ms after Sí"

# The wait was real: the restore ends saying that the database is in use.
step_name="in use"
wait_window "^$title\$" 60 >/dev/null
stop_holder
echo "answered box ($lang) passed"
