/*
 * Finds resources, or facts about them, through index keys and course lists. Lookups that select a
 * row first obtain its number, with 0 for not found, and move the cursor only afterwards. Lists
 * drawn from courses are gathered with repeats, then sorted and reduced in one step at the end.
 * The count by kind is built on the walk by kind, which holds the guard on the resource cursor for
 * both.
 */
#include "placement/ressources/RecherchesRessources.h"

#include <vector>

#include "model/base/BaseXiKS.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/moteur/GardeCurseur.h"

namespace ks {

bool ChercherRessourceParGenreNomPrenom(TBaseXiKS& ABaseXi, TypeGenreRessource AGenre, const QString& ANom,
                                        const QString& APrenom) {
  TXiRessource& ressources = *ABaseXi.XiRessource();
  TypeRessource cle;
  cle.Genre = AGenre;
  cle.Nom = ANom;
  cle.Prenom = APrenom;
  // The number is kept and the cursor moved after the walk, so a search without a match leaves the
  // current resource alone.
  uint32_t trouvee = 0;
  ParcourirCle(ressources.IndexGenreNomPrenomCode(), cle, 3, [&](uint32_t ANumero, const TypeRessource&) {
    trouvee = ANumero;
    return false;
  });
  return trouvee != 0 && ressources.GestionCourant()->Acceder(trouvee);
}

TCardinalDynArray MatieresDesCoursDeRessource(TBaseXiKS& ABaseXi, uint32_t ARessource) {
  TCardinalDynArray matieres;
  TXiCours& cours = *ABaseXi.XiCours();
  for (uint32_t c : ListeCoursDeRessource(ABaseXi, ARessource, true, false, cDomaineVide, true)) {
    const TypeCours& rangee = cours.Lire(c);
    // Fathers are dropped here because the list of courses still contains them.
    if (rangee.ParenteCours != TypeParenteCours::CoursPere) matieres.push_back(rangee.NumeroMatiere);
  }
  // Several courses often share a subject, so repeats are expected until this step.
  TrierSansDoublons(matieres);
  return matieres;
}

TCardinalDynArray PublicsDesCoursDeRessource(TBaseXiKS& ABaseXi, uint32_t ARessource) {
  TCardinalDynArray publics;
  TXiRessource& ressources = *ABaseXi.XiRessource();
  for (uint32_t c : ListeCoursDeRessource(ABaseXi, ARessource, true, false, cDomaineVide, true))
    for (uint32_t r : ABaseXi.Requetes().Cours->ListeRessourcesDeCours(c, false)) {
      const TypeGenreRessource genre = ressources.Genre(r);
      if (genre == TypeGenreRessource::Classe || genre == TypeGenreRessource::TD ||
          genre == TypeGenreRessource::Option)
        publics.push_back(r);
    }
  TrierSansDoublons(publics);
  return publics;
}

bool SalleHorsGroupe(TBaseXiKS& ABaseXi, uint32_t ASalle) {
  const TRequetesSalles& salles = *ABaseXi.Requetes().Salles;
  // Both tests are needed: a group that belongs to no other group also answers 0 to the second.
  return !salles.EstGroupeDeSalles(ASalle) && salles.GetGroupeDeSalles(ASalle) == 0;
}

bool ParcourirRessourcesDeGenre(TBaseXiKS& ABaseXi, TypeGenreRessource AGenre, TFonctionParcoursCours AFonction,
                                void* AData) {
  TXiRessource& ressources = *ABaseXi.XiRessource();
  TGardeCurseur garde(ressources);
  TypeRessource cle;
  cle.Genre = AGenre;
  // All the numbers are collected before the first call, so what AFonction does to the cursor or
  // the index cannot disturb the order of the walk.
  std::vector<uint32_t> numeros;
  ParcourirCle(ressources.IndexGenre(), cle, 1, [&](uint32_t ANumero, const TypeRessource&) { numeros.push_back(ANumero); });
  bool reponse = false;
  for (std::size_t i = 0; i < numeros.size() && !reponse; ++i) {
    // A resource that can no longer be made current, for instance after an earlier call removed
    // it, is passed over without a call.
    if (!ressources.GestionCourant()->Acceder(numeros[i])) continue;
    reponse = AFonction(ABaseXi, AData);
  }
  return reponse;
}

int32_t CompterRessourcesDeGenre(TBaseXiKS& ABaseXi, TypeGenreRessource AGenre) {
  int32_t nombre = 0;
  ParcourirRessourcesDeGenre(
      ABaseXi, AGenre,
      [](TBaseXiKS&, void* AData) {
        // The total travels through AData because the lambda captures nothing; answering false
        // lets the walk reach the last resource.
        ++*static_cast<int32_t*>(AData);
        return false;
      },
      &nombre);
  return nombre;
}

QString NomProprietaireRessource(TBaseXiKS& ABaseXi, uint32_t ARessource) {
  const TypeRessource* ressource = RangeeOuNil(*ABaseXi.XiRessource(), ARessource);
  // A missing resource and one without owner give the same empty name.
  if (!ressource || ressource->Proprietaire == 0) return {};
  return ABaseXi.XiCopieUtilisateur()->NomComplet(ressource->Proprietaire);
}

bool ChercherPartitionDeClasse(TBaseXiKS& ABaseXi, uint32_t AClasse, const QString& ANom) {
  const uint32_t partition = ABaseXi.XiPartition()->NumeroParClasseEtNom(AClasse, ANom);
  return partition != 0 && ABaseXi.XiPartition()->GestionCourant()->Acceder(partition);
}

}  // namespace ks
