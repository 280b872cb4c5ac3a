/*
 * Turns a data file's bytes, a JSON array of row objects, into entries while they arrive in pieces
 * of any size. read() steps through the places of the list, finds the bracket that closes each row
 * and hands the row's bytes to parseRow; a row cut by the end of a piece is gathered in m_row
 * first. parseRow tries the quick parser and falls back to QJsonDocument, which also words the
 * errors. The state lives on between calls, so pieces must come in file order and finish() must
 * follow the last one. Errors are thrown, and rows appended before one stay in the caller's list.
 */
#include "sheets/gallerypartreader.h"

#include "skin/lsperror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>

namespace lsp {

namespace {

// Just the four characters that JSON allows between tokens; std::isspace would let a form feed or
// a vertical tab through as well.
bool isBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The rows that galleries write, parsed straight from their bytes: an object of the
// row's eleven fields, each once, holding texts (in UTF-8, with every escape but \u), lists
// of texts and whole numbers written as digits. Anything else, JSON or not, is left to
// QJsonDocument, which reads any row and tells what is wrong with one; for the rows this
// one takes, both give the same entry (the part reader's fuzz target holds them to it).
// Qt's parser builds a whole document for each row, which took most of a merge's time.
class QuickRow {
public:
    // `screens`: the screens of the last row and their bytes, taken again without
    // parsing where the row's are the same bytes, and set to the row's otherwise.
    QuickRow(QByteArrayView row, bool keepMessages, GalleryPartReader::Screens &screens)
        : m_at(row.data()), m_end(row.data() + row.size()), m_keepMessages(keepMessages), m_screens(screens)
    {}
    // False means only that the row is not of the quick form, not that it is wrong. The entry may
    // be half filled by then, so the caller has to replace it whole.
    bool parse(GalleryEntry &entry);

private:
    void skipBlanks()
    {
        while (m_at < m_end && isBlank(*m_at))
            ++m_at;
    }
    // Blanks are passed even when the character does not match, but the character itself is
    // consumed only on a match, so another take can be tried after a failed one.
    bool take(char c)
    {
        skipBlanks();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }
    // With a null `out` the text is checked just as strictly, but not decoded.
    bool text(QString *out);
    bool texts(QStringList &out, bool keep);
    bool count(int &out);
    bool screens(QStringList &out);
    int key();

    // Both point into the row's bytes, which are not copied and must outlive the parser.
    const char *m_at;
    const char *const m_end;
    const bool m_keepMessages;
    GalleryPartReader::Screens &m_screens;
};

// The order is a contract with parse(), which picks the field and its type by the index here, and
// each index is also a bit of its `seen`.
constexpr const char *kKeys[] = {"skin",    "relative", "folder",   "name",     "version", "author",
                                 "screens", "errors",   "warnings", "messages", "failure"};
constexpr int kKeyCount = int(std::size(kKeys));

bool QuickRow::text(QString *out)
{
    if (!take('"'))
        return false;
    const char *const start = m_at;
    bool escapes = false;
    bool ascii = true;
    for (; m_at < m_end && *m_at != '"'; ++m_at) {
        const auto byte = static_cast<unsigned char>(*m_at);
        // JSON allows no raw control character inside a text; the row is left to the full parser
        // to be refused there.
        if (byte < 0x20)
            return false;
        ascii = ascii && byte < 0x80;
        if (byte == '\\') {
            escapes = true;
            // Stepping onto the escaped character here keeps an escaped quote from ending the
            // text. strchr also finds the terminating zero of its list, hence the separate test
            // for a zero byte.
            if (++m_at == m_end || !std::strchr("\"\\/bfnrt", *m_at) || *m_at == '\0')
                return false;
        }
    }
    if (m_at == m_end)
        return false;
    const QByteArrayView raw(start, m_at - start);
    ++m_at;
    // the escapes are ASCII: the raw bytes are UTF-8 exactly when the text's are
    if (!ascii && !raw.isValidUtf8())
        return false;
    if (!out)
        return true;
    if (!escapes) {
        *out = QString::fromUtf8(raw);
        return true;
    }
    QByteArray plain;
    plain.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '\\') {
            // The next byte exists, since the scan above refused a backslash at the end. The two
            // characters \n thus become one byte, and the row's `plain` is never longer than
            // `raw`.
            switch (raw[++i]) {
            case 'b':
                c = '\b';
                break;
            case 'f':
                c = '\f';
                break;
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case 't':
                c = '\t';
                break;
            default:
                // A quote, a backslash or a slash stands for itself.
                c = raw[i];
            }
        }
        plain += c;
    }
    *out = QString::fromUtf8(plain);
    return true;
}

