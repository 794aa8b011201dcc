// Settings pages whose module's settings change while the dialog shows them
// (a file added to the project by a question or a script, an assembly run's
// SET directives, "Online help"): each page shows the change at once and
// keeps what the user changed on it, so that applying loses neither.

#include "ModConfig/ModConfig.h"
#include "ModEditor/EditorConfig.h"
#include "ModEditor/EditorConfigPage.h"
#include "ModHlp/HlpConfig.h"
#include "ModHlp/HlpConfigPage.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xConfigWidget.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3ConfigWidget.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6ConfigWidget.h"
#include "ModSources/ModSources.h"
#include "ModSources/SourcesConfigPage.h"

#include "ConfigServices.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListView>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using nsModConfig::ModConfig;
using nsModSources::ModSources;
using nsModSources::SourcesConfigPage;

namespace
{
/// The settings dialog with the real "Sources" page of a project holding
/// a.psm and b.psm; c.psm and x.psm lie in the project folder too.
struct Rig : ConfigServices {
    Rig()
        : sources(nullptr)
        , config(nullptr)
    {
        wire(config);
        sources.ModMsgPluginIf::hook = &msg;
        sources.ModPrjPluginIf::hook = &prj;
        config.modRegisterPlugins({&sources, &config});

        for (const char* name : {"a.psm", "b.psm", "c.psm", "x.psm"}) {
            QFile file(path(name));
            file.open(QIODevice::WriteOnly);
            file.write("; source\n");
        }
        prj.filePath = path("p.nublo");
        prj.tree.setValue("sources/srcFiles", QStringList{"a.psm", "b.psm"});
        sources.prjOpen();
        sources.prjOpened();
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList paths(const QStringList& names) const
    {
        QStringList out;
        for (const QString& name : names)
            out << path(name);
        return out;
    }
    SourcesConfigPage* page() const { return sources.sourcesPage(); }
    QStringList rows() const
    {
        QStringList out;
        auto* model = qobject_cast<QStandardItemModel*>(page()->view()->model());
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->item(r)->text();
        return out;
    }
    void selectRow(int row) const { page()->view()->setCurrentIndex(page()->view()->model()->index(row, 0)); }

    QTemporaryDir dir;
    ModSources sources;
    ModConfig config;
};

/// What a processor's settings widget applies when the user has changed a
/// field (`edit`) and an assembly run then changes the record (`change`).
template <class Widget, class Record>
Record appliedAfterChange(const std::function<void(Widget&)>& edit, const std::function<void(Record&)>& change)
{
    Widget widget;
    Record record;
    widget.setConfig(&record);
    edit(widget);
    change(record);
    widget.updateConfig(&record);
    Record applied;
    widget.config(&applied);
    return applied;
}
} // namespace

class TestConfigFollow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void mergedList_data();
    void mergedList();
    void sourcesPageShowsFileAddedUnderIt_data();
    void sourcesPageShowsFileAddedUnderIt();
    void closedDialogIsNotTouched();
    void processorWidgetsFollowRecord();
    void editorAndHelpPagesFollowTheirValue();
};

void TestConfigFollow::initTestCase()
{
    nsTestSupport::initApp();
}

void TestConfigFollow::cleanup()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestConfigFollow::mergedList_data()
{
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("base");
    QTest::addColumn<QStringList>("now");
    QTest::addColumn<QStringList>("merged");
    QTest::newRow("untouched page takes the module's list and order")
        << QStringList{"a", "b"} << QStringList{"a", "b"} << QStringList{"b", "a", "x"} << QStringList{"b", "a", "x"};
    QTest::newRow("user's removal stays") << QStringList{"a"} << QStringList{"a", "b"} << QStringList{"a", "b", "x"}
                                          << QStringList{"a", "x"};
    QTest::newRow("user's order stays") << QStringList{"b", "a"} << QStringList{"a", "b"}
                                        << QStringList{"a", "b", "x"} << QStringList{"b", "a", "x"};
    QTest::newRow("entry gone from the module leaves") << QStringList{"b", "a", "c"} << QStringList{"a", "b", "c"}
                                                       << QStringList{"a", "c"} << QStringList{"a", "c"};
    QTest::newRow("added on both sides once") << QStringList{"a", "x"} << QStringList{"a"} << QStringList{"a", "x"}
                                              << QStringList{"a", "x"};
}

