#ifndef PROCSIMIOVIEWFRAME_H
#define PROCSIMIOVIEWFRAME_H

#include <QColor>
#include <QString>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace nsProc
{

class ProcSimIOAddrLine;
class ProcSimIOTypeIdentifier;

/// What every device view shares: black box frame, colour strip, address
/// bar, close button, and the column they stand in.
struct ProcSimIOViewFrame {
    ProcSimIOTypeIdentifier* strip = nullptr;
    ProcSimIOAddrLine* addrLine = nullptr;
    QPushButton* closeButton = nullptr;
    QVBoxLayout* column = nullptr;   ///< address bar, then the value row; the FIFO adds its list
    QHBoxLayout* valuePart = nullptr; ///< the kind's own fields go here

    /// Builds the frame on `view`: strip in `color` with the tip `kind`, the
    /// address bar with the same tip, then the row of `direction`, the value
    /// part (left margin 5) and the close button.
    void build(QFrame* view, QColor color, QString kind, QWidget* direction);
};

} // namespace nsProc

#endif // PROCSIMIOVIEWFRAME_H
