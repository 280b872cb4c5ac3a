/*
 * Checks how the text files of a skin turn into captions, skin details and file paths. In the
 * table-driven tests a data row supplies bytes, names or paths, and the test of the same name
 * calls the function on them and compares the result. Tests that need files write real ones below
 * a temporary folder, which init() replaces before every row, so no row sees the files of another.
 * LoadCaptions() also gets a FakeDialogs, whose recorded messages show which problems were
 * reported. FolderPart() is tested on strings alone.
 */
#include "fakedialogs.h"
#include "skin/captionset.h"
#include "skin/lsperror.h"
#include "skin/skinfiles.h"
#include "skin/skininfo.h"
#include "skin/textcodec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace lsp;

namespace {

// Line i reads "<prefix><i>".
QByteArray CaptionFile(int lineCount, const QByteArray &prefix = "C")
{
    QByteArray bytes;
    // The last line ends in CR LF too: CaptionFile(2) gives "C0\r\nC1\r\n".
    for (int i = 0; i < lineCount; ++i)
        bytes += prefix + QByteArray::number(i) + "\r\n";
    return bytes;
}

// Copies the captions into a plain list, so that one QCOMPARE covers them all and reports the
// first index that differs.
QStringList Entries(const CaptionSet &captions)
{
    QStringList entries;
    for (int i = 0; i < CaptionSet::EntryCount; ++i)
        entries.append(captions[i]);
    return entries;
}

// With the default count the list is as long as a whole CaptionSet and can be compared with the
// result of Entries().
QStringList Repeated(const QString &text, int count = CaptionSet::EntryCount)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(text);
    return list;
}

const QStringList kEntriesOfFullFile = {
    "C1",  "C2",  "C3",  "C4",  "C5",  "C6",  "C7",  "C8",  "C9",  "C10",  "C11",
    "C12", "C30", "C32", "C33", "C34", "C40", "C54", "C87", "C90", "C128",
};

void WriteFile(const QString &path, const QByteArray &bytes)
{
    // QFile creates no folders, and names such as "a/b" or "default/lang.txt" need their parent
    // first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write counts as a failure as well. qFatal ends the run, whereas a QVERIFY here would
    // leave only this helper and let the test go on with a broken fixture.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first to fill the table
// for its namesake. Q_OBJECT in a .cpp file is why the .moc file is included at the end.
class TstSkinText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void readCaptions_data();
    void readCaptions();
    void readCaptionsTextEncodings();
    void loadCaptions_data();
    void loadCaptions();
    void readInfo_data();
    void readInfo();
    void missingFileNamesPathAndReason();
    void skinFilePath_data();
    void skinFilePath();
    void folderPart_data();
    void folderPart();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    // Both folder paths end in a slash, so tests append a file name directly.
    QString m_skinFolder;
    QString m_programFolder;
};

// Runs before each test function and each data row. Replacing m_dir deletes the previous temporary
// folder with its contents; a failed check here keeps the test itself from running.
void TstSkinText::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_skinFolder = m_dir->filePath(QStringLiteral("skins/blue")) + QLatin1Char('/');
    m_programFolder = m_dir->filePath(QStringLiteral("program")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(m_skinFolder));
    QVERIFY(QDir().mkpath(m_programFolder));
}

void TstSkinText::readCaptions_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("184 lines") << CaptionFile(184) << kEntriesOfFullFile;
    QTest::newRow("129 lines") << CaptionFile(129) << kEntriesOfFullFile;
    QTest::newRow("lines past 184 unread") << CaptionFile(400) << kEntriesOfFullFile;
    QStringList shortEntries = kEntriesOfFullFile.mid(0, 16) + Repeated(QString(), 5);
    QTest::newRow("35 lines leave the later entries empty") << CaptionFile(35) << shortEntries;
    QTest::newRow("empty file") << QByteArray() << Repeated(QString());
}

void TstSkinText::readCaptions()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, entries);
    const QString path = m_skinFolder + QStringLiteral("lang.txt");
    WriteFile(path, bytes);
    QCOMPARE(Entries(CaptionSet::Read(path)), entries);
}

