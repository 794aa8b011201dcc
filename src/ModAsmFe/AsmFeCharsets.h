#ifndef ASMFECHARSETS_H
#define ASMFECHARSETS_H

#include <QStringList>

namespace nsModAsmFe
{

/// The charset names the assembler offers (settings page, keyword list).
class AsmFeCharsets
{
public:
    /// Every codec name Qt knows, upper-cased, once each and sorted: Qt lists
    /// several hundred, some twice and in no stable order.
    static QStringList names();
    /// Position of the charset in the list: the same name in any letter
    /// case, else a name of the same codec; -1 when neither is listed.
    static int indexOf(const QStringList& list, const QString& charset);
};

} // namespace nsModAsmFe

#endif // ASMFECHARSETS_H
