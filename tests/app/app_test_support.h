#pragma once

#include "app/job_lists.h"
#include "app/user_interface.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

namespace kerfline::test {

// Records every warning instead of showing it; questions take their default answer.
class RecordingUi : public UserInterface {
public:
    struct Shown {
        std::string text;
        FocusRequest focus;
    };

    void Warning(const std::string& text, const FocusRequest& focus) override {
        warnings.push_back({text, focus});
    }
    bool Question(const std::string&, bool default_answer) override { return default_answer; }

    std::vector<Shown> warnings;
};

inline void SetRow(JobList& list, int row, std::initializer_list<std::string> cells) {
    int col = 0;
    for (const std::string& cell : cells) {
        list.cells.SetCell(row, col++, cell);
    }
}

inline std::vector<std::string> Column(const JobList& list, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < list.cells.RowCount(); ++row) {
        cells.push_back(list.cells.Cell(row, col));
    }
    return cells;
}

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("kerfline_lists_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '_';
            }
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    std::string Write(const std::string& name, std::string_view text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return File(name);
    }
    // The names in the folder, to show that no temporary file was left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace kerfline::test
