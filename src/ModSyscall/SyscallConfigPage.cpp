/*
 * Builds a form for the external programs of a project and moves values between its widgets and a
 * settings record. The constructor creates the widgets and keeps pointers to them in fields, one
 * entry per program; setConfig() fills them from a record and config() writes them back, both by
 * the same index. Edits therefore reach a record only when config() is called. setDefaultConfig()
 * goes through setConfig() with a fresh record.
 */
#include "ModSyscall/SyscallConfigPage.h"

#include "Common/MyWidgets/MyFileSelectOpen.h"
#include "Common/MyWidgets/MyPageTitle.h"
#include "Common/MyWidgets/MySectionTitle.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

namespace nsModSyscall
{

SyscallConfigPage::SyscallConfigPage(QWidget* parent)
    : QWidget(parent)
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(new MyPageTitle(tr("External programs"), this));

    QGroupBox* eventGroup = new QGroupBox(tr("Program execute events"), this);
    eventGroup->setObjectName(QStringLiteral("configWidget"));
    QGridLayout* eventGrid = new QGridLayout(eventGroup);
    eventGrid->addWidget(new MySectionTitle(tr("Events:"), eventGroup), 0, 0, Qt::AlignBottom);
    // Order matters: title 0 lands in column 1 above the execEventBut1 boxes, title 1 above
    // execEventBut2 and title 2 above execEventSave. Column 0 is left for the row labels.
    const QString eventTitles[] = {tr("<center>Button 1<br/>and<br/>assembling</center>"),
                                   tr("<center>Button 2<br/>and<br/>assembling</center>"),
                                   tr("<center>After saving<br/>and<br/>assembling</center>")};
    for (int column = 0; column < 3; ++column) {
        MySectionTitle* title = new MySectionTitle(eventTitles[column], eventGroup);
        title->setTextFormat(Qt::RichText);
        eventGrid->addWidget(title, 0, column + 1, Qt::AlignHCenter);
    }
    for (int i = 0; i < SyscallConfig::eSyscallCnt; ++i) {
        // Row 0 holds the titles, so program index 0 goes to row 1 and is labelled 1.
        sFields_t& f = fields[i];
        eventGrid->addWidget(new QLabel(tr("Execute program %1:").arg(i + 1), eventGroup), i + 1, 0);
        f.execEventBut1 = new QCheckBox(eventGroup);
        f.execEventBut2 = new QCheckBox(eventGroup);
        f.execEventSave = new QCheckBox(eventGroup);
        eventGrid->addWidget(f.execEventBut1, i + 1, 1, Qt::AlignHCenter);
        eventGrid->addWidget(f.execEventBut2, i + 1, 2, Qt::AlignHCenter);
        eventGrid->addWidget(f.execEventSave, i + 1, 3, Qt::AlignHCenter);
    }
    layout->addWidget(eventGroup);

    for (int i = 0; i < SyscallConfig::eSyscallCnt; ++i) {
        // Second pass over the same entries: the loop above set the three event boxes, this one
        // sets the remaining eight pointers. After both, no pointer in fields is left unset, which
        // setConfig() and config() rely on, as they test none.
        sFields_t& f = fields[i];
        QGroupBox* group = new QGroupBox(tr("External program %1").arg(i + 1), this);
        group->setObjectName(QStringLiteral("configWidget"));
        QGridLayout* grid = new QGridLayout(group);
        f.en = new QCheckBox(group);
        f.comment = new QLineEdit(group);
        f.storeRelToPrj = new QCheckBox(group);
        f.exe = new MyFileSelectOpen(group);
        f.exe->setNameFilters(QStringList(tr("Any files(*)")));
        f.exe->setWindowTitle(tr("Select executable"));
        f.arg = new QLineEdit(group);
        f.blockingModeEn = new QCheckBox(group);
        f.abortIfNoSuccess = new QCheckBox(group);
        f.retValOfSuccess = new QSpinBox(group);
        // A spin box starts with the range 0 to 99 and clamps values outside it; without the full
        // int range a stored -1 would show as 0 and be written back as 0.
        f.retValOfSuccess->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());

        // List order is the order on screen: the index becomes the grid row.
        const QList<QPair<QString, QWidget*>> rows = {
            {tr("Enable:"), f.en},
            {tr("Comment:"), f.comment},
            {tr("Store path relative to project:"), f.storeRelToPrj},
            {tr("Program path:"), f.exe},
            {tr("Program arguments:"), f.arg},
            {tr("Blocking mode:"), f.blockingModeEn},
            {tr("Abort at exit without success:"), f.abortIfNoSuccess},
            {tr("Success return value:"), f.retValOfSuccess}};
        for (int row = 0; row < rows.size(); ++row) {
            grid->addWidget(new QLabel(rows[row].first, group), row, 0);
            grid->addWidget(rows[row].second, row, 1);
        }
        layout->addWidget(group);
    }
}

QIcon SyscallConfigPage::pageIcon()
{
    return QIcon(QStringLiteral(":/ModSyscall/img/configPage/configPage.png"));
}

void SyscallConfigPage::setDefaultConfig()
{
    // A new record has only program 1 enabled, with blocking mode and the project-relative path
    // option on. The project folder set earlier is kept.
    SyscallConfig defaults;
    setConfig(&defaults, prjDir);
}

void SyscallConfigPage::setConfig(SyscallConfig* config, QString prjDirNew)
{
    // Stored before the null check, so a call without a record still changes the folder that
    // setDefaultConfig() uses later.
    prjDir = prjDirNew;
    if (!config)
        return;
    for (int i = 0; i < SyscallConfig::eSyscallCnt; ++i) {
        const sSyscall_t& s = config->syscall[i];
        sFields_t& f = fields[i];
        f.execEventBut1->setChecked(s.execEventBut1);
        f.execEventBut2->setChecked(s.execEventBut2);
        f.execEventSave->setChecked(s.execEventSave);
        f.en->setChecked(s.en);
        f.blockingModeEn->setChecked(s.blockingModeEn);
        f.abortIfNoSuccess->setChecked(s.abortIfNoSuccess);
        f.storeRelToPrj->setChecked(s.storeRelToPrj);
        f.retValOfSuccess->setValue(s.retValOfSuccess);
        f.exe->setFile(s.exe, prjDir);
        f.arg->setText(s.arg);
        f.comment->setText(s.comment);
    }
}

void SyscallConfigPage::config(SyscallConfig* config)
{
    if (!config)
        return;
    for (int i = 0; i < SyscallConfig::eSyscallCnt; ++i) {
        sSyscall_t& s = config->syscall[i];
        const sFields_t& f = fields[i];
        s.execEventBut1 = f.execEventBut1->isChecked();
        s.execEventBut2 = f.execEventBut2->isChecked();
        s.execEventSave = f.execEventSave->isChecked();
        s.en = f.en->isChecked();
        s.blockingModeEn = f.blockingModeEn->isChecked();
        s.abortIfNoSuccess = f.abortIfNoSuccess->isChecked();
        // Only the flag is recorded: the path below is not made relative here.
        s.storeRelToPrj = f.storeRelToPrj->isChecked();
        s.retValOfSuccess = f.retValOfSuccess->value();
        // "../" parts from a path outside the project folder are folded away.
        const QString exePath = f.exe->file();
        // For example, /prj/../tools/asm is stored as /tools/asm; an empty path stays empty.
        s.exe = exePath.isEmpty() ? exePath : QDir::cleanPath(exePath);
        s.arg = f.arg->text();
        s.comment = f.comment->text();
    }
}

} // namespace nsModSyscall
