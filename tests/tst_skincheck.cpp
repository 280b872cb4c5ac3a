// The skin check: small breakages of the large example skin, each with the exact
// problems it adds; the example skins clean; the command line's text and JSON forms
// (read back whatever the folders' names hold) and exit statuses.
#include "app/phoneview.h"
#include "app/problemswindow.h"
#include "app/tfrm_main.h"
#include "app/translations.h"
#include "app/zoomwindow.h"
#include "check/checkreport.h"
#include "check/skincheck.h"
#include "fakedialogs.h"
#include "preview/preview.h"
#include "problemline.h"
#include "skin/consoletext.h"
#include "skin/filenamebytes.h"
#include "skinfixture.h"
#include "tuning/tfrm_tune.h"

#include <QApplication>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtEndian>
#include <QtTest>

#include <cstdio>
#include <functional>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

using lsp::Problem;

namespace {

// The source folder is fixed when the test is built, so the examples are found whatever folder the
// test is run from.
const QString kExamples = QStringLiteral(LSP_SOURCE_DIR "/examples");

// Ends in a slash because it serves two ways: as the program folder handed to the check, and as a
// prefix to which runProgram adds the program's name. It needs the application object to exist,
// which main sees to.
QString programFolder()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

// Copies the plain files directly inside the folder and leaves subfolders out. QFile::copy does
// not overwrite, so a file that is already in the target makes this return false, with the files
// copied before it left in place.
bool copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!QFile::copy(file, to + QLatin1Char('/') + it.fileName()))
            return false;
    }
    return true;
}

// "file:line:severity:code", the file by its name within the skin folder.
QStringList describe(const QList<Problem> &problems)
{
    QStringList lines;
    for (const Problem &p : problems) {
        // The four values go into one arg call, so a percent sign in a file name is not taken for
        // a placeholder. A line of 0 or less becomes an empty field: a problem of the whole file
        // reads Info.txt::warning:info-missing, with two colons in a row.
        lines.append(QStringLiteral("%1:%2:%3:%4")
                         .arg(QFileInfo(p.file).fileName(), p.line > 0 ? QString::number(p.line) : QString(),
                              Problem::SeverityName(p.severity), p.code));
    }
    return lines;
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces configuration line `index` (counted from 0) of a CR LF file.
void setLine(const QString &lss, int index, const QByteArray &text)
{
    QList<QByteArray> lines = readAll(lss).split('\n');
    lines[index] = text + (index + 1 < lines.size() ? "\r" : "");
    fixture::WriteFile(lss, lines.join('\n'));
}

// With one pixel format for all, setPixel takes a colour even if the file holds a palette, and two
// pictures can be compared without their storage formats mattering. A file that cannot be loaded
// gives a null image.
QImage picture(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

using Breakage = std::function<void(const QString &folder)>;

struct ProgramRun {
    // Stays -1 when the program did not start, ran out of time or crashed, so a caller that
    // expects 0, 1 or 2 fails in these cases too.
    int exitCode = -1;
    QByteArray out;
};

// Runs the lspreview that lies beside the test and waits for its end. Only standard output is
// collected; what goes to standard error is not in the result.
ProgramRun runProgram(const QStringList &arguments)
{
    QProcess program;
    program.start(programFolder() + QStringLiteral("lspreview"), arguments);
    ProgramRun run;
    // The limit is 120000 ms, two minutes. After the kill a second wait lets the process end
    // before the QProcess object is destroyed.
    if (!program.waitForStarted() || !program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    // After a crash QProcess has no meaningful exit code, so the exit status is looked at first.
    run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    run.out = program.readAllStandardOutput();
    return run;
}

} // namespace

// Lets a test table hold a Breakage in a column and QFETCH take it out again. The macro has to
// stand at global scope, outside the unnamed namespace that declares the type.
Q_DECLARE_METATYPE(Breakage)

class TstSkinCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void exampleSkinsAreClean_data();
    void exampleSkinsAreClean();
    void brokenSkin_data();
    void brokenSkin();
    void unreadablePictureSaysWhy_data();
    void unreadablePictureSaysWhy();
    void longCaptionIsQuotedShort();
    void jsonParsesBack();
    void linksOutPublishNothing();
    void hostileNamesReadBack_data();
    void hostileNamesReadBack();
    void exitStatus_data();
    void exitStatus();
    void problemsWindow();

private:
    QTemporaryDir m_dir;
    // What the check says of an untouched copy of midnight, in the form of describe. That form has
    // file names without folders, so the entries match those of any other copy.
    QStringList m_baseline;
    // Numbers the folders made in m_dir. freshSkin and hostileNamesReadBack both count it up, so
    // no two of their folders share a number.
    int m_case = 0;
    // Gives each caller its own copy of midnight, so that one breakage cannot show up in the next
    // test. The copy is named by the counter (skin0, skin1 and so on) because copyFolder does not
    // overwrite files.
    QString freshSkin()
    {
        const QString folder = m_dir.filePath(QStringLiteral("skin%1").arg(m_case++));
        copyFolder(kExamples + QStringLiteral("/midnight"), folder);
        return folder;
    }
};

// Qt Test runs this before the other test functions, and brokenSkin relies on that: with an empty
// baseline the problems midnight has anyway would count as added.
void TstSkinCheck::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString folder = freshSkin();
    m_baseline = describe(lsp::SkinCheck::Check(folder + QStringLiteral("/midnight.lss"), programFolder()));
}

void TstSkinCheck::exampleSkinsAreClean_data()
{
    QTest::addColumn<QString>("skin");
    QTest::newRow("midnight, large") << kExamples + QStringLiteral("/midnight/midnight.lss");
    QTest::newRow("daylight, small") << kExamples + QStringLiteral("/daylight/daylight.lss");
}

