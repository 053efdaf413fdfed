// The real program with the machine's policy key written as Group Policy
// writes it: the folder it names takes the place of the one built in, a value
// that is no folder path is refused on the usual path (a box, or the event log
// where no one would see one, or where the policy sends failures), and
// without the key nothing changes.
#include "EventTrace.h"
#include "ProgramDriver.h"
#include "UninstallFixture.h"
#include "WineFixtures.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

const char* const PolicyKey = "SOFTWARE\\Policies\\Recensement";
// The beginning shared by the refusal messages, in Windows-1252 bytes; each case adds its own
// ending.
const std::string Refused = "Le dossier des inventaires que donne la strat\xE9gie "
                            "(HKLM\\SOFTWARE\\Policies\\Recensement, Dossier) ";

void DeletePolicy()
{
    // The 32-bit and 64-bit views hold separate keys and the tests write to either, so both are
    // cleared. The result is ignored because the key is often absent.
    for (REGSAM view : {KEY_WOW64_32KEY, KEY_WOW64_64KEY})
        RegDeleteKeyExA(HKEY_LOCAL_MACHINE, PolicyKey, view, 0);
}

// One value of the policy key, in the registry view given (0: this test program's own).
void SetPolicy(const char* name, DWORD type, const std::string& data, REGSAM view = 0)
{
    HKEY key = nullptr;
    // Creates the key or opens the one already there, so several values can be set in turn. A
    // failed ASSERT leaves only this function, not the test that called it.
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, PolicyKey, 0, nullptr, 0, KEY_SET_VALUE | view, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

void SetFolder(const std::string& folder, REGSAM view = 0)
{
    // The size stored for a REG_SZ counts its final null, so the null is made part of the data.
    SetPolicy("Dossier", REG_SZ, folder + '\0', view);
}

void ChooseEventLog(DWORD chosen)
{
    // A REG_DWORD is stored as its four bytes, passed here as a string that may hold nulls.
    SetPolicy("JournalDesEchecs", REG_DWORD, std::string(reinterpret_cast<const char*>(&chosen), sizeof chosen));
}

// This computer's file in a folder.
std::string ComputerFile(const std::string& folder)
{
    const std::string file = ExportFile();
    // Adds a separator only where the folder has none, so both spellings lead to the same file.
    // The folder must not be empty, as back() reads its last character.
    return folder + (folder.back() == '\\' ? "" : "\\") + file.substr(file.rfind('\\') + 1);
}

// A folder of the file server's beside the share's, made afresh.
std::string OtherShareFolder(const std::string& name)
{
    const std::string share = ShareFolder();
    // Swaps the last component of the share's path for the name: \\s\a with politique gives
    // \\s\politique.
    const std::string folder = share.substr(0, share.rfind('\\') + 1) + name;
    CreateDirectoryA(folder.c_str(), nullptr);
    // A file left by an earlier run would otherwise pass for one written by this run.
    DeleteFileA(ComputerFile(folder).c_str());
    return folder;
}

// Clears the policy on both sides of each test: before, in case an interrupted run left one, and
// after, so that no later test program meets it. The key belongs to the whole machine, not to this
// process.
class PolicyProgram : public UninstallFixture {
protected:
    void SetUp() override
    {
        UninstallFixture::SetUp();
        DeletePolicy();
    }
    void TearDown() override
    {
        DeletePolicy();
        UninstallFixture::TearDown();
    }
};

TEST_F(PolicyProgram, TheFolderThePolicyNamesTakesThePlaceOfTheOneBuiltIn)
{
    // The view says where the value is written: 0 is this test program's own, the other two name
    // one explicitly. The program has to find the folder in each case.
    const struct {
        const char* label;
        std::string folder;
        REGSAM view;
    } cases[] = {
        {"a share, this program's view", OtherShareFolder("politique"), 0},
        {"with its final separator, the 32-bit view only", OtherShareFolder("politique32") + "\\", KEY_WOW64_32KEY},
        {"the 64-bit view only", OtherShareFolder("politique64"), KEY_WOW64_64KEY},
        {"a drive's folder", "C:\\inventaires", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases write to different views, so a value from the previous pass would stay beside
        // the new one.
        DeletePolicy();
        // Needed for the drive's folder; for the others, already made by OtherShareFolder, the
        // call fails harmlessly.
        CreateDirectoryA(c.folder.c_str(), nullptr);
        DeleteFileA(ComputerFile(c.folder).c_str());
        SetFolder(c.folder, c.view);
        Program program("");
        ASSERT_TRUE(program.Ended());
        EXPECT_EQ(program.ExitCode(), 0u);
        EXPECT_EQ(ReadAll(ComputerFile(c.folder)), FixtureExport);
        // The policy's folder replaces the built-in one: nothing may be written to both.
        EXPECT_EQ(ReadAll(ExportFile()), "(missing)");
    }
}

TEST_F(PolicyProgram, WithoutTheFolderValueTheFolderBuiltIn)
{
    // Writing another value makes the key exist without Dossier, which is a different case from
    // having no key at all.
    ChooseEventLog(0);
    Program program("");
    ASSERT_TRUE(program.Ended());
    EXPECT_EQ(program.ExitCode(), 0u);
    EXPECT_EQ(ReadAll(ExportFile()), FixtureExport);
}

TEST_F(PolicyProgram, AValueThatIsNoFolderPathIsRefusedInTheBoxAndNothingIsWritten)
{
    // 10 characters of server and separators plus 200 letters make 210, over the limit of 200 the
    // message states.
    const std::string tooLong = "\\\\serveur\\" + std::string(200, 'a');
    // Explicit lengths keep the final null that a plain literal would lose: recensement is 11
    // letters, so 12 with it.
    const struct {
        const char* label;
        DWORD type;
        std::string data;
        std::string message;
    } cases[] = {
        {"empty", REG_SZ, std::string(1, '\0'), Refused + "est vide."},
        {"a name alone", REG_SZ, std::string("recensement\0", 12),
         Refused + "n'est pas un chemin de dossier (\\\\serveur\\partage\\dossier ou C:\\dossier) : recensement."},
        {"a server without a share", REG_SZ, std::string("\\\\serveur\0", 10),
         Refused + "n'est pas un chemin de dossier (\\\\serveur\\partage\\dossier ou C:\\dossier) : \\\\serveur."},
        {"too long", REG_SZ, tooLong + '\0', Refused + "d\xE9passe 200 caract\xE8res."},
        {"a number", REG_DWORD, std::string("\1\0\0\0", 4), Refused + "n'est pas un texte (REG_SZ)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each pass overwrites the same value, type included, so nothing needs deleting in
        // between.
        SetPolicy("Dossier", c.type, c.data);
        Program program("");
        HWND box = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (box = program.Box()) != nullptr; }));
        EXPECT_EQ(Program::BoxText(box), c.message);
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
        ASSERT_TRUE(program.Ended());
        EXPECT_EQ(program.ExitCode(), 2u);
        EXPECT_EQ(ReadAll(ExportFile()), "(missing)");
    }
}

