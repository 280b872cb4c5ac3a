/*
 * Lists the problems that the skin check finds and leads the user from a row to its cause.
 * refresh() runs the check, fills m_problems and builds one row for each entry; the row keeps the
 * entry's index in its user data, so sorting the rows does not break the link. Double clicks and
 * the context menu both ask targetsOf() where a problem can lead and hand one target to goTo(). A
 * skin load marks the list as stale: a visible window refreshes at once, a hidden one when it is
 * next shown.
 */
#include "app/problemswindow.h"

#include "app/phoneview.h"
#include "check/checkreport.h"
#include "check/skincheck.h"
#include "editing/movableelements.h"
#include "editing/positionlines.h"
#include "placement/windowplacer.h"
#include "preview/keystoshow.h"
#include "preview/preview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QShowEvent>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace lsp {

namespace {

// The values are the tree's column numbers and must match the order of the header labels.
// refresh() fits the width of the columns before ProblemColumn, which has to stay last because the
// last one stretches.
enum Column { SeverityColumn, FileColumn, LineColumn, ProblemColumn };

// A row that sorts by what its column means: the severity from errors to notes, the
// line by its number, the file as the check orders the problems (by the file's whole
// path, then the line), the text alphabetically. Equal keys keep the check's order.
class ProblemItem : public QTreeWidgetItem {
public:
    ProblemItem(QTreeWidget *list, int index, const Problem &problem)
        : QTreeWidgetItem(list), index(index), severity(int(problem.severity)), line(problem.line)
    {}

    bool operator<(const QTreeWidgetItem &other) const override
    {
        // The cast holds because refresh() puts only ProblemItem rows into the list.
        const auto &that = static_cast<const ProblemItem &>(other);
        switch (treeWidget() ? treeWidget()->sortColumn() : int(FileColumn)) {
        case SeverityColumn:
            // The index decides between equal severities: of two errors with indexes 3 and 7, the
            // one with 3 counts as less. As no two rows share an index, the result does not depend
            // on how the rows stood before the sort.
            return std::tie(severity, index) < std::tie(that.severity, that.index);
        case LineColumn:
            return std::tie(line, index) < std::tie(that.line, that.index);
        case ProblemColumn:
            if (const int order = text(ProblemColumn).localeAwareCompare(that.text(ProblemColumn)); order != 0)
                return order < 0;
            break;
        default:
            break;
        }
        return index < that.index;
    }

    const int index;
    const int severity;
    const int line;
};

// Gives an empty string when the folder does not exist, which targetsOf() and goTo() take as
// nothing to open. The separators are turned into Qt's own first, because QFileInfo splits paths
// at forward slashes.
QString FolderOf(const Problem &problem)
{
    const QString folder = QFileInfo(QDir::fromNativeSeparators(problem.file)).absolutePath();
    return QFileInfo(folder).isDir() ? folder : QString();
}

// The width it opens with, and the least that it takes to stand beside the main window.
constexpr int kWidth = 640;
constexpr int kNarrowest = 420;

} // namespace

ProblemsWindow::ProblemsWindow(Preview &preview, PhoneView &phone, QWidget *parent)
    : QWidget(parent, Qt::Window), m_preview(preview), m_phone(phone)
{
    setObjectName(QStringLiteral("frm_problems"));
    setWindowTitle(tr("Problems"));
    resize(kWidth, 300);
    m_placer = new WindowPlacer(*this, BesideSide::RightOrLeft);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("problems"));
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({tr("Severity"), tr("File"), tr("Line"), tr("Problem")});
    m_list->header()->setStretchLastSection(true);
    // Set before sorting is switched on, which sorts by the indicator's column at once. The list
    // thus starts in the order of the check.
    m_list->header()->setSortIndicator(FileColumn, Qt::AscendingOrder);
    m_list->setSortingEnabled(true);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);

    auto *copy = new QAction(tr("Copy"), this);
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut works while this window's widget or a child such as the list has the focus, so
    // it does not take Copy from other windows.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QAction::triggered, this, &ProblemsWindow::copySelected);
    addAction(copy);

    connect(m_list, &QTreeWidget::itemActivated, this, &ProblemsWindow::activate);
    connect(m_list, &QWidget::customContextMenuRequested, this, &ProblemsWindow::showMenu);
    // within a load too: a failure of the check must not replace the load's
    connect(&m_preview, &Preview::skinLoaded, this, &ProblemsWindow::filesChanged);
}

void ProblemsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stale)
        refresh();
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored; the size and place that the user left must then stay.
    if (event->spontaneous())
        return;
    // Only the first opening chooses a width: room for 500 gives 500, room for 300 gives 420 and
    // room for 900 gives 640. Later openings keep the width but are placed beside the main window
    // again.
    if (const QWidget *main = parentWidget()) {
        // narrower rather than over the main window, where that leaves the list readable
        if (!m_placed)
            resize(std::clamp(m_placer->roomBeside(*main), kNarrowest, kWidth), height());
        m_placed = true;
        m_placer->placeOnOpening(*main);
    }
}

void ProblemsWindow::filesChanged()
{
    m_stale = true;
    if (!isVisible())
        return;
    // The check reads the files as the reload found them. A reload shows no message box,
    // so neither does a failure of the check here.
    try {
        refresh();
    } catch (const std::exception &) {
    }
}

// Shortens a path for display only; a file outside the skin folder keeps its whole path. The row's
// tip and m_problems hold the full path, which selectProblemAt() compares.
QString ProblemsWindow::shownFile(const QString &file) const
{
    const QString folder = QDir::toNativeSeparators(m_preview.state.SkinFolder);
    return file.startsWith(folder) && !folder.isEmpty() ? file.mid(folder.size()) : file;
}

void ProblemsWindow::refresh()
{
    m_stale = false;
    m_problems.clear();
    // Without a skin the check does not run: the list stays empty and the title counts zero of
    // each kind.
    if (m_preview.hasSkin())
        m_problems = SkinCheck::Check(m_preview.state.SkinFilePath, m_preview.programFolder());
    // The message is changed in m_problems itself, so the row, its tip and whatever reads the
    // entry later start from the same text.
    for (Problem &problem : m_problems)
        problem.message = m_preview.shownPaths(problem.message);

    // filled unsorted, then sorted once by the column that the user chose last
    m_list->setSortingEnabled(false);
    // The list owns its rows and deletes them here, so a row pointer must not be kept across a
    // refresh.
    m_list->clear();
    for (int i = 0; i < m_problems.size(); ++i) {
        const Problem &problem = m_problems.at(i);
        auto *item = new ProblemItem(m_list, i, problem);
        // What is neither an error nor a warning is shown as a note.
        QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
        QString severity = tr("note");
        if (problem.severity == Problem::Severity::Error) {
            icon = QStyle::SP_MessageBoxCritical;
            severity = tr("error");
        } else if (problem.severity == Problem::Severity::Warning) {
            icon = QStyle::SP_MessageBoxWarning;
            severity = tr("warning");
        }
        item->setIcon(SeverityColumn, style()->standardIcon(icon));
        item->setText(SeverityColumn, severity);
        item->setText(FileColumn, shownFile(problem.file));
        item->setToolTip(FileColumn, problem.file);
        item->setText(LineColumn, problem.line > 0 ? QString::number(problem.line) : QString());
        item->setText(ProblemColumn, problem.message);
        item->setToolTip(ProblemColumn, problem.message);
        item->setData(SeverityColumn, Qt::UserRole, i);
    }
    m_list->setSortingEnabled(true);
    for (int column = SeverityColumn; column < ProblemColumn; ++column)
        m_list->resizeColumnToContents(column);

    const ProblemCounts counts = CountProblems(m_problems);
    // each count worded by its number, as every language words the one and the many
    setWindowTitle(tr("Problems: %1, %2, %3")
                       .arg(tr("%n errors", nullptr, counts.errors), tr("%n warnings", nullptr, counts.warnings),
                            tr("%n notes", nullptr, counts.notes)));
}

// The order of the list is the order of preference: activate() goes to the first target and the
// menu marks it as the default. A problem with a tuning control and an existing folder gives those
// two in that order, so a double click opens the control. Moving a block here changes what a
// double click does. An index out of range gives an empty list.
QList<ProblemsWindow::Target> ProblemsWindow::targetsOf(int index) const
{
    QList<Target> targets;
    if (index < 0 || index >= m_problems.size())
        return targets;
    const Problem &problem = m_problems.at(index);
    if (problem.configLine >= 0 && !SkinCheck::TuningControlOfLine(problem.configLine).isEmpty())
        targets.append(Target::TuningControl);
    if (problem.configLine >= 0 && FindPositionLine(problem.configLine))
        targets.append(Target::Workbench);
    // a picture that no screen shows (one that the options leave unread) has only its file
    if (!problem.slot.isEmpty() && m_preview.hasSkin()) {
        const QString slot = problem.slot;
        // The test passed in is the one that goTo() uses to bring the picture up, so both agree on
        // what counts as shown. If the search throws, only the phone target is left out and the
        // others are still offered.
        try {
            if (KeysToShow(m_preview,
                           [&](const PhoneModel &phone) { return !m_phone.outlineOf(phone, slot).isEmpty(); }))
                targets.append(Target::Phone);
        } catch (const std::exception &) {
        }
    }
    if (!FolderOf(problem).isEmpty())
        targets.append(Target::Folder);
    return targets;
}

