#include "files/results/result_file.h"

#include "files/atomic_file.h"
#include "files/ini/ini_file.h"
#include "files/results/record_fields.h"
#include "files/settings/option_file.h"

#include <algorithm>
#include <limits>
#include <map>

namespace kerfline {

namespace {

constexpr std::string_view kHead = "KERFLINE_RESULT";
constexpr std::string_view kJobOptions = "JOB_OPTIONS";

// Which edge type a panel points at: its index in the file's list, -1 for none.
class EdgeIndex {
public:
    int Of(const TPartEdge* edge) {
        if (edge == nullptr) {
            return -1;
        }
        const auto [found, added] = index_.emplace(edge, static_cast<int>(edges_.size()));
        if (added) {
            edges_.push_back(edge);
        }
        return found->second;
    }
    const std::vector<const TPartEdge*>& Edges() const { return edges_; }

private:
    std::map<const TPartEdge*, int> index_;
    std::vector<const TPartEdge*> edges_;
};

std::string PanelRecord(const T2DStock& p, EdgeIndex& edges) {
    RecordWriter record;
    record.Int(p.p_id).Int(p.p_cx).Int(p.p_cy).Bool(p.p_can_rotate);
    record.Int(p.p_offset.x).Int(p.p_offset.y).Int(p.p_number).Int(p.p_cost).Double(p.p_utli);
    record.Bool(p.p_single).Int(p.p_shape).Int(p.p_profile_id).Int(p.p_profile_rm);
    record.Int(p.Priority).Int(p.owner).Int(edges.Of(p.pPartEdge.get())).Bool(p.bReverse);
    record.Int(p.count_available_offcut);
    record.Text(p.p_lab).Text(p.MatType).Text(p.disp_XSize).Text(p.disp_YSize);
    record.Text(p.disp_SlotNO).Text(p.disp_Comment);
    return record.Finish();
}

void ReadPanel(RecordReader& r, T2DStock& p,
               const std::vector<std::shared_ptr<const TPartEdge>>& edges) {
    p.p_id = r.Int();
    p.p_cx = r.Int();
    p.p_cy = r.Int();
    p.p_can_rotate = r.Bool();
    p.p_offset.x = r.Int();
    p.p_offset.y = r.Int();
    p.p_number = r.Int();
    p.p_cost = r.Int();
    p.p_utli = r.Double();
    p.p_single = r.Bool();
    p.p_shape = static_cast<PANEL_SHAPE>(r.IntIn(shRect, shAnyShape));
    p.p_profile_id = r.Int();
    p.p_profile_rm = r.Int();
    p.Priority = r.Int();
    p.owner = static_cast<PANEL_OWNER>(r.IntIn(owSheet, owNone));
    const int edge = r.IntIn(-1, static_cast<int32_t>(edges.size()) - 1);
    p.pPartEdge = edge < 0 ? nullptr : edges[static_cast<size_t>(edge)];
    p.bReverse = r.Bool();
    p.count_available_offcut = r.Int();
    p.p_lab = r.Text();
    p.MatType = r.Text();
    p.disp_XSize = r.Text();
    p.disp_YSize = r.Text();
    p.disp_SlotNO = r.Text();
    p.disp_Comment = r.Text();
}

// Writing: one INI text, section by section.
class Writer {
public:
    explicit Writer(TIniFile& ini) : ini_(ini) {}

