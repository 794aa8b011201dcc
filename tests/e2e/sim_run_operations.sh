#!/usr/bin/env bash
# Operations that take the simulator's program, views or processor away,
# called from a script's handler while a run is on the stack (the handler is
# connected to the simulator's views, which change at the run's pauses): the
# run stops and returns first, then the operation takes place, then the call
# that started the run returns and the script ends with its own code. The
# same as a menu entry does; before, the run went on over what was gone.
# A step or a next line asked by the same handler stops the run, as a click
# on the run's own entry does, and gives true.
# Usage: sim_run_operations.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

for proc in pblaze6 pblaze3 mico8; do
  cp -r "$src/examples/$proc" "$tmp/$proc"
done
cp -r "$src/examples/templates" "$tmp/templates"
chmod -R u+w "$tmp"

# <processor> <operation>: the operation's call, and what shows it took place.
operation() {
  local other=pblaze6
  [ "$1" = pblaze6 ] && other=pblaze3
  case "$2" in
  close) echo 'project.close()' ;;
  open) echo "project.open(\"$tmp/$other/$other.nublo\")" ;;
  assemble) echo 'assembler.run(0)' ;;
  disable) echo 'processor.simAction(0)' ;;
  step) echo 'processor.simAction(3)' ;;
  nextline) echo 'processor.simAction(2)' ;;
  esac
}

for proc in pblaze6 pblaze3 mico8; do
  for op in close open assemble disable step nextline; do
    what="$proc, $op"
    cat >"$tmp/run.js" <<JS
project.open("$tmp/$proc/$proc.nublo") && assembler.run(0);
processor.simAction(0);
var done = false, views = 0, all = app.findChildren();
function handler() {
    if (done) return;
    done = true;
    print("asked=" + $(operation "$proc" "$op"));
}
for (var i = 0; i < all.length; ++i)
    if (String(all[i]).indexOf("nsProc::ProcSimEdtNumeric") === 0) {
        all[i]["textChanged(QString)"].connect(handler);
        ++views;
    }
print("views=" + (views > 0));
processor.simAction(1); // no breakpoint: runs until stopped
print("returned, asked=" + done);
var st = processor.simState();
print("running=" + (st.running === true));
app.exit(7);
JS
    (cd "$tmp" && timeout 60 "$nublo" -s "$tmp/run.js" >"$tmp/out" 2>"$tmp/err")
    rc=$?
    [ "$rc" -eq 7 ] || fail "$what: exit code $rc, expected 7"
    grep -qx "views=true" "$tmp/err" || fail "$what: no simulator views found"
    grep -qx "returned, asked=true" "$tmp/err" || fail "$what: the run returned without the handler's call"
    grep -qx "running=true" "$tmp/err" && fail "$what: still running after the run call returned"
    # The operation took place before the run's call returned, and nothing
    # of the run came after the project it ran on was closed.
    done_line=$(grep -n "^returned, asked=" "$tmp/err" | cut -d: -f1)
    case "$op" in
    close | open)
      close_line=$(grep -n "^info: Close project: Done$" "$tmp/err" | head -1 | cut -d: -f1)
      if [ -z "$close_line" ] || [ -z "$done_line" ] || [ "$close_line" -gt "$done_line" ]; then
        fail "$what: the project was not closed before the run's call returned"
      elif tail -n +"$close_line" "$tmp/err" | grep -E "^([^:]*:[0-9]+: )?(warning|error):" >/dev/null; then
        fail "$what: the simulator spoke after the project was closed"
      fi
      if [ "$op" = open ]; then
        grep -q "^info: Open project: $tmp/pblaze[36]/pblaze[36].nublo" <(tail -n +"$close_line" "$tmp/err") ||
          fail "$what: the other project was not opened"
      fi
      ;;
    assemble)
      asked_line=$(grep -n "^asked=" "$tmp/err" | cut -d: -f1)
      runs=$(sed -n "${asked_line:-1},${done_line:-1}p" "$tmp/err" | grep -c "^info: Assembling\.\.\.$")
      [ "$runs" -eq 1 ] || fail "$what: $runs assembly runs between the call and the run's return, expected 1"
      ;;
    step | nextline)
      grep -qx "asked=true" "$tmp/err" || fail "$what: the request during the run did not give true"
      ;;
    esac
  done
done

finish
