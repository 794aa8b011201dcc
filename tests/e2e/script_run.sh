#!/usr/bin/env bash
# Runs the real program headless with a -s script: print() reaches standard
# error, app.exit() ends the program with code 0, and an uncaught exception
# neither stops the program in a debugger nor keeps it from ending, and the
# program reports the failure with exit code 1 even after app.exit(), but
# keeps any other code the script asked for; a code outside 0 to 255 ends it with 255.
# Usage: script_run.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

# run <case> <args...>: runs the program in $tmp, leaves rc in $rc
run() {
  (cd "$tmp" && timeout 120 "$nublo" "$@" >"$tmp/out" 2>"$tmp/err")
  rc=$?
}

cat >"$tmp/hello.js" <<'EOF'
print("hello from script", 6 * 7);
app.exit();
print("still running the script");
EOF

# A relative script path, as typed on a command line.
run -s hello.js
[ "$rc" -eq 0 ] || fail "hello.js: exit code $rc, expected 0"
grep -qx "hello from script 42" "$tmp/err" || fail "hello.js: print() output missing on stderr"
# exit() is queued: the rest of the script still runs.
grep -qx "still running the script" "$tmp/err" || fail "hello.js: script did not run to its end"
grep -q "hello from script" "$tmp/out" && fail "hello.js: print() output went to stdout"

cat >"$tmp/throws.js" <<'EOF'
print("before");
app.exit();
throw new Error("boom");
print("after");
EOF

# Without NUBLO_SCRIPT_DEBUGGER the headless platform alone keeps the debugger away.
for setting in 0 unset; do
  if [ "$setting" = unset ]; then
    (cd "$tmp" && env -u NUBLO_SCRIPT_DEBUGGER timeout 120 "$nublo" -s "$tmp/throws.js" >"$tmp/out" 2>"$tmp/err")
    rc=$?
  else
    run -s "$tmp/throws.js"
  fi
  [ "$rc" -eq 1 ] || fail "throws.js ($setting): exit code $rc, expected 1"
  grep -qx "before" "$tmp/err" || fail "throws.js ($setting): print() before the exception missing"
  grep -qx "after" "$tmp/err" && fail "throws.js ($setting): script went on after the exception"
done

# A script that asks for a code other than 0 and then fails keeps that code;
# only 0 turns into 1.
cat >"$tmp/exit3.js" <<'EOF'
app.exit(3);
throw new Error("boom");
EOF
run -s "$tmp/exit3.js"
[ "$rc" -eq 3 ] || fail "exit3.js: exit code $rc, expected 3"
grep -q "^error: Uncaught exception at line 2 - Error: boom" "$tmp/err" || fail "exit3.js: exception not reported"

# A code the system would cut to 8 bits, or one that is no whole number, never
# ends the program with 0: it ends with 255 after a warning; a failed script
# never with 0 either.
exits=(
  "app.exit(256);|255"
  "app.exit(256); throw new Error('boom');|255"
  "app.exit(NaN);|255"
  "app.exit(-1);|255"
  "app.exit(-256);|255"
  "app.exit(1e10);|255"
  "app.exit(2.7);|255"
  "app.exit('abc');|255"
  "app.exit(255);|255"
  "app.exit(7);|7"
  # No code at all, however it is handed over, ends as app.exit() does.
  "app.exit(undefined);|0"
  "app.exit(null);|0"
  "app.exit(true);|255"
  # The exit waits for the end of a long script, and sees it fail.
  "app.exit(0); for (var t = Date.now(); Date.now() - t < 2500;) {} throw new Error('late');|1"
)
for row in "${exits[@]}"; do
  echo "${row%|*}" >"$tmp/code.js"
  run -s "$tmp/code.js"
  [ "$rc" -eq "${row##*|}" ] || fail "'${row%|*}': exit code $rc, expected ${row##*|}"
  if [ "${row##*|}" = 255 ] && [ "${row%|*}" != "app.exit(255);" ]; then
    grep -q "^warning: .*255" "$tmp/err" || fail "'${row%|*}': no warning on stderr"
  elif grep -q "^warning: Exit code" "$tmp/err"; then
    fail "'${row%|*}': a warning about a sound code"
  fi
done

finish
