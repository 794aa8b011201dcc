#!/usr/bin/env bash
# The handler survey: a script's handler runs inside another script call (the
# outer call: a project opened or closed, an assembly run, a page created,
# opened, reloaded, saved or closed, a dialog opened or closed, a simulator
# command, the window closed, a property written) and asks for something that
# takes away what the outer call stands on. The program must survive every
# such order: no crash, no hang, no Qt warning, the outer call returns and the
# script's next statement runs. Each start ends its script with app.exit(0),
# and no request a handler makes changes that code (a close refused or put
# off, a call refused because the end is due): anything but exit code 0 fails.
#
# The cells are generated. A discovery start per outer call connects a
# recording function to the signals of every object (app.findChildren() and
# app itself) and prints which (class, signal) fired during the call, in
# order. Then each (class, signal) that fired gets one start per handler
# action: a handler connected to that signal on every object of that class
# acts once, at its Nth firing during the call. Fixed rows add the orders in
# which faults were first found, as they were written down.
#
# NUBLO_SURVEY=quick (the default, what ctest runs): a list of signals that
# tell of a change (signatures() below), one class for each signal, the first
# firing; every outer call on the PicoBlaze 6 example, the simulator's on all
# three. NUBLO_SURVEY=full: every signal, every class, the 1st, 2nd, 5th, 20th
# and last firing, every outer call on every example (bench/handler_survey.sh
# runs it on the Release build). The fixed rows run on every example in both.
# NUBLO_SURVEY_CALLS=<regex> keeps the outer calls and fixed rows whose name
# matches. NUBLO_SURVEY_JOBS starts that many side by side (default: cores).
# NUBLO_SURVEY_BUDGET=<s>: starts not begun by then fail as not run (quick
# mode 1800 s, which ctest's limit allows for; full mode none).
# Usage: handler_survey.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

mode="${NUBLO_SURVEY:-quick}"
case "$mode" in quick | full) ;; *) echo "NUBLO_SURVEY must be quick or full, not '$mode'" >&2; exit 2 ;; esac
calls_wanted="${NUBLO_SURVEY_CALLS:-}"
jobs="${NUBLO_SURVEY_JOBS:-$(nproc)}"
limit=60 # seconds per start
began=$SECONDS
budget="${NUBLO_SURVEY_BUDGET:-$([ "$mode" = quick ] && echo 1800 || echo 0)}"
[ -n "${XDG_RUNTIME_DIR:-}" ] || { export XDG_RUNTIME_DIR="$tmp/runtime"; mkdir -m 700 "$XDG_RUNTIME_DIR"; }
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

examples="$tmp/examples"
mkdir -p "$examples" "$tmp/runs"
for d in pblaze6 pblaze3 mico8 templates; do
  cp -r "$src/examples/$d" "$examples/$d"
done
chmod -R u+w "$examples"

# Qt's own complaints on standard error: each is a fault the program let
# happen (an event for an object already gone, a widget used after its
# parent went, a failed assertion). One extended regular expression a line.
cat >"$tmp/qt_warnings" <<'PATTERNS'
^QObject::
^QWidget::
^QLayout
^QCoreApplication::
^QApplication::
^QPainter::
^QBackingStore::
^QMetaObject::
^QAbstractItemModel
^QSortFilterProxyModel
^QTextCursor::
^QTextDocument
^QBasicTimer
^QIODevice::
^QProcess:
^QSocketNotifier
^QScriptEngine
^QThread
^QAction::
^QMenu
^QTabBar
^QStackedWidget
^Cannot create children
ASSERT
Unexpected null receiver
^Invalid parameter passed
PATTERNS

# --- The tables -------------------------------------------------------------

# <processor> <project to open as the other one> <breakpoint line of main.psm>
processors() {
  cat <<'ROWS'
pblaze6 pblaze3 10
pblaze3 mico8 19
mico8 pblaze6 19
ROWS
}

