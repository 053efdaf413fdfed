#include "export/BusyRetry.h"

#include <iterator>

namespace {

// Growing, so that a short hold costs little and a longer one still gets its chance.
constexpr std::uint32_t WaitsBetweenTries[] = {125, 250, 500, 1000};

bool IsBusy(std::uint32_t error)
{
    return error == files::ErrorSharingViolation || error == files::ErrorAccessDenied;
}

}  // namespace

bool RetryWhileBusy(files::Api& files, const std::function<bool()>& call, std::uint32_t& error)
{
    for (std::size_t tried = 0;; ++tried) {
        if (call())
            return true;
        error = files.LastError();
        if (!IsBusy(error) || tried == std::size(WaitsBetweenTries))
            return false;
        files.Pause(WaitsBetweenTries[tried]);
    }
}
