// The internships' three tables, sharing one view table of 53 rows: the
// companies ("Entreprises": TExportEntreprise, TImportEntreprise), the
// internship masters ("MaitresDeStage": TExportMaitreDeStage,
// TIMportMaitreDeStage) and the internships ("Stages": TExportStagiaire,
// TImportStagiaire), on the rooms' pattern (Salles.h). The registry offers
// them only with management by students and internship management on.
//
// Export: every record of the table, automatic export or not: companies in
// name order, masters in the order of (company name, name, first names),
// internships in the order of (student, company, master). The company and
// master field groups are written flat or inside a composite ("ENTREPRISE",
// "MDS"); the companies' and masters' families one value per line give
// "12.001", "12.002"... with the other columns repeated. "Dates" is the
// internship's periods as "du <date> au <date>" joined with "; " (a one-day
// period reads "le <date>"); "Devise" one of "€", "$", "£", "euros", "CHF".
//
// Import: a company is found by its name, trimmed, ignoring case and
// accents, the four address values (line 1, line 2, postal code, city)
// telling same-named companies apart; else created. A master is found by
// company, name and first names; else created. An internship line finds
// its student by UID only when one is given, else by national number, else
// by name (one student fitting the first name and birth date given, none
// when several do); an unknown student counts "ErrStage", the line is
// accepted and nothing is written (in a simulation with a handler: code 35).
// "Dates" is split on ";"; a part that does not read "du <date> au <date>"
// is dropped (in a simulation with a handler: code 33 naming it). "Avantages"
// replaces the internship's benefits in one call, unknown ones created.
// "Devise" is written only with "Paye" given. A simulation makes no service
// call. An internship created with an empty subject gets "stage importée
// sans sujet (<date and time of the run's start>)".
//
// Writes: every change goes through the companies', masters', internships'
// and benefits' services, each call protected, inside the run's transaction
// (the engine's): an exception ending the run, or a crash before it
// commits, takes every line back.
//
// Threads: the main thread. Ownership: as TExport and TImport.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "importexport/engine/TypesViewImportExport.h"
#include "importexport/product/ImportExportKS.h"
#include "model/calendrier/IntervallesDates.h"

namespace ks {

class TChampExportDouble;
class TChampExportFamillesKS;
class TChampExportListeSimple;
class TChampExportRessources;
class TChampExportEtudiants;
class TChampExportString;
class TChampImportDate;
class TChampImportDouble;
class TChampImportEnseignantKS;
class TChampImportEnumere;
class TChampImportFamillesKS;
class TChampImportListe;
class TChampImportProprietaireKS;
class TChampImportString;
class TChampImportTelephone;
struct TFormatSettings;
enum class TypeDevise : uint8_t;

// The 53 rows of the internships view table.
std::vector<TypeViewImportExportChamp> VueChampsStages();

// The symbol of a currency ("€", "$", "£", "euros", "CHF").
QString SymboleDevise(TypeDevise ADevise);

// The periods of a "Dates" value: split on ";", every "du" removed, the
// trimmed texts before and after the first "au" read as dates
// (AReglages). The parts that give no period go to ARejetees.
TIntervalDatetimeDynArray LirePeriodesDeStage(const QString& ATexte, const TFormatSettings& AReglages,
                                              QStringList* ARejetees = nullptr);

// ---------------------------------------------------------------------------
// Export

// The base of the three exports: the company and master field groups.
class TExportStage : public TExportKS {
  KS_CLASSE_DECLAREE(TExportStage, TExportKS)
 public:
  explicit TExportStage(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);
  // None: no display column of several fields.
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  // The company group under APere (nil: declared flat).
  void DeclarerGroupeEntreprise(TChampImportExport* APere);
  void DeclarerGroupeMaitre(TChampImportExport* APere);
  // The groups filled from the record; a missing record keeps their values.
  void RemplirEntreprise(uint32_t AEntreprise);
  void RemplirMaitre(uint32_t AMaitre);
  // The declared field ANom (nil when none).
  TChampExportString* ChampTexte(const QString& ANom) const;
  void Ecrire(const char* ANom, const QString& AValeur) const;

