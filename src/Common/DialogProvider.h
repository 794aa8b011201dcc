#ifndef DIALOGPROVIDER_H
#define DIALOGPROVIDER_H

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QPoint;
class QPrintDialog;
class QWidget;

/// Every modal dialog and menu of the program goes through this seam, so
/// that tests can answer them without blocking. This class shows the real Qt
/// dialogs; where no window can be seen, and once the program's end is due
/// (with a window too), the instance answers each at once instead
/// (UnattendedDialogs). Ask instance() for each dialog: which one answers
/// depends on the moment.
class DialogProvider
{
public:
    virtual ~DialogProvider() {}

    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton);
    virtual QMessageBox::StandardButton information(QWidget* parent, const QString& title, const QString& text);
    virtual QMessageBox::StandardButton warning(QWidget* parent, const QString& title, const QString& text);
    virtual QMessageBox::StandardButton critical(QWidget* parent, const QString& title, const QString& text);
    /// Runs a prepared message box (custom buttons, rich text); returns exec()'s result.
    virtual int execMessageBox(QMessageBox* box);

    virtual QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter);
    virtual QStringList getOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                         const QString& filter);
    virtual QString getSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter);
    virtual QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);
    virtual QColor getColor(const QColor& initial, QWidget* parent, const QString& title);
    virtual QFont getFont(bool* ok, const QFont& initial, QWidget* parent);
    /// Runs a prepared print dialog (title, offered options); returns exec()'s result.
    virtual int execPrintDialog(QPrintDialog* dialog);
    /// Asks which of the pages 0 .. pageCount-1 a simulator address in the shared
    /// range means; returns the chosen page, -1 when there is none.
    virtual int getPageSelection(QWidget* parent, int pageCount);
    /// Runs a prepared menu at a screen position until a choice is made;
    /// returns the chosen action, null when the menu was closed without one.
    virtual QAction* execMenu(QMenu* menu, const QPoint& globalPos);

    /// The answer a box gets where nobody can see it, for a box whose
    /// Cancel/Escape answer would lose the user's text (see UnattendedDialogs).
    static void setUnattendedAnswer(QMessageBox* box, QMessageBox::StandardButton answer);
    static QMessageBox::StandardButton unattendedAnswer(const QMessageBox* box);

    static DialogProvider* instance();
    /// Replaces the provider (tests; a plain DialogProvider shows the real
    /// dialogs even without a screen) until the end is due; null restores
    /// the default. Not owned.
    static void setInstance(DialogProvider* provider);
};

#endif // DIALOGPROVIDER_H
