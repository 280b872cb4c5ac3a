#include "archivemaker.h"
#include "fakedialogs.h"
#include "programrun.h"

#include "app/tfrm_main.h"
#include "preview/preview.h"
#include "skin/settingsfile.h"
#include "watch/skinreloader.h"

#include "skin/archivefolder.h"
#include "skin/lsperror.h"
#include "skin/skinarchive.h"
#include "skin/skinpathalias.h"
#include "skin/skinsearch.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace lsp;

namespace {

const QByteArray kSkin = "[Main]\n";

QString errorOf(const QByteArray &bytes)
{
    try {
        SkinArchive::FromBytes(bytes, QStringLiteral("hostile.zip"));
    } catch (const Error &error) {
        return error.message();
    }
    return {};
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString example(const QString &name)
{
    return QStringLiteral(LSP_SOURCE_DIR "/examples/") + name;
}

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

class TestArchives : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        // every run of the program unpacks under here, so what it leaves behind is seen
        m_runTemp = m_temp.path() + QStringLiteral("/tmp");
        QVERIFY(QDir().mkpath(m_runTemp));
    }

    void hostile_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("reason");

        const auto zip = [](const QList<ZipItem> &items) { return MakeZip(items); };
        const auto tar = [](const QList<ArchiveItem> &items) { return MakeArchive(ArchiveKind::Tar, items); };
        QTest::newRow("climbing name") << zip({{"skin/../../evil.lss", kSkin}})
                                       << "its entry skin/../../evil.lss climbs out of the archive";
        QTest::newRow("climbing with backslashes")
            << zip({{"skin\\..\\..\\evil.lss", kSkin}}) << "evil.lss climbs out of the archive";
        QTest::newRow("absolute path") << zip({{"/tmp/evil.lss", kSkin}})
                                       << "its entry /tmp/evil.lss has an absolute path";
        QTest::newRow("drive letter") << zip({{"C:/evil.lss", kSkin}}) << "its entry C:/evil.lss names a drive";
        QTest::newRow("control character") << zip({{"skin/a\nb.lss", kSkin}}) << "has a control character";
        QTest::newRow("symbolic link in a zip")
            << zip({{"skin/skin.lss", kSkin}, {"skin/ic_bg.png", "/etc/passwd", 0, 0120777}})
            << "its entry skin/ic_bg.png is a symbolic link, not a regular file";
        QTest::newRow("symbolic link in a tar")
            << tar({{"skin/skin.lss", kSkin}, {"skin/ic_bg.png", {}, AE_IFLNK, "/etc/passwd"}})
            << "its entry skin/ic_bg.png is a symbolic link, not a regular file";
        QTest::newRow("hard link") << tar({{"skin/skin.lss", kSkin},
                                           {"skin/Info.txt", {}, AE_IFREG, "skin/skin.lss", true}})
                                   << "its entry skin/Info.txt is a link";
        QTest::newRow("device") << tar({{"skin/ic_bg.png", {}, AE_IFCHR}})
                                << "its entry skin/ic_bg.png is a device, not a regular file";
        QTest::newRow("FIFO") << tar({{"skin/ic_bg.png", {}, AE_IFIFO}})
                              << "its entry skin/ic_bg.png is a FIFO, not a regular file";
        QTest::newRow("encrypted entry") << zip({{"skin/skin.lss", QByteArray(20, 'x'), 1}})
                                         << "its entry skin/skin.lss is encrypted";
        QTest::newRow("duplicate name") << zip({{"skin/skin.lss", kSkin}, {"skin/skin.lss", kSkin}})
                                        << "it holds skin/skin.lss twice";
        QTest::newRow("names differing in case")
            << zip({{"skin/ic_bg.png", "a"}, {"skin/IC_BG.png", "b"}})
            << "its entries skin/ic_bg.png and skin/IC_BG.png differ only in letter case, one name on Windows";
        QTest::newRow("folders differing in case")
            << zip({{"Skin/skin.lss", kSkin}, {"skin/ic_bg.png", "b"}})
            << "its entries Skin and skin differ only in letter case, one name on Windows";
        QTest::newRow("file and folder of one name")
            << zip({{"skin", "a"}, {"skin/skin.lss", kSkin}}) << "it holds skin both as a file and as a folder";
        QList<ZipItem> many;
        for (int i = 0; i <= SkinArchive::MaxEntries; ++i)
            many.append({"skin/" + QByteArray::number(i), {}});
        QTest::newRow("too many entries") << zip(many) << "it holds more than 10000 entries, more than any skin";
        QTest::newRow("inflates past the ratio")
            << MakeArchive(ArchiveKind::Zip, {{"skin/skin.lss", kSkin}, {"skin/ic_bg.png", QByteArray(2 << 20, '\0')}})
            << "it inflates more than 100 times its size";
        // incompressible bytes make the archive large enough that only the total bounds it
        QByteArray noise(1 << 20, '\0');
        QRandomGenerator generator(7);
        generator.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        QTest::newRow("inflates past 64 MB")
            << MakeArchive(ArchiveKind::Zip,
                           {{"skin/noise.bin", noise}, {"skin/ic_bg.png", QByteArray(SkinArchive::MaxBytes, '\0')}})
            << "it inflates past 64 MB";
        QTest::newRow("not an archive") << QByteArray("[Main]\nnot an archive\n")
                                        << "it is no archive that can be read";
        QTest::newRow("cut short")
            << zip({{"skin/skin.lss", kSkin}, {"skin/Info.txt", QByteArray(1000, 'a')}}).left(200)
            << "Cannot read hostile.zip: ";
    }

    // Every hostile archive is refused with the reason, naming the archive, and nothing is read.
    void hostile()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QString, reason);
        const QString message = errorOf(archive);
        QVERIFY2(message.startsWith(QStringLiteral("Cannot read hostile.zip: ")), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
    }

    // Listing the names of a compressed tar inflates what it skips: that is bounded as
    // the files are, though no file is kept.
    void namesOnlyBounded()
    {
        QList<ArchiveItem> items;
        for (int i = 0; i < 100; ++i)
            items.append({"skin/" + QByteArray::number(i) + ".png", QByteArray(512 * 1024, '\0')});
        const QByteArray archive = MakeArchive(ArchiveKind::TarGz, items);
        QString message;
        try {
            SkinArchive::FromBytes(archive, QStringLiteral("names.tar.gz"), SkinArchive::Contents::NamesOnly);
        } catch (const Error &error) {
            message = error.message();
        }
        QVERIFY2(message.startsWith(QStringLiteral("Cannot read names.tar.gz: it inflates")), qPrintable(message));
    }

    // A damaged central directory is refused, or the entries are read from their own
    // headers: either way nothing but what was written comes out.
    void damagedCentralDirectory()
    {
        QByteArray archive = MakeZip({{"skin/skin.lss", kSkin}, {"skin/Info.txt", "info"}});
        const qsizetype central = archive.indexOf("PK\x01\x02");
        QVERIFY(central > 0);
        for (qsizetype at = central; at < archive.size() - 22; at += 3)
            archive[at] = char(archive[at] ^ 0x5A);
        try {
            const SkinArchive read = SkinArchive::FromBytes(archive, QStringLiteral("damaged.zip"));
            for (const SkinArchive::Entry &entry : read.entries)
                QVERIFY2(entry.name == QLatin1String("skin/skin.lss") || entry.name == QLatin1String("skin/Info.txt"),
                         qPrintable(entry.name));
        } catch (const Error &error) {
            QVERIFY2(error.message().startsWith(QStringLiteral("Cannot read damaged.zip: ")),
                     qPrintable(error.message()));
        }
    }

    void names_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("decoded");
        const QString skin = QStringLiteral("Скин Ёж/skin.lss");
        QTest::newRow("UTF-8 with its flag") << skin.toUtf8() << 0x800 << skin;
        QTest::newRow("UTF-8 without the flag") << skin.toUtf8() << 0 << skin;
        // С к и н, Ё ж in CP866, as zip tools on Windows write them
        QTest::newRow("CP866") << QByteArray("\x91\xAA\xA8\xAD \xF0\xA6/skin.lss") << 0 << skin;
        QTest::newRow("Windows-1251") << QByteArray("\xD1\xEA\xE8\xED \xA8\xE6/skin.lss") << 0 << skin;
        // я is 0xFF in Windows-1251, no letter in CP866
        QTest::newRow("Windows-1251 by a letter CP866 lacks")
            << QByteArray("\xFF\xEC\xE0/skin.lss") << 0 << QStringLiteral("яма/skin.lss");
        QTest::newRow("backslashes") << QByteArray("skin\\skin.lss") << 0 << QStringLiteral("skin/skin.lss");
        QTest::newRow("dot parts") << QByteArray("./skin//skin.lss") << 0 << QStringLiteral("skin/skin.lss");
    }

    void names()
    {
        QFETCH(QByteArray, name);
        QFETCH(int, flags);
        QFETCH(QString, decoded);
        const SkinArchive archive =
            SkinArchive::FromBytes(MakeZip({{name, kSkin, quint16(flags)}}), QStringLiteral("names.zip"));
        QCOMPARE(archive.skins(), QStringList{decoded});
        QCOMPARE(archive.find(decoded)->bytes, kSkin);
    }

    void formats_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("zip") << int(ArchiveKind::Zip);
        QTest::newRow("tar") << int(ArchiveKind::Tar);
        QTest::newRow("tar.gz") << int(ArchiveKind::TarGz);
    }

    // The files come out as they went in, folders implied, in name order.
    void formats()
    {
        QFETCH(int, kind);
        const QByteArray picture(3000, '\x42');
        const SkinArchive archive = SkinArchive::FromBytes(
            MakeArchive(ArchiveKind(kind),
                        {{"b/skin.lss", kSkin}, {"b/sub/", {}, AE_IFDIR}, {"b/sub/ic_bg.png", picture}}),
            QStringLiteral("formats"));
        QCOMPARE(archive.entries.size(), 2);
        QCOMPARE(archive.entries.at(0).name, QStringLiteral("b/skin.lss"));
        QCOMPARE(archive.entries.at(1).name, QStringLiteral("b/sub/ic_bg.png"));
        QCOMPARE(archive.entries.at(1).bytes, picture);
        const SkinArchive names = SkinArchive::FromBytes(MakeArchive(ArchiveKind(kind), {{"b/skin.lss", kSkin}}),
                                                         QStringLiteral("formats"), SkinArchive::Contents::NamesOnly);
        QCOMPARE(names.skins(), QStringList{QStringLiteral("b/skin.lss")});
        QVERIFY(names.entries.first().bytes.isEmpty());
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("error");
        QTest::newRow("archive of one skin") << "one.zip"
                                             << "one/one.lss"
                                             << "";
        QTest::newRow("inner path") << "two.zip#b/b.lss"
                                    << "b/b.lss"
                                    << "";
        QTest::newRow("inner path through a backslash") << "two.zip#b\\b.lss"
                                                        << "b/b.lss"
                                                        << "";
        QTest::newRow("archive of several skins")
            << "two.zip"
            << ""
            << "two.zip holds 2 skins; name one as " + m_temp.path() + "/two.zip#INNER/PATH.lss: a/a.lss, b/b.lss";
        QTest::newRow("missing inner path") << "two.zip#c/c.lss"
                                            << ""
                                            << "No skin configuration file c/c.lss in";
        QTest::newRow("inner file that is no skin") << "two.zip#b/Info.txt"
                                                    << ""
                                                    << "No skin configuration file";
        QTest::newRow("archive without skins") << "none.zip"
                                               << ""
                                               << "holds no skin configuration file (.lss)";
    }

    void addresses()
    {
        QFETCH(QString, given);
        QFETCH(QString, chosen);
        QFETCH(QString, error);
        QVERIFY(writeFile(m_temp.filePath(QStringLiteral("one.zip")), MakeZip({{"one/one.lss", kSkin}})));
        QVERIFY(writeFile(m_temp.filePath(QStringLiteral("two.zip")),
                          MakeZip({{"a/a.lss", kSkin}, {"b/b.lss", kSkin}, {"b/Info.txt", "i"}})));
        QVERIFY(writeFile(m_temp.filePath(QStringLiteral("none.zip")), MakeZip({{"a/Info.txt", "i"}})));
        const std::optional<ArchiveAddress> address = SplitArchiveAddress(m_temp.filePath(given));
        QVERIFY(address);
        QString message;
        QString got;
        try {
            got = ChooseArchiveSkin(SkinArchive::Read(address->archive), *address);
        } catch (const Error &e) {
            message = e.message();
        }
        QCOMPARE(got, chosen);
        QVERIFY2(error.isEmpty() ? message.isEmpty() : message.contains(error), qPrintable(message));
    }

    // "#" in a folder's name, or after a file that is no archive, is part of the name.
    void hashInPlainNames()
    {
        const QString folder = m_temp.filePath(QStringLiteral("skins#1"));
        QVERIFY(writeFile(folder + QStringLiteral("/a.lss"), kSkin));
        QVERIFY(!SplitArchiveAddress(folder + QStringLiteral("/a.lss")));
        QVERIFY(writeFile(m_temp.filePath(QStringLiteral("plain.zip.txt")), "x"));
        QVERIFY(!SplitArchiveAddress(m_temp.filePath(QStringLiteral("plain.zip.txt#a.lss"))));
    }

    // The private folder holds the files and goes with its owner, leaving the rest of
    // the temporary folder alone; its paths are shown as ARCHIVE#INNER.
    void privateFolder()
    {
        const QString archivePath = m_temp.filePath(QStringLiteral("private.zip"));
        QVERIFY(writeFile(archivePath, MakeZip({{"s/s.lss", kSkin}, {"s/pics/ic_bg.png", "png"}})));
        QString folder;
        {
            const SkinPathAlias alias(archivePath);
            QCOMPARE(alias.error(), QString());
            QCOMPARE(alias.archive(), archivePath);
            QCOMPARE(alias.inner(), QStringLiteral("s/s.lss"));
            folder = alias.path().left(alias.path().size() - QStringLiteral("/s/s.lss").size());
            QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
            QFile picture(folder + QStringLiteral("/s/pics/ic_bg.png"));
            QVERIFY(picture.open(QIODevice::ReadOnly));
            QCOMPARE(picture.readAll(), QByteArray("png"));
            QCOMPARE(alias.shown(QStringLiteral("Cannot load ") + folder + QStringLiteral("/s/pics/ic_bg.png")),
                     QStringLiteral("Cannot load ") + archivePath + QStringLiteral("#s/pics/ic_bg.png"));
            QCOMPARE(alias.real(folder + QStringLiteral("/s/s.lss")), archivePath + QStringLiteral("#s/s.lss"));
        }
        QVERIFY(!QFileInfo::exists(folder));
    }

    // A program ended by a signal that it catches removes its private folders first.
    void removedOnSignal_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGPIPE") << SIGPIPE;
    }

    void removedOnSignal()
    {
        QFETCH(int, signal);
        const SkinArchive archive =
            SkinArchive::FromBytes(MakeZip({{"s/s.lss", kSkin}, {"s/a/b/c.png", "c"}}), QStringLiteral("s.zip"));
        int pipeEnds[2];
        QCOMPARE(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // the test's own handler, which the cleanup would hand the signal on to, reports a crash
            ::signal(signal, SIG_DFL);
            ::close(pipeEnds[0]);
            const ArchiveFolder folder(archive, QStringLiteral("s.zip"));
            const QByteArray path = QFile::encodeName(folder.path()) + '\n';
            (void)!::write(pipeEnds[1], path.constData(), std::size_t(path.size()));
            ::raise(signal);
            ::_exit(0);
        }
        ::close(pipeEnds[1]);
        QByteArray path;
        char buffer[512];
        for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            path.append(buffer, got);
        ::close(pipeEnds[0]);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), signal);
        path = path.trimmed();
        QVERIFY(path.contains("lspreview-archive-"));
        QVERIFY2(!QFileInfo::exists(QFile::decodeName(path)), path.constData());
    }

    // What the program shows of a skin in an archive is what it shows of the folder.
    void renderLikeFolder_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("address");
        QTest::newRow("zip of midnight") << "midnight" << int(ArchiveKind::Zip) << "";
        QTest::newRow("tar.gz of daylight") << "daylight" << int(ArchiveKind::TarGz) << "";
        QTest::newRow("zip of both, by address") << "daylight" << int(ArchiveKind::Zip) << "#daylight/daylight.lss";
    }

    void renderLikeFolder()
    {
        QFETCH(QString, skin);
        QFETCH(int, kind);
        QFETCH(QString, address);
        QList<ArchiveItem> items = FolderItems(example(skin), skin + QLatin1Char('/'));
        if (!address.isEmpty())
            items += FolderItems(example(QStringLiteral("midnight")), QStringLiteral("midnight/"));
        const QString archive = m_temp.filePath(
            skin + (kind == int(ArchiveKind::Zip) ? QStringLiteral(".zip") : QStringLiteral(".tar.gz")));
        QVERIFY(writeFile(archive, MakeArchive(ArchiveKind(kind), items)));
        const QString fromArchive = m_temp.filePath(QStringLiteral("archive.png"));
        const QString fromFolder = m_temp.filePath(QStringLiteral("folder.png"));
        const ProgramRun archived = run({QStringLiteral("--render"), fromArchive, QStringLiteral("--keys"),
                                         QStringLiteral("menu,down"), archive + address});
        QVERIFY2(archived.exitCode == 0, archived.err.constData());
        const ProgramRun plain =
            run({QStringLiteral("--render"), fromFolder, QStringLiteral("--keys"), QStringLiteral("menu,down"),
                 example(skin) + QLatin1Char('/') + skin + QStringLiteral(".lss")});
        QVERIFY2(plain.exitCode == 0, plain.err.constData());
        const QImage a(fromArchive);
        QVERIFY(!a.isNull());
        QCOMPARE(a, QImage(fromFolder));
        QVERIFY2(filesUnder(m_runTemp).isEmpty(), qPrintable(filesUnder(m_runTemp).join(QLatin1Char(' '))));
    }

    // Modes that cannot choose among several skins say which there are; a skin that
    // cannot be read is an error naming the archive.
    void headlessRefusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("render of several")
            << QStringList{"--render", "x.png", "@two.zip"} << 1 << "two.zip holds 2 skins; name one as";
        QTest::newRow("shots of several") << QStringList{"--shots", "@shots", "@two.zip"} << 1 << "a/a.lss, b/b.lss";
        QTest::newRow("render of a hostile archive") << QStringList{"--render", "x.png", "@climbing.zip"} << 1
                                                     << "climbing.zip: its entry ../x.lss climbs out of the archive";
        QTest::newRow("render of a missing inner skin")
            << QStringList{"--render", "x.png", "@two.zip#c.lss"} << 1 << "No skin configuration file c.lss in";
    }

    void headlessRefusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QVERIFY(
            writeFile(m_temp.filePath(QStringLiteral("two.zip")), MakeZip({{"a/a.lss", kSkin}, {"b/b.lss", kSkin}})));
        QVERIFY(writeFile(m_temp.filePath(QStringLiteral("climbing.zip")), MakeZip({{"../x.lss", kSkin}})));
        for (QString &argument : arguments) {
            if (argument.startsWith(QLatin1Char('@')))
                argument = m_temp.filePath(argument.mid(1));
        }
        const ProgramRun result = run(arguments);
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(result.err).contains(message), result.err.constData());
        QVERIFY(filesUnder(m_runTemp).isEmpty());
    }

    // --check takes every skin of an archive and names files as ARCHIVE#INNER/FILE.
    void checkNamesArchiveFiles()
    {
        QList<ArchiveItem> items = FolderItems(example(QStringLiteral("midnight")), QStringLiteral("midnight/"));
        items += FolderItems(example(QStringLiteral("daylight")), QStringLiteral("daylight/"));
        // a colour that is no colour on the first line of the large skin
        for (ArchiveItem &item : items) {
            if (item.name == "midnight/midnight.lss")
                item.data.replace(0, 6, "12G456");
        }
        const QString archive = m_temp.filePath(QStringLiteral("collection.zip"));
        QVERIFY(writeFile(archive, MakeArchive(ArchiveKind::Zip, items)));
        const ProgramRun result = run({QStringLiteral("--check"), archive});
        QCOMPARE(result.exitCode, 1);
        const QString out = QString::fromUtf8(result.out);
        QVERIFY2(out.contains(QStringLiteral("2 skins checked")), qPrintable(out));
        QVERIFY2(out.contains(archive + QStringLiteral("#midnight/midnight.lss:1: error:")), qPrintable(out));
        QVERIFY2(out.contains(archive + QStringLiteral("#daylight/")), qPrintable(out));
        QVERIFY2(!out.contains(QStringLiteral("lspreview-archive-")), qPrintable(out));
        const ProgramRun json = run({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("json"),
                                     archive + QStringLiteral("#midnight/midnight.lss")});
        QVERIFY2(json.out.contains((archive + QStringLiteral("#midnight/midnight.lss")).toUtf8()),
                 json.out.constData());
        QVERIFY2(!json.out.contains("lspreview-archive-"), json.out.constData());
        QVERIFY(filesUnder(m_runTemp).isEmpty());
    }

    // A gallery root may hold archives: each skin in them is a row, ARCHIVE#INNER.lss, and
    // an archive that cannot be read is a failed row.
    void galleryOfArchives()
    {
        const QString root = m_temp.filePath(QStringLiteral("collection"));
        QList<ArchiveItem> both = FolderItems(example(QStringLiteral("midnight")), QStringLiteral("midnight/"));
        both += FolderItems(example(QStringLiteral("daylight")), QStringLiteral("daylight/"));
        QVERIFY(writeFile(root + QStringLiteral("/both.zip"), MakeArchive(ArchiveKind::Zip, both)));
        QVERIFY(writeFile(root + QStringLiteral("/deeper/day.tar.gz"),
                          MakeArchive(ArchiveKind::TarGz, FolderItems(example(QStringLiteral("daylight")), {}))));
        QVERIFY(writeFile(root + QStringLiteral("/broken.zip"), "no archive"));
        QVERIFY(writeFile(root + QStringLiteral("/notes.txt"), "not a skin"));
        const QString out = m_temp.filePath(QStringLiteral("gallery"));
        const ProgramRun result =
            run({QStringLiteral("--gallery"), out, QStringLiteral("--jobs"), QStringLiteral("2"), root});
        QCOMPARE(result.exitCode, 1);
        QFile data(out + QStringLiteral("/gallery.json"));
        QVERIFY(data.open(QIODevice::ReadOnly));
        QStringList rows;
        QStringList failed;
        for (const QJsonValue row : QJsonDocument::fromJson(data.readAll()).array()) {
            const QJsonObject entry = row.toObject();
            rows << entry.value(QStringLiteral("relative")).toString();
            if (!entry.value(QStringLiteral("failure")).toString().isEmpty())
                failed << entry.value(QStringLiteral("relative")).toString();
            QVERIFY(!entry.value(QStringLiteral("folder")).toString().contains(QLatin1Char('#')));
        }
        rows.sort();
        QCOMPARE(rows, (QStringList{"both.zip#daylight/daylight.lss", "both.zip#midnight/midnight.lss", "broken.zip",
                                    "deeper/day.tar.gz#daylight.lss"}));
        QCOMPARE(failed, QStringList{"broken.zip"});
        QVERIFY(filesUnder(m_runTemp).isEmpty());
    }

    // The window shows a skin of an archive read-only: the skin chosen among several,
    // the archive remembered as ARCHIVE#INNER, and a save that offers to unpack first.
    void windowSave_data()
    {
        QTest::addColumn<bool>("unpack");
        QTest::addColumn<bool>("occupied");
        QTest::newRow("unpacked into a folder, then saved") << true << false;
        QTest::newRow("unpacking cancelled") << false << false;
        QTest::newRow("the folder holds the skin already") << true << true;
    }

    void windowSave()
    {
        QFETCH(bool, unpack);
        QFETCH(bool, occupied);
        QList<ArchiveItem> items = FolderItems(example(QStringLiteral("midnight")), QStringLiteral("midnight/"));
        items += FolderItems(example(QStringLiteral("daylight")), QStringLiteral("daylight/"));
        QTemporaryDir place;
        const QString archive = place.filePath(QStringLiteral("both.zip"));
        const QByteArray bytes = MakeArchive(ArchiveKind::Zip, items);
        QVERIFY(writeFile(archive, bytes));
        const QString target = place.filePath(QStringLiteral("unpacked"));
        QVERIFY(QDir().mkpath(target));
        if (occupied)
            QVERIFY(writeFile(target + QStringLiteral("/daylight/Info.txt"), "mine"));

        FakeDialogs dialogs;
        dialogs.archiveSkinAnswer = QStringLiteral("daylight/daylight.lss");
        if (unpack)
            dialogs.unpackAnswer = target;
        Preview preview(QCoreApplication::applicationDirPath() + QLatin1Char('/'), dialogs);
        QString unpackedTo;
        {
            Tfrm_main window(preview, SettingsFile(place.filePath(QStringLiteral("settings/"))));
            window.FormCreate(archive);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(preview.hasSkin());
            QCOMPARE(dialogs.questions.constFirst(),
                     archive + QStringLiteral(": daylight/daylight.lss, midnight/midnight.lss"));
            QVERIFY(preview.archive());
            QCOMPARE(preview.skinAddress(), archive + QStringLiteral("#daylight/daylight.lss"));
            unpackedTo = preview.state.SkinFilePath;

            const bool saved = window.saveSkin();
            QCOMPARE(saved, unpack && !occupied);
            QVERIFY2(
                dialogs.questions.constLast().contains(QStringLiteral("is an archive, which cannot be saved into")),
                qPrintable(dialogs.questions.constLast()));
            if (saved) {
                QCOMPARE(preview.archive(), nullptr);
                QCOMPARE(preview.state.SkinFilePath, target + QStringLiteral("/daylight/daylight.lss"));
                QFile unpacked(target + QStringLiteral("/daylight/ic_bg.png"));
                QFile original(example(QStringLiteral("daylight/ic_bg.png")));
                QVERIFY(unpacked.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
                QCOMPARE(unpacked.readAll(), original.readAll());
            } else {
                QVERIFY(preview.archive());
                QCOMPARE(preview.state.SkinFilePath, unpackedTo);
                QCOMPARE(filesUnder(target).size(), occupied ? 2 : 0);
                if (occupied)
                    QVERIFY2(dialogs.errors.constLast().contains(QStringLiteral("exists already")),
                             qPrintable(dialogs.errors.join(QLatin1Char('\n'))));
            }
            window.close();
        }
        // the archive itself is never written
        QFile kept(archive);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);
        SettingsFile settings(place.filePath(QStringLiteral("settings/")));
        QCOMPARE(settings.readLastSkin().value_or(QString()), unpack && !occupied
                                                                  ? target + QStringLiteral("/daylight/daylight.lss")
                                                                  : archive + QStringLiteral("#daylight/daylight.lss"));
    }

    // Watching follows the archive: a new archive in its place is loaded, unpacked afresh.
    void watchingFollowsTheArchive()
    {
        QTemporaryDir place;
        const QString archive = place.filePath(QStringLiteral("midnight.zip"));
        QList<ArchiveItem> items = FolderItems(example(QStringLiteral("midnight")), QStringLiteral("midnight/"));
        QVERIFY(writeFile(archive, MakeArchive(ArchiveKind::Zip, items)));
        FakeDialogs dialogs;
        Preview preview(QCoreApplication::applicationDirPath() + QLatin1Char('/'), dialogs);
        preview.setSkinFilePath(archive);
        preview.LoadSkin();
        QVERIFY(preview.archive());
        const QString before = preview.state.SkinFilePath;
        QVERIFY(QFileInfo::exists(before));
        SkinReloader reloader(preview);
        QSignalSpy reloads(&reloader, &SkinReloader::reloaded);
        for (ArchiveItem &item : items) {
            if (item.name == "midnight/midnight.lss")
                item.data.replace(0, 6, "123456");
        }
        QVERIFY(writeFile(archive + QStringLiteral(".new"), MakeArchive(ArchiveKind::Zip, items)));
        QVERIFY(::rename(QFile::encodeName(archive + QStringLiteral(".new")).constData(),
                         QFile::encodeName(archive).constData()) == 0);
        QVERIFY(reloads.wait(10000));
        QCOMPARE(preview.config[0], QByteArray("123456"));
        QVERIFY(preview.archive());
        QVERIFY(preview.state.SkinFilePath != before);
        QVERIFY(!QFileInfo::exists(before));
        QCOMPARE(preview.skinAddress(), archive + QStringLiteral("#midnight/midnight.lss"));
        QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join(QLatin1Char('\n'))));
    }

private:
    ProgramRun run(const QStringList &arguments)
    {
        return RunProgram(arguments, 300, {}, {{QStringLiteral("TMPDIR"), m_runTemp}});
    }

    QTemporaryDir m_temp;
    QString m_runTemp;
};

QTEST_MAIN(TestArchives)
#include "tst_archives.moc"
