#include "gamefile/FilterFiles.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/FileNames.h"
#include "base/GameFileError.h"
#include "base/Platform.h"
#include "base/ProgramPath.h"
#include "base/TextHelpers.h"
#include "base/Win1252.h"

namespace fs = std::filesystem;

namespace korvane {

namespace {

constexpr std::string_view kExtension = ".fltr";
// A filter line is short; a larger file is not one of ours.
constexpr std::streamsize kMaxFilterFile = 1 << 20;

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The path of an existing entry, checked to be a regular file resolving inside the folder;
// std::nullopt when nothing exists there.
std::optional<fs::path> ExistingFilterFile(std::string_view name) {
  const fs::path p = FilterFilePath(name);
  std::error_code ec;
  const fs::file_status st = fs::symlink_status(p, ec);
  if (ec || !fs::exists(st)) return std::nullopt;
  const fs::path real = fs::weakly_canonical(p, ec);
  const fs::path folder = fs::weakly_canonical(FiltersFolder(), ec);
  if (ec || real.parent_path() != folder)
    throw EGameFile("Filter " + Quoted(name) + " Lies Outside The Filters Folder!");
  if (!fs::is_regular_file(fs::status(p, ec))) throw EGameFile("Filter " + Quoted(name) + " Is Not A File!");
  return p;
}

void EnsureFolder() {
  std::error_code ec;
  fs::create_directories(FiltersFolder(), ec);
  if (!fs::is_directory(FiltersFolder()))
    throw EGameFile("Cannot create the folder " + PathText(FiltersFolder()));
}

}  // namespace

fs::path FiltersFolder() { return Path() / "Filters"; }

std::string CheckFilterName(std::string_view name) { return CheckFileName(name, "Filter", kExtension); }

fs::path FilterFilePath(std::string_view name) {
  if (std::string why = CheckFilterName(name); !why.empty()) throw EGameFile(why);
  return FiltersFolder() / fs::path(std::u8string(name.begin(), name.end()) + u8".fltr");
}

std::vector<std::string> ListFilters() {
  EnsureFolder();
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(FiltersFolder(), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() != kExtension) continue;
    std::error_code sec;
    if (!it->is_regular_file(sec) || sec) continue;  // follows links: a link to a file is a file
    std::string name = PathText(p.stem());
    if (!CheckFilterName(name).empty()) continue;
    // A plain file of the folder lies inside it; only a link needs resolving (the entry's cached
    // type spares a lookup per file on every tick of the polling).
    if (it->is_symlink(sec) || sec) {
      try {
        if (!ExistingFilterFile(name)) continue;
      } catch (const EGameFile&) {
        continue;  // a link pointing out of the folder
      }
    }
    names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> ReadFilterFile(std::string_view name) {
  const auto p = ExistingFilterFile(name);
  if (!p) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  if (!in) throw EGameFile("Cannot open file " + PathText(*p));
  std::string bytes;
  bytes.resize(static_cast<size_t>(kMaxFilterFile) + 1);
  in.read(bytes.data(), kMaxFilterFile + 1);
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) throw EGameFile("Cannot read file " + PathText(*p));
  const size_t eol = bytes.find_first_of("\r\n");
  if (eol == std::string::npos && bytes.size() > static_cast<size_t>(kMaxFilterFile))
    throw EGameFile("Filter " + Quoted(name) + " Is Too Large!");
  return DecodeWin1252(std::string_view(bytes).substr(0, eol));
}

void WriteFilterFile(std::string_view name, std::string_view line) {
  const fs::path p = FilterFilePath(name);
  if (line.find_first_of("\r\n") != std::string_view::npos)
    throw EGameFile("Filter Line Must Not Contain A Line Break!");
  const auto bytes = TryEncodeWin1252(line);
  if (!bytes) throw EGameFile("Filter Holds A Character That A Filter File Cannot Store!");
  EnsureFolder();
  ExistingFilterFile(name);  // refuses a directory or a link out of the folder in its place

  fs::path tmp = p;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << *bytes << "\r\n";
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(tmp, ec);
      throw EGameFile("Cannot write file " + PathText(p));
    }
  }
  std::error_code ec;
  fs::rename(tmp, p, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw EGameFile("Cannot write file " + PathText(p));
  }
}

bool DeleteFilterFile(std::string_view name) {
  const auto p = ExistingFilterFile(name);
  if (!p) return false;
  std::error_code ec;
  if (!fs::remove(*p, ec) || ec) throw EGameFile("Cannot delete file " + PathText(*p));
  return true;
}

}  // namespace korvane
