/*
 * Drives ReadUninstallEntries, and the TRegistry class on its own, against a fake registry, and
 * checks rows, messages and open handles. The fixture owns one fake and one table: SetUp creates
 * the uninstall key, AddProgram fills it, Scan or ScanError runs the scan into the table, and
 * Shown reads it back, even after a failure. Tests that need a new registry for each case build
 * their own. Entries start at row 1, so a table with three entries has four rows. The
 * parameterized tests place each broken value first at the first entry, then after two good ones.
 */
#include "recensement/inventory/UninstallScan.h"

#include "FakeRegistry.h"
#include "TableRows.h"
#include "recensement/platform/Registry.h"

#include <gtest/gtest.h>

namespace {

const std::string Uninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const std::u16string WideUninstall = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

class UninstallScan : public ::testing::Test {
protected:
    // An uninstall key that does not open is an error, so it must exist even for the test that has
    // no programs.
    void SetUp() override { registry.Key(Uninstall); }

    std::string Sub(const std::string& name) { return Uninstall + "\\" + name; }
    std::u16string Sub(const std::u16string& name) { return WideUninstall + u"\\" + name; }

    // Name is deduced as an array of narrow or of wide characters, and each converts to the
    // parameter of just one Sub overload. The same helper thus serves names that only UTF-16 can
    // hold.
    template <typename Name>
    void AddProgram(const Name& subKey, const std::string& name, const std::string& command)
    {
        registry.SetString(Sub(subKey), "DisplayName", name);
        registry.SetString(Sub(subKey), "UninstallString", command);
    }

    // For scans that should succeed: an exception goes through to the test and fails it. ScanError
    // is for those expected to fail.
    Rows Scan()
    {
        ReadUninstallEntries(registry, table);
        return Shown();
    }

    std::string ScanError()
    {
        try {
            ReadUninstallEntries(registry, table);
        } catch (const ERegistryException& e) {
            return e.Message();
        }
        return "(no error)";
    }

    Rows Shown() const { return EntryRows(table); }

    FakeRegistry registry;
    InventoryTable table;
};

TEST_F(UninstallScan, ListsProgramsInRegistryOrderAndKeepsDuplicates)
{
    AddProgram("Zeta", "Zeta 1.0", "zeta.exe /u");
    AddProgram("Alpha", "Same", "a.exe");
    AddProgram("{GUID}", "Same", "msiexec /x {GUID}");
    EXPECT_EQ(Scan(), (Rows{{"Zeta 1.0", "zeta.exe /u"}, {"Same", "a.exe"}, {"Same", "msiexec /x {GUID}"}}));
    EXPECT_EQ(table.RowCount(), 4);
    EXPECT_EQ(registry.OpenHandles(), 0);
}

TEST_F(UninstallScan, AnEmptyUninstallKeyLeavesTwoEmptyRows)
{
    // An empty table still has row 1, so it reads as one entry with both cells empty.
    EXPECT_EQ(Scan(), (Rows{{"", ""}}));
    EXPECT_EQ(table.RowCount(), 2);
}

// Each subkey between First and Last is unusable in its own way: a value missing, no values, a
// refused open, gone when enumerated, an information query that fails. The scan must go on past
// them and leave no gap in the rows.
TEST_F(UninstallScan, SkipsSubkeysItCannotUse)
{
    AddProgram("First", "First", "1");
    registry.SetString(Sub("NoCommand"), "DisplayName", "No command");
    registry.SetString(Sub("NoName"), "UninstallString", "no name");
    registry.Key(Sub("Empty"));
    AddProgram("Locked", "Locked", "l");
    registry.Key(Sub("Locked")).deniedAccess = {registry::KeyRead};
    AddProgram("Vanished", "Vanished", "v");
    registry.Key(Sub("Vanished")).vanishesOnEnum = true;
    AddProgram("Unlisted", "Unlisted", "u");
    registry.Key(Sub("Unlisted")).infoFails = true;
    AddProgram("Last", "Last", "3");
    EXPECT_EQ(Scan(), (Rows{{"First", "1"}, {"Last", "3"}}));
    EXPECT_EQ(registry.OpenHandles(), 0);
}

TEST_F(UninstallScan, OpensEveryKeyReadOnly)
{
    AddProgram("A", "A", "a");
    // A scan that asked for full access would be refused the key here and never reach its row; the
    // loop below then checks the mask of each open, the subkey's included.
    registry.Key(Uninstall).deniedAccess = {registry::KeyAllAccess};
    EXPECT_EQ(Scan(), (Rows{{"A", "a"}}));
    for (std::uint32_t access : registry.OpenedWith())
        EXPECT_EQ(access, registry::KeyRead);
}

TEST_F(UninstallScan, AnUnreadableUninstallKeyIsAnErrorNotAnEmptyInventory)
{
    const auto refusesOpen = [](FakeRegistry::KeyNode& key) {
        key.deniedAccess = {registry::KeyRead, registry::KeyAllAccess};
    };
    const auto refusesInformation = [](FakeRegistry::KeyNode& key) { key.infoFails = true; };
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have two
    // different types, and the braced list needs a single one.
    for (const auto& breakKey : {+refusesOpen, +refusesInformation}) {
        FakeRegistry fresh;
        fresh.SetString(Sub("A"), "DisplayName", "A");
        fresh.SetString(Sub("A"), "UninstallString", "a");
        breakKey(fresh.Key(Uninstall));
        InventoryTable result;
        try {
            ReadUninstallEntries(fresh, result);
            ADD_FAILURE() << "no error";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.Message(), "Echec \xE0 l'ouverture de la cl\xE9 "
                                   "'\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall'");
        }
        // The same two rows as after an empty uninstall key, so the row count cannot tell the two
        // apart: the exception is what does.
        EXPECT_EQ(result.RowCount(), 2);
        EXPECT_EQ(fresh.OpenHandles(), 0);
    }
}

