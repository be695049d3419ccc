#include "core/captions.h"

namespace kerfline {

std::string CaptionTable::Text(std::string_view key, std::string_view default_text) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? std::string(default_text) : found->second;
}

void CaptionTable::Set(std::string_view key, std::string_view text) {
    texts_.insert_or_assign(std::string(key), std::string(text));
}

void CaptionTable::Reset(std::string_view key) {
    if (const auto found = texts_.find(key); found != texts_.end()) {
        texts_.erase(found);
    }
}

void CaptionTable::Clear() {
    texts_.clear();
}

CaptionTable& Captions() {
    static CaptionTable table;
    return table;
}

} // namespace kerfline
