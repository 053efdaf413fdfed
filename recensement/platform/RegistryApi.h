#pragma once

#include <cstdint>
#include <string>

// The registry calls the inventory needs, one method each, with the Windows
// meaning of their arguments and results. Value names and data are ANSI bytes;
// subkey names are UTF-16, so that a name outside the code page survives.
namespace registry {

using Key = std::uintptr_t;
using Status = long;

// Predefined roots are sign-extended 32-bit values on every Windows target.
inline constexpr Key CurrentUser = static_cast<Key>(std::intptr_t{-2147483647});   // 0x80000001
inline constexpr Key LocalMachine = static_cast<Key>(std::intptr_t{-2147483646});  // 0x80000002

inline constexpr std::uint32_t KeyRead = 0x20019;
inline constexpr std::uint32_t KeyAllAccess = 0xF003F;
// Added to an access mask, they choose the view of SOFTWARE a 64-bit system opens;
// without them a process sees the view of its own bitness. A 32-bit system ignores them.
inline constexpr std::uint32_t KeyWow64_64Key = 0x0100;
inline constexpr std::uint32_t KeyWow64_32Key = 0x0200;

inline constexpr std::uint32_t TypeSz = 1;
inline constexpr std::uint32_t TypeExpandSz = 2;
inline constexpr std::uint32_t TypeBinary = 3;
inline constexpr std::uint32_t TypeDword = 4;

inline constexpr Status Success = 0;
inline constexpr Status FileNotFound = 2;
inline constexpr Status AccessDenied = 5;
inline constexpr Status MoreData = 234;
inline constexpr Status NoMoreItems = 259;

// The longest-name figures count characters, without the NUL: an ANSI name on
// a double-byte code page may need more bytes than that.
struct KeyInfo {
    std::uint32_t subKeys = 0;
    std::uint32_t maxSubKeyLength = 0;
    std::uint32_t values = 0;
    std::uint32_t maxValueNameLength = 0;
};

class Api {
public:
    virtual ~Api() = default;

    // RegOpenKeyExA
    virtual Status OpenKey(Key parent, const std::string& subKey, std::uint32_t access, Key& opened) = 0;
    // RegOpenKeyExW
    virtual Status OpenKeyWide(Key parent, const std::u16string& subKey, std::uint32_t access, Key& opened) = 0;
    // RegQueryInfoKeyA, the four counts the enumerations need
    virtual Status QueryInfoKey(Key key, KeyInfo& info) = 0;
    // RegEnumKeyExW: capacity in, name length out (both in UTF-16 units, the NUL not counted out)
    virtual Status EnumKey(Key key, std::uint32_t index, char16_t* name, std::uint32_t& length) = 0;
    // RegEnumValueA, name only: capacity in, name length out (in bytes, the NUL not counted out)
    virtual Status EnumValue(Key key, std::uint32_t index, char* name, std::uint32_t& length) = 0;
    // RegQueryValueExA: type and data may be null; size is the capacity in, the data size out
    virtual Status QueryValue(Key key, const std::string& name, std::uint32_t* type,
                              unsigned char* data, std::uint32_t& size) = 0;
    // RegCloseKey
    virtual Status CloseKey(Key key) = 0;
};

}  // namespace registry
