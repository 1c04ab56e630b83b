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

#include <utility>
#include <vector>

#include "database/donnees/NetDonnee.h"
#include "model/stockage/EnregistrementsPartages.h"
#include "model/stockage/InstanciateursTablesKS.h"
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
KS_TYPE_RECORD_DECLAREE(TypeNetDemandeReservation)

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
KS_TYPE_RECORD_DECLAREE(TypeNetDemandeReservationAvant12_0_0)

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
KS_TYPE_RECORD_DECLAREE(TypeNetDemandeReservationAvant11_0_0)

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
KS_TYPE_RECORD_DECLAREE(TypeNetDemandeReservationAvant10_0_0)

// "LienHistoriqueCoursDemandeReservationAvant11_0_0": the course histories
// (by Ident) a request of a file below 11.0.0 named before the history row
// was read, with the request's Ident; once the whole file is read, each
// history found gets its request (a history or a request not kept: nothing).
class TLienHistoriqueCoursDemandeReservation : public TObjetInterfacable, public virtual IConvertisseurPostLecture {
  KS_CLASSE_DECLAREE(TLienHistoriqueCoursDemandeReservation, TObjetInterfacable)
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
  KS_CLASSE_DECLAREE(TActionPostLectureMAJHistoriqueCours, TActionPostLectureArticleKS)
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

// Their column table: NetTableKS_DemandeReservation.cpp. An older layout
// (read only) has no processor's kind: the processor's row reads it by the
// rule of the older files.
class TNetDemandeReservation
    : public TNetXiKSColonnes<TNetDemandeReservation, TypeDemandeReservation, TypeNetDemandeReservation> {
  KS_NET_COLONNES(TNetDemandeReservation, TypeDemandeReservation, TypeNetDemandeReservation)
};

class TNetDemandeReservationAvant12_0_0
    : public TNetXiKSAncien<TNetDemandeReservationAvant12_0_0, TNetDemandeReservation,
                            TypeNetDemandeReservationAvant12_0_0> {
  KS_NET_ANCIEN(TNetDemandeReservationAvant12_0_0, TNetDemandeReservation, TypeNetDemandeReservationAvant12_0_0)
};

// Below 11.0.0: the period from the calendar and the rank, and the course
// history handed to the post-read action.
class TNetDemandeReservationAvant11_0_0
    : public TNetXiKSAncien<TNetDemandeReservationAvant11_0_0, TNetDemandeReservation,
                            TypeNetDemandeReservationAvant11_0_0> {
  KS_NET_ANCIEN(TNetDemandeReservationAvant11_0_0, TNetDemandeReservation, TypeNetDemandeReservationAvant11_0_0)
  static QStringList ChampsDifferents() {
    return {QStringLiteral("IdentCalendrier"), QStringLiteral("PeriodeCalendrier"),
            QStringLiteral("IdentHistoriqueCours")};
  }
  void ApresLectureArticle(const TypeNetDemandeReservationAvant11_0_0& AAncien, const TypeNetDemandeReservation&,
                           TypeDemandeReservation& ARecord, Ptr<IResultat>& AErreur);
  TActionPostLectureMAJHistoriqueCours* ActionHistorique = nullptr;  // owned by the descriptor's actions
};

// Below 10.0.0 the same; the course asked for in the request is not taken.
class TNetDemandeReservationAvant10_0_0
    : public TNetXiKSAncien<TNetDemandeReservationAvant10_0_0, TNetDemandeReservation,
                            TypeNetDemandeReservationAvant10_0_0> {
  KS_NET_ANCIEN(TNetDemandeReservationAvant10_0_0, TNetDemandeReservation, TypeNetDemandeReservationAvant10_0_0)
  static QStringList ChampsDifferents() {
    return {QStringLiteral("DureeDemande"),      QStringLiteral("IdentTypologie"),
            QStringLiteral("IdentMatiere"),      QStringLiteral("IdentCalendrier"),
            QStringLiteral("PeriodeCalendrier"), QStringLiteral("IdentRelationCours"),
            QStringLiteral("IdentHistoriqueCours")};
  }
  void ApresLectureArticle(const TypeNetDemandeReservationAvant10_0_0& AAncien, const TypeNetDemandeReservation&,
                           TypeDemandeReservation& ARecord, Ptr<IResultat>& AErreur);
  TActionPostLectureMAJHistoriqueCours* ActionHistorique = nullptr;  // owned by the descriptor's actions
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
KS_TYPE_RECORD_DECLAREE(TypeNetDemandeReservationHistoriqueCours)

struct TypeNetDemandeReservationHistoriqueCoursAvant11_0_0 {
  uint32_t Ident = 0;
  int32_t DureeDemande = 0;
  uint32_t IdentTypologie = 0;
  uint32_t IdentMatiere = 0;
  int32_t Place = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetDemandeReservationHistoriqueCoursAvant11_0_0)

// The re-placing of a course history under a grid conversion (nothing
// without one on the base).
void ReplacerHistoriqueCoursKS(TBaseXiKS* ABase, TypeDemandeReservationHistoriqueCours& ARecord);

class TNetDemandeReservationHistoriqueCours
    : public TNetXiKSColonnes<TNetDemandeReservationHistoriqueCours, TypeDemandeReservationHistoriqueCours,
                              TypeNetDemandeReservationHistoriqueCours> {
  KS_NET_COLONNES(TNetDemandeReservationHistoriqueCours, TypeDemandeReservationHistoriqueCours,
                  TypeNetDemandeReservationHistoriqueCours)
  // Re-placed under a grid conversion.
  void ApresLectureArticle(const TypeNetDemandeReservationHistoriqueCours&,
                           TypeDemandeReservationHistoriqueCours& ARecord, Ptr<IResultat>&);
};

// No request: the request's post-read action (or the converter) links it.
class TNetDemandeReservationHistoriqueCoursAvant11_0_0
    : public TNetXiKSAncien<TNetDemandeReservationHistoriqueCoursAvant11_0_0, TNetDemandeReservationHistoriqueCours,
                            TypeNetDemandeReservationHistoriqueCoursAvant11_0_0> {
  KS_NET_ANCIEN(TNetDemandeReservationHistoriqueCoursAvant11_0_0, TNetDemandeReservationHistoriqueCours,
                TypeNetDemandeReservationHistoriqueCoursAvant11_0_0)
  void ApresLectureArticle(const TypeNetDemandeReservationHistoriqueCoursAvant11_0_0&,
                           const TypeNetDemandeReservationHistoriqueCours&,
                           TypeDemandeReservationHistoriqueCours& ARecord, Ptr<IResultat>&);
};

// --- addressees ----------------------------------------------------------------------------

struct TypeNetRelationDemandeReservationDestinataire {
  uint32_t Ident = 0;
  uint32_t IdentDemandeReservation = 0;
  TypeNetAdministre NetDestinataire;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationDemandeReservationDestinataire)

class TNetRelationDemandeReservationDestinataire : public TNetXiKSColonnes<TNetRelationDemandeReservationDestinataire, TypeRelationDemandeReservationDestinataire, TypeNetRelationDemandeReservationDestinataire> {
  KS_NET_COLONNES(TNetRelationDemandeReservationDestinataire, TypeRelationDemandeReservationDestinataire, TypeNetRelationDemandeReservationDestinataire)
};

// "ConvDroitAccesDemandeReservationAvant10_0_1": once a base below 10.0.1
// is read, each addressee user (in table order) whose user copy exists and
// whose group is an addressee of the same request is removed; the group's
// row stays.
class TConvertisseurDroitsAccesDemandeAvant10_0_1 : public TObjetInterfacable,
                                                    public virtual IConvertisseurPostLecture {
  KS_CLASSE_DECLAREE(TConvertisseurDroitsAccesDemandeAvant10_0_1, TObjetInterfacable)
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
KS_TYPE_RECORD_DECLAREE(TypeNetRelationDemandeReservationHistoriqueCoursRessource)

class TNetRelationDemandeReservationHistoriqueCoursRessource : public TNetXiKSColonnes<TNetRelationDemandeReservationHistoriqueCoursRessource, TypeRelationDemandeReservationHistoriqueCoursRessource, TypeNetRelationDemandeReservationHistoriqueCoursRessource> {
  KS_NET_COLONNES(TNetRelationDemandeReservationHistoriqueCoursRessource, TypeRelationDemandeReservationHistoriqueCoursRessource, TypeNetRelationDemandeReservationHistoriqueCoursRessource)
};

// --- participations produced by a request --------------------------------------------------

struct TypeNetRelationDemandeReservationRelationCours {
  uint32_t Ident = 0;
  uint32_t IdentDemandeReservation = 0;
  uint32_t IdentRelationCours = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationDemandeReservationRelationCours)

class TNetRelationDemandeReservationRelationCours : public TNetXiKSColonnes<TNetRelationDemandeReservationRelationCours, TypeRelationDemandeReservationRelationCours, TypeNetRelationDemandeReservationRelationCours> {
  KS_NET_COLONNES(TNetRelationDemandeReservationRelationCours, TypeRelationDemandeReservationRelationCours, TypeNetRelationDemandeReservationRelationCours)
};

// --- rooms first proposed ------------------------------------------------------------------

struct TypeNetRelationDemandeReservationSalleInitiale {
  uint32_t Ident = 0;
  uint32_t IdentDemandeReservation = 0;
  uint32_t IdentRessource = 0;
  TypeDomaine DomaineRessource;  // not carried: ignored on reading, written empty
  TypeEtatRessourceDemande EtatRessourceDemande = TypeEtatRessourceDemande::erd_InitialLibre;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationDemandeReservationSalleInitiale)

class TNetRelationDemandeReservationSalleInitiale : public TNetXiKSColonnes<TNetRelationDemandeReservationSalleInitiale, TypeRelationDemandeReservationSalleInitiale, TypeNetRelationDemandeReservationSalleInitiale> {
  KS_NET_COLONNES(TNetRelationDemandeReservationSalleInitiale, TypeRelationDemandeReservationSalleInitiale, TypeNetRelationDemandeReservationSalleInitiale)
};

// --- sub-families asked for ----------------------------------------------------------------

struct TypeNetRelationDemandeReservationSousFamille {
  uint32_t Ident = 0;
  uint32_t IdentDemandeReservation = 0;
  uint32_t IdentSousFamille = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationDemandeReservationSousFamille)

class TNetRelationDemandeReservationSousFamille : public TNetXiKSColonnes<TNetRelationDemandeReservationSousFamille, TypeRelationDemandeReservationSousFamille, TypeNetRelationDemandeReservationSousFamille> {
  KS_NET_COLONNES(TNetRelationDemandeReservationSousFamille, TypeRelationDemandeReservationSousFamille, TypeNetRelationDemandeReservationSousFamille)
};

}  // namespace ks
