/*
 * Edits course model rows of the timetable and the two tables hanging from them: links to
 * sub-families and the list of users and groups with access. A typical change demands a user
 * right, checks the numbers it was given, then goes through ModifierLigne, which reads the row,
 * lets a lambda alter the copy and writes it back. Changes touching several rows open a
 * TTransactionService and close it with Terminer. Array operations check the right once, then run
 * a "SansDroit" variant for each model. The service is created through a factory registered by
 * name at the end.
 */
#include "services/timetable/ServiceModeleCours.h"

#include <set>
#include <vector>

#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_ModeleCours.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_ProtectionModeleCours.h"
#include "model/tables/TableKS_RelationModeleCoursFamille.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "services/timetable/SaisiesReferencesHoraire.h"

namespace ks {

namespace {

using TTL = TypeTableLiaison;
using G = TypeGenreAdministre;

// Ties a method name and a parameter name, both as text, to the table its number belongs to.
// Entries without a third value carry course model numbers. A path such as
// "ASousFamilles.Elements" points at the items of an array parameter. Since these are strings,
// renaming a method or a parameter without changing its entry here gives no compile error.
// EnleverRubriques has no model entry because it takes no model number.
constexpr TypeLiaisonParametre LiaisonsModeleCours[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroModeleCours"},
    {"ModifierDuree", "ANumeroModeleCours"},
    {"ModifierProprietaire", "ANumeroModeleCours"},
    {"ModifierProprietaire", "ANumeroProprietaire", TTL::CopieUtilisateur},
    {"ModifierProprietaireTableau", "ATableauModelesCours.Elements"},
    {"ModifierProprietaireTableau", "ANumeroProprietaire", TTL::CopieUtilisateur},
    {"ModifierTypologieCours", "ANumeroModeleCours"},
    {"ModifierTypologieCours", "ANumeroTypologie", TTL::TypologieCours},
    {"ModifierStatutExportVelmara", "ANumeroModeleCours"},
    {"ModifierRespectDesPauses", "ANumeroModeleCours"},
    {"ModifierPresenceObligatoire", "ANumeroModeleCours"},
    {"ModifierPonderationAvantApport", "ANumeroModeleCours"},
    {"ModifierPonderationAvantApport", "ANumeroPonderationAvantApport", TTL::Ponderation},
    {"ModifierPonderationApresApport", "ANumeroModeleCours"},
    {"ModifierPonderationApresApport", "ANumeroPonderationApresApport", TTL::Ponderation},
    {"ModifierSiteCours", "ANumeroModeleCours"},
    {"ModifierSiteCours", "ANumeroSite", TTL::Site},
    {"ModifierEffectif", "ANumeroModeleCours"},
    {"ModifierRubriques", "ANumeroModeleCours"},
    {"ModifierRubriques", "ASousFamilles.Elements", TTL::SousFamille},
    {"EnleverRubriques", "ASousFamilles.Elements", TTL::SousFamille},
    {"ModifierMemoCours", "ANumeroModeleCours"},
    {"ModifierIndisposEtVoeux", "ANumeroModeleCours"},
    {"ModifierProtectionCours", "ANumeroModeleCours"},
    {"AjouterAdministre", "ANumeroModeleCours"},
    {"AjouterAdministre", "ANumeroAdministre", TTL::Administre},
    {"EnleverAdministre", "ANumeroModeleCours"},
    {"EnleverAdministre", "ANumeroAdministre", TTL::Administre},
    {"ModifierAccesLimiteUtilProfil", "ANumeroModeleCours"},
    {"ModifierPlacement", "ANumeroModeleCours"},
    {"Supprimer", "ANumeroModeleCours"},
    {"SupprimerTableau", "ATableauModelesCours.Elements"},
};

// The new service is not kept here; it is built with the list, network base and data base handed
// over in ACreation.
void FabriquerServiceModeleCours(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceModeleCours>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Ends the call by throwing a result that stands for a cancellation without error. Because it is
// noreturn, code placed after a guarded call to it can rely on the guard being false.
[[noreturn]] void LeverAnnulationSansErreur() {
  Nouveau<TResultatBaseAnnulationTraitementSansErreur>()->CreerException()->Declencher();
}

}  // namespace

// Hands the base class the course model table as the service's own table, together with the link
// table above. That array has static storage, so a view of it stays valid for the whole life of
// the service.
TServiceModeleCours::TServiceModeleCours(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                         TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiModeleCours(), IServiceModeleCours::IID,
                          LiaisonsModeleCours) {}

// Gives the same link table as the constructor, without needing an instance.
std::span<const TypeLiaisonParametre> TServiceModeleCours::LiaisonsDeclarees() { return LiaisonsModeleCours; }

// Shared path for changes to a single model row. AModifier receives a local copy and returns true
// to have it written back, or false to leave the stored row untouched. Callers must have checked
// the right and any referenced numbers beforehand, since neither is done here.
template <class F>
void TServiceModeleCours::ModifierLigne(uint32_t ANumeroModeleCours, F&& AModifier) {
  TXiModeleCours& modeles = *BaseXiKS()->XiModeleCours();
  // Runs before the read, so a row that may not be modified is refused before the lambda is
  // called, even if the lambda would have declined the change.
  VerifierArticleModifiable(&modeles, ANumeroModeleCours);
  TypeModeleCours modele = modeles.Lire(ANumeroModeleCours);
  if (AModifier(modele)) modeles.ModifierArticle(ANumeroModeleCours, modele);
}

void TServiceModeleCours::Creer(const QString& ANomModele, uint32_t& ANumeroCree) {
  // Set before any check, so a refused right or name leaves the caller with 0 and not a leftover
  // number.
  ANumeroCree = 0;
  Exiger(Droit::CreerCours);
  VerifierLibelleSaisi(ANomModele);
  TXiModeleCours& modeles = *BaseXiKS()->XiModeleCours();
  TypeModeleCours modele;
  // Initialisation comes first and the name is laid over it; the other way round, the
  // initialisation could overwrite the name.
  modeles.InitialiserNouvelArticle(modele);
  modele.Nom = ANomModele;
  // Within the call's transaction: a crash before its commit keeps nothing.
  ANumeroCree = modeles.CreerArticle(modele);
}

void TServiceModeleCours::ModifierNom(uint32_t ANumeroModeleCours, const QString& ANomModele) {
  Exiger(Droit::ModifierCours);
  VerifierLibelleSaisi(ANomModele);
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.Nom = ANomModele;
    return true;
  });
}

