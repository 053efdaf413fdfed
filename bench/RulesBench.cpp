// What matching a rule costs where a backtracking match took minutes: a
// pattern of '*' then a literal of 1,000 characters against names of 1 MiB
// made to almost match it everywhere, and the most a rules file may hold
// (10,000 patterns of 1,000 characters) against 20 MiB of such names. Each
// figure is printed beside one pass over the same bytes (std::count, measured
// here), the least any match could cost. The second case runs a sample of the
// rules; the whole file's cost is that sample's times the rules, printed as
// such.
//
//   rules_bench [RULES_SAMPLED]    (default: 100)
#include "synthese/model/Rules.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// One pass over every name, as a reference: what reading them costs.
double OnePass(const std::vector<std::string>& names)
{
    const auto start = Clock::now();
    std::size_t found = 0;
    for (const std::string& name : names)
        found += static_cast<std::size_t>(std::count(name.begin(), name.end(), 'b'));
    const double seconds = Seconds(start);
    if (found == static_cast<std::size_t>(-1))
        std::puts("");  // keeps the pass from being optimised away
    return seconds;
}

// Patterns of MaxPatternCharacters that almost match names of 'a's: every
// character of the literal but its last is found, everywhere.
std::string AlmostMatching(char last, bool starAfter)
{
    const std::size_t literal = synthese::MaxPatternCharacters - (starAfter ? 2 : 1);
    return "*" + std::string(literal - 1, 'a') + last + (starAfter ? "*" : "");
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t sampled = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100;

    const std::vector<std::string> large(4, std::string(1 << 20, 'a'));
    const double largeReference = OnePass(large) / static_cast<double>(large.size());
    for (const bool starAfter : {false, true}) {
        std::printf("== '*', a literal of %zu characters%s, against names of 1 MiB\n",
                    synthese::MaxPatternCharacters - (starAfter ? 2 : 1), starAfter ? " and '*'" : "");
        const synthese::Pattern pattern(AlmostMatching('b', starAfter));
        const auto start = Clock::now();
        std::size_t matched = 0;
        for (const std::string& name : large)
            matched += pattern.Matches(name) ? 1 : 0;
        const double seconds = Seconds(start) / static_cast<double>(large.size());
        std::printf("one name: %.6f s, %.2f times one pass over it (%zu matched)\n", seconds,
                    seconds / largeReference, matched);
    }

    std::printf("== %zu rules of '*', a literal and '*', 1,000 characters each, against 20 MiB of names "
                "(20,480 names of 1 KiB)\n", synthese::MaxRules);
    {
        const std::vector<std::string> names(20480, std::string(1024, 'a'));
        std::vector<synthese::Pattern> rules;
        for (std::size_t r = 0; r < sampled; ++r)
            rules.emplace_back(AlmostMatching(static_cast<char>('b' + r % 20), true));
        const double reference = OnePass(names);
        const auto start = Clock::now();
        std::size_t matched = 0;
        for (const synthese::Pattern& rule : rules)
            for (const std::string& name : names)
                matched += rule.Matches(name) ? 1 : 0;
        const double perRule = Seconds(start) / static_cast<double>(sampled);
        std::printf("one rule: %.4f s, %.1f times one pass over the names (%zu rules run, %zu matches)\n", perRule,
                    perRule / reference, sampled, matched);
        // A name without a version is its own title, matched once.
        std::printf("the whole file, %zu rules: %.0f s (computed: one rule's time x %zu)\n", synthese::MaxRules,
                    perRule * static_cast<double>(synthese::MaxRules), synthese::MaxRules);
    }
    return 0;
}
