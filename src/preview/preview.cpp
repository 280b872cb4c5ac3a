/*
 * Loads a skin into the phone model and keeps track of which skin is shown. setSkinFilePath takes
 * a path, unpacks an archive where there is one and leaves it pending in m_nextArchive; LoadSkin
 * then reads the configuration, and only a read that succeeds makes the pending archive and paths
 * the shown ones. loadConfigured applies captions, information, colours, pictures and layout in
 * that order, because later steps measure what earlier ones set. A cancelled choice falls back on
 * the shown paths, or asks again while no skin has been loaded.
 */
#include "preview/preview.h"

#include "render/tbitmapplus.h"
#include "skin/convert.h"
#include "skin/linesplit.h"
#include "skin/lsperror.h"
#include "skin/regularfile.h"
#include "skin/skinarchive.h"
#include "skin/skinfiles.h"
#include "skin/skinlimits.h"
#include "skin/skinpathalias.h"
#include "skin/userdialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <optional>

namespace lsp {

Preview::Preview(QString programFolder, UserDialogs &dialogs, QObject *parent)
    : QObject(parent), PhoneModel(std::move(programFolder)), m_dialogs(dialogs)
{
    connect(&Timer, &QTimer::timeout, this, &Preview::TimerTimer);
}

// Sets the path for the next load and loads nothing itself. A plain path drops any pending
// archive. For an archive, each early return leaves an empty SkinFolder and a path such as
// "skins.zip#night/night.lss", which readConfiguration does not take for a regular file.
void Preview::setSkinFilePath(const QString &path)
{
    std::optional<ArchiveAddress> address = SplitArchiveAddress(path);
    if (!address) {
        m_nextArchive.reset();
        state.SkinFilePath = path;
        state.SkinFolder = FolderPart(path);
        return;
    }
    // nothing to load until the archive's skin is reached: the load asks for a file then
    state.SkinFilePath = address->archive + QLatin1Char('#') + address->inner;
    state.SkinFolder.clear();
    m_nextArchive.reset();
    if (address->inner.isEmpty()) {
        QStringList skins;
        const bool listed = RunReported(
            m_dialogs, [&] { skins = SkinArchive::Read(address->archive, SkinArchive::Contents::NamesOnly).skins(); });
        if (!listed)
            return;
        // The user is asked only when there is a choice to make; otherwise inner stays empty and
        // the alias is given the archive alone.
        if (skins.size() > 1) {
            const std::optional<QString> chosen =
                m_dialogs.chooseArchiveSkin(QDir::toNativeSeparators(address->archive), skins);
            if (!chosen)
                return;
            address->inner = *chosen;
        }
    }
    auto unpacked = std::make_shared<SkinPathAlias>(
        address->inner.isEmpty() ? address->archive : address->archive + QLatin1Char('#') + address->inner);
    if (!unpacked->error().isEmpty()) {
        m_dialogs.showError(unpacked->error());
        return;
    }
    // The state now points at the unpacked skin, so the load reads it like any other file.
    // m_archive stays as it is until the configuration has been read.
    state.SkinFilePath = unpacked->path();
    state.SkinFolder = FolderPart(state.SkinFilePath);
    m_nextArchive = std::move(unpacked);
}

QString Preview::skinAddress() const
{
    // The archive form is given only while the current path is the unpacked one; after another
    // path is set, m_archive may still belong to the skin shown before.
    if (m_archive && state.SkinFilePath == m_archive->path())
        return m_archive->archive() + QLatin1Char('#') + m_archive->inner();
    return state.SkinFilePath;
}

QString Preview::shownPaths(const QString &text) const
{
    return m_archive ? m_archive->shown(text) : text;
}

void Preview::unpackArchiveTo(const QString &folder)
{
    if (!m_archive)
        return;
    // Unpacking comes first: if it throws, the preview still shows the skin from the archive. The
    // inner name must also be taken before m_archive is reset.
    SkinArchive::Read(m_archive->archive()).unpackTo(folder);
    const QString skin = QDir(folder).filePath(m_archive->inner());
    m_nextArchive.reset();
    m_archive.reset();
    state.SkinFilePath = skin;
    state.SkinFolder = FolderPart(skin);
    // The shown paths move along, so that a cancelled choice later returns to the unpacked folder.
    m_shownPath = state.SkinFilePath;
    m_shownFolder = state.SkinFolder;
    skinFolderIndex().forget();
}

void Preview::fireTimerIfEnabled()
{
    if (Timer.isActive()) {
        // Stopped before the handler runs, so that the same timeout does not fire a second time
        // from the event loop.
        Timer.stop();
        TimerTimer();
    }
}

bool Preview::readConfiguration()
{
    // The open dialog comes back until a file that exists is chosen; a loop rather than
    // the open command calling the loader again.
    while (!IsRegularFile(state.SkinFilePath)) {
        const std::optional<QString> chosen = m_dialogs.chooseSkinFile();
        if (chosen && !chosen->isEmpty()) {
            setSkinFilePath(*chosen);
        } else if (m_hasSkin) {
            // Cancelled with a skin on show: the path that could not be loaded gives way to the
            // shown one.
            state.SkinFilePath = m_shownPath;
            state.SkinFolder = m_shownFolder;
            // A failed choice may have emptied m_nextArchive; without this, the next load of the
            // shown path would copy that into m_archive and lose the archive.
            m_nextArchive = m_archive;
            return false;
        } else {
            state.SkinFolder.clear();
        }
    }
    // May throw, so it stands before the lines that record the skin as shown.
    config = SkinConfig::Read(state.SkinFilePath);
    m_archive = m_nextArchive;
    m_hasSkin = true;
    m_shownPath = state.SkinFilePath;
    m_shownFolder = state.SkinFolder;
    return true;
}

void Preview::readInformation()
{
    const QString infoPath = skinFile(QStringLiteral("Info.txt"));
    const QString within = ConfinementOf(state.SkinFolder);
    struct InfoFile {
        bool found = false;
        SkinInfo info;
        int cutAtLine = 0;
    };
    // The result depends on both the path and the confinement, so both are in the key, parted by a
    // null character that no path contains.
    const InfoFile file = skinFolderIndex().remembered<InfoFile>(
        QStringLiteral("information") + QChar(0) + infoPath + QChar(0) + within, [&] {
            InfoFile read;
            read.found = IsSkinFile(infoPath, within);
            if (read.found)
                read.info = SkinInfo::Read(infoPath, &read.cutAtLine, within);
            return read;
        });
    if (file.found) {
        info = file.info;
        // Outside the remembered reading, so the user is told at each load, even when the file was
        // not read again.
        if (file.cutAtLine != 0)
            m_dialogs.showMessage(CutFileMessage(infoPath, file.cutAtLine));
        m_statusText = info.StatusText();
        m_statusToolTip = m_statusText;
    } else {
        m_statusText = MissingInfoText();
    }
    Q_EMIT statusChanged();
}

void Preview::parsePalette()
{
    // One entry at a time: a line that does not convert leaves the entries before it new
    // and the rest as the previous skin had them.
    for (const SkinPalette::Entry entry : SkinPalette::ParseOrder)
        palette[entry] = ConfigTextToColour(config[SkinPalette::LineOfEntry[entry]]);
}

// Lists slots with their file names in loading order, from the options alone and without looking
// at the disk. "ic_menu" becomes "ic_menu.png"; with entry 31 off, "ic_idleplay" becomes
// "ic_idleplay.gif".
QList<Preview::SkinPicture> Preview::SkinPictures(const SkinConfig &config)
{
    QList<SkinPicture> pictures;
    const auto add = [&pictures](const char *slot) {
        pictures.append({QLatin1String(slot), QLatin1String(slot) + QStringLiteral(".png")});
    };
    if (IsOptionOn(config[19]))
        add("ic_bg");
    for (const char *slot : {"ic_top", "ic_scr_top", "ic_scr_bottom", "ic_idlelogo"})
        add(slot);
    const QString idleExtension = IsOptionOn(config[31]) ? QStringLiteral(".png") : QStringLiteral(".gif");
    for (const char *slot : {"ic_idleffwd", "ic_idlepause", "ic_idleplay", "ic_idlerew"})
        pictures.append({QLatin1String(slot), QLatin1String(slot) + idleExtension});
    for (const char *slot : {"ic_softbar", "ic_menu", "ic_menupr", "ic_notify", "ic_selector", "ic_pls_slct",
                             "ic_ls_folder", "ic_ls_file", "ic_ls_picture", "ic_ls_text", "ic_pl_ps", "ic_pl_ep",
                             "ic_ls_music", "ic_pl_pl", "ic_fcheck", "ic_fcheck2", "ic_fcheck3"})
        add(slot);
    // Marked onPress, so loadSkinPictures passes over them.
    for (const char *slot : {"ic_leftpr", "ic_rightpr"})
        pictures.append({QLatin1String(slot), QLatin1String(slot) + QStringLiteral(".png"), true});
    return pictures;
}

void Preview::loadSkinPictures()
{
    for (const SkinPicture &picture : SkinPictures(config)) {
        if (picture.onPress)
            continue;
        ImageSlot &slot = *stack.find(picture.slot);
        // read afresh at every load; a picture whose bytes did not change since the last
        // load is not decoded again
        const QString file = skinFile(picture.file);
        slot.setPicture(readSkinPicture(file), file);
        // The menu icons keep the key colour of the picture as it was loaded, even
        // when something is drawn on them later.
        if (&slot == &stack.ic_menu || &slot == &stack.ic_menupr)
            slot.fixKeyToPicture();
    }
}

void Preview::chooseLayout()
{
    // The switch always runs last into the layout that fits the soft bar, so that the
    // places and default pictures of that layout are set up afresh at every load.
    const bool small = stack.ic_softbar.width() <= 128;
    // The flag is set to the opposite of the wanted layout before the last click, which then has a
    // switch to make. A bar 128 wide counts as small, one 129 wide does not.
    if (small == state.LargeLayout)
        sb_sizeClick();
    state.LargeLayout = small;
    sb_sizeClick();
}

void Preview::LoadSkin()
{
    // Put back on every way out, exceptions and the cancelled choice included.
    const QScopedValueRollback<bool> loading(m_loading, true);
    // The skin folder may have changed since the last load: it is listed afresh.
    skinFolderIndex().forget();
    // Nothing was replaced, so skinLoaded is not emitted.
    if (!readConfiguration())
        return;
    try {
        LoadConfiguredSkin();
    } catch (...) {
        // the skin whose line did not convert is the one shown and followed now
        Q_EMIT skinLoaded();
        throw;
    }
    Q_EMIT skinLoaded();
}

void Preview::LoadConfiguredSkin()
{
    loadConfigured(nullptr);
}

// Applies a configuration and palette already in memory instead of reading the file, so the steps
// that readConfiguration takes to record the skin as shown are repeated here. It emits no
// skinLoaded and, through the kept palette, skips the tuning refresh.
void Preview::LoadSkinKeeping(const SkinConfig &kept, const SkinPalette &keptPalette)
{
    config = kept;
    m_archive = m_nextArchive;
    m_hasSkin = true;
    m_shownPath = state.SkinFilePath;
    m_shownFolder = state.SkinFolder;
    loadConfigured(&keptPalette);
}

void Preview::takeSkinFrom(const Preview &other, bool asLoad)
{
    PhoneModel::takeSkinFrom(other);
    layoutSwitch.takeCaptionFrom(other.layoutSwitch);
    m_statusText = other.m_statusText;
    m_statusToolTip = other.m_statusToolTip;
    m_hasSkin = other.m_hasSkin;
    m_archive = other.m_archive;
    // Taken from the other's shown archive, not its pending one, which belongs to a skin not
    // loaded there.
    m_nextArchive = other.m_archive;
    m_shownPath = other.m_shownPath;
    m_shownFolder = other.m_shownFolder;
    Q_EMIT statusChanged();
    repaint();
    // KeysToShow resets its copy this way for each run of keys, with no one to be told of a load.
    if (!asLoad)
        return;
    if (m_tuningRefresh)
        m_tuningRefresh();
    Q_EMIT skinLoaded();
}

void Preview::loadConfigured(const SkinPalette *kept)
{
    captions = LoadCaptions(config[9], state.SkinFolder, programFolder(), m_dialogs, &skinFolderIndex());
    readInformation();
    if (kept)
        palette = *kept;
    else
        parsePalette();
    // Entry 4 holds both places: "12;30" gives X 12 and Y 30. Text that does not convert ends the
    // load here, before any picture is replaced.
    state.PlayStateIconX = StrToInt(BeforeSemicolon(config[4]));
    state.PlayStateIconY = StrToInt(AfterSemicolon(config[4]));
    state.IsPaused = false;
    loadSkinPictures();
    // Needs the pictures loaded, since it measures the soft bar.
    chooseLayout();

    // Read after chooseLayout has settled LargeLayout: the small layout takes "play_s.png" and
    // "pause_s.png", the large one "play.png" and "pause.png".
    const QString suffix = state.LargeLayout ? QString() : QStringLiteral("_s");
    for (ImageSlot *slot : {&stack.play, &stack.paused}) {
        const QString file = defaultFile(
            (slot == &stack.play ? QStringLiteral("play%1.png") : QStringLiteral("pause%1.png")).arg(suffix));
        slot->setPicture(readPicture(file), file);
    }

    // The text layer covers the screen above the soft bar: a screen 220 high with a bar of 20
    // leaves 200.
    stack.txt_layer.setHeight(stack.p_screen.height() - stack.ic_softbar.height());
    stack.txt_layer.setWidth(stack.p_screen.width());

    state.CurrentScreen = Screen::Browser;
    state.PreviousScreen.clear();

    if (m_tuningRefresh && !kept)
        m_tuningRefresh();
    // Last, once the pictures, layout and current screen it draws from are set.
    ComposePictureLayer();
}

void Preview::sb_openClick()
{
    const std::optional<QString> chosen = m_dialogs.chooseSkinFile();
    if (chosen && !chosen->isEmpty()) {
        setSkinFilePath(*chosen);
    } else if (m_hasSkin) {
        return;
    } else {
        // With no skin to fall back on, the load still runs, and readConfiguration asks again if
        // the path names no file.
        state.SkinFolder.clear();
    }
    LoadSkin();
}

} // namespace lsp
