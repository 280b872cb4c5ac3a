/*
 * Shows the options and colours held in a skin's configuration lines and turns the user's choices
 * into steps of the tuning history. A fill reads the lines into the controls while m_filling is
 * set, which keeps it from writing steps of its own. A click or a chosen colour goes to m_history,
 * whose signals come back through linesChanged and colourChanged to refresh the controls. Lines
 * are addressed by number, and the same option numbers stand in the click connections, in the fill
 * and in the filter of linesChanged, so the three must be changed together.
 */
#include "tuning/tfrm_tune.h"

#include "editing/previewtuning.h"
#include "placement/windowplacer.h"
#include "preview/preview.h"
#include "skin/convert.h"
#include "skin/lsperror.h"
#include "tuning/controlflash.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace lsp {

namespace {

QWidget *AddPage(QTabWidget *tabs, const char *name, const QString &caption)
{
    auto *page = new QWidget(tabs);
    // The object names given by these helpers are what showControl searches by, so renaming one
    // breaks the callers that ask for it.
    page->setObjectName(QLatin1StringView(name));
    tabs->addTab(page, caption);
    return page;
}

QLabel *AddLabel(QWidget *parent, const char *name, const QString &text, QPoint place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1StringView(name));
    label->move(place);
    // No layout manages the label, so it must be sized to its text by hand.
    label->adjustSize();
    return label;
}

QGroupBox *AddGroupBox(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *group = new QGroupBox(caption, parent);
    group->setObjectName(QLatin1StringView(name));
    group->setGeometry(place);
    return group;
}

} // namespace

// The two buttons belong to the caller and are swapped as this window is shown and hidden. The
// pages are made before the controls that stand on them, and the history is connected after the
// controls exist, because its handlers reach straight into them.
Tfrm_tune::Tfrm_tune(Preview &preview, QWidget *sb_tune, QWidget *sb_save, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_preview(preview), m_sb_tune(sb_tune), m_sb_save(sb_save), m_history(PreviewTuning::of(preview).history())
{
    setObjectName(QStringLiteral("frm_tune"));
    m_placer = new WindowPlacer(*this, BesideSide::Right);
    // Qt replaces the "[*]" with an asterisk while the window is marked as modified, and shows
    // nothing there otherwise.
    setWindowTitle(QStringLiteral("Настройка скина") + QStringLiteral("[*]"));
    setFixedSize(ClientWidth, ClientHeight);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);

    // Group captions sit on the frame line and the four tabs fit the window's width,
    // so that the controls stand where their places say.
    setStyleSheet(QStringLiteral("QWidget { font-family: 'Liberation Sans'; font-size: 11px; }"
                                 "QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
                                 "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0 2px; }"
                                 "QTabBar::tab { padding: 3px 6px; }"));
    PgC = new QTabWidget(this);
    PgC->setObjectName(QStringLiteral("PgC"));
    PgC->setUsesScrollButtons(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PgC);

    ts_options = AddPage(PgC, "ts_options", QStringLiteral("Параметры"));
    ts_colors = AddPage(PgC, "ts_colors", QStringLiteral("Цвета"));
    ts_positions = AddPage(PgC, "ts_positions", QStringLiteral("Позиции"));
    ts_sizes = AddPage(PgC, "ts_sizes", QStringLiteral("Размеры"));
    PgC->setCurrentIndex(0);

    createOptionsPage();
    createColoursPage();
    Label1 = AddLabel(ts_positions, "Label1", QStringLiteral("В разработке..."), QPoint(85, 155));
    Label2 = AddLabel(ts_sizes, "Label2", QStringLiteral("В разработке..."), QPoint(85, 155));

    // Both signals may arrive while the window is hidden. Their handlers then do nothing, as
    // FormShow fills the controls from the lines at the next showing.
    connect(&m_history, &TuningHistory::linesChanged, this, &Tfrm_tune::linesChanged);
    connect(&m_history, &TuningHistory::colourChanged, this, &Tfrm_tune::colourChanged);
    addActions(PreviewTuning::of(preview).createUndoActions(this));

    // A skin loaded while the window is shown is shown in it at once.
    m_preview.setTuningRefresh([this] {
        if (isVisible())
            FormShow();
    });
    // The title's mark follows whether lines differ from the file.
    setWindowModified(m_history.modified());
    connect(&m_history, &TuningHistory::modifiedChanged, this, &QWidget::setWindowModified);

    m_save = new QAction(tr("Save"), this);
    m_save->setShortcut(QKeySequence::Save);
    m_save->setShortcutContext(Qt::WindowShortcut);
    addAction(m_save);
    // there is something to save only while lines differ from the file
    m_save->setEnabled(m_history.modified());
    connect(&m_history, &TuningHistory::modifiedChanged, m_save, &QAction::setEnabled);
}

