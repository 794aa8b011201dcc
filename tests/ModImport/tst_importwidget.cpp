#include "FakeMsg.h"
#include "ImportTestSupport.h"
#include "ModImport/ImportEditorWidget.h"
#include "ModImport/ImportWidget.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using nsModImport::ImportEditorWidget;
using nsModImport::ImportWidget;

namespace
{
const char* const kFilter = "Xilinx PicoBlaze 6 (KCPSM6 syntax)";
const char* const kConvertError = "Can not convert line. Please convert manually";
} // namespace

/// The page with its parts, reached by object name and caption.
struct Page {
    ImportWidget widget;
    FakeMsg msg;

    Page() { msg.registerPlugin(static_cast<ModMsgPluginIf*>(&widget)); }

    QPushButton* button(const QString& text)
    {
        for (QPushButton* b : widget.findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    QPushButton* restart() { return button(QStringLiteral("&Restart")); }
    QPushButton* convertLine() { return button(QStringLiteral("&Convert line")); }
    QPushButton* convertAll() { return button(QStringLiteral("Convert &all")); }
    QPushButton* useFile() { return button(QStringLiteral("Use converted file")); }
    QPushButton* openButton() { return widget.findChild<QPushButton*>(QStringLiteral("buttonOpenFile")); }
    QComboBox* filters() { return widget.findChild<QComboBox*>(QStringLiteral("importFilterChoice")); }
    QLabel* descr() { return widget.findChild<QLabel*>(QStringLiteral("importFilterDescr")); }
    QLineEdit* path() { return widget.findChild<QLineEdit*>(QStringLiteral("importSrcPath")); }
    ImportEditorWidget* src() { return widget.findChild<ImportEditorWidget*>(QStringLiteral("importSrcEditor")); }
    ImportEditorWidget* dst() { return widget.findChild<ImportEditorWidget*>(QStringLiteral("importDstEditor")); }

    bool convertEnabledConsistently()
    {
        return restart()->isEnabled() == convertLine()->isEnabled()
            && restart()->isEnabled() == convertAll()->isEnabled();
    }
};

class TstImportWidget : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString writeFile(const QString& name, const QByteArray& content)
    {
        return nsTestSupport::writeFile(m_dir.filePath(name), content);
    }

private slots:
    void initTestCase()
    {
        nsTestSupport::initApp();
        QVERIFY(m_dir.isValid());
    }

    void builtPage()
    {
        Page page;
        QCOMPARE(page.filters()->itemText(0), QStringLiteral("Please select an import filter"));
        QVERIFY(page.filters()->findText(QLatin1String(kFilter)) > 0);
        QCOMPARE(page.filters()->currentIndex(), 0);
        QVERIFY(page.descr()->text().isEmpty());
        QVERIFY(page.convertEnabledConsistently());
        QVERIFY(!page.restart()->isEnabled());
        QVERIFY(!page.useFile()->isEnabled());
        QCOMPARE(page.src()->tabIndent(), 4);
        QCOMPARE(page.dst()->tabIndent(), 4);
        QVERIFY(page.src()->isReadOnly());
        QVERIFY(!page.dst()->isReadOnly());
        QVERIFY(page.widget.findChild<QLabel*>(QStringLiteral("pageTitle")));

        page.widget.findChild<QSpinBox*>(QStringLiteral("importDstTabIndent"))->setValue(8);
        QCOMPARE(page.dst()->tabIndent(), 8);
        QCOMPARE(page.src()->tabIndent(), 4);
    }

    void buttonStates_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("withFilter");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("no filter") << QByteArray("LOAD s0, 01\n") << false << false;
        QTest::newRow("empty file") << QByteArray() << true << false;
        QTest::newRow("one line end") << QByteArray("\n") << true << true;
        QTest::newRow("text") << QByteArray("LOAD s0, 01") << true << true;
    }

