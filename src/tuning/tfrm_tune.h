#pragma once

#include "skin/skinpalette.h"
#include "tuning/colourbox.h"

#include <QStringList>
#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;

namespace lsp {

class Preview;
class TuningHistory;
class WindowPlacer;

// The tuning window: edits the skin's 13 colours, applied to the preview at once, and
// 12 option lines. Every choice is a step of the preview's tuning history, and the
// controls follow the lines when a step is undone or redone. Showing it fills the controls from the configuration lines
// and puts the save button in the place of the tuning button; hiding it swaps the buttons back.
class Tfrm_tune : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 264;
    static constexpr int ClientHeight = 352;

    // `sb_tune` and `sb_save` are the main window's tool buttons that take turns.
    Tfrm_tune(Preview &preview, QWidget *sb_tune, QWidget *sb_save, QWidget *parent = nullptr);
    ~Tfrm_tune() override;

    // The show step: the save button in place of the tuning button, then the colour
    // boxes and the option controls from the configuration, each line on its own. Throws
    // Error telling every line that does not convert, after filling all the others.
    void FormShow();
    // The hide step: the tuning button back. The choices are in their lines already, so
    // it writes nothing; never fails and does not redraw.
    void FormHide();

    // Each returns the messages of the lines that did not convert.
    QStringList FillColourBoxes();
    QStringList FillOptionControls();

    // True while lines differ from the file (changed here or in the positions).
    bool hasUnsavedChanges() const;
    // Ctrl+S here: the program's one save.
    QAction *saveAction() const { return m_save; }

    // Stands the window against the main window's right frame edge, its frame's top at
    // the main window's frame top and its client area as tall as the main window's, by
    // the frames as the window manager reports them, moved only as far as needed to stay
    // on the main window's screen. Called before the window is shown.
    void placeBeside(const QWidget &mainWindow);
    // Turns to the page of the control of that name, gives it the focus and frames it for
    // a moment.
    void showControl(const QString &name);

    // The colour dialog of every colour box.
    void setColourDialog(const ColourBox::ColourDialog &dialog);

    // The box of a palette entry.
    ColourBox *colourBox(SkinPalette::Entry entry) const { return m_colourBoxes.at(entry); }
    // The selected item of rg_time, -1 when none is.
    int timeItemIndex() const;

    QTabWidget *PgC = nullptr;
    QWidget *ts_options = nullptr;
    QWidget *ts_colors = nullptr;
    QWidget *ts_positions = nullptr;
    QWidget *ts_sizes = nullptr;

    QGroupBox *GroupBox14 = nullptr;
    QCheckBox *chk_centerartist = nullptr;
    QCheckBox *chk_onefield = nullptr;
    QCheckBox *chk_centersong = nullptr;
    QCheckBox *chk_centertime = nullptr;
    QCheckBox *chk_altvol = nullptr;
    QCheckBox *chk_showcounter = nullptr;
    QCheckBox *chk_centercounter = nullptr;
    QCheckBox *chk_centersoft = nullptr;
    QGroupBox *rg_time = nullptr;
    std::array<QRadioButton *, 3> rg_timeItems{};
    QCheckBox *chk_png = nullptr;
    QCheckBox *chk_smallicons = nullptr;
    QCheckBox *chk_bg = nullptr;

    ColourBox *cb_back = nullptr;
    ColourBox *cb_title = nullptr;
    ColourBox *cb_text = nullptr;
    ColourBox *cb_act = nullptr;
    ColourBox *cb_soft = nullptr;
    ColourBox *cb_softpr = nullptr;
    ColourBox *cb_pls = nullptr;
    ColourBox *cb_plsact = nullptr;
    ColourBox *cb_artist = nullptr;
    ColourBox *cb_song = nullptr;
    ColourBox *cb_time = nullptr;
    ColourBox *cb_counter = nullptr;
    ColourBox *cb_plssel = nullptr;
    std::array<QGroupBox *, 13> colourGroups{};
    QLabel *lll = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void createOptionsPage();
    void createColoursPage();
    QCheckBox *addCheckBox(QWidget *parent, const char *name, const QString &caption, const QRect &place);
    void selectTimeItem(int index);

    void chk_onefieldClick();
    void chk_showcounterClick();

    void cb_backChange(ColourValue value) { ColourChange(SkinPalette::BackColor, value); }
    void cb_textChange(ColourValue value) { ColourChange(SkinPalette::TextColor, value); }
    void cb_actChange(ColourValue value) { ColourChange(SkinPalette::ActTextColor, value); }
    void cb_softChange(ColourValue value) { ColourChange(SkinPalette::SoftColor, value); }
    void cb_softprChange(ColourValue value) { ColourChange(SkinPalette::SoftPrColor, value); }
    void cb_titleChange(ColourValue value) { ColourChange(SkinPalette::TitleColor, value); }
    void cb_plsChange(ColourValue value) { ColourChange(SkinPalette::PlsColor, value); }
    void cb_plsactChange(ColourValue value) { ColourChange(SkinPalette::PlsActColor, value); }
    void cb_plsselChange(ColourValue value) { ColourChange(SkinPalette::PlsSelColor, value); }
    void cb_artistChange(ColourValue value) { ColourChange(SkinPalette::ArtistColor, value); }
    void cb_songChange(ColourValue value) { ColourChange(SkinPalette::SongColor, value); }
    void cb_timeChange(ColourValue value) { ColourChange(SkinPalette::TimeColor, value); }
    void cb_counterChange(ColourValue value) { ColourChange(SkinPalette::CounterColor, value); }
    // The live colour change shared by the 13 boxes.
    void ColourChange(SkinPalette::Entry entry, ColourValue value);
    // A click on an option control: its line set at once, as one step.
    void optionClicked(int line, const QByteArray &bytes);
    // The controls filled again from the lines after an undo or a redo.
    void linesChanged(const QList<int> &lines);
    // A colour step undone or redone: its box shows it; with the window hidden, its line
    // takes it as the hide step would have.
    void colourChanged(SkinPalette::Entry entry);

    WindowPlacer *m_placer = nullptr;

    Preview &m_preview;
    QWidget *m_sb_tune;
    QWidget *m_sb_save;
    std::array<ColourBox *, SkinPalette::EntryCount> m_colourBoxes{};
    TuningHistory &m_history;
    // Set while the controls are filled, so that nothing they do becomes a step.
    bool m_filling = false;
    QAction *m_save = nullptr;
};

} // namespace lsp
