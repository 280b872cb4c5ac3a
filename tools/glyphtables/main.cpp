/*
 * Turns bitmap fonts in BDF form into one C++ source of constant tables. readFace parses and
 * checks each font file; main sorts the faces and prints their glyphs through record and their
 * bits through literal. The glyphs of a face share one run of bytes, and each record holds the
 * offset at which its rows begin, so it must be made just before those rows are appended. A failed
 * check throws and ends in main with status 1; the output is opened only once all faces are read,
 * so a bad table leaves an earlier output untouched.
 */
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

// glyphtables OUT.cpp TABLE.bdf...
// Writes the glyph tables as the data of src/render/phoneglyphs.h: for each table its
// size and weight (from the file name, phone-sans-PIXELS[-bold].bdf), ascent and descent,
// its glyphs sorted by character with their advances, boxes and rows of bits, and the box
// that stands for the characters it lacks. A table that does not read as such stops the
// build with the file and line to blame.
namespace {

struct Glyph {
    // -1 until ENCODING is read, and also BDF's own value for a glyph without a character.
    long code = -1;
    bool box = false;
    int advance = 0;
    int width = 0;
    int height = 0;
    int left = 0;
    int bottom = 0; // the lowest row's height over the baseline
    // From the top row down, each padded to whole bytes, the leftmost pixel in the highest bit.
    QByteArray rows;
};

struct Face {
    int pixels = 0;
    bool bold = false;
    int ascent = -1;
    int descent = -1;
    QList<Glyph> glyphs;
    // Its own box flag tells whether the table had a .notdef glyph at all.
    Glyph box;
};

[[noreturn]] void fail(const QString &file, int line, const char *what)
{
    throw std::runtime_error(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(QLatin1String(what)).toStdString());
}

// Splits at single blanks and wants exactly count numbers after the keyword: "BBX 5 9 0 -2" gives
// 5, 9, 0 and -2. A doubled blank makes an empty word and fails.
QList<int> numbers(const QByteArray &line, int count, const QString &file, int at)
{
    const QList<QByteArray> words = line.split(' ');
    QList<int> values;
    bool ok = words.size() == count + 1;
    for (qsizetype i = 1; ok && i < words.size(); ++i)
        values.append(words.at(i).toInt(&ok));
    if (!ok)
        fail(file, at, "expected numbers");
    return values;
}

Face readFace(const QString &path)
{
    const QRegularExpression name(QStringLiteral("^phone-sans-(\\d+)(-bold)?\\.bdf$"));
    const QRegularExpressionMatch match = name.match(QFileInfo(path).fileName());
    if (!match.hasMatch())
        fail(path, 0, "not named phone-sans-PIXELS[-bold].bdf");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, 0, "cannot be read");
    Face face;
    face.pixels = match.captured(1).toInt();
    face.bold = match.hasCaptured(2);
    const QList<QByteArray> lines = file.readAll().split('\n');
    Glyph glyph;
    bool inGlyph = false;
    for (int at = 0; at < lines.size(); ++at) {
        const QByteArray &line = lines.at(at);
        const int number = at + 1;
        if (line.startsWith("FONT_ASCENT ")) {
            face.ascent = numbers(line, 1, path, number).at(0);
        } else if (line.startsWith("FONT_DESCENT ")) {
            face.descent = numbers(line, 1, path, number).at(0);
        } else if (line.startsWith("STARTCHAR ")) {
            // A fresh glyph, so that a value missing here is not taken over from the one before.
            glyph = Glyph{};
            glyph.box = line == "STARTCHAR .notdef";
            inGlyph = true;
        } else if (inGlyph && line.startsWith("ENCODING ")) {
            glyph.code = numbers(line, 1, path, number).at(0);
        } else if (inGlyph && line.startsWith("DWIDTH ")) {
            glyph.advance = numbers(line, 2, path, number).at(0);
        } else if (inGlyph && line.startsWith("BBX ")) {
            const QList<int> box = numbers(line, 4, path, number);
            if (box.at(0) < 0 || box.at(1) < 0 || box.at(0) > 64 || box.at(1) > 64)
                fail(path, number, "a box of no sense");
            glyph.width = box.at(0);
            glyph.height = box.at(1);
            glyph.left = box.at(2);
            glyph.bottom = box.at(3);
        } else if (inGlyph && line == "BITMAP") {
            // Rows are padded to whole bytes: a width of 9 takes 2. BBX has to come before BITMAP,
            // since its width and height are used here.
            const int bytes = (glyph.width + 7) / 8;
            for (int row = 0; row < glyph.height; ++row) {
                // Moves the outer loop's index too, so parsing goes on after the last row.
                if (++at >= lines.size())
                    fail(path, number, "the rows end early");
                // fromHex skips characters that are no hex digits, so the line's own length is
                // checked as well: "F8 " decodes to one byte but is three characters long.
                const QByteArray bits = QByteArray::fromHex(lines.at(at));
                if (bits.size() != bytes || lines.at(at).size() != 2 * bytes)
                    fail(path, at + 1, "a row of another width");
                glyph.rows += bits;
            }
        } else if (inGlyph && line == "ENDCHAR") {
            inGlyph = false;
            if (glyph.box)
                face.box = glyph;
            else if (glyph.code >= 0)
                face.glyphs.append(glyph);
            else
                fail(path, number, "a glyph without a character");
        }
    }
    // A descent of 0 is allowed, an ascent of 0 is not. A glyph still open here lacks its ENDCHAR.
    if (face.ascent <= 0 || face.descent < 0 || face.glyphs.isEmpty() || inGlyph || !face.box.box)
        fail(path, lines.size(), "no ascent, descent, glyphs or box, or a glyph left open");
    std::sort(face.glyphs.begin(), face.glyphs.end(), [](const Glyph &a, const Glyph &b) { return a.code < b.code; });
    // After sorting, equal characters are neighbours, so one pass finds a duplicate, and the codes
    // of an accepted face rise strictly.
    for (qsizetype i = 1; i < face.glyphs.size(); ++i) {
        if (face.glyphs.at(i).code == face.glyphs.at(i - 1).code)
            fail(path, 0, "a character twice");
    }
    return face;
}

