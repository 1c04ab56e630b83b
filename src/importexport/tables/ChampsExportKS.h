// The export field kinds that know the planning base: each turns an article
// number into the text of its column. The support calls a setter once a line,
// before the line is written; texts are copied from the base, so the field
// stays valid after the cursors move. The base is kept, not owned.
//
// A setter given a number without article leaves an empty value (a room's
// setters leave the value as it was).
//
//   province, profession, situation, admission mode, site: the record's name
//     or label; a room's or promotion's long label (LibelleLong);
//   the sites of a course within a week set: the one site's name,
//     "<<A, B>>" for several (in ascending site number, absent ones skipped),
//     "<<Incohérence de site>>" when the course's sites overlap;
//   a mobile number: the number trimmed, or with its prefix "+" prefix and
//     the number without " ", "." and "-" nor its first digit ("+" only when
//     the prefix has none; empty when either part is);
//   the annual and period occupations: always empty;
//   TexteRessourcePromotion: the code (or name) of a resource, prefixed by
//     "<promotion><partition>" (or "<promotion>" for the options partition)
//     for a TD or an option, or its promotion's code alone;
//   a room: its name (code), "<group>room" for a room of a room group when
//     asked;
//   durations in places: places x 3600 / places an hour seconds, blank for
//     the default when asked;
//   the curricula of a course: "curriculum" or "curriculum : module" per
//     link, sorted under the user's collation; the curricula a resource
//     follows, one item per row: the period's label, the curriculum's label
//     or its code (rows whose period, or curriculum, is gone skipped);
//   the promotion-side resources of a course (groups, else promotions, TD
//     and options, in the resources' index order), one per line when the
//     export deploys resources, else in a list;
//   the families of a genre: one sub-column per family by rank when lists go
//     one per column; a value is "<family>sub-family".
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsListes.h"
#include "model/calendrier/Domaine.h"
#include "model/requetes/RequetesVisu.h"
#include "model/tables/ChampsTables.h"
#include "model/tables/GenreFamilles.h"

namespace ks {

class TBaseXiKS;

// See the header. AAvecCodes: codes rather than names; APromotionSeule: a TD
// or option gives its promotion's code alone; APromotionEtPartition: a TD or
// option is prefixed by its promotion and partition.
QString TexteRessourcePromotion(TBaseXiKS& ABase, uint32_t ARessource, bool AAvecCodes, bool APromotionSeule,
                                bool APromotionEtPartition);

class TChampExportStringBaseXiKS : public TChampExportString {
  KS_CLASSE_DECLAREE(TChampExportStringBaseXiKS, TChampExportString)
 public:
  TChampExportStringBaseXiKS(TBaseXiKS& ABase, bool AObligatoire, const QString& ALibelle, const QString& ANom);

 protected:
  TBaseXiKS* FBaseXiKS;  // not owned
};

class TChampExportSiteKS : public TChampExportStringBaseXiKS {
  KS_CLASSE_DECLAREE(TChampExportSiteKS, TChampExportStringBaseXiKS)
 public:
  using TChampExportStringBaseXiKS::TChampExportStringBaseXiKS;
  void SetValeur(uint32_t ASite);
  void SetValeur(uint32_t ACours, const TypeDomaine& ADomaine);
};

#define KS_CHAMP_EXPORT_REFERENCE_KS(Nom_)                                \
  class Nom_ : public TChampExportStringBaseXiKS {                         \
    KS_CLASSE_DECLAREE(Nom_, TChampExportStringBaseXiKS)                   \
   public:                                                                 \
    using TChampExportStringBaseXiKS::TChampExportStringBaseXiKS;          \
    void SetValeur(uint32_t ANumero);                                      \
  };
KS_CHAMP_EXPORT_REFERENCE_KS(TChampExportProvinceKS)
KS_CHAMP_EXPORT_REFERENCE_KS(TChampExportProfessionKS)
KS_CHAMP_EXPORT_REFERENCE_KS(TChampExportSituationKS)
KS_CHAMP_EXPORT_REFERENCE_KS(TChampExportAdmissionKS)
KS_CHAMP_EXPORT_REFERENCE_KS(TChampExportLibelleSalleKS)
KS_CHAMP_EXPORT_REFERENCE_KS(TChampExportLibelleClasseKS)
#undef KS_CHAMP_EXPORT_REFERENCE_KS

// Their value is set as a string by their user.
class TChampExportParenteKS : public TChampExportStringBaseXiKS {
  KS_CLASSE_DECLAREE(TChampExportParenteKS, TChampExportStringBaseXiKS)
 public:
  using TChampExportStringBaseXiKS::TChampExportStringBaseXiKS;
};
class TChampExportCoutKS : public TChampExportStringBaseXiKS {
  KS_CLASSE_DECLAREE(TChampExportCoutKS, TChampExportStringBaseXiKS)
 public:
  using TChampExportStringBaseXiKS::TChampExportStringBaseXiKS;
};

class TChampExportPortableKS : public TChampExportStringBaseXiKS {
  KS_CLASSE_DECLAREE(TChampExportPortableKS, TChampExportStringBaseXiKS)
 public:
  using TChampExportStringBaseXiKS::TChampExportStringBaseXiKS;
  void SetValeur(const TypeTelephonePortable& APortable, bool AAvecIndicatif);
};

// Always empty.
class TChampExportOccAnnuelleKS : public TChampExportStringBaseXiKS {
  KS_CLASSE_DECLAREE(TChampExportOccAnnuelleKS, TChampExportStringBaseXiKS)
 public:
  using TChampExportStringBaseXiKS::TChampExportStringBaseXiKS;
  void SetValeur(int32_t AGenreAffichage, uint32_t ARessource, bool ADureeDecimale);
};
class TChampExportOccPeriodeKS : public TChampExportStringBaseXiKS {
  KS_CLASSE_DECLAREE(TChampExportOccPeriodeKS, TChampExportStringBaseXiKS)
 public:
  using TChampExportStringBaseXiKS::TChampExportStringBaseXiKS;
  void SetValeur(int32_t AGenreAffichage, uint32_t ARessource, bool ADureeDecimale);
};

class TChampExportDiplomeKS : public TChampExportStringBaseXiKS {
  KS_CLASSE_DECLAREE(TChampExportDiplomeKS, TChampExportStringBaseXiKS)
 public:
  using TChampExportStringBaseXiKS::TChampExportStringBaseXiKS;
  void SetNomDiplome(uint32_t ARessource);
  void SetCodeDiplome(uint32_t ARessource);
};

class TChampExportSalleKS : public TChampExportStringBaseXiKS {
  KS_CLASSE_DECLAREE(TChampExportSalleKS, TChampExportStringBaseXiKS)
 public:
  TChampExportSalleKS(TBaseXiKS& ABase, bool AAvecGroupeSalle, const QString& ALibelle, const QString& ANom);
  void SetValeurNom(uint32_t ASalle);
  void SetValeurCode(uint32_t ASalle);