void TstSkinCheck::exampleSkinsAreClean()
{
    QFETCH(QString, skin);
    const QList<Problem> problems = lsp::SkinCheck::Check(skin, programFolder());
    QStringList notNotes;
    for (const Problem &p : problems) {
        // Notes are allowed in an example skin; errors and warnings are not. The texts are
        // collected and compared with an empty list, so a failure prints the message and not just
        // a count.
        if (p.severity != Problem::Severity::Note)
            notNotes.append(p.file + QStringLiteral(": ") + p.message);
    }
    QCOMPARE(notNotes, QStringList());
}

// Each row pairs a breakage with the problems it must add, in the order the check reports them,
// since brokenSkin compares the joined lists. The functions are only stored here; they run later,
// each on a fresh copy of the skin.
void TstSkinCheck::brokenSkin_data()
{
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<QStringList>("expected");

    // The index counts from 0 and the expected problem from 1, so line(20, ...) goes with
    // midnight.lss:21. The captures are copies because the function runs after this one has
    // returned.
    const auto line = [](int index, const QByteArray &text) {
        return Breakage([=](const QString &f) { setLine(f + QStringLiteral("/midnight.lss"), index, text); });
    };

    QTest::newRow("colour line with a G") << line(36, "12G456") << QStringList{"midnight.lss:37:error:conversion"};
    QTest::newRow("line 20 without semicolon") << line(20, "5") << QStringList{"midnight.lss:21:error:conversion"};
    QTest::newRow("field line of one number") << line(5, "7") << QStringList{"midnight.lss:6:error:conversion"};
    QTest::newRow("line 4 without semicolon") << line(4, "7") << QStringList{"midnight.lss:5:error:conversion"};
    QTest::newRow("option line the tuning window cannot read")
        << line(14, "yes") << QStringList{"midnight.lss:15:warning:tuning-conversion"};
    QTest::newRow("text colour of the background") << Breakage([](const QString &f) {
        const QString lss = f + QStringLiteral("/midnight.lss");
        setLine(lss, 1, readAll(lss).split('\n').at(0).trimmed());
    }) << QStringList{"midnight.lss:2:warning:text-invisible"};
    QTest::newRow("field outside the screen") << line(7, "150;50;2") << QStringList{"midnight.lss:8:warning:misplaced"};
    QTest::newRow("byte-order mark") << Breakage([](const QString &f) {
        const QString lss = f + QStringLiteral("/midnight.lss");
        fixture::WriteFile(lss, "\xEF\xBB\xBF" + readAll(lss));
    }) << QStringList{"midnight.lss:1:error:bom", "midnight.lss:1:error:conversion"};
    QTest::newRow("38 lines") << Breakage([](const QString &f) {
        const QString lss = f + QStringLiteral("/midnight.lss");
        QByteArray bytes = readAll(lss).split('\n').mid(0, 38).join('\n');
        bytes.chop(1); // the CR of the cut line break
        fixture::WriteFile(lss, bytes);
    }) << QStringList{"midnight.lss::warning:line-count", "midnight.lss:39:error:conversion",
                      "midnight.lss:40:error:conversion", "midnight.lss:41:error:conversion",
                      "midnight.lss:42:error:conversion", "midnight.lss:43:error:conversion"};
    // The appended text starts with a line break because the file's last line, the 43rd, has none.
    // The two added lines make 45, and the warning names the first one too many, 44.
    QTest::newRow("45 lines") << Breakage([](const QString &f) {
        const QString lss = f + QStringLiteral("/midnight.lss");
        fixture::WriteFile(lss, readAll(lss) + "\r\nextra\r\nmore");
    }) << QStringList{"midnight.lss:44:warning:line-count"};
    QTest::newRow("mixed line breaks") << Breakage([](const QString &f) {
        const QString lss = f + QStringLiteral("/midnight.lss");
        QByteArray bytes = readAll(lss);
        // Only the first CR LF becomes a bare LF; the others stay, and so the file has both kinds.
        bytes.replace(bytes.indexOf("\r\n"), 2, "\n");
        fixture::WriteFile(lss, bytes);
    }) << QStringList{"midnight.lss::note:mixed-line-breaks"};
    QTest::newRow("caption file missing")
        << Breakage([](const QString &f) { QFile::remove(f + QStringLiteral("/lang_midnight.txt")); })
        // the fallback caption is longer than the room of the right label
        << QStringList{"ic_softbar.png::note:label-cut", "midnight.lss:10:error:caption-missing"};
    // The content is untouched, yet the encoding note counts as added: it carries the file's name,
    // and under the new name it matches no entry of the baseline.
    QTest::newRow("caption file by letter case") << Breakage([](const QString &f) {
        QFile::rename(f + QStringLiteral("/lang_midnight.txt"), f + QStringLiteral("/LANG_midnight.txt"));
    }) << QStringList{"LANG_midnight.txt::note:caption-encoding", "midnight.lss:10:warning:caption-case"};
    // the program's own captions are no part of the skin, whatever their encoding
    QTest::newRow("the program's own captions") << line(9, "default") << QStringList{};
    QTest::newRow("caption file of 40 lines") << Breakage([](const QString &f) {
        const QString captions = f + QStringLiteral("/lang_midnight.txt");
        fixture::WriteFile(captions, readAll(captions).split('\n').mid(0, 40).join('\n'));
    }) << QStringList{"lang_midnight.txt:40:warning:caption-short"};
    QTest::newRow("no Info.txt") << Breakage([](const QString &f) { QFile::remove(f + QStringLiteral("/Info.txt")); })
                                 << QStringList{"Info.txt::warning:info-missing"};
    QTest::newRow("picture missing") << Breakage([](const QString &f) {
        QFile::remove(f + QStringLiteral("/ic_menupr.png"));
    }) << QStringList{"ic_menupr.png::error:picture-missing"};
    QTest::newRow("picture found by letter case") << Breakage([](const QString &f) {
        QFile::rename(f + QStringLiteral("/ic_pl_ep.png"), f + QStringLiteral("/IC_PL_EP.png"));
    }) << QStringList{"IC_PL_EP.png::warning:picture-case"};
    QTest::newRow("picture that is no picture")
        << Breakage([](const QString &f) { fixture::WriteFile(f + QStringLiteral("/ic_pl_ep.png"), "not a picture"); })
        << QStringList{"ic_pl_ep.png::error:picture-undecodable"};
    // The format given to save overrules the .png suffix, so the name and the content disagree.
    // The picture can still be read, which is why only a note is expected.
    QTest::newRow("BMP named .png") << Breakage([](const QString &f) {
        const QString path = f + QStringLiteral("/ic_pl_ep.png");
        picture(path).convertToFormat(QImage::Format_RGB32).save(path, "BMP");
    }) << QStringList{"ic_pl_ep.png::note:picture-format"};
    QTest::newRow("animated idle icon") << Breakage([](const QString &f) {
        // The old icon has to go first, since QFile::copy refuses to replace an existing file. The
        // GIF under a .png name then gives two notes, one for its format and one for its
        // animation.
        QFile::remove(f + QStringLiteral("/ic_idlelogo.png"));
        QFile::copy(QStringLiteral(LSP_TEST_DATA "/anim2.gif"), f + QStringLiteral("/ic_idlelogo.png"));
    }) << QStringList{"ic_idlelogo.png::note:picture-format", "ic_idlelogo.png::note:picture-animated"};
    QTest::newRow("key colour inside the picture") << Breakage([](const QString &f) {
        const QString path = f + QStringLiteral("/ic_menu.png");
        QImage image = picture(path);
        // The corner is transparent, so the key is white: an opaque white pixel vanishes.
        image.setPixel(image.width() / 2, image.height() / 2, qRgb(255, 255, 255));
        image.save(path);
    }) << QStringList{"ic_menu.png::warning:key-inside"};
    QTest::newRow("transparent hole in a palette picture") << Breakage([](const QString &f) {
        // transparency said by the palette's tRNS chunk (the transparent pixels take the
        // white entry): the hole is meant to vanish
        const QString path = f + QStringLiteral("/ic_menu.png");
        // In an indexed image fill and setPixel take palette numbers, not colours. Entry 0 is
        // fully transparent, 1 is the dark picture colour, and 2 is an opaque white that no pixel
        // uses.
        QImage image(picture(path).size(), QImage::Format_Indexed8);
        image.setColorTable({qRgba(0, 0, 0, 0), qRgb(10, 20, 30), qRgb(255, 255, 255)});
        image.fill(1);
        // The whole top and bottom rows become transparent, and with them the lower left corner,
        // which the rows below show to be where the key colour comes from.
        for (int x = 0; x < image.width(); ++x)
            for (int y : {0, image.height() - 1})
                image.setPixel(x, y, 0);
        image.setPixel(image.width() / 2, image.height() / 2, 0);
        QVERIFY(image.save(path));
    }) << QStringList{};
    QTest::newRow("half-transparent corner") << Breakage([](const QString &f) {
        const QString path = f + QStringLiteral("/ic_pls_slct.png");
        QImage image = picture(path);
        // The lower left pixel decides the key. At alpha 128 it is neither opaque nor fully
        // transparent, which gives the warning; its colour occurs nowhere else in the picture,
        // which gives the note.
        image.setPixel(0, image.height() - 1, qRgba(40, 80, 120, 128));
        image.save(path);
    }) << QStringList{"ic_pls_slct.png::warning:key-half-transparent", "ic_pls_slct.png::note:key-corner-only"};
    QTest::newRow("key colour in the corner only") << Breakage([](const QString &f) {
        const QString path = f + QStringLiteral("/ic_pl_ps.png");
        // A picture without alpha, in one colour but for a red lower left pixel. Red becomes the
        // key and matches that one pixel only, so the rest of the picture stays opaque.
        QImage image(picture(path).size(), QImage::Format_RGB32);
        image.fill(qRgb(10, 20, 30));
        image.setPixel(0, image.height() - 1, qRgb(200, 0, 0));
        image.save(path);
    }) << QStringList{"ic_pl_ps.png::note:key-corner-only"};
    QTest::newRow("soft bar narrower than the screen") << Breakage([](const QString &f) {
        const QString path = f + QStringLiteral("/ic_softbar.png");
        // The height is kept and the width cut to 150 pixels, less than the 176 that the
        // background row below uses as the full width.
        picture(path).copy(0, 0, 150, picture(path).height()).save(path);
    }) << QStringList{"ic_softbar.png::warning:bar-size"};
    QTest::newRow("idle logo cut at the screen's edge") << Breakage([](const QString &f) {
        const QString path = f + QStringLiteral("/ic_idlelogo.png");
        // Without an aspect mode, scaled stretches freely, so the width stays as it was and only
        // the height changes to 100.
        picture(path).scaled(picture(path).width(), 100).save(path);
    }) << QStringList{"ic_idlelogo.png::warning:picture-cut"};
    QTest::newRow("background shorter than the screen") << Breakage([](const QString &f) {
        const QString path = f + QStringLiteral("/ic_bg.png");
        // The full width of 176 is kept, so the height of 150 is the only thing wrong.
        picture(path).copy(0, 0, 176, 150).save(path);
    }) << QStringList{"ic_bg.png::warning:background-size"};
    QTest::newRow("scroll track shorter than its place") << Breakage([](const QString &f) {
        const QString path = f + QStringLiteral("/ic_scr_bottom.png");
        picture(path).copy(0, 0, picture(path).width(), 40).save(path);
    }) << QStringList{"ic_scr_bottom.png::warning:bar-size"};
    QTest::newRow("list icon taller than a row") << Breakage([](const QString &f) {
        const QString path = f + QStringLiteral("/ic_fcheck2.png");
        picture(path).scaled(picture(path).width(), 24).save(path);
    }) << QStringList{"ic_fcheck2.png::warning:row-overlap"};
    // a skin's files that are links leading out of its folder are not read: each is an
    // error of its own and counts as missing; links that stay inside are the skin's
    const auto leadOut = [](const char *name) {
        // Moves the file out of the skin and leaves a link in its place. For a copy in skin7 the
        // target is skin7.outside-Info.txt, beside the folder and not in it, although its path
        // begins with the same characters; comparing paths by their beginning alone would take it
        // for a file of the skin.
        return Breakage([=](const QString &f) {
            const QString file = f + QLatin1Char('/') + QLatin1String(name);
            const QString outside = f + QStringLiteral(".outside-") + QLatin1String(name);
            QVERIFY(QFile::rename(file, outside));
            QVERIFY(QFile::link(outside, file));
        });
    };
    QTest::newRow("Info.txt leads outside") << leadOut("Info.txt") << QStringList{"Info.txt::error:leads-outside"};
    QTest::newRow("caption file leads outside")
        << leadOut("lang_midnight.txt")
        << QStringList{"ic_softbar.png::note:label-cut", "lang_midnight.txt::error:leads-outside",
                       "midnight.lss:10:error:caption-missing"};
    QTest::newRow("picture leads outside")
        << leadOut("ic_pl_ep.png") << QStringList{"ic_pl_ep.png::error:leads-outside"};
    QTest::newRow("configuration leads outside")
        << leadOut("midnight.lss") << QStringList{"midnight.lss::error:leads-outside"};
    // The counterpart of leadOut: the same kind of files, moved to a subfolder and linked from
    // their old places, must add no problem at all, and neither must the subfolder.
    QTest::newRow("links that stay inside") << Breakage([](const QString &f) {
        QVERIFY(QDir(f).mkdir(QStringLiteral("kept")));
        for (const char *name : {"Info.txt", "lang_midnight.txt", "ic_pl_ep.png"}) {
            const QString file = f + QLatin1Char('/') + QLatin1String(name);
            QVERIFY(QFile::rename(file, f + QStringLiteral("/kept/") + QLatin1String(name)));
            // The target is relative and is resolved from the folder the link lies in, so it leads
            // to the skin's own kept folder.
            QVERIFY(QFile::link(QStringLiteral("kept/") + QLatin1String(name), file));
        }
    }) << QStringList();
    QTest::newRow("backup and thumbnail cache") << Breakage([](const QString &f) {
        fixture::WriteFile(f + QStringLiteral("/midnight.lss.bak"), "x");
        fixture::WriteFile(f + QStringLiteral("/Thumbs.db"), "x");
    }) << QStringList{"Thumbs.db::note:stray-file", "midnight.lss.bak::note:stray-file"};
}

