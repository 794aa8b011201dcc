/*
 * Sets up the assembler front end and connects it to the other modules through their static hooks,
 * each tested for null before use. The constructor builds the handlers and element lists,
 * modRegisterPlugins takes in the plug-ins, and modInitIntermod registers the widgets, the script
 * object and the message handler. prjOpen and prjSave move settings between project keys and the
 * inherited configuration fields, and the settings page works on the same fields. Menu actions and
 * source changes end in assemble, with an event that says what started the run. prjClose empties
 * the element lists again through clearAll.
 */
#include "ModAsmFe/ModAsmFe.h"

#include "Common/PluginRegistry.h"
#include "ModAsmFe/AsmElements/Equ/EquList.h"
#include "ModAsmFe/AsmElements/Equ/EquListView.h"
#include "ModAsmFe/AsmElements/IODev/IODevList.h"
#include "ModAsmFe/AsmElements/LabelList.h"
#include "ModAsmFe/AsmElements/MemRangeList.h"
#include "ModAsmFe/AsmElements/MetaTags.h"
#include "ModAsmFe/AsmElements/OpcodeList.h"
#include "ModAsmFe/AsmElements/OrgList.h"
#include "ModAsmFe/AsmElements/SetList.h"
#include "ModAsmFe/AsmElements/SrcReference.h"
#include "ModAsmFe/AsmFeCharsets.h"
#include "ModAsmFe/AsmFeConfigPage.h"
#include "ModAsmFe/AsmFeFileHndlr.h"
#include "ModAsmFe/AsmFeMsgHndlr.h"
#include "ModAsmFe/AsmFeParseArg.h"
#include "ModAsmFe/AsmFeStatusBar.h"
#include "ModAsmFe/IODevViewer/IODevViewerList.h"
#include "ModAsmFe/TargetHexConfig.h"
#include "ModAsmFe/TargetMemConfig.h"
#include "ModAsmFe/TargetVerilogConfig.h"
#include "ModAsmFe/TargetVhdlConfig.h"

#include <QFile>
#include <QTextCodec>
#include <QTextStream>

