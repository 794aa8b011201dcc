// The project and source modules inside the real main window: the example
// project opens with its sources and is saved when the window closes.

#include "Nublo.h"

#include "ModPrj/ModPrj.h"
#include "ModSources/ModSources.h"
#include "TestSupport.h"
#include "WindowSupport.h"

#include <QtTest>

using namespace nsWindowTest;

// Takes one path through the real main window: copy the example project, open it, check its
// sources, close the window, then read back the file that closing wrote. The steps build on each
// other, so they stand in one test.
class TestPrjApp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exampleProjectInTheWindow();

private:
    QTemporaryDir configDir;
    QTemporaryDir work;
};

void TestPrjApp::initTestCase()
{
    nsTestSupport::initApp(configDir.path());
    QVERIFY(work.isValid());
}

void TestPrjApp::exampleProjectInTheWindow()
{
    // Work on a copy: closing the window saves the project.
    const QString folder = work.filePath("pblaze6");
    const QString file = copyExample(folder);
    QVERIFY(!file.isEmpty());

    auto* window = new Nublo(0, nullptr);
    auto* prj = module<nsModPrj::ModPrj>(window);
    auto* sources = module<nsModSources::ModSources>(window);
    QVERIFY(prj && sources);
    QVERIFY(prj->prjMngrPageWidget());

    QVERIFY(prj->open(file));
    QCOMPARE(prj->prjTitle(), QString("PicoBlaze 6 example"));
    QCOMPARE(sources->files(), (QStringList{folder + "/src/main.psm", folder + "/src/delay.psm"}));
    QVERIFY(!prj->prjMngrPageWidget());
    QCOMPARE(static_cast<ModSourcesHookIf*>(sources)->files().size(), 2);

    sources->addFile(folder + "/src/main.psm");
    QCOMPARE(sources->files().size(), 2);

    // With the file gone, reading it below can succeed only if closing the window wrote it anew.
    QFile::remove(file);
    QVERIFY(window->close());
    QVERIFY(!prj->isValid());
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<project version=\"3\">\n"
                             "    <PrjInfo>\n        <title>PicoBlaze 6 example</title>\n"));
    // A slash in a value becomes &#47; first, and XML then escapes the ampersand, so src/main.psm
    // is stored as src&amp;#47;main.psm. The colon between the two paths separates list entries.
    QVERIFY(bytes.contains("\n    <sources>\n        <srcFiles>src&amp;#47;main.psm:src&amp;#47;delay.psm</srcFiles>\n"
                           "    </sources>\n"));
    // close() leaves the window object alive, which is why prj could still be asked above.
    delete window;
}

QTEST_MAIN(TestPrjApp)
#include "tst_prjapp.moc"
