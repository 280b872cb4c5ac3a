#pragma once

#include "check/problem.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

namespace lsp {

// A skin made ready to share: the skin check's problems, and the archive that holds one
// folder named after the configuration file with exactly the files the skin reads, under
// the names the phone looks for. Whatever else lies in the skin folder (backups,
// thumbnails, screenshots, an editor's files, pictures the options never read) stays out.
class SkinPack {
    Q_DECLARE_TR_FUNCTIONS(lsp::SkinPack)
public:
    // A file of the archive: its name inside the skin's folder there, and where it is read.
    struct File {
        QString name;
        QString path;
        // True when the file's own name differs from the name the phone looks for (in
        // letter case only: the phone's file system and Windows find it, Linux does not).
        bool renamed() const;
    };

    // The most that the files of one skin may hold together: some hundred times a real
    // skin, so that a folder of videos beside a skin is refused rather than packed.
    static constexpr qint64 MaxSkinBytes = 64 * 1024 * 1024;

    // Checks the skin at `skinPath` (as SkinCheck does, `programFolder` as for the preview)
    // and finds its files; nothing is read beyond what the check reads.
    SkinPack(const QString &skinPath, const QString &programFolder);

    const QList<Problem> &problems() const { return m_problems; }
    int errors() const;
    // "midnight" for midnight.lss.
    const QString &folderName() const { return m_folderName; }
    // Sorted by name.
    const QList<File> &files() const { return m_files; }
    // The names of the skin folder's entries that are not packed, sorted; a folder's name
    // ends in "/".
    const QStringList &leftOut() const { return m_leftOut; }

    // What an author is told before packing: the check's errors and warnings (its notes
    // say nothing about the archive), then a note for each file packed under another name
    // ("renamed") and each entry left out ("left-out"), by its path on the disk.
    QList<Problem> report() const;

    // The archive's bytes, the same for the same files. Throws Error naming a file that
    // cannot be read whole, or when the files hold more than MaxSkinBytes.
    QByteArray archive() const;

private:
    QString m_skinPath;
    QString m_folderName;
    QList<Problem> m_problems;
    QList<File> m_files;
    QStringList m_leftOut;
};

} // namespace lsp