// The encoding is settled line by line: one file mixes cp1251, plain UTF-8 and UTF-8 behind a byte
// order mark, with both kinds of line end.
void TstSkinText::readCaptionsTextEncodings()
{
    QByteArray bytes = "unused\r\n";
    bytes += EncodeCp1251(QStringLiteral("Опции")) + "\r\n";
    bytes += QStringLiteral("Назад").toUtf8() + "\n";
    // The mark stands in the middle of the file here and must not show up in the caption.
    bytes += "\xef\xbb\xbf" + QStringLiteral("Выбор").toUtf8() + "\r\n";
    const QString path = m_skinFolder + QStringLiteral("lang.txt");
    WriteFile(path, bytes);
    const CaptionSet captions = CaptionSet::Read(path);
    QCOMPARE(captions[0], QStringLiteral("Опции"));
    QCOMPARE(captions[1], QStringLiteral("Назад"));
    QCOMPARE(captions[2], QStringLiteral("Выбор"));
    QCOMPARE(captions[3], QString());
}

// line9 holds the raw bytes of the file name as the skin gives it; programLang says whether the
// program folder gets its own default/lang.txt. An empty message means that nothing may be
// reported.
void TstSkinText::loadCaptions_data()
{
    QTest::addColumn<QByteArray>("line9");
    QTest::addColumn<bool>("programLang");
    // Files of the skin folder (relative paths), each a caption file whose lines read
    // "<file name>:<index>".
    QTest::addColumn<QStringList>("skinFiles");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("entry0");

    const QString fallback = CaptionSet::FallbackCaption();
    const QString missingDefault = QStringLiteral("Не найден lang.txt в папке \\default !");
    const QStringList skinLang = {QStringLiteral("lang.txt")};
    // The skin has a lang.txt too, so the prefix "program:" proves which of the two files was
    // read.
    QTest::newRow("default from the program")
        << QByteArray("default") << true << skinLang << QString() << QStringLiteral("program:1");
    QTest::newRow("default without the program's lang.txt")
        << QByteArray("default") << false << skinLang << missingDefault << fallback;
    // Only the lower-case "default" selects the program's file. With a capital letter it is an
    // ordinary file name in the skin folder, and the program's file does not help when that one is
    // missing, as the next row shows.
    QTest::newRow("Default names a skin file")
        << QByteArray("Default") << true << QStringList{QStringLiteral("Default")} << QString()
        << QStringLiteral("Default:1");
    QTest::newRow("Default missing from the skin")
        << QByteArray("Default") << true << skinLang << QStringLiteral("Не найден Defaultв папке скина!") << fallback;
    QTest::newRow("skin file") << QByteArray("lang.txt") << true << skinLang << QString()
                               << QStringLiteral("lang.txt:1");
    QTest::newRow("skin file missing") << QByteArray("lang.txt") << true << QStringList()
                                       << QStringLiteral("Не найден lang.txtв папке скина!") << fallback;
    // The prefix of the caption is the name on disk, which shows that LANG.TXT was found for
    // "lang.txt".
    QTest::newRow("name differs in letter case")
        << QByteArray("lang.txt") << false << QStringList{QStringLiteral("LANG.TXT")} << QString()
        << QStringLiteral("LANG.TXT:1");
    // The name is decoded before the file is looked up: the bytes f0 f3 f1 are "рус" in cp1251.
    QTest::newRow("cp1251 name") << QByteArray("\xf0\xf3\xf1.txt") << false << QStringList{QStringLiteral("рус.txt")}
                                 << QString() << QStringLiteral("рус.txt:1");
    // In this row and the two after it the named file does exist, so the message proves that the
    // name itself is refused for its separator or its way out of the folder.
    QTest::newRow("name leaving the skin folder") << QByteArray("../x") << false << QStringList{QStringLiteral("../x")}
                                                  << QStringLiteral("Не найден ../xв папке скина!") << fallback;
    QTest::newRow("name inside a subfolder") << QByteArray("a/b") << false << QStringList{QStringLiteral("a/b")}
                                             << QStringLiteral("Не найден a/bв папке скина!") << fallback;
    QTest::newRow("backslash name") << QByteArray("a\\b") << false << QStringList{QStringLiteral("a\\b")}
                                    << QStringLiteral("Не найден a\\bв папке скина!") << fallback;
    QTest::newRow("dot") << QByteArray(".") << false << skinLang << QStringLiteral("Не найден .в папке скина!")
                         << fallback;
    QTest::newRow("dot dot") << QByteArray("..") << false << skinLang << QStringLiteral("Не найден ..в папке скина!")
                             << fallback;
    // An empty name is reported like a missing file, with nothing between the words of the
    // message.
    QTest::newRow("empty line") << QByteArray() << false << skinLang << QStringLiteral("Не найден в папке скина!")
                                << fallback;
    // Writing a/b creates the folder "a", so the name exists on disk but is not a file that can be
    // read.
    QTest::newRow("folder of that name") << QByteArray("a") << false << QStringList{QStringLiteral("a/b")}
                                         << QStringLiteral("Не найден aв папке скина!") << fallback;
}

