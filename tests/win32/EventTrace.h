#pragma once

// Under Wine the event log is a trace: an error event's strings come out on the
// "eventlog" debug channel. The tests turn it on for the programs they start
// and read it from the standard error those programs inherit, which
// with_trace_file.sh sends to a file.
#include <cstddef>
#include <string>

// The text as Wine traces a wide string: L"...", backslashes and quotes
// escaped, each character beyond ASCII as \ and four hex digits.
std::string AsWineTrace(const std::string& ansi);

// This process's environment block with the event log's trace on.
std::string EnvironmentWithEventTrace();

// What has been traced so far, from the file with_trace_file.sh set up.
std::string TraceSoFar();

// The events traced after `from` bytes of the trace, one "err:eventlog:" line each, its prefix dropped.
std::string EventsSince(std::size_t from);

// While it lives, the programs this process starts inherit the event log's trace.
class EventTraceOn {
public:
    EventTraceOn();
    ~EventTraceOn();
    EventTraceOn(const EventTraceOn&) = delete;
    EventTraceOn& operator=(const EventTraceOn&) = delete;

private:
    bool had_ = false;
    std::string earlier_;
};
