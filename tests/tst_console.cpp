#include "damagedpng.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The built program run as a script runs it, outside any desktop session: no display, no
// runtime folder, no platform chosen. Its output is a contract: standard error carries
// the program's own messages only, and a run leaves nothing behind.
class TstConsole : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void outsideADesktopSession_data();
    void outsideADesktopSession();

private:
    // A copy of the example skin with damaged pictures: the title's image data has a wrong
    // checksum, the menu icon is cut inside its image data, the scroll bar is a TIFF cut short.
    QTemporaryDir m_damaged;
};

namespace {

const QString kExampleSkin = QStringLiteral(LSP_SOURCE_DIR "/examples/midnight/midnight.lss");

} // namespace

void TstConsole::initTestCase()
{
    QVERIFY(m_damaged.isValid());
    const QDir example = QFileInfo(kExampleSkin).dir();
    for (const QString &name : example.entryList(QDir::Files))
        QVERIFY(QFile::copy(example.filePath(name), m_damaged.filePath(name)));
    const auto bytesOf = [this](const QString &name) {
        QFile file(m_damaged.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QBuffer tiff;
    tiff.open(QIODevice::WriteOnly);
    QImage red(60, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImageWriter(&tiff, "tiff").write(red);
    const QMap<QString, QByteArray> damaged = {
        {QStringLiteral("ic_top.png"), damagedpng::BadChecksum(bytesOf(QStringLiteral("ic_top.png")), "IDAT")},
        {QStringLiteral("ic_menu.png"), damagedpng::CutInside(bytesOf(QStringLiteral("ic_menu.png")), "IDAT")},
        // a picture is decoded by its content, whatever its name
        {QStringLiteral("ic_scr_top.png"), tiff.data().left(tiff.data().size() * 2 / 3)},
    };
    for (auto it = damaged.cbegin(); it != damaged.cend(); ++it) {
        QFile file(m_damaged.filePath(it.key()));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(it.value()) == it.value().size());
    }
}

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
    // the picture decoder's own complaints stay off standard error
    const QString damaged = QStringLiteral("DAMAGED/midnight.lss");
    QTest::newRow("check a skin with damaged pictures")
        << QStringList{QStringLiteral("--check"), damaged} << 1 << QStringLiteral("*") << QString();
    QTest::newRow("render a skin with damaged pictures")
        << QStringList{QStringLiteral("--render"), QStringLiteral("OUT/shot.png"), damaged} << 0 << QString()
        << QString();
    QTest::newRow("compare a skin with damaged pictures")
        << QStringList{QStringLiteral("--compare"), QStringLiteral("OUT"), damaged} << 1
        << QStringLiteral("Midnight_browser_0: missing reference") << QString();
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
    arguments.replaceInStrings(QStringLiteral("DAMAGED"), m_damaged.path());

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
