// The names a header gives the columns.
#include "grid/ColumnNames.h"
#include "grid/HeaderScan.h"

#include "GridTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace psiview;

namespace {

using Names = std::vector<std::string>;

// Name becomes the suffix of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
struct NamesCase {
  const char *Name;
  std::string Content;
  Names Expected;
};

class HeaderColumnNames : public ::testing::TestWithParam<NamesCase> {};

TEST_P(HeaderColumnNames, FieldsLineOrLastHashLineOfTheRightCount) {
  TempFolder dir;
  const auto info = ScanHeader(dir.Write("d.dat", GetParam().Content));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->ColumnNames, GetParam().Expected);
}

// Every data line has three numbers, so a header line counts as names only if it gives exactly
// three. A FIELDS line of two is passed over for "# x y z", and "# x y" alone gives nothing. The
// right count is not enough: "# 1 2 3" is rejected because its words are numbers.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderColumnNames,
    ::testing::Values(
        NamesCase{"FieldsLine",
                  "#! FIELDS phi psi file.free\n#! SET min_phi -3\n1 2 3\n",
                  {"phi", "psi", "file.free"}},
        NamesCase{"LastHashLine", "# run 7\n# x\ty  Psi\n1 2 3\n", {"x", "y", "Psi"}},
        NamesCase{"FieldsLineWins", "#! FIELDS a b c\n# x y z\n1 2 3\n", {"a", "b", "c"}},
        NamesCase{
            "FieldsOfAnotherCountThenLastLine", "#! FIELDS a b\n# x y z\n1 2 3\n", {"x", "y", "z"}},
        NamesCase{"CountDiffers", "# x y\n1 2 3\n", {}},
        NamesCase{"GridLineIsNoNames", "# psi\n# nx = 2, ny = 2, Lx = 1, Ly = 1\n1 2 3\n", {}},
        NamesCase{"NumbersAreNoNames", "# 1 2 3\n4 5 6\n", {}},
        NamesCase{"NamesBeforeABlankLine", "# x y Psi\n\n1 2 3\n", {"x", "y", "Psi"}},
        NamesCase{"NoHeader", "1 2 3\n", {}}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(HeaderColumnNames, RealFiles) {
  // The results below are dereferenced unchecked, so both files must be present under the test
  // data folder.
  const std::string real = std::string(PSIVIEW_TEST_DATA) + "/real/";
  EXPECT_EQ(ScanHeader(real + "fes-holes/fes.dat")->ColumnNames,
            (Names{"phi", "psi", "file.free", "der_phi", "der_psi"}));
  EXPECT_EQ(ScanHeader(real + "no-grid/psi.dat")->ColumnNames,
            (Names{"x", "y", "Re(Psi)", "Im(Psi)"}));
}

TEST(ColumnNamed, NumberOrHeaderName) {
  const std::vector<std::string> names = {"phi", "psi", "file.free", "der_phi", "der_psi"};
  // Columns count from 1, so the third name gives 3. Text that is a number is taken as the column
  // itself, but only from 1 to the count: 6 and 0 give nothing. Numbers work without any names, as
  // the empty list shows.
  EXPECT_EQ(ColumnNamed(names, 5, "file.free"), 3);
  EXPECT_EQ(ColumnNamed(names, 5, "der_psi"), 5);
  EXPECT_EQ(ColumnNamed(names, 5, "2"), 2);
  EXPECT_EQ(ColumnNamed(names, 5, "6"), std::nullopt);
  EXPECT_EQ(ColumnNamed(names, 5, "0"), std::nullopt);
  EXPECT_EQ(ColumnNamed(names, 5, "free"), std::nullopt); // names are whole
  EXPECT_EQ(ColumnNamed({}, 3, "3"), 3);
  EXPECT_EQ(ColumnNamed({}, 3, "x"), std::nullopt);
}

TEST(QuantityName, HeaderNameOrPsi) {
  const std::vector<std::string> names = {"x", "y", "free"};
  // The column is 1-based here too, and the last argument asks for the squared modulus, which
  // wraps the name in bars. Without header names "Psi" stands in.
  EXPECT_EQ(QuantityName(names, 3, false), "free");
  EXPECT_EQ(QuantityName(names, 3, true), "|free|^2");
  EXPECT_EQ(QuantityName({}, 3, false), "Psi");
  EXPECT_EQ(QuantityName({}, 3, true), "|Psi|^2");
}

TEST(ColumnNamesText, NamesTheColumnThenAll) {
  EXPECT_EQ(ColumnNamesText({"x", "y", "Psi"}, 3),
            "Kolumna 3: Psi\nKolumny pliku:\n1: x\n2: y\n3: Psi");
  // Column 4 of three names has nothing to show, so the whole text is empty, the list of columns
  // included.
  EXPECT_EQ(ColumnNamesText({"x", "y", "Psi"}, 4), "");
  EXPECT_EQ(ColumnNamesText({}, 1), "");
}

} // namespace
