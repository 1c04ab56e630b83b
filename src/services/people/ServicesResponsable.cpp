#include "services/people/ServicesResponsable.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "core/objects/Exception.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/interfaces/ServiceKS_LettreEnvoyee.h"
#include "model/interfaces/ServiceKS_SMSEnvoye.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Situation.h"
#include "services/people/ServiceAuthentifiant.h"

namespace ks {

namespace {

using LP = TypeLiaisonParametre;
using TL = TypeTableLiaison;

constexpr LP LiaisonsResponsable[] = {
    {"CreerSurModele", "AResponsable", TL::Service, true},
    {"CreerSurModele", "ANumeroCree"},
    {"Modifier", "ANumeroResponsable"},
    {"Modifier", "AResponsable", TL::Service, true},
    {"ModifierVille", "ANumeroResponsable"},
    {"ModifierVille", "ANumeroVille", TL::Lieu},
    {"ModifierVilleTableau", "ATableauResponsables.Elements"},
    {"ModifierVilleTableau", "ANumeroVille", TL::Lieu},
    {"ModifierPays", "ANumeroResponsable"},
    {"ModifierPays", "ANumeroPays", TL::Pays},
    {"ModifierPaysTableau", "ATableauResponsables.Elements"},
    {"ModifierPaysTableau", "ANumeroPays", TL::Pays},
    {"ModifierDestinataireEnvoiInfo", "ANumeroResponsable"},
    {"ModifierDestinataireEnvoiInfoTableau", "ATableauResponsables.Elements"},
    {"ModifierSituation", "ANumeroResponsable"},
    {"ModifierSituation", "ANumeroSituation", TL::Situation},
    {"ModifierSituationTableau", "ATableauResponsables.Elements"},
    {"ModifierSituationTableau", "ANumeroSituation", TL::Situation},
    {"ModifierProfession", "ANumeroResponsable"},
    {"ModifierProfession", "ANumeroProfession", TL::Profession},
    {"ModifierProfessionTableau", "ATableauResponsables.Elements"},
    {"ModifierProfessionTableau", "ANumeroProfession", TL::Profession},
    {"ModifierAutorisationSMS", "ANumeroResponsable"},
    {"ModifierAutorisationSMSTableau", "ATableauResponsables.Elements"},
    {"ModifierCivilite", "ANumeroResponsable"},
    {"ModifierCivilite", "ANumeroCivilite", TL::Civilite},
    {"ModifierCiviliteTableau", "ATableauResponsables.Elements"},
    {"ModifierCiviliteTableau", "ANumeroCivilite", TL::Civilite},
    {"ModifierProvince", "ANumeroResponsable"},
    {"ModifierProvince", "ANumeroProvince", TL::Province},
    {"ModifierProvinceTableau", "ATableauResponsables.Elements"},
    {"ModifierProvinceTableau", "ANumeroProvince", TL::Province},
    {"Supprimer", "ANumeroResponsable"},
    {"SupprimerTableau", "ATableauResponsables.Elements"},
    {"ModifierTelephonePortableIndicatif", "ANumeroResponsable"},
    {"ModifierTelephonePortableIndicatifTableau", "ATableauResponsables.Elements"},
    {"ModifierMotDePasse", "ANumeroResponsable"},
    {"ModifierIdentifiantConnexion", "ANumeroResponsable"},
    {"ModifierIdentifiantCAS", "ANumeroResponsable"},
    {"EffacerIdentifiantCASTableau", "ATableauResponsable.Elements"},
    {"GenererAutomatiquementMotDePasseTableau", "ATableau.Elements"},
    {"ModifierMotDePasseDuTableau", "ATableauResponsable.Elements"},
};

constexpr LP LiaisonsRelation[] = {
    {"CreerSurModele", "ARelationEleveResponsable", TL::Service, true},
    {"CreerSurModele", "ANumeroCree"},
    {"Modifier", "ANumeroRelationEleveResponsable"},
    {"Modifier", "ARelationEleveResponsable", TL::Service, true},
    {"ModifierLienParente", "ANumeroRelationEleveResponsable"},
    {"ModifierLienParente", "ANumeroLienParente", TL::LienParente},
    {"ModifierLienParenteTableau", "ATableauRelationsEleveResponsable.Elements"},
    {"ModifierLienParenteTableau", "ANumeroLienParente", TL::LienParente},
    {"Supprimer", "ANumeroRelationEleveResponsable"},
    {"SupprimerTableau", "ATableauRelationsEleveResponsable.Elements"},
};

[[noreturn]] void LeverResponsable(Ptr<IResultat> ARefus) { ARefus->CreerException()->Declencher(); }

[[noreturn]] void LeverContexteResponsable() { LeverResponsable(Nouveau<TResultatBaseContexteIncorrect>()); }

// The service of interface I from the base's proxy list; a missing one is
// refused rather than skipped (see the header).
template <class I>
Ptr<I> ServiceResponsableRequis(TListeProxiesServicesInvocables* AListe) {
  Ptr<I> service = AListe ? AListe->GetService<I>() : Ptr<I>();
  if (!service) LeverContexteResponsable();
  return service;
}

QString SansEspacesResponsable(QString ATexte) {
  ATexte.remove(QLatin1Char(' '));
  return ATexte;
}

void FabriquerServiceResponsable(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceResponsable>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

void FabriquerServiceRelationEleveResponsable(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceRelationEleveResponsable>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// === guardians ===================================================================================

TServiceResponsable::TServiceResponsable(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                         TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiResponsable(), IServiceResponsable::IID,
                          LiaisonsResponsable),
      FResponsables(ABaseXiKS->XiResponsable()),
      FTirage(&EntierAleatoire) {}

std::span<const TypeLiaisonParametre> TServiceResponsable::LiaisonsDeclarees() { return LiaisonsResponsable; }

template <class F>
void TServiceResponsable::Ecrire(uint32_t ANumero, F&& AModifier) {
  Exiger(Droit::ModifierParent);
  TypeResponsable r;
  FResponsables->LireArticle(ANumero, r);
  AModifier(r);
  FResponsables->ModifierArticle(ANumero, r);
}

template <class F>
Ptr<IResultat> TServiceResponsable::Tableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption,
                                            F&& AEtape) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  FResponsables, ANumeros, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    if constexpr (std::is_same_v<decltype(AEtape(n)), void>) {
                                      AEtape(n);
                                      return nullptr;
                                    } else {
                                      return AEtape(n);
                                    }
                                  });
}

