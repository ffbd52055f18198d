/*
 * Checks the container layer, which cuts a file into checksum, prefix, header, table slots,
 * imports, names, trailer and postfix, and can write it back. FixtureBuilder makes the files, and
 * its Layout(), taken after Build(), supplies the expected offsets independently of the reader.
 * Loading keeps the blocks as bytes; only links are interpreted, by GetKeyByLink, which turns one
 * into a record number and caches the result. Malformed input must end in an exact error message.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>

#include "gamefile/RawGameFile.h"
#include "support/GameFileErrors.h"
#include "support/TestData.h"
#include "support/fixture/FixtureBuilder.h"

using namespace korvane;
using namespace korvane::test;

namespace {

// Copies the half-open range from `from` up to but not including `to`, so neighbouring blocks can
// share a bound. Both must lie within the buffer.
Bytes Span(const Bytes& b, int64_t from, int64_t to) { return Bytes(b.begin() + from, b.begin() + to); }

// Uses capital digits and no padding, since the results are compared character by character with
// the reader's messages.
std::string Hex(int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llX", static_cast<unsigned long long>(v));
  return buf;
}

}  // namespace

TEST(RawRoster, ReadsEveryBlockFromItsPhysicalPlace) {
  FixtureBuilder b = SyntheticFile(FixtureKind::Roster);
  const Bytes file = b.Build();
  const FixtureLayout l = b.Layout();
  TempDir dir;
  const auto path = dir.path() / "x.ROS";
  WriteFileBytes(path, std::string(file.begin(), file.end()));

  TRawRoster raw(path, 0);
  EXPECT_TRUE(raw.Prefix.empty());
  EXPECT_EQ(raw.HeaderFileOffset(), 4);
  // The checksum covers all that follows its own four bytes up to the end of the file, postfix
  // included.
  EXPECT_EQ(raw.CRC32, Crc32Of(Span(file, 4, l.end)));
  EXPECT_EQ(raw.Header.EoFDefiner.Num, 7);
  EXPECT_EQ(raw.Header.Definers[39].Num, -3);
  EXPECT_EQ(raw.TypeID(0), 0x0C0FFEE1);
  EXPECT_EQ(raw.Count(0), 3);
  EXPECT_EQ(raw.TypeID(5), 0x7EADBEEF);
  for (int t = 0; t < kTableSlots; ++t) {
    // Slots lie back to back, so each ends where the next begins and the last ends at the imports.
    // An empty slot has the same start and end.
    const int64_t end = t + 1 < kTableSlots ? l.tables[t + 1] : l.imports;
    EXPECT_EQ(raw.Structs[t], Span(file, l.tables[t], end)) << "slot " << t;
    EXPECT_EQ(raw.BlockFileOffset(t), l.tables[t]) << "slot " << t;
  }
  // Slot 1 is empty and the blocks after it still come from the right place.
  EXPECT_TRUE(raw.Structs[1].empty());
  EXPECT_EQ(raw.Structs[2].size(), 16u);
  EXPECT_EQ(raw.Imports, Span(file, l.imports, l.names));
  EXPECT_EQ(raw.Names, Span(file, l.names, l.trailer));
  EXPECT_EQ(raw.NamesFileOffset(), l.names);
  EXPECT_EQ(Bytes(raw.EoFStruct.Contents.begin(), raw.EoFStruct.Contents.end()),
            Span(file, l.trailer, l.postfix));
  EXPECT_EQ(raw.Postfix, (Bytes{'K', 'V', 'P', 'O', 'S', 'T'}));
  EXPECT_EQ(raw.RecordSize(0), 12);
  EXPECT_EQ(raw.RecordSize(2), 8);
  ByteReader table = raw.Table(2);
  // SetRecord only adds the record number to the message here; the offset still counts from the
  // start of the slot. The slot has 16 bytes, so a 4-byte read at 14 finds 2 left.
  table.SetRecord(1);
  EXPECT_EQ(ErrorOf([&] { table.ReadI32(14); }), "Stream read error (slot 2, record 1, offset " +
                                                     Hex(l.tables[2] + 14) + ": 4 bytes needed, 2 left)");
}

TEST(RawRoster, PrefixWrongChecksumAndNoPostfix) {
  FixtureBuilder b = SyntheticFile(FixtureKind::Roster);
  b.SetPrefixLength(37);
  b.SetPostfix({});
  b.SetBadCrc(true);
  const Bytes file = b.Build();
  // The prefix length comes from the caller. With 37 bytes after the 4-byte checksum, the header
  // starts at 41.
  TRawRoster raw(file, 37);
  EXPECT_EQ(raw.Prefix, Span(file, 4, 41));
  EXPECT_TRUE(raw.Postfix.empty());
  // A wrong checksum is kept as read and does not stop the load, so a caller who cares has to
  // compare it.
  EXPECT_NE(raw.CRC32, Crc32Of(Span(file, 4, static_cast<int64_t>(file.size()))));
  EXPECT_EQ(raw.Structs[2].size(), 16u);
  EXPECT_EQ(raw.HeaderFileOffset(), 41);
}

TEST(RawRoster, RewritesEveryKindByteForByte) {
  for (FixtureKind kind : {FixtureKind::Roster, FixtureKind::Association, FixtureKind::MyPlayer}) {
    FixtureBuilder b = SyntheticFile(kind);
    const Bytes file = b.Build();
    TempDir dir;
    const auto in = dir.path() / "in";
    const auto out = dir.path() / "out";
    WriteFileBytes(in, std::string(file.begin(), file.end()));
    TRawRoster raw(in, PrefixLengthOf(kind));
    raw.Save(out);
    // Equality includes the checksum, so the recomputed value must match the stored one for files
    // with and without a prefix.
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(in)) << "prefix " << PrefixLengthOf(kind);
    // Only the target is left in the folder: the temporary file was renamed over it.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
        2);
  }
}

TEST(RawRoster, WriterComputesAFreshChecksumAndReplacesTheTarget) {
  FixtureBuilder b = SyntheticFile(FixtureKind::Roster);
  b.SetBadCrc(true);
  const Bytes file = b.Build();
  TRawRoster raw(file, 0);
  raw.Structs[5][0] ^= 0xFF;  // an edit in an opaque block is written back as held
  TempDir dir;
  const auto out = dir.path() / "target.ROS";
  WriteFileBytes(out, "old contents");
  raw.Save(out);
  const std::string written = ReadFileBytes(out);
  Bytes expected = file;
  // Repeats the edit on the original bytes at the slot's file offset and then repairs the
  // checksum, which yields the one file the writer may produce: same layout, one changed byte, new
  // checksum.
  expected[static_cast<size_t>(b.Layout().tables[5])] ^= 0xFF;
  FixCrc(expected);
  EXPECT_EQ(written, std::string(expected.begin(), expected.end()));
  // Saving also updates the checksum held in memory, so the object agrees with the file it has
  // just written.
  EXPECT_EQ(raw.CRC32, static_cast<uint32_t>(PeekI32(expected, 0)));
}

TEST(RawRoster, WriterFailureLeavesNothingBehind) {
  TRawRoster raw(SyntheticFile(FixtureKind::Roster).Build(), 0);
  TempDir dir;
  const auto out = dir.path() / "missing" / "x.ROS";
  // The parent folder does not exist, and the writer must report that instead of creating it.
  const std::string msg = ErrorOf([&] { raw.Save(out); });
  // Searching backwards from position 0 tests for a prefix only. The rest of the message is left
  // open because it may depend on the system.
  EXPECT_EQ(msg.rfind("Cannot create file \"" + out.string() + "\". ", 0), 0u) << msg;
  EXPECT_FALSE(std::filesystem::exists(out.parent_path()));
}

TEST(RawRoster, MissingFileCannotBeOpened) {
  TempDir dir;
  const auto path = dir.path() / "nothing.ROS";
  EXPECT_EQ(ErrorOf([&] { TRawRoster raw(path, 0); }),
            "Cannot open file \"" + path.string() + "\". No such file or directory");
}

// Each variant of a small file ends in "Stream read error" naming the block, the file offset,
// the bytes needed and the bytes left, and never reads past the buffer.
TEST(RawRoster, MalformedFilesFailWithContext) {
  const FixtureBuilder b = SyntheticFile(FixtureKind::Roster);
  const Bytes good = b.Build();
  const FixtureLayout l = b.Layout();
  const int64_t size = l.end;
  // Cuts at n bytes while the header keeps its original sizes, so the header promises more than
  // the buffer holds.
  auto truncated = [&](int64_t n) { return Bytes(good.begin(), good.begin() + n); };
  auto patched = [&](int64_t at, const std::function<int32_t(int32_t)>& f) {
    Bytes x = good;
    PokeI32(x, at, f(PeekI32(x, at)));
    return x;
  };
  // Original directory values, from which the patches below build sizes that come out negative or
  // wrap.
  const int32_t S0 = PeekI32(good, l.DefinerField(0, 1));
  const int32_t S39 = PeekI32(good, l.DefinerField(39, 1));
  auto at = [](const std::string& where, int64_t off, const std::string& amounts) {
    return "Stream read error (" + where + ", offset " + Hex(off) + ": " + amounts + ")";
  };
  // Counts to the end of the intact file, so it suits the patched cases, which keep the full
  // length. Truncated cases state their own remainder.
  auto left = [&](int64_t from) { return std::to_string(size - from); };
  struct Case {
    const char* name;
    Bytes file;
    uint32_t hsf;
    std::string message;
  };
  // A block is checked as a whole, so the offset named is its start and not the point where the
  // data ran out. Slot 0 runs from its own directory entry to the next, whose value counts from a
  // place 12 bytes further on. Setting that value to S0 - 20 thus gives -20 + 12, the -8 in the
  // message. The INT32_MIN case wraps in 32 bits to a huge positive size, which must fail against
  // the bytes left.
  const Case cases[] = {
      {"empty file", {}, 0, at("checksum", 0, "4 bytes needed, 0 left")},
      {"shorter than the checksum", truncated(3), 0, at("checksum", 0, "4 bytes needed, 3 left")},
      {"prefix longer than the file", good, 100000,
       at("prefix", 4, "100000 bytes needed, " + left(4) + " left")},
      {"shorter than the header", truncated(4 + 100), 0, at("header", 4, "488 bytes needed, 100 left")},
      {"cut inside slot 0", truncated(l.tables[0] + 10), 0,
       at("slot 0", l.tables[0], "36 bytes needed, 10 left")},
      {"cut inside slot 5", truncated(l.tables[5] + 19), 0,
       at("slot 5", l.tables[5], "20 bytes needed, 19 left")},
      {"cut inside the imports", truncated(l.imports + 3), 0,
       at("imports block", l.imports, std::to_string(l.names - l.imports) + " bytes needed, 3 left")},
      {"cut inside the names", truncated(l.names + 1), 0,
       at("names block", l.names, std::to_string(l.trailer - l.names) + " bytes needed, 1 left")},
      {"cut inside the trailer", truncated(l.trailer + 23), 0,
       at("trailer", l.trailer, "24 bytes needed, 23 left")},
      {"negative table size", patched(l.DefinerField(1, 1), [&](int32_t) { return S0 - 20; }), 0,
       at("slot 0", l.tables[0], "size -8, " + left(l.tables[0]) + " bytes left")},
      {"table larger than the file", patched(l.DefinerField(3, 1), [](int32_t v) { return v + 1000000; }), 0,
       at("slot 2", l.tables[2], "1000016 bytes needed, " + left(l.tables[2]) + " left")},
      {"table size wrapping past 32 bits", patched(l.DefinerField(1, 1), [](int32_t) { return INT32_MIN; }),
       0,
       at("slot 0", l.tables[0],
          std::to_string(SubI32(AddI32(INT32_MIN, 12), S0)) + " bytes needed, " + left(l.tables[0]) +
              " left")},
      {"negative imports size", patched(l.DefinerField(39, 2), [&](int32_t) { return S39 - 10; }), 0,
       at("imports block", l.imports, "size -6, " + left(l.imports) + " bytes left")},
      {"names larger than the file", patched(l.header + 4, [](int32_t v) { return v + 5000; }), 0,
       at("names block", l.names,
          std::to_string(l.trailer - l.names + 5000) + " bytes needed, " + left(l.names) + " left")},
  };
  for (const Case& c : cases) {
    // The constructor itself has to throw, so no half-loaded object reaches a caller.
    EXPECT_EQ(ErrorOf([&] { TRawRoster raw(c.file, c.hsf); }), c.message) << c.name;
  }
}

TEST(RawRoster, ResolvesLinksToTheDesignatedRecord) {
  // Slot 0: four 12-byte records with link fields at 0, 4 and 8; slot 3: five 6-byte records
  // with a link field at 0; slot 1 between them is empty.
  FixtureBuilder b;
  b.SetSlot(0, 1, 4, Bytes(48, 0));
  b.SetSlot(3, 2, 5, Bytes(30, 0));
  struct Case {
    int slot, record, offset, toSlot, toRecord, byte;
  };
  // A link may point at any byte of a record, and the answer is the record that contains it. Byte
  // 11 of record 2 in slot 0 is byte 2 * 12 + 11 = 35, and 35 / 12 gives 2; one byte more would
  // give 3. A field linked to itself must still give its record.
  const Case cases[] = {
      {0, 0, 0, 3, 0, 0},   // first byte of the first record
      {0, 0, 4, 3, 4, 5},   // last byte of the last record
      {0, 1, 0, 3, 2, 3},   // a byte inside a record
      {0, 3, 8, 0, 0, 0},   // backward within the table, to its start
      {0, 3, 4, 0, 2, 11},  // backward within the table, last byte of an earlier record
      {0, 2, 0, 0, 2, 1},   // into its own record
      {0, 1, 8, 0, 3, 0},   // forward within the table
      {3, 4, 0, 0, 1, 7},   // backward into another table
      {3, 0, 0, 3, 0, 0},   // to itself
  };
  for (const Case& c : cases) b.Link(c.slot, c.record, c.offset, c.toSlot, c.toRecord, c.byte);
  TRawRoster raw(b.Build(), 0);
  for (int pass = 0; pass < 2; ++pass) {  // the second pass runs on the filled cache
    for (const Case& c : cases) {
      // The sizes follow from the slots set above, 48 bytes for 4 records and 30 for 5, and are
      // written out so that the test does not lean on RecordSize.
      const int32_t size = c.slot == 0 ? 12 : 6;
      const int32_t link = ByteReader(raw.Structs[c.slot]).ReadI32(c.record * size + c.offset);
      EXPECT_EQ(raw.GetKeyByLink(link, c.slot, c.record, c.offset, c.toSlot), c.toRecord)
          << "from slot " << c.slot << " record " << c.record << " +" << c.offset << " to slot " << c.toSlot
          << " byte " << c.byte;
    }
  }
  // A zero link means no record and gives -1, which callers must tell apart from record 0.
  EXPECT_EQ(raw.GetKeyByLink(0, 0, 1, 4, 3), -1);
}

TEST(RawRoster, LinksIntoOrOutOfATableWithoutRecordsDivideByZero) {
  FixtureBuilder b;
  // Record size is block size divided by record count. Slot 0 gets 8 / 2 = 4, slot 1 has no count
  // to divide by, and slot 2 gets 4 / 9, which is 0 in whole numbers and fails in the later
  // division by record size.
  b.SetSlot(0, 1, 2, Bytes(8, 0));
  b.SetSlot(1, 2, 0, Bytes{});      // no records
  b.SetSlot(2, 3, 9, Bytes(4, 0));  // records, but of size 0
  TRawRoster raw(b.Build(), 0);
  EXPECT_EQ(ErrorOf([&] { raw.GetKeyByLink(5, 0, 0, 0, 1); }), "Division by zero (slot 1 has no records)");
  // The source slot needs a record size too, to locate the field that holds the link, so an empty
  // source fails like an empty target.
  EXPECT_EQ(ErrorOf([&] { raw.GetKeyByLink(5, 1, 0, 0, 0); }), "Division by zero (slot 1 has no records)");
  EXPECT_EQ(ErrorOf([&] { raw.GetKeyByLink(5, 0, 0, 0, 2); }),
            "Division by zero (link from slot 0, record 0, offset 0 to slot 2: record size 0)");
  // A failed resolution leaves the cache cell open: it fails the same way again.
  EXPECT_THROW(raw.GetKeyByLink(5, 0, 0, 0, 1), EGameFile);
  EXPECT_EQ(raw.GetKeyByLink(0, 0, 0, 0, 1), -1);  // no link needs no record size
}

TEST(Crc32, IsTheIeeeChecksumAndStepsCompose) {
  const std::string check = "123456789";
  const Bytes digits(check.begin(), check.end());
  // This is the published check value of the common CRC-32 for these nine digits.
  EXPECT_EQ(Crc32Of(digits), 0xCBF43926u);
  // Without data the starting value of all ones is merely inverted at the end, which gives 0.
  EXPECT_EQ(Crc32Of({}), 0u);
  // CalcCRC32 works on the running value, so the caller supplies the all-ones start and does the
  // final inversion. Feeding 4 and then 5 bytes must equal one pass over all 9, which lets a file
  // be summed block by block.
  uint32_t crc = 0xFFFFFFFFu;
  CalcCRC32(digits.data(), 4, crc);
  CalcCRC32(nullptr, 0, crc);  // an empty buffer leaves the value unchanged
  CalcCRC32(digits.data() + 4, 5, crc);
  EXPECT_EQ(~crc, 0xCBF43926u);
}
