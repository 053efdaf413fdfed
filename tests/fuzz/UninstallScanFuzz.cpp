// The scan on any registry: it ends normally or with ERegistryException, never
// otherwise; it closes every key it opens; it enumerates each index in turn and
// loses no name for want of room; and its table and error are those a plain
// reading of the rules gives from the script of the registry alone.
#include "FuzzInput.h"
#include "ScriptedRegistry.h"
#include "recensement/inventory/UninstallScan.h"
#include "recensement/platform/Registry.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using scripted::Entry;
using scripted::SubKey;
using scripted::UninstallKey;
using scripted::Value;

// Input format, front to back (all integers little-endian; zeros once the input ends):
//   uninstall key := status(open) status(info) byte(count%33) subkey* figures
//   subkey        := entry(UTF-16 name) status(open) status(info) byte(count%17) value* figures
//   value         := entry(byte name) status(size read) byte(size: 0 the data's, 1 none,
//                    2 a byte that follows, 3 a u16 that follows) status(data read)
//                    byte(type%6: REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_MULTI_SZ, a u32)
//                    u16(data length) data byte(size given back%4: the data's, less a byte,
//                    more a byte, any u32)
//   entry         := byte(more-data answers, 255 endless) status u16(length left on failure)
//                    u16(name length) name (a backslash in a key name is read as a slash)
//   figures       := byte(added to the count, signed) byte(longest name: 0 the truth, 1 half of it,
//                    2 any u32 that follows, n the figure n - 3)
//   status        := byte%8: 0-2 success, 3 not found, 4 access denied, 5 more data,
//                    6 key deleted, 7 any u32 that follows
//
// A byte in the middle of a name is read as part of it; the layout needs no delimiters.

registry::Status DecodeStatus(FuzzInput& in)
{
    switch (in.Byte() % 8) {
    case 3: return registry::FileNotFound;
    case 4: return registry::AccessDenied;
    case 5: return registry::MoreData;
    case 6: return scripted::KeyDeleted;
    case 7: return static_cast<registry::Status>(static_cast<std::int32_t>(in.U32()));
    default: return registry::Success;
    }
}

// A count may be stale by a few in either direction.
std::uint32_t DecodeCount(FuzzInput& in, std::size_t truth)
{
    const int stale = static_cast<std::int8_t>(in.Byte());
    return static_cast<std::uint32_t>(std::max<std::int64_t>(0, static_cast<std::int64_t>(truth) + stale));
}

// A longest-name figure may count characters of double-byte names, be stale, or be anything at all.
std::uint32_t DecodeLength(FuzzInput& in, std::size_t truth)
{
    const std::uint8_t mode = in.Byte();
    switch (mode) {
    case 0: return static_cast<std::uint32_t>(truth);
    case 1: return static_cast<std::uint32_t>(truth / 2);
    case 2: return in.U32();
    default: return mode - 3u;
    }
}

template <typename Char>
Entry<Char> DecodeEntry(FuzzInput& in)
{
    Entry<Char> entry;
    entry.moreData = in.Byte();
    entry.status = DecodeStatus(in);
    entry.lengthOnFailure = in.U16();
    const std::uint16_t length = in.U16();
    if constexpr (sizeof(Char) == 1) {
        entry.name = in.Bytes(length);
    } else {
        // No key name holds a backslash: it separates the names of a path.
        entry.name = in.Units(length);
        std::replace(entry.name.begin(), entry.name.end(), u'\\', u'/');
    }
    return entry;
}

std::uint32_t DecodeType(FuzzInput& in)
{
    switch (in.Byte() % 6) {
    case 0: return registry::TypeSz;
    case 1: return registry::TypeExpandSz;
    case 2: return registry::TypeBinary;
    case 3: return registry::TypeDword;
    case 4: return 7;  // REG_MULTI_SZ
    default: return in.U32();
    }
}

Value DecodeValue(FuzzInput& in)
{
    Value value;
    value.entry = DecodeEntry<char>(in);
    value.sizeStatus = DecodeStatus(in);
    const std::uint8_t sizeMode = in.Byte() % 4;
    const std::uint32_t sizeGiven = sizeMode == 3 ? in.U16() : sizeMode == 2 ? in.Byte() : 0;
    value.dataStatus = DecodeStatus(in);
    value.type = DecodeType(in);
    value.data = in.Bytes(in.U16());
    // The size first read, against the data the second read finds: the value may have changed in between.
    const auto dataSize = static_cast<std::uint32_t>(value.data.size());
    switch (sizeMode) {
    case 0: value.size = dataSize; break;
    case 1: value.size = 0; break;
    default: value.size = sizeGiven; break;
    }
    switch (in.Byte() % 4) {
    case 1: value.reportedSize = dataSize - std::min<std::uint32_t>(dataSize, in.Byte()); break;
    case 2: value.reportedSize = dataSize + in.Byte(); break;
    case 3: value.reportedSize = in.U32(); break;
    default: break;
    }
    return value;
}

