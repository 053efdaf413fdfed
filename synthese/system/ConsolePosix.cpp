#include "synthese/system/Console.h"

namespace synthese::console {

void Write(std::FILE* stream, std::string_view utf8Text)
{
    std::fwrite(utf8Text.data(), 1, utf8Text.size(), stream);
    std::fflush(stream);
}

}  // namespace synthese::console
