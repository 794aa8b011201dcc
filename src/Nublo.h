#ifndef NUBLO_H
#define NUBLO_H

#include "ModPluginIf.h"

#include <QMainWindow>

namespace nsModArgs { class ModArgs; }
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
    Q_INVOKABLE void exit();
    /// The same with the program's exit code, for scripts that report failure.
    /// After a failed command-line script without a window, 0 becomes 1.
    /// Several calls before the loop ends: the last code counts.
    Q_INVOKABLE void exit(int code);

    /// For a stop signal (Ctrl+C, TERM, a closed terminal): ends the running
    /// external programs with everything they started, then the program at
    /// once, with the code a shell reports for that signal (128 + number).
    void endOnSignal(int signalNumber);

    /// The module list in list order.
    QList<ModPluginIf*> modules() const { return modList; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void handleArgs();
    /// Without a window: ends the program with the code of a command line
    /// that cannot be carried out.
    void endUnusableCommandLine();

    nsModArgs::ModArgs* modArgs = nullptr;
    nsModPrj::ModPrj* modPrj = nullptr;
    nsModScript::ModScript* modScript = nullptr;
    nsModSyscall::ModSyscall* modSyscall = nullptr;
    QList<ModPluginIf*> modList;
    bool scriptFailed = false;
    /// An exit is queued; `exitCode` is the code it ends with.
    bool exitQueued = false;
    int exitCode = 0;
};

#endif // NUBLO_H
