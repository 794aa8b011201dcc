#ifndef MODCLIPBOARDIF_H
#define MODCLIPBOARDIF_H

class QWidget;
class ModClipboardPluginIf;

/// The clipboard service: routes Cut, Copy and Paste to the current widget's owner.
class ModClipboardHookIf
{
public:
    // A set of these bits is passed as one value; fixed to int, every set is one.
    enum eClipboardFeature_t : int {
        eClipboardFeatureCut = 1,
        eClipboardFeatureCopy = 2,
        eClipboardFeaturePaste = 4
    };

    virtual ~ModClipboardHookIf() {}

    virtual void setFeatureEnable(eClipboardFeature_t features, bool enable) = 0;
    virtual void registerPluginWidget(ModClipboardPluginIf* plugin, QWidget* widget) = 0;
    virtual void unregisterPluginWidget(QWidget* widget) = 0;
};

class ModClipboardPluginIf
{
public:
    virtual ~ModClipboardPluginIf() {}
    virtual void clipboardAction(ModClipboardHookIf::eClipboardFeature_t feature) = 0;
    ModClipboardHookIf* hook = nullptr;
};

#endif // MODCLIPBOARDIF_H
