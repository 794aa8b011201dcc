#!/usr/bin/env bash
# Simulates a copy of the Mico8 example project in the real program: a -s script
# assembles it, enables the simulator, sets a breakpoint on the port write of
# the main loop and runs there (the first run stops at the port read, which
# adds an input register), then steps and disables again.
# Usage: mico8_simulate.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

cp -r "$src/examples/mico8" "$src/examples/templates" "$tmp/"
chmod -R u+w "$tmp/mico8" "$tmp/templates"
main="$tmp/mico8/src/main.psm"
# A simulation starts at address 1, the instruction after the interrupt vector.
wrLine=$(grep -n 'WRPRT r2, LED_PORT' "$main" | cut -d: -f1)

cat > "$tmp/sim.js" <<JS
var errors = [];
function check(what, ok) { if (!ok) errors.push(what); }

check("project opens and assembles", project.open("$tmp/mico8/mico8.nublo") && assembler.run(1));
check("no simulator before it is enabled", processor.simState().pc === undefined);
check("steps refused while disabled", !processor.simAction(3));
check("enable", processor.simAction(0));
var st = processor.simState();
check("starts at 1 (pc " + st.pc + ", " + st.page + ")", st.pc == 1 && st.page == "PAGE0");
check("breakpoint set", editor.openFile("$main") && editor.setBreakpoint("$main", $wrLine, true));
processor.simAction(1); // stops at RDPRT: no device yet
st = processor.simState();
check("first run stops at the port read (pc " + st.pc + ")", st.pc == 4 && !st.running);
processor.simAction(1); // reads 0, calls accumulate, stops on WRPRT
st = processor.simState();
check("run stops on WRPRT (pc " + st.pc + ", depth " + st.depth + ")", st.pc == 6 && st.depth == 0);
check("clock counted (" + st.clock + ")", st.clock == 2 * 9);
print("state pc=" + st.pc + " r2=" + st.registers[2] + " clock=" + st.clock + " depth=" + st.depth);
processor.simAction(3);
check("step writes the port", processor.simState().pc == 7);
check("disable", processor.simAction(0) && processor.simState().pc === undefined);
if (errors.length)
    print("FAILED: " + errors.join("; "));
app.exit(errors.length ? 1 : 0);
JS

(cd "$tmp" && timeout 120 "$nublo" -s "$tmp/sim.js" >"$tmp/out" 2>"$tmp/err")
rc=$?
[ "$rc" -eq 0 ] || fail "simulation script: exit code $rc; $(grep -E 'FAILED|state' "$tmp/err" "$tmp/out" | head -3)"
finish
