/*
 * Manages light panels: each has its own row, a set of displayed-information rows, links to
 * resources and a connection identity. Creating a panel builds the row, its information rows and
 * its identity in one transaction, and deleting it removes them in one transaction too. The bulk
 * setters of a panel's own fields share one template that checks the option and the right, then
 * reads, changes and writes each panel. Visibility and order act on the information rows instead,
 * where order swaps two whole groups. Identities and sub-families are changed through other
 * services taken from the proxy list; the rest goes straight to the tables.
 */
#include "services/timetable/ServicePanneauLumineux.h"

#include <climits>

#include "core/serialisation/ValeursChiffrees.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/stockage/NetTableKS_Ressource.h"
#include "model/tables/GenreFamilles.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_InfoAfficheePanneauLumineux.h"
#include "model/tables/TableKS_PanneauLumineux.h"
#include "model/tables/TableKS_RelationPanneauLumineuxRessource.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace {

using TTL = TypeTableLiaison;
using GA = TypeGenreAffichePanneau;
// The one connection kind used for panel identities. Creation, login lookup and deletion must
// agree on it, or an identity made by Creer would not be found again by the other methods.
constexpr TypeGenreConnexion cConnexion = TypeGenreConnexion::GConnex_PanneauLumineux;

// Binds method parameters to the records whose numbers they carry. Entries without a table carry
// panel numbers; the others name their table. Methods and parameters are matched as text, so the
// compiler does not notice a renamed parameter. The spelling follows the signatures, which vary:
// SupprimerTableau has ATableauPanneauLumineux where the setters have ATableauPanneauxLumineux.
constexpr TypeLiaisonParametre LiaisonsPanneauLumineux[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroPanneauLumineux"},
    {"SupprimerTableau", "ATableauPanneauLumineux.Elements"},
    {"ModifierProprioTableau", "ATableauPanneauxLumineux.Elements"},
    {"ModifierProprioTableau", "ANumeroCopieUtilisateur", TTL::CopieUtilisateur},
    {"ModifierIdentifiantConnexion", "ANumeroPanneauLumineux"},
    {"ModifierNomEtablissement", "ATableauPanneauxLumineux.Elements"},
    {"ModifierNomPage", "ATableauPanneauxLumineux.Elements"},
    {"ModifierJeuxCouleurPolice", "ATableauPanneauxLumineux.Elements"},
    {"ModifierIntervalleDefilement", "ATableauPanneauxLumineux.Elements"},
    {"ModifierNombrePlaceAffiche", "ATableauPanneauxLumineux.Elements"},
    {"ModifierNatureCours", "ATableauPanneauxLumineux.Elements"},
    {"ModifierTheme", "ATableauPanneauxLumineux.Elements"},
    {"ModifierCoefPolice", "ATableauPanneauxLumineux.Elements"},
    {"ModifierVisibiliteInfoAffiche", "ATableauPanneauxLumineux.Elements"},
    {"ModifierOrdreInfoAffiche", "ATableauPanneauxLumineux.Elements"},
    {"CreerRelationPanneauxRessource", "ANumeroPanneauxLumineux"},
    {"CreerRelationPanneauxRessource", "ATableauRessources.Elements", TTL::Ressource},
    {"CreerRelationPanneauxRessource", "ANumerosCrees.Elements", TTL::RelationPanneauRessource},
    {"SupprimerRelationPanneauxRessource", "ATableauPanneauxLumineux.Elements"},
    {"SupprimerRelationPanneauxRessource", "ATableauNumeroRessource.Elements", TTL::Ressource},
    {"ModifierMemoAffiche", "ATableauPanneauxLumineux.Elements"},
    {"ModifierPublication", "ATableauPanneauxLumineux.Elements"},
};

