#include "app/job/batch_mode.h"

#include "app/application.h"
#include "app/job/runner.h"
#include "app/labels/batch_labels.h"
#include "app/printing/batch_printing.h"
#include "app/printing/title.h"
#include "app/racks/update_all.h"
#include "app/reports/report_page.h"
#include "app/settings/settings_files.h"
#include "core/captions.h"
#include "core/measure.h"
#include "core/number_text.h"
#include "files/lists/comma_text.h"
#include "files/lists/list_files.h"
#include "files/lists/profile_list_file.h"
#include "files/output_set.h"
#include "files/reports/batch.h"
#include "output/cut_lines/merge_line.h"
#include "output/dxf/layout_dxf.h"
#include "output/gcode/gcode.h"
#include "output/output_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <ostream>

namespace kerfline {

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxParams = 100;

constexpr const char* kNothingWritten =
    "no output of this run was written; files of an earlier run are as they were";
constexpr size_t kMaxValue = 255;

constexpr std::array<std::string_view, 18> kSwitches = {
    "-sheet:",      "-part:",   "-sht:",    "-prt:",      "-apt:",     "-option:",
    "-measure:",    "-auto:",   "-update:", "-ex_sheet:", "-ex_part:", "-hide:",
    "-departsize:", "-report:", "-dxf:",    "-gcode:",    "-print:",   "-labels:",
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// The parameters batch mode looks at: up to the first empty one, at most 100.
std::span<const std::string> Looked(std::span<const std::string> params) {
    const auto end = std::find_if(params.begin(), params.end(),
                                  [](const std::string& param) { return param.empty(); });
    const size_t count = std::min<size_t>(static_cast<size_t>(end - params.begin()), kMaxParams);
    return params.first(count);
}

std::string CantRead(const std::string& name, const std::string& reason) {
    return "[" + reason + "]" +
           Captions().Text("MSG_CANT_READ_IMPORT_TXT_FILE", "Can not read file") + " \"" + name +
           "\"";
}

// Why a file cannot be read; empty when it can.
std::string UnreadableReason(const std::string& name) {
    std::error_code error;
    if (!fs::exists(name, error)) {
        return "No such file";
    }
    if (fs::is_directory(name, error)) {
        return "Is a directory";
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        return "Permission denied";
    }
    return {};
}

// The folder of an output base name is made when missing; false (with the reason) when it cannot
// be. The folders made are added to `made`, deepest last.
bool MakeOutputFolder(const std::string& base, std::string& reason, std::vector<fs::path>& made) {
    const fs::path folder = fs::path(base).parent_path();
    if (folder.empty()) {
        return true;
    }
    std::vector<fs::path> missing;
    std::error_code error;
    for (fs::path up = folder; !up.empty() && !fs::exists(up, error); up = up.parent_path()) {
        missing.insert(missing.begin(), up);
    }
    fs::create_directories(folder, error);
    if (error) {
        reason = "[" + error.message() + "]" + " \"" + folder.string() + "\"";
        return false;
    }
    made.insert(made.end(), missing.begin(), missing.end());
    return true;
}

// "-labels:printer" in any letter case prints on the printer; any other value is a file name.
bool IsLabelsToPrinter(std::string_view value) {
    return value.size() == std::string_view(kLabelsToPrinter).size() &&
           StartsWithNoCase(value, kLabelsToPrinter);
}

// "-labels:" once the job has its result.
bool PrintBatchLabels(Application& app, TSchemes& result, const std::string& target,
                      LabelSheetPrinter* printer, std::ostream& out) {
    if (printer == nullptr) {
        app.ui().Warning("-labels: printing is not available here; no label was printed",
                         FocusRequest{});
        return false;
    }
    return PrintResultLabels(app, result, target, *printer, out);
}

// A run that wrote nothing leaves no folder of its own behind.
void RemoveEmptyFolders(const std::vector<fs::path>& made) {
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) {
        std::error_code ignored;
        fs::remove(*folder, ignored); // only an empty folder goes
    }
}

// The drawings or programs of the layouts a run with more layouts left under the same base name
// ("_4.dxf", "_5.dxf", … after the last one written): taken with the run, they would be cut as
// part of it.
void RemoveSurplusLayoutFiles(OutputSet& outputs, const std::string& base, int written,
                              const std::string& extension) {
    for (int index = written;; ++index) {
        const std::string name = LayoutFileName(base, index, extension);
        std::error_code error;
        if (!fs::is_regular_file(fs::symlink_status(name, error))) {
            return;
        }
        outputs.Remove(name);
    }
}

// Writes every output the switches ask for from the finished job (running "Update All" for
// "-update:") as one set, put in place only when every file is written. Returns the reason
// nothing was put in place, or an empty text with the names of the files in `written`.
std::string WriteRunOutputs(Application& app, const BatchSwitches& s, JobRunner& runner,
                            std::vector<std::string>& written) {
    OutputSet outputs;
    std::string error;
    auto write = [&](const std::string& name, std::string_view text) {
        error = outputs.Write(name, text);
        return error.empty();
    };
    const TSchemes& result = runner.Result();
    if (!s.report.empty()) {
        ReportPage page;
        RebuildReport(page, runner.Optimizer(), runner.JobNotes(), app.options, app.controls);
        for (const NamedText& file : BatchReportFiles(s.report, page.lines, result, app.options,
                                                      app.controls.ShowOffcuts)) {
            if (!write(file.name, file.text)) {
                return error;
            }
        }
    }
    // The layout blocks carry the print title as the window's exports do: the one last captured
    // by a print command ("PROJECT 1" until one runs), not the edit as it stands.
    const OutputSettings settings = OutputSettingsFrom(app.controls, PrintTitle());
    TMergeLine cut_lines;
    const OutputContext context{result, cut_lines, settings, CurrentLayoutStamp()};
    if (!s.dxf.empty()) {
        for (int i = 0; i < result.Count(); ++i) {
            if (!write(LayoutFileName(s.dxf, i, ".dxf"), BuildLayoutDXF(context, i).Text())) {
                return error;
            }
        }
        RemoveSurplusLayoutFiles(outputs, s.dxf, result.Count(), ".dxf");
    }
    if (!s.gcode.empty()) {
        for (int i = 0; i < result.Count(); ++i) {
            const std::vector<std::string> program = BuildLayoutGCode(
                context, settings.drill_depth, settings.safety_height, i, settings.comment_signal);
            if (!write(LayoutFileName(s.gcode, i, ".gnc"), JoinLinesCrLf(program))) {
                return error;
            }
        }
        RemoveSurplusLayoutFiles(outputs, s.gcode, result.Count(), ".gnc");
    }
    if (s.update) {
        app.controls.CheckBoxDisableOffcutsRack = true;
        app.controls.OffcutsRackDisabled = false;
        UpdateAll(runner.Optimizer(), app.lists, app.controls, app.options);
        if (!write(s.ex_sheet, ExportCommaText(app.lists.StringGridSheets.cells, true)) ||
            !write(s.ex_part, ExportCommaText(app.lists.StringGridParts.cells, true))) {
            return error;
        }
    }
    for (const fs::path& path : outputs.Paths()) {
        written.push_back(path.string());
    }
    return outputs.Commit();
}

// Utilization figures are percentages already.
std::string Percent(double rate) {
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, rate, std::chars_format::fixed, 1);
    return std::string(text, written.ec == std::errc() ? written.ptr : text) + "%";
}

