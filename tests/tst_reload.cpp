/*
 * Tests that a SkinReloader keeps a running Preview in step with its skin's files on disk. A
 * typical test builds a skin, attaches a reloader, changes files the way an editor would, and then
 * either waits for a signal or calls checkNow() to have the check at once. The main yardstick is a
 * second Preview that loads the same files from scratch and gets a run of keys: both are rendered
 * and must give the same image. Further tests cover failed loads, the program's own saves, unsaved
 * tuning and the key runs that lead back to a screen.
 */
#include "phoneskin.h"
#include "previewfixture.h"
#include "skin/convert.h"
#include "skin/lsperror.h"
#include "skin/skinsaver.h"
#include "watch/skinreloader.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace lsp;
using namespace phoneskin;

namespace {

// Long enough that the writes of one step are one burst on a busy machine.
constexpr int kDebounceMs = 300;
// An upper bound only: the waits end as soon as their signal or value arrives, so a passing run is
// not slowed by it.
constexpr int kWaitMs = 10000;

// An empty text gives an empty list, and so no clicks, because empty parts are skipped; "left,up"
// gives two keys.
QStringList Keys(const QString &list)
{
    return list.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// The timer gets its turn before the first key and after each one, so it is offered once even for
// an empty list. A QVERIFY that fails here leaves only this helper; the caller runs on, with the
// test marked as failed.
void ClickAll(Preview &preview, const QStringList &keys)
{
    preview.fireTimerIfEnabled();
    for (const QString &key : keys) {
        QVERIFY(preview.keys.Click(key));
        preview.fireTimerIfEnabled();
    }
}

// What `--render --keys` shows of the files as they are now.
QImage FreshRender(const Skin &skin, const QStringList &keys)
{
    // Separate dialogs, so that messages of this load don't turn up among those a test checks on
    // the skin.
    FakeDialogs dialogs;
    Preview fresh(skin.programFolder(), dialogs);
    fixture::load(fresh, skin.skinFolder() + QStringLiteral("skin.lss"));
    ClickAll(fresh, keys);
    return fixture::RenderScreen(fresh);
}

// The live preview, rendered by the same fixture function as in FreshRender(), so that the two
// images can be compared directly.
QImage Shown(const Skin &skin)
{
    return fixture::RenderScreen(*skin.preview);
}

// A picture of the skin in a new colour, written as editors write: in place, by renaming
// a new file over it, or by deleting it and making it again.
enum class Write { InPlace, AtomicReplace, DeleteAndRecreate, FolderReplaced };

// The picture at the path must exist and be readable, as the new one takes its size and differs in
// nothing but colour. The watcher is used by DeleteAndRecreate alone, which has to wait for a
// check between its two steps.
void WritePicture(const QString &path, QColor colour, Write how, FileWatcher &watcher)
{
    const QSize size = QImage(path).size();
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    switch (how) {
    case Write::InPlace:
        QVERIFY(picture.save(path, "PNG"));
        break;
    // On POSIX systems std::rename() replaces an existing file in one step, where QFile::rename()
    // would refuse. The temporary file lies in the same folder, hence on the same file system, as
    // a rename needs. The format is named because the suffix .tmp~ doesn't tell it.
    case Write::AtomicReplace: {
        const QString temporary = path + QStringLiteral(".tmp~");
        QVERIFY(picture.save(temporary, "PNG"));
        QVERIFY(std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0);
        break;
    }
    case Write::DeleteAndRecreate: {
        // Set up before the file goes, so that no check after the removal is missed.
        QSignalSpy checked(&watcher, &FileWatcher::checked);
        QVERIFY(QFile::remove(path));
        // the file stays away over a whole burst: the skin is loaded without it meanwhile
        QVERIFY(checked.wait(kWaitMs));
        QVERIFY(picture.save(path, "PNG"));
        break;
    }
    case Write::FolderReplaced: {
        // the whole skin folder kept under another name, a new one in its place
        const QString folder = QFileInfo(path).absolutePath();
        // In the second round of a test the name with ~ is already taken by the first, and
        // QDir::rename() does not replace an existing folder.
        QDir(folder + QStringLiteral("~")).removeRecursively();
        QVERIFY(QDir().rename(folder, folder + QStringLiteral("~")));
        QVERIFY(QDir().mkpath(folder));
        const QDir old(folder + QStringLiteral("~"));
        // The old picture is copied with the rest and overwritten below. These are new files in a
        // new folder, so a watch that stays with the renamed folder sees none of the writes.
        for (const QString &name : old.entryList(QDir::Files))
            QVERIFY(QFile::copy(old.filePath(name), folder + QLatin1Char('/') + name));
        QVERIFY(picture.save(path, "PNG"));
        break;
    }
    }
}

// Attaches a reloader with the tests' debounce time to a skin's preview. The tests declare it
// after the Skin, so that it is destroyed first, while the preview still exists.
struct Watched {
    explicit Watched(Skin &skin) : reloader(*skin.preview) { reloader.watcher().setDebounce(kDebounceMs); }
    SkinReloader reloader;
};

// One pixel in from the top left corner of ic_top. WritePicture() fills a picture with a single
// colour, so one pixel tells which version is shown.
QPoint TitleBarPixel(const Preview &preview)
{
    return fixture::ScreenPos(preview, preview.stack.ic_top) + QPoint(1, 1);
}

} // namespace

// Lets the enum travel in a QVariant, which the test table uses for its columns. The macro belongs
// at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Write)

class TstReload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followsTheFilesAsEditorsWriteThem_data();
    void followsTheFilesAsEditorsWriteThem();
    void burstOfWritesIsOneReload();
    void ownSaveLoadsNothing();
    void brokenThenMendedFile_data();
    void brokenThenMendedFile();
    void skinThatFailedToLoadIsFollowed();
    void changeDuringALoadWaitsForItsEnd();
    void restoresTheScreenAsAFreshLoadAndKeys_data();
    void restoresTheScreenAsAFreshLoadAndKeys();
    void unsavedTuning_data();
    void unsavedTuning();
    void keysToReachEveryState();
};

