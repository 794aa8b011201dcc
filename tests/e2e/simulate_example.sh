#!/usr/bin/env bash
# Simulates the PicoBlaze 6 example project in the real program: a -s script
# assembles it, enables the simulator, steps the counter up, runs to a
# breakpoint on "ADD s0, 1", reassembles and steps on.
# Usage: simulate_example.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze6" "$src/examples/templates" "$tmp/"
chmod -R u+w "$tmp/pblaze6" "$tmp/templates"
main="$tmp/pblaze6/src/main.psm"
addLine=$(grep -n 'ADD s0, 1' "$main" | cut -d: -f1)

cat > "$tmp/sim.js" <<JS
var errors = [];
function check(what, ok) { if (!ok) errors.push(what); }
function reg(i) { return processor.simState().registers[i]; }

check("project opens and assembles", project.open("$tmp/pblaze6/pblaze6.nublo") && assembler.run(1));
check("no simulator before it is enabled", processor.simState().pc === undefined);
check("steps refused while disabled", !processor.simAction(3));
check("enable", processor.simAction(0));
var st = processor.simState();
check("starts at 0 on PAGE0, bank A", st.pc == 0 && st.page == "PAGE0" && st.bank == "A");
check("Hex is the base and disabled", !processor.simAction(10));
// LOAD, WRPRT, CALL (next line runs the delay), ADD: s0 counts up each round.
for (var round = 1; round <= 3; ++round) {
    if (round > 1)
        processor.simAction(3); // JUMP loop
    else
        processor.simAction(3); // LOAD s0, 0
    processor.simAction(3);     // WRPRT s0, LED_PORT
    processor.simAction(2);     // CALL delay, run to its return
    processor.simAction(3);     // ADD s0, 1
    check("round " + round + ": s0 = " + reg(0), reg(0) == round);
}
check("delay leaves s1 at 0", reg(1) == 0);
check("clock counted", processor.simState().clock > 400 * 3);
check("breakpoint set", editor.openFile("$main") && editor.setBreakpoint("$main", $addLine, true));
processor.simAction(1); // run: JUMP, WRPRT, CALL ... stops on ADD
st = processor.simState();
check("run stops on ADD s0, 1 (pc " + st.pc + ")", st.pc == 3 && st.registers[0] == 3 && st.registers[1] == 0);
check("stack empty at the breakpoint", st.depth == 0);
check("breakpoint cleared", editor.setBreakpoint("$main", $addLine, false));
// A new assembly reloads the simulator, which goes on where it was.
check("reassembles", assembler.run(1));
processor.simAction(3);
check("after reload: s0 = 4", reg(0) == 4);
check("disable", processor.simAction(0) && processor.simState().pc === undefined);
if (errors.length)
    print("FAILED: " + errors.join("; "));
app.exit(errors.length ? 1 : 0);
JS

(cd "$tmp" && timeout 120 "$nublo" -s "$tmp/sim.js" >"$tmp/out" 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "simulation script: exit code $rc"
finish
