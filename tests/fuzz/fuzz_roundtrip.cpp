// The project file and an editor source file on arbitrary bytes: what was
// read, written and read again is what was read the first time.
//
// Input: the first byte picks the project file (even) or the source file (odd); the rest is the file.

#include "FuzzSupport.h"

#include "CfgTree/CfgTree.h"
#include "ModEditor/EditorWidget.h"
#include "ModEditor/ModEditor.h"
#include "ModPrj/ModPrj.h"

namespace
{

/// Read, write, read, write: the two files written are the same bytes.
void projectFile(const QByteArray& bytes)
{
    static nsModPrj::ModPrj* prj = new nsModPrj::ModPrj(nullptr);
    const QString dir = nsFuzz::workDir();
    const QString in = dir + QStringLiteral("/in.nublo");
    const QString first = dir + QStringLiteral("/first.nublo");
    const QString second = dir + QStringLiteral("/second.nublo");
    nsFuzz::writeFile(in, bytes);
    CfgTree read;
    if (!prj->readPrjFile(&read, in) || !prj->savePrjFile(&read, first))
        return;
    CfgTree again;
    if (!prj->readPrjFile(&again, first))
        nsFuzz::fail("a written project file does not read", QString::fromUtf8(nsFuzz::readFile(first)));
    if (!prj->savePrjFile(&again, second))
        nsFuzz::fail("a project read back does not write", QString::fromUtf8(nsFuzz::readFile(first)));
    if (nsFuzz::readFile(first) != nsFuzz::readFile(second))
        nsFuzz::fail("a project file changes on its way through the program",
                     QString::fromUtf8(nsFuzz::readFile(first)) + QStringLiteral("\n----\n")
                         + QString::fromUtf8(nsFuzz::readFile(second)));
}

/// Read, through an editor page, write, read: the page shows the same text
/// again, of the same kind of file.
void sourceFile(const QByteArray& bytes)
{
    static nsModEditor::ModEditor* editor = new nsModEditor::ModEditor(nullptr);
    static nsModEditor::EditorWidget* page = new nsModEditor::EditorWidget(nullptr);
    const QString dir = nsFuzz::workDir();
    const QString in = dir + QStringLiteral("/in.psm");
    const QString out = dir + QStringLiteral("/out.psm");
    nsFuzz::writeFile(in, bytes);
    nsModEditor::ModEditor::sFileText read;
    if (!editor->readFile(in, &read))
        return;
    const bool latin1 = read.latin1;
    page->setText(read.text);
    page->setLatin1File(latin1);
    const QString text = page->rawText();
    if (!editor->writeFile(out, text, page->isLatin1File()))
        nsFuzz::fail("a text read from a file does not write", text);
    nsModEditor::ModEditor::sFileText again;
    if (!editor->readFile(out, &again))
        nsFuzz::fail("a written source file does not read", text);
    page->setText(again.text);
    if (page->rawText() != text || again.latin1 != latin1)
        nsFuzz::fail("a source file changes on its way through the editor",
                     text + QStringLiteral("\n----\n") + again.text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nsFuzz::initApp();
    if (size < 1)
        return 0;
    const QByteArray bytes = nsFuzz::bytes(data + 1, size - 1);
    if (data[0] % 2 == 0)
        projectFile(bytes);
    else
        sourceFile(bytes);
    nsFuzz::finishInput();
    return 0;
}