void TServiceModeleCours::ModifierDuree(uint32_t ANumeroModeleCours, int32_t ADuree) {
  Exiger(Droit::ModifierCours);
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.Duree = ADuree;
    return true;
  });
}

void TServiceModeleCours::ModifierProprietaire(uint32_t ANumeroModeleCours, uint32_t ANumeroProprietaire) {
  Exiger(Droit::ModifierCours);
  ModifierProprietaireSansDroit(ANumeroModeleCours, ANumeroProprietaire);
}

// Changes the owner without checking the right, so that both the single and the array version can
// use it. Callers must have demanded ModifierCours first.
void TServiceModeleCours::ModifierProprietaireSansDroit(uint32_t ANumeroModeleCours, uint32_t ANumeroProprietaire) {
  // An owner of 0 means no owner: it skips the existence check and is stored as is, which clears
  // the field.
  if (ANumeroProprietaire != 0) BaseXiKS()->XiCopieUtilisateur()->ControlerArticleExiste(ANumeroProprietaire);
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.ProprietaireModele = ANumeroProprietaire;
    return true;
  });
}

Ptr<IResultat> TServiceModeleCours::ModifierProprietaireTableau(std::span<const uint32_t> ATableauModelesCours,
                                                                uint32_t ANumeroProprietaire,
                                                                TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::ModifierCours);
  // The right was demanded once above, so the lambda uses the variant without it. That variant
  // returns nothing, so the lambda gives nullptr on success and a refusal for one model leaves it
  // as an exception. The owner's existence is checked again for each model.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiModeleCours(), ATableauModelesCours, AOption,
                                  [&](uint32_t AModele) -> Ptr<IResultat> {
                                    ModifierProprietaireSansDroit(AModele, ANumeroProprietaire);
                                    return nullptr;
                                  });
}

