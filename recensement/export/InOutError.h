#pragma once

#include "common/errors/Exception.h"

#include <cstdint>

// A failed file operation, with the Windows error code of the call that failed.
class EInOutError : public Exception {
public:
    explicit EInOutError(std::uint32_t errorCode);

    std::uint32_t ErrorCode() const { return errorCode_; }

private:
    std::uint32_t errorCode_;
};

// The run-time's French text for an I/O error code.
std::string InOutErrorMessage(std::uint32_t errorCode);
