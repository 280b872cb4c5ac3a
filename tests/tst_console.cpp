#include "damagedpng.h"
#include "otheruser.h"
#include "programrun.h"
#include "skin/filenamebytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The built program run as a script runs it, outside any desktop session: no display, no
// runtime folder, no platform chosen. Its output is a contract: standard error carries
// the program's own messages only, and a run leaves nothing behind.
class TstConsole : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void outsideADesktopSession_data();
    void outsideADesktopSession();
    void checkOfWhatCannotBeRead_data();
    void checkOfWhatCannotBeRead();
    void skinUnderAFolderNamedInWindows1251_data();
    void skinUnderAFolderNamedInWindows1251();
    void outputThatCannotBeWritten_data();
    void outputThatCannotBeWritten();

private:
    // A copy of the example skin with damaged pictures: the title's image data has a wrong
    // checksum, the menu icon is cut inside its image data, the scroll bar is a TIFF cut short.
    QTemporaryDir m_damaged;
};

namespace {

const QString kExampleSkin = QStringLiteral(LSP_SOURCE_DIR "/examples/midnight/midnight.lss");

// "Белый" as Windows-1251 writes it: no UTF-8 at all.
const QByteArray kWindows1251Name("\xc1\xe5\xeb\xfb\xe9");

void copyExample(const QString &folder)
{
    QVERIFY(QDir().mkpath(folder));
    const QDir example = QFileInfo(kExampleSkin).dir();
    for (const QString &name : example.entryList(QDir::Files))
        QVERIFY(QFile::copy(example.filePath(name), folder + QLatin1Char('/') + name));
}

// A skin configuration below `root` in folders of 200 letters each, nested until its path
// is longer than the system opens; made through descriptors, as no path could reach it.
// Returns its path.
QString makeDeepSkin(const QString &root)
{
    QByteArray path = QFile::encodeName(root);
    int folder = ::open(path.constData(), O_RDONLY | O_DIRECTORY);
    const QByteArray name(200, 'd');
    while (folder >= 0 && path.size() < PATH_MAX) {
        ::mkdirat(folder, name.constData(), 0700);
        const int inner = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(folder);
        folder = inner;
        path += '/' + name;
    }
    const int file = ::openat(folder, "skin.lss", O_WRONLY | O_CREAT, 0600);
    ::close(file);
    ::close(folder);
    return file >= 0 ? QFile::decodeName(path + "/skin.lss") : QString();
}

// Runs the program as an ordinary user where the tests run as the super-user, whom no
// permission holds back.
void becomeOrdinaryUser()
{
    if (::geteuid() == 0 && (::setgid(otheruser::kNobody) != 0 || ::setuid(otheruser::kNobody) != 0))
        ::_exit(99);
}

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

// A CI gate must not pass over what it could not check: each skin that cannot be read
// and each path without a skin is an error, on standard error and in the list.
void TstConsole::checkOfWhatCannotBeRead_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("exitCode");
    // ROOT: the folder checked; SKIN: the configuration file made; SIZE: its path's bytes
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<QString>("standardError");

    const QString one = QStringLiteral("1 skins checked: 1 errors, 0 warnings, 0 notes\n");
    const auto unreadable = [](const QString &why) { return QStringLiteral("Cannot read SKIN: ") + why + '\n'; };
    for (const auto &[tree, why] : {std::pair{"FIFO", "it is a FIFO, not a regular file"},
                                    std::pair{"link to a device", "it is a device, not a regular file"},
                                    std::pair{"link that leads nowhere", "it is a link that leads nowhere"},
                                    std::pair{"path too long", "its path is SIZE bytes long, longer than the 4095 "
                                                               "that the system opens"}})
        QTest::newRow(tree) << tree << "text" << 1 << "SKIN: error: " + unreadable(why) + one << unreadable(why);
    const QString noSkin = QStringLiteral("No skin configuration file (.lss) under ROOT\n");
    const QString locked = QStringLiteral("Cannot read the folder ROOT/locked: Permission denied\n");
    QTest::newRow("folder that cannot be read") << "folder that cannot be read"
                                                << "text" << 1
                                                << "ROOT/locked: error: " + locked + "ROOT: error: " + noSkin +
                                                       "0 skins checked: 2 errors, 0 warnings, 0 notes\n"
                                                << locked + noSkin;
    QTest::newRow("no skin") << "no skin"
                             << "text" << 1
                             << "ROOT: error: " + noSkin + "0 skins checked: 1 errors, 0 warnings, 0 notes\n"
                             << noSkin;
    QTest::newRow("FIFO as JSON")
        << "FIFO"
        << "json" << 1
        << R"({"skins": [{"path": "SKIN", "problems": [{"file": "SKIN", "line": null, "severity": "error",
               "code": "unreadable", "message": "Cannot read SKIN: it is a FIFO, not a regular file"}]}]})"
        << unreadable(QStringLiteral("it is a FIFO, not a regular file"));
    QTest::newRow("no skin as JSON")
        << "no skin"
        << "json" << 1
        << R"({"skins": [{"path": "ROOT", "problems": [{"file": "ROOT", "line": null, "severity": "error",
               "code": "no-skins", "message": "No skin configuration file (.lss) under ROOT"}]}]})"
        << noSkin;
}

