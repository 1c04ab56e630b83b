// The display queries of resources: the texts, colours and orders under
// which subjects, groups, classes, TD and option groups, rooms, families,
// sites and course typologies are shown by printed reports, exports,
// imports, the iCalendar export, the course-operation journal and the web
// spaces.
//
// A label is built from a set of display options (TypeParametresAffichage);
// its parts are joined by the separator the caller gives (" - " is what the
// display queries pass to one another). Shared rule: when the text built is
// empty and PAI_SansValeurParDefaut is absent, the text is the element's
// name; an element that does not exist gives the empty text. Nothing here
// raises for an absent element.
//
// Orders: a list is sorted either by sort rows (TypeArticlePourTri, filled
// per element, then sorted with the comparers of conteneurs/RessourcesEx.h,
// texts under the one French collation without case) or by a key of the
// resources table (TrierGroupes and the teachers' sort: kind, code, name when
// the sort set holds CT_Code, else kind, name, code; numbers the key does not
// hold are dropped).
//
// Texts are upper-cased and compared only through the locale layer
// (core/text/ReglagesRegionaux.h, core/text/Collation.h), never the
// process locale.
//
// Threads: the main thread. Ownership: the base owns the objects; the tables
// and queries they read are the base's (not owned).
#pragma once

#include <QString>
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"
#include "database/base/BaseXi.h"
#include "model/conteneurs/RessourcesEx.h"

namespace ks {

class TParametresSite;
class TRequetesClasses;
class TRequetesRessources;
class TRequetesSalles;
class TXiFamille;
class TXiMatiere;
class TXiPartition;
class TXiRelationRessourcePartition;
class TXiRelationRessources;
class TXiRessource;
class TXiSite;
class TXiSousFamille;
class TXiTypologieCours;

// The display options: bit n of an Integer for value n.
enum class TypeParametreAffichage : uint8_t {
  PAI_Couleur,
  PAI_Civilite,
  PAI_Code,
  PAI_LibelleLong,
  PAI_Nom,
  PAI_Prenom,
  PAI_Site,
  PAI_Partition,
  PAI_Diplome,
  PAI_CodeTDOpt,
  PAI_NomTDOpt,
  PAI_LibelleLongTDOpt,
  PAI_CouleurTDOpt,
  PAI_CouleurDiplome,
  PAI_CodeDiplome,
  PAI_NomDiplome,
  PAI_LibelleLongDiplome,
  PAI_InitialeDuPrenom,
  PAI_PrenomComplet,
  PAI_EnMajuscule,
  PAI_GroupeSalle,
  PAI_SansChevrons,
  PAI_SansValeurParDefaut,
  PAI_NumeroNational,
  PAI_Identifiant,
  PAI_Ville,
  PAI_Adresse1,
  PAI_CodePostal,
  PAI_Activite,
  PAI_Telephone
};
using TypeParametresAffichage = TSet<TypeParametreAffichage, 0, 31>;
// The set as the Integer it travels in, and back (bits 30 and 31 ignored).
int32_t ParametresAffichageEnEntier(const TypeParametresAffichage& AOptions);
TypeParametresAffichage EntierEnParametresAffichage(int32_t AValeur);

// A set of sort fields, held in 16 bits.
using TypeParamsChampTri = TSet<TypeParamChampTri, 0, 15>;

// The name and colours of a class, group, TD or option for printing.
struct TypeNomEtCouleurPromo {
  TypeGenreRessource GenreRessource = TypeGenreRessource::Professeur;
  QString NomClasseOuGroupe;
  TColor CouleurPromo = 0;
  TColor CouleurTD = 0;
  QString NomPartition;
  QString NomTDOption;
};

// Sorts the rows with the comparer (AComparer.Compare(A, B) < 0 puts A
// first; equal rows keep their order) and answers their numbers in order.
template <class C>
TCardinalDynArray TrierArticlesPourTri(std::vector<TypeArticlePourTri>& AArticles, const C& AComparer);

class TRequetesVisuMatiere : public TRequetesVisu {
  KS_CLASSE_DECLAREE(TRequetesVisuMatiere, TRequetesVisu)
 public:
  explicit TRequetesVisuMatiere(TXiMatiere& AMatieres) : FMatieres(AMatieres) {}
  // CodeMatiere (PAI_Code), Libelle (PAI_Nom), NomComplet (PAI_LibelleLong),
  // the non-empty ones joined by ASeparateur; ACouleur its colour, white when
  // the subject does not exist.
  QString LibelleEtCouleur(uint32_t AMatiere, const TypeParametresAffichage& AOptions, const QString& ASeparateur,
                           TColor& ACouleur) const;
  QString Libelle(uint32_t AMatiere, const TypeParametresAffichage& AOptions, const QString& ASeparateur) const;

