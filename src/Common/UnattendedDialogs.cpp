/*
 * Answers dialog requests without showing anything. Message boxes, also those built here from an
 * icon, a text and standard buttons, go through execMessageBox(), where escapeAnswer() picks a
 * button; the other dialogs return their cancelled value, except the page choice, which takes a
 * page if there is one. Each path calls report() before it returns, and the reason given at
 * construction decides which form the warning takes. Nothing is remembered between two requests.
 */
#include "Common/UnattendedDialogs.h"

#include "Common/Console.h"
#include "Common/EventRuns.h"
#include "ModProcessor/ProcCommon/ProcSimResolvePageDialog.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPrintDialog>
#include <QPushButton>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace
{

QString tr(const char* text)
{
    return QCoreApplication::translate("UnattendedDialogs", text);
}

// AutoText leaves it to Qt to guess whether the text is HTML. simplified() turns line breaks and
// runs of spaces into single spaces, so a text of several paragraphs still fits one warning line.
QString plainText(const QString& text, Qt::TextFormat format)
{
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    return (rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text).simplified();
}

/// A label as it reads, without its mnemonic marks ("&Yes" is "Yes") and
/// without a shortcut after a tab ("&Undo\tCtrl+Z" is "Undo").
QString readLabel(QString label)
{
    const int tab = label.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        label.truncate(tab);
    // A doubled "&&" stands for a real ampersand, so it is parked as \x01 while the single marks
    // are removed: "Save && &Quit" becomes "Save \x01 Quit" and then "Save & Quit".
    label.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    label.remove(QLatin1Char('&'));
    label.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return label;
}

QString buttonLabel(const QAbstractButton* button)
{
    return readLabel(button->text());
}

/// The button Escape would press, as QMessageBox picks it; a box without one
/// gets its default button, a box without that its first.
QAbstractButton* escapeAnswer(const QMessageBox* box)
{
    // button() gives null when the box does not hold the named button, and the search then goes on
    // below.
    if (QAbstractButton* named = box->button(DialogProvider::unattendedAnswer(box)))
        return named;
    // This finds only a button set with setEscapeButton(). The one Qt detects by itself is not
    // available from outside, so the steps below work it out again.
    if (box->escapeButton())
        return box->escapeButton();
    if (QAbstractButton* cancel = box->button(QMessageBox::Cancel))
        return cancel;
    const QList<QAbstractButton*> buttons = box->buttons();
    if (buttons.size() == 1)
        return buttons.first();
    // A declining button counts only if it is the single one; with two, neither is clearly meant.
    // In a box with Yes and No, No alone has such a role and is taken even when Yes is the default
    // button, because the default is looked at later.
    QAbstractButton* declining = nullptr;
    int decliningCount = 0;
    for (QAbstractButton* button : buttons) {
        const QMessageBox::ButtonRole role = box->buttonRole(button);
        if (role == QMessageBox::RejectRole || role == QMessageBox::NoRole) {
            declining = button;
            ++decliningCount;
        }
    }
    if (decliningCount == 1)
        return declining;
    if (box->defaultButton())
        return box->defaultButton();
    return buttons.isEmpty() ? nullptr : buttons.first();
}

} // namespace

UnattendedDialogs::UnattendedDialogs(eReason_t why)
    : reason(why)
{
}

// With eEnding only the title is passed on; the text and the answer that the callers prepare are
// then unused.
void UnattendedDialogs::report(const QString& title, const QString& text, const QString& answer) const
{
    if (reason == eReason_t::eEnding) {
        // "warning: <title> not done: Nublo is ending."
        nsEventRuns::reportNotDone(title);
        return;
    }
    // The three texts go in with one arg() call: in a chain of calls, a "%2" inside the title or
    // the text would be taken for a place to fill.
    nsConsole::writeError(tr("warning: No window to ask \"%1\": %2 Answered \"%3\".").arg(title, text, answer));
}

int UnattendedDialogs::execMessageBox(QMessageBox* box)
{
    QAbstractButton* answer = escapeAnswer(box);
    QString text = plainText(box->text(), box->textFormat());
    if (!box->informativeText().isEmpty())
        text += QLatin1Char(' ') + plainText(box->informativeText(), Qt::AutoText);
    report(box->windowTitle(), text, answer ? buttonLabel(answer) : tr("None"));
    // standardButton() knows only standard buttons. A button added with its own label gives
    // NoButton, as a box without buttons does, so only the warning line tells the two apart.
    return answer ? int(box->standardButton(answer)) : int(QMessageBox::NoButton);
}

