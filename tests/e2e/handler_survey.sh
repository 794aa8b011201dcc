#!/usr/bin/env bash
# The handler survey: a script's handler runs inside another call (the outer
# call: a project opened or closed, an assembly run and the wait for a
# blocking external program, a page created, opened, reloaded, saved or
# closed, a help page reloaded or closed, a dialog opened or closed, the
# project manager's buttons and project cards, a simulator command, the
# simulator's I/O panel and its devices, the window closed, a property
# written), or the event loop runs it once the script has returned, and asks
# for something that takes away what the outer call stands on. The program
# must survive every such order: no crash, no hang, no Qt warning, the outer
# call returns and the script's next statement runs. Each start ends its
# script with app.exit(0), and no request a handler makes changes that code
# (a close refused or put off, a call refused because the end is due):
# anything but exit code 0 fails.
#
# Every way in is tried, as the outer call and as the handler's request: the
# script member (editor.closeFile()), the menu or tool-bar entry (trigger()
# on the QAction, click() on the QToolButton), the dialog's own button (the
# settings' "Apply and close", the import page's), the tab area's close
# button and its removeWidgetRequest(QWidget*), the project manager's and a
# project card's buttons, an I/O device's close button and the I/O panel's
# "Remove all", the help module's closeFile(page). (The editor's and the
# simulators' menu entries are out of a script's reach but through their
# tool buttons; a page's close has the tab area's.) Each generated cell also has
# an empty function connected to every signal that carries an object pointer
# (contentChanged(QWidget*), actionChanged(nsModEditor::EditorWidget*), ...):
# a receiver after the program's own may be handed an object that one has
# just deleted.
#
# The cells are generated. A discovery start per outer call connects a
# recording function to the signals of every object (app.findChildren() and
# app itself) and prints which (class, signal) fired during the call, in
# order. Then each (class, signal) that fired gets one start per handler
# action: a handler connected to that signal on every object of that class
# acts once, at its Nth firing during the call. A request that takes away a
# dialog is tried only where that dialog is open (or opens) during the call,
# the simulator's reset button only where the simulator is on, a help page,
# the project manager or an I/O device only where one is up; a handler whose
# button or page the outer call's own work took away before the signal fired
# (the settings closed, then saved) does not act, as a user could not click
# it. An outer call marked "loop" is the script's last statement: its signals
# come from the event loop once the script has returned (no call of the
# script's beneath the handler), its cells' handlers are connected then, and
# only requests that end the program are tried there (app.close(), a request
# followed by app.exit(0)); the start ends at the focused page's 8th repaint
# if nothing else ends it. Under an outer call with an expectation (the
# blocking program's run: it runs to its end and the run's later program
# starts), every cell whose request neither ends the program nor changes the
# project must show it too. Fixed rows add the orders in which faults were
# found, as they were written down.
#
# NUBLO_SURVEY=quick (the default, what ctest runs): the fixed rows, on the
# PicoBlaze 6 example (those marked "all" on all three, those marked with an
# example's name on that one);
# the outer calls marked "quick" below (one of each way in) discovered on the
# PicoBlaze 6 example over a list of signals that tell of a change
# (signatures() below), one class for each signal, the first firing; of their
# cells one for each handler action, one for each outer call and a few more,
# picked by a hash of the cell's name, so the same every time.
# NUBLO_SURVEY=full: every signal, every class, the 1st, 2nd, 5th, 20th and
# last firing, every outer call, every handler action and every fixed row on
# every example (bench/handler_survey.sh runs it on the Release build).
# NUBLO_SURVEY_CALLS=<regex> keeps the outer calls and fixed rows whose name
# matches. NUBLO_SURVEY_JOBS starts that many side by side (default: cores,
# at least 2). A start still running after 60 s of its own is ended and
# fails as a hang: the time a busy machine (or far more starts than cores
# side by side) keeps it waiting for a processor is not its own, so that
# such a machine makes a start slower, never a hang (see own_limited()).
# NUBLO_SURVEY_BUDGET=<s>: starts not begun by then fail as not run (none by
# default: every start runs, so that a busy machine makes the survey slower,
# never red; ctest's limit fits its starts).
# Usage: handler_survey.sh <nublo> <source dir>
source "$(dirname "$0")/common.bash" "$@"

mode="${NUBLO_SURVEY:-quick}"
case "$mode" in quick | full) ;; *) echo "NUBLO_SURVEY must be quick or full, not '$mode'" >&2; exit 2 ;; esac
calls_wanted="${NUBLO_SURVEY_CALLS:-}"
jobs="${NUBLO_SURVEY_JOBS:-$(nproc)}"
[ "$jobs" -ge 2 ] || jobs=2 # ctest's limit counts on two side by side
limit=60 # seconds per start
began=$SECONDS
budget="${NUBLO_SURVEY_BUDGET:-0}"
samples=8 # cells of the quick mode's grid besides one for each handler action
[ -n "${XDG_RUNTIME_DIR:-}" ] || { export XDG_RUNTIME_DIR="$tmp/runtime"; mkdir -m 700 "$XDG_RUNTIME_DIR"; }
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

examples="$tmp/examples"
mkdir -p "$examples" "$tmp/runs"
for d in pblaze6 pblaze3 mico8 templates import; do
  cp -r "$src/examples/$d" "$examples/$d"
done
chmod -R u+w "$examples"
# Beside each example's project a copy that runs two blocking external
# programs after an assembly run with output (assembler.run(1)): the first
# takes a while, the second starts after it.
for d in pblaze6 pblaze3 mico8; do
  printf '#!/bin/sh\necho start; sleep 1; echo end\n' >"$examples/$d/slow.sh"
  printf '#!/bin/sh\necho later\n' >"$examples/$d/later.sh"
  chmod +x "$examples/$d/slow.sh" "$examples/$d/later.sh"
  syscalls=""
  for i in 0 1; do
    exe=slow.sh
    [ "$i" -eq 0 ] || exe=later.sh
    for pair in ExecEventBut1=1 Exe=$exe StoreRelToPrj=1 BlockingModeEn=1 En=1; do
      syscalls+="        <syscall$i${pair%%=*}>${pair#*=}</syscall$i${pair%%=*}>\n"
    done
  done
  sed "s|</project>|    <Syscall>\n$syscalls    </Syscall>\n</project>|" "$examples/$d/$d.nublo" >"$examples/$d/programs.nublo"
done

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

