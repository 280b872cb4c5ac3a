#include "skin/convert.h"
#include "skin/lsperror.h"

#include <QTest>

#include <functional>

using namespace lsp;

class TstConvert : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void strToIntValid_data();
    void strToIntValid();
    void strToIntInvalid_data();
    void strToIntInvalid();
    void strToBool_data();
    void strToBool();
    void strToBoolInvalid_data();
    void strToBoolInvalid();
    void isOptionOn_data();
    void isOptionOn();
    void intPart_data();
    void intPart();
};

namespace {

QString MessageOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Error &error) {
        return error.message();
    }
    return QString();
}

} // namespace

void TstConvert::strToIntValid_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << QByteArray("12") << 12;
    QTest::newRow("leading blanks and minus") << QByteArray("  -7") << -7;
    QTest::newRow("leading tab and line feed") << QByteArray("\t\n5") << 5;
    QTest::newRow("plus") << QByteArray("+3") << 3;
    QTest::newRow("leading zeros") << QByteArray("0000000000012") << 12;
    QTest::newRow("dollar hex") << QByteArray("$1F") << 31;
    QTest::newRow("0x hex lower case") << QByteArray("0x1f") << 31;
    QTest::newRow("0X hex") << QByteArray("0X1F") << 31;
    QTest::newRow("sign before dollar") << QByteArray("-$10") << -16;
    QTest::newRow("sign before 0x") << QByteArray("+0x10") << 16;
    QTest::newRow("zero") << QByteArray("0") << 0;
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483647 - 1);
    QTest::newRow("hex all ones wraps") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("hex top bit wraps") << QByteArray("$80000000") << int(-2147483647 - 1);
}

void TstConvert::strToIntValid()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);
    QCOMPARE(StrToInt(text), value);
}

void TstConvert::strToIntInvalid_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray("") << QStringLiteral("'' is not a valid integer value");
    QTest::newRow("blank") << QByteArray(" ") << QStringLiteral("' ' is not a valid integer value");
    QTest::newRow("trailing blank") << QByteArray("12 ") << QStringLiteral("'12 ' is not a valid integer value");
    QTest::newRow("semicolon") << QByteArray("1;2") << QStringLiteral("'1;2' is not a valid integer value");
    QTest::newRow("letter in digits") << QByteArray("12G456")
                                      << QStringLiteral("'12G456' is not a valid integer value");
    QTest::newRow("past the largest") << QByteArray("2147483648")
                                      << QStringLiteral("'2147483648' is not a valid integer value");
    QTest::newRow("past the smallest") << QByteArray("-2147483649")
                                       << QStringLiteral("'-2147483649' is not a valid integer value");
    QTest::newRow("hex past 32 bits") << QByteArray("$100000000")
                                      << QStringLiteral("'$100000000' is not a valid integer value");
    QTest::newRow("0x alone") << QByteArray("0x") << QStringLiteral("'0x' is not a valid integer value");
    QTest::newRow("dollar alone") << QByteArray("$") << QStringLiteral("'$' is not a valid integer value");
    QTest::newRow("sign alone") << QByteArray("-") << QStringLiteral("'-' is not a valid integer value");
    QTest::newRow("two signs") << QByteArray("--1") << QStringLiteral("'--1' is not a valid integer value");
    QTest::newRow("blank after sign") << QByteArray("- 1") << QStringLiteral("'- 1' is not a valid integer value");
    QTest::newRow("sign after dollar") << QByteArray("$-1") << QStringLiteral("'$-1' is not a valid integer value");
    QTest::newRow("cp1251 text shown decoded")
        << QByteArray("\xcd\xe0") << QStringLiteral("'На' is not a valid integer value");
    // a line that looks right but fails: the mark before it is shown as the code page has it
    QTest::newRow("UTF-8 byte order mark before the digits")
        << QByteArray("\xef\xbb\xbf$F7F2EE") << QStringLiteral("'п»ї$F7F2EE' is not a valid integer value");
    QTest::newRow("UTF-8 text shown byte for byte")
        << QByteArray("\xd0\x9d\xd0\xb0") << QStringLiteral("'РќР°' is not a valid integer value");
}

void TstConvert::strToIntInvalid()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QCOMPARE(MessageOf([&] { StrToInt(text); }), message);
}

