/*
 * Switches on Wine's eventlog errors for child processes through WINEDEBUG, either in a separate
 * environment block or in this process's own environment while an EventTraceOn lives, and reads
 * back what they traced. A test notes the size of TraceSoFar, runs a program, then compares
 * EventsSince that offset with AsWineTrace of the text it expects.
 */
#include "EventTrace.h"

#include "WineFixtures.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

// The file where Wine's standard error goes, which the programs this test
// starts inherit.
std::string TraceFile()
{
    char path[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("RECENSEMENT_TRACE_FILE", path, sizeof path))
        ADD_FAILURE() << "RECENSEMENT_TRACE_FILE is not set: run this test through with_trace_file.sh";
    return path;
}

const char* const EventTraceChannels = "-all,err+eventlog";

}  // namespace

std::string AsWineTrace(const std::string& ansi)
{
    std::wstring wide(ansi.size(), L'\0');
    // A Windows-1252 byte gives at most one wide character, so the input's size is room enough;
    // the count returned trims the rest.
    wide.resize(MultiByteToWideChar(1252, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    std::string trace = "L\"";
    for (wchar_t c : wide) {
        if (c == L'\\' || c == L'"') {
            trace += '\\';
            trace += static_cast<char>(c);
        } else if (c > 127) {
            char escaped[8];
            // The byte E9 (e acute) comes out as \00e9.
            std::snprintf(escaped, sizeof escaped, "\\%04x", static_cast<unsigned>(c));
            trace += escaped;
        } else {
            trace += static_cast<char>(c);
        }
    }
    return trace + "\"";
}

std::string EnvironmentWithEventTrace()
{
    std::string block;
    char* strings = GetEnvironmentStringsA();
    // The block is a run of null-ended strings closed by an empty one, hence the step past each
    // null.
    for (const char* entry = strings; *entry; entry += std::strlen(entry) + 1)
        if (_strnicmp(entry, "WINEDEBUG=", 10) != 0)
            block.append(entry).push_back('\0');
    FreeEnvironmentStringsA(strings);
    block.append(std::string("WINEDEBUG=") + EventTraceChannels).push_back('\0');
    return block;
}

std::string TraceSoFar()
{
    return ReadAll(TraceFile());
}

std::string EventsSince(std::size_t from)
{
    std::string events;
    const std::string trace = TraceSoFar().substr(from);
    for (std::size_t at = 0; (at = trace.find("err:eventlog:", at)) != std::string::npos;) {
        const std::size_t end = trace.find('\n', at);
        // On a last line without its newline, end is npos: the rest is taken and the next find
        // ends the loop.
        const std::string line = trace.substr(at, end - at);
        events += line.substr(line.find(' ') + 1) + "\n";
        at = end;
    }
    return events;
}

EventTraceOn::EventTraceOn()
{
    char value[256] = {};
    const DWORD length = GetEnvironmentVariableA("WINEDEBUG", value, sizeof value);
    had_ = length > 0 && length < sizeof value;
    if (had_)
        earlier_ = value;
    SetEnvironmentVariableA("WINEDEBUG", EventTraceChannels);
}

EventTraceOn::~EventTraceOn()
{
    // A null value removes the variable, so a process that had none is left with none.
    SetEnvironmentVariableA("WINEDEBUG", had_ ? earlier_.c_str() : nullptr);
}
