// Synthese over a generated share: is reading and consolidating it close to
// the cost of merely reading the same files? Each figure is synthese's time
// divided by that of cat over the same files to /dev/null, both measured in
// this run (best of three each); and synthese's peak memory, which should grow
// with the computers and distinct programs, not with the lines.
//
//   synthese_bench [COMPUTERS...]    (default: 10000 40000)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int LinesPerInventory = 300;
constexpr int DistinctPrograms = 2000;

std::string ProgramLine(int program)
{
    const std::string number = std::to_string(program);
    if (program % 100 == 99)  // a display name holding the separator: one program in a hundred
        return "Pilote " + number + "; edition 2026;C:\\Windows\\unins" + number + ".exe";
    if (program % 2 == 0)
        return "Programme " + number + " 2.1.0;\"C:\\Program Files\\Editeur " + number + "\\uninstall.exe\" /S";
    return "Outil " + number + " (x64);MsiExec.exe /X{6F1A2B3C-0000-4000-8000-" + std::string(12 - number.size(), '0') +
               number + "}";
}

// Inventories of 300 programs each, drawn from 2,000, some far more common than others.
void Generate(const fs::path& share, int computers)
{
    fs::create_directories(share);
    std::mt19937 random(12345);
    std::geometric_distribution<int> common(0.002);
    std::vector<std::string> lines;
    for (int program = 0; program < DistinctPrograms; ++program)
        lines.push_back(ProgramLine(program) + "\r\n");
    for (int computer = 0; computer < computers; ++computer) {
        std::vector<bool> taken(DistinctPrograms);
        std::string text = ";\r\n";
        for (int line = 0; line < LinesPerInventory;) {
            const int program = common(random) % DistinctPrograms;
            if (taken[program])
                continue;
            taken[program] = true;
            text += lines[program];
            ++line;
        }
        std::ofstream(share / ("PC-" + std::to_string(100000 + computer) + ".csv"), std::ios::binary) << text;
    }
}

struct Measure {
    double seconds;
    long peakKiB;
};

// Runs a command in a folder, its output thrown away.
Measure Run(const std::vector<std::string>& command, const fs::path& folder)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const auto& part : command)
            argv.push_back(const_cast<char*>(part.c_str()));
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || chdir(folder.c_str()) != 0)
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
    return {spent.count(), usage.ru_maxrss};
}

Measure Best(const std::vector<std::string>& command, const fs::path& folder)
{
    Measure best{1e300, 0};
    for (int run = 0; run < 3; ++run) {
        const Measure measure = Run(command, folder);
        best.seconds = std::min(best.seconds, measure.seconds);
        best.peakKiB = std::max(best.peakKiB, measure.peakKiB);
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {10000, 40000};

    char name[] = "/tmp/synthese-bench-XXXXXX";
    if (!mkdtemp(name))
        return 1;
    const fs::path root = name;
    for (const int computers : sizes) {
        const fs::path share = root / "share", report = root / "rapport";
        fs::remove_all(share);
        Generate(share, computers);
        std::uintmax_t bytes = 0;
        for (const auto& entry : fs::directory_iterator(share))
            bytes += entry.file_size();

        std::vector<std::string> catAll = {"/bin/cat"};  // names relative to the share: they fit one command line
        for (const auto& entry : fs::directory_iterator(share))
            catAll.push_back(entry.path().filename().string());
        Run(catAll, share);  // the files are in the page cache for both from here on
        const Measure cat = Best(catAll, share);
        const Measure synthese = Best({SYNTHESE_EXE, share.string(), report.string()}, root);
        std::printf("%d inventories of %d lines (%.0f MB): synthese / cat = %.2f   (cat %.2f s, synthese %.2f s)"
                    "   synthese peak memory %.1f MiB, inventaire.csv %.0f MB\n",
                    computers, LinesPerInventory, static_cast<double>(bytes) / 1e6, synthese.seconds / cat.seconds,
                    cat.seconds, synthese.seconds, static_cast<double>(synthese.peakKiB) / 1024.0,
                    static_cast<double>(fs::file_size(report / "inventaire.csv")) / 1e6);
        std::fflush(stdout);
    }
    fs::remove_all(root);
}
