/*
 * Passes bytes through unchanged in both directions, since argv, terminals and pipes on Linux
 * carry plain bytes with no conversion.
 */
#include "synthese/system/Console.h"

namespace synthese::console {

void Write(std::FILE* stream, std::string_view utf8Text)
{
    std::fwrite(utf8Text.data(), 1, utf8Text.size(), stream);
    std::fflush(stream);
}

std::vector<std::string> Arguments(int argc, char** argv)
{
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}

}  // namespace synthese::console
