// The built help collection against the program: every help link a message
// table or a page can produce leads to a page of the collection, at an anchor
// with an explanation; the pages link only to files of the collection and the
// index leads to existing pages.

#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModHlp/HlpNetworkAccessManager.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xAsmBe.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xConfigWidget.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xSim.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3AsmBe.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3ConfigWidget.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Sim.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6AsmBe.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6ConfigWidget.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Sim.h"
#include "ModSyscall/SyscallMsgHndlr.h"

#include "FakeMsg.h"
#include "HlpFixture.h"
#include "TestSupport.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpLink>
#include <QHelpIndexModel>
#include <QRegularExpression>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include <memory>

using nsModHlp::HlpNetworkAccessManager;

namespace
{

/// Also keeps the help links of the message groups.
class LinkMsg : public FakeMsg
{
public:
    void openMessageGroup(QString text, QUrl hlpUrl) override
    {
        FakeMsg::openMessageGroup(text, hlpUrl);
        entries.append({eMsgTypeInfo, text, hlpUrl, nsModMsg::MsgUrl()});
        groupLinks << hlpUrl;
    }
    QList<QUrl> groupLinks;
};

/// One help link the program produced, with what the message view showed.
struct Link {
    QString origin; ///< the table and id, for failure reports
    QUrl url;
    QString kind; ///< "Error", "Warning", "Information" or "Message group"
};

const int tableEndGuard = 1000;

QString kindName(ModMsgHookIf::eMsgType_t type)
{
    switch (type) {
    case ModMsgHookIf::eMsgTypeError:
        return QStringLiteral("Error");
    case ModMsgHookIf::eMsgTypeWarning:
        return QStringLiteral("Warning");
    case ModMsgHookIf::eMsgTypeInfo:
        break;
    }
    return QStringLiteral("Information");
}

/// Raises `raise(n)` for n = 0, 1, ... until the handler reports no more help
/// link: past a table's end the handlers give an internal error without link.
template <typename F>
QList<Link> walk(const QString& table, LinkMsg& msg, bool groups, F raise)
{
    QList<Link> out;
    for (int n = 0; n < tableEndGuard; ++n) {
        msg.entries.clear();
        msg.groupLinks.clear();
        raise(n);
        if (msg.entries.isEmpty())
            break;
        const FakeMsg::Entry& e = msg.entries.first();
        if (e.hlpUrl.fragment().isEmpty())
            break;
        out.append({table + QLatin1Char('#') + e.hlpUrl.fragment(), e.hlpUrl,
                    groups ? QStringLiteral("Message group") : kindName(e.type)});
    }
    return out;
}

QList<Link> programLinks()
{
    QList<Link> links;
    LinkMsg msg;
    const QString a = QStringLiteral("a");

    nsModAsmFe::AsmFeFileHndlr files;
    nsModAsmFe::AsmFeMsgHndlr fe(&files);
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&fe));
    using FeMsg = nsModAsmFe::AsmFeMsgHndlr;
    links << walk(QStringLiteral("asmFe"), msg, false,
                  [&](int n) { fe.signMsg(static_cast<FeMsg::eMsgType_t>(n), a, a, a); });
    links << walk(QStringLiteral("asmFe group"), msg, true,
                  [&](int n) { fe.signMsgGroup(static_cast<FeMsg::eMsgGrp_t>(n), a); });

    nsLMico8v3x::LMico8v3xAsmBe be;
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&be));
    using BeMsg = nsLMico8v3x::LMico8v3xAsmBe;
    links << walk(QStringLiteral("LMico8v3x"), msg, false,
                  [&](int n) { be.signMsg(static_cast<BeMsg::eMsgType_t>(n), nullptr, a, 1); });

    nsLMico8v3x::LMico8v3xSim mico8Sim;
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&mico8Sim));
    using Mico8SimMsg = nsLMico8v3x::LMico8v3xSim;
    links << walk(QStringLiteral("LMico8v3x simulator"), msg, false,
                  [&](int n) { mico8Sim.signMsg(static_cast<Mico8SimMsg::eMsgType_t>(n), a, 1); });

    nsXPBlze6::XPBlze6AsmBe pb6;
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&pb6));
    using Pb6Msg = nsXPBlze6::XPBlze6AsmBe;
    links << walk(QStringLiteral("XPBlze6"), msg, false,
                  [&](int n) { pb6.signMsg(static_cast<Pb6Msg::eMsgType_t>(n), nullptr, a, 1); });

    nsXPBlze3::XPBlze3AsmBe pb3;
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&pb3));
    using Pb3Msg = nsXPBlze3::XPBlze3AsmBe;
    links << walk(QStringLiteral("XPBlze3"), msg, false,
                  [&](int n) { pb3.signMsg(static_cast<Pb3Msg::eMsgType_t>(n), nullptr, a, 1); });

    // One simulator, two processors: each links to its own page.
    nsXPBlze6::XPBlze6Sim pb6Sim;
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&pb6Sim));
    using PbSimMsg = nsXPBlze6::XPBlze6Sim;
    links << walk(QStringLiteral("XPBlze6 simulator"), msg, false,
                  [&](int n) { pb6Sim.signMsg(static_cast<PbSimMsg::eMsgType_t>(n), a, 1); });
    nsXPBlze3::XPBlze3Sim pb3Sim;
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&pb3Sim));
    links << walk(QStringLiteral("XPBlze3 simulator"), msg, false,
                  [&](int n) { pb3Sim.signMsg(static_cast<PbSimMsg::eMsgType_t>(n), a, 1); });

    nsModSyscall::SyscallMsgHndlr sys;
    msg.registerPlugin(static_cast<ModMsgPluginIf*>(&sys));
    using SysMsg = nsModSyscall::SyscallMsgHndlr;
    links << walk(QStringLiteral("syscall"), msg, false,
                  [&](int n) { sys.signMsg(static_cast<SysMsg::eMsgType_t>(n)); });
    links << walk(QStringLiteral("syscall group"), msg, true,
                  [&](int n) { sys.signMsgGroup(static_cast<SysMsg::eMsgGrp_t>(n), a, a); });
    return links;
}

