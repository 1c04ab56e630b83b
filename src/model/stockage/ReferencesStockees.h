// References between stored rows: a reference field holds the referenced
// row's Ident (0 = none) in the stored record and its article number in the
// in-memory row. Reading converts Ident to number, writing number to Ident,
// each field under one rule:
//
//   rule                          0 read or written      a value the table does not hold
//   RR_Tolerante                  0                      0, no error
//   RR_ToleranteAvecDefaut        the default row        the default row, no error
//   RR_Optionnelle                0                      0 and a conversion error
//   RR_Obligatoire                0 and an error         0 and a conversion error
//   RR_DefautX                    X                      X, no error
//   RR_ZeroGardeSinonX            0                      X, no error
//
// (the default row of RR_ToleranteAvecDefaut is given by the caller: the
// referenced table's default). A conversion error never stops the other
// fields nor the row: it is chained into the error the caller gathers.
//
// Error texts: reading "Erreur conversion déserialisation <converted table's
// class>" (or "Table obsolète et supprimée" when the table being converted
// has no in-memory table) over "Article inexistant <referenced table's
// class> - IDENT = <value>" ("Table inexistante - IDENT = ..." when the
// referenced table does not exist); writing "Erreur conversion sérialisation
// ..." over "... - Numero = <value>".
//
// Also here: the stored postal address and its conversion (TAdresseNetHelper).
//
// Threads: the main thread (the base's).
#pragma once

#include <QString>
#include <cstdint>

#include "core/serialisation/Resultat.h"
#include "model/tables/ChampsTables.h"

namespace ks {

class TObject;
class TXiClientServeur_;
class TBaseXiKS;

// The article number of AIdent's row in
// ATable under the flags: AZeroManquant (0 counts as a missing row),
// AUtiliserDefaut (a missing row gives ADefaut without error, else 0 and an
// error chained into AErreur). ATableConvertie: the table being converted,
// named in the error (nil: an obsolete table).
uint32_t ConvertirIdentEnNumero(TXiClientServeur_* ATable, uint32_t AIdent, bool AZeroManquant, uint32_t ADefaut,
                                bool AUtiliserDefaut, Ptr<IResultat>& AErreur, const TObject* ATableConvertie);
// The Ident of ANumero's row, by the same flags (ADefaut is an article number,
// written as its Ident).
uint32_t ConvertirNumeroEnIdent(TXiClientServeur_* ATable, uint32_t ANumero, bool AZeroManquant, uint32_t ADefaut,
                                bool AUtiliserDefaut, Ptr<IResultat>& AErreur, const TObject* ATableConvertie);

enum class TypeRegleReference : uint8_t {
  RR_Tolerante,
  RR_ToleranteAvecDefaut,
  RR_Optionnelle,
  RR_Obligatoire,
  RR_DefautX,
  RR_ZeroGardeSinonX
};

// Adds AResultat to a row's report AErreur, which becomes it when empty; nil
// adds nothing.
void AjouterErreurStockee(Ptr<IResultat>& AErreur, IResultat* AResultat);

// One reference field read (Ident to number) or written (number to Ident)
// under ARegle; AX: the default row (RR_ToleranteAvecDefaut) or X.
uint32_t IdentEnNumero(TXiClientServeur_* ATable, uint32_t AIdent, TypeRegleReference ARegle, Ptr<IResultat>& AErreur,
                       const TObject* ATableConvertie, uint32_t AX = 0);
uint32_t NumeroEnIdent(TXiClientServeur_* ATable, uint32_t ANumero, TypeRegleReference ARegle, Ptr<IResultat>& AErreur,
                       const TObject* ATableConvertie, uint32_t AX = 0);

// The stored postal address: five texts, then the place, country and
// province as Idents.
struct TypeNetAdresse {
  QString Adresse1;
  QString Adresse2;
  QString Adresse3;
  QString Adresse4;
  QString CodePostal;
  uint32_t IdentLieu = 0;
  uint32_t IdentPays = 0;
  uint32_t IdentProvince = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAdresse)

class TAdresseNetHelper {
 public:
  TAdresseNetHelper() = delete;
  // Reading: the texts copied; place, country and province lenient (an
  // unknown Ident gives 0 without error). AXiObj: the table being converted.
  static void NetAdresseToAdresse(TBaseXiKS* ABaseXiKS, const TObject* AXiObj, Ptr<IResultat>& AErreur,
                                  TypeAdresse& AAdresse, const TypeNetAdresse& ANetAdresse);
  // Writing: the texts copied; place, country and province optional (an
  // unknown number gives 0 and the error).
  static void AdresseToNetAdresse(TBaseXiKS* ABaseXiKS, const TObject* AXiObj, Ptr<IResultat>& AErreur,
                                  TypeNetAdresse& ANetAdresse, const TypeAdresse& AAdresse);
};

}  // namespace ks
