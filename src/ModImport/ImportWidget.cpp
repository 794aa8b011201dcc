/*
 * Builds the import page and drives a conversion: a chosen file is loaded into the read-only
 * source editor, and the selected filter turns its lines, one after another, into text appended to
 * the destination editor. m_currentLine is the shared position; restart() sets it back to 0 and
 * empties the destination, and a file that was read or a newly applied filter ends in a restart.
 * Loading, filter changes, restarts and conversions go through perform(), so that one piece of
 * work is finished before the next begins.
 */
#include "ModImport/ImportWidget.h"

#include "Common/DialogProvider.h"
#include "Common/EventRuns.h"
#include "Common/MyWidgets/MyButtonOpenFile.h"
#include "Common/MyWidgets/MyPageTitle.h"
#include "Common/MyWidgets/MySectionTitle.h"
#include "Common/SourceText.h"
#include "ModImport/ImportEditorWidget.h"
#include "ModImport/ImportFilter.h"
#include "ModImport/ImportFilterIf.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace nsModImport
{

namespace
{
// Starts disabled, since an empty page has nothing to convert. restart() and convertNextLine()
// decide later when a button may be pressed.
QPushButton* pageButton(const QString& text, QWidget* parent)
{
    QPushButton* button = new QPushButton(text, parent);
    button->setEnabled(false);
    return button;
}
} // namespace

ImportWidget::ImportWidget(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* pageLayout = new QVBoxLayout(this);

    pageLayout->addWidget(new MyPageTitle(tr("Import files"), this));

    // Its buttons are commands the user chose, as menu entries are.

    // Source box.
    QGroupBox* srcBox = new QGroupBox(this);
    QVBoxLayout* srcLayout = new QVBoxLayout(srcBox);
    srcLayout->addWidget(new MySectionTitle(tr("Source file"), srcBox));

    QHBoxLayout* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(tr("Source file:"), srcBox));
    m_pathField = new QLineEdit(srcBox);
    fileRow->addWidget(m_pathField);
    MyButtonOpenFile* openButton = new MyButtonOpenFile(srcBox);
    connect(openButton, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { selectFile(); }));
    fileRow->addWidget(openButton);
    srcLayout->addLayout(fileRow);

    QHBoxLayout* srcOptionRow = new QHBoxLayout;
    srcOptionRow->addWidget(new QLabel(tr("Tab space:"), srcBox));
    m_srcTabIndent = new QSpinBox(srcBox);
    m_srcTabIndent->setMinimum(1);
    connect(m_srcTabIndent, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImportWidget::setSrcTabIndent);
    srcOptionRow->addWidget(m_srcTabIndent);
    srcOptionRow->addWidget(new QLabel(tr("Syntax:"), srcBox));
    m_filterChoice = new QComboBox(srcBox);
    // The name is read at once and captured by value: perform() may put the work off, and by then
    // the box can show another entry.
    connect(m_filterChoice, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                const QString name = m_filterChoice->itemText(index);
                perform([this, name] { applyImportFilter(name); });
            });
    srcOptionRow->addWidget(m_filterChoice);
    srcOptionRow->addStretch();
    srcLayout->addLayout(srcOptionRow);

    m_filterDescr = new QLabel(srcBox);
    srcLayout->addWidget(m_filterDescr);

    m_srcEditor = new ImportEditorWidget(srcBox);
    m_srcEditor->setReadOnly(true);
    m_srcEditor->setCursorHighlightingEn(false);
    srcLayout->addWidget(m_srcEditor);

    QHBoxLayout* srcButtonRow = new QHBoxLayout;
    srcButtonRow->addStretch();
    m_buttonRestart = pageButton(tr("&Restart"), srcBox);
    m_buttonConvertLine = pageButton(tr("&Convert line"), srcBox);
    m_buttonConvertAll = pageButton(tr("Convert &all"), srcBox);
    // Only this button marks its work as a restart, which lets perform() drop a repeated request.
    // The two convert buttons queue each click.
    connect(m_buttonRestart, &QPushButton::clicked, this,
            nsEventRuns::asCommand([this] { perform([this] { restart(); }, true); }));
    connect(m_buttonConvertLine, &QPushButton::clicked, this,
            nsEventRuns::asCommand([this] { perform([this] { convertLine(); }); }));
    connect(m_buttonConvertAll, &QPushButton::clicked, this,
            nsEventRuns::asCommand([this] { perform([this] { convertAll(); }); }));
    srcButtonRow->addWidget(m_buttonRestart);
    srcButtonRow->addWidget(m_buttonConvertLine);
    srcButtonRow->addWidget(m_buttonConvertAll);
    srcLayout->addLayout(srcButtonRow);
    pageLayout->addWidget(srcBox);

    // Destination box.
    QGroupBox* dstBox = new QGroupBox(this);
    QVBoxLayout* dstLayout = new QVBoxLayout(dstBox);
    dstLayout->addWidget(new MySectionTitle(tr("Destination file"), dstBox));

    QHBoxLayout* dstOptionRow = new QHBoxLayout;
    dstOptionRow->addWidget(new QLabel(tr("Tab space:"), dstBox));
    m_dstTabIndent = new QSpinBox(dstBox);
    m_dstTabIndent->setMinimum(1);
    connect(m_dstTabIndent, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImportWidget::setDstTabIndent);
    dstOptionRow->addWidget(m_dstTabIndent);
    dstOptionRow->addStretch();
    dstLayout->addLayout(dstOptionRow);

    m_dstEditor = new ImportEditorWidget(dstBox);
    dstLayout->addWidget(m_dstEditor);

    QHBoxLayout* dstButtonRow = new QHBoxLayout;
    dstButtonRow->addStretch();
    m_buttonUseFile = pageButton(tr("Use converted file"), dstBox);
    connect(m_buttonUseFile, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { useFile(); }));
    dstButtonRow->addWidget(m_buttonUseFile);
    dstLayout->addLayout(dstButtonRow);
    pageLayout->addWidget(dstBox);

    // Names let tests and style sheets find the parts.
    m_pathField->setObjectName(QStringLiteral("importSrcPath"));
    m_filterChoice->setObjectName(QStringLiteral("importFilterChoice"));
    m_filterDescr->setObjectName(QStringLiteral("importFilterDescr"));
    m_srcTabIndent->setObjectName(QStringLiteral("importSrcTabIndent"));
    m_dstTabIndent->setObjectName(QStringLiteral("importDstTabIndent"));
    m_srcEditor->setObjectName(QStringLiteral("importSrcEditor"));
    m_dstEditor->setObjectName(QStringLiteral("importDstEditor"));

    // Must come after the editors, buttons and connections are made: the first entry put into the
    // empty box makes it current, and that signal already runs applyImportFilter() and restart(),
    // which use them.
    buildFilterList();
    // The boxes stand at their minimum of 1 so far, so setting 4 is a change and its signal
    // carries the width to both editors.
    m_srcTabIndent->setValue(4);
    m_dstTabIndent->setValue(4);
}

