#include "Nublo.h"

#include <QScriptEngine>
#include <QtTest>

/// The exit status for what a script hands to app.exit(): the system keeps
/// only the low 8 bits of a status, so anything but a whole number from 0 to
/// 255 would end as something else, 256 as success.
class TestExitStatus : public QObject
{
    Q_OBJECT

private slots:
    void statusOfScriptValue_data();
    void statusOfScriptValue();
    void codeOfProgramEnd_data();
    void codeOfProgramEnd();
};

void TestExitStatus::statusOfScriptValue_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("valid");
    QTest::newRow("0") << "0" << 0 << true;
    QTest::newRow("1") << "1" << 1 << true;
    QTest::newRow("255") << "255" << 255 << true;
    QTest::newRow("3.0") << "3.0" << 3 << true;
    QTest::newRow("256") << "256" << 255 << false;
    QTest::newRow("512") << "512" << 255 << false;
    QTest::newRow("-1") << "-1" << 255 << false;
    QTest::newRow("-256") << "-256" << 255 << false;
    QTest::newRow("1e10") << "1e10" << 255 << false;
    QTest::newRow("2.7") << "2.7" << 255 << false;
    QTest::newRow("NaN") << "NaN" << 255 << false;
    QTest::newRow("Infinity") << "Infinity" << 255 << false;
    QTest::newRow("text") << "'abc'" << 255 << false;
    QTest::newRow("number as text") << "'0'" << 255 << false;
    // Nothing handed over ends as app.exit() does.
    QTest::newRow("undefined") << "undefined" << 0 << true;
    QTest::newRow("null") << "null" << 0 << true;
    QTest::newRow("false") << "false" << 255 << false;
    QTest::newRow("true") << "true" << 255 << false;
    QTest::newRow("empty text") << "''" << 255 << false;
}

void TestExitStatus::statusOfScriptValue()
{
    QFETCH(QString, expression);
    QFETCH(int, status);
    QFETCH(bool, valid);
    // The value as the engine hands it to the method.
    QScriptEngine engine;
    const QVariant code = engine.evaluate(expression).toVariant();
    bool wasValid = !valid;
    QCOMPARE(Nublo::exitStatusOf(code, &wasValid), status);
    QCOMPARE(wasValid, valid);
}

// The program's exit code from the record of how it ends: what asked for
// the end and what held it up, in any combination.
void TestExitStatus::codeOfProgramEnd_data()
{
    QTest::addColumn<int>("asked"); // -1: no code asked for
    QTest::addColumn<bool>("closeAgreed");
    QTest::addColumn<bool>("closeRefused");
    QTest::addColumn<bool>("scriptFailed");
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("code");
    QTest::newRow("nothing") << -1 << false << false << false << 0 << 0;
    QTest::newRow("close agreed") << -1 << true << false << false << 0 << 0;
    QTest::newRow("close agreed, script failed") << -1 << true << false << true << 0 << 1;
    QTest::newRow("close refused") << -1 << false << true << false << 0 << 1;
    QTest::newRow("script failed") << -1 << false << false << true << 0 << 1;
    QTest::newRow("exit 3") << 3 << false << false << false << 0 << 3;
    QTest::newRow("exit 3, close agreed") << 3 << true << false << false << 0 << 3;
    QTest::newRow("exit 3, close refused") << 3 << false << true << false << 0 << 3;
    QTest::newRow("exit 3, script failed") << 3 << false << false << true << 0 << 3;
    QTest::newRow("exit 0, script failed") << 0 << false << false << true << 0 << 1;
    QTest::newRow("exit 0, close refused") << 0 << false << true << false << 0 << 0;
    QTest::newRow("exit 0, close agreed, script failed") << 0 << true << false << true << 0 << 1;
    QTest::newRow("exit 255") << 255 << false << false << false << 0 << 255;
    QTest::newRow("command line unusable") << 2 << false << false << false << 0 << 2;
    QTest::newRow("TERM") << -1 << false << false << false << 15 << 143;
    QTest::newRow("INT after exit 0") << 0 << false << false << false << 2 << 130;
    QTest::newRow("HUP after a close agreed") << -1 << true << false << false << 1 << 129;
    QTest::newRow("TERM, everything else too") << 4 << true << true << true << 15 << 143;
}

void TestExitStatus::codeOfProgramEnd()
{
    QFETCH(int, asked);
    sProgramEnd_t record;
    if (asked >= 0)
        record.codeAsked = asked;
    QFETCH(bool, closeAgreed);
    QFETCH(bool, closeRefused);
    QFETCH(bool, scriptFailed);
    QFETCH(int, signal);
    record.closeAgreed = closeAgreed;
    record.closeRefused = closeRefused;
    record.scriptFailed = scriptFailed;
    record.signal = signal;
    QTEST(Nublo::exitCodeOf(record), "code");
}

QTEST_GUILESS_MAIN(TestExitStatus)
#include "tst_exitstatus.moc"
