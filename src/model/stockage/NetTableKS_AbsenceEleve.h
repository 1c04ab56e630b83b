// The stored absences, roll calls and orals:
//
//  - ".ABE": the absences of students, read in four layouts chosen by the
//    data version of the file (below 10.0.0 TypeNetAbsenceEleveAvant10_0_0,
//    its places as Cardinals and no reason; below 12.0.0 ...Avant12_0_0, no
//    internship letter model; below 12.0.1 ...Avant12_0_1, no author of the
//    last change; else TypeNetAbsenceEleve, the one written). The row keeps
//    the tutor's letter model before the company tutor's, the stored record
//    the reverse: the fields are paired by their names, never by position.
//    An absence below 10.0.0 takes the reason labelled "Justifié" when
//    settled, "Injustifié" otherwise, else the table's default reason, else
//    none; one below 12.0.1 was last changed by the user copy of the users
//    base's supervisor (0 when there is none). The older readers first have
//    the reasons' initial rows created, so that these labels exist. Under a
//    grid conversion the first and last places are converted together; an
//    absence the new grid cannot hold is dropped ("Absence hors grille");
//  - "APPEL": the roll calls, one per course and week;
//  - "ORAL", "RELATIONORALELEVE" (files from 12.0.0): the orals of courses
//    and their students with their rank of passage; no SQL export.
//
// References, reading / writing (ReferencesStockees.h): the student of an
// absence or of an oral and the course of a roll call are required both
// ways; every other reference is optional both ways.
//
// SQL: "KAL_ABSENCEETUDIANT" (the reason's column before the settled flag),
// "KAL_APPEL".
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Oral.h"

namespace ks {

// --- absences ------------------------------------------------------------------------------

// The current layout (files of 12.0.1 and later).
struct TypeNetAbsenceEleve {
  uint32_t Ident = 0;
  uint32_t SemaineDebut = 0;
  int32_t PlaceDebut = 0;
  uint32_t SemaineFin = 0;
  int32_t PlaceFin = 0;
  uint32_t IdentEleve = 0;
  Boolean Reglee;
  uint32_t IdentMotifAbsence = 0;
  uint32_t IdentLettreTypeEleve = 0;
  uint32_t IdentLettreTypeResponsable = 0;
  uint32_t IdentLettreTypeMaitreDeStage = 0;
  uint32_t IdentLettreTypeTuteur = 0;
  uint32_t IdentLettreTypeResponsableDeStage = 0;
  uint32_t IdentSMSTypeEleve = 0;
  uint32_t IdentSMSTypeResponsable = 0;
  int32_t CompteurLettresEnvoyees = 0;
  int32_t CompteurSMSEnvoyes = 0;
  TypeGenreModifiant GenreModifiant = TypeGenreModifiant::dmUtilisateur;
  uint32_t IdentModifiant = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAbsenceEleve)

// Files of 12.0.0: no author of the last change.
struct TypeNetAbsenceEleveAvant12_0_1 {
  uint32_t Ident = 0;
  uint32_t SemaineDebut = 0;
  int32_t PlaceDebut = 0;
  uint32_t SemaineFin = 0;
  int32_t PlaceFin = 0;
  uint32_t IdentEleve = 0;
  Boolean Reglee;
  uint32_t IdentMotifAbsence = 0;
  uint32_t IdentLettreTypeEleve = 0;
  uint32_t IdentLettreTypeResponsable = 0;
  uint32_t IdentLettreTypeMaitreDeStage = 0;
  uint32_t IdentLettreTypeTuteur = 0;
  uint32_t IdentLettreTypeResponsableDeStage = 0;
  uint32_t IdentSMSTypeEleve = 0;
  uint32_t IdentSMSTypeResponsable = 0;
  int32_t CompteurLettresEnvoyees = 0;
  int32_t CompteurSMSEnvoyes = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAbsenceEleveAvant12_0_1)

// Files of 10.x and 11.x: no internship letter model.
struct TypeNetAbsenceEleveAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t SemaineDebut = 0;
  int32_t PlaceDebut = 0;
  uint32_t SemaineFin = 0;
  int32_t PlaceFin = 0;
  uint32_t IdentEleve = 0;
  Boolean Reglee;
  uint32_t IdentMotifAbsence = 0;
  uint32_t IdentLettreTypeEleve = 0;
  uint32_t IdentLettreTypeResponsable = 0;
  uint32_t IdentSMSTypeEleve = 0;
  uint32_t IdentSMSTypeResponsable = 0;
  int32_t CompteurLettresEnvoyees = 0;
  int32_t CompteurSMSEnvoyes = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAbsenceEleveAvant12_0_0)

// Files below 10.0.0: the places as Cardinals, no reason.
struct TypeNetAbsenceEleveAvant10_0_0 {
  uint32_t Ident = 0;
  uint32_t SemaineDebut = 0;
  uint32_t PlaceDebut = 0;
  uint32_t SemaineFin = 0;
  uint32_t PlaceFin = 0;
  uint32_t IdentEleve = 0;
  Boolean Reglee;
  uint32_t IdentLettreTypeEleve = 0;
  uint32_t IdentLettreTypeResponsable = 0;
  uint32_t IdentSMSTypeEleve = 0;
  uint32_t IdentSMSTypeResponsable = 0;
  int32_t CompteurLettresEnvoyees = 0;
  int32_t CompteurSMSEnvoyes = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAbsenceEleveAvant10_0_0)

