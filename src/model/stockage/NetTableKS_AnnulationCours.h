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
KS_TYPE_RECORD(TypeNetAnnulationCours, Ident, IdentCours, DomaineAnnulation, Place, Duree, IdentMatiere,
               IdentTypologie, IdentSite, IdentPonderationAvantApport, IdentPonderationApresApport, IdentPonderationT2,
               IdentMotifAnnulation, DateAnnulation, GenreModifiant, IdentModifiant)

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
KS_TYPE_RECORD(TypeNetAnnulationCoursAvant12_0_0, Ident, IdentCours, DomaineAnnulation, Place, Duree, IdentMatiere,
               IdentTypologie, IdentSite, IdentPonderation, IdentPonderationT2, IdentMotifAnnulation, DateAnnulation,
               GenreModifiant, IdentModifiant)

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
KS_TYPE_RECORD(TypeNetAnnulationCoursAvant11_0_0, Ident, IdentCours, DomaineAnnulation, Place, Duree, IdentMatiere,
               IdentTypologie, IdentSite, IdentPonderation, IdentMotifAnnulation, DateAnnulation, GenreModifiant,
               IdentModifiant)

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
KS_TYPE_RECORD(TypeNetAnnulationCoursAvant10_0_1, Ident, DomaineAnnulation, Place, Duree, IdentMatiere, IdentTypologie,
               IdentSite, IdentPonderation, IdentMotifAnnulation, DateAnnulation, GenreModifiant, IdentModifiant)

// The descriptor frame of every cancellations' layout.
template <class T>
using TNetXiKSTypeAnnulationCours = TNetXiKSType<TypeAnnulationCours, T>;
template <class T>
using TNetXiKSTypeAncienAnnulationCours = TNetXiKSTypeAncien<TypeAnnulationCours, T>;

template <class T>
class TNetAnnulationCours_Base : public TNetXiKSTypeAnnulationCours<T> {
  KS_CLASSE(TNetAnnulationCours_Base, TNetXiKSTypeAnnulationCours<T>)
 public:
  using TNetXiKSTypeAnnulationCours<T>::TNetXiKSTypeAnnulationCours;
};

// A cancellation's reading, whatever its layout (an older record first
// copied into the current one, AAvecT2 false: the third weighting is the
// default row); with AReplacer, the re-placing step.
void LireAnnulationCoursKS(TNetXiKS& ADescripteur, const TypeNetAnnulationCours& AEnregistrement, bool AAvecT2,
                           bool AReplacer, TypeAnnulationCours& ARecord, Ptr<IResultat>& AErreur);

class TNetAnnulationCours : public TNetAnnulationCours_Base<TypeNetAnnulationCours>,
                            public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetAnnulationCours, TNetAnnulationCours_Base<TypeNetAnnulationCours>)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetAnnulationCours_Base<TypeNetAnnulationCours>::TNetAnnulationCours_Base;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetAnnulationCours& AEnregistrement, TypeAnnulationCours& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeAnnulationCours& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetAnnulationCours& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

// An older layout: read only, never re-placed.
template <class T>
class TNetAnnulationCoursAncien_Base : public TNetXiKSTypeAncienAnnulationCours<T> {
  KS_CLASSE(TNetAnnulationCoursAncien_Base, TNetXiKSTypeAncienAnnulationCours<T>)
 public:
  using TNetXiKSTypeAncienAnnulationCours<T>::TNetXiKSTypeAncienAnnulationCours;
  void ConvertirLecture(const T& AEnregistrement, TypeAnnulationCours& ARecord, Ptr<IResultat>& AErreur) override;
};

class TNetAnnulationCoursAvant12_0_0 : public TNetAnnulationCoursAncien_Base<TypeNetAnnulationCoursAvant12_0_0> {
  KS_CLASSE(TNetAnnulationCoursAvant12_0_0, TNetAnnulationCoursAncien_Base<TypeNetAnnulationCoursAvant12_0_0>)
 public:
  using TNetAnnulationCoursAncien_Base<TypeNetAnnulationCoursAvant12_0_0>::TNetAnnulationCoursAncien_Base;
};
class TNetAnnulationCoursAvant11_0_0 : public TNetAnnulationCoursAncien_Base<TypeNetAnnulationCoursAvant11_0_0> {
  KS_CLASSE(TNetAnnulationCoursAvant11_0_0, TNetAnnulationCoursAncien_Base<TypeNetAnnulationCoursAvant11_0_0>)
 public:
  using TNetAnnulationCoursAncien_Base<TypeNetAnnulationCoursAvant11_0_0>::TNetAnnulationCoursAncien_Base;
};
class TNetAnnulationCoursAvant10_0_1 : public TNetAnnulationCoursAncien_Base<TypeNetAnnulationCoursAvant10_0_1> {
  KS_CLASSE(TNetAnnulationCoursAvant10_0_1, TNetAnnulationCoursAncien_Base<TypeNetAnnulationCoursAvant10_0_1>)
 public:
  using TNetAnnulationCoursAncien_Base<TypeNetAnnulationCoursAvant10_0_1>::TNetAnnulationCoursAncien_Base;
};

