#include "ModSyscall/SyscallMonWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDecoder>

namespace nsModSyscall
{

namespace
{
const int startTimeoutMs = 30000;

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
    process = new QProcess();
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
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
    }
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
    outputView->clear();
    decoder.reset(QTextCodec::codecForName("UTF-8")->makeDecoder());
    // Path and arguments go over separately: nothing passes through a shell.
    process->start(exe, splitArguments(args), QIODevice::ReadWrite | QIODevice::Unbuffered);
    return process->waitForStarted(startTimeoutMs);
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
    process->kill();
}

void SyscallMonWidget::readStandardOutput()
{
    QByteArray chunk = process->readAllStandardOutput();
    const int zero = chunk.indexOf('\0');
    if (zero >= 0)
        chunk.truncate(zero);
    const QString text = decoder->toUnicode(chunk);
    // Plain text: what the program prints is shown as printed, "<" and "&" included.
    QTextCursor cursor(outputView->document());
    cursor.movePosition(QTextCursor::End);
    if (!outputView->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(text);
    outputView->moveCursor(QTextCursor::End);
    outputView->ensureCursorVisible();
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
