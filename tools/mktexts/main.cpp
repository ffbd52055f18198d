// korvane_mktexts OUTPUT FOLDER
//
// Joins the fragment files FOLDER/NN-KEY.txt (UTF-8, LF line ends, one table block each, starting
// with its key line "$KEY") in name order into one built-in text: Windows-1252 bytes, every line
// ended by CR LF, the last one included (the readers take a last line without line end as well,
// but the texts have always been written with one). A character the code page lacks, a CR in a
// fragment or a fragment whose first line is not the key of its file name fails the build.
#include <QSaveFile>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Platform.h"
#include "base/Win1252.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + korvane::PathText(p));
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// "02-B3DC339E.txt" -> "$B3DC339E"
std::string KeyLineOf(const fs::path& p) {
  const std::string stem = korvane::PathText(p.stem());
  const size_t dash = stem.find('-');
  if (dash == std::string::npos || stem.size() - dash - 1 != 8)
    throw std::runtime_error(korvane::PathText(p) +
                             ": the file name is not NN-KEY.txt with eight hex digits");
  return "$" + stem.substr(dash + 1);
}

std::string Fragment(const fs::path& p) {
  std::string text = ReadFile(p);
  if (text.find('\r') != std::string::npos)
    throw std::runtime_error(korvane::PathText(p) + ": fragments have LF line ends, this one holds a CR");
  if (!text.empty() && text.back() != '\n') text += '\n';
  const std::string first = text.substr(0, text.find('\n'));
  if (first != KeyLineOf(p))
    throw std::runtime_error(korvane::PathText(p) + ": the first line must be " + KeyLineOf(p) + ", not '" +
                             first + "'");
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: korvane_mktexts OUTPUT FOLDER\n";
    return 2;
  }
  const fs::path out = argv[1];
  const fs::path folder = argv[2];
  try {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    if (files.empty()) throw std::runtime_error(korvane::PathText(folder) + " holds no fragment");

    std::string bytes;
    for (const fs::path& f : files) {
      std::string win;
      try {
        win = korvane::EncodeWin1252(Fragment(f));
      } catch (const std::runtime_error& e) {
        throw std::runtime_error(korvane::PathText(f) + ": " + e.what());
      }
      for (char c : win) {
        if (c == '\n') bytes += '\r';
        bytes += c;
      }
    }
    // Two targets may run this rule at once: each writes a temporary file of its own beside the
    // output and renames it into place.
    QSaveFile o(korvane::QtPath(out));
    if (!o.open(QIODevice::WriteOnly) ||
        o.write(bytes.data(), static_cast<qint64>(bytes.size())) != qint64(bytes.size()) || !o.commit())
      throw std::runtime_error("cannot write " + korvane::PathText(out));
  } catch (const std::exception& e) {
    std::cerr << "korvane_mktexts: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