// Checks a broken copy and takes away what the untouched skin has too; the rest must be exactly
// the row's list. A baseline problem that the breakage makes disappear is not noticed here, since
// only additions are compared.
void TstSkinCheck::brokenSkin()
{
    QFETCH(Breakage, breakage);
    QFETCH(QStringList, expected);
    const QString folder = freshSkin();
    breakage(folder);
    QStringList added = describe(lsp::SkinCheck::Check(folder + QStringLiteral("/midnight.lss"), programFolder()));
    // One occurrence is removed for each baseline entry, so duplicates count: a problem the
    // baseline has once and the broken skin twice remains once in the result.
    for (const QString &known : std::as_const(m_baseline))
        added.removeOne(known);
    // Compared as one string, so that a failure prints both lists whole and not just the first
    // place where they differ.
    QCOMPARE(added.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
}

// A caption of thousands of characters that runs off the soft bar is named by its start,
// as every skin text in a message is.
void TstSkinCheck::longCaptionIsQuotedShort()
{
    const QString folder = freshSkin();
    const QString captions = folder + QStringLiteral("/lang_midnight.txt");
    QList<QByteArray> lines = readAll(captions).split('\n');
    // This replaces the third caption, and the CR that the split left at its end is put back.
    lines[2] = QByteArray(3000, 'x') + '\r';
    fixture::WriteFile(captions, lines.join('\n'));
    const QList<Problem> problems = lsp::SkinCheck::Check(folder + QStringLiteral("/midnight.lss"), programFolder());
    const auto cut = std::find_if(problems.cbegin(), problems.cend(),
                                  [](const Problem &p) { return p.code == QLatin1String("label-cut"); });
    QVERIFY(cut != problems.cend());
    QVERIFY2(cut->message.size() < 400, qPrintable(cut->message.left(300)));
    // 199 characters of the caption and the ellipsis make 200. The limit of 400 above leaves room
    // for the rest of the message but none for a caption of 3000.
    QVERIFY(cut->message.contains(QString(199, QLatin1Char('x')) + QChar(0x2026)));
}

void TstSkinCheck::unreadablePictureSaysWhy_data()
{
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<QString>("reason");

    const QString name = QStringLiteral("/ic_pl_ep.png");
    QTest::newRow("text") << Breakage([=](const QString &f) { fixture::WriteFile(f + name, "not a picture"); })
                          << "its content is no PNG, GIF, JPEG, TIFF or BMP picture";
    // One side over the limit is enough: 1100 is above 1024, while 4 is far below it.
    QTest::newRow("too wide") << Breakage([=](const QString &f) {
        QImage(1100, 4, QImage::Format_RGB32).save(f + name);
    }) << "it is 1100x4 pixels, more than 1024 a side";
    // The first half still begins as a PNG does, so the content is recognised and the fault lies
    // in the data that ends too early. This is a different reason from that of the text file
    // above.
    QTest::newRow("cut in half") << Breakage([=](const QString &f) {
        const QByteArray bytes = readAll(f + name);
        fixture::WriteFile(f + name, bytes.left(bytes.size() / 2));
    }) << "its data is damaged: Read Error";
    QTest::newRow("a wrong checksum") << Breakage([=](const QString &f) {
        QByteArray bytes = readAll(f + name);
        // A PNG chunk is a length of four bytes, big-endian, then the four letters of its type,
        // the data and a CRC of four bytes. With the letters at 37 and a length of 100, the length
        // is read at 33 and the CRC begins at 37 + 4 + 100 = 141.
        const qsizetype chunk = bytes.indexOf("IDAT");
        const qsizetype length = qFromBigEndian<quint32>(bytes.constData() + chunk - 4);
        // An exclusive or with a value other than zero changes the byte whatever it was, so the
        // checksum is sure to be wrong while the picture data stays intact.
        bytes[chunk + 4 + length] = char(bytes[chunk + 4 + length] ^ 0x55); // the chunk's CRC
        fixture::WriteFile(f + name, bytes);
    }) << "its data is damaged: IDAT: CRC error";
}

void TstSkinCheck::unreadablePictureSaysWhy()
{
    QFETCH(Breakage, breakage);
    QFETCH(QString, reason);
    const QString folder = freshSkin();
    breakage(folder);
    QStringList messages;
    // Only the messages of this one code are collected, and the whole list is compared: the
    // picture must be reported once, with the reason in brackets.
    for (const Problem &p : lsp::SkinCheck::Check(folder + QStringLiteral("/midnight.lss"), programFolder())) {
        if (p.code == QLatin1String("picture-undecodable"))
            messages.append(p.message);
    }
    QCOMPARE(messages,
             QStringList{
                 QStringLiteral("ic_pl_ep.png cannot be read as a picture (%1): ic_pl_ep shows nothing").arg(reason)});
}

// Breaks one configuration line and removes one picture, so that the output has a problem with a
// line number and one without. The program's JSON is then compared with a direct call of the check
// on the same folder.
void TstSkinCheck::jsonParsesBack()
{
    const QString folder = freshSkin();
    setLine(folder + QStringLiteral("/midnight.lss"), 20, "5");
    QFile::remove(folder + QStringLiteral("/ic_menupr.png"));
    // The program is given the folder and not the configuration file; that it found midnight.lss
    // in it is checked by the path below.
    const ProgramRun run =
        runProgram({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("json"), folder});
    QCOMPARE(run.exitCode, 1);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray skins = document.object().value(QStringLiteral("skins")).toArray();
    QCOMPARE(skins.size(), 1);
    const QJsonObject skin = skins.at(0).toObject();
    QCOMPARE(QFileInfo(skin.value(QStringLiteral("path")).toString()).fileName(), QStringLiteral("midnight.lss"));

    const QList<Problem> direct = lsp::SkinCheck::Check(folder + QStringLiteral("/midnight.lss"), programFolder());
    const QJsonArray problems = skin.value(QStringLiteral("problems")).toArray();
    QCOMPARE(problems.size(), direct.size());
    QStringList fromJson;
    for (const QJsonValue &value : problems) {
        const QJsonObject p = value.toObject();
        // QJsonObject gives its keys in sorted order, so the expected list is alphabetical. All
        // five must be there, also for a problem without a line, whose line is then null and not
        // left out.
        QCOMPARE(p.keys(), (QStringList{"code", "file", "line", "message", "severity"}));
        QVERIFY(p.value(QStringLiteral("line")).isNull() || p.value(QStringLiteral("line")).toInt() > 0);
        QVERIFY(!p.value(QStringLiteral("message")).toString().isEmpty());
        // Rebuilds the form of describe from the JSON values, a null line becoming the empty
        // field, so that the two lists can be compared with their order included.
        fromJson.append(QStringLiteral("%1:%2:%3:%4")
                            .arg(QFileInfo(p.value(QStringLiteral("file")).toString()).fileName(),
                                 p.value(QStringLiteral("line")).isNull()
                                     ? QString()
                                     : QString::number(p.value(QStringLiteral("line")).toInt()),
                                 p.value(QStringLiteral("severity")).toString(),
                                 p.value(QStringLiteral("code")).toString()));
    }
    QCOMPARE(fromJson, describe(direct));
    QVERIFY(fromJson.contains(QStringLiteral("midnight.lss:21:error:conversion")));
    QVERIFY(fromJson.contains(QStringLiteral("ic_menupr.png::error:picture-missing")));
}

// A skin whose Info.txt, caption file and a picture are links to files outside it: no
// output of any mode holds what they lead to, and every picture is the one of the same
// skin without those files.
void TstSkinCheck::linksOutPublishNothing()
{
    const QString marker = QStringLiteral("SECRET-7f3a");
    const QString linked = freshSkin();
    const QString without = freshSkin();
    const QString outside = m_dir.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    // The marker stands in each text file that a link leads to, so a text taken from there would
    // carry it into the output.
    fixture::WriteFile(outside + QStringLiteral("/Info.txt"), (marker + "\r\nAuthor " + marker + "\r\n1\r\n").toUtf8());
    // All 130 lines are the marker, so it does not matter which caption a screen happens to show.
    fixture::WriteFile(outside + QStringLiteral("/lang_midnight.txt"),
                       (marker + QStringLiteral("\r\n")).repeated(130).toUtf8());
    // A picture cannot carry the marker as text. Solid red serves instead: if the link were
    // followed, the linked skin would look different from the one without the file.
    fixture::WriteSolidPng(outside + QStringLiteral("/softbar.png"), 176, 30, Qt::red);
    // In one copy the three files become links, in the other they are only removed. The two skins
    // must then render alike.
    for (const auto &[name, target] :
         {std::pair{"Info.txt", "Info.txt"}, std::pair{"lang_midnight.txt", "lang_midnight.txt"},
          std::pair{"ic_softbar.png", "softbar.png"}}) {
        QVERIFY(QFile::remove(linked + QLatin1Char('/') + QLatin1String(name)));
        QVERIFY(QFile::link(outside + QLatin1Char('/') + QLatin1String(target),
                            linked + QLatin1Char('/') + QLatin1String(name)));
        QVERIFY(QFile::remove(without + QLatin1Char('/') + QLatin1String(name)));
    }

    const QString gallery = m_dir.filePath(QStringLiteral("gallery"));
    const ProgramRun galleryRun =
        runProgram({QStringLiteral("--gallery"), gallery, QStringLiteral("--jobs"), QStringLiteral("1"), linked});
    // The exit code may be any the program gives by itself; -1 would mean that it did not start,
    // crashed or ran out of time.
    QVERIFY(galleryRun.exitCode >= 0);
    QDirIterator written(gallery, QDir::Files, QDirIterator::Subdirectories);
    // Without this an empty gallery would pass, as the loop would have nothing to look at.
    QVERIFY(written.hasNext());
    while (written.hasNext()) {
        const QString file = written.next();
        // Finds the marker where it is stored as plain bytes. Text drawn into a compressed picture
        // cannot be found this way; the comparison of pictures further down covers that.
        QVERIFY2(!readAll(file).contains(marker.toUtf8()), qPrintable(file));
    }
    for (const QString &format : {QStringLiteral("text"), QStringLiteral("json")}) {
        const ProgramRun check = runProgram({QStringLiteral("--check"), QStringLiteral("--format"), format, linked});
        QCOMPARE(check.exitCode, 1);
        // Either spelling will do, the code with a hyphen or the words of a message, so one
        // condition serves both formats.
        QVERIFY(check.out.contains("leads-outside") || check.out.contains("leads outside"));
        QVERIFY(!check.out.contains(marker.toUtf8()));
    }
    for (const char *mode : {"--storyboard", "--render"}) {
        const QString fromLinked = m_dir.filePath(QStringLiteral("linked.png"));
        const QString fromWithout = m_dir.filePath(QStringLiteral("without.png"));
        // The exit statuses are asked for before the comparison: two files that could not be
        // loaded would be null images and compare equal. Both modes write to the same two names,
        // so the second replaces the pictures of the first.
        QCOMPARE(runProgram({QLatin1String(mode), fromLinked, linked + QStringLiteral("/midnight.lss")}).exitCode, 0);
        QCOMPARE(runProgram({QLatin1String(mode), fromWithout, without + QStringLiteral("/midnight.lss")}).exitCode, 0);
        QCOMPARE(picture(fromLinked), picture(fromWithout));
    }

    // a skin folder reached through a link is the skin's folder all the same
    const QString throughLink = m_dir.filePath(QStringLiteral("through-a-link"));
    // Here the folder itself is the link and the files in it are ordinary. The result can be held
    // against the baseline because describe leaves the folder's path out.
    QVERIFY(QFile::link(freshSkin(), throughLink));
    QCOMPARE(describe(lsp::SkinCheck::Check(throughLink + QStringLiteral("/midnight.lss"), programFolder())),
             m_baseline);
}

void TstSkinCheck::hostileNamesReadBack_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("line feed") << QByteArray("new\nline");
    QTest::newRow("carriage return") << QByteArray("carriage\rreturn");
    QTest::newRow("tab") << QByteArray("tab\there");
    // The name looks like the start of a problem line, with a line number and a severity of its
    // own. A reader that stops at the first such pattern would take a for the path and 12 for the
    // line.
    QTest::newRow("a forged problem") << QByteArray("a:12: error: x");
    QTest::newRow("colon and blank") << QByteArray("skin: v2");
    QTest::newRow("colon at the end") << QByteArray("skin:");
    // The two bytes are U+0665, a digit to Unicode but not one of 0 to 9. A reader that accepts
    // any Unicode digit would see a line number after the colon.
    QTest::newRow("colon before an Arabic-Indic five") << QByteArray("skin:\xd9\xa5");
    // The name holds real backslashes followed by what looks like an escape. The four characters
    // \x41 must come back as they are and not as the letter A, and the last backslash stands
    // directly before the path's next slash.
    QTest::newRow("backslashes and escapes") << QByteArray("back\\slash\\x41\\:\\");
    QTest::newRow("terminal title, colour and bell") << QByteArray("esc\x1b]0;owned\x07\x1b[31m");
    // The bytes C2 9B are U+009B, a control character that begins a terminal sequence by itself,
    // without ESC. The literal is in two parts because a hex escape takes in all hex digits that
    // follow it, and 31 would become part of it.
    QTest::newRow("NUL-free C1 and DEL") << QByteArray("c1\xc2\x9b"
                                                       "31m\x7f");
    QTest::newRow("not UTF-8") << QByteArray("bad\xff\xfe");
}