// A list file named by a switch: false, with the reason shown, when it cannot be read.
bool CheckReadable(UserInterface& ui, const std::string& name) {
    if (const std::string reason = UnreadableReason(name); !reason.empty()) {
        ui.Warning(CantRead(name, reason), FocusRequest{});
        return false;
    }
    return true;
}

} // namespace

int ReportNotCut(const JobRunner& runner, UserInterface& ui) {
    for (const NotCutItem& item : runner.NotCut()) {
        ui.Warning(NotCutText(item), FocusRequest{});
    }
    return runner.NotCut().empty() ? kExitDone : kExitIncomplete;
}

bool SaveUpdatedRacks(Application& app, std::ostream& out) {
    for (ListKind kind : {ListKind::lkOffcutRack, ListKind::lkPartRack}) {
        if (kind == ListKind::lkPartRack && app.controls.PartsRackDisabled) {
            continue; // nothing was filed into it
        }
        const JobList& rack = app.lists.List(kind);
        if (rack.file_name.empty()) {
            const std::string name = kind == ListKind::lkOffcutRack ? "offcut" : "part";
            app.ui().Warning("-update: the " + name +
                                 " rack has no file to be saved to (its default file holds no "
                                 "rack); what was filed into it is not kept",
                             FocusRequest{});
            return false;
        }
        if (!app.lists.SaveList(kind)) {
            return false; // a write that fails warns itself
        }
        out << "wrote " << rack.file_name << '\n';
    }
    return true;
}

