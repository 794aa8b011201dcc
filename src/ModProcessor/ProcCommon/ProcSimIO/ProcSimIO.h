#ifndef PROCSIMIO_H
#define PROCSIMIO_H

#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOPluginIf.h"

#include <QVector>
#include <QWidget>

class QComboBox;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace nsProc
{

/// The "Processor ports" panel: registers, FIFOs and memory blocks, and the
/// routing of every port access to the oldest device that answers to the
/// port and the direction. An access that finds none creates a device.
class ProcSimIO : public QWidget, public ProcSimIOHookIf
{
    Q_OBJECT

public:
    enum eDevType_t { eDevTypeReg8Bit = 0, eDevTypeFifo = 1, eDevTypeMem = 2 };

    explicit ProcSimIO(QWidget* parent);

    /// A new view on top of the column and at the end of the device list;
    /// null for an unknown kind.
    ProcSimIOPluginIf* addIOPlugin(eDevType_t kind, ProcSimIOPluginIf::eDirection_t direction, int initValue);
    /// A processor write; an output FIFO is created when no device takes it.
    void setValue(int port, QString symbol, int value);
    /// A processor read; with no device an input register is created and the result is false.
    bool value(int port, QString symbol, int* value);
    /// Whether a read at `port` finds a device; creates the input register when not.
    bool chkIOPluginToRd(int port, QString symbol);
    /// The device that a read (eDirectionIn) or write (eDirectionOut) at `port` would
    /// use now, null when the access would create one. Changes nothing; the answer
    /// holds until events are processed (only the user changes addresses and directions).
    ProcSimIOPluginIf* ioPluginFor(int port, ProcSimIOPluginIf::eDirection_t access);
    void setBase(int base);
    void clear();
    void clearHighlighted();

    // Run speed: a command reads and writes the devices' contents as plain
    // data between beginAccesses() and showAccesses(), which brings the views
    // up to date (at the command's end and at each pause of a run).
    /// The devices answering to each port are looked up afresh: the user may
    /// have changed addresses, directions or devices meanwhile.
    void beginAccesses();
    /// A processor read; false, nothing changed, when no device takes it or
    /// the device has no value: the read through chkIOPluginToRd() and value() says why.
    bool readPort(int port, const QString& symbol, quint64 step, int* value)
    {
        ProcSimIOPluginIf* device = route(port, ProcSimIOPluginIf::eDirectionIn);
        return device && device->readData(port, symbol, step, value);
    }
    /// A processor write; an output FIFO is created when no device takes it.
    void writePort(int port, const QString& symbol, int value, quint64 step)
    {
        ProcSimIOPluginIf* device = route(port, ProcSimIOPluginIf::eDirectionOut);
        if (Q_UNLIKELY(!device))
            device = addOutputFifo(port, symbol);
        device->writeData(port, symbol, value, step);
        m_written = true;
    }
    /// Only the marks made by instruction `step` stay.
    void keepMarksOf(quint64 step);
    /// The views brought up to date; after writes the panel comes to the front.
    /// pausing: a run only pauses; a collapsed FIFO list may wait for its end.
    void showAccesses(bool pausing = false);

    void removeIOPlugin(ProcSimIOPluginIf* device) override;

    /// The devices, oldest first.
    QVector<ProcSimIOPluginIf*> ioPlugins() const { return m_devices; }
    QComboBox* kindChooser() const { return m_kind; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeAllButton() const { return m_removeAll; }
    QScrollArea* scrollArea() const { return m_scroll; }
    /// The inner column the views stand in, newest on top.
    QVBoxLayout* column() const { return m_column; }

    static QColor kindColor(eDevType_t kind);

signals:
    void contentChanged(QWidget* widget);

public slots:
    ProcSimIOPluginIf* addIOPluginFromMenu();
    void removeIOPlugins();

private:
    /// ioPluginFor, remembered per port until beginAccesses().
    ProcSimIOPluginIf* route(int port, ProcSimIOPluginIf::eDirection_t access)
    {
        if (Q_LIKELY(unsigned(port) < 256u)) {
            sRoute_t& r = m_routes[access == ProcSimIOPluginIf::eDirectionIn ? 0 : 1][port];
            if (Q_LIKELY(r.generation == m_routeGeneration))
                return r.device;
            r.device = ioPluginFor(port, access);
            r.generation = m_routeGeneration;
            return r.device;
        }
        return ioPluginFor(port, access);
    }
    ProcSimIOPluginIf* addOutputFifo(int port, const QString& symbol);
    void forgetRoutes() { ++m_routeGeneration; }

    struct sRoute_t {
        ProcSimIOPluginIf* device = nullptr;
        quint32 generation = 0;
    };
    sRoute_t m_routes[2][256];
    quint32 m_routeGeneration = 1;
    bool m_written = false; ///< a run-speed write since the views were last brought up to date

    QComboBox* m_kind;
    QPushButton* m_add;
    QPushButton* m_removeAll;
    QScrollArea* m_scroll;
    QWidget* m_inner;
    QVBoxLayout* m_column;
    QVector<ProcSimIOPluginIf*> m_devices;
    int m_base = 16;
};

} // namespace nsProc

#endif // PROCSIMIO_H
