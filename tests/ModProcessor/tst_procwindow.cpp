// The processor module in the real main window with the example project:
// the project's choice survives opening and saving, and the "Processor" page
// of the settings dialog follows the project.

#include "ProcWindowSupport.h"

#include "ModConfig/ModConfig.h"
#include "ModPrj/ModPrj.h"
#include "ModProcessor/ModProcessor.h"
#include "ModProcessor/ProcList.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace nsProcWindowTest;
using namespace nsWindowTest;

namespace
{

bool pageEnabled(QWidget* dialog, const QString& title)
{
    auto* pageList = dialog->findChild<QListWidget*>();
    for (int i = 0; pageList && i < pageList->count(); ++i) {
        if (pageList->item(i)->text() == title)
            return pageList->item(i)->flags() & Qt::ItemIsEnabled;
    }
    return false;
}

void cancelDialog(nsModConfig::ModConfig* config)
{
    if (QPushButton* cancel = cancelButton(config->dialogWidget()))
        QTest::mouseClick(cancel, Qt::LeftButton);
}

} // namespace

class TestProcWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void projectChoiceAndPage();

private:
    QTemporaryDir configDir;
    QTemporaryDir work;
};

void TestProcWindow::initTestCase()
{
    nsTestSupport::initApp(configDir.path());
    QVERIFY(work.isValid());
}

void TestProcWindow::projectChoiceAndPage()
{
    const QString file = copyExample(work.filePath("proc"));
    QVERIFY(!file.isEmpty());
    const QString picoBlaze6 = QStringLiteral("Xilinx PicoBlaze 6");
    QVERIFY(readAll(file).contains("<processor>Xilinx PicoBlaze 6</processor>"));

    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* config = module<nsModConfig::ModConfig>(&window);
    auto* proc = module<nsModProcessor::ModProcessor>(&window);
    QVERIFY(prj && config && proc);

    // Without a project the page is there but cannot be chosen.
    config->openDialog();
    QVERIFY(config->dialogWidget());
    QVERIFY(!pageEnabled(config->dialogWidget(), "Processor"));
    cancelDialog(config);
    QTRY_VERIFY(!config->dialogWidget());

    QVERIFY(prj->open(file));
    QCOMPARE(proc->processor, picoBlaze6);
    // Active exactly when the program has that processor.
    nsModProcessor::ProcPluginIf* expected = proc->processorList()->interface(picoBlaze6);
    QCOMPARE(proc->activeProcessor(), expected);

    config->openDialog();
    QWidget* dialog = config->dialogWidget();
    QVERIFY(dialog);
    QVERIFY(pageEnabled(dialog, "Processor"));
    QVERIFY(config->selectDialogPageByTitle("Processor"));
    QComboBox* selector = processorSelector(dialog);
    QVERIFY(selector);
    QStringList entries{"Unset"};
    for (nsModProcessor::ProcPluginIf* p : proc->processorList()->plugins())
        entries << p->processorName();
    QStringList shown;
    for (int i = 0; i < selector->count(); ++i)
        shown << selector->itemText(i);
    QCOMPARE(shown, entries);
    QCOMPARE(selector->currentText(), expected ? picoBlaze6 : QString("Unset"));
    cancelDialog(config);
    QTRY_VERIFY(!config->dialogWidget());
    QCOMPARE(proc->processor, picoBlaze6);

    // Saving keeps the project's choice, also one the program does not know.
    prj->savePrjCfg();
    QVERIFY2(readAll(file).contains("<processor>Xilinx PicoBlaze 6</processor>"), readAll(file).constData());

    prj->close();
    QVERIFY(!proc->activeProcessor());
    QVERIFY(proc->processor.isEmpty());
    QVERIFY(readAll(file).contains("<processor>Xilinx PicoBlaze 6</processor>"));
    // The exit passes free what the modules made.
    QVERIFY(window.close());
}

QTEST_MAIN(TestProcWindow)
#include "tst_procwindow.moc"
