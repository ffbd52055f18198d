/*
 * Prints a game file's raw container and its two string pools as tab-separated text for
 * inspection. DumpContainer reads the raw blocks and DumpPools the pool entries, so neither
 * depends on the other having run. The prefix lookups leave the choice of kind to DefineFileType.
 */
#include "gamefile/GameFileDump.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/Platform.h"
#include "base/TextHelpers.h"
#include "gamefile/FileKind.h"
#include "gamefile/NamesPool.h"
#include "gamefile/RawGameFile.h"

namespace korvane {

uint32_t PrefixLengthFor(uint64_t size, const std::string& extension) {
  return PrefixLength(DefineFileType(size, extension));
}

// Asks the file system for the size and does not open the file, unlike DefineFileType for a path.
uint32_t PrefixLengthFor(const std::filesystem::path& file) {
  std::error_code ec;
  const uint64_t size = std::filesystem::file_size(file, ec);
  if (ec) throw EGameFile("Cannot open file \"" + PathText(file) + "\". " + ec.message());
  return PrefixLengthFor(size, PathText(file.extension()));
}

std::string EscapeField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Going byte by byte is enough for UTF-8, since no byte of a multi-byte character equals one of
  // these four. Doubling the backslash keeps a real tab (\t) distinct from a typed backslash and t
  // (\\t).
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

namespace {

void Block(std::ostream& out, const std::string& name, int64_t offset, size_t size) {
  out << name << '\t' << offset << '\t' << size << '\n';
}

void Pool(std::ostream& out, const char* name, const NArr& pool) {
  out << "# " << name << '\n' << "index\tposition\tlength\tuses\ttext\n";
  for (size_t i = 0; i < pool.size(); ++i) {
    const RName& e = pool[i];
    out << i << '\t' << e.Position << '\t' << e.Length << '\t' << e.Assigned << '\t'
        << EscapeField(Utf8Of(e.Data)) << '\n';
  }
}

}  // namespace

void DumpContainer(std::ostream& out, const std::string& fileName, const TRawRoster& raw) {
  out << "# file\n"
      << "name\t" << fileName << '\n'
      << "prefix\t" << raw.HSF << '\n'
      << "checksum\t" << Hex32Text(raw.CRC32)
      << '\n'
      // The checksum the writer would store, to spot a stale one.
      << "computed\t" << Hex32Text(ByteReader(raw.Assemble()).ReadU32(0)) << '\n';

  out << "# directory\n"
      << "slot\tNum\tStartFrom\tTypeID\tsize\trecord size\n";
  for (int t = 0; t < kTableSlots; ++t) {
    const RPtr& d = raw.Header.Definers[t];
    out << t << '\t' << d.Num << '\t' << d.StartFrom << '\t' << KeyText(d.TypeID) << '\t' << raw.BlockSize(t)
        << '\t';
    // A slot with Num 0 leaves this field empty, but the tab before it is already written, so the
    // row keeps its six fields.
    if (d.Num != 0) out << raw.RecordSize(t);
    out << '\n';
  }
  // In this slot StartFrom and TypeID hold the imports and names pointers, so TypeID is printed as
  // a plain number and not through KeyText. The EoF row is padded with tabs to six fields.
  const RPtr& s = raw.Header.Definers[39];
  out << "39\t" << s.Num << '\t' << s.StartFrom << '\t' << s.TypeID << '\t' << raw.ImportsSize() << '\t'
      << raw.NamesSize() << '\n'
      << "EoF\t" << raw.Header.EoFDefiner.Num << '\t' << raw.Header.EoFDefiner.Pos << "\t\t\t\n";

  out << "# blocks\n"
      << "block\toffset\tsize\n";
  // Offsets count from the start of the file, checksum word included: a prefix of 833,860 bytes
  // starts at 4 and ends at 833,864.
  Block(out, "checksum", 0, 4);
  Block(out, "prefix", 4, raw.Prefix.size());
  Block(out, "header", raw.HeaderFileOffset(), kHeaderSize);
  for (int t = 0; t < kTableSlots; ++t)
    Block(out, "slot " + std::to_string(t), raw.BlockFileOffset(t), raw.Structs[t].size());
  Block(out, "imports", raw.ImportsFileOffset(), raw.Imports.size());
  Block(out, "names", raw.NamesFileOffset(), raw.Names.size());
  Block(out, "trailer", raw.TrailerFileOffset(), kTrailerSize);
  Block(out, "postfix", raw.TrailerFileOffset() + kTrailerSize, raw.Postfix.size());
}

void DumpPools(std::ostream& out, const TNamesPool& pool) {
  Pool(out, "imports", pool.Imports);
  Pool(out, "names", pool.Names);
}

}  // namespace korvane
