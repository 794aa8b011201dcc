#ifndef OPCODE_H
#define OPCODE_H

#include "ModAsmFe/AsmElements/Arg.h"
#include "ModAsmFe/AsmElements/SrcReference.h"

#include <QString>

namespace nsModAsmFe
{

/// One instruction line of an assembly run. Holds its two operands and their
/// extensions; `prev`, `next` and the operands' label links never own.
class Opcode
{
public:
    /// The processor-independent mnemonic kinds; 0 is no known mnemonic.
    enum eOpcodeType_t : int {
        undefined = 0,
        ADD = 1,
        ADDC,
        AND,
        CALL,
        CLR,
        COMP,
        COMPC,
        INT,
        HWBUILD,
        JUMP, // 10
        LOAD,
        LOADRET,
        NOP,
        OR,
        RDMEM,
        RDPRT,
        REGBANK,
        RET,
        RETI,
        ROL, // 20
        ROLC,
        ROR,
        RORC,
        SET,
        SL0,
        SL1,
        SLX,
        SR0,
        SR1,
        SRX, // 30
        STAR,
        WRMEM,
        WRPRT,
        SUB,
        SUBC,
        TEST,
        TESTC,
        XOR // 38
    };

    Opcode();
    ~Opcode();
    Opcode(const Opcode&) = delete;
    Opcode& operator=(const Opcode&) = delete;

    SrcReference srcRef{};
    Opcode* prev = nullptr;
    Opcode* next = nullptr;
    QString nameSpace;             ///< namespace current at the line
    QString name;                  ///< mnemonic as written, in upper case
    eOpcodeType_t opcode = undefined;
    Arg* arg0;
    Arg* arg1;
    ArgExt* argExt0;
    ArgExt* argExt1;
    int memRange = -1;             ///< 0 shared range, n > 0 page n-1; -1 until mapped
    int memAddr = -1;              ///< linear address; -1 until mapped
    int pageAddr = -1;             ///< address within its range; -1 until mapped
    bool ioDevMapped = false;      ///< the word went into an IO device image
    unsigned int codeWord = 0;     ///< machine word, written by the back end
    bool breakpoint = false;       ///< simulator breakpoint

private:
    // The operand records, held inside the instruction (one allocation per
    // line instead of five); arg0 ... argExt1 point into them for the record's life.
    Arg argStore[2];
    ArgExt argExtStore[2];
};

} // namespace nsModAsmFe

#endif // OPCODE_H
