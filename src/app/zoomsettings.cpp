#include "app/zoomsettings.h"

#include <QSettings>
#include <QStandardPaths>

namespace lsp {

ZoomSettings::ZoomSettings(QString path) : m_path(std::move(path))
{
    if (m_path.isEmpty())
        m_path = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/zoom.ini");
}

ZoomSettings::Values ZoomSettings::read() const
{
    const QSettings file(m_path, QSettings::IniFormat);
    Values values;
    bool whole = false;
    const int zoom = file.value(QStringLiteral("zoom")).toInt(&whole);
    if (whole && zoom >= 1)
        values.zoom = zoom;
    values.geometry = file.value(QStringLiteral("geometry")).toByteArray();
    values.grid = file.value(QStringLiteral("grid")).toBool();
    return values;
}

void ZoomSettings::write(const Values &values) const
{
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(QStringLiteral("zoom"), values.zoom);
    file.setValue(QStringLiteral("geometry"), values.geometry);
    file.setValue(QStringLiteral("grid"), values.grid);
}

} // namespace lsp
