#ifndef SYSCALLTESTSUPPORT_H
#define SYSCALLTESTSUPPORT_H

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QWidget>

namespace nsSyscallTest
{

/// Writes an executable shell script; its path, or empty on failure.
inline QString writeScript(const QString& path, const QByteArray& body)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

/// Prints its argument count and each argument in brackets; exits with its
/// first argument when that is a number.
inline QByteArray argsScript()
{
    return "echo \"argc=$#\"\n"
           "for a in \"$@\"; do echo \"[$a]\"; done\n"
           "case \"$1\" in ''|*[!0-9]*) exit 0;; *) exit \"$1\";; esac\n";
}

inline QPushButton* button(QWidget* monitor, const QString& text)
{
    for (QPushButton* b : monitor->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

inline QLineEdit* inputLine(QWidget* monitor)
{
    for (QLineEdit* e : monitor->findChildren<QLineEdit*>())
        if (!e->isReadOnly())
            return e;
    return nullptr;
}

/// The output view's lines without the empty ones between chunks.
inline QStringList outputLines(QWidget* monitor)
{
    QStringList lines = monitor->findChild<QTextBrowser*>()->toPlainText().split(QLatin1Char('\n'));
    lines.removeAll(QString());
    return lines;
}

} // namespace nsSyscallTest

#endif // SYSCALLTESTSUPPORT_H
