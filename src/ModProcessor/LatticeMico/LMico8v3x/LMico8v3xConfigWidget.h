#ifndef LMICO8V3XCONFIGWIDGET_H
#define LMICO8V3XCONFIGWIDGET_H

#include "ModProcessor/ModProcessorIf.h"
#include "ModProcessor/LatticeMico/LMico8v3x/LMico8v3xConfig.h"

#include <QWidget>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace nsLMico8v3x
{

/// The Mico8 part of the "Processor" settings page: register count,
/// scratch-pad size, clock and instruction-memory page size.
class LMico8v3xConfigWidget : public QWidget, public nsModProcessor::ProcConfigPluginIf
{
    Q_OBJECT

public:
    /// Largest clock in MHz: the frequency in hertz always fits the integer project key.
    static constexpr double clkFreqMaxMHz = 2147.48;

    explicit LMico8v3xConfigWidget(QWidget* parent = nullptr);

    // ProcConfigPluginIf
    void initWidget() override {}
    QWidget* widget() override { return this; }
    QString widgetHelpRef() override { return QStringLiteral("pageId://configPageLMico8v3xProcessor"); }
    void setDefaultConfig() override;

    /// Record into the fields.
    void setConfig(const LMico8v3xConfig* config);
    /// Shows a record without taking it as the plug-in's (the defaults).
    void showConfig(const LMico8v3xConfig* config);
    /// The five fields into the record; its other fields stay.
    void config(LMico8v3xConfig* config) const;
    /// The plug-in's record changed while the widget is shown: each field
    /// the user has not changed shows the new value.
    void updateConfig(const LMico8v3xConfig* record);

private:
    /// The plug-in's record as the fields gave it back when they took it.
    LMico8v3xConfig recordShown;
    QComboBox* regCount;
    QDoubleSpinBox* scrpdSize;
    QDoubleSpinBox* clkFreq;
    QSpinBox* instrClkCnt;
    QSpinBox* pageSize;
};

} // namespace nsLMico8v3x

#endif // LMICO8V3XCONFIGWIDGET_H
