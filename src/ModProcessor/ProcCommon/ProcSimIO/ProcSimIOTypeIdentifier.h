#ifndef PROCSIMIOTYPEIDENTIFIER_H
#define PROCSIMIOTYPEIDENTIFIER_H

#include <QWidget>

namespace nsProc
{

/// The colour strip at the left edge of a device view; it names the kind
/// at once when the mouse moves over it.
class ProcSimIOTypeIdentifier : public QWidget
{
    Q_OBJECT

public:
    explicit ProcSimIOTypeIdentifier(QWidget* parent);

    void setColor(QColor color);
    /// Stores the text shown on mouse moves (not the delayed tool tip).
    void setToolTip(QString text);
    QString toolTipText() const { return m_toolTip; }
    void setWidth(int width);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString m_toolTip;
};

} // namespace nsProc

#endif // PROCSIMIOTYPEIDENTIFIER_H
