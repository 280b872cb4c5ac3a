/*
 * Gathers the files that checking a skin reads, tells what stays behind and packs them into a zip
 * under one folder named after the skin. The constructor runs the check and settles both lists;
 * report adds the packing notes to the check's findings. The bytes are read when archive is
 * called, so they can be newer than the lists, and a file that cannot be read then makes archive
 * throw.
 */
#include "pack/skinpack.h"

#include "check/skincheck.h"
#include "pack/zipwriter.h"
#include "skin/lsperror.h"
#include "skin/regularfile.h"
#include "skin/skinfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace lsp {

namespace {

// A name that stays inside the skin's folder in the archive, as it does on the disk.
bool staysInside(const QString &name)
{
    // A backslash is refused on every platform, because Windows takes it as a separator when the
    // archive is unpacked.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(QLatin1Char('\\')))
        return false;
    // Splitting keeps empty segments, so "a/b.png" passes, while "a//b.png", "./b.png" and
    // "../b.png" do not.
    const QStringList segments = name.split(QLatin1Char('/'));
    return std::none_of(segments.begin(), segments.end(), [](const QString &segment) {
        return segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..");
    });
}

} // namespace

bool SkinPack::File::renamed() const
{
    // The comparison minds case, so a file "Top.PNG" on disk that was read as "top.png" counts as
    // renamed.
    return QFileInfo(path).fileName() != QFileInfo(name).fileName();
}

SkinPack::SkinPack(const QString &skinPath, const QString &programFolder)
    : m_skinPath(skinPath), m_folderName(QFileInfo(skinPath).completeBaseName())
{
    QMap<QString, QString> reads;
    m_problems = SkinCheck::Check(skinPath, programFolder, {}, &reads);
    const QString confinement = ConfinementOf(skinPath);
    QSet<QString> packed;
    for (auto read = reads.cbegin(); read != reads.cend(); ++read) {
        // Two tests, as the name decides where the file lands in the archive and the path where
        // its bytes come from; a read that fails either is not packed.
        if (!staysInside(read.key()) || !LiesInside(read.value(), confinement))
            continue;
        m_files.append({read.key(), read.value()});
        // Canonical paths let a file be recognised in the folder listing below even when it was
        // read through a link or under another spelling.
        packed.insert(QFileInfo(read.value()).canonicalFilePath());
    }
    std::sort(m_files.begin(), m_files.end(), [](const File &a, const File &b) { return a.name < b.name; });

    const QString folder = FolderPart(skinPath);
    // A skin path without a folder part means the current directory.
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    // Hidden and system entries are listed too, so that they are reported as left out instead of
    // missing without a word.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isFile() && packed.contains(entry.canonicalFilePath()))
            continue;
        m_leftOut.append(entry.fileName() + (entry.isDir() ? QStringLiteral("/") : QString()));
    }
}

int SkinPack::errors() const
{
    return int(std::count_if(m_problems.begin(), m_problems.end(),
                             [](const Problem &problem) { return problem.severity == Problem::Severity::Error; }));
}

QList<Problem> SkinPack::report() const
{
    QList<Problem> report;
    for (const Problem &problem : m_problems) {
        // The check's own notes are dropped, so the notes in the result are the ones about packing
        // added below.
        if (problem.severity != Problem::Severity::Note)
            report.append(problem);
    }
    const auto note = [&report](const QString &file, const char *code, const QString &message) {
        Problem problem;
        problem.file = QDir::toNativeSeparators(file);
        problem.severity = Problem::Severity::Note;
        problem.code = QLatin1String(code);
        problem.message = message;
        report.append(problem);
    };
    for (const File &file : m_files) {
        if (file.renamed())
            note(file.path, "renamed",
                 tr("Packed as %1, the name the phone looks for").arg(QFileInfo(file.name).fileName()));
    }
    const QString folder = FolderPart(m_skinPath);
    for (const QString &entry : m_leftOut)
        note(folder + entry, "left-out", tr("Left out of the archive: the skin does not read it"));
    return report;
}

QByteArray SkinPack::archive() const
{
    const QString confinement = ConfinementOf(m_skinPath);
    QList<ZipEntry> entries;
    // A name ending in a slash with no bytes stands for the folder itself in a zip.
    entries.append({m_folderName + QLatin1Char('/'), {}});
    qint64 total = 0;
    for (const File &file : m_files) {
        // Each file gets what the earlier ones left of the common limit: after files of 2 MB and 1
        // MB, the third may hold the limit less 3 MB.
        const qint64 left = MaxSkinBytes - total;
        // The confinement is tested again at reading, since a file can have been replaced after
        // the constructor listed it.
        FileBytes read = ReadRegularFile(file.path, left, confinement);
        QString reason;
        switch (read.status) {
        case FileBytes::Read:
            break;
        case FileBytes::Missing:
            reason = tr("it is gone");
            break;
        case FileBytes::Outside:
            reason = LeadsOutsideText();
            break;
        case FileBytes::TooLarge:
            reason = tr("the skin's files hold more than %1 MB together, more than any skin needs")
                         .arg(MaxSkinBytes / (1024 * 1024));
            break;
        case FileBytes::Failed:
            reason = read.error;
            break;
        }
        // The zip is put together after the loop, so throwing here leaves no partial archive
        // behind.
        if (!reason.isEmpty())
            throw Error(tr("Cannot read %1: %2").arg(QDir::toNativeSeparators(file.path), reason));
        // The size is added before the next statement moves the bytes away.
        total += read.bytes.size();
        entries.append({m_folderName + QLatin1Char('/') + file.name, std::move(read.bytes)});
    }
    return ZipWriter::Write(std::move(entries));
}

} // namespace lsp
