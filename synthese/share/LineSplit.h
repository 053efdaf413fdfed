#pragma once

#include <cstddef>
#include <string_view>

namespace synthese {

// Where an inventory line divides into display name and uninstall command.
// Neither cell is quoted, so a ';' typed into a display name makes the line
// ambiguous: it then divides before the first part that reads as a command,
// else at its last ';'.
struct Split {
    std::size_t at = 0;      // offset of the separator chosen
    bool ambiguous = false;  // the line holds more than one separator
};

// The line holds at least one separator.
Split SplitLine(std::string_view line);

// Whether text, past leading blanks, starts the way an uninstall command does.
bool LooksLikeCommand(std::string_view text);

// Whether the UTF-8 text holds more than most characters.
bool LongerThanCharacters(std::string_view text, std::size_t most);
// The UTF-8 text's first most characters.
std::string_view CutToCharacters(std::string_view text, std::size_t most);

}  // namespace synthese
