#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace lsp {

// One skin of a gallery: where it was found, what it says of itself, the screens written
// into its folder, its problems and, when it could not be rendered, why.
struct GalleryEntry {
    // The .lss file as found (as DecodeFileName gives it, or as ShownFileName shows it,
    // the form of data files), and its path below the root it was found under (shown).
    QString skinPath;
    QString relativePath;
    // The skin's folder in the gallery, relative to the gallery's page.
    QString folder;
    // False when a merged part names a folder outside its own (an absolute path, or one
    // that climbs out with ".."): the page shows `folder` as text instead of linking it.
    bool linked = true;
    QString name;
    QString version;
    QString author;
    // The screens written: each as SCREEN.png and, twice as large, SCREEN@2x.png.
    QStringList screens;
    int errors = 0;
    int warnings = 0;
    // Every problem (notes too) as one line, as the skin's problems.txt holds them. Rows
    // read for a page only (GalleryPartReader::Messages::LeftOut) hold one empty line in
    // their place when there are any.
    QStringList messages;
    // Empty when the skin was rendered; otherwise the reason it failed, hung or took too long.
    QString failure;

    bool failed() const { return !failure.isEmpty(); }
    // Wider than the counts: a part of a merge may hold any count up to the largest int.
    qint64 problems() const { return qint64(errors) + warnings; }

    QJsonObject toJson() const;
    static GalleryEntry fromJson(const QJsonObject &object);
};

} // namespace lsp

// Rows are moved by the hundred thousand while a merge reads them.
Q_DECLARE_TYPEINFO(lsp::GalleryEntry, Q_RELOCATABLE_TYPE);

namespace lsp {

// A gallery's rows, as its data file keeps them for a later merge.
QByteArray GalleryEntriesToJson(const QList<GalleryEntry> &entries);
// The rows of a whole data file (GalleryPartReader). Throws Error saying what is wrong.
QList<GalleryEntry> GalleryEntriesFromJson(const QByteArray &json);

} // namespace lsp
