# A virtual X server, and a window manager on it, for the scripts that drive
# or time the real program (sourced, not run).
#
# start_x_server LOGDIR [SCREEN]: starts Xvfb on a display it chooses itself
# (two scripts started together never take the same one) and returns once the
# server answers: Xvfb writes the display's number only when it takes
# connections. Sets DISPLAY and x_server_pid. A start that fails is tried once
# more; a second failure prints the server's own output and returns 1.
#
# start_window_manager LOGDIR: starts openbox on that display and returns once
# it manages the screen (it has set the root window's current desktop), or
# once it is found dead. Tried once more, then its output and the server's are
# printed and it returns 1. Sets window_manager_pid.
#
# stop_x: ends the window manager and the server (for an EXIT trap).

x_server_pid="" window_manager_pid="" x_server_fd=""

start_x_server() {
  local log=$1 screen=${2:-1280x800x24} attempt number
  for attempt in 1 2; do
    # Xvfb's standard output is the pipe it tells its display on; it keeps
    # it open for as long as it runs, so the pipe is kept open here too.
    exec {x_server_fd}< <(exec Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp 2>"$log/xvfb.$attempt.log")
    x_server_pid=$!
    number=""
    # The read ends with the number, or at once with nothing if Xvfb died;
    # the bound is for a server that neither answers nor dies.
    read -r -t 60 -u "$x_server_fd" number || true
    if [[ $number =~ ^[0-9]+$ ]] && kill -0 "$x_server_pid" 2>/dev/null; then
      export DISPLAY=":$number"
      return 0
    fi
    kill "$x_server_pid" 2>/dev/null || true
    wait "$x_server_pid" 2>/dev/null || true
    exec {x_server_fd}<&-
    x_server_pid="" x_server_fd=""
  done
  echo "Xvfb did not start; its output:"
  cat "$log"/xvfb.*.log 2>/dev/null || true
  return 1
}

start_window_manager() {
  local log=$1 attempt until
  for attempt in 1 2; do
    openbox >"$log/openbox.$attempt.log" 2>&1 &
    window_manager_pid=$!
    # _NET_CURRENT_DESKTOP is set by the window manager once it has taken the
    # screen; a window mapped before that could be lost. The bound is for a
    # window manager that neither manages nor dies.
    until=$((SECONDS + 60))
    while ((SECONDS < until)) && kill -0 "$window_manager_pid" 2>/dev/null; do
      xdotool get_desktop >/dev/null 2>&1 && return 0
      sleep 0.05
    done
    kill "$window_manager_pid" 2>/dev/null || true
    wait "$window_manager_pid" 2>/dev/null || true
    window_manager_pid=""
  done
  echo "openbox did not start on $DISPLAY; its output:"
  cat "$log"/openbox.*.log 2>/dev/null || true
  echo "the X server's output:"
  cat "$log"/xvfb.*.log 2>/dev/null || true
  return 1
}

stop_x() {
  [ -n "$window_manager_pid" ] && kill "$window_manager_pid" 2>/dev/null || true
  [ -n "$x_server_pid" ] && kill "$x_server_pid" 2>/dev/null || true
  window_manager_pid="" x_server_pid=""
}
