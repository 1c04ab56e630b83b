/*
 * Answers questions about which resource contains which, by walking the relation table from the
 * container side or from the component side. A query builds a partly filled key, tells
 * ParcourirCle how many leading fields of it count, and collects row numbers or resource numbers
 * in a callback. The class and room queries work directly on the tables. The general resource
 * queries pick a branch by the resource's kind and pass classes and rooms on to those two objects.
 * Nothing is cached between calls, so an answer reflects the tables at the moment of the call.
 */
#include "model/requetes/RequetesRessources.h"

#include "model/requetes/ParcoursCle.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_SousFamille.h"

namespace ks {

namespace {

using GenreRR = TypeGenreRessource;

// The relation table's two keys: (first kind, first, second kind, second)
// and (second kind, second, first kind, first).
TIndexComparaison<TypeRelationRessources>* ClePremiere(TXiRelationRessources& ARelations) {
  return ARelations.Index(0);
}
TIndexComparaison<TypeRelationRessources>* CleSeconde(TXiRelationRessources& ARelations) {
  return ARelations.Index(1);
}
// NumeroRessource2 is not set here, so the key serves a prefix of 2 fields (kind and number of the
// container) or 3 (plus the component's kind), not 4. With a prefix of 2, AGenre2 plays no part
// and may keep its default.
TypeRelationRessources CleRelationPremiere(GenreRR AGenre1, uint32_t ARessource1, GenreRR AGenre2 = GenreRR()) {
  TypeRelationRessources cle;
  cle.GenreRessource1 = AGenre1;
  cle.NumeroRessource1 = ARessource1;
  cle.GenreRessource2 = AGenre2;
  return cle;
}
// The mirror of CleRelationPremiere for the second key: here the component is known and the
// containers are sought. NumeroRessource1 stays unset, so the prefix is again 2 or 3 fields.
TypeRelationRessources CleRelationSeconde(GenreRR AGenre2, uint32_t ARessource2, GenreRR AGenre1 = GenreRR()) {
  TypeRelationRessources cle;
  cle.GenreRessource2 = AGenre2;
  cle.NumeroRessource2 = ARessource2;
  cle.GenreRessource1 = AGenre1;
  return cle;
}
bool EstClasseTDOuOption(GenreRR AGenre) {
  return AGenre == GenreRR::Classe || AGenre == GenreRR::TD || AGenre == GenreRR::Option;
}

}  // namespace

// --- classes --------------------------------------------------------------------------

TypeEnsembleCardinal TRequetesClasses::SecondesDeClasse(uint32_t AClasse, bool ATD, bool AOptions,
                                                        bool ARelations) const {
  // ARelations chooses what the set holds. If row 40 ties class 5 to TD 12, the set receives 40
  // when ARelations is true and 12 when it is false. Both are plain numbers, so a caller must
  // remember which it asked for.
  TypeEnsembleCardinal resultat;
  const auto ajouter = [&](uint32_t ANumero, const TypeRelationRessources& ARelation) {
    // This filter matters for the walk on two fields, which meets every row of the class whatever
    // the second kind. With both flags false that same walk runs and the filter refuses each row,
    // which gives an empty set.
    if ((ATD && ARelation.GenreRessource2 == GenreRR::TD) || (AOptions && ARelation.GenreRessource2 == GenreRR::Option))
      resultat.Add(ARelations ? ANumero : ARelation.NumeroRessource2);
  };
  // The rows keyed (Classe, class): its TD rows come before its option rows;
  // one kind alone is a longer prefix of the key.
  if (ATD != AOptions)
    ParcourirCle(ClePremiere(FRelations), CleRelationPremiere(GenreRR::Classe, AClasse, ATD ? GenreRR::TD : GenreRR::Option),
                 3, ajouter);
  else
    ParcourirCle(ClePremiere(FRelations), CleRelationPremiere(GenreRR::Classe, AClasse), 2, ajouter);
  return resultat;
}

// The kind is tested before the walk because SecondesDeClasse puts Classe in the key without
// looking at the resource. RangeeOuNil gives null for a missing row, hence the pointer test ahead
// of Genre.
TypeEnsembleCardinal TRequetesClasses::ListeTDEtOptionsDeClasse(uint32_t AClasse) const {
  const TypeRessource* classe = RangeeOuNil(FRessources, AClasse);
  if (!classe || classe->Genre != GenreRR::Classe) return {};
  return SecondesDeClasse(AClasse, true, true, false);
}

TypeEnsembleCardinal TRequetesClasses::ListeTDDeClasse(uint32_t AClasse) const {
  const TypeRessource* classe = RangeeOuNil(FRessources, AClasse);
  if (!classe || classe->Genre != GenreRR::Classe) return {};
  return SecondesDeClasse(AClasse, true, false, false);
}

TypeEnsembleCardinal TRequetesClasses::ListeOptionsDeClasse(uint32_t AClasse) const {
  const TypeRessource* classe = RangeeOuNil(FRessources, AClasse);
  if (!classe || classe->Genre != GenreRR::Classe) return {};
  return SecondesDeClasse(AClasse, false, true, false);
}

TypeEnsembleCardinal TRequetesClasses::RelationsTDEtOptionsDeClasse(uint32_t AClasse) const {
  const TypeRessource* classe = RangeeOuNil(FRessources, AClasse);
  if (!classe || classe->Genre != GenreRR::Classe) return {};
  return SecondesDeClasse(AClasse, true, true, true);
}

TypeEnsembleCardinal TRequetesClasses::ListeRelationsTDEtOptionsDeClasse(uint32_t AClasse) const {
  // The value is dropped because the read is wanted just for its exception. An existing resource
  // that is no class gets past it and receives the empty set from the next call.
  static_cast<void>(FRessources.Lire(AClasse));  // EExceptionArticleInexistant when it does not exist
  return RelationsTDEtOptionsDeClasse(AClasse);
}

// The kind of ARessource is part of the key, so its row has to be read. AGroupe is tested for
// existence but not for kind: the key asks for a row whose first kind is Groupe, and a row number
// of 0 means there is none.
bool TRequetesClasses::EstComposanteDeGroupe(uint32_t ARessource, uint32_t AGroupe) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  if (!ressource || !FRessources.ArticleExiste(AGroupe)) return false;
  return FRelations.IdentParRessources(GenreRR::Groupe, AGroupe, ressource->Genre, ARessource) != 0;
}

