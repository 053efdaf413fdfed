// The real Synthese.exe where only Windows shows it: a report file held open by
// a reader (a spreadsheet) without delete sharing, a second run while the
// report folder's lock is held, a holder that is killed, and folders that
// overlap although their names differ in case.
#include <windows.h>

#include "FileHolder.h"
#include "WineFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// CREATE_ALWAYS empties a file that is already there, so the bytes given become its whole content.
void WriteAll(const std::string& path, const std::string& bytes)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

// Every file in a folder with its bytes.
std::map<std::string, std::string> Contents(const std::string& folder)
{
    // The map sorts by name, so two snapshots compare equal whatever order the folder lists its
    // files in. A folder that cannot be listed gives an empty map.
    std::map<std::string, std::string> files;
    WIN32_FIND_DATAA found;
    const HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files[found.cFileName] = ReadAll(folder + "\\" + found.cFileName);
    } while (FindNextFileA(find, &found));
    FindClose(find);
    return files;
}

// What one run left behind. The code is the program's exit code, or 9998 or 9999 when the run
// never started; err holds standard output and standard error together, as the program wrote them.
struct Outcome {
    DWORD code;
    std::string err;
    DWORD milliseconds;
};

// Runs the program with both output streams sent to errPath, then reads that file back once the
// process has ended. A file, unlike a pipe, needs no one to drain it while the test waits.
Outcome RunSynthese(const std::string& arguments, const std::string& errPath)
{
    // The TRUE makes the handle inheritable. Together with the TRUE for handle inheritance in
    // CreateProcessA, it lets the child write to the file.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE err = CreateFileA(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    if (err == INVALID_HANDLE_VALUE)
        return {9998, "cannot create " + errPath + ": " + std::to_string(GetLastError()), 0};
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = err;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // CreateProcessA takes a writable command line, hence a local string and not a literal.
    std::string line = "\"" SYNTHESE_EXE "\" " + arguments;
    const DWORD start = GetTickCount();
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process)) {
        CloseHandle(err);
        return {9999, "cannot start", 0};
    }
    // A run still going after two minutes gives the exit code 259 (STILL_ACTIVE), which none of
    // the tests accepts.
    WaitForSingleObject(process.hProcess, 120000);
    DWORD code = 9999;
    GetExitCodeProcess(process.hProcess, &code);
    // Unsigned subtraction stays right even if the tick count wraps to zero during the run.
    const DWORD spent = GetTickCount() - start;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(err);
    return {code, ReadAll(errPath), spent};
}

// Each test starts from a finished report on PC-A and PC-B, with PC-C added afterwards. A run that
// succeeds must therefore change the report, and one that fails must leave it equal to the
// snapshot in before.
class SyntheseAdmin : public ::testing::Test {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = std::string(temp) + "synthese-admin-" + std::to_string(GetCurrentProcessId());
        share = root + "\\Recensement";
        report = root + "\\Rapport";
        CreateDirectoryA(root.c_str(), nullptr);
        CreateDirectoryA(share.c_str(), nullptr);
        WriteAll(share + "\\PC-A.csv", ";\r\nA;a\r\n");
        WriteAll(share + "\\PC-B.csv", ";\r\nB;b\r\n");
        // The report folder is not created above: this first run has to make it.
        ASSERT_EQ(Run().code, 0u);
        WriteAll(share + "\\PC-C.csv", ";\r\nC;c\r\n");  // the next run's report differs
        before = Contents(report);
        ASSERT_EQ(before.size(), 13u);  // twelve report files and the lock
    }
    void TearDown() override
    {
        // RemoveDirectoryA removes only empty folders, so the files go first and the root last.
        for (const std::string& folder : {share, report})
            for (const auto& [name, bytes] : Contents(folder))
                DeleteFileA((folder + "\\" + name).c_str());
        RemoveDirectoryA(share.c_str());
        RemoveDirectoryA(report.c_str());
        RemoveDirectoryA(root.c_str());
    }
    // Each run's output in a file of its own, so that no run is ever judged by another's words.
    Outcome Run(const std::string& reportFolder = "")
    {
        // The output file lies in the root, beside the two folders, so it never shows up in
        // Contents of either.
        const std::string err = root + "\\err" + std::to_string(++runs) + ".txt";
        const Outcome outcome =
            RunSynthese("\"" + share + "\" \"" + (reportFolder.empty() ? report : reportFolder) + "\"", err);
        DeleteFileA(err.c_str());
        return outcome;
    }
    int runs = 0;

    std::string root, share, report;
    std::map<std::string, std::string> before;
};

