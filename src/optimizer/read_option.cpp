#include "optimizer/read_option.h"

#include "core/captions.h"
#include "core/measure.h"
#include "core/number_text.h"
#include "optimizer/measure_field.h"
#include "optimizer/settings_mapping.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace kerfline {

namespace {

constexpr std::string_view kFieldInvalid = "the data of field is invalid";

// Reads one measure edit into `value` (and `value_text` when given). On failure leaves both as they
// were and fills `check`.
bool CaptureMeasure(const std::string& edit, int32_t& value, std::string* value_text,
                    std::string_view message, SettingsField field, SettingsCheck& check) {
    const MeasureFieldReading reading = ReadMeasureField(edit);
    if (!reading.value) {
        check.ok = false;
        check.message = FieldErrorText(reading.error, message);
        check.field = field;
        return false;
    }
    value = *reading.value;
    if (value_text != nullptr) {
        *value_text = edit;
    }
    return true;
}

std::string Message(std::string_view key, std::string_view default_text) {
    return Captions().Text(key, default_text);
}

// A plain decimal number with the user's separator and an optional exponent; nothing for any
// other text, infinities and "nan" included.
std::optional<double> ParseReal(std::string_view input) {
    const std::string_view text = TrimBlanks(input);
    const char separator = DecimalSeparator();
    std::string plain;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') {
            plain.push_back('-');
        }
        ++i;
    }
    bool digits = false;
    bool seen_separator = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            plain.push_back(c);
        } else if (c == separator && !seen_separator) {
            seen_separator = true;
            plain.push_back('.');
        } else {
            break;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            plain.push_back(text[i]);
            ++i;
        }
        bool exponent_digits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            exponent_digits = true;
            plain.push_back(text[i]);
        }
        if (!exponent_digits) {
            return std::nullopt;
        }
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A text height below zero would put the DXF texts on the wrong side of their anchors, so the
// height is taken without its sign, as the caption's height is.
void CaptureDxfFontSize(const std::string& edit, double& size) {
    if (const auto parsed = ParseReal(edit)) {
        size = std::fabs(*parsed);
    } else if (!(size >= 0)) {
        size = 4.0;
    }
}

// A printer font size is a whole number of at least 8; anything else shows and uses 8.
void CapturePrinterFont(PrinterFontControls& controls, PrinterFont& font) {
    const auto size = ParseInt32(controls.EditSize);
    if (!size || *size < 8) {
        controls.EditSize = "8";
        font.size = 8;
    } else {
        font.size = *size;
    }
    font.name = controls.EditName;
    font.styles = controls.styles;
}

} // namespace

SettingsCheck ReadOption(SettingsControls& controls, JobOptions& options) {
    SettingsCheck check;

    if (const auto mode = CutModeFromIndex(controls.RadioGroupCutMode)) {
        options.cut_mode = *mode;
    } else {
        controls.RadioGroupCutMode = 1;
        options.cut_mode = CUT_MODE::cmGuillotine;
    }

    options.FAST_OPTIMIZE = controls.CheckBoxFastSpeed;
    options.COST_OPTIMIZE = controls.CheckBoxCostOptimize;

    // Only written when it differs, so that captures on several threads do not race on it.
    if (MeasureConverter().decimal() != 3) {
        MeasureConverter().set_decimal(3);
    }
    options.MIN_OFFCUT_SIZE = 0;
    options.MIN_OFFCUT_SIZE_TEXT = "0";

    if (!CaptureMeasure(controls.EditBladeWidth, options.BLADE_WIDTH, &options.BLADE_WIDTH_TEXT,
                        Message("MSG_BLADE_WIDTH_FORMAT_INVALID", "blade width is invalid"),
                        SettingsField::sfBladeWidth, check)) {
        return check;
    }

    // No job cuts with an overcut: its edit is emptied and the value fixed at 0 (an empty edit
    // always reads as 0, so this step cannot fail).
    controls.EditOvercut.clear();
    options.OVERCUT = 0;
    options.OVERCUT_TEXT.clear();

    if (const auto corner = CornerFromButton(controls.RadioButtonCorner)) {
        options.WHICH_CORNER = *corner;
    }

    if (!CaptureMeasure(controls.EditLengthEdge, options.LENGTH_EDGE, &options.LENGTH_EDGE_TEXT,
                        Message("MSG_LENGTH_EDGE_FORMAT_INVALID", kFieldInvalid),
                        SettingsField::sfLengthEdge, check) ||
        !CaptureMeasure(controls.EditWidthEdge, options.WIDTH_EDGE, &options.WIDTH_EDGE_TEXT,
                        Message("MSG_WIDTH_EDGE_FORMAT_INVALID", kFieldInvalid),
                        SettingsField::sfWidthEdge, check) ||
        !CaptureMeasure(controls.EditScrapLen1, options.SCRAP_LEN1, &options.SCRAP_LEN1_TEXT,
                        Message("MSG_MIN_SCRAP_LENGTH_FORMAT_INVALID", kFieldInvalid),
                        SettingsField::sfScrapLen1, check)) {
        return check;
    }
    // The minimum width is checked here but stored only after the prefix, so a refused breaking
    // size leaves the previous minimum width in place.
    int32_t scrap_len2 = 0;
    if (!CaptureMeasure(controls.EditScrapLen2, scrap_len2, nullptr,
                        Message("MSG_MIN_SCRAP_WIDTH_FORMAT_INVALID", kFieldInvalid),
                        SettingsField::sfScrapLen2, check) ||
        !CaptureMeasure(controls.EditDepartableSize, options.DEPARTABLE_SIZE, nullptr,
                        kFieldInvalid, SettingsField::sfDepartableSize, check)) {
        return check;
    }

    options.OFFCUT_LEN_ROTATABLE = OffcutRotatableFromIndex(controls.ComboBoxOffcutRotatable);
    options.OFFCUTS_PREFIX = OffcutsPrefixFromText(controls.EditOffcutsPrefix);
    options.SCRAP_LEN2 = scrap_len2;
    options.SCRAP_LEN2_TEXT = controls.EditScrapLen2;

    options.EDGE_COLOR = controls.ColorBoxEdge;
    options.SHEET_COLOR = controls.ColorBoxSheet;
    options.PART_COLOR = controls.ColorBoxPart;
    options.OFFCUT_COLOR = controls.ColorBoxOffcut;
    options.MEASURE = controls.EditMeasure;
    for (size_t kind = 0; kind < kPrinterFontCount; ++kind) {
        CapturePrinterFont(controls.PrinterFonts[kind], options.printer_fonts[kind]);
    }

    CaptureDxfFontSize(controls.EditDXFFontSize, options.DXF_FONT_SIZE);

    options.IMPROVE_RESULT = controls.CheckBoxImproveResult;
    options.IMPROVE_SECONDS =
        std::clamp(controls.SpinEditImproveSeconds, kMinImproveSeconds, kMaxImproveSeconds);
    return check;
}

} // namespace kerfline
