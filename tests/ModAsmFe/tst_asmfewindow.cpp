// "Run assembler" in the real main window with a copy of the example project:
// the message view shows the run's tree of stage groups.

#include "Nublo.h"

#include "ModMsg/ModMsg.h"
#include "ModMsg/MsgViewer.h"
#include "ModPrj/ModPrj.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "WindowSupport.h"

#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace nsWindowTest;

namespace
{

/// One line per row: indentation by depth, then the text.
void collect(QTreeWidgetItem* item, int depth, QStringList* rows)
{
    for (int i = 0; i < item->childCount(); ++i) {
        *rows << QString(depth * 2, QLatin1Char(' ')) + item->child(i)->text(0);
        collect(item->child(i), depth + 1, rows);
    }
}

} // namespace

class TestAsmFeWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }
    void runAssemblerWithoutProcessor();
};

void TestAsmFeWindow::runAssemblerWithoutProcessor()
{
    QTemporaryDir work;
    const QString file = copyExample(work.path());
    QVERIFY(!file.isEmpty());
    // The example names its processor; this run is about a project without one.
    QFile prjFile(file);
    QVERIFY(prjFile.open(QIODevice::ReadOnly));
    QByteArray prjText = prjFile.readAll();
    prjFile.close();
    prjText.replace("Xilinx PicoBlaze 6", "Unset");
    QVERIFY(prjFile.setPermissions(prjFile.permissions() | QFileDevice::WriteOwner) && prjFile.open(QIODevice::WriteOnly));
    prjFile.write(prjText);
    prjFile.close();

    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* msg = module<nsModMsg::ModMsg>(&window);
    QVERIFY(prj && msg);
    QVERIFY(prj->open(file));
    QAction* run = menuAction(&window, QStringLiteral("Assembler"), QStringLiteral("Run assembler"));
    QVERIFY(run && run->isEnabled());
    run->trigger();

    QStringList rows;
    collect(msg->viewer()->invisibleRootItem(), 0, &rows);
    const QString main = work.path() + QStringLiteral("/src/main.psm");
    const QString delay = work.path() + QStringLiteral("/src/delay.psm");
    const QStringList expected{
        "Assembling...",
        "  Parsing files...",
        "    Parsing file 1: " + main,
        "    Parsing file 2: " + delay,
        "    Done",
        "  Check SET directives...",
        "    Done",
        "  Check Label directives...",
        "    Done",
        "  Check ORG directives...",
        "    Done",
        "  Check EQU directives...",
        "    Done",
        "  No assembler backend registerd. Please select a processor.",
        "  Failure",
    };
    QCOMPARE(rows, expected);
    // Without a processor the write buttons stay disabled.
    QVERIFY(run->isEnabled());
    QVERIFY(!menuAction(&window, QStringLiteral("Assembler"), QStringLiteral("Write output files button 1"))
                 ->isEnabled());
    QVERIFY(window.close());
}

QTEST_MAIN(TestAsmFeWindow)
#include "tst_asmfewindow.moc"
