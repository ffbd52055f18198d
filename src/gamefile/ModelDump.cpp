/*
 * Writes a parsed file's table models as text: first one summary line per model, then a section
 * per model that pairs each row's texts with its tags.
 */
#include "gamefile/ModelDump.h"

#include "base/TextHelpers.h"
#include "gamefile/GameFile.h"
#include "gamefile/GameFileDump.h"

namespace korvane {

void DumpModels(std::ostream& out, const TGameFile& file) {
  out << "# models\nindex\tname\tslot\tkey\trows\tcolumns\n";
  for (std::size_t i = 0; i < file.Grids.size(); ++i) {
    const RGrid& m = file.Grids[i];
    // A model without a Structure reports 0 columns.
    out << i << '\t' << EscapeField(m.Name) << '\t' << m.Tag << '\t' << KeyText(m.TypeID) << '\t'
        << m.Items.size() << '\t' << (m.Structure ? m.Structure->size() : 0) << '\n';
  }
  for (std::size_t i = 0; i < file.Grids.size(); ++i) {
    const RGrid& m = file.Grids[i];
    // Caption cells start right after the label, one field earlier than row cells, which follow
    // the row index.
    out << "# model " << i << '\n' << "caption";
    for (const auto& c : m.Caption) out << '\t' << EscapeField(c);
    out << '\n';
    for (std::size_t r = 0; r < m.Items.size(); ++r) {
      out << "row\t" << r;
      for (std::string_view c : m.Items[r]) out << '\t' << EscapeField(c);
      out << "\ntags\t" << r;
      // A row beyond the end of Tags still gets its tags line, just without values.
      if (r < m.Tags.size())
        for (std::int32_t t : m.Tags[r]) out << '\t' << t;
      out << '\n';
    }
  }
}

}  // namespace korvane
