#include "otheruser.h"
#include "problemline.h"
#include "programrun.h"
#include "sheets/galleryentry.h"
#include "sheets/gallerypage.h"
#include "sheets/gallerypartreader.h"
#include "sheets/galleryrenderer.h"
#include "sheets/galleryskins.h"
#include "skin/filenamebytes.h"
#include "skin/lsperror.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <climits>

#include <sys/stat.h>
#include <unistd.h>

using namespace lsp;

// A gallery of a small generated corpus with a broken and a hanging skin, its parts and
// their merge, parts that cannot be read or lead elsewhere, skins in folders with hostile
// names, and the renderer on many threads at once (the test that the ThreadSanitizer
// build runs for data races).
class TstGallery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void galleryWithBrokenAndHangingSkins();
    void whatCannotBeReadIsARow();
    void jobsBoundedByTheCores();
    void waitingIsNotWork();
    void shardsMerged();
    void partsReadInAnyPieces_data();
    void partsReadInAnyPieces();
    void unreadablePartsLeftOut_data();
    void unreadablePartsLeftOut();
    void mergeIntoNewFolder();
    void foldersOutsideAPartNotLinked_data();
    void foldersOutsideAPartNotLinked();
    void problemCountsAtTheLimit();
    void hostileNamesInGalleryFiles();
    void renderersOnThreads();

private:
    QTemporaryDir m_work;
    QString m_corpus;
};

