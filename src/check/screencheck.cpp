#include "check/screencheck.h"

#include "check/skincheck.h"
#include "render/phonetext.h"
#include "render/picturelayer.h"
#include "render/saturated.h"
#include "skin/convert.h"
#include "skin/linesplit.h"
#include "skin/lsperror.h"
#include "skin/skinfiles.h"
#include "skin/skinlimits.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <limits>

namespace lsp::checking {

using Severity = Problem::Severity;

ScreenCheck::ScreenCheck(CheckContext &context)
    : m_c(context), m_preview(context.programFolder, m_dialogs), m_pictures(m_preview.pictureCache())
{
    m_preview.setSkinFilePath(context.path);
    // every phone of the check loads the same skin folder, listed and read once
    m_preview.useFolderIndex(context.files);
}

void ScreenCheck::usePictureCache(std::shared_ptr<PictureCache> pictures)
{
    m_pictures = std::move(pictures);
    m_preview.usePictureCache(m_pictures);
}

template <typename Step> bool ScreenCheck::runThrough(const QString &where, Step &&step, bool *cured)
{
    static const QByteArray kCures[] = {"0", "0;0", "0;0;0"};
    QMap<int, int> cure;       // line -> index of the value it holds now
    QMap<int, QString> failed; // line -> the message it first failed with
    const auto record = [&](int line) {
        const QString &message = failed[line];
        auto known = std::find_if(m_conversions.begin(), m_conversions.end(),
                                  [&](const Conversion &c) { return c.line == line && c.message == message; });
        if (known == m_conversions.end()) {
            m_conversions.push_back({line, message, {}});
            known = m_conversions.end() - 1;
        }
        if (!known->where.contains(where))
            known->where.append(where);
    };
    for (int attempt = 0; attempt < 4 * SkinConfig::LineCount; ++attempt) {
        m_preview.config.clearLastRead();
        try {
            step();
            for (auto it = failed.cbegin(); it != failed.cend(); ++it)
                record(it.key());
            return true;
        } catch (const Error &e) {
            const int line = m_preview.config.lastRead();
            if (line >= 0 && cure.contains(line)) {
                // Still failing on a line already given a value: the next form of value.
                if (++cure[line] < int(std::size(kCures))) {
                    m_preview.config[line] = kCures[cure[line]];
                    continue;
                }
                failed.remove(line);
            } else if (line >= 0) {
                if (cured)
                    *cured = true;
                failed.insert(line, e.message());
                cure.insert(line, 0);
                m_preview.config[line] = kCures[0];
                continue;
            }
            for (auto it = failed.cbegin(); it != failed.cend(); ++it)
                if (it.key() != line)
                    record(it.key());
            m_conversions.push_back({-1, e.message(), {where}});
            return false;
        } catch (const std::exception &e) {
            m_conversions.push_back({-1, QString::fromLocal8Bit(e.what()), {where}});
            return false;
        }
    }
    return false;
}

bool ScreenCheck::load()
{
    m_preview.config = m_c.config;
    // The screens are composed from the lines as the file has them: a line that failed
    // while loading fails there again, on every screen that reads it.
    return runThrough(
        SkinCheck::tr("loading"), [this] { m_preview.LoadConfiguredSkin(); }, &m_loadCured);
}

void ScreenCheck::screenFinding(const QString &key, const QString &screen, ScreenFinding finding)
{
    auto known = m_findings.find(key);
    if (known == m_findings.end())
        known = m_findings.insert(key, std::move(finding));
    if (!known->screens.contains(screen))
        known->screens.append(screen);
}

void ScreenCheck::composeScreen(const QString &screen)
{
    m_preview.state.CurrentScreen = screen;
    // Twice, as the timer composes once more: the second pass places the list against
    // the notify bar that the first one drew.
    m_preview.ComposePictureLayer();
    m_preview.ComposePictureLayer();
}

void ScreenCheck::screens()
{
    const QStringList all = {Screen::Background, Screen::Browser, Screen::PlayerMin, Screen::PlayerMax,
                             Screen::Options};
    // Every screen as a user reaches it. Where none fails on a line, that is all.
    std::vector<std::pair<QString, std::unique_ptr<Preview>>> reached;
    bool failed = m_loadCured;
    for (const QString &screen : all) {
        std::unique_ptr<Preview> phone = reach(screen, m_c.config);
        if (!phone) {
            failed = true;
            continue;
        }
        m_phoneReads |= phone->config.readLines();
        reached.emplace_back(screen, std::move(phone));
    }

    // Otherwise every line that fails, screen by screen, each line given a value that
    // converts so that the screen runs through and the next failing line shows.
    QSet<QString> failedScreens;
    if (failed) {
        for (const QString &screen : all) {
            m_preview.config = m_c.config;
            m_preview.config.clearReadLines();
            bool cured = false;
            if (!runThrough(
                    screen, [&] { composeScreen(screen); }, &cured) ||
                cured)
                failedScreens.insert(screen);
            m_phoneReads |= m_preview.config.readLines();
        }
        m_preview.config = m_c.config;
        // The probe values must not stay on the last screen.
        try {
            m_preview.ComposePictureLayer();
        } catch (const Error &) {
        }
    }
    // A line that fails while loading and on no screen stops the load itself: the phone
    // then shows no screen of the skin, and what the screens would show is no finding.
    m_loadFailed = std::any_of(m_conversions.cbegin(), m_conversions.cend(),
                               [](const Conversion &c) { return c.where == QStringList{SkinCheck::tr("loading")}; });
    if (m_loadFailed)
        return;

    // What each screen that draws shows; a screen that a line stops is told by that line.
    for (auto &[screen, phone] : reached) {
        if (failedScreens.contains(screen))
            continue;
        m_screen = screen;
        m_screenReads = phone->config.readLines();
        m_variants.reset();
        screenPictures(screen, *phone);
        textsOffTheirSurface(screen, *phone);
        // last: it composes the screen once more in colours of its own
        screenTexts(screen, *phone);
    }
    m_variants.reset();
}

std::unique_ptr<Preview> ScreenCheck::reach(const QString &screen, const SkinConfig &config)
{
    auto phone = std::make_unique<Preview>(m_c.programFolder, m_dialogs);
    phone->usePictureCache(m_pictures);
    phone->useFolderIndex(m_preview.sharedFolderIndex());
    phone->setSkinFilePath(m_c.path);
    phone->config = config;
    phone->config.clearReadLines();
    PreviewState target;
    target.CurrentScreen = screen;
    try {
        phone->LoadConfiguredSkin();
        phone->fireTimerIfEnabled();
        for (const QString &key : PhoneKeys::KeysToReach(target)) {
            phone->keys.Click(key);
            phone->fireTimerIfEnabled();
        }
    } catch (const Error &) {
        return nullptr;
    }
    return phone;
}

const std::vector<ScreenCheck::Variant> &ScreenCheck::variants()
{
    if (m_variants)
        return *m_variants;
    m_variants.emplace();
    // Two values of each form, so that a line whose zero is no better than its value
    // (a height) still shows what it does.
    static const QByteArray kForms[][2] = {{"0", "40"}, {"0;0", "40;40"}, {"0;0;0", "40;40;40"}};
    for (int line = 0; line < SkinConfig::LineCount; ++line) {
        const bool colour = std::find(std::begin(SkinPalette::LineOfEntry), std::end(SkinPalette::LineOfEntry), line) !=
                            std::end(SkinPalette::LineOfEntry);
        if (!(m_screenReads & (std::uint64_t{1} << line)) || colour || line == 9)
            continue;
        for (const auto &form : kForms) {
            bool converts = false;
            for (const QByteArray &value : form) {
                if (m_c.config[line] == value)
                    continue;
                SkinConfig config = m_c.config;
                config[line] = value;
                if (std::unique_ptr<Preview> phone = reach(m_screen, config)) {
                    m_variants->push_back({line, value, std::move(phone)});
                    converts = true;
                }
            }
            if (converts)
                break;
        }
    }
    return *m_variants;
}

QList<int> ScreenCheck::blame(const std::function<bool(Preview &, int)> &better)
{
    QMap<int, QByteArray> mending; // line -> the first other value that shows more
    for (const Variant &variant : variants()) {
        if (!mending.contains(variant.line) && better(*variant.phone, variant.line))
            mending.insert(variant.line, variant.value);
    }
    if (mending.size() < 2)
        return mending.keys();
    // Of several lines that each show more with another value, the causes are those that
    // still put the thing out of sight when all the others hold their better values.
    QList<int> causes;
    for (auto it = mending.cbegin(); it != mending.cend(); ++it) {
        SkinConfig config = m_c.config;
        for (auto other = mending.cbegin(); other != mending.cend(); ++other) {
            if (other.key() != it.key())
                config[other.key()] = other.value();
        }
        const std::unique_ptr<Preview> phone = reach(m_screen, config);
        if (phone && !better(*phone, it.key()))
            causes.append(it.key());
    }
    return causes.isEmpty() ? mending.keys() : causes;
}

void ScreenCheck::lost(std::map<QString, Loss> &losses, const QString &key, const QString &screen, const QString &item,
                       const QString &slot)
{
    Loss &loss = losses[key];
    if (loss.slot.isEmpty())
        loss.slot = slot;
    if (!loss.items.contains(item))
        loss.items.append(item);
    if (!loss.screens.contains(screen))
        loss.screens.append(screen);
}

namespace {

QString lineKey(int line)
{
    return QStringLiteral("%1").arg(line, 2, 10, QLatin1Char('0'));
}

// Pixels of a picture in its slot: how many it has and how many show on the screen.
struct Shown {
    qint64 pixels = 0;
    qint64 onScreen = 0;
};

Shown shownOf(const ImageSlot &slot, const QRect &screen)
{
    const QSize picture = slot.picture().size();
    const QRect visible = slot.drawnRect().intersected(screen);
    return {qint64(picture.width()) * picture.height(), PixelArea(visible)};
}

// The pixels that a text's glyphs take: how many, and how many fall inside `surface`
// (in the coordinates of the picture that it was drawn on).
struct Ink {
    qint64 pixels = 0;
    qint64 inside = 0;
};

Ink inkOf(const TextPlacement &text, const QRect &surface)
{
    const QSize cells = PhoneTextCells(text.text, text.points, text.bold);
    constexpr int kPad = 8;
    QImage glyphs(cells.width() + 2 * kPad, cells.height() + 2 * kPad, QImage::Format_RGB32);
    glyphs.fill(0xff000000u);
    DrawPhoneText(glyphs, kPad, kPad, text.text, text.points, text.bold, 0xffffffffu);
    Ink ink;
    const int width = glyphs.width();
    for (int y = 0; y < glyphs.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(glyphs.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (row[x] == 0xff000000u)
                continue;
            ++ink.pixels;
            const qint64 atX = qint64(text.at.x()) + x - kPad;
            const qint64 atY = qint64(text.at.y()) + y - kPad;
            if (atX >= surface.left() && atX <= surface.right() && atY >= surface.top() && atY <= surface.bottom())
                ++ink.inside;
        }
    }
    return ink;
}

QRect surfaceOf(const ImageSlot &slot)
{
    return QRect(QPoint(0, 0), slot.size()).intersected(QRect(QPoint(0, 0), slot.picture().size()));
}

// The same text on the same surface of another phone: at the same place in the drawing
// order, or else the first of the same words and colour line.
const TextPlacement *sameText(const ImageSlot &surface, int index, const TextPlacement &text)
{
    const QList<TextPlacement> &texts = surface.texts();
    if (index < texts.size() && texts.at(index).text == text.text && texts.at(index).colourLine == text.colourLine)
        return &texts.at(index);
    for (const TextPlacement &other : texts) {
        if (other.text == text.text && other.colourLine == text.colourLine)
            return &other;
    }
    return nullptr;
}

} // namespace

void ScreenCheck::screenPictures(const QString &screen, Preview &phone)
{
    const PictureStack &s = phone.stack;
    const QRect screenRect = phone.screenRect();
    const QSize screenSize(screenRect.width(), screenRect.height() + s.p_top.height());
    for (const ImageSlot *slot : s.order()) {
        if (!slot->visible() || !slot->name().startsWith(QLatin1String("ic_")) || slot == &s.ic_bg ||
            slot->picture().isNull())
            continue;
        const QString name = slot->name();
        const Shown shown = shownOf(*slot, screenRect);
        const bool noRoom = slot->width() <= 0 || slot->height() <= 0;
        const qint64 outside = PixelArea(slot->drawnRect()) - shown.onScreen;
        if (noRoom || outside > 0) {
            // A line is the cause when another value of it shows more of the picture.
            // A line is the cause when another value of it gives the picture room, or
            // leaves less of it off the screen.
            const QList<int> causes = blame([&](Preview &other, int) {
                const ImageSlot *same = other.stack.find(name);
                if (!same || !same->visible() || same->width() <= 0 || same->height() <= 0)
                    return false;
                return noRoom || PixelArea(same->drawnRect()) - shownOf(*same, other.screenRect()).onScreen < outside;
            });
            const QString item =
                noRoom
                    ? SkinCheck::tr("%1 (it is given no room: %2x%3)").arg(name).arg(slot->width()).arg(slot->height())
                    : SkinCheck::tr("%1 (%n of its pixels off the screen)", nullptr, int(outside)).arg(name);
            for (int line : causes)
                lost(m_misplaced, lineKey(line), screen, item, name);
            if (causes.isEmpty() && noRoom)
                screenFinding(QStringLiteral("no room ") + name, screen,
                              {Severity::Warning,
                               "picture-no-room",
                               name,
                               -1,
                               SkinCheck::tr("%1 is given no room and shows nothing: its place is %2x%3 pixels")
                                   .arg(name)
                                   .arg(slot->width())
                                   .arg(slot->height()),
                               {}});
            else if (causes.isEmpty())
                screenFinding(QStringLiteral("cut ") + name, screen,
                              {Severity::Warning,
                               "picture-cut",
                               name,
                               -1,
                               SkinCheck::tr("%1 is cut at the screen's edge: %n of its pixels lie outside the "
                                             "%2x%3 screen",
                                             nullptr, int(outside))
                                   .arg(name)
                                   .arg(screenSize.width())
                                   .arg(screenSize.height()),
                               {}});
        }
        // A bar fixed larger than its picture leaves a gap that shows what lies beneath;
        // keyed pictures (the selection bar) are see-through anyway.
        const QSize picture = slot->picture().size();
        const auto uncovered = [&picture](const ImageSlot &bar) {
            return !bar.keyed() && (bar.width() > picture.width() || bar.height() > picture.height());
        };
        if (uncovered(*slot)) {
            const QList<int> causes = blame([&](Preview &other, int) {
                const ImageSlot *same = other.stack.find(name);
                return same && same->visible() && same->width() > 0 && same->height() > 0 && !uncovered(*same);
            });
            for (int line : causes)
                lost(m_misplaced, lineKey(line), screen,
                     SkinCheck::tr("%1 (it stands %2x%3 over a picture of %4x%5)")
                         .arg(name)
                         .arg(slot->width())
                         .arg(slot->height())
                         .arg(picture.width())
                         .arg(picture.height()),
                     name);
            if (!causes.isEmpty())
                continue;
            screenFinding(QStringLiteral("uncovered ") + name, screen,
                          {Severity::Warning,
                           "bar-size",
                           name,
                           -1,
                           SkinCheck::tr("%1 stands %2x%3 pixels large but its picture is %4x%5: the rest shows "
                                         "what lies beneath")
                               .arg(name)
                               .arg(slot->width())
                               .arg(slot->height())
                               .arg(picture.width())
                               .arg(picture.height()),
                           {}});
        }
    }
}

void ScreenCheck::textsOffTheirSurface(const QString &screen, Preview &phone)
{
    PictureStack &s = phone.stack;
    const QString softBar = m_c.files->find(m_c.folder, QStringLiteral("ic_softbar.png"));
    for (const ImageSlot *surface : {&s.txt_layer, &s.ic_softbar}) {
        if (!surface->visible())
            continue;
        const QRect area = surface == &s.txt_layer ? QRect(QPoint(0, 0), surface->size()) : surfaceOf(*surface);
        const QList<TextPlacement> texts = surface->texts();
        for (int i = 0; i < texts.size(); ++i) {
            const TextPlacement &text = texts.at(i);
            const Ink ink = inkOf(text, area);
            if (ink.pixels == 0 || ink.inside == ink.pixels)
                continue;
            const QString name = surface->name();
            QList<int> causes;
            // A text layer without room loses every text, whatever the lines say.
            if (!text.placingLines.isEmpty() && !area.isEmpty()) {
                causes = blame([&](Preview &other, int line) {
                    const ImageSlot *otherSurface = other.stack.find(name);
                    const TextPlacement *same = otherSurface ? sameText(*otherSurface, i, text) : nullptr;
                    // a text that another value of a line placing it does not draw at all
                    // is out of sight no more
                    if (!same)
                        return text.placingLines.contains(line);
                    const QRect otherArea = otherSurface == &other.stack.txt_layer
                                                ? QRect(QPoint(0, 0), otherSurface->size())
                                                : surfaceOf(*otherSurface);
                    return inkOf(*same, otherArea).inside > ink.inside;
                });
                if (causes.isEmpty())
                    causes.append(text.placingLines.first());
            }
            const QString where =
                surface == &s.txt_layer
                    ? SkinCheck::tr("the text layer (%1x%2)").arg(area.width()).arg(std::max(0, area.height()))
                    : SkinCheck::tr("the soft bar");
            const QString item =
                ink.inside == 0
                    ? SkinCheck::tr("the text \"%1\" (none of its %n pixels on %2)", nullptr, int(ink.pixels))
                          .arg(QuoteSkinText(text.text), where)
                    : SkinCheck::tr("the text \"%1\" (%2 of its %n pixels off %3)", nullptr, int(ink.pixels))
                          .arg(QuoteSkinText(text.text))
                          .arg(ink.pixels - ink.inside)
                          .arg(where);
            for (int line : std::as_const(causes))
                lost(m_misplaced, lineKey(line), screen, item);
            if (!causes.isEmpty())
                continue;
            // The soft bar's labels stand at fixed places whatever their length: only a
            // shorter caption keeps them whole.
            if (surface != &s.txt_layer) {
                lost(m_labelsCut, softBar, screen, item);
                continue;
            }
            // A text at a fixed place: past the sides it is too long (a caption), below
            // the layer but on the screen the soft bar's height ends the layer there, and
            // off the screen the title bar's height pushed it down.
            const QRect screenArea(0, 0, area.width(), phone.stack.p_screen.height());
            const Ink inScreen = inkOf(text, screenArea);
            const Ink inColumn = inkOf(
                text, QRect(0, std::numeric_limits<int>::min() / 2, area.width(), std::numeric_limits<int>::max()));
            if (inColumn.inside < inColumn.pixels)
                lost(m_textsLost, QStringLiteral("wide"), screen, item);
            else if (area.isEmpty() || inScreen.inside == inScreen.pixels)
                lost(m_textsLost, QStringLiteral("soft bar"), screen, item);
            else
                lost(m_textsLost, QStringLiteral("title bar"), screen, item);
        }
    }
}

void ScreenCheck::screenTexts(const QString &screen, Preview &phone)
{
    PictureStack &s = phone.stack;
    const SkinPalette palette = phone.palette;
    const QRect screenRect = phone.screenRect();

    // The screen as it shows, and what lies under its texts: the screen without the text
    // layer and with the soft bar's own picture before its labels.
    const QImage shown = RenderRect(s, screenRect, Qt::black, Qt::black).convertToFormat(QImage::Format_RGB32);
    const bool layerShown = s.txt_layer.visible();
    const QImage labelled = s.ic_softbar.picture();
    s.txt_layer.hide();
    s.ic_softbar.picture() = phone.readSkinPicture(phone.skinFile(QStringLiteral("ic_softbar.png")));
    const QImage beneath = RenderRect(s, screenRect, Qt::black, Qt::black).convertToFormat(QImage::Format_RGB32);
    s.txt_layer.setVisible(layerShown);
    s.ic_softbar.picture() = labelled;

    // The same screen once more with a colour of its own for every entry, so that each
    // text pixel tells which colour line drew it.
    SkinPalette probe;
    for (int entry = 0; entry < SkinPalette::EntryCount; ++entry)
        probe.colours[std::size_t(entry)] = ColourValue(0x102030u + 0x0b0b0bu * ColourValue(entry));
    phone.palette = probe;
    try {
        phone.ComposePictureLayer();
    } catch (const Error &) {
        return;
    }
    phone.palette = palette;

    QHash<QRgb, int> entryOfProbe;
    for (int entry = 0; entry < SkinPalette::EntryCount; ++entry)
        entryOfProbe.insert(ToQColor(probe.colours[std::size_t(entry)]).rgb(), entry);

    struct Count {
        int pixels = 0;
        int hidden = 0;
        // hidden pixels keyed out of the text layer, and hidden ones on their own colour
        int keyed = 0;
        int sameColour = 0;
    };
    std::array<Count, SkinPalette::EntryCount> counts{};
    std::array<QRgb, SkinPalette::EntryCount> colours{};
    for (int entry = 0; entry < SkinPalette::EntryCount; ++entry)
        colours[std::size_t(entry)] = ToQColor(palette[SkinPalette::Entry(entry)]).rgb();
    const QRgb back = ToQColor(palette[SkinPalette::BackColor]).rgb();
    const QRgb backProbe = ToQColor(probe.colours[std::size_t(SkinPalette::BackColor)]).rgb();
    const auto tally = [&](const ImageSlot &surface, bool layer) {
        const QImage image = surface.picture().convertToFormat(QImage::Format_RGB32);
        const QRect area = surfaceOf(surface);
        const QPoint offset = surface.topLeft() - screenRect.topLeft();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = area.left(); x <= area.right(); ++x) {
                // most of the layer is its background
                if (row[x] == backProbe)
                    continue;
                const auto found = entryOfProbe.constFind(row[x]);
                if (found == entryOfProbe.cend() || *found == SkinPalette::BackColor)
                    continue;
                const QPoint at(x + offset.x(), y + offset.y());
                if (!shown.rect().contains(at))
                    continue;
                Count &count = counts[std::size_t(*found)];
                ++count.pixels;
                const QRgb colour = colours[std::size_t(*found)];
                // as QImage::pixel() reads an RGB32 pixel, without its call
                const auto pixel = [&at](const QImage &of) {
                    return 0xff000000u | reinterpret_cast<const QRgb *>(of.constScanLine(at.y()))[at.x()];
                };
                const QRgb under = pixel(beneath);
                if (pixel(shown) != under)
                    continue;
                ++count.hidden;
                if (layer && colour == back)
                    ++count.keyed;
                else if (under == colour)
                    ++count.sameColour;
            }
        }
    };
    if (s.txt_layer.visible())
        tally(s.txt_layer, true);
    if (s.ic_softbar.visible())
        tally(s.ic_softbar, false);

    for (int entry = 0; entry < SkinPalette::EntryCount; ++entry) {
        const Count &count = counts[std::size_t(entry)];
        const int line = SkinPalette::LineOfEntry[std::size_t(entry)];
        if (count.pixels == 0 || count.hidden < count.pixels)
            continue;
        const QRgb colour = ToQColor(palette[SkinPalette::Entry(entry)]).rgb();
        QString why = SkinCheck::tr("nothing of them differs from what lies beneath");
        if (count.keyed == count.hidden)
            why = SkinCheck::tr("it is the background colour of line 1, which the text layer leaves out");
        else if (count.sameColour == count.hidden)
            why = SkinCheck::tr("it is drawn on its own colour %1").arg(ColourText(colour));
        screenFinding(QStringLiteral("text %1").arg(line, 2, 10, QLatin1Char('0')), screen,
                      {Severity::Warning,
                       "text-invisible",
                       {},
                       line,
                       SkinCheck::tr("The texts in the colour of this line cannot be seen: %1").arg(why),
                       {}});
    }
}

