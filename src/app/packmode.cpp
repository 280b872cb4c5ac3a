/*
 * Packs one skin: SkinPack's report is printed first, then its archive is written unless errors
 * forbid it.
 */
#include "app/headless.h"

#include "app/consoledialogs.h"
#include "check/checkreport.h"
#include "pack/skinpack.h"
#include "skin/atomicwrite.h"
#include "skin/lsperror.h"
#include "skin/skinpathalias.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace lsp {

int RunPack(const PackRequest &request, const QString &programFolder)
{
    const SkinPathAlias skin(request.skinPath);
    if (const std::optional<int> status = NoSkinToRead(request.skinPath, skin))
        return *status;

    const SkinPack pack(skin.path(), programFolder);
    QString lines;
    // A copy of each problem, because its alias path and message are rewritten to the real names
    // before printing.
    for (Problem problem : pack.report()) {
        problem.file = skin.real(problem.file);
        problem.message = skin.shown(problem.message);
        lines += FormatProblemLine(problem) + QLatin1Char('\n');
    }
    const QByteArray listed = lines.toUtf8();
    std::fwrite(listed.constData(), 1, std::size_t(listed.size()), stdout);

    const QString out = QDir::toNativeSeparators(request.outPath);
    // The report is already out by now, so a refused skin still shows why. With `force`, errors
    // are listed and packing goes on.
    if (pack.errors() > 0 && !request.force) {
        ConsoleDialogs::print(stdout, QCoreApplication::translate("lsp::PackMode",
                                                                  "Not packed: %n errors (--force packs anyway)",
                                                                  nullptr, pack.errors()));
        return 1;
    }
    try {
        // the archive is kept (in version control, on a page): synced like a saved skin
        WriteFileAtomically(request.outPath, pack.archive());
    } catch (const Error &e) {
        ConsoleDialogs::print(stderr, skin.shown(e.message()));
        return 1;
    }
    // Reached only after the write returned without an Error.
    ConsoleDialogs::print(stdout, QCoreApplication::translate("lsp::PackMode", "Packed %n files into %1", nullptr,
                                                              int(pack.files().size()))
                                      .arg(out));
    return 0;
}

} // namespace lsp
