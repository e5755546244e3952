// The state file: well-formed JSON that says what the shared game state holds.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/state.h"
#include "lasgraph/graphics.h"
#include "lasgraph/state.h"
#include "pc/graph/graph.h"
#include "pc/machine/devices/video.h"

namespace {

// Just enough JSON to read the state file back: a strict recursive-descent parser that
// rejects anything malformed (trailing commas, bare words, unescaped controls, junk).
struct Json {
  // One parsed value; `kind` says which of the fields below is meaningful. The defaults make an
  // unset value a null that also reads as 0, false and empty.
  enum Kind { null, boolean, number, string, array, object } kind = null;
  bool b = false;
  double n = 0;
  std::string s;
  std::vector<Json> items;
  std::map<std::string, Json> members;

  const Json& operator[](const std::string& key) const {
    // Lookups never fail: a wrong key or index gives this shared null, so chains such as
    // state["a"][2]["b"] need no checks. It is static because a reference to it is returned. A
    // test for false or 0 therefore has to check `kind` too if the entry must exist.
    static const Json missing;
    auto it = members.find(key);
    return it == members.end() ? missing : it->second;
  }
  const Json& operator[](size_t i) const {
    static const Json missing;
    return i < items.size() ? items[i] : missing;
  }
};

// Reads from `pos` onward and keeps only a reference, so the text must outlive the parser. Once
// `ok` is false nothing sets it back, and the loops in value() stop on it.
struct Parser {
  const std::string& text;
  size_t pos = 0;
  bool ok = true;

  void fail() { ok = false; }
  void space() {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) pos++;
  }
  // Skips white space and then consumes the character only if it matches; otherwise the caller can
  // try something else at the same place.
  bool eat(char c) {
    space();
    if (pos < text.size() && text[pos] == c) {
      pos++;
      return true;
    }
    return false;
  }
  // Skips no white space itself; value() has already done so before it tries the bare words.
  bool word(const char* w) {
    std::string s(w);
    if (text.compare(pos, s.size(), s) != 0) return false;
    pos += s.size();
    return true;
  }

  std::string str() {
    std::string out;
    // The comma expression records the failure and returns what was read so far; callers look at
    // `ok`, not at the string.
    if (!eat('"')) return fail(), out;
    while (pos < text.size() && text[pos] != '"') {
      unsigned char c = static_cast<unsigned char>(text[pos++]);
      if (c < 0x20) return fail(), out;
      if (c != '\\') {
        out += char(c);
        continue;
      }
      if (pos >= text.size()) return fail(), out;
      char e = text[pos++];
      if (e == 'u') {
        // All four digits are checked before the conversion, because std::stoi would accept a
        // shorter run and stop at the first other character.
        if (pos + 4 > text.size()) return fail(), out;
        for (int i = 0; i < 4; i++)
          if (!std::isxdigit(static_cast<unsigned char>(text[pos + i]))) return fail(), out;
        out += char(std::stoi(text.substr(pos, 4), nullptr, 16));  // ASCII only here
        pos += 4;
      } else if (std::string("\"\\/bfnrt").find(e) != std::string::npos) {
        out += e;
      } else {
        return fail(), out;
      }
    }
    if (pos >= text.size()) return fail(), out;
    pos++;
    return out;
  }

  Json value(int depth = 0) {
    Json v;
    space();
    // The depth limit turns very deep nesting into a parse failure before the recursion can
    // exhaust the stack.
    if (depth > 32 || pos >= text.size()) return fail(), v;
    char c = text[pos];
    if (c == '{') {
      v.kind = Json::object;
      pos++;
      // Only an empty object may close here. After a comma the loop demands another key, so
      // {"a":1,} fails in str().
      if (eat('}')) return v;
      do {
        std::string key = str();
        if (!ok || !eat(':')) return fail(), v;
        if (v.members.count(key)) return fail(), v;  // a key twice
        v.members[key] = value(depth + 1);
      } while (ok && eat(','));
      if (!eat('}')) fail();
    } else if (c == '[') {
      v.kind = Json::array;
      pos++;
      // Works as for objects: after a comma value() finds the bracket, which starts no value, and
      // fails.
      if (eat(']')) return v;
      do v.items.push_back(value(depth + 1));
      while (ok && eat(','));
      if (!eat(']')) fail();
    } else if (c == '"') {
      v.kind = Json::string;
      v.s = str();
    } else if (word("true")) {
      v.kind = Json::boolean;
      v.b = true;
    } else if (word("false")) {
      v.kind = Json::boolean;
    } else if (word("null")) {
      v.kind = Json::null;
    } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
      // Only whole numbers are read. For 1.5 the value ends after the 1, and the point left over
      // makes the enclosing parse fail.
      size_t start = pos;
      if (text[pos] == '-') pos++;
      if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return fail(), v;
      if (text[pos] == '0' && pos + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[pos + 1])))
        return fail(), v;  // no leading zeros
      while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) pos++;
      v.kind = Json::number;
      v.n = std::stod(text.substr(start, pos - start));
    } else {
      fail();
    }
    return v;
  }
};

bool parse(const std::string& text, Json& out) {
  Parser p{text};
  out = p.value();
  // White space may follow the value, but anything else leaves `pos` short of the end, as in
  // {"a":1}x.
  p.space();
  return p.ok && p.pos == text.size();
}