TEST_F(PolicyProgram, ThePolicyMaySendAnUnattendedRunsFailureToTheEventLog)
{
    // Must exist before any Program starts, since a child copies the environment at its creation.
    EventTraceOn trace;
    const struct {
        const char* label;
        bool shareAway;
        std::string folder;  // none: the value is absent
        std::string message;
    } cases[] = {
        {"a folder refused", false, "recensement",
         Refused + "n'est pas un chemin de dossier (\\\\serveur\\partage\\dossier ou C:\\dossier) : recensement."},
        {"the share unreachable", true, "", "Nom de fichier incorrect."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The second case needs Dossier absent, so the first case's folder is removed; the event
        // log choice goes with the key and is written again.
        DeletePolicy();
        ChooseEventLog(1);
        // Declared outside the if so that the outage lasts until the end of the pass, after the
        // program has ended.
        std::unique_ptr<ShareOutage> outage;
        if (c.shareAway)
            outage = std::make_unique<ShareOutage>();
        if (!c.folder.empty())
            SetFolder(c.folder);
        // Taken before the start, so the events compared below are those of this run alone.
        const std::size_t traceStart = TraceSoFar().size();
        Program program("");
        ASSERT_TRUE(program.Ended());  // fails at once on a box
        EXPECT_EQ(program.ExitCode(), 2u);
        // Equality with a single line also proves that the failure was logged once and nothing
        // else was.
        EXPECT_EQ(EventsSince(traceStart), AsWineTrace(c.message) + "\n");
    }
}

TEST_F(PolicyProgram, TheWindowOfAUserStillShowsItsFailuresInABox)
{
    // The same policy values as for the unattended refusal above; only the edit argument differs,
    // and it must bring the box back.
    ChooseEventLog(1);
    SetFolder("recensement");
    Program program(" edit");
    const HWND form = program.WaitForVisibleForm();
    ASSERT_TRUE(form);
    // Posted rather than sent: a sent click returns only once it has been handled, and the test
    // must be free to find and answer the box.
    PostMessageA(SaveButton(form), BM_CLICK, 0, 0);
    HWND box = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (box = program.Box()) != nullptr; }));
    EXPECT_EQ(Program::BoxText(box),
              Refused + "n'est pas un chemin de dossier (\\\\serveur\\partage\\dossier ou C:\\dossier) : recensement.");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
    // The refused save leaves the form open, so it has to be closed for the program to end.
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.Ended());
}

}  // namespace
