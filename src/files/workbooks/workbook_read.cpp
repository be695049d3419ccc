#include "core/number_text.h"
#include "files/workbooks/workbook.h"

#include <charconv>
#include <filesystem>
#include <freexl.h>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <utility>
#include <zip.h>

namespace kerfline {

namespace {

constexpr int kMaxSheetRows = 10000;
constexpr int kMaxSheetCols = 11;
constexpr int kEmptyRunEnd = 21;
constexpr int kStartRows = 1000;

// A worksheet read whole into memory (only the rows and columns the preview can take).
class StoredCells : public WorksheetCells {
public:
    std::string Cell(int row, int col) const override {
        const auto found = cells_.find({row, col});
        return found == cells_.end() ? std::string() : found->second;
    }
    void Set(int row, int col, std::string text) {
        if (row >= 1 && row <= kMaxSheetRows && col >= 1 && col <= kMaxSheetCols) {
            cells_[{row, col}] = std::move(text);
        }
    }

private:
    std::map<std::pair<int, int>, std::string> cells_;
};

// A number as a worksheet shows it by default: up to 15 significant digits.
std::string NumberText(double value) {
    return FormatSignificant(value, 15, DecimalSeparator());
}

// A number cell's value as the workbook stores it: always with a point, whatever the locale.
std::optional<double> StoredNumber(std::string_view value) {
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) {
        return std::nullopt;
    }
    return number;
}

// ---- .xlsx: a zip archive of XML parts ----

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// A part of a workbook the preview can use is far smaller: a worksheet of 10,000 rows and 11
// columns takes a few megabytes. A larger claim is a damaged or forged archive, or a workbook the
// import cannot take, and it is refused before anything is allocated for it.
constexpr zip_uint64_t kMaxEntryBytes = 128u << 20;

struct EntryReading {
    std::optional<std::string> bytes;
    std::string error; // why an entry that is there could not be read
};

// The entry's bytes, read in pieces so that memory follows what the archive really holds, not
// what its directory says. Nothing (and no error) when the archive has no such entry.
EntryReading ZipEntry(zip_t* archive, const std::string& name) {
    EntryReading reading;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return reading;
    }
    if (stat.size > kMaxEntryBytes) {
        reading.error = name + " claims " + std::to_string(stat.size) +
                        " bytes, more than a workbook for import may hold (" +
                        std::to_string(kMaxEntryBytes) + ")";
        return reading;
    }
    zip_file_t* entry = zip_fopen(archive, name.c_str(), 0);
    if (entry == nullptr) {
        reading.error = name + " could not be read";
        return reading;
    }
    std::string bytes;
    char buffer[65536];
    zip_int64_t got = 0;
    while (bytes.size() <= stat.size && (got = zip_fread(entry, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<size_t>(got));
    }
    zip_fclose(entry);
    if (got < 0 || bytes.size() != stat.size) {
        reading.error = name + " is damaged";
        return reading;
    }
    reading.bytes = std::move(bytes);
    return reading;
}

// Element names are compared without their namespace prefix.
std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node Child(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_node child : node.children()) {
        if (LocalName(child) == name) {
            return child;
        }
    }
    return {};
}

// Every <t> below the node, in order (rich text keeps its runs).
std::string TextOf(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (LocalName(child) == "t") {
            text += child.text().get();
        } else if (child.type() == pugi::node_element) {
            text += TextOf(child);
        }
    }
    return text;
}

// "C12" -> row 12, column 3.
std::pair<int, int> CellReference(std::string_view ref) {
    int col = 0;
    size_t i = 0;
    for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i) {
        col = col * 26 + (ref[i] - 'A' + 1);
        if (col > 1000000) {
            return {0, 0};
        }
    }
    int row = 0;
    for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9'; ++i) {
        row = row * 10 + (ref[i] - '0');
        if (row > 10000000) {
            return {0, 0};
        }
    }
    return {row, col};
}

std::string ResolveTarget(std::string_view target) {
    if (target.starts_with('/')) {
        return std::string(target.substr(1));
    }
    return "xl/" + std::string(target);
}

