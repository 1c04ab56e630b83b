/*
 * Tests rows of the resource, resource relation, student membership, part link and teacher quota
 * tables, and repairs several of the faults found. A Tester reads its row afresh and returns an
 * error object, or nil when the row is gone, out of scope or correct. A Corriger goes through a
 * service, writes the tables directly or has the link cache computed again, and most return nil
 * whatever the outcome, so the re-test decides whether the repair took. The helpers of the nested
 * namespace hold the steps the checks share. The functions at the end hand new checks to the
 * verifier of each table.
 */
#include "model/verification/VerificationsRessources.h"

#include <algorithm>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/caches/CacheLiens.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesRessourcesCours.h"
#include "model/requetes/RequetesSites.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_QuotitesProfesseur.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The code below reads each text through an accessor named VerificationsRessources_RS_ plus the
// second argument. The arguments given to Format must match the placeholders in number, order and
// type, so a changed text means checking its call.
KS_CHAINE_RESSOURCE(VerificationsRessources, SiteDeSalle, "La salle%sn'a pas le même site que son groupe de salles")
KS_CHAINE_RESSOURCE(VerificationsRessources, Doublon, "La ressource n°%dest en doublon")
KS_CHAINE_RESSOURCE(VerificationsRessources, CouleursPartition,
                    "Les parties de la promotion n°%dn'ont pas les bonnes couleurs de partition")
KS_CHAINE_RESSOURCE(VerificationsRessources, NomVide, "La ressource n°%d a un nom vide.")
KS_CHAINE_RESSOURCE(VerificationsRessources, CapaciteInvalide,
                    "La ressource n°%d a une capacité invalide (supérieure à %d.")
KS_CHAINE_RESSOURCE(VerificationsRessources, CapaciteGroupe,
                    "La salle n°%d a une capacité insuffisante pour être dans le groupe de salles n° %d")
KS_CHAINE_RESSOURCE(VerificationsRessources, SansRelationAElleMeme,
                    "Il n'existe pas de relation ressources pour la ressource n° %d(relation avec elle-même)")
KS_CHAINE_RESSOURCE(VerificationsRessources, SansRelationClasse,
                    "Il n'existe pas de relation ressources entre la classe n° %det la partie n°%d")
KS_CHAINE_RESSOURCE(VerificationsRessources, ClasseSansBulletin, "La classe n°%d n'a pas de maquette de bulletin!")
KS_CHAINE_RESSOURCE(VerificationsRessources, ClasseSansReleve, "La classe n°%d n'a pas de maquette de relevé!")
KS_CHAINE_RESSOURCE(VerificationsRessources, BulletinHorsClasse,
                    "La ressource n°%d n'est pas une classe mais a une maquette de bulletin!")
KS_CHAINE_RESSOURCE(VerificationsRessources, ReleveHorsClasse,
                    "La ressource n°%d n'est pas une classe mais a une maquette de relevé!")
KS_CHAINE_RESSOURCE(VerificationsRessources, RelationGenres, "Problème avec la relation ressources n°%d")
KS_CHAINE_RESSOURCE(VerificationsRessources, ClasseEtPartieDansGroupe,
                    "Problème présence d'une classe et une de ses parties dans le regroupement n° %d")
KS_CHAINE_RESSOURCE(VerificationsRessources, LienAutoAbsent,
                    "Le lien auto entre les ressources n° %d et %dn'a pas été calculé dans le cache")
KS_CHAINE_RESSOURCE(VerificationsRessources, RelationEleveGenre,
                    "La relation n° %d ne concerne pas une classe ou un TD ou une option.")
KS_CHAINE_RESSOURCE(VerificationsRessources, LienClasseEtPartie,
                    "Il ne doit pas y avoir de lien entre une classe et une de ses parties !")
KS_CHAINE_RESSOURCE(VerificationsRessources, LienSansEleveCommun,
                    "Il ne doit pas y avoir de liens concernant 2 éléments de classes différentes sans étudiants en "
                    "commun !")
KS_CHAINE_RESSOURCE(VerificationsRessources, LienManuelAbsent,
                    "Le lien partie %d n'est pas présent dans le cache des liens")
KS_CHAINE_RESSOURCE(VerificationsRessources, LienManuelDates,
                    "Le lien partie %d n'a pas les bonnes dates dans le cache des liens")
KS_CHAINE_RESSOURCE(VerificationsRessources, QuotiteHorsProfesseur,
                    "Une quotite ne peut être associée qu'à une ressource du genre professeur")

