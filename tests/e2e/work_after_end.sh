#!/usr/bin/env bash
# Once the program's end is due (app.exit(n), a close agreed, put off or
# being made), a script call that would begin work (open or close a project,
# open, create or change a page, an assembly run, a simulator command)
# begins nothing, gives false and says so on standard error:
#   warning: <call> not done: Nublo is ending.
# A project change that waited behind a run is dropped the same way when the
# end came meanwhile, and so are the simulator's reset and switch, named by
# the route the handler took: the tool button as the menu names its entry,
# processor.simAction as the script calls it. The rest of the script runs
# on, and the program ends with the code of its end. simAction() gives false
# whenever it did nothing.
# Nor does a dialog open once the end is due, with a window or without: a
# call that would open one (the print dialog, the file dialog of a save as
# without a name or of a new page's save, the question whether a file saved
# joins the project, the question about a file changed or deleted outside
# the editor, a file dialog a command opens while the window closes) begins
# nothing and says so; a page closed asks nothing and is named as lost,
# once, not again at the end. Saving, messages and reads still act.
# Usage: work_after_end.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"
source "$(dirname "$0")/xserver.bash"

cp -r "$src/examples/templates" "$tmp/templates"

# The script: the project, a page open, then FIRST either directly or in a
# handler during an endless simulator run, and THEN after it.
cat >"$tmp/template.js" <<'JS'
project.open(PRJ) && assembler.run(0);
editor.openFile(MAIN);
function page() {
    var found = null;
    app.findChildren().forEach(function (o) {
        if (typeof o.showLeftMarginContextMenu == "function" && o.visible) found = o;
    });
    return found;
}
var fired = false;
function first() { FIRST }
function once() { if (!fired) { fired = true; print("handler"); first(); } }
if (CONTEXT == "direct") {
    first();
} else {
    processor.simAction(0);
    app.findChildren().forEach(function (o) {
        if (String(o).indexOf("nsProc::ProcSimEdtNumeric") === 0)
            o["textChanged(QString)"].connect(once);
    });
    processor.simAction(1); // no breakpoint: runs until stopped
}
print("returned");
THEN
JS

notdone() { printf '^warning: %s not done: Nublo is ending\\.$' "$1"; }
nb() { printf '"%s/%s/%s.nublo"' "$tmp" "$1" "$1"; }
# button <text>: a click on the tool button showing <text>.
button() { printf 'app.findChildren().forEach(function (o) { if (String(o).indexOf("QToolButton") === 0 && o.text == "%s") o.click(); });' "$1"; }
menu='app.findChildren().forEach(function (o) { if (String(o).indexOf("QAction") === 0 && o.text == "Close project") o.trigger(); });'
tabs='app.findChildren().forEach(function (o) { if (String(o).indexOf("QTabWidget") === 0) o["currentChanged(int)"].connect(function () { if (!late) { late = true; print("tab handler"); print("late open=" + project.open(OTHER)); } }); });'

# <processor>|<context>|<first calls>|<then>|<code>|<patterns expected, "@@" between>|<pattern absent>
rows() {
  cat <<ROWS
pblaze6|direct|app.close();|print("open=" + editor.openFile(MAIN));|0|^open=false\$@@$(notdone editor.openFile)|ends without saving
pblaze6|direct|p = page(); app.exit(4);|print("append=" + p.appendPlainText("; late"));|4|^append=false\$@@$(notdone nsModEditor::EditorWidget.appendPlainText)|ends without saving
pblaze6|direct|processor.simAction(0); app.exit(3);|print("sim=" + processor.simAction(1)); print("new=" + editor.newFile("; x"));|3|^sim=false\$@@$(notdone processor.simAction)@@^new=false\$@@$(notdone editor.newFile)|ends without saving
pblaze6|simulator run|project.close(); print("step=" + processor.simAction(2));|app.exit(0);|0|^step=true\$@@^info: Close project: Done\$|not done
pblaze6|simulator run|$menu app.exit(0);||0|$(notdone "Close project")|project.close
pblaze6|simulator run|project.hndlAction(2); app.exit(0);||0|$(notdone project.hndlAction)|project.close
pblaze6|simulator run|project.prjMngrHndlEventOpen(OTHER); app.exit(0);||0|$(notdone project.prjMngrHndlEventOpen)|project.open
pblaze6|simulator run|print("reset=" + processor.simAction(7)); app.exit(0);||0|^reset=true\$@@$(notdone processor.simAction)|Reset not done
pblaze6|simulator run|$(button "Enable/disable simulator") app.exit(0);||0|$(notdone "Enable/disable simulator")|processor.simAction not done
ROWS
  local p other
  for p in pblaze6 pblaze3 mico8; do
    other=pblaze3
    [ "$p" = pblaze3 ] && other=mico8
    cat <<ROWS
$p|direct|app.close();|print("open=" + project.open(OTHER)); print("run=" + assembler.run(1));|0|^open=false\$@@$(notdone project.open)@@^run=false\$@@$(notdone assembler.run)|Open project: $tmp/$other
$p|simulator run|app.close(); print("open=" + project.open(OTHER));||0|^open=false\$@@$(notdone project.open)@@^info: Close project: Done\$|Open project: $tmp/$other
$p|simulator run|project.open(OTHER); app.close();||0|$(notdone project.open)@@^info: Close project: Done\$|Open project: $tmp/$other
$p|simulator run|late = false; $tabs app.close();||0|^tab handler\$@@^late open=false\$@@$(notdone project.open)|Open project: $tmp/$other
$p|simulator run|$(button Reset) app.exit(0);||0|$(notdone Reset)|processor.simAction not done
ROWS
  done
}

