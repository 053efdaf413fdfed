// The application title and the full stop of an error box, on any bytes and any
// table of double-byte lead bytes, agree with a second reading of their rules.
#include "ui/Captions.h"

#include <bitset>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The code page of this input: which bytes lead a double-byte character.
std::bitset<256> leadBytes;

bool IsLeadByte(unsigned char c)
{
    return leadBytes[c];
}

void Check(bool agree, const char* rule, const std::string& input)
{
    if (agree)
        return;
    std::fprintf(stderr, "%s disagrees on %zu bytes:", rule, input.size());
    for (unsigned char c : input)
        std::fprintf(stderr, " %02X", c);
    std::fprintf(stderr, "\n");
    std::abort();
}

// Where each character begins; a lead byte with nothing after it stands alone.
std::vector<std::size_t> CharacterStarts(const std::string& text)
{
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); i += leadBytes[static_cast<unsigned char>(text[i])] ? 2 : 1)
        starts.push_back(i);
    return starts;
}

std::string ExpectedWithFullStop(const std::string& message)
{
    const std::vector<std::size_t> starts = CharacterStarts(message);
    if (!starts.empty() && static_cast<unsigned char>(message[starts.back()]) > 46)
        return message + ".";
    return message;
}

std::string ExpectedTitle(const std::string& path)
{
    std::string name;
    for (char c : path) {
        if (c == '\\' || c == '/' || c == ':')
            name.clear();
        else
            name += c;
    }
    name = name.substr(0, name.find('.'));
    for (std::size_t i = 1; i < name.size(); ++i)
        if (name[i] >= 'A' && name[i] <= 'Z')
            name[i] = static_cast<char>(name[i] - 'A' + 'a');
    return name;
}

}  // namespace

// The first 32 bytes are the lead-byte table, one bit a byte value; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::size_t tableSize = 32;
    if (size < tableSize)
        return -1;
    leadBytes.reset();
    for (std::size_t bit = 0; bit < 256; ++bit)
        leadBytes[bit] = (data[bit / 8] >> (bit % 8)) & 1;
    const std::string text(reinterpret_cast<const char*>(data) + tableSize, size - tableSize);

    Check(WithFullStop(text, IsLeadByte) == ExpectedWithFullStop(text), "WithFullStop", text);
    Check(ApplicationTitle(text) == ExpectedTitle(text), "ApplicationTitle", text);
    return 0;
}
