#ifndef IODEVVIEWERITEM_H
#define IODEVVIEWERITEM_H

#include <QColor>
#include <QWidget>

namespace nsModAsmFe
{

class IODev;
class SrcReference;

/// One bar of the memory-map view: every word of a device mapped onto the
/// bar's width, the words the program set drawn in colour. Moving the mouse
/// shows the word under it; a double click asks for the word's source line.
class IODevViewerItem : public QWidget
{
    Q_OBJECT

public:
    /// The colours of a bar.
    struct sConfig_t {
        QColor initValueColor;   ///< words still holding the init value, and the background
        QColor pageValueColor;   ///< words set outside the shared range
        QColor sharedValueColor; ///< words set from the shared range
    };

    /// A bar with the colours white, dark red and yellow.
    IODevViewerItem(IODev* device, QWidget* parent = nullptr);
    IODevViewerItem(IODev* device, const sConfig_t& config, QWidget* parent = nullptr);

    /// The device shown; null once the view let go of it.
    IODev* device() const { return dev; }
    void setDevice(IODev* device);
    const sConfig_t& config() const { return cfg; }

    /// The index of the word under x in a bar of the given width; -1 for none.
    static int wordIndex(int memSize, int width, int x);
    /// The left edge of word i in a bar of the given width.
    static int wordLeft(int memSize, int width, int index);
    /// The width in pixels drawn for each word (at least 1).
    static int wordWidth(int memSize, int width);
    /// The tip for the word under x; empty where there is none.
    QString tipText(int x) const;

signals:
    /// A word's source line was asked for.
    void srcRefRequest(SrcReference* srcRef);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int indexAt(int x) const;

    sConfig_t cfg;
    IODev* dev; ///< not owned
};

} // namespace nsModAsmFe

#endif // IODEVVIEWERITEM_H