namespace {

constexpr int kCorpusSkins = 6;

// The limit after which the hanging skin is given up: a skin takes a few milliseconds,
// but many times that in a sanitizer build on a busy machine.
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr int kLimitSeconds = 60;
#else
constexpr int kLimitSeconds = 3;
#endif

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void copyFolder(const QString &from, const QString &to)
{
    QVERIFY(QDir().mkpath(to));
    for (const QString &name : QDir(from).entryList(QDir::Files))
        QVERIFY(QFile::copy(from + '/' + name, to + '/' + name));
}

QList<GalleryEntry> entriesOf(const QString &folder, const QString &dataFile = QStringLiteral("gallery.json"))
{
    return GalleryEntriesFromJson(readAll(folder + '/' + dataFile));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A row as a gallery writes it, for a skin that needs no rendering.
GalleryEntry row(const QString &name, const QString &folder)
{
    GalleryEntry entry;
    entry.skinPath = QStringLiteral("/skins/") + name + QStringLiteral("/skin.lss");
    entry.relativePath = name + QStringLiteral("/skin.lss");
    entry.folder = folder;
    entry.name = name;
    entry.version = QStringLiteral("1.0");
    entry.author = QStringLiteral("Someone");
    entry.screens = {QStringLiteral("browser"), QStringLiteral("options")};
    entry.warnings = 1;
    entry.messages = {QStringLiteral("/skins/") + name + QStringLiteral("/skin.lss:3: warning: something")};
    return entry;
}

// The rows of a page, each from "<tr" to "</tr>".
QStringList pageRows(const QString &page)
{
    QStringList rows;
    for (qsizetype at = page.indexOf(QLatin1String("<tr ")); at >= 0; at = page.indexOf(QLatin1String("<tr "), at + 1))
        rows << page.mid(at, page.indexOf(QLatin1String("</tr>"), at) - at);
    return rows;
}

} // namespace

void TstGallery::initTestCase()
{
    m_corpus = m_work.filePath(QStringLiteral("corpus"));
    QProcess maker;
    maker.start(QStringLiteral(LSP_SKINCORPUS),
                {QStringLiteral(LSP_SOURCE_DIR "/examples"), m_corpus, QString::number(kCorpusSkins)});
    QVERIFY(maker.waitForFinished(120000));
    QCOMPARE(maker.exitCode(), 0);
    QCOMPARE(FindGallerySkins({m_corpus}).size(), kCorpusSkins);
}

void TstGallery::galleryWithBrokenAndHangingSkins()
{
    const QString root = m_work.filePath(QStringLiteral("risky"));
    copyFolder(m_corpus + QStringLiteral("/skin-0000"), root + QStringLiteral("/good"));
    // a line that does not convert stops the load
    copyFolder(m_corpus + QStringLiteral("/skin-0001"), root + QStringLiteral("/broken"));
    QFile config(root + QStringLiteral("/broken/skin-0001.lss"));
    QVERIFY(config.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = config.readAll().split('\n');
    config.close();
    lines[4] = "12G;3\r";
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write(lines.join('\n'));
    config.close();
    // a skin on which its worker stalls, as one that hung the renderer would
    copyFolder(m_corpus + QStringLiteral("/skin-0002"), root + QStringLiteral("/hanging"));
    qputenv("LSP_GALLERY_STALL", "/hanging/");

    const QString out = m_work.filePath(QStringLiteral("risky-gallery"));
    const ProgramRun run = RunProgram({QStringLiteral("--gallery"), out, QStringLiteral("--jobs"), QStringLiteral("2"),
                                       QStringLiteral("--timeout"), QString::number(kLimitSeconds), root});
    qunsetenv("LSP_GALLERY_STALL");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromLocal8Bit(run.out).trimmed(), QDir::toNativeSeparators(out + QStringLiteral("/index.html")));

    const QStringList failures =
        QString::fromUtf8(readAll(out + QStringLiteral("/failures.txt"))).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(failures,
             QStringList({root + QStringLiteral("/broken/skin-0001.lss\t'12G' is not a valid integer value"),
                          root + QStringLiteral("/hanging/skin-0002.lss\tTook longer than %1 s").arg(kLimitSeconds)}));

    const QList<GalleryEntry> entries = entriesOf(out);
    QCOMPARE(entries.size(), 3);
    const GalleryEntry &good = entries.at(1);
    QCOMPARE(good.relativePath, QStringLiteral("good/skin-0000.lss"));
    QVERIFY(!good.failed());
    QCOMPARE(good.name, QStringLiteral("Corpus 0"));
    QCOMPARE(good.screens.size(), 5);
    for (const QString &screen : good.screens) {
        const QImage one(out + '/' + good.folder + '/' + screen + QStringLiteral(".png"));
        const QImage two(out + '/' + good.folder + '/' + screen + QStringLiteral("@2x.png"));
        QCOMPARE(two.size(), one.size() * 2);
        QCOMPARE(two.pixel(7, 9), one.pixel(3, 4));
    }

    // the load of the broken skin stopped before any screen was chosen: each place of the
    // tour that shows none is written under a name of its own (the red key still leads
    // to the background screen)
    const GalleryEntry &broken = entries.at(0);
    QCOMPARE(broken.screens,
             QStringList({QStringLiteral("screen1"), QStringLiteral("screen2"), QStringLiteral("screen3"),
                          QStringLiteral("screen4"), QStringLiteral("background")}));
    for (const QString &screen : broken.screens)
        QVERIFY(QFileInfo::exists(out + '/' + broken.folder + '/' + screen + QStringLiteral("@2x.png")));

    const QString page = QString::fromUtf8(readAll(out + QStringLiteral("/index.html")));
    QCOMPARE(page.count(QStringLiteral("<tr class=\"failed\"")), 2);
    // the broken skin shows what its load drew before it stopped; the hanging one nothing
    QCOMPARE(page.count(QStringLiteral("srcset=\"")), 10);
    // the picture of `src` is the one for 1x
    QVERIFY(page.contains(QStringLiteral("src=\"%1/browser.png\" srcset=\"%1/browser@2x.png 2x\"").arg(good.folder)));
    QVERIFY(page.contains(QStringLiteral("Took longer than %1 s").arg(kLimitSeconds)));
}

// A gallery of strangers' skins shows what it could not read as failed rows, and renders
// a skin under a folder named in another encoding as any other.
void TstGallery::whatCannotBeReadIsARow()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString root = work.filePath(QStringLiteral("hostile"));
    copyFolder(m_corpus + QStringLiteral("/skin-0000"), root + QStringLiteral("/plain"));
    // "Белый" as Windows-1251 writes it
    const QByteArray named = QFile::encodeName(root) + "/\xc1\xe5\xeb\xfb\xe9";
    QCOMPARE(::rename(QFile::encodeName(root + QStringLiteral("/plain")).constData(), named.constData()), 0);
    QCOMPARE(::mkfifo(QFile::encodeName(root + QStringLiteral("/fifo.lss")).constData(), 0600), 0);
    QVERIFY(QFile::link(root + QStringLiteral("/gone.lss"), root + QStringLiteral("/nowhere.lss")));
    copyFolder(m_corpus + QStringLiteral("/skin-0001"), root + QStringLiteral("/locked"));
    otheruser::HandOver(work.path());
    QVERIFY(QFile::setPermissions(root + QStringLiteral("/locked"), QFileDevice::Permissions()));

