#pragma once

#include "common/errors/Exception.h"
#include "recensement/platform/RegistryApi.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

using TStrings = std::vector<std::string>;
using TKeyNames = std::vector<std::u16string>;

// A registry cursor: a root, at most one open key, and the access mask the
// next OpenKey uses. Reads only; the open key is closed on destruction. The
// root may be another cursor's open key, which must then outlive this cursor.
class TRegistry {
public:
    explicit TRegistry(registry::Api& api);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    void SetRootKey(registry::Key root) { rootKey_ = root; }
    // A registry-view flag that every open adds to its access mask; 0, the
    // default, opens the view of the process's own bitness.
    void SetView(std::uint32_t view) { view_ = view; }
    registry::Key CurrentKey() const { return currentKey_; }
    std::uint32_t Access() const { return access_; }
    bool HasCurrentKey() const { return currentKey_ != 0; }

    // Paths are taken from the root; a leading backslash is dropped.
    // On failure the cursor is left exactly as it was.
    bool OpenKey(const std::string& path);
    bool OpenKeyReadOnly(const std::string& path);
    // A path as GetKeyNames gives names: in UTF-16, opened with the wide call.
    bool OpenKeyReadOnly(const std::u16string& path);

    // Nothing when no key is open or its information cannot be had. A name
    // whose enumeration fails (removed meanwhile) is left out.
    std::optional<TKeyNames> GetKeyNames() const;
    std::optional<TStrings> GetValueNames() const;

    // A missing or empty value reads as "". Raises ERegistryException when the
    // data cannot be read or is not text.
    std::string ReadString(const std::string& name) const;

    void CloseKey();

private:
    template <typename Path>
    bool Open(const Path& path, std::uint32_t access);
    template <typename Path>
    bool OpenReadOnly(const Path& path);
    registry::Status OpenFromRoot(const std::string& path, std::uint32_t access, registry::Key& opened);
    registry::Status OpenFromRoot(const std::u16string& path, std::uint32_t access, registry::Key& opened);
    std::optional<registry::KeyInfo> CurrentKeyInfo() const;

    registry::Api& api_;
    registry::Key rootKey_ = registry::CurrentUser;
    registry::Key currentKey_ = 0;
    std::uint32_t access_ = registry::KeyAllAccess;
    std::uint32_t view_ = 0;
};
