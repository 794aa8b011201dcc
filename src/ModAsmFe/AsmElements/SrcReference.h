#ifndef SRCREFERENCE_H
#define SRCREFERENCE_H

namespace nsModAsmFe
{

/// A source position of an assembly run. Whoever makes one sets all three
/// fields; there are no defaults.
class SrcReference
{
public:
    int fileNo;    ///< index in the run's file table, from 0
    int lineNo;    ///< line within that file, from 0 (users see lineNo + 1)
    int lineIndex; ///< running line index over all files of the run, from 0
};

} // namespace nsModAsmFe

#endif // SRCREFERENCE_H
