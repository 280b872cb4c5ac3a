/*
 * Checks how a skin configuration travels from bytes on disk to a fixed number of lines and back,
 * and what happens when the file is missing, has an overlong line or cannot be replaced. Tests
 * work in a temporary folder that is renewed before each run, and they compare whole byte strings
 * or error messages. Small helpers make both the input bytes and the expected line lists from a
 * count. The last two tests also drive the line reader directly, to see how far it moves through a
 * big file.
 */
#include "skin/linereader.h"
#include "skin/lsperror.h"
#include "skin/skinconfig.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace lsp;

// Qt Test calls init() before each test slot and before each data row, and takes the rows from the
// slot of the same name plus _data.
class TstSkinConfig : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void read_data();
    void read();
    void writeForm();
    void untouchedLinesRoundTrip();
    void missingFileNamesPathAndReason();
    void writeIntoReadOnlyFolderKeepsOldFile();
    void longLine_data();
    void longLine();
    void readsOnlyWhatIsAsked();

private:
    QString writeFixture(const QString &name, const QByteArray &bytes);
    // Assigning a new QTemporaryDir in init() destroys the previous one and removes its folder, so
    // no file passes from one row to the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// "0", "1", ... "<count-1>" with the given line break.
QByteArray NumberedLines(int count, const QByteArray &lineBreak)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i) + lineBreak;
    return bytes;
}

QList<QByteArray> Lines(const SkinConfig &config)
{
    QList<QByteArray> lines;
    for (int i = 0; i < SkinConfig::LineCount; ++i)
        lines.append(config[i]);
    return lines;
}

// Pads the list with empty lines up to LineCount, the form a short file takes once read: a head of
// 38 gains 5 entries.
QList<QByteArray> Expected(const QList<QByteArray> &head)
{
    QList<QByteArray> lines = head;
    while (lines.size() < SkinConfig::LineCount)
        lines.append(QByteArray());
    return lines;
}

QList<QByteArray> NumberList(int count)
{
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i)
        lines.append(QByteArray::number(i));
    return lines;
}

} // namespace

void TstSkinConfig::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TstSkinConfig::writeFixture(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    // A short write counts as a failure too. qFatal is used because the check macros return
    // without a value, which a function returning QString cannot do.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

void TstSkinConfig::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::newRow("43 lines with CR LF") << NumberedLines(43, "\r\n") << NumberList(43);
    QTest::newRow("43 lines with LF") << NumberedLines(43, "\n") << NumberList(43);
    QTest::newRow("last line without break") << NumberedLines(42, "\r\n") + "42" << NumberList(43);
    QTest::newRow("45 lines keep 43") << NumberedLines(45, "\r\n") << NumberList(43);
    QTest::newRow("short file gives empty lines") << NumberedLines(38, "\r\n") << Expected(NumberList(38));
    QTest::newRow("empty file") << QByteArray() << Expected({});
    // A CR is dropped wherever it stands: 00, CR, 00FF gives 0000FF, and the one after ab at the
    // end of the file goes as well.
    QTest::newRow("lone CR left out") << QByteArray("00\r00FF\r\nab\r") << Expected({"0000FF", "ab"});
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << Expected({"a", "b"});
    QTest::newRow("Ctrl-Z ends the file") << QByteArray("a\r\nb\x1a\r\nc\r\n") << Expected({"a", "b"});
    QTest::newRow("blanks kept") << QByteArray(" a \r\n\t\r\n") << Expected({" a ", "\t"});
    // The mark stays as three ordinary bytes. The literal is split because a hex escape would take
    // in the zeros that follow it.
    QTest::newRow("byte order mark joins line 0") << QByteArray("\xef\xbb\xbf"
                                                                "000000\n")
                                                  << Expected({"\xef\xbb\xbf"
                                                               "000000"});
}

void TstSkinConfig::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, lines);
    QCOMPARE(Lines(SkinConfig::Read(writeFixture(QStringLiteral("skin.lss"), bytes))), lines);
}