    const QString out = work.filePath(QStringLiteral("gallery"));
    const ProgramRun run = RunProgram(
        {QStringLiteral("--gallery"), out, QStringLiteral("--timeout"), QString::number(kLimitSeconds * 10), root}, 300,
        [] {
            if (::geteuid() == 0 && (::setgid(otheruser::kNobody) != 0 || ::setuid(otheruser::kNobody) != 0))
                ::_exit(99);
        });
    // QTemporaryDir removes only what Qt can name
    ::rename(named.constData(), QFile::encodeName(root + QStringLiteral("/plain")).constData());
    QFile::setPermissions(root + QStringLiteral("/locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(run.exitCode, 1);

    const QStringList failures =
        QString::fromUtf8(readAll(out + QStringLiteral("/failures.txt"))).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(
        failures,
        QStringList(
            {root + QStringLiteral("/fifo.lss\tCannot read %1/fifo.lss: it is a FIFO, not a regular file").arg(root),
             root + QStringLiteral("/locked\tCannot read the folder %1/locked: Permission denied").arg(root),
             root + QStringLiteral("/nowhere.lss\tCannot read %1/nowhere.lss: it is a link that leads "
                                   "nowhere")
                        .arg(root)}));
    const QList<GalleryEntry> entries = entriesOf(out);
    QCOMPARE(entries.size(), 4);
    const GalleryEntry &odd = entries.at(3);
    QCOMPARE(odd.relativePath, QStringLiteral("\\xc1\\xe5\\xeb\\xfb\\xe9/skin-0000.lss"));
    QVERIFY2(!odd.failed(), qPrintable(odd.failure));
    QCOMPARE(odd.name, QStringLiteral("Corpus 0"));
    QCOMPARE(odd.screens.size(), 5);
    for (const QString &screen : odd.screens)
        QVERIFY(!QImage(out + '/' + odd.folder + '/' + screen + QStringLiteral(".png")).isNull());
}

// More renderers than a few a core only wait for one, each holding its memory: the jobs
// asked for are bounded, and said so.
void TstGallery::jobsBoundedByTheCores()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString out = work.filePath(QStringLiteral("gallery"));
    const ProgramRun run =
        RunProgram({QStringLiteral("--gallery"), out, QStringLiteral("--jobs"), QStringLiteral("256"),
                    QStringLiteral("--timeout"), QString::number(kLimitSeconds * 10), m_corpus});
    QCOMPARE(run.exitCode, 0);
    const int bound = 4 * std::max(1, QThread::idealThreadCount());
    QCOMPARE(QString::fromUtf8(run.err).section('\n', 0, 0),
             QStringLiteral("--jobs 256 is more than four renderers a core: %1 run at once").arg(bound));
    QCOMPARE(entriesOf(out).size(), kCorpusSkins);
}

// The limit is on a renderer's work: one that waits for ever (a read that never returns)
// is ended only by the clock, many times the limit later.
void TstGallery::waitingIsNotWork()
{
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString root = work.filePath(QStringLiteral("waiting"));
    copyFolder(m_corpus + QStringLiteral("/skin-0003"), root + QStringLiteral("/blocked"));
    const QString out = work.filePath(QStringLiteral("gallery"));
    qputenv("LSP_GALLERY_WAIT", "/blocked/");
    // a worker's start-up is work for its first skin, and takes longer in a sanitizer build
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
    const int limit = 3;
#else
    const int limit = 1;
#endif
    const ProgramRun run =
        RunProgram({QStringLiteral("--gallery"), out, QStringLiteral("--timeout"), QString::number(limit), root});
    qunsetenv("LSP_GALLERY_WAIT");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromUtf8(readAll(out + QStringLiteral("/failures.txt"))),
             root + QStringLiteral("/blocked/skin-0003.lss\tStill not done after %1 s\n").arg(limit * 10));
}

