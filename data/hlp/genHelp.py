#!/usr/bin/env python3
"""Builds the source tree of the help collection.

Copies the hand-written pages, writes one page per message table and the
help project (nublo.qhp) with its keywords. The message lists are read from
the program's own message tables, the explanations from msgText/<page>.txt,
so a table and its page cannot drift apart: a message without explanation,
or an explanation of an id that no table has, stops the build.

usage: genHelp.py <source root> <help source dir> <output dir>
       genHelp.py --sources   (the table sources, relative to the root)
"""
import html
import os
import re
import shutil
import sys

# What a row's second field means: a kind letter, or a flag that either
# marks a warning or an error.
KIND = {"I": "Information", "W": "Warning", "E": "Error", "false": "Information", "true": "Error"}
WARNING_FLAG = {"true": "Warning", "false": "Error"}

PROC_SIM_MSG = "src/ModProcessor/ProcCommon/ProcSimMsg.cpp"
XPBLZE_ASMBE = "src/ModProcessor/XilinxPicoBlaze/XPBlzeCommon/XPBlzeAsmBeCommon.cpp"
XPBLZE6_ASMBE = "src/ModProcessor/XilinxPicoBlaze/XPBlze6/XPBlze6AsmBe.cpp"

# One page per table: page id (= file name and msgText/<page>.txt), title,
# the source holding "msgTable[]" (and "grpTable[]"), single rows defined
# beside the table ("name = {...}", in this order after it; a (source, name)
# pair for a row defined in another source), group ids
# raised outside the tables, and the meaning of the kind field. Two pages may
# show one table: each processor has its own page and explanations.
TABLES = [
    dict(page="asmFeMessages", title="Assembler messages", src="src/ModAsmFe/AsmFeMsgHndlr.cpp"),
    dict(page="LMico8v3xAsmBeMessages", title="Mico8 assembler messages",
         src="src/ModProcessor/LatticeMico/LMico8v3x/LMico8v3xAsmBeMsg.cpp"),
    dict(page="LMico8v3xSimMessages", title="Mico8 simulator messages",
         src=PROC_SIM_MSG, kinds=WARNING_FLAG),
    dict(page="XPBlze6AsmBeMessages", title="PicoBlaze 6 assembler messages", src=XPBLZE_ASMBE,
         rows=[(XPBLZE6_ASMBE, "ivldPageSize"), "exceededMaxAddr"], kinds=WARNING_FLAG),
    # The simulators share one message table; each processor has its own page.
    dict(page="XPBlze6SimMessages", title="PicoBlaze 6 simulator messages", src=PROC_SIM_MSG, kinds=WARNING_FLAG),
    # The shared PicoBlaze table; the PicoBlaze 3 adds only the target row.
    dict(page="XPBlze3AsmBeMessages", title="PicoBlaze 3 assembler messages", src=XPBLZE_ASMBE,
         rows=["exceededMaxAddr"], kinds=WARNING_FLAG),
    # The PicoBlaze 3 simulator is the PicoBlaze 6 one with its own help link.
    dict(page="XPBlze3SimMessages", title="PicoBlaze 3 simulator messages", src=PROC_SIM_MSG, kinds=WARNING_FLAG),
    dict(page="syscallMessages", title="External program messages", src="src/ModSyscall/SyscallMsgHndlr.cpp",
         groups=[("grpSyscall", "Calling external program %1: %2")]),
]


class Fail(Exception):
    pass


def strip_comments(text):
    out = []
    for line in text.splitlines():
        # no message text holds "//", so a line comment starts at the first one outside a literal
        inLit = False
        i = 0
        cut = len(line)
        while i < len(line):
            c = line[i]
            if c == '\\' and inLit:
                i += 2
                continue
            if c == '"':
                inLit = not inLit
            elif not inLit and line.startswith("//", i):
                cut = i
                break
            i += 1
        out.append(line[:cut])
    return "\n".join(out)


LIT = re.compile(r'"((?:[^"\\]|\\.)*)"')


def unescape(s):
    return s.encode("latin-1").decode("unicode_escape") if "\\" in s else s


def table_body(text, name, array=True):
    m = re.search(r"\b" + name + (r"\[\]" if array else "") + r"\s*=\s*\{", text)
    if not m:
        return None
    depth, i = 1, m.end()
    start = i
    while depth and i < len(text):
        if text[i] == '"':
            i = LIT.match(text, i).end()
            continue
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        i += 1
    return text[start:i - 1]


def rows(body):
    """The top-level {...} rows of a table body."""
    out, depth, start, i = [], 0, 0, 0
    while i < len(body):
        c = body[i]
        if c == '"':
            i = LIT.match(body, i).end()
            continue
        if c == "{":
            if depth == 0:
                start = i + 1
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                out.append(body[start:i])
        i += 1
    return out


