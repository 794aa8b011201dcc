/*
 * Checks what DialogProvider hands its caller, and what it writes to standard error, when a dialog
 * cannot or may not open. Without a window the default provider answers by itself with the choice
 * that changes nothing and names it in a warning. Once the program's end is due, even the provider
 * for real dialogs opens none, unless the window's close is the innermost call on the stack. The
 * tests pair a ModalGuard, which tells whether something really opened, with a StderrCapture for
 * the text. The provider instance and the end-due flag are shared by the whole process, so a test
 * that changes them has to put them back.
 */
#include "Common/DialogProvider.h"

#include "Common/EventRuns.h"

#include "RealDialogs.h"
#include "ScriptedDialogs.h"
#include "StderrCapture.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace
{

/// Closes a modal dialog or a menu that is still open after `ms` and says
/// so: a question that waits fails the test instead of hanging it.
class ModalGuard
{
public:
    // The timer fires inside the nested event loop that a dialog or menu runs, which is how it can
    // close what blocks the test. It repeats, and each tick closes one widget, so anything opened
    // later or left underneath is taken by a later tick. The guard has to be made before the call
    // it watches.
    explicit ModalGuard(int ms = 2000)
    {
        timer.setInterval(ms);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // The popup comes first, since a menu can be open on top of a modal dialog.
            if (QWidget* popup = QApplication::activePopupWidget()) {
                shown = true;
                popup->close();
            } else if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = true;
                // reject() ends a dialog without a choice. It also works on a message box that has
                // no escape button, where close() would be ignored.
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        timer.start();
    }
    // Stays true once something was closed, until the test itself resets it.
    bool shown = false;

private:
    // A member, so the end of the guard also stops the timer and drops the connection whose lambda
    // uses `this`.
    QTimer timer;
};

// The data tables carry these values as int, and the tests cast them back. The page dialog appears
// twice, with pages to choose from and with none, because its answers differ.
enum eDialog_t {
    eOpenFile,
    eOpenFiles,
    eSaveFile,
    eFolder,
    eColor,
    eFont,
    ePrint,
    ePages,
    eNoPages,
    eQuestion,
    eCritical,
    eBox,
    eMenu
};

/// Runs one kind of dialog through the provider; returns what a caller sees
/// of the answer, as text.
QString runDialog(DialogProvider* provider, eDialog_t kind)
{
    // An empty text stands for no choice in the file, folder, colour, font, print and menu cases.
    // Message boxes give the number of the answered button, and the page dialog gives a page index
    // or -1.
    switch (kind) {
    case eOpenFile:
        return provider->getOpenFileName(nullptr, QStringLiteral("Open file"), QDir::tempPath(), QString());
    case eOpenFiles:
        return provider->getOpenFileNames(nullptr, QStringLiteral("Open file"), QDir::tempPath(), QString())
            .join(QLatin1Char(','));
    case eSaveFile:
        return provider->getSaveFileName(nullptr, QStringLiteral("Save file"), QDir::tempPath(), QString());
    case eFolder:
        return provider->getExistingDirectory(nullptr, QStringLiteral("Select folder"), QDir::tempPath());
    case eColor: {
        // Red is only the colour to start from. A cancelled dialog is expected to give an invalid
        // colour, which becomes the empty text here.
        const QColor chosen = provider->getColor(Qt::red, nullptr, QStringLiteral("Select color"));
        return chosen.isValid() ? chosen.name() : QString();
    }
    case eFont: {
        // Starts as true, so a provider that forgets to report the cancel through `ok` is noticed.
        bool ok = true;
        provider->getFont(&ok, QFont(), nullptr);
        return ok ? QStringLiteral("ok") : QString();
    }
    case ePrint: {
        // Declared before the dialog that points to it, so that it is destroyed after it.
        QPrinter printer;
        QPrintDialog dialog(&printer);
        dialog.setWindowTitle(QStringLiteral("Print Document"));
        return provider->execPrintDialog(&dialog) == QDialog::Accepted ? QStringLiteral("accepted") : QString();
    }
    case ePages:
        return QString::number(provider->getPageSelection(nullptr, 3));
    case eNoPages:
        return QString::number(provider->getPageSelection(nullptr, 0));
    case eQuestion:
        // Yes is the default button on purpose: an answer of No shows that the default is not
        // simply taken.
        return QString::number(provider->question(nullptr, QStringLiteral("Overwrite?"), QStringLiteral("Sure?"),
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes));
    case eCritical:
        return QString::number(provider->critical(nullptr, QStringLiteral("Failed"), QStringLiteral("Bad.")));
    case eBox: {
        // As the editor asks about a file changed outside it.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Changed"), QStringLiteral("Text"),
                        QMessageBox::Save | QMessageBox::Ignore | QMessageBox::Close);
        // Default and escape button differ, so the result tells which of them gave the answer:
        // Ignore for the escape button, Save for the default.
        box.setDefaultButton(QMessageBox::Save);
        box.setEscapeButton(QMessageBox::Ignore);
        return QString::number(provider->execMessageBox(&box));
    }
    case eMenu: {
        QMenu menu(QStringLiteral("&Marks"));
        menu.addAction(QStringLiteral("Set bookmark"));
        QAction* chosen = provider->execMenu(&menu, QPoint(10, 10));
        // The action belongs to the menu, so its text is read before the menu goes out of scope.
        return chosen ? chosen->text() : QString();
    }
    }
    // Reached only with a value outside the enum; no row expects this text.
    return QStringLiteral("?");
}

} // namespace

class TestDialogProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { nsTestSupport::initApp(); }

    void messageBoxes_data();
    void messageBoxes();
    void simpleBoxes();
    void dialogs_data();
    void dialogs();
    void menus_data();
    void menus();
    void replacedProvider();
    void noDialogOnceEndIsDue_data();
    void noDialogOnceEndIsDue();
};

void TestDialogProvider::messageBoxes_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("escapeButton");     // NoButton: none set
    QTest::addColumn<int>("unattendedAnswer"); // NoButton: none set
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("answerText");

    const int yesNo = QMessageBox::Yes | QMessageBox::No;
    // The default Yes would go ahead with something nobody agreed to, so No is expected whichever
    // button is the default.
    QTest::newRow("yes/no, default yes: no") << yesNo << int(QMessageBox::Yes) << int(QMessageBox::NoButton)
                                             << int(QMessageBox::NoButton) << int(QMessageBox::No) << "No";
    QTest::newRow("yes/no, default no: no") << yesNo << int(QMessageBox::No) << int(QMessageBox::NoButton)
                                            << int(QMessageBox::NoButton) << int(QMessageBox::No) << "No";
    // An answer named with setUnattendedAnswer wins over the usual choice. It is meant for a
    // question where No is the harmful one, and here turns No into Yes.
    QTest::newRow("no would lose text: the named answer")
        << yesNo << int(QMessageBox::No) << int(QMessageBox::NoButton) << int(QMessageBox::Yes)
        << int(QMessageBox::Yes) << "Yes";
    // Where a box has both No and Cancel, Cancel is taken.
    QTest::newRow("cancel among others") << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                         << int(QMessageBox::Yes) << int(QMessageBox::NoButton)
                                         << int(QMessageBox::NoButton) << int(QMessageBox::Cancel) << "Cancel";
    // No button here is Cancel or No, so the escape button set on the box decides: Ignore, not the
    // default Save.
    QTest::newRow("escape set") << int(QMessageBox::Save | QMessageBox::Ignore | QMessageBox::Close)
                                << int(QMessageBox::Save) << int(QMessageBox::Ignore) << int(QMessageBox::NoButton)
                                << int(QMessageBox::Ignore) << "Ignore";
    // A single button is the answer even though neither a default nor an escape button is set.
    QTest::newRow("ok alone") << int(QMessageBox::Ok) << int(QMessageBox::NoButton) << int(QMessageBox::NoButton)
                              << int(QMessageBox::NoButton) << int(QMessageBox::Ok) << "OK";
}

void TestDialogProvider::messageBoxes()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, escapeButton);
    QFETCH(int, unattendedAnswer);

    // The markup has to be gone from the warning: tags are dropped, &amp; becomes an ampersand,
    // and the three paragraphs run together on one line with spaces between them.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("A title"),
                    QStringLiteral("<p>The first part:</p><p><b>a &amp; b</b></p><p>The question?</p>"),
                    QMessageBox::StandardButtons(buttons));
    box.setTextFormat(Qt::RichText);
    box.setDefaultButton(QMessageBox::StandardButton(defaultButton));
    // Set only when the row names one, so the other rows test how the answer is found without it.
    if (escapeButton != QMessageBox::NoButton)
        box.setEscapeButton(QMessageBox::StandardButton(escapeButton));
    if (unattendedAnswer != QMessageBox::NoButton)
        DialogProvider::setUnattendedAnswer(&box, QMessageBox::StandardButton(unattendedAnswer));

    ModalGuard guard;
    StderrCapture err;
    const int answer = DialogProvider::instance()->execMessageBox(&box);
    const QString printed = err.text();
    // Checked before the answer: a box that did open would have been closed by the guard, and its
    // result would say nothing about the unattended answer.
    QVERIFY(!guard.shown);
    QTEST(answer, "answer");
    QFETCH(QString, answerText);
    QCOMPARE(printed, QStringLiteral("warning: No window to ask \"A title\": The first part: a & b The question? "
                                     "Answered \"%1\".\n")
                          .arg(answerText));
}

