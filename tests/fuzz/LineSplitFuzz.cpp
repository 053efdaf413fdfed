// Where a program line divides, on any line holding a ';': exactly where a
// plain model of the rules divides it, and ambiguous exactly when it holds more
// than one ';'.
#include "FuzzInput.h"
#include "synthese/share/LineSplit.h"

#include <string>
#include <vector>

namespace {

// Lower-cased as far as ASCII letters go; other bytes as they are.
std::string Lowered(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// An uninstall command, past leading spaces and tabs, starts with a quote, a
// '%', a UNC path's "\\", a drive ("C:\"), or one of the programs that run
// uninstallers as a whole word (ended by the text's end, a blank or a '.').
bool ModelCommand(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    const std::string rest = text.substr(at);
    if (rest.empty())
        return false;
    if (rest[0] == '"' || rest[0] == '%' || rest.rfind("\\\\", 0) == 0)
        return true;
    const bool letter = (rest[0] >= 'a' && rest[0] <= 'z') || (rest[0] >= 'A' && rest[0] <= 'Z');
    if (letter && rest.size() >= 3 && rest[1] == ':' && rest[2] == '\\')
        return true;
    const std::string lowered = Lowered(rest);
    for (const std::string word : {"msiexec", "rundll32", "regsvr32", "cmd", "powershell", "wscript", "cscript"}) {
        if (lowered.compare(0, word.size(), word) != 0)
            continue;
        if (lowered.size() == word.size())
            return true;
        const char next = lowered[word.size()];
        if (next == ' ' || next == '\t' || next == '.')
            return true;
    }
    return false;
}

// One ';': there. Several: before the first part that reads as a command, else at the last.
synthese::Split ModelSplit(const std::string& line)
{
    std::vector<std::size_t> separators;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == ';')
            separators.push_back(i);
    if (separators.size() == 1)
        return {separators[0], false};
    for (const std::size_t at : separators)
        if (ModelCommand(line.substr(at + 1)))
            return {at, true};
    return {separators.back(), true};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string line(reinterpret_cast<const char*>(data), size);
    if (line.find(';') == std::string::npos)
        line += ';';
    const synthese::Split split = synthese::SplitLine(line);
    const synthese::Split expected = ModelSplit(line);
    Require(split.at == expected.at, "the line divides where the rules do not");
    Require(split.ambiguous == expected.ambiguous, "ambiguous differs from the rules");
    Require(synthese::LooksLikeCommand(line) == ModelCommand(line), "a command told apart otherwise than the rules");
    return 0;
}