void TServiceModeleCours::ModifierTypologieCours(uint32_t ANumeroModeleCours, uint32_t ANumeroTypologie) {
  Exiger(Droit::ModifierCours);
  // Unlike the owner and the site, 0 gets no exemption here: whatever number is given goes through
  // the existence check.
  BaseXiKS()->XiTypologieCours()->ControlerArticleExiste(ANumeroTypologie);
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.NumeroTypologie = ANumeroTypologie;
    return true;
  });
}

void TServiceModeleCours::ModifierStatutExportVelmara(uint32_t ANumeroModeleCours, TypeStatusExportationVelmara AStatut) {
  Exiger(Droit::ModifierCours);
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.StatutExportationVelmara = AStatut;
    return true;
  });
}

void TServiceModeleCours::ModifierRespectDesPauses(uint32_t ANumeroModeleCours, bool ARespectDesPauses) {
  Exiger(Droit::ModifierCours);
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.RespectDesPauses = ARespectDesPauses;
    return true;
  });
}

void TServiceModeleCours::ModifierPresenceObligatoire(uint32_t ANumeroModeleCours, bool APresenceObligatoire) {
  Exiger(Droit::ModifierCours);
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.PresenceObligatoire = APresenceObligatoire;
    return true;
  });
}

void TServiceModeleCours::ModifierPonderationAvantApport(uint32_t ANumeroModeleCours,
                                                         uint32_t ANumeroPonderationAvantApport) {
  Exiger(Droit::ModifierCours);
  BaseXiKS()->XiPonderation()->ControlerArticleExiste(ANumeroPonderationAvantApport);
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.NumeroPonderationAvantApport = ANumeroPonderationAvantApport;
    return true;
  });
}

void TServiceModeleCours::ModifierPonderationApresApport(uint32_t ANumeroModeleCours,
                                                         uint32_t ANumeroPonderationApresApport) {
  Exiger(Droit::ModifierCours);
  BaseXiKS()->XiPonderation()->ControlerArticleExiste(ANumeroPonderationApresApport);
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.NumeroPonderationApresApport = ANumeroPonderationApresApport;
    return true;
  });
}

void TServiceModeleCours::ModifierSiteCours(uint32_t ANumeroModeleCours, uint32_t ANumeroSite) {
  Exiger(Droit::ModifierCours);
  // As with the owner, 0 stands for no site and is stored without a lookup.
  if (ANumeroSite != 0) BaseXiKS()->XiSite()->ControlerArticleExiste(ANumeroSite);
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.NumeroSite = ANumeroSite;
    return true;
  });
}

void TServiceModeleCours::ModifierEffectif(uint32_t ANumeroModeleCours, uint32_t AEffectif) {
  Exiger(Droit::ModifierCours);
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.Effectif = AEffectif;
    return true;
  });
}

// Replaces the model's whole set of sub-families with the given one. An empty array therefore
// removes them all. AOption is validated but does not alter the result.
void TServiceModeleCours::ModifierRubriques(uint32_t ANumeroModeleCours, std::span<const uint32_t> ASousFamilles,
                                            TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::ModifierCours);
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleModifiable(base.XiModeleCours(), ANumeroModeleCours);
  // All sub-families are checked before the transaction opens, so an unknown number is refused
  // while the old links are still in place.
  for (const uint32_t sousFamille : ASousFamilles) base.XiSousFamille()->ControlerArticleExiste(sousFamille);
  TXiRelationModeleCoursFamille& rubriques = *base.XiRelationModeleCoursFamille();
  TTransactionService transaction(*this);
  for (const uint32_t r : rubriques.IdentsParModeleCours(ANumeroModeleCours)) rubriques.SupprimerArticle(r);
  for (const uint32_t sousFamille : ASousFamilles) {
    // Skips duplicates in the input. With 4, 7, 4 the first two create links, and the third finds
    // the link just made for 4 and is passed over. The old links were deleted just before, so a
    // hit here comes from this same loop.
    if (rubriques.IdentParModeleCoursEtSousFamille(ANumeroModeleCours, sousFamille) != 0) continue;
    TypeRelationModeleCoursFamille rubrique;
    rubriques.InitialiserNouvelArticle(rubrique);
    rubrique.NumeroModeleCours = ANumeroModeleCours;
    rubrique.NumeroSousFamille = sousFamille;
    rubriques.CreerArticle(rubrique);
  }
  transaction.Terminer(nullptr);
}

