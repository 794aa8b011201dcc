#ifndef ASMFELINEHNDLR_H
#define ASMFELINEHNDLR_H

#include <QString>

namespace nsModAsmFe
{

/// Cuts a source line into twelve consecutive tags: white space, label,
/// white space, instruction word, white space, first argument, white space,
/// separator, white space, second argument, white space, comment. Knows only
/// white space, the label colon, the comma, the comment semicolon, double
/// quotes and the backslash escape. One line is held at a time.
class AsmFeLineHndlr
{
public:
    enum eTag_t {
        spacer0 = 0,
        label,
        spacer2,
        instruction,
        spacer4,
        arg0,
        spacer6,
        sep,
        spacer8,
        arg1,
        spacer10,
        comment,
        tagCount
    };

    AsmFeLineHndlr() {}

    /// Stores the line and fills every tag; true when the whole line went into tags.
    bool splitLine(QString& line);
    QString tag(eTag_t index) const;
    bool isEmpty(eTag_t index) const;
    const QString& line() const { return lineText; }

protected:
    QString splitLineSpacer(QString& line, int* pos, int len);
    QString splitLineLabel(QString& line, int* pos, int len);
    QString splitLineWord(QString& line, int* pos, int len);
    QString splitLineSep(QString& line, int* pos, int len);
    QString splitLineList(QString& line, int* pos, int len);
    QString splitLineComment(QString& line, int* pos, int len);

    /// Forgets the words kept for sharing, so that a new run keeps its own.
    void clearSharedWords();
    /// Lets go of the current line's text (line() is empty afterwards), so the
    /// caller may reuse its buffer for the next line.
    void releaseLine() { lineText = QString(); }

    /// The tags of the current line, read by the line handlers. The white-space
    /// tags stay empty here: they are held as positions (read them with tag()
    /// and isEmpty()), which spares a string per spacer and line.
    QString tags[tagCount];

private:
    static bool isSpacer(eTag_t index) { return index % 2 == 0 && index < comment; }
    /// Steps over white space and records where the spacer tag lies in the line.
    void skipSpacer(const QString& line, int* pos, int len, eTag_t index);

    int spacerStart[tagCount] = {};
    int spacerLength[tagCount] = {};
    /// A word (list false) or the rest of the line up to the comment (list true).
    QString splitQuoted(QString& line, int* pos, int len, bool list);
    /// Where the word or list that starts at `start` ends.
    static int scanQuoted(const QString& line, int start, int len, bool list);
    /// The characters [start, start + n) of the line as a string. Words repeat
    /// from line to line (mnemonics, registers, names); a repeated one is the
    /// same shared string instead of a new allocation per line.
    QString token(const QString& line, int start, int n);

    /// The words seen so far, open addressing by a hash of their characters.
    static constexpr int tokenSlots = 4096;
    QString tokenTable[tokenSlots];
    int tokenCount = 0;

    QString lineText;
};

} // namespace nsModAsmFe

#endif // ASMFELINEHNDLR_H
