/*
 * Loads a game file into memory block by block and writes it back with a fresh checksum. On disk
 * the order is checksum, prefix, header, tables, imports, names, trailer, postfix; LoadBytes
 * consumes them with one forward-moving reader, and Assemble appends them in the same order. The
 * header must come first among the roster blocks, because the later block sizes are computed from
 * its directory. Links between tables are resolved on demand from the same header and cached per
 * pair of slots until the next load.
 */
#include "gamefile/RawGameFile.h"

#include <zlib.h>

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "base/Platform.h"

namespace korvane {

void CalcCRC32(const uint8_t* buffer, size_t length, uint32_t& crc) {
  // An empty span may carry a null pointer, for which zlib returns its start value; returning
  // early keeps the running crc.
  if (length == 0) return;
  // zlib presets and complements itself; undo both so that this is the bare per-byte step.
  crc = ~static_cast<uint32_t>(crc32_z(~crc & 0xFFFFFFFFu, buffer, length));
}

uint32_t Crc32Of(std::span<const uint8_t> bytes) {
  // Starting from all ones and complementing at the end gives the usual CRC-32; empty input gives
  // 0.
  uint32_t crc = 0xFFFFFFFFu;
  CalcCRC32(bytes.data(), bytes.size(), crc);
  return ~crc;
}

namespace {

std::string SlotName(int slot) { return "slot " + std::to_string(slot); }

// The next `n` bytes at the cursor, or "Stream read error" naming the block.
std::span<const uint8_t> Take(ByteReader& r, const std::string& where, int64_t n) {
  if (!r.Has(static_cast<int64_t>(r.Pos()), n))
    ThrowStreamReadError(where, -1, static_cast<int64_t>(r.Pos()), n, static_cast<int64_t>(r.Left()));
  return r.Next(n);
}

// Copies the bytes, since the blocks must outlive the buffer being parsed.
Bytes TakeBytes(ByteReader& r, const std::string& where, int64_t n) {
  auto s = Take(r, where, n);
  return Bytes(s.begin(), s.end());
}

}  // namespace

RHeader ReadHeader(const ByteReader& r, int64_t offset) {
  RHeader h;
  h.EoFDefiner.Num = r.ReadI32(offset);
  h.EoFDefiner.Pos = r.ReadI32(offset + 4);
  for (int i = 0; i < kDirectorySlots; ++i) {
    // An 8-byte end entry comes first, then 12 bytes per slot: slot 2 starts at offset + 32.
    // AppendHeader must keep the same field order.
    const int64_t at = offset + 8 + 12 * i;
    h.Definers[i].Num = r.ReadI32(at);
    h.Definers[i].StartFrom = r.ReadI32(at + 4);
    h.Definers[i].TypeID = r.ReadI32(at + 8);
  }
  return h;
}

void AppendHeader(Bytes& out, const RHeader& h) {
  AppendI32(out, h.EoFDefiner.Num);
  AppendI32(out, h.EoFDefiner.Pos);
  for (const RPtr& d : h.Definers) {
    AppendI32(out, d.Num);
    AppendI32(out, d.StartFrom);
    AppendI32(out, d.TypeID);
  }
}

// ---- TRawGameFile -------------------------------------------------------------------------

void TRawGameFile::Load(const std::filesystem::path& fname) {
  // Read through Qt as Save writes, so every name the system can spell opens.
  QFile f(QtPath(fname));
  if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
    throw EGameFile("Cannot open file \"" + PathText(fname) + "\". " + f.errorString().toStdString());
  // One read of the size the file has now, then the rest in chunks should it have grown meanwhile.
  size_t capacity = static_cast<size_t>(std::max<qint64>(f.size(), 0));
  std::unique_ptr<uint8_t[]> file(new uint8_t[capacity]);
  auto read = [&](void* to, size_t n) {
    const qint64 got = f.read(static_cast<char*>(to), static_cast<qint64>(n));
    if (got < 0) throw EGameFile("Stream read error", PathText(fname) + ": " + f.errorString().toStdString());
    return static_cast<size_t>(got);
  };
  size_t size = read(file.get(), capacity);
  uint8_t chunk[65536];
  // Also completes a short first read; only a read of 0 bytes ends the loop.
  for (size_t n; (n = read(chunk, sizeof chunk)) > 0; size += n) {
    if (capacity - size < n) {
      // Doubling alone is not enough for an empty start: with capacity 0 and n = 50 the sum gives
      // 50, while 100 full bytes plus 50 gives 200.
      capacity = std::max(2 * capacity, size + n);
      std::unique_ptr<uint8_t[]> bigger(new uint8_t[capacity]);
      std::memcpy(bigger.get(), file.get(), size);
      file = std::move(bigger);
    }
    std::memcpy(file.get() + size, chunk, n);
  }
  LoadBytes(std::span<const uint8_t>(file.get(), size));
}

void TRawGameFile::LoadBytes(std::span<const uint8_t> file) {
  ByteReader r(file, {}, 0);
  {
    ByteReader crc = ByteReader(Take(r, "checksum", 4), "checksum", 0);
    CRC32 = crc.ReadU32(0);
  }
  Prefix = TakeBytes(r, "prefix", HSF);
  LoadRawRoster(r);
  // Whatever follows the trailer is kept, so that Assemble can write it back unchanged.
  Postfix = TakeBytes(r, "postfix", static_cast<int64_t>(r.Left()));
}

Bytes TRawGameFile::Assemble() const {
  Bytes body;
  AppendBytes(body, Prefix);
  SaveRawRoster(body);
  AppendBytes(body, Postfix);
  Bytes file;
  file.reserve(body.size() + 4);
  // The checksum covers prefix through postfix but not its own four bytes, so the body has to be
  // complete first.
  AppendU32(file, Crc32Of(body));
  AppendBytes(file, body);
  return file;
}

Bytes TRawGameFile::SaveBytes() {
  Bytes file = Assemble();
  // Keeps the member equal to the bytes handed out; in Save this happens even if the writing then
  // fails.
  CRC32 = ByteReader(file).ReadU32(0);
  return file;
}

void TRawGameFile::Save(const std::filesystem::path& fname) {
  const Bytes file = SaveBytes();
  // QSaveFile writes beside the target and renames over it only on commit.
  QSaveFile out(QtPath(fname));
  auto fail = [&] {
    // Taken before cancelling, so that the message describes the original failure.
    const std::string reason = out.errorString().toStdString();
    out.cancelWriting();
    throw EGameFile("Cannot create file \"" + PathText(fname) + "\". " + reason);
  };
  if (!out.open(QIODevice::WriteOnly)) fail();
  const char* p = reinterpret_cast<const char*>(file.data());
  qint64 left = static_cast<qint64>(file.size());
  while (left > 0) {
    const qint64 n = out.write(p, left);
    // A partial write just continues; counting 0 as failure keeps the loop from running forever.
    if (n <= 0) fail();
    p += n;
    left -= n;
  }
  if (!out.commit()) {
    throw EGameFile("Cannot create file \"" + PathText(fname) + "\". " + out.errorString().toStdString());
  }
}

// ---- TRawRoster ---------------------------------------------------------------------------

TRawRoster::TRawRoster(const std::filesystem::path& fname, uint32_t HSF) : TRawGameFile(HSF) { Load(fname); }

TRawRoster::TRawRoster(std::span<const uint8_t> file, uint32_t HSF) : TRawGameFile(HSF) { LoadBytes(file); }

int32_t TRawRoster::BlockSize(int slot) const {
  if (slot < 0 || slot >= kTableSlots) throw std::out_of_range("table slot");
  // The last table takes its end from the directory entry after it. Starts of 1000 and 1500 give
  // 512 bytes.
  return AddI32(SubI32(StartFrom(slot + 1), StartFrom(slot)), 12);
}

int32_t TRawRoster::ImportsSize() const {
  // In entry 39 StartFrom and TypeID serve as positions: they bound the imports, and the names
  // begin where the imports end. Values 100 and 300 give 204 bytes.
  return AddI32(SubI32(Header.Definers[39].TypeID, Header.Definers[39].StartFrom), 4);
}

int32_t TRawRoster::NamesSize() const {
  return SubI32(SubI32(Header.EoFDefiner.Pos, Header.Definers[39].TypeID), 479);
}

int32_t TRawRoster::RecordSize(int slot) const {
  return DivI32(BlockSize(slot), Count(slot), SlotName(slot) + " has no records");
}

int64_t TRawRoster::BlockFileOffset(int slot) const {
  // The slot just past the last table is allowed and yields the start of the imports. The sum uses
  // the loaded blocks, so it holds only once they are filled.
  if (slot < 0 || slot > kTableSlots) throw std::out_of_range("table slot");
  int64_t at = HeaderFileOffset() + kHeaderSize;
  for (int t = 0; t < slot; ++t) at += static_cast<int64_t>(Structs[t].size());
  return at;
}

ByteReader TRawRoster::Table(int slot) const {
  return ByteReader(Structs.at(static_cast<size_t>(slot)), SlotName(slot), BlockFileOffset(slot));
}

int64_t TRawRoster::ImportsFileOffset() const { return BlockFileOffset(kTableSlots); }
int64_t TRawRoster::NamesFileOffset() const {
  return ImportsFileOffset() + static_cast<int64_t>(Imports.size());
}
int64_t TRawRoster::TrailerFileOffset() const {
  return NamesFileOffset() + static_cast<int64_t>(Names.size());
}

void TRawRoster::LoadRawRoster(ByteReader& Raw) {
  {
    ByteReader header(Take(Raw, "header", kHeaderSize), "header",
                      static_cast<int64_t>(Raw.Pos()) - kHeaderSize);
    Header = ReadHeader(header, 0);
  }
  // Blocks lie back to back from the end of the header; the directory gives only their sizes.
  for (int t = 0; t < kTableSlots; ++t) Structs[t] = TakeBytes(Raw, SlotName(t), BlockSize(t));
  Imports = TakeBytes(Raw, "imports block", ImportsSize());
  Names = TakeBytes(Raw, "names block", NamesSize());
  auto trailer = Take(Raw, "trailer", kTrailerSize);
  std::copy(trailer.begin(), trailer.end(), EoFStruct.Contents.begin());
  // The cached starts and sizes derive from the previous header, so a reload must drop them.
  for (auto& row : StartsTable) row.fill(RStartSize{});
}

void TRawRoster::SaveRawRoster(Bytes& mem) const {
  // The directory is written as it stands; a block whose size changed needs matching entries, or
  // the next load splits the file at the wrong places.
  AppendHeader(mem, Header);
  for (const Bytes& s : Structs) AppendBytes(mem, s);
  AppendBytes(mem, Imports);
  AppendBytes(mem, Names);
  AppendBytes(mem, EoFStruct.Contents);
}

RStartSize& TRawRoster::StartValue(int32_t i, int32_t _to) {
  RStartSize& cell = StartsTable.at(i).at(_to);
  if (cell.start == kUncomputed) {
    const int32_t from = SlotStart(i);
    const int32_t to = SlotStart(_to);
    const int32_t sizeFrom = RecordSize(i);
    const int32_t sizeTo = RecordSize(_to);
    cell.start = SubI32(SubI32(from, to), 1);
    cell.size = sizeFrom;
    // The mirrored cell gets only its size; its start stays uncomputed until a link in the
    // opposite direction asks for it.
    StartsTable[_to][i].size = sizeTo;
  }
  return cell;
}

int32_t TRawRoster::GetKeyByLink(int32_t link, int32_t i, int32_t j, int32_t k, int32_t _to) {
  if (link == 0) return -1;
  // Must precede the two reads below, as this call fills both sizes.
  const int32_t start = StartValue(i, _to).start;
  const int32_t sizeFrom = StartsTable[i][_to].size;
  const int32_t sizeTo = StartsTable[_to][i].size;
  // A link counts from its own field, so the field's place in table i is added to get a byte
  // offset in the target table. With slot starts 5000 and 2000, start is 2999; link 497 in record
  // 2 of 100 bytes at offset 4 gives 2999 + 497 + 200 + 4 = 3700, which is record 74 at 50 bytes
  // each.
  const int32_t O = AddI32(AddI32(AddI32(start, link), MulI32(sizeFrom, j)), k);
  if (sizeTo == 0) {
    throw EGameFile("Division by zero", "link from " + SlotName(i) + ", record " + std::to_string(j) +
                                            ", offset " + std::to_string(k) + " to " + SlotName(_to) +
                                            ": record size 0");
  }
  return DivI32(O, sizeTo);
}

}  // namespace korvane
