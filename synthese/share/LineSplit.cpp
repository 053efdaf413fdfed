/*
 * Finds where an inventory line divides into name and command, and shortens UTF-8 text without
 * cutting through a character. SplitLine tries the separators from left to right and asks
 * LooksLikeCommand about the text after each. Both work on views of the caller's text and copy
 * nothing.
 */
#include "synthese/share/LineSplit.h"

#include "common/text/Fold.h"
#include "common/text/InventoryFormat.h"

#include <algorithm>

namespace synthese {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The word must be in lower case, since only the text is folded. A blank, a dot or the end must
// follow it: "CMD.exe" and "cmd /c" match "cmd", "cmdlet" does not.
bool StartsWithWord(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (text::AsciiLower(text[i]) != word[i])
            return false;
    return text.size() == word.size() || IsBlank(text[word.size()]) || text[word.size()] == '.';
}

}  // namespace

bool LooksLikeCommand(std::string_view text)
{
    const std::size_t start = std::min(text.find_first_not_of(" \t"), text.size());
    text.remove_prefix(start);
    if (text.empty())
        return false;
    if (text[0] == '"' || text[0] == '%' || text.substr(0, 2) == "\\\\")
        return true;
    if (text.size() >= 3 && IsAsciiLetter(text[0]) && text.substr(1, 2) == ":\\")
        return true;
    static constexpr std::string_view programs[] = {"msiexec", "rundll32", "regsvr32", "cmd",
                                                    "powershell", "wscript", "cscript"};
    return std::any_of(std::begin(programs), std::end(programs),
                       [text](std::string_view word) { return StartsWithWord(text, word); });
}

Split SplitLine(std::string_view line)
{
    // Nearly every line holds one ';': a forward scan past it tells so
    // quicker than a backward one, which goes a byte at a time.
    const std::size_t first = line.find(inventory_format::Separator);
    // Without any separator, at is npos, which a caller must not use as an offset.
    if (first == std::string_view::npos || line.find(inventory_format::Separator, first + 1) == std::string_view::npos)
        return {first, false};
    const std::size_t last = line.rfind(inventory_format::Separator);
    // In "A;B;cmd /c x" the text after offset 1 starts with "B", so the line divides at offset 3.
    for (std::size_t at = first; at != std::string_view::npos; at = line.find(inventory_format::Separator, at + 1))
        if (LooksLikeCommand(line.substr(at + 1)))
            return {at, true};
    return {last, true};
}

namespace {

bool StartsACharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

bool LongerThanCharacters(std::string_view text, std::size_t most)
{
    // A character takes at least one byte, so a text of at most that many bytes needs no count.
    return text.size() > most && CutToCharacters(text, most).size() < text.size();
}

std::string_view CutToCharacters(std::string_view text, std::size_t most)
{
    std::size_t characters = 0;
    // The count is compared before it grows, so the cut falls where the first character too many
    // starts: "aéb" cut to 2 ends at byte 3, after both bytes of "é".
    for (std::size_t at = 0; at < text.size(); ++at)
        if (StartsACharacter(text[at]) && characters++ == most)
            return text.substr(0, at);
    return text;
}

}  // namespace synthese
