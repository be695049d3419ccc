#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kerfline {

// A record of a result file written as one INI value: its fields in a fixed order, separated by
// "|" and ended by "|." (so blanks at the end of the last text survive the INI reader, and a line
// cut short is seen). Numbers are decimal, booleans "0"/"1", fractions in the shortest text that
// reads back to the same double. Texts escape "\" as "\\", "|" as "\p", tab, CR and LF as "\t",
// "\r" and "\n".
class RecordWriter {
public:
    RecordWriter& Int(int64_t value);
    RecordWriter& Bool(bool value);
    RecordWriter& Double(double value);
    RecordWriter& Text(std::string_view text);
    // The value; when it would be longer than an INI line holds, the longest texts are cut (at a
    // character boundary) until it fits, as the list files cut a cell that long.
    std::string Finish() const;

private:
    struct Field {
        std::string text;
        bool is_text = false;
    };
    std::vector<Field> fields_;
};

// A value that does not hold what a field asks for.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a record's fields in the order they were written; every read throws RecordError when the
// field is missing or not of its kind, and Finish when fields are left over or the end mark is
// missing.
class RecordReader {
public:
    explicit RecordReader(std::string_view value);
    // The reader keeps views into the text: a temporary would be gone before the first field.
    explicit RecordReader(std::string&&) = delete;

    int32_t Int();
    // An integer within [low, high].
    int32_t IntIn(int32_t low, int32_t high);
    bool Bool();
    double Double();
    std::string Text();
    void Finish() const;

private:
    std::string_view Next();

    std::vector<std::string_view> fields_;
    size_t next_ = 0;
};

} // namespace kerfline
