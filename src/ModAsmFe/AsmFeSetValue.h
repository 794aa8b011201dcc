#ifndef ASMFESETVALUE_H
#define ASMFESETVALUE_H

#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmFeParseArg.h"

namespace nsModAsmFe
{

/// The value kind of a SET record. The SET check classifies every record
/// before the stages that read them; a record it has not classified (the
/// check did not run) is classified here the same way, so the memory
/// configuration and the IO devices never read an unclassified value.
inline Set::eValueType_t setValueType(Set* set, AsmFeParseArg* parser)
{
    if (set->valueType != Set::valueUnset)
        return set->valueType;
    QString text = set->value;
    const QString upper = text.toUpper();
    if (!text.isEmpty() && parser->isNumeric(text)) {
        bool ok = false;
        set->numValue = parser->toNumeric(text, &ok);
        set->valueType = Set::valueNumeric;
    } else if (upper == QLatin1String("TRUE")) {
        set->valueType = Set::valueTrue;
    } else if (upper == QLatin1String("FALSE")) {
        set->valueType = Set::valueFalse;
    } else {
        set->valueType = Set::valueString;
    }
    return set->valueType;
}

} // namespace nsModAsmFe

#endif // ASMFESETVALUE_H
