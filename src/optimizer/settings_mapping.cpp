#include "optimizer/settings_mapping.h"

#include "core/number_text.h"

#include <array>

namespace kerfline {

namespace {
constexpr std::array<int, 4> kCornerOfButton = {1, 3, 4, 2};
}

std::optional<CUT_MODE> CutModeFromIndex(int item_index) {
    switch (item_index) {
    case 0:
        return CUT_MODE::cmNested;
    case 1:
        return CUT_MODE::cmGuillotine;
    case 2:
        return CUT_MODE::cmRolling;
    default:
        return std::nullopt;
    }
}

int CutModeIndexFromFile(std::string_view value) {
    if (value == "0") {
        return 0;
    }
    if (value == "2") {
        return 2;
    }
    return 1;
}

std::optional<int> CornerFromButton(int button_index) {
    if (button_index < 0 || button_index >= static_cast<int>(kCornerOfButton.size())) {
        return std::nullopt;
    }
    return kCornerOfButton[static_cast<size_t>(button_index)];
}

int CornerButtonFromCorner(int corner) {
    for (size_t button = 0; button < kCornerOfButton.size(); ++button) {
        if (kCornerOfButton[button] == corner) {
            return static_cast<int>(button);
        }
    }
    return 0;
}

int CornerFromFile(int value) {
    return (value >= 1 && value <= 4) ? value : 1;
}

bool OffcutRotatableFromIndex(int item_index) {
    return item_index != 1;
}

int OffcutRotatableIndex(bool rotatable) {
    return rotatable ? 0 : 1;
}

std::string OffcutsPrefixFromText(std::string_view text) {
    std::string prefix(TrimBlanks(text));
    if (prefix.empty()) {
        return "Scrap_";
    }
    for (char& c : prefix) {
        if (c == '_') {
            c = ' ';
        }
    }
    return prefix + "_";
}

} // namespace kerfline
