#pragma once

#include <QDialog>

class QLabel;

namespace lsp {

// The modal about window: title, description, version and credits.
class Tfrm_about : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_about(QString versionText, QWidget *parent = nullptr);

    QLabel *lbl_ver = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void SpeedButton1Click();

    QString m_versionText;
};

} // namespace lsp
