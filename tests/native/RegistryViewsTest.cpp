#include "inventory/UninstallScan.h"
#include "inventory/UninstallViews.h"

#include "FakeRegistry.h"
#include "TableRows.h"
#include "platform/Registry.h"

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
        if (!wow64)
            return false;
        answer = *wow64;
        return true;
    }
};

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
    const std::string view64 = system.sixtyFourBitProcess ? "" : FakeRegistry::OtherView;
    registry.otherViewFlag = system.sixtyFourBitProcess ? registry::KeyWow64_32Key : registry::KeyWow64_64Key;
    AddProgram(registry, view32, "zip32", "Archiveur (32 bits)");
    AddProgram(registry, view32, "edit32", "Editeur (32 bits)");
    if (system.twoViews) {
        registry.Key(view64 + Uninstall);
        AddProgram(registry, view64, "suite64", "Suite (64 bits)");
    }
    return registry;
}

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

TEST(RegistryViews, AFailureInTheSecondViewKeepsTheRowsOfTheFirstWithTheSameMessage)
{
    const auto scanError = [](FakeRegistry& registry, InventoryTable& table) -> std::string {
        try {
            ReadUninstallEntries(registry, table, {registry::KeyWow64_32Key, registry::KeyWow64_64Key});
        } catch (const ERegistryException& e) {
            return e.Message();
        }
        return "(no error)";
    };
    {
        // A 64-bit view without an uninstall key: as for the first view, an error, not a silent half.
        FakeRegistry registry = RegistryOf({false, false});
        registry.hasOtherView = true;
        InventoryTable table;
        EXPECT_EQ(scanError(registry, table),
                  "Echec \xE0 l'ouverture de la cl\xE9 '\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall'");
        EXPECT_EQ(NamesShown(table), (std::vector<std::string>{"Archiveur (32 bits)", "Editeur (32 bits)"}));
        EXPECT_EQ(registry.OpenHandles(), 0);
    }
    {
        // A value of the wrong type at the second view's first entry: its name lands past the rows shown.
        FakeRegistry registry = RegistryOf({false, true});
        const std::string key = FakeRegistry::OtherView + Uninstall + "\\suite64";
        registry.Key(key).values[1] = {"UninstallString", registry::TypeDword, std::string("\x01\0\0\0", 4)};
        InventoryTable table;
        EXPECT_EQ(scanError(registry, table), "Type de donn\xE9" "es incorrect pour 'UninstallString'");
        EXPECT_EQ(NamesShown(table), (std::vector<std::string>{"Archiveur (32 bits)", "Editeur (32 bits)"}));
        EXPECT_EQ(table.RowCount(), 3);
        EXPECT_EQ(table.Cell(0, 3), "Suite (64 bits)");
        EXPECT_EQ(registry.OpenHandles(), 0);
    }
}

}  // namespace
