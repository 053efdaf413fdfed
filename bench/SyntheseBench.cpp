// Synthese over a generated share, against the least that reading the same
// files costs, measured in the same run (these machines are noisy):
//  - on a local disk, synthese's time divided by that of cat over the same
//    files to /dev/null, and by that of cat into one file on the same disk
//    (synthese writes about as much as it reads); all three warm, alternating
//    round after round, each once the one before has its writes on disk, the
//    median of each; and synthese's peak memory, page faults and page's size;
//    the memory should grow with the computers and distinct programs, not with
//    the lines;
//  - on a slow share (--partage-lent), a FUSE file system that waits a fixed
//    time at each open and each read, synthese with its default eight readers
//    against the ideal: one reader's time divided by eight;
//  - with hostile files beside the inventories (--fichiers-hostiles): a sparse
//    file of 2 GB, 200 MiB of short lines and a line of 2 GiB, synthese's peak
//    memory against the same share without them.
// Each prints its goals, met or missed, with the figure.
//
//   synthese_bench [--tours N] [COMPUTERSxLINES...]      (default: 5 rounds, 40000x150 10000x300 1000x150)
//   synthese_bench --partage-lent [--tours N] [--delai MICROSECONDS] [COMPUTERSxLINES]
//                                                       (default: 3 rounds, 2000 us, 10000x300)
//   synthese_bench --fichiers-hostiles [--tours N] [COMPUTERSxLINES]   (default: 1 round, 40000x150)
// Each inventory has LINES programs (300 when only COMPUTERS is given).
#include "ChildRun.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int DistinctPrograms = 2000;

struct Size {
    int computers;
    int lines;  // per inventory
};

Size ParseSize(const std::string& text)
{
    const std::size_t x = text.find('x');
    return {std::atoi(text.c_str()), x == std::string::npos ? 300 : std::atoi(text.c_str() + x + 1)};
}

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

