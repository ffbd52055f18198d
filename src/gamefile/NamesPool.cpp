#include "gamefile/NamesPool.h"

#include <bit>
#include <cstring>

#include "base/TextHelpers.h"
#include "gamefile/RawGameFile.h"

namespace korvane {

std::u16string ReadCString(ByteReader& Stream, int64_t start) {
  if (start != -1) Stream.Seek(start);
  // Up to the terminator or the last whole unit of the block, read in place.
  const uint8_t* data = Stream.Data();
  const size_t from = Stream.Pos(), size = Stream.Size();
  size_t end = from;
  while (size - end >= 2 && (data[end] | data[end + 1]) != 0) end += 2;
  std::u16string result((end - from) / 2, u'\0');
  if constexpr (std::endian::native == std::endian::little) {
    if (!result.empty()) std::memcpy(result.data(), data + from, end - from);  // the units as stored
  } else {
    for (size_t i = 0; i < result.size(); ++i)
      result[i] = static_cast<char16_t>(data[from + 2 * i] | data[from + 2 * i + 1] << 8);
  }
  Stream.Seek(static_cast<int64_t>(end));
  if (!Stream.AtEnd()) Stream.NextU16();  // the terminator, or the odd byte's read error
  return result;
}

NArr ReadCStrings(ByteReader& Stream, int32_t start) {
  NArr result;
  result.reserve(5000);
  while (!Stream.AtEnd()) {
    RName e;
    e.Data = ReadCString(Stream, -1);
    e.Length = WrapI32(static_cast<int64_t>(e.Data.size()));
    if (result.empty()) {
      e.Position = start;
    } else {
      const RName& prev = result.back();
      e.Position = AddI32(AddI32(prev.Position, MulI32(2, prev.Length)), 2);
    }
    result.push_back(std::move(e));
  }
  result.shrink_to_fit();
  return result;
}

void TNamesPool::ParseImports(const TRawRoster& raw) {
  ByteReader r(raw.Imports, "imports block", raw.ImportsFileOffset());
  const RPtr& d = raw.Header.Definers[39];
  Imports = ReadCStrings(r, SubI32(SubI32(d.StartFrom, 4), d.TypeID));
}

void TNamesPool::ParseNames(const TRawRoster& raw) {
  ByteReader r(raw.Names, "names block", raw.NamesFileOffset());
  Names = ReadCStrings(r, 0);
}

int32_t TNamesPool::NameBase(const TRawRoster& raw, int slot) {
  const int32_t T = raw.Header.Definers[39].TypeID;
  return SubI32(SubI32(AddI32(raw.SlotStart(slot), 16), T), 489);
}

namespace {

// Index of the entry at `key` by halving over the ascending positions, or -1.
int32_t Find(const NArr& pool, int32_t key) {
  int64_t low = 0;
  int64_t high = static_cast<int64_t>(pool.size()) - 1;
  while (low <= high) {
    const int64_t middle = low + (high - low) / 2;
    const int32_t p = pool[static_cast<size_t>(middle)].Position;
    if (p < key)
      low = middle + 1;
    else if (p > key)
      high = middle - 1;
    else
      return static_cast<int32_t>(middle);
  }
  return -1;
}

}  // namespace

std::string TNamesPool::GetName(int32_t key, int32_t& cursor, int32_t& tag) {
  // An empty names block has no last entry: no key of 0 or more can designate a string.
  if (key >= 0 && (Names.empty() || key > Names.back().Position)) {
    tag = kNoName;
    return {};
  }
  int32_t found = -1;
  if (cursor >= 0 && static_cast<size_t>(cursor) < Names.size() &&
      Names[static_cast<size_t>(cursor)].Position == key) {
    found = cursor;
  } else if (key >= 0) {
    found = Find(Names, key);
  } else {
    const int32_t i = Find(Imports, key);
    // Imports strings have no entry in Names; the tag remembers which one it was.
    tag = i >= 0 ? ImportsTag(i) : kNoName;
    return i >= 0 ? Utf8Of(Imports[static_cast<size_t>(i)].Data) : std::string();
  }
  if (found < 0) {
    tag = kNoName;
    return {};
  }
  RName& e = Names[static_cast<size_t>(found)];
  ++e.Assigned;
  tag = found;
  cursor = found + 1;
  return Utf8Of(e.Data);
}

std::string TNamesPool::TextOf(int32_t tag) const {
  if (tag >= 0 && static_cast<size_t>(tag) < Names.size())
    return Utf8Of(Names[static_cast<size_t>(tag)].Data);
  if (tag <= -2 && static_cast<size_t>(ImportsIndex(tag)) < Imports.size())
    return Utf8Of(Imports[static_cast<size_t>(ImportsIndex(tag))].Data);
  return {};
}

void TNamesPool::SetName(int32_t& Id, const std::string& Name) {
  // Copying back the text the cell already shows changes nothing, whichever pool it came from.
  // The UTF-8 comparison also holds for stored texts that do not convert losslessly.
  if (TextOf(Id) == Name) return;
  const std::u16string text = Utf16Of(Name);
  const auto length = static_cast<int64_t>(text.size());

  const bool inNames = Id >= 0 && static_cast<size_t>(Id) < Names.size();
  if (inNames) {
    RName& old = Names[static_cast<size_t>(Id)];
    if (old.Data == text) return;
    if (old.Assigned > 0) --old.Assigned;  // a cloned cell's tag was never counted
  }

  int64_t free = -1;
  int64_t match = -1;
  for (size_t i = 0; i < Names.size(); ++i) {
    const RName& e = Names[i];
    if (e.Data == text) {
      match = static_cast<int64_t>(i);
      break;
    }
    if (free < 0 && e.Assigned == 0 && e.Length >= length) free = static_cast<int64_t>(i);
  }
  if (match < 0) {
    if (free >= 0) {
      match = free;
    } else {
      Names.push_back(RName{});
      match = static_cast<int64_t>(Names.size()) - 1;
    }
    RName& e = Names[static_cast<size_t>(match)];
    e.Data = text;
    e.Length = WrapI32(length);
  }
  Id = static_cast<int32_t>(match);
  ++Names[static_cast<size_t>(match)].Assigned;
}

}  // namespace korvane
