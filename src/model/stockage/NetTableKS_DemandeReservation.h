// The stored room-booking requests and the tables that hang on them:
//
//  - "DEMRESERVATION": the requests, read in four layouts chosen by the
//    data version of the file (below 10.0.0 TypeNetDemandeReservationAvant10_0_0,
//    below 11.0.0 ...Avant11_0_0, below 12.0.0 ...Avant12_0_0, else
//    TypeNetDemandeReservation, the one written). The four kinds (requester,
//    state when asked, state, processor's kind) are stored as 32-bit
//    unsigned values; reading takes the ordinal from the low byte.
//    Layouts below 12.0.0 carry no processor's kind: a cancelled request was
//    processed by its requester (by its kind, required), any other by the
//    user copy its record names (lenient). Layouts below 11.0.0 name a
//    calendar and the rank of a period in it (from 0): the request gets the
//    period of that calendar whose order is the rank + 1 (the last one of
//    increasing article number when several), none when there is none; and
//    they name the request's course history, which the older history layout
//    does not link back;
//  - "DEMRESHISTORIQUECOURS": the course asked for (below 11.0.0 without its
//    request). Under a grid conversion its duration is rescaled (new places
//    an hour times the duration, divided by the old) and its place converted,
//    -1 kept, -1 when it no longer fits;
//  - "DEMRESERVATIONDESTINATAIRE": the addressees (a user or a user group,
//    TypeNetAdministre); after a file below 10.0.1 is read, an addressee user
//    whose group is an addressee of the same request is removed
//    ("ConvDroitAccesDemandeReservationAvant10_0_1");
//  - "RELATIONDEMANDERESERVATIONHISTORIQUECOURSRESSOURCE": the resources of
//    a course history, with their weeks;
//  - "RELATIONDEMANDERESERVATIONRELATIONCOURS": the course participations a
//    request produced;
//  - "DEMRESERVATIONRESSOURCE": the rooms first proposed, with their state
//    (a week set is stored that the row does not carry: ignored on reading,
//    written empty);
//  - "DEMRESERVATIONFAMILLE": the sub-families asked for.
//
// The link from an older course history to its request: each request read
// from a file below 11.0.0 hands the history's Ident to its post-read action
// (TActionPostLectureMAJHistoriqueCours); the action links the history at
// once when that row is already read, else leaves the pair to the converter
// "LienHistoriqueCoursDemandeReservationAvant11_0_0", which links it once the
// whole file is read. The requests are registered before the histories, so
// that without the converter every link of such a file would be lost.
//
// References, reading / writing (ReferencesStockees.h):
//   requester (by its kind)                  required / required
//   site, period, course, processor (kind)   optional / optional
//   transferring user copy                   lenient / optional
//   history: request, typology, subject      optional / optional
//   both ends of every relation row          required / required
//
// SQL: "KAL_DEMANDERESERVATION", "KAL_DEMANDERESERVATIONHISCOURS",
// "KAL_REL_DEMANDERESDESTIN", "KAL_REL_DEMANDERESHISTCOURSRES",
// "KAL_REL_DEMRESERVRELCOURS", "KAL_REL_DEMANDERESSALLEINITIAL",
// "KAL_REL_DEMANDERESSOUSFAMILLE"; the kinds as their value names.
//
// Threads: the main thread.
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include "database/donnees/NetDonnee.h"
#include "model/stockage/EnregistrementsPartages.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_DemandeReservation.h"

