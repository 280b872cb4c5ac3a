#pragma once

#include <QString>

namespace lsp {

// One thing wrong with a skin, as the check finds it: where (a file of the skin and a
// line counted from 1, or no line), how bad, a short stable code for scripts and the
// text for the author.
struct Problem {
    enum class Severity { Error, Warning, Note };

    QString file;
    // Counted from 1 as editors count; 0 where no line applies.
    int line = 0;
    Severity severity = Severity::Error;
    // A short English identifier of the kind of problem ("picture-missing").
    QString code;
    QString message;
    // The image slot that the problem is about ("ic_menu"), empty when none.
    QString slot;
    // The configuration line (0 to 42) that the problem is about, -1 when none.
    int configLine = -1;

    // "error", "warning" or "note".
    static QString SeverityName(Severity severity);
};

} // namespace lsp
