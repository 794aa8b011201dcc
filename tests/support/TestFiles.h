#ifndef TESTFILES_H
#define TESTFILES_H

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QWidget>

namespace nsTestSupport
{

/// Writes `content` to `path`; the path, or an empty string when it cannot be written.
inline QString writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    return path;
}

/// A bare widget with an object name, for tests that place and find widgets.
inline QWidget* namedWidget(const QString& name)
{
    QWidget* w = new QWidget;
    w->setObjectName(name);
    return w;
}

} // namespace nsTestSupport

#endif // TESTFILES_H