void TstGallery::shardsMerged()
{
    const QString parts = m_work.filePath(QStringLiteral("parts"));
    QList<GalleryEntry> joined;
    for (const QString &part : {QStringLiteral("1/2"), QStringLiteral("2/2")}) {
        const ProgramRun run =
            RunProgram({QStringLiteral("--gallery"), parts + '/' + part.left(1), QStringLiteral("--shard"), part,
                        QStringLiteral("--timeout"), QString::number(kLimitSeconds * 10), m_corpus});
        QCOMPARE(run.exitCode, 0);
        joined += entriesOf(parts + '/' + part.left(1), QStringLiteral("gallery-%1-of-2.json").arg(part.left(1)));
    }
    // each skin in exactly one part
    QStringList folders;
    for (const GalleryEntry &entry : joined)
        folders << entry.folder;
    folders.sort();
    QStringList all;
    for (const GallerySkin &skin : FindGallerySkins({m_corpus}))
        all << skin.folder;
    all.sort();
    QCOMPARE(folders, all);

    const QString merged = parts + QStringLiteral("/all");
    QVERIFY(QDir().mkpath(merged));
    QCOMPARE(RunProgram({QStringLiteral("--merge"), merged, parts + QStringLiteral("/1"), parts + QStringLiteral("/2")})
                 .exitCode,
             0);
    const QString page = QString::fromUtf8(readAll(merged + QStringLiteral("/index.html")));
    QCOMPARE(page.count(QStringLiteral("<tr ")), kCorpusSkins);
    // the rows link to the parts' folders, relative to the joined page
    QVERIFY(page.contains(QStringLiteral("href=\"../1/%1/\"").arg(joined.at(0).folder)));
    QCOMPARE(RunProgram({QStringLiteral("--merge"), m_work.filePath(QStringLiteral("nothing"))}).exitCode, 2);
}

void TstGallery::partsReadInAnyPieces_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");

    GalleryEntry odd = row(QStringLiteral("Ünïcode \"quoted\""), QStringLiteral("odd"));
    odd.skinPath = QStringLiteral("/skins/esc\x1b]0;x\x07/tab\there\\/skin.lss");
    odd.screens = {QStringLiteral("browser")};
    odd.messages.clear();
    odd.failure = QStringLiteral("The renderer crashed");
    const QList<GalleryEntry> rows = {row(QStringLiteral("Alpha"), QStringLiteral("alpha-1")), odd,
                                      row(QStringLiteral("Beta"), QStringLiteral("beta-2"))};
    QTest::newRow("as a gallery writes it") << GalleryEntriesToJson(rows) << QString();
    QTest::newRow("compact, after a byte order mark")
        << QByteArray("\xef\xbb\xbf") +
               QJsonDocument::fromJson(GalleryEntriesToJson(rows)).toJson(QJsonDocument::Compact)
        << QString();
    QTest::newRow("an empty list") << QByteArray(" [ ]\n") << QString();
    QTest::newRow("cut inside a text") << GalleryEntriesToJson(rows).left(300)
                                       << QStringLiteral("it ends inside its list of rows: the file is cut short");
    QTest::newRow("a comma before the end")
        << QByteArray("[{}, ]") << QStringLiteral("row 1 is not a gallery row: \"skin\" is missing or not a text");
    QTest::newRow("a bracket that closes nothing open")
        << QByteArray("[{\"skin\": [}]")
        << QStringLiteral("not valid JSON at byte 11: a bracket closes what it did not open");
}

