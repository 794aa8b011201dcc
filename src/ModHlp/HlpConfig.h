/*
 * Holds the help settings as plain values whose initialisers are the defaults.
 */
#ifndef HLPCONFIG_H
#define HLPCONFIG_H

#include <QtGlobal>

namespace nsModHlp
{

/// The help module's settings.
class HlpConfig
{
public:
    // HlpConfigPage stores these numbers as combo box item data.
    enum eHlpIndexLocation_t : qint32 {
        eHlpIndexLocationDisabled = 0,
        eHlpIndexLocationLeft = 1,
        eHlpIndexLocationRight = 2
    };

    eHlpIndexLocation_t hlpIndexLocation = eHlpIndexLocationRight;
    bool showGettingStarted = true;
    bool showOnlyOneHelpPage = false;
};

} // namespace nsModHlp

#endif // HLPCONFIG_H
