#include "recensement/platform/Registry.h"

#include <algorithm>

namespace {

std::string WrongTypeMessage(const std::string& name)
{
    return "Type de donn\xE9" "es incorrect pour '" + name + "'";
}

std::string ReadFailedMessage(const std::string& name)
{
    return "Echec \xE0 l'obtention des donn\xE9" "es pour '" + name + "'";
}

template <typename String>
String WithoutLeadingBackslash(const String& path)
{
    return !path.empty() && path.front() == '\\' ? path.substr(1) : path;
}

// Names fill far less, but a buffer must not grow without end on an answer that never changes.
constexpr std::size_t NameBufferLimit = 1 << 16;

template <typename Char>
bool Grow(std::basic_string<Char>& buffer)
{
    if (buffer.size() >= NameBufferLimit)
        return false;
    buffer.resize(std::min(buffer.size() * 2, NameBufferLimit));
    return true;
}

// The buffer starts at the key's longest-name figure, which counts characters:
// an ANSI name on a double-byte code page can need more bytes, and a name can
// grow meanwhile. "More data" grows the buffer and asks again for the same
// index, so that no name is lost for want of room. The figure is only a hint:
// one beyond any real name starts at the limit rather than at its own size.
template <typename Char, typename Enumerate>
std::vector<std::basic_string<Char>> Names(std::uint32_t count, std::uint32_t maxLength, Enumerate enumerate)
{
    std::vector<std::basic_string<Char>> names;
    names.reserve(count);
    const auto room = static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{maxLength} + 1, NameBufferLimit));
    std::basic_string<Char> buffer(room, Char{});
    for (std::uint32_t index = 0; index < count; ++index) {
        registry::Status status = registry::MoreData;
        std::uint32_t length = 0;
        do {
            length = static_cast<std::uint32_t>(buffer.size());
            status = enumerate(index, buffer.data(), length);
        } while (status == registry::MoreData && Grow(buffer));
        if (status == registry::Success)
            names.emplace_back(buffer.data(), std::min<std::size_t>(length, buffer.size()));
    }
    return names;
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
    return OpenReadOnly(path);
}

bool TRegistry::OpenKeyReadOnly(const std::u16string& path)
{
    return OpenReadOnly(path);
}

template <typename Path>
bool TRegistry::OpenReadOnly(const Path& path)
{
    if (!Open(path, registry::KeyRead))
        return false;
    access_ = registry::KeyRead;
    return true;
}

template <typename Path>
bool TRegistry::Open(const Path& path, std::uint32_t access)
{
    registry::Key opened = 0;
    if (OpenFromRoot(WithoutLeadingBackslash(path), access | view_, opened) != registry::Success)
        return false;
    CloseKey();
    currentKey_ = opened;
    return true;
}

registry::Status TRegistry::OpenFromRoot(const std::string& path, std::uint32_t access, registry::Key& opened)
{
    return api_.OpenKey(rootKey_, path, access, opened);
}

registry::Status TRegistry::OpenFromRoot(const std::u16string& path, std::uint32_t access, registry::Key& opened)
{
    return api_.OpenKeyWide(rootKey_, path, access, opened);
}

void TRegistry::CloseKey()
{
    if (currentKey_ == 0)
        return;
    api_.CloseKey(currentKey_);
    currentKey_ = 0;
}

std::optional<registry::KeyInfo> TRegistry::CurrentKeyInfo() const
{
    registry::KeyInfo info;
    if (!HasCurrentKey() || api_.QueryInfoKey(currentKey_, info) != registry::Success)
        return std::nullopt;
    return info;
}

std::optional<TKeyNames> TRegistry::GetKeyNames() const
{
    const auto info = CurrentKeyInfo();
    if (!info)
        return std::nullopt;
    return Names<char16_t>(info->subKeys, info->maxSubKeyLength,
                           [this](std::uint32_t i, char16_t* name, std::uint32_t& length) {
                               return api_.EnumKey(currentKey_, i, name, length);
                           });
}

std::optional<TStrings> TRegistry::GetValueNames() const
{
    const auto info = CurrentKeyInfo();
    if (!info)
        return std::nullopt;
    return Names<char>(info->values, info->maxValueNameLength, [this](std::uint32_t i, char* name, std::uint32_t& length) {
        return api_.EnumValue(currentKey_, i, name, length);
    });
}

std::string TRegistry::ReadString(const std::string& name) const
{
    std::uint32_t size = 0;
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
    return data.substr(0, data.find('\0'));
}
