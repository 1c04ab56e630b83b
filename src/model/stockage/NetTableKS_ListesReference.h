// The stored reference lists of the planning (beside the civilities of
// NetTableKS_Civilite.h, which they copy).
//
// Lists of one text: TypeNetX is Ident (Cardinal) then the text; both
// conversions copy. SQL: IDENT (Cardinal, not null but for "KAL_PROVINCE"),
// the text column, primary key "PK_" + the table (IDENT), a unique index:
//
//   registered name          descriptor                   text      SQL table / column           unique index
//   "ACTIVITEENTREPRISE"     TNetActiviteEntreprise       Nom       KAL_ACTIVITEENTREPRISE NOM 30 IX_KAL_ACTIVITEENTREPRISE
//   "ASSURANCE"              TNetAssurance                Nom       KAL_ASSURANCE NOM 80 not null none
//   "FONCTIONDANSENTREPRISE" TNetFonctionDansEntreprise   Nom       KAL_FONCTIONDANSENTREPRISE 30 IX_KAL_FONCTIONDANSENTREPRISE
//   "GENREETABLISSEMENT"     TNetGenreEtablissement       Libelle   KAL_GENREETABLISSEMENT 25    IX_KAL_LIBELLE
//   "LPA"                    TNetLienParente              Libelle   KAL_LIENPARENTE 50           IX_KAL_LIENPARENTE
//   "MODALITEADMISSION"      TNetModaliteAdmission        Libelle   KAL_MODALITEADMISSION 60 nn  IX_KAL_MODALITEADMISSION
//   "MOTIFCOTISATION"        TNetMotifCotisation          Nom       KAL_MOTIFCOTISATION 80 nn    none
//   "MUTUELLE"               TNetMutuelle                 Nom       KAL_MUTUELLE 80 nn           none
//   "PON"                    TNetProfession               Libelle   KAL_PROFESSION 50            IX_KAL_PROFESSION
//   "PROVINCE"               TNetProvince                 Nom       KAL_PROVINCE 80              IX_KAL_PROVINCE
//   "SIT"                    TNetSituation                Libelle   KAL_SITUATION 50             IX_KAL_SITUATION
//   "URL"                    TNetURL                      Nom       not exported
//
// Older layouts, read only: kinds of establishment below 11.0.0 (Libelle a
// TypeChaineCourte25, 52 bytes), admission modes below 11.0.0 (Libelle a
// TypeChaineCourte60, 122 bytes); a stored length above the capacity is that
// row's short-string error, the row kept.
//
// The other lists:
//  - "PAYS" (TNetPays): Ident, Code, Nom, Nationalite; "KAL_PAYS" with CODE 3,
//    NOM 30, NATIONALITE 30, all not null; unique indexes
//    "IX_KAL_PAYS_NOM" and "IX_KAL_PAYS_NATIONALITE".
//  - "FIM" (TNetFormatImpression): Ident, NomDuFormat, GenreFormat (a
//    Cardinal holding the ordinal; reading keeps its low byte),
//    IdentFichierExterne (required both ways), DateModification;
//    "KAL_FORMATIMPRESSION", foreign key "FK_FORMATIMPRFICHIEREXTERNE",
//    unique index on (GENREFORMAT, NOMFORMAT).
//  - "MODIFICATIONTRADUCTION" (TNetModificationTraduction): Ident,
//    ValeurDefaut, ValeurModifiee; "KAL_MODIDFTRADUCTION" (so named).
//  - "MOTIFABSENCE" (TNetMotifAbsence): Ident, Couleur, Libelle,
//    EstParDefaut, EstJustifie, then the student's and guardian's letter
//    templates and the student's and guardian's SMS templates (optional
//    both ways; the row names the fields by name, its order differs). Four
//    foreign keys in the order SMS student, letter student, SMS guardian,
//    letter guardian. Below 10.0.1 one letter and one SMS template, which
//    become the student's; the guardian gets none.
//  - "MOTIFANNULATION" (TNetMotifAnnulation): Ident, Libelle, EstDefaut,
//    then the labels and codes for teachers, the public and rooms; SQL table
//    "KAL_MotifAnnulation" (mixed case). Below 12.0.0: Ident, Libelle,
//    EstDefaut; the labels read as "ANNULÉ" and the codes as "ANN.".
//
// Initial rows, through each table's service, failures ignored row by row:
// kinds of establishment ("Centre de formation", "Université", "Lycée") and
// the eleven absence reasons ("Motif non encore connu" the default) when
// the table is empty, each looked up by its text first. The cancellation
// reasons run in the manager's second step, for every table: of several
// default reasons the first stays, the others are cleared in the table; with
// none, the row "Annulation" is made the default, or created as such.
//
// Threads: the main thread.
#pragma once

#include "core/serialisation/ChainesCourtes.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_FormatImpression.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_ModificationTraduction.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_Situation.h"

