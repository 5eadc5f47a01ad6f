// The recent-files list: newest first, each file once, never more than eight.
#include "app/RecentFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace psiview;

namespace {

using Names = std::vector<std::string>;

// Both ends are included, so Numbered(4, 11) gives eight names; from greater than to gives an
// empty list.
Names Numbered(int from, int to) {
  Names names;
  for (int i = from; i <= to; ++i)
    names.push_back("/data/run" + std::to_string(i) + ".dat");
  return names;
}

TEST(RecentFiles, NewestFirstEachOnce) {
  RecentFiles recent;
  recent.Add("/a.dat");
  recent.Add("/b.dat");
  recent.Add("/c.dat");
  recent.Add("/a.dat"); // opened again: moves to the top, not listed twice
  EXPECT_EQ(recent.Files(), (Names{"/a.dat", "/c.dat", "/b.dat"}));
}

TEST(RecentFiles, KeepsTheEightNewest) {
  RecentFiles recent;
  for (const std::string &name : Numbered(1, 11))
    recent.Add(name);
  // Eleven adds push out run1 to run3. Numbered counts upwards while the list holds the newest
  // first, hence the reversal: run11 down to run4.
  Names expected = Numbered(4, 11);
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(recent.Files(), expected);
}

TEST(RecentFiles, RemoveTakesOutOneEntry) {
  RecentFiles recent(Names{"/a.dat", "/b.dat", "/c.dat"});
  EXPECT_TRUE(recent.Remove("/b.dat"));
  // The first call already took the entry out, so the same name now reports false and leaves the
  // list alone.
  EXPECT_FALSE(recent.Remove("/b.dat"));
  EXPECT_EQ(recent.Files(), (Names{"/a.dat", "/c.dat"}));
}

TEST(RecentFiles, StoredListIsCleaned) {
  // As a hand-edited settings file may hold it: blanks, a repeat, too many entries.
  Names stored = {"/a.dat", "", "/b.dat", "/a.dat"};
  for (const std::string &name : Numbered(1, 9))
    stored.push_back(name);
  const RecentFiles recent(stored);
  // Stored order is kept and the first of two equal names wins. The blank and the second /a.dat
  // use up no places, so two names plus run1 to run6 make eight, and run7 to run9 fall off the
  // end.
  Names expected = {"/a.dat", "/b.dat"};
  for (const std::string &name : Numbered(1, 6))
    expected.push_back(name);
  EXPECT_EQ(recent.Files(), expected);
}

TEST(RecentFiles, NamesLongerThanAPathAreDropped) {
  // PATH_MAX counts the terminating null, so PATH_MAX - 1 characters is the longest name kept and
  // one more is dropped.
  std::string longest(PATH_MAX - 1, 'a'), tooLong(PATH_MAX, 'b');
  longest[0] = tooLong[0] = '/';
  const std::string huge(20 << 20, 'c'); // a settings file written by anything but us
  const RecentFiles recent(Names{"/a.dat", tooLong, longest, huge, "/b.dat"});
  EXPECT_EQ(recent.Files(), (Names{"/a.dat", longest, "/b.dat"}));
}

// Make is a plain function pointer, so the lambdas given for it cannot capture; each gets the path
// as its argument.
struct GoneCase {
  const char *Name;
  void (*Make)(const std::string &path);
  const char *Why;
};

class RecentFileGone : public testing::TestWithParam<GoneCase> {};

TEST_P(RecentFileGone, SaysWhatThePathIsNow) {
  // The process id keeps test runs going on at once apart, and the case name keeps the cases
  // apart.
  const std::string path = std::filesystem::temp_directory_path() /
                           ("psiview-recent-" + std::to_string(::getpid()) + GetParam().Name);
  GetParam().Make(path);
  EXPECT_EQ(RecentFileGoneMessage(path),
            "Plik " + path + " " + GetParam().Why + "; usunięto go z listy ostatnich plików.");
  // Reached even after a mismatch, since EXPECT_EQ does not end the test. It removes the empty
  // folder or the FIFO, and a path that was never made is no error.
  std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFileGone,
    testing::Values(GoneCase{"Missing", [](const std::string &) {}, "już nie istnieje"},
                    GoneCase{"Folder",
                             [](const std::string &p) { std::filesystem::create_directory(p); },
                             "nie jest zwykłym plikiem (to katalog)"},
                    GoneCase{"Fifo", [](const std::string &p) { ::mkfifo(p.c_str(), 0600); },
                             "nie jest zwykłym plikiem (to potok FIFO)"}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
