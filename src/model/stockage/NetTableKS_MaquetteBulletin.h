// The stored report-card templates ("MAQUETTEBULLETIN") and transcript
// templates ("MAQUETTERELEVE"), both in files from 11.0.0.0.
//
//  - Option sets are their bit images (1 byte each, the services and
//    averages of a report card 4); the SQL value of a set is that image as
//    a Cardinal. The letterhead choice is a Cardinal in the stored record:
//    written as the ordinal, read by its low byte.
//  - MAQUETTEBULLETIN below 12.0.0 held the services and averages in a
//    2-byte older set of 13 options and had no correction labels nor
//    appraisal options; below 11.0.2 it had no appraisals heading either.
//    Reading such a row: each older option sets the option of the same
//    ordinal; the older "coefficients" option (ordinal 1) also sets the
//    coefficients of services, sub-services and kinds; below 11.0.2 the
//    appraisals are shown and headed with the resource text
//    "Appréciations"; the appraisal options become the general observation
//    and the decision; the correction labels stay empty.
//  - References, reading / writing: the letterhead and the signature,
//    optional / optional.
//  - Initial rows (every run of the managers, whatever the flag, and the
//    converter older files register with the resources' table): a table
//    without a default template gets one named with the resource text
//    "Standard" through the templates' service, then made the default; a
//    failure of either call is ignored.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_MaquetteBulletin.h"

namespace ks {

// The services and averages of report cards of files below 12.0.0: the
// first 13 options of the current set, the second named for the
// coefficients in general.
enum class TypeOptionsServiceEtMoyennePourBulletinAvant12_0_0 : uint8_t {
  TOSMB_AfficherECTS,
  TOSMB_AfficherCoefficients,
  TOSMB_AfficherNombreNotes,
  TOSMB_AfficherMoyenneEleve,
  TOSMB_GriserColonneMoyenneEleve,
  TOSMB_MettreEnGrasColonneMoyenneEleve,
  TOSMB_AfficherMoyenneClasse,
  TOSMB_AfficherMoyennesInfEtSup,
  TOSMB_AfficherMoyennesPeriodesPrecedentes,
  TOSMB_AfficherMoyenneAnnuelle,
  TOSMB_AfficherRangEleve,
  TOSMB_AfficherMoyenneGenerale,
  TOSMB_AfficherAppreciations
};
KS_TYPE_ENUM(TypeOptionsServiceEtMoyennePourBulletinAvant12_0_0, TOSMB_AfficherECTS, TOSMB_AfficherCoefficients,
             TOSMB_AfficherNombreNotes, TOSMB_AfficherMoyenneEleve, TOSMB_GriserColonneMoyenneEleve,
             TOSMB_MettreEnGrasColonneMoyenneEleve, TOSMB_AfficherMoyenneClasse, TOSMB_AfficherMoyennesInfEtSup,
             TOSMB_AfficherMoyennesPeriodesPrecedentes, TOSMB_AfficherMoyenneAnnuelle, TOSMB_AfficherRangEleve,
             TOSMB_AfficherMoyenneGenerale, TOSMB_AfficherAppreciations)
using TypeEnsembleOptionServiceEtMoyennePourBulletinAvant12_0_0 =
    TSet<TypeOptionsServiceEtMoyennePourBulletinAvant12_0_0, 0, 12>;  // two stored bytes

struct TypeNetMaquetteBulletin {
  uint32_t Ident = 0;
  QString Libelle;
  Boolean EstParDefaut;
  QString Titre;
  uint32_t OptionEnteteEtablissement = 0;
  QString NomEntete;
  uint32_t IdentEntete = 0;
  TypeEnsembleOptionAffichageElevePourReleveEtBulletin OptionsAffichageEleve{};
  TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin OptionsAffichageDestinataire{};
  TypeEnsembleOptionMentionParticulirePourReleveEtBulletin OptionsAffichageMentionParticuliere{};
  QString LibelleMention;
  QString LibelleAppreciation;
  TypeEnsembleOptionServiceEtMoyennePourBulletin OptionsAffichageServiceEtMoyenne{};
  QString LibelleCorrection;
  QString LibelleMoyenneCorrigee;
  TypeEnsembleOptionQuelsServicesPourReleveEtBulletin OptionsAffichageQuelsServices{};
  TypeEnsembleOptionQuelsServicesPourReleveEtBulletin OptionsAffichageQuelsSousServices{};
  TypeEnsembleOptionVieScolairePourReleveEtBulletin OptionsAffichageVieScolaire{};
  TypeEnsembleOptionAppreciationPourBulletin OptionsAffichageAppreciation{};
  Boolean AvecSignataire;
  QString NomSignataire;
  uint32_t IdentSignature = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetMaquetteBulletin)

struct TypeNetMaquetteBulletinAvant12_0_0 {
  uint32_t Ident = 0;
  QString Libelle;
  Boolean EstParDefaut;
  QString Titre;
  uint32_t OptionEnteteEtablissement = 0;
  QString NomEntete;
  uint32_t IdentEntete = 0;
  TypeEnsembleOptionAffichageElevePourReleveEtBulletin OptionsAffichageEleve{};
  TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin OptionsAffichageDestinataire{};
  TypeEnsembleOptionMentionParticulirePourReleveEtBulletin OptionsAffichageMentionParticuliere{};
  QString LibelleMention;
  QString LibelleAppreciation;
  TypeEnsembleOptionServiceEtMoyennePourBulletinAvant12_0_0 OptionsAffichageServiceEtMoyenne{};
  TypeEnsembleOptionQuelsServicesPourReleveEtBulletin OptionsAffichageQuelsServices{};
  TypeEnsembleOptionQuelsServicesPourReleveEtBulletin OptionsAffichageQuelsSousServices{};
  TypeEnsembleOptionVieScolairePourReleveEtBulletin OptionsAffichageVieScolaire{};
  Boolean AvecSignataire;
  QString NomSignataire;
  uint32_t IdentSignature = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetMaquetteBulletinAvant12_0_0)

struct TypeNetMaquetteBulletinAvant11_0_2 {
  uint32_t Ident = 0;
  QString Libelle;
  Boolean EstParDefaut;
  QString Titre;
  uint32_t OptionEnteteEtablissement = 0;
  QString NomEntete;
  uint32_t IdentEntete = 0;
  TypeEnsembleOptionAffichageElevePourReleveEtBulletin OptionsAffichageEleve{};
  TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin OptionsAffichageDestinataire{};
  TypeEnsembleOptionMentionParticulirePourReleveEtBulletin OptionsAffichageMentionParticuliere{};
  QString LibelleMention;
  TypeEnsembleOptionServiceEtMoyennePourBulletinAvant12_0_0 OptionsAffichageServiceEtMoyenne{};
  TypeEnsembleOptionQuelsServicesPourReleveEtBulletin OptionsAffichageQuelsServices{};
  TypeEnsembleOptionQuelsServicesPourReleveEtBulletin OptionsAffichageQuelsSousServices{};
  TypeEnsembleOptionVieScolairePourReleveEtBulletin OptionsAffichageVieScolaire{};
  Boolean AvecSignataire;
  QString NomSignataire;
  uint32_t IdentSignature = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetMaquetteBulletinAvant11_0_2)

struct TypeNetMaquetteReleve {
  uint32_t Ident = 0;
  QString Libelle;
  Boolean EstParDefaut;
  QString Titre;
  uint32_t OptionEnteteEtablissement = 0;
  QString NomEntete;
  uint32_t IdentEntete = 0;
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
  uint32_t IdentSignature = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetMaquetteReleve)

// Their column tables: NetTableKS_MaquetteBulletin.cpp.
class TNetMaquetteBulletin : public TNetXiKSColonnes<TNetMaquetteBulletin, TypeMaquetteBulletin, TypeNetMaquetteBulletin> {
  KS_NET_COLONNES(TNetMaquetteBulletin, TypeMaquetteBulletin, TypeNetMaquetteBulletin)
};

// The older services and averages, converted; the appraisal options and
// correction labels as the header says.
class TNetMaquetteBulletinAvant12_0_0 : public TNetXiKSAncien<TNetMaquetteBulletinAvant12_0_0, TNetMaquetteBulletin,
                                                              TypeNetMaquetteBulletinAvant12_0_0> {
  KS_NET_ANCIEN(TNetMaquetteBulletinAvant12_0_0, TNetMaquetteBulletin, TypeNetMaquetteBulletinAvant12_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("OptionsAffichageServiceEtMoyenne")}; }
  void ApresLectureArticle(const TypeNetMaquetteBulletinAvant12_0_0& AAncien, const TypeNetMaquetteBulletin& ACourant,
                           TypeMaquetteBulletin& ARecord, Ptr<IResultat>& AErreur);
};