while IFS='|' read -r proc context first then code expected absent; do
  what="$first $then ($proc, $context)"
  for p in pblaze6 pblaze3 mico8; do
    rm -rf "$tmp/$p"
    cp -r "$src/examples/$p" "$tmp/$p"
  done
  chmod -R u+w "$tmp"
  other=pblaze3
  [ "$proc" = pblaze3 ] && other=mico8
  main="$(ls "$tmp/$proc/src/"*.psm | head -1)"
  cp "$main" "$tmp/main.before"
  fill "$tmp/template.js" "$tmp/case.js" "FIRST=$first" "THEN=$then" "CONTEXT=\"$context\"" \
    "PRJ=$(nb "$proc")" "OTHER=$(nb "$other")" "MAIN=\"$main\""
  timeout 60 "$nublo" -s "$tmp/case.js" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [ "$rc" -eq "$code" ] || fail "$what: exit code $rc, expected $code (124: did not end, 139: crashed)"
  [ "$context" = direct ] || grep -qx handler "$tmp/err" || fail "$what: the handler was not called"
  grep -qx returned "$tmp/err" || fail "$what: the script did not go on"
  mapfile -t patterns < <(printf '%s\n' "${expected//@@/$'\n'}")
  for p in "${patterns[@]}"; do
    [ -z "$p" ] || grep -q -- "$p" "$tmp/err" || fail "$what: no line matching: $p"
  done
  [ -z "$absent" ] || ! grep -q -- "$absent" "$tmp/err" || fail "$what: a line matching: $absent"
  ! grep -q "Uncaught exception" "$tmp/err" || fail "$what: a script error"
  # A project closed once, not switched under the close.
  n=$(grep -c "^info: Close project: Done$" "$tmp/err")
  [ "$n" -le 1 ] || fail "$what: the project closed $n times"
  cmp -s "$main" "$tmp/main.before" || fail "$what: the source changed"
done < <(rows)

# Pages and dialogs once the end is due (from "end due" on). With a window
# print() writes to the message view: a check that fails asks for code 7.
cat >"$tmp/pages.js" <<'JS'
OPEN
function page() {
    var found = null;
    app.findChildren().forEach(function (o) {
        if (typeof o.showLeftMarginContextMenu == "function" && o.visible) found = o;
    });
    return found;
}
function check(ok, what) { if (!ok) { print("wrong: " + what); app.exit(7); } }
CALLS
JS
edit='editor.openFile(MAIN); page().appendPlainText("; edited");'
# A click on the tool bar's "Open" each time the page area's current page
# changes (the pages go as the close closes the project), connected as the
# button's own slot: no script function runs.
clickopen='var ob = null; app.findChildren().forEach(function (o) { if (String(o).indexOf("QToolButton") === 0 && o.text == "Open") ob = o; }); check(ob !== null, "open button"); app.findChildren().forEach(function (o) { if (String(o).indexOf("nsModGui::WidgetAreaTabbed") === 0) o["currentChanged(int)"].connect(ob, "click"); });'
due='print("end due");'
# lost <name>: the warning for a page whose text the end drops.
lost() { printf 'warning: The program ends without saving "%s"; its changes are lost.' "$1"; }
# <row>|<windows: both or headless>|<project open>|<calls>|<patterns expected, "@@" between>
#   |<pages named as lost, in order, "," between>|<a shell test on the files>
while IFS='|' read -r name windows open calls expected pages files; do
  for display in headless window; do
    [ "$display" = headless ] || [ "$windows" = both ] || continue
    if [ "$display" = window ] && ! have_xserver; then
      echo "$name with a window: skipped, Xvfb, xauth or mcookie not found"
      continue
    fi
    what="$name ($display)"
    rm -rf "$tmp/pblaze6"
    cp -r "$src/examples/pblaze6" "$tmp/pblaze6"
    chmod -R u+w "$tmp/pblaze6"
    main="$tmp/pblaze6/src/main.psm"
    cp "$main" "$tmp/main.before"
    # Program 1 of the assembler's button 1 deletes the main source.
    printf '#!/bin/sh\nrm "$(dirname "$0")/src/main.psm"\n' >"$tmp/pblaze6/gone.sh"
    chmod +x "$tmp/pblaze6/gone.sh"
    sed -i 's|</project>|    <Syscall>\n        <syscall0ExecEventBut1>1</syscall0ExecEventBut1>\n        <syscall0Exe>gone.sh</syscall0Exe>\n        <syscall0StoreRelToPrj>1</syscall0StoreRelToPrj>\n    </Syscall>\n</project>|' \
      "$tmp/pblaze6/pblaze6.nublo"
    prj=""
    [ "$open" = yes ] && prj="project.open($(nb pblaze6));"
    fill "$tmp/pages.js" "$tmp/case.js" "OPEN=$prj" "CALLS=$calls" "MAIN=\"$main\"" \
      "DELAY=\"$tmp/pblaze6/src/delay.psm\""
    if [ "$display" = headless ]; then
      timeout 60 "$nublo" -s "$tmp/case.js" </dev/null >"$tmp/out" 2>"$tmp/err"
    else
      QT_QPA_PLATFORM=xcb NUBLO_SCRIPT_DEBUGGER=0 with_xserver timeout 60 "$nublo" -s "$tmp/case.js" \
        </dev/null >"$tmp/out" 2>"$tmp/err"
    fi
    rc=$?
    [ "$rc" -eq 0 ] || fail "$what: exit code $rc, expected 0 (7: a check failed, 124: a dialog waited)"
    mapfile -t patterns < <(printf '%s\n' "${expected//@@/$'\n'}")
    for p in "${patterns[@]}"; do
      [ -z "$p" ] || grep -q -- "$p" "$tmp/err" || fail "$what: no line matching: $p"
    done
    # Without a window a question or dialog is answered at once, and says so.
    ! sed -n '/^end due$/,$p' "$tmp/err" | grep -q "No window to ask" \
      || fail "$what: a question or dialog was asked once the end was due"
    named="$(grep "ends without saving" "$tmp/err")"
    want=""
    if [ -n "$pages" ]; then
      IFS=',' read -ra list <<<"$pages"
      for p in "${list[@]}"; do want+="$(lost "$p")"$'\n'; done
    fi
    [ "$named" = "${want%$'\n'}" ] || fail "$what: pages named as lost: [$named], expected [${want%$'\n'}]"
    eval "$files" || fail "$what: the files: $files"
  done
