#pragma once

#include "app/job/input.h"
#include "core/progress.h"
#include "files/results/result_file.h"
#include "optimizer/optimize2d.h"

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kerfline {

class Application;

// What the window does when a job ends, decided here and carried out there.
struct JobCompletion {
    bool succeeded = false;
    std::string sound;      // "ok.wav" or "error.wav", played to its end
    std::string error_text; // the job error text; a warning shows it when the job failed
    // One entry per layout, "1 / 3" …; the first is selected and shown.
    std::vector<std::string> layout_list;
    // The "Layouts" page and its list take the focus (not when the job was started by "-auto:").
    bool focus_layouts = false;
    // The user stopped the job: the lists, the options and the result are those before it
    // started, and the window shows them again; no sound, no warning.
    bool stopped = false;
    // The layout shown before the stopped job started.
    int shown_layout = 0;
};

// The window's side of a job. The worker thread calls Step, RequestRepaint and WorkerFinished;
// the window must hand them to its own thread (a queued signal) and call JobRunner::ThreadDone
// there after WorkerFinished. Every other call comes on the thread that started the job. The
// defaults do nothing, which is all batch mode needs.
class JobEvents : public ProgressSink {
public:
    // The window is made busy: layout list and scroll bar emptied, hints off, "Start Optimize"
    // disabled, progress bar shown at 0.
    virtual void JobStarted() {}
    void Step() override {}
    void RequestRepaint() override {}
    virtual void WorkerFinished() {}
    // The window is enabled again and flashed; on success the layouts order becomes
    // "Utilization", the layout list and scroll bar are filled, layout 0 is shown, the result
    // commands are enabled, the reports are built and the progress bar is set to its maximum;
    // then the progress bar is hidden. A failure's warning follows through the UserInterface.
    virtual void JobCompleted(const JobCompletion&) {}
    // Re-layout: the layout at this index was replaced (show it again).
    virtual void LayoutReplaced(int) {}
};

// How a job was started: by "Start Optimize" or by the batch switches.
struct JobStartFlags {
    bool auto_mode = false; // "-auto:yes"
    bool hide = false;      // "-hide:yes": the job runs on the calling thread
};

// The optimization job: the main and the re-layout optimizer, the job error text and notes, and
// the current layout. One runner serves a process; its result stays until the next job.
class JobRunner {
public:
    JobRunner(Application& app, JobEvents& events);
    ~JobRunner();
    JobRunner(const JobRunner&) = delete;
    JobRunner& operator=(const JobRunner&) = delete;

    // "Start Optimize": snapshot of the inputs, the generator seeded with 479, the main optimizer
    // emptied, the options captured and the lists read (raw panels, offcut rack, parts, profiles),
    // then the work: on this thread followed by ThreadDone when `hide` is set, otherwise on a
    // worker thread, which touches no list. False when a job is running.
    bool StartOptimizeClick(JobStartFlags flags = {});
    bool Running() const { return worker_.joinable(); }
    // "Stop": the running job ends at its next progress step, and its completion puts back the
    // lists, the options and the result as they were before it started. Nothing happens when no
    // job runs on the worker thread.
    void RequestStop();
    // The completion step, on the starting thread after the worker ended (joins it).
    void ThreadDone();
    // Waits for a running worker and runs ThreadDone (batch mode without "-hide:yes").
    void WaitForJob();

    // "Auto Rearrange": optimizes the current layout again on the second optimizer, at most 11
    // attempts; the first one giving one layout cut once replaces it (repeat count and material
    // type kept). True when the layout was replaced.
    bool LayoutAgainClick();

    // The result: `best_result` of the main optimizer with its merged parts, sheets and stock
    // left. Every layout's counts run parallel to the merged `parts` (the entries of other
    // material types count 0), so a part is found by position or by label and material type;
    // placed parts carry the layout's material type.
    TOptimize2d& Optimizer() { return main_; }
    const TOptimize2d& Optimizer() const { return main_; }
    const TSchemes& Result() const { return main_.best_result; }
    bool HasResult() const { return !main_.best_result.empty(); }

    // What the result was made from: the options, the Settings page and the raw panel and part
    // lists as the job read them, or as the result file held them. None without a result.
    const std::optional<JobSource>& Source() const { return source_; }
    // The result of a result file takes the place of the current one, with its source and the
    // edge types its panels point at; the layout `current` is the one shown.
    void InstallResult(JobResult&& result, int current, JobSource&& source,
                       std::vector<std::shared_ptr<const TPartEdge>>&& edges);

    // The text of the last job failure; empty after a job that went well.
    const std::string& JobErrorText() const { return job_error_text_; }
    // One line per material type that could not be solved or had no parts, and per profile that
    // was left out; the reports print them.
    const std::vector<std::string>& JobNotes() const { return job_notes_; }
    // What the last job left uncut although the lists ask for it (see NotCutItem); empty when
    // every part and profile was cut or the job failed before optimizing.
    const std::vector<NotCutItem>& NotCut() const { return not_cut_; }
    const JobCompletion& LastCompletion() const { return completion_; }

    int current_layout = 0;

    // Best-size search. Its runs use the main optimizer on this thread; Begin puts the last
    // job's result aside and End brings it back, so the window keeps showing what it showed.
    void BeginBestSizeSearch();
    void EndBestSizeSearch();
    // One run of the job over `stock` instead of the raw panel list and the offcut rack, without
    // the check that every part fits a sheet. A candidate run (`final_run` false) ends after the
    // scheme search and leaves the candidates in Optimizer().all_schemes; a final run leaves its
    // result in Result(). Returns the job error text (the optimizer's own when the candidate run
    // failed).
    std::string RunBestSizeJob(const TPanels& stock, bool final_run);

private:
    // Options and lists; false (with the job error text set) when the job cannot start.
    bool ReadJobInput();
    // ReadJobInput with the job error text emptied first and any failure caught.
    void ReadJobInputSafely();
    void Run();
    void StartOptimizeProcess();
    // One material type; false when the whole job stops.
    bool OptimizeMaterialType(const std::string& type);
    bool AllPartsFitSomeSheet();
    // The profiles the job cannot cut: those that could not be made and those of a material type
    // no sheet has. Each gets a job note.
    void NoteProfilesLeftOut();
    void MergeResult();

    Application& app_;
    JobEvents& events_;
    TOptimize2d main_;
    TOptimize2d relayout_;
    std::thread worker_;
    JobStartFlags flags_;
    bool input_ok_ = false;
    JobInput input_;
    std::string job_error_text_;
    FocusRequest error_focus_; // the Settings edit a failed capture names
    std::vector<std::string> job_notes_;
    std::vector<NotCutItem> not_cut_;
    JobCompletion completion_;
    // Set during a best-size run: the stock the job uses instead of reading the lists.
    const TPanels* search_stock_ = nullptr;
    struct KeptResult {
        TSchemes best_result;
        TPacket TV_result;
        TPanels parts, min_parts, sheets, rest_sheets;
        std::vector<std::string> notes;
        std::vector<NotCutItem> not_cut;
        std::string error_text;
    };
    std::optional<KeptResult> kept_; // the last job's result while a best-size search runs

    // What a stopped job puts back: the result before it, its options, the shown layout and the
    // cells reading the lists may rewrite.
    struct StateBeforeJob {
        KeptResult result;
        JobOptions options;
        int current_layout = 0;
        TextGrid sheets, parts, offcut_rack;
    };
    KeptResult TakeResult();
    void PutResultBack(KeptResult&& result);
    std::optional<StateBeforeJob> before_job_;
    bool stopped_ = false;
    // The source of the current result, and that of the running job until it succeeds.
    std::optional<JobSource> source_;
    std::optional<JobSource> job_source_;
    // Edge types of a loaded result that its panels point at; they live as long as the result.
    std::vector<std::shared_ptr<const TPartEdge>> result_edges_;

    // Merged over the material types.
    TSchemes all_layouts_;
    std::vector<int> all_layout_offsets_; // where each layout's part types start in all_parts_
    TPanels all_sheets_;
    TPanels all_parts_;
    TPanels all_min_parts_;
    TPanels all_rest_sheets_;
};

} // namespace kerfline