# The outer calls: <name>|<scope>|<setup>|<call>. The setup makes the call do
# real work (a project, an assembly, a page, a modified page, a dialog, the
# simulator). Scope "sim" runs on every example in the quick mode too, "full"
# only in the full mode (the quick mode has the call with a modified page).
# JavaScript helpers (page(), modify(), tabs(), main(), last(), prj, other,
# bp) are in the template below.
opened='project.open(prj) && assembler.run(0); editor.openFile(main());'
outer_calls() {
  cat <<ROWS
project.open(other)|full|$opened|project.open(other)
project.open(other) with a modified page|all|$opened modify();|project.open(other)
project.close()|full|$opened|project.close()
project.close() with a modified page|all|$opened modify();|project.close()
assembler.run(0)|all|$opened|assembler.run(0)
assembler.run(1)|all|$opened|assembler.run(1)
editor.newFile|all|$opened|editor.newFile("; new")
editor.openFile|all|project.open(prj) && assembler.run(0); editor.closeAllFiles();|editor.openFile(main())
editor.reloadFile()|all|$opened|editor.reloadFile()
editor.reloadFile() of a modified page|full|$opened modify();|editor.reloadFile()
editor.reloadAllFiles()|all|$opened editor.openFile(last());|editor.reloadAllFiles()
editor.saveFile()|all|$opened modify();|editor.saveFile()
editor.saveAllFiles()|all|$opened modify(); editor.openFile(last()); modify();|editor.saveAllFiles()
editor.closeFile()|all|$opened modify();|editor.closeFile()
editor.closeAllFiles()|all|$opened modify(); editor.openFile(last());|editor.closeAllFiles()
config.openDialog()|all|$opened|config.openDialog()
config.closeDialog(false)|all|$opened config.openDialog();|config.closeDialog(false)
config.closeDialog(true)|all|$opened config.openDialog();|config.closeDialog(true)
importFiles.openImportDialog()|all|$opened|importFiles.openImportDialog()
importFiles.closeImportDialog()|all|$opened importFiles.openImportDialog();|importFiles.closeImportDialog()
processor.simAction(0) enabling|sim|$opened|processor.simAction(0)
processor.simAction(0) disabling|sim|$opened processor.simAction(0);|processor.simAction(0)
processor.simAction(3)|sim|$opened processor.simAction(0);|processor.simAction(3)
processor.simAction(7) after steps|sim|$opened processor.simAction(0); processor.simAction(3); processor.simAction(3); processor.simAction(3);|processor.simAction(7)
processor.simAction(1) to a breakpoint|sim|$opened editor.setBreakpoint(main(), bp, true); processor.simAction(0);|processor.simAction(1)
app.close() with a modified page|all|$opened modify();|app.close()
a page's plainText written|all|$opened var p = page();|p.plainText = "; new text\\n"
a tab widget's currentIndex written|all|$opened var t = tabs();|t.currentIndex = (t.currentIndex + 1) % t.count
ROWS
}

# What a handler asks for, once.
actions() {
  cat <<'ROWS'
app.close()
app.exit(0)
project.close()
project.open(other)
editor.closeFile()
editor.closeAllFiles()
editor.newFile("; h")
processor.simAction(0)
processor.simAction(7)
config.closeDialog(false)
config.closeDialog(true)
importFiles.closeImportDialog()
ROWS
}

# The signals a discovery start of the quick mode records, on every object
# that has them: Qt's that tell of a change of content, page, size or
# state, and the program's own (the full mode records every signal).
signatures() {
  cat <<'ROWS'
currentChanged(int)
textChanged()
textChanged(QString)
modificationChanged(bool)
cursorPositionChanged()
blockCountChanged(int)
rangeChanged(int,int)
valueChanged(int)
rowsInserted(QModelIndex,int,int)
windowTitleChanged(QString)
tabCloseRequested(int)
visibilityChanged(bool)
toggled(bool)
triggered(bool)
objectNameChanged(QString)
contentChanged(QWidget*)
currentWidgetChanged(QWidget*,QWidget*)
removeWidgetRequest(QWidget*)
modifiedChanged(nsModEditor::EditorWidget*)
actionChanged(nsModEditor::EditorWidget*)
simBreakpointChanged()
processorConfigChanged()
configChanged()
sortModeChanged()
useFile(QString)
droppedChanged(int)
ROWS
}

