/*
 * Turns gallery rows into JSON and back, so that a later merge can take them up again. toJson and
 * fromJson share their keys, and a key changed in one must change in the other. Writing goes
 * through toJson, while a whole data file is read by GalleryPartReader.
 */
#include "sheets/galleryentry.h"

#include "sheets/gallerypartreader.h"
#include "skin/filenamebytes.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace lsp {

QJsonObject GalleryEntry::toJson() const
{
    // `linked` isn't written, so a row read back starts with its default, true. The skin's path is
    // stored in its shown form, and that is what fromJson returns.
    return {
        {QStringLiteral("skin"), ShownFileName(skinPath)},
        {QStringLiteral("relative"), relativePath},
        {QStringLiteral("folder"), folder},
        {QStringLiteral("name"), name},
        {QStringLiteral("version"), version},
        {QStringLiteral("author"), author},
        {QStringLiteral("screens"), QJsonArray::fromStringList(screens)},
        {QStringLiteral("errors"), errors},
        {QStringLiteral("warnings"), warnings},
        {QStringLiteral("messages"), QJsonArray::fromStringList(messages)},
        {QStringLiteral("failure"), failure},
    };
}

namespace {

QStringList strings(const QJsonValue &value)
{
    // A value that is no array gives an empty list. An item that is no string becomes an empty
    // one, so the number of items is kept.
    QStringList list;
    for (const QJsonValue &item : value.toArray())
        list.append(item.toString());
    return list;
}

} // namespace

GalleryEntry GalleryEntry::fromJson(const QJsonObject &object)
{
    // Never fails: a missing key or a value of the wrong type leaves an empty text or a count of
    // 0.
    GalleryEntry entry;
    entry.skinPath = object.value(QStringLiteral("skin")).toString();
    entry.relativePath = object.value(QStringLiteral("relative")).toString();
    entry.folder = object.value(QStringLiteral("folder")).toString();
    entry.name = object.value(QStringLiteral("name")).toString();
    entry.version = object.value(QStringLiteral("version")).toString();
    entry.author = object.value(QStringLiteral("author")).toString();
    entry.screens = strings(object.value(QStringLiteral("screens")));
    entry.errors = object.value(QStringLiteral("errors")).toInt();
    entry.warnings = object.value(QStringLiteral("warnings")).toInt();
    entry.messages = strings(object.value(QStringLiteral("messages")));
    entry.failure = object.value(QStringLiteral("failure")).toString();
    return entry;
}

QByteArray GalleryEntriesToJson(const QList<GalleryEntry> &entries)
{
    QJsonArray array;
    // The array keeps the order of the rows.
    for (const GalleryEntry &entry : entries)
        array.append(entry.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QList<GalleryEntry> GalleryEntriesFromJson(const QByteArray &json)
{
    GalleryPartReader reader;
    QList<GalleryEntry> entries;
    // The data is handed over in one piece, and finish has to follow the last read. An Error
    // thrown on the way passes to the caller, who then gets no partial list.
    reader.read(json, entries);
    reader.finish();
    return entries;
}

} // namespace lsp
