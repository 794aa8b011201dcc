# Sourced by the whole-program scripts that need a real X server.
#
# with_xserver <command> [args...]: runs the command with DISPLAY set to an
# Xvfb of its own and returns the command's exit code; the server is ended
# afterwards. The server picks its display number itself (-displayfd): the
# first number where it can open every one of its sockets, so the servers of
# tests that ctest runs side by side never meet, and no number is fixed.
# The server does not reset when its last client leaves (-noreset): a reset
# closes every connection still being set up, so a program starting slowly
# (a sanitizer build on a busy machine) lost its connection whenever a test's
# short-lived client such as xwininfo left just then.
# XSERVER_SCREEN sets the screen (default 1280x800x24).
have_xserver() {
  command -v Xvfb >/dev/null 2>&1 && command -v xauth >/dev/null 2>&1 &&
    command -v mcookie >/dev/null 2>&1
}

with_xserver() {
  local dir cookie num i rc pid
  dir="$(mktemp -d)"
  cookie="$(mcookie)"
  : >"$dir/auth"
  # The server takes every cookie of its file, whatever display it names;
  # the entry for the real number is added once the server has told it.
  xauth -f "$dir/auth" add :0 . "$cookie" >/dev/null 2>&1
  Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$dir/auth" \
    -screen 0 "${XSERVER_SCREEN:-1280x800x24}" 3>"$dir/display" \
    >"$dir/log" 2>&1 &
  pid=$!
  i=0
  until [ "$(wc -l <"$dir/display")" -ge 1 ]; do
    i=$((i + 1))
    if [ "$i" -ge 300 ] || ! xserver_running "$pid"; then
      echo "X server did not start:"; cat "$dir/log"
      xserver_running "$pid" && kill "$pid"
      wait "$pid" 2>/dev/null
      rm -rf "$dir"
      return 125
    fi
    sleep 0.1
  done
  num="$(tr -dc '0-9' <"$dir/display")"
  xauth -f "$dir/auth" add ":$num" . "$cookie" >/dev/null 2>&1
  DISPLAY=":$num" XAUTHORITY="$dir/auth" "$@"
  rc=$?
  if xserver_running "$pid"; then
    kill "$pid"
  else
    echo "the X server on :$num ended before the command did:"; cat "$dir/log"
  fi
  wait "$pid" 2>/dev/null
  rm -rf "$dir"
  return "$rc"
}

# xserver_running <pid>: the server, a job of this shell, still runs. Asked of
# the shell's own jobs, not of the process number: once the server has ended,
# that number may already belong to a process of a test running beside this one.
xserver_running() {
  jobs -rp | grep -qx "$1"
}
