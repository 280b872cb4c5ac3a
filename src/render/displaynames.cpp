/*
 * Turns the program's names for screens and picture controls into words in the user's language.
 * Both functions match the exact name, pass an English source text through tr() and hand an
 * unrecognised name back unchanged, so the caller gets a text either way. No translated text is
 * kept between calls.
 */
#include "render/displaynames.h"

#include "skin/previewstate.h"

#include <QHash>

namespace lsp {

// Compares against the Screen constants, case included. A screen added there shows under its
// program name until it gets a branch here.
QString DisplayNames::ofScreen(const QString &screen)
{
    // tr() runs inside the chosen branch, so a language change takes effect at the next call.
    if (screen == Screen::Background)
        return tr("idle screen");
    if (screen == Screen::PlayerMax)
        return tr("player");
    if (screen == Screen::PlayerMin)
        return tr("small player");
    if (screen == Screen::Browser)
        return tr("file browser");
    if (screen == Screen::Options)
        return tr("options menu");
    return screen;
}

// Looks the control up in a table built at the first call. QT_TR_NOOP marks the English words for
// extraction but leaves them untranslated, and the literals live as long as the program, so plain
// pointers to them can be stored. The idle icons read crosswise: ic_idlepause is described as the
// one shown while playing, ic_idleplay as the one shown while paused.
QString DisplayNames::ofSlot(const QString &slot)
{
    // translated at every call, so that the words follow the catalogues installed
    static const QHash<QString, const char *> names = {
        {QStringLiteral("p_screen"), QT_TR_NOOP("screen")},
        {QStringLiteral("p_top"), QT_TR_NOOP("phone's status strip")},
        {QStringLiteral("ic_bg"), QT_TR_NOOP("background picture")},
        {QStringLiteral("ic_idlelogo"), QT_TR_NOOP("idle screen logo")},
        {QStringLiteral("ic_idleffwd"), QT_TR_NOOP("idle screen forward icon")},
        {QStringLiteral("ic_top"), QT_TR_NOOP("title bar")},
        {QStringLiteral("ic_scr_top"), QT_TR_NOOP("scroll bar, upper part")},
        {QStringLiteral("ic_scr_bottom"), QT_TR_NOOP("scroll bar, lower part")},
        {QStringLiteral("play"), QT_TR_NOOP("status strip icon while playing")},
        {QStringLiteral("paused"), QT_TR_NOOP("status strip icon while paused")},
        {QStringLiteral("ic_idlepause"), QT_TR_NOOP("idle screen icon while playing")},
        {QStringLiteral("ic_idleplay"), QT_TR_NOOP("idle screen icon while paused")},
        {QStringLiteral("ic_idlerew"), QT_TR_NOOP("idle screen rewind icon")},
        {QStringLiteral("ic_softbar"), QT_TR_NOOP("soft bar")},
        {QStringLiteral("ic_menu"), QT_TR_NOOP("menu icon")},
        {QStringLiteral("ic_leftpr"), QT_TR_NOOP("left soft key held")},
        {QStringLiteral("ic_rightpr"), QT_TR_NOOP("right soft key held")},
        {QStringLiteral("ic_menupr"), QT_TR_NOOP("menu icon held")},
        {QStringLiteral("ic_notify"), QT_TR_NOOP("notify bar")},
        {QStringLiteral("ic_selector"), QT_TR_NOOP("selection bar of a list")},
        {QStringLiteral("ic_pls_slct"), QT_TR_NOOP("playlist selection mark")},
        {QStringLiteral("ic_ls_folder"), QT_TR_NOOP("list icon: folder")},
        {QStringLiteral("ic_ls_file"), QT_TR_NOOP("list icon: file")},
        {QStringLiteral("ic_ls_picture"), QT_TR_NOOP("list icon: picture")},
        {QStringLiteral("ic_ls_text"), QT_TR_NOOP("list icon: text")},
        {QStringLiteral("ic_pl_ps"), QT_TR_NOOP("notify bar icon while playing")},
        {QStringLiteral("ic_pl_ep"), QT_TR_NOOP("player's play-state icon")},
        {QStringLiteral("ic_ls_music"), QT_TR_NOOP("list icon: music")},
        {QStringLiteral("ic_pl_pl"), QT_TR_NOOP("notify bar icon while paused")},
        {QStringLiteral("ic_fcheck"), QT_TR_NOOP("check mark, list row 1")},
        {QStringLiteral("ic_fcheck2"), QT_TR_NOOP("check mark, list row 2")},
        {QStringLiteral("ic_fcheck3"), QT_TR_NOOP("check mark, list row 3")},
        {QStringLiteral("txt_layer"), QT_TR_NOOP("text layer")},
    };
    // constFind adds nothing on a miss: "ic_bg" gives the translation of "background picture",
    // while "ic_other" comes back as "ic_other".
    const auto found = names.constFind(slot);
    return found == names.constEnd() ? slot : tr(found.value());
}

} // namespace lsp
