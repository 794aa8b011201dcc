#ifndef PROCSIMEDTDIRECTION_H
#define PROCSIMEDTDIRECTION_H

#include <QComboBox>

namespace nsProc
{

/// The direction box of an IO device: "IO", "In", "Out" as far as the mask allows.
/// Its values are bits of a mask; the device interface numbers directions 0, 1, 2.
class ProcSimEdtDirection : public QComboBox
{
    Q_OBJECT

public:
    enum eDirection_t { eDirectionIn = 1, eDirectionOut = 2, eDirectionInOut = 4 };

    ProcSimEdtDirection(int mask, QWidget* parent);

    /// False, and the current entry stays, when the box does not list `direction`.
    bool setDirection(eDirection_t direction);
    eDirection_t direction() const;
};

} // namespace nsProc

#endif // PROCSIMEDTDIRECTION_H
