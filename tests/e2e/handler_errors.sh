#!/usr/bin/env bash
# An exception a function connected to a signal leaves uncaught fails the
# script as one in its body does, in any state and on every processor: it is
# reported once, and the program ends with 1 (a code other than 0 asked for
# with app.exit(n) stays). A handler that throws again while its own error is
# being reported (connected to the message view) is not run into a crash.
# Usage: handler_errors.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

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
JS

# <processor>|<context>|<once>|<handler's calls>|<script's calls>|<code>
rows() {
  local p
  for p in pblaze6 pblaze3 mico8; do
    echo "$p|simulator run|true|app.exit(0);||1"
  done
  cat <<ROWS
pblaze6|simulator run|true|app.exit(5);||5
pblaze6|messages|true||project.savePrjCfg(); app.exit(0);|1
pblaze6|messages|true||project.close(); app.exit(0);|1
pblaze6|messages|true||app.close();|1
pblaze6|messages|false||project.savePrjCfg(); app.exit(0);|1
ROWS
}

while IFS='|' read -r proc context once handler calls code; do
  what="$context: $handler$calls (once: $once, $proc)"
  rm -rf "$tmp/$proc"
  cp -r "$src/examples/$proc" "$tmp/$proc"
  chmod -R u+w "$tmp/$proc"
  fill "$tmp/template.js" "$tmp/case.js" "PRJ=\"$tmp/$proc/$proc.nublo\"" "ONCE=$once" "HANDLER=$handler" \
    "CALLS=$calls" "CONTEXT=\"$context\""
  timeout 60 "$nublo" -s "$tmp/case.js" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [ "$rc" -eq "$code" ] || fail "$what: exit code $rc, expected $code (139: crashed)"
  grep -qx handler "$tmp/err" || fail "$what: the handler was not called"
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

finish