namespace verifications_ressources {

using GenreVR = TypeGenreRessource;

// Colours of the partition walk.
constexpr TColor cCouleurSansNomVR = 0xFFFF;
// The two colours alternate over the named partitions that have parts. The walk starts from a
// colour that is neither of them, so the first such partition gets this one and the second the
// next constant.
constexpr TColor cCouleurPaireVR = 0x808000;
constexpr TColor cCouleurImpaireVR = 0x800080;

// TD and Option count as the same thing, a part, in nearly all the rules below. The automatic link
// check is the exception: it starts from TD rows only.
bool EstPartieVR(GenreVR AGenre) { return AGenre == GenreVR::TD || AGenre == GenreVR::Option; }
bool EstClasseOuPartieVR(GenreVR AGenre) { return AGenre == GenreVR::Classe || EstPartieVR(AGenre); }

// The row ANumero of the check's table, or nil when it is gone.
template <class T>
const T* RangeeVR(const TVerificationUnitaire& ACheck, uint32_t ANumero) {
  // The cast is unchecked: T must be the record type of the table the check is registered on.
  // Callers must test the result, since it is nil both without a table and without the row.
  return ACheck.XiObj() ? static_cast<const T*>(ACheck.XiObj()->GetDonneesArticle(ANumero)) : nullptr;
}

// Calls the service I of the check's base with AAppel, swallowing the
// program's exceptions (the engine tests the row again). Without the
// service the check only reports: the correction loop ends.
template <class I, class F>
Ptr<IErreur> CorrigerParServiceVR(TVerificationArticleKS& ACheck, uint32_t ANumero, IOptionsVerification* AOptions,
                                  F&& AAppel) {
  // AAppel must do its whole job through the service it receives, because nothing else is written
  // here.
  const Ptr<I> service = ACheck.Service<I>();
  // The qualified name calls the inherited method directly. A plain virtual call would come back
  // to the Corriger that called this helper and recurse without end.
  if (!service) return ACheck.TVerificationArticle::Corriger(ANumero, AOptions);
  try {
    // Only exceptions of the program's own Exception family are caught below; any other type
    // passes through to the caller.
    AAppel(*service);
  } catch (const Exception&) {
    // swallowed: the re-test says whether it worked
  }
  // Nil comes back after a swallowed failure as well, so a caller cannot read success from it.
  return {};
}

// Clears the row's finished mark (a correction through a service).
void ReprendreArticleVR(IOptionsVerification* AOptions) {
  // Callers do this before the repair itself, so the mark is cleared even if the service is absent
  // or its call throws.
  if (AOptions) AOptions->SetArret(false);
}

// A link row from A1 to A2 with the kinds, codes and names of the two resources.
void CreerRelationVR(TBaseXiKS& ABase, const TypeRessource& A1, uint32_t ANumero1, const TypeRessource& A2,
                     uint32_t ANumero2, bool AEstExtrait) {
  TypeRelationRessources r;
  // The new row is initialised first and then filled, so fields not set below keep what the
  // table's initialisation gave them.
  ABase.XiRelationRessources()->InitialiserNouvelArticle(r);
  // The direction matters: lookups by pair pass the numbers in this same order, and the class or
  // group is expected on side 1 with its parts on side 2.
  r.NumeroRessource1 = ANumero1;
  r.GenreRessource1 = A1.Genre;
  r.CodeRessource1 = A1.Code;
  r.NomRessource1 = A1.Nom;
  r.NumeroRessource2 = ANumero2;
  r.GenreRessource2 = A2.Genre;
  r.CodeRessource2 = A2.Code;
  r.NomRessource2 = A2.Nom;
  // The caller decides this flag: a self link passes true unless the resource is a part, and a
  // link from a class to its part passes false.
  r.EstExtrait = AEstExtrait;
  r.EstVisualisable = true;
  // No exception is caught here, unlike in the service corrections, so a failed insertion leaves
  // the Corriger that asked for it.
  ABase.XiRelationRessources()->CreerArticle(r);
}

// The link row from A1 to A2, kinds read from the resources; 0 when none.
uint32_t RelationVR(TBaseXiKS& ABase, uint32_t A1, uint32_t A2) {
  return ABase.XiRelationRessources()->IdentParNumerosRessources(A1, A2);
}

// A source supplied in ASources wins over the base, even when it returns nil. The result can
// therefore be nil in either case, and callers test it.
ICacheLiens* CacheVR(const TSourcesVerificationLiens& ASources, TBaseXiKS* ABase) {
  if (ASources.Cache) return ASources.Cache();
  return ABase ? ABase->GetCacheLiens() : nullptr;
}

// Same precedence as for the cache. Without a base or a configuration of the expected type the
// answer is false, which narrows what the link checks look at.
bool GestionParElevesVR(const TSourcesVerificationLiens& ASources, TBaseXiKS* ABase) {
  if (ASources.GestionParEleves) return ASources.GestionParEleves();
  auto* configuration =
      ABase ? dynamic_cast<IParametresConfiguration*>(ABase->Parametres(TypeParametresKS::pkConfiguration)) : nullptr;
  return configuration && configuration->GetGestionParEleves();
}

// Same precedence again. When there is no base or no time settings the list is empty, and the date
// comparison of the manual links then accepts only an empty list from the cache.
TIntervalDatetimeDynArray IntervallesAnneeVR(const TSourcesVerificationLiens& ASources, TBaseXiKS* ABase) {
  if (ASources.IntervallesAnnee) return ASources.IntervallesAnnee();
  TIntervalDatetimeDynArray annee;
  auto* temps = ABase ? dynamic_cast<TParametresTemps*>(ABase->Parametres(TypeParametresKS::pkTemps)) : nullptr;
  if (temps) temps->GetIntervallesAnnee(annee);
  return annee;
}

// The cache checks correct by computing the whole cache again; the row stays.
Ptr<IErreur> ActualiserCacheVR(TVerificationArticleKS& ACheck, const TSourcesVerificationLiens& ASources,
                               uint32_t ANumero, IOptionsVerification* AOptions) {
  // A missing cache is handled like a missing service: the inherited method is called by its
  // qualified name, which avoids re-entering the override. Otherwise one correction refreshes the
  // links of all rows, not just those of ANumero.
  ICacheLiens* cache = CacheVR(ASources, ACheck.BaseXiKS());
  if (!cache) return ACheck.TVerificationArticle::Corriger(ANumero, AOptions);
  cache->ActualiserTout();
  return {};
}

// V needs a default constructor. The verifier takes over ownership of the new check through the
// unique_ptr.
template <class V>
void AjouterVR(TVerificateurTableKS& AVerificateur) {
  AVerificateur.AjouterVerificationArticle(std::make_unique<V>());
}

}  // namespace verifications_ressources

