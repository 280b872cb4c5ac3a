#pragma once

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QString>
#include <QTest>

// Small synthetic skins for the tests: a configuration whose every line converts, and
// solid-colour pictures of chosen sizes.
namespace fixture {

inline QMap<int, QByteArray> ValidLines()
{
    QMap<int, QByteArray> lines;
    for (const int colourLine : {0, 1, 2, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42})
        lines[colourLine] = "000000";
    lines[0] = "FF0000"; // blue background
    lines[3] = "18";
    lines[4] = "2;3";
    lines[5] = "5;100;2";
    lines[6] = "5;100;8";
    lines[7] = "120;50;2";
    lines[8] = "120;50;8";
    lines[9] = "default";
    lines[12] = "4;0";
    lines[13] = "7;0";
    for (const int flag : {14, 15, 16, 17, 18, 23, 26, 30})
        lines[flag] = "false";
    lines[19] = "false";
    lines[20] = "3;4";
    lines[22] = "1";
    lines[31] = "true";
    lines[32] = "true";
    return lines;
}

inline QByteArray ConfigBytes(const QMap<int, QByteArray> &lines)
{
    QByteArray bytes;
    for (int i = 0; i < 43; ++i) {
        bytes += lines.value(i);
        if (i < 42)
            bytes += "\r\n";
    }
    return bytes;
}

inline bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file's bytes, "<missing>" when it cannot be read: what a write left behind.
inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Writes the file as a test's set-up, failing the test when it cannot.
inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Copies the files of the folder `from` into the folder `to`, made when missing.
inline bool CopyFiles(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files)) {
        if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

inline bool WriteSolidPng(const QString &path, int width, int height, QColor colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

// A picture of one colour whose first `keyColumns` columns are white (at least its
// bottom-left pixel is): keyed controls leave that white out and show what lies beneath.
inline bool WriteKeyedPng(const QString &path, int width, int height, QColor colour, int keyColumns = 0)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    for (int x = 0; x < keyColumns; ++x) {
        for (int y = 0; y < height; ++y)
            image.setPixel(x, y, qRgb(255, 255, 255));
    }
    image.setPixel(0, height - 1, qRgb(255, 255, 255));
    return image.save(path, "PNG");
}

// Six hexadecimal digits blue, green, red: the way a skin writes a colour.
inline QByteArray ConfigColour(const QColor &colour)
{
    const int value = colour.blue() << 16 | colour.green() << 8 | colour.red();
    return QByteArray::number(value, 16).rightJustified(6, '0').toUpper();
}

} // namespace fixture