void TstConsole::checkOfWhatCannotBeRead()
{
    QFETCH(QString, tree);
    QFETCH(QString, format);
    QFETCH(int, exitCode);
    QFETCH(QString, standardOutput);
    QFETCH(QString, standardError);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString root = work.filePath(QStringLiteral("skins"));
    QVERIFY(QDir().mkdir(root));
    QString skin = root + QStringLiteral("/skin.lss");
    if (tree == QLatin1String("FIFO")) {
        QCOMPARE(::mkfifo(QFile::encodeName(skin).constData(), 0600), 0);
    } else if (tree == QLatin1String("link to a device")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), skin));
    } else if (tree == QLatin1String("link that leads nowhere")) {
        QVERIFY(QFile::link(root + QStringLiteral("/gone.lss"), skin));
    } else if (tree == QLatin1String("path too long")) {
        skin = makeDeepSkin(root);
        QVERIFY(!skin.isEmpty());
    } else if (tree == QLatin1String("folder that cannot be read")) {
        copyExample(root + QStringLiteral("/locked"));
    }
    const bool locked = tree == QLatin1String("folder that cannot be read");
    if (locked) {
        otheruser::HandOver(work.path());
        QVERIFY(QFile::setPermissions(root + QStringLiteral("/locked"), QFileDevice::Permissions()));
    }

    const ProgramRun run = RunProgram({QStringLiteral("--check"), QStringLiteral("--format"), format, root}, 300,
                                      locked ? becomeOrdinaryUser : std::function<void()>());
    // deeper than QTemporaryDir's removal reaches
    QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwx"), root});
    QProcess::execute(QStringLiteral("rm"), {QStringLiteral("-rf"), root});

    const auto filled = [&](QString text) {
        return text.replace(QLatin1String("SKIN"), skin)
            .replace(QLatin1String("ROOT"), root)
            .replace(QLatin1String("SIZE"), QString::number(QFile::encodeName(skin).size()));
    };
    QCOMPARE(QString::fromUtf8(run.err), filled(standardError));
    if (format == QLatin1String("json"))
        QCOMPARE(QJsonDocument::fromJson(run.out), QJsonDocument::fromJson(filled(standardOutput).toUtf8()));
    else
        QCOMPARE(QString::fromUtf8(run.out), filled(standardOutput));
    QCOMPARE(run.exitCode, exitCode);
}

// A skin whose folder is named in another encoding than UTF-8 is read as under any other
// name, and named with its odd bytes as \xNN.
void TstConsole::skinUnderAFolderNamedInWindows1251_data()
{
    QTest::addColumn<QStringList>("arguments"); // FOLDER: the skin's folder; OUT: a picture

    QTest::newRow("check of the folder") << QStringList{QStringLiteral("--check"), QStringLiteral("FOLDER")};
    QTest::newRow("check of the folder as JSON") << QStringList{QStringLiteral("--check"), QStringLiteral("--format"),
                                                                QStringLiteral("json"), QStringLiteral("FOLDER")};
    QTest::newRow("check of the file") << QStringList{QStringLiteral("--check"), QStringLiteral("FOLDER/midnight.lss")};
    QTest::newRow("render") << QStringList{QStringLiteral("--render"), QStringLiteral("OUT"),
                                           QStringLiteral("FOLDER/midnight.lss")};
    QTest::newRow("render of a skin that fails") << QStringList{QStringLiteral("--render"),
                                                                QStringLiteral("OUT"),
                                                                QStringLiteral("--keys"),
                                                                QStringLiteral("menu"),
                                                                QStringLiteral("FOLDER/midnight.lss"),
                                                                QStringLiteral("broken")};
}

