#include "synthese/share/RulesFile.h"

#include "synthese/Messages.h"
#include "synthese/model/Rules.h"
#include "synthese/share/InventoryReader.h"

namespace synthese {

namespace {

constexpr std::size_t MaxRulesFileSize = 1 << 20;  // thousands of lines: a bigger file is not a rules file

std::string ReadWhole(const std::string& path)
{
    try {
        InventoryFile file(path);
        std::string bytes;
        char buffer[1 << 14];
        while (const std::size_t read = file.Read(buffer, sizeof buffer)) {
            bytes.append(buffer, read);
            if (bytes.size() > MaxRulesFileSize)
                throw RulesUsageError(messages::CannotReadRules(path, messages::RulesFileTooLarge));
        }
        return bytes;
    } catch (const UnreadableInventory& failure) {
        throw Exception(messages::CannotReadRules(path, failure.Message()));
    }
}

}  // namespace

std::vector<Rule> ReadRulesFile(const std::string& path, bool required)
{
    const std::string bytes = ReadWhole(path);
    std::vector<Rule> rules;
    try {
        for (std::string& pattern : ParseRulePatterns(bytes))
            rules.push_back({std::move(pattern), required});
    } catch (const RuleLineError& failure) {
        throw RulesUsageError(messages::BadRuleLine(path, failure.Line(), failure.Message()));
    }
    return rules;
}

}  // namespace synthese
