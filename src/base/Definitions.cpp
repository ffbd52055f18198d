/*
 * Parses two kinds of line-based text into tables looked up by id: column definitions with their
 * groups, and captions. In both, a line starting with '$' opens a block that the following lines
 * fill; in the definitions the line right after the key holds the groups. An id's position in
 * TypeIDs is also its position in the arrays beside it. Two fixed columns lead each block, so
 * groups, columns and captions share one numbering. Parse errors carry the source name and line,
 * and the loaders at the end reuse the last result while the file's bytes stay the same.
 */
#include "base/Definitions.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include "base/GameFileError.h"
#include "base/Platform.h"
#include "base/Win1252.h"

namespace korvane {

namespace {

// The lines of a Windows-1252 text as UTF-8, CR LF or LF ended; a last line without end counts.
std::vector<std::string> TextLines(std::string_view bytes) {
  const std::string text = DecodeWin1252(bytes);
  std::vector<std::string> lines;
  size_t from = 0;
  // Blank lines are kept, so an index plus 1 is the line number in the file: "a\r\n\r\nb" gives
  // "a", "" and "b". A final line end adds no extra empty line.
  while (from < text.size()) {
    size_t at = text.find('\n', from);
    if (at == std::string::npos) at = text.size();
    size_t end = at;
    if (end > from && text[end - 1] == '\r') --end;
    lines.push_back(text.substr(from, end - from));
    from = at + 1;
  }
  return lines;
}

std::string ReadBytes(const std::filesystem::path& fname) {
  std::ifstream in(fname, std::ios::binary);
  if (!in) throw EGameFile("Cannot open file " + PathText(fname));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The iterators simply stop on a read error, so without this test a partly read file would pass
  // for a complete one.
  if (in.bad()) throw EGameFile("Cannot read file " + PathText(fname));
  return bytes;
}

std::string LineContext(const std::string& source, size_t index) {
  return source + ", line " + std::to_string(index + 1);
}

int16_t ReadInt16(const std::string& text, const char* what) {
  // The range is tested before narrowing, as the cast would turn 40000 into -25536.
  const int32_t v = StrToInt(text);
  if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
    throw EGameFile("'" + text + "' is too large for " + what);
  return static_cast<int16_t>(v);
}

bool IsKeyLine(const std::string& line) { return !line.empty() && line[0] == '$'; }

}  // namespace

// Takes "kind;type,arguments": "Link:12;Int,0,255" gives a link to table 12 holding integers from
// 0 to 255. Members that the line does not mention keep their values, so load into a fresh column;
// an empty kind, as in ";String,1", leaves CType alone.
void RColumn::Load(std::string_view line) {
  if (line.find(';') == std::string_view::npos)
    throw EGameFile("Column line without ';': '" + std::string(line) + "'");
  const StrArr parts = Split(line, ';');
  if (parts.size() < 2 || parts[1].empty())
    throw EGameFile("Column line without a type: '" + std::string(line) + "'");

  const std::string& kind = parts[0];
  if (kind == "Name") {
    CType = ftName;
  } else if (kind == "Color") {
    CType = ftColor;
  } else if (!kind.empty()) {
    const StrArr k = Split(kind, ':');
    if (k[0] == "Link") {
      if (k.size() < 2) throw EGameFile("Link without a table number: '" + kind + "'");
      const int32_t n = StrToInt(k[1]);
      // The link is held in one byte; a larger number would silently point at another table.
      if (n < 0 || n > 255) throw EGameFile("Link table number out of range: '" + kind + "'");
      CType = ftLink;
      Link = static_cast<uint8_t>(n);
    } else {
      // An unknown kind is not an error; the column just gets no special kind.
      CType = ftNone;
    }
  }

  const StrArr t = Split(parts[1], ',');
  const std::string& word = t[0];
  // t[0] is the type word, so n arguments take n + 1 parts. It must run before t[1] or t[2] is
  // read.
  auto need = [&](size_t n) {
    if (t.size() < n + 1)
      throw EGameFile("Type " + word + " needs " + std::to_string(n) + " argument" + (n > 1 ? "s" : "") +
                      ": '" + parts[1] + "'");
  };
  if (word == "Int") {
    need(2);
    DType = dtInt;
    MinV = StrToInt(t[1]);
    MaxV = StrToInt(t[2]);
  } else if (word == "String") {
    need(1);
    DType = dtString;
    MaxLn = ReadInt16(t[1], "a string length");
  } else if (word == "Hex") {
    need(1);
    DType = dtHex;
    MaxLn = ReadInt16(t[1], "a digit count");
  } else if (word == "Double") {
    need(2);
    DType = dtDouble;
    MinV = StrToFloat(t[1]);
    MaxV = StrToFloat(t[2]);
  } else if (word == "Bool") {
    DType = dtBool;
  } else {
    // Any other word is taken as an enum and the parts after it as its values: "Enum,Off,On"
    // stores two, and Check then accepts 0 and 1.
    DType = dtEnum;
    Values.assign(t.begin() + 1, t.end());
  }
}

bool RColumn::Check(std::string_view text) const {
  // An empty cell is valid for every type, whatever the bounds.
  if (text.empty()) return true;
  switch (DType) {
    case dtString:
      // -1 means no limit. Other negative limits are raised to 0 first, since cast to size_t they
      // would become huge. Length counts UTF-16 units, so a character beyond U+FFFF counts as 2.
      return MaxLn == -1 || Utf16Length(text) <= static_cast<size_t>(std::max<int16_t>(MaxLn, 0));
    case dtInt: {
      const auto v = TryStrToInt(text);
      return v && MinV <= *v && *v <= MaxV;
    }
    case dtDouble: {
      // Compared at the bounds' own 64-bit precision, so a bound such as 110.3 is itself valid.
      const auto x = TryStrToFloat(text);
      return x && MinV <= *x && *x <= MaxV;
    }
    case dtBool:
      return text == "0" || text == "1";
    case dtEnum: {
      const auto v = TryStrToInt(text);
      // The cell holds the index of the value, not its name.
      return v && *v >= 0 && static_cast<size_t>(*v) < Values.size();
    }
    case dtHex:
      // The digit count must match exactly: with MaxLn 4, "00FF" can pass and "FF" cannot. The
      // added "$" makes the integer parser read the digits as hexadecimal.
      return MaxLn >= 0 && text.size() == static_cast<size_t>(MaxLn) &&
             TryStrToInt("$" + std::string(text)).has_value();
  }
  return false;
}

GroupArr ReadGroups(std::string_view line) {
  GroupArr groups;
  // Groups start after the two fixed columns that LoadFromBytes puts at 0 and 1: "A:3,B:4" places
  // A at 2 and B at 5. The sum is kept in 64 bits so that it can pass the 32-bit limit and be
  // caught below.
  int64_t from = 2;
  for (const std::string& part : Split(line, ',')) {
    const StrArr p = Split(part, ':');
    if (p.size() < 2) throw EGameFile("Group without ':' in the group line: '" + part + "'");
    RGroup g;
    g.name = p[0];
    g.num = StrToInt(p[1]);
    if (g.num < 0) throw EGameFile("Negative column count in the group line: '" + part + "'");
    if (from > std::numeric_limits<int32_t>::max())
      throw EGameFile("Column counts of the group line are too large");
    g._from = static_cast<int32_t>(from);
    from += g.num;
    groups.push_back(std::move(g));
  }
  return groups;
}

void TGridStructs::Load(const std::filesystem::path& fname) {
  LoadFromBytes(ReadBytes(fname), PathText(fname));
}

void TGridStructs::LoadFromBytes(std::string_view bytes, const std::string& sourceName) {
  TypeIDs.clear();
  Groups.clear();
  Structs.clear();
  const std::vector<std::string> lines = TextLines(bytes);
  std::shared_ptr<ColArr> open;
  // Finishes the open block, if there is one. Structs gets its entry here, later than TypeIDs and
  // Groups, so the three arrays line up only once the last block is closed.
  auto close = [&] {
    if (!open) return;
    open->shrink_to_fit();
    Structs.push_back(std::move(open));
    open.reset();
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    try {
      if (IsKeyLine(line)) {
        close();
        const int32_t key = StrToInt(Trim(line));
        if (i + 1 >= lines.size()) throw EGameFile("Key line without a group line");
        // The group line is consumed here whatever it holds, even if blank, so the loop does not
        // take it for a column. From here on i names that line in errors.
        ++i;
        GroupArr groups;
        try {
          groups = ReadGroups(lines[i]);
        } catch (const EGameFile& e) {
          throw EGameFile(e.what(), LineContext(sourceName, i));
        }
        TypeIDs.push_back(key);
        Groups.push_back(std::make_shared<const GroupArr>(std::move(groups)));
        open = std::make_shared<ColArr>();
        open->reserve(100);
        // The two fixed columns, at the same positions as the captions " " and "ID" that
        // TGridCaptions puts first.
        open->emplace_back().Load(";String,1");
        open->emplace_back().Load(";Int,0,9999");
      } else {
        if (!open) throw EGameFile("Column line before the first key line");
        RColumn c;
        c.Load(line);
        open->push_back(std::move(c));
      }
    } catch (const EGameFile& e) {
      // An error whose base() is already filled passes unchanged, so the context from the group
      // line is not replaced.
      if (e.base().empty()) throw EGameFile(e.what(), LineContext(sourceName, i));
      throw;
    }
  }
  // No key line follows the last block, so it has to be closed here or it would be missing from
  // Structs.
  close();
}

// With duplicate ids the first block wins. An unknown id gives an empty array, not null, so
// callers can use the result without a test.
ColArrPtr TGridStructs::GetStruct(int32_t id) const {
  for (size_t i = 0; i < TypeIDs.size(); ++i)
    if (TypeIDs[i] == id) return Structs[i];
  return std::make_shared<const ColArr>();
}

GroupArrPtr TGridStructs::GetGroups(int32_t id) const {
  for (size_t i = 0; i < TypeIDs.size(); ++i)
    if (TypeIDs[i] == id) return Groups[i];
  return std::make_shared<const GroupArr>();
}

void TGridCaptions::Load(const std::filesystem::path& fname) {
  LoadFromBytes(ReadBytes(fname), PathText(fname));
}

void TGridCaptions::LoadFromBytes(std::string_view bytes, const std::string& sourceName) {
  TypeIDs.clear();
  Captions.clear();
  const std::vector<std::string> lines = TextLines(bytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty()) continue;
    if (IsKeyLine(line)) {
      try {
        TypeIDs.push_back(StrToInt(Trim(line)));
      } catch (const EGameFile& e) {
        throw EGameFile(e.what(), LineContext(sourceName, i));
      }
      // Starts with the captions of the two fixed columns, so the first caption line lands at
      // index 2, like the first column line. There is no group line to skip in this text.
      Captions.push_back(StrArr{" ", "ID"});
    } else {
      if (Captions.empty())
        throw EGameFile("Caption line before the first key line", LineContext(sourceName, i));
      Captions.back().push_back(line);  // verbatim: runs of blanks belong to the caption
    }
  }
}