void TstSkinText::loadCaptions()
{
    QFETCH(QByteArray, line9);
    QFETCH(bool, programLang);
    QFETCH(QStringList, skinFiles);
    QFETCH(QString, message);
    QFETCH(QString, entry0);

    if (programLang)
        WriteFile(m_programFolder + QStringLiteral("default/lang.txt"), CaptionFile(129, "program:"));
    for (const QString &name : skinFiles)
        WriteFile(m_skinFolder + name, CaptionFile(129, name.toUtf8() + ':'));

    FakeDialogs dialogs;
    const CaptionSet captions = LoadCaptions(line9, m_skinFolder, m_programFolder, dialogs);
    // Comparing the whole list also catches a message that is shown twice.
    QCOMPARE(dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message});
    // A missing caption file is reported as a message and never as an error.
    QVERIFY(dialogs.errors.isEmpty());
    // On failure every entry holds the fallback text, not just the first one.
    if (entry0 == CaptionSet::FallbackCaption()) {
        QCOMPARE(Entries(captions), Repeated(entry0));
    } else {
        QCOMPARE(captions[0], entry0);
        // The first and the last entry show that one file filled the set: "lang.txt:1" without its
        // last character, plus "128", gives "lang.txt:128".
        QCOMPARE(captions[20], entry0.chopped(1) + QStringLiteral("128"));
    }
}

// The file lists name, author and version, while the status text puts the version before the
// author. Missing lines leave their part empty but keep the fixed words, and lines after the third
// are ignored.
void TstSkinText::readInfo_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("status");
    QTest::newRow("three lines") << QByteArray("Blue\r\nAnn\r\n1.2\r\n") << "Blue"
                                 << "Ann"
                                 << "1.2" << QStringLiteral("Blue v.1.2 Автор: Ann");
    QTest::newRow("more lines, LF") << QByteArray("Blue\nAnn\n1.2\nextra\n") << "Blue"
                                    << "Ann"
                                    << "1.2" << QStringLiteral("Blue v.1.2 Автор: Ann");
    QTest::newRow("one line") << QByteArray("Blue") << "Blue"
                              << ""
                              << "" << QStringLiteral("Blue v. Автор: ");
    QTest::newRow("empty") << QByteArray() << ""
                           << ""
                           << "" << QStringLiteral(" v. Автор: ");
    // The bytes c0 ed ff are "Аня" in cp1251. The version line has no line end and must still be
    // read.
    QTest::newRow("cp1251 author") << QByteArray("Blue\r\n\xc0\xed\xff\r\n2") << "Blue" << QStringLiteral("Аня") << "2"
                                   << QStringLiteral("Blue v.2 Автор: Аня");
}

void TstSkinText::readInfo()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, author);
    QFETCH(QString, version);
    QFETCH(QString, status);
    const QString path = m_skinFolder + QStringLiteral("Info.txt");
    WriteFile(path, bytes);
    const SkinInfo info = SkinInfo::Read(path);
    QCOMPARE(info.SkinName, name);
    QCOMPARE(info.SkinAuthor, author);
    QCOMPARE(info.SkinVersion, version);
    QCOMPARE(info.StatusText(), status);
    QCOMPARE(MissingInfoText(), QStringLiteral("Файл info.txt отсутствует"));
}