namespace ks {

// A list of one text: Ident then the text, copied both ways (its column
// table: NetTableKS_ListesReference.cpp).
#define KS_NET_LISTE_UN_TEXTE(X, Champ)                    \
  struct TypeNet##X {                                      \
    uint32_t Ident = 0;                                    \
    QString Champ;                                         \
  };                                                       \
  KS_TYPE_RECORD(TypeNet##X, Ident, Champ)                 \
  class TNet##X : public TNetXiKSColonnes<TNet##X, Type##X, TypeNet##X> { \
    KS_NET_COLONNES(TNet##X, Type##X, TypeNet##X)          \
  };

KS_NET_LISTE_UN_TEXTE(ActiviteEntreprise, Nom)
KS_NET_LISTE_UN_TEXTE(Assurance, Nom)
KS_NET_LISTE_UN_TEXTE(FonctionDansEntreprise, Nom)
KS_NET_LISTE_UN_TEXTE(GenreEtablissement, Libelle)
KS_NET_LISTE_UN_TEXTE(LienParente, Libelle)
KS_NET_LISTE_UN_TEXTE(ModaliteAdmission, Libelle)
KS_NET_LISTE_UN_TEXTE(MotifCotisation, Nom)
KS_NET_LISTE_UN_TEXTE(Mutuelle, Nom)
KS_NET_LISTE_UN_TEXTE(Profession, Libelle)
KS_NET_LISTE_UN_TEXTE(Province, Nom)
KS_NET_LISTE_UN_TEXTE(Situation, Libelle)
KS_NET_LISTE_UN_TEXTE(URL, Nom)

// --- older layouts of the lists of one text ----------------------------------------------

struct TypeNetGenreEtablissementAvant11_0_0 {
  uint32_t Ident = 0;
  TypeChaineCourte25 Libelle;
};
KS_TYPE_RECORD_DECLAREE(TypeNetGenreEtablissementAvant11_0_0)

struct TypeNetModaliteAdmissionAvant11_0_0 {
  uint32_t Ident = 0;
  TypeChaineCourte60 Libelle;
};
KS_TYPE_RECORD_DECLAREE(TypeNetModaliteAdmissionAvant11_0_0)

// Differs in Libelle, a short string.
class TNetGenreEtablissementAvant11_0_0
    : public TNetXiKSAncien<TNetGenreEtablissementAvant11_0_0, TNetGenreEtablissement,
                            TypeNetGenreEtablissementAvant11_0_0> {
  KS_NET_ANCIEN(TNetGenreEtablissementAvant11_0_0, TNetGenreEtablissement, TypeNetGenreEtablissementAvant11_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("Libelle")}; }
  void ApresLectureArticle(const TypeNetGenreEtablissementAvant11_0_0& AAncien, const TypeNetGenreEtablissement&,
                    TypeGenreEtablissement& ARecord, Ptr<IResultat>& AErreur);
};

// Differs in Libelle, a short string.
class TNetModaliteAdmissionAvant11_0_0
    : public TNetXiKSAncien<TNetModaliteAdmissionAvant11_0_0, TNetModaliteAdmission,
                            TypeNetModaliteAdmissionAvant11_0_0> {
  KS_NET_ANCIEN(TNetModaliteAdmissionAvant11_0_0, TNetModaliteAdmission, TypeNetModaliteAdmissionAvant11_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("Libelle")}; }
  void ApresLectureArticle(const TypeNetModaliteAdmissionAvant11_0_0& AAncien, const TypeNetModaliteAdmission&,
                    TypeModaliteAdmission& ARecord, Ptr<IResultat>& AErreur);
};

// --- countries ------------------------------------------------------------------------------

struct TypeNetPays {
  uint32_t Ident = 0;
  QString Code;
  QString Nom;
  QString Nationalite;
};
KS_TYPE_RECORD_DECLAREE(TypeNetPays)

class TNetPays : public TNetXiKSColonnes<TNetPays, TypePays, TypeNetPays> {
  KS_NET_COLONNES(TNetPays, TypePays, TypeNetPays)
};

// --- print formats --------------------------------------------------------------------------

struct TypeNetFormatImpression {
  uint32_t Ident = 0;
  QString NomDuFormat;
  uint32_t GenreFormat = 0;
  uint32_t IdentFichierExterne = 0;
  TDateTime DateModification = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetFormatImpression)

class TNetFormatImpression : public TNetXiKSColonnes<TNetFormatImpression, TypeFormatImpression, TypeNetFormatImpression> {
  KS_NET_COLONNES(TNetFormatImpression, TypeFormatImpression, TypeNetFormatImpression)
};

// --- translation changes --------------------------------------------------------------------

