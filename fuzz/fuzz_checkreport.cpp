#include "check/checkreport.h"
#include "fuzzinput.h"
#include "problemline.h"
#include "skin/consoletext.h"
#include "skin/filenamebytes.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>

// The check's text and JSON forms over any names and messages: every line of the text
// reads back (as tests/problemline.h reads it, apart from the writer) to the exact bytes of
// its problem's path, its line and severity, with the message as ConsoleLine writes it,
// and nothing but the line breaks is a control character; the JSON parses and holds the
// exact texts, the names as ShownFileName shows them.
//
// The bytes are fields parted by 0xFF: the first skin's path, then for each problem its
// file, its message and a field whose first byte gives the severity (and, with its high
// bit, starts a new skin named by the problem's file) and whose next two bytes the line.
namespace {

QList<lsp::CheckedSkin> skinsOf(const QByteArray &bytes)
{
    const QList<QByteArray> fields = bytes.split('\xff');
    // names as the system gives them: any bytes
    QList<lsp::CheckedSkin> skins{{lsp::DecodeFileName(fields.constFirst()), {}}};
    for (qsizetype i = 1; i + 2 < fields.size(); i += 3) {
        const QByteArray &place = fields.at(i + 2);
        const auto byte = [&place](qsizetype at) {
            return at < place.size() ? static_cast<unsigned char>(place.at(at)) : 0u;
        };
        lsp::Problem problem;
        problem.file = lsp::DecodeFileName(fields.at(i));
        problem.message = QString::fromUtf8(fields.at(i + 1));
        problem.severity = static_cast<lsp::Problem::Severity>((byte(0) & 0x7f) % 3);
        problem.line = static_cast<int>(byte(1) << 8 | byte(2)) - 16;
        if (byte(0) & 0x80)
            skins.append({problem.file, {}});
        skins.last().problems.append(problem);
    }
    return skins;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<lsp::CheckedSkin> skins = skinsOf(fuzz::Bytes(data, size));
    QList<lsp::Problem> problems;
    for (const lsp::CheckedSkin &skin : skins)
        problems += skin.problems;

    const QByteArray text = lsp::FormatProblemsText(skins);
    if (!QByteArrayView(text).isValidUtf8())
        std::abort();
    QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    if (lines.takeLast() != QString() || lines.size() != problems.size() + 1)
        std::abort();
    for (qsizetype i = 0; i < problems.size(); ++i) {
        const lsp::Problem &problem = problems.at(i);
        const std::optional<problemline::Problem> line = problemline::ParseProblem(lines.at(i));
        if (!line || line->path != lsp::EncodeFileName(problem.file) || line->line != std::max(problem.line, 0) ||
            line->severity != lsp::Problem::SeverityName(problem.severity) ||
            line->message != lsp::ConsoleLine(problem.message))
            std::abort();
    }

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(lsp::FormatProblemsJson(skins), &error);
    if (error.error != QJsonParseError::NoError)
        std::abort();
    const QJsonArray written = document.object().value(QStringLiteral("skins")).toArray();
    if (written.size() != skins.size())
        std::abort();
    for (qsizetype s = 0; s < skins.size(); ++s) {
        const QJsonObject skin = written.at(s).toObject();
        const QJsonArray found = skin.value(QStringLiteral("problems")).toArray();
        if (skin.value(QStringLiteral("path")).toString() !=
                QDir::toNativeSeparators(lsp::ShownFileName(skins.at(s).path)) ||
            found.size() != skins.at(s).problems.size())
            std::abort();
        for (qsizetype p = 0; p < found.size(); ++p) {
            const QJsonObject problem = found.at(p).toObject();
            if (problem.value(QStringLiteral("file")).toString() !=
                    lsp::ShownFileName(skins.at(s).problems.at(p).file) ||
                problem.value(QStringLiteral("message")).toString() != skins.at(s).problems.at(p).message)
                std::abort();
        }
    }
    return 0;
}
