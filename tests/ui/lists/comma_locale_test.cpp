#include "app/settings/edge_types.h"
#include "app/settings/material_types.h"
#include "core/captions.h"
#include "core/job_options.h"
#include "tests/support/comma_locale.h"
#include "tests/support/scratch_folder.h"
#include "ui/main_window.h"

#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfline::ui {
namespace {

// A triangle whose first side is typed as a mixed fraction.
constexpr const char* kProfileList = "[STR]\nCN=1\n"
                                     "[STR0TZ]\nN=Triangle1\nP1=300 1/2\nP2=400\nP3=500\n"
                                     "P4=\nP5=\nP6=\nDX=0\n"
                                     "[STR0]\nL=T1\nQ=2\nMQ=2\nC=\nT=glass\nR=0\n";

class CommaLocaleWindow : public ::testing::Test {
protected:
    ~CommaLocaleWindow() override {
        // The process-wide records are shared by every window; leave them as found.
        MaterialTypes() = MaterialTypeLists{};
        PartEdges().RemoveAll();
        Captions().Clear();
        ProcessJobOptions() = JobOptions{};
    }
};

// A window toolkit sets the C library's locale from the user's. Under a German locale (decimal
// comma) the window must read fractions, keep the profiles it loaded and show its figures as
// under any other.
TEST_F(CommaLocaleWindow, FractionsProfilesAndFiguresAreThoseOfAnyLocale) {
    test::ScratchFolder folder;
    folder.Write("default.apt", kProfileList);
    const test::CommaLocale german;
    ASSERT_TRUE(german.active()) << german.error();
    std::vector<std::string> warnings;
    {
        MainWindow window(folder.path());
        window.show_warning = [&](const std::string& text) { warnings.push_back(text); };
        window.ask_question = [](const std::string&, bool default_answer) {
            return default_answer;
        };
        window.ask_lists_to_save = [] {};
        window.StartUp();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.app().lists.Profiles.parts.Count(), 1) << "the profile was dropped";

        JobList& sheets = window.app().lists.StringGridSheets;
        for (const auto& [col, text] : std::vector<std::pair<int, std::string>>{
                 {0, "S1"}, {1, "glass"}, {2, "1200 1/2"}, {3, "1000"}, {4, "9"}, {5, "1"}}) {
            sheets.cells.SetCell(1, col, text);
        }
        JobList& parts = window.app().lists.StringGridParts;
        for (const auto& [col, text] : std::vector<std::pair<int, std::string>>{
                 {0, "P1"}, {1, "glass"}, {2, "512 3/4"}, {3, "300.5"}, {4, "R"}, {5, "3"}}) {
            parts.cells.SetCell(1, col, text);
        }
        window.RefreshPages();
        QSignalSpy finished(&window, &MainWindow::jobFinished);
        window.startAction()->trigger();
        ASSERT_TRUE(finished.wait(120000));
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        ASSERT_TRUE(window.runner().HasResult());

        const QRegularExpression plain_number(R"(^\d+(\.\d+)?%$)");
        const auto* utilization = window.findChild<QLabel*>("LabelUtilization");
        ASSERT_NE(utilization, nullptr);
        EXPECT_TRUE(plain_number.match(utilization->text()).hasMatch())
            << utilization->text().toStdString();
        for (const char* name : {"LabelWasteArea", "LabelArea", "LabelCost"}) {
            const auto* figure = window.findChild<QLabel*>(name);
            ASSERT_NE(figure, nullptr) << name;
            EXPECT_FALSE(figure->text().contains(','))
                << name << ": " << figure->text().toStdString();
        }
        window.close();
    }
    // The shutdown save keeps the profile as it was typed.
    EXPECT_NE(test::ReadText(folder / "default.apt").find("P1=300 1/2\n"), std::string::npos)
        << test::ReadText(folder / "default.apt");
}

} // namespace
} // namespace kerfline::ui