template <typename Item>
std::size_t LongestName(const std::vector<Item>& items)
{
    std::size_t longest = 0;
    for (const Item& item : items)
        longest = std::max(longest, item.entry.name.size());
    return longest;
}

SubKey DecodeSubKey(FuzzInput& in)
{
    SubKey key;
    key.entry = DecodeEntry<char16_t>(in);
    key.open = DecodeStatus(in);
    key.info = DecodeStatus(in);
    const int values = in.Byte() % 17;
    for (int i = 0; i < values; ++i)
        key.values.push_back(DecodeValue(in));
    key.figures.values = DecodeCount(in, key.values.size());
    key.figures.maxValueNameLength = DecodeLength(in, LongestName(key.values));
    return key;
}

UninstallKey DecodeUninstallKey(FuzzInput& in)
{
    UninstallKey key;
    key.open = DecodeStatus(in);
    key.info = DecodeStatus(in);
    const int subKeys = in.Byte() % 33;
    for (int i = 0; i < subKeys; ++i)
        key.subKeys.push_back(DecodeSubKey(in));
    key.figures.subKeys = DecodeCount(in, key.subKeys.size());
    key.figures.maxSubKeyLength = DecodeLength(in, LongestName(key.subKeys));
    return key;
}

// The outcome the rules give for what the registry holds and which of its calls fail.
struct Outcome {
    InventoryTable table;
    std::optional<std::string> error;
    std::vector<std::u16string> opened;  // subkeys the scan must try to open, in order
};

std::string OpenFailed()
{
    return "Echec \xE0 l'ouverture de la cl\xE9 '\\" + scripted::UninstallPath + "'";
}

std::optional<std::string> FindName(const std::vector<std::string>& names, const std::string& wanted)
{
    for (const std::string& name : names)
        if (scripted::SameName(name, wanted))
            return name;
    return std::nullopt;
}

// The longest name buffer the scan may grow to, in characters.
constexpr std::uint64_t NameRoomLimit = 1 << 16;

// The names an enumeration gives, as the rules read them: the room starts at the
// longest-name figure and its NUL, never beyond the limit; "more data" (scripted
// before the real answer, given as the answer itself, or for a name that does
// not fit) doubles it, up to the limit, and asks for the same index again; the
// room is kept from one index to the next; a name is left out when its index
// fails otherwise, when "more data" outlasts the limit, or when there is no item
// at that index.
template <typename Item>
auto Enumerated(const std::vector<Item>& items, std::uint32_t count, std::uint32_t longestFigure)
{
    using Name = decltype(Item{}.entry.name);
    std::vector<Name> names;
    std::uint64_t room = std::min<std::uint64_t>(std::uint64_t{longestFigure} + 1, NameRoomLimit);
    for (std::uint32_t index = 0; index < count && index < items.size(); ++index) {
        const auto& entry = items[index].entry;
        for (unsigned tried = 0;; ++tried) {
            const bool moreData = entry.moreData == scripted::EndlessMoreData || tried < entry.moreData ||
                                  entry.status == registry::MoreData ||
                                  (entry.status == registry::Success && entry.name.size() + 1 > room);
            if (!moreData) {
                if (entry.status == registry::Success)
                    names.push_back(entry.name);
                break;
            }
            if (room >= NameRoomLimit)
                break;
            room = std::min(room * 2, NameRoomLimit);
        }
    }
    return names;
}

// Reading a value as text: missing or empty is "", the data read must work and give text,
// and the text is what came back, up to its first NUL.
std::string ReadText(const SubKey& key, const std::string& name, std::optional<std::string>& error)
{
    const Value* value = scripted::FindValue(key, name);
    if (!value || value->sizeStatus != registry::Success || value->size == 0)
        return {};
    if (value->dataStatus != registry::Success || value->data.size() > value->size) {
        error = "Echec \xE0 l'obtention des donn\xE9" "es pour '" + name + "'";
        return {};
    }
    if (value->type != registry::TypeSz && value->type != registry::TypeExpandSz) {
        error = "Type de donn\xE9" "es incorrect pour '" + name + "'";
        return {};
    }
    std::string buffer = value->data;
    buffer.resize(value->size, scripted::Filler);
    const std::string returned = buffer.substr(0, value->reportedSize.value_or(value->data.size()));
    return returned.substr(0, returned.find('\0'));
}

