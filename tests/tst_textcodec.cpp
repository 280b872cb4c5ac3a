/*
 * Checks that skin text bytes become the right strings and back again. decode() runs once for each
 * row that decode_data() adds, covering ASCII, cp1251 and UTF-8 input, while encodeRoundTrip()
 * sends a string through cp1251 and back.
 */
#include "skin/textcodec.h"

#include <QTest>

using namespace lsp;

class TstTextCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decode_data();
    void decode();
    void encodeRoundTrip();
};

void TstTextCodec::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("Blue 1.2") << QStringLiteral("Blue 1.2");
    QTest::newRow("cp1251 Russian") << QByteArray("\xcd\xe0\xe4\xef\xe8\xf1\xfc") << QStringLiteral("Надпись");
    QTest::newRow("utf-8 Russian") << QByteArray("Надпись") << QStringLiteral("Надпись");
    QTest::newRow("utf-8 with byte order mark") << QByteArray("\xef\xbb\xbf\xd0\x90") << QStringLiteral("А");
    QTest::newRow("cp1251 yo and numero") << QByteArray("\xa8\xb8\xb9") << QStringLiteral("Ёё№");
}

void TstTextCodec::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeSkinText(bytes), text);
}

void TstTextCodec::encodeRoundTrip()
{
    const QString text = QStringLiteral("Не найден lang.txt в папке \\default ! Ёё№");
    QCOMPARE(DecodeCp1251(EncodeCp1251(text)), text);
    // Cp1251 has the euro sign at 0x88 but no place for 漢, which comes out as "?", so encoding
    // loses such characters.
    QCOMPARE(EncodeCp1251(QStringLiteral("€漢")), QByteArray("\x88?"));
}

QTEST_GUILESS_MAIN(TstTextCodec)
#include "tst_textcodec.moc"