// A data file read whole or in pieces of any size gives the same rows, or the same fault.
void TstGallery::partsReadInAnyPieces()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    for (const qsizetype piece : {json.size(), qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(100)}) {
        GalleryPartReader reader;
        QList<GalleryEntry> rows;
        try {
            for (qsizetype at = 0; at < json.size(); at += piece)
                reader.read(QByteArrayView(json).sliced(at, std::min(piece, json.size() - at)), rows);
            reader.finish();
            QVERIFY2(error.isEmpty(), qPrintable(error));
        } catch (const Error &e) {
            QCOMPARE(e.message(), error);
            continue;
        }
        const QJsonArray written = QJsonDocument::fromJson(json.startsWith('\xef') ? json.mid(3) : json).array();
        QCOMPARE(rows.size(), written.size());
        for (qsizetype i = 0; i < rows.size(); ++i)
            QCOMPARE(rows.at(i).toJson(), written.at(i).toObject());
    }
}

void TstGallery::unreadablePartsLeftOut_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // whether the part is named by its folder rather than by its data file
    QTest::addColumn<bool>("folderNamed");

    const QString notRegular = QStringLiteral("it is not a regular file");
    QTest::newRow("a link to /dev/zero") << "a link to /dev/zero" << notRegular << false;
    QTest::newRow("a FIFO") << "a FIFO" << notRegular << false;
    QTest::newRow("larger than any part")
        << "larger than any part" << QStringLiteral("it is larger than 2 GB, more than any gallery writes") << false;
    QTest::newRow("not JSON") << "[{\"skin\": x}]" << QStringLiteral("not valid JSON at byte 10: illegal number")
                              << false;
    QTest::newRow("cut short") << "cut short"
                               << QStringLiteral("it ends inside its list of rows: the file is cut short") << false;
    QTest::newRow("empty") << "" << QStringLiteral("it is empty") << false;
    QTest::newRow("null") << "null" << QStringLiteral("it holds null, not a list of gallery rows") << false;
    QTest::newRow("an object") << "{\"rows\": []}"
                               << QStringLiteral("it holds a JSON object, not a list of gallery rows") << false;
    QTest::newRow("a list of numbers") << "[1, 2]" << QStringLiteral("row 1 is not a gallery row (a JSON object)")
                                       << false;
    QTest::newRow("a row of another shape")
        << "[{\"name\": \"x\"}]" << QStringLiteral("row 1 is not a gallery row: \"skin\" is missing or not a text")
        << false;
    QTest::newRow("a count below zero")
        << "a count below zero"
        << QStringLiteral(
               "row 2 is not a gallery row: \"errors\" is missing or not a whole number from 0 to 2147483647")
        << false;
    QTest::newRow("nested too deep") << "nested too deep" << QStringLiteral("row 1 is nested deeper than 16 levels")
                                     << false;
    QTest::newRow("more after the list") << "[]x"
                                         << QStringLiteral("not valid JSON at byte 2: more follows the end of the list")
                                         << false;
    QTest::newRow("a missing folder") << "a missing folder" << QStringLiteral("the folder does not exist") << true;
    QTest::newRow("a folder without data")
        << "a folder without data" << QStringLiteral("it holds no gallery data (gallery.json or gallery-K-of-N.json)")
        << true;
    QTest::newRow("a file for a folder") << "a file for a folder" << QStringLiteral("it is not a folder") << true;
}

