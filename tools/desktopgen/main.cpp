// Writes what an installation adds to the desktop besides the program: the program's
// icon and the skin document's (as PNG pictures of the usual sizes and as scalable
// SVGs) and the manual page, whose synopsis, options and window keys are taken from
// --help, so that the page and the help cannot drift apart.
//   desktopgen icons FOLDER              FOLDER/hicolor/...
//   desktopgen manpage TEMPLATE OUT      TEMPLATE's %SYNOPSIS%, %OPTIONS% and %KEYS%
//                                        lines filled in
#include "app/commandline.h"
#include "app/desktopicons.h"
#include "app/programidentity.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <cstdio>
#include <tuple>
#include <utility>

namespace {

const QString kIconName = QLatin1String(lsp::DesktopId);
const QString kMimeIconName = QStringLiteral("application-x-lspreview-skin");

// Returns false, so that a caller can report and give up in one return statement; main turns the
// false into exit status 1.
bool fail(const QString &text)
{
    std::fprintf(stderr, "desktopgen: %s\n", qPrintable(text));
    return false;
}

// The result of mkpath is not looked at: a folder that could not be made shows up as a failed
// open. A short write counts as a failure too.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

bool writeIcons(const QString &folder)
{
    const QString hicolor = folder + QStringLiteral("/hicolor/");
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString sizeFolder = hicolor + QStringLiteral("%1x%1/").arg(size);
        for (const auto &[which, path] :
             {std::pair{lsp::DesktopIcon::Program,
                        sizeFolder + QStringLiteral("apps/") + kIconName + QStringLiteral(".png")},
              std::pair{lsp::DesktopIcon::SkinDocument,
                        sizeFolder + QStringLiteral("mimetypes/") + kMimeIconName + QStringLiteral(".png")}}) {
            // QImageWriter makes no folders, so this has to come before the write.
            QDir().mkpath(QFileInfo(path).absolutePath());
            // no time or software text chunk: the same sources make the same files
            QImageWriter writer(path, "png");
            if (!writer.write(lsp::DrawDesktopIcon(which, size)))
                return fail(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
        }
    }
    for (const auto &[which, path, title] :
         {std::tuple{lsp::DesktopIcon::Program, QStringLiteral("scalable/apps/") + kIconName, lsp::ProgramName()},
          std::tuple{lsp::DesktopIcon::SkinDocument, QStringLiteral("scalable/mimetypes/") + kMimeIconName,
                     QStringLiteral("Larkspinner skin")}}) {
        QByteArray svg;
        {
            // The generator completes the SVG only when painting ends, so this block has to close
            // before svg is written out. The painter goes first, then the generator, then the
            // buffer, each before what it uses.
            QBuffer buffer(&svg);
            QSvgGenerator generator;
            generator.setOutputDevice(&buffer);
            generator.setSize(QSize(32, 32));
            // View box and size agree with the 32 passed to PaintDesktopIcon, so one unit of
            // drawing is one unit of the picture; change all three together.
            generator.setViewBox(QRectF(0, 0, 32, 32));
            generator.setTitle(title);
            QPainter painter(&generator);
            lsp::PaintDesktopIcon(painter, which, 32);
        }
        if (!writeFile(hicolor + path + QStringLiteral(".svg"), svg))
            return false;
    }
    return true;
}

// Text for roff: backslashes spelled out, option dashes as minus signs, no line taken
// for a request.
QString roff(QString text)
{
    // Comes first, since the later steps add backslashes of their own that must stay as they are.
    // "a\b" becomes "a\eb".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    // Takes dashes only at the start or after a blank, an opening bracket or a comma, and only
    // before a word character: "--help" becomes "\-\-help", while the hyphen of "read-only" and a
    // dash standing alone stay.
    static const QRegularExpression optionDash(QStringLiteral("(^|[\\s(\\[,])(-+)(?=\\w)"));
    QString out;
    qsizetype last = 0;
    for (auto it = optionDash.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(last, match.capturedStart(2) - last);
        out += QString(QStringLiteral("\\-")).repeated(match.capturedLength(2));
        last = match.capturedEnd(2);
    }
    out += text.mid(last);
    // roff reads a line that starts with a dot or an apostrophe as a request; the zero-width \&
    // keeps it text. Only the start of the whole string is looked at, so callers pass text without
    // line breaks.
    if (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1Char('\'')))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

// "--render <file>" or "-h, --help" in bold, the value in italics.
QString optionNames(const QString &names)
{
    QStringList parts;
    for (const QString &name : names.split(QStringLiteral(", "))) {
        const qsizetype blank = name.indexOf(QLatin1Char(' '));
        // every dash of an option's name is a minus sign, "help-all" too
        QString part = QStringLiteral("\\fB") +
                       name.left(blank < 0 ? name.size() : blank).replace(QLatin1Char('-'), QStringLiteral("\\-")) +
                       QStringLiteral("\\fR");
        if (blank >= 0) {
            QString value = name.mid(blank + 1);
            value.remove(QLatin1Char('<')).remove(QLatin1Char('>'));
            part += QStringLiteral(" \\fI") + roff(value) + QStringLiteral("\\fR");
        }
        parts << part;
    }
    return parts.join(QStringLiteral(", "));
}

// The options of --help as roff paragraphs, each description joined from its lines.
QString optionsSection(const QString &help)
{
    QString out;
    bool inOptions = false;
    qsizetype column = 0;
    QString names;
    QString description;
    // Writes the entry collected so far. An entry is complete only when the next one begins or the
    // section ends, as its description may run over several lines. Before the first entry names is
    // empty and nothing is written.
    const auto flush = [&] {
        if (!names.isEmpty())
            out += QStringLiteral(".TP\n") + optionNames(names) + QLatin1Char('\n') + roff(description.simplified()) +
                   QLatin1Char('\n');
        names.clear();
        description.clear();
    };
    static const QRegularExpression entry(QStringLiteral("^  (-\\S.*?)  +(\\S.*)$"));
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        if (line == QLatin1String("Options:")) {
            inOptions = true;
            continue;
        }
        if (!inOptions)
            continue;
        if (line.trimmed().isEmpty())
            break;
        const QRegularExpressionMatch match = entry.match(line);
        if (match.hasMatch()) {
            flush();
            names = match.captured(1);
            description = match.captured(2);
            // Where this description starts; a later line that is blank up to here continues it.
            // In "  -h, --help  Show" that is 14.
            column = match.capturedStart(2);
        } else if (!names.isEmpty() && line.left(column).trimmed().isEmpty()) {
            description += QLatin1Char(' ') + line.trimmed();
        }
    }
    // The last entry has no successor to write it out.
    flush();
    return out;
}

