#pragma once

#include "platform/Exception.h"
#include "platform/RegistryApi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

using TStrings = std::vector<std::string>;

// A registry cursor: a root, at most one open key, and the access mask the
// next OpenKey uses. Reads only; the open key is closed on destruction.
class TRegistry {
public:
    explicit TRegistry(registry::Api& api);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    void SetRootKey(registry::Key root) { rootKey_ = root; }
    std::uint32_t Access() const { return access_; }
    bool HasCurrentKey() const { return currentKey_ != 0; }

    // Paths are taken from the root; a leading backslash is dropped.
    // On failure the cursor is left exactly as it was.
    bool OpenKey(const std::string& path);
    bool OpenKeyReadOnly(const std::string& path);

    // A name whose enumeration fails (removed meanwhile, grown too long) is left out.
    TStrings GetKeyNames() const;
    TStrings GetValueNames() const;

    // A missing or empty value reads as "". Raises ERegistryException when the
    // data cannot be read or is not text.
    std::string ReadString(const std::string& name) const;

    void CloseKey();

private:
    bool Open(const std::string& path, std::uint32_t access);
    std::optional<registry::KeyInfo> CurrentKeyInfo() const;
    template <typename Enumerate>
    TStrings Names(std::uint32_t count, std::uint32_t maxLength, Enumerate enumerate) const;

    registry::Api& api_;
    registry::Key rootKey_ = registry::CurrentUser;
    registry::Key currentKey_ = 0;
    std::uint32_t access_ = registry::KeyAllAccess;
};
