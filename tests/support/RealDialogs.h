#ifndef REALDIALOGS_H
#define REALDIALOGS_H

#include "Common/DialogProvider.h"

/// Shows the real dialogs while it lives, also on the offscreen platform
/// (where the program's own provider answers them at once): for tests that
/// act on a dialog while it is open. Restores the default when destroyed.
class RealDialogs : public DialogProvider
{
public:
    RealDialogs() { DialogProvider::setInstance(this); }
    ~RealDialogs() override { DialogProvider::setInstance(nullptr); }
};

#endif // REALDIALOGS_H
