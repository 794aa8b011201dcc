// The help module in the real main window: the first start, message help
// links and the help of the settings dialog, as a user meets them.

#include "Nublo.h"
#include "ModConfig/ModConfig.h"
#include "ModEditor/EditorWidget.h"
#include "ModEditor/ModEditor.h"
#include "ModGui/ModGuiIf.h"
#include "ModHlp/HlpIndexWidget.h"
#include "ModHlp/HlpWidget.h"
#include "ModHlp/ModHlp.h"
#include "ModMsg/ModMsg.h"
#include "ModPrj/ModPrj.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"
#include "WindowSupport.h"

#include <QMenuBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using nsModHlp::HlpWidget;
using nsModHlp::ModHlp;
using namespace nsWindowTest;

namespace
{
// Climbs the parent chain because a QTabWidget keeps its pages in an inner stacked widget, so a
// page's direct parent isn't the tab widget itself. The nearest tab widget decides: if page is
// nested deeper inside one of its tabs, indexOf() gives -1 and the text is empty, the same result
// as with no tab widget above it.
QString tabText(QWidget* page)
{
    for (QWidget* p = page->parentWidget(); p; p = p->parentWidget())
        if (QTabWidget* tabs = qobject_cast<QTabWidget*>(p))
            return tabs->tabText(tabs->indexOf(page));
    return QString();
}

} // namespace

// Both tests build a window of their own on the directory handed to initApp(). Qt Test runs the
// slots in the order they are declared, so firstStartAndMessageLinks() has to stay ahead of
// settingsDialogHelp() to get the first window.
class TstHlpFrame : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir configDir;
    QTemporaryDir work;

private slots:
    void initTestCase() { nsTestSupport::initApp(configDir.path()); }

    void firstStartAndMessageLinks()
    {
        // Locals are destroyed in reverse order, so this object, declared ahead of the window,
        // stays alive until the window is gone.
        ScriptedDialogs dialogs;
        Nublo window(0, nullptr);
        window.show();
        ModHlp* hlp = module<ModHlp>(&window);
        auto* gui = module<ModGuiHookIf>(&window);
        QVERIFY(hlp && gui);
        QVERIFY(gui->hasWidget(ModGuiHookIf::eLocationDockRight, hlp->indexWidget()));
        QVERIFY(hlp->indexWidget()->isVisible());
        QCOMPARE(hlp->helpPages().size(), 1);
        HlpWidget* page = hlp->helpPages().first();
        QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationCenter), page);
        // The title is polled because the page loads while the event loop runs.
        QTRY_COMPARE(tabText(page), QStringLiteral("Getting started"));

        // A message's help link opens in the help page in front, once.
        auto* msg = module<nsModMsg::ModMsg>(&window);
        const QUrl link(QStringLiteral("pageid://asmFeMessages#errOcUnsupported"));
        // Calling the slot by name needs no access to it from here. The result is false when no
        // method fits the name and argument. In the same thread the call runs at once, so the page
        // count below is already up to date.
        QVERIFY(QMetaObject::invokeMethod(msg, "showHlpUrl", Q_ARG(QUrl, link)));
        QVERIFY(QMetaObject::invokeMethod(msg, "showHlpUrl", Q_ARG(QUrl, link)));
        QCOMPARE(hlp->helpPages().size(), 1);
        QTRY_COMPARE(tabText(page), QStringLiteral("Assembler messages"));

        // With a source in front a new help page opens.
        const QString file = copyExample(work.filePath("links"));
        QVERIFY(module<nsModPrj::ModPrj>(&window)->open(file));
        auto* editor = module<nsModEditor::ModEditor>(&window);
        // The path is rebuilt from the name of the folder that holds the project file, so the
        // source opened lies in the src folder of the copy just made.
        QVERIFY(editor->openFile(work.filePath(QStringLiteral("%1/src/main.psm").arg(QFileInfo(file).dir().dirName()))));
        QVERIFY(!editor->editorWidgets().isEmpty());
        // With the editor in front there is no front help page to reuse, so the next link has to
        // add a second one, at index 1.
        gui->setCurrentWidget(editor->editorWidgets().first());
        QVERIFY(QMetaObject::invokeMethod(msg, "showHlpUrl", Q_ARG(QUrl, QUrl(QStringLiteral("pageid://about")))));
        QCOMPARE(hlp->helpPages().size(), 2);
        QCOMPARE(gui->currentWidget(ModGuiHookIf::eLocationCenter), hlp->helpPages().at(1));
        QVERIFY(window.close());
    }

    void settingsDialogHelp()
    {
        ScriptedDialogs dialogs;
        Nublo window(0, nullptr);
        window.show();
        ModHlp* hlp = module<ModHlp>(&window);
        auto* gui = module<ModGuiHookIf>(&window);
        auto* config = module<nsModConfig::ModConfig>(&window);
        const QString file = copyExample(work.filePath("dialog"));
        QVERIFY(module<nsModPrj::ModPrj>(&window)->open(file));
        auto* editor = module<nsModEditor::ModEditor>(&window);
        QVERIFY(editor->openFile(work.filePath(QStringLiteral("%1/src/main.psm").arg(QFileInfo(file).dir().dirName()))));
        QVERIFY(!editor->editorWidgets().isEmpty());

        menuAction(&window, QStringLiteral("Configuration"), QStringLiteral("Configure..."))->trigger();
        QWidget* dialog = config->dialogWidget();
        QVERIFY(dialog);
        HlpWidget* view = hlp->dialogHelpView(dialog);
        QVERIFY(view);
        QTRY_VERIFY(view->isVisible());
        // QUrl lower-cases the host, hence the spelling. Only the prefix is compared, as the test
        // doesn't choose which settings page comes up first.
        QVERIFY(view->currentUrl().toString().startsWith(QStringLiteral("pageid://configpage")));
        QVERIFY(!hlp->helpPages().contains(view));

        // The help view follows its dialog: it hides when another centre widget comes to the front
        // and returns with the dialog.
        gui->setCurrentWidget(editor->editorWidgets().first());
        QTRY_VERIFY(!view->isVisible());
        gui->setCurrentWidget(dialog);
        QTRY_VERIFY(view->isVisible());

        QVERIFY(config->selectDialogPageByTitle(QStringLiteral("Help")));
        QTRY_COMPARE(view->currentUrl().toString(), QStringLiteral("pageid://configpagehelp"));
        // The same pointer shows that changing the settings page reloads the existing view and
        // doesn't create another.
        QCOMPARE(hlp->dialogHelpView(dialog), view);
        config->closeDialog(false);
        QVERIFY(!hlp->dialogHelpView(dialog));
        QVERIFY(window.close());
    }
};

QTEST_MAIN(TstHlpFrame)
#include "tst_hlpframe.moc"