bool TRequetesClasses::NomExisteDansPartition(const QString& ANom, uint32_t APartition) const {
  TypeRelationRessourcePartition cle;
  cle.NumeroPartition = APartition;
  bool trouve = false;
  // The prefix is the partition alone, so the walk meets its links whatever the resource. The
  // callback's result steers the walk: false ends it at the first match, which is why trouve can
  // be overwritten at each row without losing a match.
  ParcourirCle(FRelationsPartition.Index(1), cle, 1, [&](uint32_t, const TypeRelationRessourcePartition& ALien) {
    const TypeRessource* partie = RangeeOuNil(FRessources, ALien.NumeroRessource);
    // A link whose resource row is missing counts as no match. QString's == is case-sensitive, so
    // "Td1" does not match "TD1".
    trouve = partie && partie->Nom == ANom;
    return !trouve;
  });
  return trouve;
}

// --- rooms ----------------------------------------------------------------------------

bool TRequetesSalles::EstGroupeDeSallesArticle(const TypeRessource& ARessource) {
  // NombreSalles 1 is a room alone, 2 or more a room group. The kind is tested too, since other
  // kinds of resource share the same row type.
  return ARessource.Genre == GenreRR::Salle && ARessource.NombreSalles > 1;
}

bool TRequetesSalles::EstGroupeDeSalles(uint32_t ARessource) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  return ressource && EstGroupeDeSallesArticle(*ressource);
}

int32_t TRequetesSalles::GetNombreSalles(uint32_t ARessource) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  return ressource && ressource->Genre == GenreRR::Salle ? ressource->NombreSalles : 0;
}