namespace ks {

// --- requests ------------------------------------------------------------------------------

// The current layout (files of 12.0.0 and later).
struct TypeNetDemandeReservation {
  uint32_t Ident = 0;
  uint32_t GenreDemandeur = 0;  // ordinal of TypeDemandeurDemandeReservation
  uint32_t IdentNumeroDemandeur = 0;
  TypeDomaine DomaineDemande;
  uint32_t Effectif = 0;
  uint32_t IdentSite = 0;
  uint32_t IdentPeriodeCalendrier = 0;
  uint32_t EtatLorsDemande = 0;  // ordinal of TypeEtatLorsDemande
  TDateTime DateDemande = 0;
  uint32_t EtatDemande = 0;  // ordinal of TypeEtatDemandeReservation
  TDateTime DateReponse = 0;
  uint32_t GenreTraiterPar = 0;  // ordinal of TypeDemandeurDemandeReservation
  uint32_t IdentTraiteePar = 0;
  uint32_t IdentCours = 0;
  QString CommentaireDemandeur;
  QString MotifTransfert;
  uint32_t IdentTransfererPar = 0;
};
KS_TYPE_RECORD(TypeNetDemandeReservation, Ident, GenreDemandeur, IdentNumeroDemandeur, DomaineDemande, Effectif,
               IdentSite, IdentPeriodeCalendrier, EtatLorsDemande, DateDemande, EtatDemande, DateReponse,
               GenreTraiterPar, IdentTraiteePar, IdentCours, CommentaireDemandeur, MotifTransfert, IdentTransfererPar)

// Files of 11.x: no processor's kind.
struct TypeNetDemandeReservationAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t GenreDemandeur = 0;
  uint32_t IdentNumeroDemandeur = 0;
  TypeDomaine DomaineDemande;
  uint32_t Effectif = 0;
  uint32_t IdentSite = 0;
  uint32_t IdentPeriodeCalendrier = 0;
  uint32_t EtatLorsDemande = 0;
  TDateTime DateDemande = 0;
  uint32_t EtatDemande = 0;
  TDateTime DateReponse = 0;
  uint32_t IdentTraiteePar = 0;
  uint32_t IdentCours = 0;
  QString CommentaireDemandeur;
  QString MotifTransfert;
  uint32_t IdentTransfererPar = 0;
};
KS_TYPE_RECORD(TypeNetDemandeReservationAvant12_0_0, Ident, GenreDemandeur, IdentNumeroDemandeur, DomaineDemande,
               Effectif, IdentSite, IdentPeriodeCalendrier, EtatLorsDemande, DateDemande, EtatDemande, DateReponse,
               IdentTraiteePar, IdentCours, CommentaireDemandeur, MotifTransfert, IdentTransfererPar)

// Files of 10.x: a calendar and a period's rank, the course history's Ident.
struct TypeNetDemandeReservationAvant11_0_0 {
  uint32_t Ident = 0;
  uint32_t GenreDemandeur = 0;
  uint32_t IdentNumeroDemandeur = 0;
  TypeDomaine DomaineDemande;
  uint32_t Effectif = 0;
  uint32_t IdentSite = 0;
  uint32_t IdentCalendrier = 0;
  uint32_t PeriodeCalendrier = 0;  // the period's rank in its calendar, from 0
  uint32_t EtatLorsDemande = 0;
  TDateTime DateDemande = 0;
  uint32_t EtatDemande = 0;
  TDateTime DateReponse = 0;
  uint32_t IdentTraiteePar = 0;
  uint32_t IdentCours = 0;
  QString CommentaireDemandeur;
  QString MotifTransfert;
  uint32_t IdentTransfererPar = 0;
  uint32_t IdentHistoriqueCours = 0;
};
KS_TYPE_RECORD(TypeNetDemandeReservationAvant11_0_0, Ident, GenreDemandeur, IdentNumeroDemandeur, DomaineDemande,
               Effectif, IdentSite, IdentCalendrier, PeriodeCalendrier, EtatLorsDemande, DateDemande, EtatDemande,
               DateReponse, IdentTraiteePar, IdentCours, CommentaireDemandeur, MotifTransfert, IdentTransfererPar,
               IdentHistoriqueCours)

