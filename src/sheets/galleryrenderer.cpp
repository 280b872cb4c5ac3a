#include "sheets/galleryrenderer.h"

#include "check/checkreport.h"
#include "check/skincheck.h"
#include "render/picturecache.h"
#include "render/pngencoder.h"
#include "sheets/recordingdialogs.h"
#include "sheets/screentour.h"
#include "skin/atomicwrite.h"
#include "skin/filenamebytes.h"
#include "skin/lsperror.h"
#include "skin/skinfiles.h"
#include "skin/skinpathalias.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace lsp {

namespace {

void writeText(const QString &path, const QString &text)
{
    WriteFileAtomically(path, text.toUtf8(), Durability::Regenerable);
}

// The screen as PNG, every pixel a scale x scale block: a gallery writes thousands, so
// quickly rather than in the smallest file.
void writePicture(const QImage &picture, int scale, const QString &path)
{
    const QByteArray bytes =
        PngEncoder::Encode(picture.convertToFormat(QImage::Format_RGB32), scale, PngEncoder::Goal::Quick);
    if (bytes.isEmpty())
        throw Error(GalleryRenderer::tr("Cannot write %1: %2")
                        .arg(QDir::toNativeSeparators(path), GalleryRenderer::tr("the picture could not be encoded")));
    WriteFileAtomically(path, bytes, Durability::Regenerable);
}

} // namespace

std::optional<QString> RecordingDialogs::chooseSkinFile()
{
    throw Error(GalleryRenderer::tr("The skin configuration file is gone"));
}

SkinProblems CheckSkinProblems(const SkinPathAlias &skin, const QString &programFolder,
                               std::shared_ptr<PictureCache> pictures, std::shared_ptr<SkinFolderIndex> files)
{
    SkinProblems problems;
    for (Problem problem :
         SkinCheck::Check(skin.path(), programFolder, std::move(pictures), nullptr, std::move(files))) {
        if (problem.severity == Problem::Severity::Error)
            ++problems.errors;
        else if (problem.severity == Problem::Severity::Warning)
            ++problems.warnings;
        // the real name before the line is made, which writes its odd bytes as it writes
        // every other byte it escapes
        problem.file = skin.real(problem.file);
        problem.message = skin.shown(problem.message);
        problems.lines.append(FormatProblemLine(problem));
    }
    return problems;
}

GalleryRenderer::GalleryRenderer(QString programFolder, QString outFolder, QColor background, QColor frame)
    : m_programFolder(std::move(programFolder)), m_outFolder(std::move(outFolder)), m_background(background),
      m_frame(frame)
{}

GalleryEntry GalleryRenderer::Render(const GallerySkin &skin, std::shared_ptr<PictureCache> decoded) const
{
    if (!decoded)
        decoded = std::make_shared<PictureCache>();
    GalleryEntry entry;
    entry.skinPath = ShownFileName(skin.path);
    entry.relativePath = ShownFileName(skin.relativePath);
    entry.folder = skin.folder;
    if (!skin.problem.isEmpty()) {
        entry.failure = skin.problem;
        return entry;
    }
    const SkinPathAlias alias(skin.path);
    if (!alias.error().isEmpty()) {
        entry.failure = alias.error();
        return entry;
    }

    RecordingDialogs dialogs;
    ScreenTour tour(m_programFolder, dialogs, m_background, m_frame);
    tour.usePictureCache(decoded);
    // the check reads the skin's files as the tour read them, not once more
    const auto files = std::make_shared<SkinFolderIndex>();
    tour.useFolderIndex(files);
    const QList<ScreenPicture> pictures = tour.FiveScreens(alias.path());
    entry.name = tour.info().SkinName;
    entry.version = tour.info().SkinVersion;
    entry.author = tour.info().SkinAuthor;

    const QString folder = QDir(m_outFolder).filePath(skin.folder);
    RunReported(dialogs, [&] {
        if (!QDir().mkpath(folder))
            throw Error(tr("Cannot create the folder %1").arg(QDir::toNativeSeparators(folder)));
        for (const ScreenPicture &picture : pictures) {
            writePicture(picture.picture, 1, folder + QLatin1Char('/') + picture.fileKey + QStringLiteral(".png"));
            writePicture(picture.picture, 2, folder + QLatin1Char('/') + picture.fileKey + QStringLiteral("@2x.png"));
            entry.screens.append(picture.fileKey);
        }
    });
    SkinProblems problems;
    RunReported(dialogs, [&] { problems = CheckSkinProblems(alias, m_programFolder, decoded, files); });
    entry.errors = problems.errors;
    entry.warnings = problems.warnings;
    entry.messages = problems.lines;
    if (!entry.messages.isEmpty())
        RunReported(dialogs, [&] {
            writeText(folder + QStringLiteral("/problems.txt"), entry.messages.join(QLatin1Char('\n')) + '\n');
        });

    if (!tour.hasSkin())
        entry.failure = alias.shown(dialogs.errors.value(0, tr("The skin could not be read")));
    else if (!dialogs.errors.isEmpty())
        entry.failure = alias.shown(dialogs.errors.constFirst());
    return entry;
}

int GalleryRenderer::Serve(std::FILE *in, std::FILE *out) const
{
    QFile input;
    if (!input.open(in, QIODevice::ReadOnly))
        return 1;
    // Every read of a skin is bounded, so nothing in a skin can hang a worker any more; a
    // test names skins here to stall on, to see the gallery give them up: working on
    // (a renderer caught in a loop), or waiting (one blocked on a read that never returns).
    const QString stallOn = qEnvironmentVariable("LSP_GALLERY_STALL");
    const QString waitOn = qEnvironmentVariable("LSP_GALLERY_WAIT");
    // one worker's skins share the program's default pictures, decoded once
    const auto pictures = std::make_shared<PictureCache>();
    for (;;) {
        const QByteArray line = input.readLine();
        if (line.isEmpty())
            return 0;
        const QJsonObject request = QJsonDocument::fromJson(line).object();
        const QJsonValue bytes = request.value(QStringLiteral("bytes"));
        const GallerySkin skin{bytes.isString() ? DecodeFileName(QByteArray::fromBase64(bytes.toString().toLatin1()))
                                                : request.value(QStringLiteral("path")).toString(),
                               request.value(QStringLiteral("relative")).toString(),
                               request.value(QStringLiteral("folder")).toString(),
                               {}};
        for (volatile quint64 spin = 0; !stallOn.isEmpty() && skin.path.contains(stallOn);)
            spin = spin + 1;
        while (!waitOn.isEmpty() && skin.path.contains(waitOn))
            QThread::sleep(1);
        const QByteArray reply = QJsonDocument(Render(skin, pictures).toJson()).toJson(QJsonDocument::Compact) + '\n';
        // the next skin has pictures of its own: those of this one would only fill the
        // cache, and make it give way at every picture once full
        pictures->keepOnlyIn(m_programFolder);
        std::fwrite(reply.constData(), 1, static_cast<std::size_t>(reply.size()), out);
        std::fflush(out);
    }
}

} // namespace lsp
