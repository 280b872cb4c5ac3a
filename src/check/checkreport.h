#pragma once

#include "check/problem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lsp {

// The problems of one skin, under the path of its configuration file.
struct CheckedSkin {
    QString path;
    QList<Problem> problems;
};

struct ProblemCounts {
    int errors = 0;
    int warnings = 0;
    int notes = 0;
};
ProblemCounts CountProblems(const QList<Problem> &problems);

// The skins that the paths name: a .lss file itself, or every .lss file in a folder and
// the folders below it, sorted. nullopt, with `bad` set to the path, when a path is
// neither a .lss file nor a folder.
std::optional<QStringList> FindSkins(const QStringList &paths, QString *bad);

// One problem per line, "PATH:LINE: SEVERITY: TEXT" ("PATH: SEVERITY: TEXT" where no
// line applies), then "N skins checked: N errors, N warnings, N notes".
QByteArray FormatProblemsText(const QList<CheckedSkin> &skins);
// {"skins": [{"path": ..., "problems": [{"file", "line", "severity", "code", "message"}]}]}
QByteArray FormatProblemsJson(const QList<CheckedSkin> &skins);

} // namespace lsp
