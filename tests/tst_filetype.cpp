#include "app/desktopfiletyperegistrar.h"
#include "app/desktopicons.h"
#include "app/tfrm_main.h"
#include "fakedialogs.h"
#include "preview/preview.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace lsp;

// The desktop's file type for skins, written into a temporary data and configuration
// home as the program writes it into the user's.
class TstFileType : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void writesTheDesktopFiles();
    void mimeDatabaseKnowsTheType();
    void secondStartFromAnotherPath();
    void execLineKeepsAnyPath_data();
    void execLineKeepsAnyPath();
    void defaultApplicationReplacesAnother_data();
    void defaultApplicationReplacesAnother();
    void unreadableMimeAppsIsLeftAlone_data();
    void unreadableMimeAppsIsLeftAlone();
    void installedProgramWritesNoSecondEntry_data();
    void installedProgramWritesNoSecondEntry();
    void noHomeNoRegistration();
    void failureIsReportedNotThrown();
    void windowRegistersFirstThing();
    void smallIconsAreDrawnOnThePixelGrid_data();
    void smallIconsAreDrawnOnThePixelGrid();

private:
    QString dataHome() const { return m_home.path() + QStringLiteral("/data"); }
    QString configHome() const { return m_home.path() + QStringLiteral("/config"); }

    QTemporaryDir m_home;
};

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

// The value of a key of the [Desktop Entry] group.
QString entryValue(const QString &desktopFile, const QString &key)
{
    const QStringList lines = readText(desktopFile).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// Reads an Exec value back as a launcher does: first the string escapes, then the
// quoting of the arguments, then the doubled percent signs.
QStringList execArguments(const QString &value)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            unescaped += c;
            continue;
        }
        const QChar next = value[++i];
        if (next == QLatin1Char('s'))
            unescaped += QLatin1Char(' ');
        else if (next == QLatin1Char('n'))
            unescaped += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            unescaped += QLatin1Char('\t');
        else if (next == QLatin1Char('r'))
            unescaped += QLatin1Char('\r');
        else
            unescaped += next;
    }
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < unescaped.size())
                current += unescaped[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            quoted = inArgument = true;
        } else if (c == QLatin1Char(' ')) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << current;
    for (QString &argument : arguments) {
        if (argument != QLatin1String("%f"))
            argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
    }
    return arguments;
}

int countLines(const QString &text, const QString &start)
{
    int count = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        count += line.startsWith(start);
    return count;
}

class RecordingRegistrar : public FileTypeRegistrar {
public:
    bool RegisterFileType(const QString &extension, const QString &programPath, QString *error) override
    {
        calls << extension + QLatin1Char('|') + programPath;
        if (error)
            *error = QStringLiteral("Cannot write /nowhere: refused");
        return false;
    }
    QStringList calls;
};

} // namespace

void TstFileType::initTestCase()
{
    QVERIFY(m_home.isValid());
    // set before anything reads them, so that nothing of the real user's is touched
    qputenv("XDG_DATA_HOME", dataHome().toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
}

void TstFileType::init()
{
    QDir(dataHome()).removeRecursively();
    QDir(configHome()).removeRecursively();
}

void TstFileType::writesTheDesktopFiles()
{
    DesktopFileTypeRegistrar registrar;
    QCOMPARE(registrar.desktopEntryPath(), dataHome() + QStringLiteral("/applications/org.orvanta.lspreview.desktop"));
    QString error;
    QVERIFY2(registrar.RegisterFileType(QStringLiteral("lss"), QStringLiteral("/opt/lsp/lspreview"), &error),
             qPrintable(error));

    const QString mime = readText(registrar.mimePackagePath());
    QVERIFY(mime.contains(QStringLiteral("<mime-type type=\"application/x-lspreview-skin\">")));
    QVERIFY(mime.contains(QStringLiteral("<glob pattern=\"*.lss\"/>")));

    const QString entry = registrar.desktopEntryPath();
    QVERIFY(readText(entry).startsWith(QStringLiteral("[Desktop Entry]\n")));
    QCOMPARE(entryValue(entry, QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(execArguments(entryValue(entry, QStringLiteral("Exec"))),
             QStringList({QStringLiteral("/opt/lsp/lspreview"), QStringLiteral("%f")}));
    // offered for skin archives too, the default only for skins
    QCOMPARE(
        entryValue(entry, QStringLiteral("MimeType")),
        QStringLiteral("application/x-lspreview-skin;application/zip;application/x-tar;application/x-compressed-tar;"
                       "application/x-bzip-compressed-tar;"));
    QCOMPARE(entryValue(entry, QStringLiteral("Icon")), QStringLiteral("org.orvanta.lspreview"));

    for (const QString &icon : {registrar.iconPath(), registrar.mimeIconPath()}) {
        const QImage picture(icon);
        QCOMPARE(picture.size(), QSize(48, 48));
    }
    // a skin file shows as a document of its own, not as the program
    QVERIFY(QImage(registrar.iconPath()) != QImage(registrar.mimeIconPath()));
    QVERIFY(registrar.mimeIconPath().endsWith(QStringLiteral("/mimetypes/application-x-lspreview-skin.png")));

    const QString mimeApps = readText(configHome() + QStringLiteral("/mimeapps.list"));
    QCOMPARE(mimeApps,
             QStringLiteral("[Default Applications]\napplication/x-lspreview-skin=org.orvanta.lspreview.desktop\n"));

    // the desktop's own tools refresh its caches where they are installed
    if (!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dataHome() + QStringLiteral("/mime/mime.cache")), 10000);
    if (!QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dataHome() + QStringLiteral("/applications/mimeinfo.cache")), 10000);
}

void TstFileType::mimeDatabaseKnowsTheType()
{
    QString error;
    QVERIFY2(DesktopFileTypeRegistrar().RegisterFileType(QStringLiteral("lss"), QStringLiteral("/opt/lsp/lspreview"),
                                                         &error),
             qPrintable(error));
    // Qt reads the same folders as the desktop does
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("/skins/blue.lss"), QMimeDatabase::MatchExtension);
    QCOMPARE(type.name(), QStringLiteral("application/x-lspreview-skin"));
}

