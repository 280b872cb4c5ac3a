#pragma once

#include <QtGlobal>

namespace lsp {

class PhoneModel;
class ImageSlot;

// Composes the picture layer of the current screen: hides the image slots, places and
// shows those that the screen needs, fills or reloads the screen surfaces where the
// screen asks for it, clears the text layer and ends with the text layer of the layout.
class PictureLayer {
public:
    explicit PictureLayer(PhoneModel &phone) : m_phone(phone) {}

    void Compose(bool large);
    // Reloads the soft bar picture from the skin (which removes the labels drawn on it
    // before) and puts the bar along the bottom of the screen area, shown.
    void PlaceSoftBar();

    // Where the menu icon (or a picture as wide as `width`) stands on the soft bar: half
    // the bar less half the picture, the half-way values going to the even neighbour.
    static int CentreOnSoftBar(int softBarWidth, int width);
    // The least distance between two list rows of the layout: a list icon taller than
    // this covers part of the next row.
    static int RowPitch(bool large);

private:
    void background(bool large);
    void playerMax(bool large);
    void browser(bool large);
    void options(bool large);
    void playerMin(bool large);

    // Places at (x, y) from the screen area's corner; sums of skin numbers are 64-bit.
    void place(ImageSlot &slot, qint64 x, qint64 y);
    void showBackground();
    void showTitle();
    void clearText();
    void selector(int y);
    void scrollBar();
    void status(bool large);
    void menu();
    // The five list rows; in "player_min" the rows above the notify bar only.
    void rows(bool large, bool aboveNotifyOnly, int notifyY);

    PhoneModel &m_phone;
};

} // namespace lsp
