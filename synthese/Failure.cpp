/*
 * Turns whatever exception ended a run into an exit code and a message, by rethrowing it and
 * letting the handlers sort it by type. Main.cpp calls it from its last handler, then prints and
 * logs the result.
 */
#include "synthese/Failure.h"

#include "synthese/messages/Failures.h"
#include "synthese/messages/Messages.h"
#include "synthese/share/RulesFile.h"

#include "common/errors/Exception.h"

#include <new>
#include <system_error>

namespace synthese {

FailureOutcome OutcomeOf(std::exception_ptr failure, const std::string& reportFolder)
{
    try {
        // The pointer must not be null. The first handler that matches wins, so specific types
        // stand before general ones: std::bad_alloc placed after std::exception would never be
        // reached.
        std::rethrow_exception(failure);
    } catch (const RulesUsageError& wrong) {
        return {exit_code::WrongCommand, wrong.Message()};
    } catch (const FoldersOverlap& wrong) {
        return {exit_code::WrongCommand, wrong.Message()};
    } catch (const ReportFolderBusy& busy) {
        return {exit_code::Busy, busy.Message()};
    } catch (const Exception& failed) {
        return {exit_code::Failed, failed.Message()};
    } catch (const std::bad_alloc&) {
        return {exit_code::Failed, messages::OutOfResources(reportFolder)};
    } catch (const std::system_error& failed) {
        // A reader thread the system could not start.
        if (failed.code() == std::errc::resource_unavailable_try_again)
            return {exit_code::Failed, messages::OutOfResources(reportFolder)};
        return {exit_code::Failed, messages::InternalFailure(reportFolder, failed.what())};
    } catch (const std::exception& failed) {
        return {exit_code::Failed, messages::InternalFailure(reportFolder, failed.what())};
    } catch (...) {
        // What was thrown is no std::exception, so there is no what() to quote.
        return {exit_code::Failed, messages::InternalFailure(reportFolder, "")};
    }
}

}  // namespace synthese