std::string GetParaValue(std::span<const std::string> params, std::string_view tag) {
    for (const std::string& param : Looked(params)) {
        if (StartsWithNoCase(param, tag)) {
            const std::string value = param.substr(tag.size()).substr(0, kMaxValue);
            return std::string(TrimBlanks(value));
        }
    }
    return {};
}

bool HasPara(std::span<const std::string> params, std::string_view tag) {
    const auto looked = Looked(params);
    return std::any_of(looked.begin(), looked.end(),
                       [&](const std::string& param) { return StartsWithNoCase(param, tag); });
}

bool IsYes(std::string_view value) {
    return value.size() == 3 && StartsWithNoCase(value, "yes");
}

BatchParse ParseBatchSwitches(std::span<const std::string> params) {
    BatchParse parse;
    for (const std::string& param : Looked(params)) {
        const bool known =
            std::any_of(kSwitches.begin(), kSwitches.end(),
                        [&](std::string_view tag) { return StartsWithNoCase(param, tag); });
        if (!known) {
            parse.warnings.push_back("unknown switch \"" + param + "\" is ignored");
        }
    }
    BatchSwitches& s = parse.switches;
    s.sheet = GetParaValue(params, "-sheet:");
    s.part = GetParaValue(params, "-part:");
    s.sht = GetParaValue(params, "-sht:");
    s.prt = GetParaValue(params, "-prt:");
    s.apt = GetParaValue(params, "-apt:");
    s.option = GetParaValue(params, "-option:");
    s.measure = GetParaValue(params, "-measure:");
    s.auto_run = IsYes(GetParaValue(params, "-auto:"));
    s.update = IsYes(GetParaValue(params, "-update:"));
    for (auto [tag, name] : {std::pair{"-ex_sheet:", &s.ex_sheet}, {"-ex_part:", &s.ex_part}}) {
        if (HasPara(params, tag)) {
            s.update = true;
            if (std::string value = GetParaValue(params, tag); !value.empty()) {
                *name = value;
            }
        }
    }
    s.hide = IsYes(GetParaValue(params, "-hide:"));
    if (std::string value = GetParaValue(params, "-departsize:"); !value.empty()) {
        s.departsize = value;
    }
    s.report = GetParaValue(params, "-report:");
    s.dxf = GetParaValue(params, "-dxf:");
    s.gcode = GetParaValue(params, "-gcode:");
    s.print = IsYes(GetParaValue(params, "-print:"));
    s.labels = GetParaValue(params, "-labels:");
    if (IsLabelsToPrinter(s.labels)) {
        s.labels = kLabelsToPrinter;
    }

    const std::string invalid = "the data of field is invalid"; // as the Settings page says
    try {
        if (MeasureTextToInt(s.departsize) < 0) {
            parse.error = "-departsize:" + s.departsize + " []" + invalid;
            return parse;
        }
    } catch (const ConversionError& error) {
        parse.error = "-departsize:" + s.departsize + " [" + error.what() + "]" + invalid;
        return parse;
    }
    // The outputs are written from a finished job.
    const std::pair<bool, std::string_view> outputs[] = {
        {!s.report.empty(), "-report:"}, {!s.dxf.empty(), "-dxf:"}, {!s.gcode.empty(), "-gcode:"},
        {s.update, "-update:"},          {s.print, "-print:"},      {!s.labels.empty(), "-labels:"},
    };
    for (const auto& [given, tag] : outputs) {
        if (given && !s.auto_run) {
            parse.warnings.push_back(std::string(tag) +
                                     " is ignored without -auto:yes (no job is run)");
        }
    }
    return parse;
}

std::string NotCutText(const NotCutItem& item) {
    const std::string what =
        item.profile.empty() ? "material type" : "profile \"" + item.profile + "\"";
    return "not cut: " + what + " [" + item.material_type + "]: " + item.reason;
}

void StreamInterface::Warning(const std::string& text, const FocusRequest&) {
    // The job shows a list error when it finds it and again when it ends.
    if (text == last_) {
        return;
    }
    last_ = text;
    err_ << text << '\n' << std::flush;
}

bool StreamInterface::Question(const std::string&, bool default_answer) {
    return default_answer;
}

