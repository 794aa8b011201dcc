/*
 * Lays out the path field and browse button that the open and save variants connect to their own
 * slots. The setters only store values, which a variant reads when its browse dialog opens.
 */
#include "Common/MyWidgets/MyFileSelect.h"

#include "Common/MyWidgets/MyButtonOpenFile.h"

#include <QHBoxLayout>
#include <QLineEdit>

MyFileSelect::MyFileSelect(QWidget* parent)
    : QWidget(parent)
{
    QHBoxLayout* layout = new QHBoxLayout(this);
    fileEdit = new QLineEdit(this);
    browseButton = new MyButtonOpenFile(this);
    layout->addWidget(fileEdit);
    layout->addWidget(browseButton);
}

void MyFileSelect::setNameFilters(QStringList filters)
{
    nameFilters = filters;
}

void MyFileSelect::setDefaultSuffix(QString suffix)
{
    defaultSuffix = suffix;
}

void MyFileSelect::setWindowTitle(QString title)
{
    dialogTitle = title;
}