    void Value(std::string_view section, std::string_view key, std::string_view value) {
        ini_.WriteString(section, key, value);
    }
    void Int(std::string_view section, std::string_view key, int64_t value) {
        Value(section, key, std::to_string(value));
    }
    void Text(std::string_view section, std::string_view key, std::string_view text) {
        Value(section, key, RecordWriter().Text(text).Finish());
    }
    void Panels(std::string_view section, std::string_view count_key, std::string_view prefix,
                const TPanels& panels) {
        Int(section, count_key, panels.Count());
        for (int i = 0; i < panels.Count(); ++i) {
            Value(section, std::string(prefix) + std::to_string(i + 1),
                  PanelRecord(panels[i], edges));
        }
    }
    void Packet(std::string_view section, const TPacket& layout) {
        Value(section, "PANEL", PanelRecord(layout, edges));
        Value(section, "STATE",
              RecordWriter().Double(layout.rFastUtil).Bool(layout.IsFullLayout).Finish());
        Panels(section, "NUMBERS", "N", layout.numbers.ToPanels());
        Panels(section, "PIECES", "U", layout.used_parts);
        Panels(section, "FREE", "F", layout.available_rects);
    }
    void Grid(std::string_view section, const TextGrid& grid) {
        Int(section, "ROWS", grid.RowCount() - 1);
        for (int row = 1; row < grid.RowCount(); ++row) {
            RecordWriter record;
            for (const std::string& cell : grid.Row(row)) {
                record.Text(cell);
            }
            Value(section, "R" + std::to_string(row), record.Finish());
        }
    }
    void Outline(std::string_view section, std::string_view count_key, std::string_view prefix,
                 const TExtPolyline& outline) {
        Int(section, count_key, outline.Count());
        for (int i = 0; i < outline.Count(); ++i) {
            const TExtPoint& s = outline[i];
            RecordWriter record;
            record.Int(s.linetype).Int(s.LineOffset1.x).Int(s.LineOffset1.y);
            record.Int(s.LineOffset2.x).Int(s.LineOffset2.y).Int(s.CirPoint.x).Int(s.CirPoint.y);
            record.Int(s.Radius).Double(s.Angle1).Double(s.Angle2).Bool(s.conterclockwise);
            record.Text(s.DXF_layer);
            Value(section, std::string(prefix) + std::to_string(i + 1), record.Finish());
        }
    }

    EdgeIndex edges;

private:
    TIniFile& ini_;
};

void WriteJobOptions(Writer& w, const JobOptions& o) {
    const std::string_view s = kJobOptions;
    w.Int(s, "GUILLOTINE", static_cast<int>(o.cut_mode));
    const std::pair<const char*, std::pair<int32_t, const std::string*>> measures[] = {
        {"BLADE_WIDTH", {o.BLADE_WIDTH, &o.BLADE_WIDTH_TEXT}},
        {"WIDTH_EDGE", {o.WIDTH_EDGE, &o.WIDTH_EDGE_TEXT}},
        {"LENGTH_EDGE", {o.LENGTH_EDGE, &o.LENGTH_EDGE_TEXT}},
        {"SCRAP_LEN1", {o.SCRAP_LEN1, &o.SCRAP_LEN1_TEXT}},
        {"SCRAP_LEN2", {o.SCRAP_LEN2, &o.SCRAP_LEN2_TEXT}},
        {"OVERCUT", {o.OVERCUT, &o.OVERCUT_TEXT}},
        {"MIN_OFFCUT_SIZE", {o.MIN_OFFCUT_SIZE, &o.MIN_OFFCUT_SIZE_TEXT}},
    };
    for (const auto& [key, measure] : measures) {
        w.Value(s, key, RecordWriter().Int(measure.first).Text(*measure.second).Finish());
    }
    w.Int(s, "OFFCUT_LEN_ROTATABLE", o.OFFCUT_LEN_ROTATABLE);
    w.Text(s, "OFFCUTS_PREFIX", o.OFFCUTS_PREFIX);
    w.Int(s, "DEPARTABLE_SIZE", o.DEPARTABLE_SIZE);
    w.Int(s, "COST_OPTIMIZE", o.COST_OPTIMIZE);
    w.Int(s, "TRACK_OPTIMIZE_SPEED", o.TRACK_OPTIMIZE_SPEED);
    w.Int(s, "WHICH_CORNER", o.WHICH_CORNER);
    w.Text(s, "MEASURE", o.MEASURE);
    w.Int(s, "FAST_OPTIMIZE", o.FAST_OPTIMIZE);
    w.Int(s, "ORDER_OPTIMIZE", o.ORDER_OPTIMIZE);
    w.Int(s, "EDGE_COLOR", o.EDGE_COLOR);
    w.Int(s, "SHEET_COLOR", o.SHEET_COLOR);
    w.Int(s, "PART_COLOR", o.PART_COLOR);
    w.Int(s, "OFFCUT_COLOR", o.OFFCUT_COLOR);
    w.Value(s, "DXF_FONT_SIZE", RecordWriter().Double(o.DXF_FONT_SIZE).Finish());
    for (size_t i = 0; i < o.printer_fonts.size(); ++i) {
        const PrinterFont& font = o.printer_fonts[i];
        w.Value(s, "PRINTER_FONT" + std::to_string(i + 1),
                RecordWriter()
                    .Text(font.name)
                    .Int(font.size)
                    .Bool(font.styles.bold)
                    .Bool(font.styles.italic)
                    .Bool(font.styles.underline)
                    .Bool(font.styles.strike_out)
                    .Finish());
    }
}

// Reading: every value must be there and well formed; the first that is not ends the reading.
class Reader {
public:
    explicit Reader(const TIniFile& ini) : ini_(ini) {}

