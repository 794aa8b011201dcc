#ifndef XPBLZE3_H
#define XPBLZE3_H

#include "ModProcessor/XilinxPicoBlaze/XPBlze3/XPBlze3Config.h"
#include "ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzePlugin.h"

#include <QObject>

namespace nsXPBlze3
{

class XPBlze3AsmBe;
class XPBlze3ConfigWidget;
class XPBlze3SimCtrl;

using XPBlze3PluginBase = nsXPBlze::XPBlzePlugin<XPBlze3Config, XPBlze3AsmBe, XPBlze3ConfigWidget, XPBlze3SimCtrl>;

/// The "Xilinx PicoBlaze 3" processor plug-in. It is its own settings record;
/// while it is the project's processor it is the assembler's back end (the
/// stages go to its XPBlze3AsmBe) and offers the simulator actions.
class XPBlze3 : public QObject, public XPBlze3PluginBase
{
    Q_OBJECT

public:
    XPBlze3();

    QString processorName() override { return QStringLiteral("Xilinx PicoBlaze 3"); }
    void rdCfg() override;
    void wrCfg() override;
    /// The PicoBlaze 3 has no register banks.
    QHash<QString, int>* regBankNames() override { return nullptr; }
};

} // namespace nsXPBlze3

#endif // XPBLZE3_H
