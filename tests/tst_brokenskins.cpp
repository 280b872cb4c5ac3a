#include "app/consoledialogs.h"
#include "check/checkreport.h"
#include "check/skincheck.h"
#include "damagedpng.h"
#include "fakedialogs.h"
#include "preview/preview.h"
#include "problemline.h"
#include "programrun.h"
#include "skin/consoletext.h"
#include "skin/filenamebytes.h"
#include "skin/linereader.h"
#include "skin/regularfile.h"
#include "skin/skinlimits.h"
#include "skin/skinpathalias.h"
#include "skin/textcodec.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <filesystem>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define LSP_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LSP_UNDER_ASAN 1
#endif
#endif

using namespace lsp;

// Skins broken the ways half-finished and downloaded skins are broken: the previewer must
// end in bounded time and memory, say what the matter is and keep going, both in the
// core and in the headless program.
namespace {

constexpr qsizetype kBigFile = 50 * 1024 * 1024;
// Generous enough for a sanitizer build on a busy machine; a hang takes forever.
constexpr int kCaseSeconds = 120;
// Address space for the headless program: a few times what a skin needs.
constexpr rlim_t kProgramAddressSpace = rlim_t(3) * 1024 * 1024 * 1024;
constexpr long kCoreResidentKb = 1536L * 1024;

const QString kSkinName = QStringLiteral("broken.lss");
// Stand for the skin's folder (with its separator) and configuration file in expected
// messages, before the folder exists.
const QString kSkinFolder = QStringLiteral("<folder>/");
const QString kSkinPath = kSkinFolder + kSkinName;

QStringList InFolder(QStringList texts, const QString &folder)
{
    for (QString &text : texts)
        text.replace(kSkinFolder, folder + QLatin1Char('/'));
    return texts;
}
const QString kNotInteger = QStringLiteral("' is not a valid integer value");

// A message quotes at most 200 characters of the offending text.
QString NotInteger(const QString &text)
{
    const QString quoted = text.size() > 200 ? text.left(199) + QChar(0x2026) : text;
    return QLatin1Char('\'') + quoted + kNotInteger;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

void WriteRepeated(const QString &path, const QByteArray &unit, qsizetype total)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QByteArray block;
    while (block.size() < 1024 * 1024)
        block += unit;
    for (qsizetype written = 0; written < total; written += block.size())
        QCOMPARE(file.write(block.left(total - written)), std::min(block.size(), total - written));
}

quint32 Crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray BigEndian(quint32 value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

// A PNG whose header declares the size and whose pixel data is a few bytes of nothing.
QByteArray HugePng(quint32 side)
{
    QByteArray header = "IHDR" + BigEndian(side) + BigEndian(side);
    header += QByteArray("\x08\x06\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += BigEndian(13) + header + BigEndian(Crc32(header));
    const QByteArray data = "IDAT" + QByteArray("\x78\x9c\x03\x00", 4);
    png += BigEndian(4) + data + BigEndian(Crc32(data));
    return png;
}

QByteArray GifHeader(quint16 width, quint16 height)
{
    QByteArray gif("GIF89a");
    gif += static_cast<char>(width & 0xFF);
    gif += static_cast<char>(width >> 8);
    gif += static_cast<char>(height & 0xFF);
    gif += static_cast<char>(height >> 8);
    // a global table of two colours, black and white
    gif += QByteArray("\x80\x00\x00\x00\x00\x00\xff\xff\xff", 9);
    return gif;
}

// The largest size a GIF can declare; its one frame says so too and holds no pixels.
QByteArray HugeGif()
{
    QByteArray gif = GifHeader(0xFFFF, 0xFFFF);
    gif += QByteArray("\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02\x02\x44\x01\x00\x3b", 16);
    return gif;
}

QByteArray GifWithoutFrames()
{
    return GifHeader(16, 16) + ";";
}

// Bytes of every value but the line breaks, the end-of-file mark and NUL, so that they
// are one line whose text a message can quote.
QByteArray Garbage(qsizetype size)
{
    QRandomGenerator random(20240611);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &byte : bytes) {
        do
            byte = static_cast<char>(random.bounded(256));
        while (byte == '\n' || byte == '\r' || byte == '\x1a' || byte == '\0');
    }
    return bytes;
}

QStringList SkinPictures(const QString &folder)
{
    QStringList pictures;
    QDirIterator it(folder, {QStringLiteral("ic_*.png"), QStringLiteral("ic_*.gif")}, QDir::Files);
    while (it.hasNext())
        pictures << it.next();
    pictures.sort();
    return pictures;
}

// The names of the example's pictures, sorted.
QStringList SkinPictureNames()
{
    QStringList names;
    for (const QString &picture : SkinPictures(QStringLiteral(LSP_SOURCE_DIR "/examples/midnight")))
        names << QFileInfo(picture).fileName();
    return names;
}

// A folder outside the skin folder `folder` (removed when the test ends).
QString OutsideOf(const QString &folder)
{
    static QTemporaryDir outside;
    return outside.filePath(QFileInfo(folder).fileName());
}

// The example skin copied into `folder`, then broken as `fault` says. The configuration
// is the example's with line `line` replaced by `text` when `line` is not negative.
void MakeBrokenSkin(const QString &folder, const QString &fault, int line, const QByteArray &text)
{
    QDirIterator example(QStringLiteral(LSP_SOURCE_DIR "/examples/midnight"), QDir::Files);
    while (example.hasNext()) {
        const QString source = example.next();
        const QString target = folder + QLatin1Char('/') + (source.endsWith(".lss") ? kSkinName : example.fileName());
        QVERIFY(QFile::copy(source, target));
    }
    const QString config = folder + QLatin1Char('/') + kSkinName;
    if (line >= 0) {
        QList<QByteArray> lines = ReadAll(config).split('\n');
        for (QByteArray &each : lines)
            each.replace("\r", "");
        while (lines.size() < SkinConfig::LineCount)
            lines << QByteArray();
        lines[line] = text;
        Write(config, lines.join("\r\n"));
    }

    const auto everyPicture = [&](const std::function<void(const QString &)> &breakIt) {
        for (const QString &picture : SkinPictures(folder))
            breakIt(picture);
    };
    if (fault == "empty configuration") {
        Write(config, QByteArray());
    } else if (fault == "binary garbage") {
        Write(config, Garbage(64 * 1024));
    } else if (fault == "50 MB colour line") {
        WriteRepeated(config, "7", kBigFile);
    } else if (fault == "50 MB unused line") {
        QByteArray before = ReadAll(config);
        const qsizetype start = before.indexOf("\r\n", before.indexOf("lang_midnight.txt")) + 2;
        const qsizetype end = before.indexOf("\r\n", start);
        Write(config, before.left(start));
        QFile file(config);
        QVERIFY(file.open(QIODevice::Append));
        QByteArray block(1024 * 1024, 'x');
        for (int i = 0; i < kBigFile / block.size(); ++i)
            QCOMPARE(file.write(block), block.size());
        QCOMPARE(file.write(before.mid(end)), before.size() - end);
    } else if (fault == "a million lines") {
        QFile file(config);
        QVERIFY(file.open(QIODevice::Append));
        QCOMPARE(file.write("\r\n"), 2);
        QByteArray block;
        for (int i = 0; i < 10000; ++i)
            block += "0000FF\r\n";
        for (int i = 0; i < 100; ++i)
            QCOMPARE(file.write(block), block.size());
    } else if (fault == "every picture missing") {
        everyPicture([](const QString &picture) { QVERIFY(QFile::remove(picture)); });
    } else if (fault == "pictures are text files") {
        everyPicture([](const QString &picture) { Write(picture, "a picture saved as text\r\n"); });
    } else if (fault == "truncated pictures") {
        everyPicture([](const QString &picture) {
            const QByteArray bytes = ReadAll(picture);
            Write(picture, bytes.left(bytes.size() / 2));
        });
    } else if (fault == "PNG of 100000x100000") {
        everyPicture([](const QString &picture) { Write(picture, HugePng(100000)); });
    } else if (fault == "GIF of 65535x65535") {
        everyPicture([](const QString &picture) { Write(picture, HugeGif()); });
    } else if (fault == "GIF without frames") {
        everyPicture([](const QString &picture) { Write(picture, GifWithoutFrames()); });
    } else if (fault == "pictures are FIFOs") {
        everyPicture([](const QString &picture) {
            QVERIFY(QFile::remove(picture));
            QCOMPARE(mkfifo(QFile::encodeName(picture).constData(), 0600), 0);
        });
    } else if (fault == "pictures link to a FIFO") {
        const QString fifo = folder + QStringLiteral("/fifo");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        everyPicture([&](const QString &picture) {
            QVERIFY(QFile::remove(picture));
            QVERIFY(QFile::link(fifo, picture));
        });
    } else if (fault == "pictures link to standard input") {
        everyPicture([](const QString &picture) {
            QVERIFY(QFile::remove(picture));
            QVERIFY(QFile::link(QStringLiteral("/proc/self/fd/0"), picture));
        });
    } else if (fault == "every number line") {
        // each line of positions and sizes with all its numbers `text`
        QList<QByteArray> lines = ReadAll(config).split('\n');
        for (const auto &[index, numbers] :
             {std::pair{3, 1}, {4, 2}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {12, 2}, {13, 2}, {20, 2}})
            lines[index] = QList<QByteArray>(numbers, text).join(';') + '\r';
        Write(config, lines.join('\n'));
    } else if (fault == "pictures lead outside") {
        const QString outside = OutsideOf(folder);
        QVERIFY(QDir().mkpath(outside));
        everyPicture([&](const QString &picture) {
            const QString target = outside + QLatin1Char('/') + QFileInfo(picture).fileName();
            QVERIFY(QFile::rename(picture, target));
            QVERIFY(QFile::link(target, picture));
        });
    } else if (fault == "Info.txt and captions lead outside") {
        const QString outside = OutsideOf(folder);
        QVERIFY(QDir().mkpath(outside));
        for (const char *name : {"/Info.txt", "/lang_midnight.txt"}) {
            QVERIFY(QFile::rename(folder + name, outside + name));
            QVERIFY(QFile::link(outside + name, folder + name));
        }
    } else if (fault == "pictures inflate past their rows") {
        // 1.5 MB that inflate to 240 MB after the rows, behind every picture's name (small
        // enough that the pictures of a skin stay in a phone's picture cache)
        const QString inflating = folder + QStringLiteral("/inflating.png");
        Write(inflating, damagedpng::InflatingPng(176, 220, qint64(240) << 20));
        everyPicture([&](const QString &picture) {
            QVERIFY(QFile::remove(picture));
            QVERIFY(QFile::link(inflating, picture));
        });
    } else if (fault == "Info.txt and captions are FIFOs") {
        for (const char *name : {"/Info.txt", "/lang_midnight.txt"}) {
            QVERIFY(QFile::remove(folder + name));
            QCOMPARE(mkfifo(QFile::encodeName(folder + name).constData(), 0600), 0);
        }
    } else if (fault == "50,000 other files") {
        // three pictures missing: each is looked up by its letter case too
        for (const char *name : {"/ic_softbar.png", "/ic_menu.png", "/ic_notify.png"})
            QVERIFY(QFile::remove(folder + name));
        QDir().mkdir(folder + QStringLiteral("/x"));
        for (int i = 0; i < 50000; ++i)
            QVERIFY(QFile(folder + QStringLiteral("/file%1.txt").arg(i)).open(QIODevice::WriteOnly));
    } else if (fault == "folders named like pictures") {
        everyPicture([](const QString &picture) {
            QVERIFY(QFile::remove(picture));
            QVERIFY(QDir().mkdir(picture));
        });
    } else if (fault == "50 MB caption file") {
        // the soft key captions of the first lines are one long line each
        const QString captions = folder + QStringLiteral("/lang_midnight.txt");
        QFile file(captions);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write("first\r\n"), 7);
        QByteArray block(1024 * 1024, 'W');
        for (int i = 0; i < kBigFile / block.size(); ++i)
            QCOMPARE(file.write(block), block.size());
    } else if (fault == "50 MB Info.txt") {
        WriteRepeated(folder + QStringLiteral("/Info.txt"), "Name\r\n", kBigFile);
    } else if (fault == "50 MB Info.txt line") {
        WriteRepeated(folder + QStringLiteral("/Info.txt"), "N", kBigFile);
    } else if (fault == "Info.txt line at the limit") {
        WriteRepeated(folder + QStringLiteral("/Info.txt"), "N", LineReader::MaxLineBytes);
    } else if (fault == "Info.txt line over the limit") {
        WriteRepeated(folder + QStringLiteral("/Info.txt"), "N", LineReader::MaxLineBytes + 1);
    } else if (fault == "configuration is a FIFO") {
        QVERIFY(QFile::remove(config));
        QCOMPARE(mkfifo(QFile::encodeName(config).constData(), 0600), 0);
    } else if (fault == "configuration links to a device") {
        QVERIFY(QFile::remove(config));
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), config));
    } else if (fault == "configuration links nowhere") {
        QVERIFY(QFile::remove(config));
        QVERIFY(QFile::link(folder + QStringLiteral("/gone.lss"), config));
    } else {
        QVERIFY2(fault == "line", qPrintable(fault));
    }
}

