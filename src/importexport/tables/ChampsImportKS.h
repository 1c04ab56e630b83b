// The import field kinds that know the planning base, beside the generic
// typed fields (engine/ChampsImport.h, engine/ChampsListes.h): the owner of a
// record (a user copy named "name first-name"), week sets, durations counted
// in places of the grid, families of a resource (found or created and linked),
// promotion-side designations and weightings (found or created).
//
// A kind that reads the base keeps the base it was made with (not owned).
// Statuses are the generic ones (engine/StatutsImport.h); every problem of
// one value is one status naming each faulty part. A find-or-create whose
// service call fails gives 0: the field reports nothing itself, its table
// decides (tables/ReferencesImport.h).
//
// Designations of the promotion side (DecomposerDesignationPromotion):
//   "[" group "]"                      genre Groupe: Groupe the text without
//                                      its first "[" and first "]", trimmed
//                                      (Diplome keeps the whole trimmed text);
//   "<" promotion ">" partie           genre Option;
//   "<" promotion "><" partition ">" partie   genre TD;
//   anything else                      genre Classe: Diplome the trimmed text.
// The rest after a ">" is taken up to 255 characters; "<P1>" is an option of
// P1 with an empty part.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>

#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/ChampsListes.h"
#include "model/calendrier/Domaine.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/tables/GenreFamilles.h"

namespace ks {

class TBaseXiKS;

// The parts of a designation and its genre.
struct TypeDesignationPromotion {
  QString Groupe;
  QString Diplome;
  QString Partition;
  QString Partie;
  TypeGenreRessource Genre = TypeGenreRessource::Classe;
};

// Clears ADesignation, then splits ATexte (see the header).
void DecomposerDesignationPromotion(const QString& ATexte, TypeDesignationPromotion& ADesignation);

// The limits of the parts of a designation: promotion and partie 50,
// partition 30, group 50.
inline constexpr int32_t cLgMaxPromotionDesignation = 50;
inline constexpr int32_t cLgMaxPartitionDesignation = 30;
inline constexpr int32_t cLgMaxPartieDesignation = 50;

// ---------------------------------------------------------------------------

// A string field that keeps the planning base.
class TChampImportStringBaseXiKS : public TChampImportString {
  KS_CLASSE_DECLAREE(TChampImportStringBaseXiKS, TChampImportString)
 public:
  TChampImportStringBaseXiKS(TBaseXiKS& ABase, int32_t ALgMin, int32_t ALgMax, bool AObligatoire,
                             const QString& ANom);

 protected:
  TBaseXiKS* FBaseXiKS;  // not owned
};

// The owner of a record: "name first-name" of a user copy. An administrator
// of the data server may name anyone; an unknown user is replaced by the
// current one (with auto-correction; else a SEI_Modification status naming
// the replacement). Anyone else may name only themselves: another known user
// is refused (SEI_AIgnorer), an unknown one handled as for an administrator.
class TChampImportProprietaireKS : public TChampImportStringBaseXiKS {
  KS_CLASSE_DECLAREE(TChampImportProprietaireKS, TChampImportStringBaseXiKS)
 public:
  using TChampImportStringBaseXiKS::TChampImportStringBaseXiKS;

  // The user copy read; 0 when none.
  uint32_t RefUser() const { return FUser; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // A value other than the default naming a user.
  bool ValeurEstRenseignee() const override;

 private:
  uint32_t FUser = 0;
};

// A week set in planning numbering ("[1..5,8]", or the same without
// brackets); the format's list separator reads as ",", "[]" is the empty set.
// Any other text giving no week raises SEI_PasDeSolution.
class TChampImportDomaineKS : public TChampImportStringBaseXiKS {
  KS_CLASSE_DECLAREE(TChampImportDomaineKS, TChampImportStringBaseXiKS)
 public:
  using TChampImportStringBaseXiKS::TChampImportStringBaseXiKS;

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  TypeDomaine GetDomaine() const;
};

// A duration between 0 and 50 000 hours on the grid's step (an hour divided
// by the places an hour, 1 place an hour when the base says 0).
class TChampImportDureeKS : public TChampImportDuree {
  KS_CLASSE_DECLAREE(TChampImportDureeKS, TChampImportDuree)
 public:
  TChampImportDureeKS(TBaseXiKS& ABase, bool AObligatoire, const QString& ANom);

