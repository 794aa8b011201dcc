/*
 * Builds the panel of simulated port devices and decides which device serves a processor access.
 * Both access paths choose through ioPluginFor(): setValue() and value() work on the views at
 * once, while readPort() and writePort() remember the choice per port and leave the views behind
 * until showAccesses(). A remembered choice holds only for the current route generation, so code
 * that adds or removes a device has to call forgetRoutes(). Removal may be put off while a call is
 * still running, and the views are deleted through deleteLater().
 */
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"

#include "Common/EventRuns.h"

#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOMem.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOReg8Bit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace nsProc
{

namespace
{
QIcon kindIcon(QColor color)
{
    QPixmap square(10, 10);
    square.fill(color);
    return QIcon(square);
}
} // namespace

// An unknown kind gives an invalid QColor. The FIFO view passes the same dark yellow to its frame
// itself, so a colour changed here has to be changed there too if chooser and view are to match.
QColor ProcSimIO::kindColor(eDevType_t kind)
{
    switch (kind) {
    case eDevTypeReg8Bit:
        return QColor(Qt::darkGreen);
    case eDevTypeFifo:
        return QColor(Qt::darkYellow);
    case eDevTypeMem:
        return QColor(Qt::darkRed);
    }
    return QColor();
}

ProcSimIO::ProcSimIO(QWidget* parent)
    : QWidget(parent)
{
    // The kind travels as item data, so the order of the entries is free: "Fifo" stands at index 0
    // although its enum value is 1.
    m_kind = new QComboBox(this);
    m_kind->addItem(kindIcon(kindColor(eDevTypeFifo)), tr("Fifo"), int(eDevTypeFifo));
    m_kind->addItem(kindIcon(kindColor(eDevTypeReg8Bit)), tr("Register"), int(eDevTypeReg8Bit));
    m_kind->addItem(kindIcon(kindColor(eDevTypeMem)), tr("Memory block"), int(eDevTypeMem));
    m_kind->setCurrentIndex(0);
    m_add = new QPushButton(tr("Add"), this);
    m_removeAll = new QPushButton(tr("Remove all"), this);
    // The user's commands: what a script's handler takes away meanwhile waits.
    connect(m_add, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { addIOPluginFromMenu(); }));
    connect(m_removeAll, &QPushButton::clicked, this, nsEventRuns::asCommand([this] { removeIOPlugins(); }));

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::Box);
    m_scroll->setFrameShadow(QFrame::Plain);
    m_scroll->setLineWidth(0);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the vertical bar permanently shown, the width left for the views does not jump as
    // devices come and go.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setWidgetResizable(true);
    m_scroll->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    m_scroll->setContentsMargins(0, 0, 0, 0);
    m_inner = new QWidget(m_scroll);
    m_inner->setAutoFillBackground(true);
    m_column = new QVBoxLayout(m_inner);
    m_column->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last because views are inserted at index 0; it takes the spare height and
    // keeps the views at the top.
    m_column->addStretch();
    // Qt wants the layout in place before the widget is handed over; from here on the scroll area
    // owns m_inner.
    m_scroll->setWidget(m_inner);

    QVBoxLayout* layout = new QVBoxLayout(this);
    QHBoxLayout* row = new QHBoxLayout;
    row->addWidget(m_kind);
    row->addWidget(m_add);
    row->addWidget(m_removeAll);
    row->addStretch();
    layout->addLayout(row);
    layout->addWidget(m_scroll);
}

ProcSimIOPluginIf* ProcSimIO::addIOPlugin(eDevType_t kind, ProcSimIOPluginIf::eDirection_t direction, int initValue)
{
    ProcSimIOPluginIf* device = nullptr;
    switch (kind) {
    case eDevTypeReg8Bit:
        device = new ProcSimIOReg8Bit(m_inner);
        break;
    case eDevTypeFifo:
        device = new ProcSimIOFifo(initValue, m_inner);
        break;
    case eDevTypeMem:
        device = new ProcSimIOMem(initValue, m_inner);
        break;
    }
    if (!device)
        return nullptr;
    // The hook lets the view's close button reach removeIOPlugin(). The base is handed over here
    // as well, because setBase() reaches only devices that already exist.
    device->hook = this;
    device->setBase(m_base);
    device->setDirection(direction);

    // A view not yet laid out has no width of its own; its size hint is the width it asks for.
    QWidget* view = device->ioDevWidget();
    const int width = view->sizeHint().width() + m_scroll->verticalScrollBar()->sizeHint().width();
    if (width < m_inner->width())
        m_inner->setMinimumWidth(width);

    // The two orders are opposite: the newest view goes on top of the column, but the device goes
    // to the end of the list, where older devices win the search for a port.
    m_column->insertWidget(0, view);
    m_devices.append(device);
    // A port may be remembered as having no device. Without this step writePort() would go on
    // seeing that null and create another FIFO at the next write to the same port.
    forgetRoutes();
    return device;
}

ProcSimIOPluginIf* ProcSimIO::addOutputFifo(int port, const QString& symbol)
{
    // No null check is needed here, since addIOPlugin() returns null only for a kind it does not
    // know.
    ProcSimIOPluginIf* added = addIOPlugin(eDevTypeFifo, ProcSimIOPluginIf::eDirectionOut, 0);
    added->setBaseAddr(port, symbol);
    return added;
}

void ProcSimIO::beginAccesses()
{
    // Raising the generation makes all remembered routes stale at once without touching the table.
    // The counter starts at 1 and the entries at 0, so a fresh entry is looked up too.
    forgetRoutes();
}