void TstFileType::secondStartFromAnotherPath()
{
    DesktopFileTypeRegistrar registrar;
    QString error;
    QVERIFY(registrar.RegisterFileType(QStringLiteral("lss"), QStringLiteral("/first/lspreview"), &error));
    const QString mimeBefore = readText(registrar.mimePackagePath());
    QVERIFY(registrar.RegisterFileType(QStringLiteral("lss"), QStringLiteral("/moved/elsewhere/lspreview"), &error));

    QCOMPARE(execArguments(entryValue(registrar.desktopEntryPath(), QStringLiteral("Exec"))).value(0),
             QStringLiteral("/moved/elsewhere/lspreview"));
    QCOMPARE(readText(registrar.mimePackagePath()), mimeBefore);
    const QString mimeApps = readText(registrar.mimeAppsPath());
    QCOMPARE(countLines(mimeApps, QStringLiteral("application/x-lspreview-skin=")), 1);
    QCOMPARE(countLines(mimeApps, QStringLiteral("[Default Applications]")), 1);
}

void TstFileType::execLineKeepsAnyPath_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("quoted");
    QTest::newRow("plain") << "/usr/lib/lspreview/lspreview" << false;
    QTest::newRow("blanks") << "/home/ann/My Tools/LS Preview/lspreview" << true;
    QTest::newRow("double quotes") << "/tmp/say \"hi\"/lspreview" << true;
    QTest::newRow("single quote") << "/home/o'neil/lspreview" << true;
    QTest::newRow("backslash") << "/tmp/back\\slash/lspreview" << true;
    QTest::newRow("dollar and backquote") << "/tmp/$HOME/`id`/lspreview" << true;
    QTest::newRow("shell characters") << "/tmp/a;b&c|d>e<f~g*h?i#j(k)l/lspreview" << true;
    QTest::newRow("percent") << "/tmp/100%f/lspreview" << false;
    QTest::newRow("equals, plus, comma") << "/opt/a=b+c,d/lspreview" << false;
    QTest::newRow("tab and line break") << "/tmp/a\tb\nc/lspreview" << true;
    QTest::newRow("not latin") << "/home/анна/программы/lspreview" << false;
}

void TstFileType::execLineKeepsAnyPath()
{
    QFETCH(QString, program);
    QFETCH(bool, quoted);
    DesktopFileTypeRegistrar registrar;
    QString error;
    QVERIFY2(registrar.RegisterFileType(QStringLiteral("lss"), program, &error), qPrintable(error));
    const QString exec = entryValue(registrar.desktopEntryPath(), QStringLiteral("Exec"));
    QVERIFY2(!exec.contains(QLatin1Char('\n')) && !exec.contains(QLatin1Char('\t')), qPrintable(exec));
    QCOMPARE(execArguments(exec), QStringList({program, QStringLiteral("%f")}));
    QCOMPARE(execArguments(DesktopFileTypeRegistrar::ExecArgument(program)), QStringList{program});
    // a launcher that takes the first word literally finds a path that needs no quotes
    QCOMPARE(exec.startsWith(QLatin1Char('"')), quoted);
    if (!quoted && !program.contains(QLatin1Char('%')))
        QCOMPARE(exec, program + QStringLiteral(" %f"));
}