# The outer calls: <name>|<scope>|<up>|<setup>|<call>[|<expect>]. The setup
# makes the call do real work (a project, an assembly, a page, a modified
# page, a dialog, the simulator). Scope "quick" is discovered in the quick
# mode too, "full" only in the full mode. <up>: what a handler may take away
# besides the project, the pages and the window: the settings dialog, the
# import page, the simulator, a help page, the project manager or an I/O
# device, when open or on during the call ("-": none); "loop": the call is
# the script's last, and its handlers run from the event loop afterwards.
# <expect>: patterns as a fixed row's <order> that the discovery start and
# every cell whose request neither ends the program nor changes the project
# must show. JavaScript helpers (page(), modify(), tabs(), main(), last(),
# area(), closeButton(), simButton(), toolButton(), menuEntry(),
# dialogButton(), hlpMod(), helpPages(), helpPage(), showHelp(), managerButton(),
# cardButton(), ioButton(), ioCloseButton(), monitors(), loopEnd(), prj,
# other, programs, bp, imp) are in the template below.
opened='project.open(prj) && assembler.run(0); editor.openFile(main());'
stepped="$opened processor.simAction(0); processor.simAction(3); processor.simAction(3); processor.simAction(3);"
imported="$opened importFiles.importFile(imp, importFilter);"
# The project that runs two blocking programs; an I/O device on the panel;
# the project manager with two project cards (the program starts with it).
programs_opened='project.open(programs) && assembler.run(0); editor.openFile(main());'
with_device="$opened processor.simAction(0); ioButton(\"Add\").click(); processor.simAction(3);"
manager='project.prjMngrHndlEventAdd(prj); project.prjMngrHndlEventAdd(other);'
# The blocking program runs to its end, and the run's second one starts and ends.
programs_ran='!^error: Program exited without success@@!^warning: Program not started@@^info: Calling external program 1: .*/slow\.sh@@^info: Program exited with success\.$@@^info: Calling external program 2: .*/later\.sh@@^info: Program exited with success\.$'
outer_calls() {
  cat <<ROWS
project.open(other)|full|-|$opened|project.open(other)
project.open(other) with a modified page|full|-|$opened modify();|project.open(other)
project.close()|full|-|$opened|project.close()
project.close() with a modified page|full|-|$opened modify();|project.close()
Close project menu entry with a modified page|full|-|$opened modify();|menuEntry("Close project").trigger()
assembler.run(0)|full|-|$opened|assembler.run(0)
assembler.run(1)|full|-|$opened|assembler.run(1)
editor.newFile|full|-|$opened|editor.newFile("; new")
editor.openFile|full|-|project.open(prj) && assembler.run(0); editor.closeAllFiles();|editor.openFile(main())
editor.reloadFile()|full|-|$opened|editor.reloadFile()
editor.reloadFile() of a modified page|full|-|$opened modify();|editor.reloadFile()
editor.reloadAllFiles()|full|-|$opened editor.openFile(last());|editor.reloadAllFiles()
editor.saveFile()|full|-|$opened modify();|editor.saveFile()
editor.saveAllFiles()|quick|-|$opened modify(); editor.openFile(last()); modify();|editor.saveAllFiles()
the Save all tool button|quick|-|$opened modify(); editor.openFile(last()); modify();|toolButton("Save all").click()
editor.closeFile()|full|-|$opened modify();|editor.closeFile()
editor.closeAllFiles()|full|-|$opened modify(); editor.openFile(last());|editor.closeAllFiles()
the tab area's close button on a modified page|quick|-|$opened modify();|closeButton().click()
the tab area's removeWidgetRequest of a modified page|full|-|$opened modify();|area().removeWidgetRequest(page())
config.openDialog()|full|settings|$opened|config.openDialog()
config.closeDialog(false)|full|settings|$opened config.openDialog();|config.closeDialog(false)
config.closeDialog(true)|full|settings|$opened config.openDialog();|config.closeDialog(true)
the settings' Apply and close button|quick|settings|$opened config.openDialog();|dialogButton("Apply and close").click()
the settings' Cancel button|full|settings|$opened config.openDialog();|dialogButton("Cancel").click()
the tab area's close button on the settings|full|settings|$opened config.openDialog();|closeButton().click()
importFiles.openImportDialog()|full|import|$opened|importFiles.openImportDialog()
importFiles.closeImportDialog()|full|import|$opened importFiles.openImportDialog();|importFiles.closeImportDialog()
the tab area's removeWidgetRequest of the import page|quick|import|$imported|area().removeWidgetRequest(find("nsModImport::ImportWidget")[0])
the import page's Convert all button|full|import|$imported|dialogButton("Convert all").click()
the import page's Use converted file button|full|import|$imported dialogButton("Convert all").click();|dialogButton("Use converted file").click()
processor.simAction(0) enabling|full|sim|$opened|processor.simAction(0)
the simulator's tool button enabling|quick|sim|$opened|simButton().click()
processor.simAction(0) disabling|full|sim|$opened processor.simAction(0);|processor.simAction(0)
the simulator's tool button disabling|full|sim|$opened processor.simAction(0);|simButton().click()
processor.simAction(3)|full|sim|$opened processor.simAction(0);|processor.simAction(3)
processor.simAction(7) after steps|quick|sim|$stepped|processor.simAction(7)
the simulator's Reset button after steps|full|sim|$stepped|toolButton("Reset").click()
processor.simAction(1) to a breakpoint|full|sim|$opened editor.setBreakpoint(main(), bp, true); processor.simAction(0);|processor.simAction(1)
app.close() with a modified page|full|-|$opened modify();|app.close()
a page's plainText written|full|-|$opened var p = page();|p.plainText = "; new text\\n"
a tab widget's currentIndex written|full|-|$opened var t = tabs();|t.currentIndex = (t.currentIndex + 1) % t.count
assembler.run(1) with a blocking program|quick|-|$programs_opened|assembler.run(1)|$programs_ran
assembler.run(1) with a blocking program, the simulator, an I/O device, the settings and a help page up|full|sim,io,settings,help|$programs_opened processor.simAction(0); ioButton("Add").click(); showHelp(); config.openDialog();|assembler.run(1)|$programs_ran
a help page's reload()|quick|help|$opened showHelp();|helpPage().reload()
the help module's openFile(QUrl) on a shown help page|full|help|$opened showHelp();|hlpMod()["openFile(QUrl)"]("pageid://about")
the help module's closeFile(page)|full|help|$opened showHelp();|hlpMod()["closeFile(QWidget*)"](helpPage())
the tab area's close button on a help page|full|help|$opened showHelp();|closeButton().click()
a project card's Open button|quick|manager|$manager|cardButton("Open").click()
a project card's Remove from collection button|full|manager|$manager|cardButton("Remove from collection").click()
the project manager's Cancel button|full|manager|$manager|managerButton("Cancel").click()
the project manager's Save and close button|full|manager|$manager|managerButton("Save project manager configuration and close").click()
project.prjMngrHndlEventAdd(other)|full|manager|project.prjMngrHndlEventAdd(prj);|project.prjMngrHndlEventAdd(other)
the Open project menu entry with a project open|full|manager|$opened|menuEntry("Open project...").trigger()
processor.simAction(7) with an I/O device|quick|sim,io|$with_device|processor.simAction(7)
an I/O device's close button|full|sim,io|$with_device|ioCloseButton().click()
the I/O panel's Remove all button|full|sim,io|$with_device|ioButton("Remove all").click()
processor.simAction(0) disabling with an I/O device|full|sim,io|$with_device|processor.simAction(0)
processor.simAction(1) to a breakpoint with an I/O device|full|sim,io|$with_device editor.setBreakpoint(main(), bp, true);|processor.simAction(1)
a focused modified page's events once the script has returned|quick|loop|$opened modify();|page().setFocus()
ROWS
}