TEST(JsonCheck, RejectsWhatIsNotJson) {
  const char* bad[] = {"", "{", "{\"a\":1,}", "[1 2]", "{\"a\" 1}", "{a:1}", "[tru]",
                       "\"x", "[01]", "{\"a\":1}x", "{\"a\":1,\"a\":2}", "\"\t\""};
  for (const char* text : bad) {
    Json j;
    EXPECT_FALSE(parse(text, j)) << text;
  }
  Json j;
  EXPECT_TRUE(parse("{\"a\": [1, -2, {\"b\": \"q\\\"\"}], \"c\": false}", j));
  EXPECT_EQ(j["a"][2]["b"].s, "q\"");
  EXPECT_EQ(j["a"][1].n, -2);
}

struct StateFile : ::testing::Test {
  void SetUp() override { machine::set_text_mode(); }
};

TEST_F(StateFile, IsWellFormedAndIndexesTheBoardByColumnThenRow) {
  PIECEDATA[5][2] = {2, 4, 3};  // player 2's bishop facing down, column 5, row 2
  // KILLS counts players and pieces from 1 while the JSON arrays start at 0, so this entry is read
  // back below as kills[1][5]. Different numbers in the two entries would expose swapped indices.
  KILLS[2][6] = 1;
  KILLS[1][1] = 7;
  CURRENTPLAYER = 2;
  POINTER = {6, 1};
  GD = 9;
  GM = 2;
  BOXSIZE = 47;
  GRIDSTARTX = 128;
  GRIDSTARTY = 20;
  PLAYER1NAME = "Ann \"A\"";
  // The state file is UTF-8, so the single byte 0x81 has to come out as the two bytes C3 BC. The
  // backslash checks the escaping as well.
  PLAYER2NAME = "B\x81\\";  // code page 437: u with diaeresis
  MUSIC = true;
  FIRE = true;
  SOUNDON = false;  // every flag false but those two

  Json state;
  ASSERT_TRUE(parse(harness::state_json(), state)) << harness::state_json();
  ASSERT_EQ(state.kind, Json::object);

  EXPECT_EQ(state["screen"].s, "text");
  EXPECT_EQ(state["gd"].n, 9);
  EXPECT_EQ(state["gm"].n, 2);
  EXPECT_EQ(state["maxx"].n, 0);  // text mode
  EXPECT_EQ(state["boxsize"].n, 47);
  EXPECT_EQ(state["gridstartx"].n, 128);
  EXPECT_EQ(state["gridstarty"].n, 20);

  const Json& board = state["board"];
  ASSERT_EQ(board.items.size(), 8u);
  int pieces = 0;
  for (size_t x = 0; x < 8; x++) {
    ASSERT_EQ(board[x].items.size(), 8u);
    // Just one square was filled above, so a count of 1 shows that the piece is not repeated
    // elsewhere. This assumes the rest of the board is empty when the test starts.
    for (size_t y = 0; y < 8; y++) pieces += board[x][y]["piece"].n != 0;
  }
  EXPECT_EQ(pieces, 1);
  // Column 5 and row 2 differ, so a board written row first would put the piece at [2][5] and fail
  // here.
  EXPECT_EQ(board[5][2]["player"].n, 2);
  EXPECT_EQ(board[5][2]["piece"].n, 4);
  EXPECT_EQ(board[5][2]["rotation"].n, 3);

  EXPECT_EQ(state["kills"][0][0].n, 7);
  EXPECT_EQ(state["kills"][1][5].n, 1);
  EXPECT_EQ(state["kills"][1].items.size(), 6u);
  EXPECT_EQ(state["currentplayer"].n, 2);
  EXPECT_EQ(state["pointer"][0].n, 6);
  EXPECT_EQ(state["pointer"][1].n, 1);
  EXPECT_EQ(state["names"][0].s, "Ann \"A\"");
  EXPECT_EQ(state["names"][1].s, "B\xC3\xBC\\");  // UTF-8
  EXPECT_TRUE(state["music"].b);
  EXPECT_FALSE(state["soundon"].b);

  const Json& flags = state["flags"];
  const char* names[] = {"SELECTED", "ROTATE", "QUIT", "FIRE", "HALTPROGRAM", "GAMEOVER",
                         "MOVED", "KEYBOARD", "SKIP", "SAVE", "LOAD", "GODOS", "MENU", "EDIT",
                         "SOUNDON", "MUSIC", "DIP", "MSUCCESS", "ABSOLUTEQUIT"};
  // The equal count rules out flags that are not in the list, and the loop below proves that each
  // listed one is there.
  EXPECT_EQ(flags.members.size(), std::size(names));
  for (const char* name : names) {
    // A missing flag would read as false and pass the comparison for most names, so its kind is
    // checked first.
    ASSERT_EQ(flags[name].kind, Json::boolean) << name;
    bool expected = std::string(name) == "FIRE" || std::string(name) == "MUSIC";
    EXPECT_EQ(flags[name].b, expected) << name;
  }
}

TEST_F(StateFile, GivesTheScreenSizeInGraphicsMode) {
  INITGRAPHICS(3, 1);
  Json state;
  ASSERT_TRUE(parse(harness::state_json(), state));
  EXPECT_EQ(state["screen"].s, "graphics");
  EXPECT_EQ(state["maxx"].n, 639);
  EXPECT_EQ(state["maxy"].n, 349);
  // The fixture has no TearDown, so the test leaves graphics mode itself.
  graph::RESTORECRTMODE();
}

}  // namespace