// A part that cannot be read whole is told on standard error and at the top of the page
// and in failures.txt, the exit status is 1, and the page holds the other parts' rows.
void TstGallery::unreadablePartsLeftOut()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QFETCH(bool, folderNamed);
    const QString base = m_work.filePath(QStringLiteral("unreadable-%1").arg(QTest::currentDataTag()));
    const QString good = base + QStringLiteral("/good");
    const QByteArray goodJson = GalleryEntriesToJson({row(QStringLiteral("Alpha"), QStringLiteral("alpha-1")),
                                                      row(QStringLiteral("Beta"), QStringLiteral("beta-2"))});
    writeFile(good + QStringLiteral("/gallery-1-of-2.json"), goodJson);
    const QString bad = base + QStringLiteral("/bad");
    const QString data = bad + QStringLiteral("/gallery-2-of-2.json");
    QVERIFY(QDir().mkpath(bad));
    if (fault == "a link to /dev/zero") {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), data));
    } else if (fault == "a FIFO") {
        QCOMPARE(mkfifo(QFile::encodeName(data).constData(), 0600), 0);
    } else if (fault == "larger than any part") {
        // sparse: the size alone refuses it
        QFile file(data);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(GalleryPage::MaxPartBytes + 1));
    } else if (fault == "cut short") {
        writeFile(data, goodJson.left(goodJson.size() / 2));
    } else if (fault == "a count below zero") {
        QJsonArray rows = QJsonDocument::fromJson(goodJson).array();
        QJsonObject second = rows.at(1).toObject();
        second.insert(QStringLiteral("errors"), -1);
        rows.replace(1, second);
        writeFile(data, QJsonDocument(rows).toJson());
    } else if (fault == "nested too deep") {
        writeFile(data, "[{\"skin\": " + QByteArray(100000, '['));
    } else if (fault == "a missing folder") {
        QVERIFY(QDir(bad).removeRecursively());
    } else if (fault == "a folder without data") {
        writeFile(bad + QStringLiteral("/index.html"), "<html></html>");
    } else if (fault == "a file for a folder") {
        QVERIFY(QDir(bad).removeRecursively());
        writeFile(bad, "not a folder");
    } else {
        writeFile(data, fault.toUtf8());
    }

    const QString out = base + QStringLiteral("/out");
    const ProgramRun run = RunProgram({QStringLiteral("--merge"), out, good, bad});
    const QString part = folderNamed ? bad : data;
    QCOMPARE(QString::fromLocal8Bit(run.err), QStringLiteral("Cannot merge %1: %2\n").arg(part, reason));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(QString::fromLocal8Bit(run.out).trimmed(), out + QStringLiteral("/index.html"));
    const QString page = QString::fromUtf8(readAll(out + QStringLiteral("/index.html")));
    QCOMPARE(pageRows(page).size(), 2);
    QVERIFY(page.contains(QStringLiteral("<li>%1</li>").arg((part + QStringLiteral(": ") + reason).toHtmlEscaped())));
    QCOMPARE(QString::fromUtf8(readAll(out + QStringLiteral("/failures.txt"))), part + '\t' + reason + '\n');
}

// The output folder of a merge is made with its parents, as the one of a gallery is.
void TstGallery::mergeIntoNewFolder()
{
    const QString base = m_work.filePath(QStringLiteral("new-folder"));
    writeFile(base + QStringLiteral("/part/gallery.json"),
              GalleryEntriesToJson({row(QStringLiteral("Alpha"), QStringLiteral("alpha-1"))}));
    const QString out = base + QStringLiteral("/merged/into/here");
    const ProgramRun run = RunProgram({QStringLiteral("--merge"), out, base + QStringLiteral("/part")});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const QString page = QString::fromUtf8(readAll(out + QStringLiteral("/index.html")));
    QVERIFY(page.contains(QStringLiteral("href=\"../../../part/alpha-1/\"")));
    QVERIFY(QFileInfo::exists(out + QStringLiteral("/failures.txt")));
}

void TstGallery::foldersOutsideAPartNotLinked_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("linked");
    const QString browser = QStringLiteral("browser");
    QTest::newRow("below the part") << QStringLiteral("sub/skin-1") << browser << true;
    QTest::newRow("up and out") << QStringLiteral("../../etc/passwd") << browser << false;
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << browser << false;
    QTest::newRow("down, then out") << QStringLiteral("a/../../etc") << browser << false;
    QTest::newRow("the part itself") << QStringLiteral(".") << browser << false;
    QTest::newRow("empty") << QString() << browser << false;
    QTest::newRow("a screen that climbs out")
        << QStringLiteral("skin-1") << QStringLiteral("../../../etc/passwd") << true;
}

