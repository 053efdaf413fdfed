/*
 * Loads a file of patterns as rules that all carry the caller's required flag. The file is read
 * whole before parsing starts, so a failed read yields no rules, and each error raised here names
 * the path.
 */
#include "synthese/share/RulesFile.h"

#include "synthese/messages/Messages.h"
#include "synthese/model/Rules.h"
#include "synthese/system/Folder.h"
#include "synthese/system/SystemCode.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace synthese {

namespace {

constexpr std::size_t MaxRulesFileSize = 1 << 20;  // thousands of lines: a bigger file is not a rules file

// The path is as given on the command line, like the folders' paths.
std::string ReadWhole(const std::string& path)
{
    files::Code failure = files::Success;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(folder::OpenForReading(path, failure), &std::fclose);
    if (!file)
        throw Exception(messages::CannotReadRules(path, folder::Reason(failure)));
    std::string bytes;
    char buffer[1 << 14];
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get())) {
        bytes.append(buffer, read);
        // Checked after each block, so memory passes the limit by one buffer at most; a file of
        // exactly 1 << 20 bytes is accepted.
        if (bytes.size() > MaxRulesFileSize)
            throw RulesUsageError(messages::CannotReadRules(path, messages::RulesFileTooLarge));
    }
    // fread returns 0 at the end and on an error alike; without this test, a file read in part
    // would pass for a shorter one.
    if (std::ferror(file.get()))
        throw Exception(messages::CannotReadRules(path, messages::CannotRead + messages::SystemReason(errno)));
    return bytes;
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
        // The parser sees only bytes, so the path joins its line number here.
        throw RulesUsageError(messages::BadRuleLine(path, failure.Line(), failure.Message()));
    }
    return rules;
}

}  // namespace synthese
