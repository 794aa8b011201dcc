#!/usr/bin/env bash
# How the program ends without a window, whatever call it is in when the end
# is asked for: directly in the script, in a handler during a simulator run
# that never ends, or in a handler during the wait for a blocking program
# that never ends. One rule for all three:
#   a close agreed, at once or after it was put off: 0; 1 if the script failed
#   a close refused and not made again: 1, every page whose text is lost named
#   app.exit(n), whatever close comes before or after it: n; a failed script
#     turns 0 into 1
# A close asked for during a run or a wait is put off: the run stops or the
# program is ended, and the close is made again the moment the call has
# returned, so its pages are offered for saving then, before the script's
# next statement, and no warning says they are lost. A close put off asks no
# module and writes nothing: the project file is written as often as by a
# close made at once. Once the end is due, nothing that would keep the
# program alive begins: a script's call that would begin work (an assembly,
# a simulator command) is refused, a command on the stack returns at once,
# and an assembly run under way writes its files but starts no external
# program.
# A close asked for while the project is being closed or opened comes once
# that has returned: the project is closed once.
# With a window the same order holds: the pages are offered, and the window
# closes, before the call that ran events returns.
# Usage: program_end_rules.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"
source "$(dirname "$0")/xserver.bash"

for proc in pblaze6 pblaze3 mico8; do
  cp -r "$src/examples/$proc" "$tmp/$proc"
done
cp -r "$src/examples/pblaze6" "$tmp/base"
cp -r "$src/examples/templates" "$tmp/templates"
chmod -R u+w "$tmp"
# Button 1 runs a program that says it is ready and then never ends, waited
# for. It notes its process id, so that the test can tell (and end) exactly
# the programs it started.
cat >"$tmp/base/forever.sh" <<'EOF2'
#!/bin/sh
echo $$ >>"$(dirname "$0")/started"
echo ready
while :; do sleep 0.1; done
EOF2
chmod +x "$tmp/base/forever.sh"
sed -i "s|</project>|    <Syscall>\n        <syscall0ExecEventBut1>1</syscall0ExecEventBut1>\n        <syscall0Exe>forever.sh</syscall0Exe>\n        <syscall0StoreRelToPrj>1</syscall0StoreRelToPrj>\n        <syscall0BlockingModeEn>1</syscall0BlockingModeEn>\n    </Syscall>\n</project>|" \
  "$tmp/base/pblaze6.nublo"

# lost <name>: the warning for a page whose text the end drops, as a pattern.
lost() {
  printf '^warning: The program ends without saving "%s"; its changes are lost\\.$' "$1"
}
# notdone <call>: the warning for a script call that began nothing, the end being due.
notdone() {
  printf '^warning: %s not done: Nublo is ending\\.$' "$1"
}

# still_running <what> <project>: fails for every program the test started
# in the project that has not ended, and ends it by its process id.
still_running() {
  local pid
  [ -f "$2/started" ] || return 0
  while read -r pid; do
    if ! gone "$pid"; then
      fail "$1: the external program $pid still runs"
      kill -KILL "$pid" 2>/dev/null
    fi
  done <"$2/started"
}

# The script: pages to leave unsaved, then the calls of the end in one of
# three places. PAGES, FIRST and THEN are filled in per row.
cat >"$tmp/template.js" <<'JS'
var say = SAY;
function page() {
    var all = app.findChildren(), found = null;
    for (var i = 0; i < all.length; ++i)
        if (typeof all[i].showLeftMarginContextMenu == "function" && all[i].visible) found = all[i];
    return found;
}
function first() { FIRST }
var fired = false;
function once() { if (!fired) { fired = true; say("handler"); first(); } }
PAGES
var all = app.findChildren();
if (CONTEXT == "direct") {
    first();
} else if (CONTEXT == "simulator run") {
    assembler.run(0);
    processor.simAction(0);
    all = app.findChildren(); // with the simulator's views
    for (var i = 0; i < all.length; ++i)
        if (String(all[i]).indexOf("nsProc::ProcSimEdtNumeric") === 0)
            all[i]["textChanged(QString)"].connect(once);
    processor.simAction(1); // no breakpoint: runs until stopped
} else {
    all.forEach(function (monitor) {
        if (String(monitor).indexOf("nsModSyscall::SyscallMonWidget") !== 0)
            return;
        monitor.findChildren().forEach(function (view) {
            if (String(view).indexOf("QTextBrowser") === 0)
                view["textChanged()"].connect(function () {
                    if (view.plainText.indexOf("ready") >= 0)
                        once();
                });
        });
    });
    assembler.run(1); // waits for forever.sh
}
say("returned");
THEN
JS