  int32_t FCptSsLigne = 1;
};

class TExportEntreprise : public TExportStage {
  KS_CLASSE_DECLAREE(TExportEntreprise, TExportStage)
 public:
  explicit TExportEntreprise(TBaseXi* ABaseXi) : TExportStage(ABaseXi) {}

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  TCardinalDynArray FListeEntreprises;
  TChampExportString* FNumero = nullptr;
  TChampExportFamillesKS* FFamilles = nullptr;
};

class TExportMaitreDeStage : public TExportStage {
  KS_CLASSE_DECLAREE(TExportMaitreDeStage, TExportStage)
 public:
  explicit TExportMaitreDeStage(TBaseXi* ABaseXi) : TExportStage(ABaseXi) {}

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  TCardinalDynArray FListePersonnes;
  TChampExportString* FNumero = nullptr;
  TChampExportFamillesKS* FFamilles = nullptr;
  TChampExportString* FRaisonSoc = nullptr;
};

class TExportStagiaire : public TExportStage {
  KS_CLASSE_DECLAREE(TExportStagiaire, TExportStage)
 public:
  explicit TExportStagiaire(TBaseXi* ABaseXi) : TExportStage(ABaseXi) {}

  // The view table, "S_Eleve", "Tuteur" and "Responsable" followed by their
  // sub-fields' rows.
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  void RemplirStage(uint32_t AStage);

  TCardinalDynArray FListeArticles;
  int32_t FNumSsLigne = 1;
  TChampExportString* FNumero = nullptr;
  TChampExportEtudiants* FEleve = nullptr;
  TChampExportString* FDates = nullptr;
  TChampExportString* FSujet = nullptr;
  TChampExportRessources* FTuteur = nullptr;
  TChampExportRessources* FResponsable = nullptr;
  TChampExportDouble* FPaye = nullptr;
  TChampExportString* FDevise = nullptr;
  TChampExportListeSimple* FAvantages = nullptr;
};

// ---------------------------------------------------------------------------
// Import

// The base of the three imports: the company and master field groups and
// the find-or-create and update rules of companies and masters.
class TImportStage : public TImportKS {
  KS_CLASSE_DECLAREE(TImportStage, TImportKS)
 public:
  explicit TImportStage(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);

  // The company of that name (trimmed, ignoring case and accents) and
  // address (see the header); created when none matches (AEstCree). 0 when
  // no name is given or the creation is refused. AVille is a place number (0:
  // none given).
  uint32_t TrouverOuCreerEntreprise(const QString& ANom, const QString& AAdresse1, const QString& AAdresse2,
                                    const QString& ACodePostal, uint32_t AVille, bool& AEstCree);
  // The master of the company, name and first names; created when absent.
  uint32_t TrouverOuCreerMaitreDeStage(uint32_t AEntreprise, const QString& ANom, const QString& APrenoms,
                                       bool& AEstCree);

 protected:
  // The company group (the manager inside "RESPONSABLE") under APere (nil:
  // flat), in the companies' order.
  void DeclarerGroupeEntreprise(TChampImportExport* APere);
  void DeclarerGroupeMaitre(TChampImportExport* APere);
  // The trimmed value of a mapped field holding one; empty otherwise.
  QString Valeur(const TCorrespondanceImport& ACorresp, const TChampImportString* AChamp) const;
  // The company of the line, found or created, then brought up to date; 0
  // when none (the line fails).
  uint32_t ImporterEntreprise(const TCorrespondanceImport& ACorresp, bool AEntitePrincipale);
  // The company key of the line only (name and address), found or created.
  uint32_t EntrepriseDeLaCle(const TCorrespondanceImport& ACorresp, bool AEntitePrincipale, bool& AEstCree);
  uint32_t ImporterMaitreDeStage(const TCorrespondanceImport& ACorresp, uint32_t AEntreprise);