void TstReload::followsTheFilesAsEditorsWriteThem_data()
{
    QTest::addColumn<Write>("how");
    QTest::newRow("written in place") << Write::InPlace;
    QTest::newRow("atomic replace") << Write::AtomicReplace;
    QTest::newRow("deleted and re-created") << Write::DeleteAndRecreate;
    QTest::newRow("folder replaced") << Write::FolderReplaced;
}

// Goes to the player screen first, so that a reload that fell back to the browser would show up in
// both the image and CurrentScreen.
void TstReload::followsTheFilesAsEditorsWriteThem()
{
    QFETCH(Write, how);
    Skin skin(Lines(), LargePictures());
    Watched watched(skin);
    Preview &preview = *skin.preview;
    QVERIFY(preview.keys.Click(QStringLiteral("left")));
    const QString picture = skin.skinFolder() + QStringLiteral("ic_top.png");

    // twice: the second change shows that the path is watched again after the first
    for (const QColor colour : {QColor(200, 10, 10), QColor(10, 200, 10)}) {
        WritePicture(picture, colour, how, watched.reloader.watcher());
        // Polls while the event loop runs: the change comes in only after the debounce time, and
        // until then the old colour is still on the screen.
        QTRY_COMPARE_WITH_TIMEOUT(Shown(skin).pixelColor(TitleBarPixel(preview)), colour, kWaitMs);
        QCOMPARE(Shown(skin), FreshRender(skin, {QStringLiteral("left")}));
        QCOMPARE(preview.state.CurrentScreen, Screen::PlayerMin);
        QVERIFY(watched.reloader.failure().isEmpty());
    }
    // No message box may have come up, not even in the row where the picture is missing for a
    // while.
    QVERIFY(skin.dialogs.errors.isEmpty());
    QVERIFY(skin.dialogs.messages.isEmpty());
}

