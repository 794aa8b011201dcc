#ifndef UNATTENDEDDIALOGS_H
#define UNATTENDEDDIALOGS_H

#include "Common/DialogProvider.h"

/// The dialogs nobody is to answer: where no window can be seen (a script
/// run on the offscreen platform), and, with a window too, once the program's
/// end is due (nsEventRuns::questionsRefused()). A question that waited would
/// hold the run, or the program's end, for ever. Each is answered at once
/// with the answer that changes nothing and loses nothing, and a "warning:"
/// line on standard error says so: without a window it names the question,
/// its text and the answer taken; once the end is due it names the question
/// as not done (nsEventRuns::reportNotDone()). The answers:
/// - a message box: the answer set with setUnattendedAnswer, otherwise its
///   Cancel/Escape answer (as QMessageBox picks it for the Escape key);
/// - file, folder, colour, font and print dialogs: cancelled;
/// - the page choice: the first page, as the dialog gives when it is closed;
/// - a menu: closed without a choice, as with the Escape key.
class UnattendedDialogs : public DialogProvider
{
public:
    /// Why nobody is asked, which the warning line tells.
    enum class eReason_t { eNoWindow, eEnding };
    explicit UnattendedDialogs(eReason_t why = eReason_t::eNoWindow);

    QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton) override;
    QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text) override;
    QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text) override;
    QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text) override;
    int execMessageBox(QMessageBox* box) override;

    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override;
    QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) override;
    QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override;
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir) override;
    QColor getColor(const QColor& initial, QWidget* parent, const QString& title) override;
    QFont getFont(bool* ok, const QFont& initial, QWidget* parent) override;
    int execPrintDialog(QPrintDialog* dialog) override;
    int getPageSelection(QWidget* parent, int pageCount) override;
    QAction* execMenu(QMenu* menu, const QPoint& globalPos) override;

private:
    /// The warning line for the dialog `title`, answered with `answer`.
    void report(const QString& title, const QString& text, const QString& answer) const;
    /// A box made of standard buttons, answered as execMessageBox does.
    QMessageBox::StandardButton answerBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton);
    /// A file or folder dialog, answered as cancelled.
    void cancelFileDialog(const QString& caption, const QString& dir);

    eReason_t reason;
};

#endif // UNATTENDEDDIALOGS_H
