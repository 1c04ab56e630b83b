// The stored course cancellations and the resources they free:
//
//  - "ANNULATIONCOURS" (files from 10.0.0.0): Ident, IdentCours, the weeks
//    cancelled, Place, Duree, IdentMatiere, IdentTypologie, IdentSite, the
//    three weightings, IdentMotifAnnulation, DateAnnulation, GenreModifiant,
//    IdentModifiant. Older layouts: from 11.0.0 one weighting for before and
//    after contribution and the third apart; from 10.0.1 no third weighting
//    (the weightings' default row); below 10.0.1 no course either;
//  - "RELATIONANNULATIONCOURSRESSOURCE" (files from 10.0.0.0): Ident,
//    IdentAnnulationCours, IdentRessource, NumeroOrdre, DomaineRelation.
//    Below 12.0.0 no order number: 1 + the rows already read for the same
//    cancellation and resource; below 10.0.1 the weeks are also cut to the
//    cancellation's weeks.
//
// References, reading / writing (ReferencesStockees.h): the course, site,
// weightings and reason optional / optional, the subject and typology
// required / required; the author by its kind (user copies or resources)
// optional / optional, another kind giving 0; a relation's cancellation
// and resource required / required.
//
// Re-placing under a grid conversion (current layout only): the duration
// is rescaled (places per hour new / old, integer division, no bound: it
// may become 0), then the place converted; a cancellation that no longer
// fits stays, unplaced (the new non-place).
//
// The converter "AnnulationCoursSansComposantesDesGroupes" (files below
// 11.0.5), once the relations are read: the components of each cancelled
// group get a row of their own for that cancellation with the group's
// weeks, or, already there, the group's weeks added.
//
// SQL: "KAL_ANNULCOURSRESS", "KAL_REL_ANNULCOURSRESS".
//
// Threads: the main thread.
#pragma once

#include "database/donnees/NetDonnee.h"
#include "model/calendrier/Domaine.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/ChampsTables.h"
#include "model/tables/TableKS_AnnulationCours.h"

namespace ks {

// --- cancellations ---------------------------------------------------------------------

struct TypeNetAnnulationCours {
  uint32_t Ident = 0;
  uint32_t IdentCours = 0;
  TypeDomaine DomaineAnnulation;
  int32_t Place = 0;
  int32_t Duree = 0;
  uint32_t IdentMatiere = 0;
  uint32_t IdentTypologie = 0;
  uint32_t IdentSite = 0;
  uint32_t IdentPonderationAvantApport = 0;
  uint32_t IdentPonderationApresApport = 0;
  uint32_t IdentPonderationT2 = 0;
  uint32_t IdentMotifAnnulation = 0;
  TDateTime DateAnnulation = 0;
  TypeGenreModifiant GenreModifiant = TypeGenreModifiant::dmUtilisateur;
  uint32_t IdentModifiant = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAnnulationCours)

struct TypeNetAnnulationCoursAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentCours = 0;
  TypeDomaine DomaineAnnulation;
  int32_t Place = 0;
  int32_t Duree = 0;
  uint32_t IdentMatiere = 0;
  uint32_t IdentTypologie = 0;
  uint32_t IdentSite = 0;
  uint32_t IdentPonderation = 0;
  uint32_t IdentPonderationT2 = 0;
  uint32_t IdentMotifAnnulation = 0;
  TDateTime DateAnnulation = 0;
  TypeGenreModifiant GenreModifiant = TypeGenreModifiant::dmUtilisateur;
  uint32_t IdentModifiant = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAnnulationCoursAvant12_0_0)

struct TypeNetAnnulationCoursAvant11_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentCours = 0;
  TypeDomaine DomaineAnnulation;
  int32_t Place = 0;
  int32_t Duree = 0;
  uint32_t IdentMatiere = 0;
  uint32_t IdentTypologie = 0;
  uint32_t IdentSite = 0;
  uint32_t IdentPonderation = 0;
  uint32_t IdentMotifAnnulation = 0;
  TDateTime DateAnnulation = 0;
  TypeGenreModifiant GenreModifiant = TypeGenreModifiant::dmUtilisateur;
  uint32_t IdentModifiant = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAnnulationCoursAvant11_0_0)

struct TypeNetAnnulationCoursAvant10_0_1 {
  uint32_t Ident = 0;
  TypeDomaine DomaineAnnulation;
  int32_t Place = 0;
  int32_t Duree = 0;
  uint32_t IdentMatiere = 0;
  uint32_t IdentTypologie = 0;
  uint32_t IdentSite = 0;
  uint32_t IdentPonderation = 0;
  uint32_t IdentMotifAnnulation = 0;
  TDateTime DateAnnulation = 0;
  TypeGenreModifiant GenreModifiant = TypeGenreModifiant::dmUtilisateur;
  uint32_t IdentModifiant = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAnnulationCoursAvant10_0_1)

class TNetAnnulationCours;
class TNetAnnulationCours : public TNetXiKSColonnes<TNetAnnulationCours, TypeAnnulationCours, TypeNetAnnulationCours> {
  KS_NET_COLONNES(TNetAnnulationCours, TypeAnnulationCours, TypeNetAnnulationCours)
  // The re-placing step of a grid conversion (older layouts are never re-placed).
  void ApresLectureArticle(const TypeNetAnnulationCours& AEnregistrement, TypeAnnulationCours& ARecord,
                           Ptr<IResultat>& AErreur);
};

