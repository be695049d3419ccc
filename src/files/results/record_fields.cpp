#include "files/results/record_fields.h"

#include "files/ini/ini_file.h"

#include <algorithm>
#include <charconv>

namespace kerfline {

namespace {

constexpr std::string_view kEnd = ".";

std::string Escaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '|':
            escaped += "\\p";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\n':
            escaped += "\\n";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string Unescaped(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            text += field[i];
            continue;
        }
        if (++i == field.size()) {
            throw RecordError("a text ends in the middle of an escape");
        }
        switch (field[i]) {
        case '\\':
            text += '\\';
            break;
        case 'p':
            text += '|';
            break;
        case 't':
            text += '\t';
            break;
        case 'r':
            text += '\r';
            break;
        case 'n':
            text += '\n';
            break;
        default:
            throw RecordError("an unknown escape in a text");
        }
    }
    return text;
}

// Cuts a text by at least `excess` bytes, never inside a UTF-8 character.
void CutText(std::string& text, size_t excess) {
    size_t keep = text.size() > excess ? text.size() - excess : 0;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) {
        --keep;
    }
    text.resize(keep);
}

} // namespace

RecordWriter& RecordWriter::Int(int64_t value) {
    fields_.push_back({std::to_string(value), false});
    return *this;
}

RecordWriter& RecordWriter::Bool(bool value) {
    fields_.push_back({value ? "1" : "0", false});
    return *this;
}

RecordWriter& RecordWriter::Double(double value) {
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    fields_.push_back({std::string(buffer, written.ptr), false});
    return *this;
}

RecordWriter& RecordWriter::Text(std::string_view text) {
    fields_.push_back({std::string(text), true});
    return *this;
}

std::string RecordWriter::Finish() const {
    std::vector<Field> fields = fields_;
    while (true) {
        std::string value;
        for (const Field& field : fields) {
            value += field.is_text ? Escaped(field.text) : field.text;
            value += '|';
        }
        value += kEnd;
        if (value.size() <= TIniFile::kMaxValueLength) {
            return value;
        }
        const auto longest =
            std::max_element(fields.begin(), fields.end(), [](const Field& a, const Field& b) {
                return (a.is_text ? a.text.size() : 0) < (b.is_text ? b.text.size() : 0);
            });
        if (!longest->is_text || longest->text.empty()) {
            return value; // numbers alone never come near the limit
        }
        CutText(longest->text, value.size() - TIniFile::kMaxValueLength);
    }
}

RecordReader::RecordReader(std::string_view value) {
    size_t start = 0;
    while (true) {
        const size_t bar = value.find('|', start);
        if (bar == std::string_view::npos) {
            fields_.push_back(value.substr(start));
            break;
        }
        fields_.push_back(value.substr(start, bar - start));
        start = bar + 1;
    }
}

std::string_view RecordReader::Next() {
    // The last field is the end mark, never a value.
    if (next_ + 1 >= fields_.size()) {
        throw RecordError("a record has too few fields");
    }
    return fields_[next_++];
}

int32_t RecordReader::Int() {
    const std::string_view field = Next();
    int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) {
        throw RecordError("'" + std::string(field) + "' is not a whole number");
    }
    return value;
}

int32_t RecordReader::IntIn(int32_t low, int32_t high) {
    const int32_t value = Int();
    if (value < low || value > high) {
        throw RecordError(std::to_string(value) + " is out of range");
    }
    return value;
}

bool RecordReader::Bool() {
    return IntIn(0, 1) == 1;
}

double RecordReader::Double() {
    const std::string_view field = Next();
    double value = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size()) {
        throw RecordError("'" + std::string(field) + "' is not a number");
    }
    return value;
}

std::string RecordReader::Text() {
    return Unescaped(Next());
}

void RecordReader::Finish() const {
    if (next_ + 1 != fields_.size() || fields_.back() != kEnd) {
        throw RecordError("a record does not end where it should");
    }
}

} // namespace kerfline