// Removes the given sub-families from all models linked to them, not from one chosen model. It
// works in two passes: collect the links and check their models, then delete.
void TServiceModeleCours::EnleverRubriques(std::span<const uint32_t> ASousFamilles, TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::ModifierCours);
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationModeleCoursFamille& rubriques = *base.XiRelationModeleCoursFamille();
  // A set, because a sub-family listed twice yields the same links twice. With 5, 5 each link of 5
  // is still deleted once; a plain list would try to delete it a second time.
  std::set<uint32_t> aRetirer;
  for (const uint32_t sousFamille : ASousFamilles) {
    base.XiSousFamille()->ControlerArticleExiste(sousFamille);
    for (const uint32_t r : rubriques.IdentsParSousFamille(sousFamille)) {
      // Checked for each model concerned before anything is deleted, so one model that may not be
      // modified stops the whole removal.
      VerifierArticleModifiable(base.XiModeleCours(), rubriques.Lire(r).NumeroModeleCours);
      aRetirer.insert(r);
    }
  }
  TTransactionService transaction(*this);
  for (const uint32_t r : aRetirer) rubriques.SupprimerArticle(r);
  transaction.Terminer(nullptr);
}

void TServiceModeleCours::ModifierMemoCours(uint32_t ANumeroModeleCours, const QString& AMemo) {
  Exiger(Droit::ModifierCours);
  // The memo passes the check for text, where a model name passes the one for labels.
  VerifierTexteSaisi(AMemo);
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.Memo = AMemo;
    return true;
  });
}

void TServiceModeleCours::ModifierIndisposEtVoeux(uint32_t ANumeroModeleCours, std::span<const int32_t> APlacesIndispos,
                                                  std::span<const int32_t> APlacesVoeux) {
  Exiger(Droit::ModifierCours);
  ITempsGrille* temps = BaseXiKS()->ParametresTemps();
  // Without time settings the week has 0 places, so any place given is refused, while two empty
  // lists still pass and clear both fields.
  const int32_t placesSemaine = temps ? temps->GetNbPlacesSemaine() : 0;
  // Valid places run from 0 to placesSemaine - 1. With 40 places in the week, 39 is accepted and
  // 40 is refused. Both lists are checked before the row is touched, and they replace the stored
  // ones entirely.
  for (const auto& places : {APlacesIndispos, APlacesVoeux})
    for (const int32_t place : places)
      if (place < 0 || place >= placesSemaine) LeverContexteIncorrectHoraire();
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.IndispoParDefaut.assign(APlacesIndispos.begin(), APlacesIndispos.end());
    m.VoeuParDefaut.assign(APlacesVoeux.begin(), APlacesVoeux.end());
    return true;
  });
}

void TServiceModeleCours::ModifierProtectionCours(uint32_t ANumeroModeleCours, TypeProtectionAcces AProtection) {
  Exiger(Droit::ModifierCours);
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    // The same protection again returns false, so ModifierLigne writes nothing.
    if (m.ProtectionCours == AProtection) return false;
    m.ProtectionCours = AProtection;
    // Choosing AccesProtege also turns on the limited access flag. Going to another protection
    // later leaves that flag as it stands.
    if (AProtection == TypeProtectionAcces::AccesProtege) m.AccesLimiteUtilProfil = true;
    return true;
  });
}