using namespace verifications_ressources;

// ---------------------------------------------------------------------------
// Resources

Ptr<IErreur> TVerificateurSiteDeSalle::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  // Applies to rooms that belong to a group of rooms; group number 0 means none. The group's site
  // is the reference and the room's own NumeroSite is compared with it.
  TBaseXiKS* base = BaseXiKS();
  const auto* r = RangeeVR<TypeRessource>(*this, ANumeroArticle);
  if (!base || !r || r->Genre != GenreVR::Salle) return {};
  const uint32_t groupe = base->Requetes().Salles->GetGroupeDeSalles(ANumeroArticle);
  if (groupe == 0 || base->Requetes().Sites->GetSiteDeSalle(groupe) == r->NumeroSite) return {};
  return GenerationErreurStandard(Format(VerificationsRessources_RS_SiteDeSalle(), r->Nom), ANumeroArticle);
}

// The room is moved to the group's site; the group itself is not touched. The group is looked up
// again because it may have changed since the test.
Ptr<IErreur> TVerificateurSiteDeSalle::Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) {
  TBaseXiKS* base = BaseXiKS();
  const uint32_t groupe = base ? base->Requetes().Salles->GetGroupeDeSalles(ANumeroArticle) : 0;
  if (groupe == 0) return {};  // no longer in a group: the re-test passes
  const uint32_t site = base->Requetes().Sites->GetSiteDeSalle(groupe);
  ReprendreArticleVR(AOptions);
  return CorrigerParServiceVR<IServiceSalle>(*this, ANumeroArticle, AOptions,
                                             [&](IServiceSalle& s) { s.ModifierSite(ANumeroArticle, site); });
}

// Two rows are duplicates when they agree on the four leading fields of the index: kind, name,
// first name and code. For parts that is not enough: they must also lie in the same partition, so
// two classes may each have a part with the same name and code.
Ptr<IErreur> TVerificateurUniciteRessource::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS* base = BaseXiKS();
  const auto* r = RangeeVR<TypeRessource>(*this, ANumeroArticle);
  if (!base || !r) return {};
  TXiRessource* ressources = base->XiRessource();
  bool doublon = false;
  if (EstPartieVR(r->Genre)) {
    TXiRelationRessourcePartition* partitions = base->XiRelationRessourcePartition();
    const uint32_t partition = partitions->NumeroPartitionDeRessource(ANumeroArticle);
    // The walk meets the tested row too, so it has to be left out by number. Returning false ends
    // the walk at the first duplicate.
    ParcourirCle(ressources->IndexGenreNomPrenomCode(), *r, 4, [&](uint32_t ANumero, const TypeRessource&) {
      if (ANumero != ANumeroArticle && partitions->NumeroPartitionDeRessource(ANumero) == partition) doublon = true;
      return !doublon;
    });
  } else {
    // Here the tested row is counted with the others, so one member is the normal case. If rows 12
    // and 40 share the key, membres reaches 2, the walk stops and both rows are reported when
    // their turn comes.
    int32_t membres = 0;
    ParcourirCle(ressources->IndexGenreNomPrenomCode(), *r, 4, [&](uint32_t, const TypeRessource&) {
      return ++membres < 2;
    });
    doublon = membres > 1;
  }
  if (!doublon) return {};
  return GenerationErreurStandard(Format(VerificationsRessources_RS_Doublon(), ANumeroArticle), ANumeroArticle);
}

// The row is renamed, not deleted: "Dupont" becomes "###Dupont". As the name is part of the key,
// the row leaves the set of duplicates, and a remaining row that was its only twin then passes.
Ptr<IErreur> TVerificateurUniciteRessource::Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) {
  const auto* r = RangeeVR<TypeRessource>(*this, ANumeroArticle);
  // The name is built into its own string before the service runs, so the call does not depend on
  // the row pointer.
  const QString nom = QStringLiteral("###") + (r ? r->Nom : QString());
  ReprendreArticleVR(AOptions);
  return CorrigerParServiceVR<IServiceRessource>(*this, ANumeroArticle, AOptions,
                                                 [&](IServiceRessource& s) { s.ModifierNom(ANumeroArticle, nom); });
}

