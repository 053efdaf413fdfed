#pragma once

#include "common/errors/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The rules an administrator writes: one title pattern per line, '*' for any
// text, compared without case or accents.
namespace synthese {

// A line of a rules file that cannot be a pattern; the message says why, in French.
class RuleLineError : public Exception {
public:
    RuleLineError(std::uint64_t line, const std::string& reason) : Exception(reason), line_(line) {}
    std::uint64_t Line() const { return line_; }

private:
    std::uint64_t line_;
};

// The patterns of a rules file's bytes, in UTF-8 and in file order: UTF-8 with
// or without its byte-order mark, or else cp1252. Blank lines and lines
// starting with '#' are skipped, blanks around a pattern trimmed. Raises
// RuleLineError for a line holding a control character, a byte no text has,
// or nothing but '*'.
std::vector<std::string> ParseRulePatterns(std::string_view bytes);

// Whether text matches a pattern whole, both through text::Folded, '*' standing for any text.
bool PatternMatches(std::string_view pattern, std::string_view text);

}  // namespace synthese