uint32_t TRequetesSalles::GetGroupeDeSalles(uint32_t ASalle) const {
  const TypeRessource* salle = RangeeOuNil(FRessources, ASalle);
  if (!salle || salle->Genre != GenreRR::Salle) return 0;
  uint32_t groupe = 0;
  // The room is the second resource of the row sought, so the walk uses the second key, limited to
  // containers that are rooms.
  ParcourirCle(CleSeconde(FRelations), CleRelationSeconde(GenreRR::Salle, ASalle, GenreRR::Salle), 3,
               [&](uint32_t, const TypeRelationRessources& ARelation) {
                 // A row from the room to itself must not make it its own group, so it leaves
                 // groupe at 0 and the walk goes on. With rows 7 to 7 and 9 to 7, room 7 passes
                 // the first and stops on the second with 9. If several groups hold the room, the
                 // first in key order wins.
                 if (ARelation.NumeroRessource1 != ASalle) groupe = ARelation.NumeroRessource1;
                 return groupe == 0;
               });
  return groupe;
}

// AGroupe is not checked to be a room group: the answer rests on the relation rows alone. A room
// with no row to another room gives an empty list.
TCardinalDynArray TRequetesSalles::ListeSallesDuGroupe(uint32_t AGroupe) const {
  TCardinalDynArray salles;
  ParcourirCle(ClePremiere(FRelations), CleRelationPremiere(GenreRR::Salle, AGroupe, GenreRR::Salle), 3,
               [&](uint32_t, const TypeRelationRessources& ARelation) {
                 if (ARelation.NumeroRessource2 != AGroupe) salles.push_back(ARelation.NumeroRessource2);
               });
  return salles;  // the key orders them by room
}

// The same walk as ListeSallesDuGroupe, keeping the row numbers. They follow the order of the
// rooms, not their own: if row 50 leads to room 3 and row 41 to room 8, the list is 50, 41. Sort
// it before any binary search.
TCardinalDynArray TRequetesSalles::ListeRelationsSallesDuGroupe(uint32_t AGroupe) const {
  TCardinalDynArray relations;
  ParcourirCle(ClePremiere(FRelations), CleRelationPremiere(GenreRR::Salle, AGroupe, GenreRR::Salle), 3,
               [&](uint32_t ANumero, const TypeRelationRessources& ARelation) {
                 if (ARelation.NumeroRessource2 != AGroupe) relations.push_back(ANumero);
               });
  return relations;
}

int32_t TRequetesSalles::GetCapaciteSalle(uint32_t ASalle) const {
  const TypeRessource* salle = RangeeOuNil(FRessources, ASalle);
  if (!salle) return 0;
  // An EffectifSaisi of 0 means that no limit was entered, so the largest int32_t is returned and
  // a test such as "headcount <= capacity" holds without a special case. Adding to this value
  // overflows int32_t.
  return salle->EffectifSaisi == 0 ? 2147483647 : salle->EffectifSaisi;
}

// --- resources ------------------------------------------------------------------------

void TRequetesRessources::AjouterComposantes(uint32_t ARessource, TCardinalDynArray& AComposantes) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  // Without a row there is no kind to read, and the room branch is taken because it needs nothing
  // but the number. It finds no component unless relation rows still name that number.
  const GenreRR genre = ressource ? ressource->Genre : GenreRR::Salle;
  switch (genre) {
    case GenreRR::Groupe:
      // Two fields of the key are enough here: a group may hold components of several kinds, and
      // they are all wanted.
      ParcourirCle(ClePremiere(FRelations), CleRelationPremiere(GenreRR::Groupe, ARessource), 2,
                   [&](uint32_t, const TypeRelationRessources& ARelation) {
                     if (ARelation.NumeroRessource2 != ARessource) AComposantes.push_back(ARelation.NumeroRessource2);
                   });
      break;
    case GenreRR::Classe:
      for (uint32_t partie : FClasses.ListeTDEtOptionsDeClasse(ARessource)) AComposantes.push_back(partie);
      break;
    case GenreRR::Salle:
      for (uint32_t salle : FSalles.ListeSallesDuGroupe(ARessource)) AComposantes.push_back(salle);
      break;
    default: break;
  }
}

// One level is opened, not more: a group holding class 5 yields 5, not the TDs of 5. Lists are
// appended first and cleaned once at the end: 12, 13 from one resource and 12, 20 from another
// become 12, 13, 20.
TCardinalDynArray TRequetesRessources::ListeComposantesDeRessources(std::span<const uint32_t> ARessources) const {
  TCardinalDynArray composantes;
  for (uint32_t ressource : ARessources) AjouterComposantes(ressource, composantes);
  TrierSansDoublons(composantes);
  return composantes;
}

