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
#        first; NUBLO_JOBS limits the build jobs; bench/common.bash: quick mode,
#        in which every program runs its fewest rounds once)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
source bench/common.bash
runs="${1:-$(sized 5 1)}"
outer="${2:-$(sized 60 1)}"
bench_build build nublo
nublo="$bench_dir/bin/nublo"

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
(cd "$tmp" && timeout 600 ${NUBLO_BENCH_WRAP:-} "$nublo" -s "$tmp/run.js" >/dev/null 2>"$tmp/err") || true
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
(cd "$tmp" && timeout 600 ${NUBLO_BENCH_WRAP:-} "$nublo" -s "$tmp/m8.js" >/dev/null 2>"$tmp/err8") || true
grep -E '^(run [0-9]+:|FAILED|simulate Mico8:)' "$tmp/err8" || { cat "$tmp/err8" >&2; exit 1; }
grep -q '^simulate Mico8:' "$tmp/err8"

# The mixed programs: every instruction form of the processor in one loop
# (every arithmetic, logic, compare, test, shift and rotate form with a
# register and a constant, loads, scratch pad direct and through a register,
# conditional calls and returns, and on the PicoBlaze 6 STAR, REGBANK,
# HWBUILD, LOADRET, jumps and calls through two registers, a RETI back to
# such a call, OUTPUTK), ports read and written through a register and a
# memory device (at changing addresses), written to a FIFO and without a
# device, and read from a FIFO that holds a value for every middle round.
# An interrupt request before each run enters the interrupt routine once.
# Each is measured as it is and without its port lines; the lines read
#   simulate mixed PicoBlaze 6: <N> M instructions/s
#   simulate mixed PicoBlaze 6 without port I/O: <N> M instructions/s
# and likewise for the PicoBlaze 3 and the Mico8. The round counts are
# chosen from short runs first, so that each run takes about a second.

