#include "services/grading/ServiceModuleNotation.h"

#include <QString>
#include <algorithm>
#include <limits>
#include <vector>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_ServiceNotation.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/valeurs/ValeursNote.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceModuleNotation, LiaisonSansParametre,
                    "Liaison du service des modules de notation sans paramètre : %s")
KS_CHAINE_RESSOURCE(ServiceModuleNotation, HorsLimites, "Valeur hors limites")

namespace {

void FabriquerServiceModuleNotation(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceModuleNotation>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

template <class R>
[[noreturn]] void LeverRefusModule() {
  Nouveau<R>()->CreerException()->Declencher();
}

// Most ECTS points a module carries.
constexpr int32_t cMaxPointsECTSModule = 500;
// Where the displaced module waits while the others shift.
constexpr uint32_t cOrdreParque = std::numeric_limits<uint32_t>::max();

// A threshold: a well-formed mark or "no mark".
bool EstSeuilModule(uint16_t AValeur) { return AValeur == ValeurNoteAucune || EstNoteBienFormee(AValeur); }
// A coefficient: a well-formed mark of 0 or more.
bool EstCoefficientModule(uint16_t AValeur) { return EstNoteBienFormee(AValeur) && (AValeur & 0x8000) == 0; }

}  // namespace

TServiceModuleNotation::TServiceModuleNotation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                               TBaseXiKS* ABaseXiKS)
    : TServiceKS(AListeProxies, ANetBase, ABaseXiKS) {}

void TServiceModuleNotation::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceModuleNotation::IID, ServiceModuleNotation_RS_LiaisonSansParametre(),
                      {
                          {"ANumeroRessource", b.XiRessource()},
                          {"ANumeroCree", b.XiModuleNotation()},
                          {"ANumeroModuleNotation", b.XiModuleNotation()},
                          {"ANumerosModulesNotation.Elements", b.XiModuleNotation()},
                          {"ANumerosPeriodesNotation.Elements", b.XiPeriodeNotation()},
                          {"ANumeroPeriodeNotation", b.XiPeriodeNotation()},
                          {"ATableauModulesNotation.Elements", b.XiModuleNotation()},
                      });
  RecenserProxyPlanning(*this, description);
}

Ptr<IResultat> TServiceModuleNotation::ParModule(TypeOperationTableau AOperation, std::span<const uint32_t> AModules,
                                                 TypeOptionOperationTableau AOption,
                                                 const std::function<void(uint32_t)>& AEtape) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, AOperation, BaseXiKS()->XiModuleNotation(),
                                  AModules, AOption, [&](uint32_t AModule) -> Ptr<IResultat> {
                                    AEtape(AModule);
                                    return {};
                                  });
}

