#include "otheruser.h"
#include "programrun.h"
#include "sheets/galleryentry.h"
#include "sheets/galleryrenderer.h"
#include "sheets/galleryskins.h"
#include "skin/filenamebytes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <sys/stat.h>
#include <unistd.h>

using namespace lsp;

// A gallery of a small generated corpus with a broken and a hanging skin, its parts and
// their merge, and the renderer on many threads at once (the test that the
// ThreadSanitizer build runs for data races).
class TstGallery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void galleryWithBrokenAndHangingSkins();
    void whatCannotBeReadIsARow();
    void jobsBoundedByTheCores();
    void waitingIsNotWork();
    void shardsMerged();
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
    QVERIFY(page.contains(QStringLiteral("srcset=\"%1/browser.png 1x, %1/browser@2x.png 2x\"").arg(good.folder)));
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
