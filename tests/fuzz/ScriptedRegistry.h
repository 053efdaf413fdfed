#pragma once

#include "FuzzInput.h"
#include "recensement/platform/RegistryApi.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A registry whose every answer is written in a script: the uninstall key,
// its subkeys and their values, with the status each call gives, attempt by
// attempt where it matters. It records the calls the scan made, so that their
// order can be checked, and it stops the run on a call the scan must never make
// (a key used once closed). What the scan should have produced is worked out
// from the script alone, never from these records.
namespace scripted {

inline constexpr registry::Status KeyDeleted = 1018;
inline constexpr std::uint8_t EndlessMoreData = 255;

// One index of an enumeration.
template <typename Char>
struct Entry {
    std::basic_string<Char> name;
    std::uint8_t moreData = 0;  // "more data" answers, whatever the room, before the real one
    registry::Status status = registry::Success;  // the real one; on success the name, if it fits
    std::uint32_t lengthOnFailure = 0;  // what an unsuccessful call leaves in the length
};

struct Value {
    Entry<char> entry;
    // The read that asks for the size only.
    registry::Status sizeStatus = registry::Success;
    std::uint32_t size = 0;
    // The read of the data, into a buffer of the size the scan was given.
    registry::Status dataStatus = registry::Success;
    std::uint32_t type = registry::TypeSz;
    std::string data;  // what the value holds by then
    std::optional<std::uint32_t> reportedSize;  // a size given back that is not the data's
};

struct SubKey {
    Entry<char16_t> entry;
    registry::Status open = registry::Success;
    registry::Status info = registry::Success;
    registry::KeyInfo figures;
    std::vector<Value> values;
};

struct UninstallKey {
    registry::Status open = registry::Success;
    registry::Status info = registry::Success;
    registry::KeyInfo figures;
    std::vector<SubKey> subKeys;
};

inline const std::string UninstallPath = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Bytes past the data in a filled buffer: a size given back too large lets them show.
inline constexpr char Filler = '\xA5';

template <typename Char>
Char FoldCase(Char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<Char>(c - 'A' + 'a') : c;
}

template <typename Char>
bool SameName(const std::basic_string<Char>& a, const std::basic_string<Char>& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](Char x, Char y) { return FoldCase(x) == FoldCase(y); });
}

// Names are found as Windows finds them, whatever their case; the first wins.
inline const SubKey* FindSubKey(const UninstallKey& key, const std::u16string& name)
{
    for (const SubKey& subKey : key.subKeys)
        if (SameName(subKey.entry.name, name))
            return &subKey;
    return nullptr;
}

inline const Value* FindValue(const SubKey& key, const std::string& name)
{
    for (const Value& value : key.values)
        if (SameName(value.entry.name, name))
            return &value;
    return nullptr;
}

// What one enumeration call was asked and answered.
struct EnumCall {
    bool ofSubKeys;  // else of values
    std::uint32_t index;
    registry::Status status;
};

// One key handle the scan was given, and what it learnt through it.
struct Handle {
    const SubKey* subKey = nullptr;  // none: the uninstall key
    bool open = true;
    std::optional<registry::KeyInfo> figures;  // as the last information query gave them
    std::vector<EnumCall> calls;
};

class Registry : public registry::Api {
public:
    explicit Registry(const UninstallKey& script) : script_(script) {}

    const std::map<registry::Key, Handle>& Handles() const { return handles_; }
    // Every subkey open asked for, by name, in order.
    const std::vector<std::u16string>& SubKeyOpens() const { return subKeyOpens_; }
    int OpenCount() const
    {
        return static_cast<int>(std::count_if(handles_.begin(), handles_.end(), [](const auto& h) {
            return h.second.open;
        }));
    }

    registry::Status OpenKey(registry::Key parent, const std::string& subKey, std::uint32_t,
                             registry::Key& opened) override
    {
        Require(parent == registry::LocalMachine || Live(parent), "a key opened under a closed one");
        if (parent != registry::LocalMachine || !SameName(subKey, UninstallPath))
            return registry::FileNotFound;
        if (script_.open != registry::Success)
            return script_.open;
        opened = Add(nullptr);
        uninstall_ = opened;
        return registry::Success;
    }

    registry::Status OpenKeyWide(registry::Key parent, const std::u16string& subKey, std::uint32_t,
                                 registry::Key& opened) override
    {
        Require(parent == registry::LocalMachine || Live(parent), "a key opened under a closed one");
        subKeyOpens_.push_back(subKey);
        const SubKey* found = parent == uninstall_ ? FindSubKey(script_, subKey) : nullptr;
        if (!found)
            return registry::FileNotFound;
        if (found->open != registry::Success)
            return found->open;
        opened = Add(found);
        return registry::Success;
    }

