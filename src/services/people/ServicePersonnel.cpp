#include "services/people/ServicePersonnel.h"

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
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/ListesBaseUtilisateurs.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "services/people/ServiceAuthentifiant.h"

namespace ks {

namespace {

using TL = TypeTableLiaison;

constexpr TypeLiaisonParametre LiaisonsPersonnel[] = {
    {"Creer", "ANumeroCree"},
    {"Supprimer", "ANumeroPersonnel"},
    {"SupprimerTableau", "ATableauPersonnels.Elements"},
    {"ModifierCivilite", "ANumeroPersonnel"},
    {"ModifierCivilite", "ANumeroCivilite", TL::Civilite},
    {"ModifierNom", "ANumeroPersonnel"},
    {"ModifierPrenoms", "ANumeroPersonnel"},
    {"ModifierEmail", "ANumeroPersonnel"},
    {"ModifierTelephoneFixe", "ANumeroPersonnel"},
    {"ModifierTelephonePortableIndicatif", "ANumeroPersonnel"},
    {"ModifierTelephonePortableNumero", "ANumeroPersonnel"},
    {"ModifierIdentifiantConnexion", "ANumeroPersonnel"},
    {"ModifierMotDePasse", "ANumeroPersonnel"},
    {"ModifierMotDePasseDuTableau", "ATableauPersonnels.Elements"},
    {"ModifierEspacePNet", "ANumeroPersonnel"},
    {"ModifierEspacePNetDuTableau", "ATableauPersonnels.Elements"},
    {"GenererAutomatiquementMotDePasseTableau", "ATableau.Elements"},
    {"AssocierLesSalles", "ANumeroPersonnel"},
    {"AssocierLesSalles", "ATableauSalle.Elements", TL::Ressource},
    {"AssocierLesSallesPourTableau", "ATableauLogisticiens.Elements"},
    {"AssocierLesSallesPourTableau", "ATableauSalle.Elements", TL::Ressource},
    {"EnleverLesSallesAssociees", "ANumeroPersonnel"},
    {"EnleverLesSallesAssociees", "ATableauSalle.Elements", TL::Ressource},
    {"EnleverLesSallesAssocieesPourTableau", "ATableauLogisticiens.Elements"},
    {"EnleverLesSallesAssocieesPourTableau", "ATableauSalle.Elements", TL::Ressource},
    {"ModifierIdentifiantCAS", "ANumeroPersonnel"},
    {"EffacerIdentifiantCASTableau", "ATableau.Elements"},
};

[[noreturn]] void LeverPersonnel(Ptr<IResultat> ARefus) { ARefus->CreerException()->Declencher(); }

[[noreturn]] void LeverContextePersonnel() { LeverPersonnel(Nouveau<TResultatBaseContexteIncorrect>()); }

template <class I>
Ptr<I> ServicePersonnelRequis(TListeProxiesServicesInvocables* AListe) {
  Ptr<I> service = AListe ? AListe->GetService<I>() : Ptr<I>();
  if (!service) LeverContextePersonnel();
  return service;
}

QString SansEspacesPersonnel(QString ATexte) {
  ATexte.remove(QLatin1Char(' '));
  return ATexte;
}

void FabriquerServicePersonnel(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServicePersonnel>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

TServicePersonnel::TServicePersonnel(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                     TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiPersonnel(), IServicePersonnel::IID,
                          LiaisonsPersonnel),
      FPersonnels(ABaseXiKS->XiPersonnel()),
      FTirage(&EntierAleatoire) {}

std::span<const TypeLiaisonParametre> TServicePersonnel::LiaisonsDeclarees() { return LiaisonsPersonnel; }

void TServicePersonnel::ExigerDroitPersonnel() {
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  if (gestion && gestion->NumeroUtilisateurConnecte() == 0) return;  // the server's own work
  if (!EstAdministrateurServeur()) LeverDroitsInsuffisants();
}

template <class F>
void TServicePersonnel::Ecrire(uint32_t ANumero, F&& AModifier) {
  ExigerDroitPersonnel();
  TypePersonnel p;
  FPersonnels->LireArticle(ANumero, p);
  AModifier(p);
  FPersonnels->ModifierArticle(ANumero, p);
}

template <class F>
Ptr<IResultat> TServicePersonnel::Tableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption,
                                          F&& AEtape) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  FPersonnels, ANumeros, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    AEtape(n);
                                    return nullptr;
                                  });
}