Tfrm_tune::~Tfrm_tune()
{
    // The refresh callback captured this window, so it is taken back before the window is gone; a
    // skin loaded later would otherwise call into a destroyed object.
    m_preview.setTuningRefresh({});
}

QCheckBox *Tfrm_tune::addCheckBox(QWidget *parent, const char *name, const QString &caption, const QRect &place)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1StringView(name));
    box->setGeometry(place);
    return box;
}

// Places are relative to the parent: the boxes in a group count from the group's corner, the last
// three from the page's. The connections at the end separate two kinds of change: toggled drives
// which boxes are enabled, clicked writes lines.
void Tfrm_tune::createOptionsPage()
{
    GroupBox14 = AddGroupBox(ts_options, "GroupBox14", QStringLiteral("Надписи"), QRect(10, 0, 236, 176));
    chk_centerartist = addCheckBox(GroupBox14, "chk_centerartist", QStringLiteral("Центрировать поле \"Артист\""),
                                   QRect(5, 15, 216, 17));
    chk_onefield = addCheckBox(GroupBox14, "chk_onefield", QStringLiteral("Текст \"Артист\" и \"Песня\" в одном поле"),
                               QRect(5, 35, 226, 17));
    chk_centersong = addCheckBox(GroupBox14, "chk_centersong", QStringLiteral("Центрировать поле \"Песня\""),
                                 QRect(10, 50, 216, 17));
    chk_centertime = addCheckBox(GroupBox14, "chk_centertime", QStringLiteral("Центрировать поле \"Время/Громкость\""),
                                 QRect(5, 70, 226, 17));
    chk_altvol = addCheckBox(GroupBox14, "chk_altvol", QStringLiteral("Выводить информацию в поле \"Артист\""),
                             QRect(5, 85, 226, 17));
    chk_showcounter = addCheckBox(GroupBox14, "chk_showcounter", QStringLiteral("Отображать поле \"Счетчик\""),
                                  QRect(5, 105, 201, 17));
    chk_centercounter = addCheckBox(GroupBox14, "chk_centercounter", QStringLiteral("Центрировать поле \"Счетчик\""),
                                    QRect(10, 120, 176, 17));
    chk_centersoft = addCheckBox(GroupBox14, "chk_centersoft", QStringLiteral("Центрировать надписи на кнопках"),
                                 QRect(5, 155, 206, 17));

    rg_time = AddGroupBox(ts_options, "rg_time", QStringLiteral("Отображение времени"), QRect(10, 175, 236, 81));
    const QString items[] = {QStringLiteral("ПРОШЛО (мм:сс)/ОСТАЛОСЬ (мм:сс)"), QStringLiteral("ПРОШЛО (мм:сс)"),
                             QStringLiteral("ОСТАЛОСЬ (мм:сс)")};
    // The object names count from 1 and the array from 0, so rg_time_1 is item 0. The items stand
    // 20 pixels apart, at heights 17, 37 and 57.
    for (int i = 0; i < 3; ++i) {
        auto *item = new QRadioButton(items[i], rg_time);
        item->setObjectName(QStringLiteral("rg_time_%1").arg(i + 1));
        item->setGeometry(8, 17 + i * 20, 220, 17);
        rg_timeItems.at(static_cast<std::size_t>(i)) = item;
    }

    chk_png =
        addCheckBox(ts_options, "chk_png", QStringLiteral("Иконки png в фоновом режиме"), QRect(15, 260, 216, 17));
    chk_smallicons =
        addCheckBox(ts_options, "chk_smallicons", QStringLiteral("Иконки в списке"), QRect(15, 275, 116, 17));
    chk_bg = addCheckBox(ts_options, "chk_bg", QStringLiteral("Фоновая картинка (ic_bg.png)"), QRect(15, 290, 181, 17));

    // The rules run on every change of state, whether the user clicked or the fill set it.
    connect(chk_onefield, &QCheckBox::toggled, this, &Tfrm_tune::chk_onefieldClick);
    connect(chk_showcounter, &QCheckBox::toggled, this, &Tfrm_tune::chk_showcounterClick);

    // Only the user's clicks become steps; a fill sets the controls without a click.
    const std::pair<QCheckBox *, int> boxes[] = {
        {chk_smallicons, 32}, {chk_png, 31},         {chk_centersoft, 30},   {chk_altvol, 26},
        {chk_onefield, 18},   {chk_showcounter, 23}, {chk_bg, 19},           {chk_centercounter, 17},
        {chk_centertime, 16}, {chk_centersong, 15},  {chk_centerartist, 14},
    };
    for (const auto &[box, line] : boxes) {
        connect(box, &QCheckBox::clicked, this, [this, line](bool checked) {
            optionClicked(line, checked ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
        });
    }
    for (std::size_t i = 0; i < rg_timeItems.size(); ++i) {
        connect(rg_timeItems.at(i), &QRadioButton::clicked, this,
                [this, i] { optionClicked(22, QByteArray::number(static_cast<int>(i) + 1)); });
    }
}

void Tfrm_tune::createColoursPage()
{
    // One row describes a colour box and the group around it: the member that receives the box,
    // its place, its palette entry and the slot for a choice. Member pointers let one loop fill
    // the separately named members.
    struct ColourPlace {
        ColourBox *Tfrm_tune::*box;
        const char *boxName;
        int width;
        const char *groupName;
        QPoint groupPlace;
        const char *caption;
        SkinPalette::Entry entry;
        void (Tfrm_tune::*change)(ColourValue);
    };
    static const ColourPlace places[] = {
        {&Tfrm_tune::cb_back,
         "cb_back",
         101,
         "GroupBox1",
         {5, 10},
         "Фон",
         SkinPalette::BackColor,
         &Tfrm_tune::cb_backChange},
        {&Tfrm_tune::cb_title,
         "cb_title",
         96,
         "GroupBox5",
         {130, 10},
         "Заголовок",
         SkinPalette::TitleColor,
         &Tfrm_tune::cb_titleChange},
        {&Tfrm_tune::cb_text,
         "cb_text",
         96,
         "GroupBox2",
         {5, 55},
         "Текст",
         SkinPalette::TextColor,
         &Tfrm_tune::cb_textChange},
        {&Tfrm_tune::cb_act,
         "cb_act",
         101,
         "GroupBox3",
         {130, 55},
         "Выделенный текст",
         SkinPalette::ActTextColor,
         &Tfrm_tune::cb_actChange},
        {&Tfrm_tune::cb_soft,
         "cb_soft",
         96,
         "GroupBox9",
         {5, 100},
         "Кнопка",
         SkinPalette::SoftColor,
         &Tfrm_tune::cb_softChange},
        {&Tfrm_tune::cb_softpr,
         "cb_softpr",
         101,
         "GroupBox4",
         {130, 100},
         "Нажатая кнопка",
         SkinPalette::SoftPrColor,
         &Tfrm_tune::cb_softprChange},
        {&Tfrm_tune::cb_pls,
         "cb_pls",
         101,
         "GroupBox6",
         {5, 145},
         "Плейлист",
         SkinPalette::PlsColor,
         &Tfrm_tune::cb_plsChange},
        {&Tfrm_tune::cb_plsact,
         "cb_plsact",
         96,
         "GroupBox7",
         {130, 145},
         "Выделен. плейлист",
         SkinPalette::PlsActColor,
         &Tfrm_tune::cb_plsactChange},
        {&Tfrm_tune::cb_artist,
         "cb_artist",
         101,
         "GroupBox8",
         {5, 190},
         "\"Артист\"",
         SkinPalette::ArtistColor,
         &Tfrm_tune::cb_artistChange},
        {&Tfrm_tune::cb_song,
         "cb_song",
         96,
         "GroupBox10",
         {130, 190},
         "\"Песня\"",
         SkinPalette::SongColor,
         &Tfrm_tune::cb_songChange},
        {&Tfrm_tune::cb_time,
         "cb_time",
         96,
         "GroupBox11",
         {5, 235},
         "\"Время/громкость\"",
         SkinPalette::TimeColor,
         &Tfrm_tune::cb_timeChange},
        {&Tfrm_tune::cb_counter,
         "cb_counter",
         96,
         "GroupBox12",
         {130, 235},
         "\"Счетчик песен\"",
         SkinPalette::CounterColor,
         &Tfrm_tune::cb_counterChange},
        {&Tfrm_tune::cb_plssel,
         "cb_plssel",
         96,
         "GroupBox13",
         {5, 280},
         "Пометка",
         SkinPalette::PlsSelColor,
         &Tfrm_tune::cb_plsselChange},
    };
    std::size_t groupIndex = 0;
    for (const ColourPlace &place : places) {
        QGroupBox *group = AddGroupBox(ts_colors, place.groupName, QString::fromUtf8(place.caption),
                                       QRect(place.groupPlace, QSize(121, 41)));
        // Groups are stored in the table's order, while the boxes below are stored by palette
        // entry. The two arrays therefore cannot be walked with a shared index.
        colourGroups.at(groupIndex++) = group;
        auto *box = new ColourBox(group);
        box->setObjectName(QLatin1StringView(place.boxName));
        box->setGeometry(10, 15, place.width, 22);
        this->*place.box = box;
        // The fills look a box up by its palette entry, so an entry that a fill visits needs a row
        // in the table, and no two rows may share an entry.
        m_colourBoxes.at(place.entry) = box;
        connect(box, &ColourBox::colourChosen, this, place.change);
    }
    // Starts empty and is given its text by ColourChange.
    lll = AddLabel(ts_colors, "lll", QString(), QPoint(140, 295));
}

// Replaces the dialog of the boxes that exist now, so it has to be called after the colours page
// is built.
void Tfrm_tune::setColourDialog(const ColourBox::ColourDialog &dialog)
{
    for (ColourBox *box : m_colourBoxes)
        box->setColourDialog(dialog);
}

void Tfrm_tune::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window system's own show after a minimised main window is restored is no
    // showing by the user.
    if (!event->spontaneous())
        FormShow();
}

