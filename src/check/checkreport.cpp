/*
 * Turns the results of a skin check into a report, either as text for a console or as JSON. The
 * input is a list of CheckedSkin, each with its problems. The text form writes every problem
 * through FormatProblemLine and adds up the per-skin numbers of CountProblems for its closing
 * line. The JSON form takes the fields as they are, without counts and without the console
 * escaping. Nothing is kept between calls.
 */
#include "check/checkreport.h"

#include "skin/consoletext.h"
#include "skin/filenamebytes.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace lsp {

ProblemCounts CountProblems(const QList<Problem> &problems)
{
    ProblemCounts counts;
    for (const Problem &problem : problems) {
        switch (problem.severity) {
        case Problem::Severity::Error:
            ++counts.errors;
            break;
        case Problem::Severity::Warning:
            ++counts.warnings;
            break;
        case Problem::Severity::Note:
            ++counts.notes;
            break;
        }
    }
    return counts;
}

QString FormatProblemLine(const Problem &problem)
{
    QString line = EscapedPath(problem.file);
    // Line numbers start at 1, so 0 stands for the file as a whole and adds no ":LINE" part.
    if (problem.line > 0)
        line += QLatin1Char(':') + QString::number(problem.line);
    // One problem, one line: a quoted skin line may hold breaks.
    return line + QStringLiteral(": ") + Problem::SeverityName(problem.severity) + QStringLiteral(": ") +
           ConsoleLine(problem.message);
}

QByteArray FormatProblemsText(const QList<CheckedSkin> &skins)
{
    QByteArray out;
    ProblemCounts total;
    for (const CheckedSkin &skin : skins) {
        for (const Problem &problem : skin.problems)
            out += FormatProblemLine(problem).toUtf8() + '\n';
        const ProblemCounts counts = CountProblems(skin.problems);
        total.errors += counts.errors;
        total.warnings += counts.warnings;
        total.notes += counts.notes;
    }
    // Totals include the problems of entries whose counted flag is false. One skin with 2 errors
    // plus an uncounted folder with 1 error gives "1 skins checked: 3 errors".
    out += QStringLiteral("%1 skins checked: %2 errors, %3 warnings, %4 notes\n")
               .arg(std::count_if(skins.begin(), skins.end(), [](const CheckedSkin &skin) { return skin.counted; }))
               .arg(total.errors)
               .arg(total.warnings)
               .arg(total.notes)
               .toUtf8();
    return out;
}

QByteArray FormatProblemsJson(const QList<CheckedSkin> &skins)
{
    QJsonArray skinArray;
    for (const CheckedSkin &skin : skins) {
        // Made afresh per skin and appended even when empty, so a skin without problems still
        // appears with an empty array.
        QJsonArray problems;
        for (const Problem &problem : skin.problems) {
            problems.append(QJsonObject{
                {QStringLiteral("file"), ShownFileName(problem.file)},
                {QStringLiteral("line"), problem.line > 0 ? QJsonValue(problem.line) : QJsonValue(QJsonValue::Null)},
                {QStringLiteral("severity"), Problem::SeverityName(problem.severity)},
                {QStringLiteral("code"), problem.code},
                {QStringLiteral("message"), problem.message},
            });
        }
        skinArray.append(QJsonObject{{QStringLiteral("path"), QDir::toNativeSeparators(ShownFileName(skin.path))},
                                     {QStringLiteral("problems"), problems}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("skins"), skinArray}}).toJson(QJsonDocument::Indented);
}

} // namespace lsp
