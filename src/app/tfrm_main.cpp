/*
 * Runs the main window's life from start to close and routes its commands. FormCreate takes the
 * command-line skin before the window is shown; the first show event then centres the window and
 * loads a skin, and the close event asks about unsaved changes before the last skin is remembered.
 * Every save, from whichever window, passes through saveSkin to writeSkin, which also tells the
 * reloader about the write. The preview holds the skin and its state, and the reloader's and
 * tuning history's signals keep the status bar, menu entries and title in step with it.
 */
#include "app/tfrm_main.h"

#include "app/filetyperegistrar.h"
#include "app/keypictures.h"
#include "app/phonekeyboard.h"
#include "app/phonekeybutton.h"
#include "app/phoneview.h"
#include "app/positionspanel.h"
#include "app/problemswindow.h"
#include "app/statusmark.h"
#include "app/storyboarddialog.h"
#include "app/tfrm_about.h"
#include "app/toolicons.h"
#include "app/zoomview.h"
#include "app/zoomwindow.h"
#include "check/checkreport.h"
#include "check/skincheck.h"
#include "editing/movableelements.h"
#include "editing/previewtuning.h"
#include "pack/skinpack.h"
#include "preview/preview.h"
#include "render/screenshot.h"
#include "render/tbitmapplus.h"
#include "sheets/recordingdialogs.h"
#include "sheets/screentour.h"
#include "sheets/storyboard.h"
#include "skin/atomicwrite.h"
#include "skin/lsperror.h"
#include "skin/skinpathalias.h"
#include "skin/skinsaver.h"
#include "skin/userdialogs.h"
#include "tuning/tfrm_tune.h"
#include "watch/skinreloader.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QUndoStack>

#include <cstdio>
#include <optional>

namespace lsp {

// The window flags are listed one by one so that minimise and close are offered and maximise is
// not, which suits the fixed size. The order of creation matters further down: the status widgets
// exist before showStatus is connected, and the reloader before createPhoneMenu, which reads its
// state.
Tfrm_main::Tfrm_main(Preview &preview, SettingsFile settings, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_preview(preview), m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("frm_main"));
    setWindowTitle(QStringLiteral("LSPreview"));
    setWindowIcon(MakeProgramIcon());
    setFixedSize(ClientWidth, ClientHeight);
    QFont font(QStringLiteral("Liberation Sans"));
    // Should the family not be installed, the hint makes Qt pick another sans serif face. The size
    // is in pixels, not points, so that the text keeps its proportion to the fixed layout at any
    // screen resolution setting.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);

    // The phone lies at the bottom of the window; the tool buttons stand over it.
    phone = new PhoneView(m_preview, this);
    phone->setGeometry(0, 0, ClientWidth, ClientHeight);

    upkey = new PhoneKeyButton(QStringLiteral("upkey"), QRect(80, 275, 26, 21), DrawKeyPicture(KeyPicture::Up), this);
    downkey =
        new PhoneKeyButton(QStringLiteral("downkey"), QRect(80, 320, 26, 20), DrawKeyPicture(KeyPicture::Down), this);
    redkey =
        new PhoneKeyButton(QStringLiteral("redkey"), QRect(140, 295, 40, 30), DrawKeyPicture(KeyPicture::Red), this);
    greenkey =
        new PhoneKeyButton(QStringLiteral("greenkey"), QRect(5, 295, 40, 30), DrawKeyPicture(KeyPicture::Green), this);
    leftkey =
        new PhoneKeyButton(QStringLiteral("leftkey"), QRect(55, 295, 20, 26), DrawKeyPicture(KeyPicture::Left), this);
    rightkey = new PhoneKeyButton(QStringLiteral("rightkey"), QRect(110, 295, 20, 26),
                                  DrawKeyPicture(KeyPicture::Right), this);
    centerkey = new PhoneKeyButton(QStringLiteral("centerkey"), QRect(85, 300, 16, 16),
                                   DrawKeyPicture(KeyPicture::Centre), this);
    m_keyboard = new PhoneKeyboard(m_preview, {upkey, downkey, leftkey, rightkey, centerkey, redkey}, this);

