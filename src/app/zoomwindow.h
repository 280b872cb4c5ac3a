#pragma once

#include "app/zoomsettings.h"
#include "render/pixelreading.h"

#include <QWidget>

#include <optional>

class QAction;
class QLabel;
class QScrollArea;

namespace lsp {

class Preview;
class PositionsPanel;
class WindowPlacer;
class ZoomView;

// The zoom window: the phone's screen area at a whole-number zoom from 1x to 8x, with
// the pixel inspector's line under it. It opens beside the main window, at the largest
// zoom that fits the main window's screen, and remembers its zoom, size and grid in its
// own settings file. It is also the author's workbench: the positions panel beside the
// picture and the editing of positions on it, every change a step of the preview's
// tuning history.
class ZoomWindow : public QWidget {
    Q_OBJECT
public:
    ZoomWindow(Preview &preview, ZoomSettings settings, QWidget *parent = nullptr);

    ZoomView *view() const { return m_view; }
    QLabel *inspector() const { return m_inspector; }
    QAction *gridAction() const { return m_grid; }
    QAction *editAction() const { return m_edit; }
    QAction *panelAction() const { return m_panelShown; }
    QAction *revertAction() const { return m_revert; }
    // Ctrl+S, the menu's and the panel's Save: connected to the program's one save.
    QAction *saveAction() const { return m_save; }
    PositionsPanel *positionsPanel() const { return m_panel; }

    void setEditing(bool editing);
    void setPanelShown(bool shown);
    // Every line back to the bytes of the skin's file, as one step.
    void revertToFile();

    int zoom() const;
    void setZoom(int zoom);
    void zoomIn() { setZoom(zoom() + 1); }
    void zoomOut() { setZoom(zoom() - 1); }
    // Zooms by `steps` in a window that keeps its size, the skin pixel under the global
    // point `pointer` kept under it as far as the scroll bars reach.
    void zoomAbout(int steps, QPointF pointer);
    void setGridShown(bool shown);

    // Reads the skin pixel at `pixel` (from the screen area's top-left corner) into the
    // inspector line; nullopt clears it.
    void inspect(std::optional<QPoint> pixel);
    // Copies the colour of the pixel last read, in the skin's notation, to the clipboard.
    void copyColour();

    // The inspector line of a reading.
    static QString describe(const PixelReading &reading, const Preview &preview);

    // The largest zoom at which a window showing a screen area of `screen` pixels and
    // `extra` logical pixels around it fits `available` at a device pixel ratio.
    static int fittingZoom(QSize screen, QSize extra, QSize available, qreal ratio);

    void saveSettings() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAction *addShortcutAction(const QString &text, const QList<QKeySequence> &keys);
    void zoomChanged();
    // The size and zoom of the first opening: as remembered, or the largest zoom that fits.
    void sizeFirstTime();
    // The window as large as the picture needs, within the screen.
    void fitToPicture();
    // The window `withoutPanel` large, plus the panel when it is shown, within the screen.
    void resizeWithin(QSize withoutPanel);
    // What the positions panel adds to the window's width while it is shown.
    int panelWidth() const;
    void applyAnchor();
    void refreshReading();

    Preview &m_preview;
    ZoomSettings m_settings;
    ZoomView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_inspector = nullptr;
    QAction *m_zoomIn = nullptr;
    QAction *m_zoomOut = nullptr;
    QAction *m_actualSize = nullptr;
    QAction *m_grid = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_close = nullptr;
    QAction *m_edit = nullptr;
    QAction *m_panelShown = nullptr;
    QAction *m_revert = nullptr;
    QAction *m_save = nullptr;
    PositionsPanel *m_panel = nullptr;
    WindowPlacer *m_placer = nullptr;
    // The skin pixel (in fractions of a pixel) to keep under the global point of the
    // pointer after a zoom with the wheel, until the pointer moves.
    struct Anchor {
        QPointF pixel;
        QPointF pointer;
    };
    std::optional<Anchor> m_anchor;
    std::optional<QPoint> m_pointed;
    std::optional<PixelReading> m_reading;
    QString m_copied;
    bool m_sized = false;
    bool m_refreshPending = false;
};

} // namespace lsp
