#pragma once

// One measured run of a command in a child process, for the benchmarks that
// time the real synthese against a reference in the same run.

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct Measure {
    double seconds;
    double cpuSeconds;  // user and system: steadier than the wall clock on a shared machine
    long peakKiB;
    long pageFaults;    // each page touched first
};

// Runs a command in a folder, its output to a file or thrown away; a command
// that fails ends the benchmark, whose figures would mean nothing.
inline Measure Run(const std::vector<std::string>& command, const std::filesystem::path& folder = ".",
                   const char* output = "/dev/null")
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const auto& part : command)
            argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        const int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, 1) < 0 || chdir(folder.c_str()) != 0)
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed\n", command[0].c_str());
        std::exit(1);
    }
    const auto cpu = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return {spent.count(), cpu(usage.ru_utime) + cpu(usage.ru_stime), usage.ru_maxrss, usage.ru_minflt};
}

}  // namespace bench
