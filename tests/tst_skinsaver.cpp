/*
 * Saves a skin configuration over an existing file and then checks the bytes of the file, those of
 * its .bak neighbour and what the caller is told. The rule behind most cases is that the first
 * save keeps the old bytes as the backup and later saves leave that backup alone. A table combines
 * read-only files and folders with disks that refuse the write, and one test body sets up each
 * row, saves and compares. Other tests cover a missing file, kept permissions, symbolic links and
 * a folder in place of the file.
 */
#include "filesizelimit.h"
#include "otheruser.h"
#include "skin/lsperror.h"
#include "skin/skinconfig.h"
#include "skin/skinsaver.h"
#include "skinfixture.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace lsp;
using fixture::ReadBytes;
using fixture::WriteBytes;

namespace {

// Fills the file system of `path` to the last byte.
void FillDisk(const QString &path)
{
    const int filler = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QVERIFY(filler >= 0);
    const QByteArray block(4096, 'x');
    while (::write(filler, block.constData(), block.size()) > 0) {
    }
    // A whole block can fail while a few bytes are still free, so single bytes take up the rest.
    while (::write(filler, block.constData(), 1) > 0) {
    }
    // errno is read before close(), which could change it, and proves that the writing stopped for
    // want of room.
    QCOMPARE(errno, ENOSPC);
    ::close(filler);
}

SkinConfig ConfigWithLine0(const QByteArray &line0)
{
    SkinConfig config;
    for (int i = 0; i < SkinConfig::LineCount; ++i)
        config[i] = "line " + QByteArray::number(i);
    config[0] = line0;
    return config;
}

} // namespace

class TstSkinSaver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void firstSaveKeepsTheOldFileAsBackup();
    void laterSavesKeepTheFirstBackup();
    void missingFileWritesNothing();
    void keepsThePermissionsOfTheFile();
    void saveFaults_data();
    void saveFaults();
    void symlinkedSkinIsSavedWhereItLeads();
    void danglingBackupLinkIsRefused();
    void folderInPlaceOfTheFile_data();
    void folderInPlaceOfTheFile();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TstSkinSaver::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->path() + "/blue.lss";
}

void TstSkinSaver::firstSaveKeepsTheOldFileAsBackup()
{
    const QByteArray loaded = "FF0000\r\nold\r\n";
    WriteBytes(m_path, loaded);
    const SkinConfig config = ConfigWithLine0("0000FF");
    QCOMPARE(SaveSkinConfig(config, m_path), SaveResult::Saved);
    QCOMPARE(ReadBytes(m_path + ".bak"), loaded);
    QCOMPARE(ReadBytes(m_path), config.ToBytes());
    QVERIFY(ReadBytes(m_path).endsWith("line 42"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList{"blue.lss", "blue.lss.bak"}));
}

void TstSkinSaver::laterSavesKeepTheFirstBackup()
{
    const QByteArray loaded = "FF0000\r\nold\r\n";
    WriteBytes(m_path, loaded);
    QCOMPARE(SaveSkinConfig(ConfigWithLine0("0000FF"), m_path), SaveResult::Saved);
    const SkinConfig second = ConfigWithLine0("00FF00");
    QCOMPARE(SaveSkinConfig(second, m_path), SaveResult::Saved);
    // Had the second save renewed the backup, it would now hold the configuration with 0000FF
    // instead of the bytes from before the first save.
    QCOMPARE(ReadBytes(m_path + ".bak"), loaded);
    QCOMPARE(ReadBytes(m_path), second.ToBytes());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList{"blue.lss", "blue.lss.bak"}));
}

void TstSkinSaver::missingFileWritesNothing()
{
    QCOMPARE(SaveSkinConfig(ConfigWithLine0("0000FF"), m_path), SaveResult::NoFile);
    // Hidden files count too, so a temporary file under a dot name would also fail the test.
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TstSkinSaver::keepsThePermissionsOfTheFile()
{
    WriteBytes(m_path, "old");
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(m_path, permissions));
    QCOMPARE(SaveSkinConfig(ConfigWithLine0("0000FF"), m_path), SaveResult::Saved);
    // The first save makes a backup and the second finds one already there; the permissions must
    // survive both.
    QCOMPARE(SaveSkinConfig(ConfigWithLine0("00FF00"), m_path), SaveResult::Saved);
    // QFile::permissions also reports the rights of the current user in separate bits. They were
    // not in the value set above, so they are masked out.
    QCOMPARE(QFile::permissions(m_path) & ~QFile::Permissions(0x0F00), permissions);
}