TEST_F(SyntheseAdmin, AReportFileHeldOpenByAReaderLeavesTheWholeEarlierReport)
{
    // Twenty seconds, far longer than the 1.5 seconds of retrying expected below, so the file is
    // still held when the program gives up.
    FileHolder spreadsheet(report + "\\postes.csv", 20000);
    ASSERT_TRUE(spreadsheet.Held());
    const Outcome outcome = Run();
    EXPECT_EQ(outcome.code, 1u) << outcome.err;
    EXPECT_NE(outcome.err.find("postes.csv"), std::string::npos) << outcome.err;
    // Redirected, with no console: in the OEM code page (437 or 850, the same bytes for these letters).
    EXPECT_NE(outcome.err.find("fichier utilis\x82 par un autre programme (erreur Windows 32)"), std::string::npos)
        << outcome.err;
    EXPECT_GE(outcome.milliseconds, 1500u);  // tried again before giving up
    EXPECT_EQ(Contents(report), before);     // nothing new in, nothing left over
}

TEST_F(SyntheseAdmin, AReaderThatLetsGoWithinASecondDoesNotFailTheRun)
{
    {
        // 700 ms is under the 1500 ms that the test above shows the program keeps trying for, so a
        // later attempt finds the file free.
        FileHolder indexer(report + "\\postes.csv", 700);
        ASSERT_TRUE(indexer.Held());
        const Outcome outcome = Run();
        EXPECT_EQ(outcome.code, 0u) << outcome.err;
    }
    const auto after = Contents(report);
    // Still twelve report files and the lock: the new report took the place of the old one and
    // left no temporary file.
    EXPECT_EQ(after.size(), 13u);
    EXPECT_NE(after.at("postes.csv"), before.at("postes.csv"));
    EXPECT_NE(after.at("postes.csv").find("PC-C"), std::string::npos);
}

TEST_F(SyntheseAdmin, ASecondRunWaitsThenGivesUpAndAKilledHolderBlocksNoOne)
{
    // The holder plays another run by keeping the lock file open.
    FileHolder otherRun(report + "\\synthese.verrou", 60000);
    ASSERT_TRUE(otherRun.Held());
    const Outcome busy = Run();
    EXPECT_EQ(busy.code, 3u) << busy.err;
    // The literal is split after \x82 because the c that follows is a hexadecimal digit and would
    // be read as part of the escape.
    EXPECT_EQ(busy.err.rfind("Une autre synth\x8Ase \x82" "crit d\x82j\x85 dans", 0), 0u) << busy.err;
    EXPECT_GE(busy.milliseconds, 4000u);
    EXPECT_EQ(Contents(report), before);

    // Windows closes the handles of a killed process, so the hold ends with it. The lock file
    // lying in the folder must not by itself stop the next run.
    otherRun.Kill();
    const Outcome next = Run();
    EXPECT_EQ(next.code, 0u) << next.err;
    EXPECT_NE(Contents(report).at("postes.csv").find("PC-C"), std::string::npos);
}

TEST_F(SyntheseAdmin, AReportFolderInsideTheInventoryFolderIsRefusedWhateverTheCase)
{
    std::string upper = share;
    CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    for (const std::string& folder : {share, upper, upper + "\\Rapport", share + "\\.\\sous\\..\\Rapport"}) {
        const Outcome outcome = Run(folder);
        EXPECT_EQ(outcome.code, 2u) << folder << ": " << outcome.err;
        EXPECT_EQ(outcome.err.rfind("Le dossier du rapport", 0), 0u) << outcome.err;
    }
    EXPECT_EQ(Contents(share).size(), 3u);  // nothing written among the inventories
}

}  // namespace