 private:
  TXiMatiere& FMatieres;
};

class TRequetesVisuGroupe : public TRequetesVisu {
  KS_CLASSE_DECLAREE(TRequetesVisuGroupe, TRequetesVisu)
 public:
  explicit TRequetesVisuGroupe(TXiRessource& ARessources) : FRessources(ARessources) {}
  // Code (PAI_Code) then Nom (PAI_Nom), in "[" "]" unless PAI_SansChevrons.
  QString Libelle(uint32_t AGroupe, const TypeParametresAffichage& AOptions, const QString& ASeparateur) const;
  // The groups in the order of the resources' key (see the header).
  TCardinalDynArray TrierGroupes(std::span<const uint32_t> AGroupes, const TypeParamsChampTri& ATri) const;

 private:
  TXiRessource& FRessources;
};

// The order of the resources' key a sort set asks for (CT_Code: kind, code,
// name; else kind, name, code); numbers the key does not hold are dropped.
TCardinalDynArray TrierRessourcesParCle(TXiRessource& ARessources, std::span<const uint32_t> ANumeros,
                                        const TypeParamsChampTri& ATri);

class TRequetesVisuClasse : public TRequetesVisu {
  KS_CLASSE_DECLAREE(TRequetesVisuClasse, TRequetesVisu)
 public:
  TRequetesVisuClasse(TXiRessource& ARessources, TXiPartition& APartitions,
                      TXiRelationRessourcePartition& ARelationsPartition, TRequetesRessources& ARequetesRessources)
      : FRessources(ARessources),
        FPartitions(APartitions),
        FRelationsPartition(ARelationsPartition),
        FRequetesRessources(ARequetesRessources) {}

  // The label of a class, TD or option group; ACouleurTD the TD or option's
  // colour (left as it was for a class), ACouleurClasse the class's.
  QString LibelleEtCouleurs(uint32_t ARessource, const TypeParametresAffichage& AOptions, const QString& ASeparateur,
                            TColor& ACouleurTD, TColor& ACouleurClasse) const;
  QString Libelle(uint32_t ARessource, const TypeParametresAffichage& AOptions, const QString& ASeparateur) const;
  // The name of the TD or option's partition; "zzz..." for a nameless one
  // (they sort last); empty without partition.
  QString NomPartitionPourTri(uint32_t ARessource) const;
  // The sort row of a class, TD or option (cleared; nothing more when absent).
  void RemplirArticlePourTri(uint32_t ARessource, TypeArticlePourTri& AArticle) const;
  // Classes, TDs and options sorted with TComparerGroupePromoTDOpt: the class
  // field the last member of ATri outside the TD fields (CT_Nom by
  // default), the TD field the last inside them (CT_NomTDOpt by default).
  TCardinalDynArray TrierClasses(std::span<const uint32_t> ARessources, const TypeParamsChampTri& ATri) const;

 private:
  TXiRessource& FRessources;
  TXiPartition& FPartitions;
  TXiRelationRessourcePartition& FRelationsPartition;
  TRequetesRessources& FRequetesRessources;
};

class TRequetesVisuRessources : public TRequetesVisu {
  KS_CLASSE_DECLAREE(TRequetesVisuRessources, TRequetesVisu)
 public:
  TRequetesVisuRessources(TXiRessource& ARessources, TXiPartition& APartitions, TXiSite& ASites,
                          TXiRelationRessourcePartition& ARelationsPartition, TXiRelationRessources& ARelations,
                          TRequetesRessources& ARequetesRessources, TRequetesSalles& ARequetesSalles,
                          TRequetesVisuClasse& AVisuClasse, TRequetesVisuGroupe& AVisuGroupe)
      : FRessources(ARessources),
        FPartitions(APartitions),
        FSites(ASites),
        FRelationsPartition(ARelationsPartition),
        FRelations(ARelations),
        FRequetesRessources(ARequetesRessources),
        FRequetesSalles(ARequetesSalles),
        FVisuClasse(AVisuClasse),
        FVisuGroupe(AVisuGroupe) {}

  // Nom / LibelleLong; empty when absent.
  QString GetNom(uint32_t ARessource) const;
  QString GetLibelleLong(uint32_t ARessource) const;
  // The sort row of any resource (cleared; nothing more when absent).
  void RemplirArticlePourTri(uint32_t ARessource, TypeArticlePourTri& AArticle) const;
  // The groups (TrierGroupes with AGroupes), then the classes, TDs and
  // options (TrierClasses with AClasses); other kinds dropped.
  TCardinalDynArray TrierPublics(std::span<const uint32_t> ARessources, const TypeParamsChampTri& AClasses,
                                 const TypeParamsChampTri& AGroupes) const;
  TypeNomEtCouleurPromo NomEtCouleurPromo(uint32_t ARessource, const TypeParametresAffichage& AOptions,
                                          const TypeParametresAffichage& AOptionsGroupe) const;
  // Whether the resource is shown apart from what contains it (see the .cpp).
  bool EstExtraite(uint32_t ARessource, bool APourClasse, std::span<const uint32_t> ARessources) const;
  // The initials of the first word of a first name: "jean-pierre paul" gives "J.-P.".
  static QString InitialePrenom(const QString& APrenom);

