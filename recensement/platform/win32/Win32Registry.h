#pragma once

#include "recensement/platform/RegistryApi.h"

// The registry calls as Windows makes them, with the access masks they are
// given: with no registry-view flag among them, a 32-bit build sees the view of
// SOFTWARE that Windows gives 32-bit programs.
class Win32Registry : public registry::Api {
public:
    registry::Status OpenKey(registry::Key parent, const std::string& subKey, std::uint32_t access,
                             registry::Key& opened) override;
    registry::Status OpenKeyWide(registry::Key parent, const std::u16string& subKey, std::uint32_t access,
                                 registry::Key& opened) override;
    registry::Status QueryInfoKey(registry::Key key, registry::KeyInfo& info) override;
    registry::Status EnumKey(registry::Key key, std::uint32_t index, char16_t* name, std::uint32_t& length) override;
    registry::Status EnumValue(registry::Key key, std::uint32_t index, char* name, std::uint32_t& length) override;
    registry::Status QueryValue(registry::Key key, const std::string& name, std::uint32_t* type,
                                unsigned char* data, std::uint32_t& size) override;
    registry::Status CloseKey(registry::Key key) override;
};
