#pragma once

#include "skin/settingsfile.h"

#include <QWidget>

class QLabel;
class QStatusBar;
class QToolButton;

namespace lsp {

class Preview;
class Tfrm_about;
class Tfrm_tune;
class PhoneView;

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
    void setTuneWindow(Tfrm_tune *tune) { m_tune = tune; }

    const QString VersionText = QStringLiteral("0.97");

    QToolButton *sb_open = nullptr;
    QToolButton *sb_sshot = nullptr;
    QToolButton *sb_tune = nullptr;
    QToolButton *sb_save = nullptr;
    QToolButton *SpeedButton6 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    PhoneView *phone = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QToolButton *addToolButton(const QString &name, int left, const QString &toolTip, const QIcon &icon);
    void FormShow();
    void FormDestroy();
    void sb_openClick();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void sb_tuneClick();
    void sb_saveClick();
    void showStatus();

    Preview &m_preview;
    SettingsFile m_settings;
    Tfrm_about *m_about = nullptr;
    Tfrm_tune *m_tune = nullptr;
    QLabel *m_statusPanel = nullptr;
    bool m_shown = false;
    bool m_destroyed = false;
};

} // namespace lsp
