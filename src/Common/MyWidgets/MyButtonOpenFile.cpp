/*
 * Builds an icon-only button whose fixed width leaves a layout's spare room to its neighbours.
 */
#include "Common/MyWidgets/MyButtonOpenFile.h"

#include <QIcon>

MyButtonOpenFile::MyButtonOpenFile(QWidget* parent)
    : QPushButton(parent)
{
    setObjectName(QStringLiteral("buttonOpenFile"));
    setIcon(QIcon(QStringLiteral(":/MyWidgets/img/folderOpen.png")));
    setFixedWidth(50);
}
