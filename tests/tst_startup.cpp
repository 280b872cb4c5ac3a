/*
 * Runs the start of the program with real skin folders and scripted dialogs. The skin comes from
 * the argument of Tfrm_main::FormCreate(), else from lsp.ini in the program folder, else from the
 * open dialog, and Preview loads it. After the window is closed, tests read lsp.ini to see what
 * the next start will find. FakeDialogs hands out openAnswers in order and counts the dialogs in
 * openDialogs, a count that runs on through a test. The About window is checked apart from this,
 * for its text and layout.
 */
#include "app/tfrm_about.h"
#include "app/tfrm_main.h"
#include "fakedialogs.h"
#include "preview/preview.h"
#include "skinfixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <sys/stat.h>

using namespace lsp;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A skin folder without pictures, whose caption file is missing on purpose
// ("none.txt"), with an Info.txt.
QString makeSkin(const QString &folder, const QByteArray &name)
{
    QMap<int, QByteArray> lines = fixture::ValidLines();
    // Because none.txt is never written, each load of such a skin reports one message about its
    // captions. Tests count that message or clear it before they look for others.
    lines[9] = "none.txt";
    writeFile(folder + "/skin.lss", fixture::ConfigBytes(lines));
    writeFile(folder + "/Info.txt", name + "\r\nAnn\r\n1.2\r\n");
    return folder + "/skin.lss";
}

// The marker text tells a file that was not written from an empty one. The local 8-bit encoding
// matches the one used to write lsp.ini in these tests.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QStringLiteral("<missing>");
}

} // namespace

class TstStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void argumentWinsOverSettingsFile();
    void settingsFileNamesTheSkin_data();
    void settingsFileNamesTheSkin();
    void settingsFileThatIsNoFile_data();
    void settingsFileThatIsNoFile();
    void relativePathIsRememberedAbsolute_data();
    void relativePathIsRememberedAbsolute();
    void dialogComesBackUntilAFileIsChosen();
    void cancelWhileASkinIsShownKeepsIt();
    void missingInfoKeepsPreviousSkinInfo();
    void aboutShowsTheVersionEveryTime();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Ends in a slash, so "lsp.ini" is appended directly.
    QString m_program;
};

void TstStartup::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_program = m_dir->path() + "/program/";
    QDir().mkpath(m_program);
}

void TstStartup::argumentWinsOverSettingsFile()
{
    const QString skin = makeSkin(m_dir->path() + "/blue", "Blue");
    const QString other = makeSkin(m_dir->path() + "/other", "Other");
    // Names a skin that exists as well, so that only the precedence of the argument can decide
    // between the two.
    writeFile(m_program + "lsp.ini", other.toLocal8Bit());
    FakeDialogs dialogs;
    // Declared outside the block so that it outlives the window, which works on it until it is
    // destroyed.
    Preview preview(m_program, dialogs);
    {
        Tfrm_main window(preview, SettingsFile(m_program));
        window.FormCreate(skin);
        window.show();
        // "[*]" stands for the mark of changes not saved, shown only while there are some
        QCOMPARE(window.windowTitle(), QStringLiteral("LSPreview 0.97[*]"));
        // The window handle exists only once the window has been shown.
        QCOMPARE(window.windowHandle()->title(), QStringLiteral("LSPreview 0.97"));
        QCOMPARE(window.size(), QSize(187, 363));
        QCOMPARE(preview.info.SkinName, QStringLiteral("Blue"));
        QCOMPARE(window.StatusBar1->findChild<QLabel *>()->text(), QStringLiteral("Blue v.1.2 Автор: Ann"));
        QCOMPARE(window.StatusBar1->toolTip(), QStringLiteral("Blue v.1.2 Автор: Ann"));
        // Exactly one message also means that the captions were loaded once, not a second time for
        // the skin in lsp.ini.
        QCOMPARE(dialogs.messages, QStringList{QStringLiteral("Не найден none.txtв папке скина!")});
        QCOMPARE(dialogs.openDialogs, 0);
        window.close();
    }
    // Read after the window is gone. The path given as argument has replaced the other one, with
    // no line end after it.
    QCOMPARE(readAll(m_program + "lsp.ini"), skin);
}

void TstStartup::settingsFileNamesTheSkin_data()
{
    QTest::addColumn<bool>("skinExists");
    QTest::newRow("remembered skin is shown") << true;
    QTest::newRow("remembered skin was deleted: open dialog") << false;
}

