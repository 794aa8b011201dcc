#ifndef BENCHTIMING_H
#define BENCHTIMING_H

// Timing helpers the benchmarks share.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace nsBench
{

/// CPU time of the calling thread in ms: less disturbed by other load than wall time.
inline double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

/// The quick mode that ./test.sh runs (NUBLO_BENCH_QUICK=1): tiny sizes that
/// prove the bench still works; its figures mean nothing.
inline bool quick()
{
    const char* mode = std::getenv("NUBLO_BENCH_QUICK");
    return mode && std::strcmp(mode, "1") == 0;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace nsBench

#endif // BENCHTIMING_H