void TServiceResponsable::ControlerReferences(const TypeResponsable& AResponsable) {
  TBaseXiKS* base = BaseXiKS();
  base->XiSituation()->ControlerArticleExiste(AResponsable.NumeroSituation, true);
  base->XiCivilite()->ControlerArticleExiste(AResponsable.NumeroCivilite, true);
  base->XiProfession()->ControlerArticleExiste(AResponsable.NumeroProfession, true);
  base->XiLieu()->ControlerArticleExiste(AResponsable.Adresse.Ville, true);
  base->XiPays()->ControlerArticleExiste(AResponsable.Adresse.NumeroPays, true);
  base->XiProvince()->ControlerArticleExiste(AResponsable.Adresse.NumeroProvince, true);
}

uint32_t TServiceResponsable::LongueurParametree() {
  TXiPublicationSurInternet* publication = BaseXiKS()->XiPublicationSurInternet();
  return publication ? publication->LongueurMotDePasse() : 0;
}

uint32_t TServiceResponsable::LoginResponsable(uint32_t ANumeroResponsable, bool AInexistant) {
  const uint32_t login = BaseXiKS()->Requetes().Responsable->GetAuthentifiantDeResponsable(ANumeroResponsable);
  if (login == 0) {
    if (AInexistant) throw EExceptionArticleInexistant(BaseXiKS()->XiAuthentifiant(), 0);
    LeverResponsable(Nouveau<TResultatBaseModificationImpossible>());
  }
  return login;
}