// Adds a user or a group to the model's access list while keeping it free of redundancy: a user is
// not listed beside their own group. The list is scanned in full before any write, so a
// cancellation found on the last row leaves the earlier rows intact.
void TServiceModeleCours::AjouterAdministre(uint32_t ANumeroModeleCours, TypeGenreAdministre AGenreAdministre,
                                            uint32_t ANumeroAdministre) {
  Exiger(Droit::ModifierCours);
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleModifiable(base.XiModeleCours(), ANumeroModeleCours);
  TXiCopieUtilisateur& utilisateurs = *base.XiCopieUtilisateur();
  if (AGenreAdministre == G::User)
    utilisateurs.ControlerArticleExiste(ANumeroAdministre);
  else
    base.XiCopieGroupeUtilisateur()->ControlerArticleExiste(ANumeroAdministre);
  // Stays 0 when a group is being added or when the user has no group, which disables the group
  // test in the loop.
  const uint32_t groupeDeLUtilisateur =
      AGenreAdministre == G::User ? utilisateurs.Lire(ANumeroAdministre).NoCopieGroupe : 0;
  TXiProtectionModeleCours& acces = *base.XiProtectionModeleCours();
  std::vector<uint32_t> utilisateursDuGroupe;
  for (const uint32_t r : acces.IdentsParModeleCours(ANumeroModeleCours)) {
    const TypeAdministre administre = acces.Lire(r).Administre;
    // Already there, or covered by the user's group: cancelled, nothing changes.
    if (administre == TypeAdministre{AGenreAdministre, ANumeroAdministre}) LeverAnnulationSansErreur();
    // Example: user 12 belongs to group 3. If the list already holds group 3, adding user 12 is
    // cancelled, since the group covers them.
    if (groupeDeLUtilisateur != 0 && administre == TypeAdministre{G::Grp, groupeDeLUtilisateur})
      LeverAnnulationSansErreur();
    // The reverse case: adding group 3 while user 12 is listed marks user 12's row for deletion.
    // The existence test comes before Lire because a row may name a user who is no longer in the
    // table; such a row is kept.
    if (AGenreAdministre == G::Grp && administre.Genre == G::User &&
        utilisateurs.ArticleExiste(administre.NumeroAdministre) &&
        utilisateurs.Lire(administre.NumeroAdministre).NoCopieGroupe == ANumeroAdministre)
      utilisateursDuGroupe.push_back(r);
  }
  // Deleting the users' rows and creating the new one belong together: stopping in between would
  // leave those users with neither their own row nor the group's.
  TTransactionService transaction(*this);
  // The group's users give way to the group.
  for (const uint32_t r : utilisateursDuGroupe) acces.SupprimerArticle(r);
  TypeProtectionModeleCours ligne;
  acces.InitialiserNouvelArticle(ligne);
  ligne.NumeroModeleCours = ANumeroModeleCours;
  ligne.Administre = {AGenreAdministre, ANumeroAdministre};
  acces.CreerArticle(ligne);
  transaction.Terminer(nullptr);
}

void TServiceModeleCours::EnleverAdministre(uint32_t ANumeroModeleCours, TypeGenreAdministre AGenreAdministre,
                                            uint32_t ANumeroAdministre) {
  Exiger(Droit::ModifierCours);
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleModifiable(base.XiModeleCours(), ANumeroModeleCours);
  TXiProtectionModeleCours& acces = *base.XiProtectionModeleCours();
  // Looks for the exact pair of kind and number. A user who has access through a group has no row
  // of their own, so removing that user does not touch the group's row.
  const uint32_t ligne = acces.IdentParModeleCoursEtAdministre(ANumeroModeleCours, {AGenreAdministre, ANumeroAdministre});
  // This check handles the case where no row matched, and so must stay ahead of the deletion.
  acces.ControlerArticleExiste(ligne);
  acces.SupprimerArticle(ligne);
}