// One walk serves both test and repair, so the two cannot disagree on the expected colours. With
// AEcrire false it stops at the first wrong colour and writes nothing; with true it goes through
// all the partitions. The result says that a wrong colour was found, not that it was written.
bool TVerificateurCouleurPartitionPromotion::ParcourirCouleurs(uint32_t AClasse, bool AEcrire) {
  TBaseXiKS* base = BaseXiKS();
  if (!base) return false;
  TXiPartition* partitions = base->XiPartition();
  // The named partitions first, then the unnamed ones, each in table order.
  TCardinalDynArray nommees;
  TCardinalDynArray sansNom;
  for (uint32_t p : partitions->IdentsParClasse(AClasse))
    (partitions->Lire(p).Nom.isEmpty() ? sansNom : nommees).push_back(p);
  // Sorting by number makes the alternation repeatable: the expected colours do not depend on the
  // order in which IdentsParClasse gives the partitions.
  std::sort(nommees.begin(), nommees.end());
  std::sort(sansNom.begin(), sansNom.end());
  nommees.insert(nommees.end(), sansNom.begin(), sansNom.end());

  // Example: partitions 3, 5 and 8 are named, 9 is unnamed, and 5 has no parts. Partition 3 gets
  // cCouleurPaireVR, 5 is skipped, 8 gets cCouleurImpaireVR and 9 gets cCouleurSansNomVR.
  TColor courante = cCouleurSansNomVR;
  bool changement = false;
  for (uint32_t p : nommees) {
    TypePartition partition = partitions->Lire(p);
    TColor attendue;
    if (partition.Nom.isEmpty()) {
      attendue = cCouleurSansNomVR;
      courante = cCouleurPaireVR;
    } else if (!base->XiRelationRessourcePartition()->NumerosRessourcesDePartition(p).empty()) {
      // The alternation moves on only for partitions that have parts. An empty one in between does
      // not use up a colour, so its two neighbours still differ.
      courante = courante == cCouleurPaireVR ? cCouleurImpaireVR : cCouleurPaireVR;
      attendue = courante;
    } else {
      continue;  // a named partition without parts keeps its colour
    }
    // Tested after the colour has advanced, so a partition that is already right still counts in
    // the alternation and is not written again.
    if (partition.CouleurParties == attendue) continue;
    changement = true;
    if (!AEcrire) return true;
    partition.CouleurParties = attendue;
    // The exception is caught per partition, so one that cannot be written does not keep the
    // following ones from being corrected.
    try {
      partitions->ModifierArticle(p, partition);
    } catch (const Exception&) {
      // swallowed: the re-test says whether it worked
    }
  }
  return changement;
}

Ptr<IErreur> TVerificateurCouleurPartitionPromotion::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  // ParcourirCouleurs comes last in the condition, so the partitions are read for classes only.
  const auto* r = RangeeVR<TypeRessource>(*this, ANumeroArticle);
  if (!r || r->Genre != GenreVR::Classe || !ParcourirCouleurs(ANumeroArticle, false)) return {};
  return GenerationErreurStandard(Format(VerificationsRessources_RS_CouleursPartition(), ANumeroArticle),
                                  ANumeroArticle);
}

Ptr<IErreur> TVerificateurCouleurPartitionPromotion::Corriger(uint32_t ANumeroArticle,
                                                              IOptionsVerification* AOptions) {
  // The result of the walk is ignored: the re-test runs it again in read mode and reports what is
  // still wrong.
  ReprendreArticleVR(AOptions);
  ParcourirCouleurs(ANumeroArticle, true);
  return {};
}

Ptr<IErreur> TVerificateurRessourceVide::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  // Only a name of length zero is caught; one made of spaces passes. Resources of every kind are
  // tested.
  const auto* r = RangeeVR<TypeRessource>(*this, ANumeroArticle);
  if (!r || !r->Nom.isEmpty()) return {};
  return GenerationErreurStandard(Format(VerificationsRessources_RS_NomVide(), ANumeroArticle), ANumeroArticle);
}

Ptr<IErreur> TVerificateurRessourceVide::Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) {
  // The correction deletes the resource. Whether the row still exists must be asked after this
  // call: if the deletion failed the row is still there, and its other checks go on.
  Ptr<IErreur> resultat = CorrigerParServiceVR<IServiceRessource>(
      *this, ANumeroArticle, AOptions, [&](IServiceRessource& s) { s.Supprimer(ANumeroArticle); });
  // A deleted resource gets no more checks.
  if (!FXiObj->ArticleExiste(ANumeroArticle)) TerminerArticle(AOptions);
  return resultat;
}

Ptr<IErreur> TVerificateurCapaciteSalle::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  const auto* r = RangeeVR<TypeRessource>(*this, ANumeroArticle);
  // The limit itself is accepted; the error starts one above it. The kind is not looked at, so the
  // rule holds for each row of the table and not only for rooms.
  if (!r || r->EffectifSaisi <= cCapaciteMaxRessource) return {};
  return GenerationErreurStandard(
      Format(VerificationsRessources_RS_CapaciteInvalide(), ANumeroArticle, cCapaciteMaxRessource), ANumeroArticle);
}

// The entered capacity is reset to 0, not cut down to the limit.
Ptr<IErreur> TVerificateurCapaciteSalle::Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) {
  return CorrigerParServiceVR<IServiceRessource>(
      *this, ANumeroArticle, AOptions, [&](IServiceRessource& s) { s.ModifierEffectifSaisi(ANumeroArticle, 0); });
}

Ptr<IErreur> TVerificateurCapaciteGroupeSalle::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS* base = BaseXiKS();
  const auto* r = RangeeVR<TypeRessource>(*this, ANumeroArticle);
  if (!base || !r || r->Genre != GenreVR::Salle) return {};
  TRequetesSalles& salles = *base->Requetes().Salles;
  const uint32_t groupe = salles.GetGroupeDeSalles(ANumeroArticle);
  // A room must hold at least as many as its group announces. A room of 30 in a group of 40 is an
  // error, while a room of 40 or 50 in that group passes.
  if (groupe == 0 || salles.GetCapaciteSalle(ANumeroArticle) >= salles.GetCapaciteSalle(groupe)) return {};
  return GenerationErreurStandard(Format(VerificationsRessources_RS_CapaciteGroupe(), ANumeroArticle, groupe),
                                  ANumeroArticle);
}

