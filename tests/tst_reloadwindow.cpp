/*
 * Checks the main window's part in reloading, on a copy of an example skin that the tests can
 * damage freely. A typical test opens the window through WindowSetup, changes files in the
 * temporary folder and calls the watcher's checkNow(), so that the result is there without waiting
 * for file events. It then looks at what the user would see: the phone's menu, the status bar, the
 * Problems window, and the questions and errors collected by the fake dialogs. The tests with the
 * tuning window add unsaved changes, which may meet a reload, a save or both.
 */
#include "app/commandline.h"
#include "app/phoneview.h"
#include "app/problemswindow.h"
#include "app/statusmark.h"
#include "app/tfrm_main.h"
#include "fakedialogs.h"
#include "preview/preview.h"
#include "skin/convert.h"
#include "skin/skinconfig.h"
#include "skinfixture.h"
#include "tuning/tfrm_tune.h"
#include "watch/skinreloader.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace lsp;

namespace {

// The window on a copy of the large example skin, with the tuning window.
struct WindowSetup {
    // The program's default folder and the skin are copied before FormCreate() is given the skin's
    // path. The window is shown because the tests ask for isVisible(), which is false for a child
    // of a hidden window.
    WindowSetup()
        : preview(dir.path() + QStringLiteral("/program/"), dialogs),
          window(preview, SettingsFile(dir.path() + QStringLiteral("/program/"))),
          tune(preview, window.sb_tune, window.sb_save, &window)
    {
        QVERIFY(fixture::CopyFiles(QStringLiteral(LSP_SOURCE_DIR "/resources/default"),
                                   dir.path() + QStringLiteral("/program/default")));
        QVERIFY(fixture::CopyFiles(QStringLiteral(LSP_SOURCE_DIR "/examples/midnight"),
                                   dir.path() + QStringLiteral("/skin")));
        window.setTuneWindow(&tune);
        window.FormCreate(dir.path() + QStringLiteral("/skin/midnight.lss"));
        window.show();
        preview.fireTimerIfEnabled();
    }

    QString skinFile(const QString &name) const { return dir.path() + QStringLiteral("/skin/") + name; }
    SkinReloader &reloader() { return window.reloader(); }
    // Hidden entries are left out, so the line of a failed reload is in the list only while it is
    // shown.
    QStringList menuTexts() const
    {
        QStringList texts;
        for (const QAction *action : window.phone->actions()) {
            if (action->isVisible())
                texts << action->text();
        }
        return texts;
    }

    // The order matters. Members are built from top to bottom, and later ones are given earlier
    // ones: the preview gets the folder's path and the dialogs, the window gets the preview, the
    // tuning window gets the window's buttons. They are destroyed from the bottom up, so the
    // tuning window goes before the window.
    QTemporaryDir dir;
    FakeDialogs dialogs;
    Preview preview;
    Tfrm_main window;
    Tfrm_tune tune;
};

void Truncate(const QString &path)
{
    QFile file(path);
    // ReadWrite keeps the content on opening; WriteOnly alone would empty the file and leave
    // nothing to take a third of.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() / 3));
}

// The file must still be a readable picture, as the new one takes its size. It can't be used to
// mend a truncated one.
void Recolour(const QString &path, QColor colour)
{
    QImage picture(QImage(path).size(), QImage::Format_RGB32);
    picture.fill(colour);
    QVERIFY(picture.save(path, "PNG"));
}

} // namespace

// The phone's context menu and the window's part in reloading: the entries, the line of
// a failed reload in the menu and the status bar's tool tip, F5, and the save.
class TstReloadWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuEntries();
    void failedReloadIsOneLineUntilTheNextGoodOne();
    void failedReloadMark_data();
    void failedReloadMark();
    void reloadByHand();
    void reloadOnChangeOff();
    void tuningWindowAndReloads();
    void changesKeptThenSavedKeepTheDisksToo();
    void helpListsTheWindowEntries();
};

