/*
 * Serves two invocable interfaces over the base: one changes the grading parameters, the other
 * edits single rows of the table behind XiGenreNotation. Makers registered by name build the
 * services, and DeclarerProxies describes each interface to the proxy list. State lives in the
 * base, so a call fetches the set or table anew. The switches are one setter call each, while a
 * new scale also walks the grading services and modules inside a transaction. Refusals leave as
 * exceptions.
 */
#include "services/grading/ServiceParametresNotation.h"

#include <QString>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_NotationStatut.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/valeurs/ValeursNote.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceGenreNotation, LiaisonSansParametre,
                    "Liaison du service des genres de notation sans paramètre : %s")

namespace {

void FabriquerServiceParametresNotation(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceParametresNotation>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

void FabriquerServiceGenreNotation(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceGenreNotation>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// [[noreturn]] lets callers go on without a return after the refusal: Jeu dereferences its pointer
// right after the test, since a null one never gets past this call.
template <class R>
[[noreturn]] void LeverRefusParametresNotation() {
  Nouveau<R>()->CreerException()->Declencher();
}

}  // namespace

// --- grading parameters -----------------------------------------------------------------------

void TServiceParametresNotation::DeclarerProxies() {
  // No method of this interface takes a row number, so the description built from the interface's
  // declaration is enough and no parameter is bound to a table, unlike in TServiceGenreNotation.
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceParametresNotation::IID)->Declaration);
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning);
  RecenserProxy(proxy.get());
}

IParametresNotationRW& TServiceParametresNotation::Jeu() {
  auto* jeu = dynamic_cast<IParametresNotationRW*>(BaseXiKS()->Parametres(TypeParametresKS::pkNotation));
  if (!jeu) LeverRefusParametresNotation<TResultatBaseContexteIncorrect>();
  return *jeu;
}

void TServiceParametresNotation::ModifierBaremeNotation(int32_t ABaremeNotation) {
  // Tested before anything is fetched or opened. The bounds also keep the conversion below exact:
  // 100 * 256 = 25600 fits a uint16_t and stays positive as an int16_t, whereas a negative scale
  // would wrap to a large limit.
  if (ABaremeNotation < cBaremeMinimum || ABaremeNotation > cBaremeMaximum)
    LeverRefusParametresNotation<TResultatBaseModificationImpossible>();
  IParametresNotationRW& jeu = Jeu();
  TBaseXiKS& b = *BaseXiKS();
  TXiServiceNotation& services = *b.XiServiceNotation();
  TXiModuleNotation& modules = *b.XiModuleNotation();
  // The set's change and the rows' changes are commands of this one
  // transaction: they are kept or rolled back together.
  TTransactionService transaction(*this);
  jeu.SetBaremeNotation(ABaremeNotation);
  // Marks hold the whole part in the high byte and hundredths in the low byte. Scale 15 gives
  // limite 3840, and DiviserValeurNote gives 7 * 256 + 50 = 1842, that is 7.50; a plain halving
  // would give 1920, whose low byte is 128.
  const uint16_t limite = uint16_t(ABaremeNotation * 256);
  const uint16_t moitie = uint16_t(DiviserValeurNote(limite, 2));
  for (const uint32_t n : services.GetNumerosArticles()) {
    const uint16_t seuil = services.Lire(n).MoyenneEliminatoireECTS;
    // The comparison is on unsigned words, so a code such as 65534 would exceed any limit;
    // EstValeurNote must weed the codes out first. A threshold equal to the limit stays, and
    // unchanged rows are not written.
    if (!EstValeurNote(int16_t(seuil)) || seuil <= limite) continue;
    TypeServiceNotation service = services.Lire(n);
    service.MoyenneEliminatoireECTS = ValeurNoteAucune;
    services.ModifierArticle(n, service);
  }
  for (const uint32_t n : modules.GetNumerosArticles()) {
    const uint16_t seuil = modules.Lire(n).MoyenneSeuilECTS;
    if (!EstValeurNote(int16_t(seuil)) || seuil <= limite) continue;
    TypeModuleNotation module = modules.Lire(n);
    module.MoyenneSeuilECTS = moitie;
    modules.ModifierArticle(n, module);
  }
  // Reached once both walks went through; an exception earlier leaves the transaction unfinished.
  transaction.Terminer(nullptr);
}