def message_text(row):
    """The concatenated literals of the translation macro of a row."""
    m = re.search(r"(QT_TRANSLATE_NOOP|MSG)\s*\(", row)
    if not m:
        raise Fail("no message text in row: " + row.strip())
    rest = row[m.end():]
    lits = list(LIT.finditer(rest))
    if m.group(1) == "QT_TRANSLATE_NOOP":
        rest = rest[lits[0].end():]
        rest = rest[rest.index(",") + 1:]
    text, i = "", 0
    while True:
        mm = re.compile(r'\s*"((?:[^"\\]|\\.)*)"').match(rest, i)
        if not mm:
            break
        text += unescape(mm.group(1))
        i = mm.end()
    return text


def read_source(root, src):
    with open(os.path.join(root, src), encoding="utf-8") as f:
        return strip_comments(f.read())


def row_sources(table):
    """The sources of a table: its own and those of rows defined elsewhere."""
    return {table["src"]} | {r[0] for r in table.get("rows", []) if isinstance(r, tuple)}


def read_table(root, table):
    src = table["src"]
    kinds = table.get("kinds", KIND)
    text = read_source(root, src)
    msgs, groups = [], []
    body = table_body(text, "msgTable")
    if body is None:
        raise Fail(src + ": no msgTable")
    msgRows = rows(body)
    for name in table.get("rows", []):
        rowSrc = src
        if isinstance(name, tuple):
            rowSrc, name = name
        row = table_body(read_source(root, rowSrc), name, array=False)
        if row is None:
            raise Fail("%s: no row %s" % (rowSrc, name))
        msgRows.append(row)
    for row in msgRows:
        rid = LIT.search(row).group(1)
        kind = row.split(",")[1].strip()
        if kind not in kinds:
            raise Fail("%s: unknown kind %r of %s" % (src, kind, rid))
        msgs.append((rid, kinds[kind], message_text(row)))
    body = table_body(text, "grpTable")
    if body is not None:
        for row in rows(body):
            groups.append((LIT.search(row).group(1), "Message group", message_text(row)))
    for gid, gtext in table.get("groups", []):
        if '"' + gid + '"' not in text and "QStringLiteral(\"" + gid + "\")" not in text:
            raise Fail("%s: group %s is not raised there any more" % (src, gid))
        groups.append((gid, "Message group", gtext))
    return msgs, groups


def read_explanations(path):
    """msgText file: an intro until the first "[id]", then one block per id.
    Blocks are split at blank lines and before a line starting with "Do:"
    (the remedy); lines starting with "| " form an example. Inline HTML is
    allowed."""
    intro, entries, cur = [], {}, None
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.startswith("#"):
                continue
            m = re.fullmatch(r"\[(\w+)\]\s*", line)
            if m:
                cur = m.group(1)
                if cur in entries:
                    raise Fail("%s:%d: %s explained twice" % (path, n, cur))
                entries[cur] = []
                continue
            (entries[cur] if cur else intro).append(line)
    return intro, entries


def paragraphs(lines):
    blocks, cur = [], []
    for line in lines + [""]:
        isPre = line.startswith("|")
        if not line.strip() or (cur and isPre != cur[0].startswith("|")) or line.startswith("Do:"):
            if cur:
                blocks.append(cur)
            cur = [line] if line.strip() else []
        else:
            cur.append(line)
    out = []
    for b in blocks:
        if b[0].startswith("|"):
            out.append("<pre>" + "\n".join(html.escape(l[2:] if l.startswith("| ") else l[1:]) for l in b)
                       + "</pre>")
        else:
            text = " ".join(l.strip() for l in b)
            if text.startswith("Do:"):
                out.append('<p class="remedy"><b>What to do:</b> ' + text[3:].strip() + "</p>")
            else:
                out.append("<p>" + text + "</p>")
    return "\n".join(out)


def shown_text(text):
    out = html.escape(text)
    return re.sub(r"%(\d)", r'<var>%\1</var>', out)


def page(title, intro, msgs, groups, expl):
    parts = ['<!DOCTYPE html>\n<html>\n<head>\n<meta charset="utf-8">',
             "<title>%s</title>" % html.escape(title),
             '<link rel="stylesheet" type="text/css" href="style.css">\n</head>\n<body>',
             "<h1>%s</h1>" % html.escape(title), paragraphs(intro)]
    for heading, items in (("Messages", msgs), ("Message groups", groups)):
        if not items:
            continue
        parts.append('<h2>%s</h2>\n<ul class="msgindex">' % heading)
        for rid, kind, text in items:
            parts.append('<li><a href="#%s">%s</a> &ndash; %s</li>' % (rid, rid, shown_text(text)))
        parts.append("</ul>")
    for heading, items in (("Messages", msgs), ("Message groups", groups)):
        if not items:
            continue
        parts.append("<h2>%s in detail</h2>" % heading)
        for rid, kind, text in items:
            parts.append('<div class="msg">\n<h3 id="%s">%s</h3>' % (rid, rid))
            parts.append('<p class="shown"><span class="kind %s">%s</span> <q>%s</q></p>'
                         % (kind.split()[-1].lower(), kind, shown_text(text)))
            parts.append(paragraphs(expl[rid]))
            parts.append("</div>")
    parts.append('<p class="seealso">See also: <a href="gettingStarted.html">Getting started</a>.</p>')
    parts.append("</body>\n</html>\n")
    return "\n".join(p for p in parts if p)