void TstStartup::settingsFileNamesTheSkin()
{
    QFETCH(bool, skinExists);
    // The path is remembered in both rows, but only the first row creates the skin there.
    const QString remembered = m_dir->path() + "/gone/skin.lss";
    if (skinExists)
        makeSkin(m_dir->path() + "/gone", "Gone");
    const QString chosen = makeSkin(m_dir->path() + "/chosen", "Chosen");
    // Only the first line names the skin: the second must not become part of the path, and it is
    // gone once the file is written again.
    writeFile(m_program + "lsp.ini", remembered.toLocal8Bit() + "\r\nsecond line");
    FakeDialogs dialogs;
    // The answer is ready in both rows; a count of 0 dialogs proves that it was not used when the
    // remembered skin exists.
    dialogs.openAnswers = {chosen};
    Preview preview(m_program, dialogs);
    {
        Tfrm_main window(preview, SettingsFile(m_program));
        window.FormCreate(QString());
        window.show();
        QCOMPARE(preview.info.SkinName, skinExists ? QStringLiteral("Gone") : QStringLiteral("Chosen"));
        QCOMPARE(dialogs.openDialogs, skinExists ? 0 : 1);
        window.close();
    }
    QCOMPARE(readAll(m_program + "lsp.ini"), skinExists ? remembered : chosen);
}

// startFolder is relative to the temporary folder, and an empty one means that folder itself. Each
// typed path leads to the same blue/skin.lss.
void TstStartup::relativePathIsRememberedAbsolute_data()
{
    QTest::addColumn<QString>("startFolder");
    QTest::addColumn<QString>("typed");
    QTest::newRow("folder and name") << ""
                                     << "blue/skin.lss";
    QTest::newRow("with a dot") << ""
                                << "./blue/skin.lss";
    QTest::newRow("up and down again") << "other"
                                       << "../blue/skin.lss";
    QTest::newRow("a bare name") << "blue"
                                 << "skin.lss";
    // The rows are built before init() creates the folder for them, so the test puts the real path
    // in place of "<dir>".
    QTest::newRow("absolute") << "other"
                              << "<dir>/blue/skin.lss";
}

// A start from the desktop's menu, in another folder, finds the skin that a start in a
// terminal was given by a path relative to its folder.
void TstStartup::relativePathIsRememberedAbsolute()
{
    QFETCH(QString, startFolder);
    QFETCH(QString, typed);
    const QString skin = makeSkin(m_dir->path() + "/blue", "Blue");
    // The working folder can only be changed to a folder that exists.
    QDir().mkpath(m_dir->path() + "/other");
    const QString home = QDir::currentPath();
    // The working folder belongs to the whole process. The guard restores it even when a failed
    // check leaves the test early, so later tests do not start inside a deleted folder.
    const auto restore = qScopeGuard([&] { QDir::setCurrent(home); });
    QVERIFY(QDir::setCurrent(m_dir->path() + QLatin1Char('/') + startFolder));
    // Shared by both starts, so the final count of 0 covers the two of them.
    FakeDialogs dialogs;
    {
        Preview preview(m_program, dialogs);
        Tfrm_main window(preview, SettingsFile(m_program));
        window.FormCreate(QString(typed).replace("<dir>", m_dir->path()));
        window.show();
        QCOMPARE(preview.info.SkinName, QStringLiteral("Blue"));
        window.close();
    }
    // The stored path is absolute and tidied: "../blue/skin.lss" typed in "other" is kept without
    // the "..".
    QCOMPARE(readAll(m_program + "lsp.ini"), QDir::toNativeSeparators(skin));

    // From the root folder a stored relative path would lead nowhere.
    QVERIFY(QDir::setCurrent(QDir::rootPath()));
    // A new Preview knows no skin, so the name can only come through lsp.ini.
    Preview preview(m_program, dialogs);
    Tfrm_main window(preview, SettingsFile(m_program));
    window.FormCreate(QString());
    window.show();
    QCOMPARE(preview.info.SkinName, QStringLiteral("Blue"));
    QCOMPARE(dialogs.openDialogs, 0);
    window.close();
}

void TstStartup::settingsFileThatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder") << "folder";
    QTest::newRow("FIFO") << "FIFO";
    QTest::newRow("link to a FIFO") << "link to a FIFO";
}

// Something in the place of lsp.ini that is no regular file counts as no settings file
// (the open dialog), neither as a read error nor as a read that waits for ever.
void TstStartup::settingsFileThatIsNoFile()
{
    QFETCH(QString, kind);
    const QString path = m_program + "lsp.ini";
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else {
        // For the link row the FIFO lies elsewhere and lsp.ini points to it, so the check has to
        // look at the target and not at the link.
        const QString fifo = kind == "FIFO" ? path : m_dir->path() + "/fifo";
        // Opening a FIFO for reading normally waits for a writer, and none ever comes here. A
        // wrong check would hang the test.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        if (fifo != path)
            QVERIFY(QFile::link(fifo, path));
    }
    // Starts with a value, so that the final check proves that readLastSkin() returned nothing.
    std::optional<QString> remembered = QStringLiteral("stale");
    try {
        remembered = SettingsFile(m_program).readLastSkin();
    } catch (const Error &error) {
        QFAIL(qPrintable(error.message()));
    }
    QVERIFY(!remembered);
}