// A skin folder named with line breaks, tabs, separators and terminal escapes: every line
// of the text form reads back to the exact path of the JSON form, which keeps the names as
// they are, and no control byte reaches the terminal.
void TstSkinCheck::hostileNamesReadBack()
{
    QFETCH(QByteArray, name);
    // This folder has an ordinary name and is what the program is given; the odd name lies one
    // level below, where the program has to find it itself.
    const QString root = m_dir.filePath(QStringLiteral("hostile%1").arg(m_case++));
    QVERIFY(QDir().mkpath(root));
    // made byte by byte: a name that is not UTF-8 has no QString
    const QByteArray folder = QFile::encodeName(root) + '/' + name;
    QCOMPARE(::mkdir(folder.constData(), 0755), 0);
    // removed byte by byte too: the temporary folder cannot name it
    const auto removal = qScopeGuard([folder] {
        if (DIR *listing = ::opendir(folder.constData())) {
            // The listing also contains the entries for the folder itself and its parent. Those
            // are directories, which unlink refuses, so only the copied files go, and rmdir then
            // finds the folder empty.
            while (const dirent *entry = ::readdir(listing))
                ::unlink((folder + '/' + entry->d_name).constData());
            ::closedir(listing);
        }
        ::rmdir(folder.constData());
    });
    for (const QString &file : QDir(kExamples + QStringLiteral("/daylight")).entryList(QDir::Files)) {
        // Leaving this picture out gives the skin one known error. Its path is looked for below,
        // and it makes the exit status 1.
        if (file == QLatin1String("ic_menu.png"))
            continue;
        const QByteArray bytes = readAll(kExamples + QStringLiteral("/daylight/") + file);
        // The C functions take the path as bytes, as mkdir above does; QFile would need it as a
        // QString.
        std::FILE *copy = std::fopen((folder + '/' + QFile::encodeName(file)).constData(), "wb");
        QVERIFY(copy);
        QCOMPARE(std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), copy), std::size_t(bytes.size()));
        std::fclose(copy);
    }

    const ProgramRun text = runProgram({QStringLiteral("--check"), root});
    const ProgramRun json =
        runProgram({QStringLiteral("--check"), QStringLiteral("--format"), QStringLiteral("json"), root});
    // This must hold for the name that is not UTF-8 as well, so its odd bytes have to be written
    // in some escaped form.
    QVERIFY(QByteArrayView(text.out).isValidUtf8());
    // Line feeds are let through because they end the lines. The cast matters where char is
    // signed: a byte such as 0xC2 would be negative there and be taken for a control character.
    for (const char byte : text.out)
        QVERIFY2(byte == '\n' || (static_cast<unsigned char>(byte) >= 0x20 && byte != 0x7f), text.out.constData());

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QList<QJsonObject> problems;
    QStringList skins;
    for (const QJsonValue &skin : document.object().value(QStringLiteral("skins")).toArray()) {
        skins << skin.toObject().value(QStringLiteral("path")).toString();
        for (const QJsonValue &problem : skin.toObject().value(QStringLiteral("problems")).toArray())
            problems << problem.toObject();
    }

    QStringList lines = QString::fromUtf8(text.out).split(QLatin1Char('\n'));
    // The output ends with a line feed, so the split leaves an empty last piece. With that and the
    // closing count taken off, one line for each problem remains: two problems give four pieces
    // and end as two lines. A line feed let through from a name would make the count too high.
    QCOMPARE(lines.takeLast(), QString());
    lines.removeLast(); // the closing count
    QCOMPARE(lines.size(), problems.size());
    QList<QByteArray> paths;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<problemline::Problem> line = problemline::ParseProblem(lines.at(i));
        QVERIFY2(line, qPrintable(lines.at(i)));
        // The path as ParseProblem read it back, in bytes. This is what can be compared with the
        // real folder name, also where that is not UTF-8.
        paths << line->path;
        const QJsonObject &problem = problems.at(i);
        // JSON shows the name's odd bytes as \xNN
        QCOMPARE(lsp::ShownFileName(lsp::DecodeFileName(line->path)), problem.value(QStringLiteral("file")).toString());
        // A null line in the JSON is read as 0 and must match the 0 of a text line that names no
        // line.
        QCOMPARE(line->line, problem.value(QStringLiteral("line")).toInt(0));
        QCOMPARE(line->severity, problem.value(QStringLiteral("severity")).toString());
        // The JSON keeps the message as it is, and ConsoleLine turns it into the form that the
        // text output prints.
        QCOMPARE(line->message, lsp::ConsoleLine(problem.value(QStringLiteral("message")).toString()));
    }

    // the missing picture by the exact bytes of its path, and the skin in JSON as shown
    QVERIFY2(paths.contains(folder + "/ic_menu.png"), qPrintable(lines.join('\n')));
    QCOMPARE(skins, QStringList{lsp::ShownFileName(lsp::DecodeFileName(folder + "/daylight.lss"))});
    QCOMPARE(text.exitCode, 1);
}

