/*
 * Asks isatty about the descriptor behind the stream.
 */
#include "synthese/system/Terminal.h"

#include <unistd.h>

namespace synthese::console {

bool IsTerminal(std::FILE* stream)
{
    return isatty(fileno(stream)) == 1;
}

}  // namespace synthese::console