void TstReloadWindow::menuEntries()
{
    WindowSetup setup;
    // With this policy Qt builds the context menu from the widget's own actions, which is why
    // menuTexts() reads them from the phone.
    QCOMPARE(setup.window.phone->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(setup.menuTexts(),
             (QStringList{QStringLiteral("Reload"), QStringLiteral("Reload on change"), QStringLiteral("Problems..."),
                          QStringLiteral("Zoom"), QStringLiteral("Save storyboard..."),
                          QStringLiteral("Export skin archive..."), QStringLiteral("Edit positions")}));
    QCOMPARE(setup.window.act_reload->shortcut(), QKeySequence(Qt::Key_F5));
    QVERIFY(setup.window.act_reloadOnChange->isChecked());
    QVERIFY(setup.reloader().watcher().isWatching());

    // the right button is the menu's: it presses no soft key
    const QRect bar = setup.preview.stack.ic_softbar.rect();
    QTest::mousePress(setup.window.phone, Qt::RightButton, {}, bar.topLeft() + QPoint(3, 3));
    QVERIFY(!setup.preview.stack.ic_leftpr.visible());
    QTest::mouseRelease(setup.window.phone, Qt::RightButton, {}, bar.topLeft() + QPoint(3, 3));
    QCOMPARE(setup.preview.state.CurrentScreen, Screen::Browser);
}

void TstReloadWindow::failedReloadIsOneLineUntilTheNextGoodOne()
{
    WindowSetup setup;
    // Tool tip and menu of the good state, kept to see that the failure's line is added to them
    // and later gone again.
    const QString statusTip = setup.window.StatusBar1->toolTip();
    const QStringList menu = setup.menuTexts();
    const QString picture = setup.skinFile(QStringLiteral("ic_notify.png"));
    Truncate(picture);
    setup.reloader().watcher().checkNow();

    const QString line = QStringLiteral("Reload failed: ic_notify.png cannot be read");
    QCOMPARE(setup.menuTexts().constFirst(), line);
    QCOMPARE(setup.window.StatusBar1->toolTip(), statusTip + QLatin1Char('\n') + line);
    QVERIFY(setup.dialogs.errors.isEmpty());

    // Another file changes while the first is still broken: the reload can't succeed yet, so the
    // line must stay.
    Recolour(setup.skinFile(QStringLiteral("ic_top.png")), Qt::red);
    setup.reloader().watcher().checkNow();
    QCOMPARE(setup.menuTexts().constFirst(), line);

    // QFile::copy() does not overwrite an existing file, so the damaged picture has to go first.
    QVERIFY(QFile::remove(picture));
    QVERIFY(QFile::copy(QStringLiteral(LSP_SOURCE_DIR "/examples/midnight/ic_notify.png"), picture));
    setup.reloader().watcher().checkNow();
    QCOMPARE(setup.menuTexts(), menu);
    QCOMPARE(setup.window.StatusBar1->toolTip(), statusTip);
    // The red title bar was written during the failure and must come in with the first good
    // reload.
    QCOMPARE(setup.window.phone->grab().toImage().pixelColor(setup.preview.stack.ic_top.rect().topLeft()),
             QColor(Qt::red));
}

void TstReloadWindow::failedReloadMark_data()
{
    QTest::addColumn<QString>("file");
    // The line (from 1) given a value that does not convert; 0: the file cut short;
    // -1: the file removed.
    QTest::addColumn<int>("line");
    // The mark names file and line, or the file alone where no line is to blame.
    QTest::addColumn<QString>("mark");
    QTest::newRow("colour line") << "midnight.lss" << 2 << "midnight.lss:2 \u00b7 last good version";
    // read only by the player screen that the phone shows
    QTest::newRow("position line") << "midnight.lss" << 7 << "midnight.lss:7 \u00b7 last good version";
    QTest::newRow("picture cut short") << "ic_notify.png" << 0 << "ic_notify.png \u00b7 last good version";
    QTest::newRow("skin file gone") << "midnight.lss" << -1 << "midnight.lss \u00b7 last good version";
}

// A failed reload shows a mark in the status bar with the file and line, in the panel's
// place, until the next good reload; a click on it opens the Problems window on that
// file's line. Without a failure the bar is as it was.
void TstReloadWindow::failedReloadMark()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QString, mark);
    WindowSetup setup;
    QVERIFY(setup.preview.keys.Click(QStringLiteral("left")));
    setup.preview.fireTimerIfEnabled();
    StatusMark *shownMark = setup.window.reloadMark();
    QLabel *panel = setup.window.StatusBar1->findChild<QLabel *>();
    QVERIFY(!shownMark->isVisible());
    // Compared with the bar at the end, to show that the mark leaves nothing behind.
    const QImage bar = setup.window.StatusBar1->grab().toImage();

    const QString path = setup.skinFile(file);
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();
    if (line > 0) {
        QList<QByteArray> lines = bytes.split('\n');
        lines[line - 1] = "zz\r";
        QVERIFY(fixture::WriteFile(path, lines.join('\n')));
    } else if (line == 0) {
        Truncate(path);
    } else {
        QVERIFY(QFile::remove(path));
    }
    setup.reloader().watcher().checkNow();
    QVERIFY(shownMark->isVisible());
    QVERIFY(!panel->isVisible());
    QCOMPARE(shownMark->text(), mark);
    QVERIFY(shownMark->toolTip().contains(setup.reloader().failure()));

    // in the panel's whole width once the bar is laid out again
    QTRY_VERIFY(shownMark->width() > setup.window.StatusBar1->width() / 2);
    QTest::mouseClick(shownMark, Qt::LeftButton, {}, QPoint(4, shownMark->height() / 2));
    ProblemsWindow *problems = setup.window.problemsWindow();
    QVERIFY(problems->isVisible());
    // the check of the files as they are now, on the row of the failure
    const QTreeWidgetItem *current = problems->list()->currentItem();
    // The pointer is used next, so a missing current row must end the test here.
    QVERIFY(current);
    // The row carries an index into problems() as its user data, so its problem is found whatever
    // order the rows are in.
    const Problem &problem = problems->problems().at(current->data(0, Qt::UserRole).toInt());
    QCOMPARE(QFileInfo(problem.file).fileName(), file);
    // The rows with 0 and -1 have no line to blame and both expect 0; 7 stays 7.
    QCOMPARE(problem.line, std::max(line, 0));
    QCOMPARE(problem.severity, Problem::Severity::Error);
    // the menu's line of the failure leads there too
    problems->hide();
    setup.window.act_reloadFailure->trigger();
    QVERIFY(problems->isVisible());

    // Writes the original bytes, which also brings a removed file back.
    QVERIFY(fixture::WriteFile(path, bytes));
    setup.reloader().watcher().checkNow();
    QVERIFY(setup.reloader().failure().isEmpty());
    QVERIFY(!shownMark->isVisible());
    QVERIFY(panel->isVisible());
    QCOMPARE(setup.window.StatusBar1->grab().toImage(), bar);
}

