/*
 * Runs the uninstall scan against an in-memory registry that can hold a second, flagged view, and
 * checks which views are read, with which access masks, and what the table holds when one of them
 * fails. RegistryOf fills the fake for a described system, UninstallViews turns the option and the
 * process's bitness into a list of views, and ReadUninstallEntries writes the rows that NamesShown
 * reads back. ScanError passes both view flags itself, so the failure tests do not depend on how
 * views are chosen. Apart from the access-mask test, each scan must also leave no handle open,
 * whether it failed or not.
 */
#include "recensement/inventory/UninstallScan.h"
#include "recensement/inventory/UninstallViews.h"

#include "FakeRegistry.h"
#include "TableRows.h"
#include "recensement/platform/Registry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

const std::string Uninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// IsWow64Process's answer, or its failure.
class FakeProcess : public ProcessApi {
public:
    std::optional<bool> wow64;

    bool IsWow64Process(bool& answer) override
    {
        // A failed call leaves the answer untouched, so code that ignored the return value would
        // go on with whatever it had put there beforehand.
        if (!wow64)
            return false;
        answer = *wow64;
        return true;
    }
};

// root is a view prefix put straight before the path: empty for the process's own view,
// FakeRegistry::OtherView for the other one. The command is built from the key, so zip32 gets
// "zip32.exe /x".
void AddProgram(FakeRegistry& registry, const std::string& root, const std::string& key, const std::string& name)
{
    registry.SetString(root + Uninstall + "\\" + key, "DisplayName", name);
    registry.SetString(root + Uninstall + "\\" + key, "UninstallString", key + ".exe /x");
}

// Two programs registered for 32-bit programs, one for 64-bit ones, on the
// system the case describes, seen from a process of the case's bitness.
struct System {
    bool sixtyFourBitProcess;
    bool twoViews;
};

FakeRegistry RegistryOf(const System& system)
{
    FakeRegistry registry;
    registry.hasOtherView = system.twoViews;
    // The process's own view has no prefix; the other one is reached with the other view's flag.
    const std::string view32 = system.sixtyFourBitProcess ? FakeRegistry::OtherView : "";
    // The two views swap places with the bitness: a 32-bit process finds the 64-bit program under
    // the prefix, a 64-bit process finds the two 32-bit ones there.
    const std::string view64 = system.sixtyFourBitProcess ? "" : FakeRegistry::OtherView;
    registry.otherViewFlag = system.sixtyFourBitProcess ? registry::KeyWow64_32Key : registry::KeyWow64_64Key;
    AddProgram(registry, view32, "zip32", "Archiveur (32 bits)");
    AddProgram(registry, view32, "edit32", "Editeur (32 bits)");
    // With a single view no 64-bit program is registered, so {false, false} describes a 32-bit
    // Windows with two programs.
    if (system.twoViews) {
        registry.Key(view64 + Uninstall);
        AddProgram(registry, view64, "suite64", "Suite (64 bits)");
    }
    return registry;
}

// Keeps the table's order, so a comparison also checks which view was read first. An empty table
// gives one empty name, not an empty list.
std::vector<std::string> NamesShown(const InventoryTable& table)
{
    std::vector<std::string> names;
    for (const auto& [name, command] : EntryRows(table))
        names.push_back(name);
    return names;
}

TEST(RegistryViews, TheOptionAddsTheOtherViewOnlyWhereTheSystemHasOne)
{
    using Names = std::vector<std::string>;
    const Names only32 = {"Archiveur (32 bits)", "Editeur (32 bits)"};
    const Names both = {"Archiveur (32 bits)", "Editeur (32 bits)", "Suite (64 bits)"};
    // Without the option a process sees its own view, so the 64-bit one gets the suite alone. With
    // it, the 32-bit programs come first whatever the bitness. In the fourth case the other view
    // exists, but IsWow64Process fails, and the scan keeps to the process's own view.
    const struct {
        const char* label;
        bool bothViews;
        System system;
        std::optional<bool> wow64;  // nothing: IsWow64Process fails
        Names expected;
    } cases[] = {
        {"default, 32-bit exe on 64-bit Windows", false, {false, true}, true, only32},
        {"option, 32-bit exe on 64-bit Windows", true, {false, true}, true, both},
        {"option, 32-bit Windows", true, {false, false}, false, only32},
        {"option, WoW64 cannot be told", true, {false, true}, std::nullopt, only32},
        {"default, 64-bit exe", false, {true, true}, false, {"Suite (64 bits)"}},
        {"option, 64-bit exe", true, {true, true}, false, both},
    };
    for (const auto& c : cases) {
        // Registry, process and table are new for each case, so neither rows nor open handles
        // carry over to the next.
        FakeRegistry registry = RegistryOf(c.system);
        FakeProcess process;
        process.wow64 = c.wow64;
        InventoryTable table;
        ReadUninstallEntries(registry, table, UninstallViews(c.bothViews, c.system.sixtyFourBitProcess, process));
        EXPECT_EQ(NamesShown(table), c.expected) << c.label;
        EXPECT_EQ(registry.OpenHandles(), 0) << c.label;
    }
}

