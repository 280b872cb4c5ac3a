/*
 * Builds archives as byte arrays by two separate routes. MakeZip lays out every header field
 * itself, so a test can give names, flags and modes that a library might refuse or rewrite; it
 * relies on Crc32 and the little-endian Put helpers. MakeArchive hands its items to libarchive and
 * so also covers tar, gzip and links. FolderItems turns a real folder into items for that second
 * route.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QtEndian>

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <memory>

// Archives made for the tests, hostile ones included, in memory.

// A zip written byte by byte, every entry stored: the names go in as their bytes, with
// the flags and attributes given, as a tool on another system would write them.
struct ZipItem {
    QByteArray name;
    QByteArray data;
    // Written unchanged to both the local and the central header, so the two agree.
    quint16 flags = 0;
    // made by Unix (3) with the mode in the high half of the external attributes
    quint32 unixMode = 0;
};

// The checksum that zip stores for each entry, taken a byte at a time through a table built on the
// first call. Empty data gives 0, since the start value and the final inversion cancel out.
inline quint32 Crc32(const QByteArray &bytes)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

inline void Put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

inline void Put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

inline QByteArray MakeZip(const QList<ZipItem> &items)
{
    QByteArray out;
    QByteArray central;
    for (const ZipItem &item : items) {
        // Taken before the local header is written, because the central record must point at that
        // header's signature. With a 5-byte name and 3 bytes of data in the first item, the second
        // starts at 30 + 5 + 3 = 38.
        const quint32 offset = quint32(out.size());
        const quint32 crc = Crc32(item.data);
        Put32(out, 0x04034b50);
        Put16(out, 20);
        Put16(out, item.flags);
        Put16(out, 0);    // stored
        Put16(out, 0);    // time
        Put16(out, 0x21); // 1 January 1980
        Put32(out, crc);
        Put32(out, quint32(item.data.size()));
        Put32(out, quint32(item.data.size()));
        // The length field has 16 bits, so a name must stay below 65536 bytes.
        Put16(out, quint16(item.name.size()));
        Put16(out, 0);
        out += item.name;
        out += item.data;

        // Central records gather in their own buffer because they have to follow the data of the
        // last entry.
        Put32(central, 0x02014b50);
        // The high byte names the system that made the entry, and readers take the mode from the
        // attributes only when it says Unix.
        Put16(central, item.unixMode ? (3 << 8) | 20 : 20);
        Put16(central, 20);
        Put16(central, item.flags);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0x21);
        Put32(central, crc);
        Put32(central, quint32(item.data.size()));
        Put32(central, quint32(item.data.size()));
        Put16(central, quint16(item.name.size()));
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        Put16(central, 0);
        // A link's mode 0120777 is 0xA1FF and becomes 0xA1FF0000 here; mode 0 leaves the
        // attributes empty.
        Put32(central, item.unixMode << 16);
        Put32(central, offset);
        central += item.name;
    }
    // Measured before the directory is appended, since the end record needs its start.
    const quint32 centralOffset = quint32(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    // The count field holds at most 65535, so 70000 items are recorded as 65535 although each
    // still has its central record.
    Put16(out, quint16(qMin<qsizetype>(items.size(), 0xFFFF)));
    Put16(out, quint16(qMin<qsizetype>(items.size(), 0xFFFF)));
    Put32(out, quint32(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0);
    return out;
}

// Entries for the library's own writers: a type (AE_IFREG, AE_IFLNK, ...), a link's
// target or a hard link's name in `link`.
struct ArchiveItem {
    QByteArray name;
    QByteArray data;
    unsigned type = AE_IFREG;
    QByteArray link = {};
    // When set, `type` and `data` are ignored and `link` names the entry that holds the content.
    bool hardLink = false;
};

enum class ArchiveKind { Zip, Tar, TarGz };

inline QByteArray MakeArchive(ArchiveKind kind, const QList<ArchiveItem> &items)
{
    // The library writes into a fixed buffer that it cannot enlarge, so room for headers and
    // padding is reserved beforehand. An item with 10 bytes of data and a 6-byte name adds 1040
    // bytes to the first 1 MiB.
    qsizetype capacity = 1024 * 1024;
    for (const ArchiveItem &item : items)
        capacity += item.data.size() + item.name.size() + 1024;
    QByteArray buffer(capacity, '\0');
    std::size_t used = 0;
    std::unique_ptr<archive, int (*)(archive *)> writer(archive_write_new(), archive_write_free);
    if (kind == ArchiveKind::Zip)
        archive_write_set_format_zip(writer.get());
    else
        archive_write_set_format_pax_restricted(writer.get());
    if (kind == ArchiveKind::TarGz)
        archive_write_add_filter_gzip(writer.get());
    archive_write_open_memory(writer.get(), buffer.data(), std::size_t(buffer.size()), &used);
    for (const ArchiveItem &item : items) {
        std::unique_ptr<archive_entry, void (*)(archive_entry *)> entry(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname(entry.get(), item.name.constData());
        // A fixed time keeps the clock out of the entries.
        archive_entry_set_mtime(entry.get(), 0, 0);
        if (item.hardLink) {
            archive_entry_set_hardlink(entry.get(), item.link.constData());
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_size(entry.get(), 0);
        } else {
            archive_entry_set_filetype(entry.get(), item.type);
            if (item.type == AE_IFLNK)
                archive_entry_set_symlink(entry.get(), item.link.constData());
            // Only regular files have a body; the size announced here must match what is written
            // after the header.
            archive_entry_set_size(entry.get(), item.type == AE_IFREG ? item.data.size() : 0);
        }
        archive_entry_set_perm(entry.get(), 0644);
        archive_write_header(writer.get(), entry.get());
        if (item.type == AE_IFREG && !item.hardLink && !item.data.isEmpty())
            archive_write_data(writer.get(), item.data.constData(), std::size_t(item.data.size()));
    }
    // Closing writes the archive's trailer and flushes the filter, so `used` is final only after
    // it.
    archive_write_close(writer.get());
    buffer.resize(qsizetype(used));
    buffer.squeeze();
    return buffer;
}

// The files under `folder` as items named `prefix` + their path below it.
inline QList<ArchiveItem> FolderItems(const QString &folder, const QString &prefix)
{
    QList<ArchiveItem> items;
    // Hidden files are skipped, and the order is whatever the file system gives.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            items.append({(prefix + QDir(folder).relativeFilePath(path)).toUtf8(), file.readAll()});
    }
    return items;
}