WorkbookReading ReadXlsx(const std::filesystem::path& file, int sheet_index, StoredCells& cells) {
    WorkbookReading reading;
    int error_code = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(
        zip_open(file.string().c_str(), ZIP_RDONLY, &error_code));
    if (!archive) {
        reading.error = "the workbook could not be opened";
        return reading;
    }
    const EntryReading workbook_xml = ZipEntry(archive.get(), "xl/workbook.xml");
    const EntryReading rels_xml = ZipEntry(archive.get(), "xl/_rels/workbook.xml.rels");
    for (const EntryReading* part : {&workbook_xml, &rels_xml}) {
        if (!part->error.empty()) {
            reading.error = part->error;
            return reading;
        }
    }
    pugi::xml_document workbook;
    pugi::xml_document rels;
    if (!workbook_xml.bytes || !rels_xml.bytes ||
        !workbook.load_buffer(workbook_xml.bytes->data(), workbook_xml.bytes->size()) ||
        !rels.load_buffer(rels_xml.bytes->data(), rels_xml.bytes->size())) {
        reading.error = "the workbook has no readable list of worksheets";
        return reading;
    }
    std::map<std::string, std::string, std::less<>> targets;
    for (pugi::xml_node rel : Child(rels, "Relationships").children()) {
        targets[rel.attribute("Id").value()] = rel.attribute("Target").value();
    }
    std::vector<std::string> sheet_parts;
    for (pugi::xml_node sheet : Child(Child(workbook, "workbook"), "sheets").children()) {
        if (LocalName(sheet) != "sheet") {
            continue;
        }
        reading.sheet_names.emplace_back(sheet.attribute("name").value());
        std::string id;
        for (pugi::xml_attribute attribute : sheet.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "r:id" || name.ends_with(":id")) {
                id = attribute.value();
            }
        }
        const auto target = targets.find(id);
        sheet_parts.push_back(target == targets.end() ? std::string()
                                                      : ResolveTarget(target->second));
    }
    if (sheet_index < 0 || sheet_index >= static_cast<int>(sheet_parts.size())) {
        reading.error = "the workbook has no worksheet " + std::to_string(sheet_index + 1);
        return reading;
    }

    std::vector<std::string> shared;
    const EntryReading strings_xml = ZipEntry(archive.get(), "xl/sharedStrings.xml");
    if (!strings_xml.error.empty()) {
        reading.error = strings_xml.error;
        return reading;
    }
    if (strings_xml.bytes) {
        pugi::xml_document strings;
        if (strings.load_buffer(strings_xml.bytes->data(), strings_xml.bytes->size())) {
            for (pugi::xml_node si : Child(strings, "sst").children()) {
                if (LocalName(si) == "si") {
                    shared.push_back(TextOf(si));
                }
            }
        }
    }

    const EntryReading sheet_xml =
        ZipEntry(archive.get(), sheet_parts[static_cast<size_t>(sheet_index)]);
    if (!sheet_xml.error.empty()) {
        reading.error = sheet_xml.error;
        return reading;
    }
    pugi::xml_document sheet;
    if (!sheet_xml.bytes || !sheet.load_buffer(sheet_xml.bytes->data(), sheet_xml.bytes->size())) {
        reading.error = "the worksheet could not be read";
        return reading;
    }
    int next_row = 1;
    for (pugi::xml_node row : Child(Child(sheet, "worksheet"), "sheetData").children()) {
        if (LocalName(row) != "row") {
            continue;
        }
        const int row_number = row.attribute("r") ? row.attribute("r").as_int() : next_row;
        next_row = row_number + 1;
        int next_col = 1;
        for (pugi::xml_node cell : row.children()) {
            if (LocalName(cell) != "c") {
                continue;
            }
            auto [r, c] = cell.attribute("r") ? CellReference(cell.attribute("r").value())
                                              : std::pair<int, int>{row_number, next_col};
            next_col = c + 1;
            const std::string_view type = cell.attribute("t").value();
            const std::string value = Child(cell, "v").text().get();
            std::string text;
            if (type == "s") {
                const size_t index = static_cast<size_t>(std::atoll(value.c_str()));
                text = index < shared.size() ? shared[index] : std::string();
            } else if (type == "inlineStr") {
                text = TextOf(Child(cell, "is"));
            } else if (type == "b") {
                text = value == "1" ? "TRUE" : "FALSE";
            } else if (type == "str" || type == "e" || value.empty()) {
                text = value;
            } else {
                const std::optional<double> number = StoredNumber(value);
                text = number ? NumberText(*number) : value;
            }
            cells.Set(r, c, std::move(text));
        }
    }
    reading.ok = true;
    return reading;
}

// ---- legacy .xls ----

struct XlsHandle {
    const void* handle = nullptr;
    ~XlsHandle() {
        if (handle != nullptr) {
            freexl_close(handle);
        }
    }
};

