#include "Nublo.h"

#include "ModLifeCycle.h"

#include "Common/Console.h"
#include "Common/EventRuns.h"
#include "ModAction/ModAction.h"
#include "ModArgs/ModArgs.h"
#include "ModAsmFe/ModAsmFe.h"
#include "ModCfgApp/ModCfgApp.h"
#include "ModClipboard/ModClipboard.h"
#include "ModConfig/ModConfig.h"
#include "ModEditor/ModEditor.h"
#include "ModFindReplace/ModFindReplace.h"
#include "ModFonts/ModFonts.h"
#include "ModGui/ModGui.h"
#include "ModHlp/ModHlp.h"
#include "ModImport/ModImport.h"
#include "ModMsg/ModMsg.h"
#include "ModNetwork/ModNetwork.h"
#include "ModPrj/ModPrj.h"
#include "ModProcessor/ModProcessor.h"
#include "ModScript/ModScript.h"
#include "ModSources/ModSources.h"
#include "ModSrcNavi/ModSrcNavi.h"
#include "ModSwUpdate/ModSwUpdate.h"
#include "ModSyscall/ModSyscall.h"
#include "ModTemplates/ModTemplates.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace
{
/// How often a due end looks again whether what holds it up has returned.
const int waitForEndMs = 10;
} // namespace

Nublo::Nublo(int argc, char** argv)
    : QMainWindow(nullptr)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quarnel GmbH"));
    QCoreApplication::setOrganizationDomain(QStringLiteral(NUBLO_ORG_DOMAIN));
    QCoreApplication::setApplicationName(QStringLiteral("Nublo"));

    modArgs = new nsModArgs::ModArgs(this);
    // The arguments byte for byte: the application object's copy loses file
    // names that are no valid UTF-8.
    modArgs->setNativeArguments(argc, argv);
    modPrj = new nsModPrj::ModPrj(this);
    modScript = new nsModScript::ModScript(this);
    static_cast<ModScriptHookIf*>(modScript)->registerObject(this, QStringLiteral("app"));
    connect(modScript, &nsModScript::ModScript::handlerFailed, this, &Nublo::handlerFailed);

    modList << new nsModMsg::ModMsg(this)
            << modPrj
            << new nsModSources::ModSources(this)
            << new nsModProcessor::ModProcessor(this)
            << new nsModAsmFe::ModAsmFe(this)
            << (modSyscall = new nsModSyscall::ModSyscall(this))
            << (modEditor = new nsModEditor::ModEditor(this))
            << new nsModSrcNavi::ModSrcNavi(this)
            << new nsModHlp::ModHlp(this)
            << new nsModNetwork::ModNetwork(this)
            << new nsModSwUpdate::ModSwUpdate(this)
            << new nsModAction::ModAction(this)
            << modArgs
            << new nsModCfgApp::ModCfgApp(this)
            << new nsModClipboard::ModClipboard(this)
            << new nsModConfig::ModConfig(this)
            << new nsModFindReplace::ModFindReplace(this)
            << new nsModGui::ModGui(this)
            << new nsModTemplates::ModTemplates(this)
            << modScript
            << new nsModImport::ModImport(this)
            << new nsModFonts::ModFonts(this);

    nsModLifeCycle::startPasses(modList);

    // The program ends where its record says so (requestEnd), not when the
    // window is gone: a close may be followed by app.exit(n) in the same script.
    if (QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setQuitOnLastWindowClosed(false);

    setVisible(true);
    // Act on the command line once the event loop runs, so that a script's
    // exit() reaches a running loop and the window is drawn first.
    QTimer::singleShot(0, this, &Nublo::handleArgs);
}

Nublo::~Nublo()
{
    modList.clear();
    // The end was this window's: a window made after it starts afresh.
    nsEventRuns::setEndDue(false);
}

void Nublo::exit()
{
    exit(0);
}

