/*
 * Shows a small modal about box whose labels and button sit at fixed pixel positions, with no
 * layout. The constructor builds everything through placeLabel() and pixelFont() and keeps the
 * version text. That text reaches its label only when the window is shown, through showEvent() and
 * FormShow().
 */
#include "app/tfrm_about.h"

#include <QLabel>
#include <QToolButton>

namespace lsp {

namespace {

// The parent owns the label. Only the text colour is changed, so the grey background still comes
// from the dialog's palette. adjustSize() must follow setFont(), because the size is measured with
// the current font.
QLabel *placeLabel(QWidget *parent, const char *name, const QString &text, int x, int y, const QFont &font,
                   const QColor &colour = Qt::black)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1StringView(name));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Pixel sizes, unlike points, do not grow with the screen's dots per inch, so the texts keep
// fitting their fixed positions. The hint guides the choice of a substitute when the family is not
// installed.
QFont pixelFont(const QString &family, int pixels, bool bold = false, QFont::StyleHint hint = QFont::SansSerif)
{
    QFont font(family);
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

Tfrm_about::Tfrm_about(QString versionText, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_versionText(std::move(versionText))
{
    setObjectName(QStringLiteral("frm_about"));
    setWindowTitle(QStringLiteral("О LSPreview..."));
    // The positions below are made for this size: the OK button ends at 5 + 256 = 261 across and
    // 210 + 22 = 232 down.
    setFixedSize(264, 236);
    setModal(true);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(192, 192, 192));
    background.setColor(QPalette::Button, QColor(192, 192, 192));
    setPalette(background);

    const QString sans = QStringLiteral("Liberation Sans");
    // 8 points, 11 pixels; the credits are short enough to stand apart at that size
    const QFont defaultFont = pixelFont(sans, 11);
    setFont(defaultFont);

    placeLabel(this, "Label1", QStringLiteral("Orvanta"), 10, 15, pixelFont(sans, 16, true), QColor(160, 160, 164));
    placeLabel(this, "Label2", QStringLiteral("Larkspinner"), 30, 20, pixelFont(QStringLiteral("DejaVu Sans"), 29));
    placeLabel(this, "Label3", QStringLiteral("Preview"), 100, 45,
               pixelFont(QStringLiteral("DejaVu Sans Mono"), 32, true, QFont::Monospace), QColor(255, 0, 0));

    auto *description = new QLabel(QStringLiteral("Программа для [пред]просмотра оболочек (скинов) Larkspinner"), this);
    description->setObjectName(QStringLiteral("Label4"));
    description->setFont(pixelFont(sans, 16));
    description->setWordWrap(true);
    // A fixed box instead of adjustSize(), because this text has to wrap within the window's
    // width.
    description->setGeometry(5, 75, 256, 60);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    placeLabel(this, "Label6", QStringLiteral("Версия"), 80, 140, pixelFont(sans, 16, true));
    // The text here is provisional; FormShow() replaces it before the window appears.
    lbl_ver = placeLabel(this, "lbl_ver", QStringLiteral("0.7"), 150, 140, pixelFont(sans, 16, true));
    placeLabel(this, "Label5", QStringLiteral("Разаработка: [Orvanta]"), 30, 165, defaultFont);
    placeLabel(this, "Label7", QStringLiteral("lsp@example.org"), 165, 165, defaultFont);
    placeLabel(this, "Label8", QStringLiteral("Специально для форума SkinClub"), 20, 185, pixelFont(sans, 13));

    auto *ok = new QToolButton(this);
    ok->setObjectName(QStringLiteral("SpeedButton1"));
    ok->setText(QStringLiteral("OK"));
    ok->setAutoRaise(true);
    ok->setGeometry(5, 210, 256, 22);
    connect(ok, &QToolButton::clicked, this, &Tfrm_about::SpeedButton1Click);
}

void Tfrm_about::showEvent(QShowEvent *event)
{
    // Runs at every showing, which does no harm because it sets the same text again.
    FormShow();
    QDialog::showEvent(event);
}

void Tfrm_about::FormShow()
{
    lbl_ver->setText(m_versionText);
    // No layout resizes the label, so without this a longer version text would be cut at the old
    // width.
    lbl_ver->adjustSize();
}

void Tfrm_about::SpeedButton1Click()
{
    // Hides the dialog with the result Accepted; closing it from the title bar gives Rejected.
    accept();
}

} // namespace lsp
