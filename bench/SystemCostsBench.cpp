// The two costs of these virtual machines that Synthèse's run on Linux works
// around, each against its alternative in the same run (these machines are
// noisy), median of 9 alternating rounds:
//  - writing a large file with write(), against lending the pages to a pipe
//    and splicing them into the file, as folder::PagePipe does; each in a
//    process of its own, as what write() costs here changes from one process
//    to the next (where its buffer happens to lie, it seems);
//  - touching fresh memory on small pages, against on large pages (2 MiB),
//    as heap::UseLargePages lets the run's heap be.
//
//   system_costs_bench [--tours N] [MEBIBYTES_WRITTEN] [MEBIBYTES_TOUCHED]   (default: 9, 700, 80)
#include "synthese/system/PagePipe.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t Block = 1 << 20;
constexpr std::size_t SmallPage = 4096;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::string Range(const std::vector<double>& values)
{
    const auto [least, most] = std::minmax_element(values.begin(), values.end());
    char text[64];
    std::snprintf(text, sizeof text, "%.3f to %.3f s", *least, *most);
    return text;
}

// Writes mebibytes into a new file a block at a time; the file is then removed, untimed.
double Write(const std::string& path, std::size_t mebibytes, bool throughPipe)
{
    std::vector<char> block(Block);
    for (std::size_t i = 0; i < Block; ++i)
        block[i] = "Programme 1.0;C:\\unins000.exe\r\n"[i % 32];
    sync();
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    synthese::folder::PagePipe pipe;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t done = 0; done < mebibytes; ++done) {
        std::size_t written = 0;
        if (throughPipe && (pipe.Write(file, block.data(), Block, written) != synthese::folder::Success ||
                            written != Block)) {
            std::fprintf(stderr, "the pipe did not write the block\n");
            std::exit(1);
        }
        if (!throughPipe && write(file, block.data(), Block) != static_cast<ssize_t>(Block)) {
            std::perror("write");
            std::exit(1);
        }
    }
    close(file);
    const double spent = Seconds(start);
    unlink(path.c_str());
    return spent;
}

// Write() in a child process of its own.
double WriteApart(const std::string& path, std::size_t mebibytes, bool throughPipe)
{
    int result[2];
    if (pipe(result) != 0)
        std::exit(1);
    const pid_t child = fork();
    if (child == 0) {
        const double spent = Write(path, mebibytes, throughPipe);
        _exit(::write(result[1], &spent, sizeof spent) == sizeof spent ? 0 : 1);
    }
    close(result[1]);
    double spent = 0;
    int status = 0;
    const bool read = ::read(result[0], &spent, sizeof spent) == sizeof spent;
    close(result[0]);
    waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::exit(1);
    return spent;
}

// Maps fresh memory and touches each small page of it once.
double Touch(std::size_t mebibytes, bool largePages)
{
    const std::size_t size = mebibytes << 20;
    const auto start = std::chrono::steady_clock::now();
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        std::perror("mmap");
        std::exit(1);
    }
    if (largePages)
        madvise(memory, size, MADV_HUGEPAGE);
    auto* bytes = static_cast<volatile char*>(memory);
    for (std::size_t at = 0; at < size; at += SmallPage)
        bytes[at] = 1;
    const double spent = Seconds(start);
    munmap(memory, size);
    return spent;
}

}  // namespace

int main(int argc, char** argv)
{
    int rounds = 9;
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--tours" && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else
            sizes.push_back(static_cast<std::size_t>(std::atol(argv[i])));
    }
    const std::size_t written = sizes.size() > 0 ? sizes[0] : 700, touched = sizes.size() > 1 ? sizes[1] : 80;

    char folder[] = "/var/tmp/system-costs-XXXXXX";  // on disk, as a report folder is
    if (!mkdtemp(folder))
        return 1;
    const std::string path = std::string(folder) + "/inventaire.csv";
    std::vector<double> plain, piped, small, large;
    for (int round = 0; round < rounds; ++round) {
        plain.push_back(WriteApart(path, written, false));
        piped.push_back(WriteApart(path, written, true));
        small.push_back(Touch(touched, false));
        large.push_back(Touch(touched, true));
    }
    rmdir(folder);

    const double write = Median(plain), pipe = Median(piped), smallPages = Median(small), largePages = Median(large);
    std::printf("writing %zu MiB into a new file, a mebibyte at a time, median of %d alternating rounds:\n"
                "  write() / through a pipe = %.2f   (%.3f s against %.3f s; write() %s, through a pipe %s)\n",
                written, rounds, write / pipe, write, pipe, Range(plain).c_str(), Range(piped).c_str());
    std::printf("touching %zu MiB of fresh memory once per small page, median of %d alternating rounds:\n"
                "  small pages / large pages = %.2f   (%.3f s against %.3f s; %.1f us per small page)\n",
                touched, rounds, smallPages / largePages, smallPages, largePages,
                smallPages * 1e6 / static_cast<double>((touched << 20) / SmallPage));
}