void ScreenCheck::sizes()
{
    const PictureStack &s = m_preview.stack;
    const bool large = m_preview.state.LargeLayout;
    const int W = s.p_screen.width();
    const int H = s.p_screen.height();
    const QString layout = large ? SkinCheck::tr("large layout (176x220)") : SkinCheck::tr("small layout (128x160)");
    const QString softBar = m_c.skinPath(QStringLiteral("ic_softbar.png"));
    const QString barPath = m_c.files->find(m_c.folder, QStringLiteral("ic_softbar.png"));
    const int barWidth = s.ic_softbar.picture().width();
    if (barWidth > 0) {
        m_c.add(
            barPath, 0, Severity::Note, "layout",
            SkinCheck::tr("The soft bar is %n pixels wide: the skin shows in the %1", nullptr, barWidth).arg(layout),
            QStringLiteral("ic_softbar"));
        if (barWidth != W)
            m_c.add(barPath, 0, Severity::Warning, "bar-size",
                    SkinCheck::tr("The soft bar is %n pixels wide, the screen of the %1 is %2", nullptr, barWidth)
                        .arg(layout)
                        .arg(W),
                    QStringLiteral("ic_softbar"));
    } else {
        m_c.add(softBar, 0, Severity::Note, "layout",
                SkinCheck::tr("Without a soft bar picture the skin shows in the %1").arg(layout),
                QStringLiteral("ic_softbar"));
    }

    const auto picturePath = [this](const ImageSlot &slot) {
        return m_c.files->find(m_c.folder, slot.name() + QStringLiteral(".png"));
    };
    if (IsOptionOn(m_c.config[19]) && !s.ic_bg.picture().isNull()) {
        const QSize size = s.ic_bg.picture().size();
        if (size.width() < W || size.height() < H)
            m_c.add(
                picturePath(s.ic_bg), 0, Severity::Warning, "background-size",
                SkinCheck::tr("The background is %1x%2, smaller than the %3x%4 screen area of the %5: the rest shows "
                              "the program's own picture")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(W)
                    .arg(H)
                    .arg(layout),
                s.ic_bg.name());
        else if (size.width() > W || size.height() > H)
            m_c.add(picturePath(s.ic_bg), 0, Severity::Warning, "background-size",
                    SkinCheck::tr("The background is %1x%2, larger than the %3x%4 screen area of the %5: only its "
                                  "top-left %3x%4 pixels show")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(W)
                        .arg(H)
                        .arg(layout),
                    s.ic_bg.name());
    }
    for (const ImageSlot *bar : {&s.ic_top, &s.ic_notify}) {
        const int width = bar->picture().width();
        if (width > 0 && width < W)
            m_c.add(picturePath(*bar), 0, Severity::Warning, "bar-size",
                    SkinCheck::tr("%1 is %n pixels wide, narrower than the %2 pixels of the %3", nullptr, width)
                        .arg(bar->name())
                        .arg(W)
                        .arg(layout),
                    bar->name());
    }
    const int pitch = PictureLayer::RowPitch(large);
    QList<const ImageSlot *> rowIcons = {&s.ic_fcheck, &s.ic_fcheck2, &s.ic_fcheck3};
    if (IsOptionOn(m_c.config[32]))
        rowIcons += {&s.ic_ls_folder, &s.ic_ls_file, &s.ic_ls_music, &s.ic_ls_picture, &s.ic_ls_text};
    for (const ImageSlot *icon : std::as_const(rowIcons)) {
        const int height = icon->picture().height();
        if (height > pitch)
            m_c.add(
                picturePath(*icon), 0, Severity::Warning, "row-overlap",
                SkinCheck::tr("%1 is %n pixels high, more than the %2 pixels between rows of the %3: the rows overlap",
                              nullptr, height)
                    .arg(icon->name())
                    .arg(pitch)
                    .arg(layout),
                icon->name());
    }
}

