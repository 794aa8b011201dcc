#ifndef MYBUTTONOPENFILE_H
#define MYBUTTONOPENFILE_H

#include <QPushButton>

/// The folder button beside a file name field.
class MyButtonOpenFile : public QPushButton
{
    Q_OBJECT

public:
    explicit MyButtonOpenFile(QWidget* parent);
};

#endif // MYBUTTONOPENFILE_H
