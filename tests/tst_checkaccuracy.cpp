// The skin check's accuracy: small skins broken one way each, both layouts, with the
// exact problems they add; clean variants that must give no warning and no error; and
// for the problems that claim something visible (pixels that vanish, texts that cannot
// be seen or land off the screen, pictures cut), the phone rendered to confirm it with
// the same count.
#include "check/skincheck.h"
#include "fakedialogs.h"
#include "preview/preview.h"
#include "render/picturestack.h"
#include "skin/textcodec.h"
#include "skinfixture.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using lsp::Problem;

namespace {

const QString kExamples = QStringLiteral(LSP_SOURCE_DIR "/examples");

QString programFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The skin's configuration file in a folder made from an example skin.
QString lssIn(const QString &folder)
{
    return QDir(folder).entryInfoList({QStringLiteral("*.lss")}, QDir::Files).value(0).filePath();
}

// Replaces configuration line `index` (counted from 0) of a CR LF file.
void setLine(const QString &folder, int index, const QByteArray &text)
{
    const QString lss = lssIn(folder);
    QList<QByteArray> lines = readAll(lss).split('\n');
    lines[index] = text + (index + 1 < lines.size() ? "\r" : "");
    fixture::WriteFile(lss, lines.join('\n'));
}

QByteArray lineOf(const QString &folder, int index)
{
    return readAll(lssIn(folder)).split('\n').value(index).trimmed();
}

QImage picture(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// "file:line:severity:code", the file by its name within the skin folder.
QStringList describe(const QList<Problem> &problems)
{
    QStringList lines;
    for (const Problem &p : problems)
        lines.append(QStringLiteral("%1:%2:%3:%4")
                         .arg(QFileInfo(p.file).fileName(), p.line > 0 ? QString::number(p.line) : QString(),
                              Problem::SeverityName(p.severity), p.code));
    return lines;
}

QList<Problem> check(const QString &folder)
{
    return lsp::SkinCheck::Check(lssIn(folder), programFolder());
}

// The one problem of that code; fails the test when there is not exactly one.
Problem only(const QList<Problem> &problems, const QString &code)
{
    QList<Problem> found;
    for (const Problem &p : problems) {
        if (p.code == code)
            found.append(p);
    }
    if (found.size() != 1)
        qWarning() << "problems of code" << code << ":" << describe(found);
    return found.value(0);
}

// The first number that follows `before` in a message.
int numberAfter(const QString &message, const QString &before)
{
    const QRegularExpression form(QRegularExpression::escape(before) + QStringLiteral("(\\d+)"));
    return form.match(message).captured(1).toInt();
}

// The screen area as a user sees it after a fresh load and the keys.
QImage screenOf(const QString &folder, const QStringList &keys)
{
    FakeDialogs dialogs;
    lsp::Preview preview(programFolder(), dialogs);
    preview.setSkinFilePath(lssIn(folder));
    try {
        preview.LoadSkin();
        preview.fireTimerIfEnabled();
        for (const QString &key : keys) {
            preview.keys.Click(key);
            preview.fireTimerIfEnabled();
        }
    } catch (const lsp::Error &) {
    }
    return lsp::RenderRect(preview.stack, preview.screenRect(), Qt::black, Qt::black)
        .convertToFormat(QImage::Format_RGB32);
}

int differing(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

using Breakage = std::function<void(const QString &folder)>;

Breakage line(int index, const QByteArray &text)
{
    return [=](const QString &f) { setLine(f, index, text); };
}

// A picture of the skin changed pixel by pixel.
Breakage editPicture(const QString &name, std::function<void(QImage &)> edit)
{
    return [=](const QString &f) {
        const QString path = f + QLatin1Char('/') + name;
        QImage image = picture(path);
        edit(image);
        QVERIFY(image.save(path));
    };
}

// A classic colour-key picture: a magenta ground all round a blue drawing, opaque.
QImage classicKey(bool withAlpha)
{
    QImage image(25, 19, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    for (int y = 5; y < 14; ++y)
        for (int x = 5; x < 20; ++x)
            image.setPixel(x, y, qRgb(0, 0, 200));
    return image;
}

} // namespace

Q_DECLARE_METATYPE(Breakage)

class TstCheckAccuracy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void brokenSkin_data();
    void brokenSkin();
    void cleanVariant_data();
    void cleanVariant();
    void vanishingPixelsShow();
    void invisibleTextsShowNothing_data();
    void invisibleTextsShowNothing();
    void textOffTheLayerShowsNothing();
    void cutPictureShowsItsCount();

private:
    QString freshSkin(const QString &example)
    {
        const QString folder = m_dir.filePath(QStringLiteral("skin%1").arg(m_case++));
        QDir().mkpath(folder);
        QDirIterator it(kExamples + QLatin1Char('/') + example, QDir::Files);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile::copy(file, folder + QLatin1Char('/') + it.fileName());
        }
        return folder;
    }

    QTemporaryDir m_dir;
    QMap<QString, QStringList> m_baseline;
    int m_case = 0;
};

void TstCheckAccuracy::initTestCase()
{
    QVERIFY(m_dir.isValid());
    for (const QString &example : {QStringLiteral("midnight"), QStringLiteral("daylight")})
        m_baseline[example] = describe(check(freshSkin(example)));
}

void TstCheckAccuracy::brokenSkin_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<QStringList>("expected");
    const QString large = QStringLiteral("midnight");
    const QString small = QStringLiteral("daylight");

