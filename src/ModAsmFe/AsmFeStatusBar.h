#ifndef ASMFESTATUSBAR_H
#define ASMFESTATUSBAR_H

#include <QWidget>

class QLabel;

namespace nsModAsmFe
{

/// The assembler's status-bar field: "Processor:" and the bound processor.
class AsmFeStatusBar : public QWidget
{
    Q_OBJECT

public:
    explicit AsmFeStatusBar(QWidget* parent = nullptr);

    void setProcessorName(QString name);
    QString processorName() const;

private:
    QLabel* name;
};

} // namespace nsModAsmFe

#endif // ASMFESTATUSBAR_H