// Without `keep`, a list of three texts becomes a list of one empty text: isEmpty() still tells
// whether there were any, which is what the page needs for its link to the messages.
bool QuickRow::texts(QStringList &out, bool keep)
{
    if (!take('['))
        return false;
    // An empty list ends here; after a comma a text must follow, so a trailing comma fails in
    // text().
    if (take(']'))
        return true;
    do {
        QString item;
        if (!text(keep ? &item : nullptr))
            return false;
        if (keep)
            out.append(item);
        else if (out.isEmpty())
            out.append(QString());
    } while (take(','));
    return take(']');
}

bool QuickRow::screens(QStringList &out)
{
    // Blanks go first so that the remembered bytes begin at the bracket and compare equal whatever
    // stood before it.
    skipBlanks();
    const QByteArrayView rest(m_at, m_end - m_at);
    // The remembered bytes run from the opening bracket to its closing one, so a match at the
    // start is a match of the whole list. The emptiness test matters because anything starts with
    // no bytes at all.
    if (!m_screens.bytes.isEmpty() && rest.startsWith(m_screens.bytes)) {
        m_at += m_screens.bytes.size();
        out = m_screens.list;
        return true;
    }
    const char *const start = m_at;
    out.reserve(8);
    if (!texts(out, true))
        return false;
    // A real copy, since the row's bytes may be gone when the next row is compared.
    m_screens.bytes = QByteArray(start, m_at - start);
    m_screens.list = out;
    return true;
}

bool QuickRow::count(int &out)
{
    skipBlanks();
    const char *const start = m_at;
    qint64 value = 0;
    for (; m_at < m_end && *m_at >= '0' && *m_at <= '9'; ++m_at) {
        value = value * 10 + (*m_at - '0');
        // Tested after each digit, so the value cannot overflow 64 bits however long the run:
        // 2147483648 is refused at its last digit.
        if (value > INT_MAX)
            return false;
    }
    // digits alone, without a leading zero, a fraction or an exponent
    if (m_at == start || (*start == '0' && m_at - start > 1))
        return false;
    // 12.0 and 1e3 are whole numbers too, but only the full parser reads them; stopping at the 12
    // would misread the row.
    if (m_at < m_end && (*m_at == '.' || *m_at == 'e' || *m_at == 'E'))
        return false;
    out = static_cast<int>(value);
    return true;
}

// The index of the key that comes next, -1 for any other (or one with escapes).
int QuickRow::key()
{
    if (!take('"'))
        return -1;
    const char *const start = m_at;
    // Lower-case letters are enough, as the names in kKeys have no others.
    while (m_at < m_end && *m_at >= 'a' && *m_at <= 'z')
        ++m_at;
    if (m_at == m_end || *m_at != '"')
        return -1;
    const QByteArrayView name(start, m_at - start);
    ++m_at;
    for (int i = 0; i < kKeyCount; ++i) {
        if (name == kKeys[i])
            return i;
    }
    return -1;
}

bool QuickRow::parse(GalleryEntry &entry)
{
    if (!take('{'))
        return false;
    unsigned seen = 0;
    do {
        const int index = key();
        // A key seen before has its bit set: a second "name", index 3, meets the bit 8.
        if (index < 0 || (seen & (1u << index)) || !take(':'))
            return false;
        seen |= 1u << index;
        // the keys' order in kKeys: six texts, the screens, two counts, the messages, a text
        QString *const textFields[] = {&entry.skinPath, &entry.relativePath, &entry.folder,
                                       &entry.name,     &entry.version,      &entry.author};
        bool ok = false;
        if (index < int(std::size(textFields)))
            ok = text(textFields[index]);
        else if (index == 6)
            ok = screens(entry.screens);
        else if (index == 7 || index == 8)
            ok = count(index == 7 ? entry.errors : entry.warnings);
        else if (index == 9)
            ok = texts(entry.messages, m_keepMessages);
        else
            ok = text(&entry.failure);
        if (!ok)
            return false;
    } while (take(','));
    if (!take('}'))
        return false;
    skipBlanks();
    // All eleven bits make 2047. A row without "author", index 5, ends with 2015 and goes to
    // checkedRow, which names the missing field.
    return m_at == m_end && seen == (1u << kKeyCount) - 1;
}

} // namespace

