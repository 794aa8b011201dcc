#!/usr/bin/env bash
# The display tests' X server keeps a connection that is still being set up
# when another client leaves: a program that starts slowly (a sanitizer build
# on a busy machine) must not lose its display because the window test's
# xwininfo, polling for the window, came and went meanwhile.
# Usage: xserver_reset.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"
source "$(dirname "$0")/xserver.bash"
if ! have_xserver || ! command -v xdpyinfo >/dev/null 2>&1; then
  echo "skipped: Xvfb or xdpyinfo not found"
  exit 0
fi

# Opens a connection, lets a whole client (the only one set up) come and go,
# then sends the connection set-up with the display's cookie.
cat >"$tmp/slow_client.py" <<'EOF2'
import os, socket, struct, subprocess, sys, time
num = os.environ["DISPLAY"].lstrip(":").split(".")[0]
line = subprocess.run(["xauth", "list", ":" + num], capture_output=True, text=True).stdout.split()
cookie = bytes.fromhex(line[2])
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect("/tmp/.X11-unix/X" + num)
time.sleep(0.3)
subprocess.run(["xdpyinfo"], stdout=subprocess.DEVNULL, check=True)
time.sleep(1.0)
name = b"MIT-MAGIC-COOKIE-1"
pad = lambda b: b + b"\0" * (-len(b) % 4)
try:
    s.sendall(b"l\0" + struct.pack("<HHHH", 11, 0, len(name), len(cookie)) + b"\0\0" + pad(name) + pad(cookie))
    s.settimeout(10)
    status = s.recv(1)
except OSError as e:
    sys.exit("connection lost: %s" % e)
sys.exit(0 if status == b"\1" else "set-up refused: %r" % status)
EOF2

with_xserver python3 "$tmp/slow_client.py" >"$tmp/out" 2>"$tmp/err" || fail "a connection being set up was lost when another client left"
finish