// A skin of the fault in `folder`, and its configuration's path (as DecodeFileName gives
// it): in the folder itself, or, for a folder named in another encoding than UTF-8 or
// named as `text` says ("folder named"), in a folder of that name inside it.
void MakeSkin(const QString &folder, const QString &fault, int line, const QByteArray &text, QString &skinPath)
{
    if (fault != "folder named in Windows-1251" && fault != "folder named") {
        MakeBrokenSkin(folder, fault, line, text);
        skinPath = folder + QLatin1Char('/') + kSkinName;
        return;
    }
    const QString plain = folder + QStringLiteral("/plain");
    QVERIFY(QDir().mkdir(plain));
    MakeBrokenSkin(plain, QStringLiteral("line"), -1, QByteArray());
    // "Белый" as Windows-1251 writes it: no UTF-8 at all
    const QByteArray named =
        QFile::encodeName(folder) + '/' + (fault == "folder named" ? text : QByteArray("\xc1\xe5\xeb\xfb\xe9"));
    QCOMPARE(::rename(QFile::encodeName(plain).constData(), named.constData()), 0);
    skinPath = DecodeFileName(named) + QLatin1Char('/') + kSkinName;
}

// The phone keys, clicked one after another after the load, as a user tries them; the
// left soft key twice, so that the full player screen is reached too.
const QList<QPair<QString, std::function<void(PhoneKeys &)>>> &Keys()
{
    static const QList<QPair<QString, std::function<void(PhoneKeys &)>>> keys = {
        {QStringLiteral("left"),
         [](PhoneKeys &k) {
             k.leftsoftMouseDown();
             k.leftsoftMouseUp();
         }},
        {QStringLiteral("left"),
         [](PhoneKeys &k) {
             k.leftsoftMouseDown();
             k.leftsoftMouseUp();
         }},
        {QStringLiteral("right"),
         [](PhoneKeys &k) {
             k.rightsoftMouseDown();
             k.rightsoftMouseUp();
         }},
        {QStringLiteral("menu"),
         [](PhoneKeys &k) {
             k.menukeyMouseDown();
             k.menukeyMouseUp();
         }},
        {QStringLiteral("up"), [](PhoneKeys &k) { k.upkeyMouseUp(); }},
        {QStringLiteral("down"), [](PhoneKeys &k) { k.downkeyMouseUp(); }},
        {QStringLiteral("red"), [](PhoneKeys &k) { k.redkeyMouseUp(); }},
    };
    return keys;
}

long PeakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

class TstBrokenSkins : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void throughTheCore_data();
    void throughTheCore();
    void throughTheProgram_data();
    void throughTheProgram();
    void throughTheWindow_data();
    void throughTheWindow();
    void vanishedSkinEndsTheLoad();
    void throughTheCheck_data();
    void throughTheCheck();
    void consoleLines_data();
    void consoleLines();
    void wholeFilesUpToTheLimit_data();
    void wholeFilesUpToTheLimit();
    void confinementFollowsTheFolderName();

private:
    void table();
};

// Columns: the fault; the line replaced and its text (for "line"; the folder's name for
// "folder named"); the messages and errors of the load, in order; the state the load
// leaves ("stopped at colours", "stopped at line 4", "stopped at drawing" (every step but
// the closing composition ran), "large", "small", or "no skin file": no regular file at
// the configuration's name, for which the window asks for another and the program ends
// with status 2); the errors that the keys give afterwards, each at least once and nothing
// else.
void TstBrokenSkins::table()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("keyErrors");

    const QString noCaptions = QStringLiteral("Не найден в папке скина!");
    QTest::newRow("empty configuration") << "empty configuration" << -1 << QByteArray() << QStringList{noCaptions}
                                         << QStringList{NotInteger("$")} << "stopped at colours" << QStringList();
    QTest::newRow("binary garbage") << "binary garbage" << -1 << QByteArray() << QStringList{noCaptions}
                                    << QStringList{NotInteger("$" + DecodeSkinText(Garbage(64 * 1024)))}
                                    << "stopped at colours" << QStringList();
    // a line too long to be written back whole: the skin is not loaded
    QTest::newRow("50 MB colour line") << "50 MB colour line" << -1 << QByteArray() << QStringList()
                                       << QStringList{LongLineMessage(kSkinPath, 1)} << "not loaded" << QStringList();
    QTest::newRow("50 MB unused line") << "50 MB unused line" << -1 << QByteArray() << QStringList()
                                       << QStringList{LongLineMessage(kSkinPath, 11)} << "not loaded" << QStringList();
    QTest::newRow("unused line over the limit")
        << "line" << 10 << QByteArray(LineReader::MaxLineBytes + 1, 'x') << QStringList()
        << QStringList{LongLineMessage(kSkinPath, 11)} << "not loaded" << QStringList();
    QTest::newRow("unused line at the limit") << "line" << 10 << QByteArray(LineReader::MaxLineBytes, 'x')
                                              << QStringList() << QStringList() << "large" << QStringList();
    QTest::newRow("a million lines") << "a million lines" << -1 << QByteArray() << QStringList() << QStringList()
                                     << "large" << QStringList();
    QTest::newRow("every picture missing")
        << "every picture missing" << -1 << QByteArray() << QStringList() << QStringList() << "small" << QStringList();
    for (const char *fault : {"pictures are text files", "truncated pictures", "PNG of 100000x100000",
                              "GIF of 65535x65535", "GIF without frames", "folders named like pictures",
                              "pictures are FIFOs", "pictures link to a FIFO", "pictures link to standard input"})
        QTest::newRow(fault) << fault << -1 << QByteArray() << QStringList() << QStringList() << "small"
                             << QStringList();
    QTest::newRow("50 MB caption file") << "50 MB caption file" << -1 << QByteArray()
                                        << QStringList{CutFileMessage(kSkinFolder + "lang_midnight.txt", 2)}
                                        << QStringList() << "large" << QStringList();
    QTest::newRow("Info.txt and captions lead outside")
        << "Info.txt and captions lead outside" << -1 << QByteArray()
        << QStringList{QStringLiteral("Не найден lang_midnight.txtв папке скина!")} << QStringList() << "large"
        << QStringList();
    QTest::newRow("pictures lead outside")
        << "pictures lead outside" << -1 << QByteArray() << QStringList() << QStringList() << "small" << QStringList();
    QTest::newRow("pictures inflate past their rows") << "pictures inflate past their rows" << -1 << QByteArray()
                                                      << QStringList() << QStringList() << "large" << QStringList();
    QTest::newRow("Info.txt and captions are FIFOs")
        << "Info.txt and captions are FIFOs" << -1 << QByteArray()
        << QStringList{QStringLiteral("Не найден lang_midnight.txtв папке скина!")} << QStringList() << "large"
        << QStringList();
    QTest::newRow("50,000 other files") << "50,000 other files" << -1 << QByteArray() << QStringList() << QStringList()
                                        << "small" << QStringList();
    QTest::newRow("Info.txt line at the limit") << "Info.txt line at the limit" << -1 << QByteArray() << QStringList()
                                                << QStringList() << "large" << QStringList();
    QTest::newRow("Info.txt line over the limit")
        << "Info.txt line over the limit" << -1 << QByteArray()
        << QStringList{CutFileMessage(kSkinFolder + "Info.txt", 1)} << QStringList() << "large" << QStringList();
    // what stands at the configuration's name is no file to read: the window asks for
    // another, the program says what it is
    QTest::newRow("configuration is a FIFO")
        << "configuration is a FIFO" << -1 << QByteArray() << QStringList()
        << QStringList{QStringLiteral("Cannot read %1: it is a FIFO, not a regular file").arg(kSkinPath)}
        << "no skin file" << QStringList();
    QTest::newRow("configuration links to a device")
        << "configuration links to a device" << -1 << QByteArray() << QStringList()
        << QStringList{QStringLiteral("Cannot read %1: it is a device, not a regular file").arg(kSkinPath)}
        << "no skin file" << QStringList();
    QTest::newRow("configuration links nowhere")
        << "configuration links nowhere" << -1 << QByteArray() << QStringList()
        << QStringList{QStringLiteral("Cannot read %1: it is a link that leads nowhere").arg(kSkinPath)}
        << "no skin file" << QStringList();
    QTest::newRow("folder named in Windows-1251") << "folder named in Windows-1251" << -1 << QByteArray()
                                                  << QStringList() << QStringList() << "large" << QStringList();
    // names that would break a line of the check's text form or reach the terminal
    for (const QByteArray &name : {QByteArray("new\nline"), QByteArray("tab\there"), QByteArray("a:12: error: x"),
                                   QByteArray("esc\x1b]0;owned\x07")})
        QTest::addRow("folder named %s", name.toPercentEncoding(" :;").constData())
            << "folder named" << -1 << name << QStringList() << QStringList() << "large" << QStringList();
    QTest::newRow("50 MB Info.txt") << "50 MB Info.txt" << -1 << QByteArray() << QStringList() << QStringList()
                                    << "large" << QStringList();
    QTest::newRow("50 MB Info.txt line") << "50 MB Info.txt line" << -1 << QByteArray()
                                         << QStringList{CutFileMessage(kSkinFolder + "Info.txt", 1)} << QStringList()
                                         << "large" << QStringList();

    // line 9 reaching out of the skin folder counts as a file the skin folder lacks
    for (const QByteArray &outside : {QByteArray("../lang_midnight.txt"), QByteArray("/etc/passwd"),
                                      QByteArray("..\\lang.txt"), QByteArray(".."), QByteArray("sub/lang.txt")})
        QTest::addRow("line 9 %s", outside.constData())
            << "line" << 9 << outside
            << QStringList{QStringLiteral("Не найден ") + QString::fromLatin1(outside) +
                           QStringLiteral("в папке скина!")}
            << QStringList() << "large" << QStringList();

    // a caption file name of 60,000 bytes is quoted by its start
    QTest::newRow("line 9 of 60,000 bytes")
        << "line" << 9 << QByteArray(60000, 'L')
        << QStringList{QStringLiteral("Не найден ") + QString(199, QLatin1Char('L')) + QChar(0x2026) +
                       QStringLiteral("в папке скина!")}
        << QStringList() << "large" << QStringList();
    // control bytes of the skin reach no terminal as themselves
    QTest::newRow("line 0 with ESC and BEL")
        << "line" << 0 << QByteArray("\x1b[2J\x07") << QStringList() << QStringList{NotInteger("$\x1b[2J\x07")}
        << "stopped at colours" << QStringList();

    // numbers at the ends of the 32-bit range, and sums and products of them that leave
    // it, on every screen
    for (const QByteArray &number : {QByteArray("2147483647"), QByteArray("-2147483648"), QByteArray("$FFFFFFFF"),
                                     QByteArray("$80000000"), QByteArray("0"), QByteArray("-1")}) {
        QTest::addRow("line 3 %s", number.constData())
            << "line" << 3 << number << QStringList() << QStringList() << "large" << QStringList();
        for (const int line : {4, 12, 13, 20})
            QTest::addRow("line %d %s;%s", line, number.constData(), number.constData())
                << "line" << line << number + ';' + number << QStringList() << QStringList() << "large"
                << QStringList();
        for (const int line : {5, 6, 7, 8})
            QTest::addRow("line %d %s;%s;%s", line, number.constData(), number.constData(), number.constData())
                << "line" << line << number + ';' + number + ';' + number << QStringList() << QStringList() << "large"
                << QStringList();
    }
    for (const QByteArray &number : {QByteArray("-2147483648"), QByteArray("2147483647")})
        QTest::addRow("every number line %s", number.constData())
            << "every number line" << -1 << number << QStringList() << QStringList() << "large" << QStringList();
    QTest::newRow("line 20 -2147483648;2147483647") << "line" << 20 << QByteArray("-2147483648;2147483647")
                                                    << QStringList() << QStringList() << "large" << QStringList();
    QTest::newRow("line 5 2147483647;-2147483648;-2147483648")
        << "line" << 5 << QByteArray("2147483647;-2147483648;-2147483648") << QStringList() << QStringList() << "large"
        << QStringList();

    // each line in turn with a text of the wrong syntax for it
    for (const int line : {0, 1, 2, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42})
        QTest::addRow("line %d colour 12G456", line)
            << "line" << line << QByteArray("12G456") << QStringList() << QStringList{NotInteger("$12G456")}
            << "stopped at colours" << QStringList();
    // lines that only the player screens convert: the load draws "browser" without them
    QTest::newRow("line 3 integer 1 8") << "line" << 3 << QByteArray("1 8") << QStringList() << QStringList() << "large"
                                        << QStringList{NotInteger("1 8")};
    QTest::newRow("line 4 pair without ;") << "line" << 4 << QByteArray("7") << QStringList()
                                           << QStringList{NotInteger("")} << "stopped at line 4" << QStringList();
    QTest::newRow("line 4 pair x;y;z") << "line" << 4 << QByteArray("5;13;1") << QStringList()
                                       << QStringList{NotInteger("13;1")} << "stopped at line 4" << QStringList();
    for (const int line : {5, 6, 7, 8})
        QTest::addRow("line %d triple without width", line) << "line" << line << QByteArray("26") << QStringList()
                                                            << QStringList() << "large" << QStringList{NotInteger("")};
    QTest::newRow("line 9 missing file") << "line" << 9 << QByteArray("lang.txt")
                                         << QStringList{QStringLiteral("Не найден lang.txtв папке скина!")}
                                         << QStringList() << "large" << QStringList();
    for (const int line : {10, 11, 21, 24, 25, 27, 28})
        QTest::addRow("line %d unused garbage", line) << "line" << line << QByteArray("\x01\xff;;$$ \t")
                                                      << QStringList() << QStringList() << "large" << QStringList();
    QTest::newRow("line 12 list head x") << "line" << 12 << QByteArray("x;20") << QStringList() << QStringList()
                                         << "large" << QStringList{NotInteger("x")};
    QTest::newRow("line 13 list head x") << "line" << 13 << QByteArray("x;20") << QStringList() << QStringList()
                                         << "large" << QStringList{NotInteger("x")};
    for (const int line : {14, 15, 16, 17, 18, 19, 23, 26, 30, 31, 32})
        QTest::addRow("line %d flag yes", line)
            << "line" << line << QByteArray("yes") << QStringList() << QStringList() << "large" << QStringList();
    // the selection bar is placed on "browser" too: the load's closing composition and the
    // timer after it fail
    QTest::newRow("line 20 pair without ;")
        << "line" << 20 << QByteArray("3") << QStringList() << QStringList{NotInteger(""), NotInteger("")}
        << "stopped at drawing" << QStringList{NotInteger("")};
    QTest::newRow("line 22 time mode 7") << "line" << 22 << QByteArray("7") << QStringList() << QStringList() << "large"
                                         << QStringList();
    QTest::newRow("line 29 list of words")
        << "line" << 29 << QByteArray("a;b;c") << QStringList() << QStringList() << "large" << QStringList();
}