// lss and bak hold keys of the map in saveFaults(), not bytes. outcome is the whole text the user
// gets, with %1 for the path. Each row starts with the file as loaded; withBackup decides whether
// a .bak exists beforehand, which is what makes a save a later one.
void TstSkinSaver::saveFaults_data()
{
    QTest::addColumn<bool>("withBackup");
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<bool>("folderReadOnly");
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("lss");
    QTest::addColumn<QString>("bak");
    QTest::addColumn<QString>("outcome");

    const QString saved = "Изменения сохранены.";
    const QString noBackup =
        "Изменения сохранены.\nNo backup could be made: %1 as it was before this save is not kept.";
    const QString readOnly = "Cannot write %1: the file is read-only";
    const QString tooLarge = "Cannot write %1: File too large";
    const QString full = "Cannot write %1: No space left on device";
    // disk: "" plenty of room, "limit" a file size limit (as a full disk stops a write,
    // for every user), "full" a small file system filled up, "read-only" one mounted so
    QTest::newRow("first save") << false << false << false << ""
                                << "new"
                                << "loaded" << saved;
    QTest::newRow("later save") << true << false << false << ""
                                << "new"
                                << "backup" << saved;
    // The old file's missing write permission does not matter here: that file makes way as the
    // backup and a new one takes its name.
    QTest::newRow("first save, read-only file") << false << true << false << ""
                                                << "new"
                                                << "loaded" << saved;
    // With a backup already there the old file is not moved aside, so its missing write permission
    // stops the save.
    QTest::newRow("later save, read-only file") << true << true << false << ""
                                                << "loaded"
                                                << "backup" << readOnly;
    // The folder takes no new entry, so there is no backup, but the file itself is writable and
    // still receives the new bytes. The save counts as done, with a warning.
    QTest::newRow("first save, read-only folder") << false << false << true << ""
                                                  << "new"
                                                  << "missing" << noBackup;
    QTest::newRow("later save, read-only folder") << true << false << true << ""
                                                  << "new"
                                                  << "backup" << saved;
    // Both ways are closed: the folder takes no new file and the old one cannot be written. The
    // save fails and the old bytes stay.
    QTest::newRow("first save, read-only file and folder") << false << true << true << ""
                                                           << "loaded"
                                                           << "missing" << readOnly;
    // A first save that fails must leave no backup either, so the next attempt is a first save
    // again.
    QTest::newRow("first save, size limit") << false << false << false << "limit"
                                            << "loaded"
                                            << "missing" << tooLarge;
    QTest::newRow("later save, size limit") << true << false << false << "limit"
                                            << "loaded"
                                            << "backup" << tooLarge;
    // The folder leaves only a rewrite of the file itself, and the limit stops it. The old bytes
    // must still be there afterwards, not a part of the new ones.
    QTest::newRow("first save, read-only folder, size limit") << false << false << true << "limit"
                                                              << "loaded"
                                                              << "missing" << tooLarge;
    QTest::newRow("later save, read-only folder, size limit") << true << false << true << "limit"
                                                              << "loaded"
                                                              << "backup" << tooLarge;
    QTest::newRow("first save, full disk") << false << false << false << "full"
                                           << "loaded"
                                           << "missing" << full;
    QTest::newRow("later save, full disk") << true << false << false << "full"
                                           << "loaded"
                                           << "backup" << full;
    QTest::newRow("first save, read-only folder, full disk") << false << false << true << "full"
                                                             << "loaded"
                                                             << "missing" << full;
    QTest::newRow("later save, read-only folder, full disk") << true << false << true << "full"
                                                             << "loaded"
                                                             << "backup" << full;
    QTest::newRow("first save, read-only file system") << false << false << false << "read-only"
                                                       << "loaded"
                                                       << "missing" << readOnly;
    QTest::newRow("later save, read-only file system") << true << false << false << "read-only"
                                                       << "loaded"
                                                       << "backup" << readOnly;
}

