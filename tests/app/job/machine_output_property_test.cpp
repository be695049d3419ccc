// Random jobs through the whole program (lists, settings, optimizer, offcuts, cut lines, G-code):
// every program is run on the tests' own G-code machine and judged against the pieces it cuts.
// KERFLINE_PROPERTY_JOBS sets the number of jobs (default 36), KERFLINE_PROPERTY_SEED the first
// job's seed (default 1), so that a failing job can be run alone (KERFLINE_PROPERTY_DUMP prints its
// pieces and programs); bench/output/run_cut_property.sh runs a larger number.

#include "app/application.h"
#include "app/job/runner.h"
#include "app/printing/title.h"
#include "app/profiles/profile_list.h"
#include "app/settings/edge_types.h"
#include "app/settings/material_types.h"
#include "core/captions.h"
#include "core/profile_register.h"
#include "engine/guillotine.h"
#include "files/lists/columns.h"
#include "files/reports/batch.h"
#include "geometry/standard_profiles.h"
#include "output/cut_lines/layout_cut_lines.h"
#include "output/cut_lines/merge_line.h"
#include "output/dxf/layout_dxf.h"
#include "output/gcode/gcode.h"
#include "output/output_settings.h"
#include "tests/app/app_test_support.h"
#include "tests/app/job/machine_output_checks.h"
#include "tests/support/scratch_folder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <regex>
#include <sstream>

namespace kerfline {
namespace {

namespace fs = std::filesystem;
using test::Box;
using test::CutElement;
using test::MachineMove;
using test::MachinePoint;
using test::MoveKind;
using test::PieceShape;

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

// How a random job came out, for the failure messages and the generator's own coverage.
struct JobTraits {
    unsigned seed = 0;
    bool inch = false;
    bool guillotine = false;
    bool z_axis = false;
    double blade = 0;
    double trim_x = 0;
    double trim_y = 0;
    int circles = 0;
    int ovals = 0;
    int profiles = 0;
    int banded = 0;
    std::string text;
};

class RandomJob {
public:
    explicit RandomJob(unsigned seed) : random_(seed) { traits.seed = seed; }

    JobTraits traits;

