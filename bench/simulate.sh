#!/usr/bin/env bash
# Simulator run speed: generates a long-running PicoBlaze program (nested
# loops over ALU operations, port writes to a register device declared in the
# source, CALL/RETURN), assembles it in the real program, sets a breakpoint on
# its last instruction and runs it in run mode (a -s script), once as a
# PicoBlaze 6 project, once as a PicoBlaze 3 one, then the same kind of program
# for the Mico8. Checks the final
# registers; the lines read
#   simulate PicoBlaze 6: <N> M instructions/s
#   simulate PicoBlaze 3: <N> M instructions/s
#   simulate Mico8: <N> M instructions/s
# (median of several runs, instructions from the clock count, 2 cycles each).
# Usage: bench/simulate.sh [runs] [outer rounds]   (builds Release into build/
#        first; NUBLO_JOBS limits the build jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
runs="${1:-5}"
outer="${2:-60}"
bash scripts/deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DNUBLO_BENCH=ON >/dev/null
cmake --build build -j"${NUBLO_JOBS:-4}" --target nublo >/dev/null

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# bench <example> <processor name>: the example's settings with one generated source.
bench() {
local example="$1" name="$2"
rm -rf "$tmp/prj" && mkdir -p "$tmp/prj/src"
sed -e 's|<srcFiles>[^<]*</srcFiles>|<srcFiles>src\&amp;#47;bench.psm</srcFiles>|' \
    -e 's|<en>1</en>|<en>0</en>|g' "examples/$example/$example.nublo" > "$tmp/prj/bench.nublo"
cat > "$tmp/prj/src/bench.psm" <<PSM
; Generated run-speed program: $outer x 256 x 256 rounds of the inner loop.
#SET IODEV::out::EN, TRUE
#SET IODEV::out::TYPE, reg
#SET IODEV::out::SIZE, 1
#SET IODEV::out::BASEADDR, 0x10
#SET IODEV::out::SIMEN, TRUE
#EQU OUT_PORT, 0x10
#EQU ROUNDS, $outer

start:      LOAD s0, 0
outer:      LOAD s1, 0
mid:        LOAD s2, 0
inner:      ADD s3, s2
            XOR s4, s3
            SUB s6, 1
            AND s7, s4
            OR s7, 0x01
            SL0 s8
            ROR s9
            ADDC s9, 0
            WRPRT s3, OUT_PORT
            CALL work
            ADD s2, 1
            JUMP NZ, inner
            ADD s1, 1
            JUMP NZ, mid
            ADD s0, 1
            COMP s0, ROUNDS
            JUMP NZ, outer
            JUMP done
work:       TEST s3, 0x80
            SUBC sA, s3
            RET
done:       JUMP done
PSM
local last
last=$(grep -n '^done:' "$tmp/prj/src/bench.psm" | cut -d: -f1)

cat > "$tmp/run.js" <<JS
var src = "$tmp/prj/src/bench.psm";
function fail(what) { print("FAILED: " + what); app.exit(1); throw what; }
if (!project.open("$tmp/prj/bench.nublo") || !assembler.run(0)) fail("project or assembly");
if (!processor.simAction(0)) fail("enable");
if (!editor.openFile(src) || !editor.setBreakpoint(src, $last, true)) fail("breakpoint");
var rates = [];
for (var i = 0; i < $runs; ++i) {
    processor.simAction(7); // reset: registers cleared, clock kept
    var before = processor.simState().clock;
    var t0 = Date.now();
    processor.simAction(1);
    var ms = Date.now() - t0;
    var st = processor.simState();
    if (st.registers[0] != $outer || st.registers[1] != 0 || st.registers[2] != 0 || st.depth != 0)
        fail("final registers " + JSON.stringify(st));
    var instructions = (st.clock - before) / 2;
    rates.push(instructions / ms / 1000);
    print("run " + (i + 1) + ": " + instructions + " instructions in " + ms + " ms");
}
rates.sort(function (a, b) { return a - b; });
print("simulate $name: " + rates[Math.floor(rates.length / 2)].toFixed(1) + " M instructions/s");
app.exit(0);
JS

# The script prints to standard error; the assembler's list dumps go to standard output.
(cd "$tmp" && timeout 600 ${NUBLO_BENCH_WRAP:-} "$root/build/bin/nublo" -s "$tmp/run.js" >/dev/null 2>"$tmp/err") || true
grep -E "^(run [0-9]+:|FAILED|simulate $name:)" "$tmp/err" || { cat "$tmp/err" >&2; exit 1; }
grep -q "^simulate $name:" "$tmp/err"
}

bench pblaze6 "PicoBlaze 6"
bench pblaze3 "PicoBlaze 3"

# The Mico8: the same kind of program over ALU, rotate and scratch-pad
# instructions, CALL/RET and port writes to a register device.
mkdir -p "$tmp/m8/src"
sed -e 's|<srcFiles>[^<]*</srcFiles>|<srcFiles>src\&amp;#47;bench.psm</srcFiles>|' \
    -e 's|<en>1</en>|<en>0</en>|g' examples/mico8/mico8.nublo > "$tmp/m8/bench.nublo"
cat > "$tmp/m8/src/bench.psm" <<PSM
; Generated run-speed program: $outer x 256 x 256 rounds of the inner loop.
#SET IODEV::out::EN, TRUE
#SET IODEV::out::SIMEN, TRUE
#SET IODEV::out::TYPE, REG
#SET IODEV::out::SIZE, 1
#SET IODEV::out::BASEADDR, 0x10
#SET IODEV::out::SIMACCESSMODE, WR
#EQU OUT_PORT, 0x10
#EQU ROUNDS, $outer

isr:        RETI
start:      LOAD r0, 0
outer:      LOAD r1, 0
mid:        LOAD r2, 0
inner:      ADD r3, r2
            XOR r4, r3
            SUB r6, 1
            AND r7, r4
            OR r7, 0x01
            ROL r8
            RORC r9, r3
            ADDC r9, 0
            WRMEM r3, 5
            RDMEM r10, 5
            WRPRT r3, OUT_PORT
            CALL work
            ADD r2, 1
            JUMP NZ, inner
            ADD r1, 1
            JUMP NZ, mid
            ADD r0, 1
            COMP r0, ROUNDS
            JUMP NZ, outer
            JUMP done
work:       TEST r3, 0x80
            SUBC r11, r3
            RET
done:       JUMP done
PSM
last=$(grep -n '^done:' "$tmp/m8/src/bench.psm" | cut -d: -f1)
sed -e "s|$tmp/prj/src/bench.psm|$tmp/m8/src/bench.psm|" -e "s|$tmp/prj/bench.nublo|$tmp/m8/bench.nublo|" \
    -e "s|setBreakpoint(src, [0-9]*, true)|setBreakpoint(src, $last, true)|" \
    -e 's|simulate PicoBlaze 3:|simulate Mico8:|' "$tmp/run.js" > "$tmp/m8.js"
(cd "$tmp" && timeout 600 ${NUBLO_BENCH_WRAP:-} "$root/build/bin/nublo" -s "$tmp/m8.js" >/dev/null 2>"$tmp/err8") || true
grep -E '^(run [0-9]+:|FAILED|simulate Mico8:)' "$tmp/err8" || { cat "$tmp/err8" >&2; exit 1; }
grep -q '^simulate Mico8:' "$tmp/err8"