    sb_open =
        addToolButton(QStringLiteral("sb_open"), 5, QStringLiteral("Открыть файл..."), MakeToolIcon(ToolIcon::Open));
    sb_sshot = addToolButton(QStringLiteral("sb_sshot"), 40, QStringLiteral("Сохранить скриншот"),
                             MakeToolIcon(ToolIcon::Screenshot));
    sb_tune = addToolButton(QStringLiteral("sb_tune"), 80, QStringLiteral("Редактирование параметров"),
                            MakeToolIcon(ToolIcon::Tune));
    // Stands at the same place as sb_tune, x = 80, so the two must not be visible together;
    // tuningChanged swaps them.
    sb_save = addToolButton(QStringLiteral("sb_save"), 80, QStringLiteral("Сохранить"), MakeToolIcon(ToolIcon::Save));
    sb_save->hide();
    SpeedButton6 = addToolButton(QStringLiteral("SpeedButton6"), 120, QStringLiteral("О программе"),
                                 MakeToolIcon(ToolIcon::About));
    SpeedButton5 = addToolButton(QStringLiteral("SpeedButton5"), 155, QStringLiteral("Закрыть программу"),
                                 MakeToolIcon(ToolIcon::Close));

    // This is a plain QWidget, which has no layout for a status bar, so it is placed by hand: 344
    // + 19 = 363, the bottom edge of the client area.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, 344, ClientWidth, 19);
    m_statusPanel = new QLabel(StatusBar1);
    StatusBar1->addWidget(m_statusPanel, 1);
    // In the panel's place while a reload has failed; with none the bar is as it ever was.
    m_reloadMark = new StatusMark(StatusBar1);
    m_reloadMark->setObjectName(QStringLiteral("reloadMark"));
    m_reloadMark->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    StatusBar1->addWidget(m_reloadMark, 1);
    m_reloadMark->hide();

    connect(sb_open, &QToolButton::clicked, this, &Tfrm_main::sb_openClick);
    connect(sb_sshot, &QToolButton::clicked, this, &Tfrm_main::sb_sshotClick);
    connect(upkey, &PhoneKeyButton::mouseUp, this, &Tfrm_main::upkeyMouseUp);
    connect(downkey, &PhoneKeyButton::mouseUp, this, &Tfrm_main::downkeyMouseUp);
    connect(redkey, &PhoneKeyButton::mouseUp, this, &Tfrm_main::redkeyMouseUp);
    connect(SpeedButton5, &QToolButton::clicked, this, &Tfrm_main::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &Tfrm_main::SpeedButton6Click);
    connect(sb_tune, &QToolButton::clicked, this, &Tfrm_main::sb_tuneClick);
    connect(sb_save, &QToolButton::clicked, this, &Tfrm_main::sb_saveClick);
    connect(&m_preview, &Preview::statusChanged, this, &Tfrm_main::showStatus);

    m_reloader = new SkinReloader(m_preview, this);
    // The reloader gets a function rather than a text, so that it learns the places unsaved at the
    // moment it asks.
    m_reloader->setUnsavedTuning([this] { return PreviewTuning::of(m_preview).unsavedPlaces(); });
    connect(m_reloader, &SkinReloader::reloaded, this, &Tfrm_main::forgetPresses);
    connect(m_reloader, &SkinReloader::failureChanged, this, &Tfrm_main::showReloadFailure);
    m_problems = new ProblemsWindow(m_preview, *phone, this);
    connect(m_problems, &ProblemsWindow::configLineActivated, this, &Tfrm_main::showTuningControl);
    connect(m_problems, &ProblemsWindow::positionLineActivated, this, &Tfrm_main::showPositionLine);
    connect(m_reloader, &SkinReloader::reloaded, m_problems, &ProblemsWindow::filesChanged);
    connect(m_reloadMark, &StatusMark::clicked, this, &Tfrm_main::showReloadProblem);
    createPhoneMenu();
}