// A reload by hand happens within trigger(), with no check by the watcher needed. Success keeps
// the current screen; failure must raise an error box, unlike a failed reload on change.
void TstReloadWindow::reloadByHand()
{
    WindowSetup setup;
    QVERIFY(setup.preview.keys.Click(QStringLiteral("left")));
    QSignalSpy reloads(&setup.reloader(), &SkinReloader::reloaded);
    setup.window.act_reload->trigger();
    QCOMPARE(reloads.count(), 1);
    QCOMPARE(setup.preview.state.CurrentScreen, Screen::PlayerMin);

    // what the user does by hand keeps its message box
    Truncate(setup.skinFile(QStringLiteral("ic_top.png")));
    setup.window.act_reload->trigger();
    // The failed reload sends no reloaded signal, so the count stays at the one from before.
    QCOMPARE(reloads.count(), 1);
    QCOMPARE(setup.dialogs.errors.size(), 1);
    QVERIFY(setup.dialogs.errors.constFirst().endsWith(QStringLiteral("ic_top.png cannot be read")));
}

// While the entry is off a check must load nothing, yet the change must not be lost: switching it
// on again loads it within the call.
void TstReloadWindow::reloadOnChangeOff()
{
    WindowSetup setup;
    QSignalSpy reloads(&setup.reloader(), &SkinReloader::reloaded);
    setup.window.act_reloadOnChange->setChecked(false);
    QVERIFY(!setup.reloader().watcher().isWatching());
    Recolour(setup.skinFile(QStringLiteral("ic_top.png")), Qt::red);
    setup.reloader().watcher().checkNow();
    QCOMPARE(reloads.count(), 0);
    // switched on again, what changed meanwhile is loaded
    setup.window.act_reloadOnChange->setChecked(true);
    QCOMPARE(reloads.count(), 1);
}

