/*
 * Checks a rendered screen against a stored reference picture and words the result. ReadReference
 * yields a picture, a problem, or neither when there is no file; Compare turns that into an
 * outcome with its counts, which within and text then interpret. The outcome decides, not the
 * counts: when no pixels could be compared, changedPixels stays 0 although the check fails.
 * DifferencePicture works on its own from the two images and also accepts different sizes.
 */
#include "sheets/comparison.h"

#include "render/tbitmapplus.h"
#include "skin/regularfile.h"
#include "skin/skinsearch.h"

#include <QFileInfo>

#include <algorithm>

namespace lsp {

namespace {

QRgb opaque(QRgb colour)
{
    // Sets the top byte, which carries no colour in Format_RGB32, so that two pixels compare equal
    // whenever their red, green and blue do.
    return colour | 0xff000000u;
}

// The reference pixel faded towards white, so that the changes stand out on it.
QRgb dimmed(QRgb colour)
{
    // Keeps a quarter of the distance to white: 0 becomes 255 - 63 = 192 and 255 stays. No channel
    // falls below 192, so a dimmed pixel can't be mistaken for ChangeColour, whose green is 0.
    const auto fade = [](int channel) { return 255 - (255 - channel) / 4; };
    return qRgb(fade(qRed(colour)), fade(qGreen(colour)), fade(qBlue(colour)));
}

} // namespace

double ScreenComparison::changedPercent() const
{
    // A picture without pixels gives 0 instead of a division by zero.
    return totalPixels > 0 ? 100.0 * double(changedPixels) / double(totalPixels) : 0.0;
}

bool ScreenComparison::within(double thresholdPercent) const
{
    switch (outcome) {
    case Outcome::Same:
        return true;
    case Outcome::Changed:
        // The threshold is inclusive and in percent, not a fraction: 50 changed pixels of 10000
        // are 0.5 and pass a threshold of 0.5.
        return changedPercent() <= thresholdPercent;
    // No threshold, not even 100, lets these pass, because no pixels were compared.
    case Outcome::MissingReference:
    case Outcome::UnreadableReference:
    case Outcome::SizeDiffers:
        break;
    }
    return false;
}

QString ScreenComparison::text() const
{
    const auto size = [](QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
    switch (outcome) {
    case Outcome::Same:
        return QStringLiteral("same");
    case Outcome::Changed:
        // The percentage is rounded to two decimals, so a small change may read "1 pixels changed
        // (0.00%)"; the count shows that it isn't the same picture.
        return QStringLiteral("%1 pixels changed (%2%)").arg(changedPixels).arg(changedPercent(), 0, 'f', 2);
    case Outcome::MissingReference:
        return QStringLiteral("missing reference");
    case Outcome::UnreadableReference:
        return QStringLiteral("unreadable reference: %1").arg(referenceProblem);
    case Outcome::SizeDiffers:
        return QStringLiteral("size differs %1 vs %2").arg(size(actualSize), size(referenceSize));
    }
    return {};
}

namespace {

// What TBitmapPlus found wrong with bytes that give no picture.
QString unreadablePicture(const QByteArray &bytes)
{
    // Asked before the decoder's reason, so that an empty file is named as such and not as an
    // unknown format.
    if (bytes.isEmpty())
        return Comparison::tr("it is empty");
    const TBitmapPlus::Unreadable why = TBitmapPlus::WhyUnreadable(bytes);
    switch (why.reason) {
    // Leaves the switch for the size message at the end, the same wording that ReadReference uses
    // when the file itself is over the limit.
    case TBitmapPlus::Unreadable::TooLarge:
        break;
    case TBitmapPlus::Unreadable::UnknownFormat:
        return Comparison::tr("it is no PNG, GIF, JPEG, TIFF or BMP picture");
    case TBitmapPlus::Unreadable::TooManyScans:
        return Comparison::tr("it is a JPEG picture of more than %1 scans").arg(TBitmapPlus::MaxJpegScans);
    case TBitmapPlus::Unreadable::TooManyPixels:
        return Comparison::tr("it is %1x%2 pixels, more than %3 on a side")
            .arg(why.size.width())
            .arg(why.size.height())
            .arg(TBitmapPlus::MaxSide);
    case TBitmapPlus::Unreadable::Damaged:
    // Reached when the bytes gave no picture and yet no reason was found; it is reported as
    // damage, so that the problem is never left empty.
    case TBitmapPlus::Unreadable::None:
        return why.decoderMessage.isEmpty() ? Comparison::tr("it is damaged or cut short")
                                            : Comparison::tr("it is damaged or cut short (%1)").arg(why.decoderMessage);
    }
    return Comparison::tr("it is larger than %1 bytes").arg(TBitmapPlus::MaxFileBytes);
}

} // namespace

ReferencePicture Comparison::ReadReference(const QString &path)
{
    ReferencePicture reference;
    const FileBytes file = ReadRegularFile(path, TBitmapPlus::MaxFileBytes);
    switch (file.status) {
    case FileBytes::Missing:
        // If this gives no reason, picture and problem both stay empty, and Compare reports a
        // missing reference instead of an unreadable one.
        reference.problem = SkinSearch::WhyNotRegular(path);
        return reference;
    case FileBytes::TooLarge:
        reference.problem = Comparison::tr("it is larger than %1 bytes").arg(TBitmapPlus::MaxFileBytes);
        return reference;
    case FileBytes::Failed:
    case FileBytes::Outside: // not asked for: a reference may be a link to anywhere
        reference.problem = file.error;
        return reference;
    case FileBytes::Read:
        break;
    }
    TBitmapPlus bitmap;
    // Only frame 0 is loaded, so an animated reference is compared by its first picture.
    bitmap.LoadFrameFromBytes(file.bytes, 0);
    if (bitmap.isEmpty())
        reference.problem = unreadablePicture(file.bytes);
    else
        reference.picture = bitmap.image();
    return reference;
}

ScreenComparison Comparison::Compare(const ReferencePicture &reference, const QImage &actual)
{
    // The problem is looked at first, because the picture is null in that case too and would
    // otherwise count as missing. referenceSize is left unset, since no size is known.
    if (reference.problem.isEmpty())
        return Compare(reference.picture, actual);
    ScreenComparison result;
    result.outcome = ScreenComparison::Outcome::UnreadableReference;
    result.referenceProblem = reference.problem;
    result.actualSize = actual.size();
    result.totalPixels = qint64(actual.width()) * actual.height();
    return result;
}

ScreenComparison Comparison::Compare(const QImage &reference, const QImage &actual)
{
    ScreenComparison result;
    result.actualSize = actual.size();
    result.referenceSize = reference.size();
    result.totalPixels = qint64(actual.width()) * actual.height();
    // Has to come before the size check, which would report a null reference as a difference in
    // size.
    if (reference.isNull()) {
        result.outcome = ScreenComparison::Outcome::MissingReference;
        return result;
    }
    if (reference.size() != actual.size()) {
        result.outcome = ScreenComparison::Outcome::SizeDiffers;
        return result;
    }
    // Both are brought to one 32-bit format, so that the scan lines below can be read as QRgb and
    // files stored with different depths can still compare equal.
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage r = reference.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineR = reinterpret_cast<const QRgb *>(r.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            result.changedPixels += opaque(lineA[x]) != opaque(lineR[x]) ? 1 : 0;
    }
    // With no changed pixel the outcome keeps its initial value, Same.
    if (result.changedPixels > 0)
        result.outcome = ScreenComparison::Outcome::Changed;
    return result;
}

QImage Comparison::DifferencePicture(const QImage &reference, const QImage &actual)
{
    // Width and height are taken separately: 10x10 against 12x8 gives 12x10, with the corner that
    // neither picture covers marked as changed too.
    const QSize size(std::max(reference.width(), actual.width()), std::max(reference.height(), actual.height()));
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage r = reference.convertToFormat(QImage::Format_RGB32);
    QImage out(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const bool inA = x < a.width() && y < a.height();
            const bool inR = x < r.width() && y < r.height();
            const QRgb pixelR = inR ? opaque(r.pixel(x, y)) : 0;
            // The order of the tests matters: the pixel of `a` is read only when the point lies in
            // both pictures. The 0 standing in for a missing reference pixel is never painted, as
            // such a point always counts as changed.
            const bool changed = !inA || !inR || opaque(a.pixel(x, y)) != pixelR;
            line[x] = changed ? ChangeColour() : dimmed(pixelR);
        }
    }
    return out;
}

} // namespace lsp