// Needs m_reloader, whose watching state and slots it uses. The entries are plain actions of the
// phone widget: with the ActionsContextMenu policy Qt builds the menu from them, so adding an
// action to the phone is enough to list it there.
void Tfrm_main::createPhoneMenu()
{
    // Every entry of the phone's context menu is added here, in menu order; the window's
    // shortcuts are the entries' own.
    phone->setContextMenuPolicy(Qt::ActionsContextMenu);

    // Starts hidden and without text; showReloadFailure fills it in and shows it while there is a
    // failure to tell.
    act_reloadFailure = phone->addAction(QString());
    act_reloadFailure->setObjectName(QStringLiteral("act_reloadFailure"));
    act_reloadFailure->setVisible(false);
    connect(act_reloadFailure, &QAction::triggered, this, &Tfrm_main::showReloadProblem);

    act_reload = phone->addAction(tr("Reload"), QKeySequence(Qt::Key_F5));
    act_reload->setObjectName(QStringLiteral("act_reload"));
    // from every window of the program, the tuning window's too
    act_reload->setShortcutContext(Qt::ApplicationShortcut);
    connect(act_reload, &QAction::triggered, m_reloader, &SkinReloader::reloadByHand);

    act_reloadOnChange = phone->addAction(tr("Reload on change"));
    act_reloadOnChange->setObjectName(QStringLiteral("act_reloadOnChange"));
    act_reloadOnChange->setCheckable(true);
    // Set before the signal is connected, so that taking over the reloader's state does not call
    // setWatching back.
    act_reloadOnChange->setChecked(m_reloader->isWatching());
    connect(act_reloadOnChange, &QAction::toggled, m_reloader, &SkinReloader::setWatching);

    act_problems = phone->addAction(tr("Problems..."), QKeySequence(Qt::Key_F8));
    act_problems->setObjectName(QStringLiteral("act_problems"));
    // from every window of the program, as Reload
    act_problems->setShortcutContext(Qt::ApplicationShortcut);
    connect(act_problems, &QAction::triggered, this, &Tfrm_main::showProblems);
    act_zoom = phone->addAction(tr("Zoom"));
    act_zoom->setObjectName(QStringLiteral("act_zoom"));
    // On many keyboards plus is the shifted equals key; the second shortcut makes Ctrl with that
    // key work without Shift.
    act_zoom->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(act_zoom, &QAction::triggered, this, &Tfrm_main::showZoomWindow);
    act_storyboard = phone->addAction(Storyboard::SaveCommandText());
    act_storyboard->setObjectName(QStringLiteral("act_storyboard"));
    connect(act_storyboard, &QAction::triggered, this, &Tfrm_main::saveStoryboard);
    act_exportArchive = phone->addAction(tr("Export skin archive..."));
    act_exportArchive->setObjectName(QStringLiteral("act_exportArchive"));
    connect(act_exportArchive, &QAction::triggered, this, &Tfrm_main::exportArchive);

    act_editPositions = phone->addAction(tr("Edit positions"), QKeySequence(Qt::CTRL | Qt::Key_E));
    act_editPositions->setObjectName(QStringLiteral("act_editPositions"));
    connect(act_editPositions, &QAction::triggered, this, &Tfrm_main::editPositions);

    // Undo and redo of every tuning change, here as in the tuning and zoom windows.
    PreviewTuning &tuning = PreviewTuning::of(m_preview);
    // Added to the window and not to the phone, so their shortcuts work here without the actions
    // appearing in the context menu.
    addActions(tuning.createUndoActions(this));
    connect(&tuning.history(), &TuningHistory::modifiedChanged, this, &Tfrm_main::tuningChanged);

    act_save = new QAction(tr("Save"), this);
    act_save->setObjectName(QStringLiteral("act_save"));
    act_save->setShortcut(QKeySequence::Save);
    // Unlike F5 and F8 this shortcut acts only in a window that holds the action. The save actions
    // obtained from the tuning and zoom windows are connected to the same saveSkin.
    act_save->setShortcutContext(Qt::WindowShortcut);
    addAction(act_save);
    connect(act_save, &QAction::triggered, this, &Tfrm_main::saveSkin);
    // there is something to save only while lines differ from the file; the tool bar's
    // save button saves whenever it is shown
    act_save->setEnabled(false);
    connect(&tuning.history(), &TuningHistory::modifiedChanged, act_save, &QAction::setEnabled);
}