bool TServicePersonnel::UtilisateurDeCopieAvecMotDePasse(uint32_t ACopie) {
  TXiCopieUtilisateur* copies = BaseXiKS()->XiCopieUtilisateur();
  if (!copies || ACopie == 0 || !copies->ArticleExiste(ACopie)) return false;
  const uint32_t utilisateur = copies->Lire(ACopie).NoOriginal;
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  IBaseUtilisateurs* base = gestion ? gestion->BaseUtilisateurs() : nullptr;
  auto* listes = base ? dynamic_cast<IListesBaseUtilisateurs*>(base) : nullptr;
  return listes && utilisateur != 0 && base->UtilisateurExiste(utilisateur) && listes->UtilisateurAMotDePasse(utilisateur);
}

uint32_t TServicePersonnel::LongueurParametree() {
  TXiPublicationSurInternet* publication = BaseXiKS()->XiPublicationSurInternet();
  return publication ? publication->LongueurMotDePasse() : 0;
}

uint32_t TServicePersonnel::LoginPersonnel(uint32_t ANumeroPersonnel, bool AInexistant) {
  const uint32_t login = BaseXiKS()->Requetes().Personnel->GetAuthentifiantDePersonnel(ANumeroPersonnel);
  if (login == 0) {
    if (AInexistant) throw EExceptionArticleInexistant(BaseXiKS()->XiAuthentifiant(), 0);
    LeverPersonnel(Nouveau<TResultatBaseModificationImpossible>());
  }
  return login;
}

void TServicePersonnel::Creer(const QString& ANom, const QString& APrenoms, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerDroitPersonnel();
  const Ptr<IServiceAuthentifiant> authentifiants = ServicePersonnelRequis<IServiceAuthentifiant>(ListeProxies());
  TTransactionService transaction(*this);
  TypePersonnel p;
  FPersonnels->InitialiserNouvelArticle(p);
  p.Nom = ANom;
  p.Prenoms = APrenoms;
  p.Genre = TypeGenrePersonnel::GP_Appariteur;
  p.NoTableExterne = 0;
  p.EspacePNet = TypeEspaceDuruvOvo::EPN_Appariteur;
  auto* configuration =
      dynamic_cast<IParametresConfiguration*>(BaseXiKS()->Parametres(TypeParametresKS::pkConfiguration));
  if (configuration) p.TelephonePortable.Indicatif = configuration->GetIndicatifSMSDefaut();
  const uint32_t cree = FPersonnels->CreerArticle(p);
  QString clair = MotDePasseTire(std::max<uint32_t>(LongueurParametree(), 8), FTirage);
  TypeMotDePasseChiffre motDePasse;
  motDePasse.SetValeurEnClair(clair);
  EffacerTexteClair(clair);
  QString unique;
  BaseXiKS()->XiAuthentifiant()->LoginUnique(ANom, TypeGenreConnexion::GConnex_Personnel, unique);
  TypeLoginChiffre login;
  login.SetValeurEnClair(unique);
  uint32_t numeroLogin = 0;
  authentifiants->Creer(cree, TypeGenreConnexion::GConnex_Personnel, TypeGenreAuthentifiant::GAut_Net, login,
                        motDePasse, numeroLogin);
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

void TServicePersonnel::Supprimer(uint32_t ANumeroPersonnel) {
  ExigerDroitPersonnel();
  VerifierArticleSupprimable(FPersonnels, ANumeroPersonnel);
  TListeProxiesServicesInvocables* liste = ListeProxies();
  const Ptr<IServiceAuthentifiant> authentifiants = ServicePersonnelRequis<IServiceAuthentifiant>(liste);
  const Ptr<IServiceLettreEnvoyee> lettres = ServicePersonnelRequis<IServiceLettreEnvoyee>(liste);
  const Ptr<IServiceSMSEnvoye> sms = ServicePersonnelRequis<IServiceSMSEnvoye>(liste);
  TBaseXiKS* base = BaseXiKS();
  const bool appariteur = FPersonnels->EstDeGenre(ANumeroPersonnel, TypeGenrePersonnel::GP_Appariteur);

  TTransactionService transaction(*this);
  if (appariteur) {
    const TCardinalDynArray salles = base->XiRelationLogisticienSalle()->NumerosSallesDeLogisticien(ANumeroPersonnel);
    if (!salles.empty()) EnleverLesSallesAssociees(ANumeroPersonnel, salles);
  }
  lettres->GererSuppressionCibleOuDestinataire(TypeGenreIndividu::GI_Personnel, ANumeroPersonnel);
  sms->GererSuppressionCibleOuDestinataire(TypeGenreIndividu::GI_Personnel, ANumeroPersonnel);
  if (appariteur)
    for (const uint32_t login : base->XiAuthentifiant()->IdentsParIndividuEtGenreConnexion(
             ANumeroPersonnel, TypeGenreConnexion::GConnex_Personnel))
      authentifiants->Supprimer(login);
  FPersonnels->SupprimerArticle(ANumeroPersonnel);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServicePersonnel::SupprimerTableau(std::span<const uint32_t> ATableauPersonnels,
                                                   TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  FPersonnels, ATableauPersonnels, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    Supprimer(n);
                                    return nullptr;
                                  });
}