void ScreenCheck::report()
{
    for (const Conversion &conversion : m_conversions) {
        QStringList screens = conversion.where;
        const bool onLoad = screens.removeAll(SkinCheck::tr("loading")) > 0;
        QString message = conversion.message;
        if (onLoad && screens.isEmpty())
            message = SkinCheck::tr("%1 (the skin does not load)").arg(message);
        else if (!screens.isEmpty())
            message = SkinCheck::tr("%1 (on screens %2)").arg(message, ScreenList(screens));
        if (conversion.line >= 0)
            m_c.addLine(conversion.line, Severity::Error, "conversion", message);
        else
            m_c.add(m_c.path, 0, Severity::Error, "load-failed", message);
    }

    for (const auto &entry : m_misplaced) {
        // named, not bound: a lambda cannot capture a structured binding with every compiler
        const auto &key = entry.first;
        const auto &loss = entry.second;
        // A line that only shares in what another line puts out of sight (a sum of two
        // numbers) is not told: the other one is the cause.
        const bool shares = std::any_of(m_misplaced.cbegin(), m_misplaced.cend(), [&](const auto &other) {
            if (other.first == key)
                return false;
            const auto within = [](const QStringList &part, const QStringList &whole) {
                return std::all_of(part.cbegin(), part.cend(), [&](const QString &s) { return whole.contains(s); });
            };
            return within(loss.items, other.second.items) && within(loss.screens, other.second.screens) &&
                   (other.second.items.size() > loss.items.size() || other.first < key);
        });
        if (shares)
            continue;
        const int line = key.toInt();
        m_c.add(m_c.path, line + 1, Severity::Warning, "misplaced",
                SkinCheck::tr("The value \"%1\" puts out of sight: %2 (on screens %3)")
                    .arg(QString::fromLatin1(m_c.config[line].left(80)), loss.items.join(QStringLiteral("; ")),
                         ScreenList(loss.screens)),
                loss.slot);
    }
    for (const auto &[file, loss] : m_labelsCut)
        m_c.add(file, 0, Severity::Note, "label-cut",
                SkinCheck::tr("Soft-key labels run past the soft bar's edges and are cut there: %1 (on screens %2)")
                    .arg(loss.items.join(QStringLiteral("; ")), ScreenList(loss.screens)),
                QStringLiteral("ic_softbar"));
    for (const auto &[why, loss] : m_textsLost) {
        const QString texts = loss.items.join(QStringLiteral("; "));
        const QString screens = ScreenList(loss.screens);
        if (why == QLatin1String("wide"))
            m_c.add(m_c.path, 0, Severity::Warning, "text-outside",
                    SkinCheck::tr("Texts run past the sides of the screen: %1 (on screens %2)").arg(texts, screens));
        else if (why == QLatin1String("soft bar"))
            m_c.add(m_c.files->find(m_c.folder, QStringLiteral("ic_softbar.png")), 0, Severity::Warning, "text-outside",
                    SkinCheck::tr("Texts land below the text layer, which ends where the soft bar begins: %1 (on "
                                  "screens %2)")
                        .arg(texts, screens),
                    QStringLiteral("ic_softbar"));
        else
            m_c.add(m_c.files->find(m_c.folder, QStringLiteral("ic_top.png")), 0, Severity::Warning, "text-outside",
                    SkinCheck::tr("Texts land off the screen, pushed down by the title bar's height: %1 (on screens "
                                  "%2)")
                        .arg(texts, screens),
                    QStringLiteral("ic_top"));
    }

    for (const ScreenFinding &finding : std::as_const(m_findings)) {
        const QString message = SkinCheck::tr("%1 (on screens %2)").arg(finding.message, ScreenList(finding.screens));
        if (finding.line >= 0)
            m_c.addLine(finding.line, finding.severity, finding.code, message);
        else
            m_c.add(m_c.files->find(m_c.folder, finding.slot + QStringLiteral(".png")), 0, finding.severity, finding.code,
                    message, finding.slot);
    }
}

} // namespace lsp::checking