struct TypeNetModificationTraduction {
  uint32_t Ident = 0;
  QString ValeurDefaut;
  QString ValeurModifiee;
};
KS_TYPE_RECORD_DECLAREE(TypeNetModificationTraduction)

class TNetModificationTraduction : public TNetXiKSColonnes<TNetModificationTraduction, TypeModificationTraduction, TypeNetModificationTraduction> {
  KS_NET_COLONNES(TNetModificationTraduction, TypeModificationTraduction, TypeNetModificationTraduction)
};

// --- absence reasons ------------------------------------------------------------------------

struct TypeNetMotifAbsence {
  uint32_t Ident = 0;
  TColor Couleur = 0;
  QString Libelle;
  Boolean EstParDefaut;
  Boolean EstJustifie;
  uint32_t IdentLettreTypeEleve = 0;
  uint32_t IdentLettreTypeResponsable = 0;
  uint32_t IdentSMSTypeEleve = 0;
  uint32_t IdentSMSTypeResponsable = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetMotifAbsence)

struct TypeNetMotifAbsenceAvant10_0_1 {
  uint32_t Ident = 0;
  TColor Couleur = 0;
  QString Libelle;
  Boolean EstParDefaut;
  Boolean EstJustifie;
  uint32_t IdentLettreType = 0;
  uint32_t IdentSMSType = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetMotifAbsenceAvant10_0_1)

class TNetMotifAbsence : public TNetXiKSColonnes<TNetMotifAbsence, TypeMotifAbsence, TypeNetMotifAbsence> {
  KS_NET_COLONNES(TNetMotifAbsence, TypeMotifAbsence, TypeNetMotifAbsence)
};

// On TNetXiKSType as the older record names it; read only all the same.
// Differs in its one letter and one SMS template, which become the
// student's; the guardian gets none.
class TNetMotifAbsenceAvant10_0_1
    : public TNetXiKSAncien<TNetMotifAbsenceAvant10_0_1, TNetMotifAbsence, TypeNetMotifAbsenceAvant10_0_1> {
  KS_NET_ANCIEN(TNetMotifAbsenceAvant10_0_1, TNetMotifAbsence, TypeNetMotifAbsenceAvant10_0_1)
  static QStringList ChampsDifferents() { return {QStringLiteral("IdentLettreType"), QStringLiteral("IdentSMSType")}; }
  static QStringList ChampsCompletes();
  void Completer(const TypeNetMotifAbsenceAvant10_0_1& AAncien, TypeNetMotifAbsence& ACourant, Ptr<IResultat>&);
};

// --- cancellation reasons -------------------------------------------------------------------

struct TypeNetMotifAnnulation {
  uint32_t Ident = 0;
  QString Libelle;
  Boolean EstDefaut;
  QString LibelleProf;
  QString LibellePublic;
  QString LibelleSalle;
  QString CodeProf;
  QString CodePublic;
  QString CodeSalle;
};
KS_TYPE_RECORD_DECLAREE(TypeNetMotifAnnulation)

struct TypeNetMotifAnnulationAvant12_0_0 {
  uint32_t Ident = 0;
  QString Libelle;
  Boolean EstDefaut;
};
KS_TYPE_RECORD_DECLAREE(TypeNetMotifAnnulationAvant12_0_0)

class TNetMotifAnnulation : public TNetXiKSColonnes<TNetMotifAnnulation, TypeMotifAnnulation, TypeNetMotifAnnulation> {
  KS_NET_COLONNES(TNetMotifAnnulation, TypeMotifAnnulation, TypeNetMotifAnnulation)
};

// Differs in the labels and codes it lacks: "ANNULÉ" and "ANN.".
class TNetMotifAnnulationAvant12_0_0
    : public TNetXiKSAncien<TNetMotifAnnulationAvant12_0_0, TNetMotifAnnulation, TypeNetMotifAnnulationAvant12_0_0> {
  KS_NET_ANCIEN(TNetMotifAnnulationAvant12_0_0, TNetMotifAnnulation, TypeNetMotifAnnulationAvant12_0_0)
  void ApresLectureArticle(const TypeNetMotifAnnulationAvant12_0_0&, const TypeNetMotifAnnulation&,
                    TypeMotifAnnulation& ARecord, Ptr<IResultat>&);
};

// --- initial rows ---------------------------------------------------------------------------

class TGestionnaireArticlesInitiauxGenreEtablissement : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxGenreEtablissement, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void ApresArticlesInitiaux(int32_t ANombreAvant) override;
};

class TGestionnaireArticlesInitiauxMotifAbsence : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxMotifAbsence, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void ApresArticlesInitiaux(int32_t ANombreAvant) override;
};

class TGestionnaireArticlesInitiauxMotifAnnulation : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxMotifAnnulation, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  // AFlag forbids adding rows: then only the surplus default reasons are left alone.
  void CreerArticlesInitiaux(bool AFlag) override;
};

}  // namespace ks