void TestDialogProvider::simpleBoxes()
{
    ModalGuard guard;
    StderrCapture err;
    DialogProvider* provider = DialogProvider::instance();
    const QMessageBox::StandardButton asked = provider->question(
        nullptr, QStringLiteral("Q"), QStringLiteral("Go on?"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    // No buttons are passed, so the box has OK alone and that is the answer.
    const QMessageBox::StandardButton told = provider->critical(nullptr, QStringLiteral("C"), QStringLiteral("Bad."));
    const QString printed = err.text();
    QVERIFY(!guard.shown);
    QCOMPARE(asked, QMessageBox::No);
    QCOMPARE(told, QMessageBox::Ok);
    // One capture spans both calls, so this also checks that each question gives exactly one line,
    // in the order asked.
    QCOMPARE(printed, QStringLiteral("warning: No window to ask \"Q\": Go on? Answered \"No\".\n"
                                     "warning: No window to ask \"C\": Bad. Answered \"OK\".\n"));
}

void TestDialogProvider::dialogs_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("result");
    // The text between title and answer is left open as ".+", so its wording can change without
    // breaking these rows.
    QTest::addColumn<QString>("line"); // the warning line, a pattern

    QTest::newRow("open file") << int(eOpenFile) << QString()
                               << "^warning: No window to ask \"Open file\": .+ Answered \"Cancel\"\\.\n$";
    QTest::newRow("open files") << int(eOpenFiles) << QString()
                                << "^warning: No window to ask \"Open file\": .+ Answered \"Cancel\"\\.\n$";
    QTest::newRow("save file") << int(eSaveFile) << QString()
                               << "^warning: No window to ask \"Save file\": .+ Answered \"Cancel\"\\.\n$";
    QTest::newRow("folder") << int(eFolder) << QString()
                            << "^warning: No window to ask \"Select folder\": .+ Answered \"Cancel\"\\.\n$";
    QTest::newRow("colour") << int(eColor) << QString()
                            << "^warning: No window to ask \"Select color\": .+ Answered \"Cancel\"\\.\n$";
    // runDialog passes no title for the font dialog; "Select Font" comes from the provider. The
    // same holds for the title of the page dialog below.
    QTest::newRow("font") << int(eFont) << QString()
                          << "^warning: No window to ask \"Select Font\": .+ Answered \"Cancel\"\\.\n$";
    QTest::newRow("print") << int(ePrint) << QString()
                           << "^warning: No window to ask \"Print Document\": .+ Answered \"Cancel\"\\.\n$";
    // Closed without a choice, the page dialog gives its first page.
    QTest::newRow("page") << int(ePages) << "0"
                          << "^warning: No window to ask \"Select page for interrupt\": .+ Answered \"Page 0\"\\.\n$";
    // With no pages there is no first page to fall back on, so the result is -1 and the warning
    // says "None".
    QTest::newRow("page of none") << int(eNoPages) << "-1"
                                  << "^warning: No window to ask \"Select page for interrupt\": .+ Answered "
                                     "\"None\"\\.\n$";
}

void TestDialogProvider::dialogs()
{
    QFETCH(int, kind);
    QFETCH(QString, line);

    ModalGuard guard;
    StderrCapture err;
    const QString result = runDialog(DialogProvider::instance(), eDialog_t(kind));
    const QString printed = err.text();
    QVERIFY(!guard.shown);
    QTEST(result, "result");
    // The pattern is anchored at both ends and its dot does not match a line break, so a second
    // warning line would fail. The printed text is shown on failure.
    QVERIFY2(QRegularExpression(line).match(printed).hasMatch(), qPrintable(printed));
}

void TestDialogProvider::menus_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("line");

    // The ampersand that marks the shortcut letter is left out of the title. A menu without a
    // title is called "Menu", as the next row shows.
    QTest::newRow("titled") << "&Marks"
                            << "warning: No window to ask \"Marks\": A menu of Set bookmark, Clear & go. "
                               "Answered \"None\".\n";
    QTest::newRow("untitled") << QString()
                              << "warning: No window to ask \"Menu\": A menu of Set bookmark, Clear & go. "
                                 "Answered \"None\".\n";
}

