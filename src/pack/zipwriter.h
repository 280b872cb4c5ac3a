#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace lsp {

// A file or a folder of a zip archive, by its path inside it ("midnight/ic_menu.png";
// a folder's path ends in "/").
struct ZipEntry {
    QString name;
    QByteArray bytes;
};

// Writes zip archives that are the same bytes for the same entries, whatever the machine,
// the clock or the library versions: the entries sorted by their UTF-8 names, each stored
// as it is (the pictures of a skin are compressed already, and a deflater's output may
// change between its versions), dated 1980-01-01 00:00, with Unix permissions 644 for
// files and 755 for folders and no owner, no extra fields and no comment.
class ZipWriter {
public:
    // The largest archive written: every offset and size fits the plain zip fields.
    static constexpr qint64 MaxBytes = 0xffffffffLL;

    // The archive of `entries`; throws Error when two entries share a name or the
    // archive would be larger than MaxBytes.
    static QByteArray Write(QList<ZipEntry> entries);
};

} // namespace lsp
