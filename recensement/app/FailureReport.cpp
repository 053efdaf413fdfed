#include "recensement/app/FailureReport.h"

#include <utility>

FailureReport::FailureReport(desktop::Api& desktop, ShowBox showBox)
    : desktop_(desktop), showBox_(std::move(showBox))
{
}

bool FailureReport::SomeoneSeesTheDesktop()
{
    bool visible = true;
    return !desktop_.QueryWindowStationVisible(visible) || visible;
}

void FailureReport::Show(const std::string& text)
{
    if (SomeoneSeesTheDesktop())
        showBox_(text);
    else
        desktop_.ReportError(EventSource, EventId, text);
}