// Also: the appraisals shown and headed "Appréciations".
class TNetMaquetteBulletinAvant11_0_2 : public TNetXiKSAncien<TNetMaquetteBulletinAvant11_0_2, TNetMaquetteBulletin,
                                                              TypeNetMaquetteBulletinAvant11_0_2> {
  KS_NET_ANCIEN(TNetMaquetteBulletinAvant11_0_2, TNetMaquetteBulletin, TypeNetMaquetteBulletinAvant11_0_2)
  static QStringList ChampsDifferents() { return {QStringLiteral("OptionsAffichageServiceEtMoyenne")}; }
  void ApresLectureArticle(const TypeNetMaquetteBulletinAvant11_0_2& AAncien, const TypeNetMaquetteBulletin& ACourant,
                           TypeMaquetteBulletin& ARecord, Ptr<IResultat>& AErreur);
};

class TNetMaquetteReleve : public TNetXiKSColonnes<TNetMaquetteReleve, TypeMaquetteReleve, TypeNetMaquetteReleve> {
  KS_NET_COLONNES(TNetMaquetteReleve, TypeMaquetteReleve, TypeNetMaquetteReleve)
};

// The default template of each table (see the header); ALecture unused.
class TGestionnaireArticlesInitiauxMaquetteBulletin : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxMaquetteBulletin, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool ALecture) override;
};

class TGestionnaireArticlesInitiauxMaquetteReleve : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxMaquetteReleve, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool ALecture) override;
};

}  // namespace ks
