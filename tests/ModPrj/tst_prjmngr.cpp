// The project manager page and the collection of known projects.

#include "PrjTestSupport.h"

#include "Common/MyWidgets/MyFileSelectOpen.h"
#include "Common/MyWidgets/MyFileSelectSave.h"
#include "ModPrj/PrjMngrListElementWidget.h"
#include "ModPrj/PrjMngrListWidget.h"
#include "ModPrj/PrjMngrNewWidget.h"
#include "ModPrj/PrjMngrOpenWidget.h"
#include "ScriptedDialogs.h"
#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

using nsModPrj::ModPrj;
using nsModPrj::PrjMngrListElementWidget;

namespace
{
// Searches all levels below parent and returns the first match, or null if there is none. The text
// is compared as set, with the mnemonic sign, so the cancel button is found as "&Cancel" and not
// as "Cancel".
QPushButton* button(QWidget* parent, const QString& text)
{
    for (QPushButton* b : parent->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// deleteLater() waits for an event loop, and none is running inside a test function. Sending the
// waiting delete events by hand, with null for all receivers, lets a test check first that an
// object outlives a click and then that it really goes away.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

// Tests the project manager page by calling its event handlers directly, by clicking its buttons,
// and by building a card or a tab on its own. A fixture supplies fake settings, messages, window
// and help, and these record what the module does. Three places hold the known projects and are
// compared throughout: the cards on the page, the collection in the module and the list in the
// settings. Cards reach the collection only when it is fetched from them, and it reaches the
// settings when those are written.
class TestPrjMngr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void missingEntriesDroppedAtStart();
    void pageIsBuiltOnceAndPlaced();
    void cardsNewestFirst();
    void collectionSurvivesRestart();
    void sameFileGivesOneCard();
    void unreadableFileGivesNoCard();
    void cardContents_data();
    void cardContents();
    void removeThenCancelOrSave();
    void generateAndOpen();
    void generateAndAdd();
    void generateRefusesExistingFile();
    void addWithoutPageSaysWhy_data();
    void addWithoutPageSaysWhy();
    void typedRelativePathsBecomeAbsolute_data();
    void typedRelativePathsBecomeAbsolute();
    void newTabButtons();
    void openTabButtons();
    void openFromCardButton();
    void closingTheTab();
    void settingsDialogDisablesPage();

private:
    // A pointer, unlike a plain member, can be replaced for each test and data row, so project
    // files of one test are not seen by the next.
    QTemporaryDir* dir = nullptr;
    PrjFixture* fx = nullptr;
    // Taken from the fixture and gone with it; it is not deleted here.
    ModPrj* prj = nullptr;
    QString path(const QString& name) const { return dir->filePath(name); }
    QStringList cardTitles() const;
};

// cards() lists the cards in the order they were added, not as they appear, so they are sorted by
// their place in the layout.
QStringList TestPrjMngr::cardTitles() const
{
    // Top to bottom as shown.
    QStringList out;
    QList<PrjMngrListElementWidget*> cards = prj->prjMngrList()->cards();
    // This assumes that the cards share one parent widget, since positions in different layouts
    // could not be compared.
    std::sort(cards.begin(), cards.end(), [](QWidget* a, QWidget* b) {
        return a->parentWidget()->layout()->indexOf(a) < b->parentWidget()->layout()->indexOf(b);
    });
    for (PrjMngrListElementWidget* card : cards)
        out << card->findChild<QLabel*>("prjViewTitle")->text();
    return out;
}

void TestPrjMngr::initTestCase()
{
    nsTestSupport::initApp();
}

void TestPrjMngr::init()
{
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    fx = new PrjFixture;
    prj = fx->prj;
}

// The fixture is deleted while the folder with its files still exists. Flushing at the end keeps
// widgets that wait for deletion from living on into the next test.
void TestPrjMngr::cleanup()
{
    delete fx;
    delete dir;
    flushDeletes();
}

// A path whose file is gone is dropped with a warning while the settings are read. The settings
// themselves keep the old list until they are written again.
void TestPrjMngr::missingEntriesDroppedAtStart()
{
    const QString a = fx->writeProject(path("a.nublo"), "A", "1");
    const QString gone = path("gone.nublo");
    fx->cfgApp.setValue("PrjMngr/collection", QStringList{a, gone});
    prj->rdAppCfg();
    QCOMPARE(prj->prjMngrCollectionList(), QStringList{a});
    QCOMPARE(fx->msg.warnings(),
             QStringList{"Can not find project file " + gone + ". Removing it from project collection"});
    prj->wrAppCfg();
    QCOMPARE(fx->cfgApp.value("PrjMngr/collection", QStringList()), QStringList{a});
}

// The first call builds the page and registers it with window and help. Later calls must bring
// back the same page, not make a second one.
void TestPrjMngr::pageIsBuiltOnceAndPlaced()
{
    prj->modRun();
    QWidget* page = prj->prjMngrPageWidget();
    QVERIFY(page);
    QCOMPARE(fx->gui.widgets.value(page).name, QString("Project Manager"));
    QCOMPARE(fx->gui.widgets.value(page).location, ModGuiHookIf::eLocationCenter);
    QCOMPARE(fx->gui.widgets.value(page).owner, static_cast<ModGuiPluginIf*>(prj));
    QCOMPARE(fx->hlp.shown.size(), 1);
    QCOMPARE(fx->hlp.shown.first().first, page);
    QCOMPARE(fx->hlp.shown.first().second, QString("pageId://projectManager"));
    // Without a chosen mode the page starts on the Open tab, index 1; eModeNew below switches to
    // index 0.
    QCOMPARE(prj->prjMngrTabs()->currentIndex(), 1);
    QCOMPARE(prj->prjMngrTabs()->tabText(0), QString("New"));
    QCOMPARE(prj->prjMngrTabs()->tabText(1), QString("Open"));
    QCOMPARE(prj->prjMngrTabs()->tabPosition(), QTabWidget::West);
    QVERIFY(!prj->actions()->action(nsModPrj::PrjActions::eActionClose)->isEnabled());

    prj->prjMngrSetMode(ModPrj::eModeNew);
    QCOMPARE(prj->prjMngrTabs()->currentIndex(), 0);
    nsModPrj::PrjMngrListWidget* list = prj->prjMngrList();
    // The fake window is told that nothing is in front, so the check below proves that setup
    // raises the existing page again.
    fx->gui.current[ModGuiHookIf::eLocationCenter] = nullptr;
    prj->prjMngrSetup();
    QCOMPARE(prj->prjMngrPageWidget(), page);
    QCOMPARE(prj->prjMngrList(), list);
    QCOMPARE(fx->gui.currentWidget(ModGuiHookIf::eLocationCenter), page);
    // Still one entry: raising the page does not announce it to the help a second time.
    QCOMPARE(fx->hlp.shown.size(), 1);
}

// New cards go to the top, so adding A, B, C shows C, B, A. The collection keeps the order of
// adding, which lets a later start rebuild the same view from it.
void TestPrjMngr::cardsNewestFirst()
{
    prj->prjMngrSetup();
    const QString a = fx->writeProject(path("a.nublo"), "A", "1");
    const QString b = fx->writeProject(path("b.nublo"), "B", "1");
    const QString c = fx->writeProject(path("c.nublo"), "C", "1");
    prj->prjMngrHndlEventAdd(a);
    prj->prjMngrHndlEventAdd(b);
    prj->prjMngrHndlEventAdd(c);
    QCOMPARE(cardTitles(), (QStringList{"C", "B", "A"}));
    // The collection changes only when taken from the cards.
    QVERIFY(prj->prjMngrCollectionList().isEmpty());
    prj->prjMngrFetchCollection();
    QCOMPARE(prj->prjMngrCollectionList(), (QStringList{a, b, c}));
}

void TestPrjMngr::collectionSurvivesRestart()
{
    const QString a = fx->writeProject(path("a.nublo"), "A", "1");
    const QString b = fx->writeProject(path("b.nublo"), "B", "1");
    prj->prjMngrSetup();
    prj->prjMngrHndlEventAdd(a);
    prj->prjMngrHndlEventAdd(b);
    // Only the difference counts, so saves made earlier do not matter.
    const int saves = fx->cfgApp.saveCount;
    // This is the close that keeps the changes: it takes the collection from the cards and then
    // saves the settings once.
    prj->prjMngrHndlEventClose();
    QVERIFY(!prj->prjMngrPageWidget());
    QCOMPARE(fx->cfgApp.saveCount, saves + 1);
    // The settings written now already hold the collection.
    QCOMPARE(fx->cfgApp.value("PrjMngr/collection", QStringList()), (QStringList{a, b}));

    // A new run reads the same settings.
    PrjFixture next;
    // The second fixture has settings of its own, so the stored list is carried over by hand, as a
    // settings file would do between two runs.
    next.cfgApp.setValue("PrjMngr/collection", fx->cfgApp.value("PrjMngr/collection", QStringList()));
    next.prj->rdAppCfg();
    next.prj->modRun();
    QCOMPARE(next.prj->prjMngrList()->prjCollection(), (QStringList{a, b}));
}

// Adding a path twice is no error: the second call changes nothing and stays silent.
void TestPrjMngr::sameFileGivesOneCard()
{
    const QString a = fx->writeProject(path("a.nublo"), "A", "1");
    prj->prjMngrSetup();
    // Messages from the setup are cleared so that the empty list below speaks for the two add
    // calls alone.
    fx->msg.entries.clear();
    prj->prjMngrHndlEventAdd(a);
    prj->prjMngrHndlEventAdd(a);
    QCOMPARE(prj->prjMngrList()->cards().size(), 1);
    QVERIFY(fx->msg.entries.isEmpty());
    // The result is false when the path already has a card, the reverse of what the name suggests.
    QVERIFY(!prj->prjMngrList()->checkIfAlreadyAdded(a));

    // Case matters: another spelling is another path.
    const QString upper = path("A.nublo");
    fx->writeProject(upper, "Upper", "1");
    prj->prjMngrHndlEventAdd(upper);
    QCOMPARE(prj->prjMngrList()->cards().size(), 2);
}

// A card needs a title and version from the file, so a file that can't be read gives an error and
// no card. The page stays usable: the second call is handled like the first.
void TestPrjMngr::unreadableFileGivesNoCard()
{
    prj->prjMngrSetup();
    const QString broken = path("broken.nublo");
    touchFile(broken, "<project><open>");
    prj->prjMngrHndlEventAdd(broken);
    prj->prjMngrHndlEventAdd(path("missing.nublo"));
    QVERIFY(prj->prjMngrList()->cards().isEmpty());
    QCOMPARE(fx->msg.errors(), (QStringList{"Project file not XML conform!" + broken,
                                            "Project file does not exist: " + path("missing.nublo")}));
}

void TestPrjMngr::cardContents_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QString>("shownVersion");
    QTest::addColumn<QString>("shownFile");
    QTest::addColumn<QString>("tip");

    // One slash, 35 letters and the four characters of .nub make 40, the longest path shown in
    // full. One more letter in front gives 41.
    const QString p40 = "/" + QString(35, 'x') + ".nub";
    const QString p41 = "y" + p40;
    QTest::newRow("full") << "/p.nublo" << "T" << "2.1" << "note" << "T" << "2.1" << "/p.nublo" << "";
    // Empty title and version are replaced by a text that says so. An empty comment gets no such
    // text, its browser is hidden instead.
    QTest::newRow("no information") << "/p.nublo" << "" << "" << "" << "Title: No title set" << "No version set"
                                    << "/p.nublo" << "";
    QTest::newRow("40 characters") << p40 << "T" << "1" << "" << "T" << "1" << p40 << "";
    // The label shows three dots and the last 40 characters, so the leading y is cut off. Only a
    // shortened path gets a tool tip, and that holds the whole path.
    QTest::newRow("41 characters") << p41 << "T" << "1" << "" << "T" << "1" << "..." + p41.right(40) << p41;
    // These values would come out bold or italic if a label guessed the format from its text.
    QTest::newRow("markup is text") << "/a<b>b</b>.nublo" << "T<b>x</b>" << "<i>2</i>" << "" << "T<b>x</b>"
                                    << "<i>2</i>" << "/a<b>b</b>.nublo" << "";
}

void TestPrjMngr::cardContents()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, version);
    QFETCH(QString, comment);
    QFETCH(QString, shownTitle);
    QFETCH(QString, shownVersion);
    QFETCH(QString, shownFile);
    QFETCH(QString, tip);

    // The card works without page or module; what it shows depends on the four values alone.
    PrjMngrListElementWidget card(nullptr);
    card.setPrjInfo(file, title, version, comment);
    QCOMPARE(card.objectName(), QString("prjView"));
    QCOMPARE(card.findChild<QLabel*>("prjViewTitle")->text(), shownTitle);
    QCOMPARE(card.findChild<QLabel*>("prjViewVersion")->text(), shownVersion);
    QLabel* fileLabel = card.findChild<QLabel*>("prjViewFile");
    QCOMPARE(fileLabel->text(), shownFile);
    QCOMPARE(fileLabel->toolTip(), tip);
    // Shown as typed: a title is no markup.
    for (const char* name : {"prjViewTitle", "prjViewVersion", "prjViewFile"})
        QCOMPARE(card.findChild<QLabel*>(name)->textFormat(), Qt::PlainText);
    QTextBrowser* browser = card.findChild<QTextBrowser*>("prjViewComment");
    // The card is never shown, so isVisible() would be false for the browser in any case.
    // isHidden() tells whether the browser itself was hidden.
    QCOMPARE(browser->isHidden(), comment.isEmpty());
    QCOMPARE(browser->toPlainText(), comment);
    QCOMPARE(card.prjFile(), file);
    QVERIFY(card.findChild<QFrame*>("prjViewButtonLine"));
}

