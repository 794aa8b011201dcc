#!/usr/bin/env bash
# Simulates the PicoBlaze 3 example project in the real program: a -s script
# assembles it, enables the simulator, steps through the start and one round
# of the light loop, runs to a breakpoint on "ROL s0", reassembles and steps on.
# Usage: pblaze3_simulate.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/pblaze3" "$src/examples/templates" "$tmp/"
chmod -R u+w "$tmp/pblaze3" "$tmp/templates"
main="$tmp/pblaze3/src/main.psm"
rolLine=$(grep -n 'ROL s0' "$main" | cut -d: -f1)

cat > "$tmp/sim.js" <<JS
var errors = [];
function check(what, ok) { if (!ok) errors.push(what); }
function reg(i) { return processor.simState().registers[i]; }

check("project opens and assembles", project.open("$tmp/pblaze3/pblaze3.nublo") && assembler.run(1));
check("no simulator before it is enabled", processor.simState().pc === undefined);
check("enable", processor.simAction(0));
var st = processor.simState();
check("starts at 0 on PAGE0", st.pc == 0 && st.page == "PAGE0");
processor.simAction(3); // LOAD s0, 0x01
processor.simAction(3); // LOAD s2, 0
processor.simAction(3); // WRMEM s2, IRQ_COUNT
processor.simAction(3); // INT ENABLE
st = processor.simState();
check("start: s0 = 1, interrupts enabled (" + st.registers[0] + ", " + st.interrupt + ")",
      st.registers[0] == 1 && st.interrupt == 0 && st.pc == 4);
processor.simAction(3); // WRPRT s0, LED_PORT
processor.simAction(2); // CALL delay, run to its return
check("delay leaves s1 at 0", reg(1) == 0 && processor.simState().depth == 0);
check("clock counted", processor.simState().clock > 400);
check("breakpoint set", editor.openFile("$main") && editor.setBreakpoint("$main", $rolLine, true));
processor.simAction(1); // run: RDPRT adds the switch port and stops for its value
check("run stops on RDPRT (pc " + processor.simState().pc + ")", processor.simState().pc == 6);
processor.simAction(1); // run: RDPRT reads 0, TEST, JUMP NZ ... stops on ROL
st = processor.simState();
check("run stops on ROL s0 (pc " + st.pc + ")", st.pc == 9 && st.registers[0] == 1 && st.zero);
processor.simAction(3); // ROL s0
check("ROL: s0 = 2", reg(0) == 2);
check("breakpoint cleared", editor.setBreakpoint("$main", $rolLine, false));
// A new assembly reloads the simulator, which goes on where it was.
check("reassembles", assembler.run(1));
processor.simAction(3); // JUMP loop
check("after reload: at loop", processor.simState().pc == 4);
check("disable", processor.simAction(0) && processor.simState().pc === undefined);
if (errors.length)
    print("FAILED: " + errors.join("; "));
app.exit(errors.length ? 1 : 0);
JS

(cd "$tmp" && timeout 120 "$nublo" -s "$tmp/sim.js" >"$tmp/out" 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || { grep FAILED "$tmp/out" "$tmp/err"; fail "simulation script: exit code $rc"; }
finish
