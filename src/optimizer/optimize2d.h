#pragma once

#include "core/clock.h"
#include "core/panels.h"
#include "core/progress.h"
#include "engine/packet.h"
#include "engine/schemes.h"
#include "optimizer/next_random.h"
#include "optimizer/seeds.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kerfline {

struct TPartEdge;

// What the best-size search tells the optimizer while it tries sheet lengths: whether a search is
// on, and whether this is its final run (the one whose result is kept).
struct BestSizeSearchFlags {
    bool active = false;
    bool final_run = false;
};

// Makes `frame` an empty layout of the stock entry `sheet`: its size, name, cost, owner, priority
// and material type, no pieces and no free rectangles yet.
void SetLayoutFrame(TPacket& frame, const T2DStock& sheet);

// The optimizer as the job sees it: it takes the sheets and parts of one material type, searches
// candidate layouts and selects the layouts to cut. Operations that can fail return an error
// text; an empty text means success.
class TOptimize2d {
public:
    int m_result_const = 0;
    int m_best_result_const = 0;
    TSeeds all_seeds;
    // Per part id, how often the part occurs over all candidate layouts.
    TPanels HitParts;
    TSchemes all_schemes;
    TSchemes best_result;
    TPacket TV_result;
    // The job's parts; p_number is the most that may be cut.
    TPanels parts;
    // Parallel to `parts`; p_number is what must be cut.
    TPanels MinParts;
    TPanels sheets;
    // The stock left by the result; negative where sheets must be bought.
    TPanels m_rest_sheets;

    BestSizeSearchFlags best_size;
    // The selection ways the last `Run` used, in order (the speed setting decides them).
    std::vector<int> selection_ways;

    TOptimize2d();
    // The searches report to the optimizer's own progress record: it stays where it is.
    TOptimize2d(const TOptimize2d&) = delete;
    TOptimize2d& operator=(const TOptimize2d&) = delete;

    // The job's random numbers (reseeded at every job start), progress and clock.
    TNextRandom& Random() { return random_; }
    void SetProgress(ProgressSink& progress);
    // Asked from another thread, a stop ends `Run` and the searches at their next progress step
    // with WorkStopped; the optimizer's lists are then unusable until emptied (RemoveAll). The
    // owner clears the request before the next run.
    StopRequest& Stop() { return stop_; }
    void SetClock(const Clock& clock);
    // Job time limit in seconds, counted from StartJobClock.
    void StartJobClock();
    int job_time_limit = 120;

    void RemoveAll();
    std::string AddPart(const std::string& m_label, const std::string& m_disp_X,
                        const std::string& m_disp_Y, const std::string& m_disp_comment,
                        int32_t m_cx, int32_t m_cy, bool b_rotate, int32_t m_number,
                        int32_t m_min_number, PANEL_SHAPE m_shape,
                        std::shared_ptr<const TPartEdge> pPartEdge);
    std::string AddAnyShapePart(const T2DStock& p_Panel, int32_t m_min_number);
    std::string AddSheet(const std::string& m_label, const std::string& m_disp_X,
                         const std::string& m_disp_Y, const std::string& m_disp_comment,
                         const std::string& m_disp_heatnumber, int32_t m_cx, int32_t m_cy,
                         int32_t m_number, int32_t m_priority, int32_t m_cost, PANEL_OWNER m_owner);

    std::string GenAllRealXY();
    std::string GenAllPartsId();
    std::string NormalAvailable();
    std::string GenAllSeeds();
    void GenAllSchemes();
    std::string Run();

    std::string GenBestResultClosest(int m_Optimize_way);
    double GenPowerValue(TPanels& pPanels, int m_GenType);
    int CompareResult(const TSchemes& pSchemes1, const TSchemes& pSchemes2) const;

private:
    friend class ResultSelection;

    void SortPartsByArea();
    bool JobTimeIsUp() const;
    void StepAndMaybeRepaint();
    TPacket FrameFor(const T2DStock& sheet) const;

    TNextRandom random_;
    NoProgress no_progress_;
    StopRequest stop_;
    StoppableProgress stoppable_{no_progress_, stop_};
    ProgressSink* progress_ = &stoppable_;
    const Clock* clock_ = &SystemClock();
    Clock::time_point job_start_{};
    std::minstd_rand repaint_random_;
    // Set while `Run` works in blocks of part types (very large jobs): selection then prefers a
    // smaller total sheet area first.
    bool block_mode_ = false;
    // Set while improvement rounds remain in `Run`.
    bool improvement_rounds_left_ = false;
};

} // namespace kerfline
