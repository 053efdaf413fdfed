/*
 * Checks the way from the registry to the export folder in two halves. The first tests fill a fake
 * registry and look at what ReadMachinePolicy makes of it: a state for the folder value, its text
 * and the event log choice. The later ones build a MachinePolicy by hand and pass it to
 * ChosenExportFolder, which returns a folder ending in a backslash or throws EPolicyError. An
 * absent policy gives the built-in folder; an unusable one is an error, not a reason to fall back.
 */
#include "FakeRegistry.h"

#include "recensement/export/GridExport.h"
#include "recensement/export/PolicyFolder.h"
#include "recensement/platform/MachinePolicy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using policy::MachinePolicy;
using Folder = MachinePolicy::Folder;

const std::string Key = "SOFTWARE\\Policies\\Recensement";

// Gives the bytes in the registry's little-endian order: 0x01020304 becomes 04 03 02 01. The brace
// list keeps zero bytes, where a C string would end.
std::string Dword(std::uint32_t value)
{
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                       static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
}

// A 64-bit system: the plain path is the 32-bit view, the other view the 64-bit one.
FakeRegistry SixtyFourBitSystem()
{
    FakeRegistry registry;
    registry.hasOtherView = true;
    registry.otherViewFlag = registry::KeyWow64_64Key;
    return registry;
}

TEST(MachinePolicy, ReadsTheKeyOfThe64BitViewFirstThenThe32BitOne)
{
    const std::string in64 = FakeRegistry::OtherView + Key;
    // In the last case the 32-bit key is added first, so the order of creation cannot explain why
    // the 64-bit view wins. With no 64-bit key, that open answers FileNotFound and the read goes
    // on to the other view.
    const struct {
        const char* label;
        std::vector<std::pair<std::string, std::string>> folders;  // key, folder
        Folder state;
        std::string folder;
    } cases[] = {
        {"no key", {}, Folder::Absent, ""},
        {"64-bit view", {{in64, "\\\\s64\\p"}}, Folder::Text, "\\\\s64\\p"},
        {"32-bit view only", {{Key, "\\\\s32\\p"}}, Folder::Text, "\\\\s32\\p"},
        {"both: the 64-bit view's", {{Key, "\\\\s32\\p"}, {in64, "\\\\s64\\p"}}, Folder::Text, "\\\\s64\\p"},
    };
    for (const auto& c : cases) {
        FakeRegistry registry = SixtyFourBitSystem();
        for (const auto& [key, folder] : c.folders)
            registry.SetString(key, "Dossier", folder);
        const MachinePolicy read = policy::ReadMachinePolicy(registry);
        EXPECT_EQ(read.folderState, c.state) << c.label;
        EXPECT_EQ(read.folder, c.folder) << c.label;
        EXPECT_EQ(registry.OpenHandles(), 0) << c.label;
    }
}

TEST(MachinePolicy, TellsEachFormOfTheFolderValueAndTheEventLogChoice)
{
    const struct {
        const char* label;
        // Some strings give their length because a NUL inside a literal would end them: C:\Inv has
        // 6 characters and 7 stored bytes. Text is cut at the first NUL, so C:\A, NUL, B reads as
        // C:\A, and a missing NUL loses nothing.
        std::vector<FakeRegistry::Value> values;
        Folder state;
        std::string folder;
        // True for the number 1, false for 0, a missing value or the text "1"; it is read even
        // when the folder value is absent.
        bool eventLog;
    } cases[] = {
        {"key without values", {}, Folder::Absent, "", false},
        {"text", {{"Dossier", registry::TypeSz, std::string("C:\\Inv\0", 7)}}, Folder::Text, "C:\\Inv", false},
        {"expandable text", {{"Dossier", registry::TypeExpandSz, std::string("C:\\Inv\0", 7)}}, Folder::Text,
         "C:\\Inv", false},
        {"no terminating NUL", {{"Dossier", registry::TypeSz, "C:\\Inv"}}, Folder::Text, "C:\\Inv", false},
        {"text past a NUL", {{"Dossier", registry::TypeSz, std::string("C:\\A\0B", 6)}}, Folder::Text, "C:\\A", false},
        {"empty", {{"Dossier", registry::TypeSz, std::string("\0", 1)}}, Folder::Text, "", false},
        {"a number", {{"Dossier", registry::TypeDword, Dword(1)}}, Folder::NotText, "", false},
        {"4 KiB and more", {{"Dossier", registry::TypeSz, std::string(5000, 'a')}}, Folder::TooLong, "", false},
        {"unreadable", {{"Dossier", registry::TypeSz, "C:\\", true}}, Folder::Unreadable, "", false},
        {"event log chosen", {{"JournalDesEchecs", registry::TypeDword, Dword(1)}}, Folder::Absent, "", true},
        {"event log not chosen", {{"JournalDesEchecs", registry::TypeDword, Dword(0)}}, Folder::Absent, "", false},
        {"event log as text", {{"JournalDesEchecs", registry::TypeSz, std::string("1\0", 2)}}, Folder::Absent, "",
         false},
        {"both", {{"Dossier", registry::TypeSz, "D:\\"}, {"JournalDesEchecs", registry::TypeDword, Dword(1)}},
         Folder::Text, "D:\\", true},
    };
    for (const auto& c : cases) {
        FakeRegistry registry;
        // Creates the key even for a case without values, so that case tests an empty key and not
        // a missing one.
        registry.Key(Key);
        for (const auto& value : c.values)
            registry.Set(Key, value);
        const MachinePolicy read = policy::ReadMachinePolicy(registry);
        EXPECT_EQ(read.folderState, c.state) << c.label;
        EXPECT_EQ(read.folder, c.folder) << c.label;
        EXPECT_EQ(read.failuresToEventLog, c.eventLog) << c.label;
        EXPECT_EQ(registry.OpenHandles(), 0) << c.label;
    }
}

