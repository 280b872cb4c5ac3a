#pragma once

#include "check/problem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace lsp {

// The problems of one skin, under the path of its configuration file. The paths (the
// skin's and its problems' files) are names as DecodeFileName gives them, which the forms
// below write in their own ways.
struct CheckedSkin {
    QString path;
    QList<Problem> problems;
    // False for a folder or a path told of without a skin of its own: the closing count
    // of the skins checked leaves it out.
    bool counted = true;
};

struct ProblemCounts {
    int errors = 0;
    int warnings = 0;
    int notes = 0;
};
ProblemCounts CountProblems(const QList<Problem> &problems);

// The problem as one line, "PATH:LINE: SEVERITY: TEXT" ("PATH: SEVERITY: TEXT" where no
// line applies), without its line break: the path escaped by EscapedPath, so that the
// line reads back to it whatever the file's name holds, and the text by ConsoleLine.
QString FormatProblemLine(const Problem &problem);
// One problem per line (FormatProblemLine), then "N skins checked: N errors, N warnings,
// N notes".
QByteArray FormatProblemsText(const QList<CheckedSkin> &skins);
// {"skins": [{"path": ..., "problems": [{"file", "line", "severity", "code", "message"}]}]},
// the paths as ShownFileName shows them (JSON has no place for bytes that are not UTF-8).
QByteArray FormatProblemsJson(const QList<CheckedSkin> &skins);

} // namespace lsp