# The orders in which faults were found, as they were first written down:
# <name>|<setup>|<objects the handler is on, a list>|<signal>|<action>|<call>|<order>.
# <order>: patterns (@@ between) that standard error must show in this order.
page_only='[page()]'
stacked='having("QStackedWidget")'
simcore='objects().filter(function (o) { return /SimCore\(/.test(String(o)); })'
scrollbars='having("QScrollBar(")'
tabbars='having("QTabBar(")'
tabwidget='[t]'
editors='ofClass("nsModEditor::EditorWidget")'
page_open='project.open(prj); editor.openFile(main());'
page_modified="$page_open modify();"
closed_after='^survey: handler returned$@@^info: Close project: Done$@@^survey: call returned$'
in_call='^survey: handler$@@^survey: handler returned$@@^survey: call returned$'
fixed_rows() {
  local call action setup
  # A page closed from its own signal while a call closes, saves or reloads it.
  for call in "editor.closeFile()" "app.close()" "editor.saveFile()" "editor.saveAllFiles()" "editor.reloadFile()" \
    "project.close()" "project.open(other)"; do
    for action in "editor.closeFile()" "editor.closeAllFiles()"; do
      # A modified page is not reloaded without a window (the question to
      # drop its changes is answered No): the reload comes on a page as saved.
      setup="$page_modified"
      [ "$call" = "editor.reloadFile()" ] && setup="$page_open"
      echo "page closed from its modificationChanged under $call|$setup|$page_only|modificationChanged(bool)|$action|$call|$in_call"
    done
  done
  echo "page closed under editor.newFile|$opened|$tabbars|currentChanged(int)|editor.closeFile()|editor.newFile(\"; new\")|$in_call"
  # The simulator switched off from a signal of its own start or reset.
  echo "simulator disabled while being enabled|project.open(prj) && assembler.run(0);|$stacked|currentChanged(int)|processor.simAction(0)|processor.simAction(0)|$in_call"
  echo "simulator disabled under its reset|project.open(prj) && assembler.run(0); processor.simAction(0); processor.simAction(3); processor.simAction(3);|$simcore|contentChanged(QWidget*)|processor.simAction(0)|processor.simAction(7)|$in_call"
  # The settings dialog closed from a scroll bar of its own close.
  local inner outer
  for outer in false true; do
    for inner in false true; do
      echo "settings closed ($inner) under their close ($outer)|project.open(prj); config.openDialog();|$scrollbars|rangeChanged(int,int)|config.closeDialog($inner)|config.closeDialog($outer)|$in_call"
    done
  done
  echo "import dialog closed under its close|$opened importFiles.openImportDialog();|$stacked|currentChanged(int)|importFiles.closeImportDialog()|importFiles.closeImportDialog()|$in_call"
  # A page's text written while a handler of its change closes it.
  for action in "project.close()" "app.close()" "project.open(other)" "editor.closeFile()"; do
    echo "page text written, $action in its textChanged|$page_open|$page_only|textChanged()|$action|page().plainText = \"; new text\\n\"|$in_call"
  done
  # Found by this survey: a page closed under a simulator step, the pages
  # closed while settings are applied, the import dialog closed as it opens.
  echo "page closed under a simulator step|$opened processor.simAction(0);|$page_only|cursorPositionChanged()|editor.closeFile()|processor.simAction(3)|$in_call"
  echo "pages closed while settings are applied|$opened config.openDialog();|$editors|actionChanged(nsModEditor::EditorWidget*)|editor.closeAllFiles()|config.closeDialog(true)|$in_call"
  echo "import dialog closed as it opens|$opened|$stacked|currentChanged(int)|importFiles.closeImportDialog()|importFiles.openImportDialog()|$in_call"
  # The close asked for inside a property write comes once the write returned.
  echo "tab index written, project.close() in its currentChanged|$opened var t = tabs();|$tabwidget|currentChanged(int)|project.close()|t.currentIndex = (t.currentIndex + 1) % t.count|$closed_after"
}

# --- One start ----------------------------------------------------------------