// Files below 10.0.0: the course asked for is in the request itself (its
// duration, typology, subject and participation are not taken).
struct TypeNetDemandeReservationAvant10_0_0 {
  uint32_t Ident = 0;
  uint32_t DureeDemande = 0;
  uint32_t GenreDemandeur = 0;
  uint32_t IdentNumeroDemandeur = 0;
  TypeDomaine DomaineDemande;
  uint32_t IdentTypologie = 0;
  uint32_t IdentMatiere = 0;
  uint32_t Effectif = 0;
  uint32_t IdentSite = 0;
  uint32_t IdentCalendrier = 0;
  uint32_t PeriodeCalendrier = 0;
  uint32_t EtatLorsDemande = 0;
  TDateTime DateDemande = 0;
  uint32_t EtatDemande = 0;
  TDateTime DateReponse = 0;
  uint32_t IdentTraiteePar = 0;
  uint32_t IdentCours = 0;
  uint32_t IdentRelationCours = 0;
  QString CommentaireDemandeur;
  QString MotifTransfert;
  uint32_t IdentTransfererPar = 0;
  uint32_t IdentHistoriqueCours = 0;
};
KS_TYPE_RECORD(TypeNetDemandeReservationAvant10_0_0, Ident, DureeDemande, GenreDemandeur, IdentNumeroDemandeur,
               DomaineDemande, IdentTypologie, IdentMatiere, Effectif, IdentSite, IdentCalendrier, PeriodeCalendrier,
               EtatLorsDemande, DateDemande, EtatDemande, DateReponse, IdentTraiteePar, IdentCours,
               IdentRelationCours, CommentaireDemandeur, MotifTransfert, IdentTransfererPar, IdentHistoriqueCours)

// "LienHistoriqueCoursDemandeReservationAvant11_0_0": the course histories
// (by Ident) a request of a file below 11.0.0 named before the history row
// was read, with the request's Ident; once the whole file is read, each
// history found gets its request (a history or a request not kept: nothing).
class TLienHistoriqueCoursDemandeReservation : public TObjetInterfacable, public virtual IConvertisseurPostLecture {
  KS_CLASSE(TLienHistoriqueCoursDemandeReservation, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostLecture)
 public:
  explicit TLienHistoriqueCoursDemandeReservation(TBaseXiKS* ABase) : TObjetInterfacable(false), FBase(ABase) {}
  static QString Nom() { return QStringLiteral("LienHistoriqueCoursDemandeReservationAvant11_0_0"); }
  void Attendre(uint32_t AIdentHistorique, uint32_t AIdentDemande) {
    FEnAttente.emplace_back(AIdentHistorique, AIdentDemande);
  }
  void TraiterPostLecture(Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
  std::vector<std::pair<uint32_t, uint32_t>> FEnAttente;  // (history, request) Idents
};

// The request's post-read action below 11.0.0: the course history named by
// the request row just read gets the request's article number.
class TActionPostLectureMAJHistoriqueCours : public TActionPostLectureArticleKS {
  KS_CLASSE(TActionPostLectureMAJHistoriqueCours, TActionPostLectureArticleKS)
 public:
  using TActionPostLectureArticleKS::TActionPostLectureArticleKS;
  // Clears the history's Ident (before each row).
  void Init() override;
  // Keeps the history's Ident and activates the action.
  void SetInfos(uint32_t AIdentHistoriqueCours);
  // Nothing for 0; the history row found by its Ident (lenient) is linked at
  // once; one not read yet is left to the converter (when the base has one).
  void Executer(uint32_t ANumero, Ptr<IResultat>& AErreur) override;
  uint32_t IdentHistoriqueCours() const { return FIdentHistoriqueCours; }
  // The converter that links what is read later (nil: none, not owned).
  void SetLiens(TLienHistoriqueCoursDemandeReservation* ALiens) { FLiens = ALiens; }

