#ifndef ASMFELINEHNDLR_H
#define ASMFELINEHNDLR_H

namespace nsModAsmFe
{

/// Splits a source line into label, instruction, arguments and comment.
/// A base of the front-end module; the splitting itself comes with the parser.
class AsmFeLineHndlr
{
public:
    AsmFeLineHndlr() {}
};

} // namespace nsModAsmFe

#endif // ASMFELINEHNDLR_H
