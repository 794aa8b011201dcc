#include "ModAsmFe/IODevViewer/IODevViewerList.h"

#include "Common/MyWidgets/MyHLine.h"
#include "Common/MyWidgets/MySectionTitle.h"
#include "ModAsmFe/AsmElements/IODev/IODev.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/SrcReference.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace nsModAsmFe
{

namespace
{
QWidget* swatch(const QColor& color, QWidget* parent)
{
    auto* w = new QWidget(parent);
    w->setFixedSize(10, 10);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, color);
    w->setPalette(pal);
    return w;
}
} // namespace

IODevViewerList::IODevViewerList(QWidget* parent)
    : QScrollArea(parent),
      cfg{QColor(QStringLiteral("#808000")), QColor(Qt::black), QColor(QStringLiteral("#800000"))}
{
    setObjectName(QStringLiteral("ioDevViewerList"));
    setWidgetResizable(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Expanding, not minimum-expanding: the view may shrink below its size hint
    // (it scrolls), so it never holds the window above its smallest size.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setContentsMargins(0, 0, 0, 0);

    content = new QWidget(this);
    auto* outer = new QVBoxLayout(content);
    grid = new QGridLayout;
    outer->addLayout(grid);
    outer->addStretch();

    grid->addWidget(new MySectionTitle(tr("Legend") + QStringLiteral(":"), content), 0, 0);
    grid->addWidget(setupLegend(content), 0, 1);
    grid->addWidget(new MySectionTitle(tr("Device name"), content), 1, 0);
    grid->addWidget(new MySectionTitle(tr("Memory map"), content), 1, 1);
    grid->addWidget(new MySectionTitle(tr("Device summary"), content), 1, 2);
    setWidget(content);
}

IODevViewerList::~IODevViewerList()
{
    // The bars must not paint a device that is gone while the view goes down.
    for (const sViewerElements_t& r : rows)
        r.viewerItem->setDevice(nullptr);
}

QWidget* IODevViewerList::setupLegend(QWidget* parent)
{
    auto* legend = new QWidget(parent);
    auto* layout = new QHBoxLayout(legend);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(swatch(cfg.initValueColor, legend));
    layout->addWidget(new QLabel(tr("Init value"), legend));
    layout->addWidget(swatch(cfg.pageValueColor, legend));
    layout->addWidget(new QLabel(tr("Page value"), legend));
    layout->addWidget(swatch(cfg.sharedValueColor, legend));
    layout->addWidget(new QLabel(tr("Shared range value"), legend));
    layout->addStretch();
    return legend;
}

QWidget* IODevViewerList::setupDevSummary(IODev* dev, QWidget* parent)
{
    auto* summary = new QWidget(parent);
    auto* layout = new QGridLayout(summary);
    const struct {
        QString title;
        int count;
    } lines[] = {{tr("Size:"), dev->memSize},
                 {tr("Summary instruction count:"), dev->valueCnt},
                 {tr("Shared range instruction count:"), dev->sharedValueCnt}};
    int r = 0;
    for (const auto& line : lines) {
        layout->addWidget(new QLabel(line.title, summary), r, 0);
        layout->addWidget(new QLabel(QString::number(line.count), summary), r, 1);
        layout->addWidget(new QLabel(tr("Instructions"), summary), r, 2);
        ++r;
    }
    return summary;
}

void IODevViewerList::setupView(IODevList* list)
{
    if (!list)
        return;
    int gridRow = 2 + 2 * rows.size();
    for (IODev* dev = list->first(); dev; dev = dev->next) {
        sViewerElements_t r;
        r.hLine = new MyHLine(content);
        r.nameLabel = new QLabel(dev->devName, content);
        r.viewerItem = new IODevViewerItem(dev, cfg, content);
        r.summary = setupDevSummary(dev, content);
        connect(r.viewerItem, &IODevViewerItem::srcRefRequest, this, &IODevViewerList::srcRefRequest);
        rows.append(r);

        grid->addWidget(r.hLine, gridRow, 0, 1, 3);
        grid->addWidget(r.nameLabel, gridRow + 1, 0);
        grid->addWidget(r.viewerItem, gridRow + 1, 1);
        grid->addWidget(r.summary, gridRow + 1, 2);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(gridRow + 1, 1);
        gridRow += 2;
    }
}

void IODevViewerList::clear()
{
    // The devices go with the run that made them: the bars let go of theirs at
    // once, and their widgets go when control is back in the event loop (a
    // double click on a bar may be what led here).
    for (const sViewerElements_t& r : rows) {
        r.viewerItem->setDevice(nullptr);
        for (QWidget* w : {static_cast<QWidget*>(r.hLine), static_cast<QWidget*>(r.nameLabel),
                           static_cast<QWidget*>(r.viewerItem), r.summary}) {
            grid->removeWidget(w);
            w->hide();
            w->deleteLater();
        }
    }
    for (int i = 2; i < grid->rowCount(); ++i)
        grid->setRowStretch(i, 0);
    rows.clear();
}

} // namespace nsModAsmFe