 private:
  uint32_t FIdentHistoriqueCours = 0;
  TLienHistoriqueCoursDemandeReservation* FLiens = nullptr;
};

// What a request's reading needs whatever its layout: the current record
// (an older one copied into it), and for an older layout its processor's
// rule, its calendar and period rank (below 11.0.0).
struct TLectureDemandeReservation {
  bool SansGenreTraiterPar = false;  // below 12.0.0
  bool AvecCalendrier = false;       // below 11.0.0
  uint32_t IdentCalendrier = 0;
  uint32_t PeriodeCalendrier = 0;
};
void LireDemandeReservationKS(TNetXiKS& ADescripteur, const TypeNetDemandeReservation& AEnregistrement,
                              const TLectureDemandeReservation& AAncienne, TypeDemandeReservation& ARecord,
                              Ptr<IResultat>& AErreur);

template <class T>
using TNetXiKSTypeDemandeReservation = TNetXiKSType<TypeDemandeReservation, T>;

// What the four request readers share: the post-read action (below 11.0.0).
template <class T>
class TNetDemandeReservation_Base : public TNetXiKSTypeDemandeReservation<T> {
  KS_CLASSE(TNetDemandeReservation_Base, TNetXiKSTypeDemandeReservation<T>)
 public:
  using TNetXiKSTypeDemandeReservation<T>::TNetXiKSTypeDemandeReservation;
  TActionPostLectureMAJHistoriqueCours* ActionHistorique = nullptr;  // owned by the descriptor's actions
};

class TNetDemandeReservation : public TNetDemandeReservation_Base<TypeNetDemandeReservation>,
                               public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetDemandeReservation, TNetDemandeReservation_Base<TypeNetDemandeReservation>)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetDemandeReservation_Base<TypeNetDemandeReservation>::TNetDemandeReservation_Base;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetDemandeReservation& AEnregistrement, TypeDemandeReservation& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeDemandeReservation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetDemandeReservation& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

// An older layout: read only.
template <class T>
class TNetDemandeReservationAncien_Base : public TNetDemandeReservation_Base<T> {
  KS_CLASSE(TNetDemandeReservationAncien_Base, TNetDemandeReservation_Base<T>)
 public:
  using TNetDemandeReservation_Base<T>::TNetDemandeReservation_Base;
  bool LectureSeule() const override { return true; }
  void ConvertirEcriture(const TypeDemandeReservation&, uint32_t, bool, T&, Ptr<IResultat>&) override {
    throw std::logic_error("an older stored layout is read only");
  }
  void ConvertirEnEnregistrement(const void*, void*, Ptr<IResultat>&, uint32_t, bool) override {
    throw std::logic_error("an older stored layout is read only");
  }
};

