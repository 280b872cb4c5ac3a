#pragma once

#include "artkit.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace lsp::skingen {

class SkinWriter;

// An example skin: the files that every skin of the player is made of, written under
// their names in one order; each skin draws its own pictures and chooses its own lines.
class ExampleSkin {
public:
    virtual ~ExampleSkin() = default;

    void Write(SkinWriter &writer) const;

protected:
    enum class Edges { Soft, Hard };
    enum class IdleButton { Play, Pause, Rewind, Forward };

    // What the writing needs to know of a skin besides its pictures.
    struct Traits {
        // "Midnight": the first line of Info.txt and, in lower case, the name of the .lss file
        QString name;
        // Hard: every keyed picture loses its soft edge (see HardenEdges)
        Edges edges;
        // the lower part of the scroll bar runs the whole height of the screen
        int screenHeight;
        int listIconSize;
        // where the glyphs of the idle keys stand: play, pause, and both skip glyphs
        QRectF playGlyph;
        QRectF pauseGlyph;
        QRectF skipGlyph;
    };

    // The GIF form of an idle key: its frames and the delay between them in hundredths
    // of a second.
    struct Animation {
        QList<QImage> frames;
        int delayCs;
    };

    explicit ExampleSkin(Traits traits);

    // The 43 lines of the .lss file. Unless line 9 says "default", it names the caption
    // file, which is written from Captions().
    virtual QList<QByteArray> Configuration() const = 0;
    virtual QStringList Captions() const;

    virtual QImage Background() const = 0;
    virtual QImage TitleBar() const = 0;
    virtual QImage ScrollBar(int height, bool withThumb) const = 0;
    virtual QImage SoftBar() const = 0;
    virtual QImage PressedHalf(bool left) const = 0;
    virtual QImage MenuKey(bool pressed) const = 0;
    virtual QImage NotifyBar() const = 0;
    virtual QImage Selector() const = 0;
    virtual QImage PlaylistMark() const = 0;
    // `which` ends the file name: "ps", "pl" or "ep"
    virtual QImage PlayState(const QString &which) const = 0;
    // the marks of list rows 1, 2 and 3 (ic_fcheck, ic_fcheck2, ic_fcheck3)
    virtual QImage CheckMark(int kind) const = 0;
    virtual IconInks ListInks() const = 0;
    virtual QImage IdleLogo() const = 0;
    virtual QImage IdleKey(const QPainterPath &glyph) const = 0;
    // By default the PNG picture alone, shown still.
    virtual Animation IdleAnimation(IdleButton button, const QImage &key) const;

private:
    QImage Finished(QImage image) const;

    Traits m_traits;
};

} // namespace lsp::skingen
