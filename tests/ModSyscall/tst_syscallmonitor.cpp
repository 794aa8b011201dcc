/*
 * Runs the program monitor widget and the configuration page as a user would and checks what
 * becomes visible: output lines, status text, button states and the settings written back. The
 * monitor tests write a shell script into a shared temporary folder, pass it on with setConfig(),
 * start it with run(), wait for its end and then read the view. Rows filled in by a _data()
 * function are fetched by the test of the same name, once per row. initTestCase() has to come
 * first, because several tests start the script it writes. The page tests start no program: they
 * put a SyscallConfig in, read it back with config() and compare fields.
 */
#include "ModSyscall/ModSyscall.h"
#include "ModSyscall/SyscallConfigPage.h"
#include "ModSyscall/SyscallMonWidget.h"

#include "Common/MyWidgets/MyFileSelectOpen.h"
#include "SyscallTestSupport.h"
#include "TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <thread>

using nsModSyscall::SyscallConfig;
using nsModSyscall::SyscallConfigPage;
using nsModSyscall::SyscallMonWidget;
using namespace nsSyscallTest;

// Qt Test runs the private slots in the order they are declared. initTestCase() runs once before
// the tests, and a slot ending in _data() is no test itself but fills the table for its namesake.
class TestSyscallMonitor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void arguments_data();
    void arguments();
    void exitCodeAndStatus();
    void sendInput();
    void outputShownAsWritten();
    void outputJoinedAtLineBreaks();
    void outputKeepsLastLines_data();
    void outputKeepsLastLines();
    void outputKeepsLastCharacters_data();
    void outputKeepsLastCharacters();
    void longLinesCut_data();
    void longLinesCut();
    void longLinesWrapAnywhere();
    void stopRunningProgram_data();
    void stopRunningProgram();
    void missingProgram();
    void deletingMonitorKillsProgram();
    void endingProgramEndsWhatItStarted_data();
    void endingProgramEndsWhatItStarted();
    void pageRoundTrip();
    void pageSuccessValueLimits();
    void pageDisabledStillWritesBack();
    void pageDefaults();

private:
    // Finds the label by object name, so the tests do not depend on the layout. If there is no
    // such label the result is a null string, which fails the comparison with any expected status
    // text.
    QString status(SyscallMonWidget& mon) const
    {
        // The status label is the one whose text changes with the process state.
        for (QLabel* l : mon.findChildren<QLabel*>())
            if (l->objectName() == QStringLiteral("status"))
                return l->text();
        return QString();
    }
    // A failing QVERIFY marks the running test as failed but returns from this helper alone, so
    // the caller still goes on with its next statement.
    void checkNotRunningButtons(SyscallMonWidget& mon)
    {
        QVERIFY(button(&mon, QStringLiteral("Start"))->isEnabled());
        QVERIFY(button(&mon, QStringLiteral("Configure"))->isEnabled());
        QVERIFY(!button(&mon, QStringLiteral("Terminate"))->isEnabled());
        QVERIFY(!button(&mon, QStringLiteral("Kill"))->isEnabled());
        QVERIFY(!button(&mon, QStringLiteral("Send"))->isEnabled());
    }

    // Removed with its contents when the test object is destroyed. Tests reuse file names in it
    // (long.sh belongs to two of them), so each writes its script anew before starting it.
    QTemporaryDir dir;
    // Script that prints the number of its arguments and then each one in brackets.
    // exitCodeAndStatus() also relies on it ending with 3 when "3" is its argument.
    QString argsProgram;
};

void TestSyscallMonitor::initTestCase()
{
    nsTestSupport::initApp();
    // A failure in initTestCase() makes Qt Test skip the test functions, so none of them runs
    // without the folder or the script.
    QVERIFY(dir.isValid());
    argsProgram = writeScript(dir.filePath(QStringLiteral("args.sh")), argsScript());
    QVERIFY(!argsProgram.isEmpty());
}

// The argument text is split at each single blank: "a  b" gives "a", an empty argument and "b",
// and a trailing blank adds an empty one. Text of nothing but blanks is the exception: it gives no
// argument, where a plain split of three blanks would give four empty ones.
void TestSyscallMonitor::arguments_data()
{
    QTest::addColumn<QString>("args");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList{"argc=0"};
    QTest::newRow("blanks only") << QStringLiteral("   ") << QStringList{"argc=0"};
    QTest::newRow("two words") << QStringLiteral("a b") << QStringList{"argc=2", "[a]", "[b]"};
    QTest::newRow("double blank") << QStringLiteral("a  b") << QStringList{"argc=3", "[a]", "[]", "[b]"};
    QTest::newRow("trailing blank") << QStringLiteral("a ") << QStringList{"argc=2", "[a]", "[]"};
    // A shell would expand $HOME, start a second command at ';' and replace '*' by file names.
    // Here the text reaches the program unchanged, split at its one blank.
    QTest::newRow("no shell") << QStringLiteral("$HOME;ls *")
                              << QStringList{"argc=2", "[$HOME;ls]", "[*]"};
}