void TstBrokenSkins::throughTheCore_data()
{
    table();
}

void TstBrokenSkins::throughTheCore()
{
    QFETCH(QString, fault);
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, errors);
    QFETCH(QString, state);
    QFETCH(QStringList, keyErrors);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // a folder named in another encoding is more than QTemporaryDir can remove
    const auto removeAll =
        qScopeGuard([&] { std::filesystem::remove_all(QFile::encodeName(folder.path()).toStdString()); });
    QString skinPath;
    MakeSkin(folder.path(), fault, line, text, skinPath);
    if (QTest::currentTestFailed())
        return;
    messages = InFolder(messages, folder.path());
    errors = InFolder(errors, folder.path());

    QElapsedTimer clock;
    clock.start();
    FakeDialogs dialogs;
    Preview preview(QCoreApplication::applicationDirPath() + QLatin1Char('/'), dialogs);
    const SkinPathAlias reachable(skinPath);
    QCOMPARE(reachable.error(), QString());
    preview.setSkinFilePath(reachable.path());
    RunReported(dialogs, [&] { preview.LoadSkin(); });
    if (state == "no skin file") {
        // asked for another file (the test's dialog has no answer), nothing read
        QCOMPARE(dialogs.openDialogs, 1);
        QVERIFY(!preview.hasSkin());
        return;
    }
    RunReported(dialogs, [&] { preview.fireTimerIfEnabled(); });

    QCOMPARE(dialogs.messages, messages);
    QCOMPARE(dialogs.errors.size(), errors.size());
    for (int i = 0; i < errors.size(); ++i)
        QVERIFY2(dialogs.errors.at(i) == errors.at(i), qPrintable(dialogs.errors.at(i).left(200)));
    QCOMPARE(dialogs.openDialogs, 0);

    if (state == "not loaded") {
        // nothing of the skin was taken, and no step after reading it ran
        QVERIFY(!preview.hasSkin());
        QVERIFY(preview.state.CurrentScreen.isEmpty());
        QVERIFY(preview.config[0].isEmpty());
        return;
    }
    QVERIFY(preview.hasSkin());
    if (state == "stopped at colours" || state == "stopped at line 4") {
        // no picture, layout, navigation or drawing step ran
        QVERIFY2(preview.state.CurrentScreen.isEmpty(), qPrintable(preview.state.CurrentScreen));
        QVERIFY(preview.stack.ic_softbar.picture().isNull());
    } else {
        QCOMPARE(preview.state.CurrentScreen, Screen::Browser);
        QVERIFY(preview.state.PreviousScreen.isEmpty());
        QCOMPARE(preview.state.LargeLayout, state != "small");
        QCOMPARE(preview.stack.ic_softbar.picture().isNull(), state == "small");
    }
    if (state != "stopped at colours")
        QCOMPARE(preview.palette[SkinPalette::BackColor], ColourValue(0x20120E));
    if (line >= 0)
        QCOMPARE(preview.config[line], text);
    // The status bar gets a few hundred characters at most, whatever Info.txt holds.
    QVERIFY(preview.statusText().size() <= 3 * 256 + 20);

    // Every key in turn: a failure ends that key's handler and the next key still works.
    const QStringList loadErrors = dialogs.errors;
    for (const auto &[name, click] : Keys()) {
        RunReported(dialogs, [&] { click(preview.keys); });
        RunReported(dialogs, [&] { preview.fireTimerIfEnabled(); });
        QVERIFY2(clock.elapsed() < kCaseSeconds * 1000, qPrintable(name));
    }
    QStringList distinct = dialogs.errors.mid(loadErrors.size());
    distinct.removeDuplicates();
    QCOMPARE(distinct, keyErrors);
    QCOMPARE(dialogs.messages, messages);
    QCOMPARE(dialogs.openDialogs, 0);

    QVERIFY2(clock.elapsed() < kCaseSeconds * 1000, qPrintable(QString::number(clock.elapsed())));