// Inventories of size.lines programs each, drawn from 2,000, some far more common than others.
void Generate(const fs::path& share, Size size)
{
    fs::create_directories(share);
    std::mt19937 random(12345);
    std::geometric_distribution<int> common(0.002);
    std::vector<std::string> lines;
    for (int program = 0; program < DistinctPrograms; ++program)
        lines.push_back(ProgramLine(program) + "\r\n");
    for (int computer = 0; computer < size.computers; ++computer) {
        std::vector<bool> taken(DistinctPrograms);
        std::string text = ";\r\n";
        for (int line = 0; line < size.lines;) {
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

using bench::Measure;
using bench::Run;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Commands measured round after round, one after the other within a round, so
// that a slow moment of the machine weighs on all of them alike.
struct Contender {
    std::vector<std::string> command;
    fs::path folder;
    std::string output = "/dev/null";
    std::vector<double> seconds;
    std::vector<double> pageFaults;
    long peakKiB = 0;
};

void Alternate(std::vector<Contender*> contenders, int rounds)
{
    for (Contender* contender : contenders)  // warm: the files in the page cache, the programs loaded
        Run(contender->command, contender->folder, contender->output.c_str());
    for (int round = 0; round < rounds; ++round)
        for (Contender* contender : contenders) {
            // What the one before wrote is put on disk first, not while this one runs.
            sync();
            const Measure measure = Run(contender->command, contender->folder, contender->output.c_str());
            contender->seconds.push_back(measure.seconds);
            contender->pageFaults.push_back(static_cast<double>(measure.pageFaults));
            contender->peakKiB = std::max(contender->peakKiB, measure.peakKiB);
        }
}

// "met" or "MISSED", for a goal's line.
const char* Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

constexpr double WarmDiskGoal = 2.5;  // synthese / cat into one file

// The speed goal is set for organisations large enough for a run to be waited for;
// 1,000 computers (a fraction of a second) are there for the memory.
bool HasWarmDiskGoal(Size size)
{
    return (size.lines == 150 && size.computers == 40000) || (size.lines == 300 && size.computers == 10000);
}

// The peak memory an organisation of this size should cost at most, in MiB; 0 when no goal is set.
double PeakMemoryGoal(Size size)
{
    if (size.lines == 150 && size.computers == 40000)
        return 100;
    if (size.lines == 150 && size.computers == 1000)
        return 40;
    return 0;
}

std::uintmax_t FolderBytes(const fs::path& folder)
{
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        bytes += entry.file_size();
    return bytes;
}

void LocalDisk(const fs::path& root, Size size, int rounds)
{
    const fs::path share = root / "share", report = root / "rapport";
    fs::remove_all(share);
    fs::remove_all(report);
    Generate(share, size);
    Contender catToNull{{"/bin/cat"}, share};  // names relative to the share: they fit one command line
    for (const auto& entry : fs::directory_iterator(share))
        catToNull.command.push_back(entry.path().filename().string());
    Contender catToFile = catToNull;
    catToFile.output = (root / "tout.csv").string();
    Contender synthese{{SYNTHESE_EXE, share.string(), report.string()}, root};
    Alternate({&catToNull, &catToFile, &synthese}, rounds);

    const double toNull = Median(catToNull.seconds), toFile = Median(catToFile.seconds);
    const double ours = Median(synthese.seconds);
    std::printf("%d inventories of %d lines (%.0f MB), median of %d warm alternating rounds:\n"
                "  synthese / cat > /dev/null = %.2f   synthese / cat > one file = %.2f"
                "   (synthese %.2f s, cat > /dev/null %.2f s, cat > one file %.2f s)\n"
                "  synthese peak memory %.1f MiB, page faults %.0f, inventaire.csv %.0f MB, synthese.html %.2f MB\n",
                size.computers, size.lines, static_cast<double>(FolderBytes(share)) / 1e6, rounds, ours / toNull,
                ours / toFile, ours, toNull, toFile, static_cast<double>(synthese.peakKiB) / 1024.0,
                Median(synthese.pageFaults),
                static_cast<double>(fs::file_size(report / "inventaire.csv")) / 1e6,
                static_cast<double>(fs::file_size(report / "synthese.html")) / 1e6);
    if (HasWarmDiskGoal(size))
        std::printf("  goal synthese / cat > one file at most %.1f: %s (%.2f)\n", WarmDiskGoal,
                    Verdict(ours / toFile <= WarmDiskGoal), ours / toFile);
    const double peakMiB = static_cast<double>(synthese.peakKiB) / 1024.0;
    if (const double goal = PeakMemoryGoal(size))
        std::printf("  goal peak memory at most %.0f MiB: %s (%.1f MiB)\n", goal, Verdict(peakMiB <= goal), peakMiB);
    std::fflush(stdout);
    fs::remove(root / "tout.csv");
}

#ifdef SLOW_SHARE_EXE
// The generated share seen through slow_share while this lives.
class SlowShare {
public:
    SlowShare(const fs::path& source, const fs::path& mountPoint, unsigned delayMicroseconds)
        : mountPoint_(mountPoint)
    {
        fs::create_directories(mountPoint);
        const dev_t local = Device(mountPoint);
        server_ = fork();
        if (server_ == 0) {
            const std::string delay = std::to_string(delayMicroseconds);
            execl(SLOW_SHARE_EXE, SLOW_SHARE_EXE, source.c_str(), mountPoint.c_str(), delay.c_str(), "-f",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int wait = 0; Device(mountPoint) == local; ++wait) {
            if (wait == 100) {
                std::fprintf(stderr, "slow_share did not mount (is /dev/fuse there, and are we root?)\n");
                std::exit(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~SlowShare()
    {
        const std::string command = "fusermount3 -u " + mountPoint_.string();
        if (std::system(command.c_str()) != 0)
            umount2(mountPoint_.c_str(), MNT_DETACH);
        waitpid(server_, nullptr, 0);
    }

private:
    static dev_t Device(const fs::path& path)
    {
        struct stat status {};
        stat(path.c_str(), &status);
        return status.st_dev;
    }
    fs::path mountPoint_;
    pid_t server_ = -1;
};

void SlowNetworkShare(const fs::path& root, Size size, int rounds, unsigned delayMicroseconds)
{
    const fs::path share = root / "share";
    fs::remove_all(share);
    Generate(share, size);
    const SlowShare slow(share, root / "partage", delayMicroseconds);
    const std::string remote = (root / "partage").string();
    Contender one{{SYNTHESE_EXE, "--lectures", "1", remote, (root / "rapport-1").string()}, root};
    Contender eight{{SYNTHESE_EXE, remote, (root / "rapport-8").string()}, root};
    Alternate({&one, &eight}, rounds);
    constexpr double Readers = 8, Goal = 1.2;
    const double serial = Median(one.seconds), parallel = Median(eight.seconds), ideal = serial / Readers;
    std::printf("%d inventories on a share that waits %.1f ms at each open and each read, median of %d rounds:\n"
                "  eight readers (the default) / ideal (one reader / 8) = %.2f   (one reader %.2f s, eight %.2f s)"
                "   peak memory %.1f MiB against %.1f MiB\n"
                "  goal at most %.1f times the ideal: %s (%.2f)\n",
                size.computers, delayMicroseconds / 1000.0, rounds, parallel / ideal, serial, parallel,
                static_cast<double>(one.peakKiB) / 1024.0, static_cast<double>(eight.peakKiB) / 1024.0, Goal,
                Verdict(parallel / ideal <= Goal), parallel / ideal);
    std::fflush(stdout);
}
#endif

// Files no computer writes, as a faulty or hostile one could: none may swell the run.
void AddHostileFiles(const fs::path& share)
{
    constexpr std::uintmax_t Gibibyte = std::uintmax_t{1} << 30;
    std::ofstream(share / "CREUX.csv", std::ios::binary) << ";\r\n";
    fs::resize_file(share / "CREUX.csv", 2 * Gibibyte);  // 2 GB with no byte on disk
    {
        std::ofstream lines(share / "LIGNES.csv", std::ios::binary);
        lines << ";\r\n";
        const std::string block = [] {
            std::string text;
            for (int i = 0; text.size() < (1 << 20); ++i)
                text += "P" + std::to_string(i % 100000) + ";x\r\n";
            return text;
        }();
        for (int mebibyte = 0; mebibyte < 200; ++mebibyte)
            lines << block;
    }
    {
        std::ofstream line(share / "LIGNE.csv", std::ios::binary);
        line << ";\r\n";
        const std::string block(1 << 20, 'a');
        for (int mebibyte = 0; mebibyte < 2048; ++mebibyte)
            line << block;
        line << ";x\r\n";
    }
}

void HostileFiles(const fs::path& root, Size size, int rounds)
{
    const fs::path plain = root / "share", hostile = root / "hostile";
    fs::remove_all(plain);
    fs::remove_all(hostile);
    Generate(plain, size);
    fs::create_directories(hostile);
    for (const auto& entry : fs::directory_iterator(plain))
        fs::create_hard_link(entry.path(), hostile / entry.path().filename());
    AddHostileFiles(hostile);
    Contender reference{{SYNTHESE_EXE, plain.string(), (root / "rapport-1").string()}, root};
    Contender tried{{SYNTHESE_EXE, hostile.string(), (root / "rapport-2").string()}, root};
    Alternate({&reference, &tried}, rounds);
    constexpr double GoalMiB = 300;
    const double peakMiB = static_cast<double>(tried.peakKiB) / 1024.0;
    std::printf("%d inventories of %d lines with a sparse file of 2 GB, 200 MiB of lines and a line of 2 GiB beside\n"
                "them, against the same without them, median of %d rounds:\n"
                "  peak memory %.1f MiB against %.1f MiB, time %.2f s against %.2f s\n"
                "  goal peak memory at most %.0f MiB: %s (%.1f MiB)\n",
                size.computers, size.lines, rounds, peakMiB, static_cast<double>(reference.peakKiB) / 1024.0,
                Median(tried.seconds), Median(reference.seconds), GoalMiB, Verdict(peakMiB <= GoalMiB), peakMiB);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    bool slow = false, hostile = false;
    int rounds = 0;
    unsigned delay = 2000;
    std::vector<Size> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--partage-lent")
            slow = true;
        else if (argument == "--fichiers-hostiles")
            hostile = true;
        else if (argument == "--tours" && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (argument == "--delai" && i + 1 < argc)
            delay = static_cast<unsigned>(std::atoi(argv[++i]));
        else
            sizes.push_back(ParseSize(argv[i]));
    }
    if (sizes.empty())
        sizes = slow      ? std::vector<Size>{{10000, 300}}
                : hostile ? std::vector<Size>{{40000, 150}}
                          : std::vector<Size>{{40000, 150}, {10000, 300}, {1000, 150}};
    if (rounds <= 0)
        rounds = slow ? 3 : hostile ? 1 : 5;

    char name[] = "/tmp/synthese-bench-XXXXXX";
    if (!mkdtemp(name))
        return 1;
    const fs::path root = name;
    for (const Size size : sizes) {
        if (hostile) {
            HostileFiles(root, size, rounds);
            continue;
        }
        if (!slow) {
            LocalDisk(root, size, rounds);
            continue;
        }
#ifdef SLOW_SHARE_EXE
        SlowNetworkShare(root, size, rounds, delay);
#else
        std::fprintf(stderr, "built without libfuse3: no slow share\n");
        return 1;
#endif
    }
    fs::remove_all(root);
}
