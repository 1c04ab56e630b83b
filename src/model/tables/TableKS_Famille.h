// The families: user-defined classifications of elements of several kinds
// (Genres), each divided into sub-families (TableKS_SousFamille.h); an
// element is classed by a link row (TableKS_RelationFamille.h). While the
// configuration's apprentice-training-centre mode is on, the family named
// "CFA" is a fixed row: it can be neither modified nor deleted. The mode is
// read at each question, so switching it applies at once.
//
// Threads: the main thread. Ownership: the base owns the table; the table
// keeps the base's configuration (not counted: the base owns its parameter
// sets for longer than its tables).
#pragma once

#include "model/parametres/ConfigurationModele.h"
#include "model/tables/GenreFamilles.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeFamille {
  uint32_t Ident = 0;
  TypeGenresFamilles Genres;  // the kinds of element the family applies to
  QString Nom;                // unique
  Boolean EstPublie;
  uint32_t Proprietaire = 0;  // owning user copy, 0 for none
};
KS_TYPE_RECORD_DECLAREE(TypeFamille)

KS_TABLE_EXTERNE(TypeFamille)
class TXiFamille_Base : public TXiSchema<TypeFamille> {
  KS_TABLE_SCHEMA(TXiFamille_Base, TypeFamille)
  // The family of that name; 0 when none.
  uint32_t NumeroParNom(const QString& ANom) { return TrouverPremier(IndexNom(), ANom); }
  // The families of owner AProprietaire.
  TCardinalDynArray IdentsParProprietaire(uint32_t AProprietaire) {
    return TrouverNumeros(IndexProprietaire(), AProprietaire);
  }

  TIndexComparaison<TypeFamille>* IndexNom() const { return Index(0); }
  TIndexComparaison<TypeFamille>* IndexProprietaire() const { return Index(1); }
};

class TXiFamille : public TXiFamille_Base {
  KS_CLASSE_DECLAREE(TXiFamille, TXiFamille_Base)
 public:
  // AConfiguration: the base's configuration (nil: the mode is off).
  TXiFamille(TBaseXi* ABase, IConfigurationModele* AConfiguration)
      : TXiFamille_Base(ABase), FConfiguration(AConfiguration) {}

  // Any family but "CFA" while the mode is on.
  bool ArticleModifiable(uint32_t ANumero) override { return !EstFamilleFixe(ANumero); }
  bool ArticleSupprimable(uint32_t ANumero) override { return !EstFamilleFixe(ANumero); }

  // The family named "CFA"; 0 when none.
  uint32_t NumeroFamilleCFA() { return NumeroParNom(QStringLiteral("CFA")); }
  // The families whose Genres hold AGenre, in ascending number.
  TCardinalDynArray NumerosFamillesDuGenre(TypeGenreFamilles AGenre);
  int32_t NombreFamillesDuGenre(TypeGenreFamilles AGenre) {
    return int32_t(NumerosFamillesDuGenre(AGenre).size());
  }
  // The AN-th family (from 1) of name order whose Genres hold AGenre; 0 when
  // fewer match, for 0, and when that family's name is empty.
  uint32_t NumeroNiemeFamilleDuGenre(int32_t AN, TypeGenreFamilles AGenre);
  // The configuration's apprentice-training-centre mode is on.
  bool CFAActive() const { return FConfiguration && FConfiguration->CFAActive(); }

 protected:
  // Published, owned by the connected user's copy.
  void InitialiserNouveau(TypeFamille& ARecord) override;

 private:
  bool EstFamilleFixe(uint32_t ANumero);

  IConfigurationModele* FConfiguration;
};

}  // namespace ks