// Ten quick writes must end in one reload that shows the last of them: red runs 0, 20, 40 and so
// on up to 20 * 9 = 180, the value compared at the end.
void TstReload::burstOfWritesIsOneReload()
{
    Skin skin(Lines(), LargePictures());
    Watched watched(skin);
    QSignalSpy reloads(&watched.reloader, &SkinReloader::reloaded);
    const QString picture = skin.skinFolder() + QStringLiteral("ic_top.png");
    for (int i = 0; i < 10; ++i)
        WritePicture(picture, QColor(20 * i, 0, 100), Write::InPlace, watched.reloader.watcher());
    QVERIFY(reloads.wait(kWaitMs));
    // late events of the burst find the files as loaded
    QTest::qWait(3 * kDebounceMs);
    QCOMPARE(reloads.count(), 1);
    QCOMPARE(Shown(skin).pixelColor(TitleBarPixel(*skin.preview)), QColor(180, 0, 100));
}

// A write announced with noteOwnWrite() must be checked but not loaded, while a later write to the
// same file must be loaded.
void TstReload::ownSaveLoadsNothing()
{
    Skin skin(Lines(), LargePictures());
    Watched watched(skin);
    Preview &preview = *skin.preview;
    QSignalSpy reloads(&watched.reloader, &SkinReloader::reloaded);
    QSignalSpy checks(&watched.reloader.watcher(), &FileWatcher::checked);
    preview.config[0] = "00FF00";
    const QString path = preview.state.SkinFilePath;
    QCOMPARE(SaveSkinConfig(preview.config, path), SaveResult::Saved);
    // Called after the save and before the event loop runs again, so that the check that follows
    // already knows of the write.
    watched.reloader.noteOwnWrite(path);
    // Waits for the check itself, since a count of zero before it would prove nothing.
    QVERIFY(checks.wait(kWaitMs));
    QCOMPARE(reloads.count(), 0);

    // a change by someone else after it is loaded
    QByteArray lines = fixture::ConfigBytes(Lines());
    fixture::WriteFile(path, lines.replace("402010", "00FFFF"));
    QVERIFY(reloads.wait(kWaitMs));
    QCOMPARE(preview.palette[SkinPalette::BackColor], ConfigTextToColour("00FFFF"));
}

// The test compares only the end of the reported failure with this column; other text may stand in
// front of it.
void TstReload::brokenThenMendedFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("failure");
    // the line to blame, counted from 1; 0 for none
    QTest::addColumn<int>("line");
    QTest::newRow("picture half written") << "ic_top.png"
                                          << "ic_top.png cannot be read" << 0;
    // the first colour line that the cut left empty
    QTest::newRow("configuration half written") << "skin.lss"
                                                << "skin.lss:34: '$' is not a valid integer value" << 34;
    QTest::newRow("configuration gone") << "skin.lss"
                                        << "skin.lss is missing" << 0;
}

// First the file is damaged: the reload must fail, leave the last good screen standing and report
// file and line. Then the file is mended with changed content, and the failure must clear and the
// new content show.
void TstReload::brokenThenMendedFile()
{
    QFETCH(QString, file);
    QFETCH(QString, failure);
    QFETCH(int, line);
    Skin skin(Lines(), LargePictures());
    Watched watched(skin);
    Preview &preview = *skin.preview;
    QVERIFY(preview.keys.Click(QStringLiteral("left")));
    preview.fireTimerIfEnabled();
    // Taken before the damage. During the failure the screen must equal this image, and after the
    // mending it must not.
    const QImage good = Shown(skin);
    const QString path = skin.skinFolder() + file;

    QSignalSpy failures(&watched.reloader, &SkinReloader::failureChanged);
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    // Kept in memory, because the mended version is made from these bytes when the file on disk is
    // already cut or gone.
    const QByteArray bytes = original.readAll();
    original.close();
    // This row removes the file; the others keep the first third of it, so that 900 bytes would
    // become 300.
    if (QTest::currentDataTag() == QByteArrayLiteral("configuration gone"))
        QVERIFY(QFile::remove(path));
    else
        QVERIFY(fixture::WriteFile(path, bytes.left(bytes.size() / 3)));
    QVERIFY(failures.wait(kWaitMs));
    QVERIFY2(watched.reloader.failure().endsWith(failure), qPrintable(watched.reloader.failure()));
    QCOMPARE(watched.reloader.lastFailure().file, path);
    QCOMPARE(watched.reloader.lastFailure().line, line);
    QVERIFY(watched.reloader.lastFailure().lastGoodShown);
    QCOMPARE(Shown(skin), good);
    QCOMPARE(preview.state.CurrentScreen, Screen::PlayerMin);

    // mended, and changed: the new picture, and the line is gone
    QSignalSpy reloads(&watched.reloader, &SkinReloader::reloaded);
    QByteArray mended = bytes;
    if (file.endsWith(QLatin1String(".lss"))) {
        mended.replace("402010", "00FFFF");
    } else {
        // The size comes from the saved bytes, since the picture on disk can no longer be read.
        QImage picture(QImage::fromData(bytes).size(), QImage::Format_RGB32);
        picture.fill(QColor(1, 2, 3));
        mended.clear();
        QBuffer buffer(&mended);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    }
    QVERIFY(fixture::WriteFile(path, mended));
    QVERIFY(reloads.wait(kWaitMs));
    QVERIFY(watched.reloader.failure().isEmpty());
    QVERIFY(!watched.reloader.lastFailure().lastGoodShown);
    QCOMPARE(Shown(skin), FreshRender(skin, {QStringLiteral("left")}));
    QVERIFY(Shown(skin) != good);
    QVERIFY(skin.dialogs.errors.isEmpty());
}

