#include "fuzzinput.h"
#include "skin/archivefolder.h"
#include "skin/lsperror.h"
#include "skin/skinarchive.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::StartApplication(argc, argv);
    return 0;
}

// Whatever the archive, what is read stays within the bounds, every name is plain and
// relative and one of a kind in any letter case, and what is unpacked lies in the private
// folder and goes with it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    lsp::SkinArchive archive;
    try {
        archive = lsp::SkinArchive::FromBytes(fuzz::Bytes(data, size), QStringLiteral("fuzz.zip"));
    } catch (const lsp::Error &error) {
        if (!error.message().startsWith(QStringLiteral("Cannot read fuzz.zip: ")))
            std::abort();
        return 0;
    }
    qint64 total = 0;
    QSet<QString> folded;
    for (const lsp::SkinArchive::Entry &entry : archive.entries) {
        total += entry.bytes.size();
        const QString &name = entry.name;
        if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name.contains(QChar(0)) || (QLatin1Char('/') + name + QLatin1Char('/')).contains(QLatin1String("/../")) ||
            (name.size() >= 2 && name.at(0).isLetter() && name.at(1) == QLatin1Char(':')))
            std::abort();
        if (folded.contains(name.toCaseFolded()))
            std::abort();
        folded.insert(name.toCaseFolded());
    }
    if (total > lsp::SkinArchive::MaxBytes || archive.entries.size() > lsp::SkinArchive::MaxEntries)
        std::abort();

    QString folder;
    try {
        const lsp::ArchiveFolder unpacked(archive, QStringLiteral("fuzz.zip"));
        folder = unpacked.path();
        const QString root = QFileInfo(folder).canonicalFilePath() + QLatin1Char('/');
        qsizetype files = 0;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            if (info.isSymLink() || !info.canonicalFilePath().startsWith(root))
                std::abort();
            files += info.isFile() ? 1 : 0;
        }
        if (files != archive.entries.size())
            std::abort();
    } catch (const lsp::Error &) {
        // a name the file system refuses (too long): said, and nothing stays
    }
    if (!folder.isEmpty() && QFileInfo::exists(folder))
        std::abort();
    return 0;
}
