#pragma once

#include "common/errors/Exception.h"

#include <cstddef>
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

// What one rules file may hold: beyond, it is refused. Each rule is matched
// against every program's name, so that these bound the rules' cost.
inline constexpr std::size_t MaxRules = 10000;
inline constexpr std::size_t MaxPatternCharacters = 1000;

// The patterns of a rules file's bytes, in UTF-8 and in file order: UTF-8 with
// or without its byte-order mark, or else cp1252. Blank lines and lines
// starting with '#' are skipped, blanks around a pattern trimmed. Raises
// RuleLineError for a line holding a control character, a byte no text has,
// nothing but '*' or more than MaxPatternCharacters, and for the line of the
// pattern past MaxRules.
std::vector<std::string> ParseRulePatterns(std::string_view bytes);

// A pattern made ready to be matched against many texts, both through
// text::Folded, '*' standing for any text. A match costs at most one pass over
// the text per literal part of the pattern.
class Pattern {
public:
    explicit Pattern(std::string_view pattern);
    // Whether the text matches the pattern whole.
    bool Matches(std::string_view text) const;

private:
    struct Literal {
        explicit Literal(std::string_view part);
        std::size_t FindIn(std::string_view text) const;
        std::string text;
        std::vector<std::size_t> border;  // of each prefix of text, its longest proper border's length
    };
    bool starred_ = false;
    std::string head_;              // before the first star, or the whole pattern without one
    std::string tail_;              // after the last star
    std::vector<Literal> middle_;   // the parts between, in order
};

// Whether text matches a pattern whole (see Pattern).
bool PatternMatches(std::string_view pattern, std::string_view text);

}  // namespace synthese
