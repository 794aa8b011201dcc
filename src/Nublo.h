#ifndef NUBLO_H
#define NUBLO_H

#include "ModPluginIf.h"

#include <QMainWindow>

#include <optional>

namespace nsModArgs { class ModArgs; }
namespace nsModEditor { class ModEditor; }
namespace nsModPrj { class ModPrj; }
namespace nsModScript { class ModScript; }
namespace nsModSyscall { class ModSyscall; }

/// How the program is to end: everything that asked for its end or holds it
/// up, in one record, from which one function gives the exit code.
struct sProgramEnd_t {
    /// A code asked for: app.exit(n), or 2 for a command line that cannot be
    /// carried out. The last one asked for counts.
    std::optional<int> codeAsked;
    /// A close went through: every module agreed and the exit passes ran.
    bool closeAgreed = false;
    /// A close waits for work on the stack to return (a simulator command,
    /// an assembly run, a project being opened, saved or closed); it is
    /// made again then.
    bool closePutOff = false;
    /// A close is being made: the modules are asked and told.
    bool closing = false;
    /// A close was refused (a page or the project file could not be saved)
    /// and not made again since.
    bool closeRefused = false;
    /// A command-line script, or a function a script connected to a signal,
    /// left an exception uncaught (without a window): the end is due, as
    /// after app.exit(1).
    bool scriptFailed = false;
    /// A stop signal's number, 0 for none.
    int signal = 0;
};

/// The main window: creates the modules and drives their life cycle.
class Nublo : public QMainWindow
{
    Q_OBJECT
    // The program's end itself: a script may still close the window once it
    // is due (exit() begins no work and is never refused).
    Q_CLASSINFO("scriptWhileEnding", "close")

public:
    Nublo(int argc, char** argv);
    ~Nublo() override;

    /// Ends the program with code 0 without running the exit passes.
    Q_INVOKABLE void exit();
    /// The same with the program's exit code, for scripts that report
    /// failure. A code that is not a whole number from 0 to 255 ends the
    /// program with 255, after a warning on standard error: the system would
    /// keep only its low 8 bits, and 256 would read as success. A simulator
    /// run or a wait for a blocking program on the stack is asked to return,
    /// so that the script's call returns, and none begins any more; the
    /// program ends once no script runs.
    Q_INVOKABLE void exit(const QVariant& code);

    /// The exit status for a code handed to exit(): the code when it is a
    /// whole number from 0 to 255, 0 for none (undefined, null), otherwise
    /// 255 and `valid` false.
    static int exitStatusOf(const QVariant& code, bool* valid = nullptr);

    /// The exit code for how the program ends: 128 + the number of a stop
    /// signal; otherwise the code asked for, where a failed script turns 0
    /// into 1; otherwise 1 for a close refused and not made again or a failed
    /// script; otherwise 0.
    static int exitCodeOf(const sProgramEnd_t& end);

    /// For a stop signal (Ctrl+C, TERM, a closed terminal): ends the running
    /// external programs with everything they started, then the program at
    /// once, with the code a shell reports for that signal (128 + number).
    void endOnSignal(int signalNumber);
    /// The same from another thread, for a stop signal the event loop did
    /// not take in time, its thread being busy: ends the external programs'
    /// process groups and the program, touching nothing the busy thread may hold.
    static void endOnSignalUnattended(int signalNumber);
    /// After the event loop has ended: the exit code of the program, with a
    /// stop signal that came while it was ending (`lateSignal`, 0 for none).
    int finalExitCode(int lateSignal);

    /// The module list in list order.
    QList<ModPluginIf*> modules() const { return modList; }

protected:
    /// Runs the exit passes, or puts the close off while work that lets
    /// events run is on the stack (it returns first; the close is made again
    /// then). A module may refuse it (a page that could not be saved).
    /// Without a window nobody could save it and close again: a refused close
    /// ends the program with code 1 instead.
    void closeEvent(QCloseEvent* event) override;

private:
    void handleArgs();
    /// Without a window: ends the program with the code of a command line
    /// that cannot be carried out.
    void endUnusableCommandLine();
    /// Whether the record asks for the program's end.
    bool endDue() const;
    /// Ends the event loop with the record's code once control is back in
    /// it, no script runs, nothing that lets events run is on the stack and
    /// no close waits to be made again.
    void requestEnd();
    void tryEnd();
    /// The close that was put off, made again.
    void closeAgain();
    /// Tells the calls that let events run whether the end is due: an exit
    /// asked for, a close agreed, being made or waiting to be made again, or
    /// (without a window) a script that failed.
    void shareEndDue();
    /// A connected function of a script left an exception uncaught.
    void handlerFailed();

    nsModArgs::ModArgs* modArgs = nullptr;
    nsModEditor::ModEditor* modEditor = nullptr;
    nsModPrj::ModPrj* modPrj = nullptr;
    nsModScript::ModScript* modScript = nullptr;
    nsModSyscall::ModSyscall* modSyscall = nullptr;
    QList<ModPluginIf*> modList;
    sProgramEnd_t ending;
    /// A check that ends the loop is queued.
    bool endQueued = false;
};

#endif // NUBLO_H
