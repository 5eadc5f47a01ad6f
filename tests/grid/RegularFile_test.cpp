// Only regular files are read: a directory, a FIFO (which would block the open) and
// links to endless devices are refused at once by every reader, with a message
// naming the file; a link to a regular file reads as that file.
#include "grid/FileLines.h"
#include "grid/GridSources.h"
#include "grid/HeaderScan.h"
#include "grid/PsiError.h"
#include "grid/RegularFile.h"
#include "grid/ValueLoader.h"

#include "GridTestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>

using namespace psiview;

namespace {

// The two links stand for their targets: a link is judged by what it points to, so both are
// expected to be reported as devices.
enum class Kind { Directory, Fifo, ZeroLink, RandomLink, NullDevice };

struct Reader {
  const char *Name;
  std::function<void(const std::string &)> Read;
};

// Each entry wraps a reader in the same signature and drops its result, since only the thrown
// error matters here. A new function that opens files by path needs an entry to be covered by the
// refusal test.
const Reader kReaders[] = {
    {"ScanHeader", [](const std::string &p) { ScanHeader(p); }},
    {"ParseHeaderGrid", [](const std::string &p) { ParseHeaderGrid(p); }},
    {"ReadGridNumbers", [](const std::string &p) { ReadGridNumbers(p); }},
    {"LoadValues",
     [](const std::string &p) {
       CellArray cells;
       LoadValues(p, 0, 1, 1, 2, 2, cells);
     }},
    {"LoadValuesStream",
     [](const std::string &p) {
       CellArray cells;
       LoadValuesStream(p, 0, 1, 1, 2, 2, cells);
     }},
    {"LastLine", [](const std::string &p) { LastLine(p); }},
};

// Creates the requested kind under the name data.dat and returns its path. NullDevice creates
// nothing and returns the device's own path, so there the message must name "null" instead.
std::string Make(const TempFolder &dir, Kind kind) {
  std::string path = dir.Path("data.dat");
  switch (kind) {
  case Kind::Directory:
    std::filesystem::create_directory(path);
    break;
  case Kind::Fifo:
    // EXPECT rather than ASSERT, because a fatal assertion returns void and can't be used in a
    // function that returns a string.
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    break;
  case Kind::ZeroLink:
    // Removing the folder later deletes the link itself, never the device behind it.
    std::filesystem::create_symlink("/dev/zero", path);
    break;
  case Kind::RandomLink:
    std::filesystem::create_symlink("/dev/urandom", path);
    break;
  case Kind::NullDevice:
    return "/dev/null";
  }
  return path;
}

// KindWord is the Polish word the message must give for the file's kind.
struct RefusalCase {
  const char *Name;
  Kind File;
  const char *KindWord;
};

class NotRegular : public ::testing::TestWithParam<RefusalCase> {};

// A reader that opened the FIFO would wait for a writer, so a missing check can show up as a
// hanging test rather than a failed one.
TEST_P(NotRegular, EveryReaderRefusesAtOnce) {
  TempFolder dir;
  const std::string path = Make(dir, GetParam().File);
  dir.Write("2d-grid.par", "2 2 -1 1 2 -1 1\n");
  EXPECT_FALSE(IsRegularFile(path));
  for (const Reader &reader : kReaders) {
    // The try block sits inside the loop so that one reader's refusal doesn't keep the next from
    // being checked. An exception other than PsiError isn't caught here and fails the test.
    try {
      reader.Read(path);
      ADD_FAILURE() << reader.Name << " read it";
    } catch (const PsiError &e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(BareFileName(path) + " nie jest zwykłym plikiem (to " +
                          GetParam().KindWord + ")"),
                std::string::npos)
          << reader.Name << ": " << what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NotRegular,
    ::testing::Values(RefusalCase{"Directory", Kind::Directory, "katalog"},
                      RefusalCase{"Fifo", Kind::Fifo, "potok FIFO"},
                      RefusalCase{"LinkToDevZero", Kind::ZeroLink, "urządzenie"},
                      RefusalCase{"LinkToDevUrandom", Kind::RandomLink, "urządzenie"},
                      RefusalCase{"DevNull", Kind::NullDevice, "urządzenie"}),
    [](const auto &info) { return std::string(info.param.Name); });

// Goes through both the scan and the value read, since each has to follow the link: two header
// lines, then a single point that makes the load complete.
TEST(RegularFile, LinkToARegularFileReadsAsIt) {
  TempFolder dir;
  const std::string target = dir.Write("real.dat", "# nx = 2, ny = 1, Lx = 1, Ly = 1\n# x\n5 6\n");
  const std::string link = dir.Path("link.dat");
  std::filesystem::create_symlink(target, link);
  EXPECT_TRUE(IsRegularFile(link));
  const auto info = ScanHeader(link);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->HeaderLineCount, 2);
  CellArray cells;
  EXPECT_TRUE(LoadValues(link, 2, 1, 2, 1, 1, cells).Complete());
}

// A false from IsRegularFile doesn't by itself mean refusal: an absent path also gives false, yet
// RefuseIfNotRegular lets it pass and ScanHeader reports it as nullopt.
TEST(RegularFile, MissingFileIsNoErrorButNotOpened) {
  TempFolder dir;
  EXPECT_FALSE(IsRegularFile(dir.Path("absent")));
  EXPECT_FALSE(ScanHeader(dir.Path("absent")).has_value());
  EXPECT_NO_THROW(RefuseIfNotRegular(dir.Path("absent")));
}

} // namespace
