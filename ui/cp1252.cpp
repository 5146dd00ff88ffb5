#include "cp1252.h"

#include <QStringDecoder>

#include <array>
#include <cstdint>
#include <memory>

namespace cp1252 {
namespace {

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    std::array<std::uint8_t, 65536> fromUnicode{}; // 0: not encodable (NUL is never encoded)
};

const Tables &tables()
{
    static const std::unique_ptr<Tables> built = [] {
        auto t = std::make_unique<Tables>();
        QStringDecoder decoder("windows-1252");
        for (int b = 0; b < 256; ++b) {
            char16_t u = char16_t(b); // where ICU has no mapping, Windows' own: U+0080 + n
            if (decoder.isValid()) {
                const char byte = char(b);
                const QString s = decoder.decode(QByteArrayView(&byte, 1));
                if (s.size() == 1 && s.at(0) != QChar::ReplacementCharacter)
                    u = s.at(0).unicode();
            }
            t->toUnicode[b] = u;
        }
        // Without ICU the decoder is invalid; the upper half then differs from Latin-1 only
        // in 0x80-0x9F, which is spelled out here so the program never degrades silently.
        static constexpr char16_t HighControls[32] = {
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        if (!decoder.isValid())
            for (int b = 0x80; b < 0xA0; ++b)
                t->toUnicode[b] = HighControls[b - 0x80];
        t->toUnicode[0] = 0xFFFD;
        for (int b = 1; b < 256; ++b)
            t->fromUnicode[t->toUnicode[b]] = std::uint8_t(b);
        return t;
    }();
    return *built;
}

} // namespace

QString toQString(std::string_view bytes)
{
    const auto &map = tables().toUnicode;
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes)
        *out++ = QChar(map[std::uint8_t(c)]);
    return text;
}

std::string fromQString(QStringView text, QString *unencodable)
{
    const auto &map = tables().fromUnicode;
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == QChar::ParagraphSeparator || u == QChar::LineSeparator) {
            bytes += "\r\n";
            continue;
        }
        if (const std::uint8_t b = map[u]) {
            bytes += char(b);
            continue;
        }
        // One "?" for a whole character, also when it takes two UTF-16 units.
        QStringView character = text.sliced(i, 1);
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            character = text.sliced(i++, 2);
        bytes += '?';
        if (unencodable && !unencodable->contains(character))
            unencodable->append(character);
    }
    return bytes;
}

} // namespace cp1252
