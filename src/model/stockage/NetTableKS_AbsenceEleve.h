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

#include <stdexcept>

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
KS_TYPE_RECORD(TypeNetAbsenceEleve, Ident, SemaineDebut, PlaceDebut, SemaineFin, PlaceFin, IdentEleve, Reglee,
               IdentMotifAbsence, IdentLettreTypeEleve, IdentLettreTypeResponsable, IdentLettreTypeMaitreDeStage,
               IdentLettreTypeTuteur, IdentLettreTypeResponsableDeStage, IdentSMSTypeEleve, IdentSMSTypeResponsable,
               CompteurLettresEnvoyees, CompteurSMSEnvoyes, GenreModifiant, IdentModifiant)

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
KS_TYPE_RECORD(TypeNetAbsenceEleveAvant12_0_1, Ident, SemaineDebut, PlaceDebut, SemaineFin, PlaceFin, IdentEleve,
               Reglee, IdentMotifAbsence, IdentLettreTypeEleve, IdentLettreTypeResponsable,
               IdentLettreTypeMaitreDeStage, IdentLettreTypeTuteur, IdentLettreTypeResponsableDeStage,
               IdentSMSTypeEleve, IdentSMSTypeResponsable, CompteurLettresEnvoyees, CompteurSMSEnvoyes)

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
KS_TYPE_RECORD(TypeNetAbsenceEleveAvant12_0_0, Ident, SemaineDebut, PlaceDebut, SemaineFin, PlaceFin, IdentEleve,
               Reglee, IdentMotifAbsence, IdentLettreTypeEleve, IdentLettreTypeResponsable, IdentSMSTypeEleve,
               IdentSMSTypeResponsable, CompteurLettresEnvoyees, CompteurSMSEnvoyes)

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
KS_TYPE_RECORD(TypeNetAbsenceEleveAvant10_0_0, Ident, SemaineDebut, PlaceDebut, SemaineFin, PlaceFin, IdentEleve,
               Reglee, IdentLettreTypeEleve, IdentLettreTypeResponsable, IdentSMSTypeEleve, IdentSMSTypeResponsable,
               CompteurLettresEnvoyees, CompteurSMSEnvoyes)

// How an older absence is read: the reason chosen from the settled flag
// (below 10.0.0), the author of the last change set to the supervisor's
// copy (below 12.0.1).
enum class TypeLectureAbsence : uint8_t { laCourante, laSansModifiant, laSansMotif };

// An absence's reading whatever its layout (an older record is first copied
// into the current one, field by field by name): references, the older
// rules, then the places under a grid conversion (an absence that no longer
// fits is abandoned, "Absence hors grille").
void LireAbsenceEleveKS(TNetXiKS& ADescripteur, const TypeNetAbsenceEleve& AEnregistrement, TypeLectureAbsence ALecture,
                        TypeAbsenceEleve& ARecord, Ptr<IResultat>& AErreur);

using TNetXiKSTypeAbsenceEleve = TNetXiKSType<TypeAbsenceEleve, TypeNetAbsenceEleve>;

class TNetAbsenceEleve : public TNetXiKSTypeAbsenceEleve, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetAbsenceEleve, TNetXiKSTypeAbsenceEleve)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeAbsenceEleve::TNetXiKSTypeAbsenceEleve;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetAbsenceEleve& AEnregistrement, TypeAbsenceEleve& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeAbsenceEleve& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetAbsenceEleve& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

// An older layout: read only; before its rows, the reasons' initial rows
// are created (adding allowed).
template <class T>
using TNetXiKSTypeAncienAbsenceEleve = TNetXiKSTypeAncien<TypeAbsenceEleve, T>;

template <class T>
class TNetAbsenceEleveAncien_Base : public TNetXiKSTypeAncienAbsenceEleve<T> {
  KS_CLASSE(TNetAbsenceEleveAncien_Base, TNetXiKSTypeAncienAbsenceEleve<T>)
 public:
  using TNetXiKSTypeAncienAbsenceEleve<T>::TNetXiKSTypeAncienAbsenceEleve;
  void AvantLecture(Ptr<IResultat>& AErreur) override;
};

// The reasons' initial rows created, adding allowed.
void CreerMotifsAbsenceInitiauxKS(TBaseXi* ABase);

template <class T>
void TNetAbsenceEleveAncien_Base<T>::AvantLecture(Ptr<IResultat>& AErreur) {
  TNetXiKSTypeAncienAbsenceEleve<T>::AvantLecture(AErreur);
  CreerMotifsAbsenceInitiauxKS(this->BaseXi());
}

