#include "check/screencheck.h"

#include "check/skincheck.h"
#include "render/picturelayer.h"
#include "skin/convert.h"
#include "skin/linesplit.h"
#include "skin/lsperror.h"
#include "skin/skinfiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace lsp::checking {

using Severity = Problem::Severity;

ScreenCheck::ScreenCheck(CheckContext &context) : m_c(context), m_preview(context.programFolder, m_dialogs)
{
    m_preview.setSkinFilePath(context.path);
}

template <typename Step> bool ScreenCheck::runThrough(const QString &where, Step &&step)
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
    return runThrough(SkinCheck::tr("loading"), [this] { m_preview.LoadConfiguredSkin(); });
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
    for (const QString &screen :
         {Screen::Background, Screen::Browser, Screen::PlayerMin, Screen::PlayerMax, Screen::Options}) {
        m_preview.config = m_c.config;
        if (!runThrough(screen, [&] { composeScreen(screen); }))
            continue;
        screenPictures(screen);
        screenTexts(screen);
    }
    m_preview.config = m_c.config;
    // The probe colours of the texts must not stay on the last screen; every other screen
    // was composed afresh from the lines.
    try {
        m_preview.ComposePictureLayer();
    } catch (const Error &) {
    }
}

void ScreenCheck::screenPictures(const QString &screen)
{
    const PictureStack &s = m_preview.stack;
    const QRect screenRect = m_preview.screenRect();
    for (const ImageSlot *slot : s.order()) {
        if (!slot->visible() || !slot->name().startsWith(QLatin1String("ic_")) || slot == &s.ic_bg ||
            slot->picture().isNull())
            continue;
        const QRect drawn = slot->drawnRect();
        if (!drawn.isEmpty() && !screenRect.contains(drawn)) {
            const QRect inside = drawn.intersected(screenRect);
            const int outside = drawn.width() * drawn.height() - inside.width() * inside.height();
            screenFinding(QStringLiteral("cut ") + slot->name(), screen,
                          {Severity::Warning,
                           "picture-cut",
                           slot->name(),
                           -1,
                           SkinCheck::tr("%1 is cut at the screen's edge: %2 of its pixels lie outside the %3x%4 "
                                         "screen")
                               .arg(slot->name())
                               .arg(outside)
                               .arg(screenRect.width())
                               .arg(screenRect.height() + s.p_top.height()),
                           {}});
        }
        // A bar fixed larger than its picture leaves a gap that shows what lies beneath;
        // keyed pictures (the selection bar) are see-through anyway.
        const QSize picture = slot->picture().size();
        if (!slot->keyed() && (slot->width() > picture.width() || slot->height() > picture.height())) {
            screenFinding(QStringLiteral("uncovered ") + slot->name(), screen,
                          {Severity::Warning,
                           "bar-size",
                           slot->name(),
                           -1,
                           SkinCheck::tr("%1 stands %2x%3 pixels large but its picture is %4x%5: the rest shows "
                                         "what lies beneath")
                               .arg(slot->name())
                               .arg(slot->width())
                               .arg(slot->height())
                               .arg(picture.width())
                               .arg(picture.height()),
                           {}});
        }
    }
}