void TstReloadWindow::tuningWindowAndReloads()
{
    WindowSetup setup;
    QTest::mouseClick(setup.window.sb_tune, Qt::LeftButton);
    QVERIFY(!setup.tune.hasUnsavedChanges());
    // The state as loaded. Below, its opposite means that the tuning is still there, and the same
    // value that the file has won.
    const bool background = setup.tune.chk_bg->isChecked();
    setup.tune.chk_bg->click();
    QVERIFY(setup.tune.hasUnsavedChanges());

    // a picture: no question, the tuned values stay
    QSignalSpy reloads(&setup.reloader(), &SkinReloader::reloaded);
    Recolour(setup.skinFile(QStringLiteral("ic_top.png")), Qt::red);
    setup.reloader().watcher().checkNow();
    QCOMPARE(reloads.count(), 1);
    QVERIFY(setup.dialogs.questions.isEmpty());
    QVERIFY(setup.tune.hasUnsavedChanges());
    QCOMPARE(setup.tune.chk_bg->isChecked(), !background);

    // the skin file: asked, and replaced
    const QString skinFile = setup.skinFile(QStringLiteral("midnight.lss"));
    QFile file(skinFile);
    // Appending leaves the existing lines as they are, so the check box goes back only because the
    // file is loaded again.
    QVERIFY(file.open(QIODevice::Append));
    QVERIFY(file.write("\r\nan extra line") > 0);
    // Closing flushes the write, which the check has to find on disk.
    file.close();
    setup.reloader().watcher().checkNow();
    QCOMPARE(reloads.count(), 2);
    QCOMPARE(setup.dialogs.questions.size(), 1);
    QVERIFY(setup.dialogs.questions.constFirst().contains(QStringLiteral("changed on disk")));
    QVERIFY(!setup.tune.hasUnsavedChanges());
    QCOMPARE(setup.tune.chk_bg->isChecked(), background);

    // the program's own save: no reload, no question but the save's own
    setup.tune.chk_bg->click();
    // The save asks a question of its own, the second in total. The check after it must find
    // nothing to load, so the reloads stay at 2.
    QTest::mouseClick(setup.window.sb_save, Qt::LeftButton);
    QVERIFY(!setup.tune.hasUnsavedChanges());
    setup.reloader().watcher().checkNow();
    QCOMPARE(reloads.count(), 2);
    QCOMPARE(setup.dialogs.questions.size(), 2);
}

// Both sides change the skin in different lines: the tuning window in the running preview, a text
// editor on disk. Refusing the reload keeps the tuning but must not cost the editor's line at the
// save, so the saved file has to hold both.
void TstReloadWindow::changesKeptThenSavedKeepTheDisksToo()
{
    WindowSetup setup;
    QTest::mouseClick(setup.window.sb_tune, Qt::LeftButton);
    setup.tune.chk_bg->click();
    const QByteArray tuned = setup.preview.config[19];
    const QByteArray loaded40 = setup.preview.config[40];

    // line 41 (index 40) changed in a text editor; the author keeps the tuning
    const QString skinFile = setup.skinFile(QStringLiteral("midnight.lss"));
    QList<QByteArray> lines = fixture::ReadBytes(skinFile).split('\n');
    // The replaced text included the line's carriage return, so it is written again.
    lines[40] = "00FFFF\r";
    fixture::WriteBytes(skinFile, lines.join('\n'));
    // Answers in the order of the questions: no to the reload's, which keeps the tuning, then yes
    // for the save that follows.
    setup.dialogs.confirmAnswers = {false, true};
    setup.reloader().watcher().checkNow();
    QCOMPARE(setup.dialogs.questions.size(), 1);
    QVERIFY(setup.dialogs.questions.constFirst().endsWith(
        QStringLiteral("Replace the unsaved changes of the tuning window with it?")));
    // The tuned version is kept whole: the editor's line is not mixed in before the save.
    QCOMPARE(setup.preview.config[40], loaded40);

    QVERIFY(setup.window.saveSkin());
    const SkinConfig saved = SkinConfig::Read(skinFile);
    QCOMPARE(saved[40], QByteArray("00FFFF"));
    QCOMPARE(saved[19], tuned);
    // The save also brings the editor's line into the running preview, so that preview and file
    // agree on it.
    QCOMPARE(setup.preview.config[40], QByteArray("00FFFF"));
}

// Compares the end of the help text word for word, so a change to it, even in spacing, has to be
// made here too. The first argument is the program's name, as on a real command line.
void TstReloadWindow::helpListsTheWindowEntries()
{
    const CommandLine line = ParseCommandLine({QStringLiteral("lspreview"), QStringLiteral("--help")});
    QVERIFY2(line.text.endsWith(
                 QStringLiteral("\nReloading, from the phone's menu:\n"
                                "  F5                 Reload: load the skin's files again\n"
                                "  Reload on change   follow the skin's files on disk, back to the same screen\n"
                                "                     after each change (on at start)\n"
                                "A reload that fails keeps the last good version and marks the status bar with\n"
                                "the file and line that failed; a click on the mark opens the Problems window.\n"
                                "In the Problems window (F8):\n"
                                "  double click       go where the problem is: the tuning window's control of\n"
                                "                     its line, its element on the workbench, its picture\n"
                                "                     outlined on the phone, or else its file's folder\n"
                                "  right click        each of these, \"Show in folder\" and Copy (Ctrl+C)\n"
                                "  a column's header  sort the problems by that column\n")),
             qPrintable(line.text));
}

QTEST_MAIN(TstReloadWindow)
#include "tst_reloadwindow.moc"
