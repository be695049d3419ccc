#include "tests/support/gcode_machine.h"
#include "tests/ui/pdf_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace test = kerfline::test;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

struct Layout {
    std::string sheet;
    std::string type;
    int repetitions = 0;
};

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;

    // The "layout i / n: SHEET [TYPE] x REPS, utilization U%" lines, in order.
    std::vector<Layout> Layouts() const {
        static const std::regex line(R"(layout (\d+) / (\d+): (.*) \[(.*)\] x (\d+), utilization )"
                                     R"((\d+\.\d)%)");
        std::vector<Layout> layouts;
        for (const std::string& text : Lines(out)) {
            std::smatch match;
            if (std::regex_match(text, match, line)) {
                layouts.push_back({match[3], match[4], std::stoi(match[5])});
            }
        }
        return layouts;
    }
};

// A folder of its own with a copy of the program in "bin", which is then the program folder.
class BatchRunTest : public ::testing::Test {
protected:
    BatchRunTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "kerfline_e2e_" + std::to_string(::getpid()) + "_" +
                           info->test_suite_name() + "_" + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        folder_ = fs::temp_directory_path() / name;
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "bin");
        fs::copy_file(KERFLINE_BINARY, folder_ / "bin" / "kerfline");
    }
    ~BatchRunTest() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    void CopySamples() const {
        for (const auto& entry : fs::directory_iterator(KERFLINE_SAMPLES)) {
            fs::copy_file(entry.path(), folder_ / entry.path().filename());
        }
    }

    // Runs the program in the test's folder, without a display (it would otherwise open its
    // window) and without a print server (no test reaches a real printer). `env` sets more of the
    // environment ("NAME=value ..."); `shell` comes first, for limits the run is to work under.
    RunResult Run(const std::string& params, const std::string& env = "",
                  const std::string& shell = "") const {
        const std::string command = "cd '" + folder_.string() + "' && " + shell +
                                    "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "
                                    "CUPS_SERVER=/nonexistent/cups.sock " +
                                    env + " ./bin/kerfline " + params + " >stdout.txt 2>stderr.txt";
        const int status = std::system(command.c_str());
        RunResult result;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = ReadFile(folder_ / "stdout.txt");
        result.err = ReadFile(folder_ / "stderr.txt");
        return result;
    }

    // The part labels of a DXF file as an independent reader sees them, with the sheet count;
    // the file must declare its code page and every layer it uses and pass the reader's audit.
    std::map<std::string, int> DxfLabels(const fs::path& file, int& sheets) const {
        const std::string command = "/usr/bin/python3 '" DXF_READER "' '" + file.string() + "' >'" +
                                    (folder_ / "dxf.txt").string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << "ezdxf could not read " << file;
        std::map<std::string, int> labels;
        sheets = 0;
        for (const std::string& line : Lines(ReadFile(folder_ / "dxf.txt"))) {
            if (line.rfind("part ", 0) == 0) {
                ++labels[line.substr(5)];
            } else if (line.rfind("sheet ", 0) == 0) {
                sheets = std::stoi(line.substr(6));
            } else if (line.rfind("codepage ", 0) == 0) {
                EXPECT_EQ(line, "codepage ANSI_1252") << file;
            } else if (line.rfind("undeclared ", 0) == 0) {
                ADD_FAILURE() << file << ": the layer table lacks " << line.substr(11);
            } else if (line.rfind("audit ", 0) == 0) {
                EXPECT_EQ(line, "audit 0") << file;
            }
        }
        return labels;
    }

    // Every piece the DXF drawings of a run's layouts hold, by label, times each layout's
    // repetitions.
    std::map<std::string, int> CutPieces(const std::vector<Layout>& layouts,
                                         const std::string& base) const {
        std::map<std::string, int> cut;
        for (size_t i = 0; i < layouts.size(); ++i) {
            int sheets = 0;
            const fs::path dxf = folder_ / (base + "_" + std::to_string(i + 1) + ".dxf");
            for (const auto& [label, count] : DxfLabels(dxf, sheets)) {
                cut[label] += count * layouts[i].repetitions;
            }
            EXPECT_GE(sheets, 1) << dxf;
        }
        return cut;
    }

    fs::path folder_;
};

// The sample job's parts; P01 may be cut up to twice more.
const std::map<std::string, int> kSampleParts = {
    {"W01", 6}, {"W02", 8}, {"W03", 2}, {"D01", 4}, {"M01", 3}, {"S01", 12},
    {"T01", 2}, {"T02", 2}, {"C01", 8}, {"R01", 2}, {"F01", 1}, {"P01", 10},
};

void ExpectEverySamplePartCut(const std::map<std::string, int>& cut) {
    for (const auto& [label, count] : kSampleParts) {
        const auto found = cut.find(label);
        const int pieces = found == cut.end() ? 0 : found->second;
        if (label == "P01") {
            EXPECT_GE(pieces, 10);
            EXPECT_LE(pieces, 12);
        } else {
            EXPECT_EQ(pieces, count) << label;
        }
    }
}

// Printouts and labels are painted with Qt: a build without the window has nothing to paint them.
#ifdef KERFLINE_WITH_WINDOW
#define SKIP_UNLESS_PRINTING_IS_BUILT()
#else
#define SKIP_UNLESS_PRINTING_IS_BUILT()                                                            \
    GTEST_SKIP() << "built without the window: printouts and labels cannot be painted"
#endif

const std::string kSheets = "[SHEET1]\nLABEL=S1\nTYPE=Glass\nLENGTH=2000\nWIDTH=2000\nQTY=5\n"
                            "COST=10\n";
const std::string kOptions = "[OPTION]\nBLADE_WIDTH=4\nGUILLOTINE=1\nCOST_OPTIMIZE=0\n"
                             "MEASURE=mm\nOFFCUTS_PREFIX=Scrap_\n";