    // What the phone and the tuning window read differently, and a time that never shows.
    QTest::newRow("flag line holding 1") << large << line(14, "1")
                                         << QStringList{"midnight.lss:15:warning:reading-differs"};
    QTest::newRow("time line of no time")
        << large << line(22, "01") << QStringList{"midnight.lss:23:warning:time-none"};
    QTest::newRow("colour of eight digits")
        << large << line(35, "00FFFFFF") << QStringList{"midnight.lss:36:warning:colour-digits"};
    QTest::newRow("captions in UTF-8") << large << Breakage([](const QString &f) {
        const QString captions = f + QStringLiteral("/lang_midnight.txt");
        fixture::WriteFile(captions, lsp::DecodeCp1251(readAll(captions)).toUtf8());
    }) << QStringList{"lang_midnight.txt:1:warning:caption-encoding"};

    // Things put out of sight, told by the line that does it.
    QTest::newRow("field below the screen by its y")
        << large << line(5, "26;112;400") << QStringList{"midnight.lss:6:warning:misplaced"};
    QTest::newRow("field above the screen by its y")
        << large << line(7, "100;72;-300") << QStringList{"midnight.lss:8:warning:misplaced"};
    QTest::newRow("field right of the screen")
        << large << line(7, "150;50;2") << QStringList{"midnight.lss:8:warning:misplaced"};
    QTest::newRow("selection bar margins leaving no width")
        << large << line(20, "100;100") << QStringList{"midnight.lss:21:warning:misplaced"};
    QTest::newRow("playlist rows pushed down by line 13")
        << large << line(12, "300;20") << QStringList{"midnight.lss:13:warning:misplaced"};
    QTest::newRow("negative notify-bar height")
        << large << line(3, "-20") << QStringList{"midnight.lss:4:warning:misplaced"};
    QTest::newRow("play-state icon off the screen")
        << large << line(4, "300;13") << QStringList{"midnight.lss:5:warning:misplaced"};
    QTest::newRow("small: negative notify-bar height")
        << small << line(3, "-10") << QStringList{"daylight.lss:4:warning:misplaced"};
    QTest::newRow("small: selection bar margins leaving no width")
        << small << line(20, "70;70") << QStringList{"daylight.lss:21:warning:misplaced"};

    // A line that stops two screens: the cause only, nothing of screens never drawn.
    QTest::newRow("notify height that does not convert")
        << large << line(3, "x") << QStringList{"midnight.lss:4:error:conversion"};
    QTest::newRow("margins that do not convert")
        << small << line(20, "5") << QStringList{"daylight.lss:21:error:conversion"};

    // Texts lost off the text layer.
    QTest::newRow("soft bar as tall as the screen")
        << large << Breakage([](const QString &f) {
               const QString path = f + QStringLiteral("/ic_softbar.png");
               QVERIFY(picture(path).scaled(176, 205).save(path));
           })
        << QStringList{"ic_scr_bottom.png::warning:picture-no-room", "ic_softbar.png::warning:text-outside",
                       "midnight.lss:4:warning:misplaced", "midnight.lss:34:warning:text-invisible"};
    QTest::newRow("title bar pushing the rows off the screen")
        << large << Breakage([](const QString &f) {
               const QString path = f + QStringLiteral("/ic_top.png");
               QVERIFY(picture(path).scaled(176, 120).save(path));
           })
        << QStringList{"ic_ls_text.png::warning:picture-cut", "ic_softbar.png::warning:text-outside",
                       "ic_top.png::warning:text-outside"};
    QTest::newRow("title too long for the screen") << large << Breakage([](const QString &f) {
        const QString captions = f + QStringLiteral("/lang_midnight.txt");
        QList<QByteArray> lines = readAll(captions).split('\n');
        lines[128] = lsp::EncodeCp1251(QStringLiteral("Очень длинное название медиатеки")) + '\r';
        fixture::WriteFile(captions, lines.join('\n'));
    }) << QStringList{"midnight.lss::warning:text-outside"};

