#pragma once

#include "recensement/platform/DesktopApi.h"

#include <functional>
#include <string>

// Shows a failure where someone will see it. A box waits for its OK; where no
// one sees the desktop (a computer start-up script, a service account, a task
// that runs whether a user is logged on or not) it would wait unseen until the
// run is cut short, and its message would be lost. There the same text goes to
// the application event log instead, under the program's name, and the run
// goes on to its end. The machine's policy may send an unattended run's
// failures to the event log even where a user sees the desktop, so that a
// logon script never waits on a box.
class FailureReport {
public:
    static constexpr const char* EventSource = "Recensement";
    static constexpr std::uint32_t EventId = 1;

    using ShowBox = std::function<void(const std::string& text)>;

    // eventLogChosen: the event log wherever the desktop is (an unattended run the policy sends there).
    FailureReport(desktop::Api& desktop, ShowBox showBox, bool eventLogChosen = false);

    // The text as the box shows it. A failed write to the event log is not
    // reported again: the exit code still tells the failure.
    void Show(const std::string& text);

    // True unless the window station is known to be one that no user sees:
    // when the system cannot tell, the box, as the program always did.
    bool SomeoneSeesTheDesktop();

private:
    desktop::Api& desktop_;
    ShowBox showBox_;
    bool eventLogChosen_;
};
