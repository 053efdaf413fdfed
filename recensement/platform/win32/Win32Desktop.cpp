/*
 * Carries out both desktop requests with direct Win32 calls, turning a failed call into false;
 * `visible` is then left unwritten.
 */
#include "recensement/platform/win32/Win32Desktop.h"

#include <windows.h>

bool Win32Desktop::QueryWindowStationVisible(bool& visible)
{
    // The system owns this handle; the caller must not close it.
    const HWINSTA station = GetProcessWindowStation();
    USEROBJECTFLAGS flags{};
    if (!station || !GetUserObjectInformationA(station, UOI_FLAGS, &flags, sizeof flags, nullptr))
        return false;
    visible = (flags.dwFlags & WSF_VISIBLE) != 0;
    return true;
}

bool Win32Desktop::ReportError(const std::string& source, std::uint32_t eventId, const std::string& message)
{
    const HANDLE log = RegisterEventSourceA(nullptr, source.c_str());
    if (!log)
        return false;
    const char* strings[] = {message.c_str()};
    const BOOL reported = ReportEventA(log, EVENTLOG_ERROR_TYPE, 0, eventId, nullptr, 1, 0, strings, nullptr);
    // The result is already held, so the log handle is released whether or not the report
    // succeeded.
    DeregisterEventSource(log);
    return reported != FALSE;
}
