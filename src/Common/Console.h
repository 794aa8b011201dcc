#ifndef CONSOLE_H
#define CONSOLE_H

#include <QLoggingCategory>
#include <QString>

/// Developer output ("nublo.dev"): off unless switched on, for example with
/// QT_LOGGING_RULES="nublo.dev.debug=true"; a normal run prints none of it.
Q_DECLARE_LOGGING_CATEGORY(lcDev)

/// The terminal side of a run: whether the program runs where no window can
/// be seen, and one line of text for standard error.
namespace nsConsole
{

/// True on the platforms that draw nothing on a screen ("offscreen",
/// "minimal"): nobody can read a window there, so the terminal gets the news.
bool headless();

/// Writes `line` and a line break to standard error at once, in the local
/// encoding, so that it interleaves properly with other output.
void writeError(const QString& line);

/// Keeps the notices of the libraries below that say nothing to the user off
/// the terminal; every other message goes on as before:
/// - the help engine's note that it let go of a help collection it could not
///   open ("QSqlDatabasePrivate::removeDatabase: connection
///   'QHelpCollectionHandler-…' is still in use …"): the help module reports
///   such a collection itself. With developer output on, the note passes.
/// - where `headless`, the notices of a platform plug-in that cannot do
///   something to a window ("This plugin does not support raise()"): without
///   a screen there is no window to speak of.
void dropLibraryNotices(bool headless);

/// Before the application object exists: asks Qt's "minimal" platform, named
/// on the command line ("-platform") or in QT_QPA_PLATFORM, for the system's
/// fonts. Without the option it has none, and laying out the help pages then
/// crashes the program. Any other platform stays as it was given.
void enableMinimalPlatformFonts(int argc, char** argv);

} // namespace nsConsole

#endif // CONSOLE_H