    // Fills the lists and the Settings of `app` (and the program's edge types and profiles).
    void Build(Application& app) {
        SettingsControls& c = app.controls;
        traits.inch = Chance(0.25);
        const double unit = traits.inch ? 1.0 / 25.4 : 1.0; // sizes are drawn in mm
        traits.guillotine = Chance(0.5);
        c.RadioGroupCutMode = traits.guillotine ? 1 : 0;
        c.EditMeasure = traits.inch ? "inch" : "mm";
        c.TrackBarOptimizeSpeed = 0;
        // Blades 0 to 5 mm; inch jobs in eighths.
        if (Chance(0.2)) {
            traits.blade = 0;
            c.EditBladeWidth = "0";
        } else if (traits.inch) {
            const int sixteenths = Int(1, 3);
            traits.blade = sixteenths / 16.0;
            c.EditBladeWidth = std::to_string(sixteenths) + "/16";
        } else {
            traits.blade = Int(5, 50) / 10.0;
            c.EditBladeWidth = Text(traits.blade);
        }
        const auto trim = [&](double& value, std::string& edit) {
            value = Chance(0.3) ? 0 : (traits.inch ? Int(1, 8) / 8.0 : Int(1, 25));
            edit = Text(value);
        };
        trim(traits.trim_x, c.EditWidthEdge);
        trim(traits.trim_y, c.EditLengthEdge);
        if (Chance(0.3)) {
            c.EditScrapLen1 = Text(std::round(Int(50, 300) * unit));
            c.EditScrapLen2 = Text(std::round(Int(20, 200) * unit));
        }
        c.EditDepartableSize = Chance(0.15) ? Text(std::round(Int(10, 40) * unit)) : "0";
        c.CheckBoxZAxis = traits.z_axis = Chance(0.6);
        c.EditDrillDepth = Chance(0.5) ? "-0.02" : "-1.5";
        c.EditSafetyHeigth = Chance(0.5) ? "0.02" : "5";
        c.EditGCodeCommentSignal = Chance(0.5) ? "!" : ";";
        c.ShowOffcuts = Chance(0.5);
        c.ShowLabel = true;
        c.CheckBoxCostOptimize = false;

        // An edge type with grinding allowances and bands.
        PartEdges().RemoveAll();
        PartEdges().AddEdgeType("E1", "2", "2", "1", "1", "1", "0", "1", "0");

        const double sheet_x = std::round(Int(900, 3210) * unit);
        const double sheet_y = std::round(Int(700, 2250) * unit);
        test::SetRow(app.lists.StringGridSheets, 1,
                     {"S1", "Glass", Text(sheet_x), Text(sheet_y), "20", "10", "0", "stock"});
        const double room =
            std::min(sheet_x - 2 * traits.trim_x, sheet_y - 2 * traits.trim_y) - 5 * traits.blade;
        int row = 1;
        const int kinds = Int(2, 6);
        double last_length = 0;
        double last_width = 0;
        for (int k = 0; k < kinds; ++k) {
            double length = std::min(room, std::round(Int(60, 900) * unit));
            double width = std::min(room, std::round(Int(40, 700) * unit));
            // Now and then a near twin of the last part: edges a millimetre or two apart, which
            // must stay two cuts.
            if (k > 0 && Chance(0.4)) {
                length = std::max(1.0, last_length - (traits.inch ? 1.0 / 16 : Int(1, 4)));
                width = last_width;
            }
            last_length = length;
            last_width = width;
            const bool edged = !traits.inch && Chance(0.25);
            traits.banded += edged ? 1 : 0;
            test::SetRow(app.lists.StringGridParts, row++,
                         {Label(k), "Glass", Size(length), Size(width), Chance(0.7) ? "R" : "N",
                          std::to_string(Int(1, 6)), "", "R", edged ? "E1" : "",
                          Chance(0.2) ? "note, with a comma" : ""});
        }
        if (Chance(0.5)) {
            const double d = std::min(room, std::round(Int(60, 700) * unit));
            test::SetRow(app.lists.StringGridParts, row++,
                         {"Disc", "Glass", Size(d), Size(d), "R", std::to_string(Int(1, 4)), "",
                          "C", "", ""});
            ++traits.circles;
        }
        if (Chance(0.5)) {
            // Ovals up to 1:16.
            const double ratio = 1.2 + (Int(0, 1000) / 1000.0) * 14.8;
            const double tall = std::min(room, std::round(Int(200, 1200) * unit));
            const double narrow = std::max(std::round(20 * unit) + 1, std::round(tall / ratio));
            test::SetRow(app.lists.StringGridParts, row++,
                         {"Oval", "Glass", Size(narrow), Size(tall), Chance(0.5) ? "R" : "N",
                          std::to_string(Int(1, 3)), "", "C", "", ""});
            ++traits.ovals;
        }
        ProfileList& profiles = app.lists.Profiles;
        const int shapes = Chance(0.5) ? Int(1, 2) : 0;
        for (int k = 0; k < shapes; ++k) {
            std::string shape;
            ProfileParameters para;
            RandomShape(unit, room, shape, para);
            const int quantity = Int(1, 4);
            if (AddStandardProfilePart(profiles.parts, "Prof" + std::to_string(k), "", shape, para,
                                       quantity, quantity, "Glass", Chance(0.6)) == "") {
                ++traits.profiles;
                traits.text += " " + shape + "(" + para[0] + "," + para[1] + "," + para[2] + ")";
            }
        }
        profiles.ShowAnyShapeList();
        std::ostringstream text;
        text << "job seed " << traits.seed << (traits.inch ? " inch" : " mm")
             << (traits.guillotine ? " guillotine" : " nested") << " blade " << traits.blade
             << " trims " << traits.trim_x << "/" << traits.trim_y << " sheet " << sheet_x << "x"
             << sheet_y << (traits.z_axis ? " Z" : "") << traits.text;
        traits.text = text.str();
    }

private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    static std::string Text(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", value);
        std::string s = text;
        while (s.back() == '0') {
            s.pop_back();
        }
        if (s.back() == '.') {
            s.pop_back();
        }
        return s;
    }
    // Inch sizes now and then as mixed fractions.
    std::string Size(double value) {
        if (traits.inch && Chance(0.5) && value > 2) {
            const int whole = static_cast<int>(value) - 1;
            return std::to_string(whole) + " " + std::to_string(Int(1, 7)) + "/8";
        }
        return Text(value);
    }
    // Labels as shops type them, commas, quotes and umlauts included.
    std::string Label(int k) {
        static const char* const kNames[] = {"P", "TÜR", "PIC,A3", "Pane \"7\"", "Shelf"};
        return std::string(kNames[Int(0, 4)]) + std::to_string(k);
    }
    void RandomShape(double unit, double room, std::string& shape, ProfileParameters& para) {
        const auto size = [&](int low, int high) {
            return Text(std::max(1.0, std::round(std::min(room / 2, Int(low, high) * unit))));
        };
        switch (Int(0, 8)) {
        case 0: {
            shape = "Triangle1";
            const int a = Int(150, 500), b = Int(150, 500);
            const int c = Int(std::abs(a - b) + 20, a + b - 20);
            para = {size(a, a), size(b, b), size(c, c)};
            break;
        }
        case 1:
            shape = "Triangle2";
            para = {size(100, 500), size(100, 500)};
            break;
        case 2:
            shape = "Trapezium1";
            para = {size(200, 600), size(50, 600), size(0, 200), size(100, 400)};
            break;
        case 3:
            shape = "Trapezium2";
            para = {size(200, 600), size(50, 600), size(100, 400)};
            break;
        case 4:
            shape = "Trapezium3";
            para = {size(200, 500), size(0, 200), size(100, 300)};
            break;
        case 5: {
            shape = "Disc1";
            const int h = Int(50, 200);
            para = {size(2 * h + Int(0, 300), 2 * h + 300), size(h, h)};
            break;
        }
        case 6: {
            shape = "Disc2";
            const int h = Int(100, 300);
            para = {size(60, 2 * h - 20), size(h, h)};
            break;
        }
        case 7:
            shape = "Disc3";
            para = {size(100, 350), std::to_string(Int(20, 340))};
            break;
        default:
            shape = "Disc4";
            para = {size(40, 200), std::to_string(Int(10, 180)), size(40, 150)};
            break;
        }
    }