TEST(RegistryViews, TheDefaultOpensWithoutAViewFlagAndTheOptionNamesTheViewAtEveryOpen)
{
    FakeProcess process;
    process.wow64 = true;
    for (const bool bothViews : {false, true}) {
        // A 32-bit process on a system with two views: its own view has two subkeys and the other
        // has one. That makes three opens by default (the uninstall key and two subkeys) and five
        // with the option (3 + 2).
        FakeRegistry registry = RegistryOf({false, true});
        InventoryTable table;
        ReadUninstallEntries(registry, table, UninstallViews(bothViews, false, process));
        // Each view: the uninstall key, then its subkeys, every one read-only.
        const std::vector<std::uint32_t> expected =
            bothViews ? std::vector<std::uint32_t>{
                            registry::KeyRead | registry::KeyWow64_32Key, registry::KeyRead | registry::KeyWow64_32Key,
                            registry::KeyRead | registry::KeyWow64_32Key, registry::KeyRead | registry::KeyWow64_64Key,
                            registry::KeyRead | registry::KeyWow64_64Key}
                      : std::vector<std::uint32_t>{registry::KeyRead, registry::KeyRead, registry::KeyRead};
        EXPECT_EQ(registry.OpenedWith(), expected) << bothViews;
    }
}

// Returns the message instead of letting the exception out, so that a table of cases can compare
// it. The table belongs to the caller, who can still look at the rows written before the failure.
std::string ScanError(FakeRegistry& registry, InventoryTable& table)
{
    try {
        // The order matters: the 32-bit view is read first, so its rows are already in the table
        // when the 64-bit one fails.
        ReadUninstallEntries(registry, table, {registry::KeyWow64_32Key, registry::KeyWow64_64Key});
    } catch (const ERegistryException& e) {
        return e.Message();
    }
    return "(no error)";
}

// The bytes E0 and E9 are "à" and "é" in code page 1252. The message puts a backslash before the
// path, which the Uninstall constant does not have.
const std::string OpenFailed =
    "Echec \xE0 l'ouverture de la cl\xE9 '\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall'";

TEST(RegistryViews, AViewWhoseKeyDoesNotOpenIsPassedOverUnlessNoViewOpens)
{
    using Names = std::vector<std::string>;
    const std::string view64 = FakeRegistry::OtherView + Uninstall;  // as a 32-bit process sees it
    const std::uint32_t read32 = registry::KeyRead | registry::KeyWow64_32Key;
    const std::uint32_t read64 = registry::KeyRead | registry::KeyWow64_64Key;
    // A missing or refused key is passed over as long as the other view opens. An unlistable one
    // does open and then fails its information query, which is an error even though the first view
    // was read; its two rows stay.
    const struct {
        const char* label;
        bool missing32, missing64, denied32, denied64, unlistable64;
        std::string error;
        Names expected;
    } cases[] = {
        {"no 64-bit key", false, true, false, false, false, "(no error)",
         {"Archiveur (32 bits)", "Editeur (32 bits)"}},
        {"no 32-bit key", true, false, false, false, false, "(no error)", {"Suite (64 bits)"}},
        {"32-bit key refused", false, false, true, false, false, "(no error)", {"Suite (64 bits)"}},
        {"64-bit key refused", false, false, false, true, false, "(no error)",
         {"Archiveur (32 bits)", "Editeur (32 bits)"}},
        {"neither key", true, true, false, false, false, OpenFailed, {""}},  // the empty table
        {"one missing, the other refused", true, false, false, true, false, OpenFailed, {""}},
        {"a key that opens but cannot be listed still fails", false, false, false, false, true, OpenFailed,
         {"Archiveur (32 bits)", "Editeur (32 bits)"}},
    };
    for (const auto& c : cases) {
        // Built by hand rather than by RegistryOf, because a missing view must have no uninstall
        // key at all.
        FakeRegistry registry;
        registry.hasOtherView = true;
        if (!c.missing32) {
            AddProgram(registry, "", "zip32", "Archiveur (32 bits)");
            AddProgram(registry, "", "edit32", "Editeur (32 bits)");
        }
        if (!c.missing64)
            AddProgram(registry, FakeRegistry::OtherView, "suite64", "Suite (64 bits)");
        // The refusal is set for the full mask, view flag included, since that is what the scan
        // asks for when it names the view.
        if (c.denied32)
            registry.Key(Uninstall).deniedAccess.insert(read32);
        if (c.denied64)
            registry.Key(view64).deniedAccess.insert(read64);
        if (c.unlistable64)
            registry.Key(view64).infoFails = true;
        InventoryTable table;
        EXPECT_EQ(ScanError(registry, table), c.error) << c.label;
        EXPECT_EQ(NamesShown(table), c.expected) << c.label;
        EXPECT_EQ(registry.OpenHandles(), 0) << c.label;
    }
}

TEST(RegistryViews, AFailureInTheSecondViewKeepsTheRowsOfTheFirstWithTheSameMessage)
{
    const auto scanError = ScanError;
    {
        // A value of the wrong type at the second view's first entry: its name lands past the rows shown.
        FakeRegistry registry = RegistryOf({false, true});
        const std::string key = FakeRegistry::OtherView + Uninstall + "\\suite64";
        // AddProgram sets DisplayName first, so index 1 is the command. The length of 4 is given
        // because the data contains NULs, at which a plain literal would be cut.
        registry.Key(key).values[1] = {"UninstallString", registry::TypeDword, std::string("\x01\0\0\0", 4)};
        InventoryTable table;
        // The literal is split after \xE9 because a hexadecimal escape takes in every hex digit
        // that follows, and the "e" of "es" is one.
        EXPECT_EQ(scanError(registry, table), "Type de donn\xE9" "es incorrect pour 'UninstallString'");
        EXPECT_EQ(NamesShown(table), (std::vector<std::string>{"Archiveur (32 bits)", "Editeur (32 bits)"}));
        // Row 0 and two entries make three rows. The failed entry's name was written to row 3,
        // which the count does not include, so it is not among the names shown.
        EXPECT_EQ(table.RowCount(), 3);
        EXPECT_EQ(table.Cell(0, 3), "Suite (64 bits)");
        EXPECT_EQ(registry.OpenHandles(), 0);
    }
}

}  // namespace