TEST_F(BatchRunTest, TheSampleJobIsCutCompletelyAndEveryLayoutWritten) {
    CopySamples();
    const RunResult run = Run("-sht:glass.sht -prt:glass.prt -option:glass.opt -auto:yes "
                              "-hide:yes -dxf:out/glass -gcode:out/glass");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<Layout> layouts = run.Layouts();
    ASSERT_FALSE(layouts.empty()) << run.out;

    for (size_t i = 0; i < layouts.size(); ++i) {
        const std::string number = std::to_string(i + 1);
        const fs::path gnc = folder_ / "out" / ("glass_" + number + ".gnc");
        EXPECT_NE(run.out.find("wrote out/glass_" + number + ".dxf\n"), std::string::npos);
        EXPECT_NE(run.out.find("wrote out/glass_" + number + ".gnc\n"), std::string::npos);
        // Every program cuts and goes home; on the tests' own G-code machine the tool stays on the
        // 3210 x 2250 sheet, is at the safety height (0.02) for every rapid move and at the drill
        // depth (-0.02) for every cut, and the header counts the cuts made.
        const std::vector<std::string> program = Lines(ReadFile(gnc));
        ASSERT_FALSE(program.empty());
        EXPECT_EQ(program.back(), "G0 X0Y0");
        const kerfline::test::MachineRun machine = kerfline::test::RunProgram(program, "!");
        EXPECT_TRUE(machine.errors.empty()) << machine.errors.front();
        int plunges = 0;
        for (const kerfline::test::MachineMove& move : machine.moves) {
            const std::string at = gnc.filename().string() + " line " + std::to_string(move.line);
            if (move.z_only) {
                plunges += move.z == -0.02 ? 1 : 0;
                continue;
            }
            EXPECT_EQ(move.z, move.Cuts() ? -0.02 : 0.02) << at;
            for (const kerfline::test::MachinePoint p : {move.from, move.to}) {
                EXPECT_TRUE(p.x >= 0 && p.x <= 3210 && p.y >= 0 && p.y <= 2250) << at;
            }
        }
        EXPECT_GT(plunges, 0);
        const std::regex header(R"(cut sequence: +(\d+) )");
        std::smatch found;
        const std::string text = ReadFile(gnc);
        ASSERT_TRUE(std::regex_search(text, found, header));
        EXPECT_EQ(std::stoi(found[1]), plunges) << gnc;
    }
    EXPECT_FALSE(
        fs::exists(folder_ / "out" / ("glass_" + std::to_string(layouts.size() + 1) + ".dxf")));
    ExpectEverySamplePartCut(CutPieces(layouts, "out/glass"));
    for (const Layout& layout : layouts) {
        EXPECT_TRUE(layout.type == "Glass 4mm" || layout.type == "Glass 6mm") << layout.type;
    }
    // The snapshot of the inputs lies in the program folder; the options only without "-auto:".
    EXPECT_TRUE(fs::exists(folder_ / "bin" / "dump.sht"));
    EXPECT_TRUE(fs::exists(folder_ / "bin" / "dump.prt"));
    EXPECT_FALSE(fs::exists(folder_ / "bin" / "dump.opt"));
}

TEST_F(BatchRunTest, AnOffcutInTheRackIsUsedBeforeANewSheet) {
    Write("job.sht", kSheets);
    Write("job.prt", "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=600\nWIDTH=500\nQTY=1\n");
    Write("job.opt", kOptions + "CheckBoxDisableOffcutsRack=0\n");
    Write("bin/default_offcut.rck", "[HEAD]\nNUMBER=2\n[SLOT0]\nLABEL=Scrap_700X600_1\n"
                                    "TYPE=Glass\nLENGTH=700\nWIDTH=600\nCOST=1\n[SLOT1]\n"
                                    "LABEL=\n");
    const RunResult run = Run("-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -hide:yes");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<Layout> layouts = run.Layouts();
    ASSERT_EQ(layouts.size(), 1u) << run.out;
    EXPECT_EQ(layouts[0].sheet, "Scrap_700X600_1");

    // With the rack disabled (the default) the sheet is cut.
    Write("job.opt", kOptions);
    const RunResult without = Run("-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -hide:yes");
    ASSERT_EQ(without.status, 0) << without.err;
    ASSERT_EQ(without.Layouts().size(), 1u);
    EXPECT_EQ(without.Layouts()[0].sheet, "S1");
}

TEST_F(BatchRunTest, ATypeWithoutPartsIsNotedAndTheOtherIsCut) {
    Write("job.sht", "[SHEET1]\nLABEL=S1\nTYPE=Type 1\nLENGTH=1000\nWIDTH=1000\nQTY=5\n"
                     "[SHEET2]\nLABEL=S2\nTYPE=Type 2\nLENGTH=1000\nWIDTH=1000\nQTY=5\n");
    Write("job.prt", "[PART1]\nLABEL=P1\nTYPE=Type 1\nLENGTH=500\nWIDTH=500\nQTY=4\n");
    Write("job.opt", kOptions);
    // Without "-hide:yes" the job runs on the worker and the outputs wait for it.
    const RunResult run = Run("-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -dxf:out/job");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("------>  Panels Type [Type 2] Parts'quantity=0\n"), std::string::npos)
        << run.out;
    ASSERT_FALSE(run.Layouts().empty());
    for (const Layout& layout : run.Layouts()) {
        EXPECT_EQ(layout.type, "Type 1");
    }
    EXPECT_TRUE(fs::exists(folder_ / "out" / "job_1.dxf"));
}

// Switches without "-hide:yes" would open the window; where it cannot be shown the job still runs.
TEST_F(BatchRunTest, WithoutADisplayTheSwitchesRunWithoutTheWindow) {
    Write("job.sht", kSheets);
    Write("job.prt", "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=600\nWIDTH=500\nQTY=2\n");
    Write("job.opt", kOptions);
    // (The time limit ends a run that would wait for a window to be closed.)
    for (const char* env : {"timeout 120", "QT_QPA_PLATFORM=offscreen timeout 120"}) {
        const RunResult run =
            Run("-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -dxf:out/job", env);
        ASSERT_EQ(run.status, 0) << env << ": " << run.err;
        EXPECT_EQ(run.err, "no display to open the window on: the switches are run as with "
                           "-hide:yes\n");
        EXPECT_EQ(run.Layouts().size(), 1u) << run.out;
        EXPECT_TRUE(fs::exists(folder_ / "out" / "job_1.dxf"));
        fs::remove_all(folder_ / "out");
    }
}