void TServiceParametresNotation::ModifierProfService(bool AProfService) { Jeu().SetProfService(AProfService); }

void TServiceParametresNotation::ModifierMoyenneMatiere(bool AMoyenneMatiere) {
  Jeu().SetMoyenneMatiere(AMoyenneMatiere);
}

void TServiceParametresNotation::ModifierAvecSousService(bool AAvecSousService) {
  Jeu().SetAvecSousService(AAvecSousService);
}

void TServiceParametresNotation::ModifierMoyenneSousService(bool AMoyenneSousService) {
  Jeu().SetMoyenneSousService(AMoyenneSousService);
}

void TServiceParametresNotation::ModifierAppreciationSousService(bool AAppreciationSousService) {
  Jeu().SetAppreciationSousService(AAppreciationSousService);
}

void TServiceParametresNotation::ModifierProfSousService(bool AProfSousService) {
  Jeu().SetProfSousService(AProfSousService);
}

void TServiceParametresNotation::ModifierMatiereSousService(bool AMatiereSousService) {
  Jeu().SetMatiereSousService(AMatiereSousService);
}

// --- kinds of assessment ----------------------------------------------------------------------

void TServiceGenreNotation::DeclarerProxies() {
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceGenreNotation::IID, ServiceGenreNotation_RS_LiaisonSansParametre(),
                      {
                          {"ANumeroGenreNotation", BaseXiKS()->XiGenreNotation()},
                      });
  RecenserProxyPlanning(*this, description);
}

void TServiceGenreNotation::ModifierLibelle(uint32_t ANumeroGenreNotation, const QString& ALibelle) {
  TXiGenreNotation& genres = *BaseXiKS()->XiGenreNotation();
  // The check comes first so that an unknown number is refused before a row is read. The whole row
  // is then copied, one field changed and the row written back, which leaves the other fields as
  // stored.
  VerifierArticleModifiable(&genres, ANumeroGenreNotation);
  TypeGenreNotation genre = genres.Lire(ANumeroGenreNotation);
  genre.Libelle = ALibelle;
  genres.ModifierArticle(ANumeroGenreNotation, genre);
}

void TServiceGenreNotation::ModifierCouleur(uint32_t ANumeroGenreNotation, TColor ACouleur) {
  TXiGenreNotation& genres = *BaseXiKS()->XiGenreNotation();
  VerifierArticleModifiable(&genres, ANumeroGenreNotation);
  TypeGenreNotation genre = genres.Lire(ANumeroGenreNotation);
  genre.Couleur = ACouleur;
  genres.ModifierArticle(ANumeroGenreNotation, genre);
}

void TServiceGenreNotation::ModifierAbreviation(uint32_t ANumeroGenreNotation, const QString& AAbreviation) {
  TXiGenreNotation& genres = *BaseXiKS()->XiGenreNotation();
  VerifierArticleModifiable(&genres, ANumeroGenreNotation);
  TypeGenreNotation genre = genres.Lire(ANumeroGenreNotation);
  // QString::left returns the whole string when it has 5 characters or fewer, so no length test is
  // needed.
  genre.Abreviation = AAbreviation.left(cLongueurAbreviation);
  genres.ModifierArticle(ANumeroGenreNotation, genre);
}

void EnregistrerServicesParametresNotation() {
  EnregistrerFabriqueServiceKS("TServiceParametresNotation", &FabriquerServiceParametresNotation);
  EnregistrerFabriqueServiceKS("TServiceGenreNotation", &FabriquerServiceGenreNotation);
}

// Takes the makers out in the reverse order of registration; the names must match those given to
// EnregistrerFabriqueServiceKS.
void RetirerServicesParametresNotation() {
  RetirerFabriqueServiceKS("TServiceGenreNotation");
  RetirerFabriqueServiceKS("TServiceParametresNotation");
}

KS_CLASSE_DEFINIE(TServiceParametresNotation)
KS_CLASSE_DEFINIE(TServiceGenreNotation)

}  // namespace ks
