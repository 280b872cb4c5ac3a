/*
 * Turns the bytes of a zip or tar archive into a sorted list of named files in memory, and writes
 * such a list out to a folder. Read opens the file, checks its kind and size and hands its bytes
 * to FromBytes. That walks the entries with libarchive under running totals and decodes and checks
 * the names only afterwards, because the choice of code page needs all of them. Lookup relies on
 * the order FromBytes leaves. Around a read, SplitArchiveAddress first parts the archive's path
 * from the inner one, and ChooseArchiveSkin then settles which skin is meant.
 */
#include "skin/skinarchive.h"

#include "skin/filenamebytes.h"
#include "skin/lsperror.h"
#include "skin/regularfile.h"
#include "skin/textcodec.h"

#include <QByteArrayMatcher>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lsp {

namespace {

// Lets a unique_ptr own the reader, so that every throw in FromBytes frees it too.
struct ArchiveDeleter {
    void operator()(archive *reader) const { archive_read_free(reader); }
};

// An entry before its name is decoded: the name stays bytes until all names are known. The
// contents stay empty for a folder and when only names are asked for.
struct RawEntry {
    QByteArray name;
    QByteArray bytes;
    bool folder = false;
};

bool isUtf8(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the name an error, instead of holding it
    // for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // the decoding is lazy: it happens when the text is made
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// CP866's Cyrillic letters: А to п, р to я, Ё and ё.
bool isCp866Letter(unsigned char byte)
{
    // The gap from 0xB0 to 0xDF holds box-drawing characters in CP866, so a byte there speaks
    // against that code page.
    return (byte >= 0x80 && byte <= 0xAF) || (byte >= 0xE0 && byte <= 0xF1);
}

// decodeNames calls this only when every byte past ASCII is a letter, so the replacement character
// at the end is a fallback.
QString decodeCp866Letters(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The letters lie in two runs: 0x8F becomes 0x0410 + 0x0F = 0x041F (П), and 0xE0 starts
        // the second run at 0x0440 (р).
        if (byte < 0x80)
            text += QChar(byte);
        else if (byte <= 0xAF)
            text += QChar(0x0410 + (byte - 0x80));
        else if (byte >= 0xE0 && byte <= 0xEF)
            text += QChar(0x0440 + (byte - 0xE0));
        else if (byte == 0xF0)
            text += QChar(0x0401);
        else if (byte == 0xF1)
            text += QChar(0x0451);
        else
            text += QChar(0xFFFD);
    }
    return text;
}

// The names of the archive as text (the rule in the header).
QStringList decodeNames(const QList<RawEntry> &raw)
{
    // One verdict for the whole archive: a single byte outside the letters, such as 0xCF (П in
    // Windows-1251), turns all names that are not UTF-8 to Windows-1251. Names in UTF-8 have no
    // say.
    bool cp866 = true;
    for (const RawEntry &entry : raw) {
        if (isUtf8(entry.name))
            continue;
        for (const char c : entry.name) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80 && !isCp866Letter(byte))
                cp866 = false;
        }
    }
    QStringList names;
    names.reserve(raw.size());
    // Keeps the order of `raw`, since FromBytes pairs names and entries by index.
    for (const RawEntry &entry : raw) {
        if (isUtf8(entry.name))
            names.append(QString::fromUtf8(entry.name));
        else
            names.append(cp866 ? decodeCp866Letters(entry.name) : DecodeCp1251(entry.name));
    }
    return names;
}

// The name made relative and plain; empty with `reason` set when the archive must be
// refused for it. Backslashes are separators too: zip files made on Windows have them.
QString plainName(const QString &name, QString *reason)
{
    // An empty result alone is no refusal: "./" comes out empty with `reason` untouched. Callers
    // therefore start with an empty `reason` and test that. An accepted name such as ".\a//b.lss"
    // becomes "a/b.lss".
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/'))) {
        *reason = SkinArchive::tr("its entry %1 has an absolute path").arg(name);
        return {};
    }
    // "C:\a" does not begin with a separator, so the test above lets it through; "C:a" is refused
    // here as well.
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter()) {
        *reason = SkinArchive::tr("its entry %1 names a drive").arg(name);
        return {};
    }
    QStringList parts;
    for (const QString &part : path.split(QLatin1Char('/'))) {
        // Empty parts come from doubled or trailing slashes, so the folder entry "a/" becomes "a".
        if (part.isEmpty() || part == QLatin1String("."))
            continue;
        // Refused wherever it stands, not resolved: even "a/../b", which would stay inside, is
        // turned down.
        if (part == QLatin1String("..")) {
            *reason = SkinArchive::tr("its entry %1 climbs out of the archive").arg(name);
            return {};
        }
        for (const QChar c : part) {
            if (c.unicode() < 0x20) {
                *reason = SkinArchive::tr("its entry %1 has a control character in its name").arg(name);
                return {};
            }
        }
        parts.append(part);
    }
    return parts.join(QLatin1Char('/'));
}