// Removing a card touches the page only. Cancel throws the change away and the next page shows
// both cards again, while the save button carries it into the collection and the settings.
void TestPrjMngr::removeThenCancelOrSave()
{
    const QString a = fx->writeProject(path("a.nublo"), "A", "1");
    const QString b = fx->writeProject(path("b.nublo"), "B", "1");
    fx->cfgApp.setValue("PrjMngr/collection", QStringList{a, b});
    prj->rdAppCfg();

    prj->prjMngrSetup();
    // A QPointer turns null when its object is deleted, which makes the difference between hidden
    // and deleted visible.
    QPointer<PrjMngrListElementWidget> card = prj->prjMngrList()->cards().first();
    QTest::mouseClick(button(card, "Remove from collection"), Qt::LeftButton);
    QVERIFY(card);
    // The clicked button sits inside the card, so the card may not be deleted before the click is
    // finished. It is hidden at once and deleted later.
    QVERIFY(card->isHidden());
    flushDeletes();
    QVERIFY(!card);
    QCOMPARE(prj->prjMngrList()->prjCollection(), QStringList{b});
    QTest::mouseClick(button(prj->prjMngrPageWidget(), "&Cancel"), Qt::LeftButton);
    QVERIFY(!prj->prjMngrPageWidget());
    QCOMPARE(prj->prjMngrCollectionList(), (QStringList{a, b}));
    // Removing a project from the collection leaves its file on disk.
    QVERIFY(QFile::exists(a));

    prj->prjMngrSetup();
    QCOMPARE(prj->prjMngrList()->cards().size(), 2);
    QTest::mouseClick(button(prj->prjMngrList()->cards().first(), "Remove from collection"), Qt::LeftButton);
    QPointer<QWidget> page = prj->prjMngrPageWidget();
    QTest::mouseClick(button(page, "Save project manager configuration and close"), Qt::LeftButton);
    QVERIFY(!prj->prjMngrPageWidget());
    // The page is treated like the card: taken off the screen and out of the window at once, but
    // alive until the click is over.
    QVERIFY(page && page->isHidden());
    QVERIFY(fx->gui.widgets.isEmpty());
    QCOMPARE(fx->hlp.closed.last(), page.data());
    flushDeletes();
    QVERIFY(!page);
    QCOMPARE(prj->prjMngrCollectionList(), QStringList{b});
    QCOMPARE(fx->cfgApp.value("PrjMngr/collection", QStringList()), QStringList{b});
}

