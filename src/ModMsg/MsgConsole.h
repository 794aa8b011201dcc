#ifndef MSGCONSOLE_H
#define MSGCONSOLE_H

#include "ModMsg/ModMsgIf.h"
#include "ModMsg/MsgUrl.h"

#include <QString>

namespace nsModMsg
{

/// One row of the message view as one line for a terminal, in the form
/// compilers use so that editors and CI jobs pick the position up:
/// "<file>:<line>: <kind>: <text>" with a source link, "<kind>: <text>"
/// without one; kind is "info", "warning" or "error". The file is the path the
/// view shows for the link (project-relative), the line is counted from 1.
/// Line breaks inside the text become blanks, so a row stays one line.
QString consoleLine(ModMsgHookIf::eMsgType_t type, const QString& text, const MsgUrl& srcUrl);

} // namespace nsModMsg

#endif // MSGCONSOLE_H