    registry::Status QueryInfoKey(registry::Key key, registry::KeyInfo& info) override
    {
        Handle& handle = Use(key);
        const registry::Status status = handle.subKey ? handle.subKey->info : script_.info;
        if (status != registry::Success) {
            info = {~0u, ~0u, ~0u, ~0u};  // nothing Windows promises; never to be trusted
            return status;
        }
        info = handle.subKey ? handle.subKey->figures : script_.figures;
        handle.figures = info;
        return registry::Success;
    }

    registry::Status EnumKey(registry::Key key, std::uint32_t index, char16_t* name, std::uint32_t& length) override
    {
        Handle& handle = Use(key);
        static const std::vector<SubKey> none;
        const std::vector<SubKey>& subKeys = handle.subKey ? none : script_.subKeys;
        const Entry<char16_t>* entry = index < subKeys.size() ? &subKeys[index].entry : nullptr;
        return Enumerate(handle, true, index, entry, name, length);
    }

    registry::Status EnumValue(registry::Key key, std::uint32_t index, char* name, std::uint32_t& length) override
    {
        Handle& handle = Use(key);
        static const std::vector<Value> none;
        const std::vector<Value>& values = handle.subKey ? handle.subKey->values : none;
        const Entry<char>* entry = index < values.size() ? &values[index].entry : nullptr;
        return Enumerate(handle, false, index, entry, name, length);
    }

    registry::Status QueryValue(registry::Key key, const std::string& name, std::uint32_t* type,
                                unsigned char* data, std::uint32_t& size) override
    {
        const Handle& handle = Use(key);
        const Value* value = handle.subKey ? FindValue(*handle.subKey, name) : nullptr;
        if (!value)
            return registry::FileNotFound;
        if (type)
            *type = value->type;
        if (!data) {
            if (value->sizeStatus == registry::Success)
                size = value->size;
            return value->sizeStatus;
        }
        if (value->dataStatus != registry::Success)
            return value->dataStatus;
        if (value->data.size() > size) {
            size = static_cast<std::uint32_t>(value->data.size());
            return registry::MoreData;
        }
        std::fill(std::copy(value->data.begin(), value->data.end(), data), data + size, Filler);
        size = value->reportedSize.value_or(static_cast<std::uint32_t>(value->data.size()));
        return registry::Success;
    }

    registry::Status CloseKey(registry::Key key) override
    {
        Use(key).open = false;
        return registry::Success;
    }

private:
    bool Live(registry::Key key) const
    {
        const auto it = handles_.find(key);
        return it != handles_.end() && it->second.open;
    }

    Handle& Use(registry::Key key)
    {
        Require(Live(key), "a key used that is not open");
        return handles_.at(key);
    }

    registry::Key Add(const SubKey* subKey)
    {
        const registry::Key key = nextKey_++;
        handles_[key].subKey = subKey;
        return key;
    }

    // Windows' way, once the scripted answers are spent: "more data", and the
    // buffer left as it was, when the name and its NUL do not fit.
    template <typename Char>
    registry::Status Enumerate(Handle& handle, bool ofSubKeys, std::uint32_t index, const Entry<Char>* entry,
                               Char* name, std::uint32_t& length)
    {
        const registry::Status status = Answer(handle, index, entry, length);
        handle.calls.push_back({ofSubKeys, index, status});
        if (status == registry::Success) {
            std::copy(entry->name.c_str(), entry->name.c_str() + entry->name.size() + 1, name);
            length = static_cast<std::uint32_t>(entry->name.size());
        } else if (entry) {
            length = entry->lengthOnFailure;
        }
        return status;
    }

    template <typename Char>
    static registry::Status Answer(const Handle& handle, std::uint32_t index, const Entry<Char>* entry,
                                   std::uint32_t capacity)
    {
        if (!entry)
            return registry::NoMoreItems;
        const auto tried = std::count_if(handle.calls.begin(), handle.calls.end(),
                                         [&](const EnumCall& call) { return call.index == index; });
        if (entry->moreData == EndlessMoreData || tried < entry->moreData)
            return registry::MoreData;
        if (entry->status != registry::Success)
            return entry->status;
        if (entry->name.size() + 1 > capacity)
            return registry::MoreData;
        return registry::Success;
    }

    const UninstallKey& script_;
    std::map<registry::Key, Handle> handles_;
    std::optional<registry::Key> uninstall_;
    std::vector<std::u16string> subKeyOpens_;
    registry::Key nextKey_ = 0x1000;
};

}  // namespace scripted