// Without a printer every layout's printout is a PDF file of its own beside the report files.
TEST_F(BatchRunTest, PrintWritesOnePdfFilePerLayoutWithoutAPrinter) {
    SKIP_UNLESS_PRINTING_IS_BUILT();
    CopySamples();
    const RunResult run = Run("-sht:glass.sht -prt:glass.prt -option:glass.opt -auto:yes "
                              "-hide:YES -print:Yes -report:out/glass");
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t layouts = run.Layouts().size();
    ASSERT_GT(layouts, 1u) << run.out;
    for (size_t i = 1; i <= layouts; ++i) {
        const std::string name = "out/glass_print_" + std::to_string(i) + ".pdf";
        EXPECT_NE(run.out.find("wrote " + name + "\n"), std::string::npos) << run.out;
        // One layout alone on its page, a page per print job.
        EXPECT_EQ(test::PdfPageCount(folder_ / name), 1) << name;
    }
    EXPECT_FALSE(
        fs::exists(folder_ / "out" / ("glass_print_" + std::to_string(layouts + 1) + ".pdf")));
    EXPECT_EQ(run.err.find("neither printed nor written"), std::string::npos) << run.err;

    // Without report files the printouts go to the working folder.
    const RunResult plain = Run("-sht:glass.sht -prt:glass.prt -option:glass.opt -auto:yes "
                                "-hide:yes -print:yes");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.out.find("wrote print_1.pdf\n"), std::string::npos) << plain.out;
    EXPECT_EQ(test::PdfPageCount(folder_ / "print_1.pdf"), 1);
}

// A printout that cannot be written is named; the other layouts and outputs are still there.
TEST_F(BatchRunTest, ALayoutNeitherPrintedNorWrittenEndsTheRunIncomplete) {
    SKIP_UNLESS_PRINTING_IS_BUILT();
    Write("job.sht", kSheets);
    Write("job.prt", "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=600\nWIDTH=500\nQTY=2\n");
    Write("job.opt", kOptions);
    fs::create_directories(folder_ / "out" / "job_print_1.pdf"); // a folder where the file goes
    const RunResult run = Run("-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -hide:yes "
                              "-print:yes -report:out/job -gcode:out/job");
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_NE(run.err.find("layout 1 / 1 (S1) was neither printed nor written ["),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(fs::is_directory(folder_ / "out" / "job_print_1.pdf"));
    EXPECT_TRUE(fs::exists(folder_ / "out" / "job_1.gnc"));
    EXPECT_TRUE(fs::exists(folder_ / "out" / "job_OFFSET.csv"));
}

// Shaped parts from a profile list file are cut like the others.
TEST_F(BatchRunTest, AProfileListFileIsCutWithoutTheWindow) {
    Write("job.sht", kSheets);
    Write("none.prt", "");
    Write("shapes.apt", "[STR]\nCN=2\n"
                        "[STR0TZ]\nN=Triangle2\nP1=800\nP2=600\nDX=0\n"
                        "[STR0]\nL=T1\nQ=3\nMQ=3\nT=Glass\nR=1\n"
                        "[STR1TZ]\nN=Trapezium2\nP1=900\nP2=500\nP3=400\nDX=0\n"
                        "[STR1]\nL=Z1\nQ=2\nMQ=2\nT=Glass\nR=1\n");
    Write("job.opt", kOptions);
    const RunResult run = Run("-sht:job.sht -prt:none.prt -apt:shapes.apt -option:job.opt "
                              "-auto:yes -hide:yes -dxf:out/job");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<Layout> layouts = run.Layouts();
    ASSERT_FALSE(layouts.empty()) << run.out;
    std::map<std::string, int> cut;
    for (size_t i = 0; i < layouts.size(); ++i) {
        int sheets = 0;
        for (const auto& [label, count] :
             DxfLabels(folder_ / "out" / ("job_" + std::to_string(i + 1) + ".dxf"), sheets)) {
            cut[label] += count * layouts[i].repetitions;
        }
    }
    EXPECT_EQ(cut, (std::map<std::string, int>{{"T1", 3}, {"Z1", 2}}));
}

// A calling system that passes a parameter this program does not know still gets its job.
TEST_F(BatchRunTest, AnUnknownSwitchIsNamedAndTheJobStillRuns) {
    Write("job.sht", kSheets);
    Write("job.prt", "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=600\nWIDTH=500\nQTY=2\n");
    Write("job.opt", kOptions);
    const RunResult run = Run("-sht:job.sht -prt:job.prt -option:job.opt -shop:7 -auto:yes "
                              "-hide:yes \"-priority:high\" -dxf:out/job");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "unknown switch \"-shop:7\" is ignored\n"
                       "unknown switch \"-priority:high\" is ignored\n");
    ASSERT_EQ(run.Layouts().size(), 1u) << run.out;
    EXPECT_TRUE(fs::exists(folder_ / "out" / "job_1.dxf"));

    // Outputs without "-auto:yes" have no job to come from: named, and the lists are only read.
    const RunResult without = Run("-sht:job.sht -prt:job.prt -hide:yes -dxf:out/again");
    EXPECT_EQ(without.status, 0) << without.err;
    EXPECT_NE(without.err.find("-dxf: is ignored without -auto:yes"), std::string::npos)
        << without.err;
    EXPECT_TRUE(without.Layouts().empty());
    EXPECT_FALSE(fs::exists(folder_ / "out" / "again_1.dxf"));
}

