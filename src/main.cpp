#include "Common/Console.h"
#include "Common/StopSignalNotifier.h"
#include "Nublo.h"
#include "NubloResources.h"

#include <QApplication>
#include <new>

int main(int argc, char** argv)
{
    nsConsole::enableMinimalPlatformFonts(argc, argv);
    QApplication* app = new (std::nothrow) QApplication(argc, argv);
    if (!app)
        return -1;
    nsConsole::dropLibraryNotices(nsConsole::headless());
    nubloInitResources();
    Nublo* window = new (std::nothrow) Nublo(argc, argv);
    if (!window)
        return -1;
    // Programs start from the event loop only, so until the window is made a
    // stop signal may end the program as it always did.
    StopSignalNotifier* stopSignals =
        new (std::nothrow) StopSignalNotifier(app, &Nublo::endOnSignalUnattended);
    if (stopSignals)
        QObject::connect(stopSignals, &StopSignalNotifier::received, window, &Nublo::endOnSignal);
    app->exec();
    // The ending goes on after the loop (the external programs are ended,
    // which may take a moment): a stop signal that came meanwhile counts,
    // and one that comes after this takes its default course, which a shell
    // reports as 128 + its number as well.
    const int lateSignal = stopSignals ? stopSignals->release() : 0;
    // Neither is deleted: shut-down work lives in the modules' exit passes.
    return window->finalExitCode(lateSignal);
}