TypeEnsembleCardinal TRequetesRessources::ListeComposantesDeRessources(const TypeEnsembleCardinal& ARessources) {
  TypeEnsembleCardinal composantes;
  composantes.Assign(ListeComposantesDeRessources(std::span<const uint32_t>(ARessources.begin(), ARessources.end())));
  return composantes;
}

TCardinalDynArray TRequetesRessources::ListeComposantesDeRessource(uint32_t ARessource) const {
  TCardinalDynArray composantes;
  AjouterComposantes(ARessource, composantes);
  TrierSansDoublons(composantes);
  return composantes;
}

int32_t TRequetesRessources::NombreComposantesDeRessource(uint32_t ARessource) const {
  // Counts distinct components, since the list has already lost its duplicates.
  return int32_t(ListeComposantesDeRessource(ARessource).size());
}

bool TRequetesRessources::EstComposanteDe(uint32_t ARessource, uint32_t AConteneur) const {
  const TCardinalDynArray composantes = ListeComposantesDeRessource(AConteneur);
  // binary_search needs an ascending list, which TrierSansDoublons guarantees in
  // ListeComposantesDeRessource. Dropping that sort would make this test miss components without
  // any error.
  return std::binary_search(composantes.begin(), composantes.end(), ARessource);
}

TCardinalDynArray TRequetesRessources::ListeGroupesDeRessource(uint32_t ARessource) const {
  TCardinalDynArray groupes;
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  if (!ressource || !EstClasseTDOuOption(ressource->Genre)) return groupes;
  // The third field keeps the containers that are groups. Without it the class of a TD, which is
  // also a first resource, would be listed among the groups.
  ParcourirCle(CleSeconde(FRelations), CleRelationSeconde(ressource->Genre, ARessource, GenreRR::Groupe), 3,
               [&](uint32_t, const TypeRelationRessources& ARelation) {
                 groupes.push_back(ARelation.NumeroRessource1);
               });
  TrierSansDoublons(groupes);
  return groupes;
}

TCardinalDynArray TRequetesRessources::ListeRelationsDePremiereRessource(uint32_t ARessource) const {
  // The kind is the first field of the key, so the resource's row must be read before the
  // relations can be walked. A row from the resource to itself is kept in this list.
  const GenreRR genre = FRessources.Lire(ARessource).Genre;
  TCardinalDynArray relations;
  ParcourirCle(ClePremiere(FRelations), CleRelationPremiere(genre, ARessource), 2,
               [&](uint32_t ANumero, const TypeRelationRessources&) { relations.push_back(ANumero); });
  return relations;
}

TCardinalDynArray TRequetesRessources::ListeRelationsComposantes(uint32_t ARessource) const {
  TCardinalDynArray relations = ListeRelationsDePremiereRessource(ARessource);
  std::erase_if(relations, [&](uint32_t ARelation) { return FRelations.NumeroRessource2De(ARelation) == ARessource; });
  return relations;
}

// The resource is looked up as container and then as component. A row from 9 to 9 lies in both
// walks and is appended twice, so TrierSansDoublons is what makes it appear once.
TCardinalDynArray TRequetesRessources::ListeRelationsDeRessource(uint32_t ARessource) const {
  const GenreRR genre = FRessources.Lire(ARessource).Genre;
  TCardinalDynArray relations;
  auto ajouter = [&](uint32_t ANumero, const TypeRelationRessources&) { relations.push_back(ANumero); };
  ParcourirCle(ClePremiere(FRelations), CleRelationPremiere(genre, ARessource), 2, ajouter);
  ParcourirCle(CleSeconde(FRelations), CleRelationSeconde(genre, ARessource), 2, ajouter);
  TrierSansDoublons(relations);
  return relations;
}

