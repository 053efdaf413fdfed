// The real program in a window station that no user sees, as a computer
// start-up script, a service account or a task run whether a user is logged on
// or not would run it. A failure there shows no box, which would wait unseen:
// it goes to the application event log, and the run ends with its exit code.
//
// Under Wine the event log is a trace (EventTrace.h), which the test turns on
// for the program alone.
#include "EventTrace.h"
#include "ProgramDriver.h"
#include "UninstallFixture.h"
#include "WineFixtures.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char* const Station = "RecensementInvisible";

// One unattended run on a desktop of a window station without WSF_VISIBLE.
class UnseenRun {
public:
    UnseenRun() : traceStart_(TraceSoFar().size())
    {
        std::string commandLine =
            "\"" RECENSEMENT_RUN_UNSEEN_EXE "\" " + std::string(Station) + " \"" RECENSEMENT_EXE "\"";
        std::string environment = EnvironmentWithEventTrace();
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, environment.data(),
                            nullptr, &startup, &process)) {
            ADD_FAILURE() << "cannot start " << commandLine;
            return;
        }
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &exitCode_);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }

    // 99 when the program was still running after 15 seconds, as for a box that no one can press.
    DWORD ExitCode() const { return exitCode_; }

    // What the run wrote to the event log, one "err:eventlog:" line per event.
    std::string Events() const { return EventsSince(traceStart_); }

private:
    std::size_t traceStart_;
    DWORD exitCode_ = 0;
};

class UnseenFailure : public UninstallFixture {};

TEST_F(UnseenFailure, GoesToTheEventLogAndEndsWithItsExitCode)
{
    const struct {
        const char* label;
        bool shareAway;
        bool keyAway;
        DWORD exitCode;
        std::string events;
    } cases[] = {
        {"success", false, false, 0, ""},
        {"share unreachable", true, false, 2, AsWineTrace("Nom de fichier incorrect.") + "\n"},
        {"uninstall key unreadable", false, true, 1,
         AsWineTrace("Echec \xE0 l'ouverture de la cl\xE9 '\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall'") +
             "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<ShareOutage> outage;
        if (c.shareAway)
            outage = std::make_unique<ShareOutage>();
        if (c.keyAway)
            DeleteUninstallKey();

        UnseenRun run;
        EXPECT_EQ(run.ExitCode(), c.exitCode);
        EXPECT_EQ(run.Events(), c.events);
        outage.reset();
        ImportRegFixture("uninstall.reg");
    }
}

}  // namespace
