#include "core/captions.h"

namespace kerfline {

namespace {

using TextMap = std::map<std::string, std::string, std::less<>>;

std::string Lookup(const TextMap& texts, std::string_view key, std::string_view default_text) {
    const auto found = texts.find(key);
    return found == texts.end() ? std::string(default_text) : found->second;
}

void Erase(TextMap& texts, std::string_view key) {
    if (const auto found = texts.find(key); found != texts.end()) {
        texts.erase(found);
    }
}

} // namespace

std::string CaptionTable::Text(std::string_view key, std::string_view default_text) const {
    return Lookup(texts_, key, default_text);
}

void CaptionTable::Set(std::string_view key, std::string_view text) {
    texts_.insert_or_assign(std::string(key), std::string(text));
}

void CaptionTable::Reset(std::string_view key) {
    Erase(texts_, key);
}

std::string CaptionTable::Hint(std::string_view key, std::string_view default_hint) const {
    return Lookup(hints_, key, default_hint);
}

void CaptionTable::SetHint(std::string_view key, std::string_view hint) {
    hints_.insert_or_assign(std::string(key), std::string(hint));
}

void CaptionTable::ResetHint(std::string_view key) {
    Erase(hints_, key);
}

void CaptionTable::Clear() {
    texts_.clear();
    hints_.clear();
}

CaptionTable& Captions() {
    static CaptionTable table;
    return table;
}

} // namespace kerfline
