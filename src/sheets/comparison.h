#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>

namespace lsp {

// A rendered screen against its reference picture, pixel for pixel.
struct ScreenComparison {
    enum class Outcome { Same, Changed, MissingReference, SizeDiffers };
    Outcome outcome = Outcome::Same;
    qint64 changedPixels = 0;
    qint64 totalPixels = 0;
    QSize actualSize;
    QSize referenceSize;

    // Changed pixels in percent of the screen's pixels.
    double changedPercent() const;
    // Same, or changed by no more than `thresholdPercent`.
    bool within(double thresholdPercent) const;
    // The result as the comparison's report line has it after the name: "same",
    // "N pixels changed (P%)", "missing reference" or "size differs WxH vs WxH" (the
    // rendered size first).
    QString text() const;
};

class Comparison {
public:
    // The colour of the changed pixels in a difference picture.
    static QRgb ChangeColour() { return qRgb(255, 0, 255); }

    // A null reference is a missing one.
    static ScreenComparison Compare(const QImage &reference, const QImage &actual);

    // As large as the larger of the two: the reference dimmed, and every pixel that
    // differs (or that only one of the two pictures has) in ChangeColour.
    static QImage DifferencePicture(const QImage &reference, const QImage &actual);
};

} // namespace lsp
