#ifndef NUBLO_H
#define NUBLO_H

#include "ModPluginIf.h"

#include <QMainWindow>

namespace nsModArgs { class ModArgs; }
namespace nsModEditor { class ModEditor; }
namespace nsModPrj { class ModPrj; }
namespace nsModScript { class ModScript; }
namespace nsModSyscall { class ModSyscall; }

/// The main window: creates the modules and drives their life cycle.
class Nublo : public QMainWindow
{
    Q_OBJECT

public:
    Nublo(int argc, char** argv);
    ~Nublo() override;

    /// Ends the event loop with code 0 without running the exit passes.
    /// Every page whose text is dropped so gets a warning on standard error.
    Q_INVOKABLE void exit();
    /// The same with the program's exit code, for scripts that report failure.
    /// After a failed command-line script without a window, 0 becomes 1.
    /// Several calls before the loop ends: the last code counts. A code that
    /// is not a whole number from 0 to 255 ends the program with 255, after
    /// a warning on standard error: the system would keep only its low
    /// 8 bits, and 256 would read as success.
    Q_INVOKABLE void exit(const QVariant& code);

    /// The exit status for a code handed to exit(): the code when it is a
    /// whole number from 0 to 255, 0 for none (undefined, null), otherwise
    /// 255 and `valid` false.
    static int exitStatusOf(const QVariant& code, bool* valid = nullptr);

    /// For a stop signal (Ctrl+C, TERM, a closed terminal): ends the running
    /// external programs with everything they started, then the program at
    /// once, with the code a shell reports for that signal (128 + number).
    void endOnSignal(int signalNumber);
    /// The same from another thread, for a stop signal the event loop did
    /// not take in time, its thread being busy: ends the external programs'
    /// process groups and the program, touching nothing the busy thread may hold.
    static void endOnSignalUnattended(int signalNumber);

    /// The module list in list order.
    QList<ModPluginIf*> modules() const { return modList; }

protected:
    /// Runs the exit passes; a module may refuse (a page that could not be
    /// saved). Without a window nobody could save it and close again: a
    /// refused close ends the program with code 1 instead.
    void closeEvent(QCloseEvent* event) override;

private:
    void handleArgs();
    /// Without a window: ends the program with the code of a command line
    /// that cannot be carried out.
    void endUnusableCommandLine();
    /// Ends the event loop once control is back in it and no script runs.
    void queueExit();
    /// A warning on standard error for every page whose text is not saved.
    void reportUnsavedPages();

    nsModArgs::ModArgs* modArgs = nullptr;
    nsModEditor::ModEditor* modEditor = nullptr;
    nsModPrj::ModPrj* modPrj = nullptr;
    nsModScript::ModScript* modScript = nullptr;
    nsModSyscall::ModSyscall* modSyscall = nullptr;
    QList<ModPluginIf*> modList;
    bool scriptFailed = false;
    /// The event loop is to end with `exitCode` once no script runs.
    bool exitWanted = false;
    /// The wanted exit comes from a close that was refused without a window;
    /// a later close that succeeds ends the program as closed instead.
    bool exitForRefusedClose = false;
    /// The check that ends the loop for a wanted exit is queued.
    bool exitQueued = false;
    int exitCode = 0;
};

#endif // NUBLO_H
