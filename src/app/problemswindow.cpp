#include "app/problemswindow.h"

#include "check/checkreport.h"
#include "check/skincheck.h"
#include "preview/preview.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace lsp {

ProblemsWindow::ProblemsWindow(Preview &preview, QWidget *parent) : QWidget(parent, Qt::Window), m_preview(preview)
{
    setObjectName(QStringLiteral("frm_problems"));
    setWindowTitle(tr("Problems"));
    resize(640, 300);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("problems"));
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->setHeaderLabels({tr("Severity"), tr("File"), tr("Line"), tr("Problem")});
    m_list->header()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);

    connect(m_list, &QTreeWidget::itemActivated, this, &ProblemsWindow::activate);
    connect(&m_preview, &Preview::skinLoaded, this, [this] {
        m_stale = true;
        if (!isVisible())
            return;
        // Called from within a load: a failure of the check must not replace the load's.
        try {
            refresh();
        } catch (const std::exception &) {
        }
    });
}

void ProblemsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_stale)
        refresh();
}

void ProblemsWindow::refresh()
{
    m_stale = false;
    m_problems.clear();
    if (m_preview.hasSkin())
        m_problems = SkinCheck::Check(m_preview.state.SkinFilePath, m_preview.programFolder());

    m_list->clear();
    const QString folder = QDir::toNativeSeparators(m_preview.state.SkinFolder);
    for (int i = 0; i < m_problems.size(); ++i) {
        const Problem &problem = m_problems.at(i);
        auto *item = new QTreeWidgetItem(m_list);
        QStyle::StandardPixmap icon = QStyle::SP_MessageBoxInformation;
        QString severity = tr("note");
        if (problem.severity == Problem::Severity::Error) {
            icon = QStyle::SP_MessageBoxCritical;
            severity = tr("error");
        } else if (problem.severity == Problem::Severity::Warning) {
            icon = QStyle::SP_MessageBoxWarning;
            severity = tr("warning");
        }
        item->setIcon(0, style()->standardIcon(icon));
        item->setText(0, severity);
        // Files of the skin by their name; the program's own by their whole path.
        const QString file =
            problem.file.startsWith(folder) && !folder.isEmpty() ? problem.file.mid(folder.size()) : problem.file;
        item->setText(1, file);
        item->setToolTip(1, problem.file);
        item->setText(2, problem.line > 0 ? QString::number(problem.line) : QString());
        item->setText(3, problem.message);
        item->setToolTip(3, problem.message);
        item->setData(0, Qt::UserRole, i);
    }
    for (int column = 0; column < 3; ++column)
        m_list->resizeColumnToContents(column);

    const ProblemCounts counts = CountProblems(m_problems);
    // each count worded by its number, as every language words the one and the many
    setWindowTitle(tr("Problems: %1, %2, %3")
                       .arg(tr("%n errors", nullptr, counts.errors), tr("%n warnings", nullptr, counts.warnings),
                            tr("%n notes", nullptr, counts.notes)));
}

void ProblemsWindow::activate(QTreeWidgetItem *item)
{
    const int index = item->data(0, Qt::UserRole).toInt();
    if (index < 0 || index >= m_problems.size())
        return;
    const Problem &problem = m_problems.at(index);
    if (problem.configLine >= 0 && !SkinCheck::TuningControlOfLine(problem.configLine).isEmpty())
        Q_EMIT configLineActivated(problem.configLine);
    else if (!problem.slot.isEmpty())
        Q_EMIT slotActivated(problem.slot);
}

} // namespace lsp
