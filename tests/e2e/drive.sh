# The real program driven as a person drives it, for the scripts of this
# folder (sourced, not run): a fresh program folder, a virtual X server with
# a small window manager, and the helpers that find windows by their titles
# and send keys (xdotool). Every wait is bounded; a failure keeps a
# screenshot and the program's stderr and names the step.
#
# start_session PROGRAM_DIR OUTPUT_DIR LANGUAGE: copies the program folder
# into a temporary one ($work, set as the program's language), starts the
# server and the window manager, and sets the environment the program runs
# in. Screenshots go to OUTPUT_DIR/shots. Exits 1 when the server or the
# window manager does not start.
# first_run: starts the program ($program) and answers its first run: the
# installation choice (not networked), the previous year's data (none) and
# the notice, up to the main window.

program="" work=""
step_name="start" n=0
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xserver.sh"

end_session() {
  [ -n "$program" ] && kill "$program" 2>/dev/null || true
  stop_x
  [ -n "$work" ] && rm -rf "$work"
}

start_session() {
  local prog_src
  prog_src=$(cd "$1" && pwd)
  out=$2 lang=$3
  rm -rf "$out"
  mkdir -p "$out/shots"
  out=$(cd "$out" && pwd)
  work=$(mktemp -d)
  trap end_session EXIT
  cp -r "$prog_src/." "$work/"
  rm -f "$work/QARNO06.INI"
  if [ "$lang" = E ]; then
    printf '[Opciones]\r\nIdioma=E\r\n' >"$work/QARNO06.INI"
  fi
  # A display of our own, chosen by the X server and used once it answers.
  mkdir -p "$work/x"
  start_x_server "$work/x" 1280x800x24 || exit 1
  # Then a home of its own (the X server keeps the machine's): settings, temporary files and the X runtime folder of
  # this run are not shared with another run or with the user's own.
  mkdir -p "$work/home/.config" "$work/home/tmp" "$work/home/run"
  chmod 700 "$work/home/run"
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" TMPDIR="$work/home/tmp" XDG_RUNTIME_DIR="$work/home/run"
  # A real screen, whatever platform the test run sets for the other tests.
  export QT_QPA_PLATFORM=xcb
  # No session bus: without one, a D-Bus client would try to start one bound to
  # the display, which can hold the program's first window back for half a minute.
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/home/run/no-bus"
  # The program starts once the window manager has taken the screen: a window
  # mapped while it is starting can be lost and never shown.
  start_window_manager "$work/x" || exit 1
}

shot() { import -window root "$out/shots/$(printf '%02d' "$n")-$1.png" 2>/dev/null || true; }
fail() {
  exec 1>&2
  echo "FAILED at step '$step_name': $*"
  shot "FAILED"
  echo "--- windows (id, title) ---"
  for w in $(xdotool search --name . 2>/dev/null); do echo "$w $(xdotool getwindowname "$w" 2>/dev/null)"; done
  echo "--- program stderr ---"
  cat "$work/stderr" 2>/dev/null || true
  cp "$work/stderr" "$out/stderr.txt" 2>/dev/null || true
  exit 1
}
# The id of the visible window whose title matches the pattern, waited for
# at most $2 seconds (default 30: the machine may be busy).
wait_window() {
  local pattern=$1 limit=${2:-30} id=""
  local until=$(($(date +%s) + limit))
  while [ "$(date +%s)" -le "$until" ]; do
    kill -0 "$program" 2>/dev/null || fail "the program ended"
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | tail -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window titled '$pattern' within $limit s"
}
# Gives the window the keyboard, as a click on it would, and waits until it
# has it: keys sent before that would be lost.
focus() {
  local id=$1
  local until=$(($(date +%s) + 15))
  while [ "$(date +%s)" -le "$until" ]; do
    xdotool windowactivate "$id" >/dev/null 2>&1 || true
    for _ in 1 2 3 4 5; do
      [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$id" ] && { sleep 0.2; return 0; }
      sleep 0.1
    done
  done
  fail "the window $id ($(xdotool getwindowname "$id" 2>/dev/null || true)) does not take the keyboard"
}
# Waits for the window titled so and gives it the keyboard.
window() {
  local id
  id=$(wait_window "$@")
  focus "$id"
}
# Waits at most $1 seconds until the command that follows fails, then
# fails the step with $2 (the command is a check that the thing is still there).
wait_while() {
  local limit=$1 message=$2
  shift 2
  local until=$(($(date +%s) + limit))
  while [ "$(date +%s)" -le "$until" ]; do
    "$@" || return 0
    sleep 0.1
  done
  fail "$message after $limit s"
}
shown_title() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
# (The list is read whole first: grep leaving early would break the pipe.)
shown_id() {
  local ids
  ids=$(xdotool search --onlyvisible --name . 2>/dev/null || true)
  grep -qx "$1" <<<"$ids"
}
# Waits until no shown window has a title matching the pattern.
wait_title_gone() {
  wait_while "${2:-30}" "a window titled '$1' is still shown" shown_title "$1"
}
# Waits until the window with that id is no longer shown.
wait_closed() {
  wait_while "${2:-30}" "the window $1 ($(xdotool getwindowname "$1" 2>/dev/null || true)) is still open" shown_id "$1"
}
keys() { xdotool key --delay 60 "$@"; sleep 0.2; }
typed() { xdotool type --delay 25 "$1"; sleep 0.1; }
sql() { sqlite3 "$work/QARNOW06.MDB" "$1"; }
tr_() { if [ "$lang" = E ]; then echo "$2"; else echo "$1"; fi; }

first_run() {
  local w
  "$work/QARNO06" >"$work/stdout" 2>"$work/stderr" &
  program=$!
  w=$(wait_window '^Orvandia$' 60)
  focus "$w"
  keys Tab space
  wait_closed "$w"
  # No previous year's program here: the question whether to look for its data
  # anyway is answered No.
  w=$(wait_window '^Orvandia$' 60)
  focus "$w"
  keys Tab space
  wait_closed "$w"
  wait_window '^Orvandia - ' 60 >/dev/null
  w=$(wait_window '^Orvandia$' 60)
  focus "$w"
  keys Return
  wait_closed "$w"
}
