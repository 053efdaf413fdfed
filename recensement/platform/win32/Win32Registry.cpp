/*
 * Passes registry::Api calls on to Windows and returns each status unchanged, so callers see
 * MoreData and NoMoreItems just as Windows reports them. A key opened by OpenKey or OpenKeyWide
 * crosses the interface as registry::Key and stays open until CloseKey. Subkey names are
 * enumerated in UTF-16 and can be opened unaltered through OpenKeyWide, while value names and
 * string data go through the ANSI calls.
 */
#include "recensement/platform/win32/Win32Registry.h"

#include <windows.h>

// Masks, value types and statuses cross the interface as plain numbers, so each constant must
// equal its Windows counterpart.
static_assert(registry::KeyRead == KEY_READ && registry::KeyAllAccess == KEY_ALL_ACCESS);
static_assert(registry::KeyWow64_64Key == KEY_WOW64_64KEY && registry::KeyWow64_32Key == KEY_WOW64_32KEY);
static_assert(registry::TypeSz == REG_SZ && registry::TypeExpandSz == REG_EXPAND_SZ &&
              registry::TypeBinary == REG_BINARY && registry::TypeDword == REG_DWORD);
static_assert(registry::Success == ERROR_SUCCESS && registry::MoreData == ERROR_MORE_DATA &&
              registry::NoMoreItems == ERROR_NO_MORE_ITEMS && registry::FileNotFound == ERROR_FILE_NOT_FOUND &&
              registry::AccessDenied == ERROR_ACCESS_DENIED);

namespace {

HKEY ToHkey(registry::Key key)
{
    return reinterpret_cast<HKEY>(key);
}

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16 units");

// Both types are 16-bit units, as asserted above, so the text is reinterpreted in place without a
// copy.
const wchar_t* ToWide(const char16_t* text)
{
    return reinterpret_cast<const wchar_t*>(text);
}

wchar_t* ToWide(char16_t* text)
{
    return reinterpret_cast<wchar_t*>(text);
}

}  // namespace

registry::Status Win32Registry::OpenKey(registry::Key parent, const std::string& subKey, std::uint32_t access,
                                        registry::Key& opened)
{
    HKEY key = nullptr;
    const LSTATUS status = RegOpenKeyExA(ToHkey(parent), subKey.c_str(), 0, access, &key);
    // The caller's key is set only on success; after a failed open there is nothing to close.
    if (status == ERROR_SUCCESS)
        opened = reinterpret_cast<registry::Key>(key);
    return status;
}

registry::Status Win32Registry::OpenKeyWide(registry::Key parent, const std::u16string& subKey,
                                            std::uint32_t access, registry::Key& opened)
{
    HKEY key = nullptr;
    const LSTATUS status = RegOpenKeyExW(ToHkey(parent), ToWide(subKey.c_str()), 0, access, &key);
    if (status == ERROR_SUCCESS)
        opened = reinterpret_cast<registry::Key>(key);
    return status;
}

registry::Status Win32Registry::QueryInfoKey(registry::Key key, registry::KeyInfo& info)
{
    DWORD subKeys = 0, maxSubKeyLength = 0, values = 0, maxValueNameLength = 0;
    // The maximum lengths leave out the terminating null: a longest name of 12 needs a buffer of
    // at least 13.
    const LSTATUS status = RegQueryInfoKeyA(ToHkey(key), nullptr, nullptr, nullptr, &subKeys, &maxSubKeyLength,
                                            nullptr, &values, &maxValueNameLength, nullptr, nullptr, nullptr);
    if (status == ERROR_SUCCESS)
        info = {subKeys, maxSubKeyLength, values, maxValueNameLength};
    return status;
}

registry::Status Win32Registry::EnumKey(registry::Key key, std::uint32_t index, char16_t* name,
                                        std::uint32_t& length)
{
    // Goes in as the buffer's capacity in UTF-16 units, with room for the terminating null, and
    // comes out as the name's length without it.
    DWORD size = length;
    const LSTATUS status = RegEnumKeyExW(ToHkey(key), index, ToWide(name), &size, nullptr, nullptr, nullptr, nullptr);
    length = size;
    return status;
}

registry::Status Win32Registry::EnumValue(registry::Key key, std::uint32_t index, char* name, std::uint32_t& length)
{
    DWORD size = length;
    const LSTATUS status = RegEnumValueA(ToHkey(key), index, name, &size, nullptr, nullptr, nullptr, nullptr);
    length = size;
    return status;
}

registry::Status Win32Registry::QueryValue(registry::Key key, const std::string& name, std::uint32_t* type,
                                           unsigned char* data, std::uint32_t& size)
{
    DWORD valueType = 0;
    DWORD dataSize = size;
    // With null data Windows gives only the type and size. A 4-byte buffer for a 10-byte value
    // yields MoreData and a size of 10, so the caller can retry. Strings come back as stored,
    // perhaps without a terminating null.
    const LSTATUS status = RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, &valueType, data, &dataSize);
    if (type)
        *type = valueType;
    size = dataSize;
    return status;
}

registry::Status Win32Registry::CloseKey(registry::Key key)
{
    return RegCloseKey(ToHkey(key));
}
