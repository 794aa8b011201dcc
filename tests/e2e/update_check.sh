#!/usr/bin/env bash
# The update check at start-up against a local server: interval daily, last
# check yesterday. The server answers "no update"; after exit the settings file
# holds today as the last check. Against a server that never answers, a
# script's wait for the check holds the program's end up no more: once the
# end is due it returns at once (false: the check is still waiting), before
# the check's time-out.
# Usage: update_check.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

command -v python3 >/dev/null || { echo "python3 missing: skipped"; exit 0; }
cat >"$tmp/server.py" <<'EOF2'
import http.server, sys, time
log = sys.argv[1]
answer = sys.argv[2] == "answer"
class H(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(log, "a") as f:
            f.write(self.requestline + "\n")
        if not answer:
            time.sleep(600)
            return
        body = b"<?xml version=\"1.0\"?><updateinfo><expired>0</expired><release>2016-9.1</release></updateinfo>"
        self.send_response(200)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
s = http.server.HTTPServer(("127.0.0.1", 0), H)
print(s.server_address[1], flush=True)
s.serve_forever()
EOF2
# serve <answer|silent> <name>: starts a server; its port goes to $port, its
# process id to $server (ended at exit), the request lines to $tmp/<name>.
servers=()
trap 'kill "${servers[@]}" 2>/dev/null; rm -rf "$tmp"' EXIT
serve() {
  python3 -u "$tmp/server.py" "$tmp/$2" "$1" >"$tmp/$2.port" 2>/dev/null &
  server=$!
  servers+=("$server")
  for _ in $(seq 50); do [ -s "$tmp/$2.port" ] && break; sleep 0.1; done
  port="$(head -1 "$tmp/$2.port")"
}

# settings <port> <time-out>: a daily check, the last one yesterday.
settings() {
  mkdir -p "$tmp/config/Quarnel GmbH"
  cat >"$tmp/config/Quarnel GmbH/Nublo.ini" <<EOF2
[ModSwUpdate]
updateUrl=http://127.0.0.1:$1/nublo/
updateCheckInterval=1
lastUpdateCheck=$yesterday
timeOut=$2
EOF2
}

yesterday="$(date -d yesterday +%F)"
today="$(date +%F)"
serve answer requests
[ -n "$port" ] || { fail "test server did not start"; finish; }
settings "$port" 20
cat >"$tmp/run.js" <<'EOF2'
print("checked=" + swUpdate.waitForCheck(20000));
app.close();
EOF2

timeout 120 "$nublo" -s "$tmp/run.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc, expected 0"
grep -qx "checked=true" "$tmp/err" || fail "the start-up check did not end"
grep -Eq "^GET /nublo/\?release=2016-9\.1_r&platform=Linux&screenSize=[0-9]+x[0-9]+ HTTP/1\.1$" "$tmp/requests" \
  || fail "request line: $(cat "$tmp/requests" 2>/dev/null)"
grep -qx "lastUpdateCheck=$today" "$tmp/config/Quarnel GmbH/Nublo.ini" \
  || fail "last check not today: $(grep lastUpdateCheck "$tmp/config/Quarnel GmbH/Nublo.ini")"

# A server that never answers: the check ends by its time-out of 5 s alone,
# unless the program ends first. The wait asked for far longer.
serve silent silent-requests
[ -n "$port" ] || { fail "silent test server did not start"; finish; }
settings "$port" 5
cat >"$tmp/run.js" <<'EOF2'
app.exit(0);
print("checked=" + swUpdate.waitForCheck(600000));
EOF2
timeout 60 "$nublo" -s "$tmp/run.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "never answered: exit code $rc, expected 0"
grep -qx "checked=false" "$tmp/err" || fail "never answered: the wait did not return at once"
! grep -q "Timeout during update check" "$tmp/err" || fail "never answered: the end waited for the time-out"

finish