// Generating and opening closes the page and does not add the new project to the collection.
void TestPrjMngr::generateAndOpen()
{
    prj->prjMngrSetup();
    const QString file = path("new.nublo");
    prj->prjMngrHndlEventGenerateOpen(file, "Fresh");
    QVERIFY(prj->isValid());
    QCOMPARE(prj->prjTitle(), QString("Fresh"));
    QVERIFY(!prj->prjMngrPageWidget());
    QVERIFY(prj->prjMngrCollectionList().isEmpty());
    QVERIFY(prj->closePrj());
    // What the manager wrote: the project information and nothing else
    // (the close above wrote the same keys again).
    CfgTree tree;
    QVERIFY(prj->readPrjFile(&tree, file));
    QCOMPARE(tree.root.childs().size(), 1);
    QCOMPARE(tree.value("PrjInfo/title", ""), QString("Fresh"));
    QCOMPARE(tree.value("PrjInfo/version", ""), QString("0.1"));
    // The default x would come back if the key were missing, so an empty result proves that an
    // empty comment was written.
    QCOMPARE(tree.value("PrjInfo/comment", "x"), QString());
}

// Nothing is opened here, so no later save by the project can touch the file and its bytes are
// just what the manager wrote.
void TestPrjMngr::generateAndAdd()
{
    prj->prjMngrSetup();
    const QString file = path("added.nublo");
    prj->prjMngrHndlEventGenerateAdd(file, "Added");
    QVERIFY(!prj->isValid());
    QCOMPARE(fileBytes(file), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                         "<project version=\"3\">\n"
                                         "    <PrjInfo>\n"
                                         "        <title>Added</title>\n"
                                         "        <version>0.1</version>\n"
                                         "        <comment></comment>\n"
                                         "    </PrjInfo>\n"
                                         "</project>"));
    QCOMPARE(prj->prjMngrList()->prjCollection(), QStringList{file});
}

