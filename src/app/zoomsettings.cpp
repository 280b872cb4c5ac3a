#include "app/zoomsettings.h"

#include "app/programidentity.h"

#include <QSettings>
#include <QStandardPaths>

namespace lsp {

ZoomSettings::ZoomSettings(QString path) : m_path(std::move(path))
{
    // named after the program, not after the application's name, which is the
    // desktop's id in the window
    if (m_path.isEmpty())
        m_path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
                 ProgramName() + QStringLiteral("/zoom.ini");
}

ZoomSettings::Values ZoomSettings::read() const
{
    const QSettings file(m_path, QSettings::IniFormat);
    Values values;
    bool whole = false;
    const int zoom = file.value(QStringLiteral("zoom")).toInt(&whole);
    if (whole && zoom >= 1)
        values.zoom = zoom;
    const QSize size = file.value(QStringLiteral("size")).toSize();
    if (size.width() > 0 && size.height() > 0)
        values.size = size;
    values.grid = file.value(QStringLiteral("grid")).toBool();
    return values;
}

void ZoomSettings::write(const Values &values) const
{
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(QStringLiteral("zoom"), values.zoom);
    file.setValue(QStringLiteral("size"), values.size);
    // the place and size of earlier versions, which held the positions panel's width
    file.remove(QStringLiteral("geometry"));
    file.setValue(QStringLiteral("grid"), values.grid);
}

} // namespace lsp
