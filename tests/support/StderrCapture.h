/*
 * Points the standard error descriptor at a temporary file, so output that bypasses stdio is
 * caught too. The first call of text(), or else the destructor, switches it back; later output is
 * not captured, and further calls read the same file again.
 */
#ifndef STDERRCAPTURE_H
#define STDERRCAPTURE_H

#include <QFile>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

/// Standard error of the process while it lives, as text afterwards.
class StderrCapture
{
public:
    StderrCapture()
    {
        file.open();
        // Sends out what was buffered earlier, so that it goes to the old target and not into the
        // capture.
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        dup2(file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    QString text()
    {
        restore();
        QFile in(file.fileName());
        in.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(in.readAll());
    }

private:
    void restore()
    {
        // A negative saved means already switched back, which lets text() and the destructor both
        // call this.
        if (saved < 0)
            return;
        // Has to come before the switch, or text still buffered would miss the file.
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
    }
    QTemporaryFile file;
    int saved = -1;
};

#endif // STDERRCAPTURE_H