void TstFileType::defaultApplicationReplacesAnother_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const QString ours = QStringLiteral("application/x-lspreview-skin=org.orvanta.lspreview.desktop");
    QTest::newRow("empty") << ""
                           << "[Default Applications]\n" + ours + "\n";
    QTest::newRow("another program's default is replaced")
        << "[Default Applications]\ntext/plain=editor.desktop\napplication/x-lspreview-skin=other.desktop\n"
        << "[Default Applications]\ntext/plain=editor.desktop\n" + ours + "\n";
    QTest::newRow("other sections are kept")
        << "[Added Associations]\napplication/x-lspreview-skin=other.desktop;\n\n[Default Applications]\n"
           "image/png=viewer.desktop\n\n[Removed Associations]\ntext/x-c=ide.desktop\n"
        << "[Added Associations]\napplication/x-lspreview-skin=other.desktop;\n\n[Default Applications]\n"
           "image/png=viewer.desktop\n" +
               ours + "\n\n[Removed Associations]\ntext/x-c=ide.desktop\n";
    QTest::newRow("blanks around the equals sign")
        << "[Default Applications]\napplication/x-lspreview-skin = other.desktop\n\t application/x-lspreview-skin\t= "
           "old.desktop\n"
        << "[Default Applications]\n" + ours + "\n" + ours + "\n";
    QTest::newRow("no such section yet")
        << "[Added Associations]\nimage/png=viewer.desktop;"
        << "[Added Associations]\nimage/png=viewer.desktop;\n\n[Default Applications]\n" + ours + "\n";
}

void TstFileType::defaultApplicationReplacesAnother()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QVERIFY(QDir().mkpath(configHome()));
    QFile file(configHome() + QStringLiteral("/mimeapps.list"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before.toUtf8());
    file.close();
    QString error;
    QVERIFY2(
        DesktopFileTypeRegistrar().RegisterFileType(QStringLiteral("lss"), QStringLiteral("/opt/lspreview"), &error),
        qPrintable(error));
    QCOMPARE(readText(configHome() + QStringLiteral("/mimeapps.list")), after);
}

void TstFileType::unreadableMimeAppsIsLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << "fifo"
                          << "not a regular file";
    QTest::newRow("symlink to /dev/zero") << "zero"
                                          << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "";
    QTest::newRow("larger than 4 MB") << "large"
                                      << "larger than 4 MB";
}

void TstFileType::unreadableMimeAppsIsLeftAlone()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QVERIFY(QDir().mkpath(configHome()));
    const QString path = configHome() + QStringLiteral("/mimeapps.list");
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(4 * 1024 * 1024 + 1));
    }
    const QFileInfo before(path);

    // a FIFO would block here for ever and /dev/zero fill the memory
    QString error;
    QVERIFY(
        !DesktopFileTypeRegistrar().RegisterFileType(QStringLiteral("lss"), QStringLiteral("/opt/lspreview"), &error));
    QVERIFY2(error.contains(path) && error.contains(reason), qPrintable(error));
    QVERIFY2(!error.contains(QLatin1Char('\n')), qPrintable(error));
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.size(), before.size());
}

void TstFileType::installedProgramWritesNoSecondEntry_data()
{
    QTest::addColumn<QString>("installedExec");
    QTest::addColumn<bool>("withType");
    QTest::addColumn<bool>("userEntry");
    QTest::newRow("installed entry of this program") << "PROGRAM %f" << true << false;
    QTest::newRow("installed entry found on the PATH") << "lspreview %f" << true << false;
    QTest::newRow("installed entry of another copy") << "/usr/bin/lspreview %f" << true << true;
    QTest::newRow("installed entry without the type") << "PROGRAM %f" << false << true;
}

