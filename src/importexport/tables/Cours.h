// The courses table's export: one line per course, or per meeting (one week
// of the course) when the options detail by meeting, per resource when they
// deploy the resources, per family line in the one-value-per-line layout.
//
// Courses are taken in article order, parent courses left out (their
// children are exported); a course's weeks are its placed weeks when placed,
// its potential weeks otherwise. A manual export of a placed course drops
// a first week whose course day falls before the options' first day, and a
// last one after their last day. "NUMERO" is the course's position, then
// ".%3.3d" its family line (one value per line), ".%2.2d" its meeting,
// ".%d" its resource line. A continuation line (resource or family) writes
// its number and the resources' next values only.
//
// A placed course writes the dates of its day in its first and last weeks,
// the day's long name and the hour labels of its first and last places
// (blanks as "0"); an unplaced one the first working day of its first week
// and the last working day of its last week, no day nor hours. The memo's
// line breaks become "§"; "PERIODECAL" is "<calendar>period" of the first
// period whose weeks are the course's. The students' columns exist when the
// students are managed one by one, "PONDT2" with the apprentices' option,
// "SITE" when sites are in use. The two Cap Valley columns write the codes of
// the course's promotions and of its TD and options.
//
// Import (TImportCours): each line creates one course through the course
// service, never changing an existing one. Its subject is found or created
// (none refuses the line); its weeks are those of "CAL_PERIODE"
// ("<calendar>period", before "CAL_DOMAINE"), else "CAL_DOMAINE", the whole
// year when neither is given; a "CAL_PERIODE" naming no period refuses the
// line (code 33 naming it, in a simulation too) rather than taking the whole
// year. "NBSEANCES" equal to the number of weeks (or not given) makes a
// fixed course on those weeks, else a mobile one over them (variable and
// cumulable when the meetings outnumber the weeks). Teachers, promotions
// (TD, options, groups with their components) and rooms are found or created
// position by position; lists of unequal lengths leave their category out,
// a resource not resolved is left out; a teacher found takes the name,
// first name and code the line gives (a value left out is kept). The
// optional attributes follow, each
// its own service call: a refused one leaves the attribute as it was, the
// line stays imported and counts among the lines in error.
//
// Writes: every change goes through the base's services inside the run's
// transaction (the engine's): an exception ending the run, or a crash before
// it commits, takes every line back; the base file receives the run whole.
//
// Threads: the main thread. Ownership: as TExport and TImport.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "importexport/engine/TypesViewImportExport.h"
#include "importexport/product/ImportExportKS.h"
#include "model/calendrier/Domaine.h"

namespace ks {

class TChampImportBoolean;
class TChampImportDomaineKS;
class TChampImportDureeKS;
class TChampImportFamillesKS;
class TChampImportInteger;
class TChampImportListe;
class TChampImportMatieresKS;
class TChampImportCouleur;
class TChampImportPonderationKS;
class TChampImportPromotionsKS;
class TChampImportProprietaireKS;
class TChampImportSalles;
class TChampImportString;
class TChampExportBoolean;
class TChampExportCursusCoursKS;
class TChampExportDate;
class TChampExportDureeKS;
class TChampExportEnseignants;
class TChampExportEtudiants;
class TChampExportFamillesKS;
class TChampExportInteger;
class TChampExportMatieres;
class TChampExportPromotions;
class TChampExportRessourcesCoursKS;
class TChampExportSalles;
class TChampExportSiteKS;
class TChampExportString;
struct TypeCours;

class TExportCours : public TExportKS {
  KS_CLASSE_DECLAREE(TExportCours, TExportKS)
 public:
  explicit TExportCours(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  // The 48 entries, the roots Matiere, Profs, Eleves, Promos and Salles
  // followed by their sub-columns (shared with the courses' import).
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  // The weeks of the course (placed or potential).
  static TypeDomaine SemainesDuCours(const TypeCours& ACours);
  void RemplirCours(uint32_t ACours, bool ALigneSeance, const TOptionsFormatImportExport& AFormat);
  void RemplirRessources(uint32_t ACours);
  int32_t NombreLignesRessources(TCorrespondanceExport& ACorresp) const;

  int32_t FCptFamLigne = 1;
  int32_t FCptSsLigne = 1;
  int32_t FCptSeances = 1;
  std::vector<uint32_t> FListeCours;
  int32_t FNbSemainesDuCours = 0;
  TypeDomaine FDomaineExportCours;
  TypeDomaine FDomaineTraitementExport;
  TypeDomaine FDomaineRef;
  bool FDeployer = false;
  bool FDetailParSeance = false;
  bool FPremierPas = true;

  TChampExportString* FNumero = nullptr;
  TChampExportDureeKS* FDuree = nullptr;
  TChampExportDureeKS* FCumul = nullptr;
  TChampExportDate* FDtDebut = nullptr;
  TChampExportDate* FDtFin = nullptr;
  TChampExportString* FCalDomaine = nullptr;
  TChampExportString* FCalPeriode = nullptr;
  TChampExportInteger* FNbSeances = nullptr;
  TChampExportString* FJour = nullptr;
  TChampExportString* FHrDebut = nullptr;
  TChampExportString* FHrFin = nullptr;
  TChampExportString* FTypologie = nullptr;
  TChampExportInteger* FTypoCouleur = nullptr;
  TChampExportMatieres* FMatiere = nullptr;
  TChampExportEnseignants* FProfs = nullptr;
  TChampExportEtudiants* FEleves = nullptr;
  TChampExportPromotions* FPromos = nullptr;
  TChampExportSalles* FSalles = nullptr;
  TChampExportString* FPondAvant = nullptr;
  TChampExportString* FPondApres = nullptr;
  TChampExportString* FProprio = nullptr;
  TChampExportString* FMemo = nullptr;
  TChampExportInteger* FEffSaisi = nullptr;
  TChampExportInteger* FEffCalc = nullptr;
  TChampExportRessourcesCoursKS* FCvDipCode = nullptr;
  TChampExportRessourcesCoursKS* FCvTdOptCode = nullptr;
  TChampExportDate* FDateModif = nullptr;
  TChampExportBoolean* FAvecAppel = nullptr;
  TChampExportCursusCoursKS* FCursus = nullptr;
  TChampExportString* FPondT2 = nullptr;
  TChampExportSiteKS* FSite = nullptr;
  TChampExportFamillesKS* FFamille = nullptr;
};

class TImportCours : public TImportKS {
  KS_CLASSE_DECLAREE(TImportCours, TImportKS)
 public:
  explicit TImportCours(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

  // The courses' 48 entries, the root Matiere followed by the subject
  // field's "_MAT" sub-columns.
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);

