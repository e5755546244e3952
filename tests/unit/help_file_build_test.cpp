// Building the help file: pages of 23 rows (every page but the last filled up), lines that
// never reach column 80, CR LF line ends, every byte combined with the help key; and a
// text that would not show as written is refused.
#include <gtest/gtest.h>

#include <string>

#include "lummenu/helpkey.h"
#include "mkdata.h"

namespace {

std::string plain(const std::string& file) {
  std::string text = file;
  for (char& c : text) c = char(uint8_t(c) ^ HELPKEY);
  return text;
}

int rows(const std::string& text) {
  int n = 0;
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++n;
  return n;
}

TEST(HelpFileBuild, PagesAreFilledToTwentyThreeRows) {
  std::string out, error;
  ASSERT_TRUE(mkdata::make_help("one\ntwo\n\f\nthree\n\f\nfour\nfive\n", out, error)) << error;
  const std::string text = plain(out);
  EXPECT_EQ(text.substr(0, 10), "one\r\ntwo\r\n");
  EXPECT_EQ(rows(text), 23 + 23 + 2);  // the last page is not filled
  EXPECT_EQ(text.substr(text.size() - 12), "four\r\nfive\r\n");
  EXPECT_EQ(text.find("three"), size_t(5 + 5 + 21 * 2));  // page 2, after 21 empty rows
  const std::string full(79, 'x');
  ASSERT_TRUE(mkdata::make_help(full + "\r\n", out, error)) << error;
  EXPECT_EQ(plain(out), full + "\r\n");
}

TEST(HelpFileBuild, RefusesTextThatWouldNotShowAsWritten) {
  std::string many_rows;
  for (int i = 0; i < 24; ++i) many_rows += "row\n";
  struct Case {
    const char* what;
    std::string source;
    const char* reason;
  };
  const Case cases[] = {
      {"a line reaching column 80", std::string(80, 'x') + "\n", "line 1: longer than 79"},
      {"24 rows on one page", many_rows, "line 24: page 1 has more than 23 rows"},
      {"a tab", "a\tb\n", "line 1: only printable ASCII"},
      {"a letter outside ASCII", "ok\n\xc3\xa9t\xc3\xa9\n", "line 2: only printable ASCII"},
  };
  for (const Case& c : cases) {
    std::string out, error;
    EXPECT_FALSE(mkdata::make_help(c.source, out, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