# What a handler asks for, once: <needs>|<request>. <needs>: what must be up
# during the outer call for the request to take anything away ("-": nothing
# beyond the project, the pages and the window). A request followed by
# app.exit(0) is made later, once the end is due.
actions() {
  cat <<'ROWS'
-|app.close()
-|project.close()
-|menuEntry("Close project").trigger()
-|project.open(other)
-|editor.closeFile()
-|editor.closeAllFiles()
-|closeButton().click()
-|area().removeWidgetRequest(page())
-|editor.newFile("; h")
-|processor.simAction(0)
-|simButton().click()
-|processor.simAction(7)
sim|toolButton("Reset").click()
settings|config.closeDialog(false)
settings|config.closeDialog(true)
settings|dialogButton("Apply and close").click()
settings|dialogButton("Cancel").click()
import|importFiles.closeImportDialog()
import|area().removeWidgetRequest(find("nsModImport::ImportWidget")[0])
help|hlpMod()["closeFile(QWidget*)"](helpPage())
help|hlpMod().closeAllFiles()
manager|cardButton("Remove from collection").click()
manager|managerButton("Cancel").click()
manager|project.prjMngrHndlEventClose()
io|ioCloseButton().click()
io|ioButton("Remove all").click()
-|editor.reloadFile(); app.exit(0)
settings|config.closeDialog(true); app.exit(0)
import|importFiles.closeImportDialog(); app.exit(0)
ROWS
}

# Whether a handler's request ends the program (the only requests tried from
# the event loop), or ends the programs an assembly run waits for: the
# program's end and a project change do, a take-away does not.
ends_program() { case "$1" in *'app.close()'* | *'app.exit('*) return 0 ;; esac; return 1; }
ends_programs() {
  ends_program "$1" && return 0
  case "$1" in *'project.close()'* | *'project.open('* | *'"Close project"'* | *'cardButton("Open")'*) return 0 ;; esac
  return 1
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
loadStarted()
ROWS
}

