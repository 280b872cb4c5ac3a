/*
 * Shows the magnified picture in a scroll area with a pixel reading below it and an optional
 * positions panel beside it, all driven through one set of actions. A pixel pointed at goes
 * through inspect() to refreshReading(), which builds the text; a new composition queues the same
 * refresh, so the text follows the picture. The setters for the grid, editing and the panel also
 * bring their checkable action into step. Window sizes are worked out and saved without the panel,
 * whose width is added last. The first show settles zoom and size, and a hide writes the settings.
 */
#include "app/zoomwindow.h"

#include "app/phoneview.h"
#include "app/positionspanel.h"
#include "app/zoomview.h"
#include "editing/previewtuning.h"
#include "placement/windowplacer.h"
#include "preview/preview.h"
#include "render/displaynames.h"
#include "skin/colournotation.h"
#include "skin/lsperror.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>

namespace lsp {

namespace {

constexpr int kMargin = 6;

// `line` counts from 0 and is shown from 1. A text of up to 24 characters stays whole; a longer
// one becomes its first 23 and an ellipsis, so 24 again.
QString quotedLine(const Preview &preview, int line)
{
    QString text = QString::fromLatin1(preview.config[line]);
    if (text.size() > 24)
        text = text.left(23) + QChar(0x2026);
    // The text is filled in after the number: a percent sign with a digit in the skin's line would
    // otherwise be taken for a place marker.
    return ZoomWindow::tr("line %1 (\u201c%2\u201d)").arg(line + 1).arg(text);
}

// The picture's file as an author finds it: the name in the skin's folder, the
// program's own pictures under their `default` folder.
QString shownFile(const Preview &preview, const QString &file)
{
    // The program's folder is tried first, so a file that lies under both folders is shown
    // relative to the program's. A file under neither keeps its whole path.
    if (file.startsWith(preview.programFolder()))
        return QDir::toNativeSeparators(file.mid(preview.programFolder().size()));
    if (file.startsWith(preview.state.SkinFolder))
        return QDir::toNativeSeparators(file.mid(preview.state.SkinFolder.size()));
    return QDir::toNativeSeparators(file);
}

} // namespace

ZoomWindow::ZoomWindow(Preview &preview, ZoomSettings settings, QWidget *parent)
    : QWidget(parent, Qt::Window), m_preview(preview), m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("frm_zoom"));
    m_placer = new WindowPlacer(*this, BesideSide::RightOrLeft);
    m_view = new ZoomView(m_preview);
    m_view->installEventFilter(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setBackgroundRole(QPalette::Button);
    // The view's filter sees the pointer move, the viewport's sees wheel and leave events. A
    // filter installed later runs earlier, so this one gets Ctrl with the wheel before the scroll
    // area can scroll.
    m_scroll->viewport()->installEventFilter(this);
    // the scroll bars reach their new ends only once the window has its new size
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &ZoomWindow::applyAnchor);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ZoomWindow::applyAnchor);
    m_inspector = new QLabel(this);
    m_inspector->setWordWrap(true);
    // Without this the label's own minimum width would limit how narrow the window can become.
    m_inspector->setMinimumWidth(1);
    // The height is fixed at three lines so that a longer or shorter reading never shifts the
    // picture. It also makes height() right before the first layout, which sizeFirstTime() and
    // fitToPicture() count on.
    m_inspector->setFixedHeight(m_inspector->fontMetrics().lineSpacing() * 3 + 2);
    m_inspector->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    auto *picture = new QVBoxLayout;
    picture->setSpacing(kMargin);
    picture->addWidget(m_scroll, 1);
    picture->addWidget(m_inspector);
    layout->addLayout(picture, 1);

    m_zoomIn = addShortcutAction(tr("Zoom in"),
                                 {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_zoomOut = addShortcutAction(tr("Zoom out"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)});
    m_actualSize = addShortcutAction(tr("Actual size (1x)"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
    m_grid = addShortcutAction(tr("Pixel grid (from 4x)"), {QKeySequence(Qt::CTRL | Qt::Key_G)});
    m_grid->setCheckable(true);
    m_copy = addShortcutAction(tr("Copy colour"), {QKeySequence::Copy});
    m_close = addShortcutAction(tr("Close"), {QKeySequence(Qt::Key_Escape)});
    m_edit = addShortcutAction(tr("Edit positions"), {QKeySequence(Qt::CTRL | Qt::Key_E)});
    m_edit->setCheckable(true);
    m_panelShown = addShortcutAction(tr("Positions panel"), {QKeySequence(Qt::CTRL | Qt::Key_P)});
    m_panelShown->setCheckable(true);
    // the title's mark follows whether lines differ from the file
    TuningHistory &history = PreviewTuning::of(m_preview).history();
    // The signal reports only later changes, so the present state is taken over by hand first; the
    // Save action below is treated the same way.
    setWindowModified(history.modified());
    connect(&history, &TuningHistory::modifiedChanged, this, &QWidget::setWindowModified);
    const QList<QAction *> undo = PreviewTuning::of(m_preview).createUndoActions(this);
    addActions(undo);
    m_revert = new QAction(tr("Revert to file"), this);
    // the program's one save, which the main window carries out
    m_save = addShortcutAction(tr("Save"), {QKeySequence::Save});
    // there is something to save only while lines differ from the file
    m_save->setEnabled(history.modified());
    connect(&history, &TuningHistory::modifiedChanged, m_save, &QAction::setEnabled);
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    auto *separator2 = new QAction(this);
    separator2->setSeparator(true);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->addActions({m_zoomIn, m_zoomOut, m_actualSize, m_grid, m_copy, separator, m_edit, m_panelShown});
    m_view->addActions(undo);
    m_view->addActions({m_revert, m_save, separator2, m_close});

    // The panel shares these actions with the context menu, so they must exist by now. Indexing
    // `undo` needs createUndoActions() to return at least two actions.
    m_panel = new PositionsPanel(m_preview, {m_edit, undo[0], undo[1], m_revert, m_save}, this);
    m_panel->hide();
    layout->addWidget(m_panel);

    connect(m_zoomIn, &QAction::triggered, this, &ZoomWindow::zoomIn);
    connect(m_zoomOut, &QAction::triggered, this, &ZoomWindow::zoomOut);
    connect(m_actualSize, &QAction::triggered, this, [this] { setZoom(1); });
    connect(m_grid, &QAction::toggled, this, &ZoomWindow::setGridShown);
    connect(m_copy, &QAction::triggered, this, &ZoomWindow::copyColour);
    connect(m_close, &QAction::triggered, this, &QWidget::close);
    connect(m_edit, &QAction::toggled, this, &ZoomWindow::setEditing);
    connect(m_panelShown, &QAction::toggled, this, &ZoomWindow::setPanelShown);
    connect(m_revert, &QAction::triggered, this, &ZoomWindow::revertToFile);
    connect(m_view, &ZoomView::selectionChanged, this, &ZoomWindow::refreshReading);
    connect(m_view, &ZoomView::pointed, this, &ZoomWindow::inspect);
    connect(m_view, &ZoomView::colourCopyClicked, this, [this](QPoint pixel) {
        inspect(pixel);
        copyColour();
    });
    // the reading follows the compositions, once each time the events are done
    connect(&m_preview, &Preview::stackChanged, this, [this] {
        // Several compositions in one run of events lead to one refresh: the first sets the flag
        // and queues the call, the others return here until refreshReading() clears it.
        if (m_refreshPending)
            return;
        m_refreshPending = true;
        QTimer::singleShot(0, this, &ZoomWindow::refreshReading);
    });

    const ZoomSettings::Values saved = m_settings.read();
    // setChecked() emits toggled only on a change, so the view is also told directly on the next
    // line.
    m_grid->setChecked(saved.grid);
    m_view->setGridShown(saved.grid);
    // The zoom goes straight to the view, since setZoom() would also resize a window that has no
    // place yet. A saved zoom of 0 or less means that none is remembered: 1 stands in until
    // sizeFirstTime() picks one.
    m_view->setZoom(saved.zoom > 0 ? saved.zoom : 1);
    zoomChanged();
    inspect(std::nullopt);
}

QAction *ZoomWindow::addShortcutAction(const QString &text, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(text, this);
    action->setShortcuts(keys);
    // Together with addAction() on the window, this lets the keys work whichever child of the
    // window has the focus, the panel's fields included.
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    return action;
}

int ZoomWindow::zoom() const
{
    return m_view->zoom();
}

void ZoomWindow::setZoom(int zoom)
{
    // A step past either end is clamped to the present zoom and returns below, so zooming in at
    // the largest zoom does not resize the window either.
    zoom = std::clamp(zoom, 1, MaxZoom);
    if (zoom == m_view->zoom())
        return;
    m_view->setZoom(zoom);
    zoomChanged();
    fitToPicture();
}

void ZoomWindow::zoomChanged()
{
    const int zoom = m_view->zoom();
    // the mark of changes not saved comes last
    setWindowTitle(tr("Zoom %1x").arg(zoom) + QStringLiteral(" \u2014 LSPreview[*]"));
    m_zoomIn->setEnabled(zoom < MaxZoom);
    m_zoomOut->setEnabled(zoom > 1);
    // Only the action is disabled below that zoom. Its check mark stays, so a grid switched on at
    // 5x is still chosen after a visit to 2x, and is saved as chosen.
    m_grid->setEnabled(zoom >= ZoomView::GridFromZoom);
}

void ZoomWindow::setGridShown(bool shown)
{
    // setChecked() emits toggled, which calls this method again; that inner call finds the states
    // equal and goes on to the view, so the recursion ends after one level. The setters for
    // editing and the panel work the same way.
    if (m_grid->isChecked() != shown)
        m_grid->setChecked(shown);
    m_view->setGridShown(shown);
}

void ZoomWindow::setEditing(bool editing)
{
    if (m_edit->isChecked() != editing)
        m_edit->setChecked(editing);
    m_view->setEditing(editing);
    // The arrow keys that move the selected element reach the view only while it has the focus.
    if (editing)
        m_view->setFocus(Qt::OtherFocusReason);
    refreshReading();
}

void ZoomWindow::setPanelShown(bool shown)
{
    if (m_panelShown->isChecked() != shown)
        m_panelShown->setChecked(shown);
    // Returns when the panel is already as asked. isHidden() tells the panel's own state, whereas
    // isVisible() would be false for a shown panel as long as the window itself is not on the
    // screen.
    if (m_panel->isHidden() != shown)
        return;
    // the window grows by the panel's width rather than taking it from the picture; before
    // the first opening, that sizes the window with the panel
    const QSize withoutPanel = size() - QSize(panelWidth(), 0);
    m_panel->setVisible(shown);
    // The size without the panel was taken before the switch, because panelWidth() changes with
    // it. With a panel width of 206, a window 394 wide grows to 600, and hiding the panel leads
    // back to 394.
    if (m_sized)
        resizeWithin(withoutPanel);
}

int ZoomWindow::panelWidth() const
{
    // The size hint is known before the panel has ever been laid out, unlike its width. The margin
    // is the layout's spacing between picture and panel.
    return m_panel->isHidden() ? 0 : m_panel->sizeHint().width() + kMargin;
}

void ZoomWindow::revertToFile()
{
    try {
        PreviewTuning::of(m_preview).revertToFile();
    } catch (const Error &error) {
        // The message stands in the inspector line only until the next refresh replaces it.
        m_inspector->setText(error.message());
    }
}

void ZoomWindow::inspect(std::optional<QPoint> pixel)
{
    m_pointed = pixel;
    // The note about a copied colour belongs to the pixel it was copied from, so pointing anywhere
    // again drops it.
    m_copied.clear();
    refreshReading();
}

void ZoomWindow::refreshReading()
{
    m_refreshPending = false;
    // The bounds are tested at each refresh because a composition may have changed the screen's
    // size since the pixel was pointed at. Dropping the reading also makes copyColour() do
    // nothing.
    if (!m_pointed || !QRect(QPoint(0, 0), m_preview.screenRect().size()).contains(*m_pointed)) {
        m_reading.reset();
        m_inspector->setText(tr("Point at a pixel to read it; Ctrl+C or a click with Ctrl copies its colour."));
        return;
    }
    // The pointed pixel counts from the screen area's corner, the reading from the window's: with
    // the area at (10, 20), pixel (3, 4) is read at (13, 24).
    m_reading = ReadPixel(m_preview.stack, m_preview.screenRect().topLeft() + *m_pointed,
                          PhoneView::backgroundColour().rgb(), PhoneView::frameColour().rgb());
    QString text = describe(*m_reading, m_preview);
    // while positions are edited the line names the element under the pointer first
    if (m_view->editing()) {
        if (const std::optional<MovableElement> element = m_view->elementAt(*m_pointed)) {
            QStringList lines;
            for (const ElementBinding &binding : element->bindings) {
                const QString line = quotedLine(m_preview, binding.line);
                // Several bindings of an element can share one configuration line, which is then
                // named once.
                if (!lines.contains(line))
                    lines << line;
            }
            text = tr("%1, %2").arg(element->name, lines.join(QStringLiteral(", "))) + QStringLiteral("; ") + text;
        }
    }
    if (!m_copied.isEmpty())
        text += QStringLiteral("  ") + tr("Copied %1.").arg(m_copied);
    m_inspector->setText(text);
}

void ZoomWindow::copyColour()
{
    if (!m_reading)
        return;
    // The colour is that of the last reading. The copied text is kept apart from it, so the note
    // still names what is on the clipboard if a composition changes the pixel afterwards.
    m_copied = QString::fromLatin1(ColourToConfigText(FromQColor(QColor::fromRgb(m_reading->colour))));
    QGuiApplication::clipboard()->setText(m_copied);
    refreshReading();
}

QString ZoomWindow::describe(const PixelReading &reading, const Preview &preview)
{
    const QColor colour = QColor::fromRgb(reading.colour);
    QStringList parts;
    parts << tr("x %1, y %2").arg(reading.point.x()).arg(reading.point.y());
    parts << QString::fromLatin1(ColourToConfigText(FromQColor(colour))) + QStringLiteral("  ") +
                 colour.name(QColor::HexRgb).toUpper();
    // Three cases: no slot means that no picture covers the pixel, a slot without a file leaves
    // the file name out, and otherwise the file is named too.
    if (!reading.slot) {
        parts << tr("window background");
    } else if (reading.file.isEmpty()) {
        parts << tr("%1 at %2, %3")
                     .arg(DisplayNames::ofSlot(reading.slot->name()))
                     .arg(reading.inPicture.x())
                     .arg(reading.inPicture.y());
    } else {
        parts << tr("%1 from %2 at %3, %4")
                     .arg(DisplayNames::ofSlot(reading.slot->name()), shownFile(preview, reading.file))
                     .arg(reading.inPicture.x())
                     .arg(reading.inPicture.y());
    }
    if (reading.text) {
        const TextPlacement &text = *reading.text;
        QString said = tr("text \u201c%1\u201d").arg(text.text);
        if (text.placingLines.isEmpty()) {
            said += QStringLiteral(", ") + tr("at a fixed place");
        } else {
            QStringList lines;
            for (const int line : text.placingLines)
                lines << quotedLine(preview, line);
            said += QStringLiteral(", ") + tr("placed by %1").arg(lines.join(QStringLiteral(", ")));
        }
        // A negative line means that no configuration line sets the colour, and the part is left
        // out.
        if (text.colourLine >= 0)
            said += QStringLiteral(", ") + tr("colour from %1").arg(quotedLine(preview, text.colourLine));
        parts << said;
    }
    return parts.join(QStringLiteral("; "));
}

int ZoomWindow::fittingZoom(QSize screen, QSize extra, QSize available, qreal ratio)
{
    // Tries the zooms from the largest down and stops at 2; 1 is returned untested, so the window
    // may still be too large then.
    for (int zoom = MaxZoom; zoom > 1; --zoom) {
        const int block = PhoneView::devicePixelsPerPixel(zoom * ratio);
        // Blocks are whole device pixels while the room is in logical ones. With blocks of 4 at a
        // ratio of 1.5, a screen 240 wide takes 240 * 4 / 1.5 = 640. Rounding up keeps a fraction
        // from being cut off.
        const QSize shown(static_cast<int>(std::ceil(screen.width() * block / ratio)),
                          static_cast<int>(std::ceil(screen.height() * block / ratio)));
        const QSize needed = shown + extra;
        if (needed.width() <= available.width() && needed.height() <= available.height())
            return zoom;
    }
    return 1;
}

void ZoomWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // the window system's own show after a minimised main window is restored is no opening
    if (event->spontaneous())
        return;
    if (!m_sized) {
        // on a screen of another scale the same zoom takes another number of device pixels
        if (QWindow *window = windowHandle())
            connect(window, &QWindow::screenChanged, this, [this] { m_view->setZoom(m_view->zoom()); });
        sizeFirstTime();
    }
    if (const QWidget *main = parentWidget())
        m_placer->placeOnOpening(*main);
}

void ZoomWindow::sizeFirstTime()
{
    m_sized = true;
    const ZoomSettings::Values saved = m_settings.read();
    const QWidget *main = parentWidget();
    if (saved.zoom <= 0) {
        const QScreen *shownOn = main ? WindowPlacer::screenOf(*main) : screen();
        const QSize room = m_placer->room(main);
        // Across there are two outer margins; down there are three, as one more separates the
        // picture from the inspector.
        const QSize extra(2 * kMargin + panelWidth(), 3 * kMargin + m_inspector->height());
        const int zoom = shownOn && room.isValid()
                             ? fittingZoom(m_preview.screenRect().size(), extra, room, shownOn->devicePixelRatio())
                             : 1;
        m_view->setZoom(zoom);
        zoomChanged();
    }
    // The saved size excludes the panel, as resizeWithin() expects. Without one, the window is
    // fitted to the zoom just settled.
    if (saved.size.isValid())
        resizeWithin(saved.size);
    else
        fitToPicture();
}

void ZoomWindow::fitToPicture()
{
    const QSize picture = m_view->sizeHint();
    // wide enough for the inspector's lines at the small zooms
    const int inspector = m_inspector->fontMetrics().averageCharWidth() * 40;
    QSize wanted(std::max(picture.width(), inspector) + 2 * kMargin,
                 picture.height() + 3 * kMargin + m_inspector->height());
    // where one way does not fit, its scroll bar takes no room from the other way
    const QSize room = m_placer->room(parentWidget()) - QSize(panelWidth(), 0);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    // Too tall a picture gets a vertical bar, which needs width, and the widened size is what the
    // next test sees. With a bar of 17 and room for 410 by 800, a wish of 400 by 900 becomes 417
    // wide, so a horizontal bar is allowed for as well.
    if (room.isValid() && wanted.height() > room.height())
        wanted.rwidth() += bar;
    if (room.isValid() && wanted.width() > room.width())
        wanted.rheight() += bar;
    resizeWithin(wanted);
}

void ZoomWindow::resizeWithin(QSize withoutPanel)
{
    m_placer->resize(withoutPanel + QSize(panelWidth(), 0), parentWidget());
}

void ZoomWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    saveSettings();
}

