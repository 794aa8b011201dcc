#ifndef EDITORSYNTAXHIGHLIGHTER_H
#define EDITORSYNTAXHIGHLIGHTER_H

#include <QObject>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QVector>

class QTextBlock;
class QTextDocument;

namespace nsModEditor
{

class EditorSyntaxHighlighterConfig;

/// Highlighter of one page over the shared rule list, with the whole-word
/// marking of the selected text on top. It sets each line's format ranges on
/// the line's layout straight from the rules' matches: formats never enter the
/// undo stack nor change the document's modified flag.
/// Every line is matched when its text or the rules change. A line Qt has not
/// laid out yet (most lines of a file just opened) gets its formats when Qt
/// first lays it out: the highlighter gives the document a plain-text layout
/// that asks for them first.
class EditorSyntaxHighlighter : public QObject
{
    Q_OBJECT

public:
    /// The document is the page's own, still empty; the highlighter is its child
    /// and sets the document's layout.
    explicit EditorSyntaxHighlighter(QTextDocument* document);

    void setSyntaxHighlighterConfig(EditorSyntaxHighlighterConfig* config);
    /// The text is matched literally, as a whole word, case-sensitively; empty: no marking.
    void setSelection(QString text);
    /// setSelection, then highlights anew the lines whose marking changes (and
    /// lines not yet highlighted with the current rules): the page looks as
    /// after a rehighlight of the whole document.
    void changeSelection(const QString& text);
    /// Highlights every line anew.
    void rehighlight();
    /// Gives every line its formats now, also lines not laid out yet (for a
    /// copy of the document, as printing makes).
    void formatAllLines();
    /// Gives the line its formats if it waits for them; the layout calls this
    /// before it lays a line out or tells its size.
    void formatBeforeLayout(const QTextBlock& block);
    /// Whether the document's layout is being told of lines formatted by formatBeforeLayout only.
    bool reportingFormats() const { return reporting; }

private:
    /// Highlights the lines an edit touched: from, characters removed, characters added.
    void contentsChange(int from, int removed, int added);
    /// Highlights the lines from the one holding from to the one holding last.
    void reformatBlocks(int from, int last);
    /// Highlights the line; its text is read from `all` at `at` (the document's
    /// text), or from the line itself for at = -1.
    void reformatBlock(QTextBlock block, const QString& all = QString(), int at = -1);
    /// Sets the line's format ranges on its layout; whether they changed.
    bool setFormats(QTextBlock block);
    /// Tells the document's layout of the lines that got formats from
    /// formatBeforeLayout (Qt's own change record of them is otherwise only
    /// taken up by the next edit).
    void flushFormatted();
    /// The format ranges of the line: rules in list order, the selection's marks on top.
    QVector<QTextLayout::FormatRange> rangesOf(QTextBlock block);
    /// The next whole-word occurrence of the selection in the line from `from` on; -1 for none.
    int wholeWordAt(const QString& text, int from) const;

    QPointer<QTextDocument> doc;
    EditorSyntaxHighlighterConfig* highlighterConfig = nullptr;
    QString selectionText;
    bool reformatting = false;
    bool reporting = false;
    /// Characters of lines formatted by formatBeforeLayout and not yet flushed.
    int formattedFrom = -1;
    int formattedTo = -1;
    /// Per character of the line being highlighted: the rule whose format it
    /// takes, -1 none, -2 - k the k-th mark of the selection (kept to spare allocations).
    QVector<int> owner;
    QVector<QTextCharFormat> marks;
};

} // namespace nsModEditor

#endif // EDITORSYNTAXHIGHLIGHTER_H
