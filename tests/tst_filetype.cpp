#include "app/desktopfiletyperegistrar.h"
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
    void failureIsReportedNotThrown();
    void windowRegistersFirstThing();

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
    QCOMPARE(registrar.desktopEntryPath(), dataHome() + QStringLiteral("/applications/orvanta-lspreview.desktop"));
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
    QCOMPARE(entryValue(entry, QStringLiteral("MimeType")), QStringLiteral("application/x-lspreview-skin;"));
    QCOMPARE(entryValue(entry, QStringLiteral("Icon")), QStringLiteral("orvanta-lspreview"));

    for (const QString &icon : {registrar.iconPath(), registrar.mimeIconPath()}) {
        const QImage picture(icon);
        QCOMPARE(picture.size(), QSize(48, 48));
    }
    QVERIFY(registrar.mimeIconPath().endsWith(QStringLiteral("/mimetypes/application-x-lspreview-skin.png")));

    const QString mimeApps = readText(configHome() + QStringLiteral("/mimeapps.list"));
    QCOMPARE(mimeApps,
             QStringLiteral("[Default Applications]\napplication/x-lspreview-skin=orvanta-lspreview.desktop\n"));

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
    QTest::newRow("plain") << "/usr/lib/lspreview/lspreview";
    QTest::newRow("blanks") << "/home/ann/My Tools/LS Preview/lspreview";
    QTest::newRow("double quotes") << "/tmp/say \"hi\"/lspreview";
    QTest::newRow("single quote") << "/home/o'neil/lspreview";
    QTest::newRow("backslash") << "/tmp/back\\slash/lspreview";
    QTest::newRow("dollar and backquote") << "/tmp/$HOME/`id`/lspreview";
    QTest::newRow("percent") << "/tmp/100%f/lspreview";
    QTest::newRow("tab and line break") << "/tmp/a\tb\nc/lspreview";
    QTest::newRow("not latin") << "/home/анна/программы/lspreview";
}

void TstFileType::execLineKeepsAnyPath()
{
    QFETCH(QString, program);
    DesktopFileTypeRegistrar registrar;
    QString error;
    QVERIFY2(registrar.RegisterFileType(QStringLiteral("lss"), program, &error), qPrintable(error));
    const QString exec = entryValue(registrar.desktopEntryPath(), QStringLiteral("Exec"));
    QVERIFY2(!exec.contains(QLatin1Char('\n')) && !exec.contains(QLatin1Char('\t')), qPrintable(exec));
    QCOMPARE(execArguments(exec), QStringList({program, QStringLiteral("%f")}));
    QCOMPARE(execArguments(DesktopFileTypeRegistrar::ExecArgument(program)), QStringList{program});
}

void TstFileType::defaultApplicationReplacesAnother_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const QString ours = QStringLiteral("application/x-lspreview-skin=orvanta-lspreview.desktop");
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

QTEST_MAIN(TstFileType)
#include "tst_filetype.moc"