class TNetAbsenceEleve : public TNetXiKSColonnes<TNetAbsenceEleve, TypeAbsenceEleve, TypeNetAbsenceEleve> {
  KS_NET_COLONNES(TNetAbsenceEleve, TypeAbsenceEleve, TypeNetAbsenceEleve)
  // The places under a grid conversion (an absence that no longer fits is abandoned).
  void ApresLectureArticle(const TypeNetAbsenceEleve& AEnregistrement, TypeAbsenceEleve& ARecord,
                           Ptr<IResultat>& AErreur);
};

// The reasons' initial rows created, adding allowed.
void CreerMotifsAbsenceInitiauxKS(TBaseXi* ABase);

// An older layout: read only, by name; before its rows, the reasons'
// initial rows are created (adding allowed); after them, the author of the
// last change is the supervisor's copy and the places are converted as the
// current layout's.
class TNetAbsenceEleveAvant12_0_1
    : public TNetXiKSAncien<TNetAbsenceEleveAvant12_0_1, TNetAbsenceEleve, TypeNetAbsenceEleveAvant12_0_1> {
  KS_NET_ANCIEN(TNetAbsenceEleveAvant12_0_1, TNetAbsenceEleve, TypeNetAbsenceEleveAvant12_0_1)
  void AvantLecture(Ptr<IResultat>& AErreur) override;
  void ApresLectureArticle(const TypeNetAbsenceEleveAvant12_0_1& AAncien, const TypeNetAbsenceEleve& ACourant,
                           TypeAbsenceEleve& ARecord, Ptr<IResultat>& AErreur);
};

class TNetAbsenceEleveAvant12_0_0
    : public TNetXiKSAncien<TNetAbsenceEleveAvant12_0_0, TNetAbsenceEleve, TypeNetAbsenceEleveAvant12_0_0> {
  KS_NET_ANCIEN(TNetAbsenceEleveAvant12_0_0, TNetAbsenceEleve, TypeNetAbsenceEleveAvant12_0_0)
  void AvantLecture(Ptr<IResultat>& AErreur) override;
  void ApresLectureArticle(const TypeNetAbsenceEleveAvant12_0_0& AAncien, const TypeNetAbsenceEleve& ACourant,
                           TypeAbsenceEleve& ARecord, Ptr<IResultat>& AErreur);
};

// Also: the places were Cardinals, and the reason comes from the settled flag.
class TNetAbsenceEleveAvant10_0_0
    : public TNetXiKSAncien<TNetAbsenceEleveAvant10_0_0, TNetAbsenceEleve, TypeNetAbsenceEleveAvant10_0_0> {
  KS_NET_ANCIEN(TNetAbsenceEleveAvant10_0_0, TNetAbsenceEleve, TypeNetAbsenceEleveAvant10_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("PlaceDebut"), QStringLiteral("PlaceFin")}; }
  static QStringList ChampsCompletes() { return ChampsDifferents(); }
  void AvantLecture(Ptr<IResultat>& AErreur) override;
  void Completer(const TypeNetAbsenceEleveAvant10_0_0& AAncien, TypeNetAbsenceEleve& ACourant, Ptr<IResultat>& AErreur);
  void ApresLectureArticle(const TypeNetAbsenceEleveAvant10_0_0& AAncien, const TypeNetAbsenceEleve& ACourant,
                           TypeAbsenceEleve& ARecord, Ptr<IResultat>& AErreur);
};

// --- roll calls ----------------------------------------------------------------------------

struct TypeNetAppel {
  uint32_t Ident = 0;
  uint32_t IdentCours = 0;
  uint32_t Semaine = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAppel)

class TNetAppel : public TNetXiKSColonnes<TNetAppel, TypeAppel, TypeNetAppel> {
  KS_NET_COLONNES(TNetAppel, TypeAppel, TypeNetAppel)
};

// --- orals ---------------------------------------------------------------------------------

struct TypeNetOral {
  uint32_t Ident = 0;
  uint32_t IdentCours = 0;
  uint32_t IdentLettreType = 0;
  int32_t DureeOralParEleve = 0;
  TypeRepartitionOral Repartition = TypeRepartitionOral::ro_alphabetique;
  Boolean EstPublie;
};
KS_TYPE_RECORD_DECLAREE(TypeNetOral)

class TNetOral : public TNetXiKSColonnes<TNetOral, TypeOral, TypeNetOral> {
  KS_NET_COLONNES(TNetOral, TypeOral, TypeNetOral)
};

struct TypeNetRelationOralEleve {
  uint32_t Ident = 0;
  uint32_t IdentOral = 0;
  uint32_t IdentEleve = 0;
  int32_t NumeroOrdreOral = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationOralEleve)

class TNetRelationOralEleve : public TNetXiKSColonnes<TNetRelationOralEleve, TypeRelationOralEleve, TypeNetRelationOralEleve> {
  KS_NET_COLONNES(TNetRelationOralEleve, TypeRelationOralEleve, TypeNetRelationOralEleve)
};

}  // namespace ks