    // Pixels that vanish: counted as the phone shows them.
    QTest::newRow("half-transparent white pixel of a transparent picture")
        << large
        << editPicture(QStringLiteral("ic_menu.png"),
                       [](QImage &image) { image.setPixel(12, 9, qRgba(255, 255, 255, 128)); })
        << QStringList{"ic_menu.png::warning:key-inside"};
    QTest::newRow("hole in a classic colour key") << large << Breakage([](const QString &f) {
        QImage image = classicKey(false);
        image.setPixel(10, 9, qRgb(255, 0, 255));
        QVERIFY(image.save(f + QStringLiteral("/ic_menu.png")));
    }) << QStringList{"ic_menu.png::warning:key-inside"};

    // Sizes and texts, small layout.
    QTest::newRow("small: background of the large layout") << small << Breakage([](const QString &f) {
        setLine(f, 19, "true");
        QImage background(176, 205, QImage::Format_RGB32);
        background.fill(Qt::gray);
        QVERIFY(background.save(f + QStringLiteral("/ic_bg.png")));
    }) << QStringList{"ic_bg.png::warning:background-size"};
    QTest::newRow("small: text colour of the background")
        << small << Breakage([](const QString &f) { setLine(f, 1, lineOf(f, 0)); })
        << QStringList{"daylight.lss:2:warning:text-invisible"};
}

void TstCheckAccuracy::brokenSkin()
{
    QFETCH(QString, example);
    QFETCH(Breakage, breakage);
    QFETCH(QStringList, expected);
    const QString folder = freshSkin(example);
    breakage(folder);
    QStringList added;
    for (const QString &problem : describe(check(folder))) {
        if (!problem.contains(QLatin1String(":note:")) && !m_baseline.value(example).contains(problem))
            added.append(problem);
    }
    QCOMPARE(added.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
}

void TstCheckAccuracy::cleanVariant_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<Breakage>("variant");
    for (const QString &example : {QStringLiteral("midnight"), QStringLiteral("daylight")}) {
        const auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(example + QLatin1String(": ") + QLatin1String(name))) << example;
        };
        row("keyed picture on a classic colour-key ground")
            << Breakage([](const QString &f) { QVERIFY(classicKey(false).save(f + QStringLiteral("/ic_menu.png"))); });
        row("classic colour-key ground in a picture with alpha")
            << Breakage([](const QString &f) { QVERIFY(classicKey(true).save(f + QStringLiteral("/ic_menu.png"))); });
        row("key colour at the corner only") << Breakage([](const QString &f) {
            QImage image(15, 15, QImage::Format_RGB32);
            image.fill(qRgb(10, 20, 30));
            image.setPixel(0, 14, qRgb(200, 0, 0));
            QVERIFY(image.save(f + QStringLiteral("/ic_pl_ps.png")));
        });
        row("nearly transparent white edge") << editPicture(QStringLiteral("ic_menu.png"), [](QImage &image) {
            image.setPixel(0, 0, qRgba(255, 255, 255, 8));
            image.setPixel(1, 0, qRgba(255, 255, 255, 1));
        });
        // the labels are drawn into the soft bar's picture, which no key leaves out
        row("soft-key labels in the background colour")
            << Breakage([](const QString &f) { setLine(f, 33, lineOf(f, 0)); });
        row("time field of negative width, not centred") << Breakage([](const QString &f) {
            setLine(f, 16, "false");
            QList<QByteArray> parts = lineOf(f, 7).split(';');
            parts[1] = '-' + parts[1];
            setLine(f, 7, parts.join(';'));
        });
        row("line breaks mixed") << Breakage([](const QString &f) {
            QByteArray bytes = readAll(lssIn(f));
            bytes.replace(bytes.indexOf("\r\n"), 2, "\n");
            fixture::WriteFile(lssIn(f), bytes);
        });
    }
}

void TstCheckAccuracy::cleanVariant()
{
    QFETCH(QString, example);
    QFETCH(Breakage, variant);
    const QString folder = freshSkin(example);
    variant(folder);
    QStringList notNotes;
    for (const Problem &p : check(folder)) {
        if (p.severity != Problem::Severity::Note)
            notNotes.append(QFileInfo(p.file).fileName() + QStringLiteral(": ") + p.message);
    }
    QCOMPARE(notNotes, QStringList());
}

