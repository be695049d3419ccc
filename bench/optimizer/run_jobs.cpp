// Times whole optimizer runs: generated jobs and the classic two-dimensional bin-packing instances.
// Each job runs in a child process so that its peak memory is its own.
//
//   kerfline_bench_jobs generated
//   kerfline_bench_jobs bpp <folder with Class_NN.2bp files> [--per-class=N] [--classes=3,5,10]
//       [--variants=oriented,rotation] [--seconds=N] [--improved-only]
//   kerfline_bench_jobs one <part types> nested|guillotine <speed>   (in this process, with the
//                                                                    search's clock stopped)
//
// The bin-packing runs solve every instance twice, as selected and with the improvement stage
// (IMPROVE_SECONDS as given, 10 by default), and print both.

#include "core/clock.h"
#include "core/job_options.h"
#include "engine/schemes.h"
#include "optimizer/optimize2d.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kerfline {
namespace {

// A part type of a job: length and width in internal units (input sizes times 1000) and the number
// of pieces, which is passed twice to AddPart.
struct Part {
    int32_t cx, cy, quantity;
};

// Everything one optimizer run needs; the defaults give a guillotine job with turnable parts,
// speed 0 and no improvement stage.
struct Job {
    std::string name;
    int32_t sheet_cx, sheet_cy, sheet_quantity;
    std::vector<Part> parts;
    CUT_MODE mode = CUT_MODE::cmGuillotine;
    bool rotatable = true;
    int speed = 0;
    bool improve = false;
    int improve_seconds = 10;
};

// What the parent learns from one child: wall time, peak resident memory and the answer; sheets
// stays -1 and ok false unless the child's line is read back.
struct Outcome {
    double seconds = 0;
    long peak_kib = 0;
    int sheets = -1;
    double utilization = 0;
    bool ok = false;
};

// A clock that never moves: under a profiler a job runs many times slower, and the search's time
// limits would cut it short and profile another job than the one that runs at full speed.
class StoppedClock final : public Clock {
public:
    // Always the default time_point, so any interval measured with it is zero.
    time_point Now() const override { return time_point{}; }
};

// Runs the job in this process and returns sheets used and utilization; `candidates`, when
// given, receives the size of the candidate set at the end.
std::pair<int, double> RunJob(const Job& job, const Clock* clock = nullptr,
                              int* candidates = nullptr) {
    // The options are installed through a ScopedJobOptions held for the rest of this call, before
    // the optimizer is made.
    JobOptions options;
    options.cut_mode = job.mode;
    options.TRACK_OPTIMIZE_SPEED = job.speed;
    options.IMPROVE_RESULT = job.improve;
    options.IMPROVE_SECONDS = job.improve_seconds;
    ScopedJobOptions scope(options);
    TOptimize2d optimizer;
    // Without a clock the optimizer keeps its own one; the profiler mode passes StoppedClock here.
    if (clock != nullptr) {
        optimizer.SetClock(*clock);
    }
    optimizer.Random().Seed();
    optimizer.StartJobClock();
    optimizer.AddSheet("sheet", "", "", "", "", job.sheet_cx, job.sheet_cy, job.sheet_quantity, 0,
                       1, owSheet);
    for (size_t i = 0; i < job.parts.size(); ++i) {
        const Part& p = job.parts[i];
        optimizer.AddPart("P" + std::to_string(i), "", "", "", p.cx, p.cy, job.rotatable,
                          p.quantity, p.quantity, shRect, nullptr);
    }
    // GenAllRealXY runs after the sheet and all parts are added and before Run.
    optimizer.GenAllRealXY();
    // A non-empty string from Run is taken as failure; the -1 sheet count then reaches the parent,
    // whose Tally counts it as failed.
    if (!optimizer.Run().empty()) {
        return {-1, 0.0};
    }
    if (candidates != nullptr) {
        *candidates = optimizer.all_schemes.Count();
    }
    int sheets = 0;
    // Sheets used is the sum of p_number over the best result's layouts, so a layout with p_number
    // 3 adds 3.
    for (const TPacket& layout : optimizer.best_result) {
        sheets += layout.p_number;
    }
    return {sheets, optimizer.best_result.GetURate()};
}

// Forks; the child runs the job and writes "sheets utilization" into a pipe, and the parent reads
// that line and reaps the child with wait4 for its resource usage.
Outcome RunInChild(const Job& job) {
    int pipe_fds[2];
    // Without a pipe no result could come back, so the whole program stops with status 1.
    if (pipe(pipe_fds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    // Taken before fork, so the time includes starting the child, the job and waiting for it.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    // Child side: closes the read end, writes e.g. "7 84.123456" and leaves with _exit, which
    // skips exit handlers and static destructors of the state copied from the parent.
    if (child == 0) {
        close(pipe_fds[0]);
        const auto [sheets, utilization] = RunJob(job);
        char line[64];
        const int length = std::snprintf(line, sizeof line, "%d %.6f", sheets, utilization);
        (void)!write(pipe_fds[1], line, static_cast<size_t>(length));
        _exit(0);
    }
    // The parent closes its write end so that, should the child die without writing, read sees end
    // of file instead of waiting.
    close(pipe_fds[1]);
    // Zero-filled and read with one byte to spare, so the text stays terminated for sscanf; one
    // read is taken as the whole line.
    char buffer[64] = {};
    (void)!read(pipe_fds[0], buffer, sizeof buffer - 1);
    close(pipe_fds[0]);
    int status = 0;
    rusage usage{};
    // Blocks until the child ends; its rusage gives ru_maxrss, which on Linux is in KiB.
    wait4(child, &status, 0, &usage);
    Outcome outcome;
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.peak_kib = usage.ru_maxrss;
    // ok needs a normal exit, whatever its code, and both numbers parsed; a child killed by a
    // signal, or one that wrote nothing, is not ok. A job whose Run failed is ok here with sheets
    // -1.
    outcome.ok = WIFEXITED(status) &&
                 std::sscanf(buffer, "%d %lf", &outcome.sheets, &outcome.utilization) == 2;
    return outcome;
}

// The generator is seeded from the part-type count, so a given count always yields the same job:
// sizes 100..1200 by 100..800 and quantities 1..20, scaled by 1000, on a 3210 x 2250 sheet with
// quantity 9999.
Job GeneratedJob(int part_types, CUT_MODE mode, int speed) {
    std::mt19937 generator(1234u + static_cast<unsigned>(part_types));
    std::uniform_int_distribution<int32_t> length(100, 1200);
    std::uniform_int_distribution<int32_t> width(100, 800);
    std::uniform_int_distribution<int32_t> quantity(1, 20);
    Job job;
    job.sheet_cx = 3210 * 1000;
    job.sheet_cy = 2250 * 1000;
    job.sheet_quantity = 9999;
    job.mode = mode;
    job.speed = speed;
    for (int i = 0; i < part_types; ++i) {
        const int32_t cx = length(generator) * 1000;
        const int32_t cy = width(generator) * 1000;
        job.parts.push_back({cx, cy, quantity(generator)});
    }
    job.name = std::to_string(part_types) + " types, " +
               (mode == CUT_MODE::cmGuillotine ? "guillotine" : "nested") + ", speed " +
               std::to_string(speed);
    return job;
}

// Runs 3 type counts x 2 cut modes x 2 speeds, 12 jobs, each in its own child, one Markdown row
// per job; KiB are divided by 1024 for MiB, and stdout is flushed so rows show as each job ends.
int Generated() {
    std::printf("| job | time (s) | peak memory (MiB) | sheets used | utilization (%%) |\n");
    std::printf("|---|---|---|---|---|\n");
    for (int types : {10, 40, 150}) {
        for (CUT_MODE mode : {CUT_MODE::cmNested, CUT_MODE::cmGuillotine}) {
            for (int speed : {0, 2}) {
                const Job job = GeneratedJob(types, mode, speed);
                const Outcome o = RunInChild(job);
                std::printf("| %s | %.2f | %.1f | %d | %.2f |\n", job.name.c_str(), o.seconds,
                            o.peak_kib / 1024.0, o.sheets, o.utilization);
                std::fflush(stdout);
            }
        }
    }
    return 0;
}

// Reads every instance of one .2bp file as a Job: per instance the class, the item count, two
// instance numbers, the bin's height and width, then a height and width per item; lines without
// numbers are skipped.
std::vector<Job> ReadClass(const std::string& path) {
    std::ifstream in(path);
    std::vector<Job> jobs;
    std::string line;
    // Reads lines until count numbers are gathered, taking at most count from any one line and
    // dropping the rest of it; at end of file it returns what it has, possibly fewer.
    auto numbers = [&](int count) {
        std::vector<long> values;
        while (static_cast<int>(values.size()) < count && std::getline(in, line)) {
            std::istringstream words(line);
            long value;
            std::vector<long> found;
            while (words >> value) {
                found.push_back(value);
            }
            if (!found.empty()) {
                values.insert(values.end(), found.begin(),
                              found.begin() +
                                  std::min<long>(count, static_cast<long>(found.size())));
            }
        }
        return values;
    };
    while (true) {
        const auto problem_class = numbers(1);
        if (problem_class.empty()) {
            break;
        }
        const auto items = numbers(1);
        const auto instance = numbers(2);
        const auto bin = numbers(2); // HBIN, WBIN
        // An instance cut off before its item count or bin size ends the reading; the instances
        // already read are kept.
        if (items.empty() || bin.size() < 2) {
            break;
        }
        Job job;
        job.name = "class " + std::to_string(problem_class[0]) + " n=" + std::to_string(items[0]) +
                   " #" + std::to_string(instance.empty() ? 0 : instance[0]);
        // Height and width are swapped on the way in, e.g. HBIN 10, WBIN 20 becomes a sheet 20000
        // long and 10000 wide.
        job.sheet_cx = static_cast<int32_t>(bin[1] * 1000); // length = WBIN
        job.sheet_cy = static_cast<int32_t>(bin[0] * 1000); // width = HBIN
        job.sheet_quantity = 9999;
        // Items are not grouped: each becomes its own part type of quantity 1, again with length
        // from W and width from H.
        for (long i = 0; i < items[0]; ++i) {
            const auto item = numbers(2); // H, W
            job.parts.push_back(
                {static_cast<int32_t>(item[1] * 1000), static_cast<int32_t>(item[0] * 1000), 1});
        }
        jobs.push_back(job);
    }
    return jobs;
}

struct BppSettings {
    int per_class = 0; // 0: all
    std::vector<int> classes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<std::string> variants = {"oriented", "rotation"};
    int seconds = 10;
    bool improved_only = false;
};

struct Times {
    std::vector<double> seconds;
    // Returns the upper of the two middle values for an even count, e.g. {4, 1, 3, 2} gives 3; 0
    // for no times.
    double Median() const {
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
    double Max() const {
        return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end());
    }
};

// One side of the comparison: the sheets of every instance run, failures and times.
struct Tally {
    long sheets = 0;
    int failed = 0;
    long peak_kib = 0;
    Times times;

    // A run that failed or reported negative sheets adds to failed instead of sheets, but its time
    // and memory still enter the tally.
    void Add(const Outcome& o) {
        if (!o.ok || o.sheets < 0) {
            ++failed;
        } else {
            sheets += o.sheets;
        }
        times.seconds.push_back(o.seconds);
        peak_kib = std::max(peak_kib, o.peak_kib);
    }
    std::string Sheets() const {
        // e.g. "412", or "412 (2 failed)" when some runs failed.
        return std::to_string(sheets) + (failed ? " (" + std::to_string(failed) + " failed)" : "");
    }
};

// Reads per-group reference figures from a CSV in the folder, then for each variant and class runs
// every chosen instance without and with improvement in children, printing a row per class, a
// total row per variant and a closing comparison.
int Bpp(const std::string& folder, const BppSettings& settings) {
    // (variant, class) -> best known bins, and the published tree search's bins (fifth column).
    std::map<std::pair<std::string, int>, long> best_known;
    std::map<std::pair<std::string, int>, long> tree_search;
    {
        // A missing file leaves both maps empty, so the reference columns read 0.
        std::ifstream csv(folder + "/best_known_guillotine_by_group.csv");
        std::string line;
        std::getline(csv, line);
        while (std::getline(csv, line)) {
            std::istringstream fields(line);
            std::vector<std::string> cells;
            for (std::string cell; std::getline(fields, cell, ',');) {
                cells.push_back(cell);
            }
            if (cells.size() < 6) {
                continue;
            }
            // Several rows can share a variant and class; their column 3 and column 5 figures are
            // summed per key.
            best_known[{cells[0], std::stoi(cells[1])}] += std::stol(cells[3]);
            tree_search[{cells[0], std::stoi(cells[1])}] += std::stol(cells[5]);
        }
    }
    // Reference figures are only comparable when whole classes run; otherwise -1 is printed for
    // them.
    const bool complete = settings.per_class == 0;
    struct Totals {
        std::string variant;
        Tally before, after;
        long best = 0, tree = 0;
    };
    std::vector<Totals> summary;
    for (const std::string& variant : settings.variants) {
        // Only the exact name "rotation" lets parts turn; any other variant name runs with parts
        // fixed.
        const bool rotatable = variant == "rotation";
        std::printf("\n%s (%s), guillotine, improvement budget %d s\n\n", variant.c_str(),
                    rotatable ? "parts may turn" : "parts fixed", settings.seconds);
        std::printf(
            "| class | instances | sheets used | with improvement | best known | median time "
            "(s) | max time (s) | median time with improvement (s) | max time with "
            "improvement (s) | max peak memory with improvement (MiB) |\n"
            "|---|---|---|---|---|---|---|---|---|---|\n");
        Totals totals{variant, {}, {}, 0, 0};
        for (int cls : settings.classes) {
            char name[64];
            // e.g. class 3 opens "/Class_03.2bp" under the folder.
            std::snprintf(name, sizeof name, "/Class_%02d.2bp", cls);
            std::vector<Job> jobs = ReadClass(folder + name);
            if (settings.per_class > 0 && static_cast<int>(jobs.size()) > settings.per_class) {
                jobs.resize(static_cast<size_t>(settings.per_class));
            }
            Tally before;
            Tally after;
            // The same Job is run twice, first plain unless improved_only, then with improvement,
            // both with the same budget setting.
            for (Job& job : jobs) {
                job.rotatable = rotatable;
                job.improve_seconds = settings.seconds;
                if (!settings.improved_only) {
                    job.improve = false;
                    before.Add(RunInChild(job));
                }
                job.improve = true;
                after.Add(RunInChild(job));
            }
            const long best = complete ? best_known[{variant, cls}] : -1;
            const long tree = complete ? tree_search[{variant, cls}] : -1;
            std::printf("| %d | %zu | %s | %s | %ld | %.3f | %.3f | %.3f | %.3f | %.1f |\n", cls,
                        jobs.size(), before.Sheets().c_str(), after.Sheets().c_str(), best,
                        before.times.Median(), before.times.Max(), after.times.Median(),
                        after.times.Max(), after.peak_kib / 1024.0);
            std::fflush(stdout);
            // Adds the class's two tallies into the variant's totals; times are concatenated so
            // the total row's median is over all instances, not over class medians.
            for (auto [total, part] :
                 {std::pair{&totals.before, &before}, {&totals.after, &after}}) {
                total->sheets += part->sheets;
                total->failed += part->failed;
                total->peak_kib = std::max(total->peak_kib, part->peak_kib);
                total->times.seconds.insert(total->times.seconds.end(), part->times.seconds.begin(),
                                            part->times.seconds.end());
            }
            totals.best += best;
            totals.tree += tree;
        }
        // The instance count comes from the improved runs, the only ones made under
        // --improved-only.
        std::printf("| all | %zu | %s | %s | %ld | %.3f | %.3f | %.3f | %.3f | %.1f |\n",
                    totals.after.times.seconds.size(), totals.before.Sheets().c_str(),
                    totals.after.Sheets().c_str(), totals.best, totals.before.times.Median(),
                    totals.before.times.Max(), totals.after.times.Median(),
                    totals.after.times.Max(), totals.after.peak_kib / 1024.0);
        std::fflush(stdout);
        summary.push_back(std::move(totals));
    }
    std::printf("\n| | sheets used now | best known | a 60 s/instance tree search (published "
                "figures) | with improvement |\n|---|---|---|---|---|\n");
    for (const Totals& t : summary) {
        // Sheets relative to best known, e.g. 103 against 100 gives "+3.0 %"; without a positive
        // best known it prints +0.0 %.
        auto percent = [&](long sheets) {
            char text[32];
            std::snprintf(text, sizeof text, "%+.1f %%",
                          t.best > 0 ? (sheets - t.best) * 100.0 / t.best : 0.0);
            return std::string(text);
        };
        std::printf("| parts %s | %s (%s) | %ld | %ld | %s (%s) |\n",
                    t.variant == "rotation" ? "rotatable" : "fixed", t.before.Sheets().c_str(),
                    percent(t.before.sheets).c_str(), t.best, t.tree, t.after.Sheets().c_str(),
                    percent(t.after.sheets).c_str());
    }
    std::printf(
        "\nwith improvement, all instances: median %.3f s, max %.3f s\n",
        [&] {
            Times all;
            for (const Totals& t : summary) {
                all.seconds.insert(all.seconds.end(), t.after.times.seconds.begin(),
                                   t.after.times.seconds.end());
            }
            return all.Median();
        }(),
        [&] {
            double most = 0;
            for (const Totals& t : summary) {
                most = std::max(most, t.after.times.Max());
            }
            return most;
        }());
    return 0;
}

// Splits on commas and drops empty pieces, e.g. "3,,5" gives {"3", "5"}.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        if (!item.empty()) {
            items.push_back(item);
        }
    }
    return items;
}

