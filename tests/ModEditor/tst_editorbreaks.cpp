// The characters of a source that a text document would break the line at
// (lone CR, U+2028, U+2029, U+FDD0, U+FDD1) stand in a page as visible
// marks; what the user types or pastes is saved as itself.

#include "EditorFakes.h"
#include "ModEditor/EditorConfig.h"
#include "TestFiles.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using nsModEditor::EditorWidget;

namespace
{
/// Every character the editor has drawn a line break with, or might.
const QString candidates = QStringLiteral("\u21B5\u21B2\u00B6\u25C7\u25C6\u00A4\u00A7\u00AC\u00A6\u240D\u2424\u2402\u2403");

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

void loadProgramFonts()
{
    const QDir fonts(QStringLiteral(NUBLO_BUILD_DIR "/fonts"));
    const QStringList files = fonts.entryList({QStringLiteral("*.ttf")});
    QVERIFY(!files.isEmpty());
    for (const QString& name : files)
        QVERIFY(QFontDatabase::addApplicationFont(fonts.filePath(name)) >= 0);
}

void moveTo(EditorWidget* page, int line, int column, int selected = 0)
{
    QTextCursor c(page->document()->findBlockByNumber(line));
    c.setPosition(c.position() + column);
    if (selected)
        c.setPosition(c.position() + selected, QTextCursor::KeepAnchor);
    page->setTextCursor(c);
}

/// Types the text as key presses that carry it, as a keyboard layout or an
/// input method delivers characters without a key of their own.
void typeKeys(EditorWidget* page, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, page, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void pasteText(EditorFixture& f, const QString& text)
{
    QApplication::clipboard()->setText(text);
    f.editor->clipboardAction(ModClipboardHookIf::eClipboardFeaturePaste);
}
} // namespace

class TestEditorBreaks : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }

