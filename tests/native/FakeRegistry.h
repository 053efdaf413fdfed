#pragma once

#include "platform/RegistryApi.h"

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
        std::vector<std::string> subKeys;          // enumeration order
        std::vector<Value> values;                 // enumeration order
        std::set<std::uint32_t> deniedAccess;      // masks whose open fails
        bool vanishesOnEnum = false;               // listed by the parent, gone when enumerated
    };

    // Paths are relative to HKEY_LOCAL_MACHINE, without a leading backslash.
    KeyNode& Key(const std::string& path)
    {
        auto [it, added] = keys_.try_emplace(Lower(path));
        if (added) {
            const auto slash = path.rfind('\\');
            if (slash != std::string::npos)
                Key(path.substr(0, slash)).subKeys.push_back(path.substr(slash + 1));
        }
        return it->second;
    }

    void Set(const std::string& path, Value value) { Key(path).values.push_back(std::move(value)); }
    void SetString(const std::string& path, const std::string& name, const std::string& data)
    {
        Set(path, Value{name, registry::TypeSz, data + '\0'});
    }

    int OpenHandles() const { return static_cast<int>(open_.size()); }
    std::vector<std::uint32_t> OpenedWith() const { return accesses_; }

    registry::Status OpenKey(registry::Key parent, const std::string& subKey, std::uint32_t access,
                             registry::Key& opened) override
    {
        accesses_.push_back(access);
        if (parent != registry::LocalMachine)
            return registry::FileNotFound;
        const auto it = keys_.find(Lower(subKey));
        if (it == keys_.end())
            return registry::FileNotFound;
        if (it->second.deniedAccess.count(access))
            return registry::AccessDenied;
        opened = nextHandle_++;
        open_[opened] = &it->second;
        return registry::Success;
    }

    registry::Status QueryInfoKey(registry::Key key, registry::KeyInfo& info) override
    {
        const KeyNode* node = Find(key);
        if (!node)
            return registry::AccessDenied;
        info = {};
        info.subKeys = static_cast<std::uint32_t>(node->subKeys.size());
        for (const auto& name : node->subKeys)
            info.maxSubKeyLength = std::max<std::uint32_t>(info.maxSubKeyLength, name.size());
        info.values = static_cast<std::uint32_t>(node->values.size());
        for (const auto& value : node->values)
            info.maxValueNameLength = std::max<std::uint32_t>(info.maxValueNameLength, value.name.size());
        return registry::Success;
    }

    registry::Status EnumKey(registry::Key key, std::uint32_t index, char* name, std::uint32_t& length) override
    {
        const KeyNode* node = Find(key);
        if (!node || index >= node->subKeys.size())
            return registry::NoMoreItems;
        const std::string& subKey = node->subKeys[index];
        const std::string full = PathOf(key) + "\\" + subKey;
        if (keys_.at(Lower(full)).vanishesOnEnum)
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
        if (type)
            *type = value->typeOnRead && data ? *value->typeOnRead : value->type;
        if (!data) {
            size = static_cast<std::uint32_t>(value->data.size());
            return registry::Success;
        }
        if (value->failSecondRead)
            return registry::AccessDenied;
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
    static std::string Lower(std::string text)
    {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    static registry::Status CopyName(const std::string& source, char* name, std::uint32_t& length)
    {
        if (source.size() + 1 > length)
            return registry::MoreData;
        std::memcpy(name, source.c_str(), source.size() + 1);
        length = static_cast<std::uint32_t>(source.size());
        return registry::Success;
    }

    KeyNode* Find(registry::Key key) const
    {
        const auto it = open_.find(key);
        return it == open_.end() ? nullptr : it->second;
    }

    std::string PathOf(registry::Key key) const
    {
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

    std::map<std::string, KeyNode> keys_;
    std::map<registry::Key, KeyNode*> open_;
    std::vector<std::uint32_t> accesses_;
    registry::Key nextHandle_ = 0x100;
};