namespace nsModAsmFe
{

namespace
{

/// A path from the project file: empty stays empty instead of naming the project folder.
QString absPath(ModPrjHookIf* prj, const QString& stored)
{
    return stored.isEmpty() ? stored : prj->convToAbsPath(stored);
}

// The counterpart for saving: an empty path stays empty here too, so an unset path is still unset
// after saving and reopening.
QString relPath(ModPrjHookIf* prj, const QString& path)
{
    return path.isEmpty() ? path : prj->convToRelPath(path);
}

bool readFlag(ModPrjHookIf* prj, const QString& key, bool dflt)
{
    // Flags are kept as the numbers 1 and 0, and a non-zero number reads as true. The default goes
    // through the same conversion.
    return prj->value(key, dflt ? 1 : 0) != 0;
}

void writeFlag(ModPrjHookIf* prj, const QString& key, bool value)
{
    prj->setValue(key, value ? 1 : 0);
}

/// Project keys of one target live under "AsmFe/target/<name>/".
QString targetKey(const QString& name, const char* field)
{
    // Name "vhdl" and field "en" give "AsmFe/target/vhdl/en".
    return QStringLiteral("AsmFe/target/") + name + QLatin1Char('/') + QLatin1String(field);
}

// The keys of a target are read and written in the order the project file has
// always had them: the switch, the write events, the HDL names, the output file.
void readTargetFlags(ModPrjHookIf* prj, const QString& name, TargetConfig* target, const TargetConfig& dflt)
{
    target->en = readFlag(prj, targetKey(name, "en"), dflt.en);
    target->writeFileEventBut1 = readFlag(prj, targetKey(name, "writeFileEventBut1"), dflt.writeFileEventBut1);
    target->writeFileEventBut2 = readFlag(prj, targetKey(name, "writeFileEventBut2"), dflt.writeFileEventBut2);
    target->writeFileEventSave = readFlag(prj, targetKey(name, "writeFileEventSave"), dflt.writeFileEventSave);
}

void readTargetOutput(ModPrjHookIf* prj, const QString& name, TargetConfig* target, const TargetConfig& dflt)
{
    // The path is held absolute in memory and relative in the project file; writeTargetOutput does
    // the reverse conversion.
    target->outputFile = absPath(prj, prj->value(targetKey(name, "outputFile"), dflt.outputFile));
}

void readTarget(ModPrjHookIf* prj, const QString& name, TargetConfig* target, const TargetConfig& dflt)
{
    readTargetFlags(prj, name, target, dflt);
    readTargetOutput(prj, name, target, dflt);
}

// Overload for the HDL targets. It puts the entity name and the template file between the flags
// and the output file, which keeps the key order described above.
void readTarget(ModPrjHookIf* prj, const QString& name, TargetHdlConfig* target, const TargetHdlConfig& dflt)
{
    readTargetFlags(prj, name, target, dflt);
    target->entityName = prj->value(targetKey(name, "entityName"), dflt.entityName);
    target->templateFile = absPath(prj, prj->value(targetKey(name, "templateFile"), dflt.templateFile));
    readTargetOutput(prj, name, target, dflt);
}

void writeTargetFlags(ModPrjHookIf* prj, const QString& name, const TargetConfig& target)
{
    writeFlag(prj, targetKey(name, "en"), target.en);
    writeFlag(prj, targetKey(name, "writeFileEventBut1"), target.writeFileEventBut1);
    writeFlag(prj, targetKey(name, "writeFileEventBut2"), target.writeFileEventBut2);
    writeFlag(prj, targetKey(name, "writeFileEventSave"), target.writeFileEventSave);
}

void writeTargetOutput(ModPrjHookIf* prj, const QString& name, const TargetConfig& target)
{
    prj->setValue(targetKey(name, "outputFile"), relPath(prj, target.outputFile));
}

void writeTarget(ModPrjHookIf* prj, const QString& name, const TargetConfig& target)
{
    writeTargetFlags(prj, name, target);
    writeTargetOutput(prj, name, target);
}

// Must write the same keys as the HDL overload of readTarget; a field added to one needs adding to
// the other, or it is lost on reopening.
void writeTarget(ModPrjHookIf* prj, const QString& name, const TargetHdlConfig& target)
{
    writeTargetFlags(prj, name, target);
    prj->setValue(targetKey(name, "entityName"), target.entityName);
    prj->setValue(targetKey(name, "templateFile"), relPath(prj, target.templateFile));
    writeTargetOutput(prj, name, target);
}

} // namespace

ModAsmFe::ModAsmFe(QObject* parent)
    : QObject(parent)
{
    // The order matters: the message handler takes the file handler, and the number parser takes
    // the message handler. None of them gets a parent, so the destructor frees them.
    fileHandler = new AsmFeFileHndlr;
    msgHandler = new AsmFeMsgHndlr(fileHandler);
    numParser = new AsmFeParseArg(msgHandler);
    equs = new EquList;
    orgs = new OrgList;
    opcodes = new OpcodeList;
    labels = new LabelList;
    sets = new SetList;
    ioDevs = new IODevList;
    memRanges = new MemRangeList;
    metaTags = new MetaTags;
    statusBar = new AsmFeStatusBar;
    actions = new AsmFeActions;
    ioDevViewerList = new IODevViewerList;
    connect(ioDevViewerList, &IODevViewerList::srcRefRequest, this, &ModAsmFe::showSrcReference);
    connect(actions, &AsmFeActions::triggered, this, &ModAsmFe::handleActions);
    // No action can be used before a project is open; prjOpen enables the assemble action.
    actions->setEnabled(false);
}

ModAsmFe::~ModAsmFe()
{
    // The views belong to the GUI area they were placed in; the ones never
    // placed (or taken out again) are freed here.
    if (ioDevViewerList && !ioDevViewerList->parent())
        delete ioDevViewerList;
    EquListView* equView = equs->existingView();
    if (equView && !equView->parent())
        delete equView;
    // The page and the status bar are held in QPointers, which turn null when the widget is
    // destroyed elsewhere, for instance by a GUI parent. Deleting null does nothing, so neither is
    // freed twice.
    delete page;
    delete actions;
    delete statusBar;
    delete metaTags;
    delete memRanges;
    delete ioDevs;
    delete sets;
    delete labels;
    delete opcodes;
    delete orgs;
    delete equs;
    // Deletion runs against the order of construction, so the parser goes before the message
    // handler it was given, and that one before the file handler.
    delete numParser;
    delete msgHandler;
    delete fileHandler;
}

void ModAsmFe::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    // Each member is offered to the first kind it implements, in this order.
    for (ModPluginIf* member : modList) {
        // The cast looks at the member's run-time type, since the interfaces are reached from
        // ModPluginIf. A member that implements none of the three kinds is passed over.
        if (ModAsmFePluginIf* plugin = dynamic_cast<ModAsmFePluginIf*>(member))
            registerPlugin(plugin);
        else if (ModAsmFePluginIfInterMod* interMod = dynamic_cast<ModAsmFePluginIfInterMod*>(member))
            registerPlugin(interMod);
        else if (ModAsmFePluginIfBackend* backEnd = dynamic_cast<ModAsmFePluginIfBackend*>(member))
            registerPlugin(backEnd);
    }
}

