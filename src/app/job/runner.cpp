#include "app/job/runner.h"

#include "app/application.h"
#include "app/lists/cell_values.h"
#include "app/profiles/profile_list.h"
#include "app/settings/material_types.h"
#include "core/captions.h"
#include "core/measure.h"
#include "engine/offcut_extraction.h"
#include "optimizer/read_option.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>

namespace kerfline {

namespace {

std::string CantGetResult() {
    return Captions().Text("MSG_CANT_GET_RESULT", "Can not get solution, please check the data.");
}

std::string OutOfMemory() {
    return Captions().Text("MSG_OUT_OF_MEMORY", "not enough memory for this job");
}

std::string TabCaption(std::string_view key, std::string_view default_text) {
    return Captions().Text(key, default_text);
}

std::string SettingsEditName(SettingsField field) {
    switch (field) {
    case SettingsField::sfBladeWidth:
        return "EditBladeWidth";
    case SettingsField::sfLengthEdge:
        return "EditLengthEdge";
    case SettingsField::sfWidthEdge:
        return "EditWidthEdge";
    case SettingsField::sfScrapLen1:
        return "EditScrapLen1";
    case SettingsField::sfScrapLen2:
        return "EditScrapLen2";
    case SettingsField::sfDepartableSize:
        return "EditDepartableSize";
    case SettingsField::sfNone:
        break;
    }
    return {};
}

bool FitsSheet(const T2DStock& part, const T2DStock& sheet) {
    if (part.p_can_rotate) {
        return std::min(part.p_cx, part.p_cy) <= std::min(sheet.p_cx, sheet.p_cy) &&
               std::max(part.p_cx, part.p_cy) <= std::max(sheet.p_cx, sheet.p_cy);
    }
    return part.p_cx <= sheet.p_cx && part.p_cy <= sheet.p_cy;
}

} // namespace

JobRunner::JobRunner(Application& app, JobEvents& events) : app_(app), events_(events) {
    main_.SetProgress(events_);
    relayout_.SetProgress(events_);
    // Deleting or reloading profiles makes the result stale: the profile list discards it.
    app_.lists.Profiles.current_result = &main_;
}

JobRunner::~JobRunner() {
    if (worker_.joinable()) {
        worker_.join();
    }
    if (app_.lists.Profiles.current_result == &main_) {
        app_.lists.Profiles.current_result = nullptr;
    }
}

void JobRunner::ReadJobInputSafely() {
    job_error_text_.clear();
    not_cut_.clear();
    error_focus_ = {};
    // A failure while reading is the job's failure, never the end of the program.
    try {
        input_ok_ = ReadJobInput();
    } catch (const std::bad_alloc&) {
        input_ = JobInput{};
        job_error_text_ = OutOfMemory();
        input_ok_ = false;
    } catch (const std::exception& error) {
        job_error_text_ += CantGetResult() + "[" + error.what() + "]";
        input_ok_ = false;
    }
}

bool JobRunner::StartOptimizeClick(JobStartFlags flags) {
    if (Running()) {
        return false;
    }
    flags_ = flags;
    // The snapshot lets a job that went wrong be reproduced; a failed write does not stop it.
    app_.DumpErrorForCutomer(flags.auto_mode || flags.hide);
    main_.Random().Seed(TNextRandom::kJobSeed);
    std::srand(static_cast<unsigned>(TNextRandom::kJobSeed));
    // A job on the worker thread can be stopped; what it replaces is kept until it ends.
    stopped_ = false;
    main_.Stop().Clear();
    if (!flags.hide) {
        JobLists& lists = app_.lists;
        before_job_ = StateBeforeJob{TakeResult(),
                                     app_.options,
                                     current_layout,
                                     lists.StringGridSheets.cells,
                                     lists.StringGridParts.cells,
                                     lists.StringGridOffcutRack.cells};
    }
    main_.RemoveAll();
    current_layout = 0;
    events_.JobStarted();

    ReadJobInputSafely();
    job_source_ = JobSource{app_.options, app_.controls, app_.lists.StringGridSheets.cells,
                            app_.lists.StringGridParts.cells};
    if (flags.hide) {
        Run();
        ThreadDone();
    } else {
        worker_ = std::thread([this] {
            Run();
            events_.WorkerFinished();
        });
    }
    return true;
}

bool JobRunner::ReadJobInput() {
    input_ = JobInput{};
    const SettingsCheck check = ReadOption(app_.controls, app_.options);
    if (!check) {
        job_error_text_ = check.message;
        error_focus_ = FocusRequest{Page::pgSettings, -1, -1, SettingsEditName(check.field)};
        return false;
    }
    JobLists& lists = app_.lists;
    if (search_stock_ != nullptr) {
        // A best-size run brings its own stock: the raw panels and the rack are not read.
        input_.sheets = *search_stock_;
    } else {
        job_error_text_ = ReadSheetsGrid(lists, app_.options, input_.sheets);
        if (job_error_text_.empty()) {
            job_error_text_ = ReadRackStock(lists, app_.options, app_.controls.OffcutsRackDisabled,
                                            input_.rack_stock);
        }
    }
    ProfileList& profiles = lists.Profiles;
    const bool has_profiles = profiles.parts.Count() > 0;
    if (job_error_text_.empty()) {
        job_error_text_ =
            ReadPartsGrid(lists, app_.options, has_profiles, input_.parts, input_.min_parts);
    }
    if (job_error_text_.empty() && has_profiles) {
        job_error_text_ = profiles.ReadForJob(input_.profile_parts, input_.profile_min_parts);
        if (!job_error_text_.empty()) {
            app_.ui().Warning(job_error_text_, profiles.ErrorFocus());
        }
    }
    if (!job_error_text_.empty()) {
        return false;
    }
    input_.material_types = JobMaterialTypes(input_.sheets, input_.rack_stock, app_.types);
    for (const UnbuiltProfile& kept : profiles.unbuilt) {
        const std::string type = Trimmed(kept.record.material_type);
        if (kept.record.max_qty > 0 && !IsMaterialTypeSkipped(app_.types, type)) {
            input_.left_out.push_back({type, kept.record.label, kept.reason});
        }
    }
    // Refused before any work: the result of such a job could not even be written.
    job_error_text_ = CheckJobPieceCount(input_);
    if (!job_error_text_.empty()) {
        error_focus_ = FocusRequest{Page::pgParts, -1, -1, {}};
        return false;
    }
    return true;
}

void JobRunner::Run() {
    // The job reads the options it captured, on whichever thread it runs.
    const ScopedJobOptions scope(app_.options);
    main_.StartJobClock();
    main_.job_time_limit = 120;
    if (search_stock_ == nullptr) {
        // The best-size search leaves the tie-break as the last job set it.
        TSchemes::bFreeSpaceTieBreak = true;
    }
    try {
        if (input_ok_) {
            StartOptimizeProcess();
        }
    } catch (const WorkStopped&) {
        stopped_ = true;
    } catch (const std::bad_alloc&) {
        // What the job had built is let go first, so that the message and the window can live.
        main_.RemoveAll();
        relayout_.RemoveAll();
        all_layouts_.RemoveAll();
        all_sheets_.RemoveAll();
        all_parts_.RemoveAll();
        all_min_parts_.RemoveAll();
        all_rest_sheets_.RemoveAll();
        job_error_text_ = OutOfMemory();
    } catch (const std::exception& error) {
        job_error_text_ += CantGetResult() + "[" + error.what() + "]";
        // Whatever a half-finished type left behind is no result.
        main_.best_result.RemoveAll();
    }
}

void JobRunner::StartOptimizeProcess() {
    job_notes_.clear();
    not_cut_.clear();
    all_layouts_.RemoveAll();
    all_layout_offsets_.clear();
    all_sheets_.RemoveAll();
    all_parts_.RemoveAll();
    all_min_parts_.RemoveAll();
    all_rest_sheets_.RemoveAll();
    CurrentJobOptions().FAST_OPTIMIZE = false;
    if (search_stock_ == nullptr) {
        NoteProfilesLeftOut();
    }
    for (const std::string& type : input_.material_types) {
        if (!OptimizeMaterialType(type)) {
            return;
        }
    }
    MergeResult();
}

bool JobRunner::AllPartsFitSomeSheet() {
    for (const T2DStock& part : input_.parts) {
        if (part.p_number <= 0) {
            continue;
        }
        bool fits = false;
        for (const T2DStock& sheet : input_.sheets) {
            fits = fits || (sheet.MatType == part.MatType && FitsSheet(part, sheet));
        }
        if (!fits) {
            const TPubFunc& measure = MeasureConverter();
            job_error_text_ = "ERROR :[" + part.p_lab + "] [" + part.MatType + "]" +
                              measure.IntToExtStr(part.p_cx) + " x " +
                              measure.IntToExtStr(part.p_cy) + " is bigger than all raw panels" +
                              " or can NOT find any raw panels with material type : [" +
                              part.MatType + "]";
            return false;
        }
    }
    return true;
}

void JobRunner::NoteProfilesLeftOut() {
    std::vector<NotCutItem> left_out = input_.left_out;
    const std::vector<std::string>& types = input_.material_types;
    for (const T2DStock& part : input_.profile_parts) {
        if (part.p_number > 0 &&
            std::find(types.begin(), types.end(), part.MatType) == types.end() &&
            !IsMaterialTypeSkipped(app_.types, part.MatType)) {
            left_out.push_back(
                {part.MatType, part.p_lab,
                 "can NOT find any raw panels with material type : [" + part.MatType + "]"});
        }
    }
    const std::string tab = TabCaption("Tab Profiles", "Profiles");
    for (NotCutItem& item : left_out) {
        job_notes_.push_back("------>  " + tab + " [" + item.profile + "] \"" + item.reason + "\"");
        not_cut_.push_back(std::move(item));
    }
}

bool JobRunner::OptimizeMaterialType(const std::string& type) {
    main_.RemoveAll();
    relayout_.RemoveAll();
    // The best-size search sizes the stock to the parts, so it checks no part sizes.
    if (search_stock_ == nullptr && !AllPartsFitSomeSheet()) {
        return false;
    }
    const JobOptions& options = CurrentJobOptions();
    // Trims may be as large as a sheet: taken wide, a sheet they leave nothing of is refused by
    // AddSheet like any other sheet without a size.
    const int64_t trim_x = 2 * int64_t{options.WIDTH_EDGE};
    const int64_t trim_y = 2 * int64_t{options.LENGTH_EDGE};
    auto trimmed = [](int32_t size, int64_t trim) {
        return static_cast<int32_t>(std::max<int64_t>(size - trim, 0));
    };
    struct Stock {
        const TPanels& list;
        PANEL_OWNER owner;
        std::string prefix; // of the error decoration
        std::string tab;
    };
    const Stock stocks[] = {
        {input_.sheets, owSheet, "[", TabCaption("Tab Sheets", "Raw Panels")},
        {input_.rack_stock, owOffcut, "=[", TabCaption("Tab Offcuts", "Scrap")},
    };
    for (const Stock& stock : stocks) {
        for (const T2DStock& sheet : stock.list) {
            if (sheet.MatType != type) {
                continue;
            }
            const std::string error = main_.AddSheet(
                sheet.p_lab, sheet.disp_XSize, sheet.disp_YSize, sheet.disp_Comment,
                sheet.disp_SlotNO, trimmed(sheet.p_cx, trim_x), trimmed(sheet.p_cy, trim_y),
                sheet.p_number, sheet.Priority, sheet.p_cost, stock.owner);
            if (!error.empty()) {
                job_error_text_ = error + stock.prefix + stock.tab + "-\"" + sheet.p_lab + "\"]";
                return false;
            }
        }
    }
    for (int k = 0; k < input_.parts.Count(); ++k) {
        const T2DStock& part = input_.parts[k];
        if (part.MatType != type || part.p_number <= 0) {
            continue;
        }
        const std::string error =
            main_.AddPart(part.p_lab, part.disp_XSize, part.disp_YSize, part.disp_Comment,
                          part.p_cx, part.p_cy, part.p_can_rotate, part.p_number,
                          input_.min_parts[k].p_number, part.p_shape, part.pPartEdge);
        if (!error.empty()) {
            job_error_text_ =
                error + "[" + TabCaption("Tab Parts", "Parts") + "-\"" + part.p_lab + "\"]";
            return false;
        }
    }
    for (int k = 0; k < input_.profile_parts.Count(); ++k) {
        const T2DStock& part = input_.profile_parts[k];
        if (part.MatType != type || part.p_number <= 0) {
            continue;
        }
        const std::string error = main_.AddAnyShapePart(part, input_.profile_min_parts[k].p_number);
        if (!error.empty()) {
            job_error_text_ =
                error + "[" + TabCaption("Tab Profiles", "Profiles") + "-\"" + part.p_lab + "\"]";
            return false;
        }
    }
    const std::string type_caption = Captions().Text("Material Type Caption", "Panels Type");
    if (main_.parts.empty()) {
        job_notes_.push_back("------>  " + type_caption + " [" + type + "] " +
                             TabCaption("Tab Parts", "Parts") + "'" + "quantity" + "=0");
        return true;
    }
    events_.Step();
    std::string error = main_.GenAllRealXY();
    if (error.empty()) {
        error = main_.Run();
    }
    if (main_.best_size.active && !main_.best_size.final_run) {
        // A best-size candidate run only wants Optimizer().all_schemes: the job ends here.
        job_error_text_ = error;
        return false;
    }
    if (!error.empty()) {
        job_notes_.push_back("------>  " + type_caption + " [" + type + "] \"" + error + "\"");
        not_cut_.push_back({type, {}, error});
        return true;
    }
    for (TPacket& layout : main_.best_result) {
        layout.MatType = type;
    }
    for (TPanels* list : {&main_.sheets, &main_.parts, &main_.MinParts}) {
        for (T2DStock& panel : *list) {
            panel.MatType = type;
        }
    }
    all_layout_offsets_.insert(all_layout_offsets_.end(),
                               static_cast<size_t>(main_.best_result.Count()), all_parts_.Count());
    all_layouts_.AppendSchemes(main_.best_result);
    all_sheets_.AppendPanels(main_.sheets);
    all_parts_.AppendPanels(main_.parts);
    all_min_parts_.AppendPanels(main_.MinParts);
    all_rest_sheets_.AppendPanels(main_.m_rest_sheets);
    return true;
}

void JobRunner::MergeResult() {
    main_.best_result.Copy(all_layouts_);
    if (main_.best_result.empty()) {
        job_error_text_ = CantGetResult();
        return;
    }
    // A layout counts its own type's parts; over the merged parts those start at its offset.
    for (int l = 0; l < main_.best_result.Count(); ++l) {
        TPacket& layout = main_.best_result[l];
        const int offset = all_layout_offsets_[static_cast<size_t>(l)];
        TPanels counts(all_parts_);
        for (int k = 0; k < counts.Count(); ++k) {
            counts[k].p_id = k;
            counts[k].p_number = 0;
        }
        for (int i = 0; i < layout.numbers.Count() && offset + i < counts.Count(); ++i) {
            counts[offset + i].p_number = layout.numbers.Number(i);
        }
        for (T2DStock& placed : layout.used_parts) {
            const int k = offset + placed.p_id;
            if (placed.p_id >= 0 && k < counts.Count() && counts[k].p_lab == placed.p_lab) {
                placed.p_id = k;
            }
        }
        layout.numbers = PartCounts(std::move(counts));
        layout.ForgetCounts();
        GenLayoutOffcuts(layout);
        for (T2DStock& placed : layout.used_parts) {
            placed.MatType = layout.MatType;
        }
    }
    main_.parts.Copy(all_parts_);
    main_.MinParts.Copy(all_min_parts_);
    main_.sheets.Copy(all_sheets_);
    main_.m_rest_sheets.Copy(all_rest_sheets_);
    main_.TV_result = main_.best_result[0];
    main_.best_result.SortUtilization();
}

JobRunner::KeptResult JobRunner::TakeResult() {
    return KeptResult{
        std::move(main_.best_result), std::move(main_.TV_result), std::move(main_.parts),
        std::move(main_.MinParts),    std::move(main_.sheets),    std::move(main_.m_rest_sheets),
        std::move(job_notes_),        std::move(not_cut_),        std::move(job_error_text_)};
}

void JobRunner::PutResultBack(KeptResult&& result) {
    main_.RemoveAll();
    main_.best_result = std::move(result.best_result);
    main_.TV_result = std::move(result.TV_result);
    main_.parts = std::move(result.parts);
    main_.MinParts = std::move(result.min_parts);
    main_.sheets = std::move(result.sheets);
    main_.m_rest_sheets = std::move(result.rest_sheets);
    job_notes_ = std::move(result.notes);
    not_cut_ = std::move(result.not_cut);
    job_error_text_ = std::move(result.error_text);
}

void JobRunner::InstallResult(JobResult&& result, int current, JobSource&& source,
                              std::vector<std::shared_ptr<const TPartEdge>>&& edges) {
    main_.RemoveAll();
    relayout_.RemoveAll();
    main_.best_result = std::move(result.layouts);
    main_.TV_result = std::move(result.first_layout);
    main_.parts = std::move(result.parts);
    main_.MinParts = std::move(result.min_parts);
    main_.sheets = std::move(result.sheets);
    main_.m_rest_sheets = std::move(result.rest_sheets);
    job_notes_ = std::move(result.notes);
    job_error_text_.clear();
    current_layout = main_.best_result.empty() ? 0 : current;
    source_ = std::move(source);
    result_edges_ = std::move(edges);
}

void JobRunner::RequestStop() {
    if (Running()) {
        main_.Stop().Request();
    }
}

void JobRunner::BeginBestSizeSearch() {
    if (kept_) {
        return;
    }
    kept_ = TakeResult();
    main_.RemoveAll();
    job_notes_.clear();
    not_cut_.clear();
    job_error_text_.clear();
    // The same lists give the same lengths, whatever ran before.
    main_.Random().Seed(TNextRandom::kJobSeed);
}

std::string JobRunner::RunBestSizeJob(const TPanels& stock, bool final_run) {
    main_.RemoveAll();
    main_.best_size = {true, final_run};
    search_stock_ = &stock;
    ReadJobInputSafely();
    Run();
    search_stock_ = nullptr;
    main_.best_size = {};
    return job_error_text_;
}

void JobRunner::EndBestSizeSearch() {
    if (!kept_) {
        return;
    }
    PutResultBack(std::move(*kept_));
    kept_.reset();
}

void JobRunner::ThreadDone() {
    if (worker_.joinable()) {
        worker_.join();
    }
    std::optional<StateBeforeJob> before = std::move(before_job_);
    before_job_.reset();
    main_.Stop().Clear();
    if (stopped_ && before) {
        // Everything as it was before "Start Optimize", as if the job had never run.
        stopped_ = false;
        PutResultBack(std::move(before->result));
        app_.options = before->options;
        current_layout = before->current_layout;
        JobLists& lists = app_.lists;
        lists.StringGridSheets.cells = std::move(before->sheets);
        lists.StringGridParts.cells = std::move(before->parts);
        lists.StringGridOffcutRack.cells = std::move(before->offcut_rack);
        job_source_.reset();
        JobCompletion completion;
        completion.stopped = true;
        completion.shown_layout = current_layout;
        completion_ = completion;
        events_.JobCompleted(completion_);
        return;
    }
    JobCompletion completion;
    completion.succeeded = HasResult();
    // The result before this job, and all it needed, are gone.
    result_edges_.clear();
    source_ = completion.succeeded ? std::move(job_source_) : std::nullopt;
    job_source_.reset();
    if (completion.succeeded) {
        completion.sound = "ok.wav";
        app_.controls.RadioGroupLayoutsOrder = 0; // "Utilization"
        current_layout = 0;
        const int count = main_.best_result.Count();
        for (int i = 0; i < count; ++i) {
            completion.layout_list.push_back(std::to_string(i + 1) + " / " + std::to_string(count));
        }
        completion.focus_layouts = !flags_.auto_mode;
    } else {
        if (job_error_text_.empty()) {
            job_error_text_ = CantGetResult();
        }
        completion.sound = "error.wav";
        completion.error_text = job_error_text_;
    }
    completion_ = completion;
    events_.JobCompleted(completion_);
    if (!completion_.succeeded) {
        app_.ui().Warning(job_error_text_, error_focus_);
    }
}

void JobRunner::WaitForJob() {
    if (Running()) {
        ThreadDone();
    }
}

} // namespace kerfline