// The reloader is made before the first load and must follow the file even though that load
// throws. There is no good version to fall back on here: the corrected file is the first to be
// shown.
void TstReload::skinThatFailedToLoadIsFollowed()
{
    fixture::PreviewRig rig;
    QMap<int, QByteArray> lines = fixture::PictureLines();
    // G is not a hexadecimal digit, so this line doesn't convert to a colour.
    lines[36] = "12G456";
    const QString path = rig.writeSkin(QStringLiteral("broken"), lines);
    FakeDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    SkinReloader reloader(preview);
    reloader.watcher().setDebounce(kDebounceMs);
    QVERIFY_THROWS_EXCEPTION(Error, fixture::load(preview, path));

    QSignalSpy reloads(&reloader, &SkinReloader::reloaded);
    lines[36] = "123456";
    QVERIFY(fixture::WriteFile(path, fixture::ConfigBytes(lines)));
    QVERIFY(reloads.wait(kWaitMs));
    QCOMPARE(preview.palette[SkinPalette::PlsColor], ConfigTextToColour("123456"));
    QCOMPARE(fixture::RenderScreen(preview).pixelColor(0, 0), fixture::PictureColour(QStringLiteral("ic_top.png")));
}

void TstReload::changeDuringALoadWaitsForItsEnd()
{
    // The message of a load by hand runs events: a change seen then is loaded after it.
    class ChangingDialogs : public FakeDialogs {
    public:
        void showMessage(const QString &text) override
        {
            FakeDialogs::showMessage(text);
            // Nothing is set during the first load, and calling an empty std::function would
            // throw.
            if (!onMessage)
                return;
            onMessage();
        }
        std::function<void()> onMessage;
    };
    fixture::PreviewRig rig;
    QMap<int, QByteArray> lines = fixture::PictureLines();
    lines[9] = "captions.txt";
    const QString path = rig.writeSkin(QStringLiteral("skin"), lines);
    ChangingDialogs dialogs;
    Preview preview(rig.programFolder(), dialogs);
    SkinReloader reloader(preview);
    fixture::load(preview, path);
    QSignalSpy reloads(&reloader, &SkinReloader::reloaded);
    const QString picture = QFileInfo(path).absolutePath() + QStringLiteral("/ic_top.png");
    // Runs inside LoadSkin(): the picture is written and checked at once, and the count must still
    // be 0 because the outer load has not ended.
    dialogs.onMessage = [&] {
        WritePicture(picture, QColor(7, 8, 9), Write::InPlace, reloader.watcher());
        reloader.watcher().checkNow();
        QCOMPARE(reloads.count(), 0);
    };
    // The test depends on this load showing a message, since the picture is changed nowhere else.
    // The reload must not have happened when the call returns; it comes while the wait below runs
    // the event loop.
    preview.LoadSkin();
    QCOMPARE(reloads.count(), 0);
    QVERIFY(reloads.wait(kWaitMs));
    QCOMPARE(fixture::RenderScreen(preview).pixelColor(0, 0), QColor(7, 8, 9));
}