  // The value in places, to the nearest; 0 when none is given.
  int32_t GetEnNombreDePlaces() const;
  // The maximum becomes ANombre places.
  void SetMaxEnNombreDePlaces(int32_t ANombre);
};

// Families of a resource of one genre ("<family>sub-family", each part at
// most 30 characters): each value is found or created and linked to the
// resource; an empty family is "A renommer", an empty sub-family links
// nothing. The creations are counted.
class TChampImportFamillesKS : public TChampImportFamille {
  KS_CLASSE_DECLAREE(TChampImportFamillesKS, TChampImportFamille)
 public:
  TChampImportFamillesKS(TBaseXiKS& ABase, const QString& ANom, bool AObligatoire, TypeGenreFamilles AGenre);

  void AssocierValeurFamille(const QString& AValeur, uint32_t ARessource) override;

 private:
  TBaseXiKS* FBaseXiKS;  // not owned
  TypeGenreFamilles FGenre;
};

// One designation of the promotion side. With a maximum length, a value over
// it has its parts checked (promotion and partie 50, partition 30, group 50):
// cut with auto-correction, else one status naming each part over its limit.
class TChampImportDiplomeKS : public TChampImportString {
  KS_CLASSE_DECLAREE(TChampImportDiplomeKS, TChampImportString)
 public:
  TChampImportDiplomeKS(const QString& ANom, bool AObligatoire, int32_t ALgMax = -1);

  const QString& Groupe() const { return FDesignation.Groupe; }
  const QString& Diplome() const { return FDesignation.Diplome; }
  const QString& Partition() const { return FDesignation.Partition; }
  const QString& Partie() const { return FDesignation.Partie; }
  TypeGenreRessource Genre() const { return FDesignation.Genre; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  void InitialiserValeur() override;
  // The value without its brackets differs from the default.
  bool ValeurEstRenseignee() const override;
  // On a code column: when the name column gave AGenreNom and this value,
  // without brackets, was read as another genre, the value is taken whole as
  // the part of AGenreNom.
  void PreparerValeurCode(TypeGenreRessource AGenreNom);

 private:
  int32_t FLgMaxDesignation;
  TypeDesignationPromotion FDesignation;
};

// Designations in a list. Each item over FTailleMax (partition over 30) has
// its parts cut with auto-correction, else one message per part; empty items
// are dropped unless blanks are allowed. PreparerValeurs chooses the item
// whose parts the properties give.
class TChampImportPromotionsKS : public TChampImportListe {
  KS_CLASSE_DECLAREE(TChampImportPromotionsKS, TChampImportListe)
 public:
  TChampImportPromotionsKS(const QString& ANom, int32_t ALgMax, bool AObligatoire);

  const QString& Groupe() const { return FDesignation.Groupe; }
  const QString& Diplome() const { return FDesignation.Diplome; }
  const QString& Partition() const { return FDesignation.Partition; }
  const QString& Partie() const { return FDesignation.Partie; }
  TypeGenreRessource Genre() const { return FDesignation.Genre; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // The parts of item APosition; outside the list, empty parts and Classe.
  void PreparerValeurs(int32_t APosition);
  // PreparerValeurs, then the code column's rule of TChampImportDiplomeKS.
  void PreparerValeurCode(int32_t APosition, TypeGenreRessource AGenreNom);

 private:
  TypeDesignationPromotion FDesignation;
};

// A weighting, as a real or as a fraction "a/b". A fraction over the maximum
// (or below 0) raises the bounds status, or gives the default.
class TChampImportPonderationKS : public TChampImportDouble {
  KS_CLASSE_DECLAREE(TChampImportPonderationKS, TChampImportDouble)
 public:
  using TChampImportDouble::TChampImportDouble;

  bool EstUneFraction() const { return FEstUneFraction; }
  int32_t Numerateur() const { return FNumerateur; }
  int32_t Denominateur() const { return FDenominateur; }

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  // The weighting of the value, reduced by the greatest common divisor: a
  // fraction by exact ratio, a real by its thousandths; created through the
  // weightings' service when none exists (AEstCree). 0 when none.
  uint32_t ChercherOuCreerUnePonderation(TBaseXiKS& ABase, bool& AEstCree) const;

 private:
  bool FEstUneFraction = false;
  int32_t FNumerateur = 0;
  int32_t FDenominateur = 0;
};

// A password column: read and checked as a string, but every status it
// raises, and its text, show a mask in place of the value, so that no
// report, ".log" or ".err" line carries it.
class TChampImportMotDePasse : public TChampImportString {
  KS_CLASSE_DECLAREE(TChampImportMotDePasse, TChampImportString)
 public:
  using TChampImportString::TChampImportString;

  void SetFrom(const QVariant& AVal, const TOptionsFormatImportExport& AFormat, bool AAutoCorrection) override;
  QString StrValeur() const override;
};

}  // namespace ks
