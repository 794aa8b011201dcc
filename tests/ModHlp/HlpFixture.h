#ifndef HLPFIXTURE_H
#define HLPFIXTURE_H

// A small help collection made for the tests: namespace "NBH", virtual folder
// "Nublo", built with the same qhelpgenerator as the program's collection.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QMap>
#include <QProcess>
#include <QString>

namespace nsHlpFixture
{

/// A PNG of one colour, for pages that show an image.
inline QByteArray pngBytes(QColor colour, int size = 20)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

inline QString html(const QString& title, const QString& body)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body>%2</body></html>")
        .arg(title, body);
}

inline bool run(const QStringList& args, QString* err)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QLibraryInfo::location(QLibraryInfo::BinariesPath) + QStringLiteral("/qhelpgenerator"), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        if (err)
            *err = QString::fromLocal8Bit(p.readAll()) + p.errorString();
        return false;
    }
    return true;
}

/// Writes `files` (path below the virtual folder -> bytes) into `dir`, and a
/// collection that holds them with the given table of contents and keywords
/// (inner XML). Returns the collection file, or an empty text on failure.
inline QString build(const QString& dir, const QMap<QString, QByteArray>& files, const QString& toc = QString(),
                     const QString& keywords = QString(), QString* err = nullptr)
{
    QDir d(dir);
    QString fileList;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        const QString path = d.filePath(it.key());
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(it.value());
        fileList += QStringLiteral("<file>%1</file>\n").arg(it.key());
    }
    const QString qhp = QStringLiteral(
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QtHelpProject version=\"1.0\">\n"
                            "<namespace>NBH</namespace><virtualFolder>Nublo</virtualFolder>\n"
                            "<filterSection><toc>%1</toc><keywords>%2</keywords><files>%3</files></filterSection>\n"
                            "</QtHelpProject>\n")
                            .arg(toc, keywords, fileList);
    const QString qhcp = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<QHelpCollectionProject version=\"1.0\"><docFiles><register>"
        "<file>fixture.qch</file></register></docFiles></QHelpCollectionProject>\n");
    QFile p(d.filePath(QStringLiteral("fixture.qhp")));
    QFile c(d.filePath(QStringLiteral("fixture.qhcp")));
    if (!p.open(QIODevice::WriteOnly) || !c.open(QIODevice::WriteOnly))
        return QString();
    p.write(qhp.toUtf8());
    c.write(qhcp.toUtf8());
    p.close();
    c.close();
    if (!run({d.filePath(QStringLiteral("fixture.qhp")), QStringLiteral("-o"), d.filePath(QStringLiteral("fixture.qch"))},
             err))
        return QString();
    if (!run({d.filePath(QStringLiteral("fixture.qhcp")), QStringLiteral("-o"),
              d.filePath(QStringLiteral("fixture.qhc"))},
             err))
        return QString();
    return d.filePath(QStringLiteral("fixture.qhc"));
}

/// The program's own collection in the build tree.
inline QString realCollection()
{
    return QStringLiteral(NUBLO_BUILD_DIR) + QStringLiteral("/hlp/hlpCollection.qhc");
}

} // namespace nsHlpFixture

#endif // HLPFIXTURE_H
