#ifndef PROCSIMIOPLUGINIF_H
#define PROCSIMIOPLUGINIF_H

#include <QString>

class QWidget;

namespace nsProc
{

class ProcSimIOPluginIf;

/// The port panel's service to its device views.
class ProcSimIOHookIf
{
public:
    virtual ~ProcSimIOHookIf() {}
    /// A view's close button: the panel drops the view (never inside the view's own signal).
    virtual void removeIOPlugin(ProcSimIOPluginIf* device) = 0;
};

/// One device view of the port panel: register, FIFO or memory block.
class ProcSimIOPluginIf
{
public:
    /// The direction as the processor sees it; note that the direction box
    /// numbers its entries as mask bits instead (1 In, 2 Out, 4 IO).
    enum eDirection_t { eDirectionIn = 0, eDirectionOut = 1, eDirectionInOut = 2 };

    virtual ~ProcSimIOPluginIf() {}

    virtual QWidget* ioDevWidget() = 0;
    virtual void setName(QString name) = 0;
    virtual void setBase(int base) = 0;
    virtual void initValue(unsigned int* values, int count) = 0;
    /// A processor write.
    virtual void setValue(int addr, QString symbol, int value) = 0;
    /// A processor read; false when the device has no value to give.
    virtual bool value(int addr, QString symbol, int* value) = 0;
    virtual void setMemSize(int size) = 0;
    virtual void setDirection(eDirection_t direction) = 0;
    virtual bool chkDirection(eDirection_t direction) = 0;
    virtual void setBaseAddr(int addr, QString symbol) = 0;
    virtual bool chkAddr(int addr) = 0;
    virtual void setHighlightEn(bool enabled) = 0;
    virtual void clearHighlighted() = 0;
    /// A processor reset: shown values go back, the device stays.
    virtual void clear() = 0;

    ProcSimIOHookIf* hook = nullptr;
};

} // namespace nsProc

#endif // PROCSIMIOPLUGINIF_H
