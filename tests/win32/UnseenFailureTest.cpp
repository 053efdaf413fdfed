// The real program in a window station that no user sees, as a computer
// start-up script, a service account or a task run whether a user is logged on
// or not would run it. A failure there shows no box, which would wait unseen:
// it goes to the application event log, and the run ends with its exit code.
//
// Under Wine the event log is a trace: an error event's strings come out on the
// "eventlog" debug channel, which the test turns on for the program alone and
// reads from the standard error it inherits.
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

// The text as Wine traces a wide string: L"...", backslashes and quotes
// escaped, each character beyond ASCII as \ and four hex digits.
std::string AsWineTrace(const std::string& ansi)
{
    std::wstring wide(ansi.size(), L'\0');
    wide.resize(MultiByteToWideChar(1252, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    std::string trace = "L\"";
    for (wchar_t c : wide) {
        if (c == L'\\' || c == L'"') {
            trace += '\\';
            trace += static_cast<char>(c);
        } else if (c > 127) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\%04x", static_cast<unsigned>(c));
            trace += escaped;
        } else {
            trace += static_cast<char>(c);
        }
    }
    return trace + "\"";
}

// The environment of this process with the event log's trace on.
std::string EnvironmentWithEventTrace()
{
    std::string block;
    char* strings = GetEnvironmentStringsA();
    for (const char* entry = strings; *entry; entry += std::strlen(entry) + 1)
        if (_strnicmp(entry, "WINEDEBUG=", 10) != 0)
            block.append(entry).push_back('\0');
    FreeEnvironmentStringsA(strings);
    block.append("WINEDEBUG=-all,err+eventlog").push_back('\0');
    return block;
}

// The file where Wine's standard error goes, which the programs this test
// starts inherit (with_trace_file.sh sets it up).
std::string TraceFile()
{
    char path[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("RECENSEMENT_TRACE_FILE", path, sizeof path))
        ADD_FAILURE() << "RECENSEMENT_TRACE_FILE is not set: run this test through with_trace_file.sh";
    return path;
}

// One unattended run on a desktop of a window station without WSF_VISIBLE.
class UnseenRun {
public:
    UnseenRun() : traceStart_(ReadAll(TraceFile()).size())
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
    std::string Events() const
    {
        std::string events;
        const std::string trace = ReadAll(TraceFile()).substr(traceStart_);
        for (std::size_t at = 0; (at = trace.find("err:eventlog:", at)) != std::string::npos;) {
            const std::size_t end = trace.find('\n', at);
            const std::string line = trace.substr(at, end - at);
            events += line.substr(line.find(' ') + 1) + "\n";
            at = end;
        }
        return events;
    }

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
