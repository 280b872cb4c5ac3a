/*
 * Runs the program with --pack on the example skins and judges the result from outside: by exit
 * code, printed lines, the archive's entry list, its bytes and the screens drawn from it. The
 * expected entries are computed from the example folder as it stands, and the separate unzip tool
 * reads the archive, so an error in the program's own zip code cannot hide itself. A function
 * ending in _data supplies the rows for the test of the same name. Each test works in a temporary
 * folder of its own; the example folders are read, copied or packed, but not written to.
 */
#include "programrun.h"
#include "skinfixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// --pack as an author and a CI job use it: the archive holds exactly what the skin reads
// under the phone's names, errors stop it, and the same skin gives the same bytes.
class TestPack : public QObject {
    Q_OBJECT

    static QString example(const QString &name) { return QStringLiteral(LSP_SOURCE_DIR "/examples/") + name; }

    // The example's files that its options read, as the archive names them.
    static QStringList midnightNames()
    {
        // The archive has an entry for the folder itself besides those for the files, hence the
        // name ending in a slash.
        QStringList names{QStringLiteral("midnight/")};
        for (const QString &file : QDir(example(QStringLiteral("midnight"))).entryList(QDir::Files, QDir::Name)) {
            if (!file.endsWith(QLatin1String(".gif")))
                names.append(QStringLiteral("midnight/") + file);
        }
        // Sorting by character code puts capitals before small letters, so midnight/Info.txt comes
        // before midnight/ic_menu.png, and the bare folder name comes first because the others
        // begin with it. The archive must list its entries in this very order, since packs()
        // compares the two lists place by place.
        names.sort();
        return names;
    }

