#include "optimizer/optimize2d.h"

#include "core/captions.h"
#include "core/job_options.h"
#include "optimizer/stored_size.h"

#include <algorithm>
#include <chrono>

namespace kerfline {

TOptimize2d::TOptimize2d() {
    all_seeds.SetJobServices(random_, *progress_, *clock_);
}

void TOptimize2d::SetProgress(ProgressSink& progress) {
    stoppable_.SetTarget(progress);
    all_seeds.SetJobServices(random_, *progress_, *clock_);
}

void TOptimize2d::SetClock(const Clock& clock) {
    clock_ = &clock;
    all_seeds.SetJobServices(random_, *progress_, *clock_);
}

void TOptimize2d::StartJobClock() {
    job_start_ = clock_->Now();
}

bool TOptimize2d::JobTimeIsUp() const {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(clock_->Now() - job_start_).count();
    return seconds > job_time_limit;
}

void TOptimize2d::StepAndMaybeRepaint() {
    progress_->Step();
    if (repaint_random_() % 10 == 0) {
        progress_->RequestRepaint();
    }
}

void TOptimize2d::RemoveAll() {
    all_seeds.RemoveAll();
    all_schemes.RemoveAll();
    best_result.RemoveAll();
    parts.RemoveAll();
    MinParts.RemoveAll();
    sheets.RemoveAll();
    m_rest_sheets.RemoveAll();
    HitParts.RemoveAll();
}

namespace {

bool HasLabel(const TPanels& panels, const std::string& label) {
    return std::any_of(panels.begin(), panels.end(),
                       [&](const T2DStock& panel) { return panel.p_lab == label; });
}

} // namespace

std::string TOptimize2d::AddPart(const std::string& m_label, const std::string& m_disp_X,
                                 const std::string& m_disp_Y, const std::string& m_disp_comment,
                                 int32_t m_cx, int32_t m_cy, bool b_rotate, int32_t m_number,
                                 int32_t m_min_number, PANEL_SHAPE m_shape,
                                 std::shared_ptr<const TPartEdge> pPartEdge) {
    if (m_label.empty()) {
        return Captions().Text("MSG_PART_LABEL_CANT_BE_EMPTY", "the field can not be empty") + "[]";
    }
    if (m_cx <= 0 || m_cy <= 0 || m_number < 0) {
        return Captions().Text("MSG_PART_QTY_FORMAT_INVALID", "the data of field is invalid") +
               "[" + m_label + "]";
    }
    if (HasLabel(parts, m_label)) {
        return Captions().Text("MSG_LABEL_ISNT_UNIQUE", "name is not unique") + "[" + m_label + "]";
    }
    T2DStock part;
    part.p_lab = m_label;
    part.disp_XSize = m_disp_X;
    part.disp_YSize = m_disp_Y;
    part.disp_Comment = m_disp_comment;
    part.p_cx = m_cx;
    part.p_cy = m_cy;
    part.p_can_rotate = b_rotate;
    part.p_number = m_number;
    part.p_shape = m_shape;
    part.pPartEdge = std::move(pPartEdge);
    part.owner = owPart;
    parts.AddPanel(part);
    part.p_number = m_min_number;
    MinParts.AddPanel(part);
    return {};
}

std::string TOptimize2d::AddAnyShapePart(const T2DStock& p_Panel, int32_t m_min_number) {
    parts.AddPanel(p_Panel);
    T2DStock required(p_Panel);
    required.p_number = m_min_number;
    MinParts.AddPanel(required);
    return {};
}

std::string TOptimize2d::AddSheet(const std::string& m_label, const std::string& m_disp_X,
                                  const std::string& m_disp_Y, const std::string& m_disp_comment,
                                  const std::string& /*m_disp_heatnumber*/, int32_t m_cx,
                                  int32_t m_cy, int32_t m_number, int32_t m_priority,
                                  int32_t m_cost, PANEL_OWNER m_owner) {
    if (m_label.empty()) {
        return Captions().Text("MSG_SHEET_LABEL_CANT_BE_EMPTY", "the field can not be empty") +
               "[]";
    }
    if (m_cx <= 0 || m_cy <= 0 || m_number < 0 || m_cost < 0) {
        return Captions().Text("MSG_SHEET_QTY_FORMAT_INVALID", "the data of field is invalid") +
               "[" + m_label + "]";
    }
    if (HasLabel(sheets, m_label)) {
        return "\"" + m_label + "\" " +
               Captions().Text("MSG_LABEL_ISNT_UNIQUE", "name is not unique");
    }
    T2DStock sheet;
    sheet.p_lab = m_label;
    sheet.disp_XSize = m_disp_X;
    sheet.disp_YSize = m_disp_Y;
    sheet.disp_Comment = m_disp_comment;
    sheet.p_cx = m_cx;
    sheet.p_cy = m_cy;
    sheet.p_number = m_number;
    sheet.Priority = m_priority;
    sheet.p_cost = m_cost;
    sheet.owner = m_owner;
    sheet.p_id = sheets.Count();
    sheets.AddPanel(sheet);
    return {};
}

std::string TOptimize2d::GenAllRealXY() {
    const int64_t blade = CurrentJobOptions().BLADE_WIDTH;
    // Every sum is taken wide and checked before anything changes: a size the measures cannot
    // hold is refused, never wrapped round to a small or negative one.
    for (const T2DStock& part : parts) {
        for (const bool along_x : {true, false}) {
            const int64_t size = along_x ? part.p_cx : part.p_cy;
            if (CheckStoredSize(size, blade, EdgeAllowance(part.pPartEdge.get(), along_x)) !=
                StoredSizeCheck::scFits) {
                return Captions().Text(along_x ? "MSG_PART_LENGTH_FORMAT_INVALID"
                                               : "MSG_PART_WIDTH_FORMAT_INVALID",
                                       "the data of field is invalid") +
                       "[" + part.p_lab + "]";
            }
        }
    }
    for (const T2DStock& sheet : sheets) {
        for (const bool along_x : {true, false}) {
            const int64_t size = along_x ? sheet.p_cx : sheet.p_cy;
            if (CheckStoredSize(size, blade, 0) != StoredSizeCheck::scFits) {
                return Captions().Text(along_x ? "MSG_SHEET_LENGTH_FORMAT_INVALID"
                                               : "MSG_SHEET_WIDTH_FORMAT_INVALID",
                                       "the data of field is invalid") +
                       "[" + sheet.p_lab + "]";
            }
        }
    }
    for (TPanels* list : {&parts, &MinParts}) {
        for (T2DStock& part : *list) {
            part.p_cx =
                static_cast<int32_t>(part.p_cx + blade + EdgeAllowance(part.pPartEdge.get(), true));
            part.p_cy = static_cast<int32_t>(part.p_cy + blade +
                                             EdgeAllowance(part.pPartEdge.get(), false));
        }
    }
    for (T2DStock& sheet : sheets) {
        sheet.p_cx = static_cast<int32_t>(sheet.p_cx + blade);
        sheet.p_cy = static_cast<int32_t>(sheet.p_cy + blade);
    }
    return {};
}

void TOptimize2d::SortPartsByArea() {
    // Pairwise exchange passes, largest first; equal areas keep their order.
    const int count = parts.Count();
    for (int pass = 0; pass < count; ++pass) {
        bool swapped = false;
        for (int i = 0; i + 1 < count - pass; ++i) {
            if (parts[i].area() < parts[i + 1].area()) {
                std::swap(parts.items()[static_cast<size_t>(i)],
                          parts.items()[static_cast<size_t>(i) + 1]);
                std::swap(MinParts.items()[static_cast<size_t>(i)],
                          MinParts.items()[static_cast<size_t>(i) + 1]);
                swapped = true;
            }
        }
        if (!swapped) {
            break;
        }
    }
}

std::string TOptimize2d::GenAllPartsId() {
    SortPartsByArea();
    int64_t total = 0;
    for (int i = 0; i < parts.Count(); ++i) {
        parts[i].p_id = i;
        MinParts[i].p_id = i;
        total += parts[i].p_number;
    }
    if (total == 0) {
        return Captions().Text("MSG_PART_DATA_IS_EMPTY", "pieces list is empty");
    }
    return {};
}

std::string TOptimize2d::NormalAvailable() {
    for (const T2DStock& part : parts) {
        if (part.p_number <= 0) {
            continue;
        }
        const bool fits = std::any_of(sheets.begin(), sheets.end(), [&](const T2DStock& sheet) {
            const bool as_is =
                sheet.real_cx() >= part.real_cx() && sheet.real_cy() >= part.real_cy();
            const bool turned = part.p_can_rotate && sheet.real_cy() >= part.real_cx() &&
                                sheet.real_cx() >= part.real_cy();
            return as_is || turned;
        });
        if (!fits) {
            return "Part[label=" + part.p_lab + "] is too large.";
        }
    }
    return {};
}

std::string TOptimize2d::GenAllSeeds() {
    all_seeds.RemoveAll();
    if (sheets.empty()) {
        return "no Sheet";
    }
    all_seeds.parts.Copy(parts);
    all_seeds.sheets.Copy(sheets);
    all_seeds.p_max_x = 0;
    all_seeds.p_max_y = 0;
    for (const T2DStock& sheet : sheets) {
        all_seeds.p_max_x = std::max(all_seeds.p_max_x, sheet.p_cx);
        all_seeds.p_max_y = std::max(all_seeds.p_max_y, sheet.p_cy);
    }
    all_seeds.GenAllSeeds();
    all_seeds.maybe_xy_num_seek.clear();
    return {};
}

void SetLayoutFrame(TPacket& frame, const T2DStock& sheet) {
    frame.p_cx = sheet.p_cx;
    frame.p_cy = sheet.p_cy;
    frame.p_offset = {0, 0};
    frame.p_number = 1;
    frame.p_lab = sheet.p_lab;
    frame.p_id = sheet.p_id;
    frame.p_cost = sheet.p_cost;
    frame.disp_XSize = sheet.disp_XSize;
    frame.disp_YSize = sheet.disp_YSize;
    frame.disp_Comment = sheet.disp_Comment;
    frame.owner = sheet.owner;
    frame.Priority = sheet.Priority;
    frame.MatType = sheet.MatType;
    frame.availRemoveAll();
}

TPacket TOptimize2d::FrameFor(const T2DStock& sheet) const {
    TPacket frame;
    SetLayoutFrame(frame, sheet);
    return frame;
}

void TOptimize2d::GenAllSchemes() {
    JobOptions& options = CurrentJobOptions();
    options.OVERCUT = 0;
    options.ORDER_OPTIMIZE = true;
    all_seeds.bShortLimit = false;

    all_schemes.RemoveAll();
    TPanels subset(parts);

    // One layout takes every part: nothing better can be found.
    auto all_in_one = [&] {
        return all_schemes.Count() == 1 && all_schemes[0].numbers.IsEqual(parts);
    };
    auto finish = [&] { StartJobClock(); };

    for (const T2DStock& sheet : sheets) {
        all_seeds.FindAllSchemes(parts, FrameFor(sheet), all_schemes, false, 0);
    }
    if (all_in_one() || JobTimeIsUp()) {
        return finish();
    }

    for (const T2DStock& sheet : sheets) {
        all_seeds.FindAllSchemes(parts, FrameFor(sheet), all_schemes, true, 0);
        if (JobTimeIsUp()) {
            return finish();
        }
    }
    if (all_in_one() || all_schemes.Count() > 1024 || JobTimeIsUp()) {
        return finish();
    }

    for (int pass = 0; pass < 100; ++pass) {
        for (const T2DStock& sheet : sheets) {
            const TPacket frame = FrameFor(sheet);
            // A random subset of the parts worth more than three sheets.
            bool enough = false;
            for (int draw = 0; draw < 100 && !enough; ++draw) {
                for (int i = 0; i < subset.Count(); ++i) {
                    int32_t count = random_.NextRandom(int64_t{parts[i].p_number} + 1);
                    if (random_.NextRandom(4) == 0) {
                        count = 0;
                    }
                    subset[i].p_number = count;
                }
                enough = subset.GetTotalArea() > 3.0 * frame.area();
            }
            if (!enough) {
                break; // the parts are too few for this sheet: end the pass
            }
            all_seeds.FindAllSchemes(subset, frame, all_schemes, true, 0);
            if (all_in_one() || JobTimeIsUp()) {
                return finish();
            }
        }
        if (JobTimeIsUp() || all_schemes.Count() > 1024) {
            return finish();
        }
    }
    finish();
}

} // namespace kerfline
