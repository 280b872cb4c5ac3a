#include "sheets/gallerypage.h"

#include "skin/atomicwrite.h"
#include "skin/lsperror.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace lsp {

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString link(const QString &path)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(path, "/-_.~@"));
}

// A few lines of script: a click on a sortable heading sorts the rows by that column,
// again to reverse; without scripts the page stays sorted by name.
const char *const kScript = R"(<script>
for (const th of document.querySelectorAll('th[data-key]')) {
  const button = document.createElement('button');
  button.textContent = th.textContent;
  th.replaceChildren(button);
  button.addEventListener('click', () => {
    const body = document.querySelector('tbody'), key = th.dataset.key;
    const down = th.dataset.down !== 'true'; th.dataset.down = down;
    const value = row => key === 'problems' ? Number(row.dataset.problems) : row.dataset.name;
    const rows = [...body.rows].sort((a, b) => {
      const x = value(a), y = value(b);
      const order = typeof x === 'number' ? x - y : x.localeCompare(y);
      return down === (key === 'problems') ? -order : order;
    });
    body.append(...rows);
  });
}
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
</style>
)";

QString problemsCell(const GalleryEntry &entry)
{
    QString cell;
    if (entry.failed())
        cell += QStringLiteral("<strong>%1</strong> %2<br>")
                    .arg(escaped(GalleryPage::tr("Failed:")), escaped(entry.failure));
    cell += escaped(GalleryPage::tr("errors: %1, warnings: %2").arg(entry.errors).arg(entry.warnings));
    if (!entry.messages.isEmpty())
        cell += QStringLiteral("<br><a href=\"%1/problems.txt\">%2</a>")
                    .arg(link(entry.folder), escaped(GalleryPage::tr("messages")));
    return cell;
}

QString row(const GalleryEntry &entry)
{
    const QString folder = link(entry.folder);
    QString screens;
    for (const QString &screen : entry.screens) {
        const QString file = folder + QLatin1Char('/') + link(screen);
        screens += QStringLiteral("<img src=\"%1.png\" srcset=\"%1.png 1x, %1@2x.png 2x\" alt=\"%2\" title=\"%2\" "
                                  "loading=\"lazy\">")
                       .arg(file, escaped(screen));
    }
    const int sortProblems = entry.failed() ? 1000000 + entry.problems() : entry.problems();
    return QStringLiteral("<tr%1 data-name=\"%2\" data-problems=\"%3\"><td><a href=\"%4/\">%5</a>"
                          "<div class=\"path\">%6</div></td><td>%7</td><td>%8</td><td class=\"screens\">%9</td>"
                          "<td>%10</td></tr>\n")
        .arg(entry.failed() ? QStringLiteral(" class=\"failed\"") : QString(), escaped(entry.name.toLower()))
        .arg(sortProblems)
        .arg(folder, escaped(entry.name.isEmpty() ? entry.relativePath : entry.name), escaped(entry.relativePath),
             escaped(entry.version), escaped(entry.author), screens, problemsCell(entry));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    WriteFileAtomically(path, bytes);
}

} // namespace

QString GalleryPage::DataFileName(int part, int parts)
{
    if (parts <= 1)
        return QStringLiteral("gallery.json");
    return QStringLiteral("gallery-%1-of-%2.json").arg(part).arg(parts);
}

QString GalleryPage::Html(const QList<GalleryEntry> &entries)
{
    QList<GalleryEntry> sorted = entries;
    std::stable_sort(sorted.begin(), sorted.end(), [](const GalleryEntry &a, const GalleryEntry &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    const auto failed = std::count_if(entries.begin(), entries.end(), [](const GalleryEntry &e) { return e.failed(); });
    const QString title = tr("Skins: %1").arg(entries.size());
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
                       .arg(escaped(title));
    html += QString::fromLatin1(kStyle);
    html += QStringLiteral("</head>\n<body>\n<h1>%1</h1>\n<p>%2</p>\n")
                .arg(escaped(title), escaped(tr("Failed: %1").arg(failed)));
    html += QStringLiteral("<table>\n<thead><tr><th data-key=\"name\">%1</th><th>%2</th><th>%3</th><th>%4</th>"
                           "<th data-key=\"problems\">%5</th></tr></thead>\n<tbody>\n")
                .arg(escaped(tr("Name")), escaped(tr("Version")), escaped(tr("Author")), escaped(tr("Screens")),
                     escaped(tr("Problems")));
    for (const GalleryEntry &entry : sorted)
        html += row(entry);
    html += QStringLiteral("</tbody>\n</table>\n");
    html += QString::fromLatin1(kScript);
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

QString GalleryPage::FailuresText(const QList<GalleryEntry> &entries)
{
    QString text;
    for (const GalleryEntry &entry : entries) {
        if (entry.failed())
            text += QDir::toNativeSeparators(entry.skinPath) + QLatin1Char('\t') +
                    QString(entry.failure).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

void GalleryPage::Write(const QString &folder, const QList<GalleryEntry> &entries, const QString &dataFileName)
{
    const QDir dir(folder);
    if (!dataFileName.isEmpty())
        writeFile(dir.filePath(dataFileName), GalleryEntriesToJson(entries));
    writeFile(dir.filePath(QStringLiteral("failures.txt")), FailuresText(entries).toUtf8());
    writeFile(dir.filePath(QStringLiteral("index.html")), Html(entries).toUtf8());
}

QList<GalleryEntry> GalleryPage::Read(const QStringList &folders)
{
    QList<GalleryEntry> entries;
    if (folders.isEmpty())
        return entries;
    const QDir target(folders.constFirst());
    QSet<QString> seen;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        const QStringList files = dir.entryList({QStringLiteral("gallery.json"), QStringLiteral("gallery-*-of-*.json")},
                                                QDir::Files, QDir::Name);
        for (const QString &name : files) {
            const QString path = dir.canonicalPath() + QLatin1Char('/') + name;
            if (seen.contains(path))
                continue;
            seen.insert(path);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw Error(tr("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
            for (GalleryEntry entry : GalleryEntriesFromJson(file.readAll())) {
                entry.folder = target.relativeFilePath(dir.absoluteFilePath(entry.folder));
                entries.append(entry);
            }
        }
    }
    return entries;
}

} // namespace lsp