edited='editor.openFile("PRJ/src/delay.psm"); page().appendPlainText("; edited");'
untitled='editor.newFile("; new");'
# <row>|<pages>|<first calls>|<then>|<code>|<patterns expected, "@@" between>|<patterns absent>
#   |<delay.psm saved>|<project file writes, empty: not counted>|<contexts, empty: all three>
rows() {
  cat <<ROWS
close agreed|$edited|app.close();||0||ends without saving|yes|2|
close agreed, then the script fails|$edited|app.close();|throw new Error("boom");|1|^error: Uncaught exception|ends without saving|yes||
close refused, not made again|$untitled|app.close();||1|^error: The program stays open because a file could not be saved: Untitled\$@@$(lost Untitled)||no|1|
exit|$edited|app.exit(5);||5|$(lost src/delay.psm)||no|0|
exit 0, then the script fails|$edited|app.exit(0);|throw new Error("boom");|1|$(lost src/delay.psm)||no||
close, then exit|$edited|app.close();|app.exit(5);|5||ends without saving|yes|2|
exit, then close|$edited|app.exit(3); app.close();||3||ends without saving|yes|2|
exit, then a refused close|$untitled|app.exit(3); app.close();||3|$(lost Untitled)||no||
exit, then an assembly|$edited|app.exit(5); assembler.run(1);||5|$(notdone assembler.run)@@$(lost src/delay.psm)|Program not started|no||
exit, then a run|$edited|processor.simAction(0); app.exit(6); processor.simAction(1);||6|$(notdone processor.simAction)@@$(lost src/delay.psm)||no||
an assembly, then exit|$edited|assembler.run(1); app.exit(5);||5|$(notdone assembler.run)@@$(lost src/delay.psm)|Program not started|no||blocking program
an assembly, then a close|$edited|assembler.run(1); app.close();||0|$(notdone assembler.run)|Program not started\|ends without saving|yes||blocking program
an assembly put off, then exit|$edited|assembler.run(1); app.exit(5);||5|$(notdone assembler.run)@@$(lost src/delay.psm)|Program not started|no||simulator run
an assembly put off, then a close|$edited|assembler.run(1); app.close();||0|$(notdone assembler.run)|ends without saving|yes||simulator run
ROWS
}

# make_case <context> <pages> <first calls> <then> [<say>]: writes the script
# of a row to case.js; <say> prints a line, or does nothing.
make_case() {
  fill "$tmp/template.js" "$tmp/case.js" "SAY=${5:-print}" "CONTEXT=\"$1\"" "PAGES=$2" "FIRST=$3" "THEN=$4"
}

for context in "direct" "simulator run" "blocking program"; do
  while IFS='|' read -r name pages first then code expected absent saved writes contexts; do
    [ -z "$contexts" ] || [[ ",$contexts," == *",$context,"* ]] || continue
    what="$name ($context)"
    prj="$tmp/run"
    rm -rf "$prj"
    cp -r "$tmp/base" "$prj"
    make_case "$context" "${pages//PRJ/$prj}" "$first" "$then"
    timeout 120 "$nublo" "$prj/pblaze6.nublo" -s "$tmp/case.js" >"$tmp/out" 2>"$tmp/err"
    rc=$?
    [ "$rc" -eq "$code" ] || fail "$what: exit code $rc, expected $code (124: did not end)"
    [ "$context" = direct ] || grep -qx handler "$tmp/err" || fail "$what: the handler was not called"
    mapfile -t patterns < <(printf '%s\n' "${expected//@@/$'\n'}")
    for p in "${patterns[@]}"; do
      [ -z "$p" ] || grep -q -- "$p" "$tmp/err" || fail "$what: no line matching: $p"
    done
    [ -z "$absent" ] || ! grep -q -- "$absent" "$tmp/err" || fail "$what: a line matching: $absent"
    if grep -q "; edited" "$prj/src/delay.psm"; then now=yes; else now=no; fi
    [ "$now" = "$saved" ] || fail "$what: src/delay.psm saved: $now, expected $saved"
    # A close put off writes nothing: as many writes as a close made at once.
    if [ -n "$writes" ]; then
      n=$(grep -c "^info: Saving project configuration$" "$tmp/err")
      [ "$n" -eq "$writes" ] || fail "$what: the project file written $n times, expected $writes"
    fi
    # Nothing the program started outlives it.
    still_running "$what" "$prj"
  done < <(rows)
done

# A close asked for while the project is being closed or opened (a handler of
# the tab widgets, whose pages go with the simulator's views) comes once that
# has returned, on every processor: the project is closed once, no error. So
# does a project close asked for while the program closes the project.
for proc in pblaze6 pblaze3 mico8; do
  other=pblaze6
  [ "$proc" = pblaze6 ] && other=pblaze3
  # <row>|<handler's call>|<the script's call>|<closes expected>
  while IFS='|' read -r name inner outer closes; do
    what="$name ($proc)"
    cat >"$tmp/case.js" <<JS
