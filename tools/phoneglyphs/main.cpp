#include "render/phonecoverage.h"
#include "systemtext.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRect>

#include <cstdio>

// phoneglyphs FOLDER
// Draws the phone's glyph tables, one BDF file for each face the phone uses (11, 12, 13
// and 15 pixels, regular and bold), from the system's Liberation Sans faces: every
// assigned character of the covered ranges, each as the system draws it alone, and the
// box that stands for every other character. Run on a default Debian 12 (no fonts.conf of
// the user's, fonts-liberation2 and fonts-dejavu-core installed): the tables then hold
// exactly the pixels the phone's texts had when the system drew them.
namespace {

struct Glyph {
    QString name;
    long encoding = -1;
    int advance = 0;
    QRect box; // in pixels from the pen position on the baseline, y downwards
    QImage ink;
};

constexpr int kPad = 40;

// The character alone, in white on black, the pen at (kPad, baseline).
Glyph drawGlyph(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    QImage canvas(4 * kPad, 3 * kPad, QImage::Format_RGB32);
    canvas.fill(0xff000000u);
    systemtext::Draw(canvas, kPad, kPad - metrics.ascent(), text, font, 0xffffffffu);
    QRect box;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.pixel(x, y) != 0xff000000u)
                box |= QRect(x, y, 1, 1);
        }
    }
    Glyph glyph;
    glyph.advance = metrics.horizontalAdvance(text);
    if (!box.isNull())
        glyph.ink = canvas.copy(box);
    glyph.box = box.translated(-kPad, -kPad);
    return glyph;
}

QByteArray bdfOf(const QList<Glyph> &glyphs, int pixels, bool bold, const QFontMetrics &metrics)
{
    QRect bounds;
    qint64 widths = 0;
    for (const Glyph &glyph : glyphs) {
        bounds |= glyph.box;
        widths += glyph.advance;
    }
    const QByteArray weight = bold ? "Bold" : "Medium";
    const int decipoints = pixels * 720 / 96;
    QByteArray out;
    const auto line = [&out](const QByteArray &text) { out += text + '\n'; };
    line("STARTFONT 2.1");
    line("COMMENT The phone's texts: drawn by tools/phoneglyphs from Liberation Sans 2 at full hinting,");
    line("COMMENT without antialiasing or kerning. A derivative of Liberation Sans under the SIL Open Font");
    line("COMMENT License 1.1 (resources/fonts/OFL.txt), named otherwise as that licence asks.");
    line("FONT -Orvanta-Phone Sans-" + weight + "-R-Normal--" + QByteArray::number(pixels) + '-' +
         QByteArray::number(decipoints) + "-96-96-P-" + QByteArray::number(widths * 10 / glyphs.size()) +
         "-ISO10646-1");
    line("SIZE " + QByteArray::number(decipoints / 10) + " 96 96");
    line("FONTBOUNDINGBOX " + QByteArray::number(bounds.width()) + ' ' + QByteArray::number(bounds.height()) + ' ' +
         QByteArray::number(bounds.left()) + ' ' + QByteArray::number(-bounds.bottom() - 1));
    line("STARTPROPERTIES 9");
    line("FAMILY_NAME \"Phone Sans\"");
    line("WEIGHT_NAME \"" + weight + '"');
    line("PIXEL_SIZE " + QByteArray::number(pixels));
    line("POINT_SIZE " + QByteArray::number(decipoints));
    line("RESOLUTION_X 96");
    line("RESOLUTION_Y 96");
    line("FONT_ASCENT " + QByteArray::number(metrics.ascent()));
    line("FONT_DESCENT " + QByteArray::number(metrics.descent()));
    line("COPYRIGHT \"Digitized data copyright (c) 2010 Google Corporation with Reserved Font Arimo, Tinos and "
         "Cousine. Copyright (c) 2012 Red Hat, Inc. with Reserved Font Name Liberation.\"");
    line("ENDPROPERTIES");
    line("CHARS " + QByteArray::number(glyphs.size()));
    for (const Glyph &glyph : glyphs) {
        line("STARTCHAR " + glyph.name.toLatin1());
        line("ENCODING " + QByteArray::number(glyph.encoding));
        line("SWIDTH " + QByteArray::number(glyph.advance * 1000 / pixels) + " 0");
        line("DWIDTH " + QByteArray::number(glyph.advance) + " 0");
        // BDF counts the box's offset from its lower-left corner, y upwards
        line("BBX " + QByteArray::number(glyph.box.width()) + ' ' + QByteArray::number(glyph.box.height()) + ' ' +
             QByteArray::number(glyph.box.isNull() ? 0 : glyph.box.left()) + ' ' +
             QByteArray::number(glyph.box.isNull() ? 0 : -glyph.box.bottom() - 1));
        line("BITMAP");
        for (int y = 0; y < glyph.ink.height(); ++y) {
            QByteArray row((glyph.ink.width() + 7) / 8, '\0');
            for (int x = 0; x < glyph.ink.width(); ++x) {
                if (glyph.ink.pixel(x, y) != 0xff000000u)
                    row[x / 8] = static_cast<char>(row.at(x / 8) | (0x80 >> (x % 8)));
            }
            line(row.toHex().toUpper());
        }
        line("ENDCHAR");
    }
    line("ENDFONT");
    return out;
}

QByteArray faceTable(int pixels, bool bold)
{
    const QFont font = systemtext::Font(pixels, bold);
    QList<Glyph> glyphs;
    for (const lsp::CodeRange &range : lsp::kPhoneTextCoverage) {
        for (char32_t code = range.first; code <= range.last; ++code) {
            if (QChar::category(code) == QChar::Other_NotAssigned || QChar::isSurrogate(code))
                continue;
            Glyph glyph = drawGlyph(font, QString::fromUcs4(&code, 1));
            glyph.name = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
            glyph.encoding = long(code);
            glyphs.append(glyph);
        }
    }
    // the face's own box for a character it lacks, with no other face standing in
    QFont alone = font;
    alone.setStyleStrategy(QFont::StyleStrategy(alone.styleStrategy() | QFont::NoFontMerging));
    Glyph missing = drawGlyph(alone, QString(QChar(0xE000)));
    missing.name = QStringLiteral(".notdef");
    glyphs.append(missing);
    return bdfOf(glyphs, pixels, bold, QFontMetrics(font));
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: phoneglyphs FOLDER\n");
        return 2;
    }
    if (!systemtext::HasTheFaces()) {
        std::fprintf(stderr, "phoneglyphs: the system draws no Liberation Sans (install fonts-liberation2)\n");
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const int pixels : {11, 12, 13, 15}) {
        for (const bool bold : {false, true}) {
            const QString name = QStringLiteral("phone-sans-%1%2.bdf").arg(pixels).arg(bold ? "-bold" : "");
            QFile file(folder.filePath(name));
            const QByteArray table = faceTable(pixels, bold);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(table) != table.size()) {
                std::fprintf(stderr, "phoneglyphs: cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}