# The script of every start: the helpers, then the cell's setup, its handler
# (or, in a discovery start, the recording functions), the outer call and the
# statement after it.
cat >"$tmp/template.js" <<'JS'
var prj = "@PRJ@", other = "@OTHER@", bp = @BP@;
function main() { return sources.files()[0]; }
function last() { var f = sources.files(); return f[f.length - 1]; }
function page() { // the page shown in the editor
    var found = null;
    app.findChildren().forEach(function (o) {
        if (typeof o.showLeftMarginContextMenu == "function" && o.visible) found = o;
    });
    return found;
}
function modify() { page().appendPlainText("; m"); }
function tabs() { // a tab widget with more than one tab
    var found = null;
    app.findChildren().forEach(function (o) {
        if (!found && String(o).indexOf("QTabWidget(") === 0 && o.count > 1) found = o;
    });
    return found;
}
function classOf(o) { return String(o).replace(/\(.*$/, ""); }
function objects() { var list = app.findChildren(); list.push(app); return list; }
function having(prefix) { return objects().filter(function (o) { return String(o).indexOf(prefix) === 0; }); }
function ofClass(name) { return objects().filter(function (o) { return classOf(o) === name; }); }
// ---- the cell
@SETUP@
@ARM@
print("survey: call");
@CALL@;
print("survey: call returned");
app.exit(0);
JS

# A handler on every object of the list that acts at the signal's Nth firing.
cat >"$tmp/handler.js" <<'JS'
var done = false, k = 0;
@OBJECTS@.forEach(function (o) {
    o["@SIGNAL@"].connect(function () {
        if (done || ++k < @NTH@)
            return;
        done = true;
        print("survey: handler");
        @ACTION@;
        print("survey: handler returned");
    });
});
JS

# Discovery: a recording function on the signals of every object (each of
# SIGNATURES it has, or with null every signal it has).
cat >"$tmp/discovery.js" <<'JS'
var armed = false, signatures = @SIGNATURES@;
function fired(c, s) { return function () { if (armed) print("survey: fired\t" + c + "\t" + s); }; }
objects().forEach(function (o) {
    var c = classOf(o), list = signatures;
    if (!list) {
        list = [];
        for (var s in o)
            list.push(s);
    }
    list.forEach(function (s) {
        if (!/^\w+\(.*\)$/.test(s) || /^(destroyed|deleteLater)\(/.test(s) || typeof o[s] != "function")
            return;
        try { o[s].connect(fired(c, s)); } catch (e) { /* a slot, not a signal */ }
    });
});
armed = true;
JS

# in_order <file> <patterns, "@@" between>: they match lines in this order.
in_order() {
  local file="$1" line=0 found p
  local -a patterns
  mapfile -t patterns < <(printf '%s\n' "${2//@@/$'\n'}")
  for p in "${patterns[@]}"; do
    found=$(awk -v from="$line" -v p="$p" 'NR > from && $0 ~ p { print NR; exit }' "$file")
    [ -n "$found" ] || return 1
    line=$found
  done
}

# verdict <run dir> <exit code>: "<kind>\t<what>", the kind one of ok,
# unreached (the handler did not act: not a failure), crash, hang, warning
# and other. Expected is exit code 0: every script ends with app.exit(0), and
# a handler's request refused or put off changes no code (a close refused
# without a window ends with 1 only when nothing calls app.exit after it).
verdict() {
  local run="$1" rc="$2" line err="$1/err"
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    printf 'hang\tstill running after %s s (exit code %s)\n' "$limit" "$rc"
    return
  fi
  if [ "$rc" -gt 128 ]; then
    printf 'crash\texit code %s (signal %s)\n' "$rc" "$((rc - 128))"
    return
  fi
  # In a sanitizer build a fault is reported and ends the program with a
  # code of the sanitizer's: a bad access as a crash, a leak as another failure.
  line=$(grep -E -m1 -e 'ERROR: AddressSanitizer' -e ': runtime error: ' "$err")
  if [ -n "$line" ]; then
    printf 'crash\t%s (exit code %s)\n' "$line" "$rc"
    return
  fi
  line=$(grep -m1 'ERROR: LeakSanitizer' "$err")
  if [ -n "$line" ]; then
    printf 'other\t%s (exit code %s)\n' "$line" "$rc"
    return
  fi
  # A function connected to a signal whose arguments scripts cannot take is
  # not called, and the script engine says so: the survey's own doing.
  line=$(grep -v -e '^QScriptEngine: Unable to handle unregistered datatype' "$err" \
    | grep -E -m1 -f "$qt_warnings")
  if [ -n "$line" ]; then
    printf 'warning\t%s (exit code %s)\n' "$line" "$rc"
    return
  fi
  if ! grep -qx 'survey: call returned' "$err"; then
    printf 'other\tthe outer call did not return or the next statement did not run (exit code %s)\n' "$rc"
  elif grep -qx 'survey: handler' "$err" && ! grep -qx 'survey: handler returned' "$err"; then
    printf "other\tthe handler's action did not return (exit code %s)\n" "$rc"
  elif [ -s "$run/order" ] && ! in_order "$err" "$(<"$run/order")"; then
    line="$(<"$run/order")"
    printf 'other\tnot one after the other: %s (exit code %s)\n' "${line//@@/, }" "$rc"
  elif [ "$rc" -ne 0 ]; then
    printf 'other\texit code %s, expected 0\n' "$rc"
  elif [ -f "$run/discovery" ] || grep -qx 'survey: handler' "$err"; then
    printf 'ok\t\n'
  else
    printf 'unreached\tthe handler did not act\n'
  fi
}

# start <run dir>: the program on the run's case.js, with copies of the
# examples and a settings folder of its own; writes rc and verdict there.
start() {
  local run="$1" rc
  if [ "$budget_end" -gt 0 ] && [ "$(date +%s)" -ge "$budget_end" ]; then
    printf 'notrun\tnot begun: the time budget (NUBLO_SURVEY_BUDGET) was used up\n' >"$run/verdict"
    return 0
  fi
  cp -r "$examples/." "$run/"
  # (The shell's own word on a start ended by a signal is not wanted here.)
  { XDG_CONFIG_HOME="$run/config" timeout -k 5 "$limit" "$nublo" -s "$run/case.js" </dev/null >"$run/out" 2>"$run/err"; } 2>/dev/null
  rc=$?
  echo "$rc" >"$run/rc"
  rm -rf "$run/pblaze6" "$run/pblaze3" "$run/mico8" "$run/templates" "$run/config"
  verdict "$run" "$rc" >"$run/verdict"
}

qt_warnings="$tmp/qt_warnings"
budget_end=0
[ "$budget" -eq 0 ] || budget_end=$(($(date +%s) + budget))
export -f start verdict in_order
export nublo examples limit qt_warnings budget_end

# run_all <run dir>...: starts them side by side, $jobs at a time.
run_all() {
  [ $# -gt 0 ] || return 0
  printf '%s\n' "$@" | xargs -d '\n' -P "$jobs" -I{} bash -c 'start "$1"' _ {}
}

declare -A other_of bp_of
while read -r proc other bp; do other_of[$proc]=$other bp_of[$proc]=$bp; done < <(processors)
template="$(<"$tmp/template.js")"
handler_text="$(<"$tmp/handler.js")"

# new_run <processor> <what> <setup> <arm> <call>: a run folder with its
# case.js; its path in $run.
runs=0
new_run() {
  local proc="$1" text="$template" other="${other_of[$1]}"
  runs=$((runs + 1))
  run="$tmp/runs/$runs"
  mkdir -p "$run"
  printf '%s: %s\n' "$proc" "$2" >"$run/what"
  text="${text//@SETUP@/$3}"
  text="${text//@ARM@/$4}"
  text="${text//@CALL@/$5}"
  text="${text//@PRJ@/$run/$proc/$proc.nublo}"
  text="${text//@OTHER@/$run/$other/$other.nublo}"
  printf '%s\n' "${text//@BP@/${bp_of[$proc]}}" >"$run/case.js"
}

# handler <objects> <signal> <nth> <action>: the handler's part of a case.js,
# in $arm.
handler() {
  arm="${handler_text//@OBJECTS@/$1}"
  arm="${arm//@SIGNAL@/$2}"
  arm="${arm//@NTH@/$3}"
  arm="${arm//@ACTION@/$4}"
}

wanted() { [ -z "$calls_wanted" ] || [[ "$1" =~ $calls_wanted ]]; }
# The examples an outer call of this scope runs on in this mode.
procs_for() {
  case "$mode/$1" in
    full/* | quick/sim) processors | cut -d' ' -f1 ;;
    quick/all) echo pblaze6 ;;
  esac
}

# --- Discovery ----------------------------------------------------------------

list=null
if [ "$mode" = quick ]; then
  list="$(signatures | sed 's/.*/"&"/' | paste -sd,)"
  list="[$list]"
fi
arm="$(<"$tmp/discovery.js")"
arm="${arm//@SIGNATURES@/$list}"
discovery=()
declare -A disc_setup disc_call disc_proc disc_name
while IFS='|' read -r name scope setup call; do
  wanted "$name" || continue
  for proc in $(procs_for "$scope"); do
    new_run "$proc" "discovery of $name" "$setup" "$arm" "$call"
    touch "$run/discovery"
    discovery+=("$run")
    disc_setup[$run]="$setup" disc_call[$run]="$call" disc_proc[$run]="$proc" disc_name[$run]="$name"
  done
done < <(outer_calls)
run_all "${discovery[@]}"

# --- The cells ----------------------------------------------------------------

# fired <discovery run>: "<times>\t<class>\t<signal>" for each (class, signal)
# that fired during the outer call, in the order they first fired. The quick
# mode keeps one class for each signal, the first to fire it, and leaves out
# a signal that only passes on another of its name (a widget's forwarding its
# layout's or document's, an overload): it fired as often as that one and
# each time right after it (the recording function of the signal passed on
# runs after the program's own forwarding).
fired() {
  awk -F'\t' -v quick="$([ "$mode" = quick ] && echo 1 || echo 0)" '
    function name(k, f) { split(k, f, "\t"); sub(/\(.*$/, "", f[2]); return f[2] }
    $0 == "survey: call" { on = 1; next }
    $0 == "survey: call returned" { on = 0 }
    on && $1 == "survey: fired" {
      k = $2 "\t" $3
      if (!(k in n)) { order[++m] = k; before[k] = last } else if (before[k] != last) before[k] = ""
      n[k]++
      last = k
    }
    END {
      for (i = 1; i <= m; ++i) {
        k = order[i]
        b = before[k]
        split(k, f, "\t")
        if (quick && (f[2] in kept || b != "" && b != k && n[b] == n[k] && name(b) == name(k)))
          continue
        kept[f[2]] = 1
        print n[k] "\t" k
      }
    }' "$1/err"
}
nths() { # <times fired>
  if [ "$mode" = quick ]; then echo 1; else printf '%s\n' 1 2 5 20 "$1" | awk -v n="$1" '$1 <= n && !seen[$1]++'; fi
}
cells=()
mapfile -t all_actions < <(actions)
for d in "${discovery[@]}"; do
  while IFS=$'\t' read -r times class signal; do
    for nth in $(nths "$times"); do
      for action in "${all_actions[@]}"; do
        handler "ofClass(\"$class\")" "$signal" "$nth" "$action"
        new_run "${disc_proc[$d]}" "${disc_name[$d]} | $class $signal #$nth | $action" "${disc_setup[$d]}" \
          "$arm" "${disc_call[$d]}"
        cells+=("$run")
      done
    done
  done < <(fired "$d")
done
while IFS='|' read -r name setup objects signal action call order; do
  wanted "$name" || continue
  for proc in $(processors | cut -d' ' -f1); do
    handler "$objects" "$signal" 1 "$action"
    new_run "$proc" "$name" "$setup" "$arm" "$call"
    printf '%s\n' "$order" >"$run/order"
    cells+=("$run")
  done
done < <(fixed_rows)
run_all "${cells[@]}"

# --- The verdicts -------------------------------------------------------------

declare -A count=([ok]=0 [unreached]=0 [crash]=0 [hang]=0 [warning]=0 [other]=0 [notrun]=0)
failed=()
for run in "${discovery[@]}" "${cells[@]}"; do
  IFS=$'\t' read -r kind detail <"$run/verdict"
  count[$kind]=$((count[$kind] + 1))
  case "$kind" in ok | unreached) ;; *) failed+=("$run") ;; esac
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "--- The helpers every script below has after its first line"
  sed -n '2,/^\/\/ ---- the cell$/p' "${failed[0]}/case.js" | sed '$d'
  for run in "${failed[@]}"; do
    IFS=$'\t' read -r kind detail <"$run/verdict"
    echo "FAIL [$kind] $(<"$run/what"): $detail"
    echo "--- script"
    sed -n '1p; /^\/\/ ---- the cell$/,$p' "$run/case.js" | sed '2d'
    if [ -f "$run/err" ]; then
      echo "--- stderr, last lines"
      grep -v '^survey: fired' "$run/err" | tail -n 8
    fi
    failures=$((failures + 1))
  done
fi
total=$((${#discovery[@]} + ${#cells[@]}))
echo "$mode mode: ${#discovery[@]} discovery starts, ${#cells[@]} cells in $((SECONDS - began)) s;" \
  "${count[unreached]} cells whose handler did not act, ${count[notrun]} starts not run"
others=$((count[other] + count[notrun]))
echo "handler survey: $total runs, ${count[crash]} crashes, ${count[hang]} hangs, ${count[warning]} Qt warnings, $others other failures"
finish