// Gives the phrase that completes "its entry X is ..., not a regular file"; folders and regular
// files are handled before it is asked.
QString describeType(mode_t type)
{
    switch (type) {
    case AE_IFLNK:
        return SkinArchive::tr("a symbolic link");
    case AE_IFCHR:
    case AE_IFBLK:
        return SkinArchive::tr("a device");
    case AE_IFIFO:
        return SkinArchive::tr("a FIFO");
    case AE_IFSOCK:
        return SkinArchive::tr("a socket");
    default:
        return SkinArchive::tr("no regular file");
    }
}

// Whole megabytes, rounded down: 67108864 bytes give "64".
QString megabytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024));
}

// The library may have no text for a failure, and a null pointer must not reach the conversion.
QString libraryError(archive *reader)
{
    const char *text = archive_error_string(reader);
    return text ? QString::fromLocal8Bit(text) : SkinArchive::tr("it is damaged");
}

} // namespace

SkinArchive SkinArchive::FromBytes(const QByteArray &bytes, const QString &shownPath, Contents contents)
{
    // Builds the error without throwing it, so that each place of use shows its own `throw`.
    const auto fail = [&](const QString &reason) -> Error {
        return Error(tr("Cannot read %1: %2").arg(shownPath, reason), shownPath);
    };
    // The zip reader takes in the whole central directory before the first entry, and
    // each of its records starts with this signature: counting them bounds its memory.
    static const QByteArrayMatcher centralRecord(QByteArrayLiteral("PK\x01\x02"));
    // An upper bound, as the four bytes may also occur inside a file's contents. The signature
    // cannot overlap itself, so stepping on by 4 skips none. Exactly MaxEntries pass, and the
    // count stops at the first one beyond.
    int records = 0;
    for (qsizetype at = centralRecord.indexIn(bytes); at >= 0; at = centralRecord.indexIn(bytes, at + 4)) {
        if (++records > MaxEntries)
            throw fail(tr("it holds more than %1 entries, more than any skin").arg(MaxEntries));
    }
    std::unique_ptr<archive, ArchiveDeleter> reader(archive_read_new());
    if (!reader)
        throw fail(tr("out of memory"));
    // Only readers whose memory stays bounded whatever the archive claims (7z's sizes its
    // tables by its header), and no filter that runs another program.
    archive_read_support_format_zip(reader.get());
    archive_read_support_format_tar(reader.get());
    archive_read_support_filter_gzip(reader.get());
    archive_read_support_filter_bzip2(reader.get());
    // The library reads straight from this memory without copying it, so `bytes` must stay
    // unchanged while the reader lives.
    if (archive_read_open_memory(reader.get(), bytes.constData(), static_cast<size_t>(bytes.size())) != ARCHIVE_OK)
        throw fail(tr("it is no archive that can be read (zip, tar, tar.gz, tar.bz2)"));

    // An archive of small files may inflate far; past the ratio only below the floor.
    const qint64 totalBound = std::min(MaxBytes, std::max(RatioFloor, MaxRatio * qint64(bytes.size())));
    // The bound by example: an archive of 5000 bytes gets the floor of 1 MB, as 100 times its size
    // is only 500000; one of 100000 bytes gets 10000000; one of 1000000 bytes would get 100000000
    // and is held to 64 MB. The message names the limit that applied.
    const auto tooLarge = [&] {
        return fail(totalBound == MaxBytes
                        ? tr("it inflates past %1 MB, more than any skin").arg(megabytes(MaxBytes))
                        : tr("it inflates more than %1 times its size, past what any skin does").arg(MaxRatio));
    };
    // What a compressed tar inflates to besides the files (headers, long names, files
    // skipped for their names only) is bounded too: headers of up to the entries' count
    // and a margin. The zip reader reads from memory, which never reaches it.
    const qint64 streamBound = totalBound + 16 * 1024 * 1024;
    // Filter 0 is the one next to the format reader, so its count is of inflated bytes. The margin
    // has room for plain tar headers: 10000 of 512 bytes are about 5 MB. Testing after each header
    // also catches data that was skipped rather than read.
    const auto checkStream = [&] {
        if (archive_filter_bytes(reader.get(), 0) > streamBound)
            throw tooLarge();
    };
    QList<RawEntry> raw;
    qint64 total = 0;
    int count = 0;
    archive_entry *entry = nullptr;
    for (;;) {
        // Moving on skips whatever of the last entry was not read. The entry belongs to the reader
        // and is reused, so anything kept from it must be copied before the next round.
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        // A warning still leaves a usable entry; only the graver codes, which are lower numbers,
        // end the reading.
        if (status < ARCHIVE_WARN)
            throw fail(libraryError(reader.get()));
        checkStream();
        // Folders count too. A tar has no central directory, so this is the count that limits it.
        if (++count > MaxEntries)
            throw fail(tr("it holds more than %1 entries, more than any skin").arg(MaxEntries));
        const char *rawName = archive_entry_pathname(entry);
        const QByteArray name = rawName ? QByteArray(rawName) : QByteArray();
        // For messages only: the code page is not known yet, so bytes that are not UTF-8 show as
        // replacement characters.
        const QString shownName = QString::fromUtf8(name);
        if (archive_entry_is_encrypted(entry))
            throw fail(tr("its entry %1 is encrypted").arg(shownName));
        // A hard link is marked apart from the file type and may carry the type of a regular file,
        // so the type test below is not enough.
        if (archive_entry_hardlink(entry))
            throw fail(tr("its entry %1 is a link").arg(shownName));
        const mode_t type = archive_entry_filetype(entry);
        if (type == AE_IFDIR) {
            // a folder's name is checked as a file's is, so nothing that climbs passes
            raw.append({name, QByteArray(), true});
            continue;
        }
        if (type != AE_IFREG)
            throw fail(tr("its entry %1 is %2, not a regular file").arg(shownName, describeType(type)));
        // Refuses by the claimed size before any data is read; an entry without one is caught in
        // the loop below. The subtraction cannot overflow, as `total` never exceeds the bound,
        // while adding a huge claimed size could. With names only, `total` stays 0 and each size
        // is measured alone.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > totalBound - total)
            throw tooLarge();
        RawEntry file{name, {}, false};
        if (contents == Contents::Files) {
            char buffer[64 * 1024];
            for (;;) {
                const la_ssize_t got = archive_read_data(reader.get(), buffer, sizeof buffer);
                // Stricter than for headers: a warning is negative too and fails the read.
                if (got < 0)
                    throw fail(libraryError(reader.get()));
                if (got == 0)
                    break;
                // Tested before the append, so the contents held never pass the bound; filling it
                // exactly is allowed.
                if (got > totalBound - total)
                    throw tooLarge();
                checkStream();
                total += got;
                file.bytes.append(buffer, got);
            }
        }
        raw.append(std::move(file));
    }

    const QStringList names = decodeNames(raw);
    SkinArchive result;
    // case-folded path to the path as written, and whether it is a folder
    QHash<QString, std::pair<QString, bool>> claimed;
    // Records a path or throws when it clashes with an earlier one. "Skins/a.png" and
    // "skins/b.png" clash over their folder's name; "a" as a file clashes with the folder that
    // "a/b" implies. Only a folder written the same way may come again, as it does for every file
    // in it.
    const auto claim = [&](const QString &path, bool folder) {
        const QString key = path.toCaseFolded();
        const auto known = claimed.constFind(key);
        if (known == claimed.cend()) {
            claimed.insert(key, {path, folder});
            return;
        }
        if (known->first != path)
            throw fail(
                tr("its entries %1 and %2 differ only in letter case, one name on Windows").arg(known->first, path));
        if (known->second != folder)
            throw fail(tr("it holds %1 both as a file and as a folder").arg(path));
        if (!folder)
            throw fail(tr("it holds %1 twice").arg(path));
    };
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QString reason;
        const QString name = plainName(names.at(i), &reason);
        if (!reason.isEmpty())
            throw fail(reason);
        // The archive's root, such as a tar's "./" entry, names nothing to keep.
        if (name.isEmpty())
            continue;
        const QStringList parts = name.split(QLatin1Char('/'));
        QString prefix;
        // Claims the folders above the entry: for "a/b/c.png" these are "a" and "a/b", and the
        // full name is claimed after the loop.
        for (qsizetype part = 0; part + 1 < parts.size(); ++part) {
            prefix += (part == 0 ? QString() : QStringLiteral("/")) + parts.at(part);
            claim(prefix, true);
        }
        claim(name, raw.at(i).folder);
        // Folder entries serve only the clash test, so an empty folder leaves no trace in the
        // result.
        if (!raw.at(i).folder)
            result.entries.append({name, raw.at(i).bytes});
    }
    // Must be the same comparison as in find, whose binary search depends on it. Names are unique
    // by now, so the order is fully determined.
    std::sort(result.entries.begin(), result.entries.end(),
              [](const Entry &a, const Entry &b) { return a.name < b.name; });
    return result;
}

