#pragma once

#include <string_view>

// What each run leaves where an administrator looks for what a scheduled task
// did: a task keeps neither its standard output nor its standard error.
namespace synthese::event_log {

// The event source, as Get-WinEvent's -ProviderName and the event viewer name it.
inline constexpr const char* Source = "Synthese";

enum class Kind { Information, Error };

// One event, its id and its UTF-8 text. On Windows, in the Application log of
// this computer; on Linux nothing, since the service manager's journal already
// keeps what the run says. A log that refuses the event is not reported: the
// exit code still tells the run's end.
void Report(Kind kind, unsigned id, std::string_view utf8Text);

}  // namespace synthese::event_log