// Null is allowed and leaves the tuning commands without effect. Each call connects the save
// action anew, so a given window is to be set only once, or one trigger would save twice.
void Tfrm_main::setTuneWindow(Tfrm_tune *tune)
{
    m_tune = tune;
    if (m_tune)
        connect(m_tune->saveAction(), &QAction::triggered, this, &Tfrm_main::saveSkin);
}

void Tfrm_main::editPositions()
{
    // the panel first, so that a window opened here is sized and placed with it
    createdZoomWindow()->setPanelShown(true);
    showZoomWindow();
    m_zoom->setEditing(true);
}

// The title's mark follows the history in every case, but the two buttons are left alone while the
// tuning window is shown. With that window closed, the first changed line gives modified = true:
// the title reads "LSPreview 0.97*" and the save button replaces the tuning button. When the
// history is no longer modified, both go back.
void Tfrm_main::tuningChanged()
{
    const bool modified = PreviewTuning::of(m_preview).history().modified();
    setWindowModified(modified);
    if (m_tune && m_tune->isVisible())
        return;
    sb_save->setVisible(modified);
    sb_tune->setVisible(!modified);
}

// Creates the window without showing it, so that callers can prepare it first. The zoom settings
// are handed over here, once, so setZoomSettings has to be called before the first use.
ZoomWindow *Tfrm_main::createdZoomWindow()
{
    if (!m_zoom) {
        m_zoom = new ZoomWindow(m_preview, m_zoomSettings, this);
        connect(m_zoom->saveAction(), &QAction::triggered, this, &Tfrm_main::saveSkin);
    }
    return m_zoom;
}

// Showing a window that is already open does nothing, so it is also raised and activated in case
// it lies behind another.
void Tfrm_main::showZoomWindow()
{
    createdZoomWindow();
    m_zoom->show();
    m_zoom->raise();
    m_zoom->activateWindow();
}

// Shared by the menu entry and the status bar's tool tip. Without a failure the text would end
// after the colon, so showReloadFailure hides the entry and showStatus leaves the line out.
QString Tfrm_main::reloadFailureLine() const
{
    return tr("Reload failed: %1").arg(m_reloader->failure());
}

// Runs when a failure appears and also when it goes away: an empty text hides the menu entry, and
// lastGoodShown decides whether the mark or the normal panel fills the status bar. One of the two
// is shown, never both.
void Tfrm_main::showReloadFailure()
{
    const ReloadFailure &failure = m_reloader->lastFailure();
    act_reloadFailure->setText(reloadFailureLine());
    act_reloadFailure->setVisible(!failure.text.isEmpty());
    // the files as they are now, not as the phone shows them
    if (failure.lastGoodShown)
        m_problems->filesChanged();

    QString place = QFileInfo(failure.file).fileName();
    if (failure.line > 0)
        place += QLatin1Char(':') + QString::number(failure.line);
    // the place first, so that a narrow bar cuts only the words
    m_reloadMark->setText(tr("%1 \u00b7 last good version").arg(place));
    m_reloadMark->setVisible(failure.lastGoodShown);
    m_statusPanel->setVisible(!failure.lastGoodShown);
    // The tool tips quote the failure, so they are rebuilt even though the preview's own status
    // has not changed.
    showStatus();
}

// Serves both the menu entry and a click on the mark. A failure without a file has no row to
// select, so the window just opens.
void Tfrm_main::showReloadProblem()
{
    showProblems();
    const ReloadFailure &failure = m_reloader->lastFailure();
    if (!failure.file.isEmpty())
        m_problems->selectProblemAt(failure.file, failure.line);
}

