// The help page view: find, link policy, new windows, script and web links,
// the wheel filter, title and action signals; real web views offscreen.

#include "HlpFixture.h"
#include "TestSupport.h"

#include "ModHlp/HlpNetworkAccessManager.h"
#include "ModHlp/HlpWidget.h"

#include <QClipboard>
#include <QHelpEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebElement>
#include <QWebFrame>
#include <QWheelEvent>
#include <QtTest>

using nsModHlp::HlpNetworkAccessManager;
using nsModHlp::HlpWidget;

// Drives real help views through loads, clicks, wheel events and searches, and checks what they
// show or signal. The setup builds one small help collection and one network manager on it;
// makeView gives that manager to each view it creates, which is how the pageid addresses reach the
// test pages. A test then waits for a load, acts on an element found by its id, and waits for the
// signal or title that proves the outcome. The list of addresses sent to the desktop is shared, so
// the tests that read it clear it first.
class TstHlpWidget : public QObject
{
    Q_OBJECT

private:
    // Holds the built collection. It is removed with the test object, which is after
    // cleanupTestCase has deleted the engine that uses it.
    QTemporaryDir fixtureDir;
    QHelpEngine* engine = nullptr;
    HlpNetworkAccessManager* manager = nullptr;
    // Filled by the function installed in initTestCase, in place of opening a real browser.
    QList<QUrl> opened;

    // The view has no parent, so the caller owns it; the tests put it in a QScopedPointer or hand
    // it over at once.
    HlpWidget* makeView()
    {
        HlpWidget* v = new HlpWidget(nullptr);
        // Must come before the first load, since QWebPage does not support changing its manager
        // once it has used one.
        v->page()->setNetworkAccessManager(manager);
        // A fixed size smaller than page one in both directions, so that the wheel test has
        // something to scroll.
        v->resize(500, 400);
        v->show();
        return v;
    }

    static bool loadAndWait(HlpWidget* v, const QUrl& url)
    {
        // The spy is connected before the load starts, so the end of the load can't be missed.
        QSignalSpy loaded(v, &QWebView::loadFinished);
        v->setSource(url);
        // A timeout makes wait return false, and the signal's argument is then not read. The
        // argument is the success flag, so a failed load also gives false.
        return loaded.wait(15000) && loaded.at(0).at(0).toBool();
    }

    static QPoint elementCentre(HlpWidget* v, const QString& selector)
    {
        QWebFrame* frame = v->page()->mainFrame();
        const QWebElement e = frame->findFirstElement(selector);
        // WebKit gives the geometry in document coordinates, while a mouse click needs view
        // coordinates. With the frame scrolled down by 120, an element centred at y 200 is clicked
        // at y 80.
        return e.geometry().center() - frame->scrollPosition();
    }

    static void click(HlpWidget* v, const QString& selector)
    {
        QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, elementCentre(v, selector));
    }

    // Gives the view's pixels, so that tests can see highlights, which the find call itself does
    // not report.
    static QImage shot(HlpWidget* v)
    {
        QImage img(v->size(), QImage::Format_ARGB32);
        // A new QImage holds uninitialised memory. Without the fill, pixels that nothing paints
        // could differ between two shots and upset the comparisons.
        img.fill(Qt::white);
        v->render(&img);
        return img;
    }

    static void wheel(QWidget* w, QPoint angle, Qt::KeyboardModifiers mods)
    {
        const QPointF pos(100, 100);
        // The pixel delta is left empty, so only the angle delta says how far to scroll.
        QWheelEvent ev(pos, w->mapToGlobal(pos.toPoint()), QPoint(), angle, Qt::NoButton, mods, Qt::NoScrollPhase,
                       false);
        // Delivered at once and through the application, so event filters on the widget see it as
        // they would a real event.
        QApplication::sendEvent(w, &ev);
    }