// Both ways of generating refuse to overwrite a file. The page stays open, so the user can type
// another name.
void TestPrjMngr::generateRefusesExistingFile()
{
    prj->prjMngrSetup();
    const QString file = path("exists.nublo");
    touchFile(file, "precious");
    prj->prjMngrHndlEventGenerateOpen(file, "X");
    prj->prjMngrHndlEventGenerateAdd(file, "X");
    QCOMPARE(fileBytes(file), QByteArray("precious"));
    QCOMPARE(fx->msg.errors(),
             (QStringList{"Project file already exists: " + file, "Project file already exists: " + file}));
    QVERIFY(!prj->isValid());
    QVERIFY(prj->prjMngrList()->cards().isEmpty());
    QVERIFY(prj->prjMngrPageWidget());
}

void TestPrjMngr::addWithoutPageSaysWhy_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("add") << "add";
    QTest::newRow("generate and add") << "generateAdd";
}

// The project file itself is still written in the generate case; only the step of adding a card
// fails, and the error names the file that was left out. The page is not opened again for it.
void TestPrjMngr::addWithoutPageSaysWhy()
{
    // Opening a project closes the page, so a script's call finds no collection to add to.
    QFETCH(QString, how);
    QVERIFY(prj->open(fx->writeProject(path("open.nublo"), "Open", "1")));
    QVERIFY(!prj->prjMngrPageWidget());
    const QString file = path("other.nublo");
    if (how == "add") {
        fx->writeProject(file, "Other", "1");
        prj->prjMngrHndlEventAdd(file);
    } else {
        prj->prjMngrHndlEventGenerateAdd(file, "Other");
        QVERIFY(QFileInfo::exists(file));
    }
    QCOMPARE(fx->msg.errors(), QStringList{"Project manager is not open, project not added to the collection: " + file});
    QVERIFY(!prj->prjMngrPageWidget());
    QVERIFY(prj->prjMngrCollectionList().isEmpty());
}