    std::mt19937 random_;
};

// The pieces of a layout as the shop must get them, in the machine frame (Y up, the full sheet
// from (0, 0)); kerf strips (waste) are left out.
std::vector<PieceShape> LayoutPieces(const TPacket& layout, const JobOptions& options, double H,
                                     double tolerance, double spacing, double half) {
    std::vector<PieceShape> pieces;
    for (const T2DStock& piece : layout.used_parts) {
        if (IsZeroOffcut(piece)) {
            continue;
        }
        const double left = (options.WIDTH_EDGE + piece.p_offset.x) / 1000.0;
        const double top = H - (options.LENGTH_EDGE + piece.p_offset.y) / 1000.0;
        const double w = piece.real_cx() / 1000.0;
        const double h = piece.real_cy() / 1000.0;
        std::vector<MachinePoint> points;
        if (piece.p_shape == shRect) {
            points = {{left, top - h}, {left + w, top - h}, {left + w, top}, {left, top}};
        } else if (piece.p_shape == shCirc) {
            const int n = 8192;
            for (int i = 0; i < n; ++i) {
                const double t = 2 * std::numbers::pi * i / n;
                points.push_back(
                    {left + w / 2 + w / 2 * std::cos(t), top - h / 2 + h / 2 * std::sin(t)});
            }
        } else {
            const TTrapezium* profile = ProfileRegister().GetTrapezium(piece.p_lab);
            if (profile == nullptr) {
                continue;
            }
            // The outline's segments chained end to end (they may run either way).
            const TExtPolyline& outline = profile->GetCutProfile(piece.p_profile_rm);
            std::vector<std::vector<MachinePoint>> runs;
            for (const TExtPoint& s : outline) {
                std::vector<MachinePoint> run;
                if (s.linetype == ltLine) {
                    run = {{s.LineOffset1.x / 1000.0, s.LineOffset1.y / 1000.0},
                           {s.LineOffset2.x / 1000.0, s.LineOffset2.y / 1000.0}};
                } else {
                    double sweep = s.conterclockwise ? s.Angle2 - s.Angle1 : s.Angle1 - s.Angle2;
                    sweep = std::fmod(sweep, 2 * std::numbers::pi);
                    if (sweep <= 1e-12) {
                        sweep += 2 * std::numbers::pi;
                    }
                    run = test::ArcPoints({s.CirPoint.x / 1000.0, s.CirPoint.y / 1000.0},
                                          s.Radius / 1000.0, s.Angle1,
                                          s.conterclockwise ? sweep : -sweep);
                }
                runs.push_back(std::move(run));
            }
            std::vector<bool> used(runs.size(), false);
            std::vector<MachinePoint> chain = runs[0];
            used[0] = true;
            for (size_t step = 1; step < runs.size(); ++step) {
                size_t best = runs.size();
                bool reversed = false;
                double nearest = 0.01;
                for (size_t k = 0; k < runs.size(); ++k) {
                    if (used[k]) {
                        continue;
                    }
                    const double to_front = test::Length(runs[k].front() - chain.back());
                    const double to_back = test::Length(runs[k].back() - chain.back());
                    if (std::min(to_front, to_back) < nearest) {
                        nearest = std::min(to_front, to_back);
                        best = k;
                        reversed = to_back < to_front;
                    }
                }
                if (best == runs.size()) {
                    break;
                }
                used[best] = true;
                std::vector<MachinePoint> next = runs[best];
                if (reversed) {
                    std::reverse(next.begin(), next.end());
                }
                chain.insert(chain.end(), next.begin() + 1, next.end());
            }
            for (const MachinePoint p : chain) {
                points.push_back({left + p.x, top - p.y});
            }
        }
        pieces.push_back(test::MakePiece(piece.p_lab, std::move(points), tolerance, spacing, half));
    }
    return pieces;
}

// Jobs the search for fewer sheets changed, and sheets it saved.
struct Saving {
    int jobs = 0;
    int sheets = 0;
};

int Sheets(const TSchemes& result) {
    int sheets = 0;
    for (const TPacket& layout : result) {
        sheets += layout.p_number;
    }
    return sheets;
}

class MachineOutputProperty : public ::testing::Test {
protected:
    void CutRandomJobs(int jobs, int first_seed, bool improve, Saving& saving);

