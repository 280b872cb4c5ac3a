#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace lsp {

// One skin of a gallery: where it was found, what it says of itself, the screens written
// into its folder, its problems and, when it could not be rendered, why.
struct GalleryEntry {
    // The .lss file as found, and its path below the root it was found under.
    QString skinPath;
    QString relativePath;
    // The skin's folder in the gallery, relative to the gallery's page.
    QString folder;
    QString name;
    QString version;
    QString author;
    // The screens written: each as SCREEN.png and, twice as large, SCREEN@2x.png.
    QStringList screens;
    int errors = 0;
    int warnings = 0;
    QStringList messages;
    // Empty when the skin was rendered; otherwise the reason it failed, hung or took too long.
    QString failure;

    bool failed() const { return !failure.isEmpty(); }
    int problems() const { return errors + warnings; }

    QJsonObject toJson() const;
    static GalleryEntry fromJson(const QJsonObject &object);
};

// A gallery's rows, as its data file keeps them for a later merge.
QByteArray GalleryEntriesToJson(const QList<GalleryEntry> &entries);
QList<GalleryEntry> GalleryEntriesFromJson(const QByteArray &json);

} // namespace lsp