void ProblemsWindow::goTo(int index, Target target)
{
    if (index < 0 || index >= m_problems.size())
        return;
    // A copy, so that it stays valid if a signal or a change of the phone below leads to a
    // refresh, which clears m_problems.
    const Problem problem = m_problems.at(index);
    switch (target) {
    case Target::TuningControl:
        Q_EMIT configLineActivated(problem.configLine);
        break;
    case Target::Workbench: {
        const int line = problem.configLine;
        // where the element is on no screen (its line does not convert), the workbench
        // still shows the line's numbers
        ShowOnPhone(m_preview, [line](const PhoneModel &phone) { return ElementOfLine(phone, line).has_value(); });
        Q_EMIT positionLineActivated(line);
        break;
    }
    case Target::Phone:
        // The phone has to show the picture before it is outlined, because outlineSlot() draws
        // nothing for a slot that is not visible.
        if (ShowOnPhone(m_preview,
                        [&](const PhoneModel &phone) { return !m_phone.outlineOf(phone, problem.slot).isEmpty(); })) {
            m_phone.window()->raise();
            m_phone.outlineSlot(problem.slot);
        }
        break;
    case Target::Folder:
        if (const QString folder = FolderOf(problem); !folder.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        break;
    }
}

void ProblemsWindow::activate(QTreeWidgetItem *item)
{
    const int index = item->data(SeverityColumn, Qt::UserRole).toInt();
    const QList<Target> targets = targetsOf(index);
    if (!targets.isEmpty())
        goTo(index, targets.constFirst());
}

// Builds the menu without showing it. The menu deletes itself when it closes, so a caller must not
// keep the pointer after that. For a null item it holds Copy alone, which is enabled whenever some
// row is selected.
QMenu *ProblemsWindow::contextMenuFor(QTreeWidgetItem *item)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (item) {
        const int index = item->data(SeverityColumn, Qt::UserRole).toInt();
        const QList<Target> targets = targetsOf(index);
        for (const Target target : targets) {
            QString text;
            switch (target) {
            case Target::TuningControl:
                text = tr("Show in the tuning window");
                break;
            case Target::Workbench:
                text = tr("Select on the workbench");
                break;
            case Target::Phone:
                text = tr("Outline on the phone");
                break;
            case Target::Folder:
                text = tr("Show in folder");
                break;
            }
            // The action holds the index and not the row, since a refresh may delete the row while
            // the menu is open. goTo() checks the index against the list again.
            QAction *action = menu->addAction(text, this, [this, index, target] { goTo(index, target); });
            // what a double click does
            if (target == targets.constFirst())
                menu->setDefaultAction(action);
        }
        if (!targets.isEmpty())
            menu->addSeparator();
    }
    QAction *copy = menu->addAction(tr("Copy"), this, &ProblemsWindow::copySelected);
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(!m_list->selectedItems().isEmpty());
    return menu;
}

void ProblemsWindow::showMenu(const QPoint &position)
{
    QTreeWidgetItem *item = m_list->itemAt(position);
    // A right click on a selected row leaves the selection as it is, so Copy still takes all of
    // its rows; a row that is not selected becomes the current one first.
    if (item && !item->isSelected())
        m_list->setCurrentItem(item);
    // The position arrives in the viewport's coordinates, not the window's, so it is mapped to the
    // screen from there.
    contextMenuFor(item)->popup(m_list->viewport()->mapToGlobal(position));
}

void ProblemsWindow::copySelected()
{
    // as `--check` writes them, in the order shown
    QStringList lines;
    // The rows are walked from the top because selectedItems() promises no order.
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = m_list->topLevelItem(row);
        if (!item->isSelected())
            continue;
        lines << FormatProblemLine(m_problems.at(item->data(SeverityColumn, Qt::UserRole).toInt()));
    }
    // With nothing selected the clipboard keeps what it holds.
    if (!lines.isEmpty())
        QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

bool ProblemsWindow::selectProblemAt(const QString &file, int line)
{
    // The paths in m_problems are compared as plain text, so the wanted path must use native
    // separators like theirs.
    const QString wanted = QDir::toNativeSeparators(file);
    QTreeWidgetItem *found = nullptr;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = m_list->topLevelItem(row);
        const Problem &problem = m_problems.at(item->data(SeverityColumn, Qt::UserRole).toInt());
        if (problem.file != wanted)
            continue;
        if (problem.line == line) {
            found = item;
            break;
        }
        if (!found)
            found = item;
    }
    if (!found)
        return false;
    m_list->setCurrentItem(found);
    m_list->scrollToItem(found);
    return true;
}

} // namespace lsp
