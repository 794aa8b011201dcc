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

/// The output view's text as shown.
inline QString outputText(QWidget* monitor)
{
    return monitor->findChild<QTextBrowser*>()->toPlainText();
}

/// The output view's lines; the empty one after a final line end is no line.
inline QStringList outputLines(QWidget* monitor)
{
    QStringList lines = outputText(monitor).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

/// Starts a program in the background that lives on unless it is killed, and
/// writes its process id to the file named by the first argument; the
/// program itself loops. With `ignoreTerm` both ignore SIGTERM.
inline QByteArray familyScript(bool ignoreTerm)
{
    return QByteArray(ignoreTerm ? "trap '' TERM\n" : "")
           + "sleep 1000 &\n"
             "echo $! > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"\n"
             "while :; do sleep 0.1; done\n";
}

/// The process id a family script wrote, 0 until it is there.
inline qint64 readPid(const QString& pidFile)
{
    QFile f(pidFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readAll().trimmed().toLongLong();
}

/// A process that runs (a zombie waiting for its parent to collect it does not).
inline bool processAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close > 0 && text.size() > close + 2 && text.at(close + 2) != 'Z';
}

} // namespace nsSyscallTest

#endif // SYSCALLTESTSUPPORT_H