void TstSkinConfig::writeForm()
{
    SkinConfig config;
    for (int i = 0; i < SkinConfig::LineCount; ++i)
        config[i] = QByteArray::number(i);
    const QByteArray expected = NumberedLines(42, "\r\n") + "42";
    QCOMPARE(config.ToBytes(), expected);

    // The old file has other line breaks and two lines more, so the comparison below shows whether
    // it was replaced as a whole.
    const QString path = writeFixture(QStringLiteral("skin.lss"), NumberedLines(45, "\n"));
    config.Write(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
    QCOMPARE(Lines(SkinConfig::Read(path)), Lines(config));
}

void TstSkinConfig::untouchedLinesRoundTrip()
{
    // The odd lines hold what a text conversion or trimming could change: bytes that are not valid
    // UTF-8, outer blanks, a NUL. There is no lone CR or Ctrl-Z, since reading would not keep
    // them.
    QByteArray bytes;
    for (int i = 0; i < SkinConfig::LineCount; ++i) {
        switch (i) {
        case 10:
            bytes += "\xcd\xe0\xe4\xef\xe8\xf1\xfc";
            break;
        case 11:
            bytes += "  two  blanks  ";
            break;
        case 21:
            // The length is needed because the constructor would otherwise stop at the NUL: 3
            // letters, the NUL and 6 letters make 10 bytes.
            bytes += QByteArray("nul\0inside", 10);
            break;
        case 24:
            bytes += "\x80\x98\xff";
            break;
        case 25:
            bytes += "\t;;\t";
            break;
        case 27:
            bytes += "Надпись";
            break;
        case 28:
            bytes += "";
            break;
        default:
            bytes += "000000";
            break;
        }
        if (i + 1 < SkinConfig::LineCount)
            bytes += "\r\n";
    }
    const QString path = writeFixture(QStringLiteral("odd.lss"), bytes);
    SkinConfig::Read(path).Write(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void TstSkinConfig::missingFileNamesPathAndReason()
{
    const QString path = m_dir->filePath(QStringLiteral("none.lss"));
    try {
        SkinConfig::Read(path);
        QFAIL("no error");
    } catch (const Error &error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("Cannot open %1: ").arg(path)), qPrintable(error.message()));
        QVERIFY(error.message().size() > QStringLiteral("Cannot open %1: ").arg(path).size());
    }
}

void TstSkinConfig::writeIntoReadOnlyFolderKeepsOldFile()
{
    if (geteuid() == 0)
        QSKIP("root writes into read-only folders, so the failure cannot be made");
    const QByteArray old = NumberedLines(43, "\r\n");
    const QString path = writeFixture(QStringLiteral("skin.lss"), old);
    // No entry can now be created or renamed in the folder, while the file itself stays writable.
    // Write is expected to fail all the same.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner);
    SkinConfig config;
    config[0] = "0000FF";
    QString message;
    try {
        config.Write(path);
    } catch (const Error &error) {
        message = error.message();
    }
    // Restored before the checks, because a failing check returns at once and QTemporaryDir could
    // then not empty the folder.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY2(message.startsWith(QStringLiteral("Cannot write %1: ").arg(path)), qPrintable(message));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
}

void TstSkinConfig::longLine_data()
{
    constexpr qsizetype kMax = LineReader::MaxLineBytes;
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<bool>("withCr");
    QTest::addColumn<bool>("loads");
    QTest::newRow("at the limit") << kMax << false << true;
    QTest::newRow("one byte over") << kMax + 1 << false << false;
    QTest::newRow("at the limit with a lone CR") << kMax << true << true;
    // Without the CR 65536 letters would remain, which is within the limit, but the line has 65537
    // bytes on disk and is refused.
    QTest::newRow("over by a lone CR") << kMax + 1 << true << false;
    QTest::newRow("50 MB") << qsizetype(50 * 1024 * 1024) << false << false;
}

// Lines are written back byte for byte, so a file with a line too long to be kept whole
// is refused, after reading little more than the limit.
void TstSkinConfig::longLine()
{
    QFETCH(qsizetype, length);
    QFETCH(bool, withCr);
    QFETCH(bool, loads);
    const QString path = m_dir->filePath(QStringLiteral("long_line_0.lss"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Writing in blocks of 1 MiB spares a buffer of 50 MB. The rows with a CR are shorter than
        // one block, so they get just one CR.
        QByteArray block(1024 * 1024, 'A');
        if (withCr)
            block[100] = '\r';
        for (qsizetype written = 0; written < length; written += block.size())
            QCOMPARE(file.write(block.left(length - written)), std::min(block.size(), length - written));
        QVERIFY(file.write("\r\n" + NumberedLines(45, "\r\n").mid(3)) > 0);
    }
    if (loads) {
        const SkinConfig config = SkinConfig::Read(path);
        QCOMPARE(config[0], QByteArray(length - (withCr ? 1 : 0), 'A'));
        QCOMPARE(config[1], QByteArray("1"));
        QCOMPARE(config[42], QByteArray("42"));
        return;
    }
    try {
        SkinConfig::Read(path);
        QFAIL("no error");
    } catch (const Error &error) {
        QCOMPARE(error.message(), QStringLiteral("%1 is not loaded: its line 1 is longer than 65536 bytes, and a save "
                                                 "would cut it")
                                      .arg(path));
    }
    // The reader keeps the limit and reads on no further.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    LineReader reader(file);
    QCOMPARE(reader.readLine(), QByteArray(LineReader::MaxLineBytes, 'A'));
    QCOMPARE(reader.cutAtLine(), 1);
    // After the cut the reader returns neither the rest of the long line nor the 1 behind it.
    QCOMPARE(reader.readLine(), QByteArray());
    // The bound is 196608 bytes, so in the 50 MB row a search for the end of the line would fail
    // here.
    QVERIFY(file.pos() <= 2 * LineReader::MaxLineBytes + 64 * 1024);
}

void TstSkinConfig::readsOnlyWhatIsAsked()
{
    // The 43 lines read take 162 bytes of almost 8 MB. The bound of 64 KiB below allows some
    // reading ahead, but not loading the file.
    const QString path = writeFixture(QStringLiteral("million_lines.lss"), NumberedLines(1000000, "\r\n"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    LineReader reader(file);
    for (int i = 0; i < SkinConfig::LineCount; ++i)
        QCOMPARE(reader.readLine(), QByteArray::number(i));
    QVERIFY(!reader.atEnd());
    QVERIFY(file.pos() <= 64 * 1024);
}

QTEST_GUILESS_MAIN(TstSkinConfig)
#include "tst_skinconfig.moc"