void TestDialogProvider::menus()
{
    // Nobody can choose: closed without a choice, as with Escape, and no entry runs.
    QFETCH(QString, title);
    QMenu menu(title);
    // Only "Set bookmark" is expected in the warning: the shortcut letter's mark and the part
    // after the tab are both cut.
    menu.addAction(QStringLiteral("&Set bookmark\tCtrl+B"));
    menu.addSeparator();
    // A doubled ampersand stands for a real one and has to survive as "Clear & go".
    menu.addAction(QStringLiteral("Clear && go"));
    // Neither the hidden entry nor the separator may be listed, since a user could not choose them
    // either.
    menu.addAction(QStringLiteral("Hidden"))->setVisible(false);
    // Catches an entry that is run although null is returned.
    QSignalSpy triggered(&menu, &QMenu::triggered);

    ModalGuard guard;
    StderrCapture err;
    QAction* chosen = DialogProvider::instance()->execMenu(&menu, QPoint(10, 10));
    const QString printed = err.text();
    QVERIFY(!guard.shown);
    QCOMPARE(chosen, static_cast<QAction*>(nullptr));
    QCOMPARE(triggered.count(), 0);
    QTEST(printed, "line");
}

void TestDialogProvider::replacedProvider()
{
    // A test's provider answers instead, and its end brings the unattended answers back.
    {
        // Making this object is enough to put it in place as the instance. The inner block ends
        // it, which the second block relies on.
        ScriptedDialogs scripted;
        scripted.paths << QStringLiteral("/chosen");
        QCOMPARE(DialogProvider::instance(), &scripted);
        QCOMPARE(runDialog(DialogProvider::instance(), eSaveFile), QStringLiteral("/chosen"));
    }
    {
        ModalGuard guard;
        StderrCapture err;
        // The same call as above, now without a scripted path: an empty result and the warning
        // show that the unattended provider is back.
        QCOMPARE(runDialog(DialogProvider::instance(), eSaveFile), QString());
        QVERIFY(err.text().startsWith(QLatin1String("warning: No window to ask \"Save file\"")));
        QVERIFY(!guard.shown);
    }
    // The plain provider shows the real dialogs, also without a screen.
    DialogProvider real;
    // The instance now points to a local object, so it has to be replaced before this function
    // ends.
    DialogProvider::setInstance(&real);
    ModalGuard guard;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Shown"), QStringLiteral("Text"),
                    QMessageBox::Yes | QMessageBox::No);
    // Returns only when the guard closes the box, which takes up to its two seconds.
    DialogProvider::instance()->execMessageBox(&box);
    QVERIFY(guard.shown);
    // Reset so that the last check speaks for the menu alone and not for the box before it.
    guard.shown = false;
    QMenu menu;
    menu.addAction(QStringLiteral("Entry"));
    DialogProvider::instance()->execMenu(&menu, QPoint(10, 10));
    // Null takes `real` out of use while it still exists, so that later tests do not reach a
    // destroyed provider.
    DialogProvider::setInstance(nullptr);
    QVERIFY(guard.shown);
}

