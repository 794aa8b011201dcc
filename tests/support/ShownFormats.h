#ifndef SHOWNFORMATS_H
#define SHOWNFORMATS_H

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

/// The format ranges a page's line is drawn with. The layout is asked for the
/// line's place first, as drawing does: a line gets its highlighting formats
/// when it is first laid out.
inline QVector<QTextLayout::FormatRange> shownFormats(const QTextBlock& block)
{
    block.document()->documentLayout()->blockBoundingRect(block);
    return block.layout()->formats();
}

#endif // SHOWNFORMATS_H
