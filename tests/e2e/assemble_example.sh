#!/usr/bin/env bash
# Assembles the PicoBlaze 6 example project without a window, by the README's
# recipe: a -s script opens the project, runs the assembler with "Write output
# files button 1" and ends the program with a non-zero code on failure. The
# written HEX file must equal the checked-in one; a faulty source ends with
# code 1 and leaves the HEX file alone.
# Usage: assemble_example.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze6" "$src/examples/templates" "$tmp/"
chmod -R u+w "$tmp/pblaze6" "$tmp/templates"

cat > "$tmp/build.js" <<JS
var ok = project.open("$tmp/pblaze6/pblaze6.nublo") && assembler.run(1);
app.exit(ok ? 0 : 1);
JS

build() {
  (cd "$tmp" && timeout 120 "$nublo" -s "$tmp/build.js" >"$tmp/out" 2>"$tmp/err")
  rc=$?
}

build
[ "$rc" -eq 0 ] || fail "example: exit code $rc, expected 0"
cmp -s "$tmp/pblaze6/pblaze6_rom.hex" "$src/tests/e2e/data/pblaze6_rom.hex" \
  || fail "example: HEX file differs from tests/e2e/data/pblaze6_rom.hex"
for f in pblaze6_rom.mem pblaze6_rom.vhd pblaze6_rom.v; do
  [ -s "$tmp/pblaze6/$f" ] || fail "example: $f not written"
done

# A constant too large for its field: the run fails, the HEX file stays as it was.
cp "$tmp/pblaze6/pblaze6_rom.hex" "$tmp/before.hex"
cp "$tmp/pblaze6/src/main.psm" "$tmp/main.psm"
printf '            ADD s0, 256\n' >> "$tmp/pblaze6/src/main.psm"
build
[ "$rc" -eq 1 ] || fail "faulty source: exit code $rc, expected 1"
cmp -s "$tmp/pblaze6/pblaze6_rom.hex" "$tmp/before.hex" || fail "faulty source: HEX file changed"
cp "$tmp/main.psm" "$tmp/pblaze6/src/main.psm"

# The project names no processor: no back end, failure.
sed -i 's/Xilinx PicoBlaze 6/Unset/' "$tmp/pblaze6/pblaze6.nublo"
build
[ "$rc" -eq 1 ] || fail "no processor: exit code $rc, expected 1"

finish