SkinArchive SkinArchive::Read(const QString &path, Contents contents)
{
    const QString shown = QDir::toNativeSeparators(ShownFileName(path));
    // the archive itself is bounded as its contents are
    constexpr qint64 maxArchiveBytes = MaxBytes;
#ifdef Q_OS_UNIX
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, and O_NOCTTY keeps a terminal
    // from becoming the controlling one. The tests that follow ask the descriptor, not the path,
    // so they concern the very file that is read.
    const int fd = ::open(EncodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw Error(tr("Cannot read %1: %2").arg(shown, QString::fromLocal8Bit(std::strerror(errno))), path);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw Error(tr("Cannot read %1: it is not a regular file").arg(shown), path);
    }
    // Spares reading a file already known to be too large.
    if (status.st_size > maxArchiveBytes) {
        ::close(fd);
        throw Error(tr("Cannot read %1: it is larger than %2 MB, more than any skin").arg(shown, megabytes(MaxBytes)),
                    path);
    }
    // Until this open succeeds, each exit closes the descriptor by hand; afterwards the QFile owns
    // it and closes it on a throw as well.
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Error(tr("Cannot read %1: %2").arg(shown, file.errorString()), path);
    }
    // One byte past the limit is asked for, so that a file that grew after the size test shows as
    // too large below instead of being cut silently.
    const QByteArray bytes = ReadAtMost(file, maxArchiveBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw Error(tr("Cannot read %1: %2").arg(shown, file.errorString()), path);
#else
    const FileBytes read = ReadRegularFile(path, maxArchiveBytes);
    if (read.status != FileBytes::Read)
        throw Error(tr("Cannot read %1: %2")
                        .arg(shown, read.error.isEmpty() ? tr("it is not a readable regular file") : read.error),
                    path);
    const QByteArray &bytes = read.bytes;
#endif
    if (bytes.size() > maxArchiveBytes)
        throw Error(tr("Cannot read %1: it is larger than %2 MB, more than any skin").arg(shown, megabytes(MaxBytes)),
                    path);
    return FromBytes(bytes, shown, contents);
}