void TestDialogProvider::noDialogOnceEndIsDue_data()
{
    using K = nsEventRuns::eKind_t;
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("due");
    // The order matters: the last entry is the innermost call, and that one decides whether a
    // dialog may open.
    QTest::addColumn<QList<int>>("stackKinds"); // calls on the stack, outermost first
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("title");  // as the warning names it
    QTest::addColumn<QString>("answer"); // once the end is due: the one that changes nothing

    // One entry per kind of dialog. The title is the one the warning must name, and the answer is
    // what runDialog returns when nothing opens, so "page" expects "0" and "question" the number
    // of No.
    const struct {
        const char* name;
        eDialog_t kind;
        const char* title;
        QString answer;
    } kinds[] = {
        {"open file", eOpenFile, "Open file", QString()},
        {"open files", eOpenFiles, "Open file", QString()},
        {"save file", eSaveFile, "Save file", QString()},
        {"folder", eFolder, "Select folder", QString()},
        {"colour", eColor, "Select color", QString()},
        {"font", eFont, "Select Font", QString()},
        {"print", ePrint, "Print Document", QString()},
        {"page", ePages, "Select page for interrupt", QStringLiteral("0")},
        {"page of none", eNoPages, "Select page for interrupt", QStringLiteral("-1")},
        {"question", eQuestion, "Overwrite?", QString::number(QMessageBox::No)},
        {"critical", eCritical, "Failed", QString::number(QMessageBox::Ok)},
        {"prepared box", eBox, "Changed", QString::number(QMessageBox::Ignore)},
        {"menu", eMenu, "Marks", QString()},
    };
    // Each kind gives two rows, one with the end not due, where the dialog must open, and one with
    // it due, where it must not. The first has an empty answer because the test does not compare
    // it.
    for (const auto& k : kinds) {
        QTest::addRow("%s, end not due", k.name)
            << int(k.kind) << false << QList<int>() << true << QString::fromLatin1(k.title) << QString();
        QTest::addRow("%s, end due", k.name)
            << int(k.kind) << true << QList<int>() << false << QString::fromLatin1(k.title) << k.answer;
    }
    // The window's close asks whether to save a page while the end is due;
    // a command or a script's handler running inside it asks nothing.
    QTest::newRow("the close asks") << int(eBox) << true << QList<int>{K::eScriptCall, K::eWindowClose} << true
                                    << "Changed" << QString();
    // The close is on the stack here too, but a command runs inside it. Being somewhere below is
    // not enough, so the box is not shown and Ignore is the answer.
    QTest::newRow("a command inside the close") << int(eBox) << true << QList<int>{K::eWindowClose, K::eCommand}
                                                << false << "Changed" << QString::number(QMessageBox::Ignore);
    QTest::newRow("a handler inside the close") << int(eMenu) << true << QList<int>{K::eWindowClose, K::eScriptCall}
                                                << false << "Marks" << QString();
    // Only a simulator run is on the stack and the close has not begun, so nothing may ask yet.
    QTest::newRow("a run while a close waits") << int(eSaveFile) << true << QList<int>{K::eSimulator} << false
                                               << "Save file" << QString();
}

void TestDialogProvider::noDialogOnceEndIsDue()
{
    // With a window too: a dialog opened once the end is due would keep the
    // program alive until somebody answers it.
    QFETCH(int, kind);
    QFETCH(bool, due);
    QFETCH(QList<int>, stackKinds);
    QFETCH(bool, shown);
    QFETCH(QString, title);

    RealDialogs real;
    // Held by pointer in a list, because the number of calls differs from row to row and each
    // Scope has to last until the dialog call has returned.
    std::vector<std::unique_ptr<nsEventRuns::Scope>> calls;
    // Runs on every way out, including a failed check and the early return for shown dialogs.
    // Without it the end would stay due for the rows that follow.
    const auto cleanUp = qScopeGuard([&calls] {
        // Taken off from the back, so the innermost call ends first, as calls on a real stack do.
        // The vector's own destructor gives no such promise.
        while (!calls.empty())
            calls.pop_back();
        nsEventRuns::setEndDue(false);
    });
    nsEventRuns::setEndDue(due);
    // Entered in list order, outermost first: for {eWindowClose, eCommand} the command ends up
    // innermost.
    for (int k : stackKinds)
        calls.emplace_back(new nsEventRuns::Scope(nsEventRuns::eKind_t(k), nullptr));

    // Much shorter than the usual two seconds, since every row that expects a dialog has to wait
    // for the guard to close it.
    ModalGuard guard(100);
    StderrCapture err;
    const QString answer = runDialog(DialogProvider::instance(), eDialog_t(kind));
    const QString printed = err.text();
    QCOMPARE(guard.shown, shown);
    // A dialog that opened prints no warning. Its answer is not compared, because it came from the
    // guard closing it and not from the provider.
    if (shown) {
        QCOMPARE(printed, QString());
        return;
    }
    QTEST(answer, "answer");
    // The wording differs from the "No window to ask" warnings: here the reason is the program's
    // end, not a missing window, and no answer is named.
    QCOMPARE(printed, QStringLiteral("warning: %1 not done: Nublo is ending.\n").arg(title));
}

// Makes the full application object, which the widgets opened by these tests need.
QTEST_MAIN(TestDialogProvider)
#include "tst_dialogprovider.moc"
