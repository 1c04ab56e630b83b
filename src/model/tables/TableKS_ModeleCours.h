// Course templates: named sets of course properties (duration, typology,
// weightings, site, headcount, default unavailable and wished places...)
// from which courses are made. A template may belong to a user's copy
// (ProprietaireModele, 0 for none) and its access may be limited to some
// users and groups (the template protections).
//
// A lost owner is set to 0 by the verifier: losing a user copy never deletes
// that user's templates.
//
// Threads: the main thread. Ownership: the base owns the table; the table
// keeps the base's time grid (not counted: the base owns it for longer).
#pragma once

#include "model/sql/TextesCours.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct ITempsGrille;

struct TypeModeleCours {
  uint32_t Ident = 0;
  QString Nom;
  int32_t Duree = 0;                  // in places of the grid
  uint32_t ProprietaireModele = 0;    // owning user copy, 0 for none
  Boolean CoursMobile;
  TypeGenreFractionnement Fractionnement = TypeGenreFractionnement::NonFractionnable;
  uint32_t NumeroTypologie = 0;
  uint32_t NumeroPonderationAvantApport = 0;
  uint32_t NumeroPonderationApresApport = 0;
  uint32_t NumeroSite = 0;            // 0 for none
  uint32_t Effectif = 0;
  QString Memo;
  TypeProtectionAcces ProtectionCours = TypeProtectionAcces::AccesLibre;
  Boolean AccesLimiteUtilProfil;
  Boolean RespectDesPauses;
  Boolean PresenceObligatoire;
  TypeStatusExportationVelmara StatutExportationVelmara = TypeStatusExportationVelmara::SPN_ExporterNotation;
  TIntegerDynArray IndispoParDefaut;  // places unavailable on the courses made from it
  TIntegerDynArray VoeuParDefaut;     // places wished on the courses made from it
};
KS_TYPE_RECORD_DECLAREE(TypeModeleCours)

KS_TABLE_EXTERNE(TypeModeleCours)
class TXiModeleCours_Base : public TXiSchema<TypeModeleCours> {
  KS_TABLE_SCHEMA(TXiModeleCours_Base, TypeModeleCours)
  uint32_t NumeroParNom(const QString& ANom) { return TrouverPremier(IndexNom(), ANom); }
  TCardinalDynArray IdentsParProprietaireModele(uint32_t AProprietaire) {
    return TrouverNumeros(Index(1), AProprietaire);
  }
  TCardinalDynArray IdentsParTypologie(uint32_t ATypologie) { return TrouverNumeros(Index(5), ATypologie); }

  TIndexComparaison<TypeModeleCours>* IndexNom() const { return Index(0); }
};

class TXiModeleCours : public TXiModeleCours_Base {
  KS_CLASSE_DECLAREE(TXiModeleCours, TXiModeleCours_Base)
 public:
  // ATemps: the base's time grid (nil: a new template lasts 0).
  TXiModeleCours(TBaseXi* ABase, ITempsGrille* ATemps) : TXiModeleCours_Base(ABase), FTemps(ATemps) {}

  // Two hours in places of the grid, read at each call; 0 without grid.
  int32_t DureeParDefaut() const;
  // The first template of the typology; 0 when none.
  uint32_t PremierModeleDeTypologie(uint32_t ATypologie) {
    const TCardinalDynArray modeles = IdentsParTypologie(ATypologie);
    return modeles.empty() ? 0 : modeles[0];
  }
  // The name; empty when the template does not exist.
  QString Nom(uint32_t ANumero) const { return ChampDe(ANumero, &TypeModeleCours::Nom); }

 protected:
  // Owned by the connected user's copy, DureeParDefaut, the default
  // typology, the default weighting (both), the default site.
  void InitialiserNouveau(TypeModeleCours& ARecord) override;

 private:
  ITempsGrille* FTemps;
};

}  // namespace ks
