// What remembering costs: Synthese over a generated share of 10,000 computers,
// first with no memory, then again once 1 % of the computers have changed (a
// program updated, one removed, one installed), so the second run reads the
// memory, compares the changed computers and appends to the journal. Prints
// the second run's time over the first's (best of three each, both measured
// here) and their peak memories: what the memory adds should not grow with the
// lines, since a computer's memory is read only when its inventory moved.
// Then the same second run with a journal two years old (1,000 changes a
// day): the first such run moves its old months to files of their own, and
// the daily run after it should cost what it costs with a young journal.
//
//   history_bench [COMPUTERS]    (default: 10000)
#include "ChildRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int LinesPerInventory = 300;
constexpr int DistinctPrograms = 2000;

std::string ProgramLine(int program, int version)
{
    const std::string number = std::to_string(program);
    if (program % 2 == 0)
        return "Programme " + number + " 2." + std::to_string(version) + ".0;\"C:\\Program Files\\Editeur " + number +
               "\\uninstall.exe\" /S\r\n";
    return "Outil " + number + " (x64);MsiExec.exe /X{6F1A2B3C-0000-4000-8000-" + std::string(12 - number.size(), '0') +
           number + "}\r\n";
}

// One computer's 300 programs, drawn from 2,000, some far more common than others.
std::vector<int> Programs(std::mt19937& random)
{
    std::geometric_distribution<int> common(0.002);
    std::vector<bool> taken(DistinctPrograms);
    std::vector<int> programs;
    while (programs.size() < LinesPerInventory) {
        const int program = common(random) % DistinctPrograms;
        if (!taken[program]) {
            taken[program] = true;
            programs.push_back(program);
        }
    }
    return programs;
}

void WriteInventory(const fs::path& path, const std::vector<int>& programs, int updated)
{
    std::string text = ";\r\n";
    for (std::size_t i = 0; i < programs.size(); ++i)
        text += ProgramLine(programs[i], static_cast<int>(i) == updated ? 2 : 1);
    std::ofstream(path, std::ios::binary) << text;
}

using bench::Measure;
using bench::Run;

// Best of three, each from the same report folder as prepared.
template <typename Prepare>
Measure Best(const std::vector<std::string>& command, Prepare prepare)
{
    Measure best{1e300, 1e300, 0, 0};
    for (int run = 0; run < 3; ++run) {
        prepare();
        const Measure measure = Run(command);
        best.seconds = std::min(best.seconds, measure.seconds);
        best.cpuSeconds = std::min(best.cpuSeconds, measure.cpuSeconds);
        best.peakKiB = std::max(best.peakKiB, measure.peakKiB);
    }
    return best;
}

// A journal of the days before today, as two years of runs would have left it.
void WriteOldJournal(const fs::path& path, int days, int perDay)
{
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBF" "Date;Poste;Changement;Programme;Version avant;Version après\r\n";
    const std::time_t now = std::time(nullptr);
    for (int day = days; day >= 1; --day) {
        const std::time_t when = now - static_cast<std::time_t>(day) * 24 * 3600;
        std::tm local{};
        localtime_r(&when, &local);
        char date[32];
        std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);
        for (int k = 0; k < perDay; ++k)
            out << date << ";PC-" << 100000 + k << ";mis à jour;Programme " << k << ";2.1.0;2.2.0\r\n";
    }
}

std::size_t Lines(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return static_cast<std::size_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
}

}  // namespace