    ~MachineOutputProperty() override {
        MaterialTypes() = MaterialTypeLists{};
        PartEdges().RemoveAll();
        ProfileRegister().RemoveAll();
        Captions().Clear();
        ProcessJobOptions() = JobOptions{};
        ResetPrintTitle();
    }

    // Every fault of one layout's program, each a line.
    std::vector<std::string> CheckLayout(const TSchemes& result, int index,
                                         const SettingsControls& controls,
                                         const JobTraits& traits) {
        std::vector<std::string> faults;
        const JobOptions& options = CurrentJobOptions();
        const TPacket& layout = result[index];
        const OutputSettings settings = OutputSettingsFrom(controls, PrintTitle());
        TMergeLine engine;
        const OutputContext context{result, engine, settings, {"d", "t"}};
        const std::string& signal = settings.comment_signal;
        const std::vector<std::string> program =
            BuildLayoutGCode(context, settings.drill_depth, settings.safety_height, index, signal);
        const test::MachineRun run = test::RunProgram(program, signal);
        if (std::getenv("KERFLINE_PROPERTY_DUMP") != nullptr) {
            for (const T2DStock& piece : layout.used_parts) {
                std::printf("piece %s at %d,%d stored %dx%d shape %d variant %d\n",
                            piece.p_lab.c_str(), piece.p_offset.x, piece.p_offset.y, piece.p_cx,
                            piece.p_cy, static_cast<int>(piece.p_shape), piece.p_profile_rm);
            }
            for (size_t i = 0; i < program.size(); ++i) {
                std::printf("%zu: %s\n", i + 1, program[i].c_str());
            }
        }
        for (const std::string& error : run.errors) {
            faults.push_back("the machine: " + error);
        }

        const double W = FullSheetWidth(layout) / 1000.0;
        const double H = FullSheetHeight(layout) / 1000.0;
        const double half = options.BLADE_WIDTH / 2000.0;
        constexpr double kTolerance = 0.003;
        const double spacing = std::max(W, H) / 1500;
        const double depth = std::atof(settings.drill_depth.c_str());
        const double height = std::atof(settings.safety_height.c_str());

        // The tool's height, and where it goes.
        std::vector<CutElement> cuts;
        int plunges = 0;
        int runs = 0;
        bool cutting = false;
        for (const MachineMove& move : run.moves) {
            const std::string at = "line " + std::to_string(move.line) + ": ";
            if (move.z_only) {
                plunges += move.z == depth && move.z < move.z_from ? 1 : 0;
                cutting = false;
                continue;
            }
            for (const MachinePoint p : {move.from, move.to}) {
                if (p.x < -1e-9 || p.x > W + 1e-9 || p.y < -1e-9 || p.y > H + 1e-9) {
                    faults.push_back(at + "moves off the sheet");
                }
            }
            if (settings.z_axis) {
                if (move.kind == MoveKind::mkRapid && !(move.z == height)) {
                    faults.push_back(at + "a rapid move with the tool not at the safety height");
                }
                if (move.Cuts() && !(move.z == depth)) {
                    faults.push_back(at + "a cut with the tool not at the drill depth");
                }
            } else if (!std::isnan(move.z)) {
                faults.push_back(at + "a Z move although the Z axis is off");
            }
            if (!move.Cuts()) {
                cutting = false;
                continue;
            }
            CutElement cut = test::CutOf(move);
            // A straight move that follows another without a lift is a chord of a curved path.
            if (cutting && !cut.arc) {
                cut.chord = true;
                if (!cuts.empty() && !cuts.back().arc) {
                    cuts.back().chord = true;
                }
            }
            runs += cutting ? 0 : 1;
            cutting = true;
            if (cut.arc && (cut.box.x0 < -kTolerance || cut.box.x1 > W + kTolerance ||
                            cut.box.y0 < -kTolerance || cut.box.y1 > H + kTolerance)) {
                faults.push_back(at + "an arc reaches off the sheet");
            }
            cuts.push_back(cut);
        }
        // The header counts the cuts the program holds.
        std::smatch found;
        const std::regex count("cut sequence: +([0-9]+) ");
        int header = -1;
        for (const std::string& line : program) {
            if (std::regex_search(line, found, count)) {
                header = std::stoi(found[1]);
                break;
            }
        }
        const int held = settings.z_axis ? plunges : runs;
        if (header != held) {
            faults.push_back("the header counts " + std::to_string(header) +
                             " cuts, the program holds " + std::to_string(held));
        }
        // No stretch is cut twice.
        for (size_t i = 0; i < cuts.size(); ++i) {
            for (size_t j = i + 1; j < cuts.size(); ++j) {
                if (test::CutTwice(cuts[i], cuts[j], kTolerance, 0.0009)) {
                    faults.push_back("lines " + std::to_string(cuts[i].line) + " and " +
                                     std::to_string(cuts[j].line) + " cut the same stretch");
                }
            }
        }
        // No kerf reaches into a piece, and every edge of a piece away from the sheet's border
        // lies in some kerf.
        const std::vector<PieceShape> pieces =
            LayoutPieces(layout, options, H, kTolerance, spacing, half);
        for (const CutElement& cut : cuts) {
            for (const PieceShape& piece : pieces) {
                if (cut.box.Meets(piece.outline.Bounds(), half) &&
                    test::KerfEnters(cut, piece, half, kTolerance)) {
                    faults.push_back("the kerf of line " + std::to_string(cut.line) +
                                     " reaches into " + piece.label);
                }
            }
        }
        const test::CutGrid grid(cuts, half + kTolerance, std::max(1.0, std::max(W, H) / 64));
        const double border = half + 0.1;
        for (const PieceShape& piece : pieces) {
            int uncut = 0;
            MachinePoint first;
            for (const MachinePoint p : piece.samples) {
                if (p.x < border || p.x > W - border || p.y < border || p.y > H - border ||
                    !piece.BladeReaches(p)) {
                    continue;
                }
                if (!grid.Any(p, [&](const CutElement& cut) {
                        return test::InKerf(p, cut, half, kTolerance);
                    })) {
                    first = uncut == 0 ? p : first;
                    ++uncut;
                }
            }
            if (uncut > 0) {
                faults.push_back(piece.label + " is not cut at " + std::to_string(uncut) +
                                 " points, the first (" + std::to_string(first.x) + ", " +
                                 std::to_string(first.y) + ")");
            }
        }
        // In guillotine mode the layout with its offcuts can be cut by guillotine cuts.
        if (traits.guillotine && !TGuillotine().bCanGuillotine(layout)) {
            faults.push_back("the layout with its offcuts cannot be guillotine cut");
        }
        return faults;
    }

