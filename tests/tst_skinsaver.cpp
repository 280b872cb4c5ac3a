#include "filesizelimit.h"
#include "skin/lsperror.h"
#include "skin/skinconfig.h"
#include "skin/skinsaver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

using namespace lsp;

namespace {

QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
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
    void failedWriteLosesNothing_data();
    void failedWriteLosesNothing();
    void mountedFileSystemLosesNothing_data();
    void mountedFileSystemLosesNothing();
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
    QVERIFY(SaveSkinConfig(config, m_path));
    QCOMPARE(ReadBytes(m_path + ".bak"), loaded);
    QCOMPARE(ReadBytes(m_path), config.ToBytes());
    QVERIFY(ReadBytes(m_path).endsWith("line 42"));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList{"blue.lss", "blue.lss.bak"}));
}

void TstSkinSaver::laterSavesKeepTheFirstBackup()
{
    const QByteArray loaded = "FF0000\r\nold\r\n";
    WriteBytes(m_path, loaded);
    QVERIFY(SaveSkinConfig(ConfigWithLine0("0000FF"), m_path));
    const SkinConfig second = ConfigWithLine0("00FF00");
    QVERIFY(SaveSkinConfig(second, m_path));
    QCOMPARE(ReadBytes(m_path + ".bak"), loaded);
    QCOMPARE(ReadBytes(m_path), second.ToBytes());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList{"blue.lss", "blue.lss.bak"}));
}

void TstSkinSaver::missingFileWritesNothing()
{
    QVERIFY(!SaveSkinConfig(ConfigWithLine0("0000FF"), m_path));
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TstSkinSaver::keepsThePermissionsOfTheFile()
{
    WriteBytes(m_path, "old");
    const auto permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(m_path, permissions));
    QVERIFY(SaveSkinConfig(ConfigWithLine0("0000FF"), m_path));
    QVERIFY(SaveSkinConfig(ConfigWithLine0("00FF00"), m_path));
    QCOMPARE(QFile::permissions(m_path) & ~QFile::Permissions(0x0F00), permissions);
}

void TstSkinSaver::failedWriteLosesNothing_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("withBackup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("first save, read-only folder") << "read-only folder" << false << "";
    QTest::newRow("later save, read-only folder") << "read-only folder" << true << "";
    QTest::newRow("first save, read-only file") << "read-only file" << false << "the file is read-only";
    QTest::newRow("first save, disk full") << "file size limit" << false << "";
    QTest::newRow("later save, disk full") << "file size limit" << true << "";
}

void TstSkinSaver::failedWriteLosesNothing()
{
    QFETCH(QString, failure);
    QFETCH(bool, withBackup);
    QFETCH(QString, reason);
    // Permissions do not hold the super-user back; the file size limit does.
    if (failure != "file size limit" && ::geteuid() == 0)
        QSKIP("permissions do not stop the super-user");

    const QByteArray loaded = "FF0000\r\nas loaded\r\n";
    const QByteArray backup = "FF0000\r\nfirst backup\r\n";
    WriteBytes(m_path, loaded);
    if (withBackup)
        WriteBytes(m_path + ".bak", backup);
    const QFile::Permissions folderPermissions = QFile::permissions(m_dir->path());
    if (failure == "read-only folder")
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
    if (failure == "read-only file")
        QVERIFY(QFile::setPermissions(m_path, QFile::ReadOwner));

    QString message;
    {
        std::optional<FileSizeLimit> limit;
        if (failure == "file size limit")
            limit.emplace(16);
        try {
            SaveSkinConfig(ConfigWithLine0("0000FF"), m_path);
        } catch (const Error &e) {
            message = e.message();
        }
    }
    QFile::setPermissions(m_dir->path(), folderPermissions);
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);

    QVERIFY2(message.startsWith("Cannot write " + QDir::toNativeSeparators(m_path) + ": "), qPrintable(message));
    if (!reason.isEmpty())
        QVERIFY2(message.endsWith(reason), qPrintable(message));
    QCOMPARE(ReadBytes(m_path), loaded);
    QCOMPARE(ReadBytes(m_path + ".bak"), withBackup ? backup : QByteArray("<missing>"));
    // No half-written temporary file is left beside the skin.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), withBackup ? 2 : 1);
}

void TstSkinSaver::mountedFileSystemLosesNothing_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("withBackup");
    QTest::newRow("first save, full disk") << "full" << false;
    QTest::newRow("later save, full disk") << "full" << true;
    QTest::newRow("first save, read-only file system") << "read-only" << false;
    QTest::newRow("later save, read-only file system") << "read-only" << true;
}

// A real full disk, and a folder that not even the super-user may write to: a small
// file system of its own, filled to the last byte or mounted read-only.
void TstSkinSaver::mountedFileSystemLosesNothing()
{
    QFETCH(QString, failure);
    QFETCH(bool, withBackup);
    if (::geteuid() != 0)
        QSKIP("mounting a small file system needs the super-user; run the tests as root to save onto a full disk");
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());
    const QByteArray target = QFile::encodeName(mountPoint.path());
    if (::mount("lsptest", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k") != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a small tmpfs here (%1): no full disk to save onto")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    const auto unmount = qScopeGuard([&] { ::umount2(target.constData(), MNT_DETACH); });

    const QString path = mountPoint.path() + "/blue.lss";
    const QByteArray loaded = "FF0000\r\nas loaded\r\n";
    const QByteArray backup = "FF0000\r\nfirst backup\r\n";
    WriteBytes(path, loaded);
    if (withBackup)
        WriteBytes(path + ".bak", backup);
    if (failure == "read-only") {
        QVERIFY(::mount("lsptest", target.constData(), "tmpfs",
                        MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k") == 0);
    } else {
        const int filler =
            ::open(QFile::encodeName(mountPoint.path() + "/filler").constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(filler >= 0);
        const QByteArray block(4096, 'x');
        while (::write(filler, block.constData(), block.size()) > 0) {
        }
        while (::write(filler, block.constData(), 1) > 0) {
        }
        QCOMPARE(errno, ENOSPC);
        ::close(filler);
    }

    QString message;
    try {
        SaveSkinConfig(ConfigWithLine0("0000FF"), path);
    } catch (const Error &e) {
        message = e.message();
    }
    QVERIFY2(message.startsWith("Cannot write " + QDir::toNativeSeparators(path) + ": "), qPrintable(message));
    QCOMPARE(ReadBytes(path), loaded);
    QCOMPARE(ReadBytes(path + ".bak"), withBackup ? backup : QByteArray("<missing>"));
    QCOMPARE(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden).size(),
             (withBackup ? 2 : 1) + (failure == "full" ? 1 : 0));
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
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).size(), withBackup ? 1 : 0);
}

QTEST_GUILESS_MAIN(TstSkinSaver)
#include "tst_skinsaver.moc"
