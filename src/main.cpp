#include "Common/Console.h"
#include "Nublo.h"
#include "NubloResources.h"

#include <QApplication>
#include <new>

int main(int argc, char** argv)
{
    QApplication* app = new (std::nothrow) QApplication(argc, argv);
    if (!app)
        return -1;
    if (nsConsole::headless())
        nsConsole::dropPlatformNotices();
    nubloInitResources();
    Nublo* window = new (std::nothrow) Nublo(argc, argv);
    if (!window)
        return -1;
    // Neither is deleted: shut-down work lives in the modules' exit passes.
    return app->exec();
}