bool SkinArchive::IsArchiveName(const QString &name)
{
    // Judges the name alone, while FromBytes goes by the contents. A bare ".gz" is not in the
    // list, since it need not hold a tar.
    static const char *const extensions[] = {".zip", ".tar", ".tar.gz", ".tgz", ".tar.bz2", ".tbz2"};
    return std::any_of(std::begin(extensions), std::end(extensions), [&](const char *extension) {
        return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
    });
}

QStringList SkinArchive::skins() const
{
    QStringList names;
    for (const Entry &entry : entries) {
        if (entry.name.endsWith(QLatin1String(".lss"), Qt::CaseInsensitive))
            names.append(entry.name);
    }
    return names;
}

// Needs `entries` sorted as FromBytes leaves them; letter case counts. The pointer leads into that
// list and holds only until the list changes or goes away.
const SkinArchive::Entry *SkinArchive::find(const QString &name) const
{
    const auto found = std::lower_bound(entries.begin(), entries.end(), name,
                                        [](const Entry &entry, const QString &key) { return entry.name < key; });
    return found != entries.end() && found->name == name ? &*found : nullptr;
}

void SkinArchive::unpackTo(const QString &folder) const
{
    const QString shownFolder = QDir::toNativeSeparators(ShownFileName(folder));
    const QDir base(folder);
    // all is looked at before anything is written
    for (const Entry &entry : entries) {
        // Looks at every folder on the way and then the file: "a/b/c.png" is cut at 1 and 3,
        // giving "a" and "a/b", and the last round, with no slash left, takes the whole name.
        for (qsizetype cut = entry.name.indexOf(QLatin1Char('/'));;
             cut = entry.name.indexOf(QLatin1Char('/'), cut + 1)) {
            const QString path = base.filePath(cut < 0 ? entry.name : entry.name.left(cut));
            const QFileInfo info(path);
            // exists() follows links and is false for a dangling one, so links are asked for
            // separately.
            if (info.exists() || info.isSymLink())
                throw Error(tr("Cannot unpack into %1: %2 exists already")
                                .arg(shownFolder, QDir::toNativeSeparators(ShownFileName(path))),
                            path);
            if (cut < 0)
                break;
        }
    }
    // Needs the first loop finished for all entries: files share folders, and one made here for
    // the first file would look like an obstacle to the next.
    for (const Entry &entry : entries) {
        const QString path = base.filePath(entry.name);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            throw Error(tr("Cannot unpack into %1: cannot make the folder of %2")
                            .arg(shownFolder, QDir::toNativeSeparators(ShownFileName(path))),
                        path);
        QFile file(path);
        // NewOnly fails if a file of that name has appeared since the first loop. The flush brings
        // out errors of buffered data, such as a full disk, while they can still be reported.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(entry.bytes) != entry.bytes.size() ||
            !file.flush())
            throw Error(
                tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(ShownFileName(path)), file.errorString()), path);
    }
}

