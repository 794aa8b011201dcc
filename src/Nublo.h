#ifndef NUBLO_H
#define NUBLO_H

#include "ModPluginIf.h"

#include <QMainWindow>

namespace nsModArgs { class ModArgs; }
namespace nsModPrj { class ModPrj; }
namespace nsModScript { class ModScript; }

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
    Q_INVOKABLE void exit(int code);

    /// The module list in list order.
    QList<ModPluginIf*> modules() const { return modList; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void handleArgs();

    nsModArgs::ModArgs* modArgs = nullptr;
    nsModPrj::ModPrj* modPrj = nullptr;
    nsModScript::ModScript* modScript = nullptr;
    QList<ModPluginIf*> modList;
    bool scriptFailed = false;
};

#endif // NUBLO_H
