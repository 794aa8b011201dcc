#ifndef IMPORTFILTERIF_H
#define IMPORTFILTERIF_H

#include <QString>

namespace nsModImport
{

/// One import filter: converts lines of a foreign assembler source.
class ImportFilterIf
{
public:
    virtual ~ImportFilterIf() {}

    virtual QString filterName() = 0;
    virtual QString description() = 0;
    /// Converts the line in place; false leaves it untouched.
    virtual bool convertLine(QString* line) = 0;
    virtual void setupRules() = 0;
    virtual void clearRules() = 0;
};

} // namespace nsModImport

#endif // IMPORTFILTERIF_H
