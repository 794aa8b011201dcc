#ifndef PROCSIMPORTQUEUE_H
#define PROCSIMPORTQUEUE_H

// The port writes a command made that the IO panel does not show yet, in
// order. A register or memory device shows only its last value, so one write
// per such port is kept; a FIFO (also the one a write to no device creates)
// takes them all. A run hands the queue to the panel at each pause.
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIOFifo.h"

#include <QString>

#include <algorithm>
#include <iterator>
#include <vector>

namespace nsProc
{

template <class Symbol, class Step>
class ProcSimPortQueue
{
public:
    struct Write {
        int port;
        Symbol symbol;
        int value;
        Step step;     ///< the instruction that wrote it
        bool dropped;  ///< replaced by a later write of its port, or already in the panel
    };

    ProcSimPortQueue() { reset(); }

    /// Empties the queue and forgets which ports keep only their last write:
    /// the user may add devices between commands.
    void reset()
    {
        clear();
        std::fill(std::begin(lastWins), std::end(lastWins), -1);
    }

    /// Empties the queue (after the panel took it).
    void clear()
    {
        queue.clear();
        droppedCount = 0;
        std::fill(std::begin(pending), std::end(pending), -1);
    }

    bool isEmpty() const { return queue.empty(); }
    std::vector<Write>& writes() { return queue; }

    /// Queues a write. A repeated write to a register or memory port replaces
    /// the kept one: in place when that one is the newest, else the kept one
    /// is dropped and the new one goes behind the later writes (a device
    /// shows its writes in order, a memory its last address).
    void push(ProcSimIO* io, int port, const Symbol& symbol, int value, Step step)
    {
        if (port >= 0 && port < 256) {
            signed char& wins = lastWins[port];
            if (wins < 0) {
                ProcSimIOPluginIf* dev = io ? io->ioPluginFor(port, ProcSimIOPluginIf::eDirectionOut) : nullptr;
                wins = dev && !dynamic_cast<ProcSimIOFifo*>(dev) ? 1 : 0;
            }
            if (wins == 1) {
                int& kept = pending[port];
                if (kept >= 0) {
                    Write& w = queue[size_t(kept)];
                    if (size_t(kept) + 1 == queue.size()) {
                        setSymbol(w.symbol, symbol);
                        w.dropped = false; // the panel may have shown the one it replaces
                        w.value = value;
                        w.step = step;
                        return;
                    }
                    w.dropped = true;
                    // Writes alternating between ports would otherwise grow
                    // the queue with every write until the next pause.
                    if (++droppedCount >= 1024 && droppedCount * 2 >= queue.size())
                        compact();
                }
                kept = int(queue.size());
            }
        }
        queue.push_back(Write{port, symbol, value, step, false});
    }

private:
    static void setSymbol(QString& to, const QString& from)
    {
        if (!to.isSharedWith(from)) // mostly the same operand text
            to = from;
    }
    template <class T>
    static void setSymbol(T& to, const T& from)
    {
        to = from;
    }

    /// Removes the dropped writes, keeping the order of the others.
    void compact()
    {
        size_t j = 0;
        for (size_t i = 0; i < queue.size(); ++i) {
            Write& w = queue[i];
            const bool tracked = w.port >= 0 && w.port < 256 && pending[w.port] == int(i);
            if (w.dropped) {
                if (tracked)
                    pending[w.port] = -1;
                continue;
            }
            if (tracked)
                pending[w.port] = int(j);
            if (j != i)
                queue[j] = std::move(w);
            ++j;
        }
        queue.resize(j);
        droppedCount = 0;
    }

    std::vector<Write> queue;
    size_t droppedCount = 0;
    /// Per port: -1 not looked at yet, 0 every write counts, 1 only the last.
    signed char lastWins[256];
    /// Per port: the index of its kept write, or -1.
    int pending[256];
};

} // namespace nsProc

#endif // PROCSIMPORTQUEUE_H