/// Every "pageId://name" the program's sources name: settings pages, dialogs,
/// getting started, about and the message tables.
QStringList sourcePageIds()
{
    QStringList ids;
    static const QRegularExpression ref(QStringLiteral("\"page[iI]d://(\\w+)"));
    QDirIterator it(QStringLiteral(NUBLO_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = ref.globalMatch(text); m.hasNext();)
            ids << m.next().captured(1);
    }
    ids.removeDuplicates();
    ids.sort();
    return ids;
}

} // namespace

class TstHlpContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyMessageHasItsExplanation();
    void everyPageIdOfTheProgramResolves();
    void linksAndImagesStayInTheCollection();
    void everyKeywordLeadsToAPage();
    void contentsListTheManual();
    void processorPagesNameEveryField_data();
    void processorPagesNameEveryField();
    void pagesSayWhatTheProgramDoes_data();
    void pagesSayWhatTheProgramDoes();

private:
    /// The page behind a help URL, parsed, or nullptr; cached per file.
    QWebFrame* frameOf(const QUrl& helpUrl, QUrl* file);
    QStringList collectionFiles() const;

    QHelpEngine* engine = nullptr;
    HlpNetworkAccessManager* manager = nullptr;
    QHash<QUrl, QWebPage*> pages;
};

void TstHlpContent::initTestCase()
{
    const QString qhc = nsHlpFixture::realCollection();
    QVERIFY2(QFile::exists(qhc), qPrintable(qhc));
    nsTestSupport::initApp();
    engine = new QHelpEngine(qhc);
    QSignalSpy contents(engine->contentModel(), &QHelpContentModel::contentsCreated);
    QSignalSpy index(engine->indexModel(), &QHelpIndexModel::indexCreated);
    QVERIFY(engine->setupData());
    if (contents.isEmpty())
        QVERIFY(contents.wait(20000));
    if (index.isEmpty())
        QVERIFY(index.wait(20000));
    manager = new HlpNetworkAccessManager(nullptr);
    QVERIFY(manager->setupHelpEngine(engine));
}

