// The project file: how a project tree becomes XML and back.

#include "ModPrj/ModPrj.h"

#include "Common/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace nsModPrj
{

namespace
{
// Kept here because savePrjFile builds the XML in a QString and encodes it itself. The encoding
// named must stay the one toUtf8 produces there.
const char xmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

/// Deeper nesting than this is no project of ours; it would only exhaust the stack.
const int maxNodeDepth = 256;

// Our own escaping keeps "/" out of leaf text (it separates key levels elsewhere),
// and the XML writer escapes the result once more. Characters that XML cannot
// carry (control characters, lone surrogates, U+FFFE/U+FFFF) or that its reader
// changes (a CR, a value of blanks only) become character references
// of ours too, so that every value reads back as it was written.
bool needsReference(QChar c)
{
    // Tab and line feed pass unchanged. escapeLeaf copies valid surrogate pairs before asking, so
    // a surrogate that arrives here is a lone one.
    const ushort u = c.unicode();
    return (u < 0x20 && u != '\t' && u != '\n') || c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || u == '/' || u == '<' || u == '>'
           || u == '"' || u == '!';
}

// Example: a/b&c becomes a&#47;b&amp;c here, and the XML writer then escapes each & again. On
// reading, the XML reader undoes the outer layer and unescapeLeaf the inner one.
QString escapeLeaf(const QString& text)
{
    // A value of blanks only would come back as no value at all.
    bool blanksOnly = !text.isEmpty();
    // readPrjFileNode skips whitespace text because it cannot tell it from indentation. Two spaces
    // are therefore written as &#32;&#32;, while an empty text stays empty.
    for (QChar c : text)
        blanksOnly = blanksOnly && c.isSpace();
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A valid surrogate pair is an ordinary character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c == QLatin1Char('&')) {
            out += QLatin1String("&amp;");
        } else if (blanksOnly || needsReference(c)) {
            out += QStringLiteral("&#%1;").arg(c.unicode());
        } else {
            out += c;
        }
    }
    return out;
}

// One pass from left to right that never looks again at what it has put out. So &amp;#47; gives
// the text &#47; and not a slash, which keeps a value that itself looks like a reference intact.
QString unescapeLeaf(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&')) {
            if (text.midRef(i, 5) == QLatin1String("&amp;")) {
                out += QLatin1Char('&');
                // Four here and one from the loop step over the five characters of the entity.
                i += 4;
                continue;
            }
            if (text.midRef(i, 2) == QLatin1String("&#")) {
                int end = i + 2;
                // The bound lets at most six digits through, so the number cannot overflow a uint.
                while (end < text.size() && end - i < 8 && text.at(end).isDigit())
                    ++end;
                bool ok = false;
                const uint code = text.midRef(i + 2, end - i - 2).toUInt(&ok);
                // The upper bound keeps the cast to ushort from cutting the number. Without
                // digits, without the semicolon or above 0xFFFF, as in &#65536;, the text is no
                // reference and its & is copied like any other character.
                if (ok && end < text.size() && text.at(end) == QLatin1Char(';') && code <= 0xFFFF) {
                    out += QChar(static_cast<ushort>(code));
                    i = end;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

// A name is usable when the reader reads it back as exactly that name.
bool isXmlElementName(const QString& name)
{
    // Parsing alone is not enough: a name with a trailing blank gives a well-formed element, but
    // it reads back without the blank and the comparison rejects it.
    QXmlStreamReader reader(QLatin1Char('<') + name + QLatin1String("/>"));
    bool same = false;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isStartElement())
            same = reader.qualifiedName() == name && reader.attributes().isEmpty();
    }
    return !reader.hasError() && same;
}

bool isXmlAttributeName(const QString& name)
{
    // The count matters as well as the name: text that smuggles in a second attribute still
    // parses, but then yields two.
    QXmlStreamReader reader(QLatin1String("<a ") + name + QLatin1String("=\"\"/>"));
    bool same = false;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QXmlStreamAttributes attributes = reader.attributes();
            same = attributes.size() == 1 && attributes.first().qualifiedName() == name;
        }
    }
    return !reader.hasError() && same;
}
} // namespace

// Walks the tree depth first and stops at the first bad name, so the user sees one message. The
// name of the passed node itself is not checked; for the root that is enough, as savePrjFile
// writes a fixed element name for it.
bool ModPrj::checkNames(const CfgNode* node)
{
    for (const CfgNode* child : node->childs()) {
        if (!isXmlElementName(child->name())) {
            showError(tr("Invalid element name in project configuration: ") + child->name());
            return false;
        }
        // savePrjFileNode writes attributes just for nodes with children, so the names of a leaf's
        // attributes do not matter here.
        if (child->hasChild()) {
            const QMap<QString, QString> attributes = child->attributes();
            for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
                if (!isXmlAttributeName(it.key())) {
                    showError(tr("Invalid attribute name in project configuration: ") + it.key());
                    return false;
                }
            }
            if (!checkNames(child))
                return false;
        }
    }
    return true;
}