void TServiceResponsable::CreerSurModele(TypeResponsable& AResponsable, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  Exiger(Droit::CreerParent);
  ControlerReferences(AResponsable);
  const Ptr<IServiceAuthentifiant> authentifiants = ServiceResponsableRequis<IServiceAuthentifiant>(ListeProxies());
  TTransactionService transaction(*this);
  TypeResponsable r = AResponsable;
  r.Ident = 0;
  const uint32_t cree = FResponsables->CreerArticle(r);
  QString clair = MotDePasseTire(std::max<uint32_t>(LongueurParametree(), 8), FTirage);
  TypeMotDePasseChiffre motDePasse;
  motDePasse.SetValeurEnClair(clair);
  EffacerTexteClair(clair);
  QString unique;
  BaseXiKS()->XiAuthentifiant()->LoginUnique(AResponsable.Nom, TypeGenreConnexion::GConnex_Responsable, unique);
  TypeLoginChiffre login;
  login.SetValeurEnClair(unique);
  uint32_t numeroLogin = 0;
  authentifiants->Creer(cree, TypeGenreConnexion::GConnex_Responsable, TypeGenreAuthentifiant::GAut_Net, login,
                        motDePasse, numeroLogin);
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

void TServiceResponsable::Modifier(uint32_t ANumeroResponsable, TypeResponsable& AResponsable) {
  Exiger(Droit::ModifierParent);
  TypeResponsable stocke;
  FResponsables->LireArticle(ANumeroResponsable, stocke);
  ControlerReferences(AResponsable);
  AResponsable.Ident = stocke.Ident;
  FResponsables->ModifierArticle(ANumeroResponsable, AResponsable);
}

// --- field setters -------------------------------------------------------------------------------

void TServiceResponsable::ModifierVille(uint32_t ANumeroResponsable, uint32_t ANumeroVille) {
  Ecrire(ANumeroResponsable, [&](TypeResponsable& r) {
    BaseXiKS()->XiLieu()->ControlerArticleExiste(ANumeroVille, true);
    r.Adresse.Ville = ANumeroVille;
  });
}

Ptr<IResultat> TServiceResponsable::ModifierVilleTableau(std::span<const uint32_t> ATableauResponsables,
                                                         uint32_t ANumeroVille, TypeOptionOperationTableau AOption) {
  return Tableau(ATableauResponsables, AOption, [&](uint32_t n) { ModifierVille(n, ANumeroVille); });
}

void TServiceResponsable::ModifierPays(uint32_t ANumeroResponsable, uint32_t ANumeroPays) {
  Ecrire(ANumeroResponsable, [&](TypeResponsable& r) {
    BaseXiKS()->XiPays()->ControlerArticleExiste(ANumeroPays, true);
    r.Adresse.NumeroPays = ANumeroPays;
  });
}

Ptr<IResultat> TServiceResponsable::ModifierPaysTableau(std::span<const uint32_t> ATableauResponsables,
                                                        uint32_t ANumeroPays, TypeOptionOperationTableau AOption) {
  return Tableau(ATableauResponsables, AOption, [&](uint32_t n) { ModifierPays(n, ANumeroPays); });
}

void TServiceResponsable::ModifierDestinataireEnvoiInfo(uint32_t ANumeroResponsable, bool ADestinataireEnvoiInfo) {
  Ecrire(ANumeroResponsable, [&](TypeResponsable& r) { r.DestinataireEnvoiInfo = ADestinataireEnvoiInfo; });
}

Ptr<IResultat> TServiceResponsable::ModifierDestinataireEnvoiInfoTableau(std::span<const uint32_t> ATableauResponsables,
                                                                         bool ADestinataireEnvoiInfo,
                                                                         TypeOptionOperationTableau AOption) {
  return Tableau(ATableauResponsables, AOption,
                 [&](uint32_t n) { ModifierDestinataireEnvoiInfo(n, ADestinataireEnvoiInfo); });
}

void TServiceResponsable::ModifierSituation(uint32_t ANumeroResponsable, uint32_t ANumeroSituation) {
  Ecrire(ANumeroResponsable, [&](TypeResponsable& r) {
    BaseXiKS()->XiSituation()->ControlerArticleExiste(ANumeroSituation, true);
    r.NumeroSituation = ANumeroSituation;
  });
}

Ptr<IResultat> TServiceResponsable::ModifierSituationTableau(std::span<const uint32_t> ATableauResponsables,
                                                             uint32_t ANumeroSituation,
                                                             TypeOptionOperationTableau AOption) {
  return Tableau(ATableauResponsables, AOption, [&](uint32_t n) { ModifierSituation(n, ANumeroSituation); });
}

void TServiceResponsable::ModifierProfession(uint32_t ANumeroResponsable, uint32_t ANumeroProfession) {
  Ecrire(ANumeroResponsable, [&](TypeResponsable& r) {
    BaseXiKS()->XiProfession()->ControlerArticleExiste(ANumeroProfession, true);
    r.NumeroProfession = ANumeroProfession;
  });
}

Ptr<IResultat> TServiceResponsable::ModifierProfessionTableau(std::span<const uint32_t> ATableauResponsables,
                                                              uint32_t ANumeroProfession,
                                                              TypeOptionOperationTableau AOption) {
  return Tableau(ATableauResponsables, AOption, [&](uint32_t n) { ModifierProfession(n, ANumeroProfession); });
}

Ptr<IResultat> TServiceResponsable::ModifierAutorisationSMS(uint32_t ANumeroResponsable, bool AAutorisationSMS) {
  Exiger(Droit::ModifierParent);
  TypeResponsable r;
  FResponsables->LireArticle(ANumeroResponsable, r);
  if (bool(r.SMSAutorise) == AAutorisationSMS) return nullptr;
  if (AAutorisationSMS && r.TelephonePortable.Numero.isEmpty())
    return Nouveau<TResultatBaseSMSimpossibleResponsableSansNoTelephone>();
  r.SMSAutorise = AAutorisationSMS;
  FResponsables->ModifierArticle(ANumeroResponsable, r);
  return nullptr;
}

Ptr<IResultat> TServiceResponsable::ModifierAutorisationSMSTableau(std::span<const uint32_t> ATableauResponsables,
                                                                   bool AAutorisationSMS,
                                                                   TypeOptionOperationTableau AOption) {
  return Tableau(ATableauResponsables, AOption,
                 [&](uint32_t n) -> Ptr<IResultat> { return ModifierAutorisationSMS(n, AAutorisationSMS); });
}

void TServiceResponsable::ModifierCivilite(uint32_t ANumeroResponsable, uint32_t ANumeroCivilite) {
  Ecrire(ANumeroResponsable, [&](TypeResponsable& r) {
    BaseXiKS()->XiCivilite()->ControlerArticleExiste(ANumeroCivilite, true);
    r.NumeroCivilite = ANumeroCivilite;
  });
}

Ptr<IResultat> TServiceResponsable::ModifierCiviliteTableau(std::span<const uint32_t> ATableauResponsables,
                                                            uint32_t ANumeroCivilite,
                                                            TypeOptionOperationTableau AOption) {
  return Tableau(ATableauResponsables, AOption, [&](uint32_t n) { ModifierCivilite(n, ANumeroCivilite); });
}

void TServiceResponsable::ModifierProvince(uint32_t ANumeroResponsable, uint32_t ANumeroProvince) {
  Ecrire(ANumeroResponsable, [&](TypeResponsable& r) {
    BaseXiKS()->XiProvince()->ControlerArticleExiste(ANumeroProvince, true);
    r.Adresse.NumeroProvince = ANumeroProvince;
  });
}

Ptr<IResultat> TServiceResponsable::ModifierProvinceTableau(std::span<const uint32_t> ATableauResponsables,
                                                            uint32_t ANumeroProvince,
                                                            TypeOptionOperationTableau AOption) {
  return Tableau(ATableauResponsables, AOption, [&](uint32_t n) { ModifierProvince(n, ANumeroProvince); });
}

void TServiceResponsable::ModifierTelephonePortableIndicatif(uint32_t ANumeroResponsable, const QString& AIndicatif) {
  Ecrire(ANumeroResponsable, [&](TypeResponsable& r) { r.TelephonePortable.Indicatif = AIndicatif; });
}

Ptr<IResultat> TServiceResponsable::ModifierTelephonePortableIndicatifTableau(
    std::span<const uint32_t> ATableauResponsables, const QString& AIndicatif, TypeOptionOperationTableau AOption) {
  return Tableau(ATableauResponsables, AOption,
                 [&](uint32_t n) { ModifierTelephonePortableIndicatif(n, AIndicatif); });
}

// --- logins and passwords ------------------------------------------------------------------------

void TServiceResponsable::ModifierMotDePasse(uint32_t ANumeroResponsable, const TypeMotDePasseChiffre& AMotDePasse,
                                             bool AMasquerMDP) {
  Exiger(Droit::ModifierParent);
  VerifierArticleModifiable(FResponsables, ANumeroResponsable);
  QString clair = AMotDePasse.GetValeurEnClair();
  const bool tropCourt = uint32_t(clair.size()) < LongueurMinimaleMotDePasse(LongueurParametree());
  EffacerTexteClair(clair);
  if (tropCourt) LeverResponsable(Nouveau<TResultatBaseModificationElementImpossible>());
  const uint32_t login = LoginResponsable(ANumeroResponsable, false);
  ServiceResponsableRequis<IServiceAuthentifiant>(ListeProxies())->ModifierMotDePasse(login, AMotDePasse, AMasquerMDP);
}

Ptr<IResultat> TServiceResponsable::ModifierMotDePasseDuTableau(std::span<const uint32_t> ATableauResponsable,
                                                                const TypeMotDePasseChiffre& AMotDePasse,
                                                                bool AMasquerMDP, TypeOptionOperationTableau AOption) {
  return Tableau(ATableauResponsable, AOption,
                 [&](uint32_t n) { ModifierMotDePasse(n, AMotDePasse, AMasquerMDP); });
}

void TServiceResponsable::ModifierIdentifiantConnexion(uint32_t ANumeroResponsable,
                                                       const TypeLoginChiffre& AIdentifiant) {
  Exiger(Droit::ModifierParent);
  FResponsables->ControlerArticleExiste(ANumeroResponsable);
  QString clair = SansEspacesResponsable(AIdentifiant.GetValeurEnClair());
  TypeLoginChiffre login;
  login.SetValeurEnClair(clair);
  const uint32_t numeroLogin = LoginResponsable(ANumeroResponsable, true);
  if (clair.isEmpty()) LeverResponsable(Nouveau<TResultatBaseModificationImpossible>());
  const uint32_t titulaire = BaseXiKS()->Requetes().Responsable->ChercherResponsableParLogin(clair);
  EffacerTexteClair(clair);
  if (titulaire != 0 && titulaire != ANumeroResponsable) LeverResponsable(Nouveau<TResultatBaseLoginDejaUtilise>());
  ServiceResponsableRequis<IServiceAuthentifiant>(ListeProxies())->ModifierLogin(numeroLogin, login);
}

void TServiceResponsable::ModifierIdentifiantCAS(uint32_t ANumeroResponsable, const TypeLoginChiffre& AIdentifiantCAS) {
  Exiger(Droit::ModifierParent);
  VerifierArticleModifiable(FResponsables, ANumeroResponsable);
  QString clair = SansEspacesResponsable(AIdentifiantCAS.GetValeurEnClair());
  TypeLoginChiffre login;
  login.SetValeurEnClair(clair);
  const TRequetesResponsable& requetes = *BaseXiKS()->Requetes().Responsable;
  const bool vide = clair.isEmpty();
  const uint32_t titulaire = vide ? 0 : requetes.ChercherResponsableParIdentifiantCAS(clair);
  EffacerTexteClair(clair);
  const uint32_t actuel = requetes.GetAuthentifiantCASDeResponsable(ANumeroResponsable);
  if (titulaire == ANumeroResponsable) return;  // his own identifier again
  if (titulaire != 0) LeverResponsable(Nouveau<TResultatBaseIdentifiantDejaAffecte>());
  if (!vide && actuel != 0) LeverResponsable(Nouveau<TResultatBaseIdentifiantCASDejaAffecte>());
  if (vide && actuel == 0) return;
  const Ptr<IServiceAuthentifiant> authentifiants = ServiceResponsableRequis<IServiceAuthentifiant>(ListeProxies());
  if (vide) {
    authentifiants->Supprimer(actuel);
    return;
  }
  uint32_t cree = 0;
  authentifiants->Creer(ANumeroResponsable, TypeGenreConnexion::GConnex_Responsable, TypeGenreAuthentifiant::GAut_CAS,
                        login, TypeMotDePasseChiffre{}, cree);
}

Ptr<IResultat> TServiceResponsable::EffacerIdentifiantCASTableau(std::span<const uint32_t> ATableauResponsable,
                                                                 TypeOptionOperationTableau AOption) {
  const TypeLoginChiffre vide;
  return Tableau(ATableauResponsable, AOption, [&](uint32_t n) { ModifierIdentifiantCAS(n, vide); });
}

Ptr<IResultat> TServiceResponsable::GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t> ATableau,
                                                                            int32_t ANbCaracteres,
                                                                            TypeOptionOperationTableau AOption) {
  // A length outside the policy is the call's fault: refused before any guardian.
  const int32_t minimum = int32_t(std::max<uint32_t>(LongueurParametree(), 8));
  if (ANbCaracteres < minimum || ANbCaracteres > int32_t(cLongueurMaximaleMotDePasse)) LeverContexteResponsable();
  return Tableau(ATableau, AOption, [&](uint32_t n) {
    Exiger(Droit::ModifierParent);
    VerifierArticleModifiable(FResponsables, n);
    const uint32_t login = LoginResponsable(n, false);
    QString clair = MotDePasseTire(uint32_t(ANbCaracteres), FTirage);
    TypeMotDePasseChiffre motDePasse;
    motDePasse.SetValeurEnClair(clair);
    EffacerTexteClair(clair);
    ServiceResponsableRequis<IServiceAuthentifiant>(ListeProxies())->ModifierMotDePasse(login, motDePasse, false);
  });
}