// A part names its rows' folders: only folders below the part's own become links (and
// pictures), so that a part cannot make the page lead anywhere else on the reader's disk.
void TstGallery::foldersOutsideAPartNotLinked()
{
    QFETCH(QString, folder);
    QFETCH(QString, screen);
    QFETCH(bool, linked);
    const QString base = m_work.filePath(QStringLiteral("outside-%1").arg(QTest::currentDataTag()));
    GalleryEntry entry = row(QStringLiteral("Alpha"), folder);
    entry.screens = {QStringLiteral("options"), screen};
    writeFile(base + QStringLiteral("/part/gallery.json"), GalleryEntriesToJson({entry}));
    const QString out = base + QStringLiteral("/out");
    QCOMPARE(RunProgram({QStringLiteral("--merge"), out, base + QStringLiteral("/part")}).exitCode, 0);

    const QStringList rows = pageRows(QString::fromUtf8(readAll(out + QStringLiteral("/index.html"))));
    QCOMPARE(rows.size(), 1);
    const QString &shown = rows.constFirst();
    // nothing on the row leads out of the part
    QVERIFY2(!shown.contains(QLatin1String("etc")) ||
                 !shown.contains(QRegularExpression(QStringLiteral("(href|src|srcset)=\"[^\"]*etc"))),
             qPrintable(shown));
    if (!linked) {
        QVERIFY2(!shown.contains(QLatin1String("href=")) && !shown.contains(QLatin1String("<img")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("<div class=\"path\">%1</div>").arg(folder.toHtmlEscaped())));
        return;
    }
    QVERIFY(shown.contains(QStringLiteral("href=\"../part/%1/\"").arg(folder)));
    QVERIFY(shown.contains(QStringLiteral("src=\"../part/%1/options.png\"").arg(folder)));
    QCOMPARE(shown.count(QLatin1String("<img")), screen == QLatin1String("browser") ? 2 : 1);
    if (screen != QLatin1String("browser"))
        QVERIFY(shown.contains(screen.toHtmlEscaped()));
}

// Counts at the largest int add up without overflowing, and a failed row still sorts above.
void TstGallery::problemCountsAtTheLimit()
{
    const QString base = m_work.filePath(QStringLiteral("counts"));
    GalleryEntry most = row(QStringLiteral("Most"), QStringLiteral("most"));
    most.errors = INT_MAX;
    most.warnings = INT_MAX;
    GalleryEntry failed = most;
    failed.name = QStringLiteral("Failed");
    failed.folder = QStringLiteral("failed");
    failed.failure = QStringLiteral("The renderer crashed");
    writeFile(base + QStringLiteral("/part/gallery.json"), GalleryEntriesToJson({most, failed}));
    const QString out = base + QStringLiteral("/out");
    const ProgramRun run = RunProgram({QStringLiteral("--merge"), out, base + QStringLiteral("/part")});
    QCOMPARE(run.exitCode, 1);
    const QString page = QString::fromUtf8(readAll(out + QStringLiteral("/index.html")));
    QVERIFY(page.contains(QStringLiteral("data-name=\"most\" data-problems=\"4294967294\"")));
    QVERIFY(page.contains(QStringLiteral("data-name=\"failed\" data-problems=\"8589934590\"")));
    QCOMPARE(page.count(QStringLiteral("errors: 2147483647, warnings: 2147483647")), 2);
}