void TstFileType::installedProgramWritesNoSecondEntry()
{
    QFETCH(QString, installedExec);
    QFETCH(bool, withType);
    QFETCH(bool, userEntry);
    const QString system = m_home.path() + QStringLiteral("/system");
    const QString bin = m_home.path() + QStringLiteral("/bin");
    QDir(system).removeRecursively();
    QVERIFY(QDir().mkpath(system + QStringLiteral("/applications")) && QDir().mkpath(bin));
    const QString program = bin + QStringLiteral("/lspreview");
    QFile executable(program);
    QVERIFY(executable.open(QIODevice::WriteOnly));
    executable.close();
    QVERIFY(executable.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ':' + oldPath);

    QFile entry(system + QStringLiteral("/applications/org.orvanta.lspreview.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Orvanta LSPreview\nExec = " +
                QString(installedExec).replace(QStringLiteral("PROGRAM"), program).toUtf8() + "\n");
    entry.close();
    if (withType) {
        QVERIFY(QDir().mkpath(system + QStringLiteral("/mime/packages")));
        QFile type(system + QStringLiteral("/mime/packages/x-lspreview-skin.xml"));
        QVERIFY(type.open(QIODevice::WriteOnly));
        type.close();
    }
    DesktopFileTypeRegistrar registrar(dataHome(), configHome(), {m_home.path() + QStringLiteral("/none"), system});
    // an entry of the user's own, left by a copy run from a build folder
    QString error;
    QVERIFY(DesktopFileTypeRegistrar(dataHome(), configHome())
                .RegisterFileType(QStringLiteral("lss"), QStringLiteral("/build/bin/lspreview"), &error));

    QVERIFY2(registrar.RegisterFileType(QStringLiteral("lss"), program, &error), qPrintable(error));
    qputenv("PATH", oldPath);
    QCOMPARE(QFileInfo::exists(registrar.desktopEntryPath()), userEntry);
    if (userEntry)
        QCOMPARE(execArguments(entryValue(registrar.desktopEntryPath(), QStringLiteral("Exec"))).value(0), program);
    QCOMPARE(readText(registrar.mimeAppsPath()),
             QStringLiteral("[Default Applications]\napplication/x-lspreview-skin=org.orvanta.lspreview.desktop\n"));
}

void TstFileType::noHomeNoRegistration()
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    DesktopFileTypeRegistrar registrar;
    QString error;
    const bool registered = registrar.RegisterFileType(QStringLiteral("lss"), QStringLiteral("/opt/lspreview"), &error);
    qputenv("HOME", home);
    qputenv("XDG_DATA_HOME", data);
    qputenv("XDG_CONFIG_HOME", config);
    QVERIFY(!registered);
    QVERIFY2(error.contains(QStringLiteral("HOME")) && !error.contains(QLatin1Char('\n')), qPrintable(error));
    QVERIFY(!registrar.desktopEntryPath().startsWith(QStringLiteral("/.")));
}

void TstFileType::failureIsReportedNotThrown()
{
    // a file stands where the data folder should be
    QFile blocker(m_home.path() + QStringLiteral("/blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DesktopFileTypeRegistrar registrar(m_home.path() + QStringLiteral("/blocker/data"), configHome());
    QString error;
    QVERIFY(!registrar.RegisterFileType(QStringLiteral("lss"), QStringLiteral("/opt/lspreview"), &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(m_home.path() + QStringLiteral("/blocker/data"))),
             qPrintable(error));
    QVERIFY(!QFileInfo::exists(configHome() + QStringLiteral("/mimeapps.list")));
}

void TstFileType::windowRegistersFirstThing()
{
    FakeDialogs dialogs;
    QTemporaryDir program;
    Preview preview(program.path() + QLatin1Char('/'), dialogs);
    Tfrm_main window(preview, SettingsFile(program.path() + QLatin1Char('/')));
    RecordingRegistrar registrar;
    window.setFileTypeRegistrar(&registrar);
    // a registration that fails leaves the start as it was
    window.FormCreate(QStringLiteral("/skins/blue.lss"));
    QCOMPARE(registrar.calls, QStringList{QStringLiteral("lss|") + QCoreApplication::applicationFilePath()});
    QCOMPARE(preview.state.SkinFilePath, QStringLiteral("/skins/blue.lss"));
    QVERIFY(dialogs.errors.isEmpty());
}

void TstFileType::smallIconsAreDrawnOnThePixelGrid_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16 px") << 16;
    QTest::newRow("24 px") << 24;
}

// A picture scaled down to a small size blurs every edge into half-transparent pixels;
// one drawn for its size has none, and the program and a skin file stay told apart.
void TstFileType::smallIconsAreDrawnOnThePixelGrid()
{
    QFETCH(int, size);
    const QImage program = DrawDesktopIcon(DesktopIcon::Program, size);
    const QImage document = DrawDesktopIcon(DesktopIcon::SkinDocument, size);
    for (const QImage &icon : {program, document}) {
        QCOMPARE(icon.size(), QSize(size, size));
        int opaque = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int alpha = icon.pixelColor(x, y).alpha();
                QVERIFY2(alpha == 0 || alpha == 255,
                         qPrintable(QStringLiteral("alpha %1 at %2, %3").arg(alpha).arg(x).arg(y)));
                opaque += alpha == 255;
            }
        }
        QVERIFY(opaque > size * size / 3);
    }
    QVERIFY(program != document);
}

QTEST_MAIN(TstFileType)
#include "tst_filetype.moc"
