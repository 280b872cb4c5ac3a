#pragma once

#include <QByteArray>
#include <QString>

namespace lsp {

// Skin texts (captions, Info.txt) are written on Windows in code page 1251; newer
// skins are sometimes saved as UTF-8. A text that is valid UTF-8 is taken as UTF-8
// (without a leading byte order mark), anything else as Windows-1251.
QString DecodeSkinText(const QByteArray &bytes);

// Windows-1251 decoding and encoding of single strings. Characters that the code page
// lacks are encoded as '?'.
QString DecodeCp1251(const QByteArray &bytes);
QByteArray EncodeCp1251(const QString &text);

} // namespace lsp