# mixed_source <pb6|pb3|mico8> <ports 1|0> <middle rounds> <outer rounds>
mixed_source() {
local proc="$1" ports="$2" middle="$3" outer="$4"
if [ "$proc" = mico8 ]; then
cat <<PSM
; Generated mixed program: $outer x $middle x 256 rounds of the inner loop.
#SET IODEV::reg::EN, TRUE
#SET IODEV::reg::SIMEN, TRUE
#SET IODEV::reg::TYPE, REG
#SET IODEV::reg::SIZE, 1
#SET IODEV::reg::BASEADDR, 0x10
#SET IODEV::reg::SIMACCESSMODE, RDWR
#SET IODEV::fifo::EN, TRUE
#SET IODEV::fifo::SIMEN, TRUE
#SET IODEV::fifo::TYPE, FIFO
#SET IODEV::fifo::SIZE, 16
#SET IODEV::fifo::BASEADDR, 0x14
#SET IODEV::fifo::SIMACCESSMODE, WR
#SET IODEV::fifoin::EN, TRUE
#SET IODEV::fifoin::SIMEN, TRUE
#SET IODEV::fifoin::TYPE, FIFO
#SET IODEV::fifoin::SIZE, $(( ports ? middle * outer + 1 : 1 ))
#SET IODEV::fifoin::BASEADDR, 0x15
#SET IODEV::fifoin::SIMACCESSMODE, RD
#SET IODEV::mem::EN, TRUE
#SET IODEV::mem::SIMEN, TRUE
#SET IODEV::mem::TYPE, MEM
#SET IODEV::mem::SIZE, 8
#SET IODEV::mem::BASEADDR, 0x18
#SET IODEV::mem::SIMACCESSMODE, RDWR
#EQU MIDDLE, $middle
#EQU ROUNDS, $outer

isr:        RETI
start:      INT ENABLE
            LOAD r0, 0
outer:      LOAD r1, 0
middle:     LOAD r2, 0
            RDPRT r15, 0x15        ; io
inner:      LOAD r3, r2
            ADD r3, 0x11
            ADD r4, r3
            ADDC r5, 0x01
            ADDC r5, r4
            SUB r6, 0x03
            SUB r6, r3
            SUBC r7, 0x01
            SUBC r7, r6
            AND r8, 0x7F
            AND r8, r3
            OR r8, 0x01
            OR r8, r4
            XOR r9, 0x5A
            XOR r9, r3
            COMP r3, 0x80
            COMP r3, r4
            TEST r3, 0x81
            TEST r3, r4
            ROL r10
            ROLC r10
            ROR r11
            RORC r11, r3
            SET C
            CLR C
            SET Z
            CLR Z
            LOAD r12, r2
            AND r12, 0x1F
            WRMEM r3, 0x05
            RDMEM r13, 0x05
            WRMEM r4, (r12)
            RDMEM r13, (r12)
            CALL subr
            CALL Z, subr
            CALL NZ, subr
            CALL C, subr
            CALL NC, subr
            JUMP Z, skip
            JUMP NZ, skip
skip:       JUMP C, skip2
            JUMP NC, skip2
skip2:      INT DISABLE
            INT ENABLE
            WRPRT r3, 0x10         ; io
            RDPRT r13, 0x10        ; io
            WRPRT r4, 0x14         ; io
            LOAD r14, r2           ; io
            AND r14, 0x07          ; io
            ADD r14, 0x18          ; io
            WRPRT r3, (r14)        ; io
            RDPRT r13, (r14)       ; io
            WRPRT r3, 0x1F         ; io
            NOP
            ADD r2, 1
            JUMP NZ, inner
            ADD r1, 1
            COMP r1, MIDDLE
            JUMP NZ, middle
            ADD r0, 1
            COMP r0, ROUNDS
            JUMP NZ, outer
            JUMP done
subr:       TEST r3, 0x80
            RET
done:       JUMP done
PSM
else
cat <<PSM
; Generated mixed program: $outer x $middle x 256 rounds of the inner loop.
#SET IODEV::reg::EN, TRUE
#SET IODEV::reg::SIMEN, TRUE
#SET IODEV::reg::TYPE, REG
#SET IODEV::reg::SIZE, 1
#SET IODEV::reg::BASEADDR, 0x10
#SET IODEV::reg::SIMACCESSMODE, RDWR
#SET IODEV::fifo::EN, TRUE
#SET IODEV::fifo::SIMEN, TRUE
#SET IODEV::fifo::TYPE, FIFO
#SET IODEV::fifo::SIZE, 16
#SET IODEV::fifo::BASEADDR, 0x20
#SET IODEV::fifo::SIMACCESSMODE, WR
#SET IODEV::fifoin::EN, TRUE
#SET IODEV::fifoin::SIMEN, TRUE
#SET IODEV::fifoin::TYPE, FIFO
#SET IODEV::fifoin::SIZE, $(( ports ? middle * outer + 1 : 1 ))
#SET IODEV::fifoin::BASEADDR, 0x21
#SET IODEV::fifoin::SIMACCESSMODE, RD
#SET IODEV::mem::EN, TRUE
#SET IODEV::mem::SIMEN, TRUE
#SET IODEV::mem::TYPE, MEM
#SET IODEV::mem::SIZE, 64
#SET IODEV::mem::BASEADDR, 0x40
#SET IODEV::mem::SIMACCESSMODE, RDWR
#EQU MIDDLE, $middle
#EQU ROUNDS, $outer

start:      INT ENABLE
            LOAD s0, 0
outer:      LOAD s1, 0
middle:     LOAD s2, 0
            RDPRT sC, 0x21         ; io
inner:      LOAD s3, s2
            ADD s3, 0x11
            ADD s4, s3
            ADDC s5, 0x01
            ADDC s5, s4
            SUB s6, 0x03
            SUB s6, s3
            SUBC s7, 0x01
            SUBC s7, s6
            AND s8, 0x7F
            AND s8, s3
            OR s8, 0x01
            OR s8, s4
            XOR s9, 0x5A
            XOR s9, s3
            COMP s3, 0x80
            COMP s3, s4
            COMPC s5, 0x10         ; 6
            COMPC s5, s6           ; 6
            TEST s3, 0x81
            TEST s3, s4
            TESTC s5, 0x01         ; 6
            TESTC s5, s6           ; 6
            SL0 sA
            SL1 sA
            SLX sA
            SR0 sB
            SR1 sB
            SRX sB
            ROL sC
            ROLC sC
            ROR sC
            RORC sC
            LOAD sD, s2
            AND sD, 0x3F
            WRMEM s3, 0x05
            RDMEM sC, 0x05
            WRMEM s4, (sD)
            RDMEM sC, (sD)
            STAR s3, s4            ; 6
            STAR s5, 0x42          ; 6
            REGBANK B              ; 6
            ADD s3, s5             ; 6
            XOR s4, s3             ; 6
            REGBANK A              ; 6
            HWBUILD sC             ; 6
            CALL subr
            CALL Z, subr
            CALL NZ, subr
            CALL C, subr
            CALL NC, subr
            CALL lret              ; 6
            LOAD sE, 0x03          ; 6
            LOAD sF, 0x00          ; 6
            JUMP (sE), (sF)        ; 6
back:       LOAD sF, 0x10          ; 6
            CALL (sE), (sF)        ; 6
            INT DISABLE
            INT ENABLE
            WRPRT s3, 0x10         ; io
            RDPRT sC, 0x10         ; io
            WRPRT s4, 0x20         ; io
            ADD sD, 0x40           ; io
            WRPRT s3, (sD)         ; io
            RDPRT sC, (sD)         ; io
            WRPRT s3, 0xE0         ; io
            WRPRT 0x5A, 0x0E       ; 6 io
            NOP
            ADD s2, 0x01
            JUMP NZ, inner
            ADD s1, 0x01
            COMP s1, MIDDLE
            JUMP NZ, middle
            ADD s0, 0x01
            COMP s0, ROUNDS
            JUMP NZ, outer
            JUMP done
subr:       TEST s3, 0x80
            RET Z
            RET NZ
lret:       LOADRET sC, 0x77       ; 6
done:       JUMP done
#ORG ADDR, 0x300
            ADD s9, 0x01           ; 6
            JUMP back              ; 6
#ORG ADDR, 0x310
            LOAD sF, 0x20          ; 6
            RETI DISABLE           ; 6
#ORG ADDR, 0x320
            RET                    ; 6
#ORG ADDR, 0x3F0
isr:        ADD sB, 0x01
            RETI ENABLE
#ORG ADDR, 0x3FF
            JUMP isr
PSM
fi | awk -v proc="$proc" -v ports="$ports" '
  (proc == "pb3" && / ; 6/) || (ports == 0 && / io$/) { next }
  { print }'
}

