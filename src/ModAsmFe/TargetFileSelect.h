#ifndef TARGETFILESELECT_H
#define TARGETFILESELECT_H

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace nsModAsmFe
{

/// A file field of the output settings: a line edit showing the path
/// relative to a base folder, and a browse button. Same calls as the common
/// open-file selector, which can take its place one for one.
class TargetFileSelect : public QWidget
{
    Q_OBJECT

public:
    explicit TargetFileSelect(QWidget* parent = nullptr);

    void setNameFilters(QStringList filters);
    void setDefaultSuffix(QString suffix);
    /// Title of the file dialog (not of the widget).
    void setWindowTitle(QString title);
    /// Shows the file relative to the base folder (as it is without one).
    void setFile(QString file, QString baseDir);
    /// The shown file as an absolute path against the base folder; empty stays empty.
    QString file() const;

    QLineEdit* lineEdit() const { return edit; }

private slots:
    void selectFile();

private:
    QLineEdit* edit;
    QPushButton* button;
    QStringList nameFilters;
    QString defaultSuffix;
    QString dialogTitle;
    QString baseDir;
};

} // namespace nsModAsmFe

#endif // TARGETFILESELECT_H
