#include "ModSyscall/SyscallMonWidget.h"

#include "ModSyscall/ProcessGroups.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCodec>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDecoder>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace nsModSyscall
{

namespace
{
const int startTimeoutMs = 30000;
/// Output is shown at most this often; a program printing fast costs one
/// layout per interval instead of one per read. A batch that took long to
/// show makes the next one wait longer, so that showing output never takes
/// more than about a fifth of the time.
const int flushIntervalMs = 50;
const int flushIntervalMaxMs = 1000;
const int flushCostFactor = 4;
const int pendingTrimMinSize = 1024 * 1024;

/// A process that leads a process group of its own: the group can be
/// signalled as a whole, children the program started in the background included.
class GroupLeaderProcess : public QProcess
{
protected:
    void setupChildProcess() override
    {
        // In the child between fork and exec: only async-signal-safe calls.
        ::setpgid(0, 0);
    }
};

/// The characters in `size` UTF-16 units from `text` on: a surrogate pair is one.
qint64 characterCount(const QChar* text, int size)
{
    qint64 pairs = 0;
    for (int i = 1; i < size; ++i)
        if (text[i].isLowSurrogate() && text[i - 1].isHighSurrogate())
            ++pairs;
    return size - pairs;
}

QHBoxLayout* boxOf(QWidget* first, bool stretch)
{
    QHBoxLayout* box = new QHBoxLayout();
    box->addWidget(first);
    if (stretch)
        box->addStretch();
    return box;
}
} // namespace

SyscallMonWidget::SyscallMonWidget(QWidget* parent)
    : QWidget(parent)
    , decoder(QTextCodec::codecForName("UTF-8")->makeDecoder())
{
    programLine = new QLineEdit(this);
    programLine->setReadOnly(true);
    inputLine = new QLineEdit(this);
    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("status"));
    commentLabel = new QLabel(this);
    // The comment and the status are the user's and the system's text, never markup.
    commentLabel->setTextFormat(Qt::PlainText);
    statusLabel->setTextFormat(Qt::PlainText);
    buttonConfig = new QPushButton(tr("Configure"), this);
    buttonStart = new QPushButton(tr("Start"), this);
    buttonTerminate = new QPushButton(tr("Terminate"), this);
    buttonKill = new QPushButton(tr("Kill"), this);
    buttonSend = new QPushButton(tr("Send"), this);
    for (QPushButton* button : {buttonConfig, buttonStart, buttonTerminate, buttonKill, buttonSend})
        button->setAutoDefault(false);
    outputView = new QTextBrowser(this);
    outputView->setAcceptRichText(false);
    // Output is never undone; an undo record per batch would only grow.
    outputView->document()->setUndoRedoEnabled(false);
    pendingTrimSize = pendingTrimMinSize;
    flushTimer = new QTimer(this);
    flushTimer->setSingleShot(true);
    flushTimer->setInterval(flushIntervalMs);
    connect(flushTimer, &QTimer::timeout, this, &SyscallMonWidget::flushOutput);

    QGridLayout* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Comment:"), this), 0, 1, Qt::AlignTop);
    grid->addLayout(boxOf(commentLabel, true), 0, 2);
    grid->addWidget(new QLabel(tr("Program:"), this), 1, 1);
    QHBoxLayout* programBox = boxOf(programLine, false);
    programBox->addWidget(buttonConfig);
    programBox->addWidget(buttonStart);
    programBox->addWidget(buttonTerminate);
    programBox->addWidget(buttonKill);
    grid->addLayout(programBox, 1, 2);
    grid->addWidget(new QLabel(tr("Status:"), this), 2, 1, Qt::AlignTop);
    grid->addLayout(boxOf(statusLabel, true), 2, 2);
    grid->addWidget(new QLabel(tr("Output:"), this), 3, 1, Qt::AlignTop);
    grid->addWidget(outputView, 3, 2);
    grid->addWidget(new QLabel(tr("Input:"), this), 4, 1);
    QHBoxLayout* inputBox = boxOf(inputLine, false);
    inputBox->addWidget(buttonSend);
    grid->addLayout(inputBox, 4, 2);

    // No working folder and no environment: the program inherits the application's.
    process = new GroupLeaderProcess();
    process->setProcessChannelMode(QProcess::MergedChannels);
    connect(process, &QProcess::readyReadStandardOutput, this, &SyscallMonWidget::readStandardOutput);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &SyscallMonWidget::handleProcessFinished);
    connect(process, &QProcess::stateChanged, this, &SyscallMonWidget::handleProcessStateChanged);
    connect(process, &QProcess::errorOccurred, this, &SyscallMonWidget::handleProcessError);
    connect(buttonConfig, &QPushButton::clicked, this, &SyscallMonWidget::handleButtonConfig);
    connect(buttonStart, &QPushButton::clicked, this, &SyscallMonWidget::handleButtonStart);
    connect(buttonTerminate, &QPushButton::clicked, this, &SyscallMonWidget::handleButtonTerminate);
    connect(buttonKill, &QPushButton::clicked, this, &SyscallMonWidget::handleButtonKill);
    connect(buttonSend, &QPushButton::clicked, this, &SyscallMonWidget::handleButtonSend);
    handleProcessStateChanged(QProcess::NotRunning);
}