void TServicePersonnel::ModifierCivilite(uint32_t ANumeroPersonnel, const uint32_t& ANumeroCivilite) {
  Ecrire(ANumeroPersonnel, [&](TypePersonnel& p) {
    BaseXiKS()->XiCivilite()->ControlerArticleExiste(ANumeroCivilite, true);
    p.NumeroCivilite = ANumeroCivilite;
  });
}

void TServicePersonnel::ModifierNom(uint32_t ANumeroPersonnel, const QString& ANom) {
  Ecrire(ANumeroPersonnel, [&](TypePersonnel& p) { p.Nom = ANom; });
}

void TServicePersonnel::ModifierPrenoms(uint32_t ANumeroPersonnel, const QString& APrenoms) {
  Ecrire(ANumeroPersonnel, [&](TypePersonnel& p) { p.Prenoms = APrenoms; });
}

void TServicePersonnel::ModifierEmail(uint32_t ANumeroPersonnel, const QString& AEmail) {
  Ecrire(ANumeroPersonnel, [&](TypePersonnel& p) { p.Email = AEmail; });
}

void TServicePersonnel::ModifierTelephoneFixe(uint32_t ANumeroPersonnel, const QString& ATelephoneFixe) {
  Ecrire(ANumeroPersonnel, [&](TypePersonnel& p) { p.TelephoneFixe = ATelephoneFixe; });
}

void TServicePersonnel::ModifierTelephonePortableIndicatif(uint32_t ANumeroPersonnel, const QString& AIndicatif) {
  Ecrire(ANumeroPersonnel, [&](TypePersonnel& p) { p.TelephonePortable.Indicatif = AIndicatif; });
}

void TServicePersonnel::ModifierTelephonePortableNumero(uint32_t ANumeroPersonnel, const QString& ANumero) {
  Ecrire(ANumeroPersonnel, [&](TypePersonnel& p) { p.TelephonePortable.Numero = ANumero; });
}

void TServicePersonnel::ModifierIdentifiantConnexion(uint32_t ANumeroPersonnel, const TypeLoginChiffre& AIdentifiant) {
  ExigerDroitPersonnel();
  FPersonnels->ControlerArticleExiste(ANumeroPersonnel);
  QString clair = SansEspacesPersonnel(AIdentifiant.GetValeurEnClair());
  TypeLoginChiffre login;
  login.SetValeurEnClair(clair);
  const uint32_t numeroLogin = LoginPersonnel(ANumeroPersonnel, true);
  if (clair.isEmpty()) LeverPersonnel(Nouveau<TResultatBaseModificationImpossible>());
  const uint32_t titulaire = BaseXiKS()->Requetes().Personnel->ChercherPersonnelParLogin(clair);
  EffacerTexteClair(clair);
  if (titulaire != 0 && titulaire != ANumeroPersonnel) LeverPersonnel(Nouveau<TResultatBaseLoginDejaUtilise>());
  ServicePersonnelRequis<IServiceAuthentifiant>(ListeProxies())->ModifierLogin(numeroLogin, login);
}

void TServicePersonnel::ModifierMotDePasse(uint32_t ANumeroPersonnel, const TypeMotDePasseChiffre& AMotDePasse,
                                           bool AMasquerMDP) {
  ExigerDroitPersonnel();
  VerifierArticleModifiable(FPersonnels, ANumeroPersonnel);
  QString clair = AMotDePasse.GetValeurEnClair();
  const bool tropCourt = uint32_t(clair.size()) < LongueurMinimaleMotDePasse(LongueurParametree());
  EffacerTexteClair(clair);
  if (tropCourt) LeverPersonnel(Nouveau<TResultatBaseModificationElementImpossible>());
  const uint32_t login = LoginPersonnel(ANumeroPersonnel, false);
  ServicePersonnelRequis<IServiceAuthentifiant>(ListeProxies())->ModifierMotDePasse(login, AMotDePasse, AMasquerMDP);
}