    // The names of the archive's entries in their order, checked whole by unzip first.
    static QStringList archiveNames(const QString &archive)
    {
        // The -t run reads each entry and checks its checksum, which a mere listing would not do.
        // A damaged archive comes back as a single marked entry that can equal no expected list,
        // so the failing comparison shows what unzip said.
        QProcess test;
        test.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), archive});
        if (!test.waitForFinished(60000) || test.exitCode() != 0)
            return {QStringLiteral("<damaged>: ") + QString::fromLocal8Bit(test.readAll())};
        QProcess list;
        // -Z1 prints bare names, one to a line. The text after the last line break is empty and is
        // dropped, or it would count as one more entry.
        list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive});
        list.waitForFinished(60000);
        return QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // True only when unzip ended within a minute and reported success. The wait comes first
    // because the exit code means nothing until the process has finished.
    static bool unpack(const QString &archive, const QString &folder)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), archive, QStringLiteral("-d"), folder});
        return unzip.waitForFinished(60000) && unzip.exitCode() == 0;
    }

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the tests below, so a machine without unzip
    // gives one clear message instead of a failure for each row.
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty(),
                 "unzip is needed (tools/build.sh test installs it)");
    }

    void packs_data()
    {
        // The changes are made to a fresh copy of the midnight skin: first renamed, then added,
        // then removed. After the run, status is the exit code, lines are pieces of text that the
        // output must contain in no set order, and notPacked holds the names to take off the
        // expected entry list.
        QTest::addColumn<QStringList>("renamed"); // pairs: from, to (outside the folder: a link left behind)
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("notPacked");

        const QStringList none;
        // The untouched skin gives the base count of 31 files. Rows that lose one file expect 30,
        // and the row that only adds stray files still expects 31.
        QTest::newRow("as it is") << none << none << none << false << 0 << QStringList{"Packed 31 files into"} << none;
        // Nothing is listed as not packed here although the file was renamed: the archive must
        // hold it under its small-letter name, so the expected list stays that of the untouched
        // example.
        QTest::newRow("picture found only by letter case")
            << QStringList{"ic_menu.png", "IC_Menu.PNG"} << none << none << false << 0
            << QStringList{"/IC_Menu.PNG: warning:", "/IC_Menu.PNG: note: Packed as ic_menu.png, the name the phone"}
            << none;
        QTest::newRow("caption file found only by letter case")
            << QStringList{"lang_midnight.txt", "Lang_Midnight.TXT"} << none << none << false << 0
            << QStringList{"/Lang_Midnight.TXT: note: Packed as lang_midnight.txt"} << none;
        // The screenshot lies in a subfolder, and the note is expected for the folder as a whole,
        // not for the file within it.
        QTest::newRow("backups, thumbnails, screenshots and editor files left out")
            << none << QStringList{"Thumbs.db",
                                   "midnight.lss.bak",
                                   ".DS_Store",
                                   "ic_menu.png~",
                                   "sshots/Midnight_browser_0.png",
                                   "ic_extra.png"}
            << none << false << 0
            << QStringList{"/Thumbs.db: note: Left out of the archive",
                           "/midnight.lss.bak: note: Left out",
                           "/.DS_Store: note: Left out",
                           "/ic_menu.png~: note: Left out",
                           "/sshots/: note: Left out",
                           "/ic_extra.png: note: Left out",
                           "Packed 31 files into"}
            << none;
        // Without --force the exit code is 1, and packs() then also requires that no archive
        // exists.
        QTest::newRow("an error stops it")
            << none << none << QStringList{"ic_top.png"} << false << 1
            << QStringList{"/ic_top.png: error:", "Not packed: 1 error (--force packs anyway)"} << none;
        // The same missing picture with --force: the error is still printed, but the exit code
        // becomes 0 and the archive holds the remaining 30 files.
        QTest::newRow("an error with --force")
            << none << none << QStringList{"ic_top.png"} << true << 0
            << QStringList{"/ic_top.png: error:", "Packed 30 files into"} << QStringList{"midnight/ic_top.png"};
        // a link to a file outside the skin (a stranger's skin reaching for the user's files)
        QTest::newRow("a picture leading outside the folder, with --force")
            << QStringList{"ic_top.png", "../outside.png"} << none << none << true << 0
            << QStringList{"/ic_top.png: error: ic_top.png leads outside the skin folder", "Packed 30 files into"}
            << QStringList{"midnight/ic_top.png"};
        // A missing Info.txt ranks as a warning, so no --force is needed: the exit code is 0 and
        // the count is 31 less one.
        QTest::newRow("a warning is packed anyway")
            << none << none << QStringList{"Info.txt"} << false << 0
            << QStringList{"/Info.txt: warning: No Info.txt", "Packed 30 files into"}
            << QStringList{"midnight/Info.txt"};
    }

    void packs()
    {
        QFETCH(QStringList, renamed);
        QFETCH(QStringList, added);
        QFETCH(QStringList, removed);
        QFETCH(bool, force);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, notPacked);

        QTemporaryDir dir;
        const QString skin = dir.filePath(QStringLiteral("midnight"));
        QVERIFY(fixture::CopyFiles(example(QStringLiteral("midnight")), skin));
        // Names come in pairs, and the bound i + 1 < size keeps a leftover odd name from being
        // read past the end. A target such as ../outside.png lands next to the skin folder, still
        // within the temporary folder, and is deleted with it.
        for (qsizetype i = 0; i + 1 < renamed.size(); i += 2) {
            const QString to = skin + QLatin1Char('/') + renamed[i + 1];
            // The rename has to come before the link, because the link takes the name that the
            // rename has just freed.
            QVERIFY(QFile::rename(skin + QLatin1Char('/') + renamed[i], to));
            // a name outside the folder leaves a link in the file's place
            if (renamed[i + 1].startsWith(QLatin1String("../")))
                QVERIFY(QFile::link(to, skin + QLatin1Char('/') + renamed[i]));
        }
        for (const QString &name : added)
            QVERIFY(fixture::WriteFile(skin + QLatin1Char('/') + name, "stray"));
        for (const QString &name : removed)
            QVERIFY(QFile::remove(skin + QLatin1Char('/') + name));

        // The archive is written beside the skin folder, not into it, so it cannot turn up among
        // the files being packed.
        const QString archive = dir.filePath(QStringLiteral("out.zip"));
        QStringList arguments{QStringLiteral("--pack"), archive};
        if (force)
            arguments << QStringLiteral("--force");
        const ProgramRun run = RunProgram(arguments << skin + QStringLiteral("/midnight.lss"));
        const QString out = QString::fromUtf8(run.out);
        // The exit code is checked first and brings the whole output along, since a wrong code
        // usually explains any line that is missing afterwards.
        QVERIFY2(run.exitCode == status, qPrintable(out + QString::fromUtf8(run.err)));
        for (const QString &line : lines)
            QVERIFY2(out.contains(line), qPrintable(line + QStringLiteral(" not in:\n") + out));
        // A refused run must not leave even an empty or half-written archive.
        if (status != 0) {
            QVERIFY(!QFileInfo::exists(archive));
            return;
        }
        QStringList expected = midnightNames();
        for (const QString &name : notPacked)
            expected.removeOne(name);
        // Comparing whole lists catches a missing entry, an extra one and a wrong order alike.
        QCOMPARE(archiveNames(archive), expected);
    }

    // An author keeps the archive in version control: where and when the files were
    // copied, and their permissions, change no byte.
    void sameBytes()
    {
        QTemporaryDir dir;
        QByteArray archives[2];
        for (int copy = 0; copy < 2; ++copy) {
            // Both copies sit in a folder called midnight, because that name goes into the
            // archive. Only the parent differs, copy0 or copy1, so a path leaking into the archive
            // would show.
            const QString skin = dir.filePath(QStringLiteral("copy%1/midnight").arg(copy));
            QVERIFY(fixture::CopyFiles(example(QStringLiteral("midnight")), skin));
            for (const QString &name : QDir(skin).entryList(QDir::Files)) {
                QFile file(skin + QLatin1Char('/') + name);
                // Qt can set a file's time only while the file is open. The second copy is stamped
                // 400 days after the first: 1,000,000,000 against 1,034,560,000 seconds.
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.setFileTime(QDateTime::fromSecsSinceEpoch(1'000'000'000 + copy * 86'400 * 400),
                                         QFileDevice::FileModificationTime));
                file.close();
                // Permissions are set last because the second copy loses its owner's write
                // permission and could then no longer be opened for writing.
                QVERIFY(file.setPermissions(copy == 0 ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      : QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                            QFileDevice::ReadOther | QFileDevice::ExeOwner));
            }
            const QString archive = dir.filePath(QStringLiteral("copy%1.zip").arg(copy));
            const ProgramRun run =
                RunProgram({QStringLiteral("--pack"), archive, skin + QStringLiteral("/midnight.lss")});
            QCOMPARE(run.exitCode, 0);
            archives[copy] = fixture::ReadBytes(archive);
        }
        // Two empty results would be equal as well, so the size is checked before the bytes are.
        QVERIFY(archives[0].size() > 1000);
        QVERIFY(archives[0] == archives[1]);
    }

    // The archive, unpacked, shows every screen exactly as the folder it came from.
    void previewsAsItsFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("midnight, large") << QStringLiteral("midnight");
        QTest::newRow("daylight, small") << QStringLiteral("daylight");
    }

    void previewsAsItsFolder()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("skin.zip"));
        const QString original = example(name) + QLatin1Char('/') + name + QStringLiteral(".lss");
        QCOMPARE(RunProgram({QStringLiteral("--pack"), archive, original}).exitCode, 0);
        QVERIFY(unpack(archive, dir.filePath(QStringLiteral("unpacked"))));
        // Both %1 marks take the same name, giving unpacked/midnight/midnight.lss: the archive
        // must bring its own folder along.
        const QString unpacked = dir.filePath(QStringLiteral("unpacked/%1/%1.lss").arg(name));
        // the folder it came from, the archive unpacked by unzip, and the archive itself
        const QString folders[] = {dir.filePath(QStringLiteral("shots-folder")),
                                   dir.filePath(QStringLiteral("shots-unpacked")),
                                   dir.filePath(QStringLiteral("shots-archive"))};
        // The same mode draws all three sources. The last one gets the .zip itself in place of an
        // .lss file, so reading straight from an archive is tested too.
        QCOMPARE(RunProgram({QStringLiteral("--shots"), folders[0], original}).exitCode, 0);
        QCOMPARE(RunProgram({QStringLiteral("--shots"), folders[1], unpacked}).exitCode, 0);
        QCOMPARE(RunProgram({QStringLiteral("--shots"), folders[2], archive}).exitCode, 0);
        const QStringList shots = QDir(folders[0]).entryList(QDir::Files, QDir::Name);
        // A fixed count keeps the loops below from passing on an empty folder.
        QCOMPARE(shots.size(), 5);
        for (const QString &folder : {folders[1], folders[2]}) {
            QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), shots);
            for (const QString &shot : shots) {
                const QImage a(folders[0] + QLatin1Char('/') + shot);
                const QImage b(folder + QLatin1Char('/') + shot);
                // Two pictures that both failed to load would compare as equal, so the first must
                // have loaded.
                QVERIFY(!a.isNull());
                QVERIFY2(a == b, qPrintable(folder + QLatin1Char('/') + shot));
            }
        }
    }

    // A write that fails says so and leaves nothing behind, an old archive untouched.
    void writeFails_data()
    {
        QTest::addColumn<QString>("out");
        QTest::newRow("folder missing") << QStringLiteral("missing/skin.zip");
        QTest::newRow("a folder at the name") << QStringLiteral("taken.zip");
    }

    void writeFails()
    {
        QFETCH(QString, out);
        QTemporaryDir dir;
        // The folder is made for both rows, which lets one check of the directory at the end serve
        // them both.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.zip")));
        const ProgramRun run =
            RunProgram({QStringLiteral("--pack"), dir.filePath(out), example(QStringLiteral("midnight/midnight.lss"))});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Cannot write"), run.err.constData());
        QVERIFY(!run.out.contains("Packed "));
        // Hidden entries are listed too, so a temporary file under a dot name would be found. The
        // missing folder must not have been created on the way either.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("taken.zip")});
        // The folder that holds the wanted name must not have received the archive inside it.
        QVERIFY(QDir(dir.filePath(QStringLiteral("taken.zip"))).isEmpty());
    }

    void usage_data()
    {
        // Each row is a command line that must be refused before any packing starts, with exit
        // code 2 instead of the 1 of a failed pack.
        QTest::addColumn<QStringList>("arguments");
        const QString skin = example(QStringLiteral("midnight/midnight.lss"));
        QTest::newRow("not a .zip name") << QStringList{"--pack", "skin.png", skin};
        QTest::newRow("no skin") << QStringList{"--pack", "skin.zip"};
        QTest::newRow("two skins") << QStringList{"--pack", "skin.zip", skin, skin};
        QTest::newRow("--force alone") << QStringList{"--force", skin};
        QTest::newRow("with another mode") << QStringList{"--pack", "skin.zip", "--render", "x.png", skin};
        QTest::newRow("no such skin") << QStringList{"--pack", "skin.zip", "no/such.lss"};
    }

    void usage()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        // The rows name skin.zip without a path. Moving into the empty temporary folder makes that
        // name point there, so the check for a stray archive looks in the right place and
        // no/such.lss cannot exist.
        QDir::setCurrent(dir.path());
        const ProgramRun run = RunProgram(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.err.isEmpty());
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("skin.zip"))));
    }
};

// No window system is needed, since reading and comparing QImage works without a GUI application.
QTEST_GUILESS_MAIN(TestPack)
#include "tst_pack.moc"
