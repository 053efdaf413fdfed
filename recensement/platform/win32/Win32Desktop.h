/*
 * Declares the desktop::Api override that queries window-station visibility and reports errors by
 * event id.
 */
#pragma once

#include "recensement/platform/DesktopApi.h"

class Win32Desktop : public desktop::Api {
public:
    bool QueryWindowStationVisible(bool& visible) override;
    bool ReportError(const std::string& source, std::uint32_t eventId, const std::string& message) override;
};
