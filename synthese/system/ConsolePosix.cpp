#include "synthese/system/Console.h"

#include "synthese/share/Cp1252.h"

namespace synthese::console {

void Write(std::FILE* stream, std::string_view cp1252Text)
{
    const std::string text = Cp1252ToUtf8(cp1252Text);
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace synthese::console