# The orders in which faults were found, as they were first written down:
# <name>|<examples>|<setup>|<objects the handler is on, a list>|<signal>|<action>|<call>|<order>|<end>.
# <examples>: "one" runs on the PicoBlaze 6 example in the quick mode (on
# every example in the full mode), "all" on every example in both, an
# example's name (pblaze3) on that one in both.
# <order>: patterns (@@ between) that standard error must show in this order
# (@OTHERNAME@ stands for the other project's name).
# <end>: empty: the script ends with app.exit(0) after the call; "later":
# the call is a click made after the script returned (the handler ends the
# program); "loop": the call is the script's last statement and the handler
# is connected after it, so that the event loop runs it (the start ends as
# an outer call of the event loop's does); "error": the handler's request is
# refused with an exception, so the program must end with 1 and name the
# line of the handler's request.
page_only='[page()]'
stacked='having("QStackedWidget")'
simcore='objects().filter(function (o) { return /SimCore\(/.test(String(o)); })'
scrollbars='having("QScrollBar(")'
tabbars='having("QTabBar(")'
tabwidget='[t]'
editors='ofClass("nsModEditor::EditorWidget")'
docks='ofClass("nsModGui::WidgetAreaDock")'
messages='ofClass("nsModMsg::MsgViewer")'
page_open='project.open(prj); editor.openFile(main());'
page_modified="$page_open modify();"
closed_after='^survey: handler returned$@@^info: Close project: Done$@@^survey: call returned$'
in_call='^survey: handler$@@^survey: handler returned$@@^survey: call returned$'
# (The project's open assembles it too: the run asked for parses its files again after that.)
changed_then_assembled='^survey: handler$@@^survey: handler returned$@@^info: Open project: Done$@@^info: Parsing file 1: .*/@OTHERNAME@/@@^survey: sources .*/@OTHERNAME@/@@^survey: call returned$'
program_run='assembler.run(1); var st = processor.simState(); print("survey: pc " + (st ? st.pc : st))'
program_handled='!^error: Program exited without success@@!^warning: Program not started@@^info: Calling external program 1: .*/slow\.sh@@^survey: handler$@@^survey: handler returned$@@^info: Program exited with success\.$@@^info: Calling external program 2: .*/later\.sh@@^info: Program exited with success\.$'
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
      echo "page closed from its modificationChanged under $call|one|$setup|$page_only|modificationChanged(bool)|$action|$call|$in_call|"
    done
  done
  echo "page closed under editor.newFile|one|$opened|$tabbars|currentChanged(int)|editor.closeFile()|editor.newFile(\"; new\")|$in_call|"
  # The simulator switched off from a signal of its own start or reset.
  echo "simulator disabled while being enabled|all|project.open(prj) && assembler.run(0);|$stacked|currentChanged(int)|processor.simAction(0)|processor.simAction(0)|$in_call|"
  echo "simulator disabled under its reset|all|project.open(prj) && assembler.run(0); processor.simAction(0); processor.simAction(3); processor.simAction(3);|$simcore|contentChanged(QWidget*)|processor.simAction(0)|processor.simAction(7)|$in_call|"
  # The settings dialog closed from a scroll bar of its own close.
  local inner outer
  for outer in false true; do
    for inner in false true; do
      echo "settings closed ($inner) under their close ($outer)|one|project.open(prj); config.openDialog();|$scrollbars|rangeChanged(int,int)|config.closeDialog($inner)|config.closeDialog($outer)|$in_call|"
    done
  done
  echo "import dialog closed under its close|one|$opened importFiles.openImportDialog();|$stacked|currentChanged(int)|importFiles.closeImportDialog()|importFiles.closeImportDialog()|$in_call|"
  # A page's text written while a handler of its change closes it.
  for action in "project.close()" "app.close()" "project.open(other)" "editor.closeFile()"; do
    echo "page text written, $action in its textChanged|one|$page_open|$page_only|textChanged()|$action|page().plainText = \"; new text\\n\"|$in_call|"
  done
  # Found by this survey: a page closed under a simulator step, the pages
  # closed while settings are applied, the import dialog closed as it opens.
  echo "page closed under a simulator step|all|$opened processor.simAction(0);|$page_only|cursorPositionChanged()|editor.closeFile()|processor.simAction(3)|$in_call|"
  echo "pages closed while settings are applied|one|$opened config.openDialog();|$editors|actionChanged(nsModEditor::EditorWidget*)|editor.closeAllFiles()|config.closeDialog(true)|$in_call|"
  echo "import dialog closed as it opens|one|$opened|$stacked|currentChanged(int)|importFiles.closeImportDialog()|importFiles.openImportDialog()|$in_call|"
  # The close asked for inside a property write comes once the write returned.
  echo "tab index written, project.close() in its currentChanged|one|$opened var t = tabs();|$tabwidget|currentChanged(int)|project.close()|t.currentIndex = (t.currentIndex + 1) % t.count|$closed_after|"

  # Every way in from the user is a call a handler's request waits for.
  # The settings' own button, clicked once the script has returned: the pages
  # closed while the settings are applied to them.
  echo "pages closed under the settings' Apply and close clicked|one|$opened config.openDialog();|$editors|actionChanged(nsModEditor::EditorWidget*)|editor.closeAllFiles(); app.exit(0)|dialogButton(\"Apply and close\").animateClick(0)|^survey: call returned\$@@^survey: handler\$@@^survey: handler returned\$|later"
  # The tab area's removeWidgetRequest and close button from a handler.
  echo "page handed to removeWidgetRequest under editor.saveAllFiles()|one|$page_modified|$page_only|modificationChanged(bool)|area().removeWidgetRequest(page())|editor.saveAllFiles()|$in_call|"
  echo "close button under editor.reloadFile()|one|$page_open|$scrollbars|rangeChanged(int,int)|closeButton().click()|editor.reloadFile()|$in_call|"
  echo "close button under the simulator switched off|one|$opened processor.simAction(0);|$page_only|actionChanged(nsModEditor::EditorWidget*)|closeButton().click()|processor.simAction(0)|$in_call|"
  for call in "editor.saveFile()" "editor.closeFile()" "editor.saveAllFiles()" "closeButton().click()"; do
    echo "close button from the modificationChanged under $call|one|$page_modified|$page_only|modificationChanged(bool)|closeButton().click()|$call|$in_call|"
  done
  # A receiver of the close request after the program's own is handed the
  # page that one has deleted.
  echo "an empty receiver of removeWidgetRequest under the close button|all|$page_open area().removeWidgetRequest.connect(function () {});|[area()]|removeWidgetRequest(QWidget*)|void 0|closeButton().click()|$in_call|"
  # The simulator switched on or off by its tool button from a handler.
  echo "simulator tool button under the simulator switched on|all|project.open(prj) && assembler.run(0);|$docks|currentWidgetChanged(QWidget*,QWidget*)|simButton().click()|processor.simAction(0)|$in_call|"
  echo "simulator tool button under its reset|one|$opened processor.simAction(0); processor.simAction(3); processor.simAction(3);|$simcore|contentChanged(QWidget*)|simButton().click()|processor.simAction(7)|$in_call|"
  echo "simulator tool button under the Reset button|one|$opened processor.simAction(0); processor.simAction(3); processor.simAction(3);|$simcore|contentChanged(QWidget*)|simButton().click()|toolButton(\"Reset\").click()|$in_call|"
  # Switched on while an assembly run fills the message view: the simulator
  # must come up with the program the run made.
  echo "simulator tool button under an assembly run|one|$opened|$messages|contentChanged(QWidget*)|simButton().click()|assembler.run(0); print(\"survey: pc \" + processor.simState().pc)|^survey: handler\$@@^survey: handler returned\$@@^survey: pc [0-9]+\$@@^survey: call returned\$|"
  # A page handed to removeWidgetRequest under a script call.
  echo "page handed to removeWidgetRequest under editor.saveFile()|one|$page_modified|$page_only|modificationChanged(bool)|area().removeWidgetRequest(page())|editor.saveFile()|$in_call|"
  echo "page handed to removeWidgetRequest under its text written|one|$page_open|$page_only|textChanged()|area().removeWidgetRequest(page())|page().plainText = \"; new text\\n\"|$in_call|"
  echo "page handed to removeWidgetRequest under a simulator step|one|$opened processor.simAction(0);|$page_only|cursorPositionChanged()|area().removeWidgetRequest(page())|processor.simAction(3)|$in_call|"
  echo "settings handed to removeWidgetRequest under their close|one|$opened config.openDialog();|$editors|actionChanged(nsModEditor::EditorWidget*)|settingsPages().forEach(function (w) { area().removeWidgetRequest(w); })|config.closeDialog(true)|$in_call|"
  # Requests of different kinds made in the order asked: the project changes
  # first, and the assembly run then runs on the new project.
  echo "project changed, then assembled, from a handler under a simulator run|one|$opened editor.setBreakpoint(main(), bp, true); processor.simAction(0);|$page_only|cursorPositionChanged()|project.open(other); assembler.run(0)|processor.simAction(1); print(\"survey: sources \" + sources.files().join(\" \"))|$changed_then_assembled|"
  # A request that waits still throws its error at the handler's line.
  echo "project.open() without a file from a handler under the Save all tool button|one|$page_modified|$page_only|modificationChanged(bool)|project.open()|toolButton(\"Save all\").click()||error"
  # A take-away asked for from the monitor of a blocking program that an
  # assembly run waits for waits for the run: the program the user started
  # runs to its end and the run's second program still starts and ends, by
  # every route; then the request is made. A project change still ends the
  # program.
  local examples_of extra effect objects signal command named
  while IFS='|' read -r examples_of extra action effect; do
    echo "a blocking program, $action from its monitor${extra:+ after $extra}|$examples_of|$programs_opened $extra|monitors()|textChanged()|$action|$program_run|$program_handled$effect@@^survey: call returned\$|"
  done <<'ROWS'
all||simButton().click()|@@^survey: pc [0-9]+$
all|processor.simAction(0); processor.simAction(3);|toolButton("Reset").click()|@@^survey: pc [0-9]+$
one||processor.simAction(0)|@@^survey: pc [0-9]+$
all|processor.simAction(0); ioButton("Add").click();|ioButton("Remove all").click()|
one|processor.simAction(0); ioButton("Add").click();|ioCloseButton().click()|
one||editor.closeFile()|
one||editor.reloadFile()|
one||closeButton().click()|
one||area().removeWidgetRequest(page())|
one|config.openDialog();|config.closeDialog(true)|
one|config.openDialog();|dialogButton("Cancel").click()|
one|config.openDialog();|closeButton().click()|
one|importFiles.importFile(imp, importFilter);|importFiles.closeImportDialog()|
one|showHelp();|hlpMod()["closeFile(QWidget*)"](helpPage())|
one|menuEntry("Open project...").trigger();|managerButton("Cancel").click()|
ROWS
  echo "a blocking program ended by project.close() from its monitor|one|$programs_opened|monitors()|textChanged()|project.close()|$program_run|^info: Calling external program 1: .*/slow\\.sh@@^survey: handler\$@@^survey: handler returned\$@@^error: Program exited without success\\.\$@@^warning: Program not started: the project is being closed\\.\$@@^info: Close project: Done\$@@^survey: call returned\$|"
  # The simulator switched off from a handler under a step, a line or a run
  # to the end of a call: the switch waits for the command, and the script's
  # next command finds the simulator off.
  while IFS='|' read -r examples_of objects signal command; do
    echo "simulator switched off from $signal under processor.simAction($command), then stepped|$examples_of|$opened processor.simAction(0); processor.simAction(3);|$objects|$signal|print(\"survey: off gives \" + processor.simAction(0))|processor.simAction($command); var st = processor.simState(); print(\"survey: pc \" + (st ? st.pc : st) + \", another step gives \" + processor.simAction(3))|^survey: handler\$@@^survey: off gives true\$@@^survey: handler returned\$@@^survey: pc undefined, another step gives false\$@@^survey: call returned\$|"
  done <<ROWS
