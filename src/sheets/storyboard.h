#pragma once

#include "sheets/screentour.h"
#include "skin/skininfo.h"

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>

namespace lsp {

// Where everything stands on a storyboard: a header with the skin's name, version and
// author, then one row per screen, the screen alone in the first column and each held
// key in a column of its own, every picture labelled with its screen's name beneath it.
// All measures are multiples of the zoom, so that every phone pixel is a zoom x zoom block.
class StoryboardLayout {
public:
    static constexpr int Rows = 5;
    static constexpr int Columns = 4;

    StoryboardLayout(QSize screenSize, int zoom);

    QSize size() const;
    QRect headerRect() const;
    // The captions above the columns: the screen alone, then each held key.
    QRect columnCaptionRect(int column) const;
    QRect panelRect(int row, int column) const;
    QRect labelRect(int row, int column) const;
    int zoom() const { return m_zoom; }

private:
    int scaled(int pixels) const { return pixels * m_zoom; }

    QSize m_panel;
    int m_zoom;
};

// One picture of a skin's screens for sharing: the screens as the tour reaches them and
// the soft keys held down where their pressed pictures show, on a neutral ground.
class Storyboard {
    Q_DECLARE_TR_FUNCTIONS(lsp::Storyboard)
public:
    // Colours of the sheet itself, never found on the phone's own pixels by chance alone.
    static QRgb Ground() { return qRgb(0xc8, 0xc8, 0xc8); }
    static QRgb Ink() { return qRgb(0x20, 0x20, 0x20); }

    // The phone's context menu command that saves a storyboard.
    static QString SaveCommandText() { return tr("Save storyboard..."); }

    // `pictures` as ScreenTour::ScreensAndHeldKeys gives them; `zoom` from 1 up.
    static QImage Compose(const SkinInfo &info, const QList<ScreenPicture> &pictures, int zoom);
};

} // namespace lsp