void TServiceModuleNotation::Creer(const QString& ALibelle, uint32_t ANumeroRessource, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TBaseXiKS& b = *BaseXiKS();
  b.XiRessource()->ControlerArticleExiste(ANumeroRessource);
  const TypeGenreRessource genre = b.XiRessource()->Genre(ANumeroRessource);
  if (genre != TypeGenreRessource::Classe && genre != TypeGenreRessource::TD && genre != TypeGenreRessource::Option)
    LeverRefusModule<TResultatBaseModificationImpossible>();
  if (ALibelle.isEmpty()) LeverRefusModule<TResultatBaseCreationImpossible>();
  TXiModuleNotation& modules = *b.XiModuleNotation();
  const uint32_t classe = b.Requetes().Ressources->GetRessourceDeRattachement(ANumeroRessource);
  TypeModuleNotation module;
  modules.InitialiserNouvelArticle(module);
  module.Libelle = ALibelle;
  module.NumeroRessource = classe;
  module.Ordre = uint32_t(modules.IdentsParRessource(classe).size());
  ANumeroCree = modules.CreerArticle(module);
  const TCardinalDynArray periodes =
      b.XiRelationRessourcePeriodeNotation()->NumerosPeriodesDeRessource(ANumeroRessource);
  if (!periodes.empty()) {
    const uint32_t cree[] = {ANumeroCree};
    AjouterPeriodesNotation(cree, periodes, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  }
}

void TServiceModuleNotation::ModifierLibelle(uint32_t ANumeroModuleNotation, const QString& ALibelle) {
  Exiger(Droit::GererServiceNotation);
  TXiModuleNotation& modules = *BaseXiKS()->XiModuleNotation();
  modules.ControlerArticleExiste(ANumeroModuleNotation);
  if (ALibelle.isEmpty()) LeverRefusModule<TResultatBaseModificationImpossible>();
  TypeModuleNotation module = modules.Lire(ANumeroModuleNotation);
  module.Libelle = ALibelle;
  modules.ModifierArticle(ANumeroModuleNotation, module);
}

Ptr<IResultat> TServiceModuleNotation::ModifierCoefficient(std::span<const uint32_t> ANumerosModulesNotation,
                                                           const uint16_t& ACoefficient,
                                                           TypeOptionOperationTableau AOption) {
  Exiger(Droit::ModifierCalculMoyenne);
  const uint16_t coefficient = ACoefficient;
  TXiModuleNotation& modules = *BaseXiKS()->XiModuleNotation();
  return ParModule(TypeOperationTableau::Modification, ANumerosModulesNotation, AOption, [&](uint32_t AModule) {
    Exiger(Droit::ModifierCalculMoyenne);
    modules.ControlerArticleExiste(AModule);
    if (!EstCoefficientModule(coefficient)) LeverRefusModule<TResultatBaseModificationImpossible>();
    TypeModuleNotation module = modules.Lire(AModule);
    module.Coefficient = coefficient;
    modules.ModifierArticle(AModule, module);
  });
}

void TServiceModuleNotation::ModifierOrdre(uint32_t ANumeroModuleNotation, const uint32_t& AOrdre) {
  const uint32_t cible = AOrdre;
  TXiModuleNotation& modules = *BaseXiKS()->XiModuleNotation();
  TTransactionService transaction(*this);
  VerifierArticleModifiable(&modules, ANumeroModuleNotation);
  Exiger(Droit::GererServiceNotation);
  TCardinalDynArray freres = modules.IdentsParRessource(modules.NumeroRessource(ANumeroModuleNotation));
  std::sort(freres.begin(), freres.end(),
            [&](uint32_t a, uint32_t c) { return modules.Lire(a).Ordre < modules.Lire(c).Ordre; });
  if (cible >= freres.size()) LeverRefusModule<TResultatBaseModificationImpossible>();
  const uint32_t ancien = modules.Lire(ANumeroModuleNotation).Ordre;
  if (cible != ancien) {
    const auto ecrireOrdre = [&](uint32_t AModule, uint32_t AOrdreModule) {
      TypeModuleNotation m = modules.Lire(AModule);
      m.Ordre = AOrdreModule;
      modules.ModifierArticle(AModule, m);
    };
    uint32_t deplace = 0;
    for (const uint32_t m : freres)
      if (modules.Lire(m).Ordre == cible) deplace = m;
    if (deplace != 0) ecrireOrdre(deplace, cOrdreParque);
    ecrireOrdre(ANumeroModuleNotation, cible);
    // Those strictly between shift one place towards the old position, in
    // the order that frees each place before it is taken.
    const bool versLeBas = cible > ancien;
    std::vector<uint32_t> entre;
    for (const uint32_t m : freres) {
      const uint32_t o = modules.Lire(m).Ordre;
      if (m != ANumeroModuleNotation && m != deplace && o > std::min(ancien, cible) && o < std::max(ancien, cible))
        entre.push_back(m);
    }
    if (!versLeBas) std::reverse(entre.begin(), entre.end());
    for (const uint32_t m : entre) ecrireOrdre(m, versLeBas ? modules.Lire(m).Ordre - 1 : modules.Lire(m).Ordre + 1);
    if (deplace != 0) ecrireOrdre(deplace, versLeBas ? cible - 1 : cible + 1);
  }
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceModuleNotation::AjouterPeriodesNotation(std::span<const uint32_t> ANumerosModulesNotation,
                                                               std::span<const uint32_t> ANumerosPeriodesNotation,
                                                               TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationPeriodeNotationModuleNotation& liens = *b.XiRelationPeriodeNotationModuleNotation();
  return ParModule(TypeOperationTableau::Creation, ANumerosModulesNotation, AOption, [&](uint32_t AModule) {
    b.XiModuleNotation()->ControlerArticleExiste(AModule);
    for (const uint32_t periode : ANumerosPeriodesNotation) {
      b.XiPeriodeNotation()->ControlerArticleExiste(periode, true);
      // No period (0) adds nothing: a row without its period would name none.
      if (periode == 0 || liens.NumeroParPeriodeEtModule(periode, AModule) != 0) continue;
      TypeRelationPeriodeNotationModuleNotation lien;
      liens.InitialiserNouvelArticle(lien);
      lien.NumeroModuleNotation = AModule;
      lien.NumeroPeriodeNotation = periode;
      lien.NumeroCalendrierNotation = b.XiPeriodeNotation()->Lire(periode).NumeroCalendrierNotation;
      liens.CreerArticle(lien);
    }
  });
}

Ptr<IResultat> TServiceModuleNotation::EnleverPeriodesNotation(std::span<const uint32_t> ANumerosModulesNotation,
                                                               std::span<const uint32_t> ANumerosPeriodesNotation,
                                                               TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationPeriodeNotationModuleNotation& liens = *b.XiRelationPeriodeNotationModuleNotation();
  return ParModule(TypeOperationTableau::Suppression, ANumerosModulesNotation, AOption, [&](uint32_t AModule) {
    for (const uint32_t periode : ANumerosPeriodesNotation) {
      const uint32_t lien = liens.NumeroParPeriodeEtModule(periode, AModule);
      VerifierArticleSupprimable(&liens, lien);
      liens.SupprimerArticle(lien);
    }
  });
}

Ptr<IResultat> TServiceModuleNotation::ModifierArrondi(std::span<const uint32_t> AModules, uint32_t APeriode,
                                                       TypeArrondiNote AArrondi, TypeOptionOperationTableau AOption,
                                                       bool AGeneral) {
  if (std::size_t(AArrondi) >= NombreValeursEnum(static_cast<TypeArrondiNote*>(nullptr)))
    throw ERangeError(ServiceModuleNotation_RS_HorsLimites());
  Exiger(Droit::ModifierCalculMoyenne);
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationPeriodeNotationModuleNotation& liens = *b.XiRelationPeriodeNotationModuleNotation();
  return ParModule(TypeOperationTableau::Modification, AModules, AOption, [&](uint32_t AModule) {
    Exiger(Droit::ModifierCalculMoyenne);
    b.XiModuleNotation()->ControlerArticleExiste(AModule);
    b.XiPeriodeNotation()->ControlerArticleExiste(APeriode);
    const uint32_t n = liens.NumeroParPeriodeEtModule(APeriode, AModule);
    liens.ControlerArticleExiste(n);
    TypeRelationPeriodeNotationModuleNotation lien = liens.Lire(n);
    (AGeneral ? lien.ArrondiGeneral : lien.ArrondiEleve) = AArrondi;
    liens.ModifierArticle(n, lien);
  });
}

Ptr<IResultat> TServiceModuleNotation::ModifierArrondiEleveDePeriodeNotation(
    std::span<const uint32_t> ANumerosModulesNotation, uint32_t ANumeroPeriodeNotation, TypeArrondiNote AArrondi,
    TypeOptionOperationTableau AOption) {
  return ModifierArrondi(ANumerosModulesNotation, ANumeroPeriodeNotation, AArrondi, AOption, false);
}

Ptr<IResultat> TServiceModuleNotation::ModifierArrondiGeneralDePeriodeNotation(
    std::span<const uint32_t> ANumerosModulesNotation, uint32_t ANumeroPeriodeNotation, TypeArrondiNote AArrondi,
    TypeOptionOperationTableau AOption) {
  return ModifierArrondi(ANumerosModulesNotation, ANumeroPeriodeNotation, AArrondi, AOption, true);
}

Ptr<IResultat> TServiceModuleNotation::ModifierNombrePointECTS(std::span<const uint32_t> ANumerosModulesNotation,
                                                               int32_t ANombrePointECTS,
                                                               TypeOptionOperationTableau AOption) {
  Exiger(Droit::GererServiceNotation);
  TXiModuleNotation& modules = *BaseXiKS()->XiModuleNotation();
  return ParModule(TypeOperationTableau::Modification, ANumerosModulesNotation, AOption, [&](uint32_t AModule) {
    modules.ControlerArticleExiste(AModule);
    Exiger(Droit::GererServiceNotation);
    if (ANombrePointECTS < 0 || ANombrePointECTS > cMaxPointsECTSModule)
      LeverRefusModule<TResultatBaseModificationImpossible>();
    TypeModuleNotation module = modules.Lire(AModule);
    module.NombrePointsECTS = ANombrePointECTS;
    modules.ModifierArticle(AModule, module);
  });
}

Ptr<IResultat> TServiceModuleNotation::ModifierMoyenneSeuilECTS(std::span<const uint32_t> ANumerosModulesNotation,
                                                                uint16_t AMoyenneSeuilECTS,
                                                                TypeOptionOperationTableau AOption) {
  Exiger(Droit::GererServiceNotation);
  TXiModuleNotation& modules = *BaseXiKS()->XiModuleNotation();
  return ParModule(TypeOperationTableau::Modification, ANumerosModulesNotation, AOption, [&](uint32_t AModule) {
    modules.ControlerArticleExiste(AModule);
    Exiger(Droit::GererServiceNotation);
    if (!EstSeuilModule(AMoyenneSeuilECTS)) LeverRefusModule<TResultatBaseModificationImpossible>();
    TypeModuleNotation module = modules.Lire(AModule);
    module.MoyenneSeuilECTS = AMoyenneSeuilECTS;
    modules.ModifierArticle(AModule, module);
  });
}

Ptr<IResultat> TServiceModuleNotation::Supprimer(std::span<const uint32_t> ATableauModulesNotation,
                                                 TypeOptionOperationTableau AOption) {
  Exiger(Droit::GererServiceNotation);
  TBaseXiKS& b = *BaseXiKS();
  TXiModuleNotation& modules = *b.XiModuleNotation();
  return ParModule(TypeOperationTableau::Suppression, ATableauModulesNotation, AOption, [&](uint32_t AModule) {
    Exiger(Droit::GererServiceNotation);
    VerifierArticleSupprimable(&modules, AModule);
    TTransactionService transaction(*this);
    const uint32_t dernier = uint32_t(modules.IdentsParRessource(modules.NumeroRessource(AModule)).size()) - 1;
    ModifierOrdre(AModule, dernier);
    const TCardinalDynArray services =
        b.XiRelationServiceNotationModuleNotation()->NumerosServicesDuModuleEtDuPere(AModule, 0);
    if (!services.empty())
      ListeProxies()->GetService<IServiceServiceNotation>()->Supprimer(
          services, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
    // Deleting the services may have taken the module with its last one.
    if (modules.ArticleExiste(AModule)) {
      const TCardinalDynArray periodes = b.XiRelationPeriodeNotationModuleNotation()->NumerosPeriodesDuModule(AModule);
      if (!periodes.empty()) {
        const uint32_t module[] = {AModule};
        EnleverPeriodesNotation(module, periodes, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
      }
      modules.SupprimerArticle(AModule);
    }
    transaction.Terminer(nullptr);
  });
}

void EnregistrerServiceModuleNotation() {
  EnregistrerFabriqueServiceKS("TServiceModuleNotation", &FabriquerServiceModuleNotation);
}

void RetirerServiceModuleNotation() { RetirerFabriqueServiceKS("TServiceModuleNotation"); }

KS_CLASSE_DEFINIE(TServiceModuleNotation)

}  // namespace ks
