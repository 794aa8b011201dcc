#ifndef SYSCALLMONWIDGET_H
#define SYSCALLMONWIDGET_H

#include <QProcess>
#include <QString>
#include <QWidget>

#include <memory>

#include <sys/types.h>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTextDecoder;
class QTimer;

namespace nsModSyscall
{

/// The monitor of one external program: its command line, comment, state and
/// output, with buttons to start, stop and feed it. The monitor owns the process;
/// a program still running when the monitor goes is killed. The program runs in
/// a process group of its own, so that killing it also ends what it started.
class SyscallMonWidget : public QWidget
{
    Q_OBJECT

public:
    /// The output view keeps the last this many lines of a run; a note in
    /// front says how many earlier lines it dropped.
    static const int maxOutputLines = 10000;
    /// A longer line shows its last this many UTF-16 units, after a note of
    /// how many characters it left out.
    static const int maxLineLength = 64 * 1024;
    /// The lines kept hold at most this many UTF-16 units (8 MB), however
    /// long they are: the oldest go first, counted in the same note.
    static const int maxOutputLength = 4 * 1024 * 1024;
    /// Lines wrap at word boundaries at the view's edge until a run prints a
    /// line longer than this; from then on until its next start, anywhere.
    static const int wordWrapMaxLine = 4096;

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
    /// Ends the program and everything it started, as the "Kill" button does:
    /// asks them to end, and forces what is left after a short grace.
    void killProgram();
    /// That grace: how long a program and its children get to end after SIGTERM.
    static const int endGraceMs = 500;
    /// For a monitor taken out of use while it may still be on the call stack
    /// (a handler of its own signals): ends the program, refuses further
    /// starts and deletes the monitor once control is back in the event loop.
    void retire();

    /// The argument list the program gets for an argument text.
    static QStringList splitArguments(const QString& args);

signals:
    void configRequest(SyscallMonWidget* monitor);

private slots:
    void readStandardOutput();
    /// Shows the output collected since the last time.
    void flushOutput();
    void handleProcessError(QProcess::ProcessError error);
    void handleProcessFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void handleProcessStateChanged(QProcess::ProcessState newState);
    void handleButtonConfig(bool checked);
    void handleButtonStart(bool checked);
    void handleButtonTerminate(bool checked);
    void handleButtonKill(bool checked);
    void handleButtonSend(bool checked);

private:
    /// Sends TERM to the program's process group (to the program alone if it
    /// has none); the group's id, or 0 when no program runs.
    pid_t askToEnd();
    /// Takes the program's group out of the table of groups to end.
    void forgetGroup();
    /// Takes decoded output in: complete lines go to `pendingOutput`, cut
    /// to `maxLineLength`; the unfinished last line stays in `openLine`.
    void appendOutput(const QString& text);
    /// Keeps the last `length` characters of the unfinished line.
    void keepOpenLineTail(int length);
    /// The unfinished line as shown: cut to `maxLineLength`, with its note.
    QString shownOpenLine();
    /// Drops the collected output but its last `maxOutputLines` lines, of
    /// at most `maxOutputLength` units.
    void trimPendingOutput();
    /// Keeps the view at `maxOutputLines` lines of at most `maxOutputLength`
    /// units below its note.
    void trimView();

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
    /// The program's group as entered in the table of groups to end; 0 for none.
    pid_t registeredGroup = 0;
    QString exe;
    QString args;
    /// Error name of the current run; it stays in the status when the run ends.
    QString errorText;
    /// Output is UTF-8; a character split between two reads is kept for the next.
    std::unique_ptr<QTextDecoder> decoder;
    /// Complete lines read but not shown yet: the view takes them in batches,
    /// not per read.
    QString pendingOutput;
    /// `pendingOutput` is trimmed when it grows past this size.
    int pendingTrimSize;
    /// The end of the line still being written, at most twice `maxLineLength`
    /// long, so that a program printing without line ends costs bounded memory.
    QString openLine;
    /// Characters of that line no longer kept (a surrogate pair is one).
    qint64 openLineCut = 0;
    /// `openLine` changed since it was shown.
    bool openLineChanged = false;
    /// The view's last line shows `openLine`; the next batch replaces it.
    bool openLineShown = false;
    /// The view's lines are all older than what was dropped from `pendingOutput`.
    bool viewOutdated = false;
    /// Lines of this run no longer shown.
    qint64 droppedLines = 0;
    /// The view's first line is the note about dropped lines.
    bool noteShown = false;
    /// This run printed a line longer than `wordWrapMaxLine`.
    bool longLineSeen = false;
    QTimer* flushTimer;
    bool retired = false;
};

} // namespace nsModSyscall

#endif // SYSCALLMONWIDGET_H