void TstHlpContent::cleanupTestCase()
{
    qDeleteAll(pages);
    delete manager;
    delete engine;
}

QWebFrame* TstHlpContent::frameOf(const QUrl& helpUrl, QUrl* file)
{
    QUrl target = helpUrl.scheme() == QLatin1String("pageid") ? manager->resolvePageId(helpUrl) : helpUrl;
    target.setFragment(QString());
    if (file)
        *file = target;
    if (target.scheme() != QLatin1String("qthelp"))
        return nullptr;
    if (!pages.contains(target)) {
        const QByteArray data = engine->fileData(target);
        if (data.trimmed().isEmpty())
            return nullptr;
        auto* page = new QWebPage;
        page->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
        page->settings()->setAttribute(QWebSettings::AutoLoadImages, false);
        // The parser may yield on a long page under load: wait for the whole document.
        QSignalSpy loaded(page, &QWebPage::loadFinished);
        page->mainFrame()->setContent(data, QStringLiteral("text/html"), target);
        if (loaded.isEmpty() && !loaded.wait(20000))
            return nullptr;
        pages.insert(target, page);
    }
    return pages.value(target)->mainFrame();
}

void TstHlpContent::everyMessageHasItsExplanation()
{
    const QList<Link> links = programLinks();
    QVERIFY(!links.isEmpty());
    for (const Link& link : links) {
        const QByteArray whereText = (link.origin + QStringLiteral(" -> ") + link.url.toString()).toLocal8Bit();
        const char* where = whereText.constData();
        QUrl file;
        QWebFrame* frame = frameOf(link.url, &file);
        QVERIFY2(frame, where);
        // No fallback to the "page not found" page: the table's own page,
        // the one named like the link's page id (the PicoBlaze 3 and 6
        // simulators share a table, not a page).
        QVERIFY2(frame->title() != QLatin1String("Help page not found"), where);
        QVERIFY2(QFileInfo(file.path()).completeBaseName().compare(link.url.host(), Qt::CaseInsensitive) == 0, where);
        const QWebElement anchor =
            frame->findFirstElement(QStringLiteral("[id=\"%1\"]").arg(link.url.fragment()));
        QVERIFY2(!anchor.isNull(), where);
        const QWebElement entry = anchor.parent();
        QCOMPARE(entry.findFirst(QStringLiteral(".kind")).toPlainText(), link.kind);
        QString explanation;
        for (const QWebElement& p : entry.findAll(QStringLiteral("p:not(.shown)")))
            explanation += p.toPlainText();
        QVERIFY2(explanation.simplified().size() > 20, where);
    }
}

void TstHlpContent::everyPageIdOfTheProgramResolves()
{
    QStringList ids = sourcePageIds();
    // The pages of the processors whose back ends have their own tables, and
    // the processor settings parts, reached through the table, not the code.
    for (auto it = manager->pageIdTable().constBegin(); it != manager->pageIdTable().constEnd(); ++it)
        ids << it.key();
    QVERIFY(ids.contains(QStringLiteral("gettingStarted")));
    for (const QString& id : ids) {
        QUrl file;
        QWebFrame* frame = frameOf(QUrl(QStringLiteral("pageid://") + id), &file);
        QVERIFY2(frame, qPrintable(id));
        QVERIFY2(!frame->title().trimmed().isEmpty(), qPrintable(id));
        if (id.compare(QLatin1String("errMsgInternalError"), Qt::CaseInsensitive) != 0)
            QVERIFY2(frame->title() != QLatin1String("Help page not found"), qPrintable(id));
        QVERIFY2(frame->findFirstElement(QStringLiteral("body")).toPlainText().simplified().size() > 80,
                 qPrintable(id));
    }
}

QStringList TstHlpContent::collectionFiles() const
{
    const QString ns = QStringLiteral("NBH");
    QStringList files;
    for (const QUrl& u : engine->files(ns, QStringList()))
        files << u.path();
    return files;
}