    std::string Value(std::string_view section, std::string_view key) const {
        if (!ini_.ValueExists(section, key)) {
            throw RecordError(std::string(section) + " has no " + std::string(key));
        }
        return ini_.ReadString(section, key, "");
    }
    // A record of the key, with the place named in any error.
    template <typename Read>
    void Record(std::string_view section, std::string_view key, Read read) const {
        const std::string value = Value(section, key);
        try {
            RecordReader record(value);
            read(record);
            record.Finish();
        } catch (const RecordError& error) {
            throw RecordError(std::string(section) + " " + std::string(key) + ": " + error.what());
        }
    }
    int32_t Int(std::string_view section, std::string_view key, int32_t low, int32_t high) const {
        int32_t value = 0;
        // A plain integer has no end mark: read it as a record of one field.
        const std::string text = Value(section, key) + "|.";
        try {
            RecordReader record(text);
            value = record.IntIn(low, high);
            record.Finish();
        } catch (const RecordError& error) {
            throw RecordError(std::string(section) + " " + std::string(key) + ": " + error.what());
        }
        return value;
    }
    int32_t Count(std::string_view section, std::string_view key) const {
        return Int(section, key, 0, kMaxRecords);
    }
    std::string Text(std::string_view section, std::string_view key) const {
        std::string text;
        Record(section, key, [&](RecordReader& r) { text = r.Text(); });
        return text;
    }
    void Panels(std::string_view section, std::string_view count_key, std::string_view prefix,
                TPanels& panels) const {
        const int count = Count(section, count_key);
        panels.RemoveAll();
        for (int i = 1; i <= count; ++i) {
            T2DStock panel;
            Record(section, std::string(prefix) + std::to_string(i),
                   [&](RecordReader& r) { ReadPanel(r, panel, *edges); });
            panels.items().push_back(std::move(panel));
        }
    }
    void Packet(std::string_view section, TPacket& layout) const {
        Record(section, "PANEL", [&](RecordReader& r) { ReadPanel(r, layout, *edges); });
        Record(section, "STATE", [&](RecordReader& r) {
            layout.rFastUtil = r.Double();
            layout.IsFullLayout = r.Bool();
        });
        TPanels counts;
        Panels(section, "NUMBERS", "N", counts);
        layout.numbers = PartCounts(std::move(counts));
        Panels(section, "PIECES", "U", layout.used_parts);
        Panels(section, "FREE", "F", layout.available_rects);
    }
    void Grid(std::string_view section, TextGrid& grid) const {
        const int rows = Count(section, "ROWS");
        grid.SetRowCount(std::max(rows + 1, TextGrid::kMinRows));
        for (int row = 1; row <= rows; ++row) {
            Record(section, "R" + std::to_string(row), [&](RecordReader& r) {
                for (int col = 0; col < grid.ColCount(); ++col) {
                    grid.SetCell(row, col, r.Text());
                }
            });
        }
    }
    TExtPolyline Outline(std::string_view section, std::string_view count_key,
                         std::string_view prefix) const {
        TExtPolyline outline;
        const int count = Count(section, count_key);
        for (int i = 1; i <= count; ++i) {
            TExtPoint s;
            Record(section, std::string(prefix) + std::to_string(i), [&](RecordReader& r) {
                s.linetype = static_cast<TLineType>(r.IntIn(ltLine, ltArc));
                s.LineOffset1 = {r.Int(), r.Int()};
                s.LineOffset2 = {r.Int(), r.Int()};
                s.CirPoint = {r.Int(), r.Int()};
                s.Radius = r.Int();
                s.Angle1 = r.Double();
                s.Angle2 = r.Double();
                s.conterclockwise = r.Bool();
                s.DXF_layer = r.Text();
            });
            outline.segments.push_back(std::move(s));
        }
        return outline;
    }