void TestSyscallMonitor::arguments()
{
    QFETCH(QString, args);
    QFETCH(QStringList, lines);
    SyscallMonWidget mon(nullptr);
    mon.setConfig(argsProgram, args, QStringLiteral("c"));
    // The joining blank stays even when the arguments are empty, so in the "empty" row the
    // expected text ends in a blank.
    QCOMPARE(mon.executableInfo(), argsProgram + QStringLiteral(" ") + args);
    QVERIFY(mon.run());
    QVERIFY(mon.waitForFinished(10000));
    // Gives work still queued in the event loop a turn before the view is read.
    QCoreApplication::processEvents();
    QCOMPARE(outputLines(&mon), lines);

    // A program path with blanks is passed whole.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("with blank")));
    const QString spaced = writeScript(dir.filePath(QStringLiteral("with blank/my prog.sh")), argsScript());
    // Using the same monitor again also checks that a second run shows its own lines alone, since
    // the expected list holds them once.
    mon.setConfig(spaced, args, QString());
    QVERIFY(mon.run());
    QVERIFY(mon.waitForFinished(10000));
    QCoreApplication::processEvents();
    QCOMPARE(outputLines(&mon), lines);
}

// Values of state() as these tests expect them: 0 while the program runs, 1 before the first start
// and after a regular exit whatever its code, 2 after an end by a signal, as in
// stopRunningProgram().
void TestSyscallMonitor::exitCodeAndStatus()
{
    SyscallMonWidget mon(nullptr);
    QCOMPARE(mon.state(), 1);
    QCOMPARE(status(mon), QStringLiteral("Not running"));
    checkNotRunningButtons(mon);
    QVERIFY(!mon.waitForFinished(10)); // nothing running

    mon.setConfig(argsProgram, QStringLiteral("3"), QString());
    QVERIFY(mon.run());
    // No event loop turn lies between run() and these checks, so label, state and buttons must
    // have changed by the time run() returns.
    QCOMPARE(status(mon), QStringLiteral("Running"));
    QCOMPARE(mon.state(), 0);
    QVERIFY(!button(&mon, QStringLiteral("Start"))->isEnabled());
    QVERIFY(mon.waitForFinished(10000));
    QCOMPARE(mon.state(), 1);
    QCOMPARE(mon.exitCode(), 3);
    QCOMPARE(status(mon), QStringLiteral("Not running, return value: 3"));
    checkNotRunningButtons(mon);

    // A return value of 0 is spelled out as well; the plain "Not running" belongs to a monitor
    // that has not started anything yet.
    mon.setConfig(argsProgram, QString(), QString());
    QVERIFY(mon.run());
    QVERIFY(mon.waitForFinished(10000));
    QCOMPARE(status(mon), QStringLiteral("Not running, return value: 0"));
}

void TestSyscallMonitor::sendInput()
{
    // The first cat copies its input until end of file, so "--" can appear only after Send has
    // closed standard input. The second cat meets that same end at once and prints nothing. If the
    // input stayed open, the script would hang in the first cat.
    const QString program = writeScript(dir.filePath(QStringLiteral("read.sh")),
                                        "cat\necho \"--\"\nsleep 1\ncat\necho done\n");
    SyscallMonWidget mon(nullptr);
    mon.setConfig(program, QString(), QString());
    QVERIFY(mon.run());
    QLineEdit* input = inputLine(&mon);
    input->setText(QStringLiteral("abc"));
    // Return in the input line writes nothing.
    QTest::keyClick(input, Qt::Key_Return);
    // Send empties the field, as checked below, so text that is still there shows that Return did
    // not act as Send.
    QCOMPARE(input->text(), QStringLiteral("abc"));
    button(&mon, QStringLiteral("Send"))->click();
    QVERIFY(input->text().isEmpty());
    QTRY_VERIFY(outputLines(&mon).join(QString()).contains(QStringLiteral("--")));
    // Standard input is closed: a second send reaches nothing.
    input->setText(QStringLiteral("xyz"));
    // The script's sleep of one second keeps it running while this click is made.
    button(&mon, QStringLiteral("Send"))->click();
    QTRY_VERIFY_WITH_TIMEOUT(mon.state() != 0, 10000);
    // The lines are joined without a separator, so the result is the same whether or not a line
    // end was sent after "abc".
    QCOMPARE(outputLines(&mon).join(QString()), QStringLiteral("abc--done"));
    QCOMPARE(mon.state(), 1);
    QCOMPARE(mon.exitCode(), 0);
}