// The userKeys are pressed before the reload; the renderKeys are a run that must give the same
// image in a fresh preview. They differ where the user took a detour.
void TstReload::restoresTheScreenAsAFreshLoadAndKeys_data()
{
    QTest::addColumn<QString>("userKeys");
    QTest::addColumn<bool>("holdLeft");
    QTest::addColumn<QString>("renderKeys");
    QTest::newRow("browser") << "" << false << "";
    QTest::newRow("player_min") << "left" << false << "left";
    QTest::newRow("player_max") << "left,left" << false << "left,left";
    // Eight keys are pressed here, but three are enough to get the same image.
    QTest::newRow("player_max the long way, paused")
        << "left,left,left,up,left,right,left,left" << false << "left,up,left";
    QTest::newRow("options from player_max") << "left,left,menu" << false << "left,left,menu";
    QTest::newRow("background from player_min, paused") << "left,up,red" << false << "left,up,red";
    QTest::newRow("background back to options") << "menu,red,up,up" << false << "menu,red";
    QTest::newRow("browser after the background from options") << "menu,red,down" << false << "menu,red,down";
    // The held key is not part of the renderKeys, so the reload is expected to show it released.
    QTest::newRow("player_min with the left soft key held") << "left" << true << "left";
}

void TstReload::restoresTheScreenAsAFreshLoadAndKeys()
{
    QFETCH(QString, userKeys);
    QFETCH(bool, holdLeft);
    QFETCH(QString, renderKeys);
    for (const auto &pictures : {LargePictures(), SmallPictures()}) {
        Skin skin(Lines(), pictures);
        Watched watched(skin);
        Preview &preview = *skin.preview;
        ClickAll(preview, Keys(userKeys));
        if (holdLeft)
            preview.keys.leftsoftMouseDown();
        // A copy, to tell afterwards whether the reload brought back the same screen, previous
        // screen and pause.
        const PreviewState before = preview.state;

        // Two files change before the one check, which must take them in with a single reload.
        WritePicture(skin.skinFolder() + QStringLiteral("ic_notify.png"), QColor(1, 2, 3), Write::InPlace,
                     watched.reloader.watcher());
        WritePicture(skin.skinFolder() + QStringLiteral("ic_top.png"), QColor(4, 5, 6), Write::InPlace,
                     watched.reloader.watcher());
        QSignalSpy reloads(&watched.reloader, &SkinReloader::reloaded);
        // Checks without the debounce wait; the reload is done when the call returns.
        watched.reloader.watcher().checkNow();
        QCOMPARE(reloads.count(), 1);

        QCOMPARE(Shown(skin), FreshRender(skin, Keys(renderKeys)));
        QCOMPARE(preview.state.CurrentScreen, before.CurrentScreen);
        QCOMPARE(preview.state.PreviousScreen, before.PreviousScreen);
        QCOMPARE(preview.state.IsPaused, before.IsPaused);
        QVERIFY(!preview.stack.ic_leftpr.visible());
    }
}

// The unsaved column is what the reloader is told and answer is the dialog's reply if asked; asked
// and tunedKept are the expected outcome. Only a changed skin file together with unsaved tuning
// leads to the question. A changed picture leaves tuned values alone, and with nothing unsaved the
// skin file simply wins.
void TstReload::unsavedTuning_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("tunedKept");
    QTest::newRow("picture, unsaved") << "ic_top.png" << true << true << false << true;
    QTest::newRow("skin file, unsaved, replaced") << "skin.lss" << true << true << true << false;
    QTest::newRow("skin file, unsaved, kept") << "skin.lss" << true << false << true << true;
    QTest::newRow("skin file, nothing unsaved") << "skin.lss" << false << true << false << false;
}

