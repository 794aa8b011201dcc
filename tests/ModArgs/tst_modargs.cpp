/*
 * Feeds argument lists to ModArgs and compares the project file, script file and error messages
 * that come out. commandLine() runs once per row of commandLine_data(): setupArguementMap() sorts
 * the arguments, then checkArguementMap() judges them and reports faults to a FakeMsg, which
 * records them. Two further tests go through setNativeArguments() and modInit() instead. main()
 * gives the application object an extra argument, so that a test can show that ModArgs does not
 * read the process's own.
 */
#include "ModArgs/ModArgs.h"

#include "Common/NativeFileName.h"
#include "FakeMsg.h"
#include "TestSupport.h"

#include <QApplication>
#include <QtTest>

#include <vector>

class TestModArgs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void commandLine_data();
    void commandLine();
    void programAloneHasNothingToParse();
    void nativeArguments();
    void modInitWithoutArguments();

private:
    QTemporaryDir dir;
};

void TestModArgs::initTestCase()
{
    nsTestSupport::initApp(dir.path());
}

void TestModArgs::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    // The two file columns are compared only in rows without errors; where errors are expected
    // they are left empty and say nothing about the result.
    QTest::addColumn<QString>("prjFile");
    QTest::addColumn<QString>("scriptFile");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("plain argument") << QStringList{"p.nublo"} << "p.nublo" << QString() << QStringList();
    QTest::newRow("-s and file") << QStringList{"-s", "a.js"} << QString() << "a.js" << QStringList();
    QTest::newRow("plain, then -s") << QStringList{"p.nublo", "-s", "a.js"} << "p.nublo" << "a.js" << QStringList();
    // "-s" takes just the one argument after it, so the next plain one is the project file again.
    QTest::newRow("-s, then plain") << QStringList{"-s", "a.js", "p.nublo"} << "p.nublo" << "a.js" << QStringList();
    // A single "-s" without a name is no fault; the script file just stays empty.
    QTest::newRow("-s last") << QStringList{"p.nublo", "-s"} << "p.nublo" << QString() << QStringList();
    // Empty arguments are dropped before "-s" looks for its name, so "-s", "", "a.js" still gives
    // a.js.
    QTest::newRow("empty arguments ignored")
        << QStringList{"", "p.nublo", "", "-s", "", "a.js", ""} << "p.nublo" << "a.js" << QStringList();
    QTest::newRow("only empty arguments") << QStringList{"", ""} << QString() << QString() << QStringList();
    // With several files the last one given is named first: b.js, then a.js.
    QTest::newRow("-s twice") << QStringList{"-s", "a.js", "-s", "b.js"} << QString() << QString()
                              << QStringList{"Multiple script files defined: b.js",
                                             "Multiple script files defined: a.js"};
    // The first "-s" has no file name: named as such, not as an empty name;
    // one file was given, so there are not several.
    QTest::newRow("-s without name, then -s and file")
        << QStringList{"-s", "-s", "exit.js"} << QString() << QString()
        << QStringList{"Missing script file name after: -s"};
    // However many names are missing, the message comes once.
    QTest::newRow("-s twice without name")
        << QStringList{"-s", "-s"} << QString() << QString() << QStringList{"Missing script file name after: -s"};
    // Each name once, however often it was given.
    QTest::newRow("-s twice with the same file")
        << QStringList{"-s", "a.js", "-s", "a.js"} << QString() << QString()
        << QStringList{"Multiple script files defined: a.js"};
    // The file names are reported first, from last to first, and the missing name after them.
    QTest::newRow("-s with two files and without name")
        << QStringList{"-s", "a.js", "-s", "b.js", "-s"} << QString() << QString()
        << QStringList{"Multiple script files defined: b.js", "Multiple script files defined: a.js",
                       "Missing script file name after: -s"};
    // Repeating the same project file is a fault as well, though its name appears once.
    QTest::newRow("the same plain argument twice") << QStringList{"p.nublo", "p.nublo"} << QString() << QString()
                                                   << QStringList{"Multiple project files defined: p.nublo"};
    QTest::newRow("two plain arguments") << QStringList{"p1.nublo", "p2.nublo"} << QString() << QString()
                                         << QStringList{"Multiple project files defined: p2.nublo",
                                                        "Multiple project files defined: p1.nublo"};
    // The plain argument becomes the value of "-x" and is not taken as a project file, so only the
    // option is reported.
    QTest::newRow("unknown option takes the plain argument")
        << QStringList{"-x", "p.nublo"} << QString() << QString() << QStringList{"Found unknown argument: -x"};
    QTest::newRow("unknown option before -s in order")
        << QStringList{"-s", "a.js", "-a"} << QString() << QString() << QStringList{"Found unknown argument: -a"};
    // A word starting with "-" is never taken as the script's name. Here "-s" is left without one,
    // which is no fault alone, and "-x" counts as an unknown option.
    QTest::newRow("-s followed by an option")
        << QStringList{"-s", "-x"} << QString() << QString() << QStringList{"Found unknown argument: -x"};
    // For the same reason a script whose name starts with "-" cannot be given this way.
    QTest::newRow("script name starting with -")
        << QStringList{"-s", "-weird.js"} << QString() << QString()
        << QStringList{"Found unknown argument: -weird.js"};
    // Plain arguments are checked first; the check stops at the first fault.
    QTest::newRow("first faulty key only")
        << QStringList{"-z", "p1.nublo", "p2.nublo", "p3.nublo"} << QString() << QString()
        << QStringList{"Multiple project files defined: p3.nublo", "Multiple project files defined: p2.nublo"};
}