// --- deletion ------------------------------------------------------------------------------------

void TServiceResponsable::Supprimer(uint32_t ANumeroResponsable) {
  Exiger(Droit::SupprimerParent);
  FResponsables->ControlerArticleExiste(ANumeroResponsable);
  TListeProxiesServicesInvocables* liste = ListeProxies();
  // Every service the cascade needs, before anything changes.
  const Ptr<IServiceRelationEleveResponsable> relations = ServiceResponsableRequis<IServiceRelationEleveResponsable>(liste);
  const Ptr<IServiceAuthentifiant> authentifiants = ServiceResponsableRequis<IServiceAuthentifiant>(liste);
  const Ptr<IServiceLettreEnvoyee> lettres = ServiceResponsableRequis<IServiceLettreEnvoyee>(liste);
  const Ptr<IServiceSMSEnvoye> sms = ServiceResponsableRequis<IServiceSMSEnvoye>(liste);
  TBaseXiKS* base = BaseXiKS();

  TTransactionService transaction(*this);
  const TCardinalDynArray liens = base->XiRelationEleveResponsable()->IdentsParResponsable(ANumeroResponsable);
  if (!liens.empty()) {
    const Ptr<IResultat> r = relations->SupprimerTableau(liens, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
    if (r && r->EstErreur()) LeverResponsable(r);
  }
  for (const uint32_t login : base->XiAuthentifiant()->IdentsParIndividuEtGenreConnexion(
           ANumeroResponsable, TypeGenreConnexion::GConnex_Responsable))
    authentifiants->Supprimer(login);
  lettres->GererSuppressionCibleOuDestinataire(TypeGenreIndividu::GI_Parent, ANumeroResponsable);
  sms->GererSuppressionCibleOuDestinataire(TypeGenreIndividu::GI_Parent, ANumeroResponsable);
  FResponsables->SupprimerArticle(ANumeroResponsable);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceResponsable::SupprimerTableau(std::span<const uint32_t> ATableauResponsables,
                                                     TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  FResponsables, ATableauResponsables, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    Supprimer(n);
                                    return nullptr;
                                  });
}