void ZoomWindow::saveSettings() const
{
    // The panel's width is taken off because resizeWithin() adds it again; otherwise the window
    // would grow at each opening with the panel shown.
    m_settings.write({m_view->zoom(), size() - QSize(panelWidth(), 0), m_grid->isChecked()});
}

void ZoomWindow::zoomAbout(int steps, QPointF pointer)
{
    const int zoom = std::clamp(m_view->zoom() + steps, 1, MaxZoom);
    if (zoom == m_view->zoom())
        return;
    // Logical pixels per skin pixel at the old zoom, which must be read before setZoom(). With 4
    // of them, a pointer at 42 in the view is over skin pixel 10.5.
    const qreal scale = m_view->block() / m_view->devicePixelRatioF();
    const QPointF pixel = m_view->mapFromGlobal(pointer) / scale;
    // The view takes the pointer as being over it, so a place outside the visible part is not
    // passed on.
    if (m_scroll->viewport()->rect().contains(m_scroll->viewport()->mapFromGlobal(pointer).toPoint()))
        m_view->setPointer(pointer);
    // the window keeps its size and place, so that the picture moves under the pointer only
    // by the zoom
    m_view->setZoom(zoom);
    zoomChanged();
    // Applied at once, and again from rangeChanged, since the scroll bars may not yet reach as far
    // as the new zoom needs.
    m_anchor = Anchor{pixel, pointer};
    applyAnchor();
}

