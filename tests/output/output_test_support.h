#pragma once

#include "core/captions.h"
#include "core/job_options.h"
#include "core/number_text.h"
#include "core/panel.h"
#include "core/panels.h"
#include "core/profile_register.h"
#include "engine/packet.h"
#include "engine/schemes.h"
#include "output/cut_lines/merge_line.h"
#include "output/output_settings.h"
#include "tests/support/scratch_folder.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kerfline::testing {

// Every test runs with its own options and default captions, an empty profile register and the
// point as decimal separator.
class OutputTest : public ::testing::Test {
protected:
    OutputTest() {
        Captions().Clear();
        ProfileRegister().RemoveAll();
        SetDecimalSeparator('.');
    }
    ~OutputTest() override {
        Captions().Clear();
        ProfileRegister().RemoveAll();
        SetDecimalSeparator('.');
    }

    JobOptions options;
    TMergeLine engine;
    OutputSettings settings;
    TSchemes result;

    OutputContext Context() { return {result, engine, settings, {"01/02/24", "10:20:30"}}; }

private:
    ScopedJobOptions installed_{options};
};

// A placed piece with its stored size (cut size plus one blade width).
inline T2DStock Piece(std::string label, int32_t x, int32_t y, int32_t cx, int32_t cy,
                      PANEL_SHAPE shape = shRect) {
    T2DStock piece;
    piece.p_lab = std::move(label);
    piece.p_offset = {x, y};
    piece.p_cx = cx;
    piece.p_cy = cy;
    piece.p_shape = shape;
    piece.p_id = 0;
    piece.p_number = 1;
    return piece;
}

// A layout of a sheet with the given stored size holding the pieces as given (no free-list
// bookkeeping: the output reads only the placed pieces).
inline TPacket Layout(int32_t cx, int32_t cy, const std::vector<T2DStock>& pieces,
                      std::string label = "Sheet") {
    TPacket layout;
    layout.p_cx = cx;
    layout.p_cy = cy;
    layout.p_lab = std::move(label);
    layout.p_number = 1;
    for (const T2DStock& piece : pieces) {
        layout.used_parts.AddPanel(piece);
    }
    return layout;
}

inline std::vector<TExtLine> Lines(const TMergeLine& engine) {
    return engine.Lines();
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::filesystem::path TestData(const std::string& name) {
    return std::filesystem::path(KERFLINE_TEST_DATA) / name;
}

using ScratchFolder = test::ScratchFolder;

// What ezdxf (Debian's python3-ezdxf, run by Debian's own Python) finds in a DXF file.
struct DxfReading {
    bool loaded = false;
    std::string output;
    // (layer, entity type) -> count
    std::map<std::pair<std::string, std::string>, int> entities;
    std::vector<std::pair<std::string, std::string>> texts; // (layer, text)
    std::vector<std::string> polylines;                     // "layer points closed"
    std::string limmax;
    std::string codepage;
    // Layers entities use that the layer table does not declare.
    std::vector<std::string> undeclared;
    int audit_errors = -1;

    int Count(const std::string& layer, const std::string& type) const {
        const auto found = entities.find({layer, type});
        return found == entities.end() ? 0 : found->second;
    }
    int Total() const {
        int total = 0;
        for (const auto& [key, n] : entities) {
            total += n;
        }
        return total;
    }
};

inline DxfReading ReadWithEzdxf(const std::filesystem::path& file) {
    const std::filesystem::path script =
        std::filesystem::path(KERFLINE_TEST_DATA).parent_path() / "read_dxf.py";
    const std::string command =
        "/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' 2>&1";
    DxfReading reading;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return reading;
    }
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        reading.output.append(buffer.data(), n);
    }
    reading.loaded = ::pclose(pipe) == 0;
    std::istringstream lines(reading.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t')) {
            fields.push_back(field);
        }
        if (fields.size() == 4 && fields[0] == "entities") {
            reading.entities[{fields[1], fields[2]}] = std::stoi(fields[3]);
        } else if (fields.size() == 3 && fields[0] == "text") {
            reading.texts.emplace_back(fields[1], fields[2]);
        } else if (fields.size() == 4 && fields[0] == "polyline") {
            reading.polylines.push_back(fields[1] + " " + fields[2] + " " + fields[3]);
        } else if (fields.size() == 2 && fields[0] == "undeclared") {
            reading.undeclared.push_back(fields[1]);
        } else if (line.rfind("codepage ", 0) == 0) {
            reading.codepage = line.substr(9);
        } else if (line.rfind("limmax ", 0) == 0) {
            reading.limmax = line.substr(7);
        } else if (line.rfind("audit_errors ", 0) == 0) {
            reading.audit_errors = std::stoi(line.substr(13));
        }
    }
    return reading;
}

// A cut line from (x1, y1) to (x2, y2).
inline TExtLine L(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return {{x1, y1}, {x2, y2}, 0};
}

// Gives the engine these lines on a sheet of maxX x maxY and merges them.
inline void MergeOnSheet(TMergeLine& engine, const std::vector<TExtLine>& lines, int32_t maxX,
                         int32_t maxY) {
    engine.RemoveAll();
    engine.SetMaxX(maxX);
    engine.SetMaxY(maxY);
    for (const TExtLine& line : lines) {
        engine.AddLine(line.pt1, line.pt2, 0);
    }
    engine.Merge();
}

} // namespace kerfline::testing
