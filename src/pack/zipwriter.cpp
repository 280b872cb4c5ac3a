#include "pack/zipwriter.h"

#include "skin/lsperror.h"

#include <QCoreApplication>

#include <libdeflate.h>

#include <algorithm>

namespace lsp {

namespace {

// 1980-01-01 00:00, the earliest time of the zip format: no clock, no time zone.
constexpr quint16 kDosTime = 0;
constexpr quint16 kDosDate = (1 << 5) | 1;
// Bit 11: the names are UTF-8.
constexpr quint16 kUtf8Names = 0x0800;
// Made by Unix (3) after version 2.0 of the format, so that the permissions below apply.
constexpr quint16 kMadeBy = (3 << 8) | 20;
constexpr quint16 kNeeded = 10;
constexpr quint32 kFileMode = 0100644;
constexpr quint32 kFolderMode = 040755;
// The MS-DOS attribute of a folder, which readers on Windows go by.
constexpr quint32 kDosFolder = 0x10;

void put16(QByteArray &out, quint32 value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

void put32(QByteArray &out, quint32 value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

} // namespace

QByteArray ZipWriter::Write(QList<ZipEntry> entries)
{
    struct Placed {
        QByteArray name;
        const QByteArray *bytes;
        quint32 crc;
        quint32 offset;
        bool folder;
    };
    QList<Placed> placed;
    placed.reserve(entries.size());
    for (const ZipEntry &entry : entries)
        placed.append({entry.name.toUtf8(), &entry.bytes, 0, 0, entry.name.endsWith(QLatin1Char('/'))});
    std::sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.name < b.name; });
    for (qsizetype i = 1; i < placed.size(); ++i) {
        if (placed.at(i).name == placed.at(i - 1).name)
            throw Error(QCoreApplication::translate("lsp::ZipWriter", "Two files of the archive are named %1")
                            .arg(QString::fromUtf8(placed.at(i).name)));
    }
    const auto tooLarge = [] {
        return Error(QCoreApplication::translate("lsp::ZipWriter",
                                                 "The archive would be larger than a zip file without extensions holds "
                                                 "(4 GB, 65,535 files)"));
    };
    if (placed.size() > 0xffff)
        throw tooLarge();
    qint64 total = 22;
    for (const Placed &entry : placed) {
        total += 30 + 46 + 2 * entry.name.size() + entry.bytes->size();
        if (entry.name.size() > 0xffff || total > MaxBytes)
            throw tooLarge();
    }

    QByteArray out;
    out.reserve(total);
    // what the local header and the central directory both say of an entry, in the same
    // order: the version needed, UTF-8 names, stored, the time, the checksum, both sizes and
    // the name's length
    const auto sharedFields = [&out](const Placed &entry) {
        put16(out, kNeeded);
        put16(out, kUtf8Names);
        put16(out, 0); // stored
        put16(out, kDosTime);
        put16(out, kDosDate);
        put32(out, entry.crc);
        put32(out, quint32(entry.bytes->size()));
        put32(out, quint32(entry.bytes->size()));
        put16(out, quint32(entry.name.size()));
    };
    for (Placed &entry : placed) {
        entry.offset = quint32(out.size());
        entry.crc = libdeflate_crc32(0, entry.bytes->constData(), std::size_t(entry.bytes->size()));
        put32(out, 0x04034b50);
        sharedFields(entry);
        put16(out, 0);
        out += entry.name;
        out += *entry.bytes;
    }
    const quint32 directory = quint32(out.size());
    for (const Placed &entry : placed) {
        put32(out, 0x02014b50);
        put16(out, kMadeBy);
        sharedFields(entry);
        put16(out, 0); // extra field
        put16(out, 0); // comment
        put16(out, 0); // disk
        put16(out, 0); // internal attributes
        put32(out, entry.folder ? (kFolderMode << 16) | kDosFolder : kFileMode << 16);
        put32(out, entry.offset);
        out += entry.name;
    }
    const quint32 directoryBytes = quint32(out.size()) - directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(placed.size()));
    put16(out, quint32(placed.size()));
    put32(out, directoryBytes);
    put32(out, directory);
    put16(out, 0);
    return out;
}

} // namespace lsp
