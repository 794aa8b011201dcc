#!/usr/bin/env bash
# The real program without a window, as a build script or CI job runs it: a
# script error ends the program with code 1 and its message on standard error,
# every message of the run reaches standard error in the compilers' form, a
# normal run prints nothing else, and the README's simulator example runs as
# written.
# Usage: headless_run.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"
source "$(dirname "$0")/xserver.bash"
unset NUBLO_SCRIPT_DEBUGGER

cp -r "$src/examples" "$tmp/"
chmod -R u+w "$tmp/examples"

# run <script>: runs the program in $tmp with the script, leaves rc in $rc
run() {
  (cd "$tmp" && timeout 60 "$nublo" -s "$1" >"$tmp/out" 2>"$tmp/err")
  rc=$?
}

# A misspelled method on line 3: the debugger does not take over, the
# program ends on its own once the script has returned.
cat >"$tmp/typo.js" <<'EOF'
print("before");
var open = project.isValid();
project.isOpen();
print("after");
EOF
run typo.js
[ "$rc" -eq 1 ] || fail "uncaught exception: exit code $rc, expected 1 (124: still running)"
grep -qx "before" "$tmp/err" || fail "uncaught exception: print() before it missing"
grep -qx "after" "$tmp/err" && fail "uncaught exception: script went on after it"
grep -q "^error: Uncaught exception at line 3 - TypeError: .*isOpen" "$tmp/err" \
  || fail "uncaught exception: no line number and text on stderr"
grep -qx "error: Failure" "$tmp/err" || fail "uncaught exception: script group not closed as failed"

# The README's build script on a project with an undefined label.
cat >"$tmp/build.js" <<'EOF'
var ok = project.open("examples/pblaze6/pblaze6.nublo") && assembler.run(1);
app.exit(ok ? 0 : 1);
EOF
main="$tmp/examples/pblaze6/src/main.psm"
cp "$main" "$tmp/main.psm"
printf '            JUMP nowhere\n' >>"$main"
badLine=$(wc -l <"$main")
run build.js
[ "$rc" -eq 1 ] || fail "undefined label: exit code $rc, expected 1"
grep -q "^src/main.psm:$badLine: error: .*NOWHERE\|^src/main.psm:$badLine: error: .*nowhere" "$tmp/err" \
  || fail "undefined label: no 'src/main.psm:$badLine: error: ...' on stderr"
grep -q "^info: Execute script build.js$" "$tmp/err" || fail "undefined label: script group header missing"
[ -s "$tmp/out" ] && fail "undefined label: output on stdout"
# The README shows this run: its lines in this order, "..." standing for lines
# left out there; no line that it shows as the first or the last has others
# before or after it.
sed -n '/^\$ QT_QPA_PLATFORM=offscreen build\/bin\/nublo -s build.js; echo/,/^```/p' "$src/README.md" \
  | sed -e '1d' -e '$d' | grep -v '^exit code ' >"$tmp/readme-run"
[ -s "$tmp/readme-run" ] || fail "README: no failing-build example found"
awk 'NR == FNR { want[++n] = $0; next }
     { got[++m] = $0 }
     # at(k, j, len): the README lines j .. j+len-1 stand at output line k.
     function at(k, j, len,   x) {
       for (x = 0; x < len; x++) if (k + x > m || got[k + x] != want[j + x]) return 0
       return 1
     }
     END {
       # The part after the last "..." closes the run; the others follow in order.
       last = 0
       for (j = 1; j <= n; j++) if (want[j] == "...") last = j
       i = 1; j = 1
       while (j <= n) {
         if (want[j] == "...") { j++; continue }
         len = 0
         while (j + len <= n && want[j + len] != "...") len++
         if (j > last) {
           k = m - len + 1
           if (k < i || (j == 1 && k != 1) || !at(k, j, len)) { print "the run does not end with: " want[j]; exit 1 }
         } else if (j == 1) {
           if (!at(1, 1, len)) { print "the run does not start with: " want[1]; exit 1 }
           k = 1
         } else {
           for (k = i; k <= m && !at(k, j, len); k++);
           if (k > m) { print "not found in order: " want[j]; exit 1 }
         }
         i = k + len; j += len
       }
     }' "$tmp/readme-run" "$tmp/err" >"$tmp/readme-diff" \
  || fail "README: the failing-build example is not what the run prints: $(cat "$tmp/readme-diff")"
cp "$tmp/main.psm" "$main"

# A normal run, the settings dialog's processor page included: standard output
# stays empty, standard error holds the script's own lines and the message
# rows, nothing else.
cat >"$tmp/normal.js" <<'EOF'
print("assembled: " + (project.open("examples/pblaze6/pblaze6.nublo") && assembler.run(1)));
config.openDialog("Processor");
config.closeDialog(false);
app.exit();
EOF
run normal.js
[ "$rc" -eq 0 ] || fail "normal run: exit code $rc, expected 0"
[ -s "$tmp/out" ] && fail "normal run: output on stdout"
grep -qx "assembled: true" "$tmp/err" || fail "normal run: script output missing"
grep -qx "info: Done" "$tmp/err" || fail "normal run: message rows missing"
grep -vx "assembled: true" "$tmp/err" | grep -Ev '^([^ :]+(:[0-9]+)?: )?(info|warning|error): ' >"$tmp/stray"
[ -s "$tmp/stray" ] && { fail "normal run: stray output on stderr"; cat "$tmp/stray"; }

# The README's simulator example, exactly as written there.
sed -n '/^\/\/ sim\.js/,/^```/p' "$src/README.md" | sed '$d' >"$tmp/sim.js"
[ -s "$tmp/sim.js" ] || fail "README: no simulator example found"
run sim.js
[ "$rc" -eq 0 ] || fail "README simulator example: exit code $rc, expected 0"

# With a display nothing of this changes: the failed script leaves the
# program running and the messages stay in the window.
if have_xserver; then
  (cd "$tmp" && QT_QPA_PLATFORM=xcb NUBLO_SCRIPT_DEBUGGER=0 \
    with_xserver timeout 10 "$nublo" -s typo.js >"$tmp/out" 2>"$tmp/err")
  rc=$?
  [ "$rc" -eq 124 ] || fail "with a display: exit code $rc, expected the program to keep running"
  grep -q "Uncaught exception" "$tmp/err" && fail "with a display: message written to stderr"
else
  echo "note: Xvfb not found, the run with a display is not checked"
fi

finish
