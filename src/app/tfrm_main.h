#pragma once

#include "app/zoomsettings.h"
#include "skin/settingsfile.h"

#include <QWidget>

class QAction;
class QLabel;
class QStatusBar;
class QToolButton;

namespace lsp {

class Preview;
class Tfrm_about;
class Tfrm_tune;
class PhoneView;
class FileTypeRegistrar;
class PhoneKeyButton;
class PhoneKeyboard;
class SkinReloader;
class ProblemsWindow;
class StatusMark;
class ZoomWindow;

// The main window: the mock phone, the tool bar along the top and the status bar along
// the bottom. It wires the user's commands to the preview; it computes nothing itself.
class Tfrm_main : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 187;
    static constexpr int ClientHeight = 363;

    Tfrm_main(Preview &preview, SettingsFile settings, QWidget *parent = nullptr);

    // Creation: takes the first command-line argument as the skin path (empty = none).
    void FormCreate(const QString &firstArgument);
    void setAboutWindow(Tfrm_about *about) { m_about = about; }
    // Without a registrar (the tests' windows) creation registers nothing.
    void setFileTypeRegistrar(FileTypeRegistrar *registrar) { m_registrar = registrar; }
    // A registration that fails is told in one line on standard error; the start goes on.
    void RegisterFileType(const QString &extension, const QString &programPath);
    // Saves the screen area in the screenshot folder ("sshots" beside the program unless
    // set) and tells the path; throws Error when the file cannot be written.
    void sb_sshotClick();
    void setScreenshotFolder(const QString &folder) { m_screenshotFolder = folder; }
    void setTuneWindow(Tfrm_tune *tune);

    // Follows the skin's files on disk: reloads when they change, F5 by hand.
    SkinReloader &reloader() { return *m_reloader; }
    // The "Problems" window (phone context menu, F8): opened, or raised when open.
    void showProblems();
    ProblemsWindow *problemsWindow() const { return m_problems; }
    // The tuning window opened on the control of a configuration line.
    void showTuningControl(int line);
    // The workbench opened on the element that a configuration line places, selected, and
    // on the line's boxes in the positions panel.
    void showPositionLine(int line);
    // The Problems window on the row of the file and line where the last reload failed.
    void showReloadProblem();
    // The status bar's mark of a failed reload; hidden while none has failed.
    StatusMark *reloadMark() const { return m_reloadMark; }
    // Opens the zoom window (phone context menu, Ctrl++; created at the first use), or
    // brings it to the front.
    void showZoomWindow();
    // nullptr until the zoom window is first opened.
    ZoomWindow *zoomWindow() const { return m_zoom; }
    // Where the zoom window keeps its settings (the user's configuration folder unless set).
    void setZoomSettings(ZoomSettings settings) { m_zoomSettings = std::move(settings); }

    const QString VersionText = QStringLiteral("0.97");

    QToolButton *sb_open = nullptr;
    QToolButton *sb_sshot = nullptr;
    QToolButton *sb_tune = nullptr;
    QToolButton *sb_save = nullptr;
    QToolButton *SpeedButton6 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    PhoneView *phone = nullptr;
    PhoneKeyButton *upkey = nullptr;
    PhoneKeyButton *downkey = nullptr;
    PhoneKeyButton *leftkey = nullptr;
    PhoneKeyButton *rightkey = nullptr;
    PhoneKeyButton *centerkey = nullptr;
    PhoneKeyButton *greenkey = nullptr;
    PhoneKeyButton *redkey = nullptr;

    // The phone's context menu (a right click on the phone), entries in menu order.
    QAction *act_reloadFailure = nullptr;
    QAction *act_reload = nullptr;
    QAction *act_reloadOnChange = nullptr;
    QAction *act_problems = nullptr;
    QAction *act_zoom = nullptr;
    QAction *act_storyboard = nullptr;
    QAction *act_exportArchive = nullptr;
    QAction *act_editPositions = nullptr;

    // Opens the zoom window with the positions outlined on the phone and its panel shown.
    void editPositions();

    // The one save of the skin (the save button, Ctrl+S in every window, the zoom window's
    // menu and the positions panel): the question, then the lines written onto the file as
    // it is on disk. False when nothing was saved.
    bool saveSkin();
    // Ctrl+S of the main window, added to the other windows too.
    QAction *act_save = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QToolButton *addToolButton(const QString &name, int left, const QString &toolTip, const QIcon &icon);
    void createPhoneMenu();
    // The zoom window, created at the first use.
    ZoomWindow *createdZoomWindow();
    void showReloadFailure();
    QString reloadFailureLine() const;
    void forgetPresses();
    void FormShow();
    void FormDestroy();
    void sb_openClick();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void sb_tuneClick();
    void sb_saveClick();
    // The save proper, without the first question; a failure is shown and gives false.
    bool writeSkin(bool closing);
    // Offers to unpack the archive of the skin shown into a folder, which the skin is then
    // saved into and followed in; false when the user cancels or it cannot be unpacked.
    bool unpackArchive();
    // Before the window closes with changes not saved: Save, Discard or Cancel. True when
    // the window may close.
    bool confirmClose();
    void showStatus();
    // "Save storyboard..." of the phone's context menu: asks where and at which zoom
    // (first the screenshot folder under the screenshot names, at 1x), then saves the
    // skin's storyboard there.
    void saveStoryboard();
    // "Export skin archive..." of the phone's context menu: asks where (first beside the
    // skin's folder, under its name), checks the skin, asks before packing one with errors,
    // writes the archive of the skin's files as saved and tells what the check and the
    // packing found (as --pack lists it).
    void exportArchive();
    // Where screenshots and storyboards go.
    QString screenshotFolder() const;
    // The save button stands in the tuning button's place while the lines differ from the
    // file, as while the tuning window is shown.
    void tuningChanged();
    void upkeyMouseUp();
    void downkeyMouseUp();
    void redkeyMouseUp();

    Preview &m_preview;
    SettingsFile m_settings;
    QString m_screenshotFolder;
    Tfrm_about *m_about = nullptr;
    FileTypeRegistrar *m_registrar = nullptr;
    Tfrm_tune *m_tune = nullptr;
    SkinReloader *m_reloader = nullptr;
    PhoneKeyboard *m_keyboard = nullptr;
    ProblemsWindow *m_problems = nullptr;
    QLabel *m_statusPanel = nullptr;
    StatusMark *m_reloadMark = nullptr;
    ZoomSettings m_zoomSettings;
    ZoomWindow *m_zoom = nullptr;
    QString m_storyboardFolder;
    int m_storyboardZoom = 1;
    bool m_shown = false;
    bool m_destroyed = false;
};

} // namespace lsp
