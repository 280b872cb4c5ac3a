#pragma once

#include "skinfixture.h"

#include "preview/preview.h"
#include "render/picturestack.h"

#include <QList>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>

// Whole synthetic skins and a program folder for the preview engine: every picture has
// its own colour, and the sizes are chosen so that each slot's place can be told.
namespace fixture {

// Loads the skin at `path` as the program does when started with it.
inline void load(lsp::Preview &preview, const QString &path)
{
    preview.setSkinFilePath(path);
    preview.LoadSkin();
}

struct Picture {
    QString file;
    QSize size;
    // Keyed pictures get a white bottom-left pixel, the key colour of keyed controls.
    bool keyed = false;
    // An invalid colour means the file's own colour (PictureColour).
    QColor colour = QColor();
    // Columns at the left that are white as well (keyed pictures only).
    int keyColumns = 0;
};

inline const QStringList &PictureFiles()
{
    static const QStringList files = {
        "ic_bg.png",        "ic_top.png",       "ic_scr_top.png",    "ic_scr_bottom.png", "ic_idlelogo.png",
        "ic_idleffwd.png",  "ic_idlepause.png", "ic_idleplay.png",   "ic_idlerew.png",    "ic_softbar.png",
        "ic_menu.png",      "ic_menupr.png",    "ic_notify.png",     "ic_selector.png",   "ic_pls_slct.png",
        "ic_ls_folder.png", "ic_ls_file.png",   "ic_ls_picture.png", "ic_ls_text.png",    "ic_pl_ps.png",
        "ic_pl_ep.png",     "ic_ls_music.png",  "ic_pl_pl.png",      "ic_fcheck.png",     "ic_fcheck2.png",
        "ic_fcheck3.png",   "ic_leftpr.png",    "ic_rightpr.png",    "top.png",           "screen.png",
        "top_s.png",        "screen_s.png",     "play.png",          "pause.png",         "play_s.png",
        "pause_s.png",
    };
    return files;
}

// Each file name has a colour of its own, none of them white, lime or pure blue (the
// key colours and the background of the test skins).
inline QColor PictureColour(const QString &file)
{
    const int index = PictureFiles().indexOf(file);
    if (index < 0)
        return QColor(Qt::black);
    return QColor(QColor::fromHsv(index * 37 % 360, 190, 150 + index % 3 * 40).rgb());
}

// Every picture of a skin whose soft bar is `barWidth` wide: a 20-pixel title and soft
// bar, a 6-pixel scroll bar, 16-pixel list icons, 10-pixel check marks.
inline QList<Picture> SkinPictures(int barWidth = 176)
{
    const int screenHeight = barWidth > 128 ? 205 : 149;
    QList<Picture> pictures = {
        {"ic_bg.png", {barWidth, screenHeight}},
        {"ic_top.png", {barWidth, 20}},
        {"ic_scr_top.png", {6, 50}},
        {"ic_scr_bottom.png", {6, 120}},
        {"ic_idlelogo.png", {30, 20}, true},
        {"ic_softbar.png", {barWidth, 20}},
        {"ic_menu.png", {25, 12}, true},
        {"ic_menupr.png", {25, 12}, true},
        {"ic_notify.png", {barWidth, 30}},
        {"ic_selector.png", {120, 16}, true},
        {"ic_pls_slct.png", {5, 5}, true},
        {"ic_pl_ps.png", {8, 8}, true},
        {"ic_pl_ep.png", {8, 8}, true},
        {"ic_pl_pl.png", {8, 8}, true},
        {"ic_leftpr.png", {51, 20}},
        {"ic_rightpr.png", {51, 20}},
    };
    for (const char *idle : {"ic_idleffwd.png", "ic_idlepause.png", "ic_idleplay.png", "ic_idlerew.png"})
        pictures.append({idle, {20, 18}, true});
    for (const char *icon :
         {"ic_ls_folder.png", "ic_ls_file.png", "ic_ls_picture.png", "ic_ls_text.png", "ic_ls_music.png"})
        pictures.append({icon, {16, 16}, true});
    for (const char *check : {"ic_fcheck.png", "ic_fcheck2.png", "ic_fcheck3.png"})
        pictures.append({check, {10, 10}, true});
    return pictures;
}

// The list with one picture replaced (or added).
inline QList<Picture> With(QList<Picture> pictures, const Picture &picture)
{
    for (Picture &p : pictures) {
        if (p.file == picture.file) {
            p = picture;
            return pictures;
        }
    }
    pictures.append(picture);
    return pictures;
}

inline QList<Picture> Without(QList<Picture> pictures, const QString &file)
{
    pictures.removeIf([&file](const Picture &p) { return p.file == file; });
    return pictures;
}

inline QColor ColourOf(const Picture &picture)
{
    return picture.colour.isValid() ? picture.colour : PictureColour(picture.file);
}

inline bool WritePicture(const QString &folder, const Picture &picture)
{
    const QString path = folder + picture.file;
    if (picture.keyed)
        return WriteKeyedPng(path, picture.size.width(), picture.size.height(), ColourOf(picture), picture.keyColumns);
    return WriteSolidPng(path, picture.size.width(), picture.size.height(), ColourOf(picture));
}

// Valid lines whose text colours all equal the background (pure blue) and whose soft-key
// caption colour is the soft bar's, so that the texts leave every picture pixel alone.
inline QMap<int, QByteArray> PictureLines()
{
    QMap<int, QByteArray> lines = ValidLines();
    for (const int colourLine : {1, 2, 34, 35, 36, 37, 38, 39, 40, 41, 42})
        lines[colourLine] = lines[0];
    lines[33] = ConfigColour(PictureColour("ic_softbar.png"));
    return lines;
}

inline QColor BackgroundColour()
{
    return QColor(0, 0, 255);
}

// A temporary program folder, with its own `default` folder or without one, and skins
// beside it.
class PreviewRig {
public:
    explicit PreviewRig(bool withDefaultFolder = true)
    {
        QDir().mkpath(programFolder());
        if (!withDefaultFolder)
            return;
        const QString folder = programFolder() + "default/";
        const QList<Picture> defaults = {
            {"top.png", {176, 15}},        {"screen.png", {176, 205}},     {"top_s.png", {128, 11}},
            {"screen_s.png", {128, 149}},  {"play.png", {12, 10}, true},   {"pause.png", {12, 10}, true},
            {"play_s.png", {10, 8}, true}, {"pause_s.png", {10, 8}, true},
        };
        for (const Picture &picture : defaults)
            WritePicture(folder, picture);
        QFile::copy(QStringLiteral(LSP_SOURCE_DIR "/resources/default/lang.txt"), folder + "lang.txt");
    }