 protected:
  void DeclarerChamps() override;
  void ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) override {}
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;

 private:
  struct TRessourceDomaine {
    uint32_t Ressource;
    TypeDomaine Domaine;
  };
  // False when the line names a period that does not exist.
  bool Semaines(const TCorrespondanceImport& ACorresp, TypeDomaine& ASemaines, QString& APeriode) const;
  void Enseignants(const TCorrespondanceImport& ACorresp, const TypeDomaine& ASemaines);
  void Promotions(const TCorrespondanceImport& ACorresp, const TypeDomaine& ASemaines);
  void Salles(const TCorrespondanceImport& ACorresp, const TypeDomaine& ASemaines);
  // The attributes; false when one was refused.
  bool Attributs(const TCorrespondanceImport& ACorresp, uint32_t ACours, const TypeDomaine& ASemaines);
  void Ajouter(uint32_t ARessource, const TypeDomaine& ASemaines) { FListeRessourcesDomaine.push_back({ARessource, ASemaines}); }

  TChampImportDureeKS* FDuree = nullptr;
  TChampImportPonderationKS* FPonderationAvant = nullptr;
  TChampImportPonderationKS* FPonderationApres = nullptr;
  TChampImportPonderationKS* FPonderationT2 = nullptr;
  TChampImportDomaineKS* FSemaines = nullptr;
  TChampImportString* FPeriode = nullptr;
  TChampImportString* FType = nullptr;
  TChampImportString* FMemo = nullptr;
  TChampImportString* FSite = nullptr;
  TChampImportProprietaireKS* FProprietaire = nullptr;
  TChampImportListe* FProfCode = nullptr;
  TChampImportListe* FProfNom = nullptr;
  TChampImportListe* FProfPrenom = nullptr;
  TChampImportListe* FProfId = nullptr;
  TChampImportListe* FProfCAS = nullptr;
  TChampImportListe* FDiplomeID = nullptr;
  TChampImportListe* FSalleId = nullptr;
  TChampImportSalles* FSalleCode = nullptr;
  TChampImportSalles* FSalleNom = nullptr;
  TChampImportPromotionsKS* FDiplomeCode = nullptr;
  TChampImportPromotionsKS* FDiplomeNom = nullptr;
  TChampImportInteger* FNbSeances = nullptr;
  TChampImportInteger* FEffectifSaisi = nullptr;
  TChampImportBoolean* FAvecAppel = nullptr;
  TChampImportListe* FCursus = nullptr;
  TChampImportFamillesKS* FFamille = nullptr;
  TChampImportCouleur* FDiplomeCouleur = nullptr;
  TChampImportMatieresKS* FMatiere = nullptr;
  std::vector<TRessourceDomaine> FListeRessourcesDomaine;
};

}  // namespace ks