#ifndef LSP_UNDER_ASAN
    QVERIFY2(PeakResidentKb() < kCoreResidentKb, qPrintable(QString::number(PeakResidentKb())));
#endif
}

void TstBrokenSkins::throughTheCheck_data()
{
    table();
}

// The skin check over the same skins: it comes back with its findings (no step of it
// stops it), finds an error in every skin that does not load, says which files lead
// outside the skin folder, and each finding, as the text form writes it, reads back.
void TstBrokenSkins::throughTheCheck()
{
    QFETCH(QString, fault);
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(QString, state);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // a folder named in another encoding is more than QTemporaryDir can remove
    const auto removeAll =
        qScopeGuard([&] { std::filesystem::remove_all(QFile::encodeName(folder.path()).toStdString()); });
    QString skinPath;
    MakeSkin(folder.path(), fault, line, text, skinPath);
    if (QTest::currentTestFailed())
        return;
    const SkinPathAlias reachable(skinPath);
    QCOMPARE(reachable.error(), QString());
    QList<Problem> problems;
    try {
        problems = SkinCheck::Check(reachable.path(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    } catch (const std::exception &e) {
        QFAIL(e.what());
    }
    QStringList errors;
    QStringList outside;
    for (const Problem &problem : std::as_const(problems)) {
        QVERIFY(!problem.message.isEmpty());
        if (problem.severity == Problem::Severity::Error)
            errors << problem.code;
        if (problem.code == QLatin1String("leads-outside"))
            outside << QFileInfo(problem.file).fileName();
    }
    if (state == "not loaded" || state.startsWith(QLatin1String("stopped")))
        QVERIFY(!errors.isEmpty());
    // each finding as the text form writes it reads back to the exact bytes of its file
    for (Problem problem : std::as_const(problems)) {
        problem.file = reachable.real(problem.file);
        const QString written = FormatProblemLine(problem);
        const std::optional<problemline::Problem> read = problemline::ParseProblem(written);
        QVERIFY2(read, qPrintable(written));
        QCOMPARE(read->path, EncodeFileName(problem.file));
        QCOMPARE(read->message, ConsoleLine(problem.message));
    }
    if (state == "no skin file")
        QCOMPARE(errors, QStringList{QStringLiteral("unreadable")});
    outside.sort();
    if (fault == "pictures lead outside") {
        // each picture that the skin reads
        QVERIFY(outside.contains(QStringLiteral("ic_softbar.png")));
        for (const QString &name : std::as_const(outside))
            QVERIFY2(SkinPictureNames().contains(name), qPrintable(name));
    } else if (fault == "Info.txt and captions lead outside")
        QCOMPARE(outside, (QStringList{"Info.txt", "lang_midnight.txt"}));
    else
        QCOMPARE(outside, QStringList());
}

void TstBrokenSkins::throughTheProgram_data()
{
    table();
}

void TstBrokenSkins::throughTheProgram()
{
    QFETCH(QString, fault);
    QFETCH(int, line);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, errors);
    QFETCH(QString, state);
    QFETCH(QStringList, keyErrors);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // a folder named in another encoding is more than QTemporaryDir can remove
    const auto removeAll =
        qScopeGuard([&] { std::filesystem::remove_all(QFile::encodeName(folder.path()).toStdString()); });
    QString skinPath;
    MakeSkin(folder.path(), fault, line, text, skinPath);
    if (QTest::currentTestFailed())
        return;
    messages = InFolder(messages, folder.path());
    errors = InFolder(errors, folder.path());

    const QString picture = folder.path() + QStringLiteral("/out.png");
    QProcess program;
    QStringList keys;
    for (const auto &key : Keys())
        keys << key.first;
    const QStringList arguments{QStringLiteral("--render"), picture, QStringLiteral("--keys"), keys.join(','),
                                skinPath};
    SetProgram(program, QCoreApplication::applicationDirPath() + QStringLiteral("/lspreview"), arguments);
    // Only the program's own lines on standard error: none of Qt's notes about the
    // environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
    program.setProcessEnvironment(environment);
#ifndef LSP_UNDER_ASAN
    program.setChildProcessModifier([] {
        const rlimit limit{kProgramAddressSpace, kProgramAddressSpace};
        setrlimit(RLIMIT_AS, &limit);
    });
#endif
    QElapsedTimer clock;
    clock.start();
    program.start();
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    if (!program.waitForFinished(kCaseSeconds * 1000)) {
        program.kill();
        program.waitForFinished();
        QFAIL("the program did not end in time");
    }
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);

    // The load's messages and errors come first, one line each, then the keys' errors.
    // The system's PNG library writes its own note about a damaged file straight to
    // standard error; the program itself says nothing about a picture it cannot read.
    const QByteArray standardError = program.readAllStandardError();
    // Not one control byte of the skin's texts reaches the terminal as itself.
    for (const char byte : standardError)
        QVERIFY2(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20, qPrintable(QString::number(byte)));
    QStringList lines = QString::fromUtf8(standardError).split('\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("libpng ")); });
    const QStringList expected = messages + errors;
    QVERIFY2(lines.size() >= expected.size(), qPrintable(lines.join('\n').left(2000)));
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(lines.at(i) == ConsoleDialogs::ConsoleLine(expected.at(i)), qPrintable(lines.at(i).left(200)));
    if (state == "not loaded") {
        QCOMPARE(program.exitCode(), 1);
        return;
    }
    if (state == "no skin file") {
        QCOMPARE(lines, expected);
        QCOMPARE(program.exitCode(), 2);
        QVERIFY(!QFileInfo::exists(picture));
        return;
    }
    QStringList distinct = lines.mid(expected.size());
    distinct.removeDuplicates();
    QCOMPARE(distinct, keyErrors);
    QCOMPARE(program.exitCode(), lines.size() > messages.size() ? 1 : 0);

    // The screen area is written whatever the skin did.
    const QImage written(picture);
    QCOMPARE(written.size(), state == "small" ? QSize(128, 149) : QSize(176, 205));
}

void TstBrokenSkins::throughTheWindow_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("50 MB Info.txt line") << "50 MB Info.txt line";
    QTest::newRow("50 MB caption file") << "50 MB caption file";
    QTest::newRow("50 MB colour line") << "50 MB colour line";
}