    bool isValid() const { return m_dir.isValid(); }
    QString programFolder() const { return m_dir.path() + "/program/"; }

    // Writes the skin folder `name` with its configuration, an Info.txt and the pictures,
    // and the four idle GIFs (4 by 4 pixels); returns the configuration file's path.
    QString writeSkin(const QString &name, const QMap<int, QByteArray> &lines,
                      const QList<Picture> &pictures = SkinPictures()) const
    {
        const QString folder = m_dir.path() + "/" + name + "/";
        QDir().mkpath(folder);
        WriteFile(folder + "skin.lss", ConfigBytes(lines));
        WriteFile(folder + "Info.txt", name.toUtf8() + "\r\nAnn\r\n1.2\r\n");
        for (const Picture &picture : pictures)
            WritePicture(folder, picture);
        for (const char *idle : {"ic_idleffwd.gif", "ic_idlepause.gif", "ic_idleplay.gif", "ic_idlerew.gif"})
            QFile::copy(QStringLiteral(LSP_TEST_DATA "/anim2.gif"), folder + idle);
        return folder + "skin.lss";
    }

private:
    QTemporaryDir m_dir;
};

// Where a slot stands, from the screen area's top-left corner.
inline QPoint ScreenPos(const lsp::Preview &preview, const lsp::ImageSlot &slot)
{
    return slot.rect().topLeft() - QPoint(preview.state.OriginX, preview.state.OriginY);
}

// The screen area as the window shows it; the window's own background is grey.
inline QImage RenderScreen(const lsp::Preview &preview)
{
    return lsp::RenderRect(preview.stack, preview.screenRect(), QColor(Qt::gray), QColor(Qt::black));
}

inline QColor ScreenPixel(const lsp::Preview &preview, int x, int y)
{
    return RenderScreen(preview).pixelColor(x, y);
}

} // namespace fixture
