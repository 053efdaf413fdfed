/*
 * Counts arguments by moving one index along the line, without copying any text.
 */
#include "recensement/app/CommandLine.h"

namespace {

bool IsSeparator(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= ' ';
}

// Moves `at` past the next piece; true if the piece holds at least one character.
bool SkipPiece(std::string_view line, std::size_t& at)
{
    for (;;) {
        while (at < line.size() && IsSeparator(line[at]))
            ++at;
        // At the end of the line the rest is empty and differs from the two quotes, which ends the
        // loop.
        if (line.compare(at, 2, "\"\"") != 0)
            break;
        at += 2;
    }

    bool hasText = false;
    while (at < line.size() && line[at] != '\0' && !IsSeparator(line[at])) {
        // Quotes open and close inside a piece, so a"b c"d is one piece; an unclosed quote runs to
        // the end.
        if (line[at] == '"') {
            ++at;
            while (at < line.size() && line[at] != '\0' && line[at] != '"') {
                hasText = true;
                ++at;
            }
            if (at < line.size() && line[at] == '"')
                ++at;
        } else {
            hasText = true;
            ++at;
        }
    }
    return hasText;
}

}  // namespace

int ArgumentCount(std::string_view commandLine)
{
    std::size_t at = 0;
    SkipPiece(commandLine, at);  // the program's own path
    int count = 0;
    // For prog.exe a "b c" the count is 2: the next call finds nothing and returns false.
    while (SkipPiece(commandLine, at))
        ++count;
    return count;
}
