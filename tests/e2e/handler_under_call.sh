#!/usr/bin/env bash
# A close or a project change asked for by a script's handler while another
# script call runs (a dialog opened or closed, a page created or opened: they
# emit signals on their way, and the handler runs inside the call) waits
# until that call has returned and is made then, before the script's next
# statement. The call goes on undisturbed: no crash, its own result stands
# (a page opened gives true, the others give nothing, not false as a call
# refused would).
# Usage: handler_under_call.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

for proc in pblaze6 pblaze3 mico8; do
  cp -r "$src/examples/$proc" "$tmp/$proc"
done
cp -r "$src/examples/templates" "$tmp/templates"
chmod -R u+w "$tmp"

# The script: arms a handler on every object with SIGNAL (and FILTER true
# for its name) that acts on the NTH emission during CALL.
cat >"$tmp/template.js" <<'JS'
project.open(PRJ) && assembler.run(0);
SETUP;
var armed = false, k = 0;
app.findChildren().forEach(function (o) {
    var sig = o[SIGNAL], name = String(o);
    if (sig && typeof sig.connect == "function" && (FILTER))
        sig.connect(function () {
            if (armed && ++k == NTH) { print("handler"); ACTION; print("action returned"); }
        });
});
armed = true;
var result = CALL;
print("call returned " + result);
app.exit(k >= NTH ? 0 : 9);
JS

file_of() { printf '"%s/%s/%s.nublo"' "$tmp" "$1" "$1"; }
newpage='editor.newFile("; new")'
openpage="editor.openFile(\"$tmp/pblaze6/src/delay.psm\")"
models='name.indexOf("View") < 0 && name.indexOf("Widget") < 0'
# result_of <call>: what the call returns when it went on undisturbed.
result_of() {
  case "$1" in "$openpage" | project.open*) echo true ;; *) echo undefined ;; esac
}
# <processor>|<signal>|<filter>|<nth>|<setup>|<call>|<action>|<what the action did, a pattern>
rows() {
  local p
  for p in pblaze6 pblaze3 mico8; do
    # The settings applied run an assembly; its messages fill the models.
    echo "$p|rowsInserted(QModelIndex,int,int)|$models|8|config.openDialog()|config.closeDialog(true)|app.close()|^info: Close project: Done\$"
  done
  echo "pblaze6|rowsInserted(QModelIndex,int,int)|$models|1|config.openDialog()|config.closeDialog(true)|app.close()|^info: Close project: Done\$"
  local call action did
  for call in "$newpage" "$openpage" "config.openDialog()" "config.closeDialog(true)"; do
    local setup="0"
    [ "$call" = "config.closeDialog(true)" ] && setup="config.openDialog()"
    while IFS='#' read -r action did; do
      # A new page cannot be saved without a window: the close is refused.
      [ "$call" = "$newpage" ] && [ "$action" = "app.close()" ] \
        && did='^error: The program stays open because a file could not be saved: Untitled$'
      echo "pblaze6|currentChanged(int)|true|1|$setup|$call|$action|$did"
    done <<ACTIONS
app.close()#^info: Close project: Done\$
project.close()#^info: Close project: Done\$
project.open($(file_of pblaze3))#^info: Open project: $tmp/pblaze3/pblaze3.nublo\$
ACTIONS
  done
  # With the simulator on, a tab widget's change inside a project's open asks
  # for another project change: the old project's pages go with it, none is
  # carried into the new project or written into its file.
  local closeentry='app.findChildren().forEach(function (o) { if (String(o).indexOf("QAction") === 0) if (o.text == "Close project") o.trigger(); })'
  while IFS='#' read -r p other action; do
    echo "$p|currentChanged(int)|name.indexOf(\"QTabWidget\") === 0|1|editor.openFile(\"$tmp/$p/src/main.psm\"); processor.simAction(0)|project.open($(file_of "$other"))|$action|^info: Close project: Done\$"
  done <<ACTIONS
pblaze6#pblaze3#project.close()
pblaze3#mico8#project.open($(file_of pblaze6))
mico8#pblaze6#$closeentry
pblaze6#mico8#app.close()
ACTIONS
}

while IFS='|' read -r proc signal filter nth setup call action did; do
  result="$(result_of "$call")"
  what="$action in a handler during $call ($proc, $signal #$nth)"
  for p in pblaze6 pblaze3 mico8; do
    rm -rf "${tmp:?}/$p"
    cp -r "$src/examples/$p" "$tmp/$p"
  done
  chmod -R u+w "$tmp"
  fill "$tmp/template.js" "$tmp/case.js" "PRJ=$(file_of "$proc")" "SETUP=$setup" "SIGNAL=\"$signal\"" \
    "FILTER=$filter" "NTH=$nth" "ACTION=$action" "CALL=$call"
  timeout 60 "$nublo" -s "$tmp/case.js" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [ "$rc" -eq 0 ] || fail "$what: exit code $rc, expected 0 (9: the handler did not act, 139: crashed)"
  # The handler's request is made once the call has returned, before the
  # script's next statement.
  in_order "$tmp/err" '^handler$' '^action returned$' "$did" "^call returned $result\$" \
    || fail "$what: not handler, its return, the change ($did), the call's return with $result in this order"
  ! grep -q 'Add file to project' "$tmp/err" || fail "$what: a page of another project was asked to be added"
  ! grep -l '<openFiles>\.\.' "$tmp"/*/*.nublo 2>/dev/null | grep -q . \
    || fail "$what: a page of another project written into $(grep -l '<openFiles>\.\.' "$tmp"/*/*.nublo | head -1)"
done < <(rows)

# What waits is made in the order asked, also what a handler asks while one
# that waited is being made: a handler during a simulator run asks for A, the
# project's close, and B, another project's open; a handler inside A's close
# (the tab widget's change as the pages go) asks for C, a third project's
# open. A, B and C are made in this order, and the third project is open at
# the end.
for p in pblaze6 pblaze3 mico8; do
  rm -rf "${tmp:?}/$p"
  cp -r "$src/examples/$p" "$tmp/$p"
done
chmod -R u+w "$tmp"
cat >"$tmp/order.js" <<JS
project.open($(file_of pblaze6)) && assembler.run(0);
var main = sources.files()[0], page = null, asked = false, inClose = false;
editor.openFile(main);
editor.setBreakpoint(main, 10, true);
processor.simAction(0);
app.findChildren().forEach(function (o) {
    if (typeof o.showLeftMarginContextMenu == "function" && o.visible) page = o;
    if (String(o).indexOf("QTabWidget(") === 0)
        o.currentChanged.connect(function () {
            if (!inClose) return;
            inClose = false;
            print("C asked");
            project.open($(file_of mico8));
        });
});
page.cursorPositionChanged.connect(function () {
    if (asked) return;
    asked = true;
    print("A and B asked");
    project.close();
    project.open($(file_of pblaze3));
    inClose = true;
});
processor.simAction(1);
print("run returned, sources " + sources.files().join(" "));
app.exit(asked ? 0 : 9);
JS
timeout 60 "$nublo" -s "$tmp/order.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
what="A, B asked during a run, C while A is made"
[ "$rc" -eq 0 ] || fail "$what: exit code $rc, expected 0 (9: the handler did not act)"
in_order "$tmp/err" '^A and B asked$' '^C asked$' '^info: Close project: Done$' \
  "^info: Open project: $tmp/pblaze3/pblaze3.nublo\$" "^info: Open project: $tmp/mico8/mico8.nublo\$" \
  "^run returned, sources $tmp/mico8/" || fail "$what: not made in the order asked (A, B, C)"

finish
