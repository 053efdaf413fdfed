#pragma once

#include <stdexcept>
#include <string>

// The error base of both programs: the one failure type each lets escape its
// handlers. The message is user-facing French text, shown as it stands, in the
// encoding of the program that raises it: Recensement's in the ANSI code page,
// Synthèse's in UTF-8 like the rest of its text.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}

    std::string Message() const { return what(); }
};
