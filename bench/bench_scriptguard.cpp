// What the script engine's guard costs where it does nothing, on the real
// main window's objects:
//  - the first findChildren() of the window in a fresh engine, which hands
//    out every object below it: the program's engine against a plain one;
//  - a call of a method that only reads (project.isValid()) against a read
//    of a property (project.objectName), 100,000 of each, in the program's
//    engine, and both against the plain engine;
//  - the property read in the program's engine against the same read in the
//    plain engine;
//  - a for-in over every member of every object the first findChildren()
//    gave, the first one (which sets up what a listing needs) and a second
//    one: the program's engine against the plain engine.
// Each figure is the median of several fresh engines. Outside the quick mode
// a ratio over its bound fails the bench.
// Usage: bench/script_guard.sh

#include "BenchTiming.h"
#include "WindowSupport.h"

#include "ModPrj/ModPrj.h"
#include "ModScript/ScriptEngine.h"

#include <QApplication>
#include <QScriptEngine>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace
{

// The bounds: what the program's engine does against the plain one on this
// kind of machine, with room for a busy one. Measured ratios (Release, 15
// cores, other builds and tests running beside):
//  - first findChildren() 1.5x to 2.7x, 3.0x to 3.8x on other days: each of
//    the window's some 500 objects gets its guard's value once;
//  - a guarded call 1.3x to 2.2x a guarded property read (in the plain
//    engine a call is 1.7x to 1.9x a read as well);
//  - a guarded property read 0.9x to 1.3x the plain engine's;
//  - the first listing 1.4x to 1.7x, the second 0.5x to 0.8x the plain
//    engine's (the guard keeps what the first set up).
const double findChildrenBound = 5.0;
const double callBound = 3.0;
const double readBound = 1.6;
const double firstListingBound = 2.5;
const double secondListingBound = 1.2;

/// Time in ms of the thread running `script` once.
double timed(QScriptEngine& engine, const QString& script)
{
    const double start = nsBench::threadCpuMs();
    engine.evaluate(script);
    const double ms = nsBench::threadCpuMs() - start;
    if (engine.hasUncaughtException()) {
        std::fprintf(stderr, "script failed: %s\n", qPrintable(engine.uncaughtException().toString()));
        std::exit(1);
    }
    return ms;
}

struct sFigures_t {
    double findChildrenMs;
    int objects;
    double callNs;
    double readNs;
    double firstListingMs;
    double secondListingMs;
    int names;
};

/// One fresh engine: `hand` makes the window and the project module known
/// to it as "window" and "project".
sFigures_t measure(QScriptEngine& engine, const std::function<void(QScriptEngine&)>& hand, int calls)
{
    hand(engine);
    sFigures_t figures{};
    figures.findChildrenMs = timed(engine, QStringLiteral("var all = window.findChildren();"));
    figures.objects = engine.evaluate(QStringLiteral("all.length")).toInt32();
    const QString loop = QStringLiteral("for (var i = 0; i < %1; ++i) x = ").arg(calls);
    // The first of each builds what it needs; the loops time the rest.
    engine.evaluate(QStringLiteral("var x = project.isValid(); x = project.objectName;"));
    figures.callNs = timed(engine, loop + QStringLiteral("project.isValid();")) * 1e6 / calls;
    figures.readNs = timed(engine, loop + QStringLiteral("project.objectName;")) * 1e6 / calls;
    const QString listing = QStringLiteral(
        "var names = 0; for (var o = 0; o < all.length; ++o) for (var name in all[o]) ++names;");
    figures.firstListingMs = timed(engine, listing);
    figures.secondListingMs = timed(engine, listing);
    figures.names = engine.evaluate(QStringLiteral("names")).toInt32();
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir config;
    nsTestSupport::initApp(config.path());
    Nublo window(0, nullptr);
    QObject* project = nsWindowTest::module<nsModPrj::ModPrj>(&window);
    const bool quick = nsBench::quick();
    const int rounds = quick ? 1 : 9;
    const int calls = quick ? 1000 : 100000;

    const auto plainHand = [&](QScriptEngine& engine) {
        const QScriptEngine::QObjectWrapOptions options =
            QScriptEngine::PreferExistingWrapperObject | QScriptEngine::ExcludeChildObjects;
        engine.globalObject().setProperty(QStringLiteral("window"),
                                          engine.newQObject(&window, QScriptEngine::QtOwnership, options));
        engine.globalObject().setProperty(QStringLiteral("project"),
                                          engine.newQObject(project, QScriptEngine::QtOwnership, options));
    };
    const auto guardedHand = [&](QScriptEngine& engine) {
        auto& guarded = static_cast<nsModScript::ScriptEngine&>(engine);
        engine.globalObject().setProperty(QStringLiteral("window"), guarded.wrap(&window));
        engine.globalObject().setProperty(QStringLiteral("project"), guarded.wrap(project));
    };

    std::vector<double> plainFind, guardedFind, plainCall, guardedCall, plainRead, guardedRead;
    std::vector<double> plainFirstListing, guardedFirstListing, plainSecondListing, guardedSecondListing;
    int objects = 0;
    int names = 0;
    int plainNames = 0;
    const auto plainRound = [&] {
        QScriptEngine plain;
        const sFigures_t f = measure(plain, plainHand, calls);
        plainFind.push_back(f.findChildrenMs);
        plainCall.push_back(f.callNs);
        plainRead.push_back(f.readNs);
        plainFirstListing.push_back(f.firstListingMs);
        plainSecondListing.push_back(f.secondListingMs);
        plainNames = f.names;
    };
    const auto guardedRound = [&] {
        nsModScript::ScriptEngine guarded;
        const sFigures_t f = measure(guarded, guardedHand, calls);
        guardedFind.push_back(f.findChildrenMs);
        guardedCall.push_back(f.callNs);
        guardedRead.push_back(f.readNs);
        guardedFirstListing.push_back(f.firstListingMs);
        guardedSecondListing.push_back(f.secondListingMs);
        objects = f.objects;
        names = f.names;
    };
    // Each goes first every other round: neither pays alone for what the
    // one before it left (a heap grown, Qt's caches filled).
    for (int round = 0; round < rounds; ++round) {
        if (round % 2) {
            guardedRound();
            plainRound();
        } else {
            plainRound();
            guardedRound();
        }
    }
    using nsBench::median;
    const double findRatio = median(guardedFind) / median(plainFind);
    const double callRatio = median(guardedCall) / median(guardedRead);
    const double readRatio = median(guardedRead) / median(plainRead);
    const bool findWithin = findRatio <= findChildrenBound;
    const bool callWithin = callRatio <= callBound;
    const bool readWithin = readRatio <= readBound;
    const double firstListingRatio = median(guardedFirstListing) / median(plainFirstListing);
    const double secondListingRatio = median(guardedSecondListing) / median(plainSecondListing);
    // Both engines list the same names, or the figures compare nothing.
    const bool listingWithin =
        names == plainNames && firstListingRatio <= firstListingBound && secondListingRatio <= secondListingBound;
    std::printf("first findChildren: %d objects, %.1f ms guarded, %.1f ms unguarded, %.2fx (bound %.1fx)%s\n",
                objects, median(guardedFind), median(plainFind), findRatio, findChildrenBound,
                findWithin ? "" : ", OVER");
    std::printf("guarded call: %.0f ns a project.isValid(), %.0f ns a project.objectName read, %.2fx (bound %.1fx)%s\n",
                median(guardedCall), median(guardedRead), callRatio, callBound, callWithin ? "" : ", OVER");
    std::printf("guarded read: %.0f ns a project.objectName read, %.0f ns unguarded, %.2fx (bound %.1fx)%s\n",
                median(guardedRead), median(plainRead), readRatio, readBound, readWithin ? "" : ", OVER");
    std::printf("unguarded: %.0f ns a project.isValid(), %.0f ns a project.objectName read\n", median(plainCall),
                median(plainRead));
    std::printf("first listing: %d objects, %d names (%d unguarded), %.1f ms guarded, %.1f ms unguarded, %.2fx"
                " (bound %.1fx)%s\n",
                objects, names, plainNames, median(guardedFirstListing), median(plainFirstListing), firstListingRatio,
                firstListingBound, names == plainNames && firstListingRatio <= firstListingBound ? "" : ", OVER");
    std::printf("second listing: %.1f ms guarded, %.1f ms unguarded, %.2fx (bound %.1fx)%s\n",
                median(guardedSecondListing), median(plainSecondListing), secondListingRatio, secondListingBound,
                secondListingRatio <= secondListingBound ? "" : ", OVER");
    // The modules let go of what they hold as the window closes.
    window.close();
    // The quick mode's figures mean nothing: only a full run holds them to the bounds.
    return (findWithin && callWithin && readWithin && listingWithin) || quick ? 0 : 1;
}