done <<ROWS
print|both|yes|editor.newFile("; x"); app.exit(0); $due editor.printFile();|$(notdone editor.printFile)|Untitled|cmp -s "\$main" "\$tmp/main.before"
save as without a name|both|yes|editor.newFile("; x"); app.exit(0); $due check(editor.saveFileAs() === false, "saveFileAs()");|$(notdone editor.saveFileAs)|Untitled|true
save of a new page|both|yes|editor.newFile("; x"); app.exit(0); $due check(editor.saveFile() === false, "saveFile()");|$(notdone editor.saveFile)|Untitled|true
close of a modified page|both|yes|$edit app.exit(0); $due editor.closeFile(); check(!editor.selectFile(MAIN), "page closed");||src/main.psm|cmp -s "\$main" "\$tmp/main.before"
close of several new pages|both|yes|editor.newFile("; a"); editor.newFile("; b"); editor.newFile("; c"); app.exit(0); $due editor.closeFile();||Untitled,Untitled,Untitled|true
named at the close, not again|headless|no|editor.newFile("; a"); app.close(); app.close(); $due editor.closeFile();|^error: The program stays open because a file could not be saved: Untitled\$|Untitled|true
saving and reads act|both|yes|$edit editor.newFile("; new"); app.exit(0); $due check(editor.saveFileAs("src/new.psm"), "saveFileAs(name)"); check(editor.selectFile(MAIN) && editor.saveFile(), "saveFile()"); check(sources.files().length == 2, "sources.files()"); check(processor.simState() !== undefined, "simState()");|$(notdone "Add file to project")||grep -q "; edited" "\$main" && grep -q "; new" "\$tmp/pblaze6/src/new.psm"
save of a page changed on disk|both|yes|$edit editor.newFile("; other"); check(editor.saveFileAs(MAIN), "written from another page"); check(editor.selectFile(MAIN), "page selected"); app.exit(0); $due check(editor.saveFile() === false, "saveFile()");|$(notdone "File changed on disk")|src/main.psm|grep -q "; other" "\$main" && ! grep -q "; edited" "\$main"
save all of a page whose file is gone|both|yes|editor.openFile(MAIN); check(assembler.run(1), "the file deleted"); app.exit(0); $due editor.saveAllFiles();|$(notdone "File changed on disk")|src/main.psm|[ ! -e "\$main" ]
a file dialog clicked open during the close|both|yes|editor.openFile(MAIN); editor.openFile(DELAY); $clickopen $due app.close();|$(notdone "QToolButton.click")||cmp -s "\$main" "\$tmp/main.before"
messages act|headless|yes|app.exit(0); $due msg.showInfoMessage("still shown");|^info: still shown\$||true
ROWS

finish