// The existence test comes first so that a missing resource gives an empty list here, although the
// class and group branches call methods that raise. The group and room branches return rows in key
// order, so callers should not count on ascending row numbers.
TCardinalDynArray TRequetesRessources::ListeRelationsComposantesDeRessource(uint32_t ARessource) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  if (!ressource) return {};
  switch (ressource->Genre) {
    case GenreRR::Classe: return FClasses.ListeRelationsTDEtOptionsDeClasse(ARessource).Items();
    case GenreRR::Groupe: return ListeRelationsComposantes(ARessource);
    case GenreRR::Salle:
      return TRequetesSalles::EstGroupeDeSallesArticle(*ressource) ? FSalles.ListeRelationsSallesDuGroupe(ARessource)
                                                                    : TCardinalDynArray{};
    default: return {};
  }
}

TCardinalDynArray TRequetesRessources::ListePremieresRessourcesDeRelations(
    std::span<const uint32_t> ARelations) const {
  TCardinalDynArray ressources;
  // Several rows may share a container, which the final sort reduces to one entry. The result can
  // therefore be shorter than ARelations and does not match it position by position.
  for (uint32_t relation : ARelations) ressources.push_back(FRelations.NumeroRessource1De(relation));
  TrierSansDoublons(ressources);
  return ressources;
}

TCardinalDynArray TRequetesRessources::ListeSecondesRessourcesDeRelations(std::span<const uint32_t> ARelations) const {
  TCardinalDynArray ressources;
  for (uint32_t relation : ARelations) ressources.push_back(FRelations.NumeroRessource2De(relation));
  TrierSansDoublons(ressources);
  return ressources;
}

uint32_t TRequetesRessources::GetRessourceDeRattachement(uint32_t ARessource) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  if (!ressource) return 0;
  if (ressource->Genre == GenreRR::TD || ressource->Genre == GenreRR::Option)
    return FRelationsPartition.NumeroClasseDeRessource(ARessource);
  if (ressource->Genre == GenreRR::Salle) {
    // A room outside any group falls through and answers itself. If group 9 holds room 7, both 7
    // and 9 answer 9, because GetGroupeDeSalles skips the row from 9 to itself. Two rooms of one
    // group can thus be compared by this value.
    const uint32_t groupe = FSalles.GetGroupeDeSalles(ARessource);
    if (groupe) return groupe;
  }
  return ARessource;
}

uint32_t TRequetesRessources::GetClasseDeRattachement(uint32_t ARessource) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  if (!ressource) return 0;
  if (ressource->Genre == GenreRR::TD || ressource->Genre == GenreRR::Option)
    return FRelationsPartition.NumeroClasseDeRessource(ARessource);
  // Unlike GetRessourceDeRattachement, a room of a group answers itself here. A result other than
  // 0 is not proof of a class: a teacher or a room also comes back unchanged.
  return ARessource;
}

TColor TRequetesRessources::GetCouleurRessource(uint32_t ARessource) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  if (!ressource || ressource->Genre == GenreRR::Professeur || ressource->Genre == GenreRR::Salle) return 0;
  return ressource->Couleur;
}

uint32_t TRequetesRessources::ChercherRessourceParIdentifiant(TypeGenreRessource AGenre, const QString& ATexte) const {
  TypeRessource cle;
  cle.Genre = AGenre;
  cle.Identifiant = ATexte;
  uint32_t trouvee = 0;
  // The key compares texts without case: the walk keeps the exact one.
  ParcourirCle(FRessources.IndexGenreIdentifiant(), cle, 2, [&](uint32_t ANumero, const TypeRessource& ARessource) {
    // 0 doubles as "not found yet", so the walk goes on while trouvee is 0. Looking for "ab", a
    // row "AB" lies within the same prefix and is passed over.
    if (ARessource.Identifiant == ATexte) trouvee = ANumero;
    return trouvee == 0;
  });
  return trouvee;
}

// --- families -------------------------------------------------------------------------

uint32_t TRequetesFamille::GetFamilleDeSousFamille(uint32_t ASousFamille) const {
  const TypeSousFamille* sousFamille = RangeeOuNil(FSousFamilles, ASousFamille);
  // A sub-family whose stored NumeroFamille is 0 gives the same answer as a missing one.
  return sousFamille ? sousFamille->NumeroFamille : 0;
}

KS_CLASSE_DEFINIE(TRequetesClasses)
KS_CLASSE_DEFINIE(TRequetesSalles)
KS_CLASSE_DEFINIE(TRequetesRessources)
KS_CLASSE_DEFINIE(TRequetesFamille)

}  // namespace ks