TEST(MachinePolicy, AKeyThatCannotBeOpenedIsUnreadableNotAbsent)
{
    FakeRegistry registry;
    // The mask is matched whole and this registry has one view, so an open with another mask would
    // succeed and find no values. Expecting Unreadable thus shows that a refused first open is not
    // passed over for the other view.
    registry.Key(Key).deniedAccess = {registry::KeyRead | registry::KeyWow64_64Key};
    const MachinePolicy read = policy::ReadMachinePolicy(registry);
    EXPECT_EQ(read.folderState, Folder::Unreadable);
    EXPECT_EQ(read.status, registry::AccessDenied);
}

MachinePolicy WithFolder(const std::string& folder)
{
    MachinePolicy policy;
    policy.folderState = Folder::Text;
    policy.folder = folder;
    return policy;
}

TEST(PolicyFolder, APathOfAFolderIsTakenWithOneFinalSeparator)
{
    EXPECT_EQ(ChosenExportFolder(MachinePolicy{}), ExportFolder());
    const struct {
        std::string given, taken;
    } cases[] = {
        {"\\\\fichiers01\\inventaires", "\\\\fichiers01\\inventaires\\"},
        {"\\\\fichiers01\\inventaires\\", "\\\\fichiers01\\inventaires\\"},
        {"\\\\fichiers01.ad.exemple\\Donn\xE9" "es$\\Parc informatique\\recensement",
         "\\\\fichiers01.ad.exemple\\Donn\xE9" "es$\\Parc informatique\\recensement\\"},
        {"C:\\", "C:\\"},
        {"s:\\recensement", "s:\\recensement\\"},
        {"Z:\\a\\b\\", "Z:\\a\\b\\"},
        {"\\\\s\\" + std::string(LongestPolicyFolder - 5, 'a'), "\\\\s\\" + std::string(LongestPolicyFolder - 5, 'a') + "\\"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChosenExportFolder(WithFolder(c.given)), c.taken) << c.given;
}

TEST(PolicyFolder, AnythingElseIsRefusedWithWhatIsWrong)
{
    const std::string start = "Le dossier des inventaires que donne la strat\xE9gie "
                              "(HKLM\\SOFTWARE\\Policies\\Recensement, Dossier) ";
    // Messages of this kind end with the given path; the two below do not repeat it.
    const std::string notAPath = "n'est pas un chemin de dossier (\\\\serveur\\partage\\dossier ou C:\\dossier) : ";
    const std::string forbidden = "contient un caract\xE8re qu'un nom de dossier ne peut contenir.";
    const std::string tooLong = "d\xE9passe 200 caract\xE8res.";
    // Characters are judged before the shape: \\?\C:\x and C:/dossier do not have the required
    // shape either, yet get the message about characters. A colon out of place counts as a wrong
    // shape, as in C:\a:flux.
    const struct {
        std::string given, why;
    } cases[] = {
        {"", "est vide."},
        {"recensement", notAPath + "recensement"},
        {"\\recensement", notAPath + "\\recensement"},
        {"\\\\serveur", notAPath + "\\\\serveur"},
        {"\\\\serveur\\", notAPath + "\\\\serveur\\"},
        {"\\\\serveur\\\\partage", notAPath + "\\\\serveur\\\\partage"},
        {"\\\\serveur\\partage\\..\\autre", notAPath + "\\\\serveur\\partage\\..\\autre"},
        {"\\\\.\\C:\\x", notAPath + "\\\\.\\C:\\x"},
        {"C:", notAPath + "C:"},
        {"C:dossier", notAPath + "C:dossier"},
        {"1:\\dossier", notAPath + "1:\\dossier"},
        {"C:\\a\\\\b", notAPath + "C:\\a\\\\b"},
        {"C:\\a:flux", notAPath + "C:\\a:flux"},
        {"\\\\?\\C:\\x", forbidden},
        {"C:/dossier", forbidden},
        {"C:\\a\tb", forbidden},
        {"\\\\s\\p\\a|b", forbidden},
        {"\\\\s\\" + std::string(LongestPolicyFolder - 4, 'a'), tooLong},
    };
    for (const auto& c : cases) {
        try {
            ChosenExportFolder(WithFolder(c.given));
            ADD_FAILURE() << "taken: " << c.given;
        } catch (const EPolicyError& refused) {
            EXPECT_EQ(refused.Message(), start + c.why) << c.given;
        }
    }
    const struct {
        Folder state;
        std::string why;
    } others[] = {
        {Folder::NotText, "n'est pas un texte (REG_SZ)."},
        {Folder::TooLong, tooLong},
        {Folder::Unreadable, "n'a pu \xEAtre lu (erreur Windows 5)."},
    };
    for (const auto& c : others) {
        MachinePolicy policy;
        policy.folderState = c.state;
        // Set in all three cases, but quoted only for Unreadable, whose message gives Windows
        // error 5.
        policy.status = 5;
        try {
            ChosenExportFolder(policy);
            ADD_FAILURE() << c.why;
        } catch (const EPolicyError& refused) {
            EXPECT_EQ(refused.Message(), start + c.why);
        }
    }
}

}  // namespace