def check_links(outHtml):
    """Every relative link and image of every page names a file that exists."""
    bad = []
    for name in sorted(os.listdir(outHtml)):
        if not name.endswith(".html"):
            continue
        with open(os.path.join(outHtml, name), encoding="utf-8") as f:
            text = f.read()
        if "<script" in text.lower():
            bad.append(name + ": holds a script")
        idList = re.findall(r'\bid="([^"]+)"', text)
        ids = set(idList)
        bad.extend("%s: id %s twice" % (name, i) for i in sorted(ids) if idList.count(i) > 1)
        for ref in re.findall(r'(?:href|src)="([^"]+)"', text):
            if re.match(r"[a-zA-Z]+:", ref):
                if not ref.lower().startswith(("pageid:", "https://", "http://", "mailto:")):
                    bad.append("%s: link %s" % (name, ref))
                continue
            target, _, frag = ref.partition("#")
            if target and not os.path.isfile(os.path.join(outHtml, target)):
                bad.append("%s: no file %s" % (name, target))
            if not target and frag and frag not in ids:
                bad.append("%s: no anchor %s" % (name, frag))
    if bad:
        raise Fail("broken links:\n  " + "\n  ".join(bad))


def field_keywords(outHtml, name):
    """Settings captions and other index terms: <dt id="x">Caption</dt> and
    elements with class "kw" and an id."""
    with open(os.path.join(outHtml, name), encoding="utf-8") as f:
        text = f.read()
    out = []
    for m in re.finditer(r'<(dt|h2|h3)[^>]*\bid="([^"]+)"[^>]*>(.*?)</\1>', text, re.S):
        label = html.unescape(re.sub(r"<[^>]+>", "", m.group(3))).strip().rstrip(":").strip()
        if label:
            out.append((label, "html/%s#%s" % (name, m.group(2))))
    return out


def main(root, src, out):
    outHtml = os.path.join(out, "html")
    if os.path.isdir(out):
        shutil.rmtree(out)
    shutil.copytree(os.path.join(src, "html"), outHtml)
    shutil.copytree(os.path.join(src, "pageIdRefList"), os.path.join(out, "pageIdRefList"))

    keywords = []
    generated = set()
    for table in TABLES:
        pageId, title = table["page"], table["title"]
        msgs, groups = read_table(root, table)
        intro, expl = read_explanations(os.path.join(src, "msgText", pageId + ".txt"))
        ids = [r[0] for r in msgs + groups]
        missing = [i for i in ids if not "".join(expl.get(i, [])).strip()]
        unknown = sorted(set(expl) - set(ids))
        if missing or unknown:
            raise Fail("%s: no explanation for %s; explanation of unknown ids %s" % (pageId, missing, unknown))
        with open(os.path.join(outHtml, pageId + ".html"), "w", encoding="utf-8") as f:
            f.write(page(title, intro, msgs, groups, expl))
        generated.add(pageId + ".html")
        for rid, kind, text in msgs + groups:
            keywords.append((rid, "html/%s.html#%s" % (pageId, rid)))

    for name in sorted(os.listdir(outHtml)):
        if name.endswith(".html") and name not in generated:
            keywords.extend(field_keywords(outHtml, name))
    check_links(outHtml)

    with open(os.path.join(src, "nublo.qhp"), encoding="utf-8") as f:
        qhp = f.read()
    kw = "\n".join('      <keyword name="%s" ref="%s"/>' % (html.escape(n, True), r) for n, r in keywords)
    files = "\n".join("      <file>html/%s</file>" % n for n in sorted(os.listdir(outHtml)))
    qhp = qhp.replace("      <!-- generated keywords -->", kw).replace("      <!-- generated files -->", files)
    with open(os.path.join(out, "nublo.qhp"), "w", encoding="utf-8") as f:
        f.write(qhp)


if __name__ == "__main__":
    if sys.argv[1:] == ["--sources"]:
        # The sources the pages are read from, for the build's dependencies.
        sys.stdout.write(";".join(sorted(set().union(*(row_sources(t) for t in TABLES)))))
        sys.exit(0)
    try:
        main(*sys.argv[1:4])
    except Fail as e:
        sys.stderr.write("genHelp.py: %s\n" % e)
        sys.exit(1)
