#ifndef PROGRAMGENERATOR_H
#define PROGRAMGENERATOR_H

#include <QString>

namespace nsBench
{

/// Writes a PicoBlaze 6 project of `words` instructions (one page) into
/// `dir`: "bench.nublo" and "src/bench.psm", with EQUs, labels, conditional
/// and plain jumps and calls and every instruction kind, and a HEX target
/// written on "Write output files button 1". Returns the number of source
/// lines, or -1 when a file cannot be written.
int generateProject(const QString& dir, int words);

} // namespace nsBench

#endif // PROGRAMGENERATOR_H