// === links between students and guardians ========================================================

TServiceRelationEleveResponsable::TServiceRelationEleveResponsable(TListeProxiesServicesInvocables* AListeProxies,
                                                                   TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiRelationEleveResponsable(),
                          IServiceRelationEleveResponsable::IID, LiaisonsRelation),
      FRelations(ABaseXiKS->XiRelationEleveResponsable()) {}

std::span<const TypeLiaisonParametre> TServiceRelationEleveResponsable::LiaisonsDeclarees() { return LiaisonsRelation; }

void TServiceRelationEleveResponsable::ControlerRelation(const TypeRelationEleveResponsable& ARelation) {
  TBaseXiKS* base = BaseXiKS();
  base->XiEleve()->ControlerArticleExiste(ARelation.NumeroEleve);
  base->XiResponsable()->ControlerArticleExiste(ARelation.NumeroResponsable);
  base->XiLienParente()->ControlerArticleExiste(ARelation.NumeroLienParente, true);
  if (ARelation.Niveau != 1 && ARelation.Niveau != 2) LeverContexteResponsable();
}

void TServiceRelationEleveResponsable::CreerSurModele(TypeRelationEleveResponsable& ARelationEleveResponsable,
                                                      uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerUnDe({Droit::ModifierParent, Droit::ModifierEleve});
  ControlerRelation(ARelationEleveResponsable);
  TypeRelationEleveResponsable r = ARelationEleveResponsable;
  r.Ident = 0;
  ANumeroCree = FRelations->CreerArticle(r);
}