// The current filter was handed out by the registry, so it is used for the last time before the
// registry is deleted.
ImportWidget::~ImportWidget()
{
    if (m_currentFilter)
        m_currentFilter->clearRules();
    m_currentFilter = nullptr;
    delete m_filterRegistry;
}

void ImportWidget::buildFilterList()
{
    m_filterRegistry = new ImportFilter(nullptr);
    // Entry 0 is no filter but the prompt; restart() relies on this position to keep the buttons
    // disabled.
    m_filterChoice->insertItem(0, QIcon(), tr("Please select an import filter"));
    m_filterChoice->addItems(m_filterRegistry->filterNames());
}

void ImportWidget::setPrjPath(QString path)
{
    m_prjPath = path;
}

void ImportWidget::setImportFilter(QString name)
{
    // The match is exact and minds case: with "T001" in the list, "t001" gives -1 and the present
    // choice stays. Choosing the entry that is already current emits no signal, so neither the
    // filter nor the conversion starts over.
    const int index = m_filterChoice->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        m_filterChoice->setCurrentIndex(index);
}

void ImportWidget::setSrcTabIndent(int i_tabIndent)
{
    m_srcEditor->setTabIndent(i_tabIndent);
}

void ImportWidget::setDstTabIndent(int i_tabIndent)
{
    m_dstEditor->setTabIndent(i_tabIndent);
}

void ImportWidget::selectFile()
{
    // The dialog's loop runs events: the page may go meanwhile.
    const QPointer<ImportWidget> self(this);
    const QStringList files = DialogProvider::instance()->getOpenFileNames(
        nullptr, tr("Select an assembler file to import"), m_prjPath, tr("Any files(*)"));
    // Exactly one file is taken; an empty or longer selection leaves the page as it was.
    if (self && files.size() == 1)
        openFile(files.first());
}

