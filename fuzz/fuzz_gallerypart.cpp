#include "fuzzinput.h"
#include "sheets/galleryentry.h"
#include "sheets/gallerypartreader.h"
#include "skin/lsperror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

// The reader of a merge's parts, held to Qt's JSON parser: whatever the bytes, it ends
// without a fault of its own; read in pieces of any size it gives what it gives read
// whole; leaving the messages out changes nothing else; and the rows it takes are the rows
// that QJsonDocument reads from the same bytes, so that its quick path and its checked
// one cannot drift apart. A list of rows that QJsonDocument reads is refused only for the
// reader's limits.
namespace {

using Messages = lsp::GalleryPartReader::Messages;

struct Outcome {
    QList<lsp::GalleryEntry> rows;
    QString error;
};

Outcome read(const QByteArray &bytes, qsizetype piece, Messages messages)
{
    Outcome outcome;
    lsp::GalleryPartReader reader(messages);
    try {
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            reader.read(QByteArrayView(bytes).sliced(at, std::min(piece, bytes.size() - at)), outcome.rows);
        reader.finish();
    } catch (const lsp::Error &e) {
        outcome.error = e.message();
        outcome.rows.clear();
    }
    return outcome;
}

bool isTexts(const QJsonValue &value)
{
    if (!value.isArray())
        return false;
    const QJsonArray array = value.toArray();
    return std::all_of(array.begin(), array.end(), [](const QJsonValue &item) { return item.isString(); });
}

bool isCount(const QJsonValue &value)
{
    const double number = value.toDouble(-1);
    return value.isDouble() && number >= 0 && number <= INT_MAX && number == std::floor(number);
}

// Every field of a row in its type, and nothing else.
bool isRow(const QJsonValue &value)
{
    if (!value.isObject())
        return false;
    const QJsonObject row = value.toObject();
    if (row.size() != 11)
        return false;
    for (const char *key : {"skin", "relative", "folder", "name", "version", "author", "failure"}) {
        if (!row.value(QLatin1String(key)).isString())
            return false;
    }
    return isTexts(row.value(QLatin1String("screens"))) && isTexts(row.value(QLatin1String("messages"))) &&
           isCount(row.value(QLatin1String("errors"))) && isCount(row.value(QLatin1String("warnings")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    const Outcome whole = read(bytes, std::max<qsizetype>(bytes.size(), 1), Messages::Kept);
    const qsizetype piece = size > 0 ? 1 + data[size - 1] % 61 : 1;
    const Outcome pieces = read(bytes, piece, Messages::Kept);
    const Outcome leftOut = read(bytes, piece, Messages::LeftOut);
    if (pieces.error != whole.error || leftOut.error != whole.error || pieces.rows.size() != whole.rows.size() ||
        leftOut.rows.size() != whole.rows.size())
        std::abort();
    for (qsizetype i = 0; i < whole.rows.size(); ++i) {
        if (pieces.rows.at(i).toJson() != whole.rows.at(i).toJson())
            std::abort();
        lsp::GalleryEntry marked = whole.rows.at(i);
        if (!marked.messages.isEmpty())
            marked.messages = {QString()};
        if (leftOut.rows.at(i).toJson() != marked.toJson())
            std::abort();
    }

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonArray array = document.array();
    if (whole.error.isEmpty()) {
        if (error.error != QJsonParseError::NoError || !document.isArray() || array.size() != whole.rows.size())
            std::abort();
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (lsp::GalleryEntry::fromJson(array.at(i).toObject()).toJson() != whole.rows.at(i).toJson())
                std::abort();
        }
    } else if (error.error == QJsonParseError::NoError && document.isArray() &&
               std::all_of(array.begin(), array.end(), isRow) && bytes.size() <= lsp::GalleryPartReader::MaxRowBytes) {
        std::abort();
    }
    return 0;
}