void TestPrjMngr::typedRelativePathsBecomeAbsolute_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("generate and add") << "generateAdd";
    QTest::newRow("add") << "add";
    QTest::newRow("generate and open") << "generateOpen";
}

// The three ways of handing in a path must each turn it into an absolute one before it is kept.
void TestPrjMngr::typedRelativePathsBecomeAbsolute()
{
    // A path typed as "rel.nublo" means the working folder of now, not of the next start.
    QFETCH(QString, how);
    // The working folder belongs to the whole process. It is set back before the checks, because a
    // failed check returns at once and later tests would then start in a folder that is deleted.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
    prj->prjMngrSetup();
    if (how == "add") {
        fx->writeProject(path("rel.nublo"), "R", "1");
        // There is no folder named sub, so the path has to be cleaned as text; asking the file
        // system to follow it step by step would fail.
        prj->prjMngrHndlEventAdd("./sub/../rel.nublo");
    } else if (how == "generateAdd") {
        prj->prjMngrHndlEventGenerateAdd("rel.nublo", "R");
    } else {
        prj->prjMngrSetup();
        prj->prjMngrHndlEventGenerateOpen("rel.nublo", "R");
    }
    QDir::setCurrent(before);
    // The temporary folder may be reached through a symbolic link, so both sides are compared in
    // canonical form.
    const QString expected = QDir(dir->path()).canonicalPath() + "/rel.nublo";
    QVERIFY(QFileInfo::exists(path("rel.nublo")));
    // Opening has closed the page, so there is no card to ask and the path is read from the open
    // project instead.
    if (how == "generateOpen") {
        QVERIFY(prj->isValid());
        QVERIFY(prj->prjDir().isAbsolute());
        QCOMPARE(prj->prjDir().canonicalPath() + "/" + prj->prjFileName(), expected);
        return;
    }
    const QStringList collection = prj->prjMngrList()->prjCollection();
    QCOMPARE(collection.size(), 1);
    QVERIFY2(QDir::isAbsolutePath(collection.first()), qPrintable(collection.first()));
    QCOMPARE(QFileInfo(collection.first()).canonicalFilePath(), expected);
}

