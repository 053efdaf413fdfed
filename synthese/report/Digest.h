#pragma once

#include "synthese/model/Synthesis.h"

#include <cstddef>
#include <ostream>
#include <string>

namespace synthese {

// How many lines each list of the digest gives before it says how many more there are.
inline constexpr std::size_t DigestLines = 50;

// How many characters of a name (a computer's, a program's, a version, a file's)
// the digest shows before it cuts it with "…"; its hidden characters are
// written as escapes ("\x1B", "\u202E"), as on the console.
inline constexpr std::size_t DigestNameLength = 120;

// resume.txt: the morning's digest, plain French text short enough to read in
// a mail (UTF-8, CR LF): the summary line; the changes since the reference
// report by kind; the deviations that appeared or were cleared since; the
// computers that became old or absent, or were retired; the files passed over
// and the unreadable inventories; where the page is (pagePath). Every name
// from the share is shown plainly and cut (DigestNameLength), each list item
// on one line: no file on the share can write a line of the digest.
void WriteDigest(std::ostream& out, const Synthesis& synthesis, const std::string& pagePath);

}  // namespace synthese