// The information rows of a new panel: kind, group, place in the group, shown.
struct TypeInfoInitiale {
  // Kind of information, found once per panel in the table below; with the panel's number it
  // identifies the row later.
  GA Genre;
  // Both count from 1. Niveau1 is the group's position on the panel and can change later through
  // DeplacerGroupe; Niveau2 is the place inside the group, which nothing here changes after
  // creation.
  int32_t Niveau1, Niveau2;
  bool Visible;
};
// Seventeen rows in six groups. The group numbers must stay contiguous from 1 to cNombreGroupes,
// and the row at place 1 of each group must be a kind PremierDeGroupe accepts, since that kind is
// the handle by which the group is moved.
constexpr TypeInfoInitiale cInfosInitiales[] = {
    {GA::gap_Salle, 1, 1, true},
    {GA::gap_SalleCode, 1, 2, false},
    {GA::gap_SalleNom, 1, 3, true},
    {GA::gap_Matiere, 2, 1, true},
    {GA::gap_MatiereCouleur, 2, 2, false},
    {GA::gap_MatiereCode, 2, 3, false},
    {GA::gap_MatiereLibelle, 2, 4, true},
    {GA::gap_EnseignantNom, 3, 1, true},
    {GA::gap_EnseignantPrenom, 3, 2, false},
    {GA::gap_EnseignantCivilite, 3, 3, true},
    {GA::gap_Public, 4, 1, true},
    {GA::gap_PublicCouleur, 4, 2, false},
    {GA::gap_PublicCode, 4, 3, false},
    {GA::gap_PublicNom, 4, 4, true},
    {GA::gap_PublicPromotion, 4, 5, false},
    {GA::gap_Site, 5, 1, false},
    {GA::gap_Type, 6, 1, false},
};
// Highest Niveau1 in cInfosInitiales and upper bound of a move. A new group needs this raised as
// well, or DeplacerGroupe would refuse its position.
constexpr int32_t cNombreGroupes = 6;

// True for the six kinds at place 1 of their group in cInfosInitiales. The list is written by
// hand, so a change of a group's first row must be repeated here.
bool PremierDeGroupe(GA AGenre) {
  return AGenre == GA::gap_Salle || AGenre == GA::gap_Matiere || AGenre == GA::gap_EnseignantNom ||
         AGenre == GA::gap_Public || AGenre == GA::gap_Site || AGenre == GA::gap_Type;
}

// Has the signature the creation table expects: it unpacks ACreation into the constructor's three
// arguments and is registered by address at the end of the file.
void FabriquerServicePanneauLumineux(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServicePanneauLumineux>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Builds a result of type R and raises the exception made from it, so a refusal reaches the caller
// as that result's class. Because of noreturn, callers carry on without an else; Declencher must
// therefore never come back.
template <class R>
[[noreturn]] void LeverPanneau() {
  Nouveau<R>()->CreerException()->Declencher();
}

}  // namespace

// Hands the base class the panel table as the service's main table, together with the interface
// identifier and the parameter bindings.
TServicePanneauLumineux::TServicePanneauLumineux(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                 TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiPanneauLumineux(),
                          IServicePanneauLumineux::IID, LiaisonsPanneauLumineux) {}

// The span points at a constexpr array of static duration, so it stays valid for the whole run and
// callers may keep it.
std::span<const TypeLiaisonParametre> TServicePanneauLumineux::LiaisonsDeclarees() { return LiaisonsPanneauLumineux; }

