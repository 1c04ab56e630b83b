// The subjects that courses teach. Two subjects may share a label or a
// code, not both. A new subject is published, grey and owned by the
// connected user's copy (the user copies are the table's kept table).
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeMatiere {
  uint32_t Ident = 0;
  QString CodeMatiere;       // short code
  QString Identifiant;       // external identifier
  QString Libelle;           // unique with CodeMatiere
  QString NomComplet;
  uint32_t CoeffCCCA = 0;    // coefficient of the subject
  int32_t MaxHeuresJour = 0;
  int32_t MaxHeuresHebdo = 0;
  TColor CouleurMatiere = 0;
  Boolean EstPublie;
  Boolean NonImprimable;     // left out of printed output
  uint32_t Proprietaire = 0; // owning user copy, 0 for none
};
KS_TYPE_RECORD_DECLAREE(TypeMatiere)

// The colour of a new subject, resource or period (grey, hex 808080).
inline constexpr TColor CouleurGrise = 8421504;

KS_TABLE_EXTERNE(TypeMatiere)
class TXiMatiere_Base : public TXiSchema<TypeMatiere> {
  KS_TABLE_SCHEMA(TXiMatiere_Base, TypeMatiere)
  // The subject with both values; 0 when none.
  uint32_t NumeroParLibelleEtCode(const QString& ALibelle, const QString& ACode) {
    return TrouverPremier(IndexLibelleCode(), ALibelle, ACode);
  }
  // The subjects that carry the external identifier AIdentifiant.
  TCardinalDynArray IdentsParIdentifiant(const QString& AIdentifiant) {
    return TrouverNumeros(IndexIdentifiant(), AIdentifiant);
  }
  // The subjects of owner AProprietaire, by label and code.
  TCardinalDynArray IdentsParProprietaire(uint32_t AProprietaire) {
    return TrouverNumeros(IndexProprietaire(), AProprietaire);
  }

  TIndexComparaison<TypeMatiere>* IndexLibelleCode() const { return Index(0); }
  TIndexComparaison<TypeMatiere>* IndexCodeLibelle() const { return Index(1); }
  TIndexComparaison<TypeMatiere>* IndexNomComplet() const { return Index(2); }
  TIndexComparaison<TypeMatiere>* IndexIdentifiant() const { return Index(3); }
  TIndexComparaison<TypeMatiere>* IndexProprietaire() const { return Index(4); }
  TIndexComparaison<TypeMatiere>* IndexCouleur() const { return Index(5); }
};

class TXiMatiere : public TXiMatiere_Base {
  KS_TABLE(TXiMatiere, TXiMatiere_Base)
  // The label; empty when the subject does not exist (the label getter).
  QString Libelle(uint32_t ANumero) const { return ChampDe(ANumero, &TypeMatiere::Libelle); }
  // EstPublie; false when the subject does not exist.
  bool EstPubliee(uint32_t ANumero) const { return bool(ChampDe(ANumero, &TypeMatiere::EstPublie)); }

 protected:
  // Published, grey, owned by the connected user's copy.
  void InitialiserNouveau(TypeMatiere& ARecord) override;
};

}  // namespace ks