int main(int argc, char** argv)
{
    const int computers = argc > 1 ? std::atoi(argv[1]) : 10000;
    char name[] = "/tmp/history-bench-XXXXXX";
    if (!mkdtemp(name))
        return 1;
    const fs::path root = name, share = root / "share", report = root / "rapport", saved = root / "saved";
    fs::create_directories(share);
    std::mt19937 random(12345);
    std::vector<std::vector<int>> inventories;
    for (int computer = 0; computer < computers; ++computer) {
        inventories.push_back(Programs(random));
        WriteInventory(share / ("PC-" + std::to_string(100000 + computer) + ".csv"), inventories.back(), -1);
    }
    const std::vector<std::string> command = {SYNTHESE_EXE, share.string(), report.string()};

    // Both runs replace the report's files already there, as every run after the very first does;
    // the first without a memory or a journal, the second with the first's.
    Run(command);  // the files are in the page cache from here on
    const Measure first = Best(command, [&] {
        for (const char* file : {"memoire.csv", "historique.csv"})
            fs::remove(report / file);
        sync();
    });
    fs::create_directories(saved);
    for (const char* file : {"memoire.csv", "historique.csv"})
        fs::copy_file(report / file, saved / file);

    // One computer in a hundred: a program updated, its second removed, one more installed.
    int changed = 0;
    for (int computer = 0; computer < computers; computer += 100, ++changed) {
        const std::vector<int>& before = inventories[static_cast<std::size_t>(computer)];
        std::vector<int> programs = before;
        programs.erase(programs.begin() + 1);
        for (int extra = 0; extra < DistinctPrograms; ++extra)
            if (std::find(before.begin(), before.end(), extra) == before.end()) {
                programs.push_back(extra);
                break;
            }
        const fs::path path = share / ("PC-" + std::to_string(100000 + computer) + ".csv");
        const auto updated = std::find_if(programs.begin(), programs.end(), [](int p) { return p % 2 == 0; });
        WriteInventory(path, programs, static_cast<int>(updated - programs.begin()));
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
    }
    const Measure second = Best(command, [&] {
        for (const char* file : {"memoire.csv", "historique.csv"})
            fs::copy_file(saved / file, report / file, fs::copy_options::overwrite_existing);
        sync();  // the copy's writing must not fall into the run measured
    });
    const std::size_t journal = Lines(report / "historique.csv") - 1;

    // The journal grown old: split once, then the daily run again.
    constexpr int Days = 730, PerDay = 1000;
    WriteOldJournal(saved / "historique-ancien.csv", Days, PerDay);
    const double oldBytes = static_cast<double>(fs::file_size(saved / "historique-ancien.csv"));
    fs::copy_file(saved / "memoire.csv", report / "memoire.csv", fs::copy_options::overwrite_existing);
    fs::copy_file(saved / "historique-ancien.csv", report / "historique.csv", fs::copy_options::overwrite_existing);
    sync();
    const Measure split = Run(command);
    const fs::path aged = root / "aged";
    fs::create_directories(aged);
    fs::copy_file(report / "historique.csv", aged / "historique.csv");
    std::size_t months = 0;
    for (const auto& entry : fs::directory_iterator(report))
        months += entry.path().filename().string().rfind("historique-", 0) == 0 ? 1 : 0;
    const Measure daily = Best(command, [&] {
        fs::copy_file(saved / "memoire.csv", report / "memoire.csv", fs::copy_options::overwrite_existing);
        fs::copy_file(aged / "historique.csv", report / "historique.csv", fs::copy_options::overwrite_existing);
        sync();
    });

    std::printf("%d computers of %d lines, %d changed: second run / first run = %.2f (first %.2f s, second %.2f s),"
                " in processor time %.2f (%.2f s, %.2f s); peak memory second / first = %.2f (%.1f MiB, %.1f MiB);"
                " %zu journal lines, memoire.csv %.0f MB\n",
                computers, LinesPerInventory, changed, second.seconds / first.seconds, first.seconds, second.seconds,
                second.cpuSeconds / first.cpuSeconds, first.cpuSeconds, second.cpuSeconds,
                static_cast<double>(second.peakKiB) / static_cast<double>(first.peakKiB),
                static_cast<double>(first.peakKiB) / 1024.0, static_cast<double>(second.peakKiB) / 1024.0, journal,
                static_cast<double>(fs::file_size(report / "memoire.csv")) / 1e6);
    std::printf("with a journal of %d days of %d changes (%.0f MB): the run that splits it / second run = %.2f "
                "(%.2f s), %zu month files; the daily run after it / second run = %.2f (%.2f s), in processor "
                "time %.2f; historique.csv %.1f MB\n",
                Days, PerDay, oldBytes / 1e6, split.seconds / second.seconds, split.seconds, months,
                daily.seconds / second.seconds, daily.seconds, daily.cpuSeconds / second.cpuSeconds,
                static_cast<double>(fs::file_size(report / "historique.csv")) / 1e6);
    fs::remove_all(root);
    return journal == static_cast<std::size_t>(3 * changed) ? 0 : 1;
}