// The whole main window, status bar and soft keys included, drawn without a display.
void TstBrokenSkins::throughTheWindow()
{
    QFETCH(QString, fault);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    MakeBrokenSkin(folder.path(), fault, -1, QByteArray());
    if (QTest::currentTestFailed())
        return;

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
    program.setProcessEnvironment(environment);
#ifndef LSP_UNDER_ASAN
    program.setChildProcessModifier([] {
        const rlimit limit{kProgramAddressSpace, kProgramAddressSpace};
        setrlimit(RLIMIT_AS, &limit);
    });
#endif
    const QString picture = folder.path() + QStringLiteral("/window.png");
    program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lspreview"),
                  {QStringLiteral("--render"), picture, QStringLiteral("--window"), folder.path() + '/' + kSkinName});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    if (!program.waitForFinished(kCaseSeconds * 1000)) {
        program.kill();
        program.waitForFinished();
        QFAIL("the program did not end in time");
    }
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY(!QImage(picture).isNull());
}

// Without a window no one can choose another skin: a skin that is gone by the time it is
// loaded (removed while --shots runs) fails the load instead of asking for ever.
void TstBrokenSkins::vanishedSkinEndsTheLoad()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.path() + QStringLiteral("/gone.lss");
    ConsoleDialogs dialogs(path);
    Preview preview(QCoreApplication::applicationDirPath() + QLatin1Char('/'), dialogs);
    preview.setSkinFilePath(path);
    QVERIFY(!RunReported(dialogs, [&] { preview.LoadSkin(); }));
    QCOMPARE(dialogs.errors, 1);
    QVERIFY(!preview.hasSkin());
}

