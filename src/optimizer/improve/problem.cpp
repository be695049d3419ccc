#include "optimizer/improve/problem.h"

#include <algorithm>

namespace kerfline::improve {

void Material::Add(const SheetKind& sheet, int32_t used_before, int32_t count, int tiers) {
    const int64_t before = used_before;
    const int64_t after = before + count;
    const int64_t stock = sheet.stock;
    auto bought = [&](int64_t used) { return std::max<int64_t>(0, used - stock); };
    auto held = [&](int64_t used) { return std::min(used, stock); };
    values_[0] += (bought(after) - bought(before)) * sheet.material;
    values_[1 + static_cast<size_t>(tiers - 1 - sheet.tier)] +=
        (held(after) - held(before)) * sheet.material;
}

Material MaterialOf(const Problem& problem, const std::vector<int32_t>& used) {
    Material material(problem.tiers);
    for (size_t s = 0; s < problem.sheets.size(); ++s) {
        material.Add(problem.sheets[s], 0, used[s], problem.tiers);
    }
    return material;
}

} // namespace kerfline::improve