void ModAsmFe::modInitIntermod()
{
    if (ModScriptPluginIf::hook)
        ModScriptPluginIf::hook->registerObject(this, QStringLiteral("assembler"));
    if (statusBar && ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->addWidget(this, ModGuiHookIf::eLocationStatusBar2, statusBar, QString());
    // The message handler is registered here, not this object, although this class implements the
    // message plug-in interface as well.
    if (ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->registerPlugin(static_cast<ModMsgPluginIf*>(msgHandler));
    setupKeywordLists();
    setupSupportMenuBasic();
    // The EQU list view is asked for only when there is a GUI to place it in.
    if (ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->addWidget(this, ModGuiHookIf::eLocationDockRight, equs->listView(), tr("EQU list"));
}

void ModAsmFe::modExitIntermod()
{
    // The pointer is null if the GUI has already destroyed the status bar, and the removal is then
    // skipped.
    if (statusBar && ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->removeWidget(statusBar);
    if (msgHandler && ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->unregisterPlugin(static_cast<ModMsgPluginIf*>(msgHandler));
}

void ModAsmFe::registerPlugin(ModAsmFePluginIfInterMod* plugin)
{
    // Plug-ins of this kind are handed the hook but not entered in asmFePluginList, so
    // unregistering has no list to update.
    nsPluginRegistry::attach(plugin, static_cast<ModAsmFeHookIf*>(this));
}

void ModAsmFe::unregisterPlugin(ModAsmFePluginIfInterMod* plugin)
{
    nsPluginRegistry::release(plugin);
}

void ModAsmFe::registerPlugin(ModAsmFePluginIf* plugin)
{
    nsPluginRegistry::add(asmFePluginList, plugin, static_cast<ModAsmFeHookIf*>(this));
}

void ModAsmFe::unregisterPlugin(ModAsmFePluginIf* plugin)
{
    // The release depends on the plug-in having been taken off the list, so one that was not
    // registered is left alone.
    if (nsPluginRegistry::remove(asmFePluginList, plugin))
        nsPluginRegistry::release(plugin);
}

// Each output pointer may be null when the caller does not want that value. The values are written
// whatever the result is, so a caller has to look at the returned assembled state before relying
// on them.
bool ModAsmFe::instMemConfig(int* pageSizeOut, int* pageCountOut, bool* sharedHighOut)
{
    if (pageSizeOut)
        *pageSizeOut = pageSize;
    if (pageCountOut)
        *pageCountOut = pageCount;
    if (sharedHighOut)
        *sharedHighOut = sharedHigh;
    return assembled;
}

void ModAsmFe::setupDefaultCodec(QString charset)
{
    // An empty name skips the lookup and ends like an unknown one: no default codec and the error
    // message. On success the message shows the codec's own name, which can differ from the alias
    // that was entered.
    defaultCodec = charset.isEmpty() ? nullptr : QTextCodec::codecForName(charset.toLatin1());
    if (defaultCodec)
        msgHandler->signMsg(AsmFeMsgHndlr::infoStrSetDefaultCharset,
                            QString::fromLatin1(defaultCodec->name().constData()));
    else
        msgHandler->signMsg(AsmFeMsgHndlr::errStrIvldDefaultCharset, charset);
}

void ModAsmFe::clearBaseConfig()
{
    defaultCodec = nullptr;
}

void ModAsmFe::readTargets(ModPrjHookIf* prj)
{
    // A freshly built configuration supplies the defaults, so a missing key does not pick up the
    // value left by a project opened earlier.
    const AsmFeConfig dflt;
    readTarget(prj, QStringLiteral("vhdl"), targetVhdl, *dflt.targetVhdl);
    readTarget(prj, QStringLiteral("verilog"), targetVerilog, *dflt.targetVerilog);
    readTarget(prj, QStringLiteral("hex"), targetHex, *dflt.targetHex);
    readTarget(prj, QStringLiteral("mem"), targetMem, *dflt.targetMem);
    // Gap stuffing exists for the mem target alone, so it is read outside the shared helpers.
    targetMem->gapStuffingEn =
        readFlag(prj, QStringLiteral("AsmFe/target/mem/gapStuffingEn"), dflt.targetMem->gapStuffingEn);
}

// Keeps the target order of readTargets: vhdl, verilog, hex, mem, then the gap stuffing flag.
void ModAsmFe::writeTargets(ModPrjHookIf* prj)
{
    writeTarget(prj, QStringLiteral("vhdl"), *targetVhdl);
    writeTarget(prj, QStringLiteral("verilog"), *targetVerilog);
    writeTarget(prj, QStringLiteral("hex"), *targetHex);
    writeTarget(prj, QStringLiteral("mem"), *targetMem);
    writeFlag(prj, QStringLiteral("AsmFe/target/mem/gapStuffingEn"), targetMem->gapStuffingEn);
}

void ModAsmFe::prjOpen()
{
    ModPrjHookIf* prj = ModPrjPluginIf::hook;
    if (!prj)
        return;
    // The file handler gets the project folder before the settings are read and long before a run
    // can look up source files.
    fileHandler->setPrjDir(prj->prjDir().absolutePath());

    const AsmFeConfig dflt;
    defaultCharset = prj->value(QStringLiteral("AsmFe/defaultCharset"), dflt.defaultCharset);
    behaviorCharset = prj->value(QStringLiteral("AsmFe/behavior/charset"), dflt.behaviorCharset);
    behaviorEqu = prj->value(QStringLiteral("AsmFe/behavior/equ"), dflt.behaviorEqu);
    behaviorSet = prj->value(QStringLiteral("AsmFe/behavior/set"), dflt.behaviorSet);
    // behaviorChkIntVector is no project setting: it keeps its value.
    readTargets(prj);

    // Comes after the settings are read, because it looks up the charset name just loaded.
    setupDefaultCodec(defaultCharset);
    setHighlighter();
    // Switches every action off first and then one back on, so actions left enabled by an earlier
    // project do not stay usable.
    actions->setEnabled(false);
    actions->setEnabled(AsmFeActions::eActionAssemble, true);
    if (ioDevViewerList && ModGuiPluginIf::hook)
        ModGuiPluginIf::hook->addWidget(this, ModGuiHookIf::eLocationDockBottom, ioDevViewerList,
                                        tr("IO device map viewer"));
}

void ModAsmFe::prjSave()
{
    ModPrjHookIf* prj = ModPrjPluginIf::hook;
    if (!prj)
        return;
    // The charset is saved as the name that was entered, even if no codec was found for it.
    prj->setValue(QStringLiteral("AsmFe/defaultCharset"), defaultCharset);
    prj->setValue(QStringLiteral("AsmFe/behavior/charset"), behaviorCharset);
    prj->setValue(QStringLiteral("AsmFe/behavior/equ"), behaviorEqu);
    prj->setValue(QStringLiteral("AsmFe/behavior/set"), behaviorSet);
    writeTargets(prj);
}

void ModAsmFe::prjClose()
{
    if (ioDevViewerList) {
        ioDevViewerList->clear();
        // The viewer is taken out of the dock but not deleted, so the next prjOpen can place the
        // same widget again.
        if (ModGuiPluginIf::hook)
            ModGuiPluginIf::hook->removeWidget(ioDevViewerList);
    }
    actions->setEnabled(false);
    if (statusBar)
        statusBar->setProcessorName(QString());
    clearAll();
}

nsModConfig::ModConfigPagePluginIf* ModAsmFe::configPage(int)
{
    // The page is built on the first request and reused until configPageClose deletes it. The
    // index is ignored, as there is one page.
    if (!page)
        page = new AsmFeConfigPage;
    return page;
}

void ModAsmFe::configPageSetConfig(nsModConfig::ModConfigPagePluginIf*)
{
    if (!page)
        return;
    ModPrjHookIf* prj = ModPrjPluginIf::hook;
    // The page held here is filled, not the one passed in. Without a project hook it gets an empty
    // path, which QDir takes as the current directory.
    page->setConfig(this, prj ? prj->prjDir() : QDir(QString()));
}

void ModAsmFe::configPageClose(bool apply)
{
    if (!page)
        return;
    if (apply)
        page->config(this);
    delete page;
    page = nullptr;
}

void ModAsmFe::configPagesClosed(bool apply)
{
    if (!apply)
        return;
    // Relies on configPageClose having copied the page's values already: the codec lookup reads
    // the new defaultCharset, and the other two calls follow the same change.
    setupDefaultCodec(defaultCharset);
    setHighlighter();
    applyBackendConfig();
}

void ModAsmFe::srcFileListChanged()
{
    // A changed file list starts a run that writes no output files, unlike a saved source file,
    // which sends the save event.
    assemble(eAssembleEventNone);
}

void ModAsmFe::srcFileContentChanged()
{
    assemble(eAssembleEventSave);
}

QList<QAction*> ModAsmFe::menuActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassAssembler)
        return actions->menuActions();
    // Another action class gets an empty list, so the assembler's entries appear under its own
    // class alone.
    return QList<QAction*>();
}

QList<QAction*> ModAsmFe::toolBarActions(ModActionHookIf::eActionClass_t actionClass)
{
    if (actionClass == ModActionHookIf::eActionClassAssembler)
        return actions->toolBarActions();
    return QList<QAction*>();
}

void ModAsmFe::handleActions(AsmFeActions::eAction_t action)
{
    // During a run the trigger is queued; its own run clears the view when it starts.
    if (!running && ModMsgPluginIf::hook)
        ModMsgPluginIf::hook->clearMessages();
    switch (action) {
    case AsmFeActions::eActionAssemble:
        // The menu command sends the same event as a saved source file, so both are followed by
        // the same outputs.
        assemble(eAssembleEventSave);
        break;
    case AsmFeActions::eActionWriteBut1:
        assemble(eAssembleEventBut1);
        break;
    case AsmFeActions::eActionWriteBut2:
        assemble(eAssembleEventBut2);
        break;
    }
}

void ModAsmFe::showSrcReference(SrcReference* srcRef)
{
    if (!srcRef || !ModEditorPluginIf::hook)
        return;
    // A reference carries a file number, not a path. When the file handler has no path for it, the
    // cursor stays where it is.
    const QString path = fileHandler->absSrcFilePath(srcRef->fileNo);
    if (!path.isEmpty())
        ModEditorPluginIf::hook->setCursorToLine(path, srcRef->lineNo);
}

// Drops the elements, defines and file table gathered by parsing. Settings, the default codec and
// metaTags are not touched.
void ModAsmFe::clearAll()
{
    if (ModSrcNaviPluginIf::hook)
        ModSrcNaviPluginIf::hook->clearTagList();
    opcodes->clear();
    equs->clear();
    // These three hold plain pointers to entries of the EQU list, so they have to be emptied along
    // with it; a leftover one could be taken for an EQU of the next run.
    equChain.clear();
    equOnChain.clear();
    equFailed.clear();
    orgs->clear();
    labels->clear();
    sets->clear();
    ioDevs->clear();
    fileHandler->clear();
    defineList.clear();
    memRanges->clear();
    // The viewer's rows stand for devices of the list emptied above, so the count must go back to
    // zero with it. The pointer is null once the GUI has destroyed the widget.
    if (ioDevViewerList)
        ioDevViewerList->clear();
}

} // namespace nsModAsmFe
