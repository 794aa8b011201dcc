/*
 * Runs the module editor's file handling, actions, project keys and registrations against fakes
 * for the dialogs, the message view, the sources and the window. A test builds a fresh
 * EditorFixture, puts files into a shared temporary folder, queues the answers the fake dialogs
 * are to give, and calls the editor as a menu, a script or another module would. It then compares
 * four things: the bytes on disk, the page's text and modified state, the messages, and what the
 * fakes recorded. Answers must be queued before the call that asks for them, because the dialog
 * question comes up inside that call.
 */
#include "EditorFakes.h"
#include "ModEditor/EditorConfig.h"
#include "ModEditor/EditorStatusBar.h"
#include "ModEditor/EditorSupportMenu.h"
#include "StderrCapture.h"
#include "TestSupport.h"

#include "Common/EventRuns.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>

#include <algorithm>

using nsModEditor::EditorActionsEdit;
using nsModEditor::EditorActionsFile;
using nsModEditor::EditorWidget;

namespace
{
// Opening with WriteOnly empties an existing file, so a second call replaces the content; the
// tests use that to play another program. A check that fails here marks the running test as failed
// but returns from this helper alone, and the caller goes on.
void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(data), qint64(data.size()));
}

// A file that can not be opened gives the text "<missing>", not an empty array, so a comparison
// tells a file that is not there from one that holds no bytes.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Inserts at the end of the document through a cursor, which marks the page modified and can be
// undone, as typing would. A page "a\n" with "typed" added reads "a\ntyped", since the text after
// the last line end is an empty line of its own.
void typeInto(EditorWidget* page, const QString& text)
{
    QTextCursor c = page->textCursor();
    c.movePosition(QTextCursor::End);
    c.insertText(text);
    // textCursor() hands out a copy, so the page's own cursor moves to the end of the new text
    // only by this call.
    page->setTextCursor(c);
}
} // namespace

// One temporary folder serves the whole run, so files of earlier tests and rows are still there
// when a later one starts. A test therefore writes the files it opens itself, and a name that
// stands for a missing file or folder must not be created by another test.
class TestEditorFiles : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
    // Sets just the project's path, which makes the editor see an open project. The project file
    // is not written, and prjOpen() is not called; tests that want the stored keys read call it
    // themselves.
    void openProject(EditorFixture& f) const { f.prj.filePath = path(QStringLiteral("p.nublo")); }
    /// With a project open: the file `other` (its name and a line end) on an
    /// unedited page, then main.psm ("main" and a line end) with `typed`
    /// added at its end. Returns the page of `other`.
    EditorWidget* openUneditedBesideEdited(EditorFixture& f, const QString& other, const QString& typed) const
    {
        const QString main = path(QStringLiteral("main.psm"));
        writeBytes(main, "main\n");
        // The content comes from the file's own name: delay.psm holds "delay\n" and gone.psm holds
        // "gone\n", which the callers' expected texts rely on.
        writeBytes(other, QFileInfo(other).baseName().toUtf8() + "\n");
        openProject(f);
        if (!f.editor->openFile(other))
            return nullptr;
        // Taken before main.psm is opened, because that makes main.psm the current page. A null
        // result tells the caller that one of the two files did not open.
        EditorWidget* page = f.current();
        if (!f.editor->openFile(main))
            return nullptr;
        typeInto(f.current(), typed);
        return page;
    }

