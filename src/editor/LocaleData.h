#pragma once
#include <QString>
#include <QStringList>
#include <filesystem>

namespace korvane {

// The language document: the names of the table tabs, looked up by position.
class TLocaleData {
 public:
  // Reads the document; throws std::runtime_error with the file and the parser's message.
  void LoadFromFile(const std::filesystem::path& file);
  void LoadFromBytes(const QByteArray& xml);

  // Name of table i: the first <Name> child of the i-th <Table> below the first <NBA_2K10>
  // (depth-first, names compared without regard to ASCII case).
  QStringList TableNames() const { return names_; }
  int TableCount() const { return static_cast<int>(names_.size()); }
  QString TableName(int i) const { return i >= 0 && i < names_.size() ? names_[i] : QString(); }

 private:
  QStringList names_;
};

}  // namespace korvane