void TstHlpContent::linksAndImagesStayInTheCollection()
{
    const QStringList files = collectionFiles();
    int htmlPages = 0;
    for (const QString& path : files) {
        if (!path.endsWith(QLatin1String(".html")))
            continue;
        ++htmlPages;
        const QUrl pageUrl(QStringLiteral("qthelp://NBH") + path);
        QWebFrame* frame = frameOf(pageUrl, nullptr);
        QVERIFY2(frame, qPrintable(path));
        QVERIFY2(frame->findAllElements(QStringLiteral("script")).count() == 0, qPrintable(path));
        const auto check = [&](const QString& attr, const QString& ref) {
            const QString where = path + QStringLiteral(": ") + ref;
            const QUrl url(ref);
            if (url.scheme() == QLatin1String("pageid")) {
                QUrl target;
                QVERIFY2(frameOf(url, &target), qPrintable(where));
                return;
            }
            if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"))
                return; // plain links to our own web site
            QVERIFY2(url.isRelative(), qPrintable(where));
            const QUrl target = pageUrl.resolved(url);
            QVERIFY2(files.contains(target.path()), qPrintable(where));
            if (!url.fragment().isEmpty() && attr == QLatin1String("href")) {
                QWebFrame* other = frameOf(target, nullptr);
                QVERIFY2(other, qPrintable(where));
                QVERIFY2(!other->findFirstElement(QStringLiteral("[id=\"%1\"]").arg(url.fragment())).isNull(),
                         qPrintable(where));
            }
        };
        for (const QWebElement& a : frame->findAllElements(QStringLiteral("a[href]")))
            check(QStringLiteral("href"), a.attribute(QStringLiteral("href")));
        for (const QWebElement& img : frame->findAllElements(QStringLiteral("img")))
            check(QStringLiteral("src"), img.attribute(QStringLiteral("src")));
        for (const QWebElement& link : frame->findAllElements(QStringLiteral("link[href]")))
            check(QStringLiteral("link"), link.attribute(QStringLiteral("href")));
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(htmlPages > 0);
}

void TstHlpContent::everyKeywordLeadsToAPage()
{
    const QStringList keywords = engine->indexModel()->stringList();
    QVERIFY(!keywords.isEmpty());
    for (const QString& keyword : keywords) {
        const QList<QHelpLink> links = engine->documentsForKeyword(keyword);
        QVERIFY2(!links.isEmpty(), qPrintable(keyword));
        for (const QHelpLink& link : links) {
            const QUrl& url = link.url;
            QWebFrame* frame = frameOf(url, nullptr);
            QVERIFY2(frame, qPrintable(keyword + QStringLiteral(" -> ") + url.toString()));
            if (!url.fragment().isEmpty())
                QVERIFY2(!frame->findFirstElement(QStringLiteral("[id=\"%1\"]").arg(url.fragment())).isNull(),
                         qPrintable(keyword + QStringLiteral(" -> ") + url.toString()));
        }
    }
    // The index finds a message by its id, from every table.
    for (const Link& link : programLinks())
        QVERIFY2(keywords.contains(link.url.fragment()), qPrintable(link.origin));
}

void TstHlpContent::contentsListTheManual()
{
    // Every entry of the table of contents leads to a page (and anchor), and
    // every page id's file is somewhere in it.
    QSet<QString> inToc;
    QHelpContentModel* contents = engine->contentModel();
    QList<QModelIndex> todo{QModelIndex()};
    while (!todo.isEmpty()) {
        const QModelIndex parent = todo.takeFirst();
        for (int row = 0; row < contents->rowCount(parent); ++row) {
            const QModelIndex child = contents->index(row, 0, parent);
            const QUrl url = contents->contentItemAt(child)->url();
            QWebFrame* frame = frameOf(url, nullptr);
            QVERIFY2(frame, qPrintable(url.toString()));
            if (!url.fragment().isEmpty())
                QVERIFY2(!frame->findFirstElement(QStringLiteral("[id=\"%1\"]").arg(url.fragment())).isNull(),
                         qPrintable(url.toString()));
            inToc << url.path();
            todo << child;
        }
    }
    for (auto it = manager->pageIdTable().constBegin(); it != manager->pageIdTable().constEnd(); ++it) {
        const QUrl target(it->baseUrl + QLatin1Char('/') + it->fileName);
        QVERIFY2(inToc.contains(target.path()), qPrintable(it.key()));
    }
}

void TstHlpContent::processorPagesNameEveryField_data()
{
    QTest::addColumn<QString>("processor");
    QTest::newRow("PicoBlaze 6") << QStringLiteral("XPBlze6");
    QTest::newRow("PicoBlaze 3") << QStringLiteral("XPBlze3");
    QTest::newRow("Mico8") << QStringLiteral("LMico8v3x");
}

void TstHlpContent::processorPagesNameEveryField()
{
    // The settings widget as the "Processor" page shows it: each caption of
    // a field stands as a term on the widget's own help page, each group
    // as a heading.
    QFETCH(QString, processor);
    std::unique_ptr<QWidget> widget;
    QString helpRef;
    if (processor == QLatin1String("XPBlze6")) {
        auto* w = new nsXPBlze6::XPBlze6ConfigWidget;
        helpRef = w->widgetHelpRef();
        widget.reset(w);
    } else if (processor == QLatin1String("XPBlze3")) {
        auto* w = new nsXPBlze3::XPBlze3ConfigWidget;
        helpRef = w->widgetHelpRef();
        widget.reset(w);
    } else {
        auto* w = new nsLMico8v3x::LMico8v3xConfigWidget;
        helpRef = w->widgetHelpRef();
        widget.reset(w);
    }
    widget->show();

    QUrl file;
    QWebFrame* frame = frameOf(QUrl(helpRef), &file);
    QVERIFY2(frame, qPrintable(helpRef));
    QVERIFY(frame->title() != QLatin1String("Help page not found"));
    QStringList terms;
    for (const QWebElement& dt : frame->findAllElements(QStringLiteral("dt")))
        terms << dt.toPlainText().simplified();
    QStringList headings;
    for (const QWebElement& h2 : frame->findAllElements(QStringLiteral("h2")))
        headings << h2.toPlainText().simplified();

    QStringList captions;
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        // Units beside the fields ("MHz", "Bytes") are no captions.
        if (label->isVisible() && label->text().endsWith(QLatin1Char(':')))
            captions << label->text();
    }
    QVERIFY(!captions.isEmpty());
    for (const QString& caption : captions)
        QVERIFY2(terms.contains(caption), qPrintable(helpRef + QStringLiteral(": ") + caption));
    for (const QGroupBox* group : widget->findChildren<QGroupBox*>())
        QVERIFY2(headings.contains(group->title()), qPrintable(helpRef + QStringLiteral(": ") + group->title()));
}

void TstHlpContent::pagesSayWhatTheProgramDoes_data()
{
    // A page, a text it must hold because the program does so, and a claim
    // the program does not live up to.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("holds");
    QTest::addColumn<QString>("notHolds");
    QTest::newRow("one help page off") << "pageId://configPageHelp"
                                       << "a help link opens in the help view in front"
                                       << "each link opens a new help view";
    QTest::newRow("update time-out") << "pageId://configPageSwUpdate" << "Timeout during update check!"
                                     << "quietly";
    QTest::newRow("where the release shows") << "pageId://about" << "Current release:"
                                             << "shown in Help > About";
}

void TstHlpContent::pagesSayWhatTheProgramDoes()
{
    QFETCH(QString, page);
    QFETCH(QString, holds);
    QFETCH(QString, notHolds);
    QWebFrame* frame = frameOf(QUrl(page), nullptr);
    QVERIFY2(frame, qPrintable(page));
    const QString text = frame->toPlainText().simplified();
    QVERIFY2(text.contains(holds), qPrintable(text));
    QVERIFY2(!text.contains(notHolds), qPrintable(text));
}

QTEST_MAIN(TstHlpContent)
#include "tst_hlpcontent.moc"