void TestSyscallMonitor::outputShownAsWritten()
{
    // The sleeps make the output arrive in separate pieces. The two UTF-8 bytes of one letter,
    // octal 303 and 244, are written 0.3 seconds apart; decoding each piece on its own would give
    // two broken characters instead of one letter.
    const QString program = writeScript(dir.filePath(QStringLiteral("out.sh")),
                                        "printf '<b>&amp;\\n'\n"
                                        "echo 'to stderr' >&2\n"
                                        "sleep 0.3\n"
                                        "printf 'x\\303'\n"
                                        "sleep 0.3\n"
                                        "printf '\\244y\\n'\n"
                                        "sleep 0.3\n"
                                        "printf 'ab\\000cd\\n'\n");
    SyscallMonWidget mon(nullptr);
    mon.setConfig(program, QString(), QString());
    QVERIFY(mon.run());
    QTRY_VERIFY_WITH_TIMEOUT(mon.state() != 0, 10000);
    QCoreApplication::processEvents();
    const QString text = outputLines(&mon).join(QString());
    // Tags and entities must appear literally, which fails if the text is inserted as HTML. The
    // parts are looked for one by one, which leaves open where the stderr line lands among the
    // others.
    QVERIFY2(text.contains(QStringLiteral("<b>&amp;")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("to stderr")), qPrintable(text));
    QVERIFY2(text.contains(QString::fromUtf8("x\xc3\xa4y")), qPrintable(text));
    // Text after the zero byte does not appear: "ab\000cd" is shown as "ab".
    QVERIFY2(text.endsWith(QStringLiteral("ab")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("cd")));

    // The next start clears the view.
    mon.setConfig(argsProgram, QString(), QString());
    QVERIFY(mon.run());
    QVERIFY(mon.waitForFinished(10000));
    QCoreApplication::processEvents();
    QCOMPARE(outputLines(&mon), QStringList{"argc=0"});
}

void TestSyscallMonitor::longLinesWrapAnywhere()
{
    // Ordinary output wraps at word boundaries; once a run prints a line whose
    // layout would cost time by the square of its length, the view wraps
    // anywhere, until the next start.
    const int max = SyscallMonWidget::wordWrapMaxLine;
    // head delivers zero bytes and tr turns each into an 'a', so this line has exactly the limit's
    // length. The second script prints one character more, which puts the two runs on either side
    // of the switch.
    const QString shortLines = writeScript(dir.filePath(QStringLiteral("short.sh")),
                                           "echo 'a line of words'\nhead -c " + QByteArray::number(max)
                                               + " /dev/zero | tr '\\0' a\necho\n");
    const QString longLine = writeScript(dir.filePath(QStringLiteral("long.sh")),
                                         "echo 'a line of words'\nhead -c " + QByteArray::number(max + 1)
                                             + " /dev/zero | tr '\\0' a\necho\n");
    SyscallMonWidget mon(nullptr);
    QTextBrowser* view = mon.findChild<QTextBrowser*>();
    QVERIFY(view);
    // The short script runs again last, because only a start after the long line can show that the
    // wrap mode goes back.
    for (const auto& run : {qMakePair(shortLines, QTextOption::WrapAtWordBoundaryOrAnywhere),
                            qMakePair(longLine, QTextOption::WrapAnywhere),
                            qMakePair(shortLines, QTextOption::WrapAtWordBoundaryOrAnywhere)}) {
        mon.setConfig(run.first, QString(), QString());
        QVERIFY(mon.run());
        QVERIFY(mon.waitForFinished(10000));
        QTRY_COMPARE(outputLines(&mon).value(0), QStringLiteral("a line of words"));
        // The mode is compared only once the whole line is in the view, since the switch depends
        // on the length that has arrived.
        QTRY_COMPARE(outputLines(&mon).value(1).size(), run.second == QTextOption::WrapAnywhere ? max + 1 : max);
        QCOMPARE(view->wordWrapMode(), run.second);
    }
}

// For a program ended by a signal, the return value shown is the signal's number: 15 for TERM, 9
// for KILL. With "exec" the sleep takes the place of the shell, so the signal meets the very
// process that was started.
void TestSyscallMonitor::stopRunningProgram_data()
{
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("statusText");
    // "Kill" asks first (TERM) and forces (KILL) only what is still there after a grace.
    QTest::newRow("kill") << QStringLiteral("Kill") << QByteArray("exec sleep 30\n")
                          << QStringLiteral("Crashed, return value: 15");
    // The empty trap makes the shell ignore TERM, and the sleeps it starts inherit that. The loop
    // therefore runs on until KILL arrives, and the status shows 9 instead of 15.
    QTest::newRow("kill, TERM ignored") << QStringLiteral("Kill")
                                        << QByteArray("trap '' TERM\nwhile :; do sleep 0.1; done\n")
                                        << QStringLiteral("Crashed, return value: 9");
    QTest::newRow("terminate") << QStringLiteral("Terminate") << QByteArray("exec sleep 30\n")
                               << QStringLiteral("Crashed, return value: 15");
}

