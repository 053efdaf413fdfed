/*
 * Text rules that depend only on their arguments: one cuts a title out of a program path, the
 * other ends a message with a full stop.
 */
#include "ui/Captions.h"

#include <cctype>

std::string ApplicationTitle(const std::string& programPath)
{
    const auto folderEnd = programPath.find_last_of("\\/:");
    std::string title = programPath.substr(folderEnd == std::string::npos ? 0 : folderEnd + 1);
    title = title.substr(0, title.find('.'));
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
    return title;
}

std::string WithFullStop(const std::string& message, LeadBytePredicate isLeadByte)
{
    // An empty message leaves this at size(), so nothing is added. Trail bytes are skipped below,
    // so "Done?" gains a stop but "Done!" does not.
    std::size_t lastCharacter = message.size();
    for (std::size_t i = 0; i < message.size(); ++i) {
        lastCharacter = i;
        if (isLeadByte(static_cast<unsigned char>(message[i])) && i + 1 < message.size())
            ++i;
    }
    if (lastCharacter < message.size() && static_cast<unsigned char>(message[lastCharacter]) > '.')
        return message + ".";
    return message;
}
