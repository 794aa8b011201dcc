// The content and index panel on a fixture collection: content entries,
// keywords with one and with several pages, the filter and the topic chooser.

#include "HlpFixture.h"
#include "TestSupport.h"

#include "ModHlp/HlpIndexWidget.h"

#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using nsModHlp::HlpIndexWidget;

// All tests share one engine and one panel, built in initTestCase(). The collection has three
// keywords: multi with three pages, other with two and single with one. These numbers decide
// between chooser and direct link, and the counts in the filter test rest on them too, so a new
// keyword changes both.
class TstHlpIndexWidget : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir fixtureDir;
    QHelpEngine* engine = nullptr;
    HlpIndexWidget* panel = nullptr;

    // Gives the address a fixture page has inside the collection, made of the namespace NBH, the
    // virtual folder Nublo and the file's path below it.
    static QUrl fileUrl(const QString& name)
    {
        return QUrl(QStringLiteral("qthelp://NBH/Nublo/html/") + name);
    }

    // Looks the keyword up in the index model and uses its position as the row in the widget, then
    // activates it as the user would. The filter shortens that same list, so a keyword filtered
    // out gives row -1. The check then leaves this helper, not the calling test, which still
    // counts as failed.
    void activateKeyword(const QString& keyword)
    {
        QHelpIndexWidget* index = engine->indexWidget();
        const QStringList words = engine->indexModel()->stringList();
        const int row = words.indexOf(keyword);
        QVERIFY2(row >= 0, qPrintable(keyword));
        index->setCurrentIndex(index->model()->index(row, 0));
        index->activateCurrentItem();
    }

    // Returns the titles in model order, so comparing the list checks the sorting as well as the
    // content.
    QStringList topicRows() const
    {
        QStringList out;
        QAbstractItemModel* m = panel->topicView()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 0).data().toString();
        return out;
    }

    int visibleKeywords() const
    {
        return engine->indexWidget()->model()->rowCount();
    }

