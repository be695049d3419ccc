#pragma once

#include "app/lists/job_lists.h"
#include "app/user_interface.h"
#include "tests/support/scratch_folder.h"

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

// Records the text of every warning instead of showing it; questions take their default answer.
class WarningTextsUi : public UserInterface {
public:
    void Warning(const std::string& text, const FocusRequest&) override {
        warnings.push_back(text);
    }
    bool Question(const std::string&, bool default_answer) override { return default_answer; }

    std::vector<std::string> warnings;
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

} // namespace kerfline::test