void TstConsole::skinUnderAFolderNamedInWindows1251()
{
    QFETCH(QStringList, arguments);
    const bool broken = arguments.constLast() == QLatin1String("broken");
    if (broken)
        arguments.removeLast();
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString plain = work.filePath(QStringLiteral("plain"));
    copyExample(plain);
    if (broken) {
        // the Info.txt cut short names its path in the message
        QFile info(plain + QStringLiteral("/Info.txt"));
        QVERIFY(info.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(info.write(QByteArray(70000, 'N')) == 70000);
    }
    const QString named = work.filePath(QStringLiteral("named"));
    QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), plain, named});
    const QByteArray odd = QFile::encodeName(work.path()) + '/' + kWindows1251Name;
    QCOMPARE(::rename(QFile::encodeName(named).constData(), odd.constData()), 0);
    const QString oddFolder = lsp::DecodeFileName(odd);

    const auto run = [&](const QString &folder, const QString &out) {
        return RunProgram(QStringList(arguments)
                              .replaceInStrings(QStringLiteral("FOLDER"), folder)
                              .replaceInStrings(QStringLiteral("OUT"), out));
    };
    const ProgramRun asPlain = run(plain, work.filePath(QStringLiteral("plain.png")));
    const ProgramRun asOdd = run(oddFolder, work.filePath(QStringLiteral("odd.png")));
    ::rename(odd.constData(), QFile::encodeName(named).constData());

    const QString shown = lsp::ShownFileName(oddFolder);
    QVERIFY(shown.endsWith(QLatin1String("/\\xc1\\xe5\\xeb\\xfb\\xe9")));
    // JSON writes each backslash of the name twice
    const QString written = arguments.contains(QStringLiteral("json"))
                                ? QString(shown).replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                                : shown;
    const auto named_ = [&](const QByteArray &text) { return QString::fromUtf8(text).replace(plain, written); };
    QCOMPARE(QString::fromUtf8(asOdd.err), named_(asPlain.err));
    QCOMPARE(QString::fromUtf8(asOdd.out), named_(asPlain.out));
    QCOMPARE(asOdd.exitCode, asPlain.exitCode);
    if (broken)
        QVERIFY(QString::fromUtf8(asOdd.err).contains(shown + QStringLiteral("/Info.txt")));
    if (arguments.constFirst() == QLatin1String("--render")) {
        const QImage picture(work.filePath(QStringLiteral("odd.png")));
        QVERIFY(!picture.isNull());
        QCOMPARE(picture, QImage(work.filePath(QStringLiteral("plain.png"))));
    } else {
        QVERIFY(!asOdd.out.isEmpty());
    }
}

// What a mode prints is its result: output that cannot be written fails the run.
void TstConsole::outputThatCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("check") << QStringList{QStringLiteral("--check"), kExampleSkin};
    QTest::newRow("shots") << QStringList{QStringLiteral("--shots"), QStringLiteral("OUT"), kExampleSkin};
    QTest::newRow("gallery") << QStringList{QStringLiteral("--gallery"), QStringLiteral("OUT"),
                                            QFileInfo(kExampleSkin).path()};
    QTest::newRow("version") << QStringList{QStringLiteral("--version")};
}

void TstConsole::outputThatCannotBeWritten()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir output;
    QVERIFY(output.isValid());
    QProcess run;
    run.setStandardOutputFile(QStringLiteral("/dev/full"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*=false"));
    run.setProcessEnvironment(environment);
    run.start(QCoreApplication::applicationDirPath() + QStringLiteral("/lspreview"),
              arguments.replaceInStrings(QStringLiteral("OUT"), output.path()));
    QVERIFY2(run.waitForFinished(120000), "the program did not end");
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    const QStringList lines = QString::fromUtf8(run.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.value(lines.size() - 1), QStringLiteral("Cannot write to standard output"));
    QCOMPARE(run.exitCode(), 1);
}

QTEST_GUILESS_MAIN(TstConsole)
#include "tst_console.moc"
