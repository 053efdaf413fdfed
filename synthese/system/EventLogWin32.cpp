#include "synthese/system/EventLog.h"

#include "synthese/system/WideText.h"

#include <windows.h>

#include <string>

namespace synthese::event_log {

namespace {

// ReportEvent takes strings of up to 31,839 characters; a message is far shorter,
// and what a share's names make longer is cut here rather than lose the event.
constexpr std::size_t LongestText = 8000;

}  // namespace

void Report(Kind kind, unsigned id, std::string_view utf8Text)
{
    std::wstring text = wide::FromBytes(utf8Text, CP_UTF8);
    if (text.size() > LongestText)
        text.resize(LongestText);
    const HANDLE log = RegisterEventSourceW(nullptr, wide::FromBytes(Source, CP_UTF8).c_str());
    if (!log)
        return;
    const wchar_t* strings[] = {text.c_str()};
    ReportEventW(log, kind == Kind::Error ? EVENTLOG_ERROR_TYPE : EVENTLOG_INFORMATION_TYPE, 0, id, nullptr, 1, 0,
                 strings, nullptr);
    DeregisterEventSource(log);
}

}  // namespace synthese::event_log
