#include "recensement/ui/Captions.h"

namespace {

// A lead byte and its trail byte make one character; a lead byte that ends the text stands alone.
std::size_t CharacterLength(const std::string& text, std::size_t at, LeadBytePredicate isLeadByte)
{
    return isLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

bool IsFolderSeparator(char c)
{
    return c == '\\' || c == '/' || c == ':';
}

}  // namespace

std::string ApplicationTitle(const std::string& programPath, LeadBytePredicate isLeadByte,
                             CharacterLowering lowerCharacter)
{
    // Walked by characters: a trail byte may have the code of "\" or of a capital letter.
    std::size_t nameStart = 0;
    for (std::size_t i = 0; i < programPath.size(); i += CharacterLength(programPath, i, isLeadByte))
        if (IsFolderSeparator(programPath[i]))
            nameStart = i + 1;

    std::string title = programPath.substr(nameStart);
    for (std::size_t i = 0; i < title.size();) {
        if (title[i] == '.') {
            title.resize(i);
            break;
        }
        const std::size_t length = CharacterLength(title, i, isLeadByte);
        const bool loneLeadByte = length == 1 && isLeadByte(static_cast<unsigned char>(title[i]));
        if (i > 0 && !loneLeadByte)
            lowerCharacter(&title[i], length);
        i += length;
    }
    return title;
}

std::string WithFullStop(const std::string& message, LeadBytePredicate isLeadByte)
{
    std::size_t lastCharacter = message.size();
    for (std::size_t i = 0; i < message.size(); i += CharacterLength(message, i, isLeadByte))
        lastCharacter = i;
    if (lastCharacter < message.size() && static_cast<unsigned char>(message[lastCharacter]) > '.')
        return message + ".";
    return message;
}