// Both buttons need a title and a file path whose folder exists. The fields are changed one at a
// time, so each condition is seen to disable the buttons again.
void TestPrjMngr::newTabButtons()
{
    nsModPrj::PrjMngrNewWidget tab(nullptr);
    QLineEdit* fileEdit = tab.findChild<MyFileSelectSave*>()->lineEdit();
    QLineEdit* titleEdit = tab.findChild<QLineEdit*>("titleEdit");
    QPushButton* add = button(&tab, "Generate and add project to collection");
    QPushButton* open = button(&tab, "Generate and open project");
    QVERIFY(!add->isEnabled() && !open->isEnabled());

    fileEdit->setText(path("n.nublo"));
    QVERIFY(!add->isEnabled());
    titleEdit->setText("T");
    QVERIFY(add->isEnabled() && open->isEnabled());
    titleEdit->clear();
    QVERIFY(!add->isEnabled() && !open->isEnabled());
    titleEdit->setText("T");
    fileEdit->setText(path("missing/n.nublo"));
    QVERIFY(!add->isEnabled());
    // A path that ends in a slash names a folder and leaves no file name to create.
    fileEdit->setText(dir->path() + "/");
    QVERIFY(!add->isEnabled());

    fileEdit->setText(path("n.nublo"));
    // qOverload picks the signal with these parameters, as the name alone may not be enough to
    // choose it.
    QSignalSpy spy(&tab, qOverload<QString, QString>(&nsModPrj::PrjMngrNewWidget::generateOpen));
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), path("n.nublo"));
    QCOMPARE(spy.at(0).at(1).toString(), QString("T"));

    // Browsing takes the chosen name, with the project suffix when it has none.
    ScriptedDialogs dialogs;
    // The answer has to be queued before the click, since the dialog takes it while the click is
    // being handled.
    dialogs.paths.enqueue(path("chosen"));
    QTest::mouseClick(tab.findChild<QPushButton*>("buttonOpenFile"), Qt::LeftButton);
    QCOMPARE(fileEdit->text(), path("chosen.nublo"));
    QCOMPARE(dialogs.asked, QStringList{"New project file"});
}

