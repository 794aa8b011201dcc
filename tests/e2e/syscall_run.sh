#!/usr/bin/env bash
# External programs in the real program: a project whose program 1 is a script
# below the project folder, stored relative to it. A script runs the assembler
# with "Write output files button 1", which starts the programs bound to that
# button after the files are written, and saves the project.
# Usage: syscall_run.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze6" "$tmp/prj"
cp -r "$src/examples/templates" "$tmp/templates"
chmod -R u+w "$tmp/prj" "$tmp/templates"
mkdir -p "$tmp/prj/tools"
cat >"$tmp/prj/tools/rec.sh" <<'EOF2'
#!/bin/sh
printf '%s\n' "$#" "$@" > "$(dirname "$0")/rec.txt"
EOF2
chmod +x "$tmp/prj/tools/rec.sh"
# Program 1: bound to button 1, blocking, success value 0, stored relative to the project.
sed -i 's|</project>|    <Syscall>\n        <syscall0ExecEventBut1>1</syscall0ExecEventBut1>\n        <syscall0Exe>tools/rec.sh</syscall0Exe>\n        <syscall0Arg>first second</syscall0Arg>\n        <syscall0StoreRelToPrj>1</syscall0StoreRelToPrj>\n    </Syscall>\n</project>|' "$tmp/prj/pblaze6.nublo"
cat >"$tmp/run.js" <<'EOF2'
print("ran=" + assembler.run(1));
project.savePrjCfg();
app.close();
EOF2

timeout 120 "$nublo" "$tmp/prj/pblaze6.nublo" -s "$tmp/run.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc, expected 0"
grep -qx "ran=true" "$tmp/err" || fail "programs of button 1 did not succeed"
[ "$(cat "$tmp/prj/tools/rec.txt" 2>/dev/null | tr '\n' ' ')" = "2 first second " ] \
  || fail "the program did not get its two arguments: $(cat "$tmp/prj/tools/rec.txt" 2>/dev/null)"
grep -q "<syscall0Exe>tools&amp;#47;rec.sh</syscall0Exe>" "$tmp/prj/pblaze6.nublo" \
  || fail "program path not saved relative to the project"
grep -q "<syscall1En>0</syscall1En>" "$tmp/prj/pblaze6.nublo" || fail "program 2 keys not saved"

finish