std::optional<ArchiveAddress> SplitArchiveAddress(const QString &path)
{
    // The name is tested first, so the disk is asked only about paths with an archive's extension.
    const auto isArchiveFile = [](const QString &candidate) {
        return SkinArchive::IsArchiveName(candidate) && !HasOddBytes(candidate) && QFileInfo(candidate).isFile();
    };
    // Tries each "#" from the left: in "a#b.zip#c.lss" the text "a" is no archive, then "a#b.zip"
    // is taken if it exists, leaving "c.lss". A "#" at the very start has no archive before it.
    for (qsizetype hash = path.indexOf(QLatin1Char('#')); hash > 0; hash = path.indexOf(QLatin1Char('#'), hash + 1)) {
        const QString archive = path.left(hash);
        if (isArchiveFile(archive))
            return ArchiveAddress{archive, path.mid(hash + 1)};
    }
    if (isArchiveFile(path))
        return ArchiveAddress{path, QString()};
    return std::nullopt;
}

QString ChooseArchiveSkin(const SkinArchive &archive, const ArchiveAddress &address)
{
    const QString shownArchive = QDir::toNativeSeparators(ShownFileName(address.archive));
    if (!address.inner.isEmpty()) {
        QString reason;
        // Cleans the typed path by the same rules as the entries' names, so "dir\a.lss" finds
        // "dir/a.lss". A refused name, an absent one and one that is no .lss file all end in the
        // same message.
        const QString inner = plainName(address.inner, &reason);
        if (reason.isEmpty() && archive.find(inner) && inner.endsWith(QLatin1String(".lss"), Qt::CaseInsensitive))
            return inner;
        throw Error(SkinArchive::tr("No skin configuration file %1 in %2").arg(address.inner, shownArchive),
                    ArchiveShownPath(address.archive, address.inner));
    }
    const QStringList skins = archive.skins();
    if (skins.isEmpty())
        throw Error(SkinArchive::tr("%1 holds no skin configuration file (.lss)").arg(shownArchive), address.archive);
    // With several skins none is picked; the message lists them and shows how to name one.
    if (skins.size() > 1)
        throw Error(SkinArchive::tr("%1 holds %2 skins; name one as %3: %4")
                        .arg(shownArchive)
                        .arg(skins.size())
                        .arg(ArchiveShownPath(address.archive, QStringLiteral("INNER/PATH.lss")),
                             skins.join(QStringLiteral(", "))),
                    address.archive);
    return skins.first();
}

QString ArchiveShownPath(const QString &archive, const QString &inner)
{
    // Only the archive's part gets the system's separators; the inner name keeps its "/" as in the
    // archive.
    return QDir::toNativeSeparators(ShownFileName(archive)) + QLatin1Char('#') + inner;
}

} // namespace lsp