void ProcSimIO::keepMarksOf(quint64 step)
{
    // Devices the step did not touch are asked as well, since it is their older marks that have to
    // go.
    for (ProcSimIOPluginIf* device : qAsConst(m_devices))
        device->keepMarksOf(step);
}

void ProcSimIO::showAccesses(bool pausing)
{
    for (ProcSimIOPluginIf* device : qAsConst(m_devices))
        device->showData(pausing);
    // However many writes came since the last call, one signal is sent, after the views are up to
    // date. The flag is reset first, so a handler that calls back into this method does not set
    // off a second signal.
    if (m_written) {
        m_written = false;
        emit contentChanged(this);
    }
}

ProcSimIOPluginIf* ProcSimIO::addIOPluginFromMenu()
{
    const eDevType_t kind = eDevType_t(m_kind->currentData().toInt());
    return addIOPlugin(kind, ProcSimIOPluginIf::eDirectionInOut, 0);
}

ProcSimIOPluginIf* ProcSimIO::ioPluginFor(int port, ProcSimIOPluginIf::eDirection_t access)
{
    // The first match in list order wins, and both tests must hold. With an input device and an
    // output device both at port 16, reads go to the one and writes to the other, whichever is
    // older.
    for (ProcSimIOPluginIf* device : qAsConst(m_devices))
        if (device->chkAddr(port) && device->chkDirection(access))
            return device;
    return nullptr;
}

// Unlike writePort(), this searches the list afresh and signals after each single write.
void ProcSimIO::setValue(int port, QString symbol, int value)
{
    ProcSimIOPluginIf* target = ioPluginFor(port, ProcSimIOPluginIf::eDirectionOut);
    if (!target)
        target = addOutputFifo(port, symbol);
    target->setValue(port, symbol, value);
    emit contentChanged(this);
}

bool ProcSimIO::value(int port, QString symbol, int* value)
{
    ProcSimIOPluginIf* target = ioPluginFor(port, ProcSimIOPluginIf::eDirectionIn);
    if (target)
        return target->value(port, symbol, value);
    // The read that creates the register still fails, and *value is left as it was.
    ProcSimIOPluginIf* added = addIOPlugin(eDevTypeReg8Bit, ProcSimIOPluginIf::eDirectionIn, 0);
    added->setBaseAddr(port, symbol);
    return false;
}

bool ProcSimIO::chkIOPluginToRd(int port, QString symbol)
{
    // A device that allows both directions allows a read as well, so the
    // read rule alone finds the device that value() will use.
    if (ioPluginFor(port, ProcSimIOPluginIf::eDirectionIn))
        return true;
    ProcSimIOPluginIf* added = addIOPlugin(eDevTypeReg8Bit, ProcSimIOPluginIf::eDirectionIn, 0);
    added->setBaseAddr(port, symbol);
    return false;
}

// The devices' views emit signals as they change, and a script's handler may
// ask for one to go meanwhile: the walks go over a copy (a view that goes is
// deleted later, not at once).

void ProcSimIO::setBase(int base)
{
    // Kept for devices added later; addIOPlugin() passes it on.
    m_base = base;
    const QVector<ProcSimIOPluginIf*> devices = m_devices;
    for (ProcSimIOPluginIf* device : devices)
        device->setBase(base);
}

void ProcSimIO::clear()
{
    const QVector<ProcSimIOPluginIf*> devices = m_devices;
    for (ProcSimIOPluginIf* device : devices)
        device->clear();
}

void ProcSimIO::clearHighlighted()
{
    const QVector<ProcSimIOPluginIf*> devices = m_devices;
    for (ProcSimIOPluginIf* device : devices)
        device->clearHighlighted();
}

void ProcSimIO::removeIOPlugin(ProcSimIOPluginIf* device)
{
    // This must come before the device is used: a request that was put off runs this method again,
    // and by then the device may have been removed. The search compares pointers only, so a stale
    // one ends here.
    const int index = m_devices.indexOf(device);
    if (index < 0)
        return;
    // A call on the stack may stand on the device (a simulator command
    // reading or writing it, a script's call on its view): it goes once that
    // has returned, whoever asks.
    const nsEventRuns::Operation taking(nsEventRuns::takeAway, nsEventRuns::eMade, device->ioDevWidget(), QString(),
                                        [this, device] { removeIOPlugin(device); });
    // When the removal is put off, the device stays in the list and goes on answering accesses
    // until the stored call runs.
    if (taking.putOff())
        return;
    m_devices.remove(index);
    // A remembered route would otherwise still point to the device after its view is deleted.
    forgetRoutes();
    // The request comes from the view's own close button: hide it now, delete it later.
    QWidget* view = device->ioDevWidget();
    view->hide();
    m_column->removeWidget(view);
    view->deleteLater();
}

void ProcSimIO::removeIOPlugins()
{
    const nsEventRuns::Operation taking(nsEventRuns::takeAway, nsEventRuns::eMade, this, QString(),
                                        [this] { removeIOPlugins(); });
    if (taking.putOff())
        return;
    const QVector<ProcSimIOPluginIf*> devices = m_devices;
    // The list is emptied before the first view is hidden. A handler that runs meanwhile finds no
    // devices, and a removeIOPlugin() call for one of them returns at its index check.
    m_devices.clear();
    forgetRoutes();
    for (ProcSimIOPluginIf* device : devices) {
        QWidget* view = device->ioDevWidget();
        view->hide();
        m_column->removeWidget(view);
        view->deleteLater();
    }
}

} // namespace nsProc
