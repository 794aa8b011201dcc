/*
 * Decides who answers each modal dialog or menu, and shows the real Qt ones. instance() picks the
 * provider afresh on each call: an unattended one while questions are refused, then the one set by
 * setInstance(), then a default chosen by whether the run is headless. Each real dialog runs its
 * own event loop inside an nsEventRuns::Scope, so operations that handlers ask for meanwhile can
 * be held back. A message box carries its unattended answer itself, as a property.
 */
#include "Common/DialogProvider.h"

#include "Common/Console.h"
#include "Common/EventRuns.h"
#include "Common/UnattendedDialogs.h"

#include "ModProcessor/ProcCommon/ProcSimResolvePageDialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMenu>
#include <QPrintDialog>

namespace
{
// Null means the default choice in instance(). Only the pointer is kept, so whoever sets a
// provider must set null again before destroying it.
DialogProvider* current = nullptr;
const char* const unattendedAnswerProperty = "nubloUnattendedAnswer";
}

DialogProvider* DialogProvider::instance()
{
    // Once the end is due nobody is asked, whatever provider was set: with a
    // window a question would keep the program alive until it was answered.
    static UnattendedDialogs ending(UnattendedDialogs::eReason_t::eEnding);
    // Tested before `current`, so that a replaced provider is passed over too. It is false while
    // the window's close is the innermost call: the close can still ask whether to save.
    if (nsEventRuns::questionsRefused())
        return &ending;
    if (current)
        return current;
    static DialogProvider realDialogs;
    static UnattendedDialogs unattended;
    return nsConsole::headless() ? &unattended : &realDialogs;
}

void DialogProvider::setInstance(DialogProvider* provider)
{
    current = provider;
}

void DialogProvider::setUnattendedAnswer(QMessageBox* box, QMessageBox::StandardButton answer)
{
    // A dynamic property lives and dies with its box, so no table of boxes has to be kept or
    // cleared.
    box->setProperty(unattendedAnswerProperty, int(answer));
}

QMessageBox::StandardButton DialogProvider::unattendedAnswer(const QMessageBox* box)
{
    bool ok = false;
    const int answer = box->property(unattendedAnswerProperty).toInt(&ok);
    // A box marked with Save holds 2048 and gives Save back; an unmarked one has an invalid
    // variant, `ok` turns false and NoButton results. Marking a box with NoButton therefore reads
    // the same as not marking it.
    return ok ? QMessageBox::StandardButton(answer) : QMessageBox::NoButton;
}

// Each real dialog is a question on the stack of calls: what a handler that
// its loop runs asks to take away waits until it is answered, and until what
// asked it is done.
QMessageBox::StandardButton DialogProvider::question(QWidget* parent, const QString& title, const QString& text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton)
{
    // The scope needs a name: an unnamed temporary would end before the dialog opens. With a null
    // stop function, a request to return marks the entry but does not close the dialog.
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    return QMessageBox::question(parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton DialogProvider::information(QWidget* parent, const QString& title, const QString& text)
{
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    return QMessageBox::information(parent, title, text);
}

QMessageBox::StandardButton DialogProvider::warning(QWidget* parent, const QString& title, const QString& text)
{
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    return QMessageBox::warning(parent, title, text);
}

QMessageBox::StandardButton DialogProvider::critical(QWidget* parent, const QString& title, const QString& text)
{
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    return QMessageBox::critical(parent, title, text);
}

int DialogProvider::execMessageBox(QMessageBox* box)
{
    // What waited for this scope is made only after the current event, so the caller can still
    // read from the box which button was clicked.
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    return box->exec();
}

QString DialogProvider::getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter)
{
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList DialogProvider::getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                             const QString& filter)
{
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString DialogProvider::getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter)
{
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString DialogProvider::getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir)
{
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QColor DialogProvider::getColor(const QColor& initial, QWidget* parent, const QString& title)
{
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    return QColorDialog::getColor(initial, parent, title);
}

QFont DialogProvider::getFont(bool* ok, const QFont& initial, QWidget* parent)
{
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    return QFontDialog::getFont(ok, initial, parent);
}

int DialogProvider::execPrintDialog(QPrintDialog* dialog)
{
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    return dialog->exec();
}

int DialogProvider::getPageSelection(QWidget* parent, int pageCount)
{
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    // Declared after the scope, the dialog is destroyed before it, and so before the scope hands
    // on what waited.
    nsProc::ProcSimResolvePageDialog dialog(parent);
    return dialog.getPageSelection(pageCount);
}

QAction* DialogProvider::execMenu(QMenu* menu, const QPoint& globalPos)
{
    const nsEventRuns::Scope asking(nsEventRuns::eQuestion, nullptr);
    // A slot of the chosen action runs inside exec(), above this scope. What it asks for itself is
    // not held up by the menu, unless its rule has heldByTheAsker; what a script's handler asks
    // for there is.
    return menu->exec(globalPos);
}