pblaze6|ofClass("nsProc::ProcSimIO")|contentChanged(QWidget*)|3
pblaze3|ofClass("nsProc::ProcSimEdtNumeric")|textChanged(QString)|2
mico8|$simcore|contentChanged(QWidget*)|3
pblaze6|ofClass("nsProc::ProcSimIO")|contentChanged(QWidget*)|4
ROWS
  # A handler's own later commands go on after a request of its that waits.
  echo "steps from a page's textChanged around the page's close it asked for|all|$opened processor.simAction(0);|$page_only|textChanged()|var a = processor.simState().pc, s1 = processor.simAction(3), b = processor.simState().pc; editor.closeFile(); var s2 = processor.simAction(3), st = processor.simState(); print(\"survey: steps give \" + s1 + \" \" + s2 + (st && a != b && b != st.pc ? \", the pc going on each\" : \", the pc standing\"))|page().plainText = \"; new text\\n\"|^survey: handler\$@@^survey: steps give true true, the pc going on each\$@@^survey: handler returned\$@@^survey: call returned\$|"
  # A request that waits, made once the end has become due: what would begin
  # work is refused as not done (no settings applied, no assembly).
  local settings_page='ofClass("nsModEditor::EditorConfigPage")' import_page='find("nsModImport::ImportWidget")'
  while IFS='|' read -r setup objects action call named on; do
    echo "$action${on:+ on $on} from a handler that then exits, under a property write|one|$setup|$objects|objectNameChanged(QString)|$action; app.exit(0)|$call.objectName = \"x\"|^survey: handler\$@@!^info: Assembling@@!^info: Saving application@@^survey: handler returned\$@@^warning: $named not done: Nublo is ending\\.\$@@^survey: call returned\$|"
  done <<ROWS
$opened config.openDialog();|$settings_page|config.closeDialog(true)|$settings_page[0]|config.closeDialog
$imported|$import_page|importFiles.closeImportDialog()|$import_page[0]|importFiles.closeImportDialog
$opened|$page_only|editor.reloadFile()|page()|editor.reloadFile
$opened config.openDialog();|$settings_page|closeButton().click()|$settings_page[0]|Close|the settings
$imported|$import_page|closeButton().click()|$import_page[0]|Close|the import page
ROWS
  # A member of the program's objects connected as a signal's receiver is
  # called as a script's call is: what it asks for waits as a handler's
  # request does, for every operation that waits. (A signal that the
  # operation sets off again would repeat it for ever: a reload or the
  # simulator's switch is connected to one that fires once.)
  local receiver
  while IFS='#' read -r extra signal receiver; do
    echo "$receiver connected to the page's $signal under its text written${extra:+ after $extra}|one|$opened var p = page(); $extra p[\"$signal\"].connect($receiver);|[p]|$signal|void 0|p.plainText = \"; new text\\n\"|$in_call|"
  done <<'ROWS'
#textChanged()#editor, "closeFile"
#textChanged()#editor.closeAllFiles
#blockCountChanged(int)#editor, "reloadFile"
#textChanged()#project, "close"
#textChanged()#app.close
importFiles.openImportDialog();#textChanged()#importFiles.closeImportDialog
#textChanged()#closeButton(), "click"
#textChanged()#menuEntry("Close project"), "trigger"
config.openDialog();#modificationChanged(bool)#config, "closeDialog"
processor.simAction(0);#blockCountChanged(int)#simButton(), "click"
processor.simAction(0); processor.simAction(3);#textChanged()#toolButton("Reset"), "click"
processor.simAction(0); ioButton("Add").click();#textChanged()#ioButton("Remove all"), "click"
showHelp();#textChanged()#hlpMod().closeAllFiles
project.prjMngrHndlEventAdd(prj); project.prjMngrHndlEventAdd(other);#textChanged()#project, "prjMngrHndlEventClose"
ROWS
  # The window closed from a handler that the event loop runs once the
  # script has returned: made once that event has been handled.
  echo "app.close() from a focused page's repaint once the script has returned|one|$opened|$page_only|updateRequest(QRect,int)|app.close()|page().setFocus()|^survey: call returned\$@@^survey: handler\$@@^survey: handler returned\$@@!^warning: Close project not done@@^info: Close project: Done\$|loop"
  # An assembly run that waited for a simulator run is not begun once the
  # end has become due meanwhile, and is named as the script called it.
  echo "assembler.run(0) from a handler under a simulator run, then app.exit(0)|one|$opened editor.setBreakpoint(main(), bp, true); processor.simAction(0);|$page_only|cursorPositionChanged()|assembler.run(0); app.exit(0)|processor.simAction(1)|^survey: handler\$@@^survey: handler returned\$@@!^info: Assembling@@^warning: assembler.run not done: Nublo is ending\\.\$@@^survey: call returned\$|"
  # A handler that the event loop runs once the script has returned asks by
  # every route, the script's call, a menu entry, a tool button or a dialog's
  # button: made once the event has been handled, never inside it. What would
  # begin work is then refused, as the program is ending, and named as the
  # user asked for it; what only takes away is made.
  local shown="editor.openFile(main());" after_event='^survey: call returned$@@^survey: handler$@@^survey: handler returned$'
  while IFS='|' read -r setup action named; do
    echo "$action from a focused page's repaint once the script has returned, then app.exit(0)|one|$opened $setup $shown|$page_only|updateRequest(QRect,int)|$action; app.exit(0)|page().setFocus()|$after_event@@^warning: $named not done: Nublo is ending\\.\$|loop"
  done <<'ROWS'