// The error is attached to the room, but the repair lowers the capacity of the group and leaves
// the room as it is.
Ptr<IErreur> TVerificateurCapaciteGroupeSalle::Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) {
  TBaseXiKS* base = BaseXiKS();
  if (!base) return TVerificationArticle::Corriger(ANumeroArticle, AOptions);
  TRequetesSalles& salles = *base->Requetes().Salles;
  const uint32_t groupe = salles.GetGroupeDeSalles(ANumeroArticle);
  if (groupe == 0) return {};  // no longer in a group: the re-test passes
  // Starting from the group's own capacity means the repair can lower it but not raise it. For a
  // group at 40 with rooms of 35, 30 and 50, the minimum goes 35, 30, 30, so the group is set to
  // 30 and all three rooms pass.
  int32_t capacite = salles.GetCapaciteSalle(groupe);
  for (uint32_t salle : salles.ListeSallesDuGroupe(groupe)) capacite = std::min(capacite, salles.GetCapaciteSalle(salle));
  return CorrigerParServiceVR<IServiceRessource>(
      *this, ANumeroArticle, AOptions, [&](IServiceRessource& s) { s.ModifierEffectifSaisi(groupe, capacite); });
}

// Every resource needs a link row with itself on both sides, with the same kind and number twice.
// The result 0 means that no such row exists.
Ptr<IErreur> TVerificateurPresenceRelationRessources::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS* base = BaseXiKS();
  const auto* r = RangeeVR<TypeRessource>(*this, ANumeroArticle);
  if (!base || !r ||
      base->XiRelationRessources()->IdentParRessources(r->Genre, ANumeroArticle, r->Genre, ANumeroArticle) != 0)
    return {};
  return GenerationErreurStandard(Format(VerificationsRessources_RS_SansRelationAElleMeme(), ANumeroArticle),
                                  ANumeroArticle);
}

Ptr<IErreur> TVerificateurPresenceRelationRessources::Corriger(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS* base = BaseXiKS();
  const auto* r = RangeeVR<TypeRessource>(*this, ANumeroArticle);
  if (!base || !r) return {};
  // The row is copied before the insertion, so the code below works on its own data and not on the
  // table's.
  const TypeRessource ressource = *r;
  CreerRelationVR(*base, ressource, ANumeroArticle, ressource, ANumeroArticle, !EstPartieVR(ressource.Genre));
  return {};
}

Ptr<IErreur> TVerificateurPresenceRelationRessourcesClasseFille::Tester(uint32_t ANumeroArticle,
                                                                         IOptionsVerification*) {
  TBaseXiKS* base = BaseXiKS();
  if (!base || !FXiObj->ArticleExiste(ANumeroArticle)) return {};
  // 0 means the resource is attached to nothing and needs no link. Otherwise a row must lead from
  // the attachment to the resource; a row in the opposite direction does not count.
  const uint32_t rattachement = base->Requetes().Ressources->GetRessourceDeRattachement(ANumeroArticle);
  if (rattachement == 0 || RelationVR(*base, rattachement, ANumeroArticle) != 0) return {};
  return GenerationErreurStandard(
      Format(VerificationsRessources_RS_SansRelationClasse(), rattachement, ANumeroArticle), ANumeroArticle);
}

Ptr<IErreur> TVerificateurPresenceRelationRessourcesClasseFille::Corriger(uint32_t ANumeroArticle,
                                                                          IOptionsVerification*) {
  TBaseXiKS* base = BaseXiKS();
  if (!base) return {};
  const uint32_t rattachement = base->Requetes().Ressources->GetRessourceDeRattachement(ANumeroArticle);
  const auto* r = RangeeVR<TypeRessource>(*this, ANumeroArticle);
  // Both ends are rows of the same resource table, so one helper reads them. If either is gone no
  // link is created, since its kind, code and name could not be filled in.
  const auto* k = RangeeVR<TypeRessource>(*this, rattachement);
  if (!r || !k) return {};
  const TypeRessource ressource = *r;
  const TypeRessource classe = *k;
  CreerRelationVR(*base, classe, rattachement, ressource, ANumeroArticle, false);
  return {};
}

