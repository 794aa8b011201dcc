#!/usr/bin/env bash
# Every way the program ends takes the running external programs along, with
# what they started: they run in process groups of their own, out of reach of
# the terminal's signals, and would live on under init. And a stop signal
# ends the program within a few seconds whatever its main thread is doing: a
# script in an endless loop, a script file that is a FIFO nobody writes to, a
# script step blocked on such a FIFO (the editor opening it).
# Usage: program_end.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze6" "$tmp/prj"
cp -r "$src/examples/templates" "$tmp/templates"
chmod -R u+w "$tmp/prj" "$tmp/templates"
# The program writes its own process id and its background child's, then loops.
cat >"$tmp/prj/family.sh" <<'EOF2'
#!/bin/sh
sleep 1000 &
echo "$$ $!" > "$(dirname "$0")/pids.tmp" && mv "$(dirname "$0")/pids.tmp" "$(dirname "$0")/pids"
echo ready
while :; do sleep 0.1; done
EOF2
# Waits until family.sh has started its child and written both numbers.
cat >"$tmp/prj/started.sh" <<'EOF2'
#!/bin/sh
while [ ! -s "$(dirname "$0")/pids" ]; do sleep 0.05; done
EOF2
chmod +x "$tmp/prj/family.sh" "$tmp/prj/started.sh"
# Program 1 is family.sh, bound to button 1, not waited for; program 2,
# started.sh, is waited for.
sed -i "s|</project>|    <Syscall>\n        <syscall0ExecEventBut1>1</syscall0ExecEventBut1>\n        <syscall0Exe>family.sh</syscall0Exe>\n        <syscall0StoreRelToPrj>1</syscall0StoreRelToPrj>\n        <syscall0BlockingModeEn>0</syscall0BlockingModeEn>\n        <syscall1En>1</syscall1En>\n        <syscall1ExecEventBut1>1</syscall1ExecEventBut1>\n        <syscall1Exe>started.sh</syscall1Exe>\n        <syscall1StoreRelToPrj>1</syscall1StoreRelToPrj>\n        <syscall1BlockingModeEn>1</syscall1BlockingModeEn>\n    </Syscall>\n</project>|" \
  "$tmp/prj/pblaze6.nublo"
mkfifo "$tmp/nowriter" "$tmp/script.fifo"

# The script goes on once the program has started its child: the assembly
# run returns after the wait for program 2, which ends once the numbers are
# written.
start='print("ran=" + assembler.run(1));
print("ready");'
declare -A scripts=(
  [loop]="$start while (true) {}"
  [blocked]="$start editor.openFile(\"$tmp/nowriter\"); print(\"opened\");"
  [exit0]="$start app.exit(0);"
  [throws]="$start throw new Error(\"boom\");"
  [close]="$start app.close();"
)
for name in "${!scripts[@]}"; do echo "${scripts[$name]}" >"$tmp/$name.js"; done

# Each row: script (a name above, or "fifo" for a script file nobody writes),
# the signal and where it goes (the program, or its whole process group as
# Ctrl+C sends it; "-" for none), and the exit code expected.
rows=(
  "loop TERM pid 143" "loop INT group 130" "loop HUP pid 129"
  "blocked TERM pid 143" "blocked INT group 130" "blocked HUP pid 129"
  "fifo TERM pid 143" "fifo INT group 130" "fifo HUP pid 129"
  "exit0 - - 0" "throws - - 1" "close - - 0"
)
for row in "${rows[@]}"; do
  read -r name sig target expected <<<"$row"
  what="$name, signal $sig to $target"
  rm -f "$tmp/prj/pids"
  script="$tmp/$name.js"
  [ "$name" = fifo ] && script="$tmp/script.fifo"
  # Job control: the program leads a process group of its own, which the
  # group's signal can reach, and it is not started with SIGINT ignored.
  set -m
  "$nublo" "$tmp/prj/pblaze6.nublo" -s "$script" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  set +m
  leader=
  child=
  if [ "$name" = fifo ]; then
    # The script's file is being opened once the project is.
    within 60 grep -q "^info: Open project" "$tmp/err"
    sleep 1
  elif within 60 test -s "$tmp/prj/pids"; then
    read -r leader child <"$tmp/prj/pids"
    # The script goes on into its loop or its blocked step.
    within 60 grep -qx ready "$tmp/err"
    sleep 0.5
  else
    fail "$what: the external program did not start"
  fi
  if [ "$sig" != - ]; then
    if [ "$target" = group ]; then kill "-$sig" -- "-$pid"; else kill "-$sig" "$pid"; fi
  fi
  # The program is a child of this shell not yet collected: its number is
  # still its own.
  if ! within 10 gone "$pid"; then
    fail "$what: still running 10 s later"
    kill -KILL "$pid"
  fi
  wait "$pid"
  rc=$?
  [ "$rc" -eq "$expected" ] || fail "$what: exit code $rc, expected $expected"
  # Only a process that still runs is ended here: once gone, its number may
  # already belong to another process (of a test running beside this one).
  if [ -n "$leader" ]; then
    within 5 gone "$leader" || { fail "$what: the external program ($leader) still runs"; kill -KILL "$leader"; }
    within 5 gone "$child" || { fail "$what: its background child ($child) still runs"; kill -KILL "$child"; }
  fi
done

finish
