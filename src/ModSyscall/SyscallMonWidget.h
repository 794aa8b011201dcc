#ifndef SYSCALLMONWIDGET_H
#define SYSCALLMONWIDGET_H

#include <QProcess>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTextDecoder;

namespace nsModSyscall
{

/// The monitor of one external program: its command line, comment, state and
/// output, with buttons to start, stop and feed it. The monitor owns the process;
/// a program still running when the monitor goes is killed.
class SyscallMonWidget : public QWidget
{
    Q_OBJECT

public:
    explicit SyscallMonWidget(QWidget* parent);
    ~SyscallMonWidget() override;

    /// Used by the next start; a running program is left alone.
    void setConfig(QString exe, QString args, QString comment);
    /// The program line: path, one blank, argument text.
    QString executableInfo();
    /// Starts the program; false when it did not start within 30 s.
    bool run();
    /// False when the program did not end within `ms`, or was not running.
    bool waitForFinished(int ms);
    /// 0 starting or running, 1 ended normally (also before any run), 2 crashed.
    int state();
    int exitCode();
    /// Ends the program at once, as the "Kill" button does.
    void killProgram();

    /// The argument list the program gets for an argument text.
    static QStringList splitArguments(const QString& args);

signals:
    void configRequest(SyscallMonWidget* monitor);

private slots:
    void readStandardOutput();
    void handleProcessError(QProcess::ProcessError error);
    void handleProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void handleProcessStateChanged(QProcess::ProcessState newState);
    void handleButtonConfig(bool checked);
    void handleButtonStart(bool checked);
    void handleButtonTerminate(bool checked);
    void handleButtonKill(bool checked);
    void handleButtonSend(bool checked);

private:
    QLineEdit* programLine;
    QLineEdit* inputLine;
    QLabel* statusLabel;
    QLabel* commentLabel;
    QPushButton* buttonConfig;
    QPushButton* buttonStart;
    QPushButton* buttonTerminate;
    QPushButton* buttonKill;
    QPushButton* buttonSend;
    QTextBrowser* outputView;
    QProcess* process;
    QString exe;
    QString args;
    /// Error name of the current run; it stays in the status when the run ends.
    QString errorText;
    /// Output is UTF-8; a character split between two reads is kept for the next.
    std::unique_ptr<QTextDecoder> decoder;
};

} // namespace nsModSyscall

#endif // SYSCALLMONWIDGET_H
