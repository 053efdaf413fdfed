#pragma once

// What the scan needs to know about the process it runs in.
class ProcessApi {
public:
    virtual ~ProcessApi() = default;

    // IsWow64Process on the current process: whether it is a 32-bit program on
    // 64-bit Windows. False when the system cannot tell.
    virtual bool IsWow64Process(bool& wow64) = 0;
};