void GalleryPartReader::fail(const QString &what)
{
    throw Error(what);
}

void GalleryPartReader::failAt(qint64 offset, const QString &what)
{
    fail(tr("not valid JSON at byte %1: %2").arg(offset).arg(what));
}

// m_rows counts the rows already finished, so the one at hand is m_rows + 1, counted from 1.
void GalleryPartReader::failField(const QString &key, const QString &kind) const
{
    fail(tr("row %1 is not a gallery row: \"%2\" is missing or not %3").arg(m_rows + 1).arg(key, kind));
}

void GalleryPartReader::read(QByteArrayView bytes, QList<GalleryEntry> &rows)
{
    const char *const data = bytes.data();
    const qsizetype size = bytes.size();
    // where the row being read begins in this piece
    qsizetype rowStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (m_place == Place::InRow) {
            if (m_inString) {
                // most of a part is text: past it quickly
                while (i < size && data[i] != '"' && data[i] != '\\' && !m_escaped)
                    ++i;
                // The text goes on in the next piece; m_inString and m_escaped carry its state
                // there.
                if (i == size)
                    break;
                if (m_escaped)
                    m_escaped = false;
                else if (data[i] == '\\')
                    m_escaped = true;
                else
                    m_inString = false;
                continue;
            }
            switch (c) {
            case '"':
                m_inString = true;
                break;
            case '{':
            case '[':
                // Tested before the bracket is stored, so that m_open is never written past
                // MaxDepth.
                if (m_depth == MaxDepth)
                    fail(tr("row %1 is nested deeper than %2 levels").arg(m_rows + 1).arg(MaxDepth));
                m_open[m_depth++] = c;
                break;
            case '}':
            case ']':
                // Inside a row the depth is at least 1, as the row's own brace is m_open[0], so
                // the index is never negative.
                if (m_open[m_depth - 1] != (c == '}' ? '{' : '['))
                    failAt(m_offset + i, tr("a bracket closes what it did not open"));
                if (--m_depth == 0) {
                    const qsizetype length = i + 1 - rowStart;
                    // An empty m_row means that the row began in this piece. Otherwise rowStart is
                    // still 0 and `length` covers only the row's rest: with 100 bytes kept from
                    // the last piece and the closing brace at index 49, 50 bytes are added.
                    if (m_row.isEmpty()) {
                        checkRowSize(length);
                        // a row whole in this piece is parsed where it is
                        rows.append(parseRow(QByteArray::fromRawData(data + rowStart, length)));
                    } else {
                        keepRowBytes(data + rowStart, length);
                        rows.append(parseRow(m_row));
                        m_row.clear();
                    }
                    // Counted only after parsing, since the errors thrown from there number the
                    // row as m_rows + 1.
                    ++m_rows;
                    m_place = Place::AfterRow;
                }
                break;
            default:
                break;
            }
            continue;
        }
        // a byte order mark, as some editors put at the start
        if (m_place == Place::BeforeList && m_bomBytes < 3 && m_offset + i == m_bomBytes) {
            // The offset in the file is compared with the bytes matched so far, so the mark is
            // found only at the very start, also when split between pieces. A first byte that does
            // not match is handled as any other below.
            if (c == "\xef\xbb\xbf"[m_bomBytes]) {
                ++m_bomBytes;
                continue;
            }
            if (m_bomBytes > 0)
                fail(tr("it holds no list of gallery rows (a JSON array)"));
        }
        if (isBlank(c))
            continue;
        switch (m_place) {
        case Place::BeforeList:
            if (c == '{')
                fail(tr("it holds a JSON object, not a list of gallery rows"));
            if (c == 'n')
                fail(tr("it holds null, not a list of gallery rows"));
            if (c != '[')
                fail(tr("it holds no list of gallery rows (a JSON array)"));
            m_place = Place::ListStart;
            break;
        case Place::ListStart:
        case Place::AfterComma:
            // A closing bracket is allowed right after the opening one, for an empty list, but not
            // after a comma.
            if (c == ']' && m_place == Place::ListStart) {
                m_place = Place::AfterList;
                break;
            }
            if (c == ']')
                failAt(m_offset + i, tr("a comma before the end of the list"));
            if (c != '{')
                fail(tr("row %1 is not a gallery row (a JSON object)").arg(m_rows + 1));
            m_place = Place::InRow;
            m_open[0] = c;
            m_depth = 1;
            rowStart = i;
            // Kept from the file's start, so that an error at byte 12 of a row that begins at 5000
            // is told as byte 5012.
            m_rowOffset = m_offset + i;
            break;
        case Place::AfterRow:
            if (c == ',')
                m_place = Place::AfterComma;
            else if (c == ']')
                m_place = Place::AfterList;
            else
                failAt(m_offset + i, tr("a comma or the end of the list was expected"));
            break;
        case Place::AfterList:
            failAt(m_offset + i, tr("more follows the end of the list"));
        case Place::InRow:
            break;
        }
    }
    // The caller may reuse its buffer for the next piece, so the unfinished row has to be copied
    // now.
    if (m_place == Place::InRow)
        keepRowBytes(data + rowStart, size - rowStart);
    // Moved on only after the loop: until then m_offset + i is the position in the file.
    m_offset += size;
}