// The reference points into Captions and holds until the next load; for an unknown id it points to
// a static empty list, which outlives the call.
const StrArr& TGridCaptions::GetCaption(int32_t id) const {
  static const StrArr kEmpty;
  for (size_t i = 0; i < TypeIDs.size(); ++i)
    if (TypeIDs[i] == id) return Captions[i];
  return kEmpty;
}

namespace {

// The last text of one kind and what it parsed to (the program is single-threaded).
template <class T>
std::shared_ptr<const T> LoadShared(const std::filesystem::path& fname) {
  struct RLast {
    std::string bytes;
    std::shared_ptr<const T> parsed;
  };
  // One slot for each T, so structures and captions do not push each other out.
  static RLast last;
  std::string bytes = ReadBytes(fname);
  // The file is read on every call and compared by content, not by path or time, so an edited file
  // is parsed again and an identical copy elsewhere shares the result.
  if (last.parsed && bytes == last.bytes) return last.parsed;
  auto parsed = std::make_shared<T>();
  parsed->LoadFromBytes(bytes, PathText(fname));
  // Stored only after parsing succeeded, so a faulty file leaves the previous entry in place.
  // Callers holding the older result keep it alive through their own pointer.
  last = {std::move(bytes), parsed};
  return parsed;
}

}  // namespace

std::shared_ptr<const TGridStructs> LoadGridStructs(const std::filesystem::path& fname) {
  return LoadShared<TGridStructs>(fname);
}

std::shared_ptr<const TGridCaptions> LoadGridCaptions(const std::filesystem::path& fname) {
  return LoadShared<TGridCaptions>(fname);
}

}  // namespace korvane