// One form of the command line: option names and literal values in bold,
// placeholders in italics, brackets, bars and ellipses plain.
QString synopsisLine(const QString &form)
{
    QStringList words;
    for (QString word : form.split(QLatin1Char(' '))) {
        QString before;
        QString after;
        // Brackets and the ellipsis are peeled off so that they stay out of the font change:
        // "[file...]" becomes "[\fIfile\fR...]". Closing brackets go before the ellipsis, because
        // it stands inside them.
        while (word.startsWith(QLatin1Char('['))) {
            before += QLatin1Char('[');
            word.remove(0, 1);
        }
        while (word.endsWith(QLatin1Char(']'))) {
            after.prepend(QLatin1Char(']'));
            word.chop(1);
        }
        if (word.endsWith(QStringLiteral("..."))) {
            after.prepend(QStringLiteral("..."));
            word.chop(3);
        }
        // The program's name, a long option, or lower-case alternatives such as "on|off". Another
        // single lower-case word does not match and is set as a placeholder.
        static const QRegularExpression literal(QStringLiteral("^(lspreview|--[a-z-]+|[a-z]+(\\|[a-z]+)+)$"));
        if (word == QLatin1String("|"))
            words << word;
        else if (literal.match(word).hasMatch())
            words << before + QStringLiteral("\\fB") + QString(word).replace(QLatin1Char('-'), QStringLiteral("\\-")) +
                         QStringLiteral("\\fR") + after;
        else
            words << before + QStringLiteral("\\fI") + roff(word) + QStringLiteral("\\fR") + after;
    }
    return words.join(QLatin1Char(' '));
}

QString synopsisSection()
{
    // Between .nf and .fi roff keeps the line breaks; filled, the forms would run together into
    // one paragraph.
    QString out = QStringLiteral(".nf\n");
    for (const QString &form : lsp::UsageForms())
        out += synopsisLine(form) + QLatin1Char('\n');
    return out + QStringLiteral(".fi\n");
}