class TNetAbsenceEleveAvant12_0_1 : public TNetAbsenceEleveAncien_Base<TypeNetAbsenceEleveAvant12_0_1> {
  KS_CLASSE(TNetAbsenceEleveAvant12_0_1, TNetAbsenceEleveAncien_Base<TypeNetAbsenceEleveAvant12_0_1>)
 public:
  using TNetAbsenceEleveAncien_Base<TypeNetAbsenceEleveAvant12_0_1>::TNetAbsenceEleveAncien_Base;
  void ConvertirLecture(const TypeNetAbsenceEleveAvant12_0_1& AEnregistrement, TypeAbsenceEleve& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TNetAbsenceEleveAvant12_0_0 : public TNetAbsenceEleveAncien_Base<TypeNetAbsenceEleveAvant12_0_0> {
  KS_CLASSE(TNetAbsenceEleveAvant12_0_0, TNetAbsenceEleveAncien_Base<TypeNetAbsenceEleveAvant12_0_0>)
 public:
  using TNetAbsenceEleveAncien_Base<TypeNetAbsenceEleveAvant12_0_0>::TNetAbsenceEleveAncien_Base;
  void ConvertirLecture(const TypeNetAbsenceEleveAvant12_0_0& AEnregistrement, TypeAbsenceEleve& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TNetAbsenceEleveAvant10_0_0 : public TNetAbsenceEleveAncien_Base<TypeNetAbsenceEleveAvant10_0_0> {
  KS_CLASSE(TNetAbsenceEleveAvant10_0_0, TNetAbsenceEleveAncien_Base<TypeNetAbsenceEleveAvant10_0_0>)
 public:
  using TNetAbsenceEleveAncien_Base<TypeNetAbsenceEleveAvant10_0_0>::TNetAbsenceEleveAncien_Base;
  void ConvertirLecture(const TypeNetAbsenceEleveAvant10_0_0& AEnregistrement, TypeAbsenceEleve& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

// --- roll calls ----------------------------------------------------------------------------

struct TypeNetAppel {
  uint32_t Ident = 0;
  uint32_t IdentCours = 0;
  uint32_t Semaine = 0;
};
KS_TYPE_RECORD(TypeNetAppel, Ident, IdentCours, Semaine)

using TNetXiKSTypeAppel = TNetXiKSType<TypeAppel, TypeNetAppel>;

class TNetAppel : public TNetXiKSTypeAppel, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetAppel, TNetXiKSTypeAppel)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeAppel::TNetXiKSTypeAppel;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetAppel& AEnregistrement, TypeAppel& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeAppel& ARecord, uint32_t ANumero, bool AMode, TypeNetAppel& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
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
KS_TYPE_RECORD(TypeNetOral, Ident, IdentCours, IdentLettreType, DureeOralParEleve, Repartition, EstPublie)

using TNetXiKSTypeOral = TNetXiKSType<TypeOral, TypeNetOral>;

class TNetOral : public TNetXiKSTypeOral {
  KS_CLASSE(TNetOral, TNetXiKSTypeOral)
 public:
  using TNetXiKSTypeOral::TNetXiKSTypeOral;
  void ConvertirLecture(const TypeNetOral& AEnregistrement, TypeOral& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeOral& ARecord, uint32_t ANumero, bool AMode, TypeNetOral& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

struct TypeNetRelationOralEleve {
  uint32_t Ident = 0;
  uint32_t IdentOral = 0;
  uint32_t IdentEleve = 0;
  int32_t NumeroOrdreOral = 0;
};
KS_TYPE_RECORD(TypeNetRelationOralEleve, Ident, IdentOral, IdentEleve, NumeroOrdreOral)

using TNetXiKSTypeRelationOralEleve = TNetXiKSType<TypeRelationOralEleve, TypeNetRelationOralEleve>;

class TNetRelationOralEleve : public TNetXiKSTypeRelationOralEleve {
  KS_CLASSE(TNetRelationOralEleve, TNetXiKSTypeRelationOralEleve)
 public:
  using TNetXiKSTypeRelationOralEleve::TNetXiKSTypeRelationOralEleve;
  void ConvertirLecture(const TypeNetRelationOralEleve& AEnregistrement, TypeRelationOralEleve& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationOralEleve& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationOralEleve& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

// --- instanciators -------------------------------------------------------------------------

class TInstanciateursAbsenceEleve {
 public:
  TInstanciateursAbsenceEleve() = delete;
  static TNetXi* AbsenceEleve(TNetBase* ANetBase);
  static TNetXi* Appel(TNetBase* ANetBase);
  static TNetXi* Oral(TNetBase* ANetBase);
  static TNetXi* RelationOralEleve(TNetBase* ANetBase);
};

}  // namespace ks