void TstStartup::dialogComesBackUntilAFileIsChosen()
{
    const QString chosen = makeSkin(m_dir->path() + "/chosen", "Chosen");
    FakeDialogs dialogs;
    // With no skin to fall back on, neither a cancel nor a missing file ends the question. The
    // answers are used up in turn: cancel, missing, cancel, chosen, which makes 4 dialogs.
    dialogs.openAnswers = {std::nullopt, m_dir->path() + "/typed-but-missing.lss", std::nullopt, chosen};
    Preview preview(m_program, dialogs);
    Tfrm_main window(preview, SettingsFile(m_program));
    window.FormCreate(QString());
    window.show();
    QCOMPARE(dialogs.openDialogs, 4);
    QCOMPARE(preview.state.SkinFilePath, chosen);
    QCOMPARE(preview.state.SkinFolder, m_dir->path() + "/chosen/");
    QCOMPARE(preview.info.SkinName, QStringLiteral("Chosen"));
}

void TstStartup::cancelWhileASkinIsShownKeepsIt()
{
    const QString skin = makeSkin(m_dir->path() + "/blue", "Blue");
    FakeDialogs dialogs;
    Preview preview(m_program, dialogs);
    preview.setSkinFilePath(skin);
    preview.LoadSkin();
    // Drops the message about none.txt from the load above; otherwise the check for no messages
    // below would fail.
    dialogs.messages.clear();

    dialogs.openAnswers = {std::nullopt};
    preview.sb_openClick();
    QCOMPARE(preview.state.SkinFilePath, skin);
    QCOMPARE(preview.state.SkinFolder, m_dir->path() + "/blue/");
    QVERIFY(dialogs.messages.isEmpty());

    // A typed name that does not exist brings the dialog back; cancelling it then
    // also keeps the skin that is shown.
    dialogs.openAnswers = {m_dir->path() + "/nothing.lss", std::nullopt};
    preview.sb_openClick();
    // The count includes the first cancel: 1 dialog before and 2 now.
    QCOMPARE(dialogs.openDialogs, 3);
    QCOMPARE(preview.state.SkinFilePath, skin);
    QCOMPARE(preview.info.SkinName, QStringLiteral("Blue"));
}

// Loads two skins in turn, the second without Info.txt. The status text reports the missing file,
// while the details and the tool tip stay those of the first skin.
void TstStartup::missingInfoKeepsPreviousSkinInfo()
{
    const QString blue = makeSkin(m_dir->path() + "/blue", "Blue");
    const QString bare = makeSkin(m_dir->path() + "/bare", "Bare");
    QFile::remove(m_dir->path() + "/bare/Info.txt");
    FakeDialogs dialogs;
    Preview preview(m_program, dialogs);
    preview.setSkinFilePath(blue);
    preview.LoadSkin();
    // The path is set first, because LoadSkin() takes no argument and loads what the preview has
    // been told.
    preview.setSkinFilePath(bare);
    preview.LoadSkin();
    QCOMPARE(preview.statusText(), QStringLiteral("Файл info.txt отсутствует"));
    QCOMPARE(preview.statusToolTip(), QStringLiteral("Blue v.1.2 Автор: Ann"));
    QCOMPARE(preview.info.SkinName, QStringLiteral("Blue"));
}

void TstStartup::aboutShowsTheVersionEveryTime()
{
    Tfrm_about about(QStringLiteral("0.97"));
    QCOMPARE(about.windowTitle(), QStringLiteral("О LSPreview..."));
    QCOMPARE(about.size(), QSize(264, 236));
    QCOMPARE(about.font().pixelSize(), 11);
    // The second round shows that the version text survives hiding and showing again.
    for (int i = 0; i < 2; ++i) {
        about.show();
        QCOMPARE(about.lbl_ver->text(), QStringLiteral("0.97"));
        about.hide();
    }

    // The credits and the lines beside them stand apart and inside the window.
    const auto label = [&about](const char *name) {
        const QLabel *found = about.findChild<QLabel *>(QLatin1StringView(name));
        // A label that is not found gives a null rectangle, which fails both the validity check
        // and contains() below, so a renamed label does not pass unnoticed.
        return found ? found->geometry() : QRect();
    };
    const QRect developer = label("Label5");
    const QRect contact = label("Label7");
    const QRect forum = label("Label8");
    QVERIFY(developer.isValid() && contact.isValid() && forum.isValid());
    QVERIFY2(developer.right() < contact.left(), "the developer runs into the contact address");
    QVERIFY(!contact.intersects(forum) && !developer.intersects(forum));
    // The area is 210 high while the window is 236, so the lowest 26 pixels must stay clear of
    // these labels.
    for (const QRect &place : {developer, contact, forum, label("Label6"), label("lbl_ver")})
        QVERIFY(QRect(0, 0, 264, 210).contains(place));
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
