// The resource export fields: composite export fields that write, for a
// list of records (the teachers of a course, the promotions of a student...),
// one value list per chosen sub-field: civility, name, first name, the
// personalised name, colour, UID, CAS login, code, date of birth, national
// number. The field's integer value is the number of records given.
//
// A sub-field is a complex export list (ChampsListes.h) named by its base
// name and the field's suffix ("NOM_ENS"), labelled by its label text and
// the suffix; the kinds choose the suffix, the default sub-fields and the
// default display options of the personalised name:
//   TChampExportEnseignants "_ENS"; TChampExportSalles "_SAL" (rooms of a
//   course with chevrons on room groups); TChampExportPromotions "_DIP";
//   TChampExportPromotionsDEleve "_DIP" with the entry and exit dates;
//   TChampExportMatieres "_MAT"; TChampExportEtudiants the suffix given.
// A record number without row adds nothing; a sub-field a kind has no value
// for ("Couleur" of a teacher) stays shorter.
//
// Threads: the main thread. Ownership: the field owns its sub-fields.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/TypesViewImportExport.h"
#include "model/calendrier/Domaine.h"
#include "model/requetes/RequetesVisu.h"
#include "model/tables/ChampsTables.h"

namespace ks {

class TBaseXiKS;

enum class TypeChampsRessource : uint8_t {
  tresCivilite,
  tresNom,
  tresNomObjet,
  tresLibelle,
  tresPrenom,
  tresNomParamListe,
  tresCouleur,
  tresUID,
  tresCAS,
  tresCode,
  tresDDN,
  tresNoNat
};
using TypeEnsembleChampsRessource = TSet<TypeChampsRessource, 0, 15>;

class TChampExportRessources : public TChampExportInteger {
  KS_CLASSE_DECLAREE(TChampExportRessources, TChampExportInteger)
 public:
  TChampExportRessources(const QString& ANom, const TypeEnsembleChampsRessource& AChamps,
                         const QString& ASuffixe = QString());

  const QString& Suffixe() const { return FSuffixe; }
  // The display options of the personalised name; empty: the kind's default.
  void SetFormat(const TypeParametresAffichage& AParametres) { FFormatPerso = AParametres; }
  void SetNomPromoComplet(bool AValeur) { FNomPromoComplet = AValeur; }
  void SetAvecNomGroupeSalle(bool AValeur) { FAvecNomGroupeSalle = AValeur; }
  void SetAvecChevronSurGrpSalle(bool AValeur) { FAvecChevronSurGrpSalle = AValeur; }
  // The one-value-per-line layout of every sub-field.
  void SetUneValeurparLigne(bool AAvecUneValeurParLigne);
  // Every sub-field emptied.
  void Effacer();

  // SetValeurs with the one record ANumero.
  virtual void SetUneValeur(TBaseXiKS& AXiBase, uint32_t ANumero);
  // The records of the course ACours within the weeks ADomaine; here the
  // sub-fields are emptied.
  virtual void SetValeursPourLeCours(TBaseXiKS& AXiBase, uint32_t ACours, const TypeDomaine& ADomaine);
  // The value becomes the number of records; each sub-field gets, for each
  // record with a row, its value (see the header).
  virtual void SetValeurs(TBaseXiKS& AXiBase, std::span<const uint32_t> ANumeros);
  // The paths of the personalised display: "NomPerso", and "Couleur" when
  // the display options hold PAI_Couleur (absent sub-fields left out).
  virtual QStringList ListePathSousChampSelonAffichage() const;
  // The path of the sub-field ANom + suffix; empty when it is none.
  QString GetPathUnSousChamp(const QString& ANom) const;

  // A copy of ATable where the entry of ARacine is followed by one entry per
  // possible sub-field of a resource (its name + ASuffixe); a
  // table without that entry comes back as it was.
  static std::vector<TypeViewImportExportChamp> RemplacerRacineListeViewChamps(
      const QString& ARacine, const QString& ASuffixe, std::span<const TypeViewImportExportChamp> ATable);
  // A copy of ATable where the entry of ARacine is followed by ASousChamps,
  // each name + ASuffixe (the view rows of every composite field kind).
  static std::vector<TypeViewImportExportChamp> Remplacer(const QString& ARacine, const QString& ASuffixe,
                                                          std::span<const TypeViewImportExportChamp> ATable,
                                                          std::span<const TypeViewImportExportChamp> ASousChamps);

 protected:
  // The sub-field of base name ANom; nil when none.
  TChampExportListe* SousChampDe(const QString& ANom) const;
  // Appends AValeur to the sub-field of base name ANom, when there is one.
  void Ajouter(const QString& ANom, const QString& AValeur);
  // The display options of "NomPerso" for a resource of AGenre.
  TypeParametresAffichage FormatPersoRessource(TypeGenreRessource AGenre) const;
  // The resources' values of one record (nothing for a number without row).
  void AjouterRessource(TBaseXiKS& AXiBase, uint32_t ANumero);
  // The records of the course's links of AGenres within ADomaine, once each, in order.
  static TCardinalDynArray RessourcesDuCours(TBaseXiKS& AXiBase, uint32_t ACours, const TypeGenresRessources& AGenres,
                                             const TypeDomaine& ADomaine);