QMessageBox::StandardButton UnattendedDialogs::answerBox(QMessageBox::Icon icon, const QString& title,
                                                         const QString& text, QMessageBox::StandardButtons buttons,
                                                         QMessageBox::StandardButton defaultButton)
{
    // The box is never shown. It exists so that execMessageBox() applies the same choice of button
    // to these calls as to a box the caller made.
    QMessageBox box(icon, title, text, buttons);
    box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(execMessageBox(&box));
}

QMessageBox::StandardButton UnattendedDialogs::question(QWidget* /*parent*/, const QString& title,
                                                        const QString& text, QMessageBox::StandardButtons buttons,
                                                        QMessageBox::StandardButton defaultButton)
{
    return answerBox(QMessageBox::Question, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton UnattendedDialogs::information(QWidget* /*parent*/, const QString& title,
                                                           const QString& text)
{
    // OK is the only button, so no default is needed: the choice in escapeAnswer() ends at the
    // single button at the latest.
    return answerBox(QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

QMessageBox::StandardButton UnattendedDialogs::warning(QWidget* /*parent*/, const QString& title, const QString& text)
{
    return answerBox(QMessageBox::Warning, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

QMessageBox::StandardButton UnattendedDialogs::critical(QWidget* /*parent*/, const QString& title, const QString& text)
{
    return answerBox(QMessageBox::Critical, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void UnattendedDialogs::cancelFileDialog(const QString& caption, const QString& dir)
{
    // An empty folder means the current one here, so that the warning names a real place.
    const QString folder = dir.isEmpty() ? QDir::currentPath() : dir;
    report(caption, tr("A file dialog in %1.").arg(QDir::toNativeSeparators(folder)), tr("Cancel"));
}

QString UnattendedDialogs::getOpenFileName(QWidget* /*parent*/, const QString& caption, const QString& dir,
                                           const QString& /*filter*/)
{
    cancelFileDialog(caption, dir);
    return QString();
}

QStringList UnattendedDialogs::getOpenFileNames(QWidget* /*parent*/, const QString& caption, const QString& dir,
                                                const QString& /*filter*/)
{
    cancelFileDialog(caption, dir);
    return QStringList();
}

QString UnattendedDialogs::getSaveFileName(QWidget* /*parent*/, const QString& caption, const QString& dir,
                                           const QString& /*filter*/)
{
    cancelFileDialog(caption, dir);
    return QString();
}

QString UnattendedDialogs::getExistingDirectory(QWidget* /*parent*/, const QString& caption, const QString& dir)
{
    cancelFileDialog(caption, dir);
    return QString();
}

QColor UnattendedDialogs::getColor(const QColor& initial, QWidget* /*parent*/, const QString& title)
{
    report(title, tr("A colour dialog at %1.").arg(initial.name()), tr("Cancel"));
    // An invalid colour is how QColorDialog, too, reports a cancelled choice.
    return QColor();
}

QFont UnattendedDialogs::getFont(bool* ok, const QFont& initial, QWidget* /*parent*/)
{
    report(tr("Select Font"), tr("A font dialog at %1.").arg(initial.toString()), tr("Cancel"));
    if (ok)
        *ok = false;
    // The font returned is the one passed in, so only `ok` tells a caller that nothing was chosen.
    return initial;
}

int UnattendedDialogs::execPrintDialog(QPrintDialog* dialog)
{
    report(dialog->windowTitle(), tr("A print dialog."), tr("Cancel"));
    return QDialog::Rejected;
}

int UnattendedDialogs::getPageSelection(QWidget* parent, int pageCount)
{
    // Built only for its window title, so that the warning names the question as the real dialog
    // would; it is never run.
    const nsProc::ProcSimResolvePageDialog dialog(parent);
    // Pages count from 0: with 4 pages the answer is 0 and the warning says "Page 0". With no
    // pages it is -1, reported as "None".
    const int page = pageCount > 0 ? 0 : -1;
    report(dialog.windowTitle(),
           tr("Which page a program address in the shared range means, of %1 pages.").arg(pageCount),
           page < 0 ? tr("None") : tr("Page %1").arg(page));
    return page;
}

QAction* UnattendedDialogs::execMenu(QMenu* menu, const QPoint& /*globalPos*/)
{
    QStringList entries;
    // Hidden entries and separators are left out, as the user would have no such choice; disabled
    // entries are still listed. A submenu appears by its own label only.
    for (const QAction* action : menu->actions()) {
        if (action->isVisible() && !action->isSeparator())
            entries << readLabel(action->text());
    }
    const QString title = menu->title().isEmpty() ? tr("Menu") : readLabel(menu->title());
    report(title, tr("A menu of %1.").arg(entries.join(QLatin1String(", "))), tr("None"));
    // QMenu::exec() also returns null for a menu closed without a choice, so callers need no
    // special case.
    return nullptr;
}
