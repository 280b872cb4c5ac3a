#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>

namespace lsp {

// A rendered screen against its reference picture, pixel for pixel.
struct ScreenComparison {
    enum class Outcome { Same, Changed, MissingReference, UnreadableReference, SizeDiffers };
    Outcome outcome = Outcome::Same;
    // What is wrong with the reference's file (UnreadableReference).
    QString referenceProblem;
    qint64 changedPixels = 0;
    qint64 totalPixels = 0;
    QSize actualSize;
    QSize referenceSize;

    // Changed pixels in percent of the screen's pixels.
    double changedPercent() const;
    // Same, or changed by no more than `thresholdPercent`.
    bool within(double thresholdPercent) const;
    // The result as the comparison's report line has it after the name: "same",
    // "N pixels changed (P%)", "missing reference", "unreadable reference: WHY" or
    // "size differs WxH vs WxH" (the rendered size first).
    QString text() const;
};

// A reference picture as read from its file: the picture, or what is wrong with the
// file; neither when there is no file.
struct ReferencePicture {
    QImage picture;
    QString problem;
};

class Comparison {
    Q_DECLARE_TR_FUNCTIONS(lsp::Comparison)
public:
    // Reads a reference as the pictures of skins are read (PNG, GIF, JPEG, TIFF or BMP
    // content within TBitmapPlus's bounds, from a regular file).
    static ReferencePicture ReadReference(const QString &path);
    // UnreadableReference for a reference with a problem, otherwise as Compare.
    static ScreenComparison Compare(const ReferencePicture &reference, const QImage &actual);

    // The colour of the changed pixels in a difference picture.
    static QRgb ChangeColour() { return qRgb(255, 0, 255); }

    // A null reference is a missing one.
    static ScreenComparison Compare(const QImage &reference, const QImage &actual);

    // As large as the larger of the two: the reference dimmed, and every pixel that
    // differs (or that only one of the two pictures has) in ChangeColour.
    static QImage DifferencePicture(const QImage &reference, const QImage &actual);
};

} // namespace lsp
