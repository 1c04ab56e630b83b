// Whole streams as text: a file, a memory stream or a resource of the
// program read in one go, its encoding told by the byte-order mark at its
// start (else a default one), and a text written with its encoding's mark.
//
// Reading starts from the beginning of the stream whatever its position and
// leaves the position at the end. A nil default encoding stands for ANSI
// (Windows-1252), as does a nil encoding for writing, so that what one writes
// the other reads back. Bytes the encoding does not accept read as U+FFFD.
// A stream that gives fewer bytes than its size raises EReadError; one that
// takes fewer bytes than it is given, EWriteError. The encodings used are
// the caller's or the shared ones; nothing here frees them.
// Texts of 2 GB or more are refused: the program never reads or writes such
// texts in one piece.
//
// Resources of the program are Qt resources (":/..."); a plain path names a
// file, which the tests use.
//
// Threads: a stream belongs to one thread.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Exception.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/text/Chaines.h"

namespace ks {

// A resource that could not be read: "Ressource <name> non trouvée".
class EResNotFound : public Exception {
  KS_CLASSE_DECLAREE(EResNotFound, Exception)
 public:
  using Exception::Exception;
};

// The bytes of AFlux, from its beginning, decoded into AContenu (the mark
// skipped); answers the number of bytes read, mark included (0 and an empty
// text for an empty stream). Raises EReadError when AFlux cannot give all
// its bytes or holds 2 GB or more, and leaves AContenu as it was.
int64_t LireTexteFlux(TStream& AFlux, QString& AContenu, TEncodage* AEncodageParDefaut);

// A file read as text.
class TFichierTexte : public TFileStream {
  KS_CLASSE_DECLAREE(TFichierTexte, TFileStream)
 public:
  using TFileStream::TFileStream;

  // LireTexteFlux of the file.
  int64_t LireContenu(QString& AContenu, TEncodage* AEncodageParDefaut);
};

// A memory stream that holds a text.
class TFluxMemoireTexte : public TMemoryStream {
  KS_CLASSE_DECLAREE(TFluxMemoireTexte, TMemoryStream)
 public:
  using TMemoryStream::TMemoryStream;

  // LireTexteFlux of the stream.
  int64_t LireContenu(QString& AContenu, TEncodage* AEncodageParDefaut);
  // Empties the stream, then writes AEncodage's mark and AContenu in it;
  // answers the bytes written (0, and nothing written, for an empty text).
  int64_t EcrireContenu(const QString& AContenu, TEncodage* AEncodage);
};

// A resource of the program, read only: writing answers 0 bytes, changing
// its size raises EStreamError.
class TRessourceTexte : public TMemoryStream {
  KS_CLASSE_DECLAREE(TRessourceTexte, TMemoryStream)
 public:
  // Loads the resource ANom (":/..."), the position at 0. Raises
  // EResNotFound when it is missing or cannot be read, or holds 2 GB or more.
  explicit TRessourceTexte(const QString& ANom);

  int32_t Write(const void* Buffer, int32_t Count) override;
  void SetSize(int64_t NewSize) override;

  // LireTexteFlux of the resource.
  int64_t LireContenu(QString& AContenu, TEncodage* AEncodageParDefaut);
};

}  // namespace ks
