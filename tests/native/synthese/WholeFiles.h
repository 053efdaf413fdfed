#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Whole files in and out, for the tests that run Synthese on real folders.
namespace synthese::test {

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace synthese::test