// --- resources of cancellations ----------------------------------------------------------

struct TypeNetRelationAnnulationCoursRessource {
  uint32_t Ident = 0;
  uint32_t IdentAnnulationCours = 0;
  uint32_t IdentRessource = 0;
  int32_t NumeroOrdre = 0;
  TypeDomaine DomaineRelation;
};
KS_TYPE_RECORD(TypeNetRelationAnnulationCoursRessource, Ident, IdentAnnulationCours, IdentRessource, NumeroOrdre,
               DomaineRelation)

// Both older layouts (below 12.0.0 and below 10.0.1).
struct TypeNetRelationAnnulationCoursRessourceAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentAnnulationCours = 0;
  uint32_t IdentRessource = 0;
  TypeDomaine DomaineRelation;
};
KS_TYPE_RECORD(TypeNetRelationAnnulationCoursRessourceAvant12_0_0, Ident, IdentAnnulationCours, IdentRessource,
               DomaineRelation)
using TypeNetRelationAnnulationCoursRessourceAvant10_0_1 = TypeNetRelationAnnulationCoursRessourceAvant12_0_0;

using TNetXiKSTypeRelationAnnulationCoursRessource =
    TNetXiKSType<TypeRelationAnnulationCoursRessource, TypeNetRelationAnnulationCoursRessource>;
using TNetXiKSTypeAncienRelationAnnulationCoursRessource =
    TNetXiKSTypeAncien<TypeRelationAnnulationCoursRessource, TypeNetRelationAnnulationCoursRessourceAvant12_0_0>;

class TNetRelationAnnulationCoursRessource : public TNetXiKSTypeRelationAnnulationCoursRessource,
                                             public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationAnnulationCoursRessource, TNetXiKSTypeRelationAnnulationCoursRessource)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationAnnulationCoursRessource::TNetXiKSTypeRelationAnnulationCoursRessource;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationAnnulationCoursRessource& AEnregistrement,
                        TypeRelationAnnulationCoursRessource& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationAnnulationCoursRessource& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationAnnulationCoursRessource& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetRelationAnnulationCoursRessourceAvant12_0_0 : public TNetXiKSTypeAncienRelationAnnulationCoursRessource {
  KS_CLASSE(TNetRelationAnnulationCoursRessourceAvant12_0_0, TNetXiKSTypeAncienRelationAnnulationCoursRessource)
 public:
  using TNetXiKSTypeAncienRelationAnnulationCoursRessource::TNetXiKSTypeAncienRelationAnnulationCoursRessource;
  void ConvertirLecture(const TypeNetRelationAnnulationCoursRessourceAvant12_0_0& AEnregistrement,
                        TypeRelationAnnulationCoursRessource& ARecord, Ptr<IResultat>& AErreur) override;
};

class TNetRelationAnnulationCoursRessourceAvant10_0_1 : public TNetRelationAnnulationCoursRessourceAvant12_0_0 {
  KS_CLASSE(TNetRelationAnnulationCoursRessourceAvant10_0_1, TNetRelationAnnulationCoursRessourceAvant12_0_0)
 public:
  using TNetRelationAnnulationCoursRessourceAvant12_0_0::TNetRelationAnnulationCoursRessourceAvant12_0_0;
  // The weeks also cut to the cancellation's weeks (its row already read).
  void ConvertirLecture(const TypeNetRelationAnnulationCoursRessourceAvant10_0_1& AEnregistrement,
                        TypeRelationAnnulationCoursRessource& ARecord, Ptr<IResultat>& AErreur) override;
};

// "AnnulationCoursSansComposantesDesGroupes" (header).
class TAjoutComposantesDesGroupesALAnnulation : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE(TAjoutComposantesDesGroupesALAnnulation, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  explicit TAjoutComposantesDesGroupesALAnnulation(TBaseXiKS* ABase) : TObjetInterfacable(false), FBase(ABase) {}
  void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
};

// --- instanciators ---------------------------------------------------------------------

class TInstanciateursAnnulationCours {
 public:
  TInstanciateursAnnulationCours() = delete;
  static TNetXi* AnnulationCours(TNetBase* ANetBase);
  // Below 11.0.5, with a converters' dictionary, the converter too.
  static TNetXi* RelationAnnulationCoursRessource(TNetBase* ANetBase);
};

}  // namespace ks
