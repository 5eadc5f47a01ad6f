// The settings files start-up looks at, and the warning for one that is no regular file.
#include "app/SettingsFile.h"
#include "tests/grid/GridTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace psiview;

namespace {

// The vectors are compared element by element, so the order counts as well: the program's own file
// comes first, then the organisation's one a folder up.
TEST(SettingsFile, TheProgramsAndItsOrganisationsFile) {
  EXPECT_EQ(SettingsFilesIn("/home/u/.config"),
            (std::vector<std::string>{"/home/u/.config/psiview/psiview.conf",
                                      "/home/u/.config/psiview.conf"}));
}

// One kind of thing that can stand at the settings path. Make is a plain function pointer, so the
// lambdas below can capture nothing and get the path as their argument.
struct OddFile {
  const char *Name;
  void (*Make)(const std::string &path);
  const char *Says; // empty: no warning
};

class SettingsFileWarning : public testing::TestWithParam<OddFile> {};

TEST_P(SettingsFileWarning, NamesTheFileAndWhatItIs) {
  TempFolder dir;
  const std::string path = dir.Path("psiview.conf");
  GetParam().Make(path);
  const std::string warning = psiview::SettingsFileWarning(path);
  // The empty case must return here: find("") matches in any string, so the checks below would
  // pass whatever the warning said.
  if (*GetParam().Says == '\0') {
    EXPECT_EQ(warning, "");
    return;
  }
  EXPECT_NE(warning.find(path), std::string::npos) << warning;
  EXPECT_NE(warning.find(GetParam().Says), std::string::npos) << warning;
  EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line";
}

// The device case is a link to /dev/zero, which needs no root as mknod would; the warning has to
// describe the link's target. The last lambda makes each Name part of a test's name, so names must
// be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileWarning,
    testing::Values(
        OddFile{"Missing", [](const std::string &) {}, ""},
        OddFile{"Regular", [](const std::string &p) { std::ofstream(p) << "[General]\n"; }, ""},
        OddFile{"Fifo", [](const std::string &p) { ::mkfifo(p.c_str(), 0600); },
                "nie jest zwykłym plikiem (to potok FIFO)"},
        OddFile{"Folder", [](const std::string &p) { std::filesystem::create_directory(p); },
                "nie jest zwykłym plikiem (to katalog)"},
        OddFile{"Device",
                [](const std::string &p) { std::filesystem::create_symlink("/dev/zero", p); },
                "(to urządzenie)"}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