// A key or screen press begun before a reload must not be finished on the newly loaded skin. The
// zoom window has a view of its own, but only once it has been created.
void Tfrm_main::forgetPresses()
{
    phone->forgetPress();
    m_keyboard->forgetPress();
    if (m_zoom)
        m_zoom->view()->forgetPress();
}

void Tfrm_main::showProblems()
{
    m_problems->show();
    m_problems->raise();
    m_problems->activateWindow();
}

// sb_tuneClick is a toggle, so it is called only while the window is hidden; calling it on an open
// window would close it. Without a tuning window the request is dropped.
void Tfrm_main::showTuningControl(int line)
{
    if (!m_tune)
        return;
    if (!m_tune->isVisible())
        sb_tuneClick();
    m_tune->raise();
    m_tune->showControl(SkinCheck::TuningControlOfLine(line));
}

void Tfrm_main::showPositionLine(int line)
{
    // Must come first: it creates the zoom window if needed, and the lines below use m_zoom
    // without testing it.
    editPositions();
    if (const std::optional<MovableElement> element = ElementOfLine(m_preview, line))
        m_zoom->view()->selectLine(element->line);
    // The panel gets the line asked for, while the view was given the line of the element found. A
    // line that belongs to no movable element is therefore still shown in the panel, with the
    // view's selection untouched.
    m_zoom->positionsPanel()->showLine(line);
}

// All buttons share one row, 31 pixels square from y = 5, so only the left edge varies. The
// rightmost starts at 155 and ends at 186, just within the width of 187.
QToolButton *Tfrm_main::addToolButton(const QString &name, int left, const QString &toolTip, const QIcon &icon)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setGeometry(left, 5, 31, 31);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setToolTip(toolTip);
    // A click leaves the keyboard focus where it was, so the button does not start taking key
    // strokes.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// To be called before the window is first shown, because FormShow reads the path set here. An
// empty argument clears the path, which FormShow takes as leave to use the remembered skin.
void Tfrm_main::FormCreate(const QString &firstArgument)
{
    RegisterFileType(QStringLiteral("lss"), QCoreApplication::applicationFilePath());
    if (!firstArgument.isEmpty())
        m_preview.setSkinFilePath(firstArgument);
    else
        m_preview.state.SkinFilePath.clear();
    m_preview.state.LargeLayout = true;
}

void Tfrm_main::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events also arrive when the window is restored or shown again; the centring and the
    // first load must happen once.
    if (m_shown)
        return;
    m_shown = true;
    // The window's own rectangle starts at 0,0, so its centre is half its size. In an available
    // area of 1920 by 1040 from 0,0 the centres are 959,519 and 93,181, and the window moves to
    // 866,338.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

// The skin comes from the first source that has one: the command line, then the settings, then the
// open command. The title is extended in place, so a second run would add the version twice;
// showEvent's guard prevents that.
void Tfrm_main::FormShow()
{
    if (m_preview.state.SkinFilePath.isEmpty()) {
        if (const std::optional<QString> remembered = m_settings.readLastSkin())
            m_preview.setSkinFilePath(*remembered);
    }
    // the mark of changes not saved comes after the version
    setWindowTitle(windowTitle() + QLatin1Char(' ') + VersionText + QStringLiteral("[*]"));
    if (!m_preview.state.SkinFilePath.isEmpty())
        m_preview.LoadSkin();
    else
        m_preview.sb_openClick();
}