Ptr<IResultat> TServicePersonnel::ModifierMotDePasseDuTableau(std::span<const uint32_t> ATableauPersonnels,
                                                              const TypeMotDePasseChiffre& AMotDePasse,
                                                              bool AMasquerMDP, TypeOptionOperationTableau AOption) {
  return Tableau(ATableauPersonnels, AOption, [&](uint32_t n) { ModifierMotDePasse(n, AMotDePasse, AMasquerMDP); });
}

void TServicePersonnel::ModifierEspacePNet(uint32_t ANumeroPersonnel, const TypeEspaceDuruvOvo& AEspacePNet) {
  ExigerDroitPersonnel();
  VerifierArticleModifiable(FPersonnels, ANumeroPersonnel);
  TypePersonnel p;
  FPersonnels->LireArticle(ANumeroPersonnel, p);
  if (p.Genre != TypeGenrePersonnel::GP_Appariteur) {
    // A user copy's password is the users base's, kept there in its protected
    // form alone: the user needs one a login can match.
    if (!UtilisateurDeCopieAvecMotDePasse(p.NoTableExterne))
      LeverPersonnel(Nouveau<TResultatBaseModificationElementImpossible>());
    p.EspacePNet = AEspacePNet;
    FPersonnels->ModifierArticle(ANumeroPersonnel, p);
    return;
  }
  QString clair = BaseXiKS()->Requetes().Personnel->GetMotDePasse(ANumeroPersonnel);
  const bool tropCourt = uint32_t(clair.size()) < LongueurMinimaleMotDePasse(LongueurParametree());
  EffacerTexteClair(clair);
  if (tropCourt) LeverPersonnel(Nouveau<TResultatBaseModificationElementImpossible>());
  p.EspacePNet = AEspacePNet;
  FPersonnels->ModifierArticle(ANumeroPersonnel, p);
}

Ptr<IResultat> TServicePersonnel::ModifierEspacePNetDuTableau(std::span<const uint32_t> ATableauPersonnels,
                                                              const TypeEspaceDuruvOvo& AEspacePNet,
                                                              TypeOptionOperationTableau AOption) {
  return Tableau(ATableauPersonnels, AOption, [&](uint32_t n) { ModifierEspacePNet(n, AEspacePNet); });
}

Ptr<IResultat> TServicePersonnel::GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t> ATableau,
                                                                          int32_t ANbCaracteres,
                                                                          TypeOptionOperationTableau AOption) {
  const int32_t minimum = int32_t(std::max<uint32_t>(LongueurParametree(), 8));
  if (ANbCaracteres < minimum || ANbCaracteres > int32_t(cLongueurMaximaleMotDePasse)) LeverContextePersonnel();
  return Tableau(ATableau, AOption, [&](uint32_t n) {
    ExigerDroitPersonnel();
    VerifierArticleModifiable(FPersonnels, n);
    const uint32_t login = LoginPersonnel(n, false);
    QString clair = MotDePasseTire(uint32_t(ANbCaracteres), FTirage);
    TypeMotDePasseChiffre motDePasse;
    motDePasse.SetValeurEnClair(clair);
    EffacerTexteClair(clair);
    ServicePersonnelRequis<IServiceAuthentifiant>(ListeProxies())->ModifierMotDePasse(login, motDePasse, false);
  });
}

// --- rooms ---------------------------------------------------------------------------------------

void TServicePersonnel::AssocierLesSalles(uint32_t ANumeroPersonnel, std::span<const uint32_t> ATableauSalle) {
  ExigerDroitPersonnel();
  VerifierArticleModifiable(FPersonnels, ANumeroPersonnel);
  TBaseXiKS* base = BaseXiKS();
  // Every number a room before any is linked.
  for (const uint32_t salle : ATableauSalle) {
    base->XiRessource()->ControlerArticleExiste(salle);
    if (base->XiRessource()->Lire(salle).Genre != TypeGenreRessource::Salle) LeverContextePersonnel();
  }
  TXiRelationLogisticienSalle* liens = base->XiRelationLogisticienSalle();
  for (const uint32_t salle : ATableauSalle) {
    if (base->Requetes().Salles->EstGroupeDeSalles(salle)) continue;
    if (liens->IdentParLogisticienEtSalle(ANumeroPersonnel, salle) != 0) continue;
    TypeRelationLogisticienSalle l;
    liens->InitialiserNouvelArticle(l);
    l.NumeroLogisticien = ANumeroPersonnel;
    l.NumeroSalle = salle;
    liens->CreerArticle(l);
  }
}

