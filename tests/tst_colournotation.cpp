#include "skin/colournotation.h"
#include "skin/lsperror.h"

#include <QTest>

using namespace lsp;

class TstColourNotation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data();
    void read();
    void readFails_data();
    void readFails();
    void write_data();
    void write();
    void standardColoursRoundTrip();
    void platformText_data();
    void platformText();
    void qcolor();
};

void TstColourNotation::read_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<uint>("value");
    QTest::newRow("red, lower case") << QByteArray("0000ff") << 0x0000FFu;
    QTest::newRow("red, upper case") << QByteArray("0000FF") << 0x0000FFu;
    QTest::newRow("red, two digits") << QByteArray("FF") << 0x0000FFu;
    QTest::newRow("blue") << QByteArray("FF0000") << 0xFF0000u;
    QTest::newRow("blue 255 green 128") << QByteArray("ff8000") << 0xFF8000u;
    QTest::newRow("maroon, short") << QByteArray("80") << 0x80u;
    QTest::newRow("seven digits") << QByteArray("1ABCDEF") << 0x1ABCDEFu;
    QTest::newRow("eight digits, top bit") << QByteArray("FF000005") << 0xFF000005u;
    QTest::newRow("leading zeros beyond eight") << QByteArray("000000000000FF") << 0xFFu;
}

void TstColourNotation::read()
{
    QFETCH(QByteArray, text);
    QFETCH(uint, value);
    QCOMPARE(ConfigTextToColour(text), value);
}

void TstColourNotation::readFails_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("empty") << QByteArray("") << QStringLiteral("$");
    QTest::newRow("name") << QByteArray("clRed") << QStringLiteral("$clRed");
    QTest::newRow("hash") << QByteArray("#0000FF") << QStringLiteral("$#0000FF");
    QTest::newRow("leading blank") << QByteArray(" 0000FF") << QStringLiteral("$ 0000FF");
    QTest::newRow("trailing blank") << QByteArray("0000FF ") << QStringLiteral("$0000FF ");
    QTest::newRow("0x prefix") << QByteArray("0x0000FF") << QStringLiteral("$0x0000FF");
    QTest::newRow("sign") << QByteArray("-FF") << QStringLiteral("$-FF");
    QTest::newRow("nine digits") << QByteArray("1FFFFFFFF") << QStringLiteral("$1FFFFFFFF");
    // the first line of a file saved as UTF-8 with a byte order mark: the mark shows
    QTest::newRow("byte order mark") << (QByteArray("\xef\xbb\xbf") + "F7F2EE") << QStringLiteral("$п»їF7F2EE");
}

void TstColourNotation::readFails()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, quoted);
    try {
        ConfigTextToColour(text);
        QFAIL("no error");
    } catch (const Error &error) {
        QCOMPARE(error.message(), QStringLiteral("'%1' is not a valid integer value").arg(quoted));
    }
}

void TstColourNotation::write_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("red") << 0x0000FFu << QByteArray("0000FF");
    QTest::newRow("navy") << 0x800000u << QByteArray("800000");
    QTest::newRow("teal") << 0x808000u << QByteArray("808000");
    QTest::newRow("purple") << 0x800080u << QByteArray("800080");
    QTest::newRow("money green") << 0xC0DCC0u << QByteArray("C0DCC0");
    QTest::newRow("black") << 0u << QByteArray("000000");
    QTest::newRow("seven digits keep the last six") << 0x1ABCDEFu << QByteArray("ABCDEF");
    QTest::newRow("eight digits keep the last six") << 0x12345678u << QByteArray("345678");
    QTest::newRow("first system colour") << 0xFF000000u << QByteArray("FFFFFF");
    QTest::newRow("last system colour") << 0xFF00001Eu << QByteArray("FFFFFF");
    QTest::newRow("past the system colours") << 0xFF00001Fu << QByteArray("00001F");
    QTest::newRow("no colour") << 0x1FFFFFFFu << QByteArray("FFFFFF");
    QTest::newRow("default colour") << 0x20000000u << QByteArray("FFFFFF");
}

void TstColourNotation::write()
{
    QFETCH(uint, value);
    QFETCH(QByteArray, text);
    QCOMPARE(ColourToConfigText(value), text);
}

void TstColourNotation::standardColoursRoundTrip()
{
    const auto &colours = StandardColours();
    QCOMPARE(QByteArray(colours.front().name), QByteArray("Black"));
    QCOMPARE(QByteArray(colours[1].name), QByteArray("Maroon"));
    QCOMPARE(QByteArray(colours.back().name), QByteArray("White"));
    for (const auto &colour : colours) {
        QCOMPARE(ConfigTextToColour(ColourToConfigText(colour.value)), colour.value);
        QCOMPARE(ColourToPlatformText(colour.value), QStringLiteral("cl") + QLatin1StringView(colour.name));
    }
    // Reading and writing back normalises the text.
    QCOMPARE(ColourToConfigText(ConfigTextToColour("c0c0c0")), QByteArray("C0C0C0"));
    QCOMPARE(ColourToConfigText(ConfigTextToColour("80")), QByteArray("000080"));
}

void TstColourNotation::platformText_data()
{
    QTest::addColumn<uint>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("red") << 0x0000FFu << QStringLiteral("clRed");
    QTest::newRow("money green") << 0xC0DCC0u << QStringLiteral("clMoneyGreen");
    QTest::newRow("sky blue") << 0xF0CAA6u << QStringLiteral("clSkyBlue");
    QTest::newRow("cream") << 0xF0FBFFu << QStringLiteral("clCream");
    QTest::newRow("med gray") << 0xA4A0A0u << QStringLiteral("clMedGray");
    QTest::newRow("near money green") << 0xC1DCC0u << QStringLiteral("$00C1DCC0");
    QTest::newRow("plain") << 0x123456u << QStringLiteral("$00123456");
    QTest::newRow("top byte") << 0x1FFFFFFFu << QStringLiteral("$1FFFFFFF");
}

void TstColourNotation::platformText()
{
    QFETCH(uint, value);
    QFETCH(QString, text);
    QCOMPARE(ColourToPlatformText(value), text);
}

void TstColourNotation::qcolor()
{
    QCOMPARE(ToQColor(0x0000FF), QColor(255, 0, 0));
    QCOMPARE(ToQColor(0xFF8000), QColor(0, 128, 255));
    QCOMPARE(ToQColor(0xFF0000FF), QColor(255, 0, 0));
    QCOMPARE(FromQColor(QColor(192, 220, 192)), 0xC0DCC0u);
    QCOMPARE(FromQColor(QColor(128, 0, 128)), 0x800080u);
    QCOMPARE(ColourToPlatformText(FromQColor(QColor(192, 220, 193))), QStringLiteral("$00C1DCC0"));
}

QTEST_GUILESS_MAIN(TstColourNotation)
#include "tst_colournotation.moc"
