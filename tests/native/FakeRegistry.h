/*
 * Keeps the keys in one flat map from lower-cased full path to node, and a second map from open
 * handle to node. A test first builds keys through Key, Set and SetString and sets the failure
 * switches on them. The code under test then goes through the Api overrides, which start from a
 * handle given by an open and look up its node. The switches are read at call time, so they can
 * change between two calls.
 */
#pragma once

#include "recensement/platform/RegistryApi.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// An in-memory registry with Windows' answers, and switches to fail any step.
class FakeRegistry : public registry::Api {
public:
    struct Value {
        std::string name;
        std::uint32_t type = registry::TypeSz;
        std::string data;                          // the exact bytes stored
        bool failSecondRead = false;               // the size read works, the data read fails
        std::optional<std::uint32_t> typeOnRead;   // the type seen by the data read
    };
    struct KeyNode {
        std::vector<std::u16string> subKeys;       // enumeration order
        std::vector<Value> values;                 // enumeration order
        // Compared as whole masks, not bit by bit: denying KeyRead | KeyWow64_64Key leaves an open
        // with KeyRead alone working.
        std::set<std::uint32_t> deniedAccess;      // masks whose open fails
        bool vanishesOnEnum = false;               // listed by the parent, gone when enumerated
        bool infoFails = false;                    // opens, but its information query fails
        // Replaces the counted answer as a whole, while enumeration still follows the real lists,
        // so the two can disagree.
        std::optional<registry::KeyInfo> reportedInfo;  // what the query says, when not the truth
    };

    static constexpr registry::Status KeyDeleted = 1018;

    // A 64-bit system's other view of the machine's keys: opens from the root
    // whose access mask carries otherViewFlag find their keys under OtherView.
    // Without it, the system has one view and ignores the flags, as 32-bit Windows does.
    static inline const std::string OtherView = "[other view]\\";
    bool hasOtherView = false;
    std::uint32_t otherViewFlag = registry::KeyWow64_64Key;

    // Paths are relative to HKEY_LOCAL_MACHINE, without a leading backslash.
    // Narrow paths are taken as Latin-1.
    KeyNode& Key(const std::string& path) { return Key(Widen(path)); }
    KeyNode& Key(const std::u16string& path)
    {
        // Creating A\B\C also creates A\B and A, and lists C and B under their parents in the
        // spelling first used. A later call in another case finds the same node and adds nothing.
        // The iterator survives the recursive insertions because std::map does not move its nodes.
        auto [it, added] = keys_.try_emplace(Lower(path));
        if (added) {
            const auto slash = path.rfind(u'\\');
            if (slash != std::u16string::npos)
                Key(path.substr(0, slash)).subKeys.push_back(path.substr(slash + 1));
        }
        return it->second;
    }

    template <typename Path>
    void Set(const Path& path, Value value) { Key(path).values.push_back(std::move(value)); }
    template <typename Path>
    void SetString(const Path& path, const std::string& name, const std::string& data)
    {
        Set(path, Value{name, registry::TypeSz, data + '\0'});
    }

    int OpenHandles() const { return static_cast<int>(open_.size()); }
    std::vector<std::uint32_t> OpenedWith() const { return accesses_; }

    registry::Status OpenKey(registry::Key parent, const std::string& subKey, std::uint32_t access,
                             registry::Key& opened) override
    {
        return OpenKeyWide(parent, Widen(subKey), access, opened);
    }

    registry::Status OpenKeyWide(registry::Key parent, const std::u16string& subKey, std::uint32_t access,
                                 registry::Key& opened) override
    {
        accesses_.push_back(access);
        std::u16string path = subKey;
        // The view is picked at the root alone. A key opened from a handle stays in its parent's
        // view whatever its flags, because its path is built from the parent's.
        if (parent == registry::LocalMachine && hasOtherView && (access & otherViewFlag))
            path = Widen(OtherView) + subKey;
        if (parent != registry::LocalMachine) {
            if (!Find(parent))
                return registry::AccessDenied;
            path = PathOf(parent) + u"\\" + subKey;
        }
        const auto it = keys_.find(Lower(path));
        if (it == keys_.end())
            return registry::FileNotFound;
        if (it->second.deniedAccess.count(access))
            return registry::AccessDenied;
        // Numbers are not reused, so a closed handle stays unknown to later calls. A failed open
        // leaves opened as it was.
        opened = nextHandle_++;
        open_[opened] = &it->second;
        return registry::Success;
    }

