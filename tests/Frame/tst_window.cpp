// The whole main window as a new user meets it: its size, its menus and the
// settings dialog after a project came and went.

#include "Nublo.h"

#include "ModConfig/ModConfig.h"
#include "ModMsg/ModMsg.h"
#include "ModPrj/ModPrj.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "WindowSupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace nsWindowTest;

namespace
{

// Gives true only if the file opened and write() took the whole array; a failed open or a short
// write gives false, so the caller's QVERIFY ends the test before it uses a partial file. The
// QFile closes on return, so the bytes are written out before anyone else opens the path.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitsTheSmallestWindow();
    void noSeparatorsInARow();
    void settingsApplyAfterProjectWithoutInformation();

private:
    QTemporaryDir configDir;
    QTemporaryDir work;
};

void TestWindow::initTestCase()
{
    nsTestSupport::initApp(configDir.path());
    QVERIFY(work.isValid());
}

void TestWindow::fitsTheSmallestWindow()
{
    // 800 by 600 is the smallest window size the settings allow.
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    QVERIFY(module<nsModPrj::ModPrj>(&window)->prjMngrPageWidget());
    window.resize(800, 600);
    // Layout requests arrive as posted events. Handling them here lets contents that need more
    // than 600 push the window up before it is measured.
    QCoreApplication::processEvents();
    QVERIFY2(window.minimumSizeHint().height() <= 600, qPrintable(QString::number(window.minimumSizeHint().height())));
    QCOMPARE(window.height(), 600);
    QCOMPARE(window.width(), 800);

    // The settings dialog in the centre must fit as well.
    module<nsModConfig::ModConfig>(&window)->openDialog();
    QCoreApplication::processEvents();
    // Asked for again, because opening the dialog may have made the window grow; the second
    // request shows whether 600 can still be had.
    window.resize(800, 600);
    QCoreApplication::processEvents();
    QVERIFY2(window.minimumSizeHint().height() <= 600, qPrintable(QString::number(window.minimumSizeHint().height())));
    QCOMPARE(window.height(), 600);
    QVERIFY(window.close());
}

void TestWindow::noSeparatorsInARow()
{
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    for (QAction* entry : window.menuBar()->actions()) {
        QMenu* m = entry->menu();
        // A menu-bar entry may be a plain action without a menu, which has nothing to check.
        if (!m)
            continue;
        // Starts afresh for each menu, so a separator ending one menu and one opening the next are
        // no pair. Within a menu, "A | | B" fails at the second separator. Hidden actions count
        // too.
        bool lastWasSeparator = false;
        for (QAction* action : m->actions()) {
            QVERIFY2(!(lastWasSeparator && action->isSeparator()),
                     qPrintable(plainText(entry->text()) + ": two separators before " + plainText(action->text())));
            lastWasSeparator = action->isSeparator();
        }
    }
    // Makes sure that the menu bar was filled; with no menus at all the loop above would pass
    // without checking anything.
    QVERIFY(menu(&window, "File"));
    QVERIFY(window.close());
}

void TestWindow::settingsApplyAfterProjectWithoutInformation()
{
    // A project file without project information, opened and closed.
    const QString file = work.filePath("bare.nublo");
    // Well-formed XML with a single unknown element, so opening must succeed and leave the title
    // empty.
    QVERIFY(writeFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<project version=\"3\">\n    <other>x</other>\n</project>\n"));
    ScriptedDialogs dialogs;
    Nublo window(0, nullptr);
    window.show();
    auto* prj = module<nsModPrj::ModPrj>(&window);
    auto* config = module<nsModConfig::ModConfig>(&window);
    QVERIFY(prj && config);
    QVERIFY(prj->open(file));
    QVERIFY(prj->prjTitle().isEmpty());
    QVERIFY(prj->closePrj());

    // "Apply and close" without a project: the disabled "Info" page stops nothing.
    config->openDialog();
    QWidget* dialog = config->dialogWidget();
    QVERIFY(dialog);
    QPushButton* apply = button(dialog, "Apply and close");
    QVERIFY(apply);
    apply->click();
    // The dialog need not be gone when click() returns, so this keeps the event loop running until
    // it is or the wait times out. closeDialog() further down is checked without waiting.
    QTRY_VERIFY(!config->dialogWidget());
    QVERIFY2(!messageTexts(&window).contains("Invalid configuration."), qPrintable(messageTexts(&window).join("\n")));

    // The Info page without a project shows the defaults.
    config->openDialog();
    auto* titleEdit = config->dialogWidget()->findChild<QLineEdit*>("titleEdit");
    QVERIFY(titleEdit);
    QCOMPARE(titleEdit->text(), QString("Untitled"));
    config->closeDialog(true);
    QVERIFY(!config->dialogWidget());
    QVERIFY(!messageTexts(&window).contains("Invalid configuration."));
    QVERIFY(window.close());
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