// Shared body of the single-field bulk setters. AModifier receives the row just read and changes
// only its own field, so the other fields are written back as they were. It is called once per
// panel and must not use up what it captures: moving a captured string would leave the next panels
// with an empty one.
template <class F>
Ptr<IResultat> TServicePanneauLumineux::ModifierChamp(std::span<const uint32_t> APanneaux,
                                                      TypeOptionOperationTableau AOption, F&& AModifier) {
  // The option and the right are checked once, before any panel is handled. A failure here is
  // raised for the whole call and is not reported against one panel.
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::GererPanneauLumineux);
  TXiPanneauLumineux& panneaux = *BaseXiKS()->XiPanneauLumineux();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  &panneaux, APanneaux, AOption, [&](uint32_t APanneau) -> Ptr<IResultat> {
                                    // Checked before the read, so a panel that may not be modified
                                    // is never read or written. The row is then written even when
                                    // the new value equals the old one.
                                    VerifierArticleModifiable(&panneaux, APanneau);
                                    TypePanneauLumineux p = panneaux.Lire(APanneau);
                                    AModifier(p);
                                    panneaux.ModifierArticle(APanneau, p);
                                    return nullptr;
                                  });
}

void TServicePanneauLumineux::Creer(const QString& ANom, uint32_t& ANumeroCree) {
  // Reset first and filled only after the transaction has ended, so a caller whose creation fails
  // holds 0 and not the number of a panel that was never completed.
  ANumeroCree = 0;
  Exiger(Droit::GererPanneauLumineux);
  TBaseXiKS& base = *BaseXiKS();
  // Covers the panel, its information rows and its identity. An exception anywhere below leaves
  // the scope without reaching Terminer, so a panel is not confirmed without its rows or its
  // login.
  TTransactionService transaction(*this);
  TXiPanneauLumineux& panneaux = *base.XiPanneauLumineux();
  TypePanneauLumineux p;
  // Defaults come first and the name after them; in the reverse order the initialisation could
  // overwrite the name. The information rows follow the same order.
  panneaux.InitialiserNouvelArticle(p);
  p.Nom = ANom;
  // The panel row is created before the others because they need its number: the information rows
  // as NumeroPanneauLumineux, the identity as its individual.
  const uint32_t cree = panneaux.CreerArticle(p);
  TXiInfoAfficheePanneauLumineux& infos = *base.XiInfoAfficheePanneauLumineux();
  for (const TypeInfoInitiale& i : cInfosInitiales) {
    TypeInfoAfficheePanneauLumineux ligne;
    infos.InitialiserNouvelArticle(ligne);
    ligne.NumeroPanneauLumineux = cree;
    ligne.GenreAffiche = i.Genre;
    ligne.OrdreNiveau1 = i.Niveau1;
    ligne.OrdreNiveau2 = i.Niveau2;
    ligne.Visible = i.Visible;
    infos.CreerArticle(ligne);
  }
  // The panel's identity: its name made a unique login, a drawn password.
  QString texteLogin;
  // The login starts from the panel's name, but uniqueness is judged within the panels' connection
  // kind.
  base.XiAuthentifiant()->LoginUnique(ANom, cConnexion, texteLogin);
  TypeLoginChiffre login;
  login.SetValeurEnClair(texteLogin);
  // The drawn password exists in clear only between this line and the erasure just below;
  // afterwards only the encrypted value is passed on. Creer does not return it, so the caller
  // never receives it from here.
  QString clair = MotDePasseAleatoireKS(&base);
  TypeMotDePasseChiffre motDePasse;
  motDePasse.SetValeurEnClair(clair);
  EffacerTexteClair(clair);
  uint32_t authentifiant = 0;
  // The identity goes through its own service and not straight into the table, as do its login
  // change and its deletion. The number it returns is not needed here, since later calls find it
  // again from the panel.
  ListeProxies()->GetService<IServiceAuthentifiant>()->Creer(cree, cConnexion, TypeGenreAuthentifiant::GAut_Net, login,
                                                             motDePasse, authentifiant);
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

// Changes the name only. The login that Creer derived from the first name stays as it is and has
// its own setter. Being a single-panel call, it raises its errors directly and has no bulk result.
void TServicePanneauLumineux::ModifierNom(uint32_t ANumeroPanneauLumineux, const QString& ANom) {
  Exiger(Droit::GererPanneauLumineux);
  TXiPanneauLumineux& panneaux = *BaseXiKS()->XiPanneauLumineux();
  VerifierArticleModifiable(&panneaux, ANumeroPanneauLumineux);
  TypePanneauLumineux p = panneaux.Lire(ANumeroPanneauLumineux);
  p.Nom = ANom;
  panneaux.ModifierArticle(ANumeroPanneauLumineux, p);
}

// Does not check the right itself: SupprimerTableau has done so before calling it. It opens its
// own transaction, so one panel and everything attached to it go together.
void TServicePanneauLumineux::SupprimerUnPanneau(uint32_t APanneau) {
  TBaseXiKS& base = *BaseXiKS();
  base.XiPanneauLumineux()->ControlerArticleExiste(APanneau);
  TTransactionService transaction(*this);
  // Takes the panel out of its sub-families first. The cancel-on-error option makes a failure
  // there stop the deletion while the panel's other rows are still in place.
  ListeProxies()->GetService<IServiceFamille>()->EnleverSousFamillesAElementDuGenre(
      TypeGenreFamilles::GF_PanneauLumineux, APanneau, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  TXiRelationPanneauLumineuxRessource& ressources = *base.XiRelationPanneauLumineuxRessource();
  // Only the links are deleted; the resources they point at remain.
  for (const uint32_t r : ressources.IdentsParPanneau(APanneau)) ressources.SupprimerArticle(r);
  TXiInfoAfficheePanneauLumineux& infos = *base.XiInfoAfficheePanneauLumineux();
  for (const uint32_t i : infos.IdentsParPanneau(APanneau)) infos.SupprimerArticle(i);
  Ptr<IServiceAuthentifiant> authentifiants = ListeProxies()->GetService<IServiceAuthentifiant>();
  // Loops over every identity of this panel for the connection kind. The kind matters because the
  // number alone could also belong to an individual of another kind.
  for (const uint32_t a : base.XiAuthentifiant()->IdentsParIndividuEtGenreConnexion(APanneau, cConnexion))
    authentifiants->Supprimer(a);
  // The panel's row goes last, once the rows that carry its number are gone. Deleting it earlier
  // would leave them pointing at a missing panel.
  base.XiPanneauLumineux()->SupprimerArticle(APanneau);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServicePanneauLumineux::SupprimerTableau(std::span<const uint32_t> ATableauPanneauLumineux,
                                                         TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::GererPanneauLumineux);
  // No transaction is asked of the bulk run, because SupprimerUnPanneau opens one for each panel.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiPanneauLumineux(), ATableauPanneauLumineux, AOption,
                                  [this](uint32_t APanneau) -> Ptr<IResultat> {
                                    SupprimerUnPanneau(APanneau);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServicePanneauLumineux::ModifierProprioTableau(std::span<const uint32_t> ATableauPanneauxLumineux,
                                                               uint32_t ANumeroCopieUtilisateur,
                                                               TypeOptionOperationTableau AOption) {
  // Checked here although ModifierChamp checks it again, because the user lookup below comes
  // before that call.
  Exiger(Droit::GererPanneauLumineux);
  // 0 means no owner and skips the lookup. Any other number must exist, and it is checked once for
  // the whole call: an unknown user raises at once and no panel is changed.
  if (ANumeroCopieUtilisateur != 0) BaseXiKS()->XiCopieUtilisateur()->ControlerArticleExiste(ANumeroCopieUtilisateur);
  return ModifierChamp(ATableauPanneauxLumineux, AOption,
                       [&](TypePanneauLumineux& p) { p.Proprietaire = ANumeroCopieUtilisateur; });
}

// Replaces the login of a panel's existing identity; it never creates one. The refusals come in a
// fixed order: missing panel, missing identity, empty login, login already used.
void TServicePanneauLumineux::ModifierIdentifiantConnexion(uint32_t ANumeroPanneauLumineux,
                                                           const TypeLoginChiffre& AIdentifiant) {
  Exiger(Droit::GererPanneauLumineux);
  TBaseXiKS& base = *BaseXiKS();
  base.XiPanneauLumineux()->ControlerArticleExiste(ANumeroPanneauLumineux);
  QString clair = AIdentifiant.GetValeurEnClair();
  // Removes every ordinary space, inner ones included: "hall nord" becomes "hallnord". A login
  // made only of spaces therefore ends up empty and is refused below.
  clair.remove(QLatin1Char(' '));
  TypeLoginChiffre login;
  login.SetValeurEnClair(clair);
  // Emptiness must be noted before the clear text is erased on the next line; tested afterwards,
  // it would say nothing about the login received.
  const bool vide = clair.isEmpty();
  EffacerTexteClair(clair);
  const uint32_t authentifiant = base.XiAuthentifiant()->NumeroNetParIndividu(ANumeroPanneauLumineux, cConnexion);
  base.XiAuthentifiant()->ControlerArticleExiste(authentifiant);
  if (vide) LeverPanneau<TResultatBaseModificationImpossible>();
  const uint32_t autre = base.XiAuthentifiant()->NumeroParLogin(login, TypeGenreAuthentifiant::GAut_Net, cConnexion);
  // Finding the panel's own identity is not a conflict, so giving a panel the login it already has
  // is accepted. Only a login held by another identity of the same kind is refused.
  if (autre != 0 && autre != authentifiant) LeverPanneau<TResultatBaseLoginDejaUtilise>();
  ListeProxies()->GetService<IServiceAuthentifiant>()->ModifierLogin(authentifiant, login);
}

// Gives the same establishment name to every panel listed. Like the setters after it, it supplies
// only the assignment and leaves checks, reading and writing to ModifierChamp.
Ptr<IResultat> TServicePanneauLumineux::ModifierNomEtablissement(std::span<const uint32_t> ATableauPanneauxLumineux,
                                                                 const QString& ANomEtablissement,
                                                                 TypeOptionOperationTableau AOption) {
  return ModifierChamp(ATableauPanneauxLumineux, AOption,
                       [&](TypePanneauLumineux& p) { p.NomEtablissement = ANomEtablissement; });
}

Ptr<IResultat> TServicePanneauLumineux::ModifierNomPage(std::span<const uint32_t> ATableauPanneauxLumineux,
                                                        const QString& ANomPage, TypeOptionOperationTableau AOption) {
  return ModifierChamp(ATableauPanneauxLumineux, AOption, [&](TypePanneauLumineux& p) { p.NomPage = ANomPage; });
}

Ptr<IResultat> TServicePanneauLumineux::ModifierJeuxCouleurPolice(std::span<const uint32_t> ATableauPanneauxLumineux,
                                                                  TypeJeuxCouleurPolice AJeuxCouleurPolice,
                                                                  TypeOptionOperationTableau AOption) {
  return ModifierChamp(ATableauPanneauxLumineux, AOption,
                       [&](TypePanneauLumineux& p) { p.JeuxPolice = AJeuxCouleurPolice; });
}

Ptr<IResultat> TServicePanneauLumineux::ModifierIntervalleDefilement(
    std::span<const uint32_t> ATableauPanneauxLumineux, int32_t ANombreSeconde, TypeOptionOperationTableau AOption) {
  return ModifierChamp(ATableauPanneauxLumineux, AOption,
                       [&](TypePanneauLumineux& p) { p.IntervalleDefilement = ANombreSeconde; });
}

Ptr<IResultat> TServicePanneauLumineux::ModifierNombrePlaceAffiche(std::span<const uint32_t> ATableauPanneauxLumineux,
                                                                   int32_t ANombreNombrePlaceAffiche,
                                                                   TypeOptionOperationTableau AOption) {
  return ModifierChamp(ATableauPanneauxLumineux, AOption,
                       [&](TypePanneauLumineux& p) { p.NombreHeureAffiche = ANombreNombrePlaceAffiche; });
}

// The set given replaces the stored one whole. To add one nature, the caller must send the
// existing natures with it.
Ptr<IResultat> TServicePanneauLumineux::ModifierNatureCours(std::span<const uint32_t> ATableauPanneauxLumineux,
                                                            const TypeEnsembleNatureCours& AEnsNaturesCours,
                                                            TypeOptionOperationTableau AOption) {
  return ModifierChamp(ATableauPanneauxLumineux, AOption,
                       [&](TypePanneauLumineux& p) { p.NaturedesCours = AEnsNaturesCours; });
}

Ptr<IResultat> TServicePanneauLumineux::ModifierTheme(std::span<const uint32_t> ATableauPanneauxLumineux,
                                                      TypeTheme ATheme, TypeOptionOperationTableau AOption) {
  return ModifierChamp(ATableauPanneauxLumineux, AOption, [&](TypePanneauLumineux& p) { p.Theme = ATheme; });
}

Ptr<IResultat> TServicePanneauLumineux::ModifierCoefPolice(std::span<const uint32_t> ATableauPanneauxLumineux,
                                                           int32_t ACoefPolice, TypeOptionOperationTableau AOption) {
  return ModifierChamp(ATableauPanneauxLumineux, AOption, [&](TypePanneauLumineux& p) { p.CoefPolice = ACoefPolice; });
}

Ptr<IResultat> TServicePanneauLumineux::ModifierMemoAffiche(std::span<const uint32_t> ATableauPanneauxLumineux,
                                                            bool AMemoAffiche, TypeOptionOperationTableau AOption) {
  return ModifierChamp(ATableauPanneauxLumineux, AOption,
                       [&](TypePanneauLumineux& p) { p.MemoAffiche = AMemoAffiche; });
}

// Sets the publication flag and nothing else; the panel's identity, links and information rows are
// untouched.
Ptr<IResultat> TServicePanneauLumineux::ModifierPublication(std::span<const uint32_t> ATableauPanneauxLumineux,
                                                            bool AEstPublie, TypeOptionOperationTableau AOption) {
  return ModifierChamp(ATableauPanneauxLumineux, AOption, [&](TypePanneauLumineux& p) { p.EstPublie = AEstPublie; });
}

// Works on one information row per panel and not on the panel's row, so it cannot use
// ModifierChamp. Each kind has its own flag: hiding gap_Salle leaves gap_SalleNom as it was,
// although both are in the same group.
Ptr<IResultat> TServicePanneauLumineux::ModifierVisibiliteInfoAffiche(
    std::span<const uint32_t> ATableauPanneauxLumineux, TypeGenreAffichePanneau AGenreAffiche, bool AVisible,
    TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::GererPanneauLumineux);
  TXiInfoAfficheePanneauLumineux& infos = *BaseXiKS()->XiInfoAfficheePanneauLumineux();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiPanneauLumineux(), ATableauPanneauxLumineux, AOption,
                                  [&](uint32_t APanneau) -> Ptr<IResultat> {
                                    const uint32_t ligne = infos.IdentParPanneauEtGenre(APanneau, AGenreAffiche);
                                    // A panel with no row for this kind fails here instead of
                                    // having one created.
                                    infos.ControlerArticleExiste(ligne);
                                    TypeInfoAfficheePanneauLumineux i = infos.Lire(ligne);
                                    i.Visible = AVisible;
                                    infos.ModifierArticle(ligne, i);
                                    return nullptr;
                                  });
}

// Moves a whole group by swapping its position with that of the group at the target; the groups in
// between do not shift. Moving group 1 by +2 gives 3, 2, 1 and not 2, 3, 1. It writes in several
// passes and relies on the caller's transaction.
void TServicePanneauLumineux::DeplacerGroupe(uint32_t APanneau, TypeGenreAffichePanneau AGenre, int32_t ADifferentiel) {
  TBaseXiKS& base = *BaseXiKS();
  TXiInfoAfficheePanneauLumineux& infos = *base.XiInfoAfficheePanneauLumineux();
  // Only a group's first kind can name the group, so a request for gap_SalleNom, say, is refused
  // and does not move its group.
  if (!PremierDeGroupe(AGenre)) LeverPanneau<TResultatBaseContexteIncorrect>();
  const uint32_t ligne = infos.IdentParPanneauEtGenre(APanneau, AGenre);
  infos.ControlerArticleExiste(ligne);
  const int32_t ancien = infos.Lire(ligne).OrdreNiveau1;
  // Overflow-free: the target stays among the groups' positions.
  const int64_t vise = int64_t(ancien) + ADifferentiel;
  // A target outside 1 to 6 is refused and not brought back to the edge: from group 1, a
  // displacement of -1 gives 0 and raises.
  if (vise < 1 || vise > cNombreGroupes) LeverPanneau<TResultatBaseContexteIncorrect>();
  int32_t nouveau = int32_t(vise);
  auto* sites = dynamic_cast<IParametresSite*>(base.Parametres(TypeParametresKS::pkSite));
  // If the site parameters are absent or do not offer this interface, the cast gives null and
  // sites count as inactive.
  const bool sitesActifs = sites && sites->GetGenreActivation() != TypeGenreActivation::Aucune;
  if (!sitesActifs) {
    const TCardinalDynArray cible = infos.IdentsParPanneauEtNiveau1(APanneau, nouveau);
    // With sites inactive, a target holding just the site row is stepped over in the direction of
    // the move. From the initial order, gap_Public at 4 moved by +1 aims at 5, the site group, and
    // lands at 6. The size test comes first because the site group has a single row; the kind must
    // still be tested, since gap_Type is also alone in its group.
    if (cible.size() == 1 && infos.Lire(cible.front()).GenreAffiche == GA::gap_Site) {
      nouveau += ADifferentiel > 0 ? 1 : -1;
      // The extra step can leave the range when the site group is at an end. With sites at 6,
      // moving the group at 5 by +1 would give 7 and is refused.
      if (nouveau < 1 || nouveau > cNombreGroupes) LeverPanneau<TResultatBaseContexteIncorrect>();
    }
  }
  // Swapping a group with itself would write each of its rows twice, out to the temporary position
  // and back, for no change.
  if (nouveau == ancien) return;
  // Rewrites the group position of all the panel's rows found at ADe. The place inside the group
  // is kept, so a group arrives in the same inner order.
  auto deplacer = [&](int32_t ADe, int32_t AVers) {
    for (const uint32_t i : infos.IdentsParPanneauEtNiveau1(APanneau, ADe)) {
      TypeInfoAfficheePanneauLumineux r = infos.Lire(i);
      r.OrdreNiveau1 = AVers;
      infos.ModifierArticle(i, r);
    }
  };
  // INT32_MAX is a parking position outside 1 to 6. Without it, both groups would share one
  // position after the first move and could no longer be told apart. Swapping 4 and 6: 6 goes to
  // the parking position, 4 to 6, then the parked rows to 4. The order of the three calls matters.
  deplacer(nouveau, INT32_MAX);
  deplacer(ancien, nouveau);
  deplacer(INT32_MAX, ancien);
}

Ptr<IResultat> TServicePanneauLumineux::ModifierOrdreInfoAffiche(std::span<const uint32_t> ATableauPanneauxLumineux,
                                                                 TypeGenreAffichePanneau AGenreAffiche,
                                                                 int32_t ADifferentiel,
                                                                 TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::GererPanneauLumineux);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiPanneauLumineux(), ATableauPanneauxLumineux, AOption,
                                  [&](uint32_t APanneau) -> Ptr<IResultat> {
                                    // One transaction per panel holds the three passes of the swap
                                    // together; a failure between them would otherwise leave rows
                                    // at the parking position. When DeplacerGroupe returns early
                                    // with nothing to move, the transaction still ends normally.
                                    TTransactionService transaction(*this);
                                    DeplacerGroupe(APanneau, AGenreAffiche, ADifferentiel);
                                    transaction.Terminer(nullptr);
                                    return nullptr;
                                  });
}

