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
# program is ended, and the close is made again once the call has returned,
# so its pages are offered for saving then, and no warning says they are lost.
# With a window nothing a user sees changes: a close put off closes the window
# once the call has returned, and the program ends as closed.
# Usage: program_end_rules.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"
source "$(dirname "$0")/xserver.bash"

cp -r "$src/examples/pblaze6" "$tmp/base"
cp -r "$src/examples/templates" "$tmp/templates"
chmod -R u+w "$tmp/base" "$tmp/templates"
# Button 1 runs a program that says it is ready and then never ends, waited for.
cat >"$tmp/base/forever.sh" <<'EOF2'
#!/bin/sh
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
# <row>|<pages>|<first calls>|<then>|<code>|<patterns expected, "@@" between>|<patterns absent>|<delay.psm saved>
rows() {
  cat <<ROWS
close agreed|$edited|app.close();||0||ends without saving|yes
close agreed, then the script fails|$edited|app.close();|throw new Error("boom");|1|^error: Uncaught exception|ends without saving|yes
close refused, not made again|$untitled|app.close();||1|^error: The program stays open because a file could not be saved: Untitled\$@@$(lost Untitled)||no
exit|$edited|app.exit(5);||5|$(lost src/delay.psm)||no
exit 0, then the script fails|$edited|app.exit(0);|throw new Error("boom");|1|$(lost src/delay.psm)||no
close, then exit|$edited|app.close();|app.exit(5);|5||ends without saving|yes
exit, then close|$edited|app.exit(3); app.close();||3||ends without saving|yes
exit, then a refused close|$untitled|app.exit(3); app.close();||3|$(lost Untitled)||no
ROWS
}

# make_case <context> <pages> <first calls> <then> [<say>]: writes the script
# of a row to case.js; <say> prints a line, or does nothing.
make_case() {
  local script
  script="$(<"$tmp/template.js")"
  script="${script//SAY/${5:-print}}"
  script="${script//CONTEXT/\"$1\"}"
  script="${script//PAGES/$2}"
  script="${script//FIRST/$3}"
  printf '%s\n' "${script//THEN/$4}" >"$tmp/case.js"
}

for context in "direct" "simulator run" "blocking program"; do
  while IFS='|' read -r name pages first then code expected absent saved; do
    what="$name ($context)"
    prj="$tmp/run"
    rm -rf "$prj"
    cp -r "$tmp/base" "$prj"
    make_case "$context" "${pages//PRJ/$prj}" "$first" "$then"
    timeout 60 "$nublo" "$prj/pblaze6.nublo" -s "$tmp/case.js" >"$tmp/out" 2>"$tmp/err"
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
    # Nothing the program started outlives it.
    if pgrep -f "$prj/forever.sh" >/dev/null; then
      fail "$what: the external program still runs"
      pkill -KILL -f "$prj/forever.sh"
    fi
  done < <(rows)
done

# With a window: no pages to offer (a question would wait for its answer),
# no script debugger and nothing printed (print() goes to the debugger's
# window, which lets events run).
if have_xserver; then
  for context in "simulator run" "blocking program"; do
    for row in "app.close();|0" "app.exit(5);|5"; do
      IFS='|' read -r first code <<<"$row"
      what="$first with a window ($context)"
      prj="$tmp/run"
      rm -rf "$prj"
      cp -r "$tmp/base" "$prj"
      # Put off: the window is still there when the call returns (printed
      # lines go to the message view here, so the code tells).
      make_case "$context" "" "$first" 'if (!fired || !app.visible) app.exit(9);' 'function () {}'
      QT_QPA_PLATFORM=xcb NUBLO_SCRIPT_DEBUGGER=0 with_xserver timeout 60 "$nublo" "$prj/pblaze6.nublo" -s "$tmp/case.js" >"$tmp/out" 2>"$tmp/err"
      rc=$?
      [ "$rc" -eq "$code" ] || fail "$what: exit code $rc, expected $code (124: did not end, 9: the handler was not called or the window went before the call returned)"
      pgrep -f "$prj/forever.sh" >/dev/null && { fail "$what: the external program still runs"; pkill -KILL -f "$prj/forever.sh"; }
    done
  done
else
  echo "with a window: skipped, Xvfb, xauth or mcookie not found"
fi

finish