void Tfrm_tune::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Mirrors showEvent: a hide that comes from the window system leaves the two buttons as they
    // are, since the window will come back without FormShow being run.
    if (!event->spontaneous())
        FormHide();
}

void Tfrm_tune::placeBeside(const QWidget &mainWindow)
{
    // The height is settled before the placer runs, so that it works with the window's final size.
    // This replaces the fixed height set in the constructor and leaves the fixed width alone.
    setFixedHeight(mainWindow.height());
    m_placer->placeBeside(mainWindow);
}

// Also runs for a window already on screen, through the refresh callback, so it must bear being
// repeated. The buttons are swapped before the fill, which leaves them right even when the fill
// ends in an error.
void Tfrm_tune::FormShow()
{
    m_sb_save->show();
    m_sb_tune->hide();
    m_filling = true;
    // Clears the flag on the throwing way out too; left set, it would make the window ignore the
    // user's later choices without a word.
    const auto filled = qScopeGuard([this] { m_filling = false; });
    // Every line is converted on its own: one that does not convert leaves its control as
    // the phone shows it and the others filled; what failed is told once at the end.
    const QStringList failures = FillColourBoxes() + FillOptionControls();
    // Thrown only after both fills have finished, with one line of text for each failure.
    if (!failures.isEmpty())
        throw Error(failures.join(QLatin1Char('\n')));
}

