// The queries on resources and the relations between them: classes and
// their TD and option groups, room groups and their rooms, groups and their
// components, the resource a TD, option or room is attached to, and the
// family of a sub-family.
//
// A relation row ties a first resource (the container) to a second one (its
// component): a group to its classes, TDs and options, a class to its TDs
// and options, a room group to its rooms. The components of a resource are
// the second resources of the rows whose first resource it is, a row from
// the resource to itself left out. A room group is a room whose
// NombreSalles is above 1. Every walk starts on one of the relation table's
// two sorted keys (first resource, then second; second, then first) and
// stops at the first row out of the key.
//
// A query on a resource that does not exist answers its empty value, but
// the three that read the resource's row (ListeRelationsDePremiereRessource,
// ListeRelationsDeRessource, ListeRelationsTDEtOptionsDeClasse) raise
// EExceptionArticleInexistant.
//
// Threads: the main thread. Ownership: the base owns the objects and the
// tables they read (not owned).
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "core/objects/TypesDeBase.h"
#include "database/base/BaseXi.h"
#include "database/xi/ListesValeurs.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/places/RequetesPlaces.h"

namespace ks {

class TXiPartition;
class TXiRelationRessourcePartition;
class TXiRelationRessources;
class TXiRessource;
class TXiSousFamille;
struct TypeRessource;

class TRequetesClasses : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesClasses, TRequetesXi)
 public:
  TRequetesClasses(TXiRessource& ARessources, TXiRelationRessourcePartition& ARelationsPartition,
                   TXiRelationRessources& ARelations)
      : FRessources(ARessources), FRelationsPartition(ARelationsPartition), FRelations(ARelations) {}

  // The TD and option groups of the class; empty when it is no class.
  TypeEnsembleCardinal ListeTDEtOptionsDeClasse(uint32_t AClasse) const;
  TypeEnsembleCardinal ListeTDDeClasse(uint32_t AClasse) const;
  // The option groups of the class (second resources of the rows (Classe,
  // AClasse, Option, any)); empty when it is no class.
  TypeEnsembleCardinal ListeOptionsDeClasse(uint32_t AClasse) const;
  // The relation rows from the class to its TD and option groups; empty
  // when it is no class (or does not exist).
  TypeEnsembleCardinal RelationsTDEtOptionsDeClasse(uint32_t AClasse) const;
  // The same rows, for callers that must name an existing resource:
  // EExceptionArticleInexistant when it does not exist.
  TypeEnsembleCardinal ListeRelationsTDEtOptionsDeClasse(uint32_t AClasse) const;
  // Both resources exist and the row (Groupe, AGroupe, kind of ARessource,
  // ARessource) does: ARessource is a component of the group.
  bool EstComposanteDeGroupe(uint32_t ARessource, uint32_t AGroupe) const;
  bool EstComposanteDuGroupe(uint32_t ARessource, uint32_t AGroupe) const {
    return EstComposanteDeGroupe(ARessource, AGroupe);
  }
  // A resource of the partition is named exactly ANom.
  bool NomExisteDansPartition(const QString& ANom, uint32_t APartition) const;
  bool PartitionAPartieDeNom(const QString& ANom, uint32_t APartition) const {
    return NomExisteDansPartition(ANom, APartition);
  }

 private:
  TypeEnsembleCardinal SecondesDeClasse(uint32_t AClasse, bool ATD, bool AOptions, bool ARelations) const;

  TXiRessource& FRessources;
  TXiRelationRessourcePartition& FRelationsPartition;
  TXiRelationRessources& FRelations;
};

class TRequetesSalles : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesSalles, TRequetesXi)
 public:
  TRequetesSalles(TXiRessource& ARessources, TXiRelationRessources& ARelations)
      : FRessources(ARessources), FRelations(ARelations) {}

  // A room standing for more than one room.
  static bool EstGroupeDeSallesArticle(const TypeRessource& ARessource);
  bool EstGroupeDeSalles(uint32_t ARessource) const;
  // NombreSalles of a room; 0 for another kind or a missing resource.
  int32_t GetNombreSalles(uint32_t ARessource) const;
  // The room group holding the room; 0 when none or when it is no room.
  uint32_t GetGroupeDeSalles(uint32_t ASalle) const;
  bool EstSalleDUnGroupe(uint32_t ASalle) const { return GetGroupeDeSalles(ASalle) != 0; }
  // The rooms of the group (the group itself left out), ascending.
  TCardinalDynArray ListeSallesDuGroupe(uint32_t AGroupe) const;
  // The relation rows from the group to those rooms.
  TCardinalDynArray ListeRelationsSallesDuGroupe(uint32_t AGroupe) const;
  // EffectifSaisi; 2147483647 (no limit) when 0; 0 when the resource does not exist.
  int32_t GetCapaciteSalle(uint32_t ASalle) const;

 private:
  TXiRessource& FRessources;
  TXiRelationRessources& FRelations;
};