|project.close()|project.close
|menuEntry("Close project").trigger()|Close project
config.openDialog();|config.closeDialog(true)|config.closeDialog
config.openDialog();|dialogButton("Apply and close").click()|Apply and close
config.openDialog();|dialogButton("Cancel").click()|Cancel
processor.simAction(0);|processor.simAction(7)|processor.simAction
processor.simAction(0);|toolButton("Reset").click()|Reset
|simButton().click()|Enable/disable simulator
ROWS
  while IFS='|' read -r setup action still; do
    echo "$action from a focused page's repaint once the script has returned|one|$opened $setup $shown|$page_only|updateRequest(QRect,int)|$action; print(\"survey: still there \" + ($still !== undefined)); app.exit(0)|page().setFocus()|^survey: call returned\$@@^survey: handler\$@@^survey: still there true\$@@^survey: handler returned\$|loop"
  done <<'ROWS'
menuEntry("Open project...").trigger();|managerButton("Cancel").click()|managerButton("Cancel")
processor.simAction(0); ioButton("Add").click();|ioCloseButton().click()|ioCloseButton()
processor.simAction(0); ioButton("Add").click();|ioButton("Remove all").click()|ioCloseButton()
ROWS
  # A page closed by each of its routes from a handler during an assembly
  # run's wait for a blocking program: each waits for the run (the handler
  # runs inside it), and the page is gone once the run has returned. (The
  # File menu's Close, and Ctrl+W with it, is editor.closeFile() itself.)
  local pages='ofClass("nsModEditor::EditorWidget").length'
  for action in "editor.closeFile()" "closeButton().click()" "area().removeWidgetRequest(page())"; do
    echo "a page closed by $action from a blocking program's monitor|one|$programs_opened|monitors()|textChanged()|$action; print(\"survey: pages \" + $pages)|assembler.run(1); print(\"survey: pages after the run \" + $pages)|^survey: handler\$@@^survey: pages 1\$@@^survey: handler returned\$@@^info: Calling external program 2: @@^survey: pages after the run 0\$@@^survey: call returned\$|"
  done
  # A help page closed, by every route, from its own signal while a call reloads it.
  for action in 'hlpMod()["closeFile(QWidget*)"](helpPage())' 'hlpMod().closeAllFiles()' 'closeButton().click()' 'area().removeWidgetRequest(helpPage())'; do
    echo "help page closed by $action from its loadStarted under its reload|one|showHelp(); var pages = helpPages().length;|[helpPage()]|loadStarted()|$action|helpPage().reload(); print(\"survey: fewer help pages: \" + (helpPages().length < pages))|^survey: handler\$@@^survey: handler returned\$@@^survey: fewer help pages: true\$@@^survey: call returned\$|"
  done
}

# --- One start ----------------------------------------------------------------

# The script of every start: the helpers, then the cell's setup, its handler
# (or, in a discovery start, the recording functions), the outer call and the
# statement after it.
cat >"$tmp/template.js" <<'JS'
var prj = "@PRJ@", other = "@OTHER@", programs = "@PROGRAMS@", bp = @BP@, imp = "@IMP@";
var importFilter = "Xilinx PicoBlaze 6 (KCPSM6 syntax)";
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
function find(c) { return having(c + "("); }
// The ways in from the user: the tab area and its close button, the entries
// of the menus and tool bars, a dialog's buttons (by their text, without "&").
function area() { return find("nsModGui::WidgetAreaTabbed")[0]; }
function closeButton() { // the tab area's own: the last flat button without text (a page's buttons come first)
    var buttons = area().findChildren().filter(function (o) {
        return classOf(o) === "QPushButton" && o.flat && String(o.text) === "";
    });
    return buttons[buttons.length - 1];
}
function plain(text) { return String(text).replace(/&/g, ""); }
function toolButton(text) { return find("QToolButton").filter(function (b) { return plain(b.text) == text; })[0]; }
function simButton() { return toolButton("Enable/disable simulator"); }
function menuEntry(text) { return find("QAction").filter(function (a) { return plain(a.text) == text; })[0]; }
function dialogButton(text) {
    return objects().filter(function (o) {
        return classOf(o) !== "QToolButton" && typeof o.animateClick == "function" && plain(o.text) == text;
    })[0];
}
function settingsPages() { // the widgets of the tab area that hold the settings' own buttons
    var close = dialogButton("Apply and close");
    return area().findChildren().filter(function (w) { return w.findChildren && w.findChildren().indexOf(close) >= 0; });
}
function buttonIn(parent, text) { // a button below parent, by its text or tool tip
    return parent ? parent.findChildren().filter(function (b) {
        return typeof b.animateClick == "function" && (plain(b.text) == text || b.toolTip == text);
    })[0] : undefined;
}
// Help pages: the help module, the help page the tab area shows (else its
// first), the getting-started page (open from the start) shown.
function hlpMod() { return find("nsModHlp::ModHlp")[0]; }
function helpPages() { return area().findChildren().filter(function (o) { return classOf(o) === "nsModHlp::HlpWidget"; }); }
function helpPage() {
    var pages = helpPages(), shown = pages.filter(function (p) { return p.visible; });
    return shown.length ? shown[0] : pages[0];
}
function showHelp() { hlpMod()["openFile(QUrl)"]("pageid://gettingstarted"); }
// The project manager's own buttons and the first project card's.
function managerButton(text) { return buttonIn(objects().filter(function (o) { return o.objectName == "prjMngrPage"; })[0], text); }
function cardButton(text) { return buttonIn(find("nsModPrj::PrjMngrListElementWidget")[0], text); }
// The simulator's I/O panel's buttons and the first device's close button.
function ioButton(text) { return buttonIn(find("nsProc::ProcSimIO")[0], text); }
function ioCloseButton() { return ioButton("Close device"); }
function monitors() { // the text views of the external programs' monitors
    var views = [];
    find("nsModSyscall::SyscallMonWidget").forEach(function (m) {
        m.findChildren().forEach(function (c) { if (classOf(c) === "QTextBrowser") views.push(c); });
    });
    return views;
}
// The end of a start whose handler the event loop runs, unless its request
// ends the program first: the focused page's 8th repaint (its cursor blinks).
function loopEnd() {
    var p = page(), ticks = 0;
    p.updateRequest.connect(function () { if (++ticks == 8) app.exit(0); });
}
// ---- the cell
@SETUP@
@ARM@
print("survey: call");
@CALL@;
print("survey: call returned");
@END@
JS

# A handler on every object of the list that acts at the signal's Nth firing.
cat >"$tmp/handler.js" <<'JS'
var done = false, k = 0;
@OBJECTS@.forEach(function (o) {
    o["@SIGNAL@"].connect(function () {
        if (done || ++k < @NTH@)
            return;
        done = true;
        if (!(@TARGET@))
            return;
        print("survey: handler");
        @ACTION@; // survey: the request
        print("survey: handler returned");
    });
});
JS