private slots:
    void initTestCase()
    {
        nsTestSupport::initApp();
        // A failure in initTestCase() keeps the test functions from running, so none of them works
        // with a folder that could not be created.
        QVERIFY(dir.isValid());
    }

    // A row gives the bytes on disk, the text the page must return for them, the bytes a save
    // without an edit must write, and whether the file counts as not valid UTF-8. In the last case
    // every byte stands for the Latin-1 character of the same value.
    void bytes_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<bool>("notUtf8");

        // The line ends are normalised: the 6 bytes "a\r\nb\r\n" are shown as "a\nb\n" and come
        // back as 4 bytes.
        QTest::newRow("crlf in, lf out") << QByteArray("a\r\nb\r\n") << QString("a\nb\n") << QByteArray("a\nb\n")
                                         << false;
        // The literal is split after the mark because a hex escape takes in all hex digits that
        // follow; unsplit, "\xBFab" would be read as one number.
        QTest::newRow("bom dropped") << QByteArray("\xEF\xBB\xBF" "ab\n") << QString("ab\n") << QByteArray("ab\n")
                                     << false;
        // Only the first is a byte-order mark; the second is the text's first character.
        QTest::newRow("second bom kept") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "ab\n")
                                         << QString(QChar(0xFEFF)) + QStringLiteral("ab\n")
                                         << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "ab\n") << false;
        // The length must be given: without it the array and the string would end at the NUL and
        // hold just "a". The 5 bytes are a, NUL, b, line end and c.
        QTest::newRow("nul kept") << QByteArray("a\0b\nc", 5) << QString::fromLatin1("a\0b\nc", 5)
                                  << QByteArray("a\0b\nc", 5) << false;
        // Six bytes become three characters: C3 A4 is one, E2 82 AC is one, and the line end is
        // the third.
        QTest::newRow("utf8") << QByteArray("\xC3\xA4\xE2\x82\xAC\n") << QString::fromUtf8("\xC3\xA4\xE2\x82\xAC\n")
                              << QByteArray("\xC3\xA4\xE2\x82\xAC\n") << false;
        // A text document's toPlainText() turns U+00A0 into an ordinary space. This row holds
        // rawText() and the save to keeping the character.
        QTest::newRow("non-breaking space") << QByteArray("a\xC2\xA0" "b") << QString::fromUtf8("a\xC2\xA0" "b")
                                            << QByteArray("a\xC2\xA0" "b") << false;
        // FF can not occur in UTF-8, so the whole file is read byte by byte: FF becomes U+00FF, E4
        // becomes U+00E4. The trailing C3, which would start a two-byte character, stays a
        // character of its own, and saving gives the same bytes back.
        QTest::newRow("invalid utf8 kept") << QByteArray("a\xFF\xFE" "b\n\xE4\xF6\xFC\xC3")
                                           << QString::fromLatin1("a\xFF\xFE" "b\n\xE4\xF6\xFC\xC3")
                                           << QByteArray("a\xFF\xFE" "b\n\xE4\xF6\xFC\xC3") << true;
        // Both special cases at once, with 7 as the count of bytes: a, FF, NUL, b, line end, NUL,
        // c.
        QTest::newRow("invalid utf8 with nul kept") << QByteArray("a\xFF\0b\n\0c", 7)
                                                    << QString::fromLatin1("a\xFF\0b\n\0c", 7)
                                                    << QByteArray("a\xFF\0b\n\0c", 7) << true;
        // Neither opening nor saving adds a line end to a last line that has none.
        QTest::newRow("no final newline") << QByteArray("x") << QString("x") << QByteArray("x") << false;
        // Characters a text document would break the line at, but a source line does not end at.
        QTest::newRow("lone cr kept") << QByteArray("a\rb\nc\r") << QString("a\rb\nc\r") << QByteArray("a\rb\nc\r")
                                      << false;
        // The bytes E2 80 A8 and E2 80 A9 are U+2028 and U+2029. They must not split the line: the
        // text has one line end, so the page must have two blocks, not four.
        QTest::newRow("line and paragraph separators kept")
            << QByteArray("a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\n") << QString::fromUtf8("a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\n")
            << QByteArray("a\xE2\x80\xA8" "b\xE2\x80\xA9" "c\n") << false;
        // EF B7 90 and EF B7 91 are U+FDD0 and U+FDD1, which a text document uses internally to
        // mark where a frame begins and ends.
        QTest::newRow("frame marks kept") << QByteArray("a\xEF\xB7\x90" "b\xEF\xB7\x91\n")
                                          << QString::fromUtf8("a\xEF\xB7\x90" "b\xEF\xB7\x91\n")
                                          << QByteArray("a\xEF\xB7\x90" "b\xEF\xB7\x91\n") << false;
        // The editor's own picture of a CR, beside a CR, stays what it was.
        QTest::newRow("cr picture beside a cr") << QByteArray("\xE2\x90\x8D\r\xEE\x80\x80\n")
                                                << QString::fromUtf8("\xE2\x90\x8D\r\xEE\x80\x80\n")
                                                << QByteArray("\xE2\x90\x8D\r\xEE\x80\x80\n") << false;
        // A CR that ends a line's text keeps its line end CR LF: stored with a
        // plain LF it would read as part of the line end.
        QTest::newRow("cr before cr lf kept") << QByteArray("a\r\r\nb\n") << QString("a\r\nb\n")
                                              << QByteArray("a\r\r\nb\n") << false;
        // Of the three CRs before the LF the last belongs to the line end, so two remain in the
        // text. The save writes all three again, in a file that is read byte by byte because of
        // E4.
        QTest::newRow("crs before cr lf in bytes that are not utf8")
            << QByteArray("\xE4\r\r\r\nb") << QString::fromLatin1("\xE4\r\r\nb") << QByteArray("\xE4\r\r\r\nb") << true;
        // A CR with no LF after it stays inside the line here as well, so the page has two blocks:
        // "a", FF, CR and b in the first, nothing in the second.
        QTest::newRow("cr in bytes that are not utf8") << QByteArray("a\xFF\rb\n") << QString::fromLatin1("a\xFF\rb\n")
                                                       << QByteArray("a\xFF\rb\n") << true;
    }

    // Opens the row's bytes, compares text, line count and warnings, then saves without an edit
    // and compares the file. The rows share one file name; writeBytes() replaces the content of
    // the row before.
    void bytes()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        QFETCH(QByteArray, saved);
        QFETCH(bool, notUtf8);
        const QString file = path(QStringLiteral("bytes.psm"));
        writeBytes(file, content);
        EditorFixture f;
        QVERIFY(f.editor->openFile(file));
        EditorWidget* page = f.current();
        QVERIFY(page);
        QCOMPARE(page->rawText(), text);
        // One line per line end of the file, as the assembler counts them.
        QCOMPARE(page->document()->blockCount(), int(text.count(QLatin1Char('\n'))) + 1);
        // The complete list is compared, so a valid file must open without a single warning and an
        // invalid one with exactly this one.
        QCOMPARE(f.msg.warnings(),
                 notUtf8 ? QStringList{QStringLiteral("File is not valid UTF-8: ") + file} : QStringList());
        // The page was not edited, yet the save writes it; that is how "crlf in, lf out" gets its
        // new line ends onto the disk.
        QVERIFY(f.editor->saveFile());
        QCOMPARE(readBytes(file), saved);
        QVERIFY(f.msg.errors().isEmpty());
    }

    // The characters at which a text document would start a new line stand
    // in the page as marks the default editor font draws, as the program
    // loads that font; saving gives the characters back.
    void breakStandInsDrawn_data()
    {
        QTest::addColumn<QByteArray>("inLine");
        QTest::newRow("lone cr") << QByteArray("\r");
        QTest::newRow("line separator") << QByteArray("\xE2\x80\xA8");
        QTest::newRow("paragraph separator") << QByteArray("\xE2\x80\xA9");
        QTest::newRow("frame mark FDD0") << QByteArray("\xEF\xB7\x90");
        QTest::newRow("frame mark FDD1") << QByteArray("\xEF\xB7\x91");
        // The text holds the pictures of a CR already.
        QTest::newRow("cr beside its pictures") << QByteArray("\r\xE2\x90\x8D\xE2\x86\xB5");
    }

    // Opens "a", the row's characters and "b" on one line, and looks at the character the page
    // shows right after the "a". It must differ from the one in the file, be visible and be in the
    // font; the save must then restore the file byte for byte.
    void breakStandInsDrawn()
    {
        QFETCH(QByteArray, inLine);
        // The fonts come from the build folder and are registered for this process, so the result
        // does not depend on what the machine has installed. An empty list fails the test, since
        // otherwise a fallback font would be measured.
        const QDir fonts(QStringLiteral(NUBLO_BUILD_DIR "/fonts"));
        const QStringList files = fonts.entryList({QStringLiteral("*.ttf")});
        QVERIFY(!files.isEmpty());
        // addApplicationFont() returns -1 for a file it can not load; ids start at 0.
        for (const QString& name : files)
            QVERIFY(QFontDatabase::addApplicationFont(fonts.filePath(name)) >= 0);
        const QByteArray content = "a" + inLine + "b\n";
        const QString file = path(QStringLiteral("standin.psm"));
        writeBytes(file, content);
        EditorFixture f;
        QVERIFY(f.editor->openFile(file));
        EditorWidget* page = f.current();
        const QRawFont font = QRawFont::fromFont(page->font());
        // Shows that the page really got the editor's nominal font. With a substitute,
        // supportsCharacter() below would tell something about the wrong font.
        QCOMPARE(font.familyName(), nsModEditor::EditorConfig::getNominalFont().family());
        const QString shown = page->document()->firstBlock().text();
        // One character stands for one character: "a" and "b" add 2 to the length of the row's
        // text, so a lone CR gives 3 and the row with the two pictures gives 5. A line broken at
        // the character would make the first block shorter.
        QCOMPARE(shown.size(), QString::fromUtf8(inLine).size() + 2);
        const QChar standIn = shown.at(1);
        QVERIFY(standIn != QString::fromUtf8(inLine).at(0));
        QVERIFY2(standIn.isPrint() && !standIn.isSpace() && font.supportsCharacter(standIn),
                 qPrintable(QString::number(standIn.unicode(), 16)));
        QVERIFY(f.editor->saveFile());
        QCOMPARE(readBytes(file), content);
    }

    // The byte FF makes this a page whose characters stand for single bytes. U+20AC lies above
    // U+00FF and has no such byte, so the save must fail as a whole: the file stays as it was, the
    // page stays modified, and one error is reported.
    void byteFileRefusesWideCharacters()
    {
        const QString file = path(QStringLiteral("latin.psm"));
        writeBytes(file, QByteArray("a\xFF\n"));
        EditorFixture f;
        QVERIFY(f.editor->openFile(file));
        typeInto(f.current(), QStringLiteral("\u20AC"));
        QVERIFY(!f.editor->saveFile());
        QCOMPARE(readBytes(file), QByteArray("a\xFF\n"));
        QVERIFY(f.current()->isModified());
        QCOMPARE(f.msg.errors().size(), 1);
    }

    // The %1 in the messages is replaced by the file's path in the test, because the temporary
    // folder's name is not known here. Of the four kinds only the read-only file opens, and it
    // does so with a warning instead of an error.
    void readErrors_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<bool>("opened");
        QTest::newRow("missing") << "missing" << QStringList{"File does not exist: %1"} << QStringList() << false;
        QTest::newRow("directory") << "directory" << QStringList{"Can not open file: %1"} << QStringList() << false;
        QTest::newRow("read only") << "readonly" << QStringList() << QStringList{"File is not writable: %1"} << true;
        QTest::newRow("unreadable") << "unreadable" << QStringList{"No read access for file: %1"} << QStringList()
                                    << false;
    }

    // Brings a path into the state the row names, opens it, and compares the result, the number of
    // pages and both message lists.
    void readErrors()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, errors);
        QFETCH(QStringList, warnings);
        QFETCH(bool, opened);
        const QString file = path(kind + QStringLiteral(".psm"));
        if (kind == QLatin1String("directory")) {
            // The directory gets the same ".psm" name as a file would, so the path exists and it
            // is the opening itself that fails.
            QVERIFY(QDir().mkpath(file));
        } else if (kind != QLatin1String("missing")) {
            writeBytes(file, "text\n");
            // "readonly" leaves the owner the right to read, "unreadable" leaves no right at all.
            QFile::setPermissions(file, kind == QLatin1String("readonly") ? QFile::ReadOwner : QFile::Permissions());
            // A user such as root may write whatever the permission bits say. Neither state can be
            // produced then, so the row is skipped.
            if (QFileInfo(file).isWritable())
                QSKIP("running with rights that ignore file permissions");
        }
        EditorFixture f;
        QCOMPARE(f.editor->openFile(file), opened);
        // A failed opening must not leave an empty page behind.
        QCOMPARE(f.editor->editorWidgets().size(), opened ? 1 : 0);
        for (QString& e : errors)
            e = e.arg(file);
        for (QString& w : warnings)
            w = w.arg(file);
        QCOMPARE(f.msg.errors(), errors);
        QCOMPARE(f.msg.warnings(), warnings);
        // Gives the rights back so that a later write to the same name is not refused.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Opening a file that already has a page brings that page to the front and reports success,
    // without reading the file again and without adding a page.
    void openSelectsOpenPage()
    {
        const QString a = path(QStringLiteral("a.psm"));
        const QString b = path(QStringLiteral("b.psm"));
        writeBytes(a, "a\n");
        writeBytes(b, "b\n");
        EditorFixture f;
        QVERIFY(f.editor->openFile(a));
        EditorWidget* pageA = f.current();
        typeInto(pageA, QStringLiteral("typed"));
        QVERIFY(f.editor->openFile(b));
        QVERIFY(f.editor->openFile(a));
        QCOMPARE(f.current(), pageA);
        QCOMPARE(pageA->rawText(), QStringLiteral("a\ntyped")); // not read again
        QCOMPARE(f.editor->editorWidgets().size(), 2);
        // Paths are compared with regard to case: the same path in capitals finds no page.
        QVERIFY(!f.editor->selectFile(a.toUpper()));
        // The question whether a file belongs to the project comes once for a and once for b; the
        // second opening of a does not ask again.
        QCOMPARE(f.sources.membershipAsked, (QStringList{a, b}));
    }

    // "reports" is how often the editor tells the sources that content changed, and "result" is
    // what the call returns. A save or save as with no path given reports once even if nothing was
    // written, as with no page or a cancelled dialog; save as with an explicit path reports only
    // after success, and closing with a save does not report.
    void contentChangedReports_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("reports");
        QTest::addColumn<bool>("result");
        QTest::newRow("save") << "save" << 1 << true;
        QTest::newRow("save without page") << "saveNoPage" << 1 << false;
        QTest::newRow("save all") << "saveAll" << 1 << true;
        QTest::newRow("save as empty path") << "saveAsEmpty" << 0 << false;
        QTest::newRow("save as path") << "saveAsPath" << 1 << true;
        QTest::newRow("save as failing path") << "saveAsBad" << 0 << false;
        QTest::newRow("save as dialog cancelled") << "saveAsDialog" << 1 << false;
        QTest::newRow("close with save") << "close" << 0 << true;
        QTest::newRow("project close with save") << "prjClose" << 0 << true;
    }

    void contentChangedReports()
    {
        QFETCH(QString, operation);
        QFETCH(int, reports);
        QFETCH(bool, result);
        const QString a = path(QStringLiteral("c1.psm"));
        const QString b = path(QStringLiteral("c2.psm"));
        writeBytes(a, "a\n");
        writeBytes(b, "b\n");
        EditorFixture f;
        openProject(f);
        // The row without a page must reach saveFile() with no file open. The others have two
        // pages, of which the second is current and edited.
        if (operation != QLatin1String("saveNoPage")) {
            QVERIFY(f.editor->openFile(a));
            QVERIFY(f.editor->openFile(b));
            typeInto(f.current(), QStringLiteral("x"));
        }
        // The answer to the question that closing the edited page asks, used by the rows "close"
        // and "prjClose".
        f.dialogs.boxResults << QMessageBox::Yes;
        // Starts as true because saveAllFiles(), closeFile() and prjClose() hand back nothing
        // here; the rows that use them expect true.
        bool ok = true;
        if (operation == QLatin1String("save") || operation == QLatin1String("saveNoPage"))
            ok = f.editor->saveFile();
        else if (operation == QLatin1String("saveAll"))
            f.editor->saveAllFiles();
        else if (operation == QLatin1String("saveAsEmpty"))
            ok = f.editor->saveFileAs(QString());
        else if (operation == QLatin1String("saveAsPath"))
            ok = f.editor->saveFileAs(path(QStringLiteral("c3.psm")));
        else if (operation == QLatin1String("saveAsBad"))
            ok = f.editor->saveFileAs(path(QStringLiteral("none/c3.psm")));
        else if (operation == QLatin1String("saveAsDialog"))
            ok = f.editor->saveFileAs();
        else if (operation == QLatin1String("close"))
            f.editor->closeFile();
        else if (operation == QLatin1String("prjClose")) {
            // The project's path is already empty when the editor hears of the closing. With a
            // save answered by Yes, no page may be left afterwards.
            f.prj.filePath.clear();
            f.editor->prjClose();
            QVERIFY(f.editor->editorWidgets().isEmpty());
        }
        QCOMPARE(ok, result);
        QCOMPARE(f.sources.contentChangedCount, reports);
    }

    // A save under a new name takes over that name only once the file is written. The first half
    // fails on a folder that does not exist and checks that path, tab name and modified state are
    // the old ones; the second half succeeds on the same page.
    void failedSaveAsKeepsPath()
    {
        const QString a = path(QStringLiteral("keep.psm"));
        writeBytes(a, "a\n");
        EditorFixture f;
        openProject(f);
        QVERIFY(f.editor->openFile(a));
        EditorWidget* page = f.current();
        typeInto(page, QStringLiteral("x"));
        // The folder "none" is not created, so the file can not be opened for writing.
        QVERIFY(!f.editor->saveFileAs(path(QStringLiteral("none/other.psm"))));
        QCOMPARE(page->filePath(), a);
        QCOMPARE(f.gui.widgets[page].name, QStringLiteral("keep.psm"));
        QVERIFY(page->isModified());
        QCOMPARE(f.msg.errors(), QStringList{QStringLiteral("Can not open file: ") + path(QStringLiteral("none/other.psm"))});

        // Through the dialog: a name without suffix gets ".psm" and the tab follows.
        f.dialogs.paths << path(QStringLiteral("renamed"));
        QVERIFY(f.editor->saveFileAs());
        QCOMPARE(page->filePath(), path(QStringLiteral("renamed.psm")));
        QCOMPARE(f.gui.widgets[page].name, QStringLiteral("renamed.psm"));
        // The edit that the failed attempt could not write is still on the page and goes into the
        // new file.
        QCOMPARE(readBytes(path(QStringLiteral("renamed.psm"))), QByteArray("a\nx"));
    }

    // A save whose file does not get written is reported after the assembly
    // run that follows every save (that run empties the message view), and a
    // file that was not written does not join the project.
    void failedSaveReportedAfterRun_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("save") << "save";
        QTest::newRow("save all") << "saveAll";
        QTest::newRow("save as dialog") << "saveAsDialog";
        QTest::newRow("save as path") << "saveAsPath";
    }

    // Tries to save into a folder that does not exist, by four routes, and checks that exactly one
    // error is left, the project was not asked to take the file in, and the page still counts as
    // modified.
    void failedSaveReportedAfterRun()
    {
        QFETCH(QString, operation);
        const QString target = path(QStringLiteral("missing/src/main.psm"));
        EditorFixture f;
        openProject(f);
        // Stands for the assembly run that empties the message view. An error reported before this
        // call would be wiped, so the one error found at the end proves the order.
        f.sources.onContentChanged = [&f]() { f.msg.clearMessages(); };
        f.editor->newFile(QStringLiteral("text"));
        EditorWidget* page = f.current();
        // These two save to the path a page already has. Without one they would bring up the
        // dialog, which is what the row "saveAsDialog" is for.
        if (operation == QLatin1String("save") || operation == QLatin1String("saveAll"))
            page->setFilePath(target);
        // saveAllFiles() has no result, so its row passes the check below with this starting
        // value; the other rows overwrite it.
        bool ok = false;
        if (operation == QLatin1String("save"))
            ok = f.editor->saveFile();
        else if (operation == QLatin1String("saveAll"))
            f.editor->saveAllFiles();
        else if (operation == QLatin1String("saveAsDialog")) {
            f.dialogs.paths << target;
            ok = f.editor->saveFileAs();
        } else {
            ok = f.editor->saveFileAs(target);
        }
        QVERIFY(!ok);
        QCOMPARE(f.msg.errors(), QStringList{QStringLiteral("Can not open file: ") + target});
        QVERIFY(f.sources.membershipAsked.isEmpty());
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(page->isModified());
    }

    // Another program rewrites the file of an open page (same size, other
    // bytes) between the read and the save.
    void outsideChangeAtSave_data()
    {
        // "answer" is the button given to the question about the changed file, "asked" whether
        // that question comes at all, "result" whether the page's text was written. "disk" and
        // "page" are the file and the page afterwards.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QByteArray>("disk");
        QTest::addColumn<QString>("page");
        const QByteArray other("OTHER\n");
        QTest::newRow("save, cancel keeps both") << "save" << true << int(QMessageBox::Cancel) << true << false
                                                 << other << QStringLiteral("mine\n typed");
        // A button other than Save or Reset has the effect of Cancel: nothing is written, nothing
        // is reloaded.
        QTest::newRow("save, no answer keeps both") << "save" << true << int(QMessageBox::No) << true << false
                                                    << other << QStringLiteral("mine\n typed");
        QTest::newRow("save, overwrite") << "save" << true << int(QMessageBox::Save) << true << true
                                         << QByteArray("mine\n typed") << QStringLiteral("mine\n typed");
        // A reload counts as a save that did not happen, so the result is false although the
        // conflict is settled. The typed text is gone and the page shows the file.
        QTest::newRow("save, reload") << "save" << true << int(QMessageBox::Reset) << true << false << other
                                      << QStringLiteral("OTHER\n");
        // An explicit save of an unedited page asks as well, since writing "mine\n" would undo the
        // other program's change. Save all treats such a page differently, see the row further
        // down.
        QTest::newRow("save unedited, cancel") << "save" << false << int(QMessageBox::Cancel) << true << false
                                               << other << QStringLiteral("mine\n");
        QTest::newRow("save all, cancel keeps both") << "saveAll" << true << int(QMessageBox::Cancel) << true
                                                     << false << other << QStringLiteral("mine\n typed");
        QTest::newRow("save all, overwrite") << "saveAll" << true << int(QMessageBox::Save) << true << true
                                             << QByteArray("mine\n typed") << QStringLiteral("mine\n typed");
        // Not written, and shown as the file is now.
        QTest::newRow("save all skips unedited page") << "saveAll" << false << int(QMessageBox::Save) << false
                                                      << false << other << QStringLiteral("OTHER\n");
        // Two questions come one after the other: the first, whether to save before closing, gets
        // Yes, the second gets Cancel. The page must then stay open.
        QTest::newRow("close, save answered, cancel") << "close" << true << int(QMessageBox::Cancel) << true
                                                      << false << other << QStringLiteral("mine\n typed");
    }

    // Opens the file, edits the page if the row says so, rewrites the file behind the editor's
    // back, and then saves or closes. Afterwards file, page, modified state and questions are
    // compared with the row.
    void outsideChangeAtSave()
    {
        QFETCH(QString, operation);
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, result);
        QFETCH(QByteArray, disk);
        QFETCH(QString, page);
        const QString file = path(QStringLiteral("outside.psm"));
        writeBytes(file, "mine\n");
        EditorFixture f;
        openProject(f);
        QVERIFY(f.editor->openFile(file));
        EditorWidget* p = f.current();
        if (edited)
            typeInto(p, QStringLiteral(" typed"));
        writeBytes(file, "OTHER\n");
        if (operation == QLatin1String("close"))
            f.dialogs.boxResults << QMessageBox::Yes; // save before closing
        // The answers are taken in the order they are queued, so for "close" this one must come
        // after the Yes.
        f.dialogs.boxResults << QMessageBox::StandardButton(answer);
        bool ok = false;
        if (operation == QLatin1String("save")) {
            ok = f.editor->saveFile();
        } else if (operation == QLatin1String("saveAll")) {
            f.editor->saveAllFiles();
            // There is no return value here, so success is read from the outcome: the page is
            // unmodified and the file no longer holds the other program's text. For the unedited
            // page the second half is false, as the row expects.
            ok = !p->isModified() && readBytes(file) != "OTHER\n";
        } else {
            f.editor->closeFile();
            QVERIFY(f.editor->editorWidgets().contains(p)); // nothing of the page is lost
        }
        QCOMPARE(ok, result);
        QCOMPARE(readBytes(file), disk);
        QCOMPARE(p->rawText(), page);
        // Only an edited page can stay modified, and both overwriting and reloading bring it in
        // line with the file.
        QCOMPARE(p->isModified(), edited && answer != QMessageBox::Save && answer != QMessageBox::Reset);
        const QString question = QStringLiteral("File changed on disk: ");
        // Counts just the questions about the changed file, because closing asks another one
        // first.
        const int questions = int(std::count_if(f.dialogs.asked.begin(), f.dialogs.asked.end(),
                                                [&](const QString& a) { return a.startsWith(question); }));
        QCOMPARE(questions, asked ? 1 : 0);
        if (asked)
            QVERIFY(f.dialogs.asked.last().contains(QStringLiteral("<b>outside.psm</b>")));

        // What was overwritten or reloaded is the file's known state: the next
        // save asks nothing; a further change from outside is noticed again.
        if (asked && (answer == QMessageBox::Save || answer == QMessageBox::Reset)) {
            // Forget the earlier question so that the next check sees new ones only.
            f.dialogs.asked.clear();
            QVERIFY(f.editor->saveFile());
            QVERIFY(f.dialogs.asked.isEmpty());
            writeBytes(file, "third\n");
            // No answer is queued for this question, which leaves the file alone and makes the
            // save return false.
            QVERIFY(!f.editor->saveFile());
            QCOMPARE(readBytes(file), QByteArray("third\n"));
        }
    }

    // Only main.psm is edited; another program appends to the open, unedited
    // delay.psm; Save all writes main.psm, leaves delay.psm as it is now and
    // shows it so on its page.
    void saveAllKeepsOutsideChangeOfUneditedPage()
    {
        const QString main = path(QStringLiteral("main.psm"));
        const QString delay = path(QStringLiteral("delay.psm"));
        EditorFixture f;
        // main.psm is opened last and is the current page; delay.psm lies behind it, unedited.
        EditorWidget* delayPage = openUneditedBesideEdited(f, delay, QStringLiteral("CALL delay\n"));
        QVERIFY(delayPage);
        {
            QFile appended(delay);
            // The block matters: the file is closed at its end, so the appended bytes are on disk
            // before Save all looks at them.
            QVERIFY(appended.open(QIODevice::Append));
            appended.write("appended\n");
        }
        f.editor->saveAllFiles();
        QVERIFY(f.dialogs.asked.isEmpty());
        QCOMPARE(readBytes(main), QByteArray("main\nCALL delay\n"));
        QCOMPARE(readBytes(delay), QByteArray("delay\nappended\n"));
        // One report for the whole Save all, not one for a page.
        QCOMPARE(f.sources.contentChangedCount, 1);
        QCOMPARE(delayPage->rawText(), QStringLiteral("delay\nappended\n"));
        QVERIFY(!delayPage->isModified());
        // What the page shows is the file's known state: an edit of it is saved without a question.
        typeInto(delayPage, QStringLiteral("typed\n"));
        f.editor->saveAllFiles();
        QVERIFY(f.dialogs.asked.isEmpty());
        QCOMPARE(readBytes(delay), QByteArray("delay\nappended\ntyped\n"));
        // A file removed outside is written again: nothing is lost by that.
        QVERIFY(QFile::remove(main));
        // Saves the current page, main.psm. It has no unsaved edit, and still the missing file is
        // created again with the full text.
        QVERIFY(f.editor->saveFile());
        QCOMPARE(readBytes(main), QByteArray("main\nCALL delay\n"));
    }

    // A page whose file another program deleted, edited or not: Save all does
    // not write the file back unasked; the answer writes it again, keeps the
    // page or closes it. The other pages are saved all the same.
    void saveAllAsksForDeletedFile_data()
    {
        // "kept" tells whether the page is still open afterwards, "disk" what the file then holds.
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QByteArray>("disk");
        // The text readBytes() gives for a file that is not there.
        const QByteArray none("<missing>");
        QTest::newRow("unedited, keep") << false << int(QMessageBox::Ignore) << true << none;
        QTest::newRow("unedited, close") << false << int(QMessageBox::Close) << false << none;
        QTest::newRow("unedited, no answer keeps") << false << int(QMessageBox::NoButton) << true << none;
        QTest::newRow("unedited, write again") << false << int(QMessageBox::Save) << true << QByteArray("gone\n");
        QTest::newRow("edited, keep") << true << int(QMessageBox::Ignore) << true << none;
        QTest::newRow("edited, close") << true << int(QMessageBox::Close) << false << none;
        QTest::newRow("edited, no answer keeps") << true << int(QMessageBox::NoButton) << true << none;
        QTest::newRow("edited, write again") << true << int(QMessageBox::Save) << true << QByteArray("gone\ntyped\n");
    }

    // Deletes the file of a page that lies in the background, runs Save all and follows each
    // answer to its end, including what a later Save all or closing does with the page.
    void saveAllAsksForDeletedFile()
    {
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, kept);
        QFETCH(QByteArray, disk);
        const QString gone = path(QStringLiteral("gone.psm"));
        const QString main = path(QStringLiteral("main.psm"));
        EditorFixture f;
        EditorWidget* gonePage = openUneditedBesideEdited(f, gone, QStringLiteral("; typed\n"));
        QVERIFY(gonePage);
        if (edited)
            typeInto(gonePage, QStringLiteral("typed\n"));
        QVERIFY(QFile::remove(gone));
        // NoButton stands for no answer: nothing is queued for the question.
        if (answer != QMessageBox::NoButton)
            f.dialogs.boxResults << answer;
        f.editor->saveAllFiles();

        QCOMPARE(readBytes(gone), disk);
        // The question about the other page must not keep main.psm from being written, whatever
        // the answer.
        QCOMPARE(readBytes(main), QByteArray("main\n; typed\n"));
        QCOMPARE(f.dialogs.asked.size(), 1);
        QVERIFY2(f.dialogs.asked.first().startsWith(QStringLiteral("File changed on disk: ")),
                 qPrintable(f.dialogs.asked.first()));
        QVERIFY(f.dialogs.asked.first().contains(QStringLiteral("<b>gone.psm</b>")));
        QCOMPARE(f.editor->editorWidgets().contains(gonePage), kept);
        QCOMPARE(f.sources.contentChangedCount, 1);
        QVERIFY(f.msg.errors().isEmpty());
        // A closed page no longer belongs to the editor, so its pointer must not be used below.
        if (!kept)
            return;
        QCOMPARE(gonePage->rawText(), QString::fromUtf8(edited ? "gone\ntyped\n" : "gone\n"));
        f.dialogs.asked.clear();
        if (answer == QMessageBox::Save) {
            // Written: the file's known state again; the next Save all asks nothing.
            QVERIFY(!gonePage->isModified());
            f.editor->saveAllFiles();
            QVERIFY(f.dialogs.asked.isEmpty());
            return;
        }
        // The text is in no file now: closing the page offers to save it.
        QVERIFY(gonePage->isModified());
        // The questions were cleared above, so the first one now is from this closing. It gets no
        // answer, and the deleted file must not come back.
        f.editor->closeAllFiles();
        QVERIFY(f.dialogs.asked.first().contains(QStringLiteral("Do you want to save the file before closing?")));
        QVERIFY(!QFile::exists(gone));
    }

    // "untitled" chooses why the save fails: a page without a path brings up the save dialog,
    // which is cancelled, while one with a path points into a missing folder. Only the answer No
    // may close the page with its text.
    void interactiveCloseKeepsUnsavedText_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("untitled");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("close, save fails") << "close" << false << int(QMessageBox::Yes) << true;
        QTest::newRow("close, dialog cancelled") << "close" << true << int(QMessageBox::Yes) << true;
        QTest::newRow("close, discarded") << "close" << false << int(QMessageBox::No) << false;
        QTest::newRow("close all, save fails") << "all" << false << int(QMessageBox::Yes) << true;
        QTest::newRow("close others, save fails") << "others" << false << int(QMessageBox::Yes) << true;
        QTest::newRow("tab button, save fails") << "tab" << false << int(QMessageBox::Yes) << true;
        QTest::newRow("tab button, dialog cancelled") << "tab" << true << int(QMessageBox::Yes) << true;
    }

    // Sets up two pages, the modified one and an empty one, and closes by the route of the row. If
    // the save fails, the modified page must remain with its text complete.
    void interactiveCloseKeepsUnsavedText()
    {
        QFETCH(QString, how);
        QFETCH(bool, untitled);
        QFETCH(int, answer);
        QFETCH(bool, kept);
        EditorFixture f;
        openProject(f);
        const QString gone = path(QStringLiteral("gone/x.psm"));
        f.editor->newFile(QStringLiteral("text"));
        EditorWidget* page = f.current();
        if (!untitled)
            page->setFilePath(gone); // a folder that does not exist: the save fails
        typeInto(page, QStringLiteral(" typed"));
        // This page is empty and unmodified, so it can be closed without a question and without
        // using up the queued answer.
        f.editor->newFile(QString());
        EditorWidget* other = f.current();
        // For "others" the empty page has to stay current, since that makes the modified page one
        // of those to be closed.
        if (how != QLatin1String("others"))
            f.gui.setCurrentWidget(page);
        f.dialogs.boxResults << QMessageBox::StandardButton(answer);
        if (how == QLatin1String("close"))
            f.editor->closeFile();
        else if (how == QLatin1String("all"))
            f.editor->closeAllFiles();
        else if (how == QLatin1String("others"))
            f.editor->closeOtherFiles();
        else
            f.editor->removeWidgetRequest(page);
        QCOMPARE(f.editor->editorWidgets().contains(page), kept);
        if (kept) {
            QVERIFY(page->isModified());
            QCOMPARE(page->rawText(), QStringLiteral("text typed"));
        }
        // With "close all" the empty page goes even though the other one had to stay: a failed
        // save holds back its own page alone.
        QCOMPARE(f.editor->editorWidgets().contains(other), how != QLatin1String("all"));
    }

    // The question is rich text with the file name in bold. Unescaped, the "<b>" in the name would
    // act as markup and vanish from the text the user reads; escaped, it reads
    // "a&lt;b&gt;&amp;c.psm".
    void questionEscapesFileName()
    {
        const QString file = path(QStringLiteral("a<b>&c.psm"));
        writeBytes(file, "x\n");
        EditorFixture f;
        openProject(f);
        QVERIFY(f.editor->openFile(file));
        typeInto(f.current(), QStringLiteral("y"));
        f.editor->closeFile();
        QCOMPARE(f.dialogs.asked.size(), 1);
        QVERIFY(f.dialogs.asked.first().startsWith(QStringLiteral("File was modified: ")));
        QVERIFY(f.dialogs.asked.first().contains(QStringLiteral("<b>a&lt;b&gt;&amp;c.psm</b>")));
    }

    // A reload that waited for a call on the stack is not made once the
    // program's end is due by then: it is named as the user asked for it.
    void reloadRefusedAsAsked_data()
    {
        // "asked" is how the test starts the reload, "route" the name the warning must give for
        // it. A call by method name is reported as "editor." and the method, a menu entry by its
        // own text.
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("route");
        QTest::newRow("reloadFile") << "reloadFile" << "editor.reloadFile";
        QTest::newRow("reloadAllFiles") << "reloadAllFiles" << "editor.reloadAllFiles";
        QTest::newRow("saveAllFiles, changed on disk") << "saveAllFiles" << "editor.saveAllFiles";
        QTest::newRow("the Reload entry") << "Reload" << "Reload";
        QTest::newRow("the Reload all entry") << "Reload all" << "Reload all";
        QTest::newRow("the Save all entry, changed on disk") << "Save all" << "Save all";
    }

    // Asks for a reload while a run is on the stack, marks the program's end as due, and lets the
    // run finish. The page must still show the old text, and the warning must go to stderr.
    void reloadRefusedAsAsked()
    {
        QFETCH(QString, asked);
        QFETCH(QString, route);
        const QString file = path(QStringLiteral("refused.psm"));
        writeBytes(file, "disk\n");
        EditorFixture f;
        QVERIFY(f.editor->openFile(file));
        EditorWidget* page = f.current();
        // The page is unedited and its file differs now, so the two Save all routes want to reload
        // it as well.
        writeBytes(file, "changed\n");
        // The mark applies to the whole process. The guard takes it back even when a check returns
        // early, or the following tests would run as if the program were ending.
        const auto notDue = qScopeGuard([] { nsEventRuns::setEndDue(false); });
        StderrCapture err;
        {
            // As long as this object lives, a call counts as being on the stack and the reload has
            // to wait. Its destructor at the end of the block is the point where the waiting
            // reload is decided on.
            const nsEventRuns::Scope run(nsEventRuns::eSimulator, nullptr);
            const QMap<QString, EditorActionsFile::eAction_t> entries{
                {QStringLiteral("Reload"), EditorActionsFile::eActionReload},
                {QStringLiteral("Reload all"), EditorActionsFile::eActionReloadAll},
                {QStringLiteral("Save all"), EditorActionsFile::eActionSaveAll}};
            // The three entries are triggered through their actions; the other names are looked up
            // and called by name, as a script does.
            if (entries.contains(asked))
                f.editor->actionsFile()->action(entries.value(asked))->trigger();
            else
                QVERIFY(QMetaObject::invokeMethod(f.editor.get(), asked.toLatin1().constData()));
            // Set after the request and before the block ends. Set earlier, the request itself
            // would already meet the coming end, and the waiting would not be tested.
            nsEventRuns::setEndDue(true);
        }
        QCOMPARE(page->rawText(), QStringLiteral("disk\n"));
        QVERIFY2(err.text().contains(QStringLiteral("warning: %1 not done: Nublo is ending.").arg(route)),
                 qPrintable(err.text()));
    }

    // An edited page is reloaded only after a question. No keeps the edit; Yes reads the file
    // again and also drops the undo history, so the discarded text can not be brought back by
    // Undo.
    void reload()
    {
        const QString file = path(QStringLiteral("reload.psm"));
        writeBytes(file, "disk\n");
        EditorFixture f;
        QVERIFY(f.editor->openFile(file));
        EditorWidget* page = f.current();
        typeInto(page, QStringLiteral("edit"));
        f.dialogs.boxResults << QMessageBox::No;
        f.editor->reloadFile();
        QCOMPARE(page->rawText(), QStringLiteral("disk\nedit"));
        f.dialogs.boxResults << QMessageBox::Yes;
        f.editor->reloadFile();
        QCOMPARE(page->rawText(), QStringLiteral("disk\n"));
        QVERIFY(!page->isModified());
        QVERIFY(!page->isUndoAvailable());
    }

    // Saves the open pages into the project tree, closes the project, opens it again from the same
    // tree and expects the same pages, order, current page and cursor.
    void projectKeysRoundTrip()
    {
        const QString a = path(QStringLiteral("ka.psm"));
        const QString b = path(QStringLiteral("sub/kb.psm"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("sub"))));
        writeBytes(a, "line a\n");
        writeBytes(b, "first\nsecond line\n");
        EditorFixture f;
        openProject(f);
        f.editor->prjOpen();
        QVERIFY(f.editor->openFile(a));
        QVERIFY(f.editor->openFile(b));
        f.editor->newFile(QStringLiteral("untitled"));
        // Tabs moved by the user: b, untitled, a.
        f.gui.order = {f.editor->editorWidgets()[1], f.editor->editorWidgets()[2], f.editor->editorWidgets()[0]};
        // b becomes the current page, so it is the one whose path and cursor are stored.
        f.gui.setCurrentWidget(f.editor->editorWidgets()[1]);
        // The first line with its line end takes positions 0 to 5, so 8 lies two characters into
        // "second line".
        f.editor->editorWidgets()[1]->setCursorPos(8);
        f.editor->prjSave();
        // The list follows the order of the tabs, not the order of opening. Paths are relative to
        // the project's folder, and the untitled page is left out because there is no file to
        // reopen.
        QCOMPARE(f.prj.tree.value(QStringLiteral("ModEditor/openFiles"), QStringList()),
                 (QStringList{QStringLiteral("sub/kb.psm"), QStringLiteral("ka.psm")}));
        QCOMPARE(f.prj.tree.value(QStringLiteral("ModEditor/lastFile"), QString()), QStringLiteral("sub/kb.psm"));
        QCOMPARE(f.prj.tree.value(QStringLiteral("ModEditor/lastCursorPos"), -1), 8);

        // Close the project and its pages; the tree in the fake keeps the keys for the second
        // opening.
        f.prj.filePath.clear();
        f.editor->prjClose();
        QVERIFY(f.editor->editorWidgets().isEmpty());

        openProject(f);
        f.editor->prjOpen();
        // Two pages instead of three: the untitled one is not restored. The positions 0 and 1 now
        // follow the stored list, so b comes first.
        QCOMPARE(f.editor->editorWidgets().size(), 2);
        QCOMPARE(f.editor->editorWidgets()[0]->filePath(), b);
        QCOMPARE(f.editor->editorWidgets()[1]->filePath(), a);
        EditorWidget* current = f.current();
        QVERIFY(current);
        QCOMPARE(current->filePath(), b);
        QCOMPARE(current->cursorPos(), 8);
        // The actions fit the current page at once.
        QVERIFY(f.editor->actionsFile()->action(EditorActionsFile::eActionSave)->isEnabled());
        QVERIFY(f.editor->actionsEdit()->action(EditorActionsEdit::eActionIndent)->isEnabled());
    }

    // The cursor position is stored even when the current page has no file. The "?" defaults would
    // show up in the comparison if a key had not been written at all.
    void untitledCurrentStoresEmptyLastFile()
    {
        EditorFixture f;
        openProject(f);
        f.editor->newFile(QStringLiteral("abc"));
        f.current()->setCursorPos(2);
        f.editor->prjSave();
        QCOMPARE(f.prj.tree.value(QStringLiteral("ModEditor/lastFile"), QStringLiteral("?")), QString());
        QCOMPARE(f.prj.tree.value(QStringLiteral("ModEditor/lastCursorPos"), -1), 2);
        QCOMPARE(f.prj.tree.value(QStringLiteral("ModEditor/openFiles"), QStringList{QStringLiteral("?")}),
                 QStringList());
    }

    // "fileEnabled" lists the numbers of the file actions that must be enabled; the others must be
    // disabled. Without a page just 0 and 1 are left, and number 10 needs a second page.
    void actionState_data()
    {
        QTest::addColumn<bool>("project");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<int>>("fileEnabled");
        QTest::addColumn<bool>("editEnabled");
        QTest::addColumn<bool>("simEnabled");
        QTest::newRow("no project") << false << 0 << QList<int>() << false << false;
        QTest::newRow("project, no page") << true << 0 << QList<int>{0, 1} << false << true;
        QTest::newRow("one page") << true << 1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << true << true;
        QTest::newRow("two pages") << true << 2 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << true << true;
    }

    void actionState()
    {
        QFETCH(bool, project);
        QFETCH(int, pages);
        QFETCH(QList<int>, fileEnabled);
        QFETCH(bool, editEnabled);
        QFETCH(bool, simEnabled);
        EditorFixture f;
        if (project)
            openProject(f);
        for (int i = 0; i < pages; ++i)
            f.editor->newFile(QStringLiteral("p"));
        // The state is set by hand for the current page, which is null in the rows without pages.
        f.editor->setActionState(f.current());
        for (int a = 0; a <= 10; ++a)
            QCOMPARE(f.editor->actionsFile()->action(EditorActionsFile::eAction_t(a))->isEnabled(),
                     fileEnabled.contains(a));
        // Starts at 2 because the first two edit actions are Undo and Redo, which depend on the
        // page's history and not just on there being a page.
        for (int a = 2; a <= 8; ++a)
            QCOMPARE(f.editor->actionsEdit()->action(EditorActionsEdit::eAction_t(a))->isEnabled(), editEnabled);
        // A fresh page has nothing to undo.
        QVERIFY(!f.editor->actionsEdit()->action(EditorActionsEdit::eActionUndo)->isEnabled());
        for (QAction* a : f.editor->actionsSim()->menuActions())
            QCOMPARE(a->isEnabled(), simEnabled);
        QCOMPARE(f.editor->supportMenu()->menu->isEnabled(), editEnabled);
        // The default false means that a feature whose state was never set counts as disabled.
        QCOMPARE(f.clipboard.enabled.value(4, false), editEnabled);
    }

    // Follows the Undo action and the status bar through an edit, a change of the input mode and
    // an undo.
    void undoFollowsCurrentPage()
    {
        EditorFixture f;
        openProject(f);
        f.editor->newFile(QStringLiteral("a\nb"));
        f.editor->setActionState(f.current());
        QAction* undo = f.editor->actionsEdit()->action(EditorActionsEdit::eActionUndo);
        QVERIFY(!undo->isEnabled());
        // Swaps the two lines to "b\na". It is the first step in the page's history, and the
        // action must notice it without another setActionState().
        f.current()->moveLineDown();
        QVERIFY(undo->isEnabled());
        // The Insert key switches from inserting to overwriting, which the status bar has to show
        // at once.
        QTest::keyClick(f.current(), Qt::Key_Insert);
        QCOMPARE(f.editor->statusBar()->modeText(), QStringLiteral("Overwrite"));
        QCOMPARE(f.editor->statusBar()->fontSizeText(), QStringLiteral("9 pt"));
        // Edit actions run on the current page, one undo step each.
        f.editor->actionsEdit()->action(EditorActionsEdit::eActionUndo)->trigger();
        QCOMPARE(f.current()->rawText(), QStringLiteral("a\nb"));
    }

    // The first exit request is refused because the wanted save fails. The second one is agreed to
    // although the page is still unsaved, so a file that can not be written does not block the
    // exit for good.
    void exitRefusedOnceWhenSaveFails()
    {
        EditorFixture f;
        f.editor->newFile(QStringLiteral("text"));
        EditorWidget* page = f.current();
        page->setFilePath(path(QStringLiteral("gone/x.psm")));
        typeInto(page, QStringLiteral(" typed"));
        // Two answers, so that a question during the second request would get Yes too.
        f.dialogs.boxResults << QMessageBox::Yes << QMessageBox::Yes;
        QCOMPARE(f.editor->modExitRequest(), ModPluginIf::eExitAnswer_t::eRefused);
        QCOMPARE(f.msg.errors().size(), 2); // the write error, then why the program stays open
        QVERIFY(f.msg.errors().last().contains(path(QStringLiteral("gone/x.psm"))));
        QVERIFY(page->isModified());
        QCOMPARE(f.editor->modExitRequest(), ModPluginIf::eExitAnswer_t::eAgreed);
    }

    // The page is saved while the exit is being requested, before the modules start to end.
    void exitSavesAnsweredPages()
    {
        const QString file = path(QStringLiteral("exit.psm"));
        writeBytes(file, "a\n");
        EditorFixture f;
        openProject(f);
        QVERIFY(f.editor->openFile(file));
        typeInto(f.current(), QStringLiteral("b"));
        f.dialogs.boxResults << QMessageBox::Yes;
        QCOMPARE(f.editor->modExitRequest(), ModPluginIf::eExitAnswer_t::eAgreed);
        QCOMPARE(readBytes(file), QByteArray("a\nb"));
        // The project closes during exit: no second question.
        f.editor->modExitIntermod();
        f.prj.filePath.clear();
        f.editor->prjClose();
        // Counted over request, exit and closing of the project together: the one question is that
        // of the request.
        QCOMPARE(f.dialogs.asked.size(), 1);
        QVERIFY(f.editor->editorWidgets().isEmpty());
    }

    void sourceLink_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("link.psm");
        // Both characters have a meaning in a URL: % starts an escape and # the fragment. The name
        // must survive the way into the link and back, and "#1" must not be taken for the line.
        QTest::newRow("percent and hash") << QStringLiteral("100% #1 link.psm");
    }

    // The fragment of a link is the line, counted from 0: "2" puts the cursor on "l2".
    void sourceLink()
    {
        QFETCH(QString, name);
        const QString file = path(name);
        writeBytes(file, "l0\nl1\nl2\nl3\n");
        EditorFixture f;
        QUrl url = QUrl::fromLocalFile(file);
        url.setFragment(QStringLiteral("2"));
        f.editor->handleUrl(url);
        QVERIFY(f.current());
        QCOMPARE(f.current()->cursorLine(), 2);
        url.setFragment(QStringLiteral("x"));
        f.editor->handleUrl(url);
        QCOMPARE(f.current()->cursorLine(), 0);
        // A file that can not be opened gives two messages in this order: the file is missing,
        // then the line can not be selected.
        f.editor->handleUrl(QUrl::fromLocalFile(path(QStringLiteral("nofile.psm"))));
        QCOMPARE(f.msg.errors(), (QStringList{QStringLiteral("File does not exist: ") + path(QStringLiteral("nofile.psm")),
                                              QStringLiteral("Can not select line!")}));
    }

    // The tab's icon is the mark of unsaved text: it appears with the first edit and goes with a
    // save or a reload.
    void modifiedMarkAndIcons()
    {
        const QString file = path(QStringLiteral("icon.psm"));
        writeBytes(file, "i\n");
        EditorFixture f;
        openProject(f);
        QVERIFY(f.editor->openFile(file));
        EditorWidget* page = f.current();
        // The default is the opposite of what is expected, so a page the fake knows nothing about
        // fails the check.
        QVERIFY(!f.gui.hasIcon.value(page, true));
        typeInto(page, QStringLiteral("x"));
        QVERIFY(f.gui.hasIcon.value(page));
        QVERIFY(f.editor->saveFile());
        QVERIFY(!f.gui.hasIcon.value(page, true));
        typeInto(page, QStringLiteral("y"));
        f.dialogs.boxResults << QMessageBox::Yes;
        f.editor->reloadFile();
        QVERIFY(!f.gui.hasIcon.value(page, true));

        // The icon files are compiled in as resources; a missing one would not stop the program
        // but leave an empty picture, so existence and pixmaps are checked here.
        QVERIFY(QFile::exists(QStringLiteral(":/ModEditor/img/extras/fileSaveSmall.png")));
        QList<QAction*> actions = f.editor->actionsFile()->menuActions() + f.editor->actionsEdit()->toolBarActions();
        for (QAction* a : actions)
            if (!a->isSeparator())
                QVERIFY2(!a->icon().pixmap(16, 16).isNull(), qPrintable(a->text()));
    }

    // An entry's name is a path: the part before the slash is the submenu, which the two entries
    // share, so the menu has one child and that has two.
    void insertionMenuInsertsIntoCurrentPage()
    {
        EditorFixture f;
        openProject(f);
        f.editor->newFile(QString());
        nsModEditor::EditorSupportMenu* menu = f.editor->supportMenu();
        menu->setEntry(QStringLiteral("Directives/#ORG"), QStringLiteral("#ORG ADDR, 0"),
                       nsModEditor::EditorSupportMenuNode::eTypeText);
        menu->setEntry(QStringLiteral("Directives/#EQU"), QStringLiteral("#EQU"),
                       nsModEditor::EditorSupportMenuNode::eTypeText);
        QCOMPARE(menu->children.size(), 1);
        QCOMPARE(menu->children.first()->children.size(), 2);
        // The first child is the one set first, "#ORG". Triggering it inserts its text, not its
        // name, into the current page.
        menu->children.first()->children.first()->action->trigger();
        QCOMPARE(f.current()->rawText(), QStringLiteral("#ORG ADDR, 0"));
        menu->removeEntry(QStringLiteral("Directives/#ORG"));
        // Removing an entry has to take away both the node and its action in the submenu.
        QCOMPARE(menu->children.first()->children.size(), 1);
        QCOMPARE(menu->children.first()->menu->actions().size(), 1);
    }

    void cursorBySearchText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("expected");
        QTest::newRow("once wins over the line") << "unique:" << 5 << 12;
        QTest::newRow("twice: the line decides") << "twice" << 5 << 5;
        QTest::newRow("never: the line decides") << "absent" << 5 << 5;
        QTest::newRow("line beyond the end") << "absent" << 500 << 14;
    }

    // The file has no page yet, so the call has to open it before it places the cursor.
    void cursorBySearchText()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(int, expected);
        const QString file = path(QStringLiteral("navi.psm"));
        QByteArray content;
        for (int i = 0; i < 15; ++i)
            content += i == 12 ? QByteArray("unique: twice\n") : i == 3 ? QByteArray("twice\n") : QByteArray("x\n");
        content.chop(1);
        writeBytes(file, content);
        EditorFixture f;
        f.editor->setCursorToLine(file, text, line);
        QVERIFY(f.current());
        QCOMPARE(f.current()->cursorLine(), expected);
    }

    // The current widget is none of the editor's pages, so there is no page to spare and both are
    // closed.
    void closeOthersWithoutCurrentPageClosesAll()
    {
        EditorFixture f;
        openProject(f);
        f.editor->newFile(QStringLiteral("a"));
        f.editor->newFile(QStringLiteral("b"));
        QWidget other;
        f.gui.addWidget(nullptr, ModGuiHookIf::eLocationCenter, &other, QStringLiteral("help"));
        f.editor->closeOtherFiles();
        QVERIFY(f.editor->editorWidgets().isEmpty());
        // The widget lives on the stack and is destroyed before the fixture, so it must be taken
        // out of the fake window first.
        f.gui.removeWidget(&other);
    }

    // A page without a path needs a name from the dialog. There is one path for two dialogs, so
    // the first page is saved and the second dialog counts as cancelled.
    void saveAllAsksForEachUntitledPage()
    {
        EditorFixture f;
        openProject(f);
        f.editor->newFile(QStringLiteral("one"));
        f.editor->newFile(QStringLiteral("two"));
        f.dialogs.paths << path(QStringLiteral("one.psm"));
        f.editor->saveAllFiles();
        QCOMPARE(f.dialogs.asked, (QStringList{QStringLiteral("Save file"), QStringLiteral("Save file")}));
        // Two pages and one cancelled dialog still make one report.
        QCOMPARE(f.sources.contentChangedCount, 1);
        QCOMPARE(readBytes(path(QStringLiteral("one.psm"))), QByteArray("one"));
        QCOMPARE(f.editor->editorWidgets()[1]->filePath(), QString());
        // The page that was not written is not offered to the project.
        QCOMPARE(f.sources.membershipAsked, QStringList{path(QStringLiteral("one.psm"))});
    }

    // Print needs a page and asks through the dialog, which is refused here so that nothing is
    // printed.
    void printGoesThroughTheDialog()
    {
        EditorFixture f;
        f.editor->printFile(); // no page: nothing
        QVERIFY(f.dialogs.asked.isEmpty());
        f.editor->newFile(QStringLiteral("print me"));
        f.dialogs.printAccepted = false;
        f.editor->printFile();
        QCOMPARE(f.dialogs.asked, QStringList{QStringLiteral("Print Document")});
        QVERIFY(!f.dialogs.printSelectionOffered);

        // With a selection the dialog offers printing only that.
        QTextCursor c = f.current()->textCursor();
        // Positions 0 to 5 select the word "print". The cursor works on a copy, so it has to be
        // handed back to the page.
        c.setPosition(0);
        c.setPosition(5, QTextCursor::KeepAnchor);
        f.current()->setTextCursor(c);
        f.editor->printFile();
        QVERIFY(f.dialogs.printSelectionOffered);
    }

    // A page that starts with text has content that is in no file yet, so it counts as modified
    // from the beginning; an empty one does not.
    void newPageWithTextIsModified_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("modified");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("converted text") << QStringLiteral("LOAD s0, 0x01\n") << true;
    }

    void newPageWithTextIsModified()
    {
        QFETCH(QString, text);
        QFETCH(bool, modified);
        EditorFixture f;
        f.editor->newFile(text);
        QCOMPARE(f.current()->isModified(), modified);
        QCOMPARE(f.current()->rawText(), text);
        QCOMPARE(f.gui.hasIcon[f.current()], modified);
        // Closing asks the save question exactly when there is text to lose.
        f.editor->closeAllFiles();
        // The question gets no answer, and that lets the page be closed, unlike a Yes whose save
        // fails.
        QCOMPARE(f.dialogs.asked.size(), modified ? 1 : 0);
        QVERIFY(f.editor->editorWidgets().isEmpty());
    }

    // An untitled page has an empty path itself. A plain comparison of paths would therefore find
    // it for an empty one, so an empty path must be refused before the search.
    void emptyPathIsNoFile()
    {
        EditorFixture f;
        f.editor->newFile(QStringLiteral("untitled text"));
        EditorWidget* page = f.current();
        QTextCursor c = page->textCursor();
        c.setPosition(3);
        page->setTextCursor(c);
        QVERIFY(!f.editor->openFile(QString()));
        QCOMPARE(f.msg.errors(), QStringList{QStringLiteral("File does not exist: ")});
        QVERIFY(!f.editor->selectFile(QString()));
        // A message link with an empty path leaves the "Untitled" page alone.
        f.editor->setCursorToLine(QString(), QString(), 0);
        QCOMPARE(page->textCursor().position(), 3);
        QCOMPARE(f.editor->editorWidgets().size(), 1);
    }

    // The save has to fall back to writing the file directly, and must leave no temporary file in
    // the folder.
    void saveIntoFolderWithoutWriteRight()
    {
        // The folder refuses the temporary file of an atomic save; the file itself may be written.
        const QString folder = path(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/src.psm");
        writeBytes(file, "old\n");
        // Reading and entering the folder stay allowed, so the file in it can be found and opened,
        // but nothing can be created there.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        const bool rootRights = QFileInfo(folder).isWritable();
        // Rights that ignore the bits would make the test pass without the fallback, so it is
        // skipped, after the folder has its rights back.
        if (rootRights) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("running with rights that ignore file permissions (the whole-program test covers it)");
        }
        EditorFixture f;
        QVERIFY(f.editor->openFile(file));
        typeInto(f.current(), QStringLiteral("new"));
        // The result is kept and checked after the next line. A failed check here would return at
        // once and leave a folder that can not be emptied when the temporary folder is removed.
        const bool saved = f.editor->saveFile();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(saved);
        QCOMPARE(readBytes(file), QByteArray("old\nnew"));
        QVERIFY(f.msg.errors().isEmpty());
        QVERIFY(!f.current()->isModified());
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("src.psm")});
    }

    // Registering a plugin gives it a pointer to the editor's service, unregistering clears it. A
    // null entry in the list is passed over.
    void registration()
    {
        // Offers the editor two plugin interfaces at once, each with its own hook; the qualified
        // names below say which one is meant.
        struct Both : ModPluginIf, ModEditorPluginIf, ModEditorPluginIfSimulator {
            void modRegisterPlugins(QList<ModPluginIf*>) override {}
            void modInit() override {}
            void modInitIntermod() override {}
            void modRun() override {}
            eExitAnswer_t modExitRequest() override { return eExitAnswer_t::eAgreed; }
            void modExitIntermod() override {}
            void modExit() override {}
        };
        struct Asm : ModEditorPluginIfAssembler {};
        EditorFixture f;
        ModEditorHookIf* service = f.editor.get();
        Both both;
        f.editor->modRegisterPlugins({nullptr, &both});
        QCOMPARE(both.ModEditorPluginIf::hook, service);
        QVERIFY(!both.ModEditorPluginIfSimulator::hook); // only the first kind that applies

        // The cast picks the interface, as the object would fit more than one overload. This is
        // the second registration, since modRegisterPlugins() has done the first.
        f.editor->registerPlugin(static_cast<ModEditorPluginIf*>(&both));
        f.editor->unregisterPlugin(static_cast<ModEditorPluginIf*>(&both));
        QVERIFY(!both.ModEditorPluginIf::hook);
        // Registered twice, listed once: a second unregister finds nothing and leaves the pointer.
        both.ModEditorPluginIf::hook = service;
        f.editor->unregisterPlugin(static_cast<ModEditorPluginIf*>(&both));
        QCOMPARE(both.ModEditorPluginIf::hook, service);

        Asm kept, other;
        f.editor->registerPlugin(&kept);
        // The first assembler plugin keeps its hook when a second one is registered.
        f.editor->registerPlugin(&other);
        QCOMPARE(kept.hook, service);
        f.editor->unregisterPlugin(&kept); // not the kept one, still forgets the kept one
        // Unregistering one assembler plugin must not touch the hook of the other.
        QVERIFY(!kept.hook);
        QCOMPARE(other.hook, service);
        // Null is accepted without effect. The cast is needed here to choose the overload.
        f.editor->registerPlugin(static_cast<ModEditorPluginIf*>(nullptr));
        f.editor->unregisterPlugin(static_cast<ModEditorPluginIfAssembler*>(nullptr));
    }

    // One row for each class number from 0 to 7. Classes 1, 2 and 4 put actions into the menu, 1
    // and 2 into the tool bar; the others must give empty lists.
    void actionsByClass_data()
    {
        QTest::addColumn<int>("actionClass");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<bool>("toolBar");
        for (int c = 0; c <= 7; ++c)
            QTest::addRow("class %d", c) << c << (c == 1 || c == 2 || c == 4) << (c == 1 || c == 2);
    }

    // Asks for the actions as the main window would, by class, and checks just whether there are
    // some. The edit class is looked at more closely for its last entry.
    void actionsByClass()
    {
        QFETCH(int, actionClass);
        QFETCH(bool, menu);
        QFETCH(bool, toolBar);
        EditorFixture f;
        const auto cls = ModActionHookIf::eActionClass_t(actionClass);
        QCOMPARE(!f.editor->menuActions(cls).isEmpty(), menu);
        QCOMPARE(!f.editor->toolBarActions(cls).isEmpty(), toolBar);
        if (actionClass == ModActionHookIf::eActionClassEdit) {
            QList<QAction*> edit = f.editor->menuActions(cls);
            QCOMPARE(edit.last()->menu(), f.editor->supportMenu()->menu); // "Insert..." closes the Edit menu
            QCOMPARE(edit.last()->text(), QStringLiteral("Insert..."));
        }
    }

    void fileAndEditActionTables_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("rows"); // "text|tool tip|icon|shortcut"; "-" a separator
        const QString f = QStringLiteral(":/ModEditor/img/file/");
        // Standard shortcuts differ between platforms, so the expected text is taken from Qt and
        // not written out.
        auto key = [](QKeySequence::StandardKey k) { return QKeySequence(k).toString(); };
        // The standard Save shortcut belongs to "Save all"; plain "Save" has an empty last column,
        // which means no shortcut.
        QTest::newRow("file") << "file"
                              << QStringList{"New...|New document|" + f + "document-new.png|" + key(QKeySequence::New),
                                             "Open...|Open document|" + f + "document-open.png|" + key(QKeySequence::Open),
                                             "-",
                                             "Save all|Save all documents|" + f + "document-saveAll.png|"
                                                 + key(QKeySequence::Save),
                                             "Save|Save document|" + f + "document-save.png|",
                                             "Save as...|Save document as|" + f + "document-save-as.png|",
                                             "-",
                                             "Reload all|Reload all documents|" + f + "document-revert.png|",
                                             "Reload|Reload current document|" + f + "document-revert.png|"
                                                 + key(QKeySequence::Refresh),
                                             "-",
                                             "Print...|Print document|" + f + "printer.png|",
                                             "-",
                                             "Close|Close document|" + f + "document-close.png|"
                                                 + key(QKeySequence::Close),
                                             "Close all|Close all documents|" + f + "document-close.png|",
                                             "Close all other documents|Close all other documents|" + f
                                                 + "document-close.png|",
                                             "-"};
        // Apart from Undo and Redo these entries have no icon, shown by the empty third column,
        // and their shortcuts are fixed on all platforms.
        QTest::newRow("edit") << "edit"
                              << QStringList{"Undo...|Undo|:/ModEditor/img/edit/edit-undo.png|" + key(QKeySequence::Undo),
                                             "Redo...|Redo|:/ModEditor/img/edit/edit-redo.png|" + key(QKeySequence::Redo),
                                             "-",
                                             "Indent|Indent||Tab",
                                             "Deindent|Deindent||Shift+Tab",
                                             "-",
                                             "Comment out|Comment out||Alt+C",
                                             "Comment in|Comment in||Shift+Alt+C",
                                             "-",
                                             "Duplicate line|Duplicate line||Ctrl+D",
                                             "-",
                                             "Move line up|Move line up||Ctrl+Shift+Up",
                                             "Move line down|Move line down||Ctrl+Shift+Down",
                                             "-"};
    }

    // Compares the menu entry by entry with the rows, then the tool bar by its texts.
    void fileAndEditActionTables()
    {
        QFETCH(QString, group);
        QFETCH(QStringList, rows);
        EditorFixture f;
        const QList<QAction*> actions = group == QStringLiteral("file") ? f.editor->actionsFile()->menuActions()
                                                                        : f.editor->actionsEdit()->menuActions();
        // Must come before the loop, which uses one index for both lists.
        QCOMPARE(actions.size(), rows.size());
        int number = 0;
        for (int i = 0; i < rows.size(); ++i) {
            QAction* a = actions[i];
            if (rows[i] == QStringLiteral("-")) {
                QVERIFY2(a->isSeparator(), qPrintable(QString::number(i)));
                // A separator carries no number and is not counted. So "Save all", fourth in the
                // file menu at index 3, has the number 2.
                QVERIFY(!a->data().isValid());
                continue;
            }
            // Empty parts are kept, so a row has four columns even when icon and shortcut are
            // empty.
            const QStringList cols = rows[i].split(QLatin1Char('|'));
            QCOMPARE(a->text(), cols[0]);
            QCOMPARE(a->toolTip(), cols[1]);
            QCOMPARE(a->icon().isNull(), cols[2].isEmpty());
            if (!cols[2].isEmpty()) {
                QVERIFY2(QFile::exists(cols[2]), qPrintable(cols[2]));
                // Icons can not be compared as objects, so both are drawn at 16 pixels and the
                // images compared.
                QCOMPARE(a->icon().pixmap(16).toImage(), QIcon(cols[2]).pixmap(16).toImage());
            }
            QCOMPARE(a->shortcut(), QKeySequence(cols[3]));
            QCOMPARE(a->data().toInt(), number++);
        }
        const QList<QAction*> tools = group == QStringLiteral("file") ? f.editor->actionsFile()->toolBarActions()
                                                                      : f.editor->actionsEdit()->toolBarActions();
        const QStringList toolTexts = group == QStringLiteral("file")
            ? QStringList{QStringLiteral("New..."), QStringLiteral("Open..."), QStringLiteral("Save all")}
            : QStringList{QStringLiteral("Undo..."), QStringLiteral("Redo...")};
        QStringList texts;
        for (QAction* a : tools)
            texts << a->text();
        QCOMPARE(texts, toolTexts);
    }

    // A cut reaches an editor page only while that page is the current widget. The text stays
    // selected behind the other widget, so the second cut, with the page in front, removes it.
    void clipboardOnlyForCurrentPage()
    {
        EditorFixture f;
        f.editor->newFile(QStringLiteral("abc"));
        EditorWidget* page = f.current();
        page->selectAll();
        QWidget other;
        f.gui.addWidget(nullptr, ModGuiHookIf::eLocationCenter, &other, QStringLiteral("help"));
        f.editor->clipboardAction(ModClipboardHookIf::eClipboardFeatureCut);
        QCOMPARE(page->toPlainText(), QStringLiteral("abc"));
        // Take the stack widget out of the window before the page is made current again.
        f.gui.removeWidget(&other);
        f.gui.setCurrentWidget(page);
        f.editor->clipboardAction(ModClipboardHookIf::eClipboardFeatureCut);
        QCOMPARE(page->toPlainText(), QString());
    }

    void statusBarCaptions()
    {
        nsModEditor::EditorStatusBar bar;
        QStringList titles;
        // The caption class is asked for by its name, which needs no declaration here. Labels that
        // show values are left out by it, and the order of the captions counts.
        for (QLabel* l : bar.findChildren<QLabel*>())
            if (l->inherits("MyStatusBarTitle"))
                titles << l->text();
        QCOMPARE(titles, (QStringList{QStringLiteral("Font size:"), QStringLiteral("Mode:")}));
        bar.setFontSize(9);
        bar.setOverwrite(false);
        QCOMPARE(bar.fontSizeText(), QStringLiteral("9 pt"));
        QCOMPARE(bar.modeText(), QStringLiteral("Insert"));
    }

    // The editor is offered to scripts under the name "editor". The methods are called by name
    // through the meta-object, so the test fails if one of them can not be invoked that way.
    void scriptObject()
    {
        const QString file = path(QStringLiteral("script.psm"));
        writeBytes(file, "s\n");
        EditorFixture f;
        QCOMPARE(f.script.objects.value(QStringLiteral("editor")).data(), static_cast<QObject*>(f.editor.get()));
        bool ok = false;
        QVERIFY(QMetaObject::invokeMethod(f.editor.get(), "openFile", Q_RETURN_ARG(bool, ok), Q_ARG(QString, file)));
        QVERIFY(ok);
        // Called without its text argument, which must work and give an empty page.
        QVERIFY(QMetaObject::invokeMethod(f.editor.get(), "newFile"));
        QCOMPARE(f.editor->editorWidgets().size(), 2);
        QVERIFY(QMetaObject::invokeMethod(f.editor.get(), "saveFileAs", Q_RETURN_ARG(bool, ok),
                                          Q_ARG(QString, path(QStringLiteral("script2.psm")))));
        QVERIFY(ok);
        // The new empty page is the current one and is saved as a file of no bytes; a file that
        // was not written would read "<missing>".
        QCOMPARE(readBytes(path(QStringLiteral("script2.psm"))), QByteArray());
    }
};

// Runs the private slots as tests; a slot whose name ends in _data supplies the rows of the test
// before that ending. The .moc file is included because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_MAIN(TestEditorFiles)
#include "tst_editorfiles.moc"
