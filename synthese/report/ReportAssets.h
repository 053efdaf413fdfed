#pragma once

#include <string_view>

// The report page's own style sheet and script, inlined into every page; the
// page's security policy allows exactly these two by their hashes.
namespace synthese {

extern const std::string_view ReportStyle;
extern const std::string_view ReportScript;

}  // namespace synthese
