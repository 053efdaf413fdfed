#pragma once

#include <cstddef>
#include <iterator>
#include <string>

// Text of short words (cp1252), as a long description or a list of components
// would be, cut to the size asked.
inline std::string Words(std::size_t size)
{
    static const char* const words[] = {"Mise ", "\xE0 ", "jour ", "de ", "s\xE9" "curit\xE9 ", "pour ", "le ",
                                        "module ", "x64 ", "(KB5012170) "};
    std::string text;
    for (std::size_t i = 0; text.size() < size; ++i)
        text += words[i % std::size(words)];
    text.resize(size);
    return text;
}
