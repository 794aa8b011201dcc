#ifndef ARG_H
#define ARG_H

#include <QByteArray>
#include <QString>

namespace nsModAsmFe
{

class Opcode;

/// One operand of an instruction or an EQU value. A value record: copying
/// copies every field, the label instruction included (never owned).
class Arg
{
public:
    /// What the operand turned out to be; back ends and simulators switch on these numbers.
    enum eArgType_t {
        unset = 0,
        empty = 1,
        numeric = 2,
        stringUtf16 = 3,
        stringEncoded = 4,
        reg = 5,
        regRef = 6,
        regBank = 7,
        flagZ = 8,
        flagNZ = 9,
        flagC = 10,
        flagNC = 11,
        enable = 12,
        disable = 13,
        label = 14
    };

    QString nameSpace;             ///< namespace written in front of the operand
    QString dispName;              ///< the operand as written, without attribute and range
    QString name;                  ///< working text: namespace and parentheses removed by the checks
    eArgType_t type = unset;
    int iValue = 0;                ///< number, register number, string length ...
    QString strValue;              ///< register and bank names, string contents
    QByteArray barrValue;          ///< encoded bytes of a string
    Opcode* labelOpcode = nullptr; ///< for a label: the first instruction at or after it
};

/// What the parser split off an operand besides its text. A value record.
class ArgExt
{
public:
    enum eAttrType_t { attrUnset = 0, attrEmpty = 1, attrUpper = 2, attrLower = 3, attrLength = 4, attrCharset = 5 };
    enum eParentheses_t { parenthesesOpen = 1, parenthesesClose = 2 };

    QString attrName;      ///< attribute as written (after the apostrophe)
    QString attrNameUpper; ///< the same in upper case; the checks compare this one
    eAttrType_t attrType = attrUnset;
    QString rangeName;     ///< text inside the trailing square brackets
    unsigned int parentheses = 0; ///< eParentheses_t bits removed from the operand's ends
};

} // namespace nsModAsmFe

#endif // ARG_H