void ZoomWindow::applyAnchor()
{
    if (!m_anchor)
        return;
    const qreal scale = m_view->block() / m_view->devicePixelRatioF();
    // The scroll value is the pixel's new place in the view less the pointer's place in the
    // viewport: pixel 10.5 at 5 per pixel lies at 52.5, and with the pointer at 30.5 the bar goes
    // to 22. Values beyond its range are clamped by the bar.
    const QPointF offset = m_anchor->pixel * scale - m_scroll->viewport()->mapFromGlobal(m_anchor->pointer);
    m_scroll->horizontalScrollBar()->setValue(qRound(offset.x()));
    m_scroll->verticalScrollBar()->setValue(qRound(offset.y()));
}

bool ZoomWindow::eventFilter(QObject *watched, QEvent *event)
{
    // the pixel kept under the pointer is let go when the pointer moves
    if (watched == m_view && (event->type() == QEvent::MouseMove || event->type() == QEvent::Leave))
        m_anchor.reset();
    if (watched == m_scroll->viewport() && event->type() == QEvent::Leave) {
        m_anchor.reset();
        m_view->setPointer(std::nullopt);
    }
    // the wheel with Ctrl zooms about the pixel under the pointer wherever the pointer is
    // over the picture's area; without Ctrl it scrolls
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // Only the sign counts, so a fast turn still zooms by one step per event. A purely
            // sideways turn zooms by nothing but is consumed too, so Ctrl with the wheel never
            // scrolls.
            const int steps = wheel->angleDelta().y();
            if (steps != 0)
                zoomAbout(steps > 0 ? 1 : -1, wheel->globalPosition());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lsp
