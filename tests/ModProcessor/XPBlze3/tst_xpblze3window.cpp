// The PicoBlaze 3 in the real main window: chosen on the "Processor" page of
// a project that had another processor, it shows its defaults and the project
// then holds its two keys next to the keys already there.

#include "../ProcWindowSupport.h"

#include "ModConfig/ModConfig.h"
#include "ModPrj/ModPrj.h"
#include "ModProcessor/ModProcessor.h"
#include "ModProcessor/ProcList.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3ConfigWidget.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QtTest>

using namespace nsProcWindowTest;
using namespace nsWindowTest;

// Drives the whole window through one path: prepare a project file, open it, choose the processor
// in the configuration dialog, accept, save, and read the file back.
class TestXPBlze3Window : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chosenOnTheProcessorPage();

private:
    // Both directories are members, so they last as long as the test object and are removed with
    // it.
    QTemporaryDir configDir;
    QTemporaryDir work;
};

void TestXPBlze3Window::initTestCase()
{
    nsTestSupport::initApp(configDir.path());
    QVERIFY(work.isValid());
}

void TestXPBlze3Window::chosenOnTheProcessorPage()
{
    // The PicoBlaze 6 example with a PicoBlaze 6 key of its own.
    const QString folder = work.filePath("prj");
    QVERIFY(copyExampleFiles(folder, {"src/main.psm", "src/delay.psm"}));
    QByteArray text = readAll(nsTestSupport::sourceDir() + "/examples/pblaze6/pblaze6.nublo");
    // Puts a section of another processor before the closing tag. Its value 16 is looked for again
    // after saving.
    text.replace("</project>", "    <XPBlze6>\n        <intVectorAddr>16</intVectorAddr>\n    </XPBlze6>\n</project>");
    const QString file = folder + "/prj.nublo";
    {
        // The inner block closes the file, and so writes it out in full, before the window opens
        // it.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    // Created before the window and so destroyed after it.
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* config = module<nsModConfig::ModConfig>(&window);
    auto* proc = module<nsModProcessor::ModProcessor>(&window);
    QVERIFY(prj && config && proc);
    QVERIFY(prj->open(file));

    config->openDialog();
    QWidget* dialog = config->dialogWidget();
    QVERIFY(dialog);
    QVERIFY(config->selectDialogPageByTitle("Processor"));
    QComboBox* selector = processorSelector(dialog);
    QVERIFY(selector);
    const int index = selector->findText("Xilinx PicoBlaze 3");
    // findText() gives -1 for a missing entry. Index 0 is ruled out too, because another entry has
    // to come first.
    QVERIFY(index > 0);
    // After the PicoBlaze 6, when that is offered.
    const int pb6 = selector->findText("Xilinx PicoBlaze 6");
    // Without a PicoBlaze 6 entry pb6 is -1 and the order is not checked. Otherwise the two must
    // be neighbours.
    QVERIFY(pb6 < 0 || pb6 == index - 1);
    selector->setCurrentIndex(index);

    auto* widget = dialog->findChild<nsXPBlze3::XPBlze3ConfigWidget*>();
    QVERIFY(widget);
    // Keeps handling events until the page shows, since this need not happen within the selection
    // call.
    QTRY_VERIFY(widget->isVisible());
    // Formatted with the current locale, as the decimal sign may be a point or a comma. The box
    // shows 80.00 for a stored 80000000.
    QCOMPARE(widget->clkFreqBox()->text(), QLocale().toString(80.0, 'f', 2));
    QCOMPARE(widget->pageSizeBox()->value(), 1024);

    config->closeDialog(true);
    // The dialog may go away later than the call returns, so this waits before the active
    // processor is looked at.
    QTRY_VERIFY(!config->dialogWidget());
    auto* active = dynamic_cast<nsXPBlze3::XPBlze3*>(proc->activeProcessor());
    QVERIFY(active);
    QCOMPARE(active->clkFreq, 80000000.0);
    QCOMPARE(active->pageSize, 1024);

    prj->savePrjCfg();
    const QByteArray saved = readAll(file);
    QVERIFY2(saved.contains("<processor>Xilinx PicoBlaze 3</processor>"), saved.constData());
    // Compares with line breaks and indents, so it also fixes the nesting: pageSize lies inside
    // memMap, clkFreq directly below XPBlze3.
    QVERIFY2(saved.contains("<XPBlze3>\n        <clkFreq>80000000</clkFreq>\n        <memMap>\n            "
                            "<pageSize>1024</pageSize>\n        </memMap>\n    </XPBlze3>"),
             saved.constData());
    // Choosing another processor must keep the foreign key in the project. On failure the whole
    // saved text is printed.
    QVERIFY2(saved.contains("<intVectorAddr>16</intVectorAddr>"), saved.constData());
    prj->close();
    // The exit passes free what the modules made.
    QVERIFY(window.close());
}

QTEST_MAIN(TestXPBlze3Window)
#include "tst_xpblze3window.moc"
