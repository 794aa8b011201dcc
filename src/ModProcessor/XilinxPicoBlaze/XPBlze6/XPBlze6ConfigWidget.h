#ifndef XPBLZE6CONFIGWIDGET_H
#define XPBLZE6CONFIGWIDGET_H

#include "ModProcessor/ModProcessorIf.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6Config.h"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace nsXPBlze6
{

/// The PicoBlaze 6 settings on the "Processor" page: scratch-pad size,
/// interrupt vector, clock and instruction-memory page size.
class XPBlze6ConfigWidget : public QWidget, public nsModProcessor::ProcConfigPluginIf
{
    Q_OBJECT

public:
    /// The largest clock the project file can hold (whole Hz in a signed 32-bit integer).
    static constexpr double maxClkFreqMHz = 2147.48;

    explicit XPBlze6ConfigWidget(QWidget* parent = nullptr);

    void initWidget() override {}
    QWidget* widget() override { return this; }
    QString widgetHelpRef() override { return QStringLiteral("pageId://configPageXPBlze6Processor"); }
    void setDefaultConfig() override;

    void setConfig(XPBlze6Config* cfg);
    /// Shows a record without taking it as the plug-in's (the defaults).
    void showConfig(const XPBlze6Config* cfg);
    /// Writes the four shown fields; the others stay as they are.
    void config(XPBlze6Config* cfg) const;
    /// The plug-in's record changed while the widget is shown: each field
    /// the user has not changed shows the new value.
    void updateConfig(const XPBlze6Config* cfg);

    QComboBox* scrpdSizeBox() const { return scrpdSize; }
    QSpinBox* intVectorBox() const { return intVector; }
    QDoubleSpinBox* clkFreqBox() const { return clkFreq; }
    QSpinBox* pageSizeBox() const { return pageSize; }

private:
    /// The plug-in's record as the fields gave it back when they took it.
    XPBlze6Config recordShown;
    QComboBox* scrpdSize;
    QSpinBox* intVector;
    QDoubleSpinBox* clkFreq;
    QSpinBox* pageSize;
};

} // namespace nsXPBlze6

#endif // XPBLZE6CONFIGWIDGET_H
