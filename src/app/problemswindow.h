#pragma once

#include "check/problem.h"

#include <QList>
#include <QWidget>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace lsp {

class PhoneView;
class Preview;
class WindowPlacer;

// The "Problems" window: every problem of the skin shown, as the skin check finds it,
// refreshed at every load while it is open; its title counts them and its columns sort
// by a click on their header. Every row leads somewhere: a line of the tuning window to
// its control, a line that places something to its element on the workbench, a picture
// to its place on the phone (taking the phone to a screen that shows it), and any file
// to its folder in the desktop's file manager. A double click takes the first of these
// that the row has; its context menu offers them all. It opens beside the main window
// (its parent).
class ProblemsWindow : public QWidget {
    Q_OBJECT
public:
    ProblemsWindow(Preview &preview, PhoneView &phone, QWidget *parent = nullptr);

    // Checks the skin shown now (when the window is open; otherwise at its next showing).
    void refresh();
    // The skin's files changed on disk, also where a reload of them failed: checked again
    // now while the window is open, at its next showing otherwise.
    void filesChanged();
    const QList<Problem> &problems() const { return m_problems; }
    QTreeWidget *list() const { return m_list; }

    // Where a row leads, in the order in which a double click tries them.
    enum class Target { TuningControl, Workbench, Phone, Folder };
    // What the problem of that index leads to; a picture only when some screen shows it.
    QList<Target> targetsOf(int index) const;
    // Takes the user there.
    void goTo(int index, Target target);
    // The row's context menu, as a right click on it shows it.
    QMenu *contextMenuFor(QTreeWidgetItem *item);
    // Selects the row of a file's line, or the file's first row when none has that line
    // (`line` counted from 1); false when no row is of the file.
    bool selectProblemAt(const QString &file, int line);

Q_SIGNALS:
    // A configuration line (0 to 42) whose tuning control should be shown.
    void configLineActivated(int line);
    // A configuration line (0 to 42) whose element the workbench should select; the phone
    // shows it already where a screen does.
    void positionLineActivated(int line);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void activate(QTreeWidgetItem *item);
    void showMenu(const QPoint &position);
    void copySelected();
    // The skin's files under their names, the program's own under their whole path.
    QString shownFile(const QString &file) const;

    Preview &m_preview;
    PhoneView &m_phone;
    QTreeWidget *m_list = nullptr;
    QList<Problem> m_problems;
    WindowPlacer *m_placer = nullptr;
    bool m_stale = true;
    bool m_placed = false;
};

} // namespace lsp