void TestConfigFollow::mergedList()
{
    QFETCH(QStringList, shown);
    QFETCH(QStringList, base);
    QFETCH(QStringList, now);
    QFETCH(QStringList, merged);
    QCOMPARE(nsModConfig::mergedList(shown, base, now), merged);
}

void TestConfigFollow::sourcesPageShowsFileAddedUnderIt_data()
{
    QTest::addColumn<QString>("edit"); // what the user did on the page first
    QTest::addColumn<bool>("byQuestion"); // else by the script call sources.addFile
    QTest::addColumn<QStringList>("shown");

    for (bool byQuestion : {true, false}) {
        const char* how = byQuestion ? "question" : "script";
        QTest::addRow("%s, page untouched", how) << "" << byQuestion << QStringList{"a.psm", "b.psm", "x.psm"};
        QTest::addRow("%s, b removed on the page", how)
            << "remove b" << byQuestion << QStringList{"a.psm", "x.psm"};
        QTest::addRow("%s, a moved down on the page", how)
            << "move a down" << byQuestion << QStringList{"b.psm", "a.psm", "x.psm"};
        QTest::addRow("%s, c added on the page", how)
            << "add c" << byQuestion << QStringList{"a.psm", "b.psm", "c.psm", "x.psm"};
        QTest::addRow("%s, x added on the page too", how)
            << "add x" << byQuestion << QStringList{"a.psm", "b.psm", "x.psm"};
    }
}

void TestConfigFollow::sourcesPageShowsFileAddedUnderIt()
{
    QFETCH(QString, edit);
    QFETCH(bool, byQuestion);
    QFETCH(QStringList, shown);

    Rig rig;
    ScriptedDialogs dialogs;
    rig.config.openDialog(QStringLiteral("Sources"));
    QVERIFY(rig.page());
    QCOMPARE(rig.rows(), (QStringList{"a.psm", "b.psm"}));

    if (edit == "remove b") {
        rig.selectRow(1);
        rig.page()->removeFile();
    } else if (edit == "move a down") {
        rig.selectRow(0);
        rig.page()->moveDown();
    } else if (edit.startsWith("add ")) {
        dialogs.pathLists.enqueue({rig.path(edit.mid(4) + ".psm")});
        rig.page()->addFile();
    }

    if (byQuestion) {
        dialogs.boxResults.enqueue(QMessageBox::Yes);
        QVERIFY(rig.sources.chkProjectMembership(rig.path("x.psm")));
    } else {
        QVERIFY(rig.sources.addFile(rig.path("x.psm")));
    }
    QCOMPARE(rig.sources.files().last(), rig.path("x.psm"));

    // The page shows the file at once, beside what the user did there.
    QCOMPARE(rig.rows(), shown);
    QVERIFY(rig.page()->view()->currentIndex().isValid());

    // Applied, both are in the project.
    rig.config.closeDialog(true);
    QVERIFY(!rig.config.dialogWidget());
    QCOMPARE(rig.sources.files(), rig.paths(shown));
}

void TestConfigFollow::closedDialogIsNotTouched()
{
    Rig rig;
    rig.config.openDialog(QStringLiteral("Sources"));
    rig.config.closeDialog(false);
    QVERIFY(!rig.page());
    QVERIFY(rig.sources.addFile(rig.path("x.psm")));
    QCOMPARE(rig.sources.files(), rig.paths({"a.psm", "b.psm", "x.psm"}));

    // Opened again, the page shows the list as it is now.
    rig.config.openDialog(QStringLiteral("Sources"));
    QCOMPARE(rig.rows(), (QStringList{"a.psm", "b.psm", "x.psm"}));
    rig.config.closeDialog(false);
}

