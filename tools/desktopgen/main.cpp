// Writes what an installation adds to the desktop besides the program: the program's
// icons (the same strokes as the window's icon, as PNG pictures of the usual sizes and
// as a scalable SVG) and the manual page, whose option list is taken from --help so
// that it names every option the program has.
//   desktopgen icons FOLDER              FOLDER/hicolor/...
//   desktopgen manpage TEMPLATE OUT      TEMPLATE's %OPTIONS% line filled in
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

bool fail(const QString &text)
{
    std::fprintf(stderr, "desktopgen: %s\n", qPrintable(text));
    return false;
}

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
            QBuffer buffer(&svg);
            QSvgGenerator generator;
            generator.setOutputDevice(&buffer);
            generator.setSize(QSize(32, 32));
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
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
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
            column = match.capturedStart(2);
        } else if (!names.isEmpty() && line.left(column).trimmed().isEmpty()) {
            description += QLatin1Char(' ') + line.trimmed();
        }
    }
    flush();
    return out;
}

bool writeManualPage(const QString &templatePath, const QString &outPath)
{
    QFile templateFile(templatePath);
    if (!templateFile.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(templatePath, templateFile.errorString()));
    const QString help = lsp::ParseCommandLine({QStringLiteral("lspreview"), QStringLiteral("--help")}).text;
    const QString options = optionsSection(help);
    if (!options.contains(QStringLiteral("\\-\\-help")))
        return fail(QStringLiteral("no options found in --help:\n") + help);
    QString page = QString::fromUtf8(templateFile.readAll());
    page.replace(QStringLiteral("%OPTIONS%\n"), options);
    return writeFile(outPath, page.toUtf8());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.value(1);
    if (mode == QLatin1String("icons") && arguments.size() == 3)
        return writeIcons(arguments[2]) ? 0 : 1;
    if (mode == QLatin1String("manpage") && arguments.size() == 4)
        return writeManualPage(arguments[2], arguments[3]) ? 0 : 1;
    std::fprintf(stderr, "usage: desktopgen icons FOLDER | desktopgen manpage TEMPLATE OUT\n");
    return 2;
}
