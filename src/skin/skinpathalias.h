#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>

namespace lsp {

class ArchiveFolder;

// A skin's configuration file under a path that Qt's file functions can open. A path
// whose folder's name keeps odd bytes (see filenamebytes.h) is reached through a
// descriptor of that folder, held open while this lives, as /proc/self/fd/N: the files of
// the skin are then looked up in the same real folder by names that Qt can write, and
// their real paths stay what they are. Nothing is made on the disk, so a renderer that is
// killed leaves nothing behind. A file whose own name keeps odd bytes cannot be reached
// this way: the folder's files are looked up beside the configuration's path.
//
// A skin in an archive ("ARCHIVE#INNER/PATH.lss", or the archive of one skin) is reached
// in the private folder its files are unpacked into while this lives (ArchiveFolder);
// paths in it are shown and given as "ARCHIVE#INNER/FILE".
class SkinPathAlias {
    Q_DECLARE_TR_FUNCTIONS(lsp::SkinPathAlias)
public:
    // `skinPath` as DecodeFileName gives it.
    explicit SkinPathAlias(const QString &skinPath);
    ~SkinPathAlias();
    SkinPathAlias(const SkinPathAlias &) = delete;
    SkinPathAlias &operator=(const SkinPathAlias &) = delete;

    // The path to open: the skin's path itself where Qt can name it.
    const QString &path() const { return m_path; }
    // Why the skin cannot be reached, naming it; empty when it can.
    const QString &error() const { return m_error; }
    // The text with every path through the held folder written as the folder's own,
    // shown as ShownFileName shows it.
    QString shown(const QString &text) const;
    // A path through the held folder as the folder's own, as DecodeFileName gives it (for
    // output that writes its odd bytes itself, as EscapedPath does).
    QString real(const QString &path) const;

    // The archive the skin was read from (as given); empty for a skin in a folder.
    const QString &archive() const { return m_archive; }
    // The skin's path inside the archive.
    const QString &inner() const { return m_inner; }
    // What follows the folder in a path shown: "/", or "#" after an archive.
    QString separator() const;

private:
    QString m_path;
    QString m_error;
    QString m_alias;
    QString m_shownFolder;
    QString m_folder;
    int m_descriptor = -1;
    QString m_archive;
    QString m_inner;
    std::unique_ptr<ArchiveFolder> m_unpacked;
};

} // namespace lsp