void Nublo::exit(const QVariant& code)
{
    bool valid = true;
    ending.codeAsked = exitStatusOf(code, &valid);
    // Also with a window: the message view goes with the program.
    if (!valid)
        nsConsole::writeError(tr("warning: Exit code \"%1\" is not a whole number from 0 to 255; "
                                 "the program ends with %2.")
                                  .arg(code.toString())
                                  .arg(*ending.codeAsked));
    // What runs events returns, and nothing that would begin later does:
    // without this an endless run or program would hold the end up for ever.
    shareEndDue();
    // The code is read when the loop ends: a script may ask for 0 and then fail.
    requestEnd();
}

int Nublo::exitStatusOf(const QVariant& code, bool* valid)
{
    const int failure = 255;
    bool ok = false;
    double number = 0;
    switch (code.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        number = code.toDouble(&ok);
        break;
    case QMetaType::UnknownType:
        // Nothing handed over (undefined, null): as exit() without a code.
        ok = true;
        break;
    default:
        // Text, booleans: no number at all.
        break;
    }
    ok = ok && std::isfinite(number) && std::floor(number) == number && number >= 0 && number <= failure;
    if (valid)
        *valid = ok;
    return ok ? int(number) : failure;
}

int Nublo::exitCodeOf(const sProgramEnd_t& record)
{
    if (record.signal > 0)
        return 128 + record.signal;
    if (record.codeAsked)
        return *record.codeAsked == 0 && record.scriptFailed ? 1 : *record.codeAsked;
    // A close agreed clears a refusal before it.
    return record.closeRefused || record.scriptFailed ? 1 : 0;
}

void Nublo::endOnSignal(int signalNumber)
{
    ending.signal = signalNumber;
    // The programs run in process groups of their own, out of reach of the
    // terminal's signals: without this they would outlive the program.
    modSyscall->endPrograms();
    // Nothing else is done on these signals: no settings or project saved,
    // as when the signal ended the program itself.
    std::fflush(nullptr);
    ::_exit(exitCodeOf(ending));
}

void Nublo::endOnSignalUnattended(int signalNumber)
{
    nsModSyscall::ModSyscall::endProgramGroups();
    // No flush: the busy thread may hold the lock of a stream.
    ::_exit(128 + signalNumber);
}

int Nublo::finalExitCode(int lateSignal)
{
    if (lateSignal > 0)
        ending.signal = lateSignal;
    return exitCodeOf(ending);
}

void Nublo::closeEvent(QCloseEvent* event)
{
    // Work on the stack that lets events run (a simulator command, an
    // assembly run and its wait for a blocking program, a project being
    // opened, saved or closed) stands on what the close takes away. Whether
    // the close waits for it is decided before any module is asked: a close
    // put off asks nothing and writes nothing. The work is asked to return,
    // and the close is made again the moment it has, before its caller goes
    // on (with a window as without: a script's next statement comes after
    // the pages were offered). A close asked for while one waits is folded
    // into it. Asked for by a handler that the event loop ran, the close is
    // made once that event has been handled.
    if (ending.closePutOff) {
        // Not queued on the entry again: it is the same close, made once.
        event->ignore();
        return;
    }
    const nsEventRuns::Operation close(nsEventRuns::windowClose, nsEventRuns::eMade, nullptr, QString(),
                                       [this] { closeAgain(); });
    if (close.putOff()) {
        event->ignore();
        ending.closePutOff = true;
        shareEndDue();
        return;
    }
    // A close asked for while this one runs (from a question's events, or a
    // handler while the project closes) is folded into it by the window.
    //
    // The last chance to save passes when all agree: a page whose save failed
    // again is let go this time, and closing the project removes it. With a
    // window the user saw the refusal and closed again.
    const auto agreed = [this] {
        if (nsConsole::headless())
            modEditor->reportLostPages();
    };
    ModPluginIf::eExitAnswer_t answer;
    {
        // While the modules are asked and told, the end is due: a script's
        // handler begins no work (its project change, among it, is refused).
        ending.closing = true;
        shareEndDue();
        const nsEventRuns::Scope closing(nsEventRuns::eWindowClose, nullptr);
        answer = nsModLifeCycle::exitPasses(modList, agreed);
        ending.closing = false;
        if (answer == ModPluginIf::eExitAnswer_t::eAgreed) {
            ending.closeAgreed = true;
            ending.closeRefused = false;
        } else {
            // The refusal was reported.
            ending.closeRefused = true;
        }
        shareEndDue();
    }
    if (answer == ModPluginIf::eExitAnswer_t::eAgreed) {
        event->accept();
        requestEnd();
        return;
    }
    event->ignore();
    // Without a window nobody can save what held the close up and close
    // again: the program would run on for ever, so it ends once the script
    // has returned, unless that closes again or asks for a code. With a
    // window the user goes on working.
    if (nsConsole::headless())
        requestEnd();
}