void TServiceRelationEleveResponsable::Modifier(uint32_t ANumeroRelationEleveResponsable,
                                                TypeRelationEleveResponsable& ARelationEleveResponsable) {
  ExigerUnDe({Droit::ModifierParent, Droit::ModifierEleve});
  ControlerRelation(ARelationEleveResponsable);
  TypeRelationEleveResponsable stocke;
  FRelations->LireArticle(ANumeroRelationEleveResponsable, stocke);
  ARelationEleveResponsable.Ident = stocke.Ident;
  FRelations->ModifierArticle(ANumeroRelationEleveResponsable, ARelationEleveResponsable);
}

void TServiceRelationEleveResponsable::ModifierLienParente(uint32_t ANumeroRelationEleveResponsable,
                                                           uint32_t ANumeroLienParente) {
  ExigerUnDe({Droit::ModifierParent, Droit::ModifierEleve});
  BaseXiKS()->XiLienParente()->ControlerArticleExiste(ANumeroLienParente, true);
  TypeRelationEleveResponsable r;
  FRelations->LireArticle(ANumeroRelationEleveResponsable, r);
  r.NumeroLienParente = ANumeroLienParente;
  FRelations->ModifierArticle(ANumeroRelationEleveResponsable, r);
}

Ptr<IResultat> TServiceRelationEleveResponsable::ModifierLienParenteTableau(
    std::span<const uint32_t> ATableauRelationsEleveResponsable, uint32_t ANumeroLienParente,
    TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  FRelations, ATableauRelationsEleveResponsable, AOption,
                                  [&](uint32_t n) -> Ptr<IResultat> {
                                    ModifierLienParente(n, ANumeroLienParente);
                                    return nullptr;
                                  });
}

