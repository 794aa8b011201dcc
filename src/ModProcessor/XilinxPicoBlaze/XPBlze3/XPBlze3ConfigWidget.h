#ifndef XPBLZE3CONFIGWIDGET_H
#define XPBLZE3CONFIGWIDGET_H

#include "ModProcessor/ModProcessorIf.h"

#include <QWidget>

class QDoubleSpinBox;
class QSpinBox;

namespace nsXPBlze3
{

class XPBlze3Config;

/// The PicoBlaze 3 settings on the "Processor" page: clock and
/// instruction-memory page size (the vector and the scratch pad are fixed).
class XPBlze3ConfigWidget : public QWidget, public nsModProcessor::ProcConfigPluginIf
{
    Q_OBJECT

public:
    explicit XPBlze3ConfigWidget(QWidget* parent = nullptr);

    void initWidget() override {}
    QWidget* widget() override { return this; }
    QString widgetHelpRef() override { return QStringLiteral("pageId://configPageXPBlze3Processor"); }
    void setDefaultConfig() override;

    void setConfig(XPBlze3Config* cfg);
    /// Writes the two shown fields; the others stay as they are.
    void config(XPBlze3Config* cfg) const;

    QDoubleSpinBox* clkFreqBox() const { return clkFreq; }
    QSpinBox* pageSizeBox() const { return pageSize; }

private:
    QDoubleSpinBox* clkFreq;
    QSpinBox* pageSize;
};

} // namespace nsXPBlze3

#endif // XPBLZE3CONFIGWIDGET_H