namespace verifications_ressources {

// The template checks: ABulletin for report cards, else transcripts.
Ptr<IErreur> TesterMaquetteVR(TVerificationArticleKS& ACheck, uint32_t ANumero, bool ABulletin) {
  const auto* r = RangeeVR<TypeRessource>(ACheck, ANumero);
  if (!r) return {};
  const uint32_t maquette = ABulletin ? r->NumeroMaquetteBulletin : r->NumeroMaquetteReleve;
  const bool classe = r->Genre == GenreVR::Classe;
  // A row is right when "is a class" and "has a template" are both true or both false. A class
  // with template 0 gives true against false and is reported as lacking one; a room with template
  // 4 gives false against true and is reported as having one too many.
  if (classe == (maquette != 0)) return {};
  const QString texte = classe ? (ABulletin ? VerificationsRessources_RS_ClasseSansBulletin()
                                            : VerificationsRessources_RS_ClasseSansReleve())
                               : (ABulletin ? VerificationsRessources_RS_BulletinHorsClasse()
                                            : VerificationsRessources_RS_ReleveHorsClasse());
  return ACheck.GenerationErreurStandard(Format(texte, ANumero), ANumero);
}

// Mirrors the test: a class receives the default template of the chosen sort, any other resource
// gets 0. If the default is itself 0, the class still fails the re-test.
Ptr<IErreur> CorrigerMaquetteVR(TVerificationArticleKS& ACheck, uint32_t ANumero, bool ABulletin) {
  TBaseXiKS* base = ACheck.BaseXiKS();
  const auto* r = RangeeVR<TypeRessource>(ACheck, ANumero);
  if (!base || !r) return {};
  TypeRessource copie = *r;
  const bool classe = copie.Genre == GenreVR::Classe;
  if (ABulletin)
    copie.NumeroMaquetteBulletin = classe ? base->XiMaquetteBulletin()->NumeroMaquetteParDefaut() : 0;
  else
    copie.NumeroMaquetteReleve = classe ? base->XiMaquetteReleve()->NumeroMaquetteParDefaut() : 0;
  // The row is changed directly, not through a service, and the result of the write is returned to
  // the engine. The edited copy keeps the other fields of the row as they were.
  return ACheck.ModificationArticle(ANumero, &copie);
}

}  // namespace verifications_ressources

Ptr<IErreur> TVerificateurMaquetteBulletinDeRessource::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  return TesterMaquetteVR(*this, ANumeroArticle, true);
}
Ptr<IErreur> TVerificateurMaquetteBulletinDeRessource::Corriger(uint32_t ANumeroArticle, IOptionsVerification*) {
  return CorrigerMaquetteVR(*this, ANumeroArticle, true);
}
Ptr<IErreur> TVerificateurMaquetteReleveDeRessource::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  return TesterMaquetteVR(*this, ANumeroArticle, false);
}
Ptr<IErreur> TVerificateurMaquetteReleveDeRessource::Corriger(uint32_t ANumeroArticle, IOptionsVerification*) {
  return CorrigerMaquetteVR(*this, ANumeroArticle, false);
}

// ---------------------------------------------------------------------------
// Resource links

Ptr<IErreur> TVerificateurGeneral::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  // Checks which kinds may stand on side 1 and side 2 of a link. It relies on the kinds stored in
  // the link row and does not look them up in the resource table.
  const auto* l = RangeeVR<TypeRelationRessources>(*this, ANumeroArticle);
  if (!l) return {};
  const GenreVR g2 = l->GenreRessource2;
  const bool memeNumero = l->NumeroRessource1 == l->NumeroRessource2;
  bool correct = true;
  switch (l->GenreRessource1) {
    case GenreVR::Professeur:
      correct = g2 == GenreVR::Professeur && memeNumero;
      break;
    case GenreVR::Groupe:
      // A group may link to itself, to a class or to a part, but not to a different group.
      correct = (g2 == GenreVR::Groupe && memeNumero) || EstClasseOuPartieVR(g2);
      break;
    case GenreVR::Classe:
      // A class may link to itself or to a part. The number test rejects a link between two
      // different classes.
      correct = (g2 == GenreVR::Classe && memeNumero) || EstPartieVR(g2);
      break;
    case GenreVR::TD:
    case GenreVR::Option:
      // A part may link to any part, itself included, so the numbers are not compared. A link from
      // a part to a class is wrong, because that link is stored with the class on side 1.
      correct = EstPartieVR(g2);
      break;
    case GenreVR::Salle:
      // Two different rooms may be linked, so here too the numbers are not compared.
      correct = g2 == GenreVR::Salle;
      break;
    default:
      break;  // the kinds beyond rooms are not tested
  }
  if (correct) return {};
  return GenerationErreurStandard(Format(VerificationsRessources_RS_RelationGenres(), ANumeroArticle), ANumeroArticle);
}

Ptr<IErreur> TVerificateurPasClasseEtSesPartiesDansMemeGroupe::Tester(uint32_t ANumeroArticle,
                                                                       IOptionsVerification*) {
  // Only rows with a group on side 1 are tested. Say group 20 is linked to class 5 and to part 51
  // of that class: row (20, 5) finds the link to 51, and row (20, 51) finds the link to 5. Both
  // rows are reported, each naming group 20.
  TBaseXiKS* base = BaseXiKS();
  const auto* l = RangeeVR<TypeRelationRessources>(*this, ANumeroArticle);
  if (!base || !l || l->GenreRessource1 != GenreVR::Groupe) return {};
  const uint32_t groupe = l->NumeroRessource1;
  TRequetesRessources& ressources = *base->Requetes().Ressources;
  bool erreur = false;
  if (l->GenreRessource2 == GenreVR::Classe) {
    for (uint32_t partie : ressources.ListeComposantesDeRessource(l->NumeroRessource2))
      if (RelationVR(*base, groupe, partie) != 0) {
        // One part found is enough, so the remaining ones are not looked up.
        erreur = true;
        break;
      }
  } else if (EstPartieVR(l->GenreRessource2)) {
    const uint32_t classe = ressources.GetRessourceDeRattachement(l->NumeroRessource2);
    // An attachment equal to the resource itself must be excluded: the lookup would then find the
    // row under test and report every such link.
    erreur = classe != 0 && classe != l->NumeroRessource2 && RelationVR(*base, groupe, classe) != 0;
  }
  if (!erreur) return {};
  return GenerationErreurStandard(Format(VerificationsRessources_RS_ClasseEtPartieDansGroupe(), groupe),
                                  ANumeroArticle);
}

