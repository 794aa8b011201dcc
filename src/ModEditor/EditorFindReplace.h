#ifndef EDITORFINDREPLACE_H
#define EDITORFINDREPLACE_H

#include <QString>

namespace nsModEditor
{

class ModEditor;

/// The editor's answers to the find bar: searches and replaces in the current
/// page, wrapping round its end (or start) in two steps with status-bar messages.
class EditorFindReplace
{
public:
    /// The search parameters, shared by all pages and both directions.
    struct sFindParameter_t {
        bool caseSensitive = false;
        bool wholeWords = false;
        bool wrapPending = false;  ///< the last search ran off the page; the next one wraps
        QString findString;
        QString replaceString;
    };

    explicit EditorFindReplace(ModEditor* editor);

    QString findInit();
    void findExit();
    void findNext(bool changed);
    void findPrev(bool changed);
    void replace(bool changed);
    void replaceAll(bool changed);

    const sFindParameter_t& findParameter() const { return param; }

private:
    void setFindParameter();
    void search(bool changed, bool backward);
    void setStatusText(const QString& text);
    void clearStatusText();

    ModEditor* module;
    sFindParameter_t param;
};

} // namespace nsModEditor

#endif // EDITORFINDREPLACE_H