// Both readers throw an Error when the file cannot be opened. init() leaves the skin folder empty,
// so the path is missing for both.
void TstSkinText::missingFileNamesPathAndReason()
{
    const QString path = m_skinFolder + QStringLiteral("Info.txt");
    const QString prefix = QStringLiteral("Cannot open %1: ").arg(QDir::toNativeSeparators(path));
    // The lambdas have different types; wrapping them in std::function lets one list hold both.
    for (const auto &read : {std::function<void()>([&] { SkinInfo::Read(path); }),
                             std::function<void()>([&] { CaptionSet::Read(path); })}) {
        try {
            read();
            QFAIL("no error");
        } catch (const Error &error) {
            // The length check asks for a reason after the path, while its wording is left open
            // because it depends on the system.
            QVERIFY2(error.message().startsWith(prefix) && error.message().size() > prefix.size(),
                     qPrintable(error.message()));
        }
    }
}

void TstSkinText::skinFilePath_data()
{
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");
    // An exact match wins even when another spelling lies beside it.
    QTest::newRow("exact") << QStringList{"Info.txt", "info.txt"} << "Info.txt"
                           << "Info.txt";
    QTest::newRow("other case") << QStringList{"INFO.TXT"} << "Info.txt"
                                << "INFO.TXT";
    QTest::newRow("Cyrillic other case") << QStringList{"РУС.txt"} << "рус.txt"
                                         << "РУС.txt";
    // With two candidates and no exact match the choice would be arbitrary, so the name comes back
    // as it was asked for, the same as for a missing file.
    QTest::newRow("two other cases: neither") << QStringList{"INFO.TXT", "info.txt"} << "Info.txt"
                                              << "Info.txt";
    QTest::newRow("missing") << QStringList{"ic_bg.png"} << "Info.txt"
                             << "Info.txt";
}

void TstSkinText::skinFilePath()
{
    QFETCH(QStringList, onDisk);
    QFETCH(QString, name);
    QFETCH(QString, found);
    for (const QString &file : onDisk)
        WriteFile(m_skinFolder + file, "x");
    QCOMPARE(SkinFilePath(m_skinFolder, name), m_skinFolder + found);
}

// The folder keeps its trailing separator, and a path without one gives an empty string. Which
// characters separate depends on the platform, hence the two sets of rows.
void TstSkinText::folderPart_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("folder");
    QTest::newRow("Unix path") << "/home/ann/blue/blue.lss"
                               << "/home/ann/blue/";
    QTest::newRow("mixed separators") << "a\\b/c.lss"
                                      << "a\\b/";
#ifdef Q_OS_WIN
    QTest::newRow("Windows path") << "C:\\skins\\blue.lss"
                                  << "C:\\skins\\";
    // The colon ends the folder part here, since "C:blue.lss" is relative to the current folder of
    // that drive.
    QTest::newRow("drive only") << "C:blue.lss"
                                << "C:";
#else
    // a backslash and a colon are characters of a file name here
    QTest::newRow("backslash in a name") << "/tmp/skins\\blue.lss"
                                         << "/tmp/";
    QTest::newRow("Windows-like path") << "C:\\skins\\blue.lss"
                                       << "";
    QTest::newRow("drive-like name") << "C:blue.lss"
                                     << "";
#endif
    QTest::newRow("bare name") << "blue.lss"
                               << "";
    QTest::newRow("colon in a Unix name") << "/tmp/a:b.lss"
                                          << "/tmp/";
    QTest::newRow("empty") << ""
                           << "";
}

void TstSkinText::folderPart()
{
    QFETCH(QString, path);
    QFETCH(QString, folder);
    QCOMPARE(FolderPart(path), folder);
}

// These tests open no window, so they run without a display.
QTEST_GUILESS_MAIN(TstSkinText)
#include "tst_skintext.moc"
