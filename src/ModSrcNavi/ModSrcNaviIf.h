#ifndef MODSRCNAVIIF_H
#define MODSRCNAVIIF_H

#include <QString>

class ModSrcNaviPluginIf;

namespace nsModSrcNavi
{

/// One navigator entry, made on the heap by the assembler and owned by the
/// navigator from addTag() on.
class NaviTag
{
public:
    /// 1 label, 2 hardware title, 3 constant title, 4 separator, 5 group begin, 6 group end.
    int type = 0;
    QString file;       ///< absolute path of the source file
    int line = 0;       ///< 0-based line in that file
    QString searchText; ///< text by which the editor finds the line
    QString title;      ///< text shown in the navigator
    bool inactive = false; ///< left out by conditional assembly
};

} // namespace nsModSrcNavi

/// The source navigator service.
class ModSrcNaviHookIf
{
public:
    virtual ~ModSrcNaviHookIf() {}

    virtual void registerPlugin(ModSrcNaviPluginIf* plugin) = 0;
    virtual void unregisterPlugin(ModSrcNaviPluginIf* plugin) = 0;
    /// Deletes every tag; the shown tree is not touched.
    virtual void clearTagList() = 0;
    /// Appends the tag; the navigator owns it from now on.
    virtual void addTag(nsModSrcNavi::NaviTag* tag) = 0;
    /// Rebuilds the shown tree from the tag list.
    virtual void showTagList() = 0;
};

/// A module that feeds the navigator (the assembler front end).
class ModSrcNaviPluginIf
{
public:
    virtual ~ModSrcNaviPluginIf() {}
    ModSrcNaviHookIf* hook = nullptr;
};

#endif // MODSRCNAVIIF_H
