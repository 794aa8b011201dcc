// The three simulators in the real main window with a copy of their example
// project: messages a command raises stay in view after the command, and the
// core views stay readable at the program's default size.

#include "ProcWindowSupport.h"

#include "ModAsmFe/ModAsmFe.h"
#include "ModMsg/ModMsg.h"
#include "ModPrj/ModPrj.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCore.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSimCoreReg.h"
#include "ModProcessor/ProcCommon/ProcSimEdtNumeric.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCore.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6SimCoreReg.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QLabel>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using namespace nsProcWindowTest;
using namespace nsWindowTest;

namespace
{

/// The rows of a core view's register list: name label and value field.
QList<QPair<QLabel*, nsProc::ProcSimEdtNumeric*>> registerRows(Nublo* window)
{
    QList<QPair<QLabel*, nsProc::ProcSimEdtNumeric*>> rows;
    if (auto* core = window->findChild<nsXPBlze6::XPBlze6SimCore*>()) {
        const int bank = core->bank();
        for (int i = 0; i < 16; ++i)
            rows << qMakePair(core->regView()->row(bank, i).nameLabel, core->regView()->row(bank, i).value);
    } else if (auto* mico = window->findChild<nsLMico8v3x::LMico8v3xSimCore*>()) {
        for (int i = 0; mico->registers()->valueField(i); ++i)
            rows << qMakePair(mico->registers()->nameLabel(i), mico->registers()->valueField(i));
    }
    return rows;
}

nsProc::ProcSimEdtNumeric* pcField(Nublo* window)
{
    if (auto* core = window->findChild<nsXPBlze6::XPBlze6SimCore*>())
        return core->pcEditor();
    if (auto* mico = window->findChild<nsLMico8v3x::LMico8v3xSimCore*>())
        return mico->pcField();
    return nullptr;
}

/// Whether the line edit shows all of its text: QLineEdit keeps 2 pixels free
/// on either side of the text.
bool textFits(nsProc::ProcSimEdtNumeric* field)
{
    const QMargins m = field->textMargins() + field->contentsMargins();
    return field->fontMetrics().horizontalAdvance(field->text()) + 2 * 2 + m.left() + m.right() <= field->width();
}

} // namespace

class TestSimWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messageStaysAfterCommand_data();
    void messageStaysAfterCommand();
    void coreViewReadable_data();
    void coreViewReadable();
    void stopDuringFifoRun_data();
    void stopDuringFifoRun();

private:
    /// A copy of the example `name` in a folder of its own; with `program`
    /// given, that is its only source file. The project file, or empty.
    QString project(const QString& name, const QByteArray& program = QByteArray());
    bool trigger(Nublo* window, const QString& entry);

    QTemporaryDir configDir;
    QTemporaryDir work;
    int projects = 0;
};

void TestSimWindow::initTestCase()
{
    nsTestSupport::initApp(configDir.path());
    QVERIFY(work.isValid());
    hideGettingStarted();
}

QString TestSimWindow::project(const QString& name, const QByteArray& program)
{
    const QString folder = work.filePath(QStringLiteral("p%1").arg(++projects));
    return program.isEmpty() ? copyProcessorExample(folder, name) : copyProcessorExample(folder, name, program);
}

bool TestSimWindow::trigger(Nublo* window, const QString& entry)
{
    return triggerSimAction(window, entry);
}

void TestSimWindow::messageStaysAfterCommand_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");

    // Each command also adds a call-stack row, which brings the call-stack
    // view to the front of the dock the messages share.
    const QString overflow = QStringLiteral("Call stack overflow!");
    const QString prompt = QStringLiteral("An IO device was added to read. Please type in your value.");
    const QStringList run{QStringLiteral("Run...")};
    const QStringList nextLine{QStringLiteral("Next line")};
    const QStringList interrupt{QStringLiteral("Next instruction"), QStringLiteral("Interrupt"),
                                QStringLiteral("Next instruction")};
    QTest::newRow("PicoBlaze 6 overflow") << "pblaze6" << QByteArray("rec: CALL rec\n") << run << overflow;
    QTest::newRow("PicoBlaze 6 port prompt")
        << "pblaze6" << QByteArray("start: CALL rdsub\n JUMP start\nrdsub: RDPRT s0, 0x30\n RET\n") << nextLine
        << prompt;
    QTest::newRow("PicoBlaze 6 no vector") << "pblaze6" << QByteArray("INT ENABLE\nloop: JUMP loop\n") << interrupt
                                           << "No instruction at interrupt vector: 1023";
    QTest::newRow("PicoBlaze 3 overflow") << "pblaze3" << QByteArray("rec: CALL rec\n") << run << overflow;
    QTest::newRow("PicoBlaze 3 port prompt")
        << "pblaze3" << QByteArray("start: CALL rdsub\n JUMP start\nrdsub: RDPRT s0, 0x30\n RET\n") << nextLine
        << prompt;
    QTest::newRow("PicoBlaze 3 no vector") << "pblaze3" << QByteArray("INT ENABLE\nloop: JUMP loop\n") << interrupt
                                           << "No instruction at interrupt vector: 1023";
    QTest::newRow("Mico8 overflow") << "mico8" << QByteArray("isr: RETI\nrec: CALL rec\n") << run << overflow;
    QTest::newRow("Mico8 port prompt")
        << "mico8" << QByteArray("isr: RETI\nstart: CALL rdsub\n JUMP start\nrdsub: RDPRT r0, 0x1E\n RET\n")
        << nextLine << prompt;
}