void TstSkinCheck::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("closingLine");

    // Only the beginning of the closing line is given, up to the number of notes, so that a change
    // in the notes of the example skins does not matter here.
    QTest::newRow("two clean skins in a folder")
        << QStringList{"--check", kExamples} << 0 << QByteArray("2 skins checked: 0 errors, 0 warnings, ");
    // exitStatus replaces the word BROKEN by the path of a skin it makes itself. That one and the
    // two examples make three skins, and a single error among them is enough for status 1.
    QTest::newRow("a broken skin among clean ones")
        << QStringList{"--check", "BROKEN", kExamples} << 1 << QByteArray("3 skins checked: 1 errors, 0 warnings, ");
    // The file exists but is no skin. Status 2 marks a call that could not be carried out, as
    // against 1 for problems found; the empty closing line means that standard output must stay
    // empty.
    QTest::newRow("a path that is no skin") << QStringList{"--check", LSP_SOURCE_DIR "/README.md"} << 2 << QByteArray();
    QTest::newRow("an unknown format") << QStringList{"--check", "--format", "xml", kExamples} << 2 << QByteArray();
    QTest::newRow("no path") << QStringList{"--check"} << 2 << QByteArray();
}

void TstSkinCheck::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, closingLine);
    // The index is -1 for the rows without the word, and their arguments are used as they are.
    const int broken = arguments.indexOf(QStringLiteral("BROKEN"));
    if (broken >= 0) {
        const QString folder = freshSkin();
        QFile::remove(folder + QStringLiteral("/ic_menupr.png"));
        arguments[broken] = folder + QStringLiteral("/midnight.lss");
    }
    const ProgramRun run = runProgram(arguments);
    QCOMPARE(run.exitCode, exitCode);
    if (closingLine.isEmpty()) {
        QCOMPARE(run.out, QByteArray());
        return;
    }
    // The final line feed is trimmed first; otherwise the last piece would be empty and not the
    // closing count.
    const QList<QByteArray> lines = run.out.trimmed().split('\n');
    QVERIFY2(lines.constLast().startsWith(closingLine), lines.constLast().constData());
    QVERIFY(lines.constLast().endsWith(" notes"));
    // Every other line is one problem in the form that editors annotate.
    static const QRegularExpression form(QStringLiteral("^.+?(:[0-9]+)?: (error|warning|note): .+$"));
    // Stops one before the end, since the closing count does not have the form of a problem.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        QVERIFY2(form.match(QString::fromUtf8(lines.at(i))).hasMatch(), lines.at(i).constData());
}

