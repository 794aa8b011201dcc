#!/usr/bin/env bash
# The Mico8 example in the real program: a script saves the source, the
# assembly run writes the HEX, MEM, VHDL and Verilog files, and the HEX file
# equals the expected one. A second source uses every operand form.
# Usage: mico8_output.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

data="$(dirname "$0")/mico8"

# prepare <dir>: a copy of the example whose output files are also written on save.
prepare() {
  mkdir -p "$1"
  cp -r "$src/examples/mico8" "$1/mico8"
  cp -r "$src/examples/templates" "$1/templates"
  sed -i 's|<writeFileEventSave>0</writeFileEventSave>|<writeFileEventSave>1</writeFileEventSave>|' "$1/mico8/mico8.nublo"
}

cat >"$tmp/save.js" <<'EOF2'
print("saved=" + editor.saveFile());
project.savePrjCfg();
app.exit();
EOF2

# assemble <dir>: runs the program on the copy's project, leaves rc in $rc.
assemble() {
  (cd "$1/mico8" && timeout 120 "$nublo" "$1/mico8/mico8.nublo" -s "$tmp/save.js" >"$tmp/out" 2>"$tmp/err")
  rc=$?
}

prepare "$tmp/example"
assemble "$tmp/example"
out="$tmp/example/mico8"
[ "$rc" -eq 0 ] || fail "example: exit code $rc, expected 0"
grep -qx "saved=true" "$tmp/err" || fail "example: the source was not saved"
cmp -s "$out/mico8_rom.hex" "$data/example.hex" || fail "example: HEX file differs from the expected one"
[ "$(wc -l <"$out/mico8_rom.hex")" -eq 1024 ] || fail "example: HEX file is not 1024 lines long"
[ -s "$out/mico8_rom.mem" ] || fail "example: no MEM file"
grep -q "entity mico8_rom is" "$out/mico8_rom.vhd" || fail "example: no VHDL file with the entity"
grep -q "module mico8_rom" "$out/mico8_rom.v" || fail "example: no Verilog file with the module"
# The program's words, lowest address last, in the block-RAM initialisation.
grep -q 'INIT_00 => X"0*A000BF019000E2048208E205BFFDE2288003E111C005E0042000B00C"' "$out/mico8_rom.vhd" || fail "example: VHDL initialisation does not hold the program"

prepare "$tmp/forms"
# A clock set by directive is saved with the project.
{ echo "#SET PROC::LMICO8V3X::CLKFREQ, 12500000"; cat "$data/allforms.psm"; } >"$tmp/forms/mico8/src/main.psm"
assemble "$tmp/forms"
[ "$rc" -eq 0 ] || fail "operand forms: exit code $rc, expected 0"
cmp -s "$tmp/forms/mico8/mico8_rom.hex" "$data/allforms.hex" || fail "operand forms: HEX file differs from the expected one"
grep -q "<clkFreq>12500000</clkFreq>" "$tmp/forms/mico8/mico8.nublo" || fail "operand forms: the directive's clock was not saved"
grep -q "<clkFreq>80000000</clkFreq>" "$out/mico8.nublo" || fail "example: the default clock was not saved"

finish
