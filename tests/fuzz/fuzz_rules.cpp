// The readers of the shipped rule files on arbitrary bytes: an import filter
// file with the source lines it converts, and a template file of the
// insertion menu (its "menuItem=" entries and its body).
//
// Input: <filter file> "\n;;LINES\n" <lines to convert> "\n;;TEMPLATE\n" <template file>

#include "FuzzSupport.h"

#include "ModEditor/EditorSupportMenu.h"
#include "ModImport/ImportFilterT001.h"
#include "ModTemplates/ModTemplates.h"

#include "FakeEditor.h"

#include <QDir>

namespace
{

class MenuEditor : public FakeEditor
{
public:
    nsModEditor::EditorSupportMenu* supportMenu() override { return &menu; }
    nsModEditor::EditorSupportMenu menu{nullptr};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nsFuzz::initApp();
    const QByteArray input = nsFuzz::bytes(data, size);
    const QList<QByteArray> tmplSplit = nsFuzz::split(input, "\n;;TEMPLATE\n", 2);
    const QList<QByteArray> lineSplit = nsFuzz::split(tmplSplit.first(), "\n;;LINES\n", 2);
    const QString dir = nsFuzz::workDir();

    const QString filterPath = dir + QStringLiteral("/filter.txt");
    nsFuzz::writeFile(filterPath, lineSplit.first());
    {
        nsModImport::ImportFilterT001 filter(filterPath, nullptr);
        filter.filterName();
        filter.description();
        filter.setupRules();
        if (lineSplit.size() > 1) {
            for (const QString& text : QString::fromUtf8(lineSplit.last()).split(QLatin1Char('\n'))) {
                QString line = text;
                filter.convertLine(&line);
            }
        }
        filter.clearRules();
    }

    if (tmplSplit.size() > 1) {
        const QString folder = dir + QStringLiteral("/templates");
        QDir().mkpath(folder + QStringLiteral("/code"));
        const QString tmplPath = folder + QStringLiteral("/code/entry.psm");
        nsFuzz::writeFile(tmplPath, tmplSplit.last());
        MenuEditor editor;
        nsModTemplates::ModTemplates templates(nullptr);
        editor.registerPlugin(static_cast<ModEditorPluginIf*>(&templates));
        templates.initTemplates(folder);
        nsModEditor::EditorSupportMenu::templateBody(tmplPath);
        editor.unregisterPlugin(static_cast<ModEditorPluginIf*>(&templates));
    }
    nsFuzz::finishInput();
    return 0;
}