 private:
  void SetValeurSalle(uint32_t ASalle, bool AAvecCode);
  bool FAvecGroupeSalle;
};

// A list field that keeps the planning base.
class TChampExportListeSimpleBaseXiKS : public TChampExportListeSimple {
  KS_CLASSE_DECLAREE(TChampExportListeSimpleBaseXiKS, TChampExportListeSimple)
 public:
  TChampExportListeSimpleBaseXiKS(TBaseXiKS& ABase, bool AObligatoire, const QString& ALibelle, const QString& ANom);

 protected:
  TBaseXiKS* FBaseXiKS;  // not owned
};

class TChampExportCursusCoursKS : public TChampExportListeSimpleBaseXiKS {
  KS_CLASSE_DECLAREE(TChampExportCursusCoursKS, TChampExportListeSimpleBaseXiKS)
 public:
  using TChampExportListeSimpleBaseXiKS::TChampExportListeSimpleBaseXiKS;
  void SetValeurs(uint32_t ACours);
};

class TChampExportCursusKS : public TChampExportListeSimpleBaseXiKS {
  KS_CLASSE_DECLAREE(TChampExportCursusKS, TChampExportListeSimpleBaseXiKS)
 public:
  using TChampExportListeSimpleBaseXiKS::TChampExportListeSimpleBaseXiKS;
  void SetValeurPeriode(uint32_t ARessource);
  void SetValeurNom(uint32_t ARessource);
  void SetValeurCode(uint32_t ARessource);

 private:
  enum class Texte : uint8_t { Periode, Nom, Code };
  void SetValeur(uint32_t ARessource, Texte ATexte);
};

class TChampExportDureeKS : public TChampExportDuree {
  KS_CLASSE_DECLAREE(TChampExportDureeKS, TChampExportDuree)
 public:
  TChampExportDureeKS(TBaseXiKS& ABase, bool AAvecTexteSiDefaut, const QString& ALibelle, const QString& ANom);
  void SetEnNombreDePlaces(int32_t ANombre);
  void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) override;

 private:
  TBaseXiKS* FBaseXiKS;  // not owned
  bool FAvecTexteSiDefaut;
};

class TChampExportRessourcesCoursKS : public TChampExportListe {
  KS_CLASSE_DECLAREE(TChampExportRessourcesCoursKS, TChampExportListe)
 public:
  TChampExportRessourcesCoursKS(TBaseXiKS& ABase, bool AObligatoire, const QString& ALibelle, const QString& ANom);
  bool CapValley() const { return FCapValley; }
  void SetCapValley(bool AValeur) { FCapValley = AValeur; }
  // Only the promotion side (CR_Diplomes) gives values.
  void SetValeurs(uint32_t ACours, const TypeDomaine& ADomaine, const TypeParametresAffichage& AParametres,
                  TypeCategorieRessource ACategorie);
  // One per line when the options (TOptionsFormatExportKS) deploy
  // resources, else in a list, whatever the format's list option.
  void GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) override;

 private:
  TBaseXiKS* FBaseXiKS;  // not owned
  bool FCapValley = false;
};

class TChampExportFamillesKS : public TChampExportFamille {
  KS_CLASSE_DECLAREE(TChampExportFamillesKS, TChampExportFamille)
 public:
  TChampExportFamillesKS(TBaseXiKS& ABase, bool AToutesLesFamilles, TypeGenreFamilles AGenre,
                         const QString& ALibelle, const QString& ANom);
  QStringList InitialiserSousChamps(const TOptionsFormatImportExport& AFormat) override;
  int32_t InitialiserNombreFamille() override;
  QStringList GetValeurParRang(uint32_t ANumRessource, int32_t ARang) override;

 private:
  TBaseXiKS* FBaseXiKS;  // not owned
  TypeGenreFamilles FGenre;
};

}  // namespace ks
