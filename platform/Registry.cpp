/*
 * Reads the registry through the registry::Api it is given, one open key at a time. A caller opens
 * a key, lists its subkeys or values, then reads strings by name, and those calls work on
 * currentKey_, where 0 means that no key is open. A key that cannot be opened gives false and one
 * that cannot be queried lists as empty, whereas ReadString throws for data it cannot fetch or
 * that is not text.
 */
#include "platform/Registry.h"

#include <algorithm>

namespace {

std::string WrongTypeMessage(const std::string& name)
{
    // The literal is cut after \xE9 because a hex escape swallows every hex digit that follows,
    // and the "e" of "es" is one.
    return "Type de donn\xE9" "es incorrect pour '" + name + "'";
}

std::string ReadFailedMessage(const std::string& name)
{
    return "Echec \xE0 l'obtention des donn\xE9" "es pour '" + name + "'";
}

std::string WithoutLeadingBackslash(const std::string& path)
{
    return !path.empty() && path.front() == '\\' ? path.substr(1) : path;
}

}  // namespace

TRegistry::TRegistry(registry::Api& api) : api_(api) {}

TRegistry::~TRegistry()
{
    CloseKey();
}

bool TRegistry::OpenKey(const std::string& path)
{
    return Open(path, access_);
}

bool TRegistry::OpenKeyReadOnly(const std::string& path)
{
    if (!Open(path, registry::KeyRead))
        return false;
    // A later OpenKey takes its mask from access_, so it asks for read access too.
    access_ = registry::KeyRead;
    return true;
}

bool TRegistry::Open(const std::string& path, std::uint32_t access)
{
    registry::Key opened = 0;
    // The new key opens into a local and the old one closes only afterwards, so a failure leaves
    // currentKey_ usable.
    if (api_.OpenKey(rootKey_, WithoutLeadingBackslash(path), access, opened) != registry::Success)
        return false;
    CloseKey();
    currentKey_ = opened;
    return true;
}

void TRegistry::CloseKey()
{
    if (currentKey_ == 0)
        return;
    api_.CloseKey(currentKey_);
    currentKey_ = 0;
}

template <typename Enumerate>
TStrings TRegistry::Names(std::uint32_t count, std::uint32_t maxLength, Enumerate enumerate) const
{
    TStrings names;
    names.reserve(count);
    // One byte more than the longest name, for the terminating NUL: a maximum of 11 gives a buffer
    // of 12.
    std::string buffer(maxLength + 1, '\0');
    for (std::uint32_t index = 0; index < count; ++index) {
        // Goes in as the buffer's size and comes out as the name's length, so it is set afresh for
        // each index.
        std::uint32_t length = static_cast<std::uint32_t>(buffer.size());
        if (enumerate(index, buffer.data(), length) == registry::Success)
            names.emplace_back(buffer.data(), length);
    }
    return names;
}

std::optional<registry::KeyInfo> TRegistry::CurrentKeyInfo() const
{
    registry::KeyInfo info;
    if (!HasCurrentKey() || api_.QueryInfoKey(currentKey_, info) != registry::Success)
        return std::nullopt;
    return info;
}

TStrings TRegistry::GetKeyNames() const
{
    const auto info = CurrentKeyInfo();
    if (!info)
        return {};
    return Names(info->subKeys, info->maxSubKeyLength, [this](std::uint32_t i, char* name, std::uint32_t& length) {
        return api_.EnumKey(currentKey_, i, name, length);
    });
}

TStrings TRegistry::GetValueNames() const
{
    const auto info = CurrentKeyInfo();
    if (!info)
        return {};
    return Names(info->values, info->maxValueNameLength, [this](std::uint32_t i, char* name, std::uint32_t& length) {
        return api_.EnumValue(currentKey_, i, name, length);
    });
}

std::string TRegistry::ReadString(const std::string& name) const
{
    std::uint32_t size = 0;
    // Without a buffer the call only gives the size, which the second call needs.
    if (api_.QueryValue(currentKey_, name, nullptr, nullptr, size) != registry::Success || size == 0)
        return {};

    std::string data(size, '\0');
    std::uint32_t type = 0;
    if (api_.QueryValue(currentKey_, name, &type, reinterpret_cast<unsigned char*>(data.data()), size) !=
        registry::Success)
        throw ERegistryException(ReadFailedMessage(name));
    if (type != registry::TypeSz && type != registry::TypeExpandSz)
        throw ERegistryException(WrongTypeMessage(name));

    // The registry does not promise a terminating NUL; trust only the size it gave back.
    data.resize(std::min<std::size_t>(size, data.size()));
    // Cuts at the first NUL, so "abc\0" gives "abc"; with no NUL, find returns npos and substr
    // keeps everything.
    return data.substr(0, data.find('\0'));
}
