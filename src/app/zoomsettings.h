#pragma once

#include <QSize>
#include <QString>

namespace lsp {

// The zoom window's own settings file under the user's configuration folder: its zoom,
// its size and whether the pixel grid is on. lsp.ini keeps its one line.
class ZoomSettings {
public:
    // `path` empty: zoom.ini in the program's folder under the user's configuration folder.
    explicit ZoomSettings(QString path = QString());

    const QString &path() const { return m_path; }

    struct Values {
        // 0 when none was saved.
        int zoom = 0;
        // The window's size without the positions panel; invalid when none was saved.
        QSize size;
        bool grid = false;
    };
    // Unreadable or missing values come back as "none saved".
    Values read() const;
    // Writes what it can; a settings file that cannot be written loses only the values.
    void write(const Values &values) const;

private:
    QString m_path;
};

} // namespace lsp
