/*
 * Puts file writing through real faults (a full disk, a file size limit, missing permissions,
 * links, a name already taken) and checks both what is reported and what is left on disk. Two of
 * the tests call the write functions directly, and the third starts the built lspreview program
 * and reads its exit code and output. Each test prepares its files while they can still be
 * written, brings in the fault last, runs the write once and then inspects the folder. The tables
 * give the fault as words which the test bodies turn into files, links, modes and limits, and the
 * expected messages hold placeholders filled in once the paths are known.
 */
#include "filesizelimit.h"
#include "otheruser.h"
#include "skin/atomicwrite.h"
#include "skin/lsperror.h"
#include "skinfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace lsp;
using fixture::ReadBytes;
using fixture::WriteBytes;

namespace {

// How long the program may take for one run before the test calls it a hang.
constexpr int kProgramMs = 60000;

// A small file system of its own, filled to the last byte: a real full disk. Empty when
// it cannot be had here (mounting needs the super-user).
class FullDisk {
public:
    FullDisk()
    {
        // Without the mount m_mounted stays false and folder() stays empty, which the tests take
        // as the sign to skip their full disk rows.
        if (::geteuid() != 0)
            return;
        const QByteArray target = QFile::encodeName(m_mountPoint.path());
        if (::mount("lsptest", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=64k") != 0)
            return;
        m_mounted = true;
    }
    ~FullDisk()
    {
        // This runs before m_mountPoint is destroyed, so the file system is detached before the
        // temporary folder beneath it is removed. MNT_DETACH lets the unmount succeed even while
        // something still holds a file open there.
        if (m_mounted)
            ::umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    QString folder() const { return m_mounted ? m_mountPoint.path() : QString(); }

    // Call this only when folder() is not empty, since the path would otherwise be "/filler" in
    // the root folder. Files a test needs on the disk must be written before it, as no room is
    // left afterwards.
    void fill() const
    {
        const int filler = ::open(QFile::encodeName(folder() + "/filler").constData(), O_WRONLY | O_CREAT, 0600);
        const QByteArray block(4096, 'x');
        // Whole blocks go first, at most sixteen of them in 64k; the loop ends at the first write
        // that stores nothing. The single bytes after it use up what a partly written last block
        // leaves.
        while (::write(filler, block.constData(), block.size()) > 0) {
        }
        while (::write(filler, block.constData(), 1) > 0) {
        }
        ::close(filler);
    }

private:
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
};

// Lists hidden entries too, so a temporary file with a leading dot counts as a leftover, and
// QDir::System makes links that lead nowhere show up.
QStringList Leftovers(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll("filler");
    return names;
}

} // namespace

class TstAtomicWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writeFaults_data();
    void writeFaults();
    void newFileNeverReplaces_data();
    void newFileNeverReplaces();
    void programWrites_data();
    void programWrites();
};

void TstAtomicWrite::writeFaults_data()
{
    // The setup is a list of words that writeFaults() finds by substring, so they overlap:
    // "dangling link" also contains "link", and "read-only folder" contains "folder". The content
    // is "new", "old" or "missing", and is not compared where a folder stands at the path.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("content");
    // the bytes given whole, or piece by piece (as a merged gallery's page)
    QTest::addColumn<bool>("inPieces");

    // Adds each case twice, for example "full disk" and "full disk, in pieces", so both ways of
    // handing over the bytes must meet the same expectations.
    const auto row = [](const char *name, const QString &setup, const QString &outcome, const QString &content) {
        for (const bool inPieces : {false, true})
            QTest::addRow("%s%s", name, inPieces ? ", in pieces" : "") << setup << outcome << content << inPieces;
    };
    const QString replaced = "replaced";
    // %1 the path written, %2 where its link leads
    row("new file", "", replaced, "new");
    row("existing file", "existing", replaced, "new");
    row("link to a file", "existing, link", replaced, "new");
    row("link that leads nowhere", "dangling link",
        "Cannot write %1: it is a symbolic link to %2, which does not exist", "missing");
    row("folder in the way", "folder", "Cannot write %1: a folder of that name is in the way", "missing");
    row("read-only file", "existing, read-only file", "Cannot write %1: the file is read-only", "old");
    // A folder without write permission takes no new entry, so no file can be prepared beside the
    // old one and renamed over it; the existing file has to be rewritten itself.
    row("read-only folder", "existing, read-only folder", "in place", "new");
    row("read-only folder, no file", "read-only folder", "Cannot write %1: Permission denied", "missing");
    row("size limit, new file", "limit", "Cannot write %1: File too large", "missing");
    row("size limit", "existing, limit", "Cannot write %1: File too large", "old");
    row("size limit, read-only folder", "existing, read-only folder, limit", "Cannot write %1: File too large", "old");
    row("full disk", "existing, full", "Cannot write %1: No space left on device", "old");
    row("full disk, link", "existing, link, full", "Cannot write %1: No space left on device", "old");
    row("full disk, read-only folder", "existing, read-only folder, full", "Cannot write %1: No space left on device",
        "old");
}

// Every write of the program ends with the complete new file in place, or with the old
// one untouched and the reason told.
void TstAtomicWrite::writeFaults()
{
    QFETCH(QString, setup);
    QFETCH(QString, outcome);
    QFETCH(QString, content);
    QFETCH(bool, inPieces);

    QTemporaryDir dir;
    FullDisk disk;
    QString folder = dir.path();
    if (setup.contains("full")) {
        if (disk.folder().isEmpty())
            QSKIP("no small file system to fill here: mounting one needs the super-user");
        folder = disk.folder();
    }
    const QString realFolder = folder + "/real";
    QVERIFY(QDir().mkdir(realFolder));
    const QString path = realFolder + "/lsp.ini";
    QString written = path;
    const QString elsewhere = dir.path() + "/elsewhere.ini";

    const QByteArray old = "old content";
    // larger than a page of memory, so that a full disk stops even a rewrite in place
    const QByteArray bytes(6000, 'n');
    if (setup.contains("existing"))
        WriteBytes(path, old);
    if (setup.contains("folder") && !setup.contains("read-only folder"))
        QVERIFY(QDir().mkdir(path));
    if (setup.contains("link") && !setup.contains("dangling")) {
        written = folder + "/link.ini";
        // The target is relative and is resolved from the link's own folder. The link lies outside
        // realFolder, so the final listing of that folder holds only the real file and whatever
        // the write left there.
        QVERIFY(QFile::link("real/lsp.ini", written));
    }
    if (setup.contains("dangling")) {
        written = folder + "/link.ini";
        QVERIFY(QFile::link(elsewhere, written));
    }
    // Gives the old file a mode that the check near the end can recognise, to show that a replaced
    // file keeps the permissions of the one before it.
    if (setup.contains("existing"))
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    if (setup.contains("full"))
        disk.fill();
    otheruser::HandOver(folder);
    if (setup.contains("read-only file"))
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    // Comes after all the files are made, because nothing can be created in the folder from here
    // on.
    if (setup.contains("read-only folder"))
        QVERIFY(QFile::setPermissions(realFolder, QFile::ReadOwner | QFile::ExeOwner));

    // Success and failure both come back as one string, either the way the file was written or the
    // error's message, so a single comparison with the outcome column covers them.
    const QString said = otheruser::Run([&] {
        // Set only for rows that ask for it, and gone when the lambda ends. The 64 bytes leave
        // room for the 11 of the old content but not for the 6000 of the new.
        std::optional<FileSizeLimit> limit;
        if (setup.contains("limit"))
            limit.emplace(64);
        qsizetype given = 0;
        // Hands out the 6000 bytes as six pieces of 1000; a seventh call starts at the end of the
        // array and gives an empty piece.
        const NextPiece pieces = [&] {
            const QByteArray piece = bytes.mid(given, 1000);
            given += piece.size();
            return piece;
        };
        try {
            const WriteMethod method =
                inPieces ? WriteFileAtomically(written, pieces) : WriteFileAtomically(written, bytes);
            return method == WriteMethod::Replaced ? QStringLiteral("replaced") : QStringLiteral("in place");
        } catch (const Error &e) {
            return e.message();
        }
    });
    // Must come before the first comparison: a failed QCOMPARE returns at once, and the temporary
    // folder could then not be emptied if it were still read-only.
    QFile::setPermissions(realFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The message has to name the path that was asked for, so in the link rows %1 becomes link.ini
    // and not the file it leads to.
    QCOMPARE(said, QString(outcome)
                       .replace("%1", QDir::toNativeSeparators(written))
                       .replace("%2", QDir::toNativeSeparators(elsewhere)));
    const QByteArray expected = content == "new" ? bytes : content == "old" ? old : QByteArray("<missing>");
    if (!setup.contains("folder") || setup.contains("read-only folder"))
        QCOMPARE(ReadBytes(path), expected);
    // a link stays a link, and a dangling one creates nothing where it leads
    if (written != path)
        QVERIFY(QFileInfo(written).isSymLink());
    QVERIFY(!QFileInfo::exists(elsewhere));
    // The mask drops Qt's "User" flags, which describe the user running the test, and keeps the
    // owner, group and other bits of the file. The read-only file is left out because its mode was
    // changed again after this one was set.
    if (setup.contains("existing") && !setup.contains("read-only file"))
        QCOMPARE(QFile::permissions(path) & ~QFile::Permissions(0x0F00),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Nothing but the target itself may remain, so a temporary file left by a failed or finished
    // write fails the test.
    QCOMPARE(Leftovers(realFolder), QFileInfo::exists(path) ? QStringList{"lsp.ini"} : QStringList{});
}

void TstAtomicWrite::newFileNeverReplaces_data()
{
    QTest::addColumn<QString>("atName");
    QTest::addColumn<bool>("created");
    QTest::newRow("free name") << "" << true;
    QTest::newRow("a file") << "file" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("a link to a file") << "link" << false;
    // An existence test that follows links reports this name as free, yet the link occupies it and
    // must be neither replaced nor written through.
    QTest::newRow("a link that leads nowhere") << "dangling link" << false;
}

void TstAtomicWrite::newFileNeverReplaces()
{
    QFETCH(QString, atName);
    QFETCH(bool, created);
    QTemporaryDir dir;
    const QString path = dir.path() + "/shot_0.png";
    const QString elsewhere = dir.path() + "/elsewhere.png";
    if (atName == "file")
        WriteBytes(path, "taken");
    if (atName == "folder")
        QVERIFY(QDir().mkdir(path));
    if (atName == "link") {
        WriteBytes(elsewhere, "taken");
        QVERIFY(QFile::link(elsewhere, path));
    }
    if (atName == "dangling link")
        QVERIFY(QFile::link(elsewhere, path));

    QCOMPARE(WriteNewFile(path, "picture"), created);
    if (created)
        QCOMPARE(ReadBytes(path), QByteArray("picture"));
    else if (atName != "folder")
        QCOMPARE(ReadBytes(path), atName == "dangling link" ? QByteArray("<missing>") : QByteArray("taken"));
    // Catches a write that went through the link: the linked file must keep its content, and the
    // missing one must not have been created.
    QCOMPARE(ReadBytes(elsewhere), atName == "link" ? QByteArray("taken") : QByteArray("<missing>"));
}

void TstAtomicWrite::programWrites_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("fault");
    // %1 stands for the first file the program would write, %2 for where the dangling link leads
    // and %3 for the skin.
    QTest::addColumn<QString>("message");
    QTest::newRow("render, size limit") << "render"
                                        << "limit"
                                        << "Cannot write %1: File too large";
    QTest::newRow("render, full disk") << "render"
                                       << "full"
                                       << "Cannot write %1: No space left on device";
    QTest::newRow("render onto a link that leads nowhere")
        << "render"
        << "dangling link"
        << "Cannot write %1: it is a symbolic link to %2, which does not exist";
    QTest::newRow("shots, size limit") << "shots"
                                       << "limit"
                                       << "Cannot write %1: File too large";
    QTest::newRow("shots, full disk") << "shots"
                                      << "full"
                                      << "Cannot write %1: No space left on device";
    QTest::newRow("shots, unreadable skin") << "shots"
                                            << "unreadable"
                                            << "Cannot open %3: Permission denied";
}

// The headless modes: a write that fails leaves what was there, says why on standard
// error and ends with exit code 1; --shots of a skin that did not load writes nothing.
void TstAtomicWrite::programWrites()
{
    QFETCH(QString, mode);
    QFETCH(QString, fault);
    QFETCH(QString, message);

    QTemporaryDir dir;
    FullDisk disk;
    QString folder = dir.path();
    if (fault == "full") {
        if (disk.folder().isEmpty())
            QSKIP("no small file system to fill here: mounting one needs the super-user");
        folder = disk.folder();
    }
    QString skin = QStringLiteral(LSP_SOURCE_DIR) + "/examples/midnight/midnight.lss";
    // Uses a skin of its own in the temporary folder, because its permissions are taken away below
    // and the example in the source tree must stay as it is.
    if (fault == "unreadable") {
        skin = dir.path() + "/skin/unreadable.lss";
        QVERIFY(QDir().mkdir(dir.path() + "/skin"));
        WriteBytes(skin, "0;0\r\n");
    }
    const QString out = folder + "/out.png";
    const QString shots = folder + "/shots";
    const QString elsewhere = dir.path() + "/elsewhere.png";
    if (mode == "render" && fault == "dangling link")
        QVERIFY(QFile::link(elsewhere, out));
    else if (mode == "render")
        WriteBytes(out, "old picture");
    else
        QVERIFY(QDir().mkdir(shots));
    // Filled only now, since the old picture and the shots folder had to be created on the same
    // disk first.
    if (fault == "full")
        disk.fill();
    otheruser::HandOver(dir.path());
    if (fault == "unreadable")
        QVERIFY(QFile::setPermissions(skin, QFileDevice::Permissions()));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With a runtime folder given and Qt's logging off, the first line on standard error should be
    // the program's own message, which is compared exactly below.
    environment.insert("XDG_RUNTIME_DIR", dir.path());
    environment.insert("QT_LOGGING_RULES", "*=false");
    program.setProcessEnvironment(environment);
    // Removed permission bits do not stop the super-user from reading a file, so a test run as
    // root has to start the program as another user for this fault.
    const bool asNobody = fault == "unreadable" && ::geteuid() == 0;
    const bool limited = fault == "limit";
    program.setChildProcessModifier([asNobody, limited] {
        if (limited) {
            // The signal's default action would kill the program at the limit. Ignored, which
            // outlasts the exec, it lets the write fail with EFBIG, the "File too large" of the
            // expected message.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{2048, 2048};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The group goes first, because after setuid the process may no longer change it. If
        // either call fails the child ends with 99, which the check for exit code 1 rejects,
        // instead of running on as root.
        if (asNobody && (::setgid(otheruser::kNobody) != 0 || ::setuid(otheruser::kNobody) != 0))
            ::_exit(99);
    });
    const QStringList target = mode == "render" ? QStringList{"--render", out} : QStringList{"--shots", shots};
    const QString built = QCoreApplication::applicationDirPath() + "/lspreview";
    program.start(asNobody ? otheruser::ReachableProgram(built) : built, QStringList(target) << skin);
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    if (!program.waitForFinished(kProgramMs)) {
        program.kill();
        program.waitForFinished();
        QFAIL("the program did not end in time");
    }
    // Checked before the exit code, which means nothing when the program crashed.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);

    const QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(!lines.isEmpty(), "no message");
    const QString firstFile = mode == "render" ? out : shots + "/Midnight_browser_0.png";
    QCOMPARE(lines.first(), QString(message)
                                .replace("%1", QDir::toNativeSeparators(firstFile))
                                .replace("%2", QDir::toNativeSeparators(elsewhere))
                                .replace("%3", QDir::toNativeSeparators(skin)));
    QVERIFY(!QFileInfo::exists(elsewhere));
    if (mode == "render" && fault != "dangling link")
        QCOMPARE(ReadBytes(out), QByteArray("old picture"));
    if (mode == "shots") {
        // no path printed for a picture that was not written, and no empty file left
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
        QCOMPARE(Leftovers(shots), QStringList());
    }
}

// Creates a QCoreApplication, which applicationDirPath() needs to find the built program, without
// requiring a display.
QTEST_GUILESS_MAIN(TstAtomicWrite)
#include "tst_atomicwrite.moc"
