// UTF-8, the encoding of the shell's texts and of the names the front ends hand in, to and from
// the UTF-16 of text boxes. Standard C++ only.
#pragma once

#include <string>
#include <string_view>

namespace utf8 {

// Appends the UTF-8 bytes of one code point.
void append(std::string &out, char32_t c);

// UTF-16 text (surrogate pairs joined) as UTF-8.
std::string fromUtf16(std::u16string_view text);

// UTF-8 bytes as UTF-16; a sequence cut short at the end takes the bytes that are there.
std::u16string toUtf16(std::string_view bytes);

} // namespace utf8