// Each way that a save can meet a file, a folder or a disk that refuses it: the bytes of
// the configuration file and its backup afterwards, and what the user is told.
void TstSkinSaver::saveFaults()
{
    QFETCH(bool, withBackup);
    QFETCH(bool, fileReadOnly);
    QFETCH(bool, folderReadOnly);
    QFETCH(QString, disk);
    QFETCH(QString, lss);
    QFETCH(QString, bak);
    QFETCH(QString, outcome);

    // Declared before the guard and so destroyed after it: the file system is unmounted before
    // QTemporaryDir removes the folder beneath. The guard also covers early returns by a failed
    // check or a skip, and mounted keeps it idle when no mount was made.
    QTemporaryDir mountPoint;
    QString folder = m_dir->path();
    const QByteArray target = QFile::encodeName(mountPoint.path());
    bool mounted = false;
    const auto unmount = qScopeGuard([&] {
        if (mounted)
            ::umount2(target.constData(), MNT_DETACH);
    });
    if (disk == "full" || disk == "read-only") {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs the super-user; run the tests as root to save onto a full disk");
        if (::mount("lsptest", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k") != 0)
            QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here (%1): no full disk to save onto")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        mounted = true;
        folder = mountPoint.path();
    }
    const QString path = folder + "/blue.lss";

    const QByteArray loaded = "FF0000\r\nas loaded\r\n";
    const QByteArray backup = "FF0000\r\nfirst backup\r\n";
    // longer than a page of memory, so that even a rewrite in place needs room that a
    // full disk does not have
    SkinConfig config = ConfigWithLine0("0000FF");
    config[42] = QByteArray(6000, 'x');
    // The fixtures are written before the disk is filled or turned read-only, since neither state
    // would let them be made.
    WriteBytes(path, loaded);
    if (withBackup)
        WriteBytes(path + ".bak", backup);
    if (disk == "full")
        FillDisk(folder + "/filler");
    otheruser::HandOver(folder);
    // No row joins this mount with a read-only file or folder, because permissions cannot be
    // changed on it.
    if (disk == "read-only")
        QVERIFY(::mount("lsptest", target.constData(), "tmpfs",
                        MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k") == 0);
    if (fileReadOnly)
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QFile::Permissions folderPermissions = QFile::permissions(folder);
    // Reading and entering stay allowed, so files in the folder can be opened, but none can be
    // created, renamed or removed.
    if (folderReadOnly)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                                  QFile::ReadGroup | QFile::ExeGroup));

    // Result and error both become one text, so a single column of the table covers them. The
    // limit object lives only inside this lambda and is gone before the checks below. NoFile gives
    // a text that no row expects.
    const QString said = otheruser::Run([&] {
        std::optional<FileSizeLimit> limit;
        if (disk == "limit")
            limit.emplace(64);
        try {
            const SaveResult result = SaveSkinConfig(config, path);
            return result == SaveResult::NoFile ? QStringLiteral("no file") : SavedMessage(result, path);
        } catch (const Error &e) {
            return e.message();
        }
    });
    // Restored before the checks, since a failing one returns at once and the temporary folder
    // could then not be emptied.
    QFile::setPermissions(folder, folderPermissions);

    // arg() prints a warning when the text has no place marker, so the plain success text is
    // compared as it stands.
    QCOMPARE(said, outcome.contains("%1") ? outcome.arg(QDir::toNativeSeparators(path)) : outcome);
    // ReadBytes gives <missing> for a file that is not there, so an absent backup is compared like
    // any other content.
    const QMap<QString, QByteArray> bytes{
        {"new", config.ToBytes()}, {"loaded", loaded}, {"backup", backup}, {"missing", "<missing>"}};
    QCOMPARE(ReadBytes(path), bytes[lss]);
    QCOMPARE(ReadBytes(path + ".bak"), bytes[bak]);
    // a file that made way for a new one leaves the new one writable, as a new file is
    if (fileReadOnly && lss == "new")
        QVERIFY(QFile::permissions(path) & QFile::WriteOwner);
    // no half-written temporary file is left beside the skin
    QStringList names{"blue.lss"};
    // Names are added in alphabetical order, because entryList sorts by name and the lists are
    // compared entry by entry.
    if (bak != "missing")
        names << "blue.lss.bak";
    if (disk == "full")
        names << "filler";
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
}

void TstSkinSaver::symlinkedSkinIsSavedWhereItLeads()
{
    const QString real = m_dir->path() + "/skins/real.lss";
    QVERIFY(QDir().mkpath(m_dir->path() + "/skins"));
    WriteBytes(real, "FF0000\r\nas loaded\r\n");
    // The link text is relative and is resolved from the folder of the link, not from the working
    // directory.
    QVERIFY(QFile::link("skins/real.lss", m_path));
    const SkinConfig config = ConfigWithLine0("0000FF");
    QCOMPARE(SaveSkinConfig(config, m_path), SaveResult::Saved);
    QVERIFY(QFileInfo(m_path).isSymLink());
    QCOMPARE(QFileInfo(m_path).symLinkTarget(), real);
    QCOMPARE(ReadBytes(real), config.ToBytes());
    // The backup belongs beside the real file, not beside the link.
    QCOMPARE(ReadBytes(real + ".bak"), QByteArray("FF0000\r\nas loaded\r\n"));
    // QDir::System also lists broken links, so a stray one would show up. The skins folder is not
    // a file and stays out of the list.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"blue.lss"});
}

// A backup name that is a link leading out of the folder must not carry the old file there.
void TstSkinSaver::danglingBackupLinkIsRefused()
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + "/stolen.lss";
    WriteBytes(m_path, "FF0000\r\nas loaded\r\n");
    // The target is never created, so the link dangles. An existence test follows the link and
    // reports no backup, while a plain write to that name would create the file in the other
    // folder.
    QVERIFY(QFile::link(outside, m_path + ".bak"));
    QString message;
    try {
        SaveSkinConfig(ConfigWithLine0("0000FF"), m_path);
    } catch (const Error &e) {
        message = e.message();
    }
    QCOMPARE(message, "Cannot make the backup " + QDir::toNativeSeparators(m_path + ".bak") +
                          ": it is a symbolic link to " + QDir::toNativeSeparators(outside) + ", which does not exist");
    QVERIFY(!QFileInfo::exists(outside));
    QCOMPARE(ReadBytes(m_path), QByteArray("FF0000\r\nas loaded\r\n"));
    QVERIFY(QFileInfo(m_path + ".bak").isSymLink());
}

void TstSkinSaver::folderInPlaceOfTheFile_data()
{
    QTest::addColumn<bool>("withBackup");
    QTest::newRow("first save") << false;
    QTest::newRow("later save") << true;
}

// The configuration file replaced by a folder of its name since the skin was loaded.
void TstSkinSaver::folderInPlaceOfTheFile()
{
    QFETCH(bool, withBackup);
    const QByteArray backup = "FF0000\r\nfirst backup\r\n";
    QVERIFY(QDir().mkdir(m_path));
    // A file inside shows whether the folder was emptied or replaced.
    WriteBytes(m_path + "/inside.txt", "kept");
    if (withBackup)
        WriteBytes(m_path + ".bak", backup);

    QString message;
    try {
        SaveSkinConfig(ConfigWithLine0("0000FF"), m_path);
    } catch (const Error &e) {
        message = e.message();
    }
    QCOMPARE(message, "Cannot write " + QDir::toNativeSeparators(m_path) + ": a folder of that name is in the way");
    QVERIFY(QFileInfo(m_path).isDir());
    QCOMPARE(QDir(m_path).entryList(QDir::Files), QStringList{"inside.txt"});
    QCOMPARE(ReadBytes(m_path + "/inside.txt"), QByteArray("kept"));
    QCOMPARE(ReadBytes(m_path + ".bak"), withBackup ? backup : QByteArray("<missing>"));
    // Only files are counted, so the folder blue.lss is left out and a backup made beforehand is
    // the single entry.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), withBackup ? 1 : 0);
}

QTEST_GUILESS_MAIN(TstSkinSaver)
#include "tst_skinsaver.moc"
