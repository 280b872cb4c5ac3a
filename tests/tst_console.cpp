#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The built program run as a script runs it, outside any desktop session: no display, no
// runtime folder, no platform chosen. Its output is a contract: standard error carries
// the program's own messages only, and a run leaves nothing behind.
class TstConsole : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outsideADesktopSession_data();
    void outsideADesktopSession();
};

namespace {

const QString kExampleSkin = QStringLiteral(LSP_SOURCE_DIR "/examples/midnight/midnight.lss");

} // namespace

void TstConsole::outsideADesktopSession_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("standardOutput"); // its first line; "*" for any
    QTest::addColumn<QString>("standardError");

    QTest::newRow("render an example skin")
        << QStringList{QStringLiteral("--render"), QStringLiteral("OUT/shot.png"), kExampleSkin} << 0 << QString()
        << QString();
    QTest::newRow("shots of an example skin")
        << QStringList{QStringLiteral("--shots"), QStringLiteral("OUT"), kExampleSkin} << 0
        << QStringLiteral("OUT/Midnight_browser_0.png") << QString();
    QTest::newRow("check an example skin")
        << QStringList{QStringLiteral("--check"), kExampleSkin} << 0 << QStringLiteral("*") << QString();
    QTest::newRow("help") << QStringList{QStringLiteral("--help")} << 0
                          << QStringLiteral("Usage: PROGRAM [options] [skin.lss]") << QString();
    QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0
                             << QStringLiteral("Orvanta LSPreview 0.97") << QString();
    QTest::newRow("mistyped option") << QStringList{QStringLiteral("--rendr"), kExampleSkin} << 2 << QString()
                                     << QStringLiteral("Unknown option 'rendr'.\n");
    const QString noDisplay = QStringLiteral("No display here, so no window: --render and --shots work without one.\n");
    QTest::newRow("window with a skin") << QStringList{kExampleSkin} << 2 << QString() << noDisplay;
    QTest::newRow("window without a skin") << QStringList{} << 2 << QString() << noDisplay;
}

void TstConsole::outsideADesktopSession()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, standardOutput);
    QFETCH(QString, standardError);

    QTemporaryDir temporary;
    QTemporaryDir home;
    QTemporaryDir output;
    QVERIFY(temporary.isValid() && home.isValid() && output.isValid());
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/lspreview");
    arguments.replaceInStrings(QStringLiteral("OUT"), output.path());

    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // every temporary file of the run, Qt's included, goes here
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(program, arguments);
    QVERIFY2(run.waitForFinished(120000), "the program did not end");

    QCOMPARE(QString::fromUtf8(run.readAllStandardError()), standardError);
    const QString firstLine = QString::fromUtf8(run.readAllStandardOutput()).section(QLatin1Char('\n'), 0, 0);
    standardOutput.replace(QStringLiteral("PROGRAM"), program).replace(QStringLiteral("OUT"), output.path());
    if (standardOutput != QLatin1String("*"))
        QCOMPARE(firstLine, standardOutput);
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), exitCode);
    QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    if (arguments.value(0) == QStringLiteral("--render"))
        QVERIFY(QFileInfo(arguments.at(1)).size() > 0);
}

QTEST_GUILESS_MAIN(TstConsole)
#include "tst_console.moc"