// ink is where the glyph's rows begin in the face's bytes. With bottom -2 and height 9 the top
// comes out as -7. A code of -1, which a .notdef may have, is written as 0.
QByteArray record(const Glyph &glyph, qsizetype ink)
{
    // the box's top from the baseline, y downwards
    return QByteArray("{0x") + QByteArray::number(qlonglong(std::max(glyph.code, 0L)), 16) + ", " +
           QByteArray::number(glyph.advance) + ", " + QByteArray::number(glyph.left) + ", " +
           QByteArray::number(-glyph.bottom - glyph.height) + ", " + QByteArray::number(glyph.width) + ", " +
           QByteArray::number(glyph.height) + ", " + QByteArray::number(ink) + '}';
}

// The bytes as a string literal in octal escapes, which never run into the next character.
QByteArray literal(const QByteArray &bytes)
{
    QByteArray out = "\"";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i > 0 && i % 32 == 0)
            out += "\"\n    \"";
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        // Padded to three digits: 7 becomes \007, 0xF8 becomes \370.
        out += '\\' + QByteArray::number(byte, 8).rightJustified(3, '0');
    }
    return out + '"';
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: glyphtables OUT.cpp TABLE.bdf...\n");
        return 2;
    }
    try {
        QList<Face> faces;
        for (int i = 2; i < argc; ++i)
            faces.append(readFace(QString::fromLocal8Bit(argv[i])));
        // By size and regular before bold, as false sorts before true, whatever the order of the
        // arguments.
        std::sort(faces.begin(), faces.end(),
                  [](const Face &a, const Face &b) { return std::pair(a.pixels, a.bold) < std::pair(b.pixels, b.bold); });
        QByteArray out = "// Written by tools/glyphtables from resources/fonts/*.bdf at build time.\n"
                         "#include \"render/phoneglyphs.h\"\n\nnamespace lsp {\n\nnamespace {\n\n";
        QByteArray tables;
        for (qsizetype f = 0; f < faces.size(); ++f) {
            const Face &face = faces.at(f);
            QByteArray ink;
            out += "constexpr GlyphRecord kGlyphs" + QByteArray::number(f) + "[] = {\n";
            for (const Glyph &glyph : face.glyphs) {
                // After a first glyph of 9 one-byte rows, the second one's offset is 9.
                out += "    " + record(glyph, ink.size()) + ",\n";
                ink += glyph.rows;
            }
            out += "};\n";
            // The box's rows go last in the same bytes, and the box is not counted among the
            // face's glyphs.
            const QByteArray box = record(face.box, ink.size());
            ink += face.box.rows;
            out += "constexpr char kInk" + QByteArray::number(f) + "[] =\n    " + literal(ink) + ";\n\n";
            // Collected apart, because these rows name the kGlyphs and kInk arrays of every face
            // and must follow their definitions.
            tables += "    {" + QByteArray::number(face.pixels) + ", " + (face.bold ? "true" : "false") + ", " +
                      QByteArray::number(face.ascent) + ", " + QByteArray::number(face.descent) + ", kGlyphs" +
                      QByteArray::number(f) + ", " + QByteArray::number(face.glyphs.size()) + ", " + box +
                      ", reinterpret_cast<const unsigned char *>(kInk" + QByteArray::number(f) + ")},\n";
        }
        out += "} // namespace\n\nconst FaceTable kPhoneFaceTables[] = {\n" + tables + "};\nconst int kPhoneFaceTableCount = " +
               QByteArray::number(faces.size()) + ";\n\n} // namespace lsp\n";
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size())
            throw std::runtime_error("cannot write " + std::string(argv[1]));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "glyphtables: %s\n", error.what());
        return 1;
    }
    return 0;
}
