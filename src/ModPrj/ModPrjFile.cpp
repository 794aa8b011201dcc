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
const char xmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

/// Deeper nesting than this is no project of ours; it would only exhaust the stack.
const int maxNodeDepth = 256;

// Our own escaping keeps "/" out of leaf text (it separates key levels elsewhere),
// and the XML writer escapes the result once more.
QString escapeLeaf(QString text)
{
    text.replace(QLatin1String("&"), QLatin1String("&amp;"));
    text.replace(QLatin1String("/"), QLatin1String("&#47;"));
    text.replace(QLatin1String("<"), QLatin1String("&#60;"));
    text.replace(QLatin1String(">"), QLatin1String("&#62;"));
    text.replace(QLatin1String("\""), QLatin1String("&#34;"));
    text.replace(QLatin1String("!"), QLatin1String("&#33;"));
    return text;
}

QString unescapeLeaf(QString text)
{
    text.replace(QLatin1String("&#47;"), QLatin1String("/"));
    text.replace(QLatin1String("&#60;"), QLatin1String("<"));
    text.replace(QLatin1String("&#62;"), QLatin1String(">"));
    text.replace(QLatin1String("&#34;"), QLatin1String("\""));
    text.replace(QLatin1String("&#33;"), QLatin1String("!"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// A name is usable when the reader reads it back as exactly that name.
bool isXmlElementName(const QString& name)
{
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

bool ModPrj::checkNames(const CfgNode* node)
{
    for (const CfgNode* child : node->childs()) {
        if (!isXmlElementName(child->name())) {
            showError(tr("Invalid element name in project configuration: ") + child->name());
            return false;
        }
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
    writer.writeAttribute(QStringLiteral("version"), QStringLiteral("3"));
    for (CfgNode* child : tree->root.childs())
        savePrjFileNode(child, &writer);
    writer.writeEndElement();
    // The writer starts its first element on a new line; the declaration already ends one.
    if (buffer.startsWith(QLatin1Char('\n')))
        buffer.remove(0, 1);

    const QByteArray data = QByteArray(xmlDeclaration) + buffer.toUtf8();
    switch (nsSafeFile::replaceFile(file, data, QIODevice::Text)) {
    case nsSafeFile::eResultOk: return true;
    case nsSafeFile::eResultOpenFailed: showError(tr("Can not open project file: ") + file); return false;
    case nsSafeFile::eResultWriteFailed: break;
    }
    showError(tr("Can not write project file: ") + file);
    return false;
}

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
    readDepth = 0;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (reader.isStartElement() && reader.qualifiedName() == QLatin1String("project")) {
            tree->root.setAttribute(QStringLiteral("version"),
                                    reader.attributes().value(QLatin1String("version")).toString());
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

bool ModPrj::readPrjFileNode(CfgNode* node, QXmlStreamReader* reader)
{
    while (true) {
        if (reader->atEnd() || reader->hasError())
            return false;
        reader->readNext();
        switch (reader->tokenType()) {
        case QXmlStreamReader::StartElement: {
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
            --readDepth;
            if (!complete)
                return false;
            break;
        }
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::Characters:
            if (!reader->isWhitespace())
                node->setValue(unescapeLeaf(reader->text().toString()));
            break;
        default:
            break;
        }
    }
}

} // namespace nsModPrj
