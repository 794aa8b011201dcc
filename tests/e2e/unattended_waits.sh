#!/usr/bin/env bash
# Scripts without a window that reach a menu or end the program while pages
# hold text nobody saved. Nobody could choose from a menu there: it is
# answered as dismissed at once, with a "warning:" line naming it. A close
# that is refused (a page could not be saved) ends the program with code 1,
# as nobody could save the page later and close again; every page whose text
# is not saved gets a "warning:" line, also when the script ends the program
# with app.exit(n), whose code stays. Run on both platforms that show no
# window; with a display the menu waits for its choice as before.
# Usage: unattended_waits.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"
source "$(dirname "$0")/xserver.bash"

# Helpers for the scripts: the current editor page, and a point on one of its
# lines (a script has no way to build a QPoint; a widget's position is one).
cat >"$tmp/prelude.js" <<'JS'
var lines = [];
for (var i = 0; i < 200; ++i) lines.push("; line " + i);
function page() {
    var all = app.findChildren(), found = null;
    for (var i = 0; i < all.length; ++i)
        if (typeof all[i].showLeftMarginContextMenu == "function" && all[i].visible) found = all[i];
    return found;
}
function marginMenu() { page().showLeftMarginContextMenu(app.findChild("qt_tabwidget_stackedwidget").pos); }
JS

# lost <name>: the warning line for a page whose text the end drops, as a pattern.
lost() {
  printf '^warning: The program ends without saving "%s"; its changes are lost\\.$' "$1"
}

# <case>|<script lines; PRJ stands for the project folder>|<exit code>|<lines expected on
# standard error, patterns separated by "@@">|<patterns that must not appear>|<file that changes>
cases() {
  cat <<CASES
margin menu|editor.newFile(lines.join("\\n")); marginMenu(); print("went on"); app.exit(0);|0|^warning: No window to ask "Editor margin": A menu of Set simulator breakpoint, .* Answered "None"\.\$@@^went on\$||
margin menu of a file's page|editor.openFile("PRJ/src/main.psm"); marginMenu(); page().appendPlainText("; edited"); print("went on"); app.exit(0);|0|^warning: No window to ask "Editor margin": .* Answered "None"\.\$@@^went on\$@@$(lost src/main.psm)||
close with a new page|editor.newFile("; new"); print("closed=" + app.close());|1|^warning: No window to ask "Save file": .* Answered "Cancel"\.\$@@^error: The program stays open because a file could not be saved: Untitled\$@@^closed=false\$@@$(lost Untitled)||
close with an edited file|editor.openFile("PRJ/src/delay.psm"); page().appendPlainText("; edited"); print("closed=" + app.close());|0|^warning: No window to ask "File was modified": .* Answered "Yes"\.\$@@^closed=true\$|ends without saving@@^error:|src/delay.psm
close with both|editor.openFile("PRJ/src/delay.psm"); page().appendPlainText("; edited"); editor.newFile("; new"); app.close();|1|^error: The program stays open because a file could not be saved: Untitled\$@@$(lost Untitled)|$(lost src/delay.psm)|src/delay.psm
close again|editor.newFile("; new"); app.close(); print("second=" + app.close());|0|^second=true\$@@$(lost Untitled)||
close, then exit|editor.newFile("; new"); app.close(); app.exit(4);|4|^error: The program stays open@@$(lost Untitled)||
exit with edited pages|editor.openFile("PRJ/src/delay.psm"); page().appendPlainText("; edited"); editor.newFile("; new"); app.exit(3);|3|$(lost src/delay.psm)@@$(lost Untitled)|No window to ask||
exit with a saved page|editor.newFile("; new"); editor.saveFileAs("PRJ/src/new.psm"); app.exit(0);|0||ends without saving|src/new.psm
close without edits|editor.openFile("PRJ/src/delay.psm"); print("closed=" + app.close());|0|^closed=true\$|ends without saving@@^error:|
CASES
}

