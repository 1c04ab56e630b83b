// The planning's base-file formatter classes (".kal" files):
//  - TSupFormatterKalMonoFichier writes planning base files and reads them:
//    signature 2120 (0x0848), product kind PQS_KS, UTF-8 texts;
//  - TNetDataBaseFormatterKS7 reads planning base files of the earlier
//    format, never writes them: signature 3342 (0x0D0E), product kind PQS_KS,
//    ANSI texts (Windows-1252). A file it read is saved again by the writing
//    class, as a 2120 file with the same texts in UTF-8.
// Everything else is the base-file format's (NetDatabaseFormatter.h).
//
// Threads: the main thread. Ownership: explicitly freed, like every formatter.
#pragma once

#include "database/formats/NetDatabaseFormatter.h"

namespace ks {

class TSupFormatterKalMonoFichier : public TNetDatabaseFormatter {
  KS_CLASSE(TSupFormatterKalMonoFichier, TNetDatabaseFormatter)
 public:
  using TNetDatabaseFormatter::TNetDatabaseFormatter;

  static uint16_t SignatureFichier(const TNetDatabaseFormatterClass& Self) { return 2120; }
  static uint8_t ProduitFormatter(const TNetFormatterClass& Self);
};

class TNetDataBaseFormatterKS7 : public TNetDatabaseFormatter {
  KS_CLASSE(TNetDataBaseFormatterKS7, TNetDatabaseFormatter)
 public:
  using TNetDatabaseFormatter::TNetDatabaseFormatter;

  static uint16_t SignatureFichier(const TNetDatabaseFormatterClass& Self) { return 3342; }
  static uint8_t ProduitFormatter(const TNetFormatterClass& Self);
  static TypeEncodageFormateur EncodageFichier(const TNetFormatterClass& Self) { return TypeEncodageFormateur::ANSI; }
};

}  // namespace ks
