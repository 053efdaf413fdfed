#pragma once

#include <cstdint>
#include <string>

// What the program needs to know about who sees it, and where it can leave a
// message when no one does. A false result means the call failed.
namespace desktop {

class Api {
public:
    virtual ~Api() = default;

    // GetProcessWindowStation, then GetUserObjectInformationA(UOI_FLAGS):
    // whether the process's window station has WSF_VISIBLE, the one a logged-on
    // user sees and types into.
    virtual bool QueryWindowStationVisible(bool& visible) = 0;
    // RegisterEventSourceA on this computer, ReportEventA of one string as an
    // error in the application event log, DeregisterEventSource.
    virtual bool ReportError(const std::string& source, std::uint32_t eventId, const std::string& message) = 0;
};

}  // namespace desktop