    registry::Status QueryInfoKey(registry::Key key, registry::KeyInfo& info) override
    {
        const KeyNode* node = Find(key);
        if (!node)
            return registry::AccessDenied;
        if (node->infoFails)
            return KeyDeleted;
        if (node->reportedInfo) {
            info = *node->reportedInfo;
            return registry::Success;
        }
        // Lengths are in characters without the NUL: when the longest name is "abc" the answer is
        // 3, and the caller needs a buffer of 4 for CopyName to succeed. A key with nothing in it
        // gives zeros.
        info = {};
        info.subKeys = static_cast<std::uint32_t>(node->subKeys.size());
        for (const auto& name : node->subKeys)
            info.maxSubKeyLength = std::max(info.maxSubKeyLength, static_cast<std::uint32_t>(name.size()));
        info.values = static_cast<std::uint32_t>(node->values.size());
        for (const auto& value : node->values)
            info.maxValueNameLength = std::max(info.maxValueNameLength, static_cast<std::uint32_t>(value.name.size()));
        return registry::Success;
    }

    registry::Status EnumKey(registry::Key key, std::uint32_t index, char16_t* name, std::uint32_t& length) override
    {
        const KeyNode* node = Find(key);
        if (!node || index >= node->subKeys.size())
            return registry::NoMoreItems;
        const std::u16string& subKey = node->subKeys[index];
        // The vanished key still counts in QueryInfoKey, and later indexes still work. at() throws
        // if a name was put in subKeys by hand without a node of its own.
        if (keys_.at(Lower(PathOf(key) + u"\\" + subKey)).vanishesOnEnum)
            return registry::NoMoreItems;
        return CopyName(subKey, name, length);
    }

    registry::Status EnumValue(registry::Key key, std::uint32_t index, char* name, std::uint32_t& length) override
    {
        const KeyNode* node = Find(key);
        if (!node || index >= node->values.size())
            return registry::NoMoreItems;
        return CopyName(node->values[index].name, name, length);
    }

    registry::Status QueryValue(registry::Key key, const std::string& name, std::uint32_t* type,
                                unsigned char* data, std::uint32_t& size) override
    {
        Value* value = FindValue(key, name);
        if (!value)
            return registry::FileNotFound;
        // The type is written before the size and failure checks, so it is set even when the call
        // ends in AccessDenied or MoreData.
        if (type)
            *type = value->typeOnRead && data ? *value->typeOnRead : value->type;
        if (!data) {
            size = static_cast<std::uint32_t>(value->data.size());
            return registry::Success;
        }
        if (value->failSecondRead)
            return registry::AccessDenied;
        // A buffer of 4 for 7 stored bytes gets MoreData, with size set to 7 and the buffer
        // untouched. CopyName, by contrast, leaves the length alone.
        if (size < value->data.size()) {
            size = static_cast<std::uint32_t>(value->data.size());
            return registry::MoreData;
        }
        std::memcpy(data, value->data.data(), value->data.size());
        size = static_cast<std::uint32_t>(value->data.size());
        return registry::Success;
    }

    registry::Status CloseKey(registry::Key key) override
    {
        return open_.erase(key) ? registry::Success : registry::AccessDenied;
    }

private:
    static std::u16string Widen(const std::string& text)
    {
        std::u16string wide;
        for (unsigned char c : text)
            wide += static_cast<char16_t>(c);
        return wide;
    }

    template <typename Char>
    static std::basic_string<Char> Lower(std::basic_string<Char> text)
    {
        // Only A to Z are folded, so names differing in the case of an accented letter remain two
        // keys.
        for (Char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<Char>(c - 'A' + 'a');
        return text;
    }

    // Windows' way: "more data", and the buffer left as it was, when the name and its NUL do not fit.
    template <typename Char>
    static registry::Status CopyName(const std::basic_string<Char>& source, Char* name, std::uint32_t& length)
    {
        if (source.size() + 1 > length)
            return registry::MoreData;
        std::copy(source.c_str(), source.c_str() + source.size() + 1, name);
        length = static_cast<std::uint32_t>(source.size());
        return registry::Success;
    }

    KeyNode* Find(registry::Key key) const
    {
        const auto it = open_.find(key);
        return it == open_.end() ? nullptr : it->second;
    }

    std::u16string PathOf(registry::Key key) const
    {
        // Handles keep no path, so the node's address is searched in the whole map. The result is
        // lower-cased, and empty for an unknown handle.
        const KeyNode* node = Find(key);
        for (const auto& [path, candidate] : keys_)
            if (&candidate == node)
                return path;
        return {};
    }

    Value* FindValue(registry::Key key, const std::string& name)
    {
        KeyNode* node = Find(key);
        if (!node)
            return nullptr;
        for (Value& value : node->values)
            if (Lower(value.name) == Lower(name))
                return &value;
        return nullptr;
    }

    std::map<std::u16string, KeyNode> keys_;
    // Points into keys_, so copy a registry only while nothing is open: the copy's handles would
    // still lead to the source's nodes.
    std::map<registry::Key, KeyNode*> open_;
    std::vector<std::uint32_t> accesses_;
    registry::Key nextHandle_ = 0x100;
};