void TestSimWindow::messageStaysAfterCommand()
{
    QFETCH(QString, example);
    QFETCH(QByteArray, program);
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    const QString file = project(example, program);
    QVERIFY(!file.isEmpty());

    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    QVERIFY(startSimulator(&window, file));
    for (const QString& entry : entries)
        QVERIFY2(trigger(&window, entry), qPrintable(entry));

    QVERIFY2(messageTexts(&window).contains(message), qPrintable(messageTexts(&window).join('\n')));
    // In front, where the user sees it.
    nsModMsg::ModMsg* msg = module<nsModMsg::ModMsg>(&window);
    QVERIFY(msg && msg->viewer()->isVisible());

    module<nsModPrj::ModPrj>(&window)->close();
    QVERIFY(window.close());
}

void TestSimWindow::coreViewReadable_data()
{
    QTest::addColumn<QString>("example");
    QTest::newRow("PicoBlaze 6") << "pblaze6";
    QTest::newRow("PicoBlaze 3") << "pblaze3";
    QTest::newRow("Mico8") << "mico8";
}

void TestSimWindow::coreViewReadable()
{
    QFETCH(QString, example);
    const QString file = project(example);
    QVERIFY(!file.isEmpty());

    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.resize(1280, 750);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(startSimulator(&window, file));
    QCoreApplication::processEvents();
    QCOMPARE(window.size(), QSize(1280, 750));

    const auto rows = registerRows(&window);
    QVERIFY(rows.size() >= 16);
    for (const auto& row : rows) {
        QVERIFY2(row.first->height() >= row.first->fontMetrics().height(), qPrintable(row.first->text()));
        QVERIFY2(row.second->height() >= row.second->fontMetrics().height(), qPrintable(row.first->text()));
    }
    // Rows follow one another without overlap.
    for (int i = 1; i < rows.size(); ++i)
        QVERIFY(rows[i].second->mapTo(&window, QPoint()).y()
                >= rows[i - 1].second->mapTo(&window, QPoint()).y() + rows[i - 1].second->height());

    for (const QString& base : {QStringLiteral("Dec"), QStringLiteral("Oct"), QStringLiteral("Hex")}) {
        trigger(&window, base);
        nsProc::ProcSimEdtNumeric* pc = pcField(&window);
        QVERIFY(pc);
        QVERIFY2(textFits(pc), qPrintable(base + ": " + pc->text()));
        for (const auto& row : rows)
            QVERIFY2(textFits(row.second), qPrintable(base + ": " + row.second->text()));
    }

    module<nsModPrj::ModPrj>(&window)->close();
    QVERIFY(window.close());
}

void TestSimWindow::stopDuringFifoRun_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<QByteArray>("program");
    // Writes without end to a port without a device: the panel adds a FIFO
    // for it, which takes every value.
    const QByteArray pblaze("start: WRPRT s0, 0x20\n ADD s0, 1\n JUMP start\n");
    QTest::newRow("PicoBlaze 6") << "pblaze6" << pblaze;
    QTest::newRow("PicoBlaze 3") << "pblaze3" << pblaze;
    QTest::newRow("Mico8") << "mico8" << QByteArray("isr: RETI\nstart: WRPRT r0, 20\n ADD r0, 1\n JUMP start\n");
}

void TestSimWindow::stopDuringFifoRun()
{
    // The user clicks "Run..." again a while into the run: the run lets the
    // window have its events, and the click stops it before one more
    // instruction. (How long the run works between two event turns is a
    // figure of bench/simio.sh.)
    QFETCH(QString, example);
    QFETCH(QByteArray, program);
    const QString file = project(example, program);
    QVERIFY(!file.isEmpty());
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    QVERIFY2(startSimulator(&window, file), qPrintable(messageTexts(&window).join('\n')));

    const qint64 clickAt = 600; // ms into the run
    QElapsedTimer clock;
    bool clicked = false;
    int writtenAtClick = -1;
    // Fires on every turn of the event loop the run lets happen; the click
    // waits, as a real one would, until the first turn after its moment.
    QTimer turns;
    turns.setTimerType(Qt::PreciseTimer);
    turns.setInterval(1);
    connect(&turns, &QTimer::timeout, this, [&] {
        if (!clicked && clock.elapsed() >= clickAt) {
            auto* fifo = window.findChild<nsProc::ProcSimIOFifo*>();
            writtenAtClick = fifo ? fifo->listEditor()->rdWrPtr() : -1;
            clicked = trigger(&window, QStringLiteral("Run..."));
        }
    });
    clock.start();
    turns.start();
    // Returns once the run has stopped; a run that the click does not stop
    // never returns, and QtTest's limit on a test function ends the test.
    const bool started = trigger(&window, QStringLiteral("Run..."));
    turns.stop();
    // The FIFO shows what the run wrote up to the stop.
    auto* fifo = window.findChild<nsProc::ProcSimIOFifo*>();
    const int written = fifo ? fifo->listEditor()->rdWrPtr() : 0;
    const QString access = fifo ? fifo->accessLabel()->text() : QString();
    module<nsModPrj::ModPrj>(&window)->close();
    QVERIFY(window.close());

    // The click came during the run, from one of its event turns.
    QVERIFY(started && clicked);
    // Not one instruction after the click.
    QCOMPARE(written, writtenAtClick);
    QVERIFY(written > 0);
    QCOMPARE(access, QStringLiteral("wr"));
}

QTEST_MAIN(TestSimWindow)
#include "tst_simwindow.moc"
