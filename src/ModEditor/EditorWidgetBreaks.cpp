// The characters of a source at which a text document would start a new line,
// though no source line ends there (nsSourceText::documentBreaks()): a page
// shows each as a visible stand-in within its line and gives it back when the
// text is saved, copied or dragged.

#include "ModEditor/EditorWidget.h"

#include "Common/SourceText.h"

#include <QMimeData>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>

namespace nsModEditor
{

namespace
{
// A stand-in carries, in its character format, an object type that tells which
// break it stands for. A text cursor never carries an object type over into
// the text typed or inserted beside it (an inline object's format is not the
// format of the text around it), and pasted text is inserted here as text, so
// no character the user types or pastes is taken for a break, whatever it
// looks like. Undo, redo and pieces of the document moved with their formats
// keep the breaks.
const int breakObjectType = QTextFormat::UserObject + 0x0B00;

/// The break a character of this format stands for (an index into
/// nsSourceText::documentBreaks()); -1 for text.
int breakOf(const QTextCharFormat& format)
{
    const int kind = format.objectType() - breakObjectType;
    return kind >= 0 && kind < nsSourceText::documentBreaks().size() ? kind : -1;
}

bool holdsBreak(const QString& text)
{
    for (const QChar c : nsSourceText::documentBreaks())
        if (text.contains(c))
            return true;
    return false;
}
} // namespace

void EditorWidget::chooseBreakStandIns()
{
    // A picture of each character, then one that fonts without the picture
    // draw (DejaVu Sans Mono has none of the control pictures); then plain
    // marks. Characters of the text may look the same; they are no breaks.
    static const QStringList pictures{QStringLiteral("\u240D\u21B5"), QStringLiteral("\u2424\u21B2"),
                                      QStringLiteral("\u00B6"), QStringLiteral("\u2402\u25C7"),
                                      QStringLiteral("\u2403\u25C6")};
    static const QString marks = QStringLiteral("\u00A4\u00A7\u00AC\u00A6");
    const QRawFont drawn = QRawFont::fromFont(font());
    breakStandIns.clear();
    for (const QString& picture : pictures) {
        const QString choices = picture + marks;
        QChar standIn;
        for (const QChar c : choices) {
            if (!breakStandIns.contains(c) && (!drawn.isValid() || drawn.supportsCharacter(c))) {
                standIn = c;
                break;
            }
        }
        // A font without any of them: the picture, which a fallback font draws.
        for (int i = 0; standIn.isNull(); ++i)
            if (!breakStandIns.contains(choices.at(i)))
                standIn = choices.at(i);
        breakStandIns += standIn;
    }
}

void EditorWidget::setDocumentText(const QString& text)
{
    mayHoldBreaks = false;
    if (!holdsBreak(text)) {
        textDocument->setPlainText(text);
        return;
    }
    textDocument->setPlainText(QString());
    textDocument->setUndoRedoEnabled(false);
    QTextCursor c(textDocument);
    insertSourceText(c, text);
    textDocument->setUndoRedoEnabled(true);
}

void EditorWidget::insertSourceText(QTextCursor& c, const QString& text)
{
    QTextCharFormat plain = c.charFormat();
    plain.clearProperty(QTextFormat::ObjectType);
    if (!holdsBreak(text)) {
        c.insertText(text, plain);
        return;
    }
    chooseBreakStandIns();
    const QString& breaks = nsSourceText::documentBreaks();
    c.beginEditBlock();
    int from = 0;
    for (int i = 0; i < text.size(); ++i) {
        const int kind = breaks.indexOf(text.at(i));
        if (kind < 0)
            continue;
        if (i > from)
            c.insertText(text.mid(from, i - from), plain);
        QTextCharFormat standIn = plain;
        standIn.setObjectType(breakObjectType + kind);
        c.insertText(QString(breakStandIns.at(kind)), standIn);
        from = i + 1;
    }
    if (from < text.size())
        c.insertText(text.mid(from), plain);
    c.endEditBlock();
    mayHoldBreaks = true;
}

QString EditorWidget::rawText() const
{
    if (mayHoldBreaks)
        return sourceText(0, textDocument->characterCount() - 1);
    // toPlainText() would turn non-breaking spaces into blanks.
    return textDocument->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

QString EditorWidget::sourceText(int from, int to) const
{
    QTextCursor range(textDocument);
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    if (!mayHoldBreaks)
        return range.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    const QString& breaks = nsSourceText::documentBreaks();
    QString text;
    const QTextBlock first = textDocument->findBlock(from);
    for (QTextBlock block = first; block.isValid() && block.position() <= to; block = block.next()) {
        if (block != first)
            text += QLatin1Char('\n');
        const QString line = block.text();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = qMax(from, fragment.position());
            const int end = qMin(to, fragment.position() + fragment.length());
            if (start >= end)
                continue;
            const int kind = breakOf(fragment.charFormat());
            if (kind < 0)
                text += line.midRef(start - block.position(), end - start);
            else
                text += QString(end - start, breaks.at(kind));
        }
    }
    return text;
}

QMimeData* EditorWidget::createMimeDataFromSelection() const
{
    // The text as the file holds it: pasted into a page, the breaks are breaks
    // again; in another program, they are the characters of the source.
    const QTextCursor c = textCursor();
    QMimeData* copy = new QMimeData;
    copy->setText(sourceText(c.selectionStart(), c.selectionEnd()));
    return copy;
}

void EditorWidget::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // As when a file is read: CR LF ends a line; the other breaks stand in the line.
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextCursor c = textCursor();
    insertSourceText(c, text);
    setTextCursor(c);
    ensureCursorVisible();
}

} // namespace nsModEditor
