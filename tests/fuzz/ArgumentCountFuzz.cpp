// The argument count on any command line agrees with a second reading of the
// same rules, written here the plain way: cut the line into pieces, then count.
#include "recensement/app/CommandLine.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool Separates(unsigned char c)
{
    return c >= 1 && c <= 32;
}

// The pieces up to, not including, the first that comes out empty.
std::vector<std::string> Pieces(std::string_view line)
{
    line = line.substr(0, line.find('\0'));  // the command line is a C string
    std::vector<std::string> pieces;
    std::size_t i = 0;
    for (;;) {
        for (;;) {
            while (i < line.size() && Separates(line[i]))
                ++i;
            if (line.substr(i, 2) != "\"\"")
                break;
            i += 2;
        }
        std::string piece;
        bool quoted = false;
        for (; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && Separates(c))
                break;
            else
                piece += c;
        }
        if (piece.empty())
            return pieces;
        pieces.push_back(piece);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> pieces = Pieces(line);
    const int expected = pieces.empty() ? 0 : static_cast<int>(pieces.size()) - 1;
    const int counted = ArgumentCount(line);
    if (counted != expected) {
        std::fprintf(stderr, "ArgumentCount gave %d, the pieces say %d\n", counted, expected);
        std::abort();
    }
    return 0;
}