void TstBrokenSkins::consoleLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("escape sequence and bell")
        << QStringLiteral("'$\x1b[2J\x07' is") << QStringLiteral("'$\\x1b[2J\\x07' is");
    QTest::newRow("line breaks") << QStringLiteral("a\r\nb\nc") << QStringLiteral("a  b c");
    QTest::newRow("tab and NUL") << QString::fromLatin1("a\tb\0c", 5) << QStringLiteral("a\\x09b\\x00c");
    QTest::newRow("DEL and C1 introducer") << QStringLiteral("a\x7f\u009b") << QStringLiteral("a\\x7f\\x9b");
    QTest::newRow("Cyrillic stays") << QStringLiteral("Не найден") << QStringLiteral("Не найден");
}

void TstBrokenSkins::consoleLines()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(ConsoleDialogs::ConsoleLine(text), line);
}

// A file is read whole up to the limit whatever size it tells: the kernel's files tell
// none, and a file may grow between the size and the read.
void TstBrokenSkins::wholeFilesUpToTheLimit_data()
{
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("read");
    QTest::newRow("empty") << qsizetype(0) << qint64(10) << true;
    QTest::newRow("one under the limit") << qsizetype(9) << qint64(10) << true;
    QTest::newRow("at the limit") << qsizetype(10) << qint64(10) << true;
    QTest::newRow("one over the limit") << qsizetype(11) << qint64(10) << false;
    QTest::newRow("large, at the limit") << qsizetype(300000) << qint64(300000) << true;
}