# An empty function on every signal that carries an object pointer.
cat >"$tmp/listeners.js" <<'JS'
objects().forEach(function (o) {
    for (var s in o) {
        if (!/^\w+\(.*\*.*\)$/.test(s) || /^(destroyed|deleteLater)\(/.test(s) || typeof o[s] != "function")
            continue;
        try { o[s].connect(function () {}); } catch (e) { /* a slot, not a signal */ }
    }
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

# in_order <file> <patterns, "@@" between>: they match lines in this order;
# a pattern that begins with "!" matches no line after the one the pattern
# before it matched (no line at all, as the first).
in_order() {
  local file="$1" line=0 found p
  local -a patterns
  mapfile -t patterns < <(printf '%s\n' "${2//@@/$'\n'}")
  for p in "${patterns[@]}"; do
    found=$(pattern="${p#!}" awk -v from="$line" 'NR > from && $0 ~ ENVIRON["pattern"] { print NR; exit }' "$file")
    if [ "${p:0:1}" = "!" ]; then
      [ -z "$found" ] || return 1
    else
      [ -n "$found" ] || return 1
      line=$found
    fi
  done
}

# verdict <run dir> <exit code>: "<kind>\t<what>", the kind one of ok,
# unreached (the handler did not act: not a failure), crash, hang, warning
# and other. Expected is exit code 0: every script ends with app.exit(0), and
# a handler's request refused or put off changes no code (a close refused
# without a window ends with 1 only when nothing calls app.exit after it).
# A run with an "error" file expects the end with 1 and the report of an
# exception at the line it names (the handler's request).
verdict() {
  local run="$1" rc="$2" line err="$1/err" at
  if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    printf 'hang\tstill running after %s s of its own (exit code %s)\n' "$limit" "$rc"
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
  # The program's own word that it went where it must not.
  line=$(grep -m1 '^error: Internal error' "$err")
  if [ -n "$line" ]; then
    printf 'other\t%s (exit code %s)\n' "$line" "$rc"
    return
  fi
  if [ -f "$run/error" ]; then
    at=$(<"$run/error")
    if [ "$rc" -eq 1 ] && grep -q "^error: Uncaught exception at line $at - " "$err"; then
      printf 'ok\t\n'
    else
      printf 'other\tnot ended with 1 and error: Uncaught exception at line %s (exit code %s)\n' "$at" "$rc"
    fi
    return
  fi
  if ! grep -qx 'survey: call returned' "$err"; then
    printf 'other\tthe outer call did not return or the next statement did not run (exit code %s)\n' "$rc"
  elif grep -qx 'survey: handler' "$err" && ! grep -qx 'survey: handler returned' "$err"; then
    printf "other\tthe handler's action did not return (exit code %s)\n" "$rc"
  elif [ -s "$run/order" ] && ! in_order "$err" "$(<"$run/order")"; then
    line="$(<"$run/order")"
    printf 'other\tnot one after the other (none after a "!" one): %s (exit code %s)\n' "${line//@@/, }" "$rc"
  elif [ "$rc" -ne 0 ]; then
    printf 'other\texit code %s, expected 0\n' "$rc"
  elif [ -f "$run/discovery" ] || grep -qx 'survey: handler' "$err"; then
    printf 'ok\t\n'
  else
    printf 'unreached\tthe handler did not act\n'
  fi
}

# own_limited <command...>: runs the command and ends it (TERM, then KILL
# 5 s later) once it has run for $limit seconds of its own: the time since it
# began less the time its main thread waited for a processor
# (/proc/<pid>/schedstat), which is all that a busy machine adds to it. Its
# exit code, 124 when it was ended so. The command's end is waited for, not
# polled: a watch beside it looks at its time now and then.
own_limited() {
  local pid watch rc ended
  ended=$(mktemp)
  "$@" &
  pid=$!
  own_watch "$pid" "$ended" &
  watch=$!
  wait "$pid" 2>/dev/null
  rc=$?
  kill "$watch" 2>/dev/null
  wait "$watch" 2>/dev/null
  [ ! -s "$ended" ] || rc=124
  rm -f "$ended"
  return "$rc"
}
# own_watch <pid> <file>: ends the process once it has run for $limit
# seconds of its own, and notes so in the file.
own_watch() {
  local pid="$1" began waited=0
  began=${EPOCHREALTIME//[!0-9]/}
  while running "$pid"; do
    read -r _ waited _ 2>/dev/null <"/proc/$pid/schedstat" || waited=0
    if [ $(((${EPOCHREALTIME//[!0-9]/} - began - waited / 1000) / 1000000)) -ge "$limit" ]; then
      echo ended >"$2"
      kill -TERM "$pid" 2>/dev/null
      for _ in $(seq 25); do
        running "$pid" || return 0
        sleep 0.2
      done
      kill -KILL "$pid" 2>/dev/null
      return 0
    fi
    sleep 1
  done
}
# running <pid>: the process has not ended (an ended one not yet waited for
# is a zombie).
running() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat="${stat##*) }"
  [ "${stat:0:1}" != Z ]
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
  { XDG_CONFIG_HOME="$run/config" own_limited "$nublo" -s "$run/case.js" </dev/null >"$run/out" 2>"$run/err"; } 2>/dev/null
  rc=$?
  echo "$rc" >"$run/rc"
  rm -rf "$run/pblaze6" "$run/pblaze3" "$run/mico8" "$run/templates" "$run/import" "$run/config"
  verdict "$run" "$rc" >"$run/verdict"
}

qt_warnings="$tmp/qt_warnings"
budget_end=0
[ "$budget" -eq 0 ] || budget_end=$(($(date +%s) + budget))
export -f start own_limited own_watch running verdict in_order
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
listeners="$(<"$tmp/listeners.js")"

# new_run <processor> <what> <setup> <arm> <call> [<end>]: a run folder with
# its case.js; its path in $run.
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
  text="${text//@END@/${6-app.exit(0);}}"
  text="${text//@PRJ@/$run/$proc/$proc.nublo}"
  text="${text//@OTHER@/$run/$other/$other.nublo}"
  text="${text//@PROGRAMS@/$run/$proc/programs.nublo}"
  text="${text//@IMP@/$run/import/kcpsm6_blinker.psm}"
  printf '%s\n' "${text//@BP@/${bp_of[$proc]}}" >"$run/case.js"
}

# handler <objects> <signal> <nth> <action> [<target>]: the handler's part of
# a case.js, in $arm. Without its target there (default: always) at the Nth
# firing, the handler does not act.
handler() {
  arm="${handler_text//@OBJECTS@/$1}"
  arm="${arm//@SIGNAL@/$2}"
  arm="${arm//@NTH@/$3}"
  arm="${arm//@ACTION@/$4}"
  arm="${arm//@TARGET@/${5:-true}}"
}

# target_of <action>: in $target, what a cell's action clicks or hands over
# that the outer call's own work may have taken away before the signal fires
# (the settings closed, then saved while the message view tells of it), or
# that is not there at all (the simulator's button without a project): a user
# cannot click a button that is gone. Fixed rows always act.
target_of() {
  case "$1" in
    dialogButton\(*\).click\(\) | managerButton\(*\).click\(\) | cardButton\(*\).click\(\) | \
      ioButton\(*\).click\(\) | ioCloseButton\(\).click\(\) | simButton\(\).click\(\)) target="${1%.click()}" ;;
    *'removeWidgetRequest(find('*) target="${1#*removeWidgetRequest(}" target="${target%)}" ;;
    *'(helpPage())') target="helpPage()" ;;
    *) target=true ;;
  esac
}

wanted() { [ -z "$calls_wanted" ] || [[ "$1" =~ $calls_wanted ]]; }
# Whether an outer call's <up> holds this (a comma between).
holds() { [[ ",$1," == *",$2,"* ]]; }
# The examples an outer call of this scope, or a fixed row of these
# examples (or of the one named), runs on in this mode.
procs_for() {
  case "$mode/$1" in
    */pblaze6 | */pblaze3 | */mico8) echo "${1#*/}" ;;
    full/* | quick/all) processors | cut -d' ' -f1 ;;
    quick/quick | quick/one) echo pblaze6 ;;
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
declare -A disc_setup disc_call disc_proc disc_name disc_up disc_expect
while IFS='|' read -r name scope up setup call expect; do
  wanted "$name" || continue
  for proc in $(procs_for "$scope"); do
    # An outer call of the event loop's is recorded once the script has returned.
    if holds "$up" loop; then
      new_run "$proc" "discovery of $name" "$setup" "" "$call" "$arm"$'\n'"loopEnd();"
    else
      new_run "$proc" "discovery of $name" "$setup" "$arm" "$call"
    fi
    touch "$run/discovery"
    [ -z "$expect" ] || printf '%s\n' "$expect" >"$run/order"
    discovery+=("$run")
    disc_setup[$run]="$setup" disc_call[$run]="$call" disc_proc[$run]="$proc" disc_name[$run]="$name"
    disc_up[$run]="$up" disc_expect[$run]="$expect"
  done
done < <(outer_calls)
run_all "${discovery[@]}"

# --- The cells ----------------------------------------------------------------

# fired <discovery run>: "<times>\t<class>\t<signal>" for each (class, signal)
# that fired during the outer call (for an outer call of the event loop's,
# once the script had returned), in the order they first fired. The quick
# mode keeps one class for each signal, the first to fire it, and leaves out
# a signal that only passes on another of its name (a widget's forwarding its
# layout's or document's, an overload): it fired as often as that one and
# each time right after it (the recording function of the signal passed on
# runs after the program's own forwarding).
fired() {
  local loop=0
  ! holds "${disc_up[$1]}" loop || loop=1
  awk -F'\t' -v quick="$([ "$mode" = quick ] && echo 1 || echo 0)" -v loop="$loop" '
    function name(k, f) { split(k, f, "\t"); sub(/\(.*$/, "", f[2]); return f[2] }
    $0 == "survey: call" { on = !loop; next }
    $0 == "survey: call returned" { on = loop; next }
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
# The cells the grid offers, one a line:
# <discovery run>\t<class>\t<signal>\t<nth>\t<action>\t<outer call's name>.
# A request that takes away a dialog or the simulator's reset needs it up;
# from the event loop only a request that ends the program is tried.
mapfile -t all_actions < <(actions)
for d in "${discovery[@]}"; do
  while IFS=$'\t' read -r times class signal; do
    for nth in $(nths "$times"); do
      for entry in "${all_actions[@]}"; do
        needs="${entry%%|*}"
        [ "$needs" = - ] || holds "${disc_up[$d]}" "$needs" || continue
        ! holds "${disc_up[$d]}" loop || ends_program "${entry#*|}" || continue
        printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$d" "$class" "$signal" "$nth" "${entry#*|}" "${disc_name[$d]}"
      done
    done
  done < <(fired "$d")
done >"$tmp/grid"
# The quick mode takes, for each handler action, the cell whose name hashes
# lowest, then for each outer call not yet among them the same, and the
# $samples cells that hash lowest of the others: the same cells every time
# the program fires the same signals.
if [ "$mode" = quick ]; then
  awk -F'\t' '
    function hash(s, h, i) { h = 5381; for (i = 1; i <= length(s); ++i) h = (h * 33 + index(chars, substr(s, i, 1))) % 2147483647; return h }
    BEGIN { for (i = 32; i < 127; ++i) chars = chars sprintf("%c", i) }
    { print hash($2 "\t" $3 "\t" $4 "\t" $5 "\t" $6) "\t" $0 }' "$tmp/grid" | sort -n -s -k1,1 | cut -f2- |
    awk -F'\t' -v samples="$samples" '!($5 in one) { one[$5] = 1; call[$6] = 1; print; next } { rest[++n] = $0; of[n] = $6 }
      END {
        for (i = 1; i <= n; ++i) if (!(of[i] in call)) { call[of[i]] = 1; taken[i] = 1; print rest[i] }
        for (i = 1; i <= n && samples > 0; ++i) if (!(i in taken)) { print rest[i]; --samples }
      }' >"$tmp/grid.kept"
  mv "$tmp/grid.kept" "$tmp/grid"
fi
cells=()
while IFS=$'\t' read -r d class signal nth action _; do
  target_of "$action"
  handler "ofClass(\"$class\")" "$signal" "$nth" "$action" "$target"
  what="${disc_name[$d]} | $class $signal #$nth | $action"
  if holds "${disc_up[$d]}" loop; then
    new_run "${disc_proc[$d]}" "$what" "${disc_setup[$d]}" "$listeners" "${disc_call[$d]}" "$arm"$'\n'"loopEnd();"
  else
    new_run "${disc_proc[$d]}" "$what" "${disc_setup[$d]}" "$listeners"$'\n'"$arm" "${disc_call[$d]}"
  fi
  [ -z "${disc_expect[$d]}" ] || ends_programs "$action" || printf '%s\n' "${disc_expect[$d]}" >"$run/order"
  cells+=("$run")
done <"$tmp/grid"
while IFS='|' read -r name examples_of setup objects signal action call order end; do
  wanted "$name" || continue
  for proc in $(procs_for "$examples_of"); do
    handler "$objects" "$signal" 1 "$action"
    case "$end" in
      later) new_run "$proc" "$name" "$setup" "$arm" "$call" "" ;;
      loop) new_run "$proc" "$name" "$setup" "" "$call" "$arm"$'\n'"loopEnd();" ;;
      *) new_run "$proc" "$name" "$setup" "$arm" "$call" ;;
    esac
    printf '%s\n' "${order//@OTHERNAME@/${other_of[$proc]}}" >"$run/order"
    [ "$end" != error ] || grep -n -m1 'survey: the request$' "$run/case.js" | cut -d: -f1 >"$run/error"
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