  TChampImportString* FRaisonSoc = nullptr;
  TChampImportString* FActivite = nullptr;
  TChampImportString* FApe = nullptr;
  TChampImportString* FEntAdr[4] = {};
  TChampImportString* FEntCP = nullptr;
  TChampImportString* FEntVille = nullptr;
  TChampImportString* FEntPays = nullptr;
  TChampImportString* FEntProvince = nullptr;
  TChampImportTelephone* FEntFixe = nullptr;
  TChampImportTelephone* FEntFax = nullptr;
  TChampImportTelephone* FEntIndic = nullptr;
  TChampImportTelephone* FEntMobile = nullptr;
  TChampImportString* FRespCiv = nullptr;
  TChampImportString* FRespNom = nullptr;
  TChampImportString* FRespPrenom = nullptr;
  TChampImportString* FRespFonction = nullptr;
  TChampImportString* FRespEmail = nullptr;
  TChampImportTelephone* FRespTel = nullptr;
  TChampImportTelephone* FRespIndic = nullptr;
  TChampImportTelephone* FRespMobile = nullptr;
  TChampImportTelephone* FRespFax = nullptr;
  TChampImportString* FMdsCiv = nullptr;
  TChampImportString* FMdsNom = nullptr;
  TChampImportString* FMdsPrenom = nullptr;
  TChampImportString* FMdsFonction = nullptr;
  TChampImportString* FMdsEmail = nullptr;
  TChampImportProprietaireKS* FMdsProprio = nullptr;
  TChampImportTelephone* FMdsTel = nullptr;
  TChampImportTelephone* FMdsIndic = nullptr;
  TChampImportTelephone* FMdsMobile = nullptr;
  TChampImportTelephone* FMdsFax = nullptr;
};

class TImportEntreprise : public TImportStage {
  KS_CLASSE_DECLAREE(TImportEntreprise, TImportStage)
 public:
  explicit TImportEntreprise(TBaseXi* ABaseXi) : TImportStage(ABaseXi) {}

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp,
                                 const TypeHandlerImportExport& AHandlerErreur) override;

 private:
  TChampImportFamillesKS* FFamille = nullptr;
};

class TIMportMaitreDeStage : public TImportStage {
  KS_CLASSE_DECLAREE(TIMportMaitreDeStage, TImportStage)
 public:
  explicit TIMportMaitreDeStage(TBaseXi* ABaseXi) : TImportStage(ABaseXi) {}

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport& ACorresp,
                                 const TypeHandlerImportExport& AHandlerErreur) override;

 private:
  TChampImportFamillesKS* FFamille = nullptr;
};

class TImportStagiaire : public TImportStage {
  KS_CLASSE_DECLAREE(TImportStagiaire, TImportStage)
 public:
  explicit TImportStagiaire(TBaseXi* ABaseXi) : TImportStage(ABaseXi) {}

  // The view table, "Tuteur" and "Responsable" followed by their
  // sub-fields' rows.
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);
  // The subject an internship created with an empty one gets.
  QString SujetParDefaut() const;

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) override {}

 private:
  // The line's student (see the header); 0 when none.
  uint32_t ChercherEtudiant(const TCorrespondanceImport& ACorresp) const;
  // Writes the line onto the internship; whether something changed.
  bool TransfererStage(const TCorrespondanceImport& ACorresp, uint32_t AStage, bool AEstCree);
  void ImporterAvantages(uint32_t AStage, bool& AChange);

  QString FTimeImportation;
  TChampImportString* FIdent = nullptr;
  TChampImportString* FNoNat = nullptr;
  TChampImportString* FNom = nullptr;
  TChampImportString* FPrenom = nullptr;
  TChampImportDate* FDateNaissance = nullptr;
  TChampImportEnseignantKS* FTuteur = nullptr;
  TChampImportEnseignantKS* FEnsResp = nullptr;
  TChampImportString* FSujet = nullptr;
  TChampImportString* FPeriode = nullptr;
  TChampImportDouble* FRemuneration = nullptr;
  TChampImportEnumere* FDevise = nullptr;
  TChampImportListe* FAvantage = nullptr;
};

}  // namespace ks
