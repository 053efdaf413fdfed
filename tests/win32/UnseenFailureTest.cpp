// The real program in a window station that no user sees, as a computer
// start-up script, a service account or a task run whether a user is logged on
// or not would run it. A failure there shows no box, which would wait unseen:
// it goes to the application event log, and the run ends with its exit code.
//
// Under Wine the event log is a trace: an error event's strings come out on the
// "eventlog" debug channel, which the test turns on for the program alone and
// reads from its standard error.
#include "ProgramDriver.h"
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

// One unattended run on a desktop of a window station without WSF_VISIBLE.
class UnseenRun {
public:
    UnseenRun()
    {
        static const HWINSTA station = CreateWindowStationA(Station, 0, WINSTA_ALL_ACCESS, nullptr);
        EXPECT_TRUE(station) << GetLastError();

        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        tracePath_ = std::string(folder) + "recensement-unseen.txt";
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        const HANDLE trace = CreateFileA(tracePath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         &inherited, CREATE_ALWAYS, 0, nullptr);
        std::string desktop = std::string(Station) + "\\Default";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.lpDesktop = desktop.data();
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = trace;
        startup.hStdError = trace;
        std::string commandLine = "\"" RECENSEMENT_EXE "\"";
        std::string environment = EnvironmentWithEventTrace();
        if (!CreateProcessA(RECENSEMENT_EXE, commandLine.data(), nullptr, nullptr, TRUE, 0, environment.data(),
                            nullptr, &startup, &process_))
            ADD_FAILURE() << "cannot start " << RECENSEMENT_EXE;
        CloseHandle(trace);
    }

    ~UnseenRun()
    {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_.hProcess, 99);
            WaitForSingleObject(process_.hProcess, 5000);
        }
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
        DeleteFileA(tracePath_.c_str());
    }

    // A box, which no one could press, would keep the program from ever ending.
    bool Ended() { return WaitForSingleObject(process_.hProcess, 15000) == WAIT_OBJECT_0; }

    DWORD ExitCode() const
    {
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    // What the run wrote to the event log, one "err:eventlog:" line per event.
    std::string Events() const
    {
        std::string events;
        const std::string trace = ReadAll(tracePath_);
        for (std::size_t at = 0; (at = trace.find("err:eventlog:", at)) != std::string::npos;) {
            const std::size_t end = trace.find('\n', at);
            const std::string line = trace.substr(at, end - at);
            events += line.substr(line.find(' ') + 1) + "\n";
            at = end;
        }
        return events;
    }

private:
    PROCESS_INFORMATION process_{};
    std::string tracePath_;
};

class UnseenFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeleteUninstallKey();
        ImportRegFixture("uninstall.reg");
        DeleteFileA(ExportFile().c_str());
    }
    void TearDown() override { DeleteUninstallKey(); }
};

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
        ASSERT_TRUE(run.Ended()) << "still waiting, as for a box no one sees";
        EXPECT_EQ(run.ExitCode(), c.exitCode);
        EXPECT_EQ(run.Events(), c.events);
        outage.reset();
        ImportRegFixture("uninstall.reg");
    }
}

}  // namespace