// The bulk run goes over the resources, not the panels: one panel receives many resources, and
// each failure concerns one resource.
Ptr<IResultat> TServicePanneauLumineux::CreerRelationPanneauxRessource(uint32_t ANumeroPanneauxLumineux,
                                                                       std::span<const uint32_t> ATableauRessources,
                                                                       TCardinalDynArray& ANumerosCrees,
                                                                       TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  // Cleared so that only this call's links are returned. A resource that fails adds nothing, so
  // positions in this list need not match those in ATableauRessources.
  ANumerosCrees.clear();
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationPanneauLumineuxRessource& liens = *base.XiRelationPanneauLumineuxRessource();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Creation,
                                  base.XiRessource(), ATableauRessources, AOption,
                                  [&](uint32_t ARessource) -> Ptr<IResultat> {
                                    Exiger(Droit::GererPanneauLumineux);
                                    // Done inside the step, so a missing panel counts as a failure
                                    // of the resource being handled and follows AOption.
                                    base.XiPanneauLumineux()->ControlerArticleExiste(ANumeroPanneauxLumineux);
                                    // Already shown: its existing link stands for it.
                                    uint32_t lien = liens.IdentParPanneauEtRessource(ANumeroPanneauxLumineux, ARessource);
                                    if (lien == 0) {
                                      TypeRelationPanneauLumineuxRessource r;
                                      liens.InitialiserNouvelArticle(r);
                                      r.NumeroPanneauLumineux = ANumeroPanneauxLumineux;
                                      r.NumeroRessource = ARessource;
                                      lien = liens.CreerArticle(r);
                                    }
                                    // Reached for a link found as well as for one just made, so
                                    // the list can contain numbers that existed before the call.
                                    // Asking twice for the same resource does not create a second
                                    // link.
                                    ANumerosCrees.push_back(lien);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServicePanneauLumineux::SupprimerRelationPanneauxRessource(
    std::span<const uint32_t> ATableauPanneauxLumineux, std::span<const uint32_t> ATableauNumeroRessource,
    TypeOptionOperationTableau AOption) {
  // With either list empty there is no pair to unlink, and the caller receives a null result,
  // which it must be ready to accept.
  if (ATableauPanneauxLumineux.empty() || ATableauNumeroRessource.empty()) return nullptr;
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::GererPanneauLumineux);
  TBaseXiKS& base = *BaseXiKS();
  TXiRelationPanneauLumineuxRessource& liens = *base.XiRelationPanneauLumineuxRessource();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  base.XiPanneauLumineux(), ATableauPanneauxLumineux, AOption,
                                  [&](uint32_t APanneau) -> Ptr<IResultat> {
                                    // Tries every resource on every panel: two panels and three
                                    // resources give six lookups. A pair with no link yields 0 and
                                    // is skipped, so it does not make its panel fail.
                                    for (const uint32_t r : ATableauNumeroRessource)
                                      if (const uint32_t l = liens.IdentParPanneauEtRessource(APanneau, r))
                                        liens.SupprimerArticle(l);
                                    return nullptr;
                                  });
}

// The class name is the key in the creation table. It must be spelled the same here and in the
// removal below, or the entry would stay registered.
void EnregistrerServicePanneauLumineux() {
  EnregistrerFabriqueServiceKS("TServicePanneauLumineux", &FabriquerServicePanneauLumineux);
}
void RetirerServicePanneauLumineux() { RetirerFabriqueServiceKS("TServicePanneauLumineux"); }

KS_CLASSE_DEFINIE(TServicePanneauLumineux)

}  // namespace ks