void TstReload::unsavedTuning()
{
    QFETCH(QString, file);
    QFETCH(bool, unsaved);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, tunedKept);
    Skin skin(Lines(), LargePictures());
    Watched watched(skin);
    Preview &preview = *skin.preview;
    // The text names where the unsaved changes are and becomes part of the question; an empty text
    // says that there are none.
    watched.reloader.setUnsavedTuning([unsaved] { return unsaved ? QStringLiteral("the positions") : QString(); });
    skin.dialogs.confirmAnswer = answer;
    // tuned: a colour chosen and an option stored by the tuning window
    const ColourValue tuned = ConfigTextToColour("123456");
    // Set in every row, also where nothing is reported as unsaved: there the reload must discard
    // them.
    preview.palette[SkinPalette::TitleColor] = tuned;
    preview.config[23] = "false";
    preview.ComposePictureLayer();

    const QString path = skin.skinFolder() + file;
    if (file.endsWith(QLatin1String(".lss"))) {
        QByteArray lines = fixture::ConfigBytes(Lines());
        QVERIFY(fixture::WriteFile(path, lines.replace("402010", "00FFFF")));
    } else {
        WritePicture(path, QColor(4, 5, 6), Write::InPlace, watched.reloader.watcher());
    }
    QSignalSpy reloads(&watched.reloader, &SkinReloader::reloaded);
    watched.reloader.watcher().checkNow();
    QCOMPARE(reloads.count(), 1);

    QCOMPARE(skin.dialogs.questions.size(), asked ? 1 : 0);
    // the question says where the changes are
    if (asked)
        QVERIFY(skin.dialogs.questions.constFirst().endsWith(QStringLiteral("unsaved changes of the positions with it?")));
    // Both sides are booleans, so a row that doesn't keep the tuning requires the tuned value to
    // be gone.
    QCOMPARE(preview.palette[SkinPalette::TitleColor] == tuned, tunedKept);
    QCOMPARE(preview.config[23] == "false", tunedKept);
    // the file's own changes come in when nothing is kept
    QCOMPARE(preview.palette[SkinPalette::BackColor] == ConfigTextToColour("00FFFF"),
             file.endsWith(QLatin1String(".lss")) && !tunedKept);
    if (!file.endsWith(QLatin1String(".lss")))
        QCOMPARE(Shown(skin).pixelColor(TitleBarPixel(preview)), QColor(4, 5, 6));
}

void TstReload::keysToReachEveryState()
{
    // every state the keys make is reached again by the run found for it
    PreviewState start;
    start.CurrentScreen = Screen::Browser;
    QList<PreviewState> states{start};
    // A breadth-first walk: the list grows while it is gone through, hence the index, as append()
    // can invalidate iterators. The bound of 1000 ends the walk should new states never stop
    // coming.
    for (qsizetype i = 0; i < states.size() && i < 1000; ++i) {
        for (const QString &key : PhoneKeys::KeyNames()) {
            // A copy, because Next() changes the state it is given.
            PreviewState next = states.at(i);
            PhoneKeys::Next(key, next);
            // Two states count as the same when these three fields agree, the same three that are
            // compared at the end.
            const bool known = std::any_of(states.cbegin(), states.cend(), [&next](const PreviewState &s) {
                return s.CurrentScreen == next.CurrentScreen && s.PreviousScreen == next.PreviousScreen &&
                       s.IsPaused == next.IsPaused;
            });
            if (!known)
                states.append(next);
        }
    }
    // Had the walk found only a few states, the loop below would pass without proving much.
    QVERIFY(states.size() > 20);
    // Each run is replayed from the browser state the walk began with, so KeysToReach() has to
    // give keys that count from there.
    for (const PreviewState &target : states) {
        PreviewState reached = start;
        for (const QString &key : PhoneKeys::KeysToReach(target))
            PhoneKeys::Next(key, reached);
        QCOMPARE(reached.CurrentScreen, target.CurrentScreen);
        QCOMPARE(reached.PreviousScreen, target.PreviousScreen);
        QCOMPARE(reached.IsPaused, target.IsPaused);
    }
}

QTEST_MAIN(TstReload)
#include "tst_reload.moc"