// Skins in folders whose names hold line breaks, tabs, separators, terminal escapes and
// bytes that are no UTF-8: every line of failures.txt and of the skins' problems.txt reads
// back to the exact bytes of the path.
void TstGallery::hostileNamesInGalleryFiles()
{
    const QString root = m_work.filePath(QStringLiteral("hostile"));
    const QList<QByteArray> names = {"new\nline",      "tab\there",           "a:12: error: x",
                                     "back\\slash\\t", "esc\x1b]0;owned\x07", "odd \xc1\xe5\xeb\xfb\xe9"};
    // the skins' paths by the names that the gallery's data file shows
    QMap<QString, QByteArray> skins;
    QList<QPair<QByteArray, QByteArray>> renamed;
    for (int i = 0; i < names.size(); ++i) {
        const QString corpusSkin = QStringLiteral("skin-%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString plain = root + QStringLiteral("/plain-%1").arg(i);
        copyFolder(m_corpus + '/' + corpusSkin, plain);
        // a line that does not convert stops the load: the skin fails
        const QString config = plain + '/' + corpusSkin + QStringLiteral(".lss");
        QList<QByteArray> lines = readAll(config).split('\n');
        lines[4] = "12G;3\r";
        writeFile(config, lines.join('\n'));
        // renamed byte by byte: a name that is no UTF-8 has no QString
        const QByteArray folder = QFile::encodeName(root) + '/' + names.at(i);
        QCOMPARE(::rename(QFile::encodeName(plain).constData(), folder.constData()), 0);
        renamed.append({folder, QFile::encodeName(plain)});
        const QByteArray skin = folder + '/' + QFile::encodeName(corpusSkin) + ".lss";
        skins.insert(ShownFileName(DecodeFileName(skin)), skin);
    }
    const QString out = m_work.filePath(QStringLiteral("hostile-gallery"));
    const ProgramRun run = RunProgram(
        {QStringLiteral("--gallery"), out, QStringLiteral("--timeout"), QString::number(kLimitSeconds * 10), root});
    // QTemporaryDir removes only what Qt can name
    for (const auto &[folder, plain] : renamed)
        ::rename(folder.constData(), plain.constData());
    QCOMPARE(run.exitCode, 1);

    QList<QByteArray> failed;
    const QByteArray failures = readAll(out + QStringLiteral("/failures.txt"));
    for (const QString &line : QString::fromUtf8(failures).split('\n', Qt::SkipEmptyParts)) {
        const std::optional<problemline::Failure> failure = problemline::ParseFailure(line);
        QVERIFY2(failure, qPrintable(line));
        failed << failure->path;
    }
    std::sort(failed.begin(), failed.end());
    QList<QByteArray> expected = skins.values();
    std::sort(expected.begin(), expected.end());
    QCOMPARE(failed, expected);

    const QList<GalleryEntry> entries = entriesOf(out);
    QCOMPARE(entries.size(), names.size());
    for (const GalleryEntry &entry : entries) {
        QVERIFY2(skins.contains(entry.skinPath), qPrintable(entry.skinPath));
        const QStringList lines = QString::fromUtf8(readAll(out + '/' + entry.folder + QStringLiteral("/problems.txt")))
                                      .split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), entry.messages.size());
        bool configNamed = false;
        for (const QString &line : lines) {
            const std::optional<problemline::Problem> problem = problemline::ParseProblem(line);
            QVERIFY2(problem, qPrintable(line));
            configNamed = configNamed || (problem->path == skins.value(entry.skinPath) && problem->line == 5 &&
                                          problem->severity == QLatin1String("error"));
        }
        QVERIFY2(configNamed, qPrintable(lines.join('\n')));
    }
}

void TstGallery::renderersOnThreads()
{
    const QList<GallerySkin> skins = FindGallerySkins({m_corpus});
    const QString programFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const GalleryRenderer alone(programFolder, m_work.filePath(QStringLiteral("alone")), Qt::gray, Qt::black);
    const GalleryRenderer together(programFolder, m_work.filePath(QStringLiteral("together")), Qt::gray, Qt::black);
    QList<GalleryEntry> expected;
    for (const GallerySkin &skin : skins)
        expected << alone.Render(skin);

    QThreadPool pool;
    pool.setMaxThreadCount(4);
    QList<GalleryEntry> entries(skins.size());
    for (qsizetype i = 0; i < skins.size(); ++i)
        pool.start([&, i] { entries[i] = together.Render(skins.at(i)); });
    QVERIFY(pool.waitForDone(300000));

    for (qsizetype i = 0; i < skins.size(); ++i) {
        QCOMPARE(entries.at(i).toJson(), expected.at(i).toJson());
        for (const QString &screen : expected.at(i).screens) {
            const QString file = '/' + skins.at(i).folder + '/' + screen + QStringLiteral(".png");
            QCOMPARE(QImage(m_work.filePath(QStringLiteral("together")) + file),
                     QImage(m_work.filePath(QStringLiteral("alone")) + file));
        }
    }
}

QTEST_MAIN(TstGallery)
#include "tst_gallery.moc"
