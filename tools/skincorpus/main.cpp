#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <random>

// skincorpus EXAMPLES OUT N
// Writes N distinct skins into OUT/skin-0000 ... from the example skins in the folders
// of EXAMPLES, in turn: each with its own name, colours and options, its background and
// title pictures turned to another hue, its idle logo at another size, and every
// seventh naming a caption file that it does not have (a skin with a problem). The
// same N gives the same skins on every run.
namespace {

const QList<int> kColourLines = {0, 1, 2, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
const QList<int> kFlagLines = {14, 15, 16, 17, 18, 23, 24, 25, 26, 30, 31, 32};

QList<QByteArray> readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Every pixel's hue turned by `degrees`; white, greys and black stay as they are, so the
// key colour of a keyed picture keeps its place.
QImage turned(const QImage &picture, int degrees)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            QColor colour = QColor::fromRgba(line[x]);
            if (colour.hsvHue() >= 0)
                colour.setHsv((colour.hsvHue() + degrees) % 360, colour.hsvSaturation(), colour.value(),
                              colour.alpha());
            line[x] = colour.rgba();
        }
    }
    return out;
}

bool makeSkin(const QDir &base, const QString &lssName, const QDir &target, int index)
{
    std::mt19937 random(static_cast<unsigned>(index) * 2654435761u + 1);
    if (!target.mkpath(QStringLiteral(".")))
        return false;
    for (const QString &file : base.entryList(QDir::Files)) {
        if (file.endsWith(QLatin1String(".lss")) || file == QLatin1String("Info.txt"))
            continue;
        QFile::remove(target.filePath(file));
        if (!QFile::copy(base.filePath(file), target.filePath(file)))
            return false;
    }
    const int hue = static_cast<int>(random() % 300) + 30;
    for (const QString &file : {QStringLiteral("ic_bg.png"), QStringLiteral("ic_top.png")}) {
        const QImage picture(base.filePath(file));
        if (!picture.isNull() && !turned(picture, hue).save(target.filePath(file)))
            return false;
    }
    const QImage logo(base.filePath(QStringLiteral("ic_idlelogo.png")));
    if (!logo.isNull()) {
        const double factor = 0.6 + double(random() % 40) / 100.0;
        logo.scaled(logo.size() * factor, Qt::KeepAspectRatio, Qt::FastTransformation)
            .save(target.filePath(QStringLiteral("ic_idlelogo.png")));
    }

    QList<QByteArray> lines = readLines(base.filePath(lssName));
    if (lines.size() < 43)
        return false;
    lines = lines.mid(0, 43);
    for (int line : kColourLines)
        lines[line] = QByteArray::number(random() % 0x1000000, 16).toUpper().rightJustified(6, '0');
    for (int line : kFlagLines) {
        if (random() % 4 == 0)
            lines[line] = lines[line].startsWith('t') ? "false" : "true";
    }
    if (index % 7 == 6)
        lines[9] = "lang_missing.txt";
    const QString name = QStringLiteral("skin-%1").arg(index, 4, 10, QLatin1Char('0'));
    const QByteArray info =
        "Corpus " + QByteArray::number(index) + "\r\nskincorpus\r\n1." + QByteArray::number(index % 10) + "\r\n";
    return writeBytes(target.filePath(name + QStringLiteral(".lss")), lines.join("\r\n")) &&
           writeBytes(target.filePath(QStringLiteral("Info.txt")), info);
}

} // namespace

int main(int argc, char *argv[])
{
    // pictures are read, turned and written without a display
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool ok = false;
    const int count = arguments.value(3).toInt(&ok);
    if (arguments.size() != 4 || !ok || count < 0) {
        std::fprintf(stderr, "usage: skincorpus EXAMPLES OUT N\n");
        return 2;
    }
    QList<QPair<QDir, QString>> bases;
    const QDir examples(arguments.at(1));
    for (const QString &folder : examples.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir base(examples.filePath(folder));
        const QStringList configs = base.entryList({QStringLiteral("*.lss")}, QDir::Files);
        if (!configs.isEmpty())
            bases.append({base, configs.constFirst()});
    }
    if (bases.isEmpty()) {
        std::fprintf(stderr, "skincorpus: no example skins in %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    const QDir out(arguments.at(2));
    for (int index = 0; index < count; ++index) {
        const auto &[base, lssName] = bases.at(index % bases.size());
        const QDir target(out.filePath(QStringLiteral("skin-%1").arg(index, 4, 10, QLatin1Char('0'))));
        if (!makeSkin(base, lssName, target, index)) {
            std::fprintf(stderr, "skincorpus: cannot write %s\n", qPrintable(target.path()));
            return 1;
        }
    }
    return 0;
}