// ---------------------------------------------------------------------------
// Memberships

Ptr<IErreur> TVerificateurLienAutoExisteDansCache::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  // For a membership in a TD, each other part of the class that shares a student with it must have
  // an automatic link to it in the cache. The conditions that follow leave the check without an
  // error when such links do not apply: no management by students, another kind of resource, no
  // separate class, or a class without LiensSelonEleves.
  TBaseXiKS* base = BaseXiKS();
  const auto* l = RangeeVR<TypeRelationRessourceEleve>(*this, ANumeroArticle);
  if (!base || !l || !GestionParElevesVR(FSources, base)) return {};
  const uint32_t td = l->NumeroRessource;
  TXiRessource* ressources = base->XiRessource();
  if (ressources->Genre(td) != GenreVR::TD) return {};
  const uint32_t classe = base->Requetes().Ressources->GetClasseDeRattachement(td);
  // The class number is tested before the table is read, and a TD that is its own class counts as
  // having none.
  const auto* k = classe && classe != td ? static_cast<const TypeRessource*>(ressources->GetDonneesArticle(classe))
                                         : nullptr;
  if (!k || !k->LiensSelonEleves) return {};
  ICacheLiens* cache = CacheVR(FSources, base);
  if (!cache) return {};
  TRequetesEleves& eleves = *base->Requetes().Eleves;
  for (uint32_t partie : base->Requetes().Classes->ListeTDEtOptionsDeClasse(classe)) {
    // The TD is skipped in its own list, since it would share its students with itself. Parts
    // without a common student need no link.
    if (partie == td || !eleves.IlExisteUnEleveEnCommun(td, partie, 0)) continue;
    // The first missing link ends the test. If TD 31 shares students with parts 32 and 40 and the
    // cache holds only 31-32, the error names 31 and 40.
    if (!cache->IlExisteUnLienAutoEntreLesRessources(td, partie))
      return GenerationErreurStandard(Format(VerificationsRessources_RS_LienAutoAbsent(), td, partie),
                                      ANumeroArticle);
  }
  return {};
}

Ptr<IErreur> TVerificateurLienAutoExisteDansCache::Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) {
  // The membership row is right as it stands; the stale side is the cache, so that is what gets
  // corrected.
  return ActualiserCacheVR(*this, FSources, ANumeroArticle, AOptions);
}

Ptr<IErreur> TVerificateurGenreDeLaRessource::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  const auto* l = RangeeVR<TypeRelationRessourceEleve>(*this, ANumeroArticle);
  // Uses the kind stored in the membership row, and accepts a class, a TD or an option.
  if (!l || EstClasseOuPartieVR(l->GenreRessource)) return {};
  return GenerationErreurStandard(Format(VerificationsRessources_RS_RelationEleveGenre(), ANumeroArticle),
                                  ANumeroArticle);
}

// ---------------------------------------------------------------------------
// Part links

Ptr<IErreur> TVerificateurLienLegitime::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  // Two rules are tested in turn and only the first one broken is reported: no link between a
  // class and its own part, then no link across classes without a common student.
  TBaseXiKS* base = BaseXiKS();
  const auto* l = RangeeVR<TypeLiensPartie>(*this, ANumeroArticle);
  if (!base || !l) return {};
  const uint32_t r1 = l->NumeroRessource1;
  const uint32_t r2 = l->NumeroRessource2;
  TRequetesRessources& ressources = *base->Requetes().Ressources;
  TXiRessource* table = base->XiRessource();
  // A part link has no fixed direction here, so the class is looked for on both sides.
  if ((table->Genre(r1) == GenreVR::Classe && ressources.GetRessourceDeRattachement(r2) == r1) ||
      (table->Genre(r2) == GenreVR::Classe && ressources.GetRessourceDeRattachement(r1) == r2))
    return GenerationErreurStandard(VerificationsRessources_RS_LienClasseEtPartie(), ANumeroArticle);
  // Students are searched only for a link across different classes; inside one class a link needs
  // no common student.
  if (base->Requetes().LiensPartie->LienEntreClassesDifferentes(ANumeroArticle) &&
      !base->Requetes().Eleves->IlExisteUnEleveEnCommun(r1, r2, 0))
    return GenerationErreurStandard(VerificationsRessources_RS_LienSansEleveCommun(), ANumeroArticle);
  return {};
}

Ptr<IErreur> TVerificateurLienManuelExisteDansCache::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS* base = BaseXiKS();
  const auto* l = RangeeVR<TypeLiensPartie>(*this, ANumeroArticle);
  if (!base || !l) return {};
  const uint32_t r1 = l->NumeroRessource1;
  const uint32_t r2 = l->NumeroRessource2;
  TRequetesRessources& ressources = *base->Requetes().Ressources;
  // Without management by students, a link between resources with different attachments is not
  // expected in the cache, so it is not tested. With it, all links are.
  if (!GestionParElevesVR(FSources, base) &&
      ressources.GetRessourceDeRattachement(r1) != ressources.GetRessourceDeRattachement(r2))
    return {};
  ICacheLiens* cache = CacheVR(FSources, base);
  if (!cache) return {};
  // Presence comes before dates, so a link absent from the cache is reported as absent and not as
  // having wrong dates.
  if (!cache->IlExisteUnLienManuelEntreLesRessources(r1, r2))
    return GenerationErreurStandard(Format(VerificationsRessources_RS_LienManuelAbsent(), ANumeroArticle),
                                    ANumeroArticle);
  // A manual link must cover exactly the intervals of the year. The lists are compared whole, so a
  // missing, extra or shortened interval is an error.
  if (cache->GetIntervallesPartiesLiees(r1, r2) != IntervallesAnneeVR(FSources, base))
    return GenerationErreurStandard(Format(VerificationsRessources_RS_LienManuelDates(), ANumeroArticle),
                                    ANumeroArticle);
  return {};
}