// Differs in the one weighting, before and after contribution.
class TNetAnnulationCoursAvant12_0_0 : public TNetXiKSAncien<TNetAnnulationCoursAvant12_0_0, TNetAnnulationCours, TypeNetAnnulationCoursAvant12_0_0> {
  KS_NET_ANCIEN(TNetAnnulationCoursAvant12_0_0, TNetAnnulationCours, TypeNetAnnulationCoursAvant12_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("IdentPonderation")}; }
  static QStringList ChampsCompletes();
  void Completer(const TypeNetAnnulationCoursAvant12_0_0& AAncien, TypeNetAnnulationCours& ACourant, Ptr<IResultat>&);
};

// Differs as the layout below 12.0.0, without the third weighting: the
// default one.
class TNetAnnulationCoursAvant11_0_0 : public TNetXiKSAncien<TNetAnnulationCoursAvant11_0_0, TNetAnnulationCours, TypeNetAnnulationCoursAvant11_0_0> {
  KS_NET_ANCIEN(TNetAnnulationCoursAvant11_0_0, TNetAnnulationCours, TypeNetAnnulationCoursAvant11_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("IdentPonderation")}; }
  static QStringList ChampsCompletes();
  void Completer(const TypeNetAnnulationCoursAvant11_0_0& AAncien, TypeNetAnnulationCours& ACourant, Ptr<IResultat>&);
  void ApresLectureArticle(const TypeNetAnnulationCoursAvant11_0_0&, const TypeNetAnnulationCours&,
                           TypeAnnulationCours& ARecord, Ptr<IResultat>&);
};

// Differs as the layout below 11.0.0, without its course (0).
class TNetAnnulationCoursAvant10_0_1 : public TNetXiKSAncien<TNetAnnulationCoursAvant10_0_1, TNetAnnulationCours, TypeNetAnnulationCoursAvant10_0_1> {
  KS_NET_ANCIEN(TNetAnnulationCoursAvant10_0_1, TNetAnnulationCours, TypeNetAnnulationCoursAvant10_0_1)
  static QStringList ChampsDifferents() { return {QStringLiteral("IdentPonderation")}; }
  static QStringList ChampsCompletes();
  void Completer(const TypeNetAnnulationCoursAvant10_0_1& AAncien, TypeNetAnnulationCours& ACourant, Ptr<IResultat>&);
  void ApresLectureArticle(const TypeNetAnnulationCoursAvant10_0_1&, const TypeNetAnnulationCours&,
                           TypeAnnulationCours& ARecord, Ptr<IResultat>&);
};

// --- resources of cancellations ----------------------------------------------------------

struct TypeNetRelationAnnulationCoursRessource {
  uint32_t Ident = 0;
  uint32_t IdentAnnulationCours = 0;
  uint32_t IdentRessource = 0;
  int32_t NumeroOrdre = 0;
  TypeDomaine DomaineRelation;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationAnnulationCoursRessource)

// Both older layouts (below 12.0.0 and below 10.0.1).
struct TypeNetRelationAnnulationCoursRessourceAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentAnnulationCours = 0;
  uint32_t IdentRessource = 0;
  TypeDomaine DomaineRelation;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationAnnulationCoursRessourceAvant12_0_0)
using TypeNetRelationAnnulationCoursRessourceAvant10_0_1 = TypeNetRelationAnnulationCoursRessourceAvant12_0_0;

class TNetRelationAnnulationCoursRessource : public TNetXiKSColonnes<TNetRelationAnnulationCoursRessource, TypeRelationAnnulationCoursRessource, TypeNetRelationAnnulationCoursRessource> {
  KS_NET_COLONNES(TNetRelationAnnulationCoursRessource, TypeRelationAnnulationCoursRessource, TypeNetRelationAnnulationCoursRessource)
};

// Differs in the order number it lacks: 1 + the rows of the same
// cancellation and resource already read.
class TNetRelationAnnulationCoursRessourceAvant12_0_0 : public TNetXiKSAncien<TNetRelationAnnulationCoursRessourceAvant12_0_0, TNetRelationAnnulationCoursRessource, TypeNetRelationAnnulationCoursRessourceAvant12_0_0> {
  KS_NET_ANCIEN(TNetRelationAnnulationCoursRessourceAvant12_0_0, TNetRelationAnnulationCoursRessource, TypeNetRelationAnnulationCoursRessourceAvant12_0_0)
  void ApresLectureArticle(const TypeNetRelationAnnulationCoursRessourceAvant12_0_0&,
                           const TypeNetRelationAnnulationCoursRessource&, TypeRelationAnnulationCoursRessource& ARecord,
                           Ptr<IResultat>&);
};

// As the layout below 12.0.0, the weeks also cut to the cancellation's weeks
// (its row already read).
class TNetRelationAnnulationCoursRessourceAvant10_0_1 : public TNetXiKSAncien<TNetRelationAnnulationCoursRessourceAvant10_0_1, TNetRelationAnnulationCoursRessource, TypeNetRelationAnnulationCoursRessourceAvant10_0_1> {
  KS_NET_ANCIEN(TNetRelationAnnulationCoursRessourceAvant10_0_1, TNetRelationAnnulationCoursRessource, TypeNetRelationAnnulationCoursRessourceAvant10_0_1)
  void ApresLectureArticle(const TypeNetRelationAnnulationCoursRessourceAvant10_0_1&,
                           const TypeNetRelationAnnulationCoursRessource&, TypeRelationAnnulationCoursRessource& ARecord,
                           Ptr<IResultat>&);
};

// "AnnulationCoursSansComposantesDesGroupes" (header).
class TAjoutComposantesDesGroupesALAnnulation : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE_DECLAREE(TAjoutComposantesDesGroupesALAnnulation, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  explicit TAjoutComposantesDesGroupesALAnnulation(TBaseXiKS* ABase) : TObjetInterfacable(false), FBase(ABase) {}
  void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
};

}  // namespace ks