TEST_F(BatchRunTest, ReportAndUpdatedListsFollowTheResult) {
    Write("job.sht", kSheets);
    Write("job.prt", "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=600\nWIDTH=500\nQTY=2\nMAXQTY=3\n");
    Write("job.opt", kOptions);
    const RunResult run = Run("-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -hide:yes "
                              "-report:out/Job -ex_sheet:out/Sheets.txt -ex_part:out/Parts.txt");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.Layouts().size(), 1u) << run.out;
    const int used = run.Layouts()[0].repetitions;
    for (const char* name : {"Job", "Job_EXECL.csv", "Job_LABEL.csv", "Job_OFFSET.csv"}) {
        EXPECT_NE(run.out.find(std::string("wrote out/") + name + "\n"), std::string::npos)
            << run.out;
        EXPECT_TRUE(fs::exists(folder_ / "out" / name)) << name;
    }
    const std::string layouts_csv = ReadFile(folder_ / "out" / "Job_EXECL.csv");
    EXPECT_EQ(layouts_csv.rfind("\xEF\xBB\xBF", 0), 0u); // UTF-8 with a byte-order mark
    EXPECT_NE(layouts_csv.find("\r\n"), std::string::npos);
    EXPECT_NE(ReadFile(folder_ / "out" / "Job").find("S1"), std::string::npos);

    // The exported lists hold what is left: the sheets less those cut, the parts less those made.
    const std::vector<std::string> sheets = Lines(ReadFile(folder_ / "out" / "Sheets.txt"));
    ASSERT_GE(sheets.size(), 2u);
    EXPECT_EQ(sheets[1].rfind("S1,Glass,2000,2000," + std::to_string(5 - used) + ",", 0), 0u)
        << sheets[1];
    const std::vector<std::string> parts = Lines(ReadFile(folder_ / "out" / "Parts.txt"));
    ASSERT_GE(parts.size(), 2u);
    EXPECT_EQ(parts[1].rfind("P1,Glass,600,500,", 0), 0u) << parts[1];
    EXPECT_NE(parts[1].find(",0,"), std::string::npos) << parts[1]; // nothing more to cut
}

// The offcut rack file of the program folder, slot by slot ("LABEL=…" of each slot section).
std::vector<std::string> RackLabels(const std::string& rack_file) {
    std::vector<std::string> labels;
    for (const std::string& line : Lines(rack_file)) {
        if (line.rfind("LABEL=", 0) == 0) {
            labels.push_back(line.substr(6));
        }
    }
    return labels;
}

// "-update:yes" files a usable offcut into the offcut rack; the rack file keeps it for the next
// run, which cuts from it and takes it out again.
TEST_F(BatchRunTest, UpdateKeepsAUsableOffcutInTheRackFileForTheNextRun) {
    Write("job.sht", kSheets);
    Write("first.prt", "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=2000\nWIDTH=1500\nQTY=1\n");
    Write("second.prt", "[PART1]\nLABEL=P2\nTYPE=Glass\nLENGTH=1900\nWIDTH=400\nQTY=1\n");
    Write("job.opt", kOptions + "SCRAP_LEN1=300\nSCRAP_LEN2=200\nCheckBoxDisableOffcutsRack=0\n");
    const RunResult first =
        Run("-sht:job.sht -prt:first.prt -option:job.opt -auto:yes -hide:yes -update:yes");
    ASSERT_EQ(first.status, 0) << first.err;
    const fs::path rack = folder_ / "bin" / "default_offcut.rck";
    ASSERT_TRUE(fs::exists(rack));
    const std::vector<std::string> filed = RackLabels(ReadFile(rack));
    ASSERT_FALSE(filed.empty());
    const std::string offcut = filed[0];
    EXPECT_EQ(offcut.rfind("Scrap_2000X", 0), 0u) << offcut;
    EXPECT_EQ(offcut.substr(offcut.size() - 2), "_1") << offcut;

    const RunResult second =
        Run("-sht:job.sht -prt:second.prt -option:job.opt -auto:yes -hide:yes -update:yes");
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(second.Layouts().size(), 1u) << second.out;
    EXPECT_EQ(second.Layouts()[0].sheet, offcut);
    const std::vector<std::string> left = RackLabels(ReadFile(rack));
    EXPECT_EQ(std::find(left.begin(), left.end(), offcut), left.end());
}

// Parts of three kinds, 17 pieces, on 2000 x 2000 glass.
const std::string kLabelParts = "[PART1]\nLABEL=Door\nTYPE=Glass\nLENGTH=800\nWIDTH=400\nQTY=7\n"
                                "[PART2]\nLABEL=Lid\nTYPE=Glass\nLENGTH=300\nWIDTH=300\nQTY=6\n"
                                "[PART3]\nLABEL=Shelf\nTYPE=Glass\nLENGTH=1200\nWIDTH=350\n"
                                "QTY=4\n";

