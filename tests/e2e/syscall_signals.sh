#!/usr/bin/env bash
# Ctrl+C (SIGINT), SIGTERM and a closed terminal (SIGHUP) while an external
# program runs: the program and what it started in the background run in a
# process group of their own, out of the terminal's reach, so Nublo ends them
# before it ends itself with the shell's code for the signal (128 + number).
# Checked while an assembly run waits for a blocking program, and while a
# non-blocking one runs on after the script is done.
# Usage: syscall_signals.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze6" "$tmp/prj"
cp -r "$src/examples/templates" "$tmp/templates"
chmod -R u+w "$tmp/prj" "$tmp/templates"
cp "$tmp/prj/pblaze6.nublo" "$tmp/prj/plain.nublo"
# The program writes its own process id and its background child's, then loops.
cat >"$tmp/prj/family.sh" <<'EOF2'
#!/bin/sh
sleep 1000 &
echo "$$ $!" > "$(dirname "$0")/pids.tmp" && mv "$(dirname "$0")/pids.tmp" "$(dirname "$0")/pids"
while :; do sleep 0.1; done
EOF2
chmod +x "$tmp/prj/family.sh"
cat >"$tmp/run.js" <<'EOF2'
print("ran=" + assembler.run(1));
EOF2

# project <blocking 0|1> [<program> <argument>]: program 1 (family.sh unless
# named) is bound to button 1.
project() {
  sed "s|</project>|    <Syscall>\n        <syscall0ExecEventBut1>1</syscall0ExecEventBut1>\n        <syscall0Exe>${2:-family.sh}</syscall0Exe>\n        <syscall0Arg>${3:-}</syscall0Arg>\n        <syscall0StoreRelToPrj>1</syscall0StoreRelToPrj>\n        <syscall0BlockingModeEn>$1</syscall0BlockingModeEn>\n    </Syscall>\n</project>|" \
    "$tmp/prj/plain.nublo" >"$tmp/prj/pblaze6.nublo"
}

for row in "INT 2 1" "TERM 15 1" "HUP 1 1" "INT 2 0"; do
  read -r sig num blocking <<<"$row"
  what="SIG$sig, blocking $blocking"
  project "$blocking"
  rm -f "$tmp/prj/pids"
  # Job control, so that the program is not started with SIGINT ignored, as
  # a script's background commands otherwise are.
  set -m
  "$nublo" "$tmp/prj/pblaze6.nublo" -s "$tmp/run.js" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  set +m
  if ! within 60 test -s "$tmp/prj/pids"; then
    fail "$what: the external program did not start"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    continue
  fi
  read -r leader child <"$tmp/prj/pids"
  kill "-$sig" "$pid"
  # A generous guard against a program that does not end.
  (sleep 30 && kill -KILL "$pid" 2>/dev/null) &
  guard=$!
  wait "$pid"
  rc=$?
  kill "$guard" 2>/dev/null
  wait "$guard" 2>/dev/null
  [ "$rc" -eq $((128 + num)) ] || fail "$what: exit code $rc, expected $((128 + num))"
  # Only a process that still runs is ended here: once gone, its number may
  # already belong to another process (of a test running beside this one).
  within 5 gone "$leader" || { fail "$what: the external program ($leader) still runs"; kill -KILL "$leader"; }
  within 5 gone "$child" || { fail "$what: its background child ($child) still runs"; kill -KILL "$child"; }
done


# A signal while the program ends, after its event loop has stopped: the end
# takes the running programs along, and one that ignores TERM keeps it there
# for a moment. The signal still gives 128 + its number. The program sends
# it itself once it is asked to end, so that it comes in exactly then.
cat >"$tmp/prj/stubborn.sh" <<'EOF2'
#!/bin/sh
trap 'kill -'"$1"' $PPID; echo asked > "$(dirname "$0")/asked"' TERM
echo "$$" > "$(dirname "$0")/pids.tmp" && mv "$(dirname "$0")/pids.tmp" "$(dirname "$0")/pids"
while :; do sleep 0.1; done
EOF2
chmod +x "$tmp/prj/stubborn.sh"
cat >"$tmp/exit.js" <<'EOF2'
print("ran=" + assembler.run(1));
app.exit(0);
EOF2
for row in "TERM 15" "HUP 1" "INT 2"; do
  read -r sig num <<<"$row"
  what="SIG$sig while the program ends"
  project 0 stubborn.sh "$sig"
  rm -f "$tmp/prj/pids" "$tmp/prj/asked"
  set -m
  timeout 60 "$nublo" "$tmp/prj/pblaze6.nublo" -s "$tmp/exit.js" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  set +m
  [ -s "$tmp/prj/asked" ] || fail "$what: the program was not asked to end"
  [ "$rc" -eq $((128 + num)) ] || fail "$what: exit code $rc, expected $((128 + num))"
  if [ -s "$tmp/prj/pids" ]; then
    read -r leader <"$tmp/prj/pids"
    within 5 gone "$leader" || { fail "$what: the external program ($leader) still runs"; kill -KILL "$leader"; }
  fi
done

finish
