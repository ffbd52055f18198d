#include "base/Win1252.h"

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

#include "base/GameFileError.h"

namespace korvane {

std::string DecodeWin1252(std::string_view bytes) {
  // Plain ASCII (every name of a script) is the same in UTF-8: no converter to open.
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(bytes);
  QStringDecoder dec("windows-1252", QStringDecoder::Flag::Stateless);
  if (!dec.isValid()) throw EGameFile("The code page windows-1252 is not available");
  QString s = dec.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return s.toStdString();
}

std::optional<std::string> TryEncodeWin1252(std::string_view utf8) {
  QStringDecoder u8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString s = u8.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
  // Tested before encoding: malformed bytes have become replacement characters in `s`, which is
  // then no longer the caller's text.
  if (u8.hasError()) return std::nullopt;
  QStringEncoder enc("windows-1252", QStringEncoder::Flag::Stateless);
  if (!enc.isValid()) throw EGameFile("The code page windows-1252 is not available");
  QByteArray out = enc.encode(s);
  if (enc.hasError()) return std::nullopt;
  // ICU replaces unmappable characters by a substitute instead of flagging them: check that
  // the bytes decode back to the same text.
  QStringDecoder dec("windows-1252", QStringDecoder::Flag::Stateless);
  if (dec.decode(out) != s) return std::nullopt;
  return std::string(out.constData(), static_cast<size_t>(out.size()));
}

std::string EncodeWin1252(std::string_view utf8) {
  if (auto r = TryEncodeWin1252(utf8)) return *r;
  // Name the first character that does not fit.
  QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  for (qsizetype i = 0; i < s.size(); ++i) {
    auto one = TryEncodeWin1252(QString(s[i]).toStdString());
    if (!one) {
      // Padded to four hex digits: 3a9 is shown as U+03A9.
      throw EGameFile("The character \"" + QString(s[i]).toStdString() + "\" (U+" +
                      QString::number(s[i].unicode(), 16).toUpper().rightJustified(4, '0').toStdString() +
                      ") has no Windows-1252 code");
    }
  }
  throw EGameFile("The text is not valid UTF-8");
}

}  // namespace korvane