class TNetDemandeReservationAvant12_0_0 : public TNetDemandeReservationAncien_Base<TypeNetDemandeReservationAvant12_0_0> {
  KS_CLASSE(TNetDemandeReservationAvant12_0_0, TNetDemandeReservationAncien_Base<TypeNetDemandeReservationAvant12_0_0>)
 public:
  using TNetDemandeReservationAncien_Base<TypeNetDemandeReservationAvant12_0_0>::TNetDemandeReservationAncien_Base;
  void ConvertirLecture(const TypeNetDemandeReservationAvant12_0_0& AEnregistrement, TypeDemandeReservation& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TNetDemandeReservationAvant11_0_0 : public TNetDemandeReservationAncien_Base<TypeNetDemandeReservationAvant11_0_0> {
  KS_CLASSE(TNetDemandeReservationAvant11_0_0, TNetDemandeReservationAncien_Base<TypeNetDemandeReservationAvant11_0_0>)
 public:
  using TNetDemandeReservationAncien_Base<TypeNetDemandeReservationAvant11_0_0>::TNetDemandeReservationAncien_Base;
  void ConvertirLecture(const TypeNetDemandeReservationAvant11_0_0& AEnregistrement, TypeDemandeReservation& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TNetDemandeReservationAvant10_0_0 : public TNetDemandeReservationAncien_Base<TypeNetDemandeReservationAvant10_0_0> {
  KS_CLASSE(TNetDemandeReservationAvant10_0_0, TNetDemandeReservationAncien_Base<TypeNetDemandeReservationAvant10_0_0>)
 public:
  using TNetDemandeReservationAncien_Base<TypeNetDemandeReservationAvant10_0_0>::TNetDemandeReservationAncien_Base;
  void ConvertirLecture(const TypeNetDemandeReservationAvant10_0_0& AEnregistrement, TypeDemandeReservation& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

// --- course histories ----------------------------------------------------------------------

struct TypeNetDemandeReservationHistoriqueCours {
  uint32_t Ident = 0;
  uint32_t IdentNumeroDemande = 0;
  int32_t DureeDemande = 0;
  uint32_t IdentTypologie = 0;
  uint32_t IdentMatiere = 0;
  int32_t Place = 0;
};
KS_TYPE_RECORD(TypeNetDemandeReservationHistoriqueCours, Ident, IdentNumeroDemande, DureeDemande, IdentTypologie,
               IdentMatiere, Place)

struct TypeNetDemandeReservationHistoriqueCoursAvant11_0_0 {
  uint32_t Ident = 0;
  int32_t DureeDemande = 0;
  uint32_t IdentTypologie = 0;
  uint32_t IdentMatiere = 0;
  int32_t Place = 0;
};
KS_TYPE_RECORD(TypeNetDemandeReservationHistoriqueCoursAvant11_0_0, Ident, DureeDemande, IdentTypologie, IdentMatiere,
               Place)

// The re-placing of a course history under a grid conversion (nothing
// without one on the base).
void ReplacerHistoriqueCoursKS(TBaseXiKS* ABase, TypeDemandeReservationHistoriqueCours& ARecord);

using TNetXiKSTypeDemandeReservationHistoriqueCours =
    TNetXiKSType<TypeDemandeReservationHistoriqueCours, TypeNetDemandeReservationHistoriqueCours>;
using TNetXiKSTypeAncienDemandeReservationHistoriqueCours =
    TNetXiKSTypeAncien<TypeDemandeReservationHistoriqueCours, TypeNetDemandeReservationHistoriqueCoursAvant11_0_0>;

class TNetDemandeReservationHistoriqueCours : public TNetXiKSTypeDemandeReservationHistoriqueCours,
                                              public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetDemandeReservationHistoriqueCours, TNetXiKSTypeDemandeReservationHistoriqueCours)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeDemandeReservationHistoriqueCours::TNetXiKSTypeDemandeReservationHistoriqueCours;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetDemandeReservationHistoriqueCours& AEnregistrement,
                        TypeDemandeReservationHistoriqueCours& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeDemandeReservationHistoriqueCours& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetDemandeReservationHistoriqueCours& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetDemandeReservationHistoriqueCoursAvant11_0_0 : public TNetXiKSTypeAncienDemandeReservationHistoriqueCours {
  KS_CLASSE(TNetDemandeReservationHistoriqueCoursAvant11_0_0, TNetXiKSTypeAncienDemandeReservationHistoriqueCours)
 public:
  using TNetXiKSTypeAncienDemandeReservationHistoriqueCours::TNetXiKSTypeAncienDemandeReservationHistoriqueCours;
  // No request: the request's post-read action (or the converter) links it.
  void ConvertirLecture(const TypeNetDemandeReservationHistoriqueCoursAvant11_0_0& AEnregistrement,
                        TypeDemandeReservationHistoriqueCours& ARecord, Ptr<IResultat>& AErreur) override;
};

// --- addressees ----------------------------------------------------------------------------

struct TypeNetRelationDemandeReservationDestinataire {
  uint32_t Ident = 0;
  uint32_t IdentDemandeReservation = 0;
  TypeNetAdministre NetDestinataire;
};
KS_TYPE_RECORD(TypeNetRelationDemandeReservationDestinataire, Ident, IdentDemandeReservation, NetDestinataire)

using TNetXiKSTypeRelationDemandeReservationDestinataire =
    TNetXiKSType<TypeRelationDemandeReservationDestinataire, TypeNetRelationDemandeReservationDestinataire>;

class TNetRelationDemandeReservationDestinataire : public TNetXiKSTypeRelationDemandeReservationDestinataire,
                                                   public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationDemandeReservationDestinataire, TNetXiKSTypeRelationDemandeReservationDestinataire)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationDemandeReservationDestinataire::TNetXiKSTypeRelationDemandeReservationDestinataire;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationDemandeReservationDestinataire& AEnregistrement,
                        TypeRelationDemandeReservationDestinataire& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationDemandeReservationDestinataire& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationDemandeReservationDestinataire& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

// "ConvDroitAccesDemandeReservationAvant10_0_1": once a base below 10.0.1
// is read, each addressee user (in table order) whose user copy exists and
// whose group is an addressee of the same request is removed; the group's
// row stays.
class TConvertisseurDroitsAccesDemandeAvant10_0_1 : public TObjetInterfacable,
                                                    public virtual IConvertisseurPostLecture {
  KS_CLASSE(TConvertisseurDroitsAccesDemandeAvant10_0_1, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostLecture)
 public:
  explicit TConvertisseurDroitsAccesDemandeAvant10_0_1(TBaseXiKS* ABase) : TObjetInterfacable(false), FBase(ABase) {}
  static QString Nom() { return QStringLiteral("ConvDroitAccesDemandeReservationAvant10_0_1"); }
  void TraiterPostLecture(Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
};

// --- resources of a course history ---------------------------------------------------------

struct TypeNetRelationDemandeReservationHistoriqueCoursRessource {
  uint32_t Ident = 0;
  uint32_t IdentDemandeReservationHistoriqueCours = 0;
  uint32_t IdentRessource = 0;
  TypeDomaine DomaineRessource;
};
KS_TYPE_RECORD(TypeNetRelationDemandeReservationHistoriqueCoursRessource, Ident,
               IdentDemandeReservationHistoriqueCours, IdentRessource, DomaineRessource)

using TNetXiKSTypeRelationDemandeReservationHistoriqueCoursRessource =
    TNetXiKSType<TypeRelationDemandeReservationHistoriqueCoursRessource,
                 TypeNetRelationDemandeReservationHistoriqueCoursRessource>;

class TNetRelationDemandeReservationHistoriqueCoursRessource
    : public TNetXiKSTypeRelationDemandeReservationHistoriqueCoursRessource,
      public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationDemandeReservationHistoriqueCoursRessource,
            TNetXiKSTypeRelationDemandeReservationHistoriqueCoursRessource)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationDemandeReservationHistoriqueCoursRessource::
      TNetXiKSTypeRelationDemandeReservationHistoriqueCoursRessource;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationDemandeReservationHistoriqueCoursRessource& AEnregistrement,
                        TypeRelationDemandeReservationHistoriqueCoursRessource& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationDemandeReservationHistoriqueCoursRessource& ARecord, uint32_t ANumero,
                         bool AMode, TypeNetRelationDemandeReservationHistoriqueCoursRessource& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

// --- participations produced by a request --------------------------------------------------

struct TypeNetRelationDemandeReservationRelationCours {
  uint32_t Ident = 0;
  uint32_t IdentDemandeReservation = 0;
  uint32_t IdentRelationCours = 0;
};
KS_TYPE_RECORD(TypeNetRelationDemandeReservationRelationCours, Ident, IdentDemandeReservation, IdentRelationCours)

using TNetXiKSTypeRelationDemandeReservationRelationCours =
    TNetXiKSType<TypeRelationDemandeReservationRelationCours, TypeNetRelationDemandeReservationRelationCours>;

class TNetRelationDemandeReservationRelationCours : public TNetXiKSTypeRelationDemandeReservationRelationCours,
                                                    public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationDemandeReservationRelationCours, TNetXiKSTypeRelationDemandeReservationRelationCours)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationDemandeReservationRelationCours::TNetXiKSTypeRelationDemandeReservationRelationCours;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationDemandeReservationRelationCours& AEnregistrement,
                        TypeRelationDemandeReservationRelationCours& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationDemandeReservationRelationCours& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationDemandeReservationRelationCours& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

// --- rooms first proposed ------------------------------------------------------------------

struct TypeNetRelationDemandeReservationSalleInitiale {
  uint32_t Ident = 0;
  uint32_t IdentDemandeReservation = 0;
  uint32_t IdentRessource = 0;
  TypeDomaine DomaineRessource;  // not carried: ignored on reading, written empty
  TypeEtatRessourceDemande EtatRessourceDemande = TypeEtatRessourceDemande::erd_InitialLibre;
};
KS_TYPE_RECORD(TypeNetRelationDemandeReservationSalleInitiale, Ident, IdentDemandeReservation, IdentRessource,
               DomaineRessource, EtatRessourceDemande)

using TNetXiKSTypeRelationDemandeReservationSalleInitiale =
    TNetXiKSType<TypeRelationDemandeReservationSalleInitiale, TypeNetRelationDemandeReservationSalleInitiale>;

class TNetRelationDemandeReservationSalleInitiale : public TNetXiKSTypeRelationDemandeReservationSalleInitiale,
                                                    public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationDemandeReservationSalleInitiale, TNetXiKSTypeRelationDemandeReservationSalleInitiale)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationDemandeReservationSalleInitiale::TNetXiKSTypeRelationDemandeReservationSalleInitiale;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationDemandeReservationSalleInitiale& AEnregistrement,
                        TypeRelationDemandeReservationSalleInitiale& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationDemandeReservationSalleInitiale& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationDemandeReservationSalleInitiale& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

// --- sub-families asked for ----------------------------------------------------------------

struct TypeNetRelationDemandeReservationSousFamille {
  uint32_t Ident = 0;
  uint32_t IdentDemandeReservation = 0;
  uint32_t IdentSousFamille = 0;
};
KS_TYPE_RECORD(TypeNetRelationDemandeReservationSousFamille, Ident, IdentDemandeReservation, IdentSousFamille)

using TNetXiKSTypeRelationDemandeReservationSousFamille =
    TNetXiKSType<TypeRelationDemandeReservationSousFamille, TypeNetRelationDemandeReservationSousFamille>;

class TNetRelationDemandeReservationSousFamille : public TNetXiKSTypeRelationDemandeReservationSousFamille,
                                                  public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationDemandeReservationSousFamille, TNetXiKSTypeRelationDemandeReservationSousFamille)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationDemandeReservationSousFamille::TNetXiKSTypeRelationDemandeReservationSousFamille;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationDemandeReservationSousFamille& AEnregistrement,
                        TypeRelationDemandeReservationSousFamille& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationDemandeReservationSousFamille& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationDemandeReservationSousFamille& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

// --- instanciators -------------------------------------------------------------------------

class TInstanciateursDemandeReservation {
 public:
  TInstanciateursDemandeReservation() = delete;
  // The descriptor of the file's layout; below 11.0.0 its post-read action,
  // and with a converters' dictionary the converter of the history links.
  static TNetXi* DemandeReservation(TNetBase* ANetBase);
  static TNetXi* DemandeReservationHistoriqueCours(TNetBase* ANetBase);
  // Below 10.0.1, with a converters' dictionary, its converter too.
  static TNetXi* RelationDemandeReservationDestinataire(TNetBase* ANetBase);
  static TNetXi* RelationDemandeReservationHistoriqueCoursRessource(TNetBase* ANetBase);
  static TNetXi* RelationDemandeReservationRelationCours(TNetBase* ANetBase);
  static TNetXi* RelationDemandeReservationSalleInitiale(TNetBase* ANetBase);
  static TNetXi* RelationDemandeReservationSousFamille(TNetBase* ANetBase);
};

}  // namespace ks