SyscallMonWidget::~SyscallMonWidget()
{
    // The widgets are going: the process must not report to them any more.
    process->disconnect(this);
    killProgram();
    delete process;
}

void SyscallMonWidget::setConfig(QString exeNew, QString argsNew, QString comment)
{
    exe = exeNew;
    args = argsNew;
    programLine->setText(exe + QStringLiteral(" ") + args);
    commentLabel->setText(comment);
}

QString SyscallMonWidget::executableInfo()
{
    return programLine->text();
}

QStringList SyscallMonWidget::splitArguments(const QString& args)
{
    // No text means no argument: one empty argument would read as a file name to most tools.
    if (QString(args).remove(QLatin1Char(' ')).isEmpty())
        return QStringList();
    return args.split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

bool SyscallMonWidget::run()
{
    flushTimer->stop();
    pendingOutput.clear();
    pendingTrimSize = pendingTrimMinSize;
    openLine.clear();
    openLineCut = 0;
    openLineChanged = false;
    openLineShown = false;
    viewOutdated = false;
    droppedLines = 0;
    noteShown = false;
    outputView->clear();
    longLineSeen = false;
    outputView->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A handler of the view's signals may have taken the monitor out of use.
    if (retired)
        return false;
    decoder.reset(QTextCodec::codecForName("UTF-8")->makeDecoder());
    // Path and arguments go over separately: nothing passes through a shell.
    process->start(exe, splitArguments(args), QIODevice::ReadWrite | QIODevice::Unbuffered);
    if (!process->waitForStarted(startTimeoutMs))
        return false;
    // Known beyond the monitor, so that it can be ended from wherever the
    // program ends, whatever the GUI thread is doing then.
    forgetGroup();
    registeredGroup = pid_t(process->processId());
    if (!nsProcessGroups::add(registeredGroup))
        registeredGroup = 0;
    return true;
}

void SyscallMonWidget::forgetGroup()
{
    nsProcessGroups::remove(registeredGroup);
    registeredGroup = 0;
}

bool SyscallMonWidget::waitForFinished(int ms)
{
    if (process->state() == QProcess::NotRunning)
        return false;
    return process->waitForFinished(ms);
}

int SyscallMonWidget::state()
{
    if (process->state() != QProcess::NotRunning)
        return 0;
    return process->exitStatus() == QProcess::NormalExit ? 1 : 2;
}

int SyscallMonWidget::exitCode()
{
    return process->exitCode();
}

void SyscallMonWidget::killProgram()
{
    if (process->state() == QProcess::NotRunning) {
        forgetGroup();
        return;
    }
    const pid_t group = askToEnd();
    if (group <= 0) {
        process->kill();
        process->waitForFinished(5000);
        forgetGroup();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < endGraceMs) {
        // Collects the leader once it has ended; the group lasts while a child runs.
        if (process->state() != QProcess::NotRunning)
            process->waitForFinished(20);
        else if (!nsProcessGroups::exists(group)) {
            forgetGroup();
            return;
        }
        else
            QThread::msleep(20);
    }
    if (process->state() != QProcess::NotRunning)
        process->kill();
    ::kill(-group, SIGKILL);
    process->waitForFinished(5000);
    forgetGroup();
}

pid_t SyscallMonWidget::askToEnd()
{
    const pid_t group = pid_t(process->processId());
    if (group <= 0)
        return 0;
    // The leader alone when it could not make a group of its own.
    if (::kill(-group, SIGTERM) != 0)
        ::kill(group, SIGTERM);
    return group;
}

void SyscallMonWidget::retire()
{
    retired = true;
    killProgram();
    deleteLater();
}

void SyscallMonWidget::readStandardOutput()
{
    QByteArray chunk = process->readAllStandardOutput();
    const int zero = chunk.indexOf('\0');
    if (zero >= 0)
        chunk.truncate(zero);
    appendOutput(decoder->toUnicode(chunk));
    if (pendingOutput.size() > pendingTrimSize)
        trimPendingOutput();
    if (!flushTimer->isActive())
        flushTimer->start();
}

void SyscallMonWidget::appendOutput(const QString& text)
{
    int pos = 0;
    while (pos < text.size()) {
        const int lineEnd = text.indexOf(QLatin1Char('\n'), pos);
        const int stop = lineEnd < 0 ? text.size() : lineEnd;
        if (stop - pos > maxLineLength) {
            // This piece alone fills what the line shows: what came before goes.
            int from = stop - maxLineLength;
            if (text.at(from).isLowSurrogate())
                ++from;
            openLineCut += characterCount(openLine.constData(), openLine.size())
                           + characterCount(text.constData() + pos, from - pos);
            openLine.clear();
            pos = from;
        }
        openLine.append(text.constData() + pos, stop - pos);
        longLineSeen = longLineSeen || openLine.size() > wordWrapMaxLine;
        // Cut back only after twice the length, so that each character is moved once at most.
        if (openLine.size() > 2 * maxLineLength)
            keepOpenLineTail(maxLineLength);
        openLineChanged = true;
        if (lineEnd < 0)
            break;
        pendingOutput += shownOpenLine();
        pendingOutput += QLatin1Char('\n');
        openLine.clear();
        openLineCut = 0;
        pos = lineEnd + 1;
    }
}

void SyscallMonWidget::keepOpenLineTail(int length)
{
    int cut = openLine.size() - length;
    if (cut <= 0)
        return;
    // A character made of two UTF-16 units is kept whole or not at all.
    if (openLine.at(cut).isLowSurrogate())
        ++cut;
    openLineCut += characterCount(openLine.constData(), cut);
    openLine.remove(0, cut);
}

QString SyscallMonWidget::shownOpenLine()
{
    keepOpenLineTail(maxLineLength);
    if (openLineCut == 0)
        return openLine;
    return tr("[%1 earlier characters of this line not shown] ").arg(openLineCut) + openLine;
}

void SyscallMonWidget::trimPendingOutput()
{
    // Line ends from the back: the tail after the cut holds maxOutputLines
    // lines. Every line in there is complete; the unfinished one waits apart.
    int pos = pendingOutput.size() - 1;
    int cut = -1;
    for (int found = 0; found < maxOutputLines && pos > 0; ++found) {
        pos = pendingOutput.lastIndexOf(QLatin1Char('\n'), pos - 1);
        if (pos < 0)
            break;
        if (found + 1 == maxOutputLines)
            cut = pos + 1;
    }
    // And no more than maxOutputLength units: from the first line that
    // begins inside them. A line is far shorter, so one always does.
    const int lengthCut = pendingOutput.size() - maxOutputLength;
    if (lengthCut > 0)
        cut = std::max(cut, pendingOutput.indexOf(QLatin1Char('\n'), lengthCut - 1) + 1);
    // Amortised: the next trim waits until the buffer has doubled again.
    if (cut <= 0) {
        pendingTrimSize = std::max(pendingTrimMinSize, pendingOutput.size() * 2);
        return;
    }
    droppedLines += pendingOutput.leftRef(cut).count(QLatin1Char('\n'));
    if (!viewOutdated) {
        // Everything the view shows is older than the lines kept: it goes too.
        // Its unfinished last line, if any, was finished in the dropped text
        // and counted there.
        viewOutdated = true;
        droppedLines += outputView->document()->blockCount() - 1 - (noteShown ? 1 : 0);
    }
    pendingOutput.remove(0, cut);
    pendingTrimSize = std::max(pendingTrimMinSize, pendingOutput.size() * 2);
}

void SyscallMonWidget::flushOutput()
{
    flushTimer->stop();
    if (pendingOutput.isEmpty() && !viewOutdated && !openLineChanged)
        return;
    // Only what the view keeps is laid out: long lines collected between two
    // batches would otherwise be shown only to be dropped again.
    if (pendingOutput.size() > maxOutputLength)
        trimPendingOutput();
    QElapsedTimer cost;
    cost.start();
    // Wrapping at word boundaries measures the rest of an unbroken run again
    // for every screen line: a line of 64 Ki characters without a blank took
    // a fifth of a second to lay out, a view full of them over ten seconds,
    // and seconds again at every resize. Such output wraps anywhere instead,
    // as in a terminal, which costs the same for every line.
    if (longLineSeen && outputView->wordWrapMode() != QTextOption::WrapAnywhere)
        outputView->setWordWrapMode(QTextOption::WrapAnywhere);
    QTextDocument* doc = outputView->document();
    if (viewOutdated) {
        doc->clear();
        noteShown = false;
        openLineShown = false;
        viewOutdated = false;
    }
    // Plain text, appended to the last line: what the program prints is shown
    // as printed, "<" and "&" included, however its writes were cut up.
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    // The unfinished line shown last time is shown anew, finished or grown.
    if (openLineShown) {
        cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    cursor.insertText(pendingOutput);
    pendingOutput.clear();
    pendingTrimSize = pendingTrimMinSize;
    const QString open = shownOpenLine();
    cursor.insertText(open);
    openLineShown = !open.isEmpty();
    openLineChanged = false;
    trimView();
    cursor.endEditBlock();
    outputView->moveCursor(QTextCursor::End);
    outputView->ensureCursorVisible();
    flushTimer->setInterval(int(qBound<qint64>(flushIntervalMs, flushCostFactor * cost.elapsed(), flushIntervalMaxMs)));
}

void SyscallMonWidget::trimView()
{
    QTextDocument* doc = outputView->document();
    const int first = noteShown ? 1 : 0;
    // The empty block after a final line end is no line.
    const int lines = doc->blockCount() - first - (doc->lastBlock().length() <= 1 ? 1 : 0);
    // The first line kept: past the excess lines, and past as many more as
    // the text after it needs to fit in maxOutputLength units. The last
    // block (unfinished line or empty) always stays.
    QTextBlock keep = doc->findBlockByNumber(first + std::max(0, lines - maxOutputLines));
    while (keep != doc->lastBlock() && doc->characterCount() - keep.position() > maxOutputLength)
        keep = keep.next();
    const int excess = keep.blockNumber() - first;
    if (excess > 0) {
        QTextCursor drop(doc);
        drop.setPosition(doc->findBlockByNumber(first).position());
        drop.setPosition(keep.position(), QTextCursor::KeepAnchor);
        drop.removeSelectedText();
        droppedLines += excess;
    }
    if (droppedLines == 0)
        return;
    const QString note = tr("[%1 earlier lines not shown; the view keeps the last %2 lines]")
                             .arg(droppedLines)
                             .arg(maxOutputLines);
    QTextCursor top(doc);
    if (noteShown) {
        top.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        top.insertText(note);
    } else {
        top.insertText(note);
        top.insertBlock();
        noteShown = true;
    }
}

void SyscallMonWidget::handleProcessError(QProcess::ProcessError error)
{
    switch (error) {
    case QProcess::FailedToStart:
        errorText = tr("FailedToStart");
        break;
    case QProcess::Crashed:
        errorText = tr("Crashed");
        break;
    case QProcess::Timedout:
        errorText = tr("Timedout");
        break;
    case QProcess::ReadError:
        errorText = tr("ReadError");
        break;
    case QProcess::WriteError:
        errorText = tr("WriteError");
        break;
    default:
        errorText = tr("UnknownError");
        break;
    }
    statusLabel->setText(errorText);
}

void SyscallMonWidget::handleProcessFinished(int code, QProcess::ExitStatus exitStatus)
{
    Q_UNUSED(exitStatus)
    // The leader is collected: its number is free for other processes.
    forgetGroup();
    // The whole output is there when the end of the run is.
    flushOutput();
    statusLabel->setText(statusLabel->text() + tr(", return value: %1").arg(code));
}

void SyscallMonWidget::handleProcessStateChanged(QProcess::ProcessState newState)
{
    switch (newState) {
    case QProcess::NotRunning:
        // Qt reports the end of a run after its error: the error stays readable.
        statusLabel->setText(errorText.isEmpty() ? tr("Not running") : errorText);
        buttonConfig->setEnabled(true);
        buttonStart->setEnabled(true);
        buttonTerminate->setEnabled(false);
        buttonKill->setEnabled(false);
        buttonSend->setEnabled(false);
        break;
    case QProcess::Starting:
        errorText.clear();
        statusLabel->setText(tr("Starting"));
        break;
    case QProcess::Running:
        statusLabel->setText(tr("Running"));
        buttonStart->setEnabled(false);
        buttonTerminate->setEnabled(true);
        buttonKill->setEnabled(true);
        buttonSend->setEnabled(true);
        break;
    }
}

void SyscallMonWidget::handleButtonConfig(bool checked)
{
    Q_UNUSED(checked)
    emit configRequest(this);
}

void SyscallMonWidget::handleButtonStart(bool checked)
{
    Q_UNUSED(checked)
    run();
}

void SyscallMonWidget::handleButtonTerminate(bool checked)
{
    Q_UNUSED(checked)
    // The whole group: what the program started in the background ends too.
    if (askToEnd() <= 0)
        process->terminate();
}

void SyscallMonWidget::handleButtonKill(bool checked)
{
    Q_UNUSED(checked)
    killProgram();
}

void SyscallMonWidget::handleButtonSend(bool checked)
{
    Q_UNUSED(checked)
    process->write(inputLine->text().toUtf8());
    process->closeWriteChannel();
    inputLine->clear();
}

} // namespace nsModSyscall
