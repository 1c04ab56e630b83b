// Texts of import and export files read as lines and written as lines.
//
// TTextStreamReader reads the whole stream once, at the first need: a UTF-8
// or UTF-16 (little- or big-endian) byte-order mark chooses its encoding and
// is skipped, otherwise the encoding given is used, else Windows-1252 (the
// program's ANSI code page). Bytes that the encoding does not accept read as
// U+FFFD. The text is cut into lines at CR, LF, or CR LF together; a break
// that ends the text opens no further line, so an empty text has no line.
// The lines stay loaded: rewinding goes back to the first line without
// reading the stream again (a caller that changes the stream makes a new
// reader).
//
// TStreamWriter writes texts in one encoding through a buffer of 1024 bytes;
// a writer made over a stream at position 0 first writes its encoding's
// byte-order mark (UTF-8 and UTF-16 have one, the single-byte pages none).
// Lines end with CR LF.
//
// Threads: a reader or a writer belongs to the thread of its stream.
// Ownership: neither owns its stream nor its encoding (nil stands for
// Windows-1252; a given one must outlive them).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/objects/Objet.h"

namespace ks {

class TEncodage;
class TStream;

class TTextStreamReader : public TObject {
  KS_CLASSE_DECLAREE(TTextStreamReader, TObject)
 public:
  // A reader of AStream at its first line; nothing is read yet.
  TTextStreamReader(TStream& AStream, TEncodage* AEncodageSiPasBOM);
  TTextStreamReader(const TTextStreamReader&) = delete;
  TTextStreamReader& operator=(const TTextStreamReader&) = delete;

  // Back to the first line.
  void Rembobiner() { FCurseur = 0; }
  // The next line (the stream read first when it was not yet); empty after
  // the last. Raises EReadError when the stream cannot give all its bytes.
  QString ReadLine();
  // True once the lines are loaded and every one was read.
  bool Eof() const { return FStrs && FCurseur >= FStrs->size(); }
  // The number of lines (the stream read when it was not yet).
  int32_t GetNbLignes() { return int32_t(AllLines().size()); }
  // Every line (the stream read when it was not yet).
  const QStringList& AllLines();
  // The number of the next line to read, from 0.
  int32_t NumeroLigne() const { return FCurseur; }
  TStream& Stream() const { return FStream; }

 private:
  TStream& FStream;
  TEncodage* FDefaultEncoding;
  std::optional<QStringList> FStrs;
  int32_t FCurseur = 0;
};

class TStreamWriter : public TObject {
  KS_CLASSE_DECLAREE(TStreamWriter, TObject)
 public:
  TStreamWriter(TStream& AStream, TEncodage* AEncodage);
  // Writes what the buffer still holds; a failure there is lost (Flush
  // first to see it).
  ~TStreamWriter() override;
  TStreamWriter(const TStreamWriter&) = delete;
  TStreamWriter& operator=(const TStreamWriter&) = delete;

  void Write(const QString& ATexte);
  // ATexte, then CR LF.
  void WriteLine(const QString& ATexte);
  // Writes the buffer to the stream. Raises EWriteError when the stream
  // takes fewer bytes (the buffer is dropped).
  void Flush();
  // Drops what the buffer holds, the mark included: nothing of it reaches
  // the stream.
  void Abandonner() { FTampon.clear(); }
  // The encoding written (nil: Windows-1252).
  TEncodage* Encodage() const { return FEncodage; }

 private:
  TStream& FStream;
  TEncodage* FEncodage;
  QByteArray FTampon;
};

}  // namespace ks