// Unlike the New tab, this one needs a file that already exists; there is no title to fill in.
void TestPrjMngr::openTabButtons()
{
    nsModPrj::PrjMngrOpenWidget tab(nullptr);
    QLineEdit* fileEdit = tab.findChild<MyFileSelectOpen*>()->lineEdit();
    QPushButton* add = button(&tab, "Add project to collection");
    QPushButton* open = button(&tab, "Open project");
    QVERIFY(!add->isEnabled() && !open->isEnabled());
    const QString file = fx->writeProject(path("o.nublo"), "O", "1");
    fileEdit->setText(file);
    QVERIFY(add->isEnabled() && open->isEnabled());
    QSignalSpy spy(&tab, qOverload<QString>(&nsModPrj::PrjMngrOpenWidget::add));
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), file);
    fileEdit->setText(path("none.nublo"));
    QVERIFY(!add->isEnabled() && !open->isEnabled());

    // A project file dropped from a file manager arrives as a URL: the scheme goes.
    fileEdit->setText("file://" + file);
    QCOMPARE(fileEdit->text(), file);
    QVERIFY(add->isEnabled() && open->isEnabled());
    QSignalSpy openSpy(&tab, qOverload<QString>(&nsModPrj::PrjMngrOpenWidget::open));
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(openSpy.size(), 1);
    QCOMPARE(openSpy.at(0).at(0).toString(), file);

    // Browsing takes exactly one chosen file; several leave the field as it was.
    fileEdit->clear();
    ScriptedDialogs dialogs;
    // The first answer holds two files and the second holds one, so the same button is tried with
    // a refused and an accepted choice.
    dialogs.pathLists.enqueue(QStringList{file, path("other.nublo")});
    dialogs.pathLists.enqueue(QStringList{file});
    QPushButton* browse = tab.findChild<QPushButton*>("buttonOpenFile");
    QTest::mouseClick(browse, Qt::LeftButton);
    QVERIFY(fileEdit->text().isEmpty());
    QTest::mouseClick(browse, Qt::LeftButton);
    QCOMPARE(fileEdit->text(), file);
    QVERIFY(add->isEnabled() && open->isEnabled());
    // Two entries show that the first dialog was really asked and its answer dropped.
    QCOMPARE(dialogs.asked, (QStringList{"Select project file to open", "Select project file to open"}));
}

// The two cards come from different sources, a from the settings and b from a call, and opening
// must keep both in the collection.
void TestPrjMngr::openFromCardButton()
{
    const QString a = fx->writeProject(path("a.nublo"), "A", "1");
    const QString b = fx->writeProject(path("b.nublo"), "B", "1");
    fx->cfgApp.setValue("PrjMngr/collection", QStringList{a});
    prj->rdAppCfg();
    prj->prjMngrSetup();
    prj->prjMngrHndlEventAdd(b);

    // The card's own click removes the whole page, card included.
    QPointer<QWidget> page = prj->prjMngrPageWidget();
    // The last card in the list is b, as cards() keeps the order of adding.
    QPointer<PrjMngrListElementWidget> card = prj->prjMngrList()->cards().last();
    QTest::mouseClick(button(card, "Open"), Qt::LeftButton);
    QVERIFY(prj->isValid());
    QCOMPARE(prj->prjFileName(), QString("b.nublo"));
    QVERIFY(!prj->prjMngrPageWidget());
    // Both are still alive, because the button that was clicked is part of them and its event has
    // only just been handled.
    QVERIFY(card && page);
    flushDeletes();
    QVERIFY(!card && !page);
    // Opening took the collection from the cards first.
    QCOMPARE(prj->prjMngrCollectionList(), (QStringList{a, b}));

    // A double click on a card opens as well.
    prj->prjMngrSetup();
    // Project b is still open at this point, so the double click also shows that one project can
    // replace another.
    card = prj->prjMngrList()->cards().first();
    QTest::mouseDClick(card, Qt::LeftButton);
    QCOMPARE(prj->prjFileName(), QString("a.nublo"));
    flushDeletes();
    QVERIFY(!card);
}

// The window asks the module to give up a widget when its tab is closed. A widget that is not the
// module's page must be ignored.
void TestPrjMngr::closingTheTab()
{
    prj->prjMngrSetup();
    QWidget* page = prj->prjMngrPageWidget();
    QWidget other;
    prj->removeWidgetRequest(&other);
    QCOMPARE(prj->prjMngrPageWidget(), page);
    prj->removeWidgetRequest(page);
    QVERIFY(!prj->prjMngrPageWidget());
    // No save means that closing the tab acts like Cancel and not like the button that saves.
    QCOMPARE(fx->cfgApp.saveCount, 0);
}

// The page is disabled while the settings dialog is open, so the two can't be changed at the same
// time. It is checked again only after both closing calls, the one for the single page and the one
// for the whole dialog.
void TestPrjMngr::settingsDialogDisablesPage()
{
    prj->prjMngrSetup();
    QWidget* page = prj->prjMngrPageWidget();
    prj->configPage(0);
    QVERIFY(!fx->gui.widgets.value(page).enabled);
    prj->configPageClose(false);
    prj->configPagesClosed(false);
    QVERIFY(fx->gui.widgets.value(page).enabled);
}

QTEST_MAIN(TestPrjMngr)
#include "tst_prjmngr.moc"
