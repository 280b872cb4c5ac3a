#pragma once

#include <QString>

namespace lsp {

// Skins are made on Windows, whose file names ignore letter case. A file of the skin
// folder is taken by its exact name first, otherwise by a name that differs from it
// only in letter case. Returns the path to use (the exact path when nothing matches).
QString SkinFilePath(const QString &folder, const QString &name);

// The folder part of a path: everything up to and including the last separator
// ("/" or "\", or a drive colon); empty when there is none.
QString FolderPart(const QString &path);

} // namespace lsp