private slots:
    void initTestCase()
    {
        nsTestSupport::initApp();
        QMap<QString, QByteArray> files;
        const QStringList titles = {QStringLiteral("alpha"), QStringLiteral("Gamma"), QStringLiteral("Beta"),
                                    QStringLiteral("delta"), QStringLiteral("Epsilon"), QStringLiteral("Single")};
        // Page number i gets title number i: p0 is alpha, p1 Gamma, p2 Beta, p3 delta, p4 Epsilon
        // and p5 Single. The mixed case is needed to tell the two sort orders apart: ignoring
        // case, multi would list alpha, Beta, Gamma.
        for (int i = 0; i < titles.size(); ++i)
            files[QStringLiteral("html/p%1.html").arg(i)] =
                nsHlpFixture::html(titles.at(i), QStringLiteral("<p>x</p>")).toUtf8();
        const QString toc = QStringLiteral("<section title=\"Top\" ref=\"html/p0.html\">"
                                           "<section title=\"Child\" ref=\"html/p1.html\"/></section>");
        const QString keywords = QStringLiteral(
            "<keyword name=\"multi\" ref=\"html/p0.html\"/><keyword name=\"multi\" ref=\"html/p1.html\"/>"
            "<keyword name=\"multi\" ref=\"html/p2.html\"/>"
            "<keyword name=\"other\" ref=\"html/p3.html\"/><keyword name=\"other\" ref=\"html/p4.html\"/>"
            "<keyword name=\"single\" ref=\"html/p5.html\"/>");
        QString err;
        const QString qhc = nsHlpFixture::build(fixtureDir.path(), files, toc, keywords, &err);
        QVERIFY2(!qhc.isEmpty(), qPrintable(err));
        engine = new QHelpEngine(qhc);
        // The spies must exist before setupData(), because the content and index models are filled
        // in the background and report by signal. The isEmpty() checks below skip the wait when a
        // signal has already come, since wait() would then sit out its ten seconds for another
        // one.
        QSignalSpy contents(engine->contentModel(), &QHelpContentModel::contentsCreated);
        QSignalSpy index(engine->indexModel(), &QHelpIndexModel::indexCreated);
        panel = new HlpIndexWidget(engine, nullptr);
        QVERIFY(engine->setupData());
        if (contents.isEmpty())
            QVERIFY(contents.wait(10000));
        if (index.isEmpty())
            QVERIFY(index.wait(10000));
        panel->resize(300, 500);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
    }

    void cleanupTestCase()
    {
        // The panel goes first because it works on the engine and its widgets. Both pointers start
        // as null, so this also holds when the setup stopped early.
        delete panel;
        delete engine;
    }

    void layout()
    {
        QCOMPARE(panel->tabs()->count(), 2);
        QCOMPARE(panel->tabs()->tabText(0), QStringLiteral("Content"));
        QCOMPARE(panel->tabs()->tabText(1), QStringLiteral("Index"));
        QVERIFY(engine->contentWidget()->isAnimated());
        QVERIFY(engine->contentWidget()->isSortingEnabled());
        QCOMPARE(panel->topicChooser()->maximumHeight(), 100);
        // isHidden() asks about the chooser's own state. isVisible() would be false here anyway
        // while the index tab is not the current one.
        QVERIFY(panel->topicChooser()->isHidden());
        QVERIFY(!panel->topicView()->rootIsDecorated());
        QVERIFY(panel->topicView()->isHeaderHidden());
        QVERIFY(panel->topicView()->alternatingRowColors());
    }

    void contentEntryEmitsOnce()
    {
        QSignalSpy spy(panel, &HlpIndexWidget::linkActivated);
        QHelpContentWidget* content = engine->contentWidget();
        panel->tabs()->setCurrentIndex(0);
        // The first top-level entry is the section Top, which refers to p0.html. Child lies below
        // it.
        const QModelIndex top = content->model()->index(0, 0);
        QVERIFY(top.isValid());
        content->setCurrentIndex(top);
        content->setFocus();
        QTest::keyClick(content, Qt::Key_Return);
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toUrl(), fileUrl(QStringLiteral("p0.html")));
    }

    void chooser()
    {
        panel->tabs()->setCurrentIndex(1);
        QSignalSpy spy(panel, &HlpIndexWidget::linkActivated);

        activateKeyword(QStringLiteral("multi"));
        QTRY_VERIFY(panel->topicChooser()->isVisible());
        // Several pages mean that no link goes out until the user picks a row.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(panel->topicText()->text(), QStringLiteral("Choose a topic for <b>multi</b>:"));
        // Code-point order: upper case first.
        QCOMPARE(topicRows(), (QStringList{QStringLiteral("Beta"), QStringLiteral("Gamma"), QStringLiteral("alpha")}));
        QVERIFY(!(panel->topicView()->model()->flags(panel->topicView()->model()->index(0, 0)) & Qt::ItemIsEditable));

        // A click and a double click each open the stored page; the chooser stays.
        QTreeView* list = panel->topicView();
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the view. Row 1 is Gamma, stored as p1.html. Row 0 is Beta, stored as p2.html, so the
        // address has to follow the title and not the row number.
        const QRect second = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toUrl(), fileUrl(QStringLiteral("p1.html")));
        spy.clear();
        const QRect first = list->visualRect(list->model()->index(0, 0));
        // A real double click: press and release (clicked), then the double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
        QTRY_COMPARE(spy.count(), 1);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
        QTRY_COMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toUrl(), fileUrl(QStringLiteral("p2.html")));
        QCOMPARE(spy.at(1).at(0).toUrl(), fileUrl(QStringLiteral("p2.html")));
        QVERIFY(panel->topicChooser()->isVisible());

        // A second keyword replaces every row.
        spy.clear();
        activateKeyword(QStringLiteral("other"));
        // Upper-case E (69) sorts before lower-case d (100), so Epsilon comes first.
        QTRY_COMPARE(topicRows(), (QStringList{QStringLiteral("Epsilon"), QStringLiteral("delta")}));
        QCOMPARE(panel->topicText()->text(), QStringLiteral("Choose a topic for <b>other</b>:"));
        QCOMPARE(spy.count(), 0);

        // A keyword with one page hides the chooser and opens that page once.
        activateKeyword(QStringLiteral("single"));
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toUrl(), fileUrl(QStringLiteral("p5.html")));
        QVERIFY(panel->topicChooser()->isHidden());
    }

    void topicNotInMapGivesEmptyUrl()
    {
        QSignalSpy spy(panel, &HlpIndexWidget::linkActivated);
        // Fills the chooser directly, without the index. The label shows rich text, so the
        // less-than sign in the keyword must arrive escaped or it could be read as the start of a
        // tag. The link expected is the address passed in with the title.
        panel->topicSetupList({{QStringLiteral("A"), QUrl(QStringLiteral("qthelp://NBH/Nublo/a.html"))}},
                              QStringLiteral("k<"));
        QCOMPARE(panel->topicText()->text(), QStringLiteral("Choose a topic for <b>k&lt;</b>:"));
        panel->topicSelected(panel->topicView()->model()->index(0, 0));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toUrl(), QUrl(QStringLiteral("qthelp://NBH/Nublo/a.html")));
    }

    void filterNarrowsAtEveryKeystroke()
    {
        panel->tabs()->setCurrentIndex(1);
        panel->filterLine()->clear();
        QTRY_COMPARE(visibleKeywords(), 3);
        // Of multi, other and single, just the last contains an s.
        QTest::keyClick(panel->filterLine(), Qt::Key_S);
        QTRY_COMPARE(visibleKeywords(), 1);
        panel->filterLine()->clear();
        // The line was emptied first, so the filter is m alone and leaves multi. Adding x makes it
        // mx, which matches nothing.
        QTest::keyClick(panel->filterLine(), Qt::Key_M);
        QTRY_COMPARE(visibleKeywords(), 1);
        QTest::keyClick(panel->filterLine(), Qt::Key_X);
        QTRY_COMPARE(visibleKeywords(), 0);
        panel->filterLine()->clear();
        QTRY_COMPARE(visibleKeywords(), 3);
    }
};

QTEST_MAIN(TstHlpIndexWidget)
#include "tst_hlpindexwidget.moc"