# mixed_run <example> <proc> <ports> <middle> <outer> <runs> <label>: runs
# the mixed program; prints the script's lines, the last the rate.
mixed_run() {
local example="$1" proc="$2" ports="$3" middle="$4" outer="$5" n="$6" label="$7"
rm -rf "$tmp/mx" && mkdir -p "$tmp/mx/src"
sed -e 's|<srcFiles>[^<]*</srcFiles>|<srcFiles>src\&amp;#47;mixed.psm</srcFiles>|' \
    -e 's|<en>1</en>|<en>0</en>|g' "examples/$example/$example.nublo" > "$tmp/mx/mixed.nublo"
mixed_source "$proc" "$ports" "$middle" "$outer" > "$tmp/mx/src/mixed.psm"
local done_line
done_line=$(grep -n '^done:' "$tmp/mx/src/mixed.psm" | cut -d: -f1)
cat > "$tmp/mx.js" <<JS
var src = "$tmp/mx/src/mixed.psm";
function fail(what) { print("FAILED: " + what); app.exit(1); throw what; }
if (!project.open("$tmp/mx/mixed.nublo") || !assembler.run(0)) fail("project or assembly");
if (!processor.simAction(0)) fail("enable");
if (!editor.openFile(src) || !editor.setBreakpoint(src, $done_line, true)) fail("breakpoint");
var rates = [];
for (var i = 0; i < $n; ++i) {
    processor.simAction(7); // reset: registers cleared, clock kept
    processor.simAction(3); // INT ENABLE
    processor.simAction(6); // the interrupt the run enters first
    var before = processor.simState().clock;
    var t0 = Date.now();
    processor.simAction(1);
    var ms = Math.max(Date.now() - t0, 1);
    var st = processor.simState();
    if (st.registers[0] != $outer || st.registers[1] != $middle || st.registers[2] != 0 || st.depth != 0)
        fail("final registers " + JSON.stringify(st));
    var instructions = (st.clock - before) / 2;
    rates.push(instructions / ms / 1000);
    print("mixed run " + (i + 1) + ": " + instructions + " instructions in " + ms + " ms");
}
rates.sort(function (a, b) { return a - b; });
print("simulate mixed $label: " + rates[Math.floor(rates.length / 2)].toFixed(2) + " M instructions/s");
app.exit(0);
JS
(cd "$tmp" && timeout 1200 ${NUBLO_BENCH_WRAP:-} "$nublo" -s "$tmp/mx.js" >/dev/null 2>"$tmp/errmx") || true
grep -E "^(mixed run [0-9]+:|FAILED|simulate mixed $label:)" "$tmp/errmx" || { cat "$tmp/errmx" >&2; return 1; }
grep -q "^simulate mixed $label:" "$tmp/errmx"
}