    test::ScratchFolder folder_;
    test::RecordingUi ui_;
    JobEvents events_;
};

// Runs `jobs` random jobs from `first_seed` and judges every program they make. With `improve`,
// each job runs first as selected, then with the search for fewer sheets switched on (a short
// budget), and the programs of its layouts are the ones judged.
void MachineOutputProperty::CutRandomJobs(int jobs, int first_seed, bool improve, Saving& saving) {
    std::vector<std::string> faults;
    JobTraits seen;
    int layouts = 0;
    int cut_jobs = 0;
    for (int k = 0; k < jobs && faults.size() < 40; ++k) {
        ProfileRegister().RemoveAll();
        const fs::path job_folder = folder_ / ("job" + std::to_string(k));
        fs::create_directories(job_folder);
        Application app(ui_, job_folder);
        RandomJob job(static_cast<unsigned>(first_seed + k));
        job.Build(app);
        JobRunner runner(app, events_);
        int selected_sheets = 0;
        if (improve) {
            runner.StartOptimizeClick(JobStartFlags{false, true});
            selected_sheets = runner.HasResult() ? Sheets(runner.Result()) : 0;
            app.controls.CheckBoxImproveResult = true;
            app.controls.SpinEditImproveSeconds = 1;
        }
        runner.StartOptimizeClick(JobStartFlags{false, true});
        if (!runner.HasResult()) {
            if (std::getenv("KERFLINE_PROPERTY_DUMP") != nullptr) {
                for (const JobList* list :
                     {&app.lists.StringGridSheets, &app.lists.StringGridParts}) {
                    for (int r = 1; r < list->cells.RowCount(); ++r) {
                        std::string row;
                        for (int c = 0; c < list->cells.ColCount(); ++c) {
                            row += list->cells.Cell(r, c) + "|";
                        }
                        std::printf("%s\n", row.c_str());
                    }
                }
            }
            // A job the optimizer cannot solve has no program to judge; it is reported, and
            // must stay rare.
            std::printf("%s: no result: %s\n", job.traits.text.c_str(),
                        runner.JobErrorText().c_str());
            app.lists.Profiles.parts.RemoveAll();
            continue;
        }
        ++cut_jobs;
        if (improve && selected_sheets > 0) {
            const int sheets = Sheets(runner.Result());
            EXPECT_LE(sheets, selected_sheets) << job.traits.text;
            saving.jobs += sheets < selected_sheets ? 1 : 0;
            saving.sheets += selected_sheets - sheets;
        }
        const JobTraits& t = job.traits;
        seen.inch |= t.inch;
        seen.guillotine |= t.guillotine;
        seen.circles += t.circles;
        seen.ovals += t.ovals;
        seen.profiles += t.profiles;
        seen.banded += t.banded;
        seen.blade = std::max(seen.blade, t.blade);
        for (int i = 0; i < runner.Result().Count(); ++i) {
            ++layouts;
            for (const std::string& fault : CheckLayout(runner.Result(), i, app.controls, t)) {
                faults.push_back(t.text + ", layout " + std::to_string(i + 1) + ": " + fault);
            }
        }
        app.lists.Profiles.parts.RemoveAll();
    }
    std::string listed;
    for (size_t i = 0; i < std::min<size_t>(faults.size(), 40); ++i) {
        listed += "\n  " + faults[i];
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults" << listed;
    // The jobs drawn cover what the program must cope with.
    EXPECT_GE(cut_jobs, jobs * 9 / 10);
    if (jobs >= 30) {
        EXPECT_TRUE(seen.inch);
        EXPECT_TRUE(seen.guillotine);
        EXPECT_GT(seen.circles, 0);
        EXPECT_GT(seen.ovals, 0);
        EXPECT_GT(seen.profiles, 0);
        EXPECT_GT(seen.banded, 0);
        EXPECT_GE(seen.blade, 4.0);
    }
    std::printf("%d jobs, %d layouts checked\n", cut_jobs, layouts);
}

TEST_F(MachineOutputProperty, RandomJobsAreCutCleanly) {
    Saving saving;
    CutRandomJobs(EnvInt("KERFLINE_PROPERTY_JOBS", 36), EnvInt("KERFLINE_PROPERTY_SEED", 1), false,
                  saving);
}

TEST_F(MachineOutputProperty, RandomJobsImprovedByTheSearchForFewerSheetsAreCutCleanly) {
    Saving saving;
    CutRandomJobs(EnvInt("KERFLINE_PROPERTY_JOBS", 36), EnvInt("KERFLINE_PROPERTY_SEED", 1), true,
                  saving);
    // The search's own layouts were among those judged.
    EXPECT_GT(saving.jobs, 0);
    std::printf("the search saved %d sheets in %d jobs\n", saving.sheets, saving.jobs);
}

} // namespace
} // namespace kerfline
