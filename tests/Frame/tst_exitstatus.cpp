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

QTEST_GUILESS_MAIN(TestExitStatus)
#include "tst_exitstatus.moc"
