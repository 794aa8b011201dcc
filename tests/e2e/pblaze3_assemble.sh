#!/usr/bin/env bash
# The PicoBlaze 3 example project in the real program: saving the sources runs
# the assembler, which writes the HEX file (the copy writes it on save); the
# words are compared with the checked-in file. The clock of the program's
# CLKFREQ directive is saved with the project under the PicoBlaze 3 keys only.
# Usage: pblaze3_assemble.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze3" "$tmp/prj"
sed -i '/<hex>/,/<\/hex>/ s|<writeFileEventSave>0|<writeFileEventSave>1|' "$tmp/prj/pblaze3.nublo"
cat >"$tmp/run.js" <<'EOF2'
editor.saveAllFiles();
app.close();
EOF2

timeout 120 "$nublo" "$tmp/prj/pblaze3.nublo" -s "$tmp/run.js" >"$tmp/out" 2>"$tmp/err"
rc=$?
[ "$rc" -eq 0 ] || fail "exit code $rc, expected 0"
[ -f "$tmp/prj/pblaze3_rom.hex" ] || fail "no HEX file written"
cmp -s "$tmp/prj/pblaze3_rom.hex" "$src/tests/e2e/data/pblaze3_rom.hex" \
  || fail "HEX file differs from the expected words"
grep -q "<clkFreq>50000000</clkFreq>" "$tmp/prj/pblaze3.nublo" || fail "clock of the CLKFREQ directive not saved"
grep -q "<pageSize>1024</pageSize>" "$tmp/prj/pblaze3.nublo" || fail "page size not saved"
grep -q "XPBlze6" "$tmp/prj/pblaze3.nublo" && fail "PicoBlaze 6 keys written for a PicoBlaze 3 project"
[ -f "$tmp/prj/pblaze3_rom.vhd" ] && fail "VHDL file written though disabled"

finish
