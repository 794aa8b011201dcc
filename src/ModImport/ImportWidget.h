#ifndef IMPORTWIDGET_H
#define IMPORTWIDGET_H

#include "ModMsg/ModMsgIf.h"

#include <QList>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace nsModImport
{

class ImportEditorWidget;
class ImportFilter;
class ImportFilterIf;

/// The page "Import files": converts a foreign source line by line.
class ImportWidget : public QWidget, public ModMsgPluginIf
{
    Q_OBJECT

public:
    explicit ImportWidget(QWidget* parent = nullptr);
    ~ImportWidget() override;

    void setPrjPath(QString path);
    void setImportFilter(QString name);

signals:
    void useFile(QString QString_filePath);

public slots:
    void openFile(QString QString_srcFile);

private slots:
    void setSrcTabIndent(int i_tabIndent);
    void setDstTabIndent(int i_tabIndent);
    void selectFile();
    void applyImportFilter(QString QString_importFilter);
    void restart();
    void convertLine();
    void convertAll();
    void useFile();

private:
    /// The page's own work, one at a time: made now, or when asked for
    /// while another is made (by a handler of a signal that work emits on its
    /// way, a scroll bar's range among them), once that has returned, in the
    /// order asked. `isRestart`: a restart asked for while a restart is the
    /// last work made or waiting is that restart.
    void perform(std::function<void()> work, bool isRestart = false);
    void readFile(const QString& path);
    void buildFilterList();
    /// Converts the current line; false when the filter failed on it, and
    /// *atEnd tells whether the source had no more lines.
    bool convertNextLine(bool* atEnd, bool reportFailure);
    void reportConvertError();

    QLineEdit* m_pathField;
    QComboBox* m_filterChoice;
    QLabel* m_filterDescr;
    QSpinBox* m_srcTabIndent;
    QSpinBox* m_dstTabIndent;
    ImportEditorWidget* m_srcEditor;
    ImportEditorWidget* m_dstEditor;
    QPushButton* m_buttonRestart;
    QPushButton* m_buttonConvertLine;
    QPushButton* m_buttonConvertAll;
    QPushButton* m_buttonUseFile;
    QString m_prjPath;
    ImportFilter* m_filterRegistry = nullptr;
    ImportFilterIf* m_currentFilter = nullptr;
    int m_currentLine = 0;

    struct PendingWork {
        std::function<void()> work;
        bool isRestart;
    };
    bool m_working = false;
    bool m_restarting = false; ///< the work being made is a restart
    QList<PendingWork> m_pendingWork;
};

} // namespace nsModImport

#endif // IMPORTWIDGET_H