    // A count beyond this is no file the program wrote.
    static constexpr int32_t kMaxRecords = 10'000'000;
    const std::vector<std::shared_ptr<const TPartEdge>>* edges = nullptr;

private:
    const TIniFile& ini_;
};

JobOptions ReadJobOptions(const Reader& in) {
    const std::string_view s = kJobOptions;
    JobOptions o;
    o.cut_mode = static_cast<CUT_MODE>(in.Int(s, "GUILLOTINE", 0, 2));
    const std::pair<const char*, std::pair<int32_t*, std::string*>> measures[] = {
        {"BLADE_WIDTH", {&o.BLADE_WIDTH, &o.BLADE_WIDTH_TEXT}},
        {"WIDTH_EDGE", {&o.WIDTH_EDGE, &o.WIDTH_EDGE_TEXT}},
        {"LENGTH_EDGE", {&o.LENGTH_EDGE, &o.LENGTH_EDGE_TEXT}},
        {"SCRAP_LEN1", {&o.SCRAP_LEN1, &o.SCRAP_LEN1_TEXT}},
        {"SCRAP_LEN2", {&o.SCRAP_LEN2, &o.SCRAP_LEN2_TEXT}},
        {"OVERCUT", {&o.OVERCUT, &o.OVERCUT_TEXT}},
        {"MIN_OFFCUT_SIZE", {&o.MIN_OFFCUT_SIZE, &o.MIN_OFFCUT_SIZE_TEXT}},
    };
    for (const auto& [key, measure] : measures) {
        in.Record(s, key, [&](RecordReader& r) {
            *measure.first = r.Int();
            *measure.second = r.Text();
        });
    }
    constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();
    o.OFFCUT_LEN_ROTATABLE = in.Int(s, "OFFCUT_LEN_ROTATABLE", 0, 1) == 1;
    o.OFFCUTS_PREFIX = in.Text(s, "OFFCUTS_PREFIX");
    o.DEPARTABLE_SIZE = in.Int(s, "DEPARTABLE_SIZE", kMinInt, kMaxInt);
    o.COST_OPTIMIZE = in.Int(s, "COST_OPTIMIZE", 0, 1) == 1;
    o.TRACK_OPTIMIZE_SPEED = in.Int(s, "TRACK_OPTIMIZE_SPEED", kMinInt, kMaxInt);
    o.WHICH_CORNER = in.Int(s, "WHICH_CORNER", kMinInt, kMaxInt);
    o.MEASURE = in.Text(s, "MEASURE");
    o.FAST_OPTIMIZE = in.Int(s, "FAST_OPTIMIZE", 0, 1) == 1;
    o.ORDER_OPTIMIZE = in.Int(s, "ORDER_OPTIMIZE", 0, 1) == 1;
    // Colours are 32-bit values written as unsigned numbers.
    const auto colour = [&](const char* key) {
        const std::string text = in.Value(s, key);
        try {
            size_t used = 0;
            const unsigned long long value = std::stoull(text, &used);
            if (used != text.size() || value > 0xFFFFFFFFull) {
                throw std::out_of_range(text);
            }
            return static_cast<OptionColor>(value);
        } catch (const std::exception&) {
            throw RecordError(std::string(s) + " " + key + ": '" + text + "' is no colour");
        }
    };
    o.EDGE_COLOR = colour("EDGE_COLOR");
    o.SHEET_COLOR = colour("SHEET_COLOR");
    o.PART_COLOR = colour("PART_COLOR");
    o.OFFCUT_COLOR = colour("OFFCUT_COLOR");
    in.Record(s, "DXF_FONT_SIZE", [&](RecordReader& r) { o.DXF_FONT_SIZE = r.Double(); });
    for (size_t i = 0; i < o.printer_fonts.size(); ++i) {
        PrinterFont& font = o.printer_fonts[i];
        in.Record(s, "PRINTER_FONT" + std::to_string(i + 1), [&](RecordReader& r) {
            font.name = r.Text();
            font.size = r.Int();
            font.styles.bold = r.Bool();
            font.styles.italic = r.Bool();
            font.styles.underline = r.Bool();
            font.styles.strike_out = r.Bool();
        });
    }
    return o;
}

std::string ProfileSection(size_t index) {
    return "PROFILE" + std::to_string(index + 1);
}

// What the window and the exports index by must hold together: every layout counts over the
// job's parts, and every piece names an entry of those counts or none.
void CheckResult(const JobResult& result) {
    const int parts = result.parts.Count();
    if (result.min_parts.Count() != parts) {
        throw RecordError("JOB_REQUIRED does not match JOB_PARTS");
    }
    const auto check = [&](const TPacket& layout, const std::string& where) {
        if (layout.numbers.Count() != parts) {
            throw RecordError(where + " does not count over the job's parts");
        }
        for (const T2DStock& piece : layout.used_parts) {
            if (piece.p_id < -1 || piece.p_id >= parts) {
                throw RecordError(where + ": the piece " + piece.p_lab + " names no part");
            }
        }
    };
    for (int l = 0; l < result.layouts.Count(); ++l) {
        check(result.layouts[l], "LAYOUT" + std::to_string(l + 1));
    }
    if (!result.layouts.empty()) {
        check(result.first_layout, "FIRST_LAYOUT");
    }
}

} // namespace

ResultToWrite ToWrite(const ResultFile& file) {
    const JobResult& r = file.result;
    ResultToWrite written{r.layouts,   r.first_layout,     r.parts, r.min_parts,
                          r.sheets,    r.rest_sheets,      r.notes, file.current_layout,
                          file.source, file.profile_parts, {}};
    for (const TTrapezium& profile : file.profiles) {
        written.profiles.push_back(&profile);
    }
    return written;
}

std::string ResultFileText(const ResultToWrite& file) {
    TIniFile ini = TIniFile::FromText("");
    Writer w(ini);
    const ResultToWrite& result = file;
    const std::string_view head = kHead;
    w.Value(head, "FORMAT", kResultFileFormat);
    w.Int(head, "VERSION", kResultFileVersion);
    w.Int(head, "LAYOUTS", result.layouts.Count());
    w.Int(head, "CURRENT_LAYOUT", file.current_layout);
    w.Int(head, "NOTES", static_cast<int64_t>(result.notes.size()));
    for (size_t i = 0; i < result.notes.size(); ++i) {
        w.Text(head, "NOTE" + std::to_string(i + 1), result.notes[i]);
    }
    w.Int(head, "PROFILES", static_cast<int64_t>(file.profiles.size()));

    WriteJobOptions(w, file.source.options);
    JobOptions options = file.source.options; // the writer puts the offcut rotation into it
    WriteOptionFile(ini, file.source.controls, options);
    w.Grid("SHEETS_LIST", file.source.sheets);
    w.Grid("PARTS_LIST", file.source.parts);

    w.Panels("JOB_PARTS", "COUNT", "P", result.parts);
    w.Panels("JOB_REQUIRED", "COUNT", "P", result.min_parts);
    w.Panels("JOB_SHEETS", "COUNT", "P", result.sheets);
    w.Panels("JOB_STOCK_LEFT", "COUNT", "P", result.rest_sheets);
    w.Packet("FIRST_LAYOUT", result.first_layout);
    for (int l = 0; l < result.layouts.Count(); ++l) {
        w.Packet("LAYOUT" + std::to_string(l + 1), result.layouts[l]);
    }

    w.Panels("PROFILE_LIST", "COUNT", "P", file.profile_parts.ProfileParts);
    w.Panels("PROFILE_LIST", "REQUIRED", "R", file.profile_parts.ProfilePartsRequired);
    for (size_t i = 0; i < file.profiles.size(); ++i) {
        const TTrapezium& t = *file.profiles[i];
        const std::string section = ProfileSection(i);
        w.Value(section, "SHAPE",
                RecordWriter()
                    .Text(t.p_lab)
                    .Int(t.p_id)
                    .Int(t.p_TB)
                    .Int(t.p_TR)
                    .Int(t.p_BL)
                    .Int(t.p_BB)
                    .Int(t.p_BR)
                    .Int(t.p_H)
                    .Int(t.p_CL)
                    .Int(t.p_CR)
                    .Bool(t.IsDXFFile)
                    .Text(t.profile_name)
                    .Text(t.para1)
                    .Text(t.para2)
                    .Text(t.para3)
                    .Text(t.para4)
                    .Text(t.para5)
                    .Text(t.para6)
                    .Finish());
        w.Outline(section, "OUTLINE", "O", t.p_profile_array[0]);
        w.Outline(section, "CUT", "C", t.p_cut_profile_array[0]);
    }

    // The edge types last: the panels above named them.
    const std::vector<const TPartEdge*>& edges = w.edges.Edges();
    w.Int(head, "EDGES", static_cast<int64_t>(edges.size()));
    for (size_t i = 0; i < edges.size(); ++i) {
        const TPartEdge& e = *edges[i];
        w.Value(head, "EDGE" + std::to_string(i + 1),
                RecordWriter()
                    .Text(e.sEdgeLabel)
                    .Int(e.nGT)
                    .Int(e.nGB)
                    .Int(e.nGL)
                    .Int(e.nGR)
                    .Int(e.nBT)
                    .Int(e.nBB)
                    .Int(e.nBL)
                    .Int(e.nBR)
                    .Text(e.sGT)
                    .Text(e.sGB)
                    .Text(e.sGL)
                    .Text(e.sGR)
                    .Text(e.sBT)
                    .Text(e.sBB)
                    .Text(e.sBL)
                    .Text(e.sBR)
                    .Finish());
    }
    return ini.Text();
}

std::string WriteResultFile(const std::filesystem::path& path, const ResultToWrite& file) {
    return WriteFileAtomically(path, ResultFileText(file));
}

ResultFileReading ReadResultText(std::string_view text) {
    ResultFileReading reading;
    const TIniFile ini = TIniFile::FromText(text);
    const std::string_view head = kHead;
    if (ini.ReadString(head, "FORMAT", "") != kResultFileFormat) {
        reading.problem = ResultFileProblem::rpForeign;
        return reading;
    }
    Reader in(ini);
    ResultFile& file = reading.file;
    try {
        const int version = in.Int(head, "VERSION", 1, std::numeric_limits<int32_t>::max());
        if (version > kResultFileVersion) {
            reading.problem = ResultFileProblem::rpNewer;
            reading.detail = "version " + std::to_string(version);
            return reading;
        }
        const int edges = in.Count(head, "EDGES");
        for (int i = 1; i <= edges; ++i) {
            auto edge = std::make_shared<TPartEdge>();
            TPartEdge& e = *edge;
            in.Record(head, "EDGE" + std::to_string(i), [&](RecordReader& r) {
                e.sEdgeLabel = r.Text();
                for (int32_t* amount :
                     {&e.nGT, &e.nGB, &e.nGL, &e.nGR, &e.nBT, &e.nBB, &e.nBL, &e.nBR}) {
                    *amount = r.Int();
                }
                for (std::string* typed :
                     {&e.sGT, &e.sGB, &e.sGL, &e.sGR, &e.sBT, &e.sBB, &e.sBL, &e.sBR}) {
                    *typed = r.Text();
                }
            });
            file.edges.push_back(std::move(edge));
        }
        in.edges = &file.edges;

        JobResult& result = file.result;
        const int notes = in.Count(head, "NOTES");
        for (int i = 1; i <= notes; ++i) {
            result.notes.push_back(in.Text(head, "NOTE" + std::to_string(i)));
        }
        file.source.options = ReadJobOptions(in);
        if (!ini.SectionExists(kOptionSection)) {
            throw RecordError("the Settings are missing");
        }
        // The page's handlers write into `handled`; the job's options are those above. The
        // material type picker's choice is kept as saved (it names an item of that installation).
        JobOptions handled;
        const OptionFileContext context{{}, std::numeric_limits<int>::max()};
        ReadOptionFile(ini, context, file.source.controls, handled);
        in.Grid("SHEETS_LIST", file.source.sheets);
        in.Grid("PARTS_LIST", file.source.parts);

        in.Panels("JOB_PARTS", "COUNT", "P", result.parts);
        in.Panels("JOB_REQUIRED", "COUNT", "P", result.min_parts);
        in.Panels("JOB_SHEETS", "COUNT", "P", result.sheets);
        in.Panels("JOB_STOCK_LEFT", "COUNT", "P", result.rest_sheets);
        const int layouts = in.Count(head, "LAYOUTS");
        in.Packet("FIRST_LAYOUT", result.first_layout);
        for (int l = 1; l <= layouts; ++l) {
            TPacket layout;
            in.Packet("LAYOUT" + std::to_string(l), layout);
            result.layouts.items().push_back(std::move(layout));
        }
        CheckResult(result);
        file.current_layout = in.Int(head, "CURRENT_LAYOUT", 0, std::max(layouts - 1, 0));

        in.Panels("PROFILE_LIST", "COUNT", "P", file.profile_parts.ProfileParts);
        in.Panels("PROFILE_LIST", "REQUIRED", "R", file.profile_parts.ProfilePartsRequired);
        if (file.profile_parts.ProfilePartsRequired.Count() !=
            file.profile_parts.ProfileParts.Count()) {
            throw RecordError("PROFILE_LIST: the required quantities do not match");
        }
        const int profiles = in.Count(head, "PROFILES");
        for (int i = 0; i < profiles; ++i) {
            const std::string section = ProfileSection(static_cast<size_t>(i));
            TTrapezium t;
            int32_t tb = 0, tr = 0, bl = 0, bb = 0, br = 0, h = 0;
            std::string label;
            bool dxf = false;
            int32_t id = 0;
            in.Record(section, "SHAPE", [&](RecordReader& r) {
                label = r.Text();
                id = r.Int();
                tb = r.Int();
                tr = r.Int();
                bl = r.Int();
                bb = r.Int();
                br = r.Int();
                h = r.Int();
                t.p_CL = r.Int();
                t.p_CR = r.Int();
                dxf = r.Bool();
                t.profile_name = r.Text();
                for (std::string* para :
                     {&t.para1, &t.para2, &t.para3, &t.para4, &t.para5, &t.para6}) {
                    *para = r.Text();
                }
            });
            const TExtPolyline outline = in.Outline(section, "OUTLINE", "O");
            const TExtPolyline cut = in.Outline(section, "CUT", "C");
            t.SetTrapezium(dxf, label, id, outline, cut, tb, tr, bl, bb, br, h);
            file.profiles.push_back(std::move(t));
        }
    } catch (const RecordError& error) {
        reading = ResultFileReading{};
        reading.problem = ResultFileProblem::rpDamaged;
        reading.detail = error.what();
    }
    return reading;
}

ResultFileReading ReadResultFile(const std::filesystem::path& path) {
    std::string contents;
    if (!ReadWholeFile(path, contents)) {
        ResultFileReading reading;
        reading.problem = ResultFileProblem::rpUnreadable;
        reading.detail = path.string();
        return reading;
    }
    return ReadResultText(contents);
}

} // namespace kerfline