void GalleryPartReader::finish() const
{
    switch (m_place) {
    case Place::AfterList:
        return;
    case Place::BeforeList:
        // Also reached by a file of nothing but blanks.
        fail(tr("it is empty"));
    default:
        fail(tr("it ends inside its list of rows: the file is cut short"));
    }
}

void GalleryPartReader::checkRowSize(qsizetype size) const
{
    if (size > MaxRowBytes)
        fail(tr("row %1 is larger than %2 MB").arg(m_rows + 1).arg(MaxRowBytes / (1024 * 1024)));
}

void GalleryPartReader::keepRowBytes(const char *bytes, qsizetype size)
{
    // Checked before the bytes are added, so a row that never closes cannot grow m_row past the
    // limit.
    checkRowSize(m_row.size() + size);
    m_row.append(bytes, size);
}

GalleryEntry GalleryPartReader::parseRow(const QByteArray &json)
{
    GalleryEntry entry;
    if (!QuickRow(json, m_messages == Messages::Kept, m_screens).parse(entry)) {
        // Replaces whatever the quick parser had filled in, and throws if the row is really wrong.
        entry = checkedRow(json);
        // rows that show the same screens share one list
        if (entry.screens == m_screens.list)
            entry.screens = m_screens.list;
    }
    return entry;
}

// Reads the fields by name, so their order does not matter and keys it does not know are ignored.
GalleryEntry GalleryPartReader::checkedRow(const QByteArray &json) const
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        failAt(m_rowOffset + error.offset, error.errorString());
    const QJsonObject object = document.object();
    GalleryEntry entry;
    entry.skinPath = text(object, QStringLiteral("skin"));
    entry.relativePath = text(object, QStringLiteral("relative"));
    entry.folder = text(object, QStringLiteral("folder"));
    entry.name = text(object, QStringLiteral("name"));
    entry.version = text(object, QStringLiteral("version"));
    entry.author = text(object, QStringLiteral("author"));
    entry.screens = texts(object, QStringLiteral("screens"), true);
    entry.errors = count(object, QStringLiteral("errors"));
    entry.warnings = count(object, QStringLiteral("warnings"));
    entry.messages = texts(object, QStringLiteral("messages"), m_messages == Messages::Kept);
    entry.failure = text(object, QStringLiteral("failure"));
    return entry;
}

QString GalleryPartReader::text(const QJsonObject &object, const QString &key) const
{
    const QJsonValue value = object.value(key);
    // A missing key gives an undefined value, which is no string either, so both cases end in the
    // same error.
    if (!value.isString())
        failField(key, tr("a text"));
    return value.toString();
}

QStringList GalleryPartReader::texts(const QJsonObject &object, const QString &key, bool kept) const
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        failField(key, tr("a list of texts"));
    QStringList list;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            failField(key, tr("a list of texts"));
        // The same short form as the quick parser's: one empty text stands for any number of them,
        // though each is still checked.
        if (kept)
            list.append(item.toString());
        else if (list.isEmpty())
            list.append(QString());
    }
    return list;
}

int GalleryPartReader::count(const QJsonObject &object, const QString &key) const
{
    const QJsonValue value = object.value(key);
    const double number = value.toDouble(-1);
    // 3.0 passes as 3, while 2.5 differs from its floor and is refused; the range is tested first
    // so that the cast below cannot overflow.
    if (!value.isDouble() || !(number >= 0 && number <= INT_MAX) || number != std::floor(number))
        failField(key, tr("a whole number from 0 to %1").arg(INT_MAX));
    return static_cast<int>(number);
}

} // namespace lsp
