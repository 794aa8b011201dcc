#!/usr/bin/env bash
# An exception a function connected to a signal leaves uncaught fails the
# script as one in its body does, in any state and on every processor: it is
# reported once, and the program ends with 1 (a code other than 0 asked for
# with app.exit(n) stays). Without a window the error makes the end due, as
# app.exit(1) would: a simulator run that would never end stops, and the
# script's later calls begin nothing. With a window the error is shown and
# the program stays usable. A handler that throws again while its own error
# is being reported (connected to the message view) is not run into a crash.
# Usage: handler_errors.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"
source "$(dirname "$0")/xserver.bash"

cp -r "$src/examples/templates" "$tmp/templates"

cat >"$tmp/template.js" <<'JS'
project.open(PRJ) && assembler.run(0);
var thrown = false;
function handler() {
    if (ONCE && thrown)
        return;
    thrown = true;
    print("handler");
    HANDLER
    throw new Error("boom");
}
if (CONTEXT == "simulator run") {
    processor.simAction(0);
    app.findChildren().forEach(function (o) {
        if (String(o).indexOf("nsProc::ProcSimEdtNumeric") === 0)
            o["textChanged(QString)"].connect(handler);
    });
    processor.simAction(1); // no breakpoint: runs until stopped
} else {
    app.findChildren().forEach(function (o) {
        if (String(o).indexOf("nsModMsg::MsgViewer") === 0)
            o["contentChanged(QWidget*)"].connect(handler);
    });
    CALLS
}
print("returned");
THEN
JS

notdone() { printf '^warning: %s not done: Nublo is ending\\.$' "$1"; }

# <processor>|<context>|<once>|<handler's calls>|<script's calls>|<calls after them>|<code>
#   |<patterns expected, "@@" between>
rows() {
  local p
  for p in pblaze6 pblaze3 mico8; do
    echo "$p|simulator run|true|app.exit(0);|||1|"
    # The error alone stops the run that would never end, as app.exit(1) would.
    echo "$p|simulator run|true|||print(\"step=\" + processor.simAction(2));|1|^returned\$@@^step=false\$@@$(notdone processor.simAction)"
  done
  cat <<ROWS
pblaze6|simulator run|true|app.exit(5);|||5|
pblaze6|messages|true||project.savePrjCfg(); app.exit(0);||1|
pblaze6|messages|true||project.close(); app.exit(0);||1|
pblaze6|messages|true||app.close();||1|
pblaze6|messages|false||project.savePrjCfg(); app.exit(0);||1|
pblaze6|messages|true||project.savePrjCfg();|print("new=" + editor.newFile("; x")); print("run=" + assembler.run(0));|1|^new=false\$@@$(notdone editor.newFile)@@^run=false\$@@$(notdone assembler.run)
pblaze6|messages|true||app.exit(3); project.savePrjCfg();||3|
ROWS
}

while IFS='|' read -r proc context once handler calls then code expected; do
  what="$context: $handler$calls$then (once: $once, $proc)"
  rm -rf "$tmp/$proc"
  cp -r "$src/examples/$proc" "$tmp/$proc"
  chmod -R u+w "$tmp/$proc"
  fill "$tmp/template.js" "$tmp/case.js" "PRJ=\"$tmp/$proc/$proc.nublo\"" "ONCE=$once" "HANDLER=$handler" \
    "CALLS=$calls" "THEN=$then" "CONTEXT=\"$context\""
  timeout 60 "$nublo" -s "$tmp/case.js" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [ "$rc" -eq "$code" ] || fail "$what: exit code $rc, expected $code (124: did not end, 139: crashed)"
  grep -qx handler "$tmp/err" || fail "$what: the handler was not called"
  mapfile -t patterns < <(printf '%s\n' "${expected//@@/$'\n'}")
  for p in "${patterns[@]}"; do
    [ -z "$p" ] || grep -q -- "$p" "$tmp/err" || fail "$what: no line matching: $p"
  done
  n=$(grep -c "^error: Uncaught exception at line [0-9]* - Error: boom$" "$tmp/err")
  if [ "$once" = true ]; then
    [ "$n" -eq 1 ] || fail "$what: the error reported $n times, expected once"
  else
    # Each row of the message view throws anew; the row of a report does
    # not: no report follows another without a row of its own between them.
    [ "$n" -ge 1 ] || fail "$what: the error not reported"
    grep -v '^handler$' "$tmp/err" | awk '/^error: Uncaught exception/ { if (last) bad = 1; last = 1; next }
      { last = 0 } END { exit !bad }' && fail "$what: a report of a report"
  fi
done < <(rows)

# With a window the error is shown and the program stays usable: the
# script's later calls act, and the code is the one asked for (7: a call
# was refused). No script debugger, so the code tells.
if have_xserver; then
  rm -rf "$tmp/pblaze6"
  cp -r "$src/examples/pblaze6" "$tmp/pblaze6"
  chmod -R u+w "$tmp/pblaze6"
  fill "$tmp/template.js" "$tmp/case.js" "PRJ=\"$tmp/pblaze6/pblaze6.nublo\"" "ONCE=true" "HANDLER=" \
    "CALLS=project.savePrjCfg();" "THEN=app.exit(thrown && editor.newFile(\"; x\") !== false ? 0 : 7);" \
    "CONTEXT=\"messages\""
  QT_QPA_PLATFORM=xcb NUBLO_SCRIPT_DEBUGGER=0 with_xserver timeout 60 "$nublo" -s "$tmp/case.js" \
    >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [ "$rc" -eq 0 ] || fail "with a window: exit code $rc, expected 0 (7: a later call refused, 124: did not end)"
else
  echo "with a window: skipped, Xvfb, xauth or mcookie not found"
fi

finish