void TstBrokenSkins::wholeFilesUpToTheLimit()
{
    QFETCH(qsizetype, size);
    QFETCH(qint64, limit);
    QFETCH(bool, read);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("file"));
    QByteArray bytes(size, 'x');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7);
    Write(path, bytes);
    const FileBytes file = ReadRegularFile(path, limit);
    QCOMPARE(file.status, read ? FileBytes::Read : FileBytes::TooLarge);
    if (read)
        QCOMPARE(file.bytes, bytes);

    // a file of the kernel's that tells the size 0
    const FileBytes status = ReadRegularFile(QStringLiteral("/proc/self/status"), 1 << 20);
    QCOMPARE(status.status, FileBytes::Read);
    QVERIFY(status.bytes.size() > 100);
    QVERIFY(status.bytes.endsWith('\n'));
}

// The confining folder is taken as what its name names at each read: a link to the skin
// folder turned to another folder confines to that one, and the first folder's files
// then lie outside it.
void TstBrokenSkins::confinementFollowsTheFolderName()
{
    QTemporaryDir root;
    const QString first = root.filePath(QStringLiteral("first"));
    const QString second = root.filePath(QStringLiteral("second"));
    const QString skin = root.filePath(QStringLiteral("skin"));
    QVERIFY(QDir().mkpath(first));
    QVERIFY(QDir().mkpath(second));
    Write(first + QStringLiteral("/ic_bg.png"), "first");
    Write(second + QStringLiteral("/ic_bg.png"), "second");
    QVERIFY(QFile::link(first, skin));
    const QString within = skin + QLatin1Char('/');
    QCOMPARE(ReadRegularFile(within + QStringLiteral("ic_bg.png"), 100, within).bytes, QByteArray("first"));
    QCOMPARE(ReadRegularFile(first + QStringLiteral("/ic_bg.png"), 100, within).status, FileBytes::Read);

    QVERIFY(QFile::remove(skin));
    QVERIFY(QFile::link(second, skin));
    QCOMPARE(ReadRegularFile(within + QStringLiteral("ic_bg.png"), 100, within).bytes, QByteArray("second"));
    QCOMPARE(ReadRegularFile(first + QStringLiteral("/ic_bg.png"), 100, within).status, FileBytes::Outside);
    QVERIFY(!LiesInside(first + QStringLiteral("/ic_bg.png"), within));
    QVERIFY(LiesInside(second + QStringLiteral("/ic_bg.png"), within));

    // the same folder renamed, and another made in its place
    QVERIFY(QFile::remove(skin));
    QVERIFY(QDir().rename(first, skin));
    QCOMPARE(ReadRegularFile(within + QStringLiteral("ic_bg.png"), 100, within).bytes, QByteArray("first"));
    QVERIFY(QDir().rename(skin, root.filePath(QStringLiteral("moved"))));
    QVERIFY(QDir().mkpath(skin));
    QCOMPARE(ReadRegularFile(root.filePath(QStringLiteral("moved/ic_bg.png")), 100, within).status, FileBytes::Outside);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    TstBrokenSkins test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_brokenskins.moc"