 private:
  TXiRessource& FRessources;
  TXiPartition& FPartitions;
  TXiSite& FSites;
  TXiRelationRessourcePartition& FRelationsPartition;
  TXiRelationRessources& FRelations;
  TRequetesRessources& FRequetesRessources;
  TRequetesSalles& FRequetesSalles;
  TRequetesVisuClasse& FVisuClasse;
  TRequetesVisuGroupe& FVisuGroupe;
};

class TRequetesVisuSalle : public TRequetesVisu {
  KS_CLASSE_DECLAREE(TRequetesVisuSalle, TRequetesVisu)
 public:
  // AParametresSite: the base's site parameters (nil: sites are not in use).
  TRequetesVisuSalle(TXiRessource& ARessources, TXiSite& ASites, TParametresSite* AParametresSite,
                     TRequetesSalles& ARequetesSalles, TRequetesVisuRessources& AVisuRessources)
      : FRessources(ARessources),
        FSites(ASites),
        FParametresSite(AParametresSite),
        FRequetesSalles(ARequetesSalles),
        FVisuRessources(AVisuRessources) {}

  // The room's label, its room group in chevrons with PAI_GroupeSalle.
  QString Libelle(uint32_t ASalle, const TypeParametresAffichage& AOptions, const QString& ASeparateur) const;
  // The rooms' sort rows sorted with TComparerArticlePourTri(AChamp).
  TCardinalDynArray TrierSalles(std::span<const uint32_t> ASalles, TypeParamChampTri AChamp) const;

 private:
  TXiRessource& FRessources;
  TXiSite& FSites;
  TParametresSite* FParametresSite;
  TRequetesSalles& FRequetesSalles;
  TRequetesVisuRessources& FVisuRessources;
};

class TRequetesVisuFamille : public TRequetesVisu {
  KS_CLASSE_DECLAREE(TRequetesVisuFamille, TRequetesVisu)
 public:
  TRequetesVisuFamille(TXiFamille& AFamilles, TXiSousFamille& ASousFamilles)
      : FFamilles(AFamilles), FSousFamilles(ASousFamilles) {}
  // Nom; empty when absent.
  QString LibelleFamille(uint32_t AFamille) const;
  QString LibelleSousFamille(uint32_t ASousFamille) const;

 private:
  TXiFamille& FFamilles;
  TXiSousFamille& FSousFamilles;
};

class TRequetesVisuSites : public TRequetesVisu {
  KS_CLASSE_DECLAREE(TRequetesVisuSites, TRequetesVisu)
 public:
  explicit TRequetesVisuSites(TXiSite& ASites) : FSites(ASites) {}
  // The names of the existing sites, in the order of the site key, joined by ", ".
  QString LibelleSites(std::span<const uint32_t> ASites) const;

 private:
  TXiSite& FSites;
};

class TRequetesVisuTypologieCours : public TRequetesVisu {
  KS_CLASSE_DECLAREE(TRequetesVisuTypologieCours, TRequetesVisu)
 public:
  explicit TRequetesVisuTypologieCours(TXiTypologieCours& ATypologies) : FTypologies(ATypologies) {}
  // Nom of a filled-in typology; for one that is not, empty when
  // AVideSiAucune, else the table's default text; empty when absent.
  QString Libelle(uint32_t ATypologie, bool AVideSiAucune) const;
  // Couleur, or the table's default colour when the typology does not exist.
  TColor GetCouleur(uint32_t ATypologie) const;

 private:
  TXiTypologieCours& FTypologies;
};

// ---------------------------------------------------------------------------

template <class C>
TCardinalDynArray TrierArticlesPourTri(std::vector<TypeArticlePourTri>& AArticles, const C& AComparer) {
  std::vector<const TypeArticlePourTri*> ordre;
  ordre.reserve(AArticles.size());
  for (const TypeArticlePourTri& a : AArticles) ordre.push_back(&a);
  std::stable_sort(ordre.begin(), ordre.end(), [&](const TypeArticlePourTri* A, const TypeArticlePourTri* B) {
    return AComparer.Compare(*A, *B) < 0;
  });
  TCardinalDynArray numeros;
  numeros.reserve(ordre.size());
  for (const TypeArticlePourTri* a : ordre) numeros.push_back(a->Numero);
  return numeros;
}

}  // namespace ks