project.open("$tmp/$proc/$proc.nublo") && assembler.run(0);
processor.simAction(0);
var fired = false;
app.findChildren().forEach(function (o) {
    if (String(o).indexOf("QTabWidget") === 0)
        o["currentChanged(int)"].connect(function () { if (!fired) { fired = true; print("handler"); $inner; } });
});
$outer;
print("returned");
JS
    timeout 120 "$nublo" -s "$tmp/case.js" >"$tmp/out" 2>"$tmp/err"
    rc=$?
    [ "$rc" -eq 0 ] || fail "$what: exit code $rc, expected 0"
    grep -qx handler "$tmp/err" || fail "$what: the handler was not called"
    grep -q "^error:" "$tmp/err" && fail "$what: an error"
    n=$(grep -c "^info: Close project: Done$" "$tmp/err")
    [ "$n" -eq "$closes" ] || fail "$what: the project closed $n times, expected $closes"
  done <<ROWS
close during a project close|app.close()|project.close()|1
close during a project open|app.close()|project.open("$tmp/$other/$other.nublo")|2
project close during the close|project.close()|app.close()|1
ROWS
done

# A close the project module refuses once (its file cannot be written), asked
# for again during a run: put off without asking it, so that the close made
# then is its second chance, and the program ends as closed. Needs a
# read-only file system: root mounts one; skipped otherwise.
ro="$tmp/ro"
mkdir -p "$ro"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=8m tmpfs "$ro" 2>/dev/null; then
  trap 'umount "$ro" 2>/dev/null; rm -rf "$tmp"' EXIT
  cp -r "$tmp/base" "$ro/prj"
  cp -r "$tmp/templates" "$ro/templates"
  mount -o remount,ro "$ro"
  make_case "simulator run" "app.close(); say(\"refused once\");" "app.close();" ""
  timeout 120 "$nublo" "$ro/prj/pblaze6.nublo" -s "$tmp/case.js" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  what="refused once, then put off"
  [ "$rc" -eq 0 ] || fail "$what: exit code $rc, expected 0"
  grep -qx "refused once" "$tmp/err" || fail "$what: the first close did not return"
  n=$(grep -c "^error: The program stays open because the project file could not be saved" "$tmp/err")
  [ "$n" -eq 1 ] || fail "$what: refused $n times, expected once"
  umount "$ro"
else
  echo "refused once, then put off: skipped, no read-only file system could be mounted"
fi

# With a window: no script debugger (print() goes to the message view, so the
# code and the files tell). A question to save a page is answered Yes by a
# key press, with the pointer resting on the message view in the bottom dock,
# whose rows and tabs change under it during the run: when the close ran
# inside the run's write-back of its views, the question's opening crashed
# the program there on a loaded machine (most runs with every core busy).
# answer_questions: presses "y" on every question to save a page until
# stopped.
answer_questions() {
  while :; do
    if xwininfo -root -tree 2>/dev/null | grep -q '"File was modified"'; then
      sleep 0.3
      xdotool key y
    fi
    sleep 0.2
  done
}
# on_display <command...>: the command with the pointer on the bottom dock
# and the questions answered.
on_display() {
  local answering rc
  xdotool mousemove 700 390
  answer_questions &
  answering=$!
  "$@"
  rc=$?
  kill "$answering"
  wait "$answering" 2>/dev/null
  return "$rc"
}
if have_xserver && command -v xdotool >/dev/null; then
  for context in "simulator run" "blocking program"; do
    # <first calls>|<then>|<code>|<pages>|<delay.psm saved>
    # The window is closed once the call returns when the close was made
    # (8: it was still there); 9: the handler was not called.
    while IFS='|' read -r first then code pages saved; do
      what="$first $then with a window ($context)"
      prj="$tmp/run"
      rm -rf "$prj"
      cp -r "$tmp/base" "$prj"
      make_case "$context" "${pages//PRJ/$prj}" "$first" "if (!fired) app.exit(9); $then" 'function () {}'
      QT_QPA_PLATFORM=xcb NUBLO_SCRIPT_DEBUGGER=0 with_xserver on_display timeout 120 "$nublo" "$prj/pblaze6.nublo" \
        -s "$tmp/case.js" >"$tmp/out" 2>"$tmp/err"
      rc=$?
      [ "$rc" -eq "$code" ] || fail "$what: exit code $rc, expected $code (124: did not end, 139: crashed)"
      if grep -q "; edited" "$prj/src/delay.psm"; then now=yes; else now=no; fi
      [ "$now" = "$saved" ] || fail "$what: src/delay.psm saved: $now, expected $saved"
      grep -q "$(lost src/delay.psm)" "$tmp/err" && [ "$saved" = yes ] && fail "$what: the page was reported lost"
      still_running "$what" "$prj"
    done <<ROWS
app.close();|if (app.visible) app.exit(8);|0||no
app.exit(5);||5||no
app.close();|app.exit(4);|4|$edited|yes
app.close();|if (app.visible) app.exit(8);|0|$edited|yes
ROWS
  done
else
  echo "with a window: skipped, Xvfb, xauth, mcookie or xdotool not found"
fi

finish
