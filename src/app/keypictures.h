#pragma once

#include <QImage>

namespace lsp {

// The pictures on the phone's key buttons, drawn by the program itself: 23 by 22
// pixels in 16 colours, on a background whose colour (that of the bottom-left pixel)
// is left out when the button draws them.
enum class KeyPicture { Up, Down, Left, Right, Centre, Green, Red };

QImage DrawKeyPicture(KeyPicture which);

} // namespace lsp