# calibrate <run function> <line prefix> <example> <proc> <argument> <label>:
# short runs, each longer than the last, give the rate, from which the rounds
# for runs of about a second follow; sets rounds to "<middle> <outer>".
calibrate() {
local run="$1" prefix="$2" example="$3" proc="$4" arg="$5" label="$6"
local ms middle=1 outer=1 try
if [ "$bench_quick" = 1 ]; then
  rounds="1 1"
  return
fi
for try in 1 2 3; do
  "$run" "$example" "$proc" "$arg" "$middle" "$outer" 1 "$label" > "$tmp/calib" || { cat "$tmp/calib"; return 1; }
  ms=$(grep "^$prefix run 1:" "$tmp/calib" | cut -d' ' -f7)
  read -r middle outer < <(awk -v ms="$ms" -v m="$middle" -v o="$outer" 'BEGIN {
    n = m * o * 1000 / (ms < 1 ? 1 : ms); if (n < 1) n = 1; if (n > 255 * 255) n = 255 * 255;
    mm = n > 255 ? 255 : int(n); if (mm < 1) mm = 1; oo = int(n / mm + 0.5); if (oo < 1) oo = 1;
    print mm, oo }')
  [ "$ms" -ge 300 ] && break
done
rounds="$middle $outer"
}

# mixed <example> <proc> <ports> <label>: short runs, each longer than the
# last, give the rate, from which the rounds for runs of about a second follow.
mixed() {
local example="$1" proc="$2" ports="$3" label="$4" middle outer
calibrate mixed_run mixed "$example" "$proc" "$ports" "$label" || return 1
read -r middle outer <<<"$rounds"
mixed_run "$example" "$proc" "$ports" "$middle" "$outer" "$runs" "$label"
}

mixed pblaze6 pb6 1 "PicoBlaze 6"
mixed pblaze6 pb6 0 "PicoBlaze 6 without port I/O"
mixed pblaze3 pb3 1 "PicoBlaze 3"
mixed pblaze3 pb3 0 "PicoBlaze 3 without port I/O"
mixed mico8 mico8 1 "Mico8"
mixed mico8 mico8 0 "Mico8 without port I/O"

# The large programs: a loop that calls blocks of random instructions of
# every form in turn (bench/simulate_large.awk, a fixed seed), 4096 words
# for the PicoBlaze 6, 1024 for the PicoBlaze 3 and 4096 for the Mico8, with
# ports at changing addresses through one memory device of 256 words. The
# lines read
#   simulate large PicoBlaze 6: <N> M instructions/s
# and likewise for the PicoBlaze 3 and the Mico8. Where ../shared/opbasm is
# there, the PicoBlaze programs are written in the vendor's syntax as well,
# and the command-line simulator there runs each right before ours:
#   simulate large PicoBlaze 6: <N> M instructions/s (command-line simulator <M> M/s, <r>x)

