#include "fuzzinput.h"
#include "fuzzpreview.h"

#include <array>
#include <climits>

namespace {

QString SkinFolder()
{
    return fuzz::ScratchFolder() + QStringLiteral("/skin/");
}

QList<QByteArray> &ExampleLines()
{
    static QList<QByteArray> lines;
    return lines;
}

// The lines that place and size things, and the options that choose what is drawn.
constexpr std::array<int, 10> kNumberLines = {3, 4, 5, 6, 7, 8, 12, 13, 20, 22};
constexpr std::array<int, 9> kOptionLines = {14, 15, 16, 17, 18, 19, 23, 31, 32};

// Reads the fuzzed bytes one at a time; past the end, zeros.
class Input {
public:
    Input(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_pos >= m_size; }
    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    std::uint32_t word()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | byte();
        return value;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// One number as a skin could write it, mostly near the ends of the 32-bit range or
// near the sizes of a phone screen.
QByteArray Number(Input &in)
{
    switch (in.byte() % 8) {
    case 0:
        return QByteArray::number(INT_MAX - int(in.byte()));
    case 1:
        return QByteArray::number(qint64(INT_MIN) + in.byte());
    case 2:
        return QByteArray::number(int(std::int8_t(in.byte())));
    case 3:
        return QByteArray::number(int(in.byte()) * 4 - 200);
    case 4:
        // hexadecimal digits wrap to negative numbers
        return '$' + QByteArray::number(in.word(), 16);
    case 5:
        return QByteArray::number(std::int32_t(in.word()));
    case 6:
        return QByteArray::number(INT_MAX / (1 + int(in.byte())));
    default:
        return QByteArray::number(INT_MIN / (1 + int(in.byte())));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::StartApplication(argc, argv);
    fuzz::CopyExamplePictures(SkinFolder());
    QFile example(QStringLiteral(LSP_SOURCE_DIR "/examples/midnight/midnight.lss"));
    if (!example.open(QIODevice::ReadOnly))
        std::abort();
    ExampleLines() = example.readAll().split('\n');
    for (QByteArray &line : ExampleLines())
        line.replace('\r', "");
    while (ExampleLines().size() < lsp::SkinConfig::LineCount)
        ExampleLines().append(QByteArray());
    return 0;
}

// The example skin with its number and option lines replaced by what the fuzzed bytes
// choose, composed on every screen: whatever the numbers, every sum stays defined.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QList<QByteArray> lines = ExampleLines();
    Input in(data, size);
    while (!in.atEnd()) {
        const std::uint8_t choice = in.byte();
        if (choice & 0x80) {
            lines[kOptionLines[choice % kOptionLines.size()]] = (in.byte() & 1) ? "true" : "false";
            continue;
        }
        const int line = kNumberLines[choice % kNumberLines.size()];
        const int parts = line == 3 || line == 22 ? 1 : (line >= 5 && line <= 8 ? 3 : 2);
        QByteArray text = Number(in);
        for (int i = 1; i < parts; ++i)
            text += ';' + Number(in);
        lines[line] = text;
    }
    const QByteArray bytes = lines.join("\r\n");
    fuzz::LoadAndClickEveryKey(fuzz::WriteInput(QStringLiteral("skin/skin.lss"),
                                                reinterpret_cast<const std::uint8_t *>(bytes.constData()),
                                                static_cast<std::size_t>(bytes.size())));
    return 0;
}