WorkbookReading ReadXls(const std::filesystem::path& file, int sheet_index, StoredCells& cells) {
    WorkbookReading reading;
    XlsHandle xls;
    if (freexl_open(file.string().c_str(), &xls.handle) != FREEXL_OK) {
        reading.error = "the workbook could not be opened";
        return reading;
    }
    unsigned int count = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        reading.error = "the workbook has no readable list of worksheets";
        return reading;
    }
    for (unsigned int i = 0; i < count; ++i) {
        const char* name = nullptr;
        freexl_get_worksheet_name(xls.handle, static_cast<unsigned short>(i), &name);
        reading.sheet_names.emplace_back(name != nullptr ? name : "");
    }
    if (sheet_index < 0 || sheet_index >= static_cast<int>(count) ||
        freexl_select_active_worksheet(xls.handle, static_cast<unsigned short>(sheet_index)) !=
            FREEXL_OK) {
        reading.error = "the workbook has no worksheet " + std::to_string(sheet_index + 1);
        return reading;
    }
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_worksheet_dimensions(xls.handle, &rows, &cols) != FREEXL_OK) {
        reading.error = "the worksheet could not be read";
        return reading;
    }
    for (unsigned int row = 0; row < rows && row < kMaxSheetRows; ++row) {
        for (unsigned short col = 0; col < cols && col < kMaxSheetCols; ++col) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(xls.handle, row, col, &value) != FREEXL_OK) {
                continue;
            }
            std::string text;
            switch (value.type) {
            case FREEXL_CELL_INT:
                text = std::to_string(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = NumberText(value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = value.value.text_value != nullptr ? value.value.text_value : "";
                break;
            default:
                break;
            }
            cells.Set(static_cast<int>(row) + 1, col + 1, std::move(text));
        }
    }
    reading.ok = true;
    return reading;
}

} // namespace

void FillPreviewFromWorksheet(const WorksheetCells& sheet, TextGrid& preview) {
    preview.SetRowCount(kStartRows);
    int filled = 0;
    int empty_run = 0;
    for (int row = 1; row <= kMaxSheetRows && empty_run < kEmptyRunEnd; ++row) {
        if (filled >= preview.RowCount()) {
            preview.Grow(kStartRows);
        }
        bool any = false;
        for (int col = 1; col <= kMaxSheetCols && col <= preview.ColCount(); ++col) {
            std::string text = sheet.Cell(row, col);
            any = any || !TrimBlanks(text).empty();
            preview.SetCell(filled, col - 1, std::move(text));
        }
        if (any) {
            ++filled;
            empty_run = 0;
        } else {
            ++empty_run;
        }
    }
    // The row that the last empty worksheet row was read into is cleared.
    if (filled < preview.RowCount()) {
        preview.ClearRow(filled);
    }
    preview.SetRowCount(filled + 1);
}

namespace {

WorkbookReading ReadWorkbook(const std::filesystem::path& file, int sheet_index,
                             TextGrid& preview) {
    // The two formats are told apart by their first bytes: a zip archive or a compound file.
    std::string head(8, '\0');
    {
        std::ifstream in(file, std::ios::binary);
        if (!in || std::filesystem::is_directory(file)) {
            WorkbookReading reading;
            reading.error = "the workbook could not be opened";
            return reading;
        }
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(in.gcount()));
    }
    StoredCells cells;
    WorkbookReading reading;
    if (head.starts_with("PK")) {
        reading = ReadXlsx(file, sheet_index, cells);
    } else if (head.starts_with("\xD0\xCF\x11\xE0")) {
        reading = ReadXls(file, sheet_index, cells);
    } else {
        reading.error = "the file is not a workbook";
    }
    if (reading.ok) {
        FillPreviewFromWorksheet(cells, preview);
    }
    return reading;
}

} // namespace

WorkbookReading ReadExcelFile(const std::filesystem::path& file, int sheet_index,
                              TextGrid& preview) {
    // Whatever a damaged file makes the readers ask for, it ends as a workbook that cannot be
    // read, never as the end of the program.
    try {
        return ReadWorkbook(file, sheet_index, preview);
    } catch (const std::bad_alloc&) {
        WorkbookReading reading;
        reading.error = "not enough memory to read the workbook";
        return reading;
    } catch (const std::exception& error) {
        WorkbookReading reading;
        reading.error = error.what();
        return reading;
    }
}

} // namespace kerfline