// Reads options from argv[first] on; keys match as prefixes, and numbers go through atoi, so a
// malformed value becomes 0.
BppSettings ParseBppSettings(int argc, char** argv, int first) {
    BppSettings settings;
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const std::string& key) -> std::optional<std::string> {
            if (arg.rfind(key, 0) == 0) {
                return arg.substr(key.size());
            }
            return std::nullopt;
        };
        if (auto v = value("--per-class=")) {
            settings.per_class = std::atoi(v->c_str());
        } else if (auto v = value("--classes=")) {
            // --classes replaces the default ten classes rather than adding to them.
            settings.classes.clear();
            for (const std::string& c : SplitList(*v)) {
                settings.classes.push_back(std::atoi(c.c_str()));
            }
        } else if (auto v = value("--variants=")) {
            settings.variants = SplitList(*v);
        } else if (auto v = value("--seconds=")) {
            settings.seconds = std::atoi(v->c_str());
        } else if (arg == "--improved-only") {
            settings.improved_only = true;
        } else {
            // Any other argument is read as a per-class count, so an unknown option gives 0, every
            // instance.
            settings.per_class = std::atoi(arg.c_str()); // the older positional form
        }
    }
    return settings;
}

} // namespace
} // namespace kerfline

int main(int argc, char** argv) {
    // No argument gives an empty mode, which falls through to the usage text and exit status 2.
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "generated") {
        return kerfline::Generated();
    }
    // Needs part types, cut mode and speed after "one"; any mode word other than "guillotine"
    // means nested.
    if (mode == "one" && argc > 4) { // one generated job in this process, for a profiler
        const kerfline::StoppedClock stopped;
        // As the program runs every job (the table of "generated" is measured without it).
        kerfline::TSchemes::bFreeSpaceTieBreak = true;
        const auto job = kerfline::GeneratedJob(std::atoi(argv[2]),
                                                std::string(argv[3]) == "guillotine"
                                                    ? kerfline::CUT_MODE::cmGuillotine
                                                    : kerfline::CUT_MODE::cmNested,
                                                std::atoi(argv[4]));
        int candidates = 0;
        // Runs in this process with the stopped clock, also asking for the candidate-set size.
        const auto [sheets, utilization] = kerfline::RunJob(job, &stopped, &candidates);
        std::printf("%s: %d sheets, %.2f %%, %d layouts in the candidate set at the end\n",
                    job.name.c_str(), sheets, utilization, candidates);
        return 0;
    }
    if (mode == "bpp" && argc > 2) {
        return kerfline::Bpp(argv[2], kerfline::ParseBppSettings(argc, argv, 3));
    }
    std::fprintf(stderr, "usage: kerfline_bench_jobs generated | bpp FOLDER [--per-class=N] "
                         "[--classes=1,2,...] [--variants=oriented,rotation] [--seconds=N] "
                         "[--improved-only] | "
                         "one TYPES nested|guillotine SPEED\n");
    return 2;
}
