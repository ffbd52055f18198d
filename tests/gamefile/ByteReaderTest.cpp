/*
 * Checks the bounds-checked little-endian reader, the writers that match it and the wrapping
 * 32-bit arithmetic. A read either names its offset or takes the next bytes from a position that
 * the reader keeps. One that leaves the block throws EGameFile, with a message made of the block's
 * name, the record and the file offset. These parts are what leads a maintainer to the bad bytes,
 * so the tests compare whole messages.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "base/ByteReader.h"
#include "support/GameFileErrors.h"
#include "support/fixture/ByteWriters.h"

using namespace korvane;
using korvane::test::AppendU16;
using korvane::test::AppendU8;
using korvane::test::ErrorOf;
using korvane::test::StoreI32;
using korvane::test::StoreU16;
using korvane::test::StoreU8;

TEST(ByteReader, ReadsLittleEndianValues) {
  const Bytes b = {0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F};
  ByteReader r(b, "slot 1", 100);
  EXPECT_EQ(r.ReadU32(0), 0x12345678u);
  EXPECT_EQ(r.ReadI32(4), -1);
  EXPECT_EQ(r.ReadU16(1), 0x3456);
  EXPECT_EQ(r.ReadI16(4), -1);
  EXPECT_EQ(r.ReadI8(5), -1);
  EXPECT_EQ(r.ReadF32(8), 1.0f);
  // The reads with an offset did not move the position, so this one starts at byte 0. After four
  // bytes and then one, the position is 5 and 7 of the 12 bytes are left.
  EXPECT_EQ(r.NextI32(), 0x12345678);
  EXPECT_EQ(r.NextU8(), 0xFF);
  EXPECT_EQ(r.Pos(), 5u);
  EXPECT_EQ(r.Left(), 7u);
  EXPECT_EQ(r.Next(7).size(), 7u);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.Slice(12, 0).size(), 0u);  // an empty read at the end is fine
}

TEST(ByteReader, EveryOutOfRangeReadFailsWithItsContext) {
  const Bytes b(10, 0);
  // The last argument is the file offset of the block's first byte, and messages add the read's
  // offset to it: a read at 8 is reported at 0x1A0 + 8 = 0x1A8.
  ByteReader r(b, "slot 12", 0x1A0);
  r.SetRecord(3);
  struct Case {
    const char* name;
    std::function<void()> read;
    const char* message;
  };
  // The bytes left never go below 0: offset 1000 is reported as 0x1A0 + 0x3E8 = 0x588 with 0 left.
  // A negative offset is shown as the byte of the block instead. The INT64_MAX row would overflow
  // a check that simply added offset and count.
  const Case cases[] = {
      {"past the end", [&] { r.ReadI32(8); },
       "Stream read error (slot 12, record 3, offset 0x1A8: 4 bytes needed, 2 left)"},
      {"at the end", [&] { r.ReadU8(10); },
       "Stream read error (slot 12, record 3, offset 0x1AA: 1 byte needed, 0 left)"},
      {"far past the end", [&] { r.ReadU16(1000); },
       "Stream read error (slot 12, record 3, offset 0x588: 2 bytes needed, 0 left)"},
      {"negative offset", [&] { r.ReadI32(-4); },
       "Stream read error (slot 12 at byte -4, record 3: 4 bytes needed)"},
      {"negative count", [&] { r.Slice(0, -5); },
       "Stream read error (slot 12, record 3, offset 0x1A0: size -5, 10 bytes left)"},
      {"huge count", [&] { r.Slice(2, INT64_MAX); },
       "Stream read error (slot 12, record 3, offset 0x1A2: 9223372036854775807 bytes needed, 8 "
       "left)"},
      {"sequential past the end",
       [&] {
         // Position 8 is inside the block, so it is the read after it that fails.
         r.Seek(8);
         r.NextI32();
       },
       "Stream read error (slot 12, record 3, offset 0x1A8: 4 bytes needed, 2 left)"},
      {"seek past the end", [&] { r.Seek(11); },
       "Stream read error (slot 12, record 3, offset 0x1AB: 0 bytes needed, 0 left)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.read), c.message) << c.name;
}

TEST(ByteReader, WithoutAFileOffsetNamesTheByteOfTheBlock) {
  const Bytes b(2, 0);
  ByteReader r(b, "names block");
  EXPECT_EQ(ErrorOf([&] { r.ReadU16(1); }),
            "Stream read error (names block at byte 1: 2 bytes needed, 1 left)");
  // A null pointer makes an empty block whatever size is given with it.
  ByteReader empty(nullptr, 5);
  EXPECT_EQ(empty.Size(), 0u);
  EXPECT_THROW(empty.ReadU8(0), EGameFile);
}

TEST(ByteReader, SubReaderKeepsTheFileOffset) {
  Bytes b(16, 0);
  StoreI32(b, 12, -7);
  ByteReader r(b, "slot 2", 1000);
  // The sub-reader begins at file offset 1000 + 8, so its byte 6 is reported as 1014, which is
  // 0x3F6.
  ByteReader sub = r.Sub(8, 8);
  EXPECT_EQ(sub.ReadI32(4), -7);
  EXPECT_EQ(ErrorOf([&] { sub.ReadI32(6); }),
            "Stream read error (slot 2, offset 0x3F6: 4 bytes needed, 2 left)");
  // 10 + 8 passes the 16 bytes of the block, so the sub-reader is refused when it is made, not at
  // its first read.
  EXPECT_THROW(r.Sub(10, 8), EGameFile);
}

TEST(ByteReader, WritersStoreLittleEndianAndCheckBounds) {
  Bytes b;
  AppendI32(b, -2);
  AppendU16(b, 0x1234);
  AppendU8(b, 9);
  EXPECT_EQ(b, (Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 9}));
  StoreU16(b, 5, 0xBEEF);
  EXPECT_EQ(ByteReader(b).ReadU16(5), 0xBEEF);
  // The block holds 7 bytes and four from byte 4 would end at 8. Only the Append functions make a
  // block longer; a Store must fit what is there.
  EXPECT_THROW(StoreI32(b, 4, 1), EGameFile);
  EXPECT_THROW(StoreU8(b, -1, 1), EGameFile);
}

TEST(Int32Arithmetic, WrapsAndChecksTheDivisor) {
  EXPECT_EQ(AddI32(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(SubI32(INT32_MIN, 1), INT32_MAX);
  // The product is 2 to the power 32, whose low 32 bits are all 0.
  EXPECT_EQ(MulI32(0x10000, 0x10000), 0);
  EXPECT_EQ(MulI32(-572, 3), -1716);
  EXPECT_EQ(WrapI32(0x1FFFFFFFFLL), -1);
  EXPECT_EQ(DivI32(-7, 2), -3);  // truncates toward zero
  EXPECT_EQ(DivI32(7, -2), -3);
  // The true quotient, 2147483648, does not fit into 32 bits and wraps back to INT32_MIN. A plain
  // C++ division of these two values is undefined.
  EXPECT_EQ(DivI32(INT32_MIN, -1), INT32_MIN);
  EXPECT_EQ(ErrorOf([] { DivI32(5, 0, "link from slot 1"); }), "Division by zero (link from slot 1)");
}
