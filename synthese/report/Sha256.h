#pragma once

#include <string>
#include <string_view>

namespace synthese {

// The SHA-256 digest of data, in base64: the form a Content-Security-Policy
// hash source takes ('sha256-...'), which lets the page allow its own inline
// script and style and nothing else.
std::string Sha256Base64(std::string_view data);

}  // namespace synthese