int LoadSwitchInputs(Application& app, const BatchSwitches& s) {
    UserInterface& ui = app.ui();
    // The lists and options, in this order, each only when named.
    if (!s.sheet.empty()) {
        if (!CheckReadable(ui, s.sheet) || !app.lists.ReadSheetsTXTFile(s.sheet)) {
            return 1; // the list has warned
        }
    }
    if (!s.part.empty()) {
        if (!CheckReadable(ui, s.part) || !app.lists.ReadPartsTXTFile(s.part)) {
            return 1;
        }
    }
    if (!s.sht.empty()) {
        if (!CheckReadable(ui, s.sht)) {
            return 1;
        }
        app.lists.ReadSheetsFile(s.sht);
    }
    if (!s.prt.empty()) {
        if (!CheckReadable(ui, s.prt)) {
            return 1;
        }
        app.lists.ReadPartsFile(s.prt);
    }
    if (!s.apt.empty()) {
        if (!CheckReadable(ui, s.apt) || !app.lists.Profiles.ReadAnyShapeFile(s.apt)) {
            return 1;
        }
    }
    if (!s.option.empty()) {
        if (!CheckReadable(ui, s.option)) {
            return 1;
        }
        LoadOptions(s.option, app.ProgramFolder(), app.type_picker, app.controls, app.options);
    }
    if (!s.measure.empty()) {
        app.controls.EditMeasure = s.measure;
    }
    // With any switch the minimum breaking size is the switch's, 0 without it.
    app.controls.EditDepartableSize = s.departsize;
    app.options.DEPARTABLE_SIZE = MeasureTextToInt(s.departsize);
    return 0;
}

int WriteSwitchOutputs(Application& app, JobRunner& runner, const BatchSwitches& s,
                       std::ostream& out, const BatchPrinters& printers) {
    UserInterface& ui = app.ui();
    auto fail = [&](const std::string& text) {
        ui.Warning(text, FocusRequest{});
        return 1;
    };
    const TSchemes& result = runner.Result();
    for (int i = 0; i < result.Count(); ++i) {
        const TPacket& layout = result[i];
        out << "layout " << i + 1 << " / " << result.Count() << ": " << layout.p_lab << " ["
            << layout.MatType << "] x " << layout.p_number << ", utilization "
            << Percent(layout.UtRateShape()) << '\n';
    }
    for (const std::string& note : runner.JobNotes()) {
        out << note << '\n';
    }

    std::string reason;
    std::vector<fs::path> made;
    for (const std::string* base :
         {&s.report, &s.dxf, &s.gcode, &s.labels, &s.ex_sheet, &s.ex_part}) {
        const bool wanted = base == &s.ex_sheet || base == &s.ex_part
                                ? s.update
                                : !base->empty() && *base != kLabelsToPrinter;
        if (wanted && !MakeOutputFolder(*base, reason, made)) {
            RemoveEmptyFolders(made);
            return fail(reason);
        }
    }
    std::vector<std::string> written;
    std::string error;
    try {
        error = WriteRunOutputs(app, s, runner, written);
    } catch (const std::bad_alloc&) {
        error = "not enough memory to write the outputs";
    } catch (const std::exception& thrown) {
        error = thrown.what();
    }
    if (!error.empty()) {
        RemoveEmptyFolders(made);
        return fail("[" + error + "] " + kNothingWritten);
    }
    for (const std::string& name : written) {
        out << "wrote " << name << '\n';
    }
    // Printouts and labels go to devices or PDF files of their own, after the set is in place.
    const bool printed =
        !s.print || PrintBatchLayouts(app.controls, result, s.report, printers.layouts, ui, out);
    if (!s.labels.empty() &&
        !PrintBatchLabels(app, runner.Optimizer().best_result, s.labels, printers.labels, out)) {
        return kExitFailed;
    }
    // "Update All" ran with the set; no shutdown save follows a batch run.
    if (s.update && !SaveUpdatedRacks(app, out)) {
        return kExitFailed;
    }
    out << std::flush;
    return printed ? kExitDone : kExitIncomplete;
}

int RunBatchMode(Application& app, const BatchSwitches& s, std::ostream& out,
                 const BatchPrinters& printers) {
    if (const int status = LoadSwitchInputs(app, s); status != 0 || !s.auto_run) {
        return status;
    }
    JobEvents events;
    JobRunner runner(app, events);
    runner.StartOptimizeClick(JobStartFlags{true, s.hide});
    runner.WaitForJob(); // without "-hide:yes" the job ran on the worker
    // Whatever the lists ask for and the job left uncut is named, whether or not anything was cut.
    const int not_cut = ReportNotCut(runner, app.ui());
    if (!runner.HasResult()) {
        return kExitFailed; // the completion step has shown the job error text
    }
    const int written = WriteSwitchOutputs(app, runner, s, out, printers);
    return written != kExitDone ? written : not_cut;
}

} // namespace kerfline
