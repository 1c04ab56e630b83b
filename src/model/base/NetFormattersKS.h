// The planning's base-file formatter classes (".kal" files):
//  - TSupFormatterKalMonoFichier writes planning base files and reads them:
//    signature 2120 (0x0848), product kind PQS_KS, UTF-8 texts;
//  - TNetDataBaseFormatterKS7 reads planning base files of the earlier
//    format, never writes them: signature 3342 (0x0D0E), product kind PQS_KS,
//    ANSI texts (Windows-1252). A file it read is saved again by the writing
//    class, as a 2120 file with the same texts in UTF-8. Files below 8.0.0
//    named two tables otherwise: "COURRIERENVOYE" is read as "LETTREENVOYEE"
//    and "SMS" as "SMSENVOYE";
//  - TSupFormatterSMPMultiFichier recognises the oldest, multi-file format by
//    the shape of its first 24 bytes, twelve 16-bit little-endian words w0 to
//    w11: w0 <= 7, w1 <= 1, w2 <= 99, w11 <= 99. Its version is (w0, w1, w2, 0)
//    by their low bytes, the last number becoming the low byte of w11 from
//    3.1.1 on; product kind PQS_KS, ANSI texts. Reading the rest of such a
//    base belongs to the base file object;
//  - TListeNetFormatterClassKS, the product's list: it writes with
//    TSupFormatterKalMonoFichier and asks, in this order, the multi-file
//    format, the current format, then the earlier database format.
// Everything else is the base-file format's (NetDatabaseFormatter.h).
//
// Threads: the main thread. Ownership: explicitly freed, like every formatter.
#pragma once

#include "database/formats/NetDatabaseFormatter.h"

namespace ks {

class TSupFormatterKalMonoFichier : public TNetDatabaseFormatter {
  KS_CLASSE_DECLAREE(TSupFormatterKalMonoFichier, TNetDatabaseFormatter)
 public:
  using TNetDatabaseFormatter::TNetDatabaseFormatter;

  static uint16_t SignatureFichier(const TNetDatabaseFormatterClass& Self) { return 2120; }
  static uint8_t ProduitFormatter(const TNetFormatterClass& Self);
};

class TNetDataBaseFormatterKS7 : public TNetDatabaseFormatter {
  KS_CLASSE_DECLAREE(TNetDataBaseFormatterKS7, TNetDatabaseFormatter)
 public:
  using TNetDatabaseFormatter::TNetDatabaseFormatter;

  static uint16_t SignatureFichier(const TNetDatabaseFormatterClass& Self) { return 3342; }
  static uint8_t ProduitFormatter(const TNetFormatterClass& Self);
  static TypeEncodageFormateur EncodageFichier(const TNetFormatterClass& Self) { return TypeEncodageFormateur::ANSI; }
  // The older names of two tables, for a file below 8.0.0.
  void TraduireNomNetDonnee(const QString& ANom, const TypeVersion& AVersion, QString& ANomTraduit) override;
};

class TSupFormatterSMPMultiFichier : public TNetFormatter {
  KS_CLASSE_DECLAREE(TSupFormatterSMPMultiFichier, TNetFormatter)
 public:
  using TNetFormatter::TNetFormatter;

  // 1 with the version of the 24-byte head (the stream's position given
  // back); -1 when it cannot be read. AProduit: PQS_KS.
  int32_t LireEnteteFichier(TypeVersion& AVersion, uint8_t& AProduit) override;

  static TypeEncodageFormateur EncodageFichier(const TNetFormatterClass& Self) { return TypeEncodageFormateur::ANSI; }
  // The shape of the first 24 bytes of AFormateur's stream (its position
  // given back); false for a shorter stream or any failure.
  static bool ReconnaitFichier(const TNetFormatterClass& Self, uint16_t AMot, const QString& AExtension,
                               IBinaryFormatter* AFormateur);
  static uint8_t ProduitFormatter(const TNetFormatterClass& Self);
};

class TListeNetFormatterClassKS : public TListeNetFormatterClass {
  KS_CLASSE_DECLAREE(TListeNetFormatterClassKS, TListeNetFormatterClass)
 public:
  // As every list; the class found is kept for the base's readability check.
  int32_t ExaminerFormatter(IBinaryFormatter* AFormateur, const QString& AExtension, uint8_t& AProduit,
                            TypeVersion& AVersion, const TNetFormatterClass*& AClasse) override;
  // The class that recognised the last file or stream examined (nil: none).
  const TNetFormatterClass* ClasseExaminee() const { return FClasseExaminee; }

 protected:
  void Remplir(const TNetFormatterClass*& AClasseCourante, std::vector<const TNetFormatterClass*>& AClasses) override;

 private:
  const TNetFormatterClass* FClasseExaminee = nullptr;
};

}  // namespace ks