TEST_F(UninstallScan, OpensSubkeysNamedOutsideTheCodePage)
{
    // An ANSI enumeration gives "?" for these characters, and a name so mangled does not open.
    AddProgram(u"\u0411\u0443\u0445\u0433\u0430\u043B\u0442\u0435\u0440\u0438\u044F", "Comptabilit\xE9", "b.exe");
    AddProgram("Plain", "Plain", "p.exe");
    // The last character lies outside the basic plane and takes two char16_t units, so this name
    // also checks that lengths are counted in units.
    AddProgram(u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC \U0001F4DD", "Notes", "n.exe");
    EXPECT_EQ(Scan(), (Rows{{"Comptabilit\xE9", "b.exe"}, {"Plain", "p.exe"}, {"Notes", "n.exe"}}));
    EXPECT_EQ(registry.OpenHandles(), 0);
}

TEST(RegistryCursor, ListsNamesLongerThanTheKeyInformationSays)
{
    FakeRegistry fake;
    const std::string path = "SOFTWARE\\Cursor";
    const std::string doubleByte = "\x83\x76\x83\x8D\x83\x4F\x83\x89\x83\x80";  // 5 characters in 10 bytes
    const std::string veryLong(200, 'v');
    fake.SetString(path, doubleByte, "x");
    fake.SetString(path, veryLong, "y");
    fake.SetString(path, "Short", "z");
    fake.Key(path + "\\A");
    fake.Key(path + "\\A name given since the query");
    // The figures count characters, and they may have gone stale since.
    fake.Key(path).reportedInfo = registry::KeyInfo{2, 1, 3, 5};

    TRegistry reg(fake);
    reg.SetRootKey(registry::LocalMachine);
    ASSERT_TRUE(reg.OpenKeyReadOnly(path));
    EXPECT_EQ(reg.GetValueNames(), (TStrings{doubleByte, veryLong, "Short"}));
    EXPECT_EQ(reg.GetKeyNames(), (TKeyNames{u"A", u"A name given since the query"}));
}

TEST(RegistryCursor, OffersNoMoreRoomThanAnyNameNeedsWhateverTheLongestNameFigure)
{
    // Windows' names stop at 16,383 characters; a figure far beyond, the last wrapping
    // to nothing once one is added in 32 bits, must not become the size of a buffer.
    struct RoomRecorder : FakeRegistry {
        std::uint32_t largestRoom = 0;
        registry::Status EnumKey(registry::Key key, std::uint32_t index, char16_t* name,
                                 std::uint32_t& length) override
        {
            // On entry the length is the room the caller offers. It is noted before the base call,
            // which may write the name's own length over it.
            largestRoom = std::max(largestRoom, length);
            return FakeRegistry::EnumKey(key, index, name, length);
        }
        registry::Status EnumValue(registry::Key key, std::uint32_t index, char* name, std::uint32_t& length) override
        {
            largestRoom = std::max(largestRoom, length);
            return FakeRegistry::EnumValue(key, index, name, length);
        }
    };
    // Taken at its word, the first figure would ask for a buffer of over 16 million characters.
    // The second becomes 0 once 1 is added in 32 bits, leaving no room for any name.
    for (const std::uint32_t figure : {0x00FFFFFFu, 0xFFFFFFFFu}) {
        RoomRecorder fake;
        const std::string path = "SOFTWARE\\Cursor";
        fake.SetString(path, "DisplayName", "x");
        fake.Key(path + "\\Sub");
        fake.Key(path).reportedInfo = registry::KeyInfo{1, figure, 1, figure};

        TRegistry reg(fake);
        reg.SetRootKey(registry::LocalMachine);
        ASSERT_TRUE(reg.OpenKeyReadOnly(path));
        EXPECT_EQ(reg.GetValueNames(), (TStrings{"DisplayName"})) << figure;
        EXPECT_EQ(reg.GetKeyNames(), (TKeyNames{u"Sub"})) << figure;
        // The bound is 65,536, enough for 16,383 characters even at four bytes each (65,532).
        EXPECT_LE(fake.largestRoom, 1u << 16) << figure;
    }
}

TEST_F(UninstallScan, FindsValueNamesInAnyCaseAndReadsThemUnderTheirOwnSpelling)
{
    // Both spellings match the name looked for, and the one listed first wins.
    registry.SetString(Sub("A"), "displayname", "lower");
    registry.SetString(Sub("A"), "DISPLAYNAME", "upper, listed second");
    registry.SetString(Sub("A"), "UnInstallString", "mixed");
    EXPECT_EQ(Scan(), (Rows{{"lower", "mixed"}}));
}

TEST_F(UninstallScan, ReadsTextValuesAsStored)
{
    struct Case {
        const char* label;
        std::uint32_t type;
        std::string data;
        std::string expected;
    };
    // The data is raw, terminating NUL included, so literals with a NUL inside give their length:
    // "before", NUL, "after", NUL is 13 bytes. The last case shows that a value with no data reads
    // as empty text whatever its type, whereas failureCases has a DWORD with data refused.
    const Case cases[] = {
        {"empty REG_SZ", registry::TypeSz, std::string(1, '\0'), ""},
        {"no data at all", registry::TypeSz, "", ""},
        {"expand string kept unexpanded", registry::TypeExpandSz, std::string("%ProgramFiles%\\x\0", 17),
         "%ProgramFiles%\\x"},
        {"embedded NUL", registry::TypeSz, std::string("before\0after\0", 13), "before"},
        {"no terminating NUL", registry::TypeSz, "whole text", "whole text"},
        {"ANSI bytes", registry::TypeSz, std::string("Donn\xE9" "es;x\0", 10), "Donn\xE9" "es;x"},
        {"DWORD without data", registry::TypeDword, "", ""},
    };
    for (const Case& c : cases) {
        FakeRegistry fresh;
        fresh.Set(Sub("A"), {"DisplayName", c.type, c.data});
        fresh.SetString(Sub("A"), "UninstallString", "u");
        InventoryTable result;
        ReadUninstallEntries(fresh, result);
        EXPECT_EQ(result.RowCount(), 2) << c.label;
        EXPECT_EQ(result.Cell(0, 1), c.expected) << c.label;
    }
}

struct FailureCase {
    const char* label;
    bool inCommand;              // the uninstall command fails, else the display name
    FakeRegistry::Value broken;  // named after the value it replaces
    const char* message;
};

class UninstallScanFailure : public UninstallScan, public ::testing::WithParamInterface<FailureCase> {};

// In a broken value, true makes the reading of its data fail, and the type after it is the one
// reported at the second read. The last case thus passes as text at first and must still be
// refused. Messages quote the name as stored, hence 'uninstallstring' in small letters.
const FailureCase failureCases[] = {
    {"DWORD name", false, {"DisplayName", registry::TypeDword, "\x01\0\0\0"},
     "Type de donn\xE9" "es incorrect pour 'DisplayName'"},
    {"binary command", true, {"uninstallstring", registry::TypeBinary, "x"},
     "Type de donn\xE9" "es incorrect pour 'uninstallstring'"},
    {"data read fails", false, {"DisplayName", registry::TypeSz, "x\0", true},
     "Echec \xE0 l'obtention des donn\xE9" "es pour 'DisplayName'"},
    {"type changes between reads", true, {"UninstallString", registry::TypeSz, "x\0", false, registry::TypeDword},
     "Type de donn\xE9" "es incorrect pour 'UninstallString'"},
};

// The NUL is appended as a character because REG_SZ data normally ends with one, and a NUL written
// inside a literal would be lost in the conversion to a string.
FakeRegistry::Value Text(const std::string& name, const std::string& text)
{
    return {name, registry::TypeSz, text + '\0'};
}

// The scan stops at the broken subkey, keeps
// what it had, and releases every key.
void AddBroken(FakeRegistry& reg, const std::string& path, const FailureCase& c)
{
    // One of the two values is broken and the other good. When it is the command, the good name
    // "Broken" is what the tests look for in the table afterwards.
    reg.Set(path, c.inCommand ? Text("DisplayName", "Broken") : c.broken);
    reg.Set(path, c.inCommand ? c.broken : Text("UninstallString", "b"));
}

TEST_P(UninstallScanFailure, AtTheFirstEntryTheNameStaysInRowOne)
{
    const FailureCase& c = GetParam();
    AddBroken(registry, Sub("B"), c);
    AddProgram("C", "After", "c");
    EXPECT_EQ(ScanError(), c.message);
    EXPECT_EQ(table.RowCount(), 2);
    // The name goes into the table before the command is read: a broken command leaves "Broken"
    // there, a broken name leaves the cell empty. The program after it is not listed, since the
    // scan has stopped.
    EXPECT_EQ(Shown(), (Rows{{c.inCommand ? "Broken" : "", ""}}));
    EXPECT_EQ(registry.OpenHandles(), 0);
}

TEST_P(UninstallScanFailure, AfterKRowsTheRowsStayAndNothingIsAdded)
{
    const FailureCase& c = GetParam();
    AddProgram("A1", "One", "1");
    AddProgram("A2", "Two", "2");
    AddBroken(registry, Sub("B"), c);
    EXPECT_EQ(ScanError(), c.message);
    EXPECT_EQ(Shown(), (Rows{{"One", "1"}, {"Two", "2"}}));
    // With two entries in rows 1 and 2, the failed one's name is in row 3, which is not among the
    // rows shown.
    EXPECT_EQ(table.Cell(0, 3), c.inCommand ? "Broken" : "");
    EXPECT_EQ(registry.OpenHandles(), 0);
}

// GoogleTest does not accept blanks in a parameter's name, so only letters and digits are kept:
// "DWORD name" becomes DWORDname. Labels must still differ once stripped.
INSTANTIATE_TEST_SUITE_P(Values, UninstallScanFailure, ::testing::ValuesIn(failureCases),
                         [](const auto& tested) {
                             std::string name;
                             // The cast in the loop matters because isalnum is undefined for a
                             // negative char.
                             for (const char* p = tested.param.label; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

}  // namespace