// The labels file holds one label per piece the result cuts: the labels CSV of the report lists
// the same pieces, one line each.
TEST_F(BatchRunTest, LabelsArePrintedForEveryPieceIntoAPdfFile) {
    SKIP_UNLESS_PRINTING_IS_BUILT();
    Write("job.sht", kSheets);
    Write("job.prt", kLabelParts);
    // Offcuts this small are not kept, so only parts get labels.
    Write("job.opt", kOptions + "SCRAP_LEN1=5000\nSCRAP_LEN2=5000\nPROJECT_TITLE=Hall 3\n");
    const RunResult run = Run("-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -hide:yes "
                              "-report:out/job -labels:out/labels.pdf");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    int pieces = 0;
    for (const std::string& line : Lines(ReadFile(folder_ / "out" / "job_LABEL.csv"))) {
        pieces += line.rfind("-->,", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(pieces, 17);
    EXPECT_NE(run.out.find("wrote out/labels.pdf (17 labels)\n"), std::string::npos) << run.out;
    // A scheme never saved prints one label a page.
    EXPECT_EQ(kerfline::test::PdfPageCount(folder_ / "out" / "labels.pdf"), pieces);

    // The scheme stored for the "Layouts" page: 3 x 2 labels a sheet.
    Write("bin/default.opt", "[LABEL_SCHEME_4]\nEditLabelColNumber=3\nEditLabelRowNumber=2\n"
                             "ScrollBarLabelRowCount=2\nStringGridLabelDataFormat_1_1=name\n"
                             "StringGridLabelDataFormat_2_1=length X width\n");
    Write("job.opt", kOptions + "SCRAP_LEN1=5000\nSCRAP_LEN2=5000\nLAYOUTS_LABEL_PRINT_INDEX=3\n");
    const RunResult sheets = Run("-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -hide:yes "
                                 "-labels:labels.pdf");
    ASSERT_EQ(sheets.status, 0) << sheets.err;
    EXPECT_EQ(kerfline::test::PdfPageCount(folder_ / "labels.pdf"), 3); // 6 + 6 + 5
    // Kept offcuts get labels too.
    Write("job.opt", kOptions + "LAYOUTS_LABEL_PRINT_INDEX=3\n");
    const RunResult offcuts = Run("-sht:job.sht -prt:job.prt -option:job.opt -auto:yes "
                                  "-hide:yes -labels:labels.pdf");
    ASSERT_EQ(offcuts.status, 0) << offcuts.err;
    const std::regex count(R"(wrote labels.pdf \((\d+) labels\))");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(offcuts.out, match, count)) << offcuts.out;
    const int labels = std::stoi(match[1]);
    EXPECT_GT(labels, 17);
    EXPECT_EQ(kerfline::test::PdfPageCount(folder_ / "labels.pdf"), (labels + 5) / 6);
}

TEST_F(BatchRunTest, LabelsThatCannotBePrintedFailTheRunAndLeaveNoFile) {
    SKIP_UNLESS_PRINTING_IS_BUILT();
    Write("job.sht", kSheets);
    Write("job.prt", kLabelParts);
    Write("job.opt", kOptions);
    // Margins wider than the page leave the labels no room.
    Write("bin/default.opt", "[LABEL_SCHEME_1]\nEditLengthMarge=100\n");
    const RunResult run = Run("-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -hide:yes "
                              "-labels:out/labels.pdf");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "[the labels do not fit the page]invalid data\n");
    EXPECT_TRUE(fs::is_empty(folder_ / "out"));

    // Without a job there is nothing to label: the switch is named and ignored.
    const RunResult no_auto = Run("-sht:job.sht -prt:job.prt -hide:yes -labels:labels.pdf");
    EXPECT_EQ(no_auto.status, 0);
    EXPECT_NE(no_auto.err.find("-labels: is ignored without -auto:yes"), std::string::npos)
        << no_auto.err;
    EXPECT_FALSE(fs::exists(folder_ / "labels.pdf"));
}

struct FailedRun {
    const char* name;
    std::string params;
    std::string err; // what standard error must hold
    int status;      // 1: the run failed, 2: a switch was refused
};

void PrintTo(const FailedRun& run, std::ostream* out) {
    *out << run.name;
}

class FailedRunTest : public BatchRunTest, public ::testing::WithParamInterface<FailedRun> {};

TEST_P(FailedRunTest, EndsWithTheReasonAndWritesNoOutput) {
    Write("job.sht", kSheets);
    Write("job.prt", "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=600\nWIDTH=500\nQTY=2\n");
    Write("big.prt", "[PART1]\nLABEL=Big\nTYPE=Glass\nLENGTH=2500\nWIDTH=500\nQTY=1\n"
                     "ROTATE=N\n");
    Write("job.opt", kOptions);
    // The sheet loses 10 on every edge: the part fits the sheet, but not what is cut from.
    Write("tight.prt", "[PART1]\nLABEL=Tight\nTYPE=Glass\nLENGTH=1995\nWIDTH=1995\nQTY=1\n");
    Write("trim.opt", kOptions + "LENGTH_EDGE=10\nWIDTH_EDGE=10\n");
    const RunResult run = Run(GetParam().params + " -dxf:out/job -gcode:out/job");
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_NE(run.err.find(GetParam().err), std::string::npos) << run.err;
    EXPECT_TRUE(run.Layouts().empty()) << run.out;
    EXPECT_FALSE(fs::exists(folder_ / "out"));
}

INSTANTIATE_TEST_SUITE_P(
    Batch, FailedRunTest,
    ::testing::Values(
        FailedRun{"PartBiggerThanEverySheet",
                  "-sht:job.sht -prt:big.prt -option:job.opt -auto:yes -hide:yes",
                  "ERROR :[Big] [Glass]2500 x 500 is bigger than all raw panels or can NOT find "
                  "any raw panels with material type : [Glass]\n",
                  1},
        FailedRun{"NothingCutForTheOnlyType",
                  "-sht:job.sht -prt:tight.prt -option:trim.opt -auto:yes -hide:yes",
                  "not cut: material type [Glass]: Part[label=Tight] is too large.\n", 1},
        FailedRun{"BreakingSizeNotAMeasure",
                  "-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -hide:yes "
                  "-departsize:abc",
                  "-departsize:abc [", 2},
        FailedRun{"MissingList", "-sht:Job.sht -prt:job.prt -auto:yes -hide:yes",
                  "Can not read file \"Job.sht\"", 1},
        FailedRun{"MissingProfileList",
                  "-sht:job.sht -prt:job.prt -apt:Shapes.apt -auto:yes -hide:yes",
                  "Can not read file \"Shapes.apt\"", 1}),
    [](const ::testing::TestParamInfo<FailedRun>& info) { return info.param.name; });

// A run that cut some of the job: the outputs of what was cut are written, every part of the
// lists left uncut is named on standard error, and the status is 3.
struct IncompleteRun {
    const char* name;
    std::string sheets;
    std::string parts;
    std::string profiles;         // the program folder's profile list; empty for none
    std::vector<std::string> err; // lines standard error must hold
};

void PrintTo(const IncompleteRun& run, std::ostream* out) {
    *out << run.name;
}

class IncompleteRunTest : public BatchRunTest,
                          public ::testing::WithParamInterface<IncompleteRun> {};