// Work asked for during other work is only queued, so a caller can't count on it being done on
// return, and the function must capture its data by value.
void ImportWidget::perform(std::function<void()> work, bool isRestart)
{
    if (m_working) {
        // Compares with the last work asked for: the end of the queue, or the running work when
        // nothing waits. A restart during a restart is dropped, but with a conversion waiting
        // behind the running restart, a further restart is queued, as it must clear what that
        // conversion adds.
        const bool restartLast = m_pendingWork.isEmpty() ? m_restarting : m_pendingWork.last().isRestart;
        if (!(isRestart && restartLast))
            m_pendingWork.append({std::move(work), isRestart});
        return;
    }
    // Clearing or filling an editor while it clears or fills is not safe:
    // what is asked for meanwhile comes next. Not the entry's wait: this work
    // lets no events run and is done before the call that asked returns.
    m_working = true;
    m_restarting = isRestart;
    work();
    while (!m_pendingWork.isEmpty()) {
        // Taken off the queue before it runs, because the work may append to the queue itself. The
        // loop goes on until such additions are done too.
        const PendingWork next = m_pendingWork.takeFirst();
        m_restarting = next.isRestart;
        next.work();
    }
    m_restarting = false;
    m_working = false;
}

void ImportWidget::openFile(QString QString_srcFile)
{
    perform([this, QString_srcFile] { readFile(QString_srcFile); });
}

void ImportWidget::readFile(const QString& path)
{
    // The path is shown even if the file can't be opened; text, position and destination then stay
    // as they were.
    m_pathField->setText(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QByteArray bytes = file.readAll();
    // The text ends at the first NUL byte: "AB", NUL, "CD" is loaded as "AB".
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    // Decided per file, as the editor reads sources: UTF-8 when valid, else one byte per character.
    m_srcEditor->setPlainText(nsSourceText::decode(bytes));
    m_dstEditor->setLeftMarginMinimumWidth(m_srcEditor->leftMarginWidth());
    // Called directly, since this already runs inside perform(); asking there again would only
    // queue it.
    restart();
}

void ImportWidget::applyImportFilter(QString QString_importFilter)
{
    // The old rules go before the new ones are set up, also when the same filter is applied again.
    if (m_currentFilter)
        m_currentFilter->clearRules();
    m_currentFilter = m_filterRegistry ? m_filterRegistry->filter(QString_importFilter) : nullptr;
    if (!m_currentFilter) {
        m_filterDescr->clear();
    } else {
        m_filterDescr->setText(m_currentFilter->description());
        m_currentFilter->setupRules();
    }
    restart();
}

void ImportWidget::restart()
{
    // Both a real filter and source text are needed, so file and filter may be chosen in either
    // order.
    const bool enabled = m_filterChoice->currentIndex() != 0 && !m_srcEditor->document()->isEmpty();
    m_buttonRestart->setEnabled(enabled);
    m_buttonConvertLine->setEnabled(enabled);
    m_buttonConvertAll->setEnabled(enabled);
    // Stays disabled until convertNextLine() has met the end of the source.
    m_buttonUseFile->setEnabled(false);
    m_currentLine = 0;
    m_srcEditor->clearLineHighlighting();
    m_srcEditor->setLineHighlighted(0);
    // The source view shows the line the conversion goes on with.
    m_srcEditor->moveCursor(QTextCursor::Start);
    m_dstEditor->clearLineHighlighting();
    m_dstEditor->clear();
}

bool ImportWidget::convertNextLine(bool* atEnd, bool reportFailure)
{
    *atEnd = false;
    // Advances even if the filter fails, so the next call goes on with the line after the failed
    // one.
    const int index = m_currentLine++;
    QString text;
    if (!m_srcEditor->line(index, &text)) {
        m_buttonUseFile->setEnabled(true);
        *atEnd = true;
        return true;
    }
    if (!m_currentFilter) {
        *atEnd = true;
        return true;
    }
    // The filter rewrites the text in place. Whatever it leaves there is appended below even on
    // failure, so the user can finish that line by hand.
    const bool converted = m_currentFilter->convertLine(&text);
    if (!converted && reportFailure)
        reportConvertError();
    m_srcEditor->setLineHighlighted(m_currentLine);
    m_dstEditor->appendLine(text);
    return converted;
}

void ImportWidget::reportConvertError()
{
    if (hook)
        hook->showErrorMessage(tr("Can not convert line. Please convert manually"), QUrl(), nsModMsg::MsgUrl());
}

void ImportWidget::convertLine()
{
    bool atEnd = false;
    convertNextLine(&atEnd, true);
}

void ImportWidget::convertAll()
{
    bool atEnd = false;
    bool converted = true;
    // Each batch needs its endBatch(), so the loop below must not be left by a return.
    m_srcEditor->beginBatch();
    m_dstEditor->beginBatch();
    while (converted && !atEnd)
        converted = convertNextLine(&atEnd, false);
    m_srcEditor->endBatch();
    m_dstEditor->endBatch();
    // One message at the end of the run, however long it was.
    if (!converted)
        reportConvertError();
}

// The signal carries the converted text itself, not a path; ModImport passes it on as the content
// of a new file.
void ImportWidget::useFile()
{
    emit useFile(m_dstEditor->toPlainText());
}

} // namespace nsModImport