void TServiceRelationEleveResponsable::Supprimer(uint32_t ANumeroRelationEleveResponsable) {
  ExigerUnDe({Droit::ModifierParent, Droit::ModifierEleve, Droit::SupprimerParent, Droit::SupprimerEleve});
  FRelations->ControlerArticleExiste(ANumeroRelationEleveResponsable);
  FRelations->SupprimerArticle(ANumeroRelationEleveResponsable);
}

Ptr<IResultat> TServiceRelationEleveResponsable::SupprimerTableau(
    std::span<const uint32_t> ATableauRelationsEleveResponsable, TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FRelations,
                                  ATableauRelationsEleveResponsable, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    Supprimer(n);
                                    return nullptr;
                                  });
}

void EnregistrerServicesResponsable() {
  EnregistrerFabriqueServiceKS("TServiceResponsable", &FabriquerServiceResponsable);
  EnregistrerFabriqueServiceKS("TServiceRelationEleveResponsable", &FabriquerServiceRelationEleveResponsable);
}

void RetirerServicesResponsable() {
  RetirerFabriqueServiceKS("TServiceRelationEleveResponsable");
  RetirerFabriqueServiceKS("TServiceResponsable");
}

KS_CLASSE_DEFINIE(TServiceResponsable)
KS_CLASSE_DEFINIE(TServiceRelationEleveResponsable)

}  // namespace ks