void Nublo::closeAgain()
{
    ending.closePutOff = false;
    close();
}

void Nublo::shareEndDue()
{
    // Without a window a failed script ends the program as app.exit(1) would.
    nsEventRuns::setEndDue(ending.codeAsked.has_value() || ending.closeAgreed || ending.closePutOff
                           || ending.closing || (nsConsole::headless() && ending.scriptFailed));
}

bool Nublo::endDue() const
{
    if (ending.codeAsked || ending.closeAgreed)
        return true;
    return nsConsole::headless() && (ending.closeRefused || ending.scriptFailed);
}

void Nublo::requestEnd()
{
    if (endQueued)
        return;
    endQueued = true;
    // Queued: a script asking for the end is still running inside the engine.
    QTimer::singleShot(0, this, &Nublo::tryEnd);
}

void Nublo::tryEnd()
{
    endQueued = false;
    if (!endDue())
        return;
    // A script's call may run events (a simulator run, a wait for a program,
    // a close put off): the end waits for the script and for what runs events
    // to return (a close put off waits for it, and is made again then).
    if (modScript->isRunning() || nsEventRuns::active()) {
        endQueued = true;
        QTimer::singleShot(waitForEndMs, this, &Nublo::tryEnd);
        return;
    }
    // The last chance to save has passed: without a close nothing was offered
    // for saving, and after one a script may have changed a page. Also with a
    // window: it goes with the program and tells nobody what was lost.
    modEditor->reportLostPages();
    QCoreApplication::exit(exitCodeOf(ending));
}

void Nublo::handleArgs()
{
    // Without a window nobody can act on what the command line went wrong
    // with, nor close the program: the error went to the terminal, and the
    // program ends with the code of a usage error.
    const bool headless = nsConsole::headless();
    // A faulty command line was reported; acting on half of it would surprise.
    if (modArgs->argError) {
        endUnusableCommandLine();
        return;
    }
    if (headless && !modArgs->checkScriptFileGiven()) {
        endUnusableCommandLine();
        return;
    }
    if (!modArgs->prjFile.isEmpty() && !modPrj->open(modArgs->prjFile)) {
        endUnusableCommandLine();
        return;
    }
    if (modArgs->scriptFile.isEmpty())
        return;
    // What opening the project left to delete later goes now: a call of the
    // script that runs events (a simulator run) would let objects it found vanish.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    switch (modScript->executeScriptFile(modArgs->scriptFile)) {
    case nsModScript::ModScript::eScriptNotRead:
        endUnusableCommandLine();
        break;
    case nsModScript::ModScript::eScriptFailed:
        // Without a window nobody could look into the debugger or close the
        // program: a failed script ends it, and the terminal saw the message.
        // An exit the script asked for keeps its code, but 0 becomes 1.
        if (headless) {
            ending.scriptFailed = true;
            shareEndDue();
            requestEnd();
        }
        break;
    case nsModScript::ModScript::eScriptDone:
        break;
    }
}

void Nublo::handlerFailed()
{
    // As an error in the script's own body: without a window nobody could
    // look into the debugger, and a failure must not read as success. The
    // end is due at once, as after app.exit(1): a run the handler ran in
    // stops (it might never end by itself), and the script's later calls
    // begin nothing. With a window the user saw the error and goes on.
    if (!nsConsole::headless())
        return;
    ending.scriptFailed = true;
    shareEndDue();
    requestEnd();
}

void Nublo::endUnusableCommandLine()
{
    if (!nsConsole::headless())
        return;
    ending.codeAsked = 2;
    shareEndDue();
    requestEnd();
}
