#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kerfline {

// The interface texts by caption key. Every text has a built-in English default given where it is
// used; a caption file replaces texts by key. Lookups fall back to the default.
class CaptionTable {
public:
    std::string Text(std::string_view key, std::string_view default_text) const;
    void Set(std::string_view key, std::string_view text);
    void Reset(std::string_view key);
    void Clear();

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

// The program's one caption table.
CaptionTable& Captions();

} // namespace kerfline
