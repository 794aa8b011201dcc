// The rule matcher's search of a line (its preparation of the rules is in
// EditorRuleMatcherPatterns.cpp).

#include "ModEditor/EditorRuleMatcher.h"
#include "ModEditor/EditorRuleMatcherText.h"

#include <algorithm>

namespace nsModEditor
{

using ruleText::lower;
using ruleText::lowerInto;

namespace
{
bool sameAt(const QString& text, int pos, const QString& literal, Qt::CaseSensitivity cs)
{
    if (pos + literal.size() > text.size())
        return false;
    const QChar* t = text.constData() + pos;
    const QChar* l = literal.constData();
    if (cs == Qt::CaseSensitive)
        return std::equal(l, l + literal.size(), t);
    for (int i = 0; i < literal.size(); ++i)
        if (t[i] != l[i] && lower(t[i]) != lower(l[i]))
            return false;
    return true;
}
} // namespace

void EditorRuleMatcher::searchRunToLast(const PatternRule& r, const QString& text, QVector<Span>& out)
{
    const QString& in = r.expression.caseSensitivity() == Qt::CaseSensitive ? text : lowerLine(text);
    const int size = text.size();
    auto endFits = [&](int e) { return !r.boundaryAfter || boundaryAt(text, e); };
    auto startFits = [&](int s) { return r.takes(text.at(s)) && (!r.boundaryBefore || boundaryAt(text, s)); };
    // Each <last> in turn: a match ends there if a start fits in the run before it. The
    // first such start is where the leftmost match starts; it goes on to the last <last>
    // the run reaches.
    int from = 0;
    for (int e = in.indexOf(r.last, 1); e >= 0;) {
        if (!endFits(e)) {
            e = in.indexOf(r.last, e + 1);
            continue;
        }
        int runStart = e;
        while (runStart > from && r.takes(text.at(runStart - 1)))
            --runStart;
        if (r.anchored && (runStart != 0 || !startFits(0)))
            return; // a later <last> has the same run
        int start = runStart;
        while (start < e && !startFits(start))
            ++start;
        if (start == e) {
            e = in.indexOf(r.last, e + 1);
            continue;
        }
        int runEnd = e;
        while (runEnd < size && r.takes(text.at(runEnd)))
            ++runEnd;
        int end = e;
        for (int next = in.indexOf(r.last, e + 1); next >= 0 && next <= runEnd; next = in.indexOf(r.last, next + 1))
            if (endFits(next))
                end = next;
        out.append({start, end + r.last.size() - start, r.rule});
        if (r.anchored)
            return;
        from = end + r.last.size();
        e = in.indexOf(r.last, from + 1);
    }
}

void EditorRuleMatcher::searchReach(const PatternRule& r, const QString& text, QVector<Span>& out)
{
    searched += quint64(text.size());
    if (r.reach == PatternRule::RunToLast) {
        searchRunToLast(r, text, out);
        return;
    }
    const QString& in = r.expression.caseSensitivity() == Qt::CaseSensitive ? text : lowerLine(text);
    // The next place from `from` where a match can start: <first> with its boundaries
    // and, where one is needed, a character after it that the rest takes.
    auto nextStart = [&](int from) {
        for (int at = in.indexOf(r.first, from); at >= 0; at = in.indexOf(r.first, at + 1)) {
            bool fits = true;
            for (const int b : r.firstBoundaries)
                fits = fits && boundaryAt(text, at + b);
            const int after = at + r.first.size();
            if (fits && r.needsOne) {
                fits = after < text.size()
                    && (r.reach == PatternRule::ThenClass ? r.takes(text.at(after))
                                                          : !(r.stopsAtFeed && text.at(after) == QLatin1Char('\n')));
            }
            if (fits)
                return at;
        }
        return -1;
    };
    const int start = nextStart(0);
    if (start < 0)
        return;
    if (r.reach == PatternRule::ToLast) {
        // No later start can reach a <last> the first one does not reach.
        const int end = in.lastIndexOf(r.last);
        if (end >= start + r.first.size())
            out.append({start, end + r.last.size() - start, r.rule});
        return;
    }
    // Matches one after the other, each as long as it can be; after a line feed
    // that ends one the search goes on.
    for (int from = start; from >= 0;) {
        int end = from + r.first.size();
        if (r.reach == PatternRule::ThenClass) {
            while (end < text.size() && r.takes(text.at(end)))
                ++end;
        } else if (r.reach == PatternRule::ToLineEnd) {
            const int feed = r.stopsAtFeed ? text.indexOf(QLatin1Char('\n'), end) : -1;
            end = feed < 0 ? text.size() : feed;
        }
        out.append({from, end - from, r.rule});
        from = end < text.size() ? nextStart(end) : -1;
    }
}

bool EditorRuleMatcher::ShapeRule::matches(const QChar* word, int length) const
{
    // The steps a match can have done after each character: bit j, steps before j are done
    // (the last of them may take more characters when it repeats).
    const int count = steps.size();
    quint64 done = 1;
    for (int i = 0; i < length; ++i) {
        const ushort c = word[i].unicode();
        if (c >= 0x80)
            return shape.exactMatch(QString(word, length)); // outside ASCII the pattern decides
        quint64 next = 0;
        for (quint64 d = done; d; d &= d - 1) {
            const int j = qCountTrailingZeroBits(d);
            if (j < count && steps.at(j).takes[c])
                next |= quint64(2) << j;
            if (j > 0 && steps.at(j - 1).repeats && steps.at(j - 1).takes[c])
                next |= quint64(1) << j;
        }
        if (!next)
            return false;
        done = next;
    }
    return done & (quint64(1) << count);
}

uint EditorRuleMatcher::wordHash(const QChar* word, int length)
{
    uint h = 2166136261u;
    for (int i = 0; i < length; ++i)
        h = (h ^ word[i].unicode()) * 16777619u;
    return h ^ (h >> 15);
}

const EditorRuleMatcher::WordEntry* EditorRuleMatcher::findWord(const QChar* word, int length) const
{
    if (wordSlots.isEmpty())
        return nullptr;
    const uint hash = wordHash(word, length);
    const uint mask = uint(wordSlots.size() - 1);
    const WordSlot* table = wordSlots.constData();
    for (uint i = hash & mask;; i = (i + 1) & mask) {
        const WordSlot& slot = table[i];
        if (slot.entry < 0)
            return nullptr;
        if (slot.hash != hash)
            continue;
        const WordEntry& e = wordEntries.at(slot.entry);
        if (e.key.size() == length && std::equal(word, word + length, e.key.constData()))
            return &e;
    }
}

const QString& EditorRuleMatcher::lowerLine(const QString& text)
{
    // Made once per line, at the first need.
    if (!lowerDone) {
        lowerInto(text, lowerText);
        lowerDone = true;
    }
    return lowerText;
}

int EditorRuleMatcher::pairBit(ushort a, ushort b)
{
    return int((uint(a) << 6 ^ uint(b)) & uint(pairBits - 1));
}

bool EditorRuleMatcher::holdsNeeds(const PatternRule::Needs& needs) const
{
    if ((charsLowerIn[0] & needs.chars[0]) != needs.chars[0] || (charsLowerIn[1] & needs.chars[1]) != needs.chars[1])
        return false;
    for (const int bit : needs.pairs)
        if (pairsLowerIn[bit] != lineCount)
            return false;
    return true;
}

bool EditorRuleMatcher::holdsRequired(const PatternRule& r, const QString& text)
{
    if (!asciiDone) {
        // Which ASCII characters and pairs of them the line holds in lower case: most
        // required texts are ruled out by these, without a search (a text in its case
        // is in the line only if it is there in lower case).
        charsLowerIn = {0, 0};
        searched += quint64(text.size());
        if (++lineCount == 0) {
            pairsLowerIn.fill(0);
            lineCount = 1;
        }
        ushort previous = 0x80;
        const QChar* c = text.constData();
        for (const QChar* end = c + text.size(); c != end; ++c) {
            const ushort l = lower(*c).unicode();
            if (l < 0x80) {
                charsLowerIn[l >> 6] |= quint64(1) << (l & 63);
                if (previous < 0x80) {
                    const int bit = pairBit(previous, l);
                    pairsLowerIn[bit] = lineCount;
                }
            }
            previous = l;
        }
        asciiDone = true;
    }
    if (!r.anyOf && !holdsNeeds(r.needs.first()))
        return false;
    // Case-insensitive texts are looked for in the line in lower case.
    const bool cs = r.expression.caseSensitivity() == Qt::CaseSensitive;
    for (int k = 0; k < r.required.size(); ++k) {
        const bool found = (!r.anyOf || holdsNeeds(r.needs.at(k)))
            && (cs ? text : lowerLine(text)).contains(r.required.at(k));
        if (r.anyOf && found)
            return true;
        if (!r.anyOf && !found)
            return false;
    }
    return !r.anyOf || r.required.isEmpty();
}

void EditorRuleMatcher::matchWords(const QString& text, int from, int to, QVector<Span>& out)
{
    for (const int r : lastEndSet)
        lastEnd[r] = -1;
    lastEndSet.clear();
    searched += quint64(qMax(0, to - from));
    QString& key = wordKey;
    const int size = text.size();
    int p = from;
    while (p < to) {
        if (!isWordChar(text.at(p))) {
            ++p;
            continue;
        }
        int end = p + 1;
        while (end < size && isWordChar(text.at(end)))
            ++end;
        const ushort c0 = text.at(p).unicode();
        for (const ShapeRule& shape : shapeRules)
            if ((c0 >= 0x80 || shape.steps.first().takes[c0]) && shape.matches(text.constData() + p, end - p))
                out.append({p, end - p, shape.rule});
        // Only words that can be a rule's first word are looked up.
        const ushort l0 = lower(text.at(p)).unicode();
        const int length = end - p;
        if (l0 < 0x80 && !(wordLengths[l0] & (quint32(1) << (qMin(length, 32) - 1)))) {
            p = end;
            continue;
        }
        key.resize(length);
        QChar* k = key.data();
        for (int i = p; i < end; ++i)
            *k++ = lower(text.at(i));
        if (const WordEntry* found = findWord(key.constData(), length)) {
            for (const WordRule& w : found->rules) {
                const int stop = p + w.literal.size();
                if (p < lastEnd.at(w.rule) || !sameAt(text, p, w.literal, w.cs)
                    || (stop < size && isWordChar(text.at(stop))))
                    continue;
                out.append({p, w.literal.size(), w.rule});
                if (lastEnd.at(w.rule) < 0)
                    lastEndSet.append(w.rule);
                lastEnd[w.rule] = stop;
            }
        }
        p = end;
    }
}

void EditorRuleMatcher::search(PatternRule& r, const QString& text, int from, int shift, QVector<Span>& out)
{
    searched += quint64(qMax(0, text.size() - from));
    int index = r.expression.indexIn(text, from);
    while (index >= 0) {
        const int length = r.expression.matchedLength();
        if (length > 0)
            out.append({index + shift, length, r.rule});
        // An empty match is stepped over, so every search moves forward.
        const int next = index + qMax(length, 1);
        if (next > text.size())
            break;
        index = r.expression.indexIn(text, next);
    }
}

void EditorRuleMatcher::searchLine(PatternRule& r, const QString& text, QVector<Span>& out)
{
    if (r.reach != PatternRule::Expression) {
        searchReach(r, text, out);
        return;
    }
    if (r.leads.isEmpty()) {
        search(r, text, 0, 0, out);
        return;
    }
    searched += quint64(text.size());
    const QString& in = r.expression.caseSensitivity() == Qt::CaseSensitive ? text : lowerLine(text);
    // Per leading text its next place (-2: not looked for yet, -1: none left).
    QVector<int> nextAt(r.leads.size(), -2);
    int p = 0;
    while (p <= text.size()) {
        int candidate = -1;
        for (int k = 0; k < r.leads.size(); ++k) {
            if (nextAt.at(k) != -1 && nextAt.at(k) < p)
                nextAt[k] = in.indexOf(r.leads.at(k), p);
            if (nextAt.at(k) >= 0 && (candidate < 0 || nextAt.at(k) < candidate))
                candidate = nextAt.at(k);
        }
        // No match starts before the first leading text.
        if (candidate < 0)
            break;
        const int index = r.expression.indexIn(text, candidate);
        if (index < 0)
            break;
        const int length = r.expression.matchedLength();
        if (length > 0)
            out.append({index, length, r.rule});
        p = index + qMax(length, 1);
    }
}

void EditorRuleMatcher::searchRun(PatternRule& r, const QString& run, int runAt, int from, int to,
                                  QVector<Span>& out)
{
    const int at = out.size();
    search(r, run, from - runAt, runAt, out);
    // A match at the blank after the run would be empty; none starts past it.
    while (out.size() > at && out.last().start >= to)
        out.removeLast();
}

void EditorRuleMatcher::searchRuns(PatternRule& r, const QString& text, QVector<Span>& out)
{
    const QString& in = r.expression.caseSensitivity() == Qt::CaseSensitive ? text : lowerLine(text);
    const QString& needed = r.required.at(r.longest);
    searched += quint64(text.size());
    for (int at = in.indexOf(needed); at >= 0;) {
        int from = at;
        while (from > 0 && !isBlank(text.at(from - 1)))
            --from;
        int to = at + needed.size();
        while (to < text.size() && !isBlank(text.at(to)))
            ++to;
        const int runAt = qMax(0, from - 1);
        // The run is searched where it stands in the line (no copy).
        searchRun(r, QString::fromRawData(text.constData() + runAt, qMin(text.size(), to + 1) - runAt), runAt,
                  from, to, out);
        at = in.indexOf(needed, to);
    }
}

namespace
{
bool byRuleThenStart(const EditorRuleMatcher::Span& a, const EditorRuleMatcher::Span& b)
{
    return a.rule < b.rule || (a.rule == b.rule && a.start < b.start);
}
} // namespace

void EditorRuleMatcher::orderByRule(QVector<Span>& spans)
{
    // Each rule's matches are found left to right, so taking them rule by rule in the
    // order found orders them by start too: no sort comparing hundreds of thousands of
    // them in a long line. (Should a rule's matches come otherwise, they are sorted.) A
    // short line's few matches are sorted: counting them by rule would cost more.
    if (spans.size() < ruleCount) {
        std::sort(spans.begin(), spans.end(), byRuleThenStart);
        return;
    }
    ruleEnds.fill(0, ruleCount + 1);
    for (const Span& s : spans)
        ++ruleEnds[s.rule + 1];
    for (int r = 0; r < ruleCount; ++r)
        ruleEnds[r + 1] += ruleEnds.at(r);
    ordered.resize(spans.size());
    for (const Span& s : spans)
        ordered[ruleEnds[s.rule]++] = s;
    for (int i = 1; i < ordered.size(); ++i) {
        if (ordered.at(i).rule == ordered.at(i - 1).rule && ordered.at(i).start <= ordered.at(i - 1).start) {
            std::sort(ordered.begin(), ordered.end(), byRuleThenStart);
            break;
        }
    }
    spans.swap(ordered);
}

void EditorRuleMatcher::startLine()
{
    lowerDone = false;
    asciiDone = false;
}

void EditorRuleMatcher::searchRule(PatternRule& r, const QString& text, QVector<Span>& out)
{
    if (!r.required.isEmpty() && !holdsRequired(r, text))
        return;
    if (r.reach == PatternRule::Expression && r.local && !r.anyOf && r.longest >= 0
        && !r.required.at(r.longest).contains(QLatin1Char(' ')) && !r.required.at(r.longest).contains(QLatin1Char('\t')))
        searchRuns(r, text, out);
    else
        searchLine(r, text, out);
}

const QVector<EditorRuleMatcher::Span>& EditorRuleMatcher::match(const QString& text)
{
    QVector<Span>& spans = lineSpans;
    spans.clear();
    startLine();
    if (!wordEntries.isEmpty() || !shapeRules.isEmpty())
        matchWords(text, 0, text.size(), spans);
    for (PatternRule& r : patternRules)
        searchRule(r, text, spans);
    orderByRule(spans);
    return spans;
}

QVector<EditorRuleMatcher::Span> EditorRuleMatcher::rematch(const QString& before, const QVector<Span>& spansBefore,
                                                            const QString& text)
{
    // The changed characters: [edit, text.size() - tail) now, [edit, before.size() - tail) before.
    const int common = qMin(before.size(), text.size());
    int edit = 0;
    while (edit < common && before.at(edit) == text.at(edit))
        ++edit;
    int tail = 0;
    while (tail < common - edit && before.at(before.size() - 1 - tail) == text.at(text.size() - 1 - tail))
        ++tail;
    const int shift = text.size() - before.size();
    if (text.size() > exactLineBound)
        return rematchWindow(spansBefore, text, edit, text.size() - tail, shift);
    // The matches before were worked out in windows: a line back under the bound is matched anew.
    if (!wordsLocal || before.size() > exactLineBound)
        return match(text);
    // The run between blanks around them: from the blank before the edit to the blank after it.
    int from = edit;
    while (from > 0 && !isBlank(text.at(from - 1)))
        --from;
    int to = text.size() - tail;
    while (to < text.size() && !isBlank(text.at(to)))
        ++to;
    const int toBefore = to - shift;

    // Matches in the changed run (their starts are in [from, to)). The run is searched with
    // the blank on either side, so word boundaries see the same neighbours, and as a line
    // of its own: the rules that stay between blanks find there what they find in the line.
    QVector<Span> changed;
    const int subFrom = qMax(0, from - 1);
    const QString run = QString::fromRawData(text.constData() + subFrom, qMin(text.size(), to + 1) - subFrom);
    startLine();
    if (!wordEntries.isEmpty() || !shapeRules.isEmpty())
        matchWords(text, from, to, changed);
    QVector<Span> inRun;
    for (PatternRule& r : patternRules)
        if (r.local)
            searchRule(r, run, inRun);
    for (Span s : inRun) {
        s.start += subFrom;
        if (s.start >= from && s.start < to)
            changed.append(s);
    }
    orderByRule(changed);
    // Rules that may look past a blank are searched through the whole line.
    startLine();
    QVector<Span> whole;
    for (PatternRule& r : patternRules)
        if (!r.local)
            searchRule(r, text, whole);
    orderByRule(whole);

    QVector<Span> spans;
    spans.reserve(spansBefore.size() + changed.size());
    int b = 0;
    int c = 0;
    int w = 0;
    for (int rule = 0; rule < ruleCount; ++rule) {
        if (ruleLocal.at(rule)) {
            // Before the run as they were, then the run's, then after it moved by the length change.
            while (b < spansBefore.size() && spansBefore.at(b).rule == rule && spansBefore.at(b).start < from)
                spans.append(spansBefore.at(b++));
            while (c < changed.size() && changed.at(c).rule == rule)
                spans.append(changed.at(c++));
            while (b < spansBefore.size() && spansBefore.at(b).rule == rule) {
                Span s = spansBefore.at(b++);
                if (s.start >= toBefore) {
                    s.start += shift;
                    spans.append(s);
                }
            }
        } else {
            while (b < spansBefore.size() && spansBefore.at(b).rule == rule)
                ++b;
            while (w < whole.size() && whole.at(w).rule == rule)
                spans.append(whole.at(w++));
        }
    }
    return spans;
}

QVector<EditorRuleMatcher::Span> EditorRuleMatcher::rematchWindow(const QVector<Span>& spansBefore,
                                                                  const QString& text, int edit, int end, int shift)
{
    // The window: some characters on either side of the change, out to the blanks
    // around where they are near (the rules that stay between blanks then see whole runs).
    const int reach = 1024;
    const int size = text.size();
    int from = qMax(0, edit - reach);
    int s = from;
    while (s > 0 && s > from - reach && !isBlank(text.at(s - 1)))
        --s;
    if (s == 0 || isBlank(text.at(s - 1)))
        from = s;
    int to = qMin(size, end + reach);
    int e = to;
    while (e < size && e < to + reach && !isBlank(text.at(e)))
        ++e;
    if (e == size || isBlank(text.at(e)))
        to = e;
    // The window is matched as a line of its own, with the character on either side of it
    // (so word boundaries see the same neighbours); its matches that start in it count.
    const int at = qMax(0, from - 1);
    const QVector<Span>& found
        = match(QString::fromRawData(text.constData() + at, qMin(size, to + 1) - at));

    // A position before the edit stays, one after the changed characters moves with the text.
    const int endBefore = end - shift;
    auto moved = [&](int p) { return p <= edit ? p : p >= endBefore ? p + shift : edit; };
    const int toBefore = to - shift;
    QVector<Span> spans;
    spans.reserve(spansBefore.size() + found.size());
    int b = 0;
    int f = 0;
    for (int rule = 0; rule < ruleCount; ++rule) {
        // The line's matches before the window (to where they reach now), the window's,
        // then the line's after it.
        for (; b < spansBefore.size() && spansBefore.at(b).rule == rule && spansBefore.at(b).start < from; ++b) {
            Span old = spansBefore.at(b);
            old.length = moved(old.start + old.length) - old.start;
            spans.append(old);
        }
        for (; f < found.size() && found.at(f).rule == rule; ++f) {
            Span w = found.at(f);
            w.start += at;
            if (w.start >= from && w.start < to)
                spans.append(w);
        }
        for (; b < spansBefore.size() && spansBefore.at(b).rule == rule; ++b) {
            Span old = spansBefore.at(b);
            if (old.start >= toBefore) {
                old.start += shift;
                spans.append(old);
            }
        }
    }
    return spans;
}

} // namespace nsModEditor
