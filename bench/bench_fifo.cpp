// Port writes to a port without a declared device: the IO panel adds a FIFO
// view for it and every write appends a line. Each write should cost the
// same however many came before; the time per write is printed for runs of
// growing length.

#include "BenchTiming.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimEdtFifo.h"
#include "ModProcessor/ProcCommon/ProcSimIO/ProcSimIO.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<int> counts =
        nsBench::quick() ? std::vector<int>{256, 1024} : std::vector<int>{4096, 16384, 32768, 65280};
    for (const int writes : counts) {
        nsProc::ProcSimIO panel(nullptr);
        panel.show();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < writes; ++i)
            panel.setValue(1, QStringLiteral("PORT"), i & 0xFF);
        const qint64 ms = timer.elapsed();
        std::printf("%6d writes: %7lld ms, %6.2f us per write\n", writes, static_cast<long long>(ms),
                    1000.0 * double(ms) / writes);
    }
    return 0;
}
