/*
 * Turns one skin's traits and virtual drawing methods into a complete set of files. Write holds
 * the fixed sequence: configuration and text files first, then bars, marks and list icons, then
 * the idle keys in a still and a GIF form. Pictures reach the SkinWriter by two routes, either as
 * drawn or through Finished and the writer's key check. Derived classes supply the content and
 * leave the names and the order to this code.
 */
#include "exampleskin.h"

#include "skinwriter.h"

#include <utility>

namespace lsp::skingen {

ExampleSkin::ExampleSkin(Traits traits) : m_traits(std::move(traits))
{}

QStringList ExampleSkin::Captions() const
{
    return {};
}

ExampleSkin::Animation ExampleSkin::IdleAnimation(IdleButton, const QImage &key) const
{
    return {{key}, 0};
}

// Takes its own copy, so hardening in place leaves the caller's picture as it was.
QImage ExampleSkin::Finished(QImage image) const
{
    if (m_traits.edges == Edges::Hard)
        HardenEdges(image);
    return image;
}

void ExampleSkin::Write(SkinWriter &writer) const
{
    using Keying = SkinWriter::Keying;
    const auto plain = [&writer](const QString &name, const QImage &image) { writer.Png(name, image, Keying::None); };
    // Finishing comes before the writer's key check, so the check sees the pixels that are really
    // saved.
    const auto keyed = [&](const QString &name, const QImage &image) {
        writer.Png(name, Finished(image), Keying::Keyed);
    };

    const QList<QByteArray> configuration = Configuration();
    writer.ConfigFile(m_traits.name.toLower() + QStringLiteral(".lss"), configuration);
    writer.TextFile(QStringLiteral("Info.txt"), {m_traits.name, QStringLiteral("Orvanta Team"), QStringLiteral("1.0")});
    // ConfigFile has already thrown unless there are 43 lines, so entry 9 exists here. With
    // "lang_midnight.txt" there, the captions go to a file of that name; with "default",
    // Captions() is not called.
    if (configuration.value(9) != "default")
        writer.TextFile(QString::fromLatin1(configuration.value(9)), Captions());

    plain(QStringLiteral("ic_bg"), Background());
    plain(QStringLiteral("ic_top"), TitleBar());
    plain(QStringLiteral("ic_scr_top"), ScrollBar(50, true));
    plain(QStringLiteral("ic_scr_bottom"), ScrollBar(m_traits.screenHeight, false));
    plain(QStringLiteral("ic_softbar"), SoftBar());
    plain(QStringLiteral("ic_leftpr"), PressedHalf(true));
    plain(QStringLiteral("ic_rightpr"), PressedHalf(false));
    keyed(QStringLiteral("ic_menu"), MenuKey(false));
    keyed(QStringLiteral("ic_menupr"), MenuKey(true));
    plain(QStringLiteral("ic_notify"), NotifyBar());
    keyed(QStringLiteral("ic_selector"), Selector());
    keyed(QStringLiteral("ic_pls_slct"), PlaylistMark());
    for (const char *which : {"ps", "pl", "ep"})
        keyed(QStringLiteral("ic_pl_") + QLatin1String(which), PlayState(QLatin1String(which)));
    keyed(QStringLiteral("ic_fcheck"), CheckMark(1));
    keyed(QStringLiteral("ic_fcheck2"), CheckMark(2));
    keyed(QStringLiteral("ic_fcheck3"), CheckMark(3));

    const IconInks inks = ListInks();
    const int size = m_traits.listIconSize;
    keyed(QStringLiteral("ic_ls_folder"), FolderIcon(size, inks));
    keyed(QStringLiteral("ic_ls_file"), FileIcon(size, inks));
    keyed(QStringLiteral("ic_ls_music"), MusicIcon(size, inks));
    keyed(QStringLiteral("ic_ls_picture"), PictureIcon(size, inks));
    keyed(QStringLiteral("ic_ls_text"), TextIcon(size, inks));

    keyed(QStringLiteral("ic_idlelogo"), IdleLogo());
    const struct {
        const char *name;
        IdleButton button;
        QPainterPath glyph;
    } idle[] = {
        {"ic_idleplay", IdleButton::Play, PlayGlyph(m_traits.playGlyph)},
        {"ic_idlepause", IdleButton::Pause, PauseGlyph(m_traits.pauseGlyph)},
        {"ic_idlerew", IdleButton::Rewind, SkipGlyph(m_traits.skipGlyph, false)},
        {"ic_idleffwd", IdleButton::Forward, SkipGlyph(m_traits.skipGlyph, true)},
    };
    for (const auto &key : idle) {
        const QImage still = Finished(IdleKey(key.glyph));
        writer.Png(QLatin1String(key.name), still, Keying::Keyed);
        // The skin receives the key already finished, but frames that it draws itself may still
        // have soft edges, so each one goes through Finished too. Without an override the result
        // is one frame with delay 0.
        Animation animation = IdleAnimation(key.button, still);
        for (QImage &frame : animation.frames)
            frame = Finished(frame);
        writer.Gif(QLatin1String(key.name), animation.frames, animation.delayCs);
    }
}

} // namespace lsp::skingen
