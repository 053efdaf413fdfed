// Synthese's command line: its options, files and exit codes are described once, in
// its manual page, packaging/synthese.8; messages::Usage is the reminder --help prints,
// exit_code (messages/Failures.h) the codes' names.
#include "synthese/Arguments.h"
#include "synthese/Failure.h"
#include "synthese/messages/Failures.h"
#include "synthese/messages/Messages.h"
#include "synthese/model/HiddenCharacters.h"
#include "synthese/Progress.h"
#include "synthese/Run.h"
#include "synthese/model/Conformity.h"
#include "synthese/share/RulesFile.h"
#include "synthese/report/Summary.h"
#include "synthese/system/Console.h"
#include "synthese/system/EventLog.h"
#include "synthese/system/Terminal.h"

#include "common/errors/Exception.h"

#include <chrono>
#include <ctime>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

// Names come from the share: none may move the cursor or start a line of the log.
void Say(std::FILE* stream, const std::string& text)
{
    // The line's own newline is added after ShownPlainly, which sees only the text.
    synthese::console::Write(stream, synthese::ShownPlainly(text) + "\n");
}

// What a scheduled task does not keep, the event log does: one event a run, its id the exit code.
int Failed(int exitCode, const std::string& message)
{
    Say(stderr, message);
    synthese::event_log::Report(synthese::event_log::Kind::Error, static_cast<unsigned>(exitCode),
                                synthese::ShownPlainly(synthese::messages::FailureEvent(message, exitCode)));
    return exitCode;
}

// Reads the rules, runs the synthesis, then prints the notices to stderr and the summary to
// stdout, and reports the event. Whatever it throws goes to main, so a failed run reports its
// event from there and not from here.
int Run(const synthese::Arguments& arguments)
{
    synthese::Request request;
    request.inventoryFolder = arguments.inventoryFolder;
    request.reportFolder = arguments.reportFolder;
    request.options = arguments.options;
    request.now = static_cast<std::int64_t>(std::time(nullptr));
    // An empty path means the option was not given. Both files feed one list, required rules
    // first, and the flag tells ReadRulesFile which kind it reads.
    const auto readRules = [&request](const std::string& path, bool required) {
        if (!path.empty())
            for (auto& rule : synthese::ReadRulesFile(path, required))
                request.rules.push_back(std::move(rule));
    };
    readRules(arguments.requiredRules, true);
    readRules(arguments.forbiddenRules, false);
    // Cleared when the run ends, or fails, before anything else is said.
    std::optional<synthese::Progress> progress;
    // When stderr goes to a file or a pipe, no progress is shown and onRead is left unset here.
    if (synthese::console::IsTerminal(stderr)) {
        // steady_clock does not jump when the system's time is changed, so the differences between
        // two readings hold.
        progress.emplace([](std::string_view text) { synthese::console::Write(stderr, text); },
                         [] {
                             return std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch());
                         });
        // The callback holds a reference to progress, so it must not be called once progress is
        // reset below.
        request.onRead = [&progress](std::size_t read, std::size_t total) { progress->Read(read, total); };
    }
    const synthese::Synthesis synthesis = synthese::RunSynthesis(request);
    // Done before the first notice, so that none mixes with the progress text. On an exception,
    // unwinding destroys progress before main's handler prints.
    progress.reset();
    for (const auto& file : synthesis.passedOver)
        Say(stderr, synthese::messages::PassedOverNotice(file.fileName, file.reason));
    for (const auto& computer : synthesis.computers)
        if (computer.state == synthese::State::Unreadable)
            Say(stderr, synthese::messages::UnreadableInventoryNotice(computer.name + ".csv", computer.reason));
    for (const auto& problem : synthesis.changes.problems)
        Say(stderr, problem);
    const std::string summary = synthese::SummaryLine(synthesis);
    Say(stdout, summary);
    namespace exit_code = synthese::exit_code;
    // With 3 deviations and newSincePrevious at 0, --strict raises the alarm and --strict-nouveaux
    // alone does not.
    const bool alarm = (arguments.strict && synthese::CountDeviations(synthesis) > 0) ||
                       (arguments.strictOnNew && synthesis.since.newSincePrevious > 0);
    const int exitCode = alarm ? exit_code::DeviationsFound : exit_code::Written;
    // The event stays of kind Information even when the alarm is raised; only its id, the exit
    // code, tells the two cases apart.
    synthese::event_log::Report(synthese::event_log::Kind::Information, static_cast<unsigned>(exitCode),
                                synthese::ShownPlainly(summary));
    return exitCode;
}

}  // namespace

int main(int argc, char** argv)
{
    synthese::Arguments arguments;
    try {
        arguments = synthese::ParseArguments(synthese::console::Arguments(argc, argv));
    } catch (const synthese::UsageError& wrong) {
        // Only an error in the arguments themselves gets SeeHelp added. A RulesUsageError out of
        // Run ends with the same exit code, but without it.
        return Failed(synthese::exit_code::WrongCommand, wrong.Message() + synthese::messages::SeeHelp);
    }
    // Help and version end before Run: no folder is read and no event is reported.
    if (arguments.action == synthese::Arguments::Action::Help) {
        synthese::console::Write(stdout, synthese::messages::Usage);
        return synthese::exit_code::Written;
    }
    if (arguments.action == synthese::Arguments::Action::Version) {
        // SYNTHESE_VERSION must be a string literal, since it is joined to the text at compile
        // time.
        Say(stdout, "synthese " SYNTHESE_VERSION);
        return synthese::exit_code::Written;
    }
    try {
        return Run(arguments);
    } catch (...) {
        const synthese::FailureOutcome outcome = synthese::OutcomeOf(std::current_exception(), arguments.reportFolder);
        return Failed(outcome.exitCode, outcome.message);
    }
}