TEST_P(IncompleteRunTest, WritesWhatWasCutNamesTheRestAndEndsWithStatus3) {
    Write("job.sht", GetParam().sheets);
    Write("job.prt", GetParam().parts);
    Write("job.opt", kOptions + "LENGTH_EDGE=10\nWIDTH_EDGE=10\n");
    if (!GetParam().profiles.empty()) {
        Write("bin/default.apt", GetParam().profiles);
    }
    const RunResult run = Run("-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -hide:yes "
                              "-report:out/job -dxf:out/job");
    EXPECT_EQ(run.status, 3) << run.err;
    const std::vector<std::string> err = Lines(run.err);
    for (const std::string& line : GetParam().err) {
        EXPECT_NE(std::find(err.begin(), err.end(), line), err.end()) << line << "\n" << run.err;
    }
    const std::vector<Layout> layouts = run.Layouts();
    ASSERT_EQ(layouts.size(), 1u) << run.out;
    EXPECT_EQ(CutPieces(layouts, "out/job"), (std::map<std::string, int>{{"P1", 2}}));
    EXPECT_TRUE(fs::exists(folder_ / "out" / "job_LABEL.csv"));
}

INSTANTIATE_TEST_SUITE_P(
    Batch, IncompleteRunTest,
    ::testing::Values(
        IncompleteRun{"AMaterialTypeWithoutSolution",
                      kSheets + "[SHEET2]\nLABEL=T1\nTYPE=Steel\nLENGTH=600\nWIDTH=600\nQTY=2\n",
                      "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=600\nWIDTH=500\nQTY=2\n"
                      "[PART2]\nLABEL=X1\nTYPE=Steel\nLENGTH=595\nWIDTH=595\nQTY=1\n",
                      "",
                      {"not cut: material type [Steel]: Part[label=X1] is too large."}},
        IncompleteRun{
            "AProfileWhoseDrawingIsGone",
            kSheets,
            "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=600\nWIDTH=500\nQTY=2\n",
            "[STR]\nCN=1\n[STR0TZ]\nN=drawings/bracket.dxf\nDX=1\n"
            "[STR0]\nL=Bracket\nQ=3\nMQ=3\nT=Glass\n",
            {"file is not exist or file is being used "
             "\"drawings/bracket.dxf\"[Profiles-\"Bracket\"] "
             "kept in the profile file, not cut",
             "not cut: profile \"Bracket\" [Glass]: file is not exist or file is being used "
             "\"drawings/bracket.dxf\""}}),
    [](const ::testing::TestParamInfo<IncompleteRun>& info) { return info.param.name; });

TEST_F(BatchRunTest, ASheetAtTheTopOfTheMeasuresIsCutAndDrawn) {
    // With the blade the sheet and the part are stored at the largest measure there is.
    // Two strips as long as the sheet, one kerf between them.
    Write("top.sht", "[SHEET1]\nLABEL=S1\nTYPE=Glass\nLENGTH=2147479.647\nWIDTH=1004\nQTY=1\n");
    Write("top.prt", "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=2147479.647\nWIDTH=500\nQTY=2\n"
                     "ROTATE=N\n");
    Write("job.opt", kOptions);
    const RunResult run = Run("-sht:top.sht -prt:top.prt -option:job.opt -auto:yes -hide:yes "
                              "-report:out/top -dxf:out/top -gcode:out/top");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.Layouts().size(), 1u) << run.out;
    int sheets = 0;
    EXPECT_EQ(DxfLabels(folder_ / "out" / "top_1.dxf", sheets),
              (std::map<std::string, int>{{"P1", 2}}));
    EXPECT_GE(sheets, 1);
    const std::string program = ReadFile(folder_ / "out" / "top_1.gnc");
    EXPECT_NE(program.find("X2147479.647"), std::string::npos) << program;
    EXPECT_EQ(program.find("X-"), std::string::npos) << program;
    EXPECT_NE(ReadFile(folder_ / "out" / "top_LABEL.csv").find("P1"), std::string::npos);
}

// Faults found by feeding the program malformed and extreme inputs: each ends with a message
// before any work, and writes nothing.
struct RefusedRun {
    const char* name;
    std::string sheets;
    std::string parts;
    std::string options;
    std::string err;
};

class RefusedRunTest : public BatchRunTest, public ::testing::WithParamInterface<RefusedRun> {};

TEST_P(RefusedRunTest, EndsWithTheMessageAndWritesNothing) {
    Write("job.sht", GetParam().sheets);
    Write("job.prt", GetParam().parts);
    Write("job.opt", kOptions + GetParam().options);
    const RunResult run = Run("-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -hide:yes "
                              "-report:out/job -dxf:out/job -gcode:out/job");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(GetParam().err), std::string::npos) << run.err;
    EXPECT_TRUE(run.Layouts().empty()) << run.out;
    EXPECT_FALSE(fs::exists(folder_ / "out"));
}

INSTANTIATE_TEST_SUITE_P(
    Batch, RefusedRunTest,
    ::testing::Values(
        // One line of the labels file a piece: two billion of them filled the memory.
        RefusedRun{"TwoBillionPieces",
                   "[SHEET1]\nLABEL=S1\nTYPE=Glass\nLENGTH=1000\nWIDTH=700\nQTY=2147483647\n",
                   "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=1000\nWIDTH=700\nQTY=2147483647\n", "",
                   "too many pieces for one job[2147483647 > 1000000]\n"},
        // Twice the trim wrapped round in 32 bits to a sheet that does not exist.
        RefusedRun{"TrimsLargerThanTheSheet", kSheets,
                   "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=600\nWIDTH=500\nQTY=1\n",
                   "WIDTH_EDGE=1500000\n", "the data of field is invalid[S1][Raw Panels-\"S1\"]\n"},
        RefusedRun{"BladeBeyondTheMeasures",
                   "[SHEET1]\nLABEL=S1\nTYPE=Glass\nLENGTH=2147483.647\nWIDTH=1000\nQTY=1\n",
                   "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=600\nWIDTH=500\nQTY=1\n", "",
                   "the data of field is invalid[too large with the blade width and edge "
                   "allowances]\n"}),
    [](const ::testing::TestParamInfo<RefusedRun>& info) { return info.param.name; });

