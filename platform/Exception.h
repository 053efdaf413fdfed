#pragma once

#include <stdexcept>
#include <string>

// The one failure type the program lets escape its handlers. The message is
// user-facing French text in the ANSI code page, shown as it stands.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}

    std::string Message() const { return what(); }
};
