#pragma once

#include "check/checkcontext.h"

#include <QImage>

#include <cstdint>

namespace lsp {
class ImageSlot;
class PictureStack;
} // namespace lsp

namespace lsp::checking {

// The checks of a skin's files as files: the configuration's bytes and the lines that
// the tuning window reads, the caption file, Info.txt, every picture that the skin's
// options make the preview read, and what else lies in the folder.
class FileCheck {
public:
    explicit FileCheck(CheckContext &context) : m_c(context) {}

    // False when the configuration file cannot be read at all.
    bool configurationFile();
    void tuningConversions();
    // Colour lines of more digits than the phone's six.
    void colours();
    // Lines that the phone (`phoneReads`: the lines it read, one bit a line) and the
    // tuning window read differently, and a time line that shows no time.
    void readings(std::uint64_t phoneReads);
    void captions();
    void information();
    // `loaded`: the picture stack after the skin was loaded, whose slots hold the
    // pictures already; nullptr when the load could not run.
    void pictures(const PictureStack *loaded);
    void folder();

private:
    void keyColour(const ImageSlot &slot, const QImage &picture, const QString &file, const QImage &raw);

    CheckContext &m_c;
};

} // namespace lsp::checking