// An ignored event keeps the window open. Once a close has gone through, m_destroyed is set and a
// further close event does not ask again.
void Tfrm_main::closeEvent(QCloseEvent *event)
{
    if (!m_destroyed && !confirmClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    FormDestroy();
}

// No unsaved places means no question. For Save the answer is writeSkin's own result, so a save
// that fails or is cancelled keeps the window open and the changes are not lost. It calls
// writeSkin and not saveSkin, since the user has just confirmed.
bool Tfrm_main::confirmClose()
{
    const QString places = PreviewTuning::of(m_preview).unsavedPlaces();
    if (places.isEmpty())
        return true;
    const QString question = tr("The changes of %1 are not saved in %2. Save them before closing?")
                                 .arg(places, QDir::toNativeSeparators(m_preview.skinAddress()));
    switch (m_preview.dialogs().askToSave(question)) {
    case UserDialogs::SaveChoice::Save:
        return writeSkin(true);
    case UserDialogs::SaveChoice::Discard:
        return true;
    case UserDialogs::SaveChoice::Cancel:
        break;
    }
    return false;
}

void Tfrm_main::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    if (m_zoom && m_zoom->isVisible())
        m_zoom->saveSettings();
    // For a skin read from an archive the address names the archive, while SkinFilePath points at
    // the unpacked copy, so the address is what the next start needs.
    m_settings.writeLastSkin(m_preview.skinAddress());
}

void Tfrm_main::sb_openClick()
{
    m_preview.sb_openClick();
}

void Tfrm_main::SpeedButton5Click()
{
    // Goes through closeEvent, so this button asks about unsaved changes just as the title bar's
    // does.
    close();
}

void Tfrm_main::sb_tuneClick()
{
    if (!m_tune)
        return;
    if (m_tune->isVisible()) {
        m_tune->hide();
        return;
    }
    // Placed before it is shown, so that it does not appear elsewhere first and then jump.
    m_tune->placeBeside(*this);
    m_tune->show();
}

void Tfrm_main::sb_saveClick()
{
    saveSkin();
}

// Asks at most one question before writing. An ordinary skin gets the confirmation here; an
// archived one skips it, because writeSkin goes on to unpackArchive, which asks for the folder.
bool Tfrm_main::saveSkin()
{
    if (!m_preview.hasSkin())
        return false;
    // the question of unpacking is the confirmation
    if (m_preview.archive())
        return writeSkin(false);
    if (!m_preview.dialogs().confirm(QStringLiteral("Сохранить изменения в текущем скине?")))
        return false;
    return writeSkin(false);
}

