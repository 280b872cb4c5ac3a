#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

// What the fuzz targets share: a Qt application on the offscreen platform (pictures and
// texts need one), a scratch folder that lives as long as the process, and the fuzzed
// bytes as a file, since the readers take paths.
namespace fuzz {

inline void StartApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own log lines (a damaged picture, a missing font) would bury the fuzzer's.
    qputenv("QT_LOGGING_RULES", "*=false");
    static QGuiApplication application(*argc, *argv);
}

inline const QString &ScratchFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/lspfuzz-XXXXXX"));
    if (!folder.isValid())
        std::abort();
    static const QString path = folder.path();
    return path;
}

inline QString WriteInput(const QString &name, const std::uint8_t *data, std::size_t size)
{
    const QString path = ScratchFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    const auto length = static_cast<qint64>(size);
    if (file.write(reinterpret_cast<const char *>(data), length) != length)
        std::abort();
    return path;
}

inline QByteArray Bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

} // namespace fuzz
