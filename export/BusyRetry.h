#pragma once

#include "platform/FileApi.h"

#include <cstdint>
#include <functional>

// Makes a file call, and makes it again while it fails because someone else
// holds the file (sharing violation, access denied): a virus scanner or an
// indexer lets go within a moment, a reader of the share often within a second
// or two. Five tries over about two seconds; any other failure ends it at once.
// False when the last try failed, with that try's error code in error.
bool RetryWhileBusy(files::Api& files, const std::function<bool()>& call, std::uint32_t& error);
