#include "sheets/gallerypage.h"

#include "sheets/gallerypartreader.h"
#include "skin/atomicwrite.h"
#include "skin/consoletext.h"
#include "skin/lsperror.h"
#include "skin/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringTokenizer>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <numeric>

namespace lsp {

namespace {

// Appends `text` in UTF-8, the ASCII characters for which `plain` holds as they are
// (`lower` makes letters lower-case); a text with any other character is appended as
// `other` gives it. Most texts are plain ASCII, and are copied without a converted copy.
template <typename Plain, typename Other>
void appendText(QByteArray &out, const QString &text, bool lower, Plain plain, Other other)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *at = out.data() + start;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= 0x80 || !plain(static_cast<char>(code))) {
            out.truncate(start);
            out += other(lower ? text.toLower() : text);
            return;
        }
        *at++ = static_cast<char>(lower && code >= u'A' && code <= u'Z' ? code + (u'a' - u'A') : code);
    }
}

void appendEscaped(QByteArray &html, const QString &text, bool lower = false)
{
    appendText(
        html, text, lower, [](char c) { return c != '<' && c != '>' && c != '&' && c != '"'; },
        [](const QString &all) { return all.toHtmlEscaped().toUtf8(); });
}

// A path as the link of an attribute: percent-encoded but for its separators.
void appendLink(QByteArray &html, const QString &path)
{
    appendText(
        html, path, false,
        [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   std::strchr("/-_.~@", c) != nullptr;
        },
        [](const QString &all) { return QUrl::toPercentEncoding(all, "/-_.~@"); });
}

// A folder that a part names for a row: relative, and below the part's own folder, so
// that its link cannot lead anywhere else on the reader's disk.
bool staysBelow(const QString &folder)
{
    if (folder.isEmpty() || !QDir::isRelativePath(folder))
        return false;
    for (const QStringView segment : qTokenize(folder, u'/')) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            return false;
    }
    return true;
}

// A screen's name, to which the page adds ".png" (and which is empty for a screen that
// a failed load drew): no separator, so that it names a file in the row's folder.
bool isFileName(const QString &screen)
{
    return !screen.contains(QLatin1Char('/')) && !screen.contains(QLatin1Char('\\'));
}

// A small script of the page's own. Without scripts the page shows every row, sorted by
// name, and the search form stays hidden. With them: a search over each row's name, path
// and author (every word must match), one filter at a time, the count of rows shown, and
// a click on a sortable heading sorts by that column, again to reverse; all of it kept in
// the address (#q=words&f=errors&s=problems&r=1), so that a filtered page can be linked.
// Sorting by name is putting the rows back in the page's own order (the natural order
// of their names): the script needs no second copy of that order's rules. Made for pages
// of some hundred thousand rows: the rows' texts are read once, and only rows that change
// are touched.
const char *const kScript = R"(<script>
(() => {
  const body = document.querySelector('tbody'), rows = [...body.rows];
  const form = document.getElementById('find'), search = document.getElementById('q');
  const count = document.getElementById('count'), filters = [...form.elements.f];
  rows.forEach((row, i) => { row.order = i; });
  let texts = null, sort = 'name', reversed = false;
  const matches = {
    '': () => true,
    errors: row => Number(row.dataset.errors) > 0,
    warnings: row => Number(row.dataset.warnings) > 0,
    failed: row => row.classList.contains('failed'),
  };
  const filter = () => (filters.find(f => f.checked) || filters[0]).value;
  function show() {
    const words = search.value.toLowerCase().split(/\s+/).filter(Boolean);
    if (words.length && !texts)
      texts = rows.map(row => (row.cells[0].textContent + '\n' + row.cells[2].textContent).toLowerCase());
    const wanted = matches[filter()] || matches[''];
    let shown = 0;
    rows.forEach((row, i) => {
      const on = wanted(row) && words.every(word => texts[i].includes(word));
      if (row.hidden === on) row.hidden = !on;
      shown += on;
    });
    count.textContent = count.dataset.text.replace('%1', shown).replace('%2', rows.length);
  }
  let arranged = 'name';
  function order() {
    // the page comes in the order of names: a page of many rows is not laid out anew for it
    const wanted = reversed ? sort + ' reversed' : sort;
    if (arranged === wanted) return;
    arranged = wanted;
    const value = row => sort === 'problems' ? -Number(row.dataset.problems) : 0;
    const sorted = rows.slice().sort((a, b) => (value(a) - value(b)) || (a.order - b.order));
    if (reversed) sorted.reverse();
    const pieces = document.createDocumentFragment();
    for (const row of sorted) pieces.appendChild(row);
    body.appendChild(pieces);
  }
  function remember() {
    const address = new URLSearchParams();
    if (search.value) address.set('q', search.value);
    if (filter()) address.set('f', filter());
    if (sort !== 'name') address.set('s', sort);
    if (reversed) address.set('r', '1');
    const hash = address.toString();
    history.replaceState(null, '', hash ? '#' + hash : location.pathname + location.search);
  }
  function read() {
    const address = new URLSearchParams(location.hash.slice(1));
    search.value = address.get('q') || '';
    const f = address.get('f') || '';
    for (const choice of filters) choice.checked = choice.value === f;
    if (!filters.some(choice => choice.checked)) filters[0].checked = true;
    sort = address.get('s') === 'problems' ? 'problems' : 'name';
    reversed = address.get('r') === '1';
    order();
    show();
  }
  let waiting = false;
  const changed = () => {
    if (waiting) return;
    waiting = true;
    requestAnimationFrame(() => { waiting = false; show(); remember(); });
  };
  form.addEventListener('input', changed);
  form.addEventListener('submit', event => event.preventDefault());
  for (const th of document.querySelectorAll('th[data-key]')) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = th.textContent;
    th.replaceChildren(button);
    button.addEventListener('click', () => {
      reversed = sort === th.dataset.key ? !reversed : false;
      sort = th.dataset.key;
      order();
      remember();
    });
  }
  window.addEventListener('hashchange', read);
  form.hidden = false;
  read();
})();
</script>
)";