// The window: F8 opens it with the check's problems; a double click on a colour line's
// problem opens the tuning window on that colour's box, one on a picture's problem
// outlines the picture on the phone for a moment.
void TstSkinCheck::problemsWindow()
{
    const QString folder = freshSkin();
    const QString lss = folder + QStringLiteral("/midnight.lss");
    // The first of two breakages, a text colour equal to the background. With the white pixel put
    // into ic_menu.png below, it gives the two warnings that the title is expected to count.
    setLine(lss, 1, readAll(lss).split('\n').at(0).trimmed());
    QImage menu = picture(folder + QStringLiteral("/ic_menu.png"));
    menu.setPixel(menu.width() / 2, menu.height() / 2, qRgb(255, 255, 255));
    menu.save(folder + QStringLiteral("/ic_menu.png"));

    FakeDialogs dialogs;
    lsp::Preview preview(programFolder(), dialogs);
    // The settings are placed in the temporary folder, so the test does not depend on those of the
    // user who runs it.
    lsp::Tfrm_main window(preview, lsp::SettingsFile(m_dir.filePath(QStringLiteral("settings/"))));
    // Takes buttons of the main window, so it has to be made after it. Being declared later it is
    // also destroyed first and leaves its parent in time; in the other order the parent would try
    // to delete an object on the stack.
    lsp::Tfrm_tune tune(preview, window.sb_tune, window.sb_save, &window);
    window.setTuneWindow(&tune);
    window.FormCreate(lss);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(preview.hasSkin());

    QTest::keyClick(&window, Qt::Key_F8);
    lsp::ProblemsWindow *problems = window.problemsWindow();
    QTRY_VERIFY(problems->isVisible());
    // from the zoom window too
    problems->hide();
    window.showZoomWindow();
    QWidget *zoom = window.zoomWindow();
    zoom->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(zoom));
    QTest::keyClick(zoom, Qt::Key_F8);
    QTRY_VERIFY(problems->isVisible());
    const QList<Problem> expected = lsp::SkinCheck::Check(lss, programFolder());
    QCOMPARE(describe(problems->problems()), describe(expected));
    const lsp::ProblemCounts counts = lsp::CountProblems(expected);
    QCOMPARE(counts.warnings, 2);
    // The title below is spelled with the plural notes, which the English wording uses only when
    // the count is not 1.
    QVERIFY(counts.notes > 1);
    QCOMPARE(problems->windowTitle(), QStringLiteral("Problems: 0 errors, 2 warnings, %1 notes").arg(counts.notes));

    // Relies on the list showing its rows in the same order as problems(), so the position of a
    // problem is also that of its row. Returns null if the code does not occur, which the callers
    // check before use.
    const auto itemOf = [&](const QString &code) -> QTreeWidgetItem * {
        for (int i = 0; i < problems->problems().size(); ++i) {
            if (problems->problems().at(i).code == code)
                return problems->list()->topLevelItem(i);
        }
        return nullptr;
    };
    QTreeWidgetItem *text = itemOf(QStringLiteral("text-invisible"));
    QVERIFY(text);
    // The signal is sent directly in place of a double click, and its effects are checked at once,
    // without waiting: the window, its page of colours and the box that has the focus.
    Q_EMIT problems->list()->itemActivated(text, 0);
    QVERIFY(tune.isVisible());
    QCOMPARE(tune.PgC->currentWidget(), tune.ts_colors);
    QCOMPARE(tune.focusWidget()->objectName(), QStringLiteral("cb_text"));

    QTreeWidgetItem *key = itemOf(QStringLiteral("key-inside"));
    QVERIFY(key);
    const QRect place = preview.stack.ic_menu.rect();
    // The point one pixel up and to the left of the picture, where the outline is expected to run.
    // Its colour is taken before the activation and serves as the reference for both checks that
    // follow.
    const QPoint corner = place.topLeft() - QPoint(1, 1);
    const QRgb before = window.phone->grab().toImage().pixel(corner);
    Q_EMIT problems->list()->itemActivated(key, 0);
    QVERIFY(window.phone->grab().toImage().pixel(corner) != before);
    // The outline must be there at once, but may take up to 5000 ms to go; the point then has to
    // show its former colour again.
    QTRY_COMPARE_WITH_TIMEOUT(window.phone->grab().toImage().pixel(corner), before, 5000);

    // A reload refreshes the open window.
    QFile::remove(folder + QStringLiteral("/ic_menupr.png"));
    // Nothing is pressed in the problems window: loading the skin again must by itself bring in
    // the removed picture as an error. Only the start of the title is compared, so the number of
    // notes is left open.
    preview.LoadSkin();
    QVERIFY(problems->windowTitle().startsWith(QStringLiteral("Problems: 1 error, 2 warnings")));
}

// The test has its own main because things must happen in order: the platform is chosen before the
// application object exists, and the translations are installed after it and stay alive while the
// tests run.
int main(int argc, char **argv)
{
    // No display is needed this way. The programs started by runProgram inherit the setting, so
    // they run without one too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // the English wording of counts ("1 error"), as the program installs it
    lsp::Translations english({QStringLiteral("en")});
    english.install();
    TstSkinCheck test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_skincheck.moc"