Ptr<IErreur> TVerificateurLienManuelExisteDansCache::Corriger(uint32_t ANumeroArticle,
                                                              IOptionsVerification* AOptions) {
  // The cache is rebuilt and the part link row is not changed, for missing links and wrong dates
  // alike.
  return ActualiserCacheVR(*this, FSources, ANumeroArticle, AOptions);
}

// ---------------------------------------------------------------------------
// Teacher quotas

Ptr<IErreur> TVerificateurQuotitesGenre::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS* base = BaseXiKS();
  const auto* q = RangeeVR<TypeQuotitesProfesseur>(*this, ANumeroArticle);
  // The kind comes from the resource table through the quota's teacher number, so a number that
  // leads to any other kind is reported.
  if (!base || !q || base->XiRessource()->Genre(q->NumeroProfesseur) == GenreVR::Professeur) return {};
  return GenerationErreurStandard(VerificationsRessources_RS_QuotiteHorsProfesseur(), ANumeroArticle);
}

// ---------------------------------------------------------------------------
// The verifiers' additions

void AjouterVerificationsRessource(TVerificateurTableKS& AVerificateur) {
  // A check takes part only if it is added to the verifier of the table whose record type it
  // reads, since the row cast relies on that match. The functions below do the same for the other
  // four tables.
  AjouterVR<TVerificateurSiteDeSalle>(AVerificateur);
  AjouterVR<TVerificateurUniciteRessource>(AVerificateur);
  AjouterVR<TVerificateurCouleurPartitionPromotion>(AVerificateur);
  AjouterVR<TVerificateurRessourceVide>(AVerificateur);
  AjouterVR<TVerificateurCapaciteSalle>(AVerificateur);
  AjouterVR<TVerificateurCapaciteGroupeSalle>(AVerificateur);
  AjouterVR<TVerificateurPresenceRelationRessources>(AVerificateur);
  AjouterVR<TVerificateurPresenceRelationRessourcesClasseFille>(AVerificateur);
  AjouterVR<TVerificateurMaquetteBulletinDeRessource>(AVerificateur);
  AjouterVR<TVerificateurMaquetteReleveDeRessource>(AVerificateur);
}

void AjouterVerificationsRelationRessources(TVerificateurTableKS& AVerificateur) {
  AjouterVR<TVerificateurGeneral>(AVerificateur);
  AjouterVR<TVerificateurPasClasseEtSesPartiesDansMemeGroupe>(AVerificateur);
}

void AjouterVerificationsRelationRessourceEleve(TVerificateurTableKS& AVerificateur) {
  AjouterVR<TVerificateurLienAutoExisteDansCache>(AVerificateur);
  AjouterVR<TVerificateurGenreDeLaRessource>(AVerificateur);
}

void AjouterVerificationsLiensPartie(TVerificateurTableKS& AVerificateur) {
  AjouterVR<TVerificateurLienLegitime>(AVerificateur);
  AjouterVR<TVerificateurLienManuelExisteDansCache>(AVerificateur);
}

void AjouterVerificationsQuotitesProfesseur(TVerificateurTableKS& AVerificateur) {
  AjouterVR<TVerificateurQuotitesGenre>(AVerificateur);
}

// Each check class added above has its line in this list, so a new check needs both entries.
KS_CLASSE_DEFINIE(TVerificateurSiteDeSalle)
KS_CLASSE_DEFINIE(TVerificateurUniciteRessource)
KS_CLASSE_DEFINIE(TVerificateurCouleurPartitionPromotion)
KS_CLASSE_DEFINIE(TVerificateurRessourceVide)
KS_CLASSE_DEFINIE(TVerificateurCapaciteSalle)
KS_CLASSE_DEFINIE(TVerificateurCapaciteGroupeSalle)
KS_CLASSE_DEFINIE(TVerificateurPresenceRelationRessources)
KS_CLASSE_DEFINIE(TVerificateurPresenceRelationRessourcesClasseFille)
KS_CLASSE_DEFINIE(TVerificateurMaquetteBulletinDeRessource)
KS_CLASSE_DEFINIE(TVerificateurMaquetteReleveDeRessource)
KS_CLASSE_DEFINIE(TVerificateurGeneral)
KS_CLASSE_DEFINIE(TVerificateurPasClasseEtSesPartiesDansMemeGroupe)
KS_CLASSE_DEFINIE(TVerificateurLienAutoExisteDansCache)
KS_CLASSE_DEFINIE(TVerificateurGenreDeLaRessource)
KS_CLASSE_DEFINIE(TVerificateurLienLegitime)
KS_CLASSE_DEFINIE(TVerificateurLienManuelExisteDansCache)
KS_CLASSE_DEFINIE(TVerificateurQuotitesGenre)

}  // namespace ks