void TestSyscallMonitor::stopRunningProgram()
{
    QFETCH(QString, buttonText);
    QFETCH(QByteArray, program);
    QFETCH(QString, statusText);
    SyscallMonWidget mon(nullptr);
    mon.setConfig(writeScript(dir.filePath(QStringLiteral("stop.sh")), program), QString(), QString());
    QVERIFY(mon.run());
    // A click before the trap is in place would end the script by TERM and show 15 where that row
    // expects 9.
    QTest::qWait(200); // the shell has set up its trap
    QVERIFY(button(&mon, buttonText)->isEnabled());
    button(&mon, buttonText)->click();
    // waitForFinished() returns false when nothing is running, so a program that has already ended
    // by now is accepted through its state instead.
    QVERIFY(mon.waitForFinished(10000) || mon.state() != 0);
    QCOMPARE(mon.state(), 2);
    QCOMPARE(status(mon), statusText);
    checkNotRunningButtons(mon);
}

void TestSyscallMonitor::missingProgram()
{
    SyscallMonWidget mon(nullptr);
    mon.setConfig(dir.filePath(QStringLiteral("missing")), QString(), QString());
    // run() has to report the failed start through its own result. Status and buttons are checked
    // straight after it, without a turn of the event loop, and Start must be usable again for
    // another try.
    QVERIFY(!mon.run());
    QCOMPARE(status(mon), QStringLiteral("FailedToStart"));
    QVERIFY(mon.state() != 0);
    checkNotRunningButtons(mon);
}

