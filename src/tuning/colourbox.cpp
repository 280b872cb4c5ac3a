/*
 * Keeps a colour value in the item data beside each entry's swatch, so that finding, showing and
 * reporting a colour read the same place. Setting a colour from code and choosing one by hand take
 * separate paths, and both end by recording the entry now shown in m_shownIndex, which the next
 * cancelled dialog needs.
 */
#include "tuning/colourbox.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace lsp {

namespace {

constexpr int CustomIndex = 0;
constexpr int ColourRole = Qt::UserRole;
const QSize SwatchSize(18, 12);

// A flat swatch sunk into the item by a one-pixel bevel.
QIcon Swatch(ColourValue value)
{
    QPixmap pixmap(SwatchSize);
    pixmap.fill(ToQColor(value));
    QPainter painter(&pixmap);
    const QRect r = pixmap.rect().adjusted(0, 0, -1, -1);
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    return QIcon(pixmap);
}

// QColorDialog answers a cancel with an invalid colour, which becomes nullopt here, so callers
// need not know that convention.
std::optional<QColor> AskColourDialog(const QColor &initial, QWidget *parent)
{
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

} // namespace

ColourBox::ColourBox(QWidget *parent) : QComboBox(parent)
{
    // A plain item view honours the items' 16-pixel height.
    setItemDelegate(new QStyledItemDelegate(this));
    setIconSize(SwatchSize);
    addItem(QStringLiteral("Custom..."));
    for (const StandardColour &standard : StandardColours()) {
        addItem(Swatch(standard.value), QString::fromLatin1(standard.name));
        setItemData(count() - 1, standard.value, ColourRole);
    }
    // The zero width leaves only the height of 16 to count for an entry.
    for (int i = 0; i < count(); ++i)
        setItemData(i, QSize(0, 16), Qt::SizeHintRole);
    // Gives "Custom..." a value and a swatch before anything can select it, as colour() reads the
    // value of whichever entry is current.
    setCustomColour(0);
    setColour(StandardColours().front().value);
    m_dialog = [this](const QColor &initial) { return AskColourDialog(initial, this); };
    connect(this, &QComboBox::activated, this, &ColourBox::onActivated);
}

void ColourBox::setCustomColour(ColourValue value)
{
    setItemData(CustomIndex, value, ColourRole);
    setItemIcon(CustomIndex, Swatch(value));
}

void ColourBox::setColour(ColourValue value)
{
    int index = CustomIndex;
    for (int i = CustomIndex + 1; i < count(); ++i) {
        if (itemData(i, ColourRole).value<ColourValue>() == value) {
            index = i;
            break;
        }
    }
    // A standard colour leaves the "Custom..." entry with the colour it had.
    if (index == CustomIndex)
        setCustomColour(value);
    setCurrentIndex(index);
    m_shownIndex = index;
}

ColourValue ColourBox::colour() const
{
    return itemData(currentIndex(), ColourRole).value<ColourValue>();
}

void ColourBox::onActivated(int index)
{
    if (index == CustomIndex) {
        // The combo box has already moved to "Custom..." here, so the dialog's starting colour
        // comes from the remembered entry: with entry 3 shown before, it starts at entry 3's
        // colour, and a cancel selects 3 again without a signal.
        const ColourValue shown = itemData(m_shownIndex, ColourRole).value<ColourValue>();
        const std::optional<QColor> chosen = m_dialog ? m_dialog(ToQColor(shown)) : std::nullopt;
        if (!chosen) {
            // No colour was confirmed: the box goes on showing the colour in effect.
            setCurrentIndex(m_shownIndex);
            return;
        }
        setCustomColour(FromQColor(*chosen));
    }
    m_shownIndex = index;
    Q_EMIT colourChosen(colour());
}

} // namespace lsp
