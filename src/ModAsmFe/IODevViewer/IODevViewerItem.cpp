/*
 * Draws a device's words as coloured stripes along a bar and turns mouse positions back into word
 * indexes. Painting goes from index to pixel through wordLeft and wordWidth; tips and double
 * clicks go from pixel to index through indexAt, where -1 stands for no word or no device. The
 * geometry functions are static and take size and width as arguments, so they need no widget.
 */
#include "ModAsmFe/IODevViewer/IODevViewerItem.h"

#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/SrcReference.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace nsModAsmFe
{

IODevViewerItem::IODevViewerItem(IODev* device, QWidget* parent)
    : IODevViewerItem(device, sConfig_t{Qt::white, Qt::darkRed, Qt::yellow}, parent)
{
}

IODevViewerItem::IODevViewerItem(IODev* device, const sConfig_t& config, QWidget* parent)
    : QWidget(parent),
      cfg(config),
      dev(device)
{
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // show no tip.
    setMouseTracking(true);
    setMinimumHeight(16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void IODevViewerItem::setDevice(IODev* device)
{
    dev = device;
    update();
}

// Geometry in 64 bits: a device of many words in a wide bar overflows 32.
int IODevViewerItem::wordIndex(int memSize, int width, int x)
{
    if (memSize <= 0 || width <= 0 || x < 0)
        return -1;
    // Four words in 100 pixels: x 25 gives 4 * 25 / 100 = 1, x 99 gives 3, and x 100 gives 4,
    // which is past the end and becomes -1.
    const qint64 index = qint64(memSize) * x / width;
    return index < memSize ? int(index) : -1;
}

int IODevViewerItem::wordLeft(int memSize, int width, int index)
{
    if (memSize <= 0)
        return 0;
    return int(qint64(index) * width / memSize);
}

int IODevViewerItem::wordWidth(int memSize, int width)
{
    if (memSize <= 0)
        return 1;
    // The extra pixel covers what integer division drops: 3 words in 100 pixels start at 0, 33 and
    // 66, and a width of 34 reaches the right edge.
    const int b = width / memSize + 1;
    return b > 0 ? b : 1;
}

int IODevViewerItem::indexAt(int x) const
{
    return dev ? wordIndex(dev->memSize, width(), x) : -1;
}

QString IODevViewerItem::tipText(int x) const
{
    const int index = indexAt(x);
    unsigned int value = 0;
    bool isInit = false;
    // A null device gives index -1, so the first test also keeps dev from being used when it is
    // null.
    if (index < 0 || !dev->value(index, &value, &isInit))
        return QString();
    const QString addr = QString::number(index, 16).toUpper();
    const QString val = QString::number(value, 16).toUpper();
    return isInit ? tr("Address: 0x%1, Init value: 0x%2").arg(addr, val)
                  : tr("Address: 0x%1, Value 0x%2").arg(addr, val);
}

void IODevViewerItem::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), cfg.initValueColor);
    if (!dev || dev->memSize <= 0)
        return;
    const int n = dev->memSize;
    const int w = width();
    const int h = height();
    const int b = wordWidth(n, w);
    for (int i = 0; i < n; ++i) {
        const IODev::sMetaInfo_t* meta = dev->metaInfo(i);
        if (!meta)
            break;
        if (!meta->isSet)
            continue;
        painter.fillRect(QRect(wordLeft(n, w, i), 0, b, h), meta->shared ? cfg.sharedValueColor : cfg.pageValueColor);
    }
}

void IODevViewerItem::mouseMoveEvent(QMouseEvent* event)
{
    const QString text = tipText(event->pos().x());
    if (!text.isEmpty())
        QToolTip::showText(event->globalPos(), text, this);
    QWidget::mouseMoveEvent(event);
}

void IODevViewerItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int index = indexAt(event->pos().x());
    SrcReference* ref = nullptr;
    if (index >= 0 && dev->srcRef(index, &ref) && ref)
        emit srcRefRequest(ref);
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace nsModAsmFe
