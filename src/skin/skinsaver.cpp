#include "skin/skinsaver.h"

#include "skin/atomicwrite.h"
#include "skin/lsperror.h"
#include "skin/skinconfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace lsp {

namespace {

// the catalogue's context of this file's texts
struct SkinSaver {
    Q_DECLARE_TR_FUNCTIONS(lsp::SkinSaver)
};

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void FailReadOnly(const QString &path)
{
    throw Error(WriteFailure(path, SkinSaver::tr("the file is read-only")));
}

} // namespace

QString BackupPath(const QString &path)
{
    return path + QStringLiteral(".bak");
}

QString SavedMessage(SaveResult result, const QString &path)
{
    QString message = QStringLiteral("Изменения сохранены.");
    if (result == SaveResult::SavedWithoutBackup)
        message +=
            QLatin1Char('\n') +
            SkinSaver::tr("No backup could be made: %1 as it was before this save is not kept.").arg(Native(path));
    return message;
}

SkinConfig MergeOntoDisk(const SkinConfig &loaded, const SkinConfig &here, const SkinConfig &onDisk,
                         QList<LineConflict> &conflicts)
{
    SkinConfig merged = onDisk;
    for (int line = 0; line < SkinConfig::LineCount; ++line) {
        const QByteArray &mine = here.bytes(line);
        if (mine == loaded.bytes(line))
            continue;
        const QByteArray &theirs = onDisk.bytes(line);
        if (theirs != loaded.bytes(line) && theirs != mine)
            conflicts.append({line, mine, theirs});
        merged[line] = mine;
    }
    return merged;
}

SaveResult SaveSkinConfig(const SkinConfig &config, const QString &path)
{
    if (!QFileInfo::exists(path))
        return SaveResult::NoFile;
    const QString target = WriteTarget(path);
    const QFileInfo file(target);

    // A backup name that is a link leading nowhere would take the backup out of the skin's
    // folder to wherever the link points.
    const QString backup = BackupPath(target);
    const QFileInfo backupInfo(backup);
    if (backupInfo.isSymLink() && !backupInfo.exists())
        throw Error(SkinSaver::tr("Cannot make the backup %1: it is a symbolic link to %2, which does not exist")
                        .arg(Native(backup), Native(backupInfo.symLinkTarget())));
    bool backupExists = backupInfo.exists() || backupInfo.isSymLink();

    // A read-only file that becomes the backup makes way for a new file, as a rename does;
    // one that would be overwritten stays as it is.
    const bool writable = file.isWritable();
    if (!writable && backupExists)
        FailReadOnly(path);

    const QByteArray bytes = config.ToBytes();
    StagedFile staged(target, path, !writable);
    if (!staged.write(bytes)) {
        if (!writable)
            FailReadOnly(path);
        RewriteInPlace(target, path, bytes);
        return backupExists ? SaveResult::Saved : SaveResult::SavedWithoutBackup;
    }

    bool madeBackup = false;
    if (!backupExists) {
        QString reason;
        madeBackup = RenameWithoutReplacing(target, backup, &reason);
        // one that appeared meanwhile is kept as it is
        backupExists = !madeBackup && reason.isEmpty();
        if (!madeBackup && !writable)
            FailReadOnly(path);
    }
    try {
        staged.replaceTarget();
    } catch (const Error &) {
        if (madeBackup)
            RenameWithoutReplacing(backup, target, nullptr);
        throw;
    }
    return madeBackup || backupExists ? SaveResult::Saved : SaveResult::SavedWithoutBackup;
}

} // namespace lsp
