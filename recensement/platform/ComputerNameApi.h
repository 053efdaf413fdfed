#pragma once

#include <cstdint>

class ComputerNameApi {
public:
    virtual ~ComputerNameApi() = default;

    // GetComputerNameA: size is the buffer's capacity in, the name's length out.
    virtual bool QueryComputerName(char* buffer, std::uint32_t& size) = 0;
};
