/*
 * Finds the fonts folder near the program file and loads the TrueType files below it for this
 * application. modInitIntermod starts the work: initFonts asks fontFolder for the place,
 * scanDirectory for the paths, and hands each path to setupFont. Progress goes to the message
 * hook, which may be null; the fonts are loaded all the same.
 */
#include "ModFonts/ModFonts.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QSet>

namespace nsModFonts
{

namespace
{
/// The walk below the fonts folder; `visited` holds the canonical folders
/// already searched, so a link back to a parent folder cannot loop.
void scan(const QDir& dir, QStringList* list, QSet<QString>* visited)
{
    // The canonical path is empty for a folder that does not exist, so that case ends here too.
    const QString canonical = dir.canonicalPath();
    if (canonical.isEmpty() || visited->contains(canonical))
        return;
    visited->insert(canonical);

    const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot,
                                                    QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            scan(QDir(entry.absoluteFilePath()), list, visited);
            continue;
        }
        // Comparing in upper case accepts "a.ttf" and "a.TTF" alike.
        if (entry.suffix().toUpper() == QLatin1String("TTF") && entry.isFile())
            list->append(entry.absoluteFilePath());
    }
}
} // namespace

ModFonts::ModFonts(QObject* parent)
    : QObject(parent)
{
    QFont font = QApplication::font();
    // This changes a copy, so the font has to be set on the application again to take effect.
    font.setStyleStrategy(QFont::PreferAntialias);
    QApplication::setFont(font);
}

void ModFonts::modRegisterPlugins(QList<ModPluginIf*> modList)
{
    Q_UNUSED(modList)
}

void ModFonts::modInitIntermod()
{
    initFonts(QCoreApplication::applicationFilePath());
}

QString ModFonts::fontFolder(const QString& programFile)
{
    QFileInfo program(programFile);
    // Follow links to the real program, so a link elsewhere still finds the data.
    for (int hops = 0; program.isSymLink() && hops < 64; ++hops) {
        const QString target = program.symLinkTarget();
        if (target.isEmpty())
            break;
        program = QFileInfo(target);
    }
    const QString base = program.absolutePath();
    // Tried in this order, and the first existing folder wins. For a program in /opt/app/bin the
    // first candidate is /opt/app/bin/../fonts/, which is /opt/app/fonts.
    const char* candidates[] = {"/../fonts/", "/../../fonts/", "/../../Common/fonts/"};
    for (const char* candidate : candidates) {
        const QString folder = base + QLatin1String(candidate);
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return QString();
}

void ModFonts::scanDirectory(QDir dir, QStringList* list)
{
    if (!list)
        return;
    QSet<QString> visited;
    // Paths are appended to what the list already holds.
    scan(dir, list, &visited);
}

void ModFonts::initFonts(const QString& programFile)
{
    ModMsgHookIf* msg = ModMsgPluginIf::hook;
    if (msg)
        msg->openMessageGroup(QStringLiteral("Loading fonts..."), QUrl());

    const QString folder = fontFolder(programFile);
    if (folder.isEmpty()) {
        if (msg) {
            msg->showInfoMessage(QStringLiteral("No font folder found."), QUrl(), nsModMsg::MsgUrl());
            // The group is open by now, so this early way out has to close it as well.
            msg->closeMessageGroup(true);
        }
        return;
    }

    QStringList files;
    scanDirectory(QDir(folder), &files);
    for (const QString& file : files)
        setupFont(file);

    if (msg)
        msg->closeMessageGroup(true);
}

void ModFonts::setupFont(QString path)
{
    // A negative id means that Qt could not load the file; it is reported and the remaining files
    // still get their turn.
    const int id = QFontDatabase::addApplicationFont(path);
    ModMsgHookIf* msg = ModMsgPluginIf::hook;
    if (!msg)
        return;
    if (id < 0)
        msg->showErrorMessage(QStringLiteral("Cannot load font: %1").arg(path), QUrl(), nsModMsg::MsgUrl());
    else
        msg->showInfoMessage(QStringLiteral("Loading font: %1").arg(path), QUrl(), nsModMsg::MsgUrl());
}

} // namespace nsModFonts
