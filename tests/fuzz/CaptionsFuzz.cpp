// The application title and the full stop of an error box, on any bytes and any
// table of double-byte lead bytes, agree with a second reading of their rules.
#include "recensement/ui/Captions.h"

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

// A code page's lower-casing, as the system would give it: Latin capitals of
// both halves of the single-byte table, and in a double-byte character a trail
// byte from "A" to "Z" (enough to see which characters were lowered, and whole).
void LowerCharacter(char* character, std::size_t length)
{
    char& byte = character[length - 1];
    const auto code = static_cast<unsigned char>(byte);
    if ((code >= 'A' && code <= 'Z') || (length == 1 && code >= 0xC0 && code <= 0xDE && code != 0xD7))
        byte = static_cast<char>(code + 0x20);
}

std::string ExpectedTitle(const std::string& path)
{
    // Cut into characters first: a trail byte is never a separator, a dot or a capital of its own.
    std::vector<std::string> characters;
    for (std::size_t start : CharacterStarts(path))
        characters.push_back(path.substr(start, leadBytes[static_cast<unsigned char>(path[start])] ? 2 : 1));
    std::vector<std::string> name;
    for (const std::string& character : characters) {
        if (character == "\\" || character == "/" || character == ":")
            name.clear();
        else
            name.push_back(character);
    }
    std::string title;
    for (std::size_t i = 0; i < name.size() && name[i] != "."; ++i) {
        std::string character = name[i];
        const bool loneLeadByte = character.size() == 1 && leadBytes[static_cast<unsigned char>(character[0])];
        if (i > 0 && !loneLeadByte)
            LowerCharacter(character.data(), character.size());
        title += character;
    }
    return title;
}

}  // namespace

// The first 32 bytes are the lead-byte table, one bit a byte value; the rest is
// the text. As in every double-byte code page, only bytes 0x81 to 0xFE can lead.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::size_t tableSize = 32;
    if (size < tableSize)
        return -1;
    leadBytes.reset();
    for (std::size_t bit = 0x81; bit <= 0xFE; ++bit)
        leadBytes[bit] = (data[bit / 8] >> (bit % 8)) & 1;
    const std::string text(reinterpret_cast<const char*>(data) + tableSize, size - tableSize);

    Check(WithFullStop(text, IsLeadByte) == ExpectedWithFullStop(text), "WithFullStop", text);
    Check(ApplicationTitle(text, IsLeadByte, LowerCharacter) == ExpectedTitle(text), "ApplicationTitle", text);
    return 0;
}