// The pixels that the check says vanish are exactly those that the phone no longer
// shows: the menu icon of the browser screen with and without them.
void TstCheckAccuracy::vanishingPixelsShow()
{
    const QString folder = freshSkin(QStringLiteral("midnight"));
    const QImage before = screenOf(folder, {});
    // One opaque white pixel and two half-transparent ones that flatten to the key.
    editPicture(QStringLiteral("ic_menu.png"), [](QImage &image) {
        image.setPixel(12, 9, qRgb(255, 255, 255));
        image.setPixel(11, 9, qRgba(255, 255, 255, 128));
        image.setPixel(13, 9, qRgba(255, 255, 255, 200));
    })(folder);
    const Problem problem = only(check(folder), QStringLiteral("key-inside"));
    const int claimed = numberAfter(problem.message, QString());
    QCOMPARE(claimed, 3);
    QCOMPARE(differing(before, screenOf(folder, {})), claimed);
}

void TstCheckAccuracy::invisibleTextsShowNothing_data()
{
    QTest::addColumn<QString>("example");
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<int>("colourLine");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("text colour of the background, large")
        << "midnight" << Breakage([](const QString &f) { setLine(f, 1, lineOf(f, 0)); }) << 1 << QStringList();
    QTest::newRow("title on a title bar of its colour, small") << "daylight" << Breakage([](const QString &f) {
        QImage bar(128, 18, QImage::Format_RGB32);
        bar.fill(qRgb(0x20, 0x40, 0x60));
        QVERIFY(bar.save(f + QStringLiteral("/ic_top.png")));
        setLine(f, 35, "604020");
    }) << 35 << QStringList();
}

// The texts that the check cannot see are nowhere on the screen: the screen without them
// (their colour that of the layer's key) is the same, where the example skin shows them.
void TstCheckAccuracy::invisibleTextsShowNothing()
{
    QFETCH(QString, example);
    QFETCH(Breakage, breakage);
    QFETCH(int, colourLine);
    QFETCH(QStringList, keys);
    const auto changedByTexts = [&](const QString &folder) {
        const QImage shown = screenOf(folder, keys);
        setLine(folder, colourLine, lineOf(folder, 0));
        return differing(shown, screenOf(folder, keys));
    };
    const QString folder = freshSkin(example);
    breakage(folder);
    const Problem problem = only(check(folder), QStringLiteral("text-invisible"));
    QCOMPARE(problem.line, colourLine + 1);
    QCOMPARE(changedByTexts(folder), 0);
    QVERIFY(changedByTexts(freshSkin(example)) > 0);
}

// A field put below the text layer by its y: the check counts its pixels, the phone shows
// none of them, and the same field at its own y shows that many.
void TstCheckAccuracy::textOffTheLayerShowsNothing()
{
    const QString folder = freshSkin(QStringLiteral("midnight"));
    const QStringList keys = {QStringLiteral("left"), QStringLiteral("left")};
    const QByteArray placed = lineOf(folder, 5);
    setLine(folder, 5, "26;112;400");
    const Problem problem = only(check(folder), QStringLiteral("misplaced"));
    QCOMPARE(problem.line, 6);
    const int claimed = numberAfter(problem.message, QStringLiteral("none of its "));
    QVERIFY(claimed > 0);

    const auto artistChange = [&]() {
        const QImage shown = screenOf(folder, keys);
        const QByteArray colour = lineOf(folder, 39);
        setLine(folder, 39, lineOf(folder, 0));
        const int changed = differing(shown, screenOf(folder, keys));
        setLine(folder, 39, colour);
        return changed;
    };
    QCOMPARE(artistChange(), 0);
    setLine(folder, 5, placed);
    QCOMPARE(artistChange(), claimed);
}

// The pixels of a picture cut at the screen's edge: those that the check says lie outside
// are those missing from the screen.
void TstCheckAccuracy::cutPictureShowsItsCount()
{
    const QString folder = freshSkin(QStringLiteral("midnight"));
    // a play-state icon of one colour but its key corner, moved half off the right edge
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(qRgb(250, 0, 0));
    icon.setPixel(0, 15, qRgb(0, 0, 250));
    QVERIFY(icon.save(folder + QStringLiteral("/ic_pl_ep.png")));
    setLine(folder, 4, "170;13");
    const Problem problem = only(check(folder), QStringLiteral("misplaced"));
    QCOMPARE(problem.line, 5);
    const int claimed = numberAfter(problem.message, QStringLiteral("ic_pl_ep ("));
    QCOMPARE(claimed, 16 * 10);

    const QStringList keys = {QStringLiteral("left"), QStringLiteral("left")};
    const QImage screen = screenOf(folder, keys);
    int red = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            red += screen.pixel(x, y) == qRgb(250, 0, 0);
    QCOMPARE(red + 1 + claimed, 16 * 16);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    TstCheckAccuracy test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_checkaccuracy.moc"