void TestSyscallMonitor::deletingMonitorKillsProgram()
{
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    // $$ is the shell's process id, and exec keeps that id for the sleep. The number in the file
    // therefore names the process that the monitor started.
    const QString program = writeScript(dir.filePath(QStringLiteral("loop.sh")),
                                        "echo $$ > \"$1\"\nexec sleep 30\n");
    SyscallMonWidget* mon = new SyscallMonWidget(nullptr);
    mon->setConfig(program, pidFile, QString());
    QVERIFY(mon->run());
    // The redirection creates the file empty before echo writes to it, so the wait is for content
    // and not just for the file to exist.
    QTRY_VERIFY(QFileInfo(pidFile).size() > 0);
    QFile f(pidFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pid = f.readAll().trimmed();
    delete mon;
    // Checked at once, without a wait: the destructor has to end the process and also collect it,
    // because a process that is dead but not yet collected still has its entry under /proc.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));
}

void TestSyscallMonitor::endingProgramEndsWhatItStarted_data()
{
    // "by" names the button clicked, or is empty when the monitor is deleted;
    // "thread": the module ends the programs' groups from another thread
    // while this one does not let the event loop turn.
    QTest::addColumn<QString>("by");
    QTest::addColumn<bool>("ignoreTerm");
    QTest::newRow("kill button") << QStringLiteral("Kill") << false;
    QTest::newRow("kill button, TERM ignored") << QStringLiteral("Kill") << true;
    QTest::newRow("terminate button") << QStringLiteral("Terminate") << false;
    QTest::newRow("monitor deleted") << QString() << false;
    QTest::newRow("monitor deleted, TERM ignored") << QString() << true;
    QTest::newRow("from another thread") << QStringLiteral("thread") << false;
    QTest::newRow("from another thread, TERM ignored") << QStringLiteral("thread") << true;
}

// The script leaves the id of a process in the file named by its argument. The test ends the
// script in the way the row asks for and then checks that this other process is gone too.
void TestSyscallMonitor::endingProgramEndsWhatItStarted()
{
    QFETCH(QString, by);
    QFETCH(bool, ignoreTerm);
    const bool byDeletion = by.isEmpty();
    const QString pidFile = dir.filePath(QStringLiteral("child.pid"));
    // The rows share one folder. A file left by the row before would satisfy the wait below at
    // once and supply the id of a process that is already gone.
    QFile::remove(pidFile);
    SyscallMonWidget* mon = new SyscallMonWidget(nullptr);
    mon->setConfig(writeScript(dir.filePath(QStringLiteral("family.sh")), familyScript(ignoreTerm)), pidFile,
                   QString());
    QVERIFY(mon->run());
    QTRY_VERIFY(readPid(pidFile) > 0);
    const qint64 child = readPid(pidFile);
    QVERIFY(processAlive(child));
    if (byDeletion) {
        delete mon;
        mon = nullptr;
    } else if (by == QLatin1String("thread")) {
        // join() blocks this thread until endProgramGroups() has returned, so that call must do
        // its work without this thread's event loop. Only the QTRY_COMPARE afterwards turns the
        // loop and lets the widget notice the end, with state 2 for an end by signal.
        std::thread([] { nsModSyscall::ModSyscall::endProgramGroups(); }).join();
        QTRY_COMPARE(mon->state(), 2);
    } else {
        button(mon, by)->click();
    }
    // Re-parented children are collected by whoever adopts them: give that a moment.
    QTRY_VERIFY_WITH_TIMEOUT(!processAlive(child), 5000);
    // The pointer is null in the rows that deleted the monitor above, and delete does nothing
    // then.
    delete mon;
}

void TestSyscallMonitor::outputJoinedAtLineBreaks()
{
    // Output in pieces, one of them ending inside a line.
    const QString program = writeScript(dir.filePath(QStringLiteral("pieces.sh")),
                                        "echo one\nsleep 0.3\nprintf 'tw'\nsleep 0.3\n"
                                        "printf 'o\\nthree\\n'\nsleep 0.3\necho four\n");
    SyscallMonWidget mon(nullptr);
    mon.setConfig(program, QString(), QString());
    QVERIFY(mon.run());
    QVERIFY(mon.waitForFinished(10000));
    // "tw" and "o" come 0.3 seconds apart and must form one line. Adding each piece as a paragraph
    // of its own would show "tw" and "o" separately.
    QTRY_COMPARE(outputText(&mon), QStringLiteral("one\ntwo\nthree\nfour\n"));
}

// Each script counts from 1 to n plus `dropped`, so a line's text is also its position and the
// first line kept is easy to predict.
void TestSyscallMonitor::outputKeepsLastLines_data()
{
    const int n = SyscallMonWidget::maxOutputLines;
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<int>("dropped");
    QTest::newRow("at once") << QByteArray("seq 1 " + QByteArray::number(n + 500) + "\n") << 500;
    // The first piece, n - 3 lines, still fits. The second adds 503 more and crosses the limit
    // while the earlier lines are already in the view, so 500 of those have to go.
    QTest::newRow("in pieces") << QByteArray("seq 1 " + QByteArray::number(n - 3) + "\nsleep 0.5\nseq "
                                             + QByteArray::number(n - 2) + " " + QByteArray::number(n + 500)
                                             + "\n")
                               << 500;
    QTest::newRow("one line over") << QByteArray("seq 1 " + QByteArray::number(n + 1) + "\n") << 1;
    QTest::newRow("just fits") << QByteArray("seq 1 " + QByteArray::number(n) + "\n") << 0;
}

void TestSyscallMonitor::outputKeepsLastLines()
{
    QFETCH(QByteArray, program);
    QFETCH(int, dropped);
    const int n = SyscallMonWidget::maxOutputLines;
    SyscallMonWidget mon(nullptr);
    mon.setConfig(writeScript(dir.filePath(QStringLiteral("many.sh")), program), QString(), QString());
    QVERIFY(mon.run());
    QVERIFY(mon.waitForFinished(20000));
    // The last number printed is n + dropped, so finding it at the end of the view means that all
    // the output has arrived.
    QTRY_VERIFY(outputText(&mon).endsWith(QStringLiteral("\n%1\n").arg(n + dropped)));
    const QStringList lines = outputLines(&mon);
    QStringList expected;
    // The note comes on top of the n lines kept: with 500 dropped the view shows n + 1 lines. When
    // nothing is dropped there is no note.
    if (dropped > 0)
        expected << QStringLiteral("[%1 earlier lines not shown; the view keeps the last %2 lines]")
                        .arg(dropped)
                        .arg(n);
    // With 500 dropped, the numbers run from 501 to n + 500, which is n lines.
    for (int i = dropped + 1; i <= n + dropped; ++i)
        expected << QString::number(i);
    QCOMPARE(lines, expected);

    // The next run starts without the note.
    mon.setConfig(argsProgram, QString(), QString());
    QVERIFY(mon.run());
    QVERIFY(mon.waitForFinished(10000));
    QTRY_COMPARE(outputLines(&mon), QStringList{"argc=0"});
}

void TestSyscallMonitor::outputKeepsLastCharacters_data()
{
    const int max = SyscallMonWidget::maxLineLength;
    // Lines `first` to `last`: `length` times 'x', a blank and the line's number.
    const auto lines = [](int first, int last, int length) {
        // The padding is built once in a shell variable, and awk puts it before each number from
        // seq. `length` counts the padding alone: with the blank and a three-digit number the line
        // is 4 characters longer.
        return "pad=$(head -c " + QByteArray::number(length) + " /dev/zero | tr '\\0' x)\nseq "
               + QByteArray::number(first) + " " + QByteArray::number(last)
               + " | awk -v pad=\"$pad\" '{ print pad \" \" $0 }'\n";
    };
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("length");
    // With up to three digits a line has at most max - 10 + 1 + 3 = max - 6 characters. It is
    // shown uncut, so only the bound on the whole text is at work.
    QTest::newRow("long lines at once") << lines(1, 200, max - 10) << 200 << max - 10;
    QTest::newRow("long lines in pieces")
        << QByteArray(lines(1, 40, max - 10) + "sleep 0.5\n" + lines(41, 80, max - 10) + "sleep 0.5\n"
                      + lines(81, 120, max - 10))
        << 120 << max - 10;
    // Here both limits act together: each line is first cut to its end, and the cut lines still
    // exceed the bound on the whole text.
    QTest::newRow("lines cut to their end") << lines(1, 100, max + 1000) << 100 << max + 1000;
    // Many moderate lines instead of a few long ones: 6000 lines of 1002 to 1005 characters, about
    // six million in all.
    QTest::newRow("within the line count") << lines(1, 6000, 1000) << 6000 << 1000;
}

void TestSyscallMonitor::outputKeepsLastCharacters()
{
    QFETCH(QByteArray, program);
    QFETCH(int, count);
    QFETCH(int, length);
    const int max = SyscallMonWidget::maxLineLength;
    SyscallMonWidget mon(nullptr);
    mon.setConfig(writeScript(dir.filePath(QStringLiteral("wide.sh")), program), QString(), QString());
    QVERIFY(mon.run());
    QVERIFY(mon.waitForFinished(60000));
    QTRY_VERIFY(outputText(&mon).endsWith(QStringLiteral(" %1\n").arg(count)));
    QStringList shown = outputLines(&mon);
    // Needed before takeFirst(): the view must hold the note and at least one line of output.
    QVERIFY(shown.size() > 1);
    const QString note = shown.takeFirst();
    int text = 0;
    // The added 1 stands for the line end, which outputLines() has taken off.
    for (const QString& line : shown)
        text += line.size() + 1;
    // Bounded by characters, and less than one line below the bound.
    QVERIFY2(text <= SyscallMonWidget::maxOutputLength, qPrintable(QString::number(text)));
    // Lines are dropped whole and no more of them than needed, so the text kept falls short of the
    // bound by less than one line. The 100 leaves room for the note in front of a cut line.
    QVERIFY2(text > SyscallMonWidget::maxOutputLength - max - 100, qPrintable(QString::number(text)));
    // The last lines, in order, each as it is shown on its own.
    const int first = count - shown.size() + 1;
    // The lines kept are numbered without a gap up to `count`. If 60 of 200 were left, the first
    // would be 200 - 60 + 1 = 141, and the note would have to report 140.
    for (int i = 0; i < shown.size(); ++i) {
        const QString number = QString::number(first + i);
        QString line = QString(length, QLatin1Char('x')) + QLatin1Char(' ') + number;
        if (line.size() > max)
            line = QStringLiteral("[%1 earlier characters of this line not shown] ").arg(line.size() - max)
                   + line.right(max);
        QVERIFY2(shown[i] == line, qPrintable(QStringLiteral("line %1 differs").arg(number)));
    }
    QCOMPARE(note, QStringLiteral("[%1 earlier lines not shown; the view keeps the last %2 lines]")
                       .arg(first - 1)
                       .arg(SyscallMonWidget::maxOutputLines));
}

void TestSyscallMonitor::longLinesCut_data()
{
    const int max = SyscallMonWidget::maxLineLength;
    // A line of `count` times `c`, as a script prints it and as the test expects it.
    const auto run = [](char c, int count) {
        // The "\n" ends the shell command and is not part of what it prints. A row that wants its
        // line ended adds an echo.
        return QByteArray("head -c ") + QByteArray::number(count) + " /dev/zero | tr '\\0' " + c + "\n";
    };
    const auto text = [](char c, int count) { return QString(count, QLatin1Char(c)); };
    // The line shown for `line` when its first `cut` UTF-16 units are left
    // out; the note counts characters, of one or two units each.
    const auto cutLine = [](const QString& line, int cut) {
        // toUcs4() yields one element per character, so a cut of two units that form one character
        // is counted as 1.
        return QStringLiteral("[%1 earlier characters of this line not shown] ").arg(line.left(cut).toUcs4().size())
               + line.mid(cut);
    };
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QStringList>("lines");

    // The line has 5 + 100000 + 3 = 100008 characters, of which 100008 - max are left out from the
    // front, so END stays visible.
    const QString ended = QStringLiteral("START") + text('a', 100000) + QStringLiteral("END");
    QTest::newRow("line ended") << QByteArray("printf START\n" + run('a', 100000) + "echo END\necho next\n")
                                << QStringList{cutLine(ended, ended.size() - max), QStringLiteral("next")};
    // The same cut must be made for a line that the program never ends.
    const QString open = QStringLiteral("START") + text('a', 200000) + QStringLiteral("END");
    QTest::newRow("last line not ended") << QByteArray("echo first\nprintf START\n" + run('a', 200000) + "printf END\n")
                                         << QStringList{QStringLiteral("first"), cutLine(open, open.size() - max)};
    // Shown unfinished twice before it ends.
    const QString pieces = text('b', 40000) + text('c', 40000) + text('d', 40000);
    // The line grows from 40000 to 80000 and then 120000 characters. The note must count from the
    // true start of the line, 120000 - max, and not just what the last piece pushed out.
    QTest::newRow("line in pieces")
        << QByteArray(run('b', 40000) + "sleep 0.3\n" + run('c', 40000) + "sleep 0.3\n" + run('d', 40000)
                      + "echo\necho next\n")
        << QStringList{cutLine(pieces, pieces.size() - max), QStringLiteral("next")};
    QTest::newRow("just fits") << QByteArray(run('e', max) + "echo\n") << QStringList{text('e', max)};
    QTest::newRow("one over") << QByteArray(run('e', max + 1) + "echo\n")
                              << QStringList{cutLine(text('e', max + 1), 1)};
    // Each cut line carries its own count, 10 and 20, and the short line after them has no note.
    QTest::newRow("two long lines")
        << QByteArray(run('f', max + 10) + "echo\n" + run('g', max + 20) + "echo\necho short\n")
        << QStringList{cutLine(text('f', max + 10), 10), cutLine(text('g', max + 20), 20), QStringLiteral("short")};
    // END belongs to the same line, hence the 3: 8388608 + 3 - max characters are left out.
    QTest::newRow("megabytes without line end") << QByteArray(run('h', 8 * 1024 * 1024) + "printf END\n")
                                                << QStringList{cutLine(text('h', 8 * 1024 * 1024) + "END",
                                                                       8 * 1024 * 1024 + 3 - max)};
    // 40000 characters of two UTF-16 units each and an 'x': the plain cut
    // would split one, so it goes whole.
    const QString smile = QString::fromUtf8("\xf0\x9f\x99\x82");
    const QString wide = smile.repeated(40000) + QStringLiteral("x");
    // yes repeats the four-byte character, tr joins the lines, and head stops at 160000 bytes,
    // which is 40000 characters. With the 'x' that makes 80001 units. The plain cut of 80001 - max
    // would fall inside a pair, so one unit more goes and max - 1 units are shown.
    QTest::newRow("two-unit characters")
        << QByteArray("yes \"$(printf '\\360\\237\\231\\202')\" | tr -d '\\n' | head -c 160000\necho x\n")
        << QStringList{cutLine(wide, wide.size() - max + 1)};
}

void TestSyscallMonitor::longLinesCut()
{
    QFETCH(QByteArray, program);
    QFETCH(QStringList, lines);
    SyscallMonWidget mon(nullptr);
    // Shown, as in the window: a shown view lays its text out.
    mon.show();
    mon.setConfig(writeScript(dir.filePath(QStringLiteral("long.sh")), program), QString(), QString());
    QVERIFY(mon.run());
    // Waits by turning the event loop, so the view takes in and lays out the output while the
    // program is still running.
    QTRY_VERIFY_WITH_TIMEOUT(mon.state() != 0, 60000);
    QCoreApplication::processEvents();
    const QStringList shown = outputLines(&mon);
    // The loop below indexes `shown` by the number of expected lines, so a different count has to
    // stop the test here.
    QCOMPARE(shown.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        // Whole lines of 64 KiB make unreadable failure reports: their starts and sizes first.
        QCOMPARE(shown[i].left(60), lines[i].left(60));
        QCOMPARE(shown[i].size(), lines[i].size());
        QVERIFY2(shown[i] == lines[i], qPrintable(QStringLiteral("line %1 differs").arg(i + 1)));
    }
}

void TestSyscallMonitor::pageRoundTrip()
{
    QTemporaryDir prj;
    const QString prjDir = QDir(prj.path()).absolutePath();
    SyscallConfig cfg;
    cfg.syscall[0].exe = prjDir + QStringLiteral("/tools/run.sh");
    cfg.syscall[0].arg = QStringLiteral("-x 1");
    cfg.syscall[0].comment = QStringLiteral("<b>note</b>");
    cfg.syscall[1].exe = prjDir + QStringLiteral("/prog");
    cfg.syscall[1].execEventSave = true; // a disabled program's event may be set
    cfg.syscall[2].exe = QStringLiteral("/usr/bin/env");
    // These four values differ from the defaults checked in pageDefaults(), so a field lost on the
    // way through the page cannot match by chance.
    cfg.syscall[2].abortIfNoSuccess = true;
    cfg.syscall[2].blockingModeEn = false;
    cfg.syscall[2].storeRelToPrj = false;
    cfg.syscall[2].execEventBut2 = true;

    SyscallConfigPage page;
    page.setConfig(&cfg, prjDir);
    const QList<MyFileSelectOpen*> exes = page.findChildren<MyFileSelectOpen*>();
    // The fields are taken in the order in which findChildren() returns them, as those of programs
    // 0 to 2. The count guards the indexing that follows.
    QCOMPARE(exes.size(), 3);
    // The field shows the path relative to the project folder, while the config keeps it absolute;
    // config() joins the two again.
    QCOMPARE(exes[0]->lineEdit()->text(), QStringLiteral("tools/run.sh"));
    QCOMPARE(exes[1]->lineEdit()->text(), QStringLiteral("prog"));

    SyscallConfig back;
    page.config(&back);
    for (int i = 0; i < 3; ++i) {
        const auto& a = cfg.syscall[i];
        const auto& b = back.syscall[i];
        QCOMPARE(b.exe, a.exe);
        QCOMPARE(b.arg, a.arg);
        QCOMPARE(b.comment, a.comment);
        QCOMPARE(b.en, a.en);
        QCOMPARE(b.execEventBut1, a.execEventBut1);
        QCOMPARE(b.execEventBut2, a.execEventBut2);
        QCOMPARE(b.execEventSave, a.execEventSave);
        QCOMPARE(b.blockingModeEn, a.blockingModeEn);
        QCOMPARE(b.abortIfNoSuccess, a.abortIfNoSuccess);
        QCOMPARE(b.storeRelToPrj, a.storeRelToPrj);
        QCOMPARE(b.retValOfSuccess, a.retValOfSuccess);
    }

    // A path typed by the user below the project folder comes back joined to it.
    exes[1]->lineEdit()->setText(QStringLiteral("bin/tool"));
    page.config(&back);
    QCOMPARE(back.syscall[1].exe, prjDir + QStringLiteral("/bin/tool"));
}

// QSpinBox by default accepts 0 to 99 and clamps other values. Both ends of int come back
// unchanged only if the page's input covers the full range.
void TestSyscallMonitor::pageSuccessValueLimits()
{
    SyscallConfig cfg;
    cfg.syscall[0].retValOfSuccess = std::numeric_limits<int>::min();
    cfg.syscall[1].retValOfSuccess = std::numeric_limits<int>::max();
    SyscallConfigPage page;
    page.setConfig(&cfg, QString());
    SyscallConfig back;
    page.config(&back);
    QCOMPARE(back.syscall[0].retValOfSuccess, std::numeric_limits<int>::min());
    QCOMPARE(back.syscall[1].retValOfSuccess, std::numeric_limits<int>::max());
}

void TestSyscallMonitor::pageDisabledStillWritesBack()
{
    SyscallConfig cfg;
    cfg.syscall[1].en = true;
    cfg.syscall[1].arg = QStringLiteral("kept");
    cfg.syscall[1].retValOfSuccess = 7;
    SyscallConfigPage page;
    page.setConfig(&cfg, QStringLiteral("/tmp"));
    page.setPrjConfigEnabled(false);
    QVERIFY(!page.pageIsEnabled());
    SyscallConfig back;
    // A different text in the target shows that config() really writes while the page is disabled;
    // an untouched target would keep "other".
    back.syscall[1].arg = QStringLiteral("other");
    page.config(&back);
    QVERIFY(back.syscall[1].en);
    QCOMPARE(back.syscall[1].arg, QStringLiteral("kept"));
    QCOMPARE(back.syscall[1].retValOfSuccess, 7);
    page.setPrjConfigEnabled(true);
    QVERIFY(page.pageIsEnabled());
}

void TestSyscallMonitor::pageDefaults()
{
    SyscallConfig cfg;
    // Moves the fields away from their defaults, so that the reset is visible. The one exception
    // is `en` of the first program, which is on by default anyway.
    for (auto& s : cfg.syscall) {
        s.execEventBut1 = s.execEventBut2 = s.execEventSave = s.en = s.abortIfNoSuccess = true;
        s.blockingModeEn = s.storeRelToPrj = false;
        s.retValOfSuccess = 5;
        s.exe = QStringLiteral("/prj/x");
        s.arg = s.comment = QStringLiteral("t");
    }
    SyscallConfigPage page;
    QCOMPARE(page.pageTitle(), QStringLiteral("Ext progs"));
    QCOMPARE(page.pageHelpRef(), QStringLiteral("pageId://configPageSyscall"));
    QVERIFY(!page.pageIcon().isNull());
    page.setConfig(&cfg, QStringLiteral("/prj"));
    page.setDefaultConfig();
    // Starts from the changed values, so a field that config() leaves out would still show them.
    SyscallConfig back = cfg;
    page.config(&back);
    const SyscallConfig fresh;
    for (int i = 0; i < 3; ++i) {
        const auto& b = back.syscall[i];
        QCOMPARE(b.en, i == 0);
        QVERIFY(!b.execEventBut1 && !b.execEventBut2 && !b.execEventSave && !b.abortIfNoSuccess);
        QVERIFY(b.blockingModeEn && b.storeRelToPrj);
        QCOMPARE(b.retValOfSuccess, 0);
        QVERIFY(b.exe.isEmpty() && b.arg.isEmpty() && b.comment.isEmpty());
        // The defaults set by the page and those of a new SyscallConfig must agree on which
        // program is enabled.
        QCOMPARE(b.en, fresh.syscall[i].en);
    }
    // The project folder stays: a path typed after the defaults is joined to it.
    page.findChildren<MyFileSelectOpen*>()[0]->lineEdit()->setText(QStringLiteral("p"));
    page.config(&back);
    QCOMPARE(back.syscall[0].exe, QStringLiteral("/prj/p"));
}

QTEST_MAIN(TestSyscallMonitor)
#include "tst_syscallmonitor.moc"