TEST_F(BatchRunTest, AJobBeyondTheMemoryEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit leaves";
#endif
    // A million parts of 1 x 1 on sheets of 1000 x 1000 ask for blocks of every size up to the
    // whole sheet; the address space is limited so that the request fails soon.
    Write("tiny.sht", "[SHEET1]\nLABEL=S1\nTYPE=Glass\nLENGTH=1000\nWIDTH=1000\nQTY=1000\n");
    Write("tiny.prt", "[PART1]\nLABEL=P1\nTYPE=Glass\nLENGTH=1\nWIDTH=1\nQTY=1000000\n");
    Write("tiny.opt", "[OPTION]\nBLADE_WIDTH=0\nGUILLOTINE=1\nCOST_OPTIMIZE=0\n");
    const RunResult run =
        Run("-sht:tiny.sht -prt:tiny.prt -option:tiny.opt -auto:yes -hide:yes -report:out/tiny", "",
            "ulimit -v 600000 && ");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("not enough memory for this job"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder_ / "out"));
}

// The outputs of a run are one set: a run that fails on the way leaves those of the run before.
class RunOutputsTest : public BatchRunTest {
protected:
    RunOutputsTest() {
        // Three sheets of one each and parts that take one sheet each: three layouts.
        std::string sheets;
        for (int k = 1; k <= 3; ++k) {
            sheets += "[SHEET" + std::to_string(k) + "]\nLABEL=S" + std::to_string(k) +
                      "\nTYPE=Glass\nLENGTH=" + std::to_string(1100 - 100 * k) +
                      "\nWIDTH=" + std::to_string(1100 - 100 * k) + "\nQTY=1\nCOST=1\n";
        }
        Write("job.sht", sheets);
        Write("job.opt", kOptions);
        Parts("P1", 3);
        fs::create_directory(folder_ / "out");
    }
    ~RunOutputsTest() override {
        if (mounted_) {
            ::umount2((folder_ / "out").c_str(), MNT_DETACH);
        }
    }

    void Parts(const std::string& label, int quantity) const {
        Write("job.prt", "[PART1]\nLABEL=" + label + "\nTYPE=Glass\nLENGTH=700\nWIDTH=700\nQTY=" +
                             std::to_string(quantity) + "\n");
    }
    RunResult RunJob(const std::string& shell = "") const {
        return Run("-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -hide:yes "
                   "-report:out/job -dxf:out/job -gcode:out/job -ex_sheet:out/sheets.txt "
                   "-ex_part:out/parts.txt",
                   "", shell);
    }
    // Every file in the output folder (hidden ones too) with its bytes.
    std::map<std::string, std::string> Outputs() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder_ / "out")) {
            if (entry.is_regular_file()) {
                files[entry.path().filename().string()] = ReadFile(entry.path());
            }
        }
        return files;
    }
    // The first run, of part "P1"; the next one cuts "Q1" instead, so a file of each run tells
    // which run wrote it.
    void FirstRun() {
        const RunResult first = RunJob();
        ASSERT_EQ(first.status, 0) << first.err;
        ASSERT_EQ(first.Layouts().size(), 3u) << first.out;
        earlier_ = Outputs();
        ASSERT_EQ(earlier_.size(), 12u);
        Parts("Q1", 3);
    }
    void ExpectTheEarlierRun(const RunResult& run, const std::string& reason) const {
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("no output of this run was written"), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("wrote "), std::string::npos) << run.out;
        const auto now = Outputs();
        for (const auto& [name, bytes] : earlier_) {
            ASSERT_EQ(now.count(name), 1u) << name;
            EXPECT_EQ(now.at(name), bytes) << name;
        }
        for (const auto& [name, bytes] : now) {
            EXPECT_TRUE(earlier_.count(name) == 1 || name == "filler") << name;
        }
    }

    bool mounted_ = false;
    std::map<std::string, std::string> earlier_;
};

TEST_F(RunOutputsTest, AFullDiskAtTheThirdDrawingLeavesThePreviousRun) {
    if (::geteuid() != 0 ||
        ::mount("tmpfs", (folder_ / "out").c_str(), "tmpfs", 0, "size=256k") != 0) {
        GTEST_SKIP() << "a full disk is made with a small tmpfs, which needs root and mount";
    }
    mounted_ = true;
    FirstRun();
    // Room for the report's four files and two drawings, each a page of the tmpfs.
    struct statvfs disk {};
    ASSERT_EQ(::statvfs((folder_ / "out").c_str(), &disk), 0);
    const uint64_t page = disk.f_bsize;
    const uint64_t free_bytes = disk.f_bavail * disk.f_bsize;
    ASSERT_GT(free_bytes, 6 * page);
    Write("out/filler", std::string(free_bytes - 6 * page, 'x'));
    const RunResult run = RunJob();
    ExpectTheEarlierRun(run, "No space left on device");
    EXPECT_NE(run.err.find("job_3.dxf"), std::string::npos) << run.err;
}

TEST_F(RunOutputsTest, AFileTooLargeToWriteLeavesThePreviousRun) {
    // Works without root: files are limited to 2048 bytes, less than a drawing, more than the
    // report's files, so the run fails once the report is written.
    FirstRun();
    const RunResult run = RunJob("trap '' XFSZ && ulimit -f 4 && ");
    ExpectTheEarlierRun(run, "File too large");
    EXPECT_NE(run.err.find("job_1.dxf"), std::string::npos) << run.err;
}

TEST_F(RunOutputsTest, AFolderInTheWayOfTheLastFileLeavesThePreviousRun) {
    FirstRun();
    fs::remove(folder_ / "out" / "parts.txt");
    fs::create_directory(folder_ / "out" / "parts.txt");
    earlier_.erase("parts.txt");
    const RunResult run = RunJob();
    ExpectTheEarlierRun(run, "parts.txt");
    EXPECT_TRUE(fs::is_directory(folder_ / "out" / "parts.txt"));
}

