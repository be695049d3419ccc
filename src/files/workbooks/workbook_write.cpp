#include "core/number_text.h"
#include "files/atomic_file.h"
#include "files/workbooks/workbook.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <memory>
#include <unistd.h>
#include <xlsxwriter.h>

namespace kerfline {

namespace {

struct WorkbookCloser {
    void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// A temporary file the workbook library writes to before the result is put in place.
class TemporaryFile {
public:
    TemporaryFile() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kerfline_xlsx_XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd >= 0) {
            ::close(fd);
            path_ = pattern;
        }
    }
    ~TemporaryFile() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove(path_, ignored);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The workbook library prints the numbers of the workbook's own parts (page margins, column
// widths) with printf, which follows the C library's locale: under a comma locale Excel would find
// "0,7" and call the file damaged. This thread writes with the C locale's numbers meanwhile.
class ClassicNumbersOnThisThread {
public:
    ClassicNumbersOnThisThread() {
        const locale_t base = ::duplocale(::uselocale(static_cast<locale_t>(nullptr)));
        if (base == static_cast<locale_t>(nullptr)) {
            return;
        }
        classic_ = ::newlocale(LC_NUMERIC_MASK, "C", base);
        if (classic_ == static_cast<locale_t>(nullptr)) {
            ::freelocale(base);
            return;
        }
        previous_ = ::uselocale(classic_);
    }
    ~ClassicNumbersOnThisThread() {
        if (classic_ != static_cast<locale_t>(nullptr)) {
            ::uselocale(previous_);
            ::freelocale(classic_);
        }
    }
    ClassicNumbersOnThisThread(const ClassicNumbersOnThisThread&) = delete;
    ClassicNumbersOnThisThread& operator=(const ClassicNumbersOnThisThread&) = delete;

private:
    locale_t classic_ = static_cast<locale_t>(nullptr);
    locale_t previous_ = static_cast<locale_t>(nullptr);
};

} // namespace

std::optional<double> WorkbookNumber(std::string_view cell) {
    const char separator = DecimalSeparator();
    const std::string_view digits = cell.starts_with('-') ? cell.substr(1) : cell;
    const bool well_formed =
        !digits.empty() && std::isdigit(static_cast<unsigned char>(digits.front())) &&
        std::count(digits.begin(), digits.end(), separator) <= 1 &&
        std::all_of(digits.begin(), digits.end(), [&](char c) {
            return c == separator || std::isdigit(static_cast<unsigned char>(c));
        });
    if (!well_formed) {
        return std::nullopt;
    }
    std::string plain(cell);
    std::replace(plain.begin(), plain.end(), separator, '.');
    // from_chars and to_chars read and write the point whatever the locale.
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc{} || end != plain.data() + plain.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    // Only a text the reader gives back unchanged is a number: "2.50" or "007" would lose digits.
    char shown[64];
    const auto written =
        std::to_chars(shown, shown + sizeof shown, value, std::chars_format::general, 15);
    if (written.ec != std::errc{} || plain != std::string_view(shown, written.ptr)) {
        return std::nullopt;
    }
    return value;
}

std::string WriteWorkbook(const std::filesystem::path& file, const std::string& sheet_name,
                          const TextGrid& grid, bool include_title) {
    const TemporaryFile scratch;
    if (scratch.path().empty()) {
        return "no temporary file for the workbook";
    }
    {
        const ClassicNumbersOnThisThread classic_numbers;
        lxw_workbook* raw = workbook_new(scratch.path().c_str());
        if (raw == nullptr) {
            return "the workbook could not be created";
        }
        std::unique_ptr<lxw_workbook, WorkbookCloser> workbook(raw);
        lxw_worksheet* sheet = workbook_add_worksheet(raw, sheet_name.c_str());
        if (sheet == nullptr) {
            return "the worksheet \"" + sheet_name + "\" could not be added";
        }
        const int first = include_title ? 0 : 1;
        for (int row = first; row < grid.RowCount(); ++row) {
            const lxw_row_t sheet_row = static_cast<lxw_row_t>(include_title ? row : row - 1);
            for (int col = 0; col < grid.ColCount(); ++col) {
                const std::string& cell = grid.Cell(row, col);
                const auto sheet_col = static_cast<lxw_col_t>(col);
                if (cell.empty()) {
                    continue;
                }
                // The column titles stay texts even when a caption reads like a number.
                const std::optional<double> number =
                    include_title && row == 0 ? std::nullopt : WorkbookNumber(cell);
                if (number) {
                    worksheet_write_number(sheet, sheet_row, sheet_col, *number, nullptr);
                } else {
                    worksheet_write_string(sheet, sheet_row, sheet_col, cell.c_str(), nullptr);
                }
            }
        }
        const lxw_error status = workbook_close(workbook.release());
        if (status != LXW_NO_ERROR) {
            return lxw_strerror(status);
        }
    }
    std::string bytes;
    if (!ReadWholeFile(scratch.path(), bytes)) {
        return "the workbook could not be read back";
    }
    return WriteFileAtomically(file, bytes);
}

} // namespace kerfline
