/*
 * Asks for a storyboard's file and zoom, and hands both back through path() and zoom(); the caller
 * does the writing. Every edit of either field runs changed(), which updates the size shown and
 * the Save button. browse() and accept() share m_confirmed, the path for which no further question
 * is needed.
 */
#include "app/storyboarddialog.h"

#include "render/picturestack.h"
#include "sheets/storyboard.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

namespace lsp {

StoryboardDialog::StoryboardDialog(const QString &path, int zoom, QSize screenSize, QWidget *parent)
    : QDialog(parent), m_screenSize(screenSize)
{
    setObjectName(QStringLiteral("frm_storyboard"));
    setWindowTitle(tr("Save storyboard"));

    m_path = new QLineEdit(QDir::toNativeSeparators(path));
    m_path->setObjectName(QStringLiteral("ed_path"));
    m_path->setMinimumWidth(m_path->fontMetrics().averageCharWidth() * 48);
    auto *browse = new QPushButton(tr("Browse..."));
    browse->setObjectName(QStringLiteral("bt_browse"));
    auto *file = new QHBoxLayout;
    file->addWidget(m_path, 1);
    file->addWidget(browse);

    m_zoom = new QSpinBox;
    m_zoom->setObjectName(QStringLiteral("sp_zoom"));
    m_zoom->setRange(1, MaxZoom);
    m_zoom->setSuffix(QStringLiteral("x"));
    // The range must be set first, since setValue() clamps to the range in force.
    m_zoom->setValue(zoom);
    m_size = new QLabel;
    m_size->setObjectName(QStringLiteral("lbl_size"));
    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(m_zoom);
    zoomRow->addWidget(m_size, 1);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    // The widgets were made without a parent; this layout, installed on the dialog, makes them its
    // children, so it deletes them.
    auto *form = new QFormLayout(this);
    form->addRow(tr("File:"), file);
    form->addRow(tr("Zoom:"), zoomRow);
    form->addRow(m_buttons);

    connect(browse, &QPushButton::clicked, this, &StoryboardDialog::browse);
    connect(m_path, &QLineEdit::textChanged, this, &StoryboardDialog::changed);
    connect(m_zoom, &QSpinBox::valueChanged, this, &StoryboardDialog::changed);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &StoryboardDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &StoryboardDialog::reject);
    // The signals were connected after the initial values were set, so this first call fills the
    // size label and sets the Save button. It needs all four widgets to exist.
    changed();
}

QString StoryboardDialog::path() const
{
    QString path = QDir::fromNativeSeparators(m_path->text().trimmed());
    // "board" becomes "board.png" while "board.jpg" stays. Blank input stays empty instead of
    // turning into ".png", and so keeps Save disabled.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".png");
    return path;
}

int StoryboardDialog::zoom() const
{
    return m_zoom->value();
}

void StoryboardDialog::changed()
{
    const QSize size = StoryboardLayout(m_screenSize, zoom()).size();
    m_size->setText(tr("a picture of %1 x %2 pixels").arg(size.width()).arg(size.height()));
    m_buttons->button(QDialogButtonBox::Save)->setEnabled(!path().isEmpty());
}

void StoryboardDialog::browse()
{
    const QString chosen =
        QFileDialog::getSaveFileName(this, tr("Save storyboard"), path(), tr("PNG pictures (*.png)"));
    // A cancelled file dialog returns an empty string; the field and any earlier confirmation then
    // stay as they were.
    if (chosen.isEmpty())
        return;
    m_path->setText(QDir::toNativeSeparators(chosen));
    m_confirmed = path();
}

void StoryboardDialog::accept()
{
    const QString chosen = path();
    // The Save button is disabled for an empty path, but accept() is public and can be called
    // without it.
    if (chosen.isEmpty())
        return;
    // exists() follows links, so isSymLink() is needed to notice one whose target is missing.
    // Editing the path after browsing makes it differ from m_confirmed, and the question comes
    // back.
    const QFileInfo file(chosen);
    // a link that leads nowhere is refused by the write, with its reason
    if ((file.exists() || file.isSymLink()) && chosen != m_confirmed &&
        QMessageBox::question(
            this, windowTitle(),
            tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(chosen))) !=
            QMessageBox::Yes)
        return;
    QDialog::accept();
}

} // namespace lsp
