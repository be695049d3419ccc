#pragma once

#include "core/outline.h"
#include "core/part_edge.h"
#include "core/profile_register.h"
#include "tests/output/output_test_support.h"

#include <memory>
#include <numbers>

namespace kerfline::testing {

// A 1000 x 500 mm glass sheet (4 mm blade, trims 10 and 5 mm) holding a rectangle, a disc, a
// profile with a quarter arc, an offcut and a kerf strip; the layout is cut twice.
class SampleLayoutTest : public OutputTest {
protected:
    SampleLayoutTest() {
        options.BLADE_WIDTH = 4000;
        options.WIDTH_EDGE = 10000;
        options.LENGTH_EDGE = 5000;
        options.MEASURE = "mm";
        options.DXF_FONT_SIZE = 4.0;
        edge->sEdgeLabel = "E1";

        // Quarter-round corner profile, 300 x 200 mm: bottom, right side, the arc from the right
        // side round to the top (clockwise on screen), and the slanted edge back.
        TExtPolyline outline;
        outline.p_cx = 300000;
        outline.p_cy = 200000;
        outline.AddLine({0, 200000}, {300000, 200000});
        outline.AddLine({300000, 200000}, {300000, 100000});
        outline.AddArc({200000, 100000}, 100000, 0.0, 1.5 * std::numbers::pi, false);
        outline.AddLine({200000, 0}, {0, 200000});
        TTrapezium profile;
        profile.p_lab = "Tri";
        profile.p_profile_array[0] = outline;
        profile.p_cut_profile_array[0] = outline;
        ProfileRegister().AddTrapezium(profile);

        TPacket layout = Layout(1004000, 504000,
                                {Rect("Door", 0, 0, 404000, 254000, "400", "250"),
                                 Piece("Lid", 404000, 0, 204000, 204000, shCirc),
                                 ProfilePiece("Tri", 608000, 0, 304000, 204000),
                                 Piece("Scrap_1", 0, 254000, 1004000, 250000),
                                 Piece("ZEROOFFCUT_1", 404000, 204000, 204000, 50000)},
                                "Float 4mm");
        layout.disp_XSize = "1000";
        layout.disp_YSize = "500";
        layout.disp_Comment = "urgent";
        layout.MatType = "Glass";
        layout.p_number = 2;
        layout.numbers.Append(Type("Door", shRect, 1, "400", "250", "left", edge));
        layout.numbers.Append(Type("Lid", shCirc, 1, "200", "200", "", nullptr, false));
        layout.numbers.Append(Type("Tri", shAnyShape, 1, "300", "200", "", edge));
        layout.numbers.Append(Type("Spare", shRect, 0, "100", "100", "", nullptr));
        result.AddToResult(layout);
    }

    static T2DStock Rect(std::string label, int32_t x, int32_t y, int32_t cx, int32_t cy,
                         std::string disp_x, std::string disp_y) {
        T2DStock piece = Piece(std::move(label), x, y, cx, cy);
        piece.disp_XSize = std::move(disp_x);
        piece.disp_YSize = std::move(disp_y);
        return piece;
    }

    static T2DStock ProfilePiece(std::string label, int32_t x, int32_t y, int32_t cx, int32_t cy) {
        T2DStock piece = Piece(std::move(label), x, y, cx, cy, shAnyShape);
        piece.p_profile_rm = 0;
        return piece;
    }

    static T2DStock Type(std::string label, PANEL_SHAPE shape, int32_t count, std::string disp_x,
                         std::string disp_y, std::string comment,
                         std::shared_ptr<const TPartEdge> part_edge, bool rotatable = true) {
        T2DStock type = Piece(std::move(label), 0, 0, 0, 0, shape);
        type.p_number = count;
        type.disp_XSize = std::move(disp_x);
        type.disp_YSize = std::move(disp_y);
        type.disp_Comment = std::move(comment);
        type.pPartEdge = std::move(part_edge);
        type.p_can_rotate = rotatable;
        return type;
    }

    // Compares a whole written file with its checked-in expected file; on a difference the
    // produced text is left beside the build for inspection.
    void ExpectSameAsChecked(const std::string& produced, const std::string& expected_name) {
        const std::string expected = ReadBytes(TestData(expected_name));
        if (produced != expected) {
            const auto keep = std::filesystem::temp_directory_path() / ("actual_" + expected_name);
            std::ofstream(keep, std::ios::binary) << produced;
            ADD_FAILURE() << expected_name << " differs from the produced file, kept as " << keep;
        }
    }

    std::shared_ptr<TPartEdge> edge = std::make_shared<TPartEdge>();
};

} // namespace kerfline::testing
