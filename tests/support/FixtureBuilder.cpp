/*
 * Assembles binary files in memory for tests: a checksum, a prefix, a directory, the slot tables,
 * two blocks of zero-terminated UTF-16 texts, a trailer and a postfix. Callers fill slots and
 * texts and register pointers, which are stored as requests. Build asks Layout for the positions,
 * writes the requests into copies of the tables as self-relative values, appends the parts in the
 * same order and sets the CRC once the bytes are complete. SyntheticFile builds one ready example
 * on top of this.
 */
#include "support/FixtureBuilder.h"

#include <zlib.h>

#include <fstream>
#include <limits>
#include <stdexcept>

namespace korvane::test {

namespace {

// Writes each text as UTF-16 units and a zero unit, and notes its byte offset within the block. In
// SyntheticFile, Alpha takes 12 bytes, Beta 10 and the empty name 2, so the fourth name starts at
// 24.
Bytes StringBlock(const std::vector<std::u16string>& texts, std::vector<int64_t>* starts) {
  Bytes out;
  for (const auto& t : texts) {
    if (starts) starts->push_back(static_cast<int64_t>(out.size()));
    for (char16_t u : t) AppendU16(out, static_cast<uint16_t>(u));
    AppendU16(out, 0);
  }
  return out;
}

// The value a self-relative field at `field` holds to designate `target` (P + v - 1 = target).
int32_t Relative(int64_t field, int64_t target) {
  // A field at 100 aimed at byte 150 holds 51; one aimed at itself holds 1, and targets further
  // back give zero or less.
  const int64_t v = target - field + 1;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw std::logic_error("fixture pointer out of 32-bit range");
  return static_cast<int32_t>(v);
}

}  // namespace

FixtureBuilder::FixtureBuilder() = default;

FixtureBuilder& FixtureBuilder::SetSlot(int slot, int32_t key, int32_t count, Bytes bytes) {
  FixtureSlot& s = Slot(slot);
  s.key = key;
  s.count = count;
  s.bytes = std::move(bytes);
  return *this;
}

FixtureSlot& FixtureBuilder::Slot(int slot) { return slots_.at(static_cast<size_t>(slot)); }
const FixtureSlot& FixtureBuilder::Slot(int slot) const { return slots_.at(static_cast<size_t>(slot)); }

// Derived, not stored: 36 bytes over 3 records give 12. A slot without records has no size, so a
// pointer into or out of one makes Build throw.
int32_t FixtureBuilder::RecordSize(int slot) const {
  const FixtureSlot& s = Slot(slot);
  if (s.count <= 0) throw std::logic_error("fixture slot without records");
  return static_cast<int32_t>(s.bytes.size() / static_cast<size_t>(s.count));
}

int FixtureBuilder::AddImport(const std::u16string& text) {
  imports_.push_back(text);
  return static_cast<int>(imports_.size()) - 1;
}

int FixtureBuilder::AddName(const std::u16string& text) {
  names_.push_back(text);
  return static_cast<int>(names_.size()) - 1;
}

void FixtureBuilder::SetPrefixLength(uint32_t length) {
  prefix_.resize(length);
  // Neighbouring bytes differ and the pattern repeats only after 256 of them, so a smaller shift
  // of the prefix shows up.
  for (uint32_t i = 0; i < length; ++i) prefix_[i] = static_cast<uint8_t>(i * 7 + 1);
}

// Kept as a request, since texts and slots added later can still move the target; Build turns the
// index into a position.
void FixtureBuilder::PointToName(int slot, int record, int offset, int nameIndex) {
  pointers_.push_back({slot, record, offset, Target::Name, nameIndex, 0, 0});
}
void FixtureBuilder::PointToImport(int slot, int record, int offset, int importIndex) {
  pointers_.push_back({slot, record, offset, Target::Import, importIndex, 0, 0});
}
void FixtureBuilder::PointToNamesByte(int slot, int record, int offset, int64_t namesOffset) {
  pointers_.push_back({slot, record, offset, Target::NamesByte, namesOffset, 0, 0});
}
void FixtureBuilder::Link(int slot, int record, int offset, int toSlot, int toRecord, int byteInRecord) {
  pointers_.push_back({slot, record, offset, Target::Record, toSlot, toRecord, byteInRecord});
}

// Raw bytes, once set, replace the added texts altogether. Layout then lists no text positions, so
// PointToImport fails in Build through at(); the names block behaves likewise, though
// PointToNamesByte still works.
Bytes FixtureBuilder::ImportsBlock() const {
  return importsRaw_ ? *importsRaw_ : StringBlock(imports_, nullptr);
}
Bytes FixtureBuilder::NamesBlock() const { return namesRaw_ ? *namesRaw_ : StringBlock(names_, nullptr); }

FixtureLayout FixtureBuilder::Layout() const {
  FixtureLayout l;
  l.header = 4 + static_cast<int64_t>(prefix_.size());
  // The directory's 488 bytes: two leading values (8), 12 for each slot's count, position and key,
  // and 12 for the closing strings entry, which makes 39 slots. A change here must match the
  // appends in Build.
  int64_t at = l.header + 488;
  for (int t = 0; t < kFixtureSlots; ++t) {
    l.tables[t] = at;
    at += static_cast<int64_t>(slots_[t].bytes.size());
  }
  l.imports = at;
  l.names = l.imports + static_cast<int64_t>(ImportsBlock().size());
  l.trailer = l.names + static_cast<int64_t>(NamesBlock().size());
  l.postfix = l.trailer + 24;
  l.end = l.postfix + static_cast<int64_t>(postfix_.size());
  std::vector<int64_t> starts;
  if (!importsRaw_) {
    StringBlock(imports_, &starts);
    for (int64_t s : starts) l.importPositions.push_back(l.imports + s);
  }
  starts.clear();
  if (!namesRaw_) {
    StringBlock(names_, &starts);
    for (int64_t s : starts) l.namePositions.push_back(l.names + s);
  }
  return l;
}

int64_t FixtureBuilder::FieldPosition(const FixtureLayout& l, int slot, int record, int offset) const {
  return l.tables.at(static_cast<size_t>(slot)) + static_cast<int64_t>(record) * RecordSize(slot) + offset;
}

Bytes FixtureBuilder::Build() const {
  const FixtureLayout l = Layout();
  std::array<Bytes, kFixtureSlots> tables;
  for (int t = 0; t < kFixtureSlots; ++t) tables[t] = slots_[t].bytes;
  for (const Pointer& p : pointers_) {
    int64_t target = 0;
    switch (p.target) {
      case Target::Name:
        target = l.namePositions.at(static_cast<size_t>(p.a));
        break;
      case Target::Import:
        target = l.importPositions.at(static_cast<size_t>(p.a));
        break;
      case Target::NamesByte:
        target = l.names + p.a;
        break;
      case Target::Record:
        target = FieldPosition(l, static_cast<int>(p.a), static_cast<int>(p.b), static_cast<int>(p.c));
        break;
    }
    const int64_t field = FieldPosition(l, p.slot, p.record, p.offset);
    // The value depends on absolute positions, while the store needs the offset within the table,
    // hence the subtraction.
    StoreI32(tables.at(static_cast<size_t>(p.slot)), field - l.tables[p.slot], Relative(field, target));
  }

  const Bytes importsBlock = ImportsBlock();
  const Bytes namesBlock = NamesBlock();
  Bytes file;
  AppendU32(file, 0);  // checksum, set below
  AppendBytes(file, prefix_);
  // Directory values designate bytes the way record pointers do: field position + value - 1.
  AppendI32(file, eofNum_);
  AppendI32(file, Relative(l.header + 4, l.names + static_cast<int64_t>(namesBlock.size()) - 1));
  for (int t = 0; t < kFixtureSlots; ++t) {
    AppendI32(file, slots_[t].count);
    // An empty slot still gets a position, the one where its table would stand, which is also the
    // start of whatever follows.
    AppendI32(file, Relative(l.DefinerField(t, 1), l.tables[t]));
    AppendI32(file, slots_[t].key);
  }
  AppendI32(file, stringsNum_);
  AppendI32(file, Relative(l.DefinerField(39, 1), l.imports));
  AppendI32(file, Relative(l.DefinerField(39, 2), l.names));
  for (const Bytes& t : tables) AppendBytes(file, t);
  AppendBytes(file, importsBlock);
  AppendBytes(file, namesBlock);
  AppendBytes(file, trailer_);
  AppendBytes(file, postfix_);
  // The pointers above were computed from Layout, so a file of another length would mean they aim
  // at wrong bytes.
  if (static_cast<int64_t>(file.size()) != l.end) throw std::logic_error("fixture layout");
  FixCrc(file);
  if (badCrc_) PokeI32(file, 0, PeekI32(file, 0) ^ 0x5A5A5A5A);
  return file;
}

void FixtureBuilder::WriteTo(const std::filesystem::path& path) const {
  const Bytes file = Build();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The zeros go to the end of the postfix, the last part, so no pointer moves. Call it last:
// content added afterwards makes the file longer than size.
void FixtureBuilder::PadToSize(int64_t size) {
  const int64_t now = Layout().end;
  if (size < now) throw std::logic_error("fixture larger than the size to pad to");
  postfix_.resize(postfix_.size() + static_cast<size_t>(size - now), 0);
}

int32_t PeekI32(const Bytes& b, int64_t offset) { return ByteReader(b).ReadI32(offset); }
void PokeI32(Bytes& b, int64_t offset, int32_t v) { StoreI32(b, offset, v); }

// Covers all but the first four bytes, where the sum itself is stored, so call it again after any
// poke beyond them.
void FixCrc(Bytes& file) {
  if (file.size() < 4) return;
  const uLong crc = crc32_z(crc32(0, nullptr, 0), file.data() + 4, file.size() - 4);
  StoreU32(file, 0, static_cast<uint32_t>(crc));
}

uint32_t PrefixLengthOf(FixtureKind kind) {
  switch (kind) {
    case FixtureKind::Association:
      return 833860;
    case FixtureKind::MyPlayer:
      return 858144;
    case FixtureKind::Roster:
      break;
  }
  return 0;
}

int64_t ExactSizeOf(FixtureKind kind) {
  switch (kind) {
    case FixtureKind::Association:
      return 3491424;
    case FixtureKind::MyPlayer:
      return 4123456;
    case FixtureKind::Roster:
      break;
  }
  return 2129952;
}

const char* ExtensionOf(FixtureKind kind) {
  switch (kind) {
    case FixtureKind::Association:
      return ".FXG";
    case FixtureKind::MyPlayer:
      return ".CMG";
    case FixtureKind::Roster:
      break;
  }
  return ".ROS";
}

FixtureBuilder SyntheticFile(FixtureKind kind) {
  FixtureBuilder b;
  b.SetPrefixLength(PrefixLengthOf(kind));
  // Keys no loader knows, so the file stays valid whatever tables later learn to parse.
  constexpr int32_t kPeople = 0x0C0FFEE1, kPlaces = 0x0C0FFEE2, kOpaque = 0x7EADBEEF;
  const int alpha = b.AddName(u"Alpha");
  const int beta = b.AddName(u"Beta");
  b.AddName(u"");
  const int gamma = b.AddName(u"Gamma \u00e9\u2013");
  const int imported = b.AddImport(u"Imported");

  // Slot 0: three 12-byte records: a name pointer, a link to slot 2, a plain number.
  b.SetSlot(0, kPeople, 3, Bytes(36, 0));
  b.PointToName(0, 0, 0, alpha);
  b.PointToName(0, 1, 0, beta);
  b.PointToImport(0, 2, 0, imported);
  b.Link(0, 0, 4, 2, 1);
  b.Link(0, 1, 4, 2, 0);
  for (int r = 0; r < 3; ++r) StoreI32(b.SlotBytes(0), r * 12 + 8, 100 + r);
  // Slot 1 is empty; slot 2: two 8-byte records pointing back into slot 0.
  b.SetSlot(2, kPlaces, 2, Bytes(16, 0));
  b.PointToName(2, 0, 0, gamma);
  // Slot 2 lies behind slot 0, so this value is negative: the field is at 36 + 4 = 40 from the
  // start of slot 0, the target at 24, and 24 - 40 + 1 = -15.
  b.Link(2, 0, 4, 0, 2);
  // Byte 11 is the last of a 12-byte record: a target need not be a record's start.
  b.Link(2, 1, 4, 0, 0, 11);
  // Slot 5: a block of a kind nobody parses, kept byte for byte.
  Bytes opaque(20);
  for (size_t i = 0; i < opaque.size(); ++i) opaque[i] = static_cast<uint8_t>(0xA0 + i);
  b.SetSlot(5, kOpaque, 1, opaque);

  std::array<uint8_t, 24> trailer{};
  for (size_t i = 0; i < trailer.size(); ++i) trailer[i] = static_cast<uint8_t>(0xE0 + i);
  b.SetTrailer(trailer);
  b.SetPostfix(Bytes{'K', 'V', 'P', 'O', 'S', 'T'});
  b.SetEoFNum(7);
  b.SetStringsNum(-3);
  return b;
}

}  // namespace korvane::test
