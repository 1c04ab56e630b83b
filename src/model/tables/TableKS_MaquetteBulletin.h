// The templates report cards (bulletins) and transcripts of marks (relevés)
// are printed from: title, header, student details, addressee block,
// special mention, which services and averages appear, school-life
// figures, appraisals and the signatory (the option sets of
// OptionsBulletinReleve.h). One template of each table is the default
// (EstParDefaut); it cannot be deleted, and new classes take it (see
// TXiRessource).
//
// A new template points to the main letterhead (TXiEnteteCP's
// NumeroEntetePrincipal): while the base has none, the new row is refused,
// since NumeroEntete refuses 0. Its texts are resource strings, translated
// in a translated base. Keeping a single default is left to the services
// that modify templates; the tables do not enforce it.
//
// Threads: the main thread. Ownership: the base owns the tables; the kept
// letterhead and signature tables are the base's.
#pragma once

#include "model/tables/OptionsBulletinReleve.h"
#include "model/tables/SchemaTable.h"

namespace ks {

// --- report-card templates ----------------------------------------------------------

struct TypeMaquetteBulletin {
  uint32_t Ident = 0;
  QString Libelle;  // unique
  Boolean EstParDefaut;
  QString Titre;  // may hold "<<Période>>"
  TypeOptionEnteteEtablissementPourReleveEtBulletin OptionEnteteEtablissement =
      TypeOptionEnteteEtablissementPourReleveEtBulletin::TOEERB_EnteteDefiniDansParametre;
  QString NomEntete;          // the typed header
  uint32_t NumeroEntete = 0;  // letterheads, 0 refused
  TypeEnsembleOptionAffichageElevePourReleveEtBulletin OptionsAffichageEleve{};
  TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin OptionsAffichageDestinataire{};
  TypeEnsembleOptionMentionParticulirePourReleveEtBulletin OptionsAffichageMentionParticuliere{};
  QString LibelleMention;
  QString LibelleAppreciation;  // heading of the appraisal column
  TypeEnsembleOptionServiceEtMoyennePourBulletin OptionsAffichageServiceEtMoyenne{};
  QString LibelleCorrection;
  QString LibelleMoyenneCorrigee;
  TypeEnsembleOptionQuelsServicesPourReleveEtBulletin OptionsAffichageQuelsServices{};
  TypeEnsembleOptionQuelsServicesPourReleveEtBulletin OptionsAffichageQuelsSousServices{};
  TypeEnsembleOptionVieScolairePourReleveEtBulletin OptionsAffichageVieScolaire{};
  TypeEnsembleOptionAppreciationPourBulletin OptionsAffichageAppreciation{};
  Boolean AvecSignataire;
  QString NomSignataire;         // title of the signatory
  uint32_t NumeroSignature = 0;  // signatures, 0: none
};
KS_TYPE_RECORD_DECLAREE(TypeMaquetteBulletin)

KS_TABLE_EXTERNE(TypeMaquetteBulletin)
class TXiMaquetteBulletin_Base : public TXiSchema<TypeMaquetteBulletin> {
  KS_TABLE_SCHEMA(TXiMaquetteBulletin_Base, TypeMaquetteBulletin)
  // The default template: the lowest-numbered row marked EstParDefaut; 0 when none.
  uint32_t NumeroMaquetteParDefaut();

  TIndexComparaison<TypeMaquetteBulletin>* IndexLibelle() const { return Index(0); }
  TIndexComparaison<TypeMaquetteBulletin>* IndexEstParDefaut() const { return Index(1); }
};

class TXiMaquetteBulletin : public TXiMaquetteBulletin_Base {
  KS_TABLE(TXiMaquetteBulletin, TXiMaquetteBulletin_Base)
  // False for the default template and for a referenced one.
  bool ArticleSupprimable(uint32_t ANumero) override;
  QString Libelle(uint32_t ANumero) const { return ChampDe(ANumero, &TypeMaquetteBulletin::Libelle); }

 protected:
  // The translated title, header, headings and signatory, the main
  // letterhead, and the usual display choices.
  void InitialiserNouveau(TypeMaquetteBulletin& ARecord) override;
};

// --- transcript templates -----------------------------------------------------------

struct TypeMaquetteReleve {
  uint32_t Ident = 0;
  QString Libelle;  // unique
  Boolean EstParDefaut;
  QString Titre;  // may hold "<<Période>>"
  TypeOptionEnteteEtablissementPourReleveEtBulletin OptionEnteteEtablissement =
      TypeOptionEnteteEtablissementPourReleveEtBulletin::TOEERB_EnteteDefiniDansParametre;
  QString NomEntete;
  uint32_t NumeroEntete = 0;  // letterheads, 0 refused
  TypeEnsembleOptionAffichageElevePourReleveEtBulletin OptionsAffichageEleve{};
  TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin OptionsAffichageDestinataire{};
  TypeEnsembleOptionMentionParticulirePourReleveEtBulletin OptionsAffichageMentionParticuliere{};
  QString LibelleMention;
  TypeEnsembleOptionDevoirsPourReleve OptionsAffichageDevoirs{};
  TypeEnsembleOptionQuelsServicesPourReleveEtBulletin OptionsAffichageQuelsServices{};
  TypeEnsembleOptionQuelsServicesPourReleveEtBulletin OptionsAffichageQuelsSousServices{};
  TypeEnsembleOptionVieScolairePourReleveEtBulletin OptionsAffichageVieScolaire{};
  Boolean AvecSignataire;
  QString NomSignataire;
  uint32_t NumeroSignature = 0;  // signatures, 0: none
};
KS_TYPE_RECORD_DECLAREE(TypeMaquetteReleve)

KS_TABLE_EXTERNE(TypeMaquetteReleve)
class TXiMaquetteReleve_Base : public TXiSchema<TypeMaquetteReleve> {
  KS_TABLE_SCHEMA(TXiMaquetteReleve_Base, TypeMaquetteReleve)
  // The default template: the lowest-numbered row marked EstParDefaut; 0 when none.
  uint32_t NumeroMaquetteParDefaut();

  TIndexComparaison<TypeMaquetteReleve>* IndexLibelle() const { return Index(0); }
  TIndexComparaison<TypeMaquetteReleve>* IndexEstParDefaut() const { return Index(1); }
};

class TXiMaquetteReleve : public TXiMaquetteReleve_Base {
  KS_TABLE(TXiMaquetteReleve, TXiMaquetteReleve_Base)
  // False for the default template and for a referenced one.
  bool ArticleSupprimable(uint32_t ANumero) override;
  QString Libelle(uint32_t ANumero) const { return ChampDe(ANumero, &TypeMaquetteReleve::Libelle); }

 protected:
  // As report-card templates, with the transcript's title, addressee block
  // and assessment details.
  void InitialiserNouveau(TypeMaquetteReleve& ARecord) override;
};

}  // namespace ks
