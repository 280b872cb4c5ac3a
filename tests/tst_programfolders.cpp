/*
 * Checks which folders ProgramFolders picks for reading and writing, one table row per situation.
 * folders_data() supplies the rows and Qt Test runs folders() once for each. A row describes the
 * folder layout, the answer of the writability check and the environment; folders() builds that
 * layout in a temporary folder, constructs the object under that environment and compares its
 * answers. Paths in the table are written with ROOT, which is replaced only at run time because
 * each row gets a temporary folder of its own.
 */
#include "app/programfolders.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace lsp;

// Where the program reads its own files and writes lsp.ini and screenshots, for a copy
// in a build folder and an installed one (whose open dialog starts in the example skins), writable or not, with and
// without the user's folders named in the environment.
class TstProgramFolders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folders_data();
    void folders();
};

// The first five columns are what a row sets up, the last four what it expects. The layout says
// where a folder named default is made: beside the program in bin, under share/lspreview, in both
// or in neither. An empty examples text means that no examples folder is expected.
void TstProgramFolders::folders_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("picturesDir");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("shots");
    QTest::addColumn<QString>("examples");

    // ROOT stands for the temporary folder; the program lies in ROOT/bin
    QTest::newRow("build folder, writable") << "beside" << true << "ROOT/home"
                                            << ""
                                            << ""
                                            << "ROOT/bin/"
                                            << "ROOT/bin/"
                                            << "ROOT/bin/sshots/"
                                            << "";
    // Only the writability differs from the row above: the data is still read from bin, while
    // settings and screenshots move to folders below HOME.
    QTest::newRow("build folder, read-only") << "beside" << false << "ROOT/home"
                                             << ""
                                             << ""
                                             << "ROOT/bin/"
                                             << "ROOT/home/.config/lspreview/"
                                             << "ROOT/home/Pictures/lspreview/"
                                             << "";
    QTest::newRow("read-only, the user's folders named") << "beside" << false << "ROOT/home"
                                                         << "ROOT/cfg"
                                                         << "ROOT/pics"
                                                         << "ROOT/bin/"
                                                         << "ROOT/cfg/lspreview/"
                                                         << "ROOT/pics/lspreview/"
                                                         << "";
    // Here cfg and pics are not absolute paths, so the expected folders are the ones below HOME,
    // just as if neither had been named.
    QTest::newRow("relative folders are ignored") << "beside" << false << "ROOT/home"
                                                  << "cfg"
                                                  << "pics"
                                                  << "ROOT/bin/"
                                                  << "ROOT/home/.config/lspreview/"
                                                  << "ROOT/home/Pictures/lspreview/"
                                                  << "";
    // A writable folder makes no difference to an installed copy: it still writes below HOME.
    QTest::newRow("installed, writable all the same") << "installed" << true << "ROOT/home"
                                                      << ""
                                                      << ""
                                                      << "ROOT/share/lspreview/"
                                                      << "ROOT/home/.config/lspreview/"
                                                      << "ROOT/home/Pictures/lspreview/"
                                                      << "ROOT/share/lspreview/examples/";
    // An empty HOME and no other named folder leave nowhere else to write, so bin is expected
    // although the check calls it read-only.
    QTest::newRow("installed, no HOME: the program's folder") << "installed" << false << ""
                                                              << ""
                                                              << ""
                                                              << "ROOT/share/lspreview/"
                                                              << "ROOT/bin/"
                                                              << "ROOT/bin/sshots/"
                                                              << "ROOT/share/lspreview/examples/";
    // The share/lspreview/examples folder exists in this layout too; the empty last column says
    // that it is not used when bin has its own default folder.
    QTest::newRow("default folder in both: the one beside wins") << "both" << true << "ROOT/home"
                                                                 << ""
                                                                 << ""
                                                                 << "ROOT/bin/"
                                                                 << "ROOT/bin/"
                                                                 << "ROOT/bin/sshots/"
                                                                 << "";
    QTest::newRow("no default folder anywhere") << "none" << true << "ROOT/home"
                                                << ""
                                                << ""
                                                << "ROOT/bin/"
                                                << "ROOT/bin/"
                                                << "ROOT/bin/sshots/"
                                                << "";
}

void TstProgramFolders::folders()
{
    QFETCH(QString, layout);
    QFETCH(bool, writable);
    QFETCH(QString, home);
    QFETCH(QString, configHome);
    QFETCH(QString, picturesDir);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The path is taken by value because replace() changes the string it is called on. An empty
    // text stays empty.
    const auto expand = [&](QString path) { return path.replace(QStringLiteral("ROOT"), root.path()); };
    QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/bin")));
    if (layout == QLatin1String("beside") || layout == QLatin1String("both"))
        QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/bin/default")));
    if (layout == QLatin1String("installed") || layout == QLatin1String("both")) {
        QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/share/lspreview/default")));
        QVERIFY(QDir().mkpath(root.path() + QStringLiteral("/share/lspreview/examples")));
    }

    QFETCH(QString, data);
    QFETCH(QString, settings);
    QFETCH(QString, shots);
    QFETCH(QString, examples);

    // HOME is put back as soon as the object exists, ahead of the comparisons, because a failing
    // QCOMPARE leaves the function at once. The getters run under the old HOME but must answer for
    // the row's, so it has to be read during construction.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", expand(home).toUtf8());
    // Written for every row, even with an empty text, so that a value from the row before or from
    // the tester's session has no part in the result.
    qputenv("XDG_CONFIG_HOME", expand(configHome).toUtf8());
    qputenv("XDG_PICTURES_DIR", expand(picturesDir).toUtf8());
    // The check gives the same answer for any path, so the real permissions of the temporary
    // folder don't matter.
    const ProgramFolders folders(root.path() + QStringLiteral("/bin"), [&](const QString &) { return writable; });
    qputenv("HOME", oldHome);

    QCOMPARE(folders.dataFolder(), expand(data));
    QCOMPARE(folders.settingsFolder(), expand(settings));
    QCOMPARE(folders.screenshotFolder(), expand(shots));
    // True for one layout only: with a default folder in both places the copy counts as a build
    // folder.
    QCOMPARE(folders.installed(), layout == QLatin1String("installed"));
    QCOMPARE(folders.examplesFolder(), expand(examples));
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TstProgramFolders)
#include "tst_programfolders.moc"