TEST_F(RunOutputsTest, FewerLayoutsTakeTheDrawingsAndProgramsOfTheOthersAway) {
    FirstRun();
    // Files a run of this base does not write in that order stay.
    Write("out/job_5.dxf", "a drawing of the user's");
    Write("out/job_CNC_2.dxf", "from the window's export");
    Parts("Q1", 1);
    const RunResult run = RunJob();
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.Layouts().size(), 1u) << run.out;
    const auto now = Outputs();
    for (const char* gone : {"job_2.dxf", "job_3.dxf", "job_2.gnc", "job_3.gnc"}) {
        EXPECT_EQ(now.count(gone), 0u) << gone;
    }
    for (const char* kept : {"job_1.dxf", "job_1.gnc", "job_5.dxf", "job_CNC_2.dxf", "job"}) {
        EXPECT_EQ(now.count(kept), 1u) << kept;
    }
    EXPECT_NE(now.at("job_LABEL.csv").find("Q1"), std::string::npos);
    EXPECT_EQ(now.at("job_LABEL.csv").find("P1"), std::string::npos);
    int sheets = 0;
    EXPECT_EQ(DxfLabels(folder_ / "out" / "job_1.dxf", sheets),
              (std::map<std::string, int>{{"Q1", 1}}));
    EXPECT_EQ(now.size(), 10u); // no temporary file is left
}

TEST_F(BatchRunTest, WithoutParametersItPrintsItsUsageAndTouchesNothing) {
    const RunResult run = Run("");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: kerfline"), std::string::npos) << run.out;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / "bin")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"kerfline"}));
}

// When the sheets in stock run out, the job still cuts every part and says how many sheets to
// buy: with three sheets of 4 mm glass where four are needed, both glass types are cut and the
// report shows the fourth sheet as a shortfall.
TEST_F(BatchRunTest, ShortStockIsCutCompletelyAndTheSheetsToBuyReported) {
    CopySamples();
    std::string sheets = ReadFile(folder_ / "glass.sht");
    const size_t quantity = sheets.find("QTY=10");
    ASSERT_NE(quantity, std::string::npos);
    sheets.replace(quantity, 6, "QTY=3");
    Write("glass.sht", sheets);
    const RunResult run = Run("-sht:glass.sht -prt:glass.prt -option:glass.opt -auto:yes "
                              "-hide:yes -report:out/glass -dxf:out/glass");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("------>"), std::string::npos) << run.out;
    const std::vector<Layout> layouts = run.Layouts();
    int glass4 = 0;
    for (const Layout& layout : layouts) {
        glass4 += layout.type == "Glass 4mm" ? layout.repetitions : 0;
    }
    EXPECT_GT(glass4, 3);
    ExpectEverySamplePartCut(CutPieces(layouts, "out/glass"));
    // The raw panel table: quantity 3, used, surplus negative.
    const std::regex row(
        R"(Float4-3210\s+Glass 4mm\s+3210\s+2250\s+\d+\s+38\s+3\s+(\d+)\s+(-?\d+)\s)");
    std::smatch match;
    const std::string report = ReadFile(folder_ / "out" / "glass");
    ASSERT_TRUE(std::regex_search(report, match, row)) << report;
    EXPECT_EQ(std::stoi(match[1]), glass4);
    EXPECT_EQ(std::stoi(match[2]), 3 - glass4);
}

} // namespace

namespace {

// Sixteen pieces cut from two 1000 x 600 sheets by edge-to-edge cuts (4 mm kerf included):
// two sheets hold them exactly, the selection alone needs three.
void WriteTwoSheetDissection(
    const std::function<void(const std::string&, const std::string&)>& write) {
    const int sizes[][2] = {{400, 250}, {150, 150}, {100, 600}, {350, 350}, {150, 150}, {150, 400},
                            {150, 100}, {850, 450}, {650, 150}, {400, 200}, {150, 200}, {350, 250},
                            {100, 150}, {100, 150}, {400, 150}, {150, 200}};
    std::string parts;
    for (int i = 0; i < 16; ++i) {
        parts += "[PART" + std::to_string(i + 1) + "]\nLABEL=P" + std::to_string(i) +
                 "\nTYPE=Glass\nLENGTH=" + std::to_string(sizes[i][0] - 4) +
                 "\nWIDTH=" + std::to_string(sizes[i][1] - 4) + "\nQTY=1\nROTATE=N\n";
    }
    write("job.prt", parts);
    write("job.sht", "[SHEET1]\nLABEL=S1\nTYPE=Glass\nLENGTH=996\nWIDTH=596\nQTY=50\nCOST=10\n");
}

} // namespace

TEST_F(BatchRunTest, TheSearchForFewerSheetsIsSwitchedOnByTheOptionFile) {
    WriteTwoSheetDissection(
        [this](const std::string& name, const std::string& text) { Write(name, text); });
    auto sheets = [](const std::vector<Layout>& layouts) {
        int count = 0;
        for (const Layout& layout : layouts) {
            count += layout.repetitions;
        }
        return count;
    };
    const std::string switches = "-sht:job.sht -prt:job.prt -option:job.opt -auto:yes -hide:yes";
    Write("job.opt", kOptions);
    const RunResult selected = Run(switches);
    ASSERT_EQ(selected.status, 0) << selected.err;
    ASSERT_EQ(sheets(selected.Layouts()), 3) << selected.out;

    Write("job.opt", kOptions + "IMPROVE_RESULT=1\nIMPROVE_SECONDS=20\n");
    const RunResult improved = Run(switches + " -dxf:out/job");
    ASSERT_EQ(improved.status, 0) << improved.err;
    EXPECT_EQ(improved.err, "");
    const std::vector<Layout> layouts = improved.Layouts();
    EXPECT_EQ(sheets(layouts), 2) << improved.out;
    // An independent reader finds every part once in the drawings.
    const std::map<std::string, int> cut = CutPieces(layouts, "out/job");
    for (int i = 0; i < 16; ++i) {
        const auto found = cut.find("P" + std::to_string(i));
        EXPECT_TRUE(found != cut.end() && found->second == 1) << "P" << i;
    }
    EXPECT_EQ(cut.size(), 16u);
}
