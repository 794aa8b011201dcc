#ifndef XPBLZE3CONFIGWIDGET_H
#define XPBLZE3CONFIGWIDGET_H

#include "ModProcessor/ModProcessorIf.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Config.h"

#include <QWidget>

class QDoubleSpinBox;
class QSpinBox;

namespace nsXPBlze3
{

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
    /// Shows a record without taking it as the plug-in's (the defaults).
    void showConfig(const XPBlze3Config* cfg);
    /// Writes the two shown fields; the others stay as they are.
    void config(XPBlze3Config* cfg) const;
    /// The plug-in's record changed while the widget is shown: each field
    /// the user has not changed shows the new value.
    void updateConfig(const XPBlze3Config* cfg);

    QDoubleSpinBox* clkFreqBox() const { return clkFreq; }
    QSpinBox* pageSizeBox() const { return pageSize; }

private:
    /// The plug-in's record as the fields gave it back when they took it.
    XPBlze3Config recordShown;
    QDoubleSpinBox* clkFreq;
    QSpinBox* pageSize;
};

} // namespace nsXPBlze3

#endif // XPBLZE3CONFIGWIDGET_H
