// The stored form of an online-service account, shared by the users base's
// table "Solamir" and the planning's "SOLAMIR": Ident, Email, the password
// as its enciphered form stores itself (a 32-bit byte count and the bytes,
// then the 32-bit comparison mode; never deciphered here), Guid, Etat (one
// byte), Details. One column table (model/colonnes/ColonnesDeclarees.h,
// in GestionNetTableSolamir.cpp) declares it for both: how a row is read
// and written, and the planning's SQL export "KAL_SOLAMIR".
//
// Threads: the main thread.
#pragma once

#include <QHash>
#include <QString>

#include "core/serialisation/Resultat.h"
#include "model/utilisateurs/BaseUtilisateurs.h"

namespace ks {

class TStructureTable;
class TDictionnaireStructureChamp;

struct TypeNetSolamir {
  uint32_t Ident = 0;
  QString Email;
  TypeMotDePasseChiffre MotDePasse;
  QString Guid;
  TypeEtatSolamir Etat = TypeEtatSolamir::ESO_DemandeCreation;
  QString Details;
};
KS_TYPE_RECORD_DECLAREE(TypeNetSolamir)

class TGestionNetTableSolamir {
 public:
  TGestionNetTableSolamir() = delete;
  // Stored to row: the six fields; Synchronise true, as on every row read.
  // Nothing is refused (AErreur untouched); ACommande: read from a command.
  static void DeserialiserArticle(const TypeNetSolamir& ANetArticle, TypeSolamir& AXiArticle, Ptr<IResultat>& AErreur,
                                  bool ACommande);
  // Row to stored: the six fields. ANumero: the row's article number.
  static void SerialiserArticle(const TypeSolamir& AXiArticle, TypeNetSolamir& ANetArticle, Ptr<IResultat>& AErreur,
                                uint32_t ANumero, bool ACommande);
  // The SQL export "KAL_SOLAMIR": IDENT (its primary key), EMAIL, MOTDEPASSE,
  // GUID, ETAT (the ordinal), DETAILS. The password never leaves the base in
  // clear (nor is it deciphered for the export): its column is declared and
  // left empty.
  static void DeclarerStructureSQL(TStructureTable& AStructure);
  static void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const TypeNetSolamir& ANetArticle);
};

}  // namespace ks
