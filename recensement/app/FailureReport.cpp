/*
 * Routes a failure's text to the box or the event log, asking about the window station at each
 * Show unless eventLogChosen_ has already settled it.
 */
#include "recensement/app/FailureReport.h"

#include <utility>

FailureReport::FailureReport(desktop::Api& desktop, ShowBox showBox, bool eventLogChosen)
    : desktop_(desktop), showBox_(std::move(showBox)), eventLogChosen_(eventLogChosen)
{
}

bool FailureReport::SomeoneSeesTheDesktop()
{
    bool visible = true;
    return !desktop_.QueryWindowStationVisible(visible) || visible;
}

void FailureReport::Show(const std::string& text)
{
    if (!eventLogChosen_ && SomeoneSeesTheDesktop())
        showBox_(text);
    else
        desktop_.ReportError(EventSource, EventId, text);
}