void Tfrm_tune::FormHide()
{
    // Every colour and option chosen here went into its line when it was chosen, so the
    // hide step writes nothing more: a line the author did not set keeps its bytes.
    m_sb_save->hide();
    m_sb_tune->show();
}

// Returns the messages of the lines that failed instead of throwing, so that one bad line does not
// keep the remaining boxes from being set. ColourBox::setColour sends no signal, hence no steps
// arise here.
QStringList Tfrm_tune::FillColourBoxes()
{
    // From the lines, not from the palette: a line that does not convert shows the colour
    // in effect on the phone.
    QStringList failures;
    for (const SkinPalette::Entry entry : SkinPalette::ParseOrder) {
        try {
            colourBox(entry)->setColour(ConfigTextToColour(m_preview.config[SkinPalette::LineOfEntry[entry]]));
        } catch (const Error &e) {
            // The palette still has a colour for the entry, so the box does not keep one from the
            // skin shown before.
            colourBox(entry)->setColour(m_preview.palette[entry]);
            failures << e.message();
        }
    }
    return failures;
}

// Sets the check marks and the enabled states, in an order that matters: setChecked can fire
// toggled, whose slots set enabled states by the check mark, and the lines after it then settle
// those states by the text. Like the colour fill, it collects failures and goes on.
QStringList Tfrm_tune::FillOptionControls()
{
    const SkinConfig &config = m_preview.config;
    QStringList failures;
    // A line that does not convert counts as false, so its box is cleared and the message kept for
    // the caller.
    const auto B = [&config, &failures](int line) {
        try {
            return StrToBool(config[line]);
        } catch (const Error &e) {
            failures << e.message();
            return false;
        }
    };

    chk_smallicons->setChecked(B(32));
    chk_png->setChecked(B(31));
    chk_centersoft->setChecked(B(30));
    chk_altvol->setChecked(B(26));

    chk_onefield->setChecked(B(18));
    // The information box follows the one-field box also when the fill left that box as
    // it was; the song box is enabled by the line's exact text, as the skins expect.
    chk_altvol->setEnabled(chk_onefield->isChecked());
    chk_centersong->setEnabled(config[18] != "true");

    chk_showcounter->setChecked(B(23));
    chk_centercounter->setEnabled(config[23] != "false");

    chk_bg->setChecked(B(19));
    chk_centercounter->setChecked(B(17));
    chk_centertime->setChecked(B(16));
    chk_centersong->setChecked(B(15));
    chk_centerartist->setChecked(B(14));

    // Stays -1, meaning no item chosen, when the line is no number.
    int item = -1;
    try {
        // "1" gives item 0 and "3" gives item 2; "0" gives -1 and so no item, and "7" is held to
        // 2, the last one. The subtraction is done in 64 bits so that the lowest int cannot
        // overflow before the clamp.
        item = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{StrToInt(config[22])} - 1, -1, 2));
    } catch (const Error &e) {
        failures << e.message();
    }
    selectTimeItem(item);
    return failures;
}