class TRequetesRessources : public TRequetesXi, public virtual IRequetesComposantesRessources {
  KS_CLASSE_DECLAREE(TRequetesRessources, TRequetesXi)
  KS_INTERFACES(IRequetesComposantesRessources)
 public:
  TRequetesRessources(TRequetesClasses& AClasses, TRequetesSalles& ASalles,
                      TXiRelationRessourcePartition& ARelationsPartition, TXiRelationRessources& ARelations,
                      TXiRessource& ARessources)
      : FClasses(AClasses),
        FSalles(ASalles),
        FRelationsPartition(ARelationsPartition),
        FRelations(ARelations),
        FRessources(ARessources) {}

  // The union of the components of each resource, ascending.
  TCardinalDynArray ListeComposantesDeRessources(std::span<const uint32_t> ARessources) const;
  // The same as a set, for the place selections.
  TypeEnsembleCardinal ListeComposantesDeRessources(const TypeEnsembleCardinal& ARessources) override;
  // A group's components, a class's TD and option groups, a room group's
  // rooms, ascending; empty for a teacher, a TD or option group, a room alone.
  TCardinalDynArray ListeComposantesDeRessource(uint32_t ARessource) const;
  int32_t NombreComposantesDeRessource(uint32_t ARessource) const;
  bool EstComposanteDe(uint32_t ARessource, uint32_t AConteneur) const;
  // The groups a class, TD or option group is a component of, ascending;
  // empty for another kind or a missing resource.
  TCardinalDynArray ListeGroupesDeRessource(uint32_t ARessource) const;
  // The rows whose first resource is ARessource (key order).
  // EExceptionArticleInexistant when it does not exist.
  TCardinalDynArray ListeRelationsDePremiereRessource(uint32_t ARessource) const;
  // Those rows but the one from the resource to itself.
  TCardinalDynArray ListeRelationsComposantes(uint32_t ARessource) const;
  // The rows where the resource is first or second, ascending.
  // EExceptionArticleInexistant when it does not exist.
  TCardinalDynArray ListeRelationsDeRessource(uint32_t ARessource) const;
  // The rows to the components of a class, a group or a room group.
  TCardinalDynArray ListeRelationsComposantesDeRessource(uint32_t ARessource) const;
  // The first (second) resources of the rows, ascending.
  TCardinalDynArray ListePremieresRessourcesDeRelations(std::span<const uint32_t> ARelations) const;
  TCardinalDynArray ListeSecondesRessourcesDeRelations(std::span<const uint32_t> ARelations) const;
  // The class of a TD or option group (0 when none), the group of a room of
  // a room group, else the resource itself; 0 when it does not exist.
  uint32_t GetRessourceDeRattachement(uint32_t ARessource) const;
  // The class of a TD or option group; the resource itself otherwise; 0 when absent.
  uint32_t GetClasseDeRattachement(uint32_t ARessource) const;
  // Couleur of a group, class, TD or option group; 0 otherwise.
  TColor GetCouleurRessource(uint32_t ARessource) const;
  // The first resource of that kind whose Identifiant is exactly ATexte; 0 when none.
  uint32_t ChercherRessourceParIdentifiant(TypeGenreRessource AGenre, const QString& ATexte) const;

  TRequetesClasses& Classes() const { return FClasses; }
  TRequetesSalles& Salles() const { return FSalles; }

 private:
  // Appends the components of ARessource (unsorted) to AComposantes.
  void AjouterComposantes(uint32_t ARessource, TCardinalDynArray& AComposantes) const;

  TRequetesClasses& FClasses;
  TRequetesSalles& FSalles;
  TXiRelationRessourcePartition& FRelationsPartition;
  TXiRelationRessources& FRelations;
  TXiRessource& FRessources;
};

class TRequetesFamille : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesFamille, TRequetesXi)
 public:
  explicit TRequetesFamille(TXiSousFamille& ASousFamilles) : FSousFamilles(ASousFamilles) {}

  // NumeroFamille of the sub-family; 0 when it does not exist.
  uint32_t GetFamilleDeSousFamille(uint32_t ASousFamille) const;

 private:
  TXiSousFamille& FSousFamilles;
};

}  // namespace ks
