/*
 * Finds the folder of assembler templates relative to the program, walks it and enters the files
 * in the editor's support menu. The folder search leads to a recursive scan, the scan's list is
 * sorted, and each file is then read for lines that name a menu path. The menu comes from the
 * editor's hook, so the editor must have registered before this runs; otherwise no entries are
 * made.
 */
#include "ModTemplates/ModTemplates.h"

#include "ModEditor/EditorSupportMenu.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>
#include <algorithm>

namespace nsModTemplates
{

ModTemplates::ModTemplates(QObject* parent)
    : QObject(parent)
{
}

void ModTemplates::initTemplates()
{
    QString program = QCoreApplication::applicationFilePath();
    // Follows links to the real program, since the folders are sought beside that one; the limit
    // of 40 ends a cycle of links.
    for (int hops = 0; hops < 40 && QFileInfo(program).isSymLink(); ++hops)
        program = QFileInfo(program).symLinkTarget();
    const QString d = QFileInfo(program).absolutePath();
    const QStringList candidates = {d + QStringLiteral("/../asmTemplates/"), d + QStringLiteral("/../../asmTemplates/"),
                                    d + QStringLiteral("/../../Common/asmTemplates/")};
    // The first folder that exists wins, even if it holds no templates: for a program in
    // /opt/x/bin, /opt/x/asmTemplates is tried before /opt/asmTemplates.
    for (const QString& folder : candidates) {
        if (QFileInfo(folder).isDir()) {
            initTemplates(folder);
            return;
        }
    }
}

void ModTemplates::initTemplates(const QString& folder)
{
    QStringList files;
    scanDirectory(QDir(folder), &files);
    // Ordinal order of the absolute paths: entries appear in path order.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    for (const QString& file : files)
        setupSupportMenu(file);
}

void ModTemplates::scanDirectory(QDir dir, QStringList* files, QSet<QString>* visited)
{
    if (!files)
        return;
    // The outermost call supplies the set that its recursive calls share.
    QSet<QString> own;
    if (!visited)
        visited = &own;
    // The canonical path is the same for each link to a folder, and empty for a folder that does
    // not exist.
    const QString canonical = dir.canonicalPath();
    if (canonical.isEmpty() || visited->contains(canonical))
        return;
    visited->insert(canonical);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir())
            scanDirectory(QDir(entry.absoluteFilePath()), files, visited);
        else
            files->append(entry.absoluteFilePath());
    }
}

void ModTemplates::setupSupportMenu(QString file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    static const QRegExp menuLine(QStringLiteral("menuItem\\s*=\\s*(\\S+.*)$"));
    while (!f.atEnd()) {
        QByteArray bytes = f.readLine();
        // Text after a zero byte is ignored.
        const int zero = bytes.indexOf('\0');
        if (zero >= 0)
            bytes.truncate(zero);
        QString line = QString::fromLatin1(bytes);
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // A match stores its captures in the object, so a copy is used and the shared pattern
        // stays unchanged.
        QRegExp match(menuLine);
        // The whole line must match: "menuItem = Loops/For" yields "Loops/For", while a line with
        // anything before menuItem is skipped.
        if (!match.exactMatch(line))
            continue;
        QString path = match.cap(1);
        int start = 0;
        while (start < path.size() && path.at(start).isSpace())
            ++start;
        setupSupportMenuFile(path.mid(start), file);
    }
}

void ModTemplates::setupSupportMenuFile(QString menuPath, QString file)
{
    ModEditorHookIf* editor = ModEditorPluginIf::hook;
    nsModEditor::EditorSupportMenu* menu = editor ? editor->supportMenu() : nullptr;
    if (menu)
        menu->setEntry(menuPath, file, nsModEditor::EditorSupportMenuNode::eTypeTemplate);
}

} // namespace nsModTemplates