private slots:
    void initTestCase()
    {
        nsTestSupport::initApp();
        QMap<QString, QByteArray> files;
        files[QStringLiteral("pageIdRefList/pageIdRefList.csv")] = QByteArray(
            "p1;qthelp://NBH/Nublo/html;page1.html\n"
            "p2;qthelp://NBH/Nublo/html;page2.html\n"
            "errmsginternalerror;qthelp://NBH/Nublo/html;page2.html\n");
        // Sixty paragraphs make the page much taller than the 400 pixels of a view.
        QString filler;
        for (int i = 0; i < 60; ++i)
            filler += QStringLiteral("<p>Filler line %1.</p>").arg(i);
        // One link for each case of the link policy, each with an id for the click helper. They
        // stand before the filler, so they can be clicked without scrolling, and the 3000 pixel
        // block gives the page its horizontal scroll range.
        files[QStringLiteral("html/page1.html")] =
            nsHlpFixture::html(QStringLiteral("Page one"),
                               QStringLiteral("<p id=\"words\">Alpha alpha ALPHA beta</p>"
                                              "<p><a id=\"l2\" href=\"page2.html\">to page two</a></p>"
                                              "<p><a id=\"blank\" target=\"_blank\" href=\"page2.html\">new</a></p>"
                                              "<p><a id=\"script\" href=\"script://x/app.run?int=1\">run</a></p>"
                                              "<p><a id=\"web\" href=\"https://127.0.0.1:9/x\">web</a></p>"
                                              "<p><a id=\"data\" href=\"data:text/html,<title>Foreign</title>x\">data</a></p>"
                                              "<div style=\"width:3000px\">wide</div>")
                                   + filler)
                .toUtf8();
        files[QStringLiteral("html/page2.html")] =
            nsHlpFixture::html(QStringLiteral("Page two"), QStringLiteral("<p>Second.</p>")).toUtf8();
        QString err;
        const QString qhc = nsHlpFixture::build(fixtureDir.path(), files, QString(), QString(), &err);
        QVERIFY2(!qhc.isEmpty(), qPrintable(err));
        engine = new QHelpEngine(qhc);
        manager = new HlpNetworkAccessManager(nullptr);
        QVERIFY(manager->setupHelpEngine(engine));
        // The opener is set on the class, not on one view, so it serves all the views the tests
        // create.
        HlpWidget::setExternalUrlOpener([this](const QUrl& url) { opened << url; });
    }

    void cleanupTestCase()
    {
        // The installed function captures this object, so it is replaced before the object goes
        // away.
        HlpWidget::setExternalUrlOpener(nullptr);
        // The manager was set up with the engine, so it goes first, while the engine still exists.
        // Both pointers start as null, which makes the deletes harmless if the setup stopped
        // early.
        delete manager;
        delete engine;
    }

    // Uses a bare view without makeView, so the values checked are those the constructor leaves
    // behind.
    void construction()
    {
        HlpWidget v(nullptr);
        QVERIFY(!v.acceptDrops());
        QCOMPARE(v.settings()->fontSize(QWebSettings::DefaultFontSize), 13);
        QCOMPARE(v.settings()->fontSize(QWebSettings::DefaultFixedFontSize), 13);
        QVERIFY(!v.settings()->testAttribute(QWebSettings::JavascriptEnabled));
        QVERIFY(!v.settings()->testAttribute(QWebSettings::PluginsEnabled));
        QCOMPARE(v.page()->linkDelegationPolicy(), QWebPage::DontDelegateLinks);
        // Going back with an empty history does nothing.
        QVERIFY(!v.isGoBackEn());
        QVERIFY(!v.isGoForwardEn());
        v.goBack();
        QVERIFY(v.url().isEmpty());
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<bool>("found");
        QTest::newRow("present") << "alpha" << false << false << true;
        QTest::newRow("present backward") << "alpha" << false << true << true;
        QTest::newRow("case-sensitive, same case") << "ALPHA" << true << false << true;
        // The page has "Alpha", "alpha" and "ALPHA" but not this mixture, so only a search that
        // ignores case can find it.
        QTest::newRow("case-sensitive, other case") << "aLpHa" << true << false << false;
        QTest::newRow("case-insensitive, other case") << "aLpHa" << false << false << true;
        QTest::newRow("absent") << "zebra" << false << false << false;
    }

    void find()
    {
        QFETCH(QString, text);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, backward);
        QFETCH(bool, found);
        QScopedPointer<HlpWidget> v(makeView());
        QVERIFY(loadAndWait(v.data(), QUrl(QStringLiteral("pageid://p1"))));
        // The baseline without highlights, taken from the same view because two views need not
        // paint alike.
        const QImage before = shot(v.data());
        // The pixels must agree with the return value: a hit changes the picture, and a miss such
        // as "zebra" leaves it identical.
        QCOMPARE(v->find(text, caseSensitive, backward), found);
        // Matches are highlighted; the empty text takes every highlight away.
        QCOMPARE(shot(v.data()) != before, found);
        v->find(QString(), false, false);
        QCOMPARE(shot(v.data()), before);
    }

    // With case only the third word is marked, without it all three are, so the two pictures must
    // differ.
    void caseDecidesWhatIsHighlighted()
    {
        QScopedPointer<HlpWidget> v(makeView());
        QVERIFY(loadAndWait(v.data(), QUrl(QStringLiteral("pageid://p1"))));
        v->find(QStringLiteral("ALPHA"), true, false);
        const QImage exact = shot(v.data());
        // Clears the marks of the first search, so that the second picture shows those of the
        // second search alone.
        v->find(QString(), false, false);
        v->find(QStringLiteral("ALPHA"), false, false);
        QVERIFY(shot(v.data()) != exact);
    }

    void openLinks()
    {
        QScopedPointer<HlpWidget> v(makeView());
        QVERIFY(loadAndWait(v.data(), QUrl(QStringLiteral("pageid://p1"))));
        v->setOpenLinks(false);
        QSignalSpy clicked(v.data(), &QWebView::linkClicked);
        QSignalSpy loadStarted(v.data(), &QWebView::loadStarted);
        click(v.data(), QStringLiteral("#l2"));
        QTRY_COMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toUrl(), QUrl(QStringLiteral("pageid://p1/page2.html")));
        // A load that must not happen sends no signal to wait for, so the test allows it some time
        // to start before it checks the count.
        QTest::qWait(100);
        QCOMPARE(loadStarted.count(), 0);
        QCOMPARE(v->title(), QStringLiteral("Page one"));

        v->setOpenLinks(true);
        QSignalSpy loaded(v.data(), &QWebView::loadFinished);
        click(v.data(), QStringLiteral("#l2"));
        QVERIFY(loaded.wait(15000));
        QCOMPARE(v->title(), QStringLiteral("Page two"));
        // Still the one click from the first half: a link the view follows itself is not reported
        // through linkClicked.
        QCOMPARE(clicked.count(), 1);
    }

    // The signal passes the address of an empty view pointer, which a receiver may fill. Here the
    // receiver only counts the request and leaves the pointer null, so no window opens and the
    // first page stays.
    void newWindowWithoutReceiverOpensNothing()
    {
        QScopedPointer<HlpWidget> v(makeView());
        QVERIFY(loadAndWait(v.data(), QUrl(QStringLiteral("pageid://p1"))));
        int asked = 0;
        connect(v.data(), &HlpWidget::newPage, this, [&asked](QWebView** out) {
            ++asked;
            QVERIFY(out && !*out);
        });
        click(v.data(), QStringLiteral("#blank"));
        QTRY_COMPARE(asked, 1);
        QTest::qWait(100);
        QCOMPARE(v->title(), QStringLiteral("Page one"));
    }

    // The view the receiver writes to the pointer becomes the target of the link, while the view
    // that was clicked keeps its own page.
    void newWindowWithReceiverLoadsThere()
    {
        QScopedPointer<HlpWidget> v(makeView());
        QVERIFY(loadAndWait(v.data(), QUrl(QStringLiteral("pageid://p1"))));
        HlpWidget* created = nullptr;
        connect(v.data(), &HlpWidget::newPage, this, [&](QWebView** out) {
            created = makeView();
            *out = created;
        });
        click(v.data(), QStringLiteral("#blank"));
        QTRY_VERIFY(created);
        // Takes ownership only now, because the view is created inside the signal handler during
        // the click.
        QScopedPointer<HlpWidget> guard(created);
        QTRY_COMPARE(created->title(), QStringLiteral("Page two"));
        QCOMPARE(v->title(), QStringLiteral("Page one"));
    }

    void scriptLinkRunsOnlyFromHelpPages()
    {
        QSignalSpy calls(manager, &HlpNetworkAccessManager::callScript);
        QScopedPointer<HlpWidget> v(makeView());
        QVERIFY(loadAndWait(v.data(), QUrl(QStringLiteral("pageid://p1"))));
        click(v.data(), QStringLiteral("#script"));
        QTRY_COMPARE(calls.count(), 1);
        // The path names the function and the query gives a typed argument: app.run with int=1
        // becomes app.run(1);.
        QCOMPARE(calls.at(0).at(0).toString(), QStringLiteral("app.run(1);"));
        QCOMPARE(v->title(), QStringLiteral("Page one"));

        // Also when the view only reports its links.
        v->setOpenLinks(false);
        click(v.data(), QStringLiteral("#script"));
        QTRY_COMPARE(calls.count(), 2);

        // The same link on a page that is not ours runs nothing.
        v->setOpenLinks(true);
        v->setHtml(QStringLiteral("<html><head><title>Foreign</title></head><body>"
                                  "<p><a id=\"script\" href=\"script://x/app.run?int=1\">run</a></p></body></html>"),
                   QUrl(QStringLiteral("file:///")));
        // The new content loads asynchronously; a click before its title appears could still hit
        // the link on the help page and be counted.
        QTRY_COMPARE(v->title(), QStringLiteral("Foreign"));
        click(v.data(), QStringLiteral("#script"));
        QTest::qWait(200);
        QCOMPARE(calls.count(), 2);
    }

    void dataUrlRefused_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("link on a help page") << true;
        QTest::newRow("loaded") << false;
    }

    // Tries both ways in, a click and a direct setSource. In each case the page, its address and
    // its title must stay as they were.
    void dataUrlRefused()
    {
        QFETCH(bool, byClick);
        opened.clear();
        QScopedPointer<HlpWidget> v(makeView());
        QVERIFY(loadAndWait(v.data(), QUrl(QStringLiteral("pageid://p1"))));
        // Connected after the first load, so the title signals of page one are not counted.
        QSignalSpy titles(v.data(), &HlpWidget::titleChanged);
        if (byClick)
            click(v.data(), QStringLiteral("#data"));
        else
            v->setSource(QUrl(QStringLiteral("data:text/html,<title>Foreign</title>x")));
        QTest::qWait(300);
        QCOMPARE(v->title(), QStringLiteral("Page one"));
        QCOMPARE(v->url(), QUrl(QStringLiteral("pageid://p1")));
        QCOMPARE(titles.count(), 0);
        // Refusing the address also means it is not passed on to the desktop.
        QVERIFY(opened.isEmpty());
    }

    void webLinkGoesToTheDesktop()
    {
        opened.clear();
        QScopedPointer<HlpWidget> v(makeView());
        QVERIFY(loadAndWait(v.data(), QUrl(QStringLiteral("pageid://p1"))));
        click(v.data(), QStringLiteral("#web"));
        // The click reaches the opener through the event loop, so the test polls for it.
        QTRY_COMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0), QUrl(QStringLiteral("https://127.0.0.1:9/x")));
        QTest::qWait(100);
        QCOMPARE(v->title(), QStringLiteral("Page one"));
    }

    void wheel_data()
    {
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("scrollsX");
        QTest::addColumn<bool>("scrollsY");
        // Angles are in eighths of a degree and a usual wheel notch is 120, so -240 is two notches
        // down.
        QTest::newRow("vertical") << QPoint(0, -240) << false << false << true;
        QTest::newRow("vertical with Ctrl swallowed") << QPoint(0, -240) << true << false << false;
        QTest::newRow("horizontal with Ctrl") << QPoint(-240, 0) << true << true << false;
    }

    void wheel()
    {
        QFETCH(QPoint, angle);
        QFETCH(bool, ctrl);
        QFETCH(bool, scrollsX);
        QFETCH(bool, scrollsY);
        QScopedPointer<HlpWidget> v(makeView());
        QVERIFY(loadAndWait(v.data(), QUrl(QStringLiteral("pageid://p1"))));
        const QPoint before = v->page()->mainFrame()->scrollPosition();
        // Ctrl with the wheel commonly zooms, so the factor is compared in every row, including
        // those where nothing may scroll.
        const qreal zoom = v->zoomFactor();
        wheel(v.data(), angle, ctrl ? Qt::ControlModifier : Qt::NoModifier);
        QTest::qWait(100);
        const QPoint after = v->page()->mainFrame()->scrollPosition();
        QCOMPARE(after.x() != before.x(), scrollsX);
        QCOMPARE(after.y() != before.y(), scrollsY);
        QCOMPARE(v->zoomFactor(), zoom);
    }

    // Two views run side by side, and the signals must carry the view they come from. The second
    // part walks the history of the first view back and forward.
    void titleAndActionSignals()
    {
        QScopedPointer<HlpWidget> a(makeView());
        QScopedPointer<HlpWidget> b(makeView());
        QSignalSpy titleA(a.data(), &HlpWidget::titleChanged);
        QSignalSpy actions(a.data(), &HlpWidget::actionChanged);
        QVERIFY(loadAndWait(a.data(), QUrl(QStringLiteral("pageid://p1"))));
        QVERIFY(loadAndWait(b.data(), QUrl(QStringLiteral("pageid://p2"))));
        QVERIFY(!titleA.isEmpty());
        QCOMPARE(titleA.last().at(0).value<QWidget*>(), static_cast<QWidget*>(a.data()));
        QCOMPARE(titleA.last().at(1).toString(), QStringLiteral("Page one"));

        QVERIFY(!a->isGoBackEn());
        QVERIFY(loadAndWait(a.data(), QUrl(QStringLiteral("pageid://p2"))));
        QVERIFY(a->isGoBackEn());
        QVERIFY(!a->isGoForwardEn());
        QVERIFY(!actions.isEmpty());
        QCOMPARE(actions.last().at(0).value<HlpWidget*>(), a.data());
        // Drops the signals of the earlier loads, so the check after goBack can only be met by new
        // ones.
        actions.clear();
        QSignalSpy loaded(a.data(), &QWebView::loadFinished);
        a->goBack();
        QTRY_VERIFY(a->isGoForwardEn());
        QVERIFY(!actions.isEmpty());
        QTRY_COMPARE(a->title(), QStringLiteral("Page one"));
        a->goForward();
        QTRY_COMPARE(a->title(), QStringLiteral("Page two"));
    }

    void copySelection()
    {
        QScopedPointer<HlpWidget> v(makeView());
        QVERIFY(loadAndWait(v.data(), QUrl(QStringLiteral("pageid://p1"))));
        QVERIFY(!v->isCopyEn());
        v->triggerPageAction(QWebPage::SelectAll);
        QTRY_VERIFY(v->isCopyEn());
        QVERIFY(!v->isPasteEn());
        // Emptied first, so that the text found below can only come from this copy.
        QApplication::clipboard()->clear();
        v->copy();
        QTRY_VERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Alpha alpha ALPHA")));
    }
};

// The moc output is included here because the Q_OBJECT class is declared in a source file, not in
// a header; without it the class would have no meta-object and Qt Test no slots to run.
QTEST_MAIN(TstHlpWidget)
#include "tst_hlpwidget.moc"