bool Tfrm_main::writeSkin(bool closing)
{
    // The hide step of a shown tuning window runs as the save's first step; the window
    // itself stays open.
    if (m_tune && m_tune->isVisible())
        m_tune->FormHide();
    if (m_preview.archive() && !unpackArchive())
        return false;
    // Read only after a possible unpacking, so that the note to the reloader and the messages name
    // the file the skin has by then.
    const QString path = m_preview.state.SkinFilePath;
    // RunReported tells only whether the call succeeded, so the lambda passes the kind of result
    // out through this variable. A failure and a missing file thus stay apart: the first has been
    // shown already, the second is dealt with below.
    SaveResult result = SaveResult::NoFile;
    // a failure is shown here, so that a close that waits for the save can stay
    const bool written = RunReported(m_preview.dialogs(),
                                     [&] { result = PreviewTuning::of(m_preview).saveToFile(m_preview.dialogs()); });
    if (!written)
        return false;
    if (result == SaveResult::NoFile) {
        // A skin file gone since the load ends the save without a word; a close waiting for
        // the save says why the window stays.
        if (closing)
            m_preview.dialogs().showError(
                tr("%1 no longer exists: nothing was saved.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // the program's own save is no change to reload
    m_reloader->noteOwnWrite(path);
    // Comes after the note to the reloader: a dialog can run its own event loop, in which the
    // change on disk might be noticed before it was known to be ours.
    m_preview.dialogs().showMessage(SavedMessage(result, path));
    return true;
}

// Cancelling the folder choice and a failed unpacking both give false, and writeSkin then stops
// before it writes anything.
bool Tfrm_main::unpackArchive()
{
    const std::optional<QString> folder = m_preview.dialogs().chooseUnpackFolder(
        tr("%1 is an archive, which cannot be saved into. Unpack it to a folder, and save the skin there?")
            .arg(QDir::toNativeSeparators(m_preview.skinAddress())));
    if (!folder)
        return false;
    if (!RunReported(m_preview.dialogs(), [&] { m_preview.unpackArchiveTo(*folder); }))
        return false;
    // The skin now lives in the chosen folder, so the reloader has to follow the files there.
    m_reloader->rewatch();
    return true;
}

void Tfrm_main::SpeedButton6Click()
{
    if (m_about)
        m_about->exec();
}

void Tfrm_main::showStatus()
{
    m_statusPanel->setText(m_preview.statusText());
    QStringList toolTip;
    if (!m_preview.statusToolTip().isEmpty())
        toolTip.append(m_preview.statusToolTip());
    // The constructor connects statusChanged before it creates the reloader, hence the test for
    // null.
    if (m_reloader && !m_reloader->failure().isEmpty())
        toolTip.append(reloadFailureLine());
    StatusBar1->setToolTip(toolTip.join(QLatin1Char('\n')));
    m_reloadMark->setToolTip(StatusBar1->toolTip() + QLatin1Char('\n') +
                             tr("The phone shows the files as they were before. A click opens the Problems "
                                "window on the line."));
}

void Tfrm_main::RegisterFileType(const QString &extension, const QString &programPath)
{
    if (!m_registrar)
        return;
    QString error;
    if (!m_registrar->RegisterFileType(extension, programPath, &error))
        std::fprintf(stderr, "The .%s file type is not registered: %s\n", qPrintable(extension),
                     error.toLocal8Bit().constData());
}

void Tfrm_main::sb_sshotClick()
{
    // composed from the same layers as the window shows them, so the picture equals an
    // unobscured window whatever covers it on the desktop
    const QImage picture =
        RenderRect(m_preview.stack, m_preview.screenRect(), PhoneView::backgroundColour(), PhoneView::frameColour());
    const QString path =
        Screenshot::Save(picture, screenshotFolder(), m_preview.info.SkinName, m_preview.state.CurrentScreen);
    m_preview.dialogs().showMessage(QStringLiteral("Сохранено:\n") + QDir::toNativeSeparators(path));
}

QString Tfrm_main::screenshotFolder() const
{
    return m_screenshotFolder.isEmpty() ? Screenshot::Folder(m_preview.programFolder()) : m_screenshotFolder;
}

void Tfrm_main::saveStoryboard()
{
    if (!m_preview.hasSkin())
        return;
    // offered: the next free storyboard name in the folder chosen last, at the zoom chosen last
    const QString folder = m_storyboardFolder.isEmpty() ? screenshotFolder() : m_storyboardFolder;
    const QString offered = Screenshot::FreePath(folder, m_preview.info.SkinName, QStringLiteral("storyboard"));
    StoryboardDialog dialog(offered, m_storyboardZoom, m_preview.screenRect().size(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Made absolute at once, so that a relative path from the dialog means the same folder when it
    // is remembered, compared and written to.
    const QString path = QFileInfo(dialog.path()).absoluteFilePath();
    // Folder and zoom are remembered before the write is tried, so the next dialog offers them
    // even if this save fails.
    m_storyboardFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    m_storyboardZoom = dialog.zoom();
    // the screenshot folder is made at its first use, as the camera makes it
    if (QFileInfo(path).absolutePath() == QFileInfo(offered).absolutePath())
        QDir().mkpath(QFileInfo(path).absolutePath());

    // the window has shown the skin's messages when it loaded it: the tour's loads keep quiet
    RecordingDialogs quiet;
    // The tour is given the skin's path and loads it by itself, so the preview stays on its
    // current screen. The quiet dialogs are declared first and therefore outlive it.
    ScreenTour tour(m_preview.programFolder(), quiet, PhoneView::backgroundColour(), PhoneView::frameColour());
    // the pictures that the window decoded are not decoded again
    tour.usePictureCache(m_preview.pictureCache());
    const QList<ScreenPicture> pictures = tour.ScreensAndHeldKeys(m_preview.state.SkinFilePath);
    TBitmapPlus bitmap;
    bitmap.setImage(Storyboard::Compose(tour.info(), pictures, m_storyboardZoom));
    QString error;
    // A failed write leaves the method as an Error, so the success message below appears only for
    // a file that was written.
    if (!bitmap.SaveToImageFile(path, &error))
        throw Error(error);
    m_preview.dialogs().showMessage(QStringLiteral("Сохранено:\n") + QDir::toNativeSeparators(path));
}

// The file is chosen before the slow check, so cancelling costs no wait. The archive is written
// only after the question about errors, so refusing leaves an existing file of that name
// untouched.
void Tfrm_main::exportArchive()
{
    if (!m_preview.hasSkin())
        return;
    const QString skinPath = m_preview.state.SkinFilePath;
    const QFileInfo skin(skinPath);
    // beside the skin's folder, where an author gathers what to share; beside the archive
    // of a skin read from one (its files are unpacked in a private folder), under another
    // name than the archive's own
    const SkinPathAlias *archive = m_preview.archive();
    // An alias counts only if it stands for the very file being packed; otherwise the skin is
    // treated as one in an ordinary folder.
    const bool archived = archive && archive->path() == skinPath;
    const QString beside =
        archived ? QFileInfo(archive->archive()).absolutePath() : QFileInfo(skin.absolutePath()).absolutePath();
    // A skin "/skins/blue/blue.lss" is offered as "/skins/blue.zip", beside its folder. One read
    // from "/got/blue.zip" would be offered that same name, so it becomes "/got/blue-packed.zip".
    // Only the last suffix is dropped: "blue.v2.lss" gives "blue.v2.zip".
    QString offered = beside + QLatin1Char('/') + skin.completeBaseName() + QStringLiteral(".zip");
    if (archived && QFileInfo(offered) == QFileInfo(archive->archive()))
        offered = beside + QLatin1Char('/') + skin.completeBaseName() + QStringLiteral("-packed.zip");
    const std::optional<QString> chosen = m_preview.dialogs().chooseArchiveFile(offered);
    if (!chosen)
        return;

    // Optional so that the pack can be built inside the block with the wait cursor and still be
    // used after it.
    std::optional<SkinPack> pack;
    {
        // the check composes every screen some forty times
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor on leaving the block, also when building the pack throws, and before
        // any dialog opens.
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        pack.emplace(skinPath, m_preview.programFolder());
    }
    QStringList lines;
    for (Problem problem : pack->report()) {
        // an archived skin's files by their names in the archive
        problem.file = m_preview.shownPaths(problem.file);
        problem.message = m_preview.shownPaths(problem.message);
        lines.append(FormatProblemLine(problem));
    }
    // Empty when nothing was found, so it can be appended to either text. With errors the list is
    // part of the question; problems that are not errors ask nothing and appear only in the
    // closing message.
    const QString listed = lines.isEmpty() ? QString() : QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
    if (pack->errors() > 0 &&
        !m_preview.dialogs().confirm(tr("The check found %n errors in the skin: the phone will not show it as "
                                        "here. Pack it all the same?",
                                        nullptr, pack->errors()) +
                                     listed))
        return;
    const QString path = QFileInfo(*chosen).absoluteFilePath();
    WriteFileAtomically(path, pack->archive());
    m_preview.dialogs().showMessage(
        tr("Packed %n files into %1", nullptr, int(pack->files().size())).arg(QDir::toNativeSeparators(path)) + listed);
}

// The on-screen up, down and red keys act when the mouse button is released; what a key does is
// left to the preview's key handling.
void Tfrm_main::upkeyMouseUp()
{
    m_preview.keys.upkeyMouseUp();
}

void Tfrm_main::downkeyMouseUp()
{
    m_preview.keys.downkeyMouseUp();
}

void Tfrm_main::redkeyMouseUp()
{
    m_preview.keys.redkeyMouseUp();
}

} // namespace lsp