// All checks and the whole XML text come before replaceFile, so a refused name or path leaves an
// existing file untouched. A null tree returns false without a message; the other failures report
// themselves.
bool ModPrj::savePrjFile(CfgTree* tree, QString file)
{
    const QFileInfo info(file);
    if (info.isDir()) {
        showError(tr("Project file is directory: ") + file);
        return false;
    }
    if (info.exists() && !info.isWritable()) {
        showError(tr("Project file is not writable: ") + file);
        return false;
    }
    // A name the reader cannot take back would make the project unreadable.
    if (!tree || !checkNames(&tree->root))
        return false;

    QString buffer;
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartElement(QStringLiteral("project"));
    // The root's own attributes are not written. The version that readPrjFile stores there does
    // not come back into the file; this constant does.
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("3"));
    for (CfgNode* child : tree->root.childs())
        savePrjFileNode(child, &writer);
    writer.writeEndElement();
    // The writer starts its first element on a new line; the declaration already ends one.
    if (buffer.startsWith(QLatin1Char('\n')))
        buffer.remove(0, 1);

    const QByteArray data = QByteArray(xmlDeclaration) + buffer.toUtf8();
    // Success is the one case that returns true. A failed write leaves the switch and reaches the
    // message below.
    switch (nsSafeFile::replaceFile(file, data, QIODevice::Text)) {
    case nsSafeFile::eResultOk: return true;
    case nsSafeFile::eResultOpenFailed: showError(tr("Can not open project file: ") + file); return false;
    case nsSafeFile::eResultWriteFailed: break;
    }
    showError(tr("Can not write project file: ") + file);
    return false;
}

// A node with children becomes an element with attributes and child elements, and its own value is
// not written. A leaf becomes text only. Attribute values skip escapeLeaf, and readPrjFileNode
// likewise takes them without unescapeLeaf.
bool ModPrj::savePrjFileNode(CfgNode* node, QXmlStreamWriter* writer)
{
    if (node->hasChild()) {
        writer->writeStartElement(node->name());
        const QMap<QString, QString> attributes = node->attributes();
        for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
            writer->writeAttribute(it.key(), it.value());
        for (CfgNode* child : node->childs())
            savePrjFileNode(child, writer);
        writer->writeEndElement();
    } else {
        writer->writeTextElement(node->name(), escapeLeaf(node->value()));
    }
    return true;
}

// Adds to the tree as it is passed and clears nothing, so callers hand in a fresh one. After a
// failure part of the file may already be in it, and it should be dropped.
bool ModPrj::readPrjFile(CfgTree* tree, QString file)
{
    if (file.isEmpty()) {
        showError(tr("No project file set."));
        return false;
    }
    const QFileInfo info(file);
    if (!info.exists()) {
        showError(tr("Project file does not exist: ") + file);
        return false;
    }
    if (!info.isFile()) {
        showError(tr("Project file is no valid file: ") + file);
        return false;
    }
    if (!info.isReadable()) {
        showError(tr("Project file is not readable: ") + file);
        return false;
    }
    QFile in(file);
    if (!tree || !in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        showError(tr("Can not open project file: ") + file);
        return false;
    }

    QXmlStreamReader reader(&in);
    // readDepth is a member shared with the recursion in readPrjFileNode, so each file starts
    // counting anew.
    readDepth = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isStartElement() && reader.qualifiedName() == QLatin1String("project")) {
            tree->root.setAttribute(QStringLiteral("version"),
                                    reader.attributes().value(QLatin1String("version")).toString());
            // The result can be ignored: broken XML, a file that ends early and too deep nesting
            // all leave an error in the reader, which is tested below.
            readPrjFileNode(&tree->root, &reader);
            // What follows the project element is not ours.
            break;
        }
    }
    in.close();
    if (reader.hasError()) {
        showError(tr("Project file not XML conform!") + file);
        return false;
    }
    return true;
}

// Expects the reader to stand on the start tag of the node and returns true once it has consumed
// the matching end tag. Each recursive call eats the end tag of its child, so an end tag seen in
// this loop belongs to the node itself.
bool ModPrj::readPrjFileNode(CfgNode* node, QXmlStreamReader* reader)
{
    while (true) {
        if (reader->atEnd() || reader->hasError())
            return false;
        reader->readNext();
        switch (reader->tokenType()) {
        case QXmlStreamReader::StartElement: {
            // 256 levels below the project element are accepted; the next one raises the error.
            // Raising it in the reader makes readPrjFile fail as it does for malformed XML.
            if (readDepth >= maxNodeDepth) {
                reader->raiseError(tr("Elements nested too deeply"));
                return false;
            }
            CfgNode* child = node->addChild(reader->name().toString());
            const QXmlStreamAttributes attributes = reader->attributes();
            for (const QXmlStreamAttribute& attribute : attributes)
                child->setAttribute(attribute.name().toString(), attribute.value().toString());
            ++readDepth;
            const bool complete = readPrjFileNode(child, reader);
            // Counted down before the result is tested, so the counter stays balanced when the
            // child fails.
            --readDepth;
            if (!complete)
                return false;
            break;
        }
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::Characters:
            // Skips the line breaks and indentation that the writer's auto formatting puts between
            // elements.
            if (!reader->isWhitespace())
                node->setValue(unescapeLeaf(reader->text().toString()));
            break;
        default:
            break;
        }
    }
}

} // namespace nsModPrj