for platform in offscreen minimal; do
  while IFS='|' read -r name calls code expected absent written; do
    what="$name ($platform)"
    prj="$tmp/$platform/$name"
    mkdir -p "$tmp/$platform"
    cp -r "$src/examples/pblaze6" "$prj"
    chmod -R u+w "$prj"
    (cd "$prj" && find . -type f ! -name '*.nublo' -exec md5sum {} + | sort -k2) >"$tmp/before"
    { cat "$tmp/prelude.js"; printf '%s\n' "${calls//PRJ/$prj}"; } >"$tmp/case.js"
    QT_QPA_PLATFORM=$platform timeout 120 "$nublo" "$prj/pblaze6.nublo" -s "$tmp/case.js" >"$tmp/out" 2>"$tmp/err"
    rc=$?
    [ "$rc" -eq "$code" ] || fail "$what: exit code $rc, expected $code (124: waited)"
    mapfile -t patterns < <(printf '%s\n' "${expected//@@/$'\n'}")
    for p in "${patterns[@]}"; do
      [ -z "$p" ] || grep -q -- "${p//PRJ/$prj}" "$tmp/err" || fail "$what: no line matching: ${p//PRJ/$prj}"
    done
    mapfile -t patterns < <(printf '%s\n' "${absent//@@/$'\n'}")
    for p in "${patterns[@]}"; do
      [ -z "$p" ] || ! grep -q -- "${p//PRJ/$prj}" "$tmp/err" || fail "$what: a line matching: ${p//PRJ/$prj}"
    done
    # Only the file the script saves changes; a dropped page changes no file.
    (cd "$prj" && find . -type f ! -name '*.nublo' -exec md5sum {} + | sort -k2) | grep -v "  \./$written\$" \
      | diff - <(grep -v "  \./$written\$" "$tmp/before") >/dev/null || fail "$what: other files changed"
    if [ -n "$written" ]; then
      now="$(cd "$prj" && md5sum "./$written" 2>/dev/null)"
      { [ -n "$now" ] && ! grep -qxF -- "$now" "$tmp/before"; } || fail "$what: $written was not written"
    fi
  done < <(cases)
done

# With a display the margin menu opens and waits for its choice: the
# program still runs with a popup menu on the screen.
if have_xserver && command -v xprop >/dev/null 2>&1; then
  cp -r "$src/examples/pblaze6" "$tmp/display"
  chmod -R u+w "$tmp/display"
  { cat "$tmp/prelude.js"; printf 'editor.newFile(lines.join("\\n")); marginMenu(); app.exit(0);\n'; } >"$tmp/menu.js"
  cat >"$tmp/display.sh" <<'EOF'
set -u
QT_QPA_PLATFORM=xcb "$1" "$2" -s "$3" >"$4/out" 2>"$4/err" &
pid=$!
# running: the program, a job of this shell, still runs (asked of the jobs:
# once ended, the number may be another's).
running() { jobs -rp | grep -qx "$pid"; }
for _ in $(seq 300); do
  running || { echo "the program ended: the menu did not wait"; exit 1; }
  for w in $(xwininfo -root -tree 2>/dev/null | grep '("nublo"' | awk '{print $1}'); do
    if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q POPUP_MENU; then
      sleep 1
      running || { echo "the program ended: the menu did not wait"; exit 1; }
      kill "$pid"; wait "$pid" 2>/dev/null
      exit 0
    fi
  done
  sleep 0.1
done
echo "no menu appeared"; kill "$pid"; wait "$pid" 2>/dev/null
exit 1
EOF
  result="$(with_xserver bash "$tmp/display.sh" "$nublo" "$tmp/display/pblaze6.nublo" "$tmp/menu.js" "$tmp")" \
    || fail "with a display: $result"
  grep -q "No window to ask" "$tmp/err" && fail "with a display: the menu was answered unattended"
else
  echo "note: Xvfb or xprop not found, the run with a display is not checked"
fi

finish
