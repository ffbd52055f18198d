/*
 * Exercises the pool that splits two UTF-16 blocks into strings and serves them to record cells by
 * tag. Positions are in bytes on one scale: names strings start at 0 and imports strings take
 * negative positions that end at 0. Tests that start from a built file parse the imports and then
 * the names, while the others fill both arrays by hand. GetName turns a key into text, a tag and a
 * use count, and SetName later takes that tag to move the cell to another entry. Use counts link
 * the two calls, since an entry at zero is free to be overwritten.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "base/TextHelpers.h"
#include "gamefile/NamesPool.h"
#include "gamefile/RawGameFile.h"
#include "support/GameFileErrors.h"
#include "support/fixture/ByteWriters.h"
#include "support/fixture/FixtureBuilder.h"

using namespace korvane;
using namespace korvane::test;

namespace {

// Writes two bytes per unit and adds no terminator of its own, so a case can leave its last string
// open or hold bare zero units.
Bytes Utf16Block(const std::u16string& units) {
  Bytes b;
  for (char16_t u : units) AppendU16(b, static_cast<uint16_t>(u));
  return b;
}

// The comparable part of a pool entry. The defaulted comparison covers text, position and use
// count together, so a stray change in a count fails a test as surely as a wrong text.
struct Entry {
  std::u16string text;
  int32_t position;
  uint32_t count;
  bool operator==(const Entry&) const = default;
};

// Length is left out of Entry and checked here instead: wherever a test compares entries, each
// stored length must equal the number of units in the text, also after SetName has overwritten an
// entry with a shorter one.
std::vector<Entry> Entries(const NArr& pool) {
  std::vector<Entry> out;
  for (const RName& e : pool) {
    EXPECT_EQ(e.Length, static_cast<int32_t>(e.Data.size()));
    out.push_back({e.Data, e.Position, e.Assigned});
  }
  return out;
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as Entry. Without it a failed comparison would print raw bytes.
void PrintTo(const Entry& e, std::ostream* os) {
  *os << "{\"" << Utf8Of(e.text) << "\" @" << e.position << " x" << e.count << "}";
}

// Fills a pool without parsing. Positions are taken as given and nothing checks that they match
// the text lengths, so each case has to choose plausible ones.
NArr Pool(const std::vector<Entry>& entries) {
  NArr pool;
  for (const Entry& e : entries)
    pool.push_back({e.text, e.position, static_cast<int32_t>(e.text.size()), e.count});
  return pool;
}

}  // namespace

TEST(NamesPool, ReadsStringBlocks) {
  struct Case {
    const char* name;
    std::u16string units;
    int32_t start;
    std::vector<Entry> expected;
  };
  // The explicit lengths matter: without them the string constructor would stop at the first zero
  // unit. In the second case "abc" and its terminator take 4 units, or 8 bytes, so the empty
  // string sits at 8, and its own 2-byte terminator puts "hello" at 10.
  const Case cases[] = {
      {"empty block", u"", 0, {}},
      {"3, 0 and 5 units",
       std::u16string(u"abc\0\0hello\0", 11),
       0,
       {{u"abc", 0, 0}, {u"", 8, 0}, {u"hello", 10, 0}}},
      {"two zero units", std::u16string(u"\0\0", 2), 0, {{u"", 0, 0}, {u"", 2, 0}}},
      {"last string without terminator", std::u16string(u"a\0bc", 4), -10, {{u"a", -10, 0}, {u"bc", -6, 0}}},
      {"non-ASCII units", std::u16string(u"\u00e9\u2013\0", 3), 0, {{u"\u00e9\u2013", 0, 0}}},
  };
  for (const Case& c : cases) {
    const Bytes block = Utf16Block(c.units);
    ByteReader r(block, "names block");
    EXPECT_EQ(Entries(ReadCStrings(r, c.start)), c.expected) << c.name;
  }
  // A non-negative offset moves the reader first, and -1 reads on from where it stands. "ab" with
  // its terminator fills bytes 0 to 5, so "cd" starts at 6, and reading "ab" leaves the reader
  // exactly there for the last call.
  const Bytes block = Utf16Block(std::u16string(u"ab\0cd\0", 6));
  ByteReader r(block);
  EXPECT_EQ(ReadCString(r, 6), u"cd");
  EXPECT_EQ(ReadCString(r, 0), u"ab");
  EXPECT_EQ(ReadCString(r, -1), u"cd");  // on from the cursor
}

TEST(NamesPool, OddBlockIsAReadErrorWithContext) {
  FixtureBuilder b;
  // Three units make 6 bytes and the extra byte makes 7. The reader gets through "ab", then needs
  // 2 bytes at offset 6 and finds 1, which is why the expected message adds 6 to the file offset
  // of the names block.
  Bytes odd = Utf16Block(std::u16string(u"ab\0", 3));
  odd.push_back('c');
  b.SetNamesBlock(odd);
  TRawRoster raw(b.Build(), 0);  // the container itself takes the block as it is
  TNamesPool pool;
  pool.ParseImports(raw);
  EXPECT_EQ(
      ErrorOf([&] { pool.ParseNames(raw); }), "Stream read error (names block, offset 0x" + [&] {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(b.Layout().names + 6));
        return std::string(buf);
      }() + ": 2 bytes needed, 1 left)");
}

TEST(NamesPool, PositionsOfBothBlocksComeFromTheDirectory) {
  FixtureBuilder b;
  b.AddImport(u"ab");
  b.AddImport(u"c");
  b.AddName(u"abc");
  b.AddName(u"");
  b.AddName(u"hello");
  TRawRoster raw(b.Build(), 0);
  TNamesPool pool;
  pool.ParseImports(raw);
  pool.ParseNames(raw);
  // The imports take 6 bytes for "ab" and 4 for "c", 10 in all, so they start at -10 and -4 and
  // end right where the names begin at 0.
  EXPECT_EQ(Entries(pool.Imports), (std::vector<Entry>{{u"ab", -10, 0}, {u"c", -4, 0}}));
  EXPECT_EQ(Entries(pool.Names), (std::vector<Entry>{{u"abc", 0, 0}, {u"", 8, 0}, {u"hello", 10, 0}}));
}

// The keys of the string fields of a built file, from the records' own pointer values.
TEST(NamesPool, LooksUpTheStringsThatRecordsPointAt) {
  const FixtureBuilder b = SyntheticFile(FixtureKind::Association);
  TRawRoster raw(b.Build(), PrefixLengthOf(FixtureKind::Association));
  TNamesPool pool;
  pool.ParseImports(raw);
  pool.ParseNames(raw);
  // Computes the key as a caller would: a string pointer is relative to its own field, so the
  // field's place in the slot is added to it, and NameBase shifts the sum onto the pool's position
  // scale.
  auto key = [&](int slot, int record, int offset) {
    const int32_t size = raw.RecordSize(slot);
    const int32_t v = ByteReader(raw.Structs[slot]).ReadI32(record * size + offset);
    return TNamesPool::NameBase(raw, slot) + record * size + offset + v;
  };
  // The cursor guesses that records use strings in file order. A hit in the names leaves it one
  // past the found entry, so the next record's string is usually found without a search.
  int32_t cursor = 0, tag = 0;
  EXPECT_EQ(pool.GetName(key(0, 0, 0), cursor, tag), "Alpha");
  EXPECT_EQ(tag, 0);
  EXPECT_EQ(cursor, 1);
  EXPECT_EQ(pool.GetName(key(0, 1, 0), cursor, tag), "Beta");  // found at the cursor
  EXPECT_EQ(tag, 1);
  EXPECT_EQ(cursor, 2);
  EXPECT_EQ(pool.GetName(key(0, 2, 0), cursor, tag), "Imported");
  EXPECT_EQ(tag, ImportsTag(0));
  EXPECT_EQ(cursor, 2);  // imports strings leave the cursor
  int32_t cursor2 = 0;
  // The fresh cursor points at entry 0 while the string is entry 3, so the guess misses and the
  // search has to find it. The cursor then becomes 4, one past the last entry, and the following
  // lookup must cope with that.
  EXPECT_EQ(pool.GetName(key(2, 0, 0), cursor2, tag), "Gamma \u00e9\u2013");  // by the search
  EXPECT_EQ(tag, 3);
  EXPECT_EQ(cursor2, 4);
  EXPECT_EQ(pool.GetName(key(0, 0, 0), cursor2, tag), "Alpha");  // again: a second use
  EXPECT_EQ(
      Entries(pool.Names),
      (std::vector<Entry>{{u"Alpha", 0, 2}, {u"Beta", 12, 1}, {u"", 22, 0}, {u"Gamma \u00e9\u2013", 24, 1}}));
  EXPECT_EQ(pool.Imports[0].Assigned, 0u);
}

TEST(NamesPool, KeysDesignatingNoStringGiveAnEmptyTextAndNoTag) {
  TNamesPool pool;
  pool.Imports = Pool({{u"imp", -8, 0}});
  pool.Names = Pool({{u"abc", 0, 0}, {u"", 8, 0}, {u"hello", 10, 0}});
  struct Case {
    const char* name;
    int32_t key;
    int32_t cursor;
  };
  // A key has to equal an entry's position exactly. Key 11 lies one byte beyond the start of
  // "hello" at 10, and key 2 falls inside "abc", so neither gives a string. The two extreme keys
  // also guard against overflow in the search.
  const Case cases[] = {
      {"past the last names string", 11, 0}, {"far past the end", INT32_MAX, 2},
      {"inside a names string", 2, 1},       {"inside an imports string", -6, 0},
      {"before both blocks", -100, 0},       {"the most negative key", INT32_MIN, 0},
  };
  const auto before = Entries(pool.Names);
  for (const Case& c : cases) {
    // The tag starts at 5, a value no case expects, so the check proves that a miss writes
    // kNoName. A miss must leave the cursor and the use counts as they were.
    int32_t cursor = c.cursor, tag = 5;
    EXPECT_EQ(pool.GetName(c.key, cursor, tag), "") << c.name;
    EXPECT_EQ(tag, kNoName) << c.name;
    EXPECT_EQ(cursor, c.cursor) << c.name;
  }
  EXPECT_EQ(Entries(pool.Names), before);
  // A cursor outside the pool falls back to the search.
  for (int32_t cursor : {-5, 3, 99}) {
    int32_t tag = 0;
    EXPECT_EQ(pool.GetName(10, cursor, tag), "hello");
    EXPECT_EQ(tag, 2);
    // "hello" is entry 2, so the cursor ends at 3 whatever unusable value it started from.
    EXPECT_EQ(cursor, 3);
  }
}

TEST(NamesPool, EmptyNamesBlockNeverIndexesAnEntry) {
  TNamesPool pool;
  pool.Imports = Pool({{u"imp", -8, 0}});
  int32_t cursor = 0, tag = 9;
  // Key 0 is where a first names string would be and cursor 0 would be its index, so the lookup
  // has to check for an empty array before it touches an entry. Imports strings remain reachable.
  EXPECT_EQ(pool.GetName(0, cursor, tag), "");
  EXPECT_EQ(tag, kNoName);
  EXPECT_EQ(pool.GetName(-8, cursor, tag), "imp");
  EXPECT_EQ(tag, ImportsTag(0));
  EXPECT_EQ(cursor, 0);
  pool.Imports.clear();
  EXPECT_EQ(pool.GetName(-8, cursor, tag), "");
  EXPECT_EQ(tag, kNoName);
}

// SetName takes the cell's tag by reference and updates it. An unchanged text returns at once.
// Otherwise the old entry loses one use, and the new text goes to the first choice that applies:
// an entry already holding it, a free entry at least as long, or a new entry at the end. The
// chosen entry gains one use.
TEST(NamesPool, SetNameRepointsTheCell) {
  struct Case {
    const char* name;
    std::vector<Entry> pool;
    int32_t id;
    std::string text;
    int32_t expectedId;
    std::vector<Entry> expected;
  };
  // The old use is released before a free entry is sought, so "Ann" used once can be overwritten
  // by "Al" in place, keeping tag 0 and position 0. Had it been used twice, other cells would
  // still show it and it could not be reused. An overwritten entry keeps its position, while an
  // appended one gets 0.
  const Case cases[] = {
      {"unchanged text changes nothing",
       {{u"Ann", 0, 1}, {u"Bob", 8, 0}},
       0,
       "Ann",
       0,
       {{u"Ann", 0, 1}, {u"Bob", 8, 0}}},
      {"moves to an entry holding the text, even unused",
       {{u"Ann", 0, 1}, {u"Bob", 8, 0}},
       0,
       "Bob",
       1,
       {{u"Ann", 0, 0}, {u"Bob", 8, 1}}},
      {"comparison is case-sensitive",
       {{u"Ann", 0, 2}, {u"Bob", 8, 2}},
       1,
       "ann",
       2,
       {{u"Ann", 0, 2}, {u"Bob", 8, 1}, {u"ann", 0, 1}}},
      {"a shorter text overwrites the entry it leaves",
       {{u"Ann", 0, 1}, {u"Bob", 8, 3}},
       0,
       "Al",
       0,
       {{u"Al", 0, 1}, {u"Bob", 8, 3}}},
      {"a longer text with no room appends an entry at position 0",
       {{u"Ann", 0, 1}, {u"Bob", 8, 3}},
       0,
       "Annette",
       2,
       {{u"Ann", 0, 0}, {u"Bob", 8, 3}, {u"Annette", 0, 1}}},
      {"an earlier free entry with room is taken first",
       {{u"Zed", 0, 0}, {u"Ann", 8, 1}},
       1,
       "Bo",
       0,
       {{u"Bo", 0, 1}, {u"Ann", 8, 0}}},
      {"a free entry too short is passed over",
       {{u"X", 0, 0}, {u"Ann", 4, 1}},
       1,
       "Bo",
       1,
       {{u"X", 0, 0}, {u"Bo", 4, 1}}},
      {"an entry with the text wins over an earlier free one",
       {{u"Zed", 0, 0}, {u"Ann", 8, 1}, {u"Bo", 16, 1}},
       1,
       "Bo",
       2,
       {{u"Zed", 0, 0}, {u"Ann", 8, 0}, {u"Bo", 16, 2}}},
      {"no string, still none", {{u"", 0, 0}}, kNoName, "", kNoName, {{u"", 0, 0}}},
      {"no string, then a text: nothing is left",
       {{u"Ann", 0, 1}, {u"Bob", 8, 0}},
       kNoName,
       "Cy",
       1,
       {{u"Ann", 0, 1}, {u"Cy", 8, 1}}},
      {"an uncounted cell (cloned tag) does not wrap the count",
       {{u"Ann", 0, 0}},
       0,
       "Annabel",
       1,
       {{u"Ann", 0, 0}, {u"Annabel", 0, 1}}},
      {"non-ASCII text unchanged",
       {{u"J\u00f6rg \u2013", 0, 1}},
       0,
       "J\u00f6rg \u2013",
       0,
       {{u"J\u00f6rg \u2013", 0, 1}}},
      {"a tag beyond the pool is read as no string", {{u"Ann", 0, 1}}, 7, "Ann", 0, {{u"Ann", 0, 2}}},
  };
  for (const Case& c : cases) {
    TNamesPool pool;
    pool.Names = Pool(c.pool);
    int32_t id = c.id;
    pool.SetName(id, c.text);
    EXPECT_EQ(id, c.expectedId) << c.name;
    EXPECT_EQ(Entries(pool.Names), c.expected) << c.name;
  }
}

TEST(NamesPool, ImportsTextCopiedBackUnchangedStaysInTheImports) {
  TNamesPool pool;
  pool.Imports = Pool({{u"imp", -8, 0}});
  pool.Names = Pool({{u"Ann", 0, 1}});
  int32_t cursor = 0, tag = 0;
  ASSERT_EQ(pool.GetName(-8, cursor, tag), "imp");
  const int32_t importsTag = tag;
  // Tags of imports strings do not index the names array, so the unchanged text has to be
  // recognised through the imports. Otherwise "imp" would be added to the names as a needless
  // copy.
  pool.SetName(tag, "imp");
  EXPECT_EQ(tag, importsTag);
  EXPECT_EQ(Entries(pool.Names), (std::vector<Entry>{{u"Ann", 0, 1}}));
  EXPECT_EQ(pool.TextOf(tag), "imp");
  // An edited imports text goes into the names pool; the imports block never changes.
  pool.SetName(tag, "new");
  // "Ann" is in use and cannot be overwritten, so "new" is appended as entry 1. Leaving an imports
  // string releases no use in the names.
  EXPECT_EQ(tag, 1);
  EXPECT_EQ(Entries(pool.Names), (std::vector<Entry>{{u"Ann", 0, 1}, {u"new", 0, 1}}));
  EXPECT_EQ(Entries(pool.Imports), (std::vector<Entry>{{u"imp", -8, 0}}));
}

TEST(NamesPool, UnchangedTextThatDoesNotConvertLosslesslyIsStillANoOp) {
  TNamesPool pool;
  pool.Names = Pool({{std::u16string(u"\xD800x", 2), 0, 1}});  // a lone surrogate
  int32_t id = 0;
  // A lone surrogate has no valid UTF-8 form, so the shown text cannot be turned back into the
  // same units. The no-change test must therefore compare shown texts, as a comparison of UTF-16
  // units would take this for an edit.
  const std::string shown = pool.TextOf(id);
  pool.SetName(id, shown);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(pool.Names.size(), 1u);
  EXPECT_EQ(pool.Names[0].Assigned, 1u);
}