bool Tfrm_tune::hasUnsavedChanges() const
{
    return m_history.modified();
}

// Returns the index from 0 of the checked item, or -1 when none is, which is the state
// selectTimeItem(-1) leaves.
int Tfrm_tune::timeItemIndex() const
{
    for (std::size_t i = 0; i < rg_timeItems.size(); ++i) {
        if (rg_timeItems.at(i)->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

void Tfrm_tune::selectTimeItem(int index)
{
    // Visits the items one by one and sets both states, so the old choice is cleared along with
    // the new one being made. An index that matches no item, such as -1, clears the whole group.
    for (std::size_t i = 0; i < rg_timeItems.size(); ++i) {
        QRadioButton *item = rg_timeItems.at(i);
        // Radio buttons refuse to be cleared while they exclude each other.
        item->setAutoExclusive(false);
        item->setChecked(static_cast<int>(i) == index);
        item->setAutoExclusive(true);
    }
}

// Centring the song has a use only with separate fields, and the information option only with a
// single one, so the two boxes are enabled in opposition. FillOptionControls applies the same rule
// but reads the line's text for the song box.
void Tfrm_tune::chk_onefieldClick()
{
    chk_centersong->setEnabled(!chk_onefield->isChecked());
    chk_altvol->setEnabled(chk_onefield->isChecked());
}

void Tfrm_tune::chk_showcounterClick()
{
    chk_centercounter->setEnabled(chk_showcounter->isChecked());
}

void Tfrm_tune::ColourChange(SkinPalette::Entry entry, ColourValue value)
{
    // The text is updated ahead of the m_filling test, so the label follows the value even when no
    // step is to be made.
    lll->setText(ColourToPlatformText(value));
    lll->adjustSize();
    if (m_filling)
        return;
    // The phone shows the colour at once, as one step on its line.
    m_history.setColour(entry, value, tr("Colour"));
}

// Stores the bytes as given, so they must already be in the form the configuration line uses.
// During a fill the call is dropped.
void Tfrm_tune::optionClicked(int line, const QByteArray &bytes)
{
    if (!m_filling)
        m_history.setLine(line, bytes, tr("Option"));
}

// Refreshes a single box from the palette, so a change of one colour need not refill the page. The
// flag marks the update as a fill, as elsewhere.
void Tfrm_tune::colourChanged(SkinPalette::Entry entry)
{
    if (!isVisible())
        return;
    m_filling = true;
    colourBox(entry)->setColour(m_preview.palette[entry]);
    m_filling = false;
}

void Tfrm_tune::linesChanged(const QList<int> &lines)
{
    // A fill in progress will set the controls itself, and starting a second one inside it would
    // clear m_filling too early, when the inner guard runs.
    if (m_filling || !isVisible())
        return;
    // Has to name the lines that FillOptionControls reads, plus those of the palette entries. A
    // line missing here would leave its control stale after a change from elsewhere.
    const auto shownHere = [](int line) {
        return (line >= 14 && line <= 19) || line == 22 || line == 23 || line == 26 || line == 30 || line == 31 ||
               line == 32 ||
               std::find(SkinPalette::LineOfEntry.cbegin(), SkinPalette::LineOfEntry.cend(), line) !=
                   SkinPalette::LineOfEntry.cend();
    };
    // One shown line among those changed is enough for a refill: a list of 14 and any other line
    // passes because of the 14.
    if (std::none_of(lines.cbegin(), lines.cend(), shownHere))
        return;
    m_filling = true;
    const auto filled = qScopeGuard([this] { m_filling = false; });
    // The boxes show the colours in effect; an option line put back that does not convert
    // is told when the window is shown again.
    for (const SkinPalette::Entry entry : SkinPalette::ParseOrder)
        colourBox(entry)->setColour(m_preview.palette[entry]);
    FillOptionControls();
}

// Brings the user to a control by its object name; a name that nothing here bears is ignored,
// leaving page and focus as they were.
void Tfrm_tune::showControl(const QString &name)
{
    auto *control = findChild<QWidget *>(name);
    if (!control)
        return;
    // Controls sit inside groups on the pages, so the page is found by ancestry rather than by
    // direct parent. It is turned to first, because a widget on a page not shown cannot take the
    // focus at once.
    for (int page = 0; page < PgC->count(); ++page) {
        if (PgC->widget(page)->isAncestorOf(control))
            PgC->setCurrentIndex(page);
    }
    // A group of choices takes the focus on its chosen item, or its first.
    QWidget *focus = control;
    if (control == rg_time) {
        focus = rg_timeItems.front();
        for (QRadioButton *item : rg_timeItems) {
            if (item->isChecked())
                focus = item;
        }
    }
    activateWindow();
    focus->setFocus(Qt::OtherFocusReason);
    // The frame goes around the control that was asked for: for the time choices this is the whole
    // group, though the focus is on one item in it.
    ControlFlash::Flash(control);
}

} // namespace lsp
