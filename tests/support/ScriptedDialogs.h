/*
 * Takes the place of the dialog provider so that code under test gets its answers at once, without
 * a window. Each call first adds a line to asked; most then take the next answer from the queue
 * for their kind, or a fixed fallback when it is empty. Some calls run the one-shot whileAsked
 * handler in between, before the queue is read, so the handler can still supply the answer. A test
 * therefore fills the queues before it triggers the dialogs, in the order they will be asked.
 */
#ifndef SCRIPTEDDIALOGS_H
#define SCRIPTEDDIALOGS_H

#include "Common/DialogProvider.h"

#include <QPrintDialog>
#include <QQueue>
#include <QStringList>

#include <functional>

/// Answers dialogs from queues filled by the test and records what was asked.
/// Installs itself on construction and restores the default provider when destroyed.
/// An empty queue answers "No"/cancel (an empty path).
class ScriptedDialogs : public DialogProvider
{
public:
    ScriptedDialogs() { DialogProvider::setInstance(this); }
    // Sets no provider rather than the one installed before, so of two nested instances the end of
    // the inner one also takes the outer one out of use.
    ~ScriptedDialogs() override { DialogProvider::setInstance(nullptr); }

    QMessageBox::StandardButton question(QWidget*, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons, QMessageBox::StandardButton) override
    {
        asked << title + QStringLiteral(": ") + text;
        // The answer is not compared with the buttons the caller offered, so a test has to queue
        // one that the caller handles.
        return buttons.isEmpty() ? QMessageBox::No : buttons.dequeue();
    }
    QMessageBox::StandardButton information(QWidget*, const QString& title, const QString& text) override
    {
        asked << title + QStringLiteral(": ") + text;
        // Messages with just one way out have a fixed answer and use up nothing from the buttons
        // queue.
        return QMessageBox::Ok;
    }
    QMessageBox::StandardButton warning(QWidget*, const QString& title, const QString& text) override
    {
        asked << title + QStringLiteral(": ") + text;
        runWhileAsked();
        return QMessageBox::Ok;
    }
    QMessageBox::StandardButton critical(QWidget*, const QString& title, const QString& text) override
    {
        asked << title + QStringLiteral(": ") + text;
        return QMessageBox::Ok;
    }
    int execMessageBox(QMessageBox* box) override
    {
        asked << box->windowTitle() + QStringLiteral(": ") + box->text();
        // Uses its own queue of plain integers, apart from the one for question().
        return boxResults.isEmpty() ? QMessageBox::No : boxResults.dequeue();
    }
    QString getOpenFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        asked << caption;
        // The paths queue is shared with getSaveFileName and getExistingDirectory, so its entries
        // must follow the order of the calls across all three.
        return paths.isEmpty() ? QString() : paths.dequeue();
    }
    QStringList getOpenFileNames(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        asked << caption;
        runWhileAsked();
        return pathLists.isEmpty() ? QStringList() : pathLists.dequeue();
    }
    QString getSaveFileName(QWidget*, const QString& caption, const QString&, const QString&) override
    {
        asked << caption;
        runWhileAsked();
        return paths.isEmpty() ? QString() : paths.dequeue();
    }
    QString getExistingDirectory(QWidget*, const QString& caption, const QString&) override
    {
        asked << caption;
        return paths.isEmpty() ? QString() : paths.dequeue();
    }
    QColor getColor(const QColor&, QWidget*, const QString& title) override
    {
        asked << title;
        runWhileAsked();
        return colors.isEmpty() ? QColor() : colors.dequeue();
    }
    QFont getFont(bool* ok, const QFont& initial, QWidget*) override
    {
        asked << QStringLiteral("font");
        // Set before the dequeue below: once the last font is taken the queue is empty, and the
        // accepted answer would be reported as cancelled.
        if (ok)
            *ok = !fonts.isEmpty();
        return fonts.isEmpty() ? initial : fonts.dequeue();
    }
    int execPrintDialog(QPrintDialog* dialog) override
    {
        asked << dialog->windowTitle();
        // Notes whether the caller offered printing a selection, as of the latest print dialog.
        // The answer comes from the printAccepted flag, which stays in force for later calls.
        printSelectionOffered = dialog->testOption(QAbstractPrintDialog::PrintSelection);
        return printAccepted ? QDialog::Accepted : QDialog::Rejected;
    }
    /// An empty queue answers as a user who takes the first page.
    int getPageSelection(QWidget*, int pageCount) override
    {
        asked << QStringLiteral("page of %1").arg(pageCount);
        // With no pages the answer is -1 and the queue is left alone. Otherwise the queued number,
        // counted from 0, is returned without a check against pageCount.
        if (pageCount < 1)
            return -1;
        return pages.isEmpty() ? 0 : pages.dequeue();
    }

    QQueue<QMessageBox::StandardButton> buttons;
    QQueue<int> boxResults;
    QQueue<QString> paths;
    QQueue<QStringList> pathLists;
    QQueue<QColor> colors;
    QQueue<QFont> fonts;
    QQueue<int> pages;
    bool printAccepted = false;
    bool printSelectionOffered = false;
    QStringList asked;
    /// What happens while a question is open, as a handler that the
    /// question's loop runs would (a page closed under it); once.
    std::function<void()> whileAsked;

private:
    void runWhileAsked()
    {
        // Taken out and cleared before it runs: a handler that opens another dialog is then not
        // run again by it, and one that sets a new whileAsked for a later dialog does not lose it.
        // The explicit null is needed because a moved-from std::function has an unspecified state.
        const std::function<void()> run = std::move(whileAsked);
        whileAsked = nullptr;
        if (run)
            run();
    }
};

#endif // SCRIPTEDDIALOGS_H