void ScreenCheck::screenTexts(const QString &screen)
{
    PictureStack &s = m_preview.stack;
    const SkinPalette palette = m_preview.palette;
    const QRect screenRect = m_preview.screenRect();

    // What lies under the texts: the screen without the text layer, and the soft bar's
    // own picture before its labels.
    const bool layerShown = s.txt_layer.visible();
    s.txt_layer.hide();
    const QImage beneath = RenderRect(s, screenRect, Qt::black, Qt::black).convertToFormat(QImage::Format_RGB32);
    s.txt_layer.setVisible(layerShown);
    const QImage bar = m_preview.readPicture(m_preview.skinFile(QStringLiteral("ic_softbar.png")))
                           .convertToFormat(QImage::Format_RGB32);
    const QPoint layerAt = s.txt_layer.rect().topLeft() - screenRect.topLeft();

    // The same screen once more with a colour of its own for every entry, so that each
    // text pixel tells which colour line drew it.
    SkinPalette probe;
    for (int entry = 0; entry < SkinPalette::EntryCount; ++entry)
        probe.colours[std::size_t(entry)] = ColourValue(0x102030u + 0x0b0b0bu * ColourValue(entry));
    m_preview.palette = probe;
    try {
        m_preview.ComposePictureLayer();
    } catch (const Error &) {
    }
    m_preview.palette = palette;

    QHash<QRgb, int> entryOfProbe;
    for (int entry = 0; entry < SkinPalette::EntryCount; ++entry)
        entryOfProbe.insert(ToQColor(probe.colours[std::size_t(entry)]).rgb(), entry);

    struct Count {
        int pixels = 0;
        int hidden = 0;
    };
    std::array<Count, SkinPalette::EntryCount> counts{};
    const QRgb backProbe = ToQColor(probe.colours[std::size_t(SkinPalette::BackColor)]).rgb();
    const auto tally = [&](const QImage &drawn, const QImage &under, const QPoint &offset) {
        const QImage image = drawn.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // most of the layer is its background
                if (row[x] == backProbe)
                    continue;
                const auto found = entryOfProbe.constFind(row[x]);
                if (found == entryOfProbe.cend() || *found == SkinPalette::BackColor)
                    continue;
                const QPoint at(x + offset.x(), y + offset.y());
                if (!under.rect().contains(at))
                    continue;
                Count &count = counts[std::size_t(*found)];
                ++count.pixels;
                const QRgb real = ToQColor(palette[SkinPalette::Entry(*found)]).rgb();
                if (real == ToQColor(palette[SkinPalette::BackColor]).rgb() || under.pixel(at) == real)
                    ++count.hidden;
            }
        }
    };
    tally(s.txt_layer.picture(), beneath, layerAt);
    if (s.ic_softbar.visible())
        tally(s.ic_softbar.picture(), bar, QPoint(0, 0));

    // A colour line that does not convert holds a stand-in colour here: nothing to say.
    const auto failed = [this](int line) {
        return std::any_of(m_conversions.cbegin(), m_conversions.cend(),
                           [line](const Conversion &c) { return c.line == line; });
    };
    for (int entry = 0; entry < SkinPalette::EntryCount; ++entry) {
        const Count &count = counts[std::size_t(entry)];
        const int line = SkinPalette::LineOfEntry[std::size_t(entry)];
        if (count.pixels == 0 || count.hidden < count.pixels || failed(line) ||
            failed(SkinPalette::LineOfEntry[SkinPalette::BackColor]))
            continue;
        const QRgb colour = ToQColor(palette[SkinPalette::Entry(entry)]).rgb();
        const QString why =
            colour == ToQColor(palette[SkinPalette::BackColor]).rgb()
                ? SkinCheck::tr("it is the background colour of line 1, which the text layer leaves out")
                : SkinCheck::tr("it is drawn on its own colour %1").arg(ColourText(colour));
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
    const QString barPath = SkinFilePath(m_c.folder, QStringLiteral("ic_softbar.png"));
    const int barWidth = s.ic_softbar.picture().width();
    if (barWidth > 0) {
        m_c.add(barPath, 0, Severity::Note, "layout",
                SkinCheck::tr("The soft bar is %1 pixels wide: the skin shows in the %2").arg(barWidth).arg(layout),
                QStringLiteral("ic_softbar"));
        if (barWidth != W)
            m_c.add(barPath, 0, Severity::Warning, "bar-size",
                    SkinCheck::tr("The soft bar is %1 pixels wide, the screen of the %2 is %3")
                        .arg(barWidth)
                        .arg(layout)
                        .arg(W),
                    QStringLiteral("ic_softbar"));
    } else {
        m_c.add(softBar, 0, Severity::Note, "layout",
                SkinCheck::tr("Without a soft bar picture the skin shows in the %1").arg(layout),
                QStringLiteral("ic_softbar"));
    }

    const auto picturePath = [this](const ImageSlot &slot) {
        return SkinFilePath(m_c.folder, slot.name() + QStringLiteral(".png"));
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
            m_c.add(picturePath(s.ic_bg), 0, Severity::Note, "background-size",
                    SkinCheck::tr("The background is %1x%2, larger than the %3x%4 screen area of the %5: it is cut")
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
                    SkinCheck::tr("%1 is %2 pixels wide, narrower than the %3 pixels of the %4")
                        .arg(bar->name())
                        .arg(width)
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
                SkinCheck::tr("%1 is %2 pixels high, more than the %3 pixels between rows of the %4: the rows overlap")
                    .arg(icon->name())
                    .arg(height)
                    .arg(pitch)
                    .arg(layout),
                icon->name());
    }
    // The notify bar's fields: x and width from the screen's left edge.
    for (int line = 5; line <= 8; ++line) {
        try {
            const FieldParts parts = SplitField(m_c.config[line]);
            const int x = StrToInt(parts.x);
            const int w = StrToInt(parts.w);
            const int y = StrToInt(parts.y);
            if (x < 0 || w < 0 || y < 0 || qint64(x) + w > W)
                m_c.addLine(line, Severity::Warning, "field-outside",
                            SkinCheck::tr("The field from x %1, %2 wide, at y %3 lies outside the %4 pixels of the %5")
                                .arg(x)
                                .arg(w)
                                .arg(y)
                                .arg(W)
                                .arg(layout));
        } catch (const Error &) {
        }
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

    for (const ScreenFinding &finding : std::as_const(m_findings)) {
        const QString message = SkinCheck::tr("%1 (on screens %2)").arg(finding.message, ScreenList(finding.screens));
        if (finding.line >= 0)
            m_c.addLine(finding.line, finding.severity, finding.code, message);
        else
            m_c.add(SkinFilePath(m_c.folder, finding.slot + QStringLiteral(".png")), 0, finding.severity, finding.code,
                    message, finding.slot);
    }
}

} // namespace lsp::checking