  QString FSuffixe;
  TypeParametresAffichage FFormatPerso;
  bool FNomPromoComplet = false;
  bool FAvecNomGroupeSalle = false;
  bool FAvecChevronSurGrpSalle = false;
};

class TChampExportEnseignants : public TChampExportRessources {
  KS_CLASSE_DECLAREE(TChampExportEnseignants, TChampExportRessources)
 public:
  TChampExportEnseignants(const QString& ANom, const TypeEnsembleChampsRessource& AChamps);
  // The course's teachers within the weeks.
  void SetValeursPourLeCours(TBaseXiKS& AXiBase, uint32_t ACours, const TypeDomaine& ADomaine) override;
};

class TChampExportSalles : public TChampExportRessources {
  KS_CLASSE_DECLAREE(TChampExportSalles, TChampExportRessources)
 public:
  // The default sub-fields: NOMO, NomPerso, UID, Code.
  explicit TChampExportSalles(const QString& ANom);
  TChampExportSalles(const QString& ANom, const TypeEnsembleChampsRessource& AChamps);
  // The course's rooms, chevrons on room groups; the weeks are ADomaine for
  // a mobile course, else ADomaine within the course's own weeks.
  void SetValeursPourLeCours(TBaseXiKS& AXiBase, uint32_t ACours, const TypeDomaine& ADomaine) override;
};

class TChampExportPromotions : public TChampExportRessources {
  KS_CLASSE_DECLAREE(TChampExportPromotions, TChampExportRessources)
 public:
  // The default sub-fields: NOMO, NomPerso, Couleur, UID, Code.
  explicit TChampExportPromotions(const QString& ANom);
  TChampExportPromotions(const QString& ANom, const TypeEnsembleChampsRessource& AChamps);
  // The course's groups, promotions, TD and options within the weeks.
  void SetValeursPourLeCours(TBaseXiKS& AXiBase, uint32_t ACours, const TypeDomaine& ADomaine) override;
};

class TChampExportPromotionsDEleve : public TChampExportRessources {
  KS_CLASSE_DECLAREE(TChampExportPromotionsDEleve, TChampExportRessources)
 public:
  // The default sub-fields: NOMO, NomPerso, UID, Code, then "DtDeb" and "DtFin".
  explicit TChampExportPromotionsDEleve(const QString& ANom);
  TChampExportPromotionsDEleve(const QString& ANom, const TypeEnsembleChampsRessource& AChamps);
  // The student's promotions (and, unless APromotionsSeules, TD and
  // options), names in full as asked, with their entry and exit dates.
  void SetPromoEleve(TBaseXiKS& AXiBase, uint32_t ANumeroEleve, bool ANomsComplets, bool APromotionsSeules);

 private:
  void AjouterDates();
};

class TChampExportMatieres : public TChampExportRessources {
  KS_CLASSE_DECLAREE(TChampExportMatieres, TChampExportRessources)
 public:
  // The default sub-fields: NOM (the label), NomPerso, Couleur, UID, Code.
  explicit TChampExportMatieres(const QString& ANom, const QString& ASuffixe = QStringLiteral("_MAT"));
  TChampExportMatieres(const QString& ANom, const TypeEnsembleChampsRessource& AChamps,
                       const QString& ASuffixe = QStringLiteral("_MAT"));
  // The subjects' values.
  void SetValeurs(TBaseXiKS& AXiBase, std::span<const uint32_t> ANumeros) override;
  // One record whose "NOM" is ALibelle alone.
  void SetLibelleSeul(const QString& ALibelle);
  // As the resources', with the subjects' possible sub-fields.
  static std::vector<TypeViewImportExportChamp> RemplacerRacineListeViewChamps(
      const QString& ARacine, const QString& ASuffixe, std::span<const TypeViewImportExportChamp> ATable);
};

class TChampExportEtudiants : public TChampExportRessources {
  KS_CLASSE_DECLAREE(TChampExportEtudiants, TChampExportRessources)
 public:
  TChampExportEtudiants(const QString& ANom, const TypeEnsembleChampsRessource& AChamps, const QString& ASuffixe);
  // The students' values.
  void SetValeurs(TBaseXiKS& AXiBase, std::span<const uint32_t> ANumeros) override;
  // The students of the course's groups, promotions, TD and options within
  // the weeks, once each.
  void SetValeursPourLeCours(TBaseXiKS& AXiBase, uint32_t ACours, const TypeDomaine& ADomaine) override;
};

}  // namespace ks
