/*
 * Checks what the main window does with its command line once the event loop turns. Program builds
 * the real window and clears what its ModArgs holds; a test then sets a project file, a script or
 * the error flag, and start() delivers the window's posted events, which act on them. The outcome
 * is read from the message view, where a script's messages are rows inside its "Execute script"
 * row.
 */
#include "Nublo.h"

#include "ModArgs/ModArgs.h"
#include "ModMsg/ModMsg.h"
#include "ModMsg/MsgViewer.h"
#include "TestSupport.h"

#include <QtTest>

namespace
{
/// The real program's window with a command line put into its command-line
/// module before the window acts on it.
struct Program {
    Program()
    {
        window = new Nublo(0, nullptr);
        args = window->findChild<nsModArgs::ModArgs*>();
        nsModMsg::ModMsg* msg = window->findChild<nsModMsg::ModMsg*>();
        // Either pointer can end up null, and topLevelTexts() uses the view unchecked. QVERIFY
        // cannot stop a test from inside a constructor, so each test verifies both pointers first.
        view = msg ? msg->viewer() : nullptr;
        // Whatever the test process itself was given is not ours to act on.
        if (args) {
            args->argError = false;
            args->prjFile.clear();
            args->scriptFile.clear();
        }
    }
    // The program frees its modules' objects in the exit passes, as a close runs them.
    ~Program()
    {
        window->close();
        delete window;
    }

    /// Runs the event-loop turn on which the window acts on the command line.
    void start() { QCoreApplication::sendPostedEvents(window); }

    QStringList topLevelTexts() const
    {
        QStringList out;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            out << view->topLevelItem(i)->text(0);
        return out;
    }
    /// The texts of the rows inside the top-level row with the given text.
    QStringList childTexts(const QString& group) const
    {
        QStringList out;
        // indexOf() gives -1 for an unknown text, which leaves item null and the result empty. A
        // missing row and a row without children therefore look the same; of several equal rows
        // the first is taken.
        const int row = topLevelTexts().indexOf(group);
        QTreeWidgetItem* item = row < 0 ? nullptr : view->topLevelItem(row);
        for (int i = 0; item && i < item->childCount(); ++i)
            out << item->child(i)->text(0);
        return out;
    }

    Nublo* window = nullptr;
    nsModArgs::ModArgs* args = nullptr;
    nsModMsg::MsgViewer* view = nullptr;
};
} // namespace

class TestHandleArgs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scriptRunsAfterStart();
    void throwingScriptReported();
    void faultyCommandLineRunsNothing();
    void projectThatCannotBeOpenedStopsScript();
    void nothingGivenNothingDone();

private:
    QString writeScript(const QString& name, const QByteArray& text);
    QTemporaryDir dir;
};

void TestHandleArgs::initTestCase()
{
    nsTestSupport::initApp(dir.path());
}

QString TestHandleArgs::writeScript(const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    // A file that cannot be opened is not reported here; the path is returned all the same.
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    return path;
}

void TestHandleArgs::scriptRunsAfterStart()
{
    const QString script = writeScript(QStringLiteral("ran.js"), "msg.showInfoMessage('ran');\n");
    Program p;
    QVERIFY(p.args && p.view);
    // Set directly, past the parsing of arguments, which has its own tests.
    p.args->scriptFile = script;
    // Nothing runs inside the constructor.
    QVERIFY(!p.topLevelTexts().contains("Execute script " + script));
    p.start();
    QVERIFY(p.window->isVisible());
    // The script's own message comes first, then "Done" as the closing row of a script that ran
    // through.
    QCOMPARE(p.childTexts("Execute script " + script), (QStringList{"ran", "Done"}));
}

void TestHandleArgs::throwingScriptReported()
{
    const QString script = writeScript(QStringLiteral("throws.js"), "var a = 1;\nthrow new Error('boom');\n");
    Program p;
    QVERIFY(p.args && p.view);
    p.args->scriptFile = script;
    p.start();
    QCOMPARE(p.childTexts("Execute script " + script),
             (QStringList{"Uncaught exception at line 2 - Error: boom", "Failure"}));
}

void TestHandleArgs::faultyCommandLineRunsNothing()
{
    const QString script = writeScript(QStringLiteral("ran.js"), "msg.showInfoMessage('ran');\n");
    Program p;
    QVERIFY(p.args && p.view);
    // Parsed and checked by hand, because the window has already been built. The script is valid
    // and only "-x" is at fault, which shows that one bad argument keeps the rest from running.
    QVERIFY(p.args->setupArguementMap({QStringLiteral("nublo"), QStringLiteral("-x"), QStringLiteral("-s"), script}));
    p.args->argError = !p.args->checkArguementMap();
    QVERIFY(p.args->argError);
    p.start();
    QVERIFY(p.window->isVisible());
    QVERIFY(p.topLevelTexts().contains("Found unknown argument: -x"));
    QVERIFY(!p.topLevelTexts().contains("Execute script " + script));
}

void TestHandleArgs::projectThatCannotBeOpenedStopsScript()
{
    const QString script = writeScript(QStringLiteral("ran.js"), "msg.showInfoMessage('ran');\n");
    Program p;
    QVERIFY(p.args && p.view);
    // This file is never written, so opening it fails. The script would run by itself, so its
    // missing row is due to the project.
    p.args->prjFile = dir.filePath(QStringLiteral("missing.nublo"));
    p.args->scriptFile = script;
    p.start();
    QVERIFY(!p.topLevelTexts().contains("Execute script " + script));
}

void TestHandleArgs::nothingGivenNothingDone()
{
    Program p;
    QVERIFY(p.args && p.view);
    const QStringList before = p.topLevelTexts();
    p.start();
    QCOMPARE(p.topLevelTexts(), before);
}

QTEST_MAIN(TestHandleArgs)
#include "tst_handleargs.moc"