void TServiceModeleCours::ModifierAccesLimiteUtilProfil(uint32_t ANumeroModeleCours, bool AAccesLimiteUtilProfil) {
  Exiger(Droit::ModifierCours);
  TBaseXiKS& base = *BaseXiKS();
  TXiModeleCours& modeles = *base.XiModeleCours();
  VerifierArticleModifiable(&modeles, ANumeroModeleCours);
  TypeModeleCours modele = modeles.Lire(ANumeroModeleCours);
  // Asking for the value already stored returns before the transaction. So setting true on a model
  // already limited does not empty its access list.
  if (bool(modele.AccesLimiteUtilProfil) == AAccesLimiteUtilProfil) return;
  modele.AccesLimiteUtilProfil = AAccesLimiteUtilProfil;
  TTransactionService transaction(*this);
  // Turning the limit on deletes the users and groups listed for the model; turning it off leaves
  // the list alone.
  if (AAccesLimiteUtilProfil) {
    TXiProtectionModeleCours& acces = *base.XiProtectionModeleCours();
    for (const uint32_t r : acces.IdentsParModeleCours(ANumeroModeleCours)) acces.SupprimerArticle(r);
  }
  modeles.ModifierArticle(ANumeroModeleCours, modele);
  transaction.Terminer(nullptr);
}

void TServiceModeleCours::ModifierPlacement(uint32_t ANumeroModeleCours, bool ACoursMobile,
                                            TypeGenreFractionnement AFractionnement) {
  Exiger(Droit::ModifierCours);
  // Both placement fields are set on the same copy, so they are written together in one update.
  ModifierLigne(ANumeroModeleCours, [&](TypeModeleCours& m) {
    m.CoursMobile = ACoursMobile;
    m.Fractionnement = AFractionnement;
    return true;
  });
}

void TServiceModeleCours::Supprimer(uint32_t ANumeroModeleCours) {
  Exiger(Droit::SupprimerCours);
  SupprimerSansDroit(ANumeroModeleCours);
}

// Deletes a model and its access rows without checking the right; Supprimer and SupprimerTableau
// demand SupprimerCours before calling it.
void TServiceModeleCours::SupprimerSansDroit(uint32_t ANumeroModeleCours) {
  TBaseXiKS& base = *BaseXiKS();
  TXiModeleCours& modeles = *base.XiModeleCours();
  modeles.ControlerArticleExiste(ANumeroModeleCours);
  // The access list and the row, or nothing; a refusal goes on to the caller.
  TTransactionService transaction(*this);
  TXiProtectionModeleCours& acces = *base.XiProtectionModeleCours();
  for (const uint32_t r : acces.IdentsParModeleCours(ANumeroModeleCours)) acces.SupprimerArticle(r);
  // Placed after the access rows are deleted, so the check sees the model without them. If it
  // refuses, Terminer is not reached and the transaction does not complete.
  VerifierArticleSupprimable(&modeles, ANumeroModeleCours);
  modeles.SupprimerArticle(ANumeroModeleCours);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceModeleCours::SupprimerTableau(std::span<const uint32_t> ATableauModelesCours,
                                                     TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::SupprimerCours);
  // Each model goes through SupprimerSansDroit, which opens its own transaction, so a model's row
  // and access list are handled as one unit, separately from the other models.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiModeleCours(), ATableauModelesCours, AOption,
                                  [this](uint32_t AModele) -> Ptr<IResultat> {
                                    SupprimerSansDroit(AModele);
                                    return nullptr;
                                  });
}

// Makes the service available by name through its factory. The text must be identical in the
// removal function below, since that name is all it passes to find the entry.
void EnregistrerServiceModeleCours() {
  EnregistrerFabriqueServiceKS("TServiceModeleCours", &FabriquerServiceModeleCours);
}
void RetirerServiceModeleCours() { RetirerFabriqueServiceKS("TServiceModeleCours"); }

KS_CLASSE_DEFINIE(TServiceModeleCours)

}  // namespace ks