void TestModArgs::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(QString, prjFile);
    QFETCH(QString, scriptFile);
    QFETCH(QStringList, errors);

    FakeMsg msg;
    nsModArgs::ModArgs modArgs(nullptr);
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&modArgs));
    // The first element stands for the program's name, as in argv, and is not parsed as an
    // argument.
    QVERIFY(modArgs.setupArguementMap(QStringList{"nublo"} + args));
    const bool ok = modArgs.checkArguementMap();
    QCOMPARE(ok, errors.isEmpty());
    QCOMPARE(msg.errors(), errors);
    // errors() holds only the errors; comparing the number of all entries shows that nothing of
    // another kind was reported.
    QCOMPARE(msg.entries.size(), errors.size());
    QVERIFY(msg.groups.isEmpty());
    if (ok) {
        QCOMPARE(modArgs.prjFile, prjFile);
        QCOMPARE(modArgs.scriptFile, scriptFile);
    }
}

void TestModArgs::programAloneHasNothingToParse()
{
    nsModArgs::ModArgs modArgs(nullptr);
    // Nothing after the program's name, or no list at all, gives false and leaves the map empty.
    QVERIFY(!modArgs.setupArguementMap(QStringList{"nublo"}));
    QVERIFY(!modArgs.setupArguementMap(QStringList()));
    QVERIFY(modArgs.arguementMap.isEmpty());
}

void TestModArgs::nativeArguments()
{
    // A name that is no valid UTF-8 keeps its bytes.
    const char* argv[] = {"nublo", "p\xe4.nublo", "-s", "a\xff.js"};
    FakeMsg msg;
    nsModArgs::ModArgs modArgs(nullptr);
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&modArgs));
    // The count includes the program's name. In UTF-8 the byte E4 needs continuation bytes after
    // it and FF never occurs, so plain decoding would replace both and the files could not be
    // found by the resulting names.
    modArgs.setNativeArguments(4, argv);
    modArgs.modInit();
    QVERIFY(!modArgs.argError);
    // Turning the name back into native bytes must give exactly what was passed in.
    QCOMPARE(nsNativeFileName::toNative(modArgs.prjFile), QByteArray("p\xe4.nublo"));
    QCOMPARE(nsNativeFileName::toNative(modArgs.scriptFile), QByteArray("a\xff.js"));
    QVERIFY(msg.entries.isEmpty());
}

void TestModArgs::modInitWithoutArguments()
{
    // The process has arguments of its own (see main() below): a window made
    // without arguments, as the tests make theirs, reads none of them.
    QVERIFY(QCoreApplication::arguments().contains(QStringLiteral("stray.nublo")));
    FakeMsg msg;
    nsModArgs::ModArgs modArgs(nullptr);
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&modArgs));
    modArgs.setNativeArguments(0, nullptr);
    // Set beforehand to show that modInit() resets the flag even when there is nothing to parse.
    modArgs.argError = true;
    modArgs.modInit();
    QVERIFY(!modArgs.argError);
    QVERIFY(modArgs.arguementMap.isEmpty());
    QVERIFY(modArgs.prjFile.isEmpty());
    QVERIFY(modArgs.scriptFile.isEmpty());
    QVERIFY(msg.entries.isEmpty());
}

// The application object gets one argument more than the test runner, as a
// project file on the command line: whatever the test runner is given (a
// test function to run alone), the process has arguments ModArgs must leave
// alone.
int main(int argc, char** argv)
{
    // A copy of the pointers, so that QApplication, which may remove arguments it recognises from
    // its array, leaves argv whole for the test runner.
    std::vector<char*> appArgv(argv, argv + argc);
    char stray[] = "stray.nublo";
    appArgv.push_back(stray);
    appArgv.push_back(nullptr);
    // Counts the stray argument but not the closing null pointer. QApplication keeps a reference
    // to this count, so it has to be a variable that lives as long as the application object.
    int appArgc = argc + 1;
    QApplication app(appArgc, appArgv.data());
    TestModArgs test;
    // Gets the original arguments; the test runner would take "stray.nublo" for the name of a test
    // function.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modargs.moc"