# large_run <example> <proc> <words> <middle> <outer> <runs> <label>: runs
# the large program; prints the script's lines, the last the rate.
large_run() {
local example="$1" proc="$2" words="$3" middle="$4" outer="$5" n="$6" label="$7"
rm -rf "$tmp/lg" && mkdir -p "$tmp/lg/src"
sed -e 's|<srcFiles>[^<]*</srcFiles>|<srcFiles>src\&amp;#47;large.psm</srcFiles>|' \
    -e 's|<en>1</en>|<en>0</en>|g' "examples/$example/$example.nublo" > "$tmp/lg/large.nublo"
awk -v proc="$proc" -v words="$words" -v middle="$middle" -v outer="$outer" -v seed=20261215 -v vendor=0 \
    -f bench/simulate_large.awk > "$tmp/lg/src/large.psm"
local done_line
done_line=$(grep -n '^done:' "$tmp/lg/src/large.psm" | cut -d: -f1)
cat > "$tmp/lg.js" <<JS
var src = "$tmp/lg/src/large.psm";
function fail(what) { print("FAILED: " + what); app.exit(1); throw what; }
if (!project.open("$tmp/lg/large.nublo") || !assembler.run(0)) fail("project or assembly");
if (!processor.simAction(0)) fail("enable");
if (!editor.openFile(src) || !editor.setBreakpoint(src, $done_line, true)) fail("breakpoint");
// An untimed run first, to the same breakpoint: the window draws what
// opening the project and enabling the simulator changed at its pauses, as
// it has before a user clicks Run (a script itself lets no events run).
processor.simAction(1);
var rates = [];
for (var i = 0; i < $n; ++i) {
    processor.simAction(7); // reset: registers cleared, clock kept
    var before = processor.simState().clock;
    var t0 = Date.now();
    processor.simAction(1);
    var ms = Math.max(Date.now() - t0, 1);
    var st = processor.simState();
    if (st.registers[0] != $outer || st.registers[1] != $middle || st.depth != 0)
        fail("final registers " + JSON.stringify(st));
    var instructions = (st.clock - before) / 2;
    rates.push(instructions / ms / 1000);
    print("large run " + (i + 1) + ": " + instructions + " instructions in " + ms + " ms");
}
rates.sort(function (a, b) { return a - b; });
print("simulate large $label: " + rates[Math.floor(rates.length / 2)].toFixed(1) + " M instructions/s");
app.exit(0);
JS
(cd "$tmp" && timeout 1200 ${NUBLO_BENCH_WRAP:-} "$nublo" -s "$tmp/lg.js" >/dev/null 2>"$tmp/errlg") || true
grep -E "^(large run [0-9]+:|FAILED|simulate large $label:)" "$tmp/errlg" || { cat "$tmp/errlg" >&2; return 1; }
grep -q "^simulate large $label:" "$tmp/errlg"
}

# large <example> <proc> <words> <label>: the rounds for runs of about a
# second from short runs, then the runs, each in a process of its own and,
# for the PicoBlaze, each right after a run of the command-line simulator on
# the same program, so that both figures see the same machine (a virtual
# machine's speed changes from minute to minute, and from process to process).
large() {
local example="$1" proc="$2" words="$3" label="$4" middle outer
calibrate large_run large "$example" "$proc" "$words" "$label" || return 1
read -r middle outer <<<"$rounds"
local vendor="" flag=--pb6
if [ "$proc" != mico8 ] && [ "$bench_quick" != 1 ] && [ -x "$root/../shared/opbasm/opbsim-rate.sh" ]; then
  awk -v proc="$proc" -v words="$words" -v middle="$middle" -v outer="$outer" -v seed=20261215 -v vendor=1 \
      -f bench/simulate_large.awk > "$tmp/vendor.psm"
  vendor=1
  [ "$proc" = pb3 ] && flag=--pb3
fi
local i ours theirs
: > "$tmp/ours"
: > "$tmp/theirs"
for i in $(seq "$runs"); do
  if [ -n "$vendor" ]; then
    # One run per call: its rate script ends after the first run of several.
    "$root/../shared/opbasm/opbsim-rate.sh" "$tmp/vendor.psm" 1 "$flag" 2>&1 | sed -n 's/^opbsim: \([0-9.]*\) .*/\1/p' >> "$tmp/theirs" || true
  fi
  large_run "$example" "$proc" "$words" "$middle" "$outer" 1 "$label" > "$tmp/large" || { cat "$tmp/large"; return 1; }
  sed -n "s/^large run 1:/large run $i:/p" "$tmp/large"
  sed -n "s/^simulate large $label: \([0-9.]*\) .*/\1/p" "$tmp/large" >> "$tmp/ours"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR) printf "%.1f", v[int((NR + 1) / 2)] }'; }
ours=$(median "$tmp/ours")
theirs=$(median "$tmp/theirs")
if [ -n "$vendor" ] && [ -n "$theirs" ]; then
  awk -v l="$label" -v o="$ours" -v t="$theirs" \
    'BEGIN { printf "simulate large %s: %s M instructions/s (command-line simulator %s M/s, %.2fx)\n", l, o, t, o / t }'
else
  [ -n "$vendor" ] && echo "command-line simulator: no rate" >&2
  echo "simulate large $label: $ours M instructions/s"
fi
}

large pblaze6 pb6 4096 "PicoBlaze 6"
large pblaze3 pb3 1024 "PicoBlaze 3"
large mico8 mico8 4096 "Mico8"