// Worked out from the script alone, never from what the scan did: the uninstall key
// must open and give its figures; each subkey listed is opened by name; one that
// will not open or give its figures is skipped, as is one without both values;
// the name is written before the command is read, and the row counts only once
// both are read.
Outcome Expected(const UninstallKey& script)
{
    Outcome out;
    if (script.open != registry::Success || script.info != registry::Success) {
        out.error = OpenFailed();
        return out;
    }
    int n = 0;
    for (const std::u16string& name :
         Enumerated(script.subKeys, script.figures.subKeys, script.figures.maxSubKeyLength)) {
        out.opened.push_back(name);
        const SubKey* key = scripted::FindSubKey(script, name);
        if (!key || key->open != registry::Success || key->info != registry::Success)
            continue;
        const std::vector<std::string> valueNames =
            Enumerated(key->values, key->figures.values, key->figures.maxValueNameLength);
        const auto displayName = FindName(valueNames, "DisplayName");
        const auto uninstallString = FindName(valueNames, "UninstallString");
        if (!displayName || !uninstallString)
            continue;
        const std::string shownName = ReadText(*key, *displayName, out.error);
        if (out.error)
            return out;
        out.table.SetCell(0, n + 1, shownName);
        const std::string command = ReadText(*key, *uninstallString, out.error);
        if (out.error)
            return out;
        out.table.SetCell(1, n + 1, command);
        out.table.SetRowCount(n + 2);
        ++n;
    }
    return out;
}

// The longest value name Windows stores; a key name stops at 255.
constexpr std::size_t LongestStoredName = 16383;

// Each index from 0 to the count less one, in turn; the same index again only after
// "more data", a bounded number of times; and a name that fits the largest room
// Windows allows, answered honestly, is never given up.
template <typename Item>
void CheckEnumeration(const scripted::Handle& handle, const std::vector<Item>& items, std::uint32_t count)
{
    std::size_t call = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        std::size_t tries = 0;
        while (call < handle.calls.size() && handle.calls[call].index == index) {
            Require(tries == 0 || handle.calls[call - 1].status == registry::MoreData,
                    "an index asked again after an answer other than more data");
            ++call;
            Require(++tries <= 64, "more data asked for without end");
        }
        Require(tries > 0, "an index left out of the enumeration");
        const bool honest = index < items.size() && items[index].entry.moreData == 0 &&
                            items[index].entry.status == registry::Success &&
                            items[index].entry.name.size() <= LongestStoredName;
        Require(!honest || handle.calls[call - 1].status == registry::Success, "a name lost for want of room");
    }
    Require(call == handle.calls.size(), "an index enumerated past the count");
}

void CheckEnumerations(const UninstallKey& script, const scripted::Registry& registry)
{
    static const std::vector<SubKey> noSubKeys;
    static const std::vector<Value> noValues;
    for (const auto& [key, handle] : registry.Handles()) {
        if (!handle.figures) {
            Require(handle.calls.empty(), "an enumeration without the key's figures");
            continue;
        }
        const bool ofSubKeys = !handle.subKey;
        Require(std::all_of(handle.calls.begin(), handle.calls.end(),
                            [&](const scripted::EnumCall& call) { return call.ofSubKeys == ofSubKeys; }),
                "a program's subkeys, or the uninstall key's values, enumerated");
        if (handle.subKey)
            CheckEnumeration(handle, handle.subKey->values, handle.figures->values);
        else
            CheckEnumeration(handle, script.subKeys, handle.figures->subKeys);
    }
}

void CheckTable(const InventoryTable& actual, const InventoryTable& expected, std::size_t rows)
{
    Require(actual.RowCount() == expected.RowCount(), "row count differs from the rules");
    for (int row = 0; row <= static_cast<int>(rows) + 1; ++row)
        for (int col = 0; col < InventoryTable::ColCount; ++col) {
            Require(actual.Cell(col, row).find('\0') == std::string::npos, "a cell holds a NUL");
            Require(actual.Cell(col, row) == expected.Cell(col, row), "a cell differs from the rules");
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const UninstallKey script = DecodeUninstallKey(in);
    scripted::Registry registry(script);
    InventoryTable table;
    std::optional<std::string> error;
    try {
        ReadUninstallEntries(registry, table);
    } catch (const ERegistryException& e) {
        error = e.Message();
    }

    Require(registry.OpenCount() == 0, "a key left open");
    CheckEnumerations(script, registry);
    const Outcome expected = Expected(script);
    Require(error == expected.error, "the error differs from the rules");
    Require(registry.SubKeyOpens() == expected.opened, "the subkeys opened differ from those listed");
    CheckTable(table, expected.table, expected.opened.size());
    return 0;
}