// The window's keys as --help lists them after the forms: each heading a subsection,
// each key a tagged paragraph (its description from the column where the first line's
// begins), any other line a paragraph of its own.
QString keysSection(const QString &help)
{
    // The keys start after the first blank line that follows the "Forms:" heading. Without either
    // of them the result is empty, which writeManualPage reports as an error.
    const qsizetype forms = help.indexOf(QStringLiteral("\nForms:\n"));
    const qsizetype start = forms < 0 ? -1 : help.indexOf(QStringLiteral("\n\n"), forms + 1);
    if (start < 0)
        return {};
    static const QRegularExpression entry(QStringLiteral("^  (\\S.*?)  +(\\S.*)$"));
    // a key as long as the column leaves one blank before its description
    constexpr int kColumn = 21;
    QString out;
    // The start of the open key's description, or -1 when no key is open. While it is positive,
    // the last line of out is that key's description, so a continuation can be added there.
    qsizetype column = -1;
    QString prose;
    // Unindented lines gather in prose and become one paragraph. Anything else added to out must
    // call this first, or the paragraphs would change their order.
    const auto flushProse = [&] {
        if (!prose.isEmpty())
            out += QStringLiteral(".PP\n") + roff(prose.simplified()) + QLatin1Char('\n');
        prose.clear();
    };
    for (const QString &line : help.mid(start + 2).split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty())
            continue;
        if (!line.startsWith(QLatin1Char(' '))) {
            column = -1;
            if (line.endsWith(QLatin1Char(':'))) {
                flushProse();
                out += QStringLiteral(".SS ") + roff(line.chopped(1)) + QLatin1Char('\n');
            } else {
                prose += QLatin1Char(' ') + line;
            }
            continue;
        }
        flushProse();
        if (column > 0 && line.left(column).trimmed().isEmpty()) {
            // the description goes on
            out.chop(1);
            out += QLatin1Char(' ') + roff(line.trimmed()) + QLatin1Char('\n');
            continue;
        }
        QString key;
        QString description;
        if (const QRegularExpressionMatch match = entry.match(line); match.hasMatch()) {
            key = match.captured(1);
            description = match.captured(2);
            column = match.capturedStart(2);
        } else if (line.size() > kColumn && line.at(kColumn - 1) == QLatin1Char(' ') &&
                   !line.left(kColumn).trimmed().isEmpty()) {
            // A key of 18 characters from column 2 ends at 19, leaving only the blank at 20 before
            // the description at 21; the pattern above wants two blanks and does not match it.
            key = line.left(kColumn).trimmed();
            description = line.mid(kColumn);
            column = kColumn;
        } else {
            column = -1;
            out += QStringLiteral(".PP\n") + roff(line.trimmed()) + QLatin1Char('\n');
            continue;
        }
        // .TP takes the next line as the tag and what follows as the body, so the key and its
        // description must be on separate lines.
        out += QStringLiteral(".TP\n\\fB") + roff(key) + QStringLiteral("\\fR\n") + roff(description.trimmed()) +
               QLatin1Char('\n');
    }
    flushProse();
    return out;
}

bool writeManualPage(const QString &templatePath, const QString &outPath)
{
    QFile templateFile(templatePath);
    if (!templateFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(templatePath, templateFile.errorString()));
    const QString help = lsp::ParseCommandLine({QStringLiteral("lspreview"), QStringLiteral("--help")}).text;
    const QString options = optionsSection(help);
    // optionsSection has already escaped the dashes, hence the form searched for. If the help's
    // layout changes so that nothing is recognised, the run stops here instead of writing a page
    // without options.
    if (!options.contains(QStringLiteral("\\-\\-help")))
        return fail(QStringLiteral("no options found in --help:\n") + help);
    const QString keys = keysSection(help);
    if (!keys.contains(QStringLiteral("Ctrl+S")))
        return fail(QStringLiteral("no keys found in --help:\n") + help);
    QString page = QString::fromUtf8(templateFile.readAll());
    // Each mark includes its line break and so must end its line in the template. The text put in
    // ends with a line break of its own, so what follows still starts on a new line.
    for (const auto &[mark, text] :
         {std::pair{QStringLiteral("%SYNOPSIS%\n"), synopsisSection()},
          std::pair{QStringLiteral("%OPTIONS%\n"), options}, std::pair{QStringLiteral("%KEYS%\n"), keys}}) {
        if (!page.contains(mark))
            return fail(QStringLiteral("no %1 in %2").arg(mark.trimmed(), templatePath));
        page.replace(mark, text);
    }
    return writeFile(outPath, page.toUtf8());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.value(1);
    // The count includes the program's name. Status 1 means the work failed, 2 a wrong call.
    if (mode == QLatin1String("icons") && arguments.size() == 3)
        return writeIcons(arguments[2]) ? 0 : 1;
    if (mode == QLatin1String("manpage") && arguments.size() == 4)
        return writeManualPage(arguments[2], arguments[3]) ? 0 : 1;
    std::fprintf(stderr, "usage: desktopgen icons FOLDER | desktopgen manpage TEMPLATE OUT\n");
    return 2;
}
