#pragma once

#include <map>
#include <string>
#include <string_view>

namespace kerfline {

// The interface texts by caption key. Every text has a built-in English default given where it is
// used; a caption file replaces texts by key. Lookups fall back to the default. A key names a
// caption (the text a control, menu item or message shows) and may also name a hint (the tool tip
// of a control or toolbar button); the two are kept apart.
class CaptionTable {
public:
    std::string Text(std::string_view key, std::string_view default_text) const;
    void Set(std::string_view key, std::string_view text);
    void Reset(std::string_view key);

    std::string Hint(std::string_view key, std::string_view default_hint) const;
    void SetHint(std::string_view key, std::string_view hint);
    void ResetHint(std::string_view key);

    // Every caption and hint back to its default.
    void Clear();

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::map<std::string, std::string, std::less<>> hints_;
};

// The program's one caption table.
CaptionTable& Captions();

} // namespace kerfline
