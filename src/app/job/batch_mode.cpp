#include "app/job/batch_mode.h"

#include "app/application.h"
#include "app/import_export/export.h"
#include "app/job/runner.h"
#include "app/racks/update_all.h"
#include "app/reports/report_page.h"
#include "app/settings/settings_files.h"
#include "core/captions.h"
#include "core/measure.h"
#include "core/number_text.h"
#include "files/lists/list_files.h"
#include "files/reports/batch.h"
#include "output/gcode.h"
#include "output/layout_dxf.h"
#include "output/merge_line.h"
#include "output/output_settings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace kerfline {

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxParams = 100;
constexpr size_t kMaxValue = 255;

constexpr std::array<std::string_view, 16> kSwitches = {
    "-sheet:",  "-part:",   "-sht:",      "-prt:",     "-option:", "-measure:",
    "-auto:",   "-update:", "-ex_sheet:", "-ex_part:", "-hide:",   "-departsize:",
    "-report:", "-dxf:",    "-gcode:",    "-print:",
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
// be.
bool MakeOutputFolder(const std::string& base, std::string& reason) {
    const fs::path folder = fs::path(base).parent_path();
    if (folder.empty()) {
        return true;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        reason = "[" + error.message() + "]" + " \"" + folder.string() + "\"";
        return false;
    }
    return true;
}

// Utilization figures are percentages already.
std::string Percent(double rate) {
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, rate, std::chars_format::fixed, 1);
    return std::string(text, written.ec == std::errc() ? written.ptr : text) + "%";
}

} // namespace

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
            parse.error = "unknown switch \"" + param + "\"";
            return parse;
        }
    }
    BatchSwitches& s = parse.switches;
    s.sheet = GetParaValue(params, "-sheet:");
    s.part = GetParaValue(params, "-part:");
    s.sht = GetParaValue(params, "-sht:");
    s.prt = GetParaValue(params, "-prt:");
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
        {!s.report.empty(), "-report:"},
        {!s.dxf.empty(), "-dxf:"},
        {!s.gcode.empty(), "-gcode:"},
        {s.update, "-update:"},
    };
    for (const auto& [given, tag] : outputs) {
        if (given && !s.auto_run) {
            parse.error = std::string(tag) + " needs -auto:yes (no job is run without it)";
            return parse;
        }
    }
    return parse;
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

int RunBatchMode(Application& app, const BatchSwitches& s, std::ostream& out) {
    UserInterface& ui = app.ui();
    auto fail = [&](const std::string& text) {
        ui.Warning(text, FocusRequest{});
        return 1;
    };

    // The lists and options, in this order, each only when named.
    if (!s.sheet.empty()) {
        if (const std::string reason = UnreadableReason(s.sheet); !reason.empty()) {
            return fail(CantRead(s.sheet, reason));
        }
        if (!app.lists.ReadSheetsTXTFile(s.sheet)) {
            return 1; // the list has warned
        }
    }
    if (!s.part.empty()) {
        if (const std::string reason = UnreadableReason(s.part); !reason.empty()) {
            return fail(CantRead(s.part, reason));
        }
        if (!app.lists.ReadPartsTXTFile(s.part)) {
            return 1;
        }
    }
    if (!s.sht.empty()) {
        if (const std::string reason = UnreadableReason(s.sht); !reason.empty()) {
            return fail(CantRead(s.sht, reason));
        }
        app.lists.ReadSheetsFile(s.sht);
    }
    if (!s.prt.empty()) {
        if (const std::string reason = UnreadableReason(s.prt); !reason.empty()) {
            return fail(CantRead(s.prt, reason));
        }
        app.lists.ReadPartsFile(s.prt);
    }
    if (!s.option.empty()) {
        if (const std::string reason = UnreadableReason(s.option); !reason.empty()) {
            return fail(CantRead(s.option, reason));
        }
        LoadOptions(s.option, app.ProgramFolder(), app.type_picker, app.controls, app.options);
    }
    if (!s.measure.empty()) {
        app.controls.EditMeasure = s.measure;
    }
    // With any switch the minimum breaking size is the switch's, 0 without it.
    app.controls.EditDepartableSize = s.departsize;
    app.options.DEPARTABLE_SIZE = MeasureTextToInt(s.departsize);

    if (!s.auto_run) {
        return 0;
    }
    JobEvents events;
    JobRunner runner(app, events);
    runner.StartOptimizeClick(JobStartFlags{true, s.hide});
    runner.WaitForJob(); // without "-hide:yes" the job ran on the worker
    if (!runner.HasResult()) {
        return 1; // the completion step has shown the job error text
    }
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
    for (const std::string* base : {&s.report, &s.dxf, &s.gcode, &s.ex_sheet, &s.ex_part}) {
        const bool wanted = base == &s.ex_sheet || base == &s.ex_part ? s.update : !base->empty();
        if (wanted && !MakeOutputFolder(*base, reason)) {
            return fail(reason);
        }
    }
    if (!s.report.empty()) {
        ReportPage page;
        RebuildReport(page, runner.Optimizer(), runner.JobNotes(), app.options, app.controls);
        const std::string error =
            WriteBatchReport(s.report, page.lines, result, app.options, app.controls.ShowOffcuts);
        if (!error.empty()) {
            return fail(error);
        }
        for (const char* suffix : {"", "_EXECL.csv", "_LABEL.csv", "_OFFSET.csv"}) {
            out << "wrote " << s.report << suffix << '\n';
        }
    }
    const OutputSettings settings = OutputSettingsFrom(app.controls, app.controls.EditPrintTitle);
    TMergeLine cut_lines;
    const OutputContext context{result, cut_lines, settings, CurrentLayoutStamp()};
    for (int i = 0; i < result.Count() && !s.dxf.empty(); ++i) {
        const ExportOutcome written = ExportLayoutDXF(context, s.dxf, i);
        if (!written) {
            return fail(written.error);
        }
        out << "wrote " << written.file_name << '\n';
    }
    for (int i = 0; i < result.Count() && !s.gcode.empty(); ++i) {
        const ExportOutcome written =
            ExportLayoutGCode(context, s.gcode, settings.drill_depth, settings.safety_height, i,
                              settings.comment_signal);
        if (!written) {
            return fail(written.error);
        }
        out << "wrote " << written.file_name << '\n';
    }
    if (s.print) {
        ui.Warning("-print: printing is not available in this build; nothing was printed",
                   FocusRequest{});
    }
    if (s.update) {
        app.controls.CheckBoxDisableOffcutsRack = true;
        app.controls.OffcutsRackDisabled = false;
        UpdateAll(runner.Optimizer(), app.lists, app.controls, app.options);
        // The exports warn themselves when they cannot write.
        if (!WriteSheetsTxtFile(app.lists, s.ex_sheet, true) ||
            !WritePartsTxtFile(app.lists, s.ex_part, true)) {
            return 1;
        }
        out << "wrote " << s.ex_sheet << '\n' << "wrote " << s.ex_part << '\n';
    }
    out << std::flush;
    return 0;
}

} // namespace kerfline
