// What the program does if an exception ever escaped everything: end at once.
//
// The run-time's default handler first writes the exception's demangled type to
// standard error, which a windowed program does not have; the demangler and the
// formatted output it needs were a quarter of the executable. Defining the
// handler here keeps them out of the link.
#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    std::abort();
}

}  // namespace __gnu_cxx
