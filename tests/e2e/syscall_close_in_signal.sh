#!/usr/bin/env bash
# A script that closes the window from a handler of the external program's
# output view: the handler runs while the monitor clears its view at the start
# of the program, inside the assembly run. The close waits for the run, which
# goes on with the monitor it started; then the window closes, which closes
# the project and removes that monitor, before the script's call returns.
# The program must end cleanly, not on a monitor that is gone.
# Usage: syscall_close_in_signal.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze6" "$tmp/prj"
cp -r "$src/examples/templates" "$tmp/templates"
chmod -R u+w "$tmp/prj" "$tmp/templates"
cat >"$tmp/prj/talk.sh" <<'EOF2'
#!/bin/sh
echo talking
EOF2
chmod +x "$tmp/prj/talk.sh"
sed -i 's|</project>|    <Syscall>\n        <syscall0ExecEventBut1>1</syscall0ExecEventBut1>\n        <syscall0Exe>talk.sh</syscall0Exe>\n        <syscall0StoreRelToPrj>1</syscall0StoreRelToPrj>\n    </Syscall>\n</project>|' "$tmp/prj/pblaze6.nublo"
cat >"$tmp/run.js" <<'EOF2'
var all = app.findChildren();
var views = 0;
for (var i = 0; i < all.length; ++i) {
    if (String(all[i]).indexOf("nsModSyscall::SyscallMonWidget") !== 0)
        continue;
    var inside = all[i].findChildren();
    for (var j = 0; j < inside.length; ++j)
        if (String(inside[j]).indexOf("QTextBrowser") === 0) {
            inside[j]["textChanged()"].connect(function () { app.close(); });
            ++views;
        }
}
print("views=" + views);
print("ran=" + assembler.run(1));
// The window closed once the run had returned; if not, end without it.
if (app.visible)
    app.exit(3);
EOF2

timeout 120 "$nublo" "$tmp/prj/pblaze6.nublo" -s "$tmp/run.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc, expected 0"
grep -qx "views=1" "$tmp/err" || fail "the monitor's output view was not found"
grep -qx "ran=true" "$tmp/err" || fail "the run did not go on with its monitor"
grep -q "^info: Close project: Done$" "$tmp/err" || fail "the project was not closed"

finish