    void buttonStates()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, withFilter);
        Page page;
        if (withFilter)
            page.widget.setImportFilter(QLatin1String(kFilter));
        page.widget.openFile(writeFile(QStringLiteral("states.psm"), content));
        QVERIFY(page.convertEnabledConsistently());
        QTEST(page.convertLine()->isEnabled(), "enabled");
        QVERIFY(!page.useFile()->isEnabled());
    }

    void choosingFilterAndPromptAgain()
    {
        Page page;
        page.widget.openFile(writeFile(QStringLiteral("choose.psm"), "INPUT s0, 01\n"));
        QVERIFY(!page.convertLine()->isEnabled());
        page.widget.setImportFilter(QLatin1String(kFilter));
        QVERIFY(page.convertLine()->isEnabled());
        QVERIFY(page.descr()->text().startsWith(QLatin1String("Converts PicoBlaze 6 sources")));

        page.convertLine()->click();
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("RDPRT s0, 0x01"));

        // A name that no item shows keeps the choice.
        page.widget.setImportFilter(QStringLiteral("xilinx picoblaze 6 (kcpsm6 syntax)"));
        QCOMPARE(page.filters()->currentText(), QLatin1String(kFilter));

        page.filters()->setCurrentIndex(0);
        QVERIFY(page.descr()->text().isEmpty());
        QVERIFY(page.dst()->toPlainText().isEmpty());
        QVERIFY(!page.convertLine()->isEnabled());
        QVERIFY(!page.restart()->isEnabled());
        QVERIFY(!page.convertAll()->isEnabled());
    }

    void convertLineByLine()
    {
        Page page;
        page.widget.setImportFilter(QLatin1String(kFilter));
        page.widget.openFile(writeFile(QStringLiteral("lines.psm"), "RETURN\nINPUT s0, 3C"));
        QCOMPARE(page.src()->highlightedLine(), 0);

        page.convertLine()->click();
        QCOMPARE(page.src()->highlightedLine(), 1);
        QCOMPARE(page.src()->readLines().size(), 1);
        page.convertLine()->click();
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("RET\nRDPRT s0, 0x3C"));
        QVERIFY(!page.useFile()->isEnabled());

        page.convertLine()->click();
        QVERIFY(page.useFile()->isEnabled());
        page.convertLine()->click();
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("RET\nRDPRT s0, 0x3C"));
        QVERIFY(page.useFile()->isEnabled());
        QVERIFY(page.msg.errors().isEmpty());

        page.restart()->click();
        QVERIFY(page.dst()->toPlainText().isEmpty());
        QVERIFY(!page.useFile()->isEnabled());
        QVERIFY(page.src()->readLines().isEmpty());
        QCOMPARE(page.src()->highlightedLine(), 0);
        page.convertLine()->click();
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("RET"));
    }

    void convertLineReportsFailure()
    {
        Page page;
        page.widget.setImportFilter(QLatin1String(kFilter));
        page.widget.openFile(writeFile(QStringLiteral("fail1.psm"), "LOAD s0, s1, s2\nRETURN\n"));
        page.convertLine()->click();
        QCOMPARE(page.msg.errors(), QStringList({QLatin1String(kConvertError)}));
        QVERIFY(page.msg.entries.first().hlpUrl.isEmpty());
        QVERIFY(page.msg.entries.first().srcUrl.isEmpty());
        QVERIFY(page.msg.groups.isEmpty());
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("LOAD s0, s1, s2"));
        page.convertLine()->click();
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("LOAD s0, s1, s2\nRET"));
        QCOMPARE(page.msg.errors().size(), 1);
    }

    void convertAllStopsAtFailure()
    {
        Page page;
        page.widget.setImportFilter(QLatin1String(kFilter));
        page.widget.openFile(
            writeFile(QStringLiteral("fail.psm"), "\nRETURN\nLOAD s0, s1, s2\nFETCH s1, 20\nSTORE s1, 21 ; x\n"));

        page.convertAll()->click();
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("\nRET\nLOAD s0, s1, s2"));
        QCOMPARE(page.msg.errors(), QStringList({QLatin1String(kConvertError)}));
        QCOMPARE(page.src()->highlightedLine(), 3);
        QVERIFY(!page.useFile()->isEnabled());

        page.convertAll()->click();
        QCOMPARE(page.dst()->toPlainText(),
                 QStringLiteral("\nRET\nLOAD s0, s1, s2\nRDMEM s1, 0x20\nWRMEM s1, 0x21 ; x\n"));
        QCOMPARE(page.msg.errors().size(), 1);
        QVERIFY(page.useFile()->isEnabled());
    }

    void useFileHandsOverHandEdits()
    {
        Page page;
        QSignalSpy spy(&page.widget, QOverload<QString>::of(&ImportWidget::useFile));
        page.widget.setImportFilter(QLatin1String(kFilter));
        page.widget.openFile(writeFile(QStringLiteral("use.psm"), "RETURN"));
        page.convertAll()->click();
        QVERIFY(page.useFile()->isEnabled());
        page.dst()->appendPlainText(QStringLiteral("; checked"));
        page.useFile()->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("RET\n; checked"));
    }

    void openFileDecodesPerFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        QTest::newRow("latin1 up to nul") << QByteArray("a\xe4\r\nb\0c\nd", 10) << QString::fromLatin1("a\xe4\nb");
        QTest::newRow("valid utf8") << QByteArray("; 10 \xc2\xb5s at 25 \xc2\xb0" "C, Z\xc3\xa4hler\r\nRETURN")
                                    << QString::fromUtf8("; 10 \xc2\xb5s at 25 \xc2\xb0" "C, Z\xc3\xa4hler\nRETURN");
        QTest::newRow("one invalid byte makes the whole file latin1")
            << QByteArray("\xc2\xb5s\n\xb5s") << QString::fromLatin1("\xc2\xb5s\n\xb5s");
    }

    void openFileDecodesPerFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        Page page;
        page.widget.openFile(writeFile(QStringLiteral("decode.psm"), content));
        QCOMPARE(page.src()->toPlainText(), text);
        QVERIFY(page.dst()->leftMarginWidth() >= page.src()->leftMarginWidth());
    }

    void unreadableFileKeepsState()
    {
        Page page;
        page.widget.setImportFilter(QLatin1String(kFilter));
        const QString good = writeFile(QStringLiteral("good.psm"), "RETURN\nRETURN");
        page.widget.openFile(good);
        page.convertLine()->click();
        const QString missing = m_dir.filePath(QStringLiteral("missing.psm"));
        page.widget.openFile(missing);
        QCOMPARE(page.path()->text(), missing);
        QCOMPARE(page.src()->toPlainText(), QStringLiteral("RETURN\nRETURN"));
        QCOMPARE(page.dst()->toPlainText(), QStringLiteral("RET"));
        QVERIFY(page.msg.entries.isEmpty());
    }

    void selectFileDialog()
    {
        FolderRecordingDialogs dialogs;
        Page page;
        page.widget.setPrjPath(m_dir.path());
        const QString one = writeFile(QStringLiteral("one.psm"), "RETURN");
        const QString two = writeFile(QStringLiteral("two.psm"), "RETURN\nRETURN");

        dialogs.pathLists.enqueue({one, two});
        page.openButton()->click();
        QVERIFY(page.path()->text().isEmpty());
        QVERIFY(page.src()->toPlainText().isEmpty());

        page.openButton()->click();
        QVERIFY(page.path()->text().isEmpty());

        dialogs.pathLists.enqueue({one});
        page.openButton()->click();
        QCOMPARE(page.path()->text(), one);
        QCOMPARE(page.src()->toPlainText(), QStringLiteral("RETURN"));

        QCOMPARE(dialogs.asked.first(), QStringLiteral("Select an assembler file to import"));
        QCOMPARE(dialogs.startFolders.first(), m_dir.path());
        QCOMPARE(dialogs.nameFilters.first(), QStringLiteral("Any files(*)"));
    }
};

QTEST_MAIN(TstImportWidget)
#include "tst_importwidget.moc"
