#pragma once

#include "check/problem.h"

#include <QList>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace lsp {

class Preview;

// The "Problems" window: every problem of the skin shown, as the skin check finds it,
// refreshed at every load while it is open; its title counts them. A double click on a
// problem asks for the tuning window's control of its configuration line, or for its
// picture's place on the phone.
class ProblemsWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProblemsWindow(Preview &preview, QWidget *parent = nullptr);

    // Checks the skin shown now (when the window is open; otherwise at its next showing).
    void refresh();
    const QList<Problem> &problems() const { return m_problems; }
    QTreeWidget *list() const { return m_list; }

Q_SIGNALS:
    // A configuration line (0 to 42) whose tuning control should be shown.
    void configLineActivated(int line);
    // An image slot to point at on the phone.
    void slotActivated(const QString &slot);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void activate(QTreeWidgetItem *item);

    Preview &m_preview;
    QTreeWidget *m_list = nullptr;
    QList<Problem> m_problems;
    bool m_stale = true;
};

} // namespace lsp