void TServicePersonnel::EnleverLesSallesAssociees(uint32_t ANumeroPersonnel, std::span<const uint32_t> ATableauSalle) {
  ExigerDroitPersonnel();
  VerifierArticleSupprimable(FPersonnels, ANumeroPersonnel);
  TXiRelationLogisticienSalle* liens = BaseXiKS()->XiRelationLogisticienSalle();
  TTransactionService transaction(*this);
  for (const uint32_t salle : ATableauSalle) {
    const uint32_t lien = liens->IdentParLogisticienEtSalle(ANumeroPersonnel, salle);
    if (lien == 0) continue;
    VerifierArticleSupprimable(liens, lien);
    liens->SupprimerArticle(lien);
  }
  transaction.Terminer(nullptr);
}

void TServicePersonnel::AssocierLesSallesPourTableau(std::span<const uint32_t> ATableauLogisticiens,
                                                     std::span<const uint32_t> ATableauSalle,
                                                     TypeOptionOperationTableau AOption) {
  Tableau(ATableauLogisticiens, AOption, [&](uint32_t n) { AssocierLesSalles(n, ATableauSalle); });
}

void TServicePersonnel::EnleverLesSallesAssocieesPourTableau(std::span<const uint32_t> ATableauLogisticiens,
                                                             std::span<const uint32_t> ATableauSalle,
                                                             TypeOptionOperationTableau AOption) {
  Tableau(ATableauLogisticiens, AOption, [&](uint32_t n) { EnleverLesSallesAssociees(n, ATableauSalle); });
}

// --- CAS -----------------------------------------------------------------------------------------

void TServicePersonnel::ModifierIdentifiantCAS(uint32_t ANumeroPersonnel, const TypeLoginChiffre& AIdentifiantCAS) {
  ExigerDroitPersonnel();
  VerifierArticleModifiable(FPersonnels, ANumeroPersonnel);
  QString clair = SansEspacesPersonnel(AIdentifiantCAS.GetValeurEnClair());
  TypeLoginChiffre login;
  login.SetValeurEnClair(clair);
  const TRequetesPersonnel& requetes = *BaseXiKS()->Requetes().Personnel;
  const bool vide = clair.isEmpty();
  const uint32_t titulaire = vide ? 0 : requetes.ChercherPersonnelParIdentifiantCAS(clair);
  EffacerTexteClair(clair);
  const uint32_t actuel = requetes.GetAuthentifiantCASDePersonnel(ANumeroPersonnel);
  if (!vide && titulaire == ANumeroPersonnel) return;  // his own identifier again
  if (titulaire != 0) LeverPersonnel(Nouveau<TResultatBaseIdentifiantDejaAffecte>());
  if (!vide && actuel != 0) LeverPersonnel(Nouveau<TResultatBaseIdentifiantCASDejaAffecte>());
  if (vide && actuel == 0) return;
  const Ptr<IServiceAuthentifiant> authentifiants = ServicePersonnelRequis<IServiceAuthentifiant>(ListeProxies());
  if (vide) {
    authentifiants->Supprimer(actuel);
    return;
  }
  uint32_t cree = 0;
  authentifiants->Creer(ANumeroPersonnel, TypeGenreConnexion::GConnex_Personnel, TypeGenreAuthentifiant::GAut_CAS,
                        login, TypeMotDePasseChiffre{}, cree);
}

Ptr<IResultat> TServicePersonnel::EffacerIdentifiantCASTableau(std::span<const uint32_t> ATableau,
                                                               TypeOptionOperationTableau AOption) {
  const TypeLoginChiffre vide;
  return Tableau(ATableau, AOption, [&](uint32_t n) { ModifierIdentifiantCAS(n, vide); });
}

void EnregistrerServicePersonnel() { EnregistrerFabriqueServiceKS("TServicePersonnel", &FabriquerServicePersonnel); }

void RetirerServicePersonnel() { RetirerFabriqueServiceKS("TServicePersonnel"); }

KS_CLASSE_DEFINIE(TServicePersonnel)

}  // namespace ks