void TestConfigFollow::processorWidgetsFollowRecord()
{
    // PicoBlaze 6: the user has set the clock; a run's SET directives change
    // the scratch pad, the vector and the clock.
    {
        nsXPBlze6::XPBlze6ConfigWidget widget;
        nsXPBlze6::XPBlze6Config record;
        widget.setConfig(&record);
        widget.clkFreqBox()->setValue(33.33);
        record.scrpdSize = 128;
        record.intVectorAddr = 5;
        record.clkFreq = 10000000;
        widget.updateConfig(&record);
        QCOMPARE(widget.scrpdSizeBox()->currentText(), QStringLiteral("128"));
        QCOMPARE(widget.intVectorBox()->value(), 5);
        QCOMPARE(widget.clkFreqBox()->value(), 33.33);

        // The next change of the record: the user's clock still stands.
        record.intVectorAddr = 7;
        widget.updateConfig(&record);
        nsXPBlze6::XPBlze6Config applied;
        widget.config(&applied);
        QCOMPARE(applied.intVectorAddr, 7);
        QCOMPARE(applied.scrpdSize, 128);
        QCOMPARE(applied.clkFreq, 33330000.0);

        // "Set page default values" is the user's choice too.
        widget.setDefaultConfig();
        record.intVectorAddr = 9;
        widget.updateConfig(&record);
        QCOMPARE(widget.intVectorBox()->value(), nsXPBlze6::XPBlze6Config().intVectorAddr);
    }
    // PicoBlaze 3: the clock follows, the page size the user set stays.
    const auto blaze3 = appliedAfterChange<nsXPBlze3::XPBlze3ConfigWidget, nsXPBlze3::XPBlze3Config>(
        [](nsXPBlze3::XPBlze3ConfigWidget& w) { w.pageSizeBox()->setValue(512); },
        [](nsXPBlze3::XPBlze3Config& r) { r.clkFreq = 12000000; });
    QCOMPARE(blaze3.clkFreq, 12000000.0);
    QCOMPARE(blaze3.pageSize, 512);
    // Mico8: the register count and the clock cycles follow; the clock the
    // user typed stays.
    const auto mico8 = appliedAfterChange<nsLMico8v3x::LMico8v3xConfigWidget, nsLMico8v3x::LMico8v3xConfig>(
        [](nsLMico8v3x::LMico8v3xConfigWidget& w) {
            w.findChild<QDoubleSpinBox*>(QStringLiteral("clkFreq"))->setValue(20.0);
        },
        [](nsLMico8v3x::LMico8v3xConfig& r) {
            r.regCount = 16;
            r.instrClkCnt = 4;
            r.clkFreq = 50000000;
        });
    QCOMPARE(mico8.regCount, 16);
    QCOMPARE(mico8.instrClkCnt, 4);
    QCOMPARE(mico8.clkFreq, 20000000.0);
}

void TestConfigFollow::editorAndHelpPagesFollowTheirValue()
{
    // The editor's tab indent, set by an assembly run's SET directive.
    nsModEditor::EditorConfigPage editorPage;
    nsModEditor::EditorConfig editorRecord;
    editorRecord.tabIndent = 4;
    editorPage.setConfig(&editorRecord);
    editorRecord.tabIndent = 8;
    editorPage.updateConfig(&editorRecord);
    editorRecord.tabIndent = 2;
    nsModEditor::EditorConfig applied;
    editorPage.config(&applied);
    QCOMPARE(applied.tabIndent, 8);
    // Once the user has set one, it stays.
    editorPage.setDefaultConfig();
    editorPage.updateConfig(&editorRecord);
    editorPage.config(&applied);
    QCOMPARE(applied.tabIndent, nsModEditor::EditorConfig().tabIndent);

    // The help index shown again by "Online help".
    nsModHlp::HlpConfigPage helpPage(nullptr);
    nsModHlp::HlpConfig helpRecord;
    helpRecord.hlpIndexLocation = nsModHlp::HlpConfig::eHlpIndexLocationDisabled;
    helpPage.setConfig(&helpRecord);
    helpRecord.hlpIndexLocation = nsModHlp::HlpConfig::eHlpIndexLocationRight;
    helpPage.updateConfig(&helpRecord);
    nsModHlp::HlpConfig helpApplied;
    helpPage.config(&helpApplied);
    QCOMPARE(helpApplied.hlpIndexLocation, nsModHlp::HlpConfig::eHlpIndexLocationRight);
    // A location the user chose stays.
    helpPage.locationBox()->setCurrentIndex(
        helpPage.locationBox()->findData(int(nsModHlp::HlpConfig::eHlpIndexLocationLeft)));
    helpRecord.hlpIndexLocation = nsModHlp::HlpConfig::eHlpIndexLocationDisabled;
    helpPage.updateConfig(&helpRecord);
    helpPage.config(&helpApplied);
    QCOMPARE(helpApplied.hlpIndexLocation, nsModHlp::HlpConfig::eHlpIndexLocationLeft);
}

QTEST_MAIN(TestConfigFollow)
#include "tst_configfollow.moc"