private slots:
    void initTestCase()
    {
        nsTestSupport::initApp();
        QVERIFY(dir.isValid());
    }

    // Typed or pasted after a break, before one and over one: every character
    // that could show a break is saved as the character it is, the breaks
    // stay breaks, and undo and redo keep telling them apart.
    void typedStandInsSavedAsTyped_data()
    {
        QTest::addColumn<QByteArray>("brk");
        QTest::addColumn<bool>("paste");
        const QList<QPair<const char*, QByteArray>> breaks{{"lone cr", "\r"},
                                                           {"line separator", "\xE2\x80\xA8"},
                                                           {"paragraph separator", "\xE2\x80\xA9"},
                                                           {"frame mark FDD0", "\xEF\xB7\x90"},
                                                           {"frame mark FDD1", "\xEF\xB7\x91"}};
        for (const auto& b : breaks) {
            QTest::newRow(qPrintable(QStringLiteral("%1, typed").arg(QLatin1String(b.first)))) << b.second << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, pasted").arg(QLatin1String(b.first)))) << b.second << true;
        }
    }

    void typedStandInsSavedAsTyped()
    {
        QFETCH(QByteArray, brk);
        QFETCH(bool, paste);
        const QByteArray content = "a" + brk + "b\n" + brk + "c\nd" + brk + "e\n";
        const QString file = nsTestSupport::writeFile(path(QStringLiteral("typed.psm")), content);
        EditorFixture f;
        QVERIFY(f.editor->openFile(file));
        EditorWidget* page = f.current();
        const QString typed = QStringLiteral(" x") + candidates + QStringLiteral("z");
        const auto enter = [&](const QString& text) {
            if (paste)
                pasteText(f, text);
            else
                typeKeys(page, text);
        };
        moveTo(page, 0, 2); // behind the break
        enter(typed);
        moveTo(page, 1, 0); // ahead of the break
        enter(typed);
        moveTo(page, 2, 1, 1); // the break selected
        enter(typed);

        const QByteArray t = typed.toUtf8();
        const QByteArray expected = "a" + brk + t + "b\n" + t + brk + "c\nd" + t + "e\n";
        QCOMPARE(page->rawText().toUtf8(), expected);
        QVERIFY(f.editor->saveFile());
        QCOMPARE(readBytes(file), expected);

        // Undone, the breaks are what they were; redone, the typed text is back.
        while (page->isUndoAvailable())
            page->undo();
        QCOMPARE(page->rawText().toUtf8(), content);
        while (page->isRedoAvailable())
            page->redo();
        QCOMPARE(page->rawText().toUtf8(), expected);

        // Read again, the typed characters are text of their lines.
        page->setText(QString());
        f.editor->reloadFile();
        QCOMPARE(page->rawText().toUtf8(), expected);
        QCOMPARE(page->document()->blockCount(), 4);
    }

    // Copied, cut, moved or duplicated with the text around them, breaks stay
    // breaks, in their page and in another one.
    void breaksCopiedWithTheirText_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QByteArray>("target");
        const QByteArray content("a\rb\xE2\x80\xA8" "c\xE2\x80\xA9" "d\xEF\xB7\x90" "e\xEF\xB7\x91" "f\nx\n");
        const QByteArray line("a\rb\xE2\x80\xA8" "c\xE2\x80\xA9" "d\xEF\xB7\x90" "e\xEF\xB7\x91" "f");
        QTest::newRow("copy into the same page") << "copy" << QByteArray(content + line) << QByteArray();
        QTest::newRow("cut, pasted in the same page") << "cut" << QByteArray("\nx\n" + line) << QByteArray();
        QTest::newRow("copy into another page") << "other" << content << QByteArray("plain\n" + line);
        QTest::newRow("line moved down") << "down" << QByteArray("x\n" + line + "\n") << QByteArray();
        QTest::newRow("line below moved up") << "up" << QByteArray("x\n" + line + "\n") << QByteArray();
        QTest::newRow("line duplicated") << "duplicate" << QByteArray(line + "\n" + content) << QByteArray();
    }

    void breaksCopiedWithTheirText()
    {
        QFETCH(QString, how);
        QFETCH(QByteArray, source);
        QFETCH(QByteArray, target);
        const QByteArray content("a\rb\xE2\x80\xA8" "c\xE2\x80\xA9" "d\xEF\xB7\x90" "e\xEF\xB7\x91" "f\nx\n");
        const QString file = nsTestSupport::writeFile(path(QStringLiteral("copy.psm")), content);
        const QString other = nsTestSupport::writeFile(path(QStringLiteral("other.psm")), "plain\n");
        EditorFixture f;
        QVERIFY(f.editor->openFile(file));
        EditorWidget* page = f.current();
        const int lineEnd = page->document()->firstBlock().length() - 1;
        moveTo(page, 0, 0, lineEnd);
        if (how == QLatin1String("down")) {
            page->moveLineDown();
        } else if (how == QLatin1String("up")) {
            moveTo(page, 1, 0);
            page->moveLineUp();
        } else if (how == QLatin1String("duplicate")) {
            page->duplicateLine();
        } else {
            f.editor->clipboardAction(how == QLatin1String("cut") ? ModClipboardHookIf::eClipboardFeatureCut
                                                                  : ModClipboardHookIf::eClipboardFeatureCopy);
            if (how == QLatin1String("other")) {
                QVERIFY(f.editor->openFile(other));
                QVERIFY(f.current() != page);
            }
            moveTo(f.current(), f.current()->document()->blockCount() - 1, 0);
            f.editor->clipboardAction(ModClipboardHookIf::eClipboardFeaturePaste);
        }
        f.editor->saveAllFiles();
        QCOMPARE(readBytes(file), source);
        if (!target.isEmpty())
            QCOMPARE(readBytes(other), target);
        // Outside the editor the copy is the text of the file.
        if (how == QLatin1String("copy"))
            QCOMPARE(QApplication::clipboard()->text().toUtf8(), content.left(content.indexOf('\n')));
    }

    // A file that holds, besides all five breaks, every character the editor
    // might draw them with: each break is still drawn with a character the
    // editor's font has, and saving gives the bytes back.
    void breaksDrawnBesideEveryCandidate()
    {
        loadProgramFonts();
        const QByteArray breaks[] = {"\r", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xEF\xB7\x90", "\xEF\xB7\x91"};
        const QByteArray comment = "; " + candidates.toUtf8() + "\n";
        QByteArray content = comment;
        for (const QByteArray& b : breaks)
            content += "1" + b + "2\n";
        const QString file = nsTestSupport::writeFile(path(QStringLiteral("all.psm")), content);
        EditorFixture f;
        QVERIFY(f.editor->openFile(file));
        EditorWidget* page = f.current();
        const QRawFont font = QRawFont::fromFont(page->font());
        QCOMPARE(font.familyName(), nsModEditor::EditorConfig::getNominalFont().family());
        const QFontMetrics metrics(page->font());
        QCOMPARE(page->document()->firstBlock().text(), QString::fromUtf8(comment).chopped(1));
        QTextBlock line = page->document()->firstBlock().next();
        for (const QByteArray& b : breaks) {
            const QString shown = line.text();
            QCOMPARE(shown.size(), 3);
            const QChar standIn = shown.at(1);
            QVERIFY2(standIn.isPrint() && !standIn.isSpace() && standIn.category() != QChar::Other_PrivateUse
                         && font.supportsCharacter(standIn) && metrics.inFont(standIn),
                     qPrintable(QStringLiteral("%1 drawn as U+%2").arg(QString::fromLatin1(b.toHex()))
                                    .arg(standIn.unicode(), 4, 16, QLatin1Char('0'))));
            line = line.next();
        }
        QVERIFY(f.editor->saveFile());
        QCOMPARE(readBytes(file), content);
    }
};

QTEST_MAIN(TestEditorBreaks)
#include "tst_editorbreaks.moc"
