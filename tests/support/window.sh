# Sourced by the scripts that drive a program's window.
# window_of PID TENTHS: prints the id of the first visible window of process
# PID once it shows, waiting at most TENTHS tenths of a second and no longer
# than the process runs; prints nothing when none showed.
window_of() {
  local wid=
  for _ in $(seq "$2"); do
    wid=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1)
    [ -n "$wid" ] && break
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  echo "$wid"
}
