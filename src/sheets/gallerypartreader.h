#pragma once

#include "sheets/galleryentry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QJsonObject>
#include <QList>
#include <QStringList>

namespace lsp {

// Reads the rows of a gallery's data file (a JSON array of GalleryEntry objects) in pieces
// of any size as they come from the disk, keeping no more of the file than the row being
// read: a merge joins parts of hundreds of thousands of skins. A part comes from another
// machine and is trusted in nothing: the list is followed by its brackets and strings
// alone, each row is parsed on its own (by QJsonDocument, which checks it) and must hold
// every field of a row with its type, and a row nested deeper or larger than any gallery
// writes is refused before it is parsed.
class GalleryPartReader {
    Q_DECLARE_TR_FUNCTIONS(lsp::GalleryPartReader)
public:
    // What a row keeps of its problems' lines: all of them, or none (LeftOut: they are
    // checked, and a row that has any holds one empty line in their place), which is all
    // that a page needs to link the skin's problems.txt; the lines would take most of a
    // large merge's memory.
    enum class Messages { Kept, LeftOut };
    // Brackets open at once within a row, its own included; a gallery's rows have two.
    static constexpr int MaxDepth = 16;
    // A row of some 20,000 problems' lines; a gallery's rows take about 2 KB.
    static constexpr qsizetype MaxRowBytes = 4 * 1024 * 1024;

    // The screens of the last row, with their bytes in the file: rows that show the same
    // screens (nearly all) share one list.
    struct Screens {
        QByteArray bytes;
        QStringList list;
    };

    explicit GalleryPartReader(Messages messages = Messages::Kept) : m_messages(messages) {}

    // Reads the next bytes of the file and appends the rows completed in them to `rows`.
    // Throws Error saying what is wrong (the file's name left to the caller) at the first
    // fault, after which the reader is of no further use.
    void read(QByteArrayView bytes, QList<GalleryEntry> &rows);
    // The end of the file: throws Error when it came before the end of the list.
    void finish() const;

private:
    enum class Place { BeforeList, ListStart, AfterComma, InRow, AfterRow, AfterList };

    [[noreturn]] static void fail(const QString &what);
    [[noreturn]] static void failAt(qint64 offset, const QString &what);
    [[noreturn]] void failField(const QString &key, const QString &kind) const;
    void checkRowSize(qsizetype size) const;
    void keepRowBytes(const char *bytes, qsizetype size);
    GalleryEntry parseRow(const QByteArray &json);
    // The row through QJsonDocument, each field checked.
    GalleryEntry checkedRow(const QByteArray &json) const;
    QString text(const QJsonObject &object, const QString &key) const;
    QStringList texts(const QJsonObject &object, const QString &key, bool kept) const;
    int count(const QJsonObject &object, const QString &key) const;

    Messages m_messages;
    Place m_place = Place::BeforeList;
    // The bytes of a row begun in an earlier piece.
    QByteArray m_row;
    // The brackets open in the row, innermost last.
    char m_open[MaxDepth] = {};
    int m_depth = 0;
    bool m_inString = false;
    bool m_escaped = false;
    // Bytes read before the current piece, and where the current row began, for messages.
    qint64 m_offset = 0;
    qint64 m_rowOffset = 0;
    int m_rows = 0;
    // The bytes of a byte order mark read at the file's start.
    int m_bomBytes = 0;
    Screens m_screens;
};

} // namespace lsp
