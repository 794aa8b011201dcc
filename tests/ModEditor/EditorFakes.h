#ifndef EDITORFAKES_H
#define EDITORFAKES_H

// Stand-ins for the clipboard and find services, and a module wired to all fakes.

#include "FakeGui.h"
#include "FakeMsg.h"
#include "FakeServices.h"
#include "ScriptedDialogs.h"
#include "ModClipboard/ModClipboardIf.h"
#include "ModEditor/EditorWidget.h"
#include "ModEditor/ModEditor.h"
#include "ModFindReplace/ModFindReplaceIf.h"

#include <QMap>
#include <memory>

class FakeClipboard : public ModClipboardHookIf
{
public:
    void setFeatureEnable(eClipboardFeature_t features, bool enable) override
    {
        // One entry per bit, so a combined mask is split: features 5 with enable true sets
        // enabled[1] and enabled[4] and leaves enabled[2] as it was. A bit that was never named
        // has no entry at all.
        for (int bit : {1, 2, 4})
            if (features & bit)
                enabled[bit] = enable;
    }
    void registerPluginWidget(ModClipboardPluginIf* plugin, QWidget* widget) override { widgets[widget] = plugin; }
    void unregisterPluginWidget(QWidget* widget) override { widgets.remove(widget); }
    QMap<int, bool> enabled;
    QMap<QWidget*, ModClipboardPluginIf*> widgets;
};

class FakeFindReplace : public ModFindReplaceHookIf
{
public:
    void registerPluginWidget(ModFindReplacePluginIf*, QWidget* widget, int flags) override { widgets[widget] = flags; }
    void unregisterPluginWidget(QWidget* widget) override { widgets.remove(widget); }
    QString findString() override { return QString(); }
    QString replaceString() override { return QString(); }
    bool isCaseSensitive() override { return false; }
    bool isWholeWords() override { return false; }
    QMap<QWidget*, int> widgets;
};

/// Remembers whether each widget's tab shows an icon.
class IconGui : public FakeGui
{
public:
    // Setting a null icon stores false, which differs from a widget whose icon was never set: that
    // one has no key.
    void setWidgetIcon(QWidget* widget, QIcon icon) override { hasIcon[widget] = !icon.isNull(); }
    QMap<QWidget*, bool> hasIcon;
};

/// An editor module whose services are all stand-ins; the dialogs are scripted.
struct EditorFixture {
    IconGui gui;
    FakeMsg msg;
    FakePrj prj;
    FakeSources sources;
    FakeCfgApp cfgApp;
    FakeScript script;
    FakeClipboard clipboard;
    FakeFindReplace findReplace;
    ScriptedDialogs dialogs;
    std::unique_ptr<nsModEditor::ModEditor> editor;

    EditorFixture()
        : editor(new nsModEditor::ModEditor(nullptr))
    {
        nsModEditor::ModEditor* e = editor.get();
        // Several bases have a member called hook, so each assignment names its base. All hooks
        // are set before modInit(), so the init calls already find their services.
        e->ModGuiPluginIf::hook = &gui;
        e->ModMsgPluginIf::hook = &msg;
        e->ModPrjPluginIf::hook = &prj;
        e->ModSourcesPluginIf::hook = &sources;
        e->ModCfgAppPluginIf::hook = &cfgApp;
        e->ModScriptPluginIf::hook = &script;
        e->ModClipboardPluginIf::hook = &clipboard;
        e->ModFindReplacePluginIf::hook = &findReplace;
        e->modInit();
        e->modInitIntermod();
    }
    ~EditorFixture()
    {
        // The list is fetched first because the pages are deleted only after the editor is gone,
        // when it can no longer be asked for them.
        const QList<nsModEditor::EditorWidget*> pages = editor->editorWidgets();
        editor->modExitIntermod();
        editor->modExit();
        editor.reset();
        qDeleteAll(pages);
    }

    nsModEditor::EditorWidget* current() const { return editor->currentEditorWidget(); }
};

#endif // EDITORFAKES_H
