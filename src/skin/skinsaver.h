#pragma once

#include <QString>

namespace lsp {

class SkinConfig;

// Writes the configuration into the skin's file, keeping the file as it was loaded
// under "<name>.bak" the first time (a backup that exists already is never replaced).
// The new file is written in full to a temporary file beside it before the old one is
// touched, so a failed write leaves the configuration file and its backup exactly as
// they were. Returns false, writing nothing, when nothing exists at `path`. Throws
// Error with the path and the reason when the file cannot be written or renamed, or
// when a folder has taken the file's place.
bool SaveSkinConfig(const SkinConfig &config, const QString &path);

// The backup name of a skin configuration file: the whole name with ".bak" appended.
QString BackupPath(const QString &path);

} // namespace lsp
