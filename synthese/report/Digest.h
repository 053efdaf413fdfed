#pragma once

#include "synthese/model/Synthesis.h"

#include <cstddef>
#include <ostream>
#include <string>

namespace synthese {

// How many lines each list of the digest gives before it says how many more there are.
inline constexpr std::size_t DigestLines = 50;

// resume.txt: the morning's digest, plain French text short enough to read in
// a mail (UTF-8, CR LF): the summary line; the changes since the reference
// report by kind; the deviations that appeared or were cleared since; the
// computers that became old or absent, or were retired; the files passed over
// and the unreadable inventories; where the page is (pagePath).
void WriteDigest(std::ostream& out, const Synthesis& synthesis, const std::string& pagePath);

}  // namespace synthese