void TstConvert::strToBool_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("value");
    QTest::newRow("True") << QByteArray("True") << true;
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("FALSE") << QByteArray("FALSE") << false;
    QTest::newRow("one") << QByteArray("1") << true;
    QTest::newRow("zero") << QByteArray("0") << false;
    QTest::newRow("negative fraction") << QByteArray("-1.5") << true;
    QTest::newRow("exponent") << QByteArray("1e3") << true;
    QTest::newRow("zero with fraction") << QByteArray("0.0") << false;
    QTest::newRow("zero with exponent") << QByteArray("0e5") << false;
    QTest::newRow("fraction only") << QByteArray(".5") << true;
    QTest::newRow("blanks around a number") << QByteArray(" 2 ") << true;
}

void TstConvert::strToBool()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, value);
    QCOMPARE(StrToBool(text), value);
}

void TstConvert::strToBoolInvalid_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("yes") << QByteArray("yes") << QStringLiteral("'yes' is not a valid boolean value");
    QTest::newRow("empty") << QByteArray("") << QStringLiteral("'' is not a valid boolean value");
    QTest::newRow("t") << QByteArray("t") << QStringLiteral("'t' is not a valid boolean value");
    QTest::newRow("true with blank") << QByteArray("true ") << QStringLiteral("'true ' is not a valid boolean value");
    QTest::newRow("exponent without digits") << QByteArray("1e") << QStringLiteral("'1e' is not a valid boolean value");
    QTest::newRow("point alone") << QByteArray(".") << QStringLiteral("'.' is not a valid boolean value");
}

void TstConvert::strToBoolInvalid()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QCOMPARE(MessageOf([&] { StrToBool(text); }), message);
}

void TstConvert::isOptionOn_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("on");
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("True") << QByteArray("True") << true;
    QTest::newRow("TRUE") << QByteArray("TRUE") << true;
    QTest::newRow("t") << QByteArray("t") << true;
    QTest::newRow("tomato") << QByteArray("tomato") << true;
    QTest::newRow("false") << QByteArray("false") << false;
    QTest::newRow("yes") << QByteArray("yes") << false;
    QTest::newRow("1") << QByteArray("1") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("blank before t") << QByteArray(" true") << false;
}

void TstConvert::isOptionOn()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, on);
    QCOMPARE(IsOptionOn(line), on);
}

void TstConvert::intPart_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");
    const QString none;
    QTest::newRow("pair first") << QByteArray("7;-3") << 0 << 7 << none;
    QTest::newRow("pair second") << QByteArray("7;-3") << 1 << -3 << none;
    QTest::newRow("no semicolon: first is empty")
        << QByteArray("7") << 0 << 0 << QStringLiteral("'' is not a valid integer value");
    QTest::newRow("no semicolon: second is empty")
        << QByteArray("7") << 1 << 0 << QStringLiteral("'' is not a valid integer value");
    QTest::newRow("triple x") << QByteArray("10;40;3") << 0 << 10 << none;
    QTest::newRow("triple width") << QByteArray("10;40;3") << 1 << 40 << none;
    QTest::newRow("triple y") << QByteArray("10;40;3") << 2 << 3 << none;
    QTest::newRow("pair has no third") << QByteArray("7;-3") << 2 << 0
                                       << QStringLiteral("'' is not a valid integer value");
    QTest::newRow("list head") << QByteArray("12;x;y;z") << 0 << 12 << none;
    QTest::newRow("bad first") << QByteArray("x;;") << 0 << 0 << QStringLiteral("'x' is not a valid integer value");
    QTest::newRow("empty second") << QByteArray("x;;") << 1 << 0 << QStringLiteral("'' is not a valid integer value");
    QTest::newRow("empty third") << QByteArray("x;;") << 2 << 0 << QStringLiteral("'' is not a valid integer value");
}

void TstConvert::intPart()
{
    QFETCH(QByteArray, line);
    QFETCH(int, part);
    QFETCH(int, value);
    QFETCH(QString, message);
    if (message.isEmpty())
        QCOMPARE(IntPart(line, part), value);
    else
        QCOMPARE(MessageOf([&] { IntPart(line, part); }), message);
}

QTEST_GUILESS_MAIN(TstConvert)
#include "tst_convert.moc"