const char *const kStyle = R"(<style>
body { font: 14px sans-serif; background: #c8c8c8; color: #202020; margin: 16px; }
table { border-collapse: collapse; }
th, td { padding: 6px 8px; text-align: left; vertical-align: top; border-bottom: 1px solid #a8a8a8; }
th button { font: inherit; font-weight: bold; border: none; background: none; cursor: pointer; padding: 0; text-decoration: underline; }
td.screens { white-space: nowrap; }
td.screens img { image-rendering: pixelated; margin-right: 6px; vertical-align: top; }
tr.failed td { background: #f2d4d4; }
.path { font-size: 12px; color: #505050; }
.unread { background: #f2d4d4; border: 1px solid #b04040; padding: 4px 12px; margin-bottom: 16px; }
#find { position: sticky; top: 0; background: #c8c8c8; padding: 8px 0; display: flex; gap: 12px; align-items: center; flex-wrap: wrap; }
#find input[type=search] { font: inherit; padding: 4px 6px; width: 24em; }
#count { font-weight: bold; }
</style>
)";

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Names as people count them: a run of digits is a number ("Skin 2" before "Skin 10",
// however long the run), everything else goes by its characters. Between numbers of the
// same value the one with fewer leading zeros comes first, so that no two different names
// are equal. The same on every machine, unlike a locale's collation.
bool NaturalLess(const QString &a, const QString &b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    qsizetype zeros = 0;
    while (i < a.size() && j < b.size()) {
        if (!isDigit(a[i]) || !isDigit(b[j])) {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i;
            ++j;
            continue;
        }
        const qsizetype zerosA = i;
        const qsizetype zerosB = j;
        while (i < a.size() && a[i] == u'0')
            ++i;
        while (j < b.size() && b[j] == u'0')
            ++j;
        if (zeros == 0)
            zeros = (i - zerosA) - (j - zerosB);
        const qsizetype startA = i;
        const qsizetype startB = j;
        while (i < a.size() && isDigit(a[i]))
            ++i;
        while (j < b.size() && isDigit(b[j]))
            ++j;
        if (i - startA != j - startB)
            return i - startA < j - startB;
        const int byDigits =
            QStringView(a).sliced(startA, i - startA).compare(QStringView(b).sliced(startB, j - startB));
        if (byDigits != 0)
            return byDigits < 0;
    }
    if (i < a.size() || j < b.size())
        return i == a.size();
    return zeros < 0;
}

// The texts that every row repeats, translated once.
struct RowTexts {
    QString failed = GalleryPage::tr("Failed:");
    QString counts = GalleryPage::tr("errors: %1, warnings: %2");
    QString messages = GalleryPage::tr("messages");
};

// The pieces one after another, without a joined copy of them.
template <typename... Pieces> void put(QByteArray &html, const Pieces &...pieces)
{
    (html.append(pieces), ...);
}

void appendRow(QByteArray &html, const GalleryEntry &entry, const RowTexts &texts)
{
    const bool linked = entry.linked && !entry.folder.isEmpty();
    QByteArray folder;
    appendLink(folder, entry.folder);
    // failed rows sort above every other: no two counts add up to 2^32
    const qint64 sortProblems = entry.problems() + (entry.failed() ? qint64(1) << 32 : 0);
    put(html, entry.failed() ? "<tr class=\"failed\" data-name=\"" : "<tr data-name=\"");
    appendEscaped(html, entry.name, true);
    put(html, "\" data-problems=\"", QByteArray::number(sortProblems), "\" data-errors=\"",
        QByteArray::number(entry.errors), "\" data-warnings=\"", QByteArray::number(entry.warnings), "\"><td>");
    const QString &title = entry.name.isEmpty() ? entry.relativePath : entry.name;
    if (linked) {
        put(html, "<a href=\"", folder, "/\">");
        appendEscaped(html, title);
        put(html, "</a>");
    } else {
        appendEscaped(html, title);
    }
    put(html, "<div class=\"path\">");
    appendEscaped(html, entry.relativePath);
    put(html, "</div>");
    if (!linked) {
        put(html, "<div class=\"path\">");
        appendEscaped(html, entry.folder);
        put(html, "</div>");
    }
    put(html, "</td><td>");
    appendEscaped(html, entry.version);
    put(html, "</td><td>");
    appendEscaped(html, entry.author);
    put(html, "</td><td class=\"screens\">");
    for (const QString &screen : entry.screens) {
        if (!linked || !isFileName(screen)) {
            appendEscaped(html, screen);
            put(html, ' ');
            continue;
        }
        // the picture of `src` is the one for 1x
        put(html, "<img src=\"", folder, '/');
        appendLink(html, screen);
        put(html, ".png\" srcset=\"", folder, '/');
        appendLink(html, screen);
        put(html, "@2x.png 2x\" alt=\"");
        appendEscaped(html, screen);
        put(html, "\" title=\"");
        appendEscaped(html, screen);
        put(html, "\" loading=\"lazy\">");
    }
    put(html, "</td><td>");
    if (entry.failed()) {
        put(html, "<strong>");
        appendEscaped(html, texts.failed);
        put(html, "</strong> ");
        appendEscaped(html, entry.failure);
        put(html, "<br>");
    }
    appendEscaped(html, texts.counts.arg(QString::number(entry.errors), QString::number(entry.warnings)));
    if (!entry.messages.isEmpty() && linked) {
        put(html, "<br><a href=\"", folder, "/problems.txt\">");
        appendEscaped(html, texts.messages);
        put(html, "</a>");
    }
    put(html, "</td></tr>\n");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    WriteFileAtomically(path, bytes);
}

// Appends the rows of a data file to `rows`, read in pieces so that only the rows stay in
// memory; throws Error saying what is wrong, with `rows` as they were.
void readPart(const QString &path, QList<GalleryEntry> &rows)
{
    QFile file;
    QString reason;
    switch (OpenRegularFile(file, path, &reason)) {
    case OpenResult::Opened:
        break;
    case OpenResult::Missing:
    case OpenResult::Outside: // only where a folder confines the file, which a part's does not
        throw Error(QFileInfo::exists(path) ? GalleryPage::tr("it is not a regular file")
                                            : GalleryPage::tr("it does not exist"));
    case OpenResult::Failed:
        throw Error(reason);
    }
    const QString tooLarge = GalleryPage::tr("it is larger than %1 GB, more than any gallery writes")
                                 .arg(GalleryPage::MaxPartBytes / (1024 * 1024 * 1024));
    // the size told first, so that a huge (or sparse) file is refused unread; the count of
    // the bytes read for files that tell none or grow
    if (file.size() > GalleryPage::MaxPartBytes)
        throw Error(tooLarge);
    GalleryPartReader reader(GalleryPartReader::Messages::LeftOut);
    const qsizetype before = rows.size();
    try {
        QByteArray piece(1024 * 1024, Qt::Uninitialized);
        qint64 total = 0;
        for (;;) {
            const qint64 got = file.read(piece.data(), piece.size());
            if (got < 0)
                throw Error(file.errorString());
            if (got == 0)
                break;
            total += got;
            if (total > GalleryPage::MaxPartBytes)
                throw Error(tooLarge);
            reader.read(QByteArrayView(piece.constData(), got), rows);
        }
        reader.finish();
    } catch (const Error &) {
        rows.resize(before);
        throw;
    }
}

// The page's head, down to the rows.
QByteArray pageHead(const QList<GalleryEntry> &entries, const QList<UnreadPart> &unread)
{
    const auto failed = std::count_if(entries.begin(), entries.end(), [](const GalleryEntry &e) { return e.failed(); });
    const QString title = GalleryPage::tr("Skins: %1").arg(entries.size());
    QByteArray html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    appendEscaped(html, title);
    put(html, "</title>\n", kStyle, "</head>\n<body>\n<h1>");
    appendEscaped(html, title);
    put(html, "</h1>\n");
    if (!unread.isEmpty()) {
        put(html, "<div class=\"unread\">\n<p><strong>");
        appendEscaped(html, GalleryPage::tr("Not on this page: parts that could not be read"));
        put(html, "</strong></p>\n<ul>\n");
        for (const UnreadPart &part : unread) {
            put(html, "<li>");
            appendEscaped(html, QDir::toNativeSeparators(part.path) + QStringLiteral(": ") + part.reason);
            put(html, "</li>\n");
        }
        put(html, "</ul>\n</div>\n");
    }
    put(html, "<p>");
    appendEscaped(html, GalleryPage::tr("Failed: %1").arg(failed));
    // shown by the script, which alone can use it
    put(html, "</p>\n<form id=\"find\" hidden><input type=\"search\" id=\"q\" placeholder=\"");
    appendEscaped(html, GalleryPage::tr("Search names, authors and paths"));
    put(html, "\" aria-label=\"");
    appendEscaped(html, GalleryPage::tr("Search names, authors and paths"));
    put(html, "\">");
    const std::pair<const char *, QString> filters[] = {{"", GalleryPage::tr("All")},
                                                        {"errors", GalleryPage::tr("With errors")},
                                                        {"warnings", GalleryPage::tr("With warnings")},
                                                        {"failed", GalleryPage::tr("Failed")}};
    for (const auto &[value, text] : filters) {
        put(html, "<label><input type=\"radio\" name=\"f\" value=\"", value, "\">");
        appendEscaped(html, text);
        put(html, "</label>");
    }
    put(html, "<output id=\"count\" data-text=\"");
    appendEscaped(html, GalleryPage::tr("%1 of %2 skins shown"));
    put(html, "\"></output></form>\n<table>\n<thead><tr><th data-key=\"name\">");
    appendEscaped(html, GalleryPage::tr("Name"));
    put(html, "</th><th>");
    appendEscaped(html, GalleryPage::tr("Version"));
    put(html, "</th><th>");
    appendEscaped(html, GalleryPage::tr("Author"));
    put(html, "</th><th>");
    appendEscaped(html, GalleryPage::tr("Screens"));
    put(html, "</th><th data-key=\"problems\">");
    appendEscaped(html, GalleryPage::tr("Problems"));
    put(html, "</th></tr></thead>\n<tbody>\n");
    return html;
}

// The page in pieces of about a megabyte, each written as it is made: a merge's page of
// some hundred thousand rows is never held whole. The pieces refer to `entries` and
// `unread`, which must outlive them.
NextPiece pagePieces(const QList<GalleryEntry> &entries, const QList<UnreadPart> &unread)
{
    constexpr qsizetype pieceBytes = 1024 * 1024;
    // sorted through their places, each name folded once
    QList<QString> keys;
    keys.reserve(entries.size());
    for (const GalleryEntry &entry : entries)
        keys.append(entry.name.toCaseFolded());
    QList<qsizetype> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return NaturalLess(keys[a], keys[b]); });
    // -1 before the head, then the next row's place in `order`, past its end once ended
    qsizetype next = -1;
    return [&entries, &unread, order = std::move(order), texts = RowTexts(), next]() mutable {
        QByteArray piece;
        if (next > order.size())
            return piece;
        piece.reserve(pieceBytes + 64 * 1024);
        if (next < 0) {
            piece += pageHead(entries, unread);
            next = 0;
        }
        while (next < order.size() && piece.size() < pieceBytes)
            appendRow(piece, entries.at(order.at(next++)), texts);
        if (next == order.size() && piece.size() < pieceBytes) {
            put(piece, "</tbody>\n</table>\n", kScript, "</body>\n</html>\n");
            ++next;
        }
        return piece;
    };
}

} // namespace

QString GalleryPage::DataFileName(int part, int parts)
{
    if (parts <= 1)
        return QStringLiteral("gallery.json");
    return QStringLiteral("gallery-%1-of-%2.json").arg(part).arg(parts);
}

QByteArray GalleryPage::FailuresText(const QList<GalleryEntry> &entries, const QList<UnreadPart> &unread)
{
    QString text;
    const auto line = [&text](const QString &path, const QString &reason) {
        text +=
            EscapedPath(QDir::toNativeSeparators(path)) + QLatin1Char('\t') + ConsoleLine(reason) + QLatin1Char('\n');
    };
    for (const GalleryEntry &entry : entries) {
        if (entry.failed())
            line(entry.skinPath, entry.failure);
    }
    for (const UnreadPart &part : unread)
        line(part.path, part.reason);
    return text.toUtf8();
}

void GalleryPage::Write(const QString &folder, const QList<GalleryEntry> &entries, const QString &dataFileName,
                        const QList<UnreadPart> &unread)
{
    const QDir dir(folder);
    if (!dataFileName.isEmpty())
        writeFile(dir.filePath(dataFileName), GalleryEntriesToJson(entries));
    writeFile(dir.filePath(QStringLiteral("failures.txt")), FailuresText(entries, unread));
    WriteFileAtomically(dir.filePath(QStringLiteral("index.html")), pagePieces(entries, unread));
}

GalleryParts GalleryPage::Read(const QString &pageFolder, const QStringList &partFolders)
{
    static const QStringList dataFiles = {QStringLiteral("gallery.json"), QStringLiteral("gallery-*-of-*.json")};
    GalleryParts parts;
    const QDir page(QDir(pageFolder).absolutePath());
    QSet<QString> seen;
    const auto readFolder = [&](const QString &folder, bool named) {
        const QFileInfo info(folder);
        if (!info.isDir()) {
            if (named)
                parts.unread.append(
                    {folder, info.exists() ? tr("it is not a folder") : tr("the folder does not exist")});
            return;
        }
        const QDir dir(info.absoluteFilePath());
        // anything of a data file's name, so that a link to a device or a FIFO is told
        // rather than passed over
        const QStringList files =
            dir.entryList(dataFiles, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        if (files.isEmpty()) {
            if (named)
                parts.unread.append({folder, tr("it holds no gallery data (gallery.json or gallery-K-of-N.json)")});
            return;
        }
        // the rows' folders are below the part's, so one prefix makes them relative to the page
        QString prefix = page.relativeFilePath(dir.path());
        if (prefix == QLatin1String("."))
            prefix.clear();
        for (const QString &name : files) {
            if (seen.contains(dir.canonicalPath() + QLatin1Char('/') + name))
                continue;
            seen.insert(dir.canonicalPath() + QLatin1Char('/') + name);
            const QString path = QDir(folder).filePath(name);
            const qsizetype first = parts.entries.size();
            try {
                readPart(path, parts.entries);
            } catch (const Error &e) {
                parts.unread.append({path, e.message()});
                continue;
            }
            for (qsizetype i = first; i < parts.entries.size(); ++i) {
                GalleryEntry &entry = parts.entries[i];
                if (!staysBelow(entry.folder))
                    entry.linked = false;
                else if (!prefix.isEmpty())
                    entry.folder = prefix + QLatin1Char('/') + entry.folder;
            }
        }
    };
    readFolder(pageFolder, false);
    for (const QString &folder : partFolders)
        readFolder(folder, true);
    return parts;
}

} // namespace lsp
