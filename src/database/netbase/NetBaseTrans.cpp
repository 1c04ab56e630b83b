#include "database/netbase/NetBaseTrans.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <iterator>
#include <new>
#include <utility>

#include "core/application/ApplicationCommune.h"
#include "core/system/SousAsan.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/UtilitairesProcessus.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/BaseXi.h"
#include "database/base/PublisherBaseXi.h"
#include "database/formats/LectureEcritureCommandes.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/xi/ObjetTransactionnel.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetBaseTrans, TransactionClientSansSimulation,
                    "Il faut toujours créer des transactions en simulation côté client")
KS_CHAINE_RESSOURCE(NetBaseTrans, EchecEcritureCommande, "EExceptionEcritureCommande")
KS_CHAINE_RESSOURCE(NetBaseTrans, ExceptionInattendueCommit, "Exception inattendue sur CommitCommandes")
KS_CHAINE_RESSOURCE(NetBaseTrans, ErreurEcritureArticle, "Erreur écriture article mode client/serveur")
KS_CHAINE_RESSOURCE(NetBaseTrans, EchecReconnexion, "TentativeReconnexion en échec")
KS_CHAINE_RESSOURCE(NetBaseTrans, MessagesPendantTransaction,
                    "un traitement sous transaction sur le client ne doit pas laisser passer les messages Windows")
KS_CHAINE_RESSOURCE(NetBaseTrans, SansFichierBase, "Aucun fichier de base pour écrire les commandes")
KS_CHAINE_RESSOURCE(NetBaseTrans, SansEcrivainCommandes, "Aucune classe d'écriture des commandes")
KS_CHAINE_RESSOURCE(NetBaseTrans, CommandeNonArticle, "La commande %s ne modifie pas d'article")

namespace net_base_trans {

[[noreturn]] void ArreterServeurNetBaseTrans(const QString& AMessage) {
  throw EExceptionArretServeurNecessaire(Nouveau<TErreur>(AMessage).get());
}

// The text of a file failure: its result's message, else the fixed text.
QString MessageEchecFichierNetBaseTrans(EExceptionEcritureFichier& AException) {
  const Ptr<IResultat> resultat = AException.GetResultat();
  return resultat ? resultat->GetMessage() : NetBaseTrans_RS_ErreurEcritureArticle();
}

void JournaliserEchecFichierNetBaseTrans(const QString& ADetail) {
  Ptr<IJournauxEvenements> journaux;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux))
    journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(),
                                      NetBaseTrans_RS_ErreurEcritureArticle(), ADetail, 1);
}

void BoiteTransactionClientNetBaseTrans(const QString& ATexte) {
  AfficherMessageAvecBoutons(QString(), ATexte, cBoiteOK | cBoiteIconeErreur);
}

}  // namespace net_base_trans

// ---------------------------------------------------------------------------
// TNetTransaction

TNetTransaction::TNetTransaction(INetBaseTrans* AGestionnaire, IBaseTrans* ABaseTrans, bool ASimulation,
                                 TBaseXi* ABaseXi)
    : TTransactionBaseMemoire(ABaseTrans, ASimulation, ABaseXi), FNetGestionnaire(AGestionnaire), FNetTenu(AGestionnaire) {}

TNetTransaction::TNetTransaction(TNetBaseTrans* ABase, bool ASimulation)
    : TTransactionBaseMemoire(static_cast<IBaseTrans*>(ABase), ASimulation, ABase->BaseXi()),
      FNetGestionnaire(static_cast<INetBaseTrans*>(ABase)),
      FBaseDirecte(ABase) {}

// Most transactions of a base are made and freed one after the other (a
// bulk operation's elements, each in its own): the last block freed on a
// thread serves the next transaction made there instead of the heap. Not
// under AddressSanitizer, which must see every block freed and reused.
namespace {
#if defined(KS_SOUS_ASAN)
constexpr bool cBlocGarde = false;
#else
constexpr bool cBlocGarde = true;
#endif
// The block kept goes back to the heap with its thread.
struct TBlocTransactionLibre {
  void* Bloc = nullptr;
  ~TBlocTransactionLibre() { ::operator delete(Bloc); }
};
thread_local TBlocTransactionLibre tBlocTransaction;
}  // namespace

void* TNetTransaction::operator new(std::size_t ATaille) {
  if (cBlocGarde && ATaille == sizeof(TNetTransaction))
    if (void* bloc = std::exchange(tBlocTransaction.Bloc, nullptr)) return bloc;
  return ::operator new(ATaille);
}

void TNetTransaction::operator delete(void* ABloc, std::size_t ATaille) {
  if (cBlocGarde && ATaille == sizeof(TNetTransaction) && !tBlocTransaction.Bloc) {
    tBlocTransaction.Bloc = ABloc;
    return;
  }
  ::operator delete(ABloc);
}

TNetTransaction::TNetTransaction(TNetBaseTrans* ABase, TypeTransactionBaseXi& ANiveau, uint64_t AJeton)
    : TNetTransaction(ABase, false) {
  AdopterNiveau(ANiveau);
  FJeton = AJeton;
}

void TNetTransaction::AfterConstruction() {
  // The parent is the base's current transaction, kept there by its net face.
  if (FBaseDirecte) FParentNet = FBaseDirecte->TransactionNetCourante();
  TTransactionBaseMemoire::AfterConstruction();
  // Its class, and its simulation once it has the parent's, never change:
  // the nested levels' opening reads the answer.
  FAccueilleNiveaux = FBaseDirecte && &ClassType() == &TNetTransaction::Class() && !EstSimulation();
}

void TNetTransaction::Destroy() {
  FCommandes.clear();
  FParentNet = nullptr;
  FBaseDirecte = nullptr;
  FNetGestionnaire = nullptr;
  FNetTenu = nullptr;
  TTransactionBaseMemoire::Destroy();
}

void TNetTransaction::LireCourante(Ptr<ITransactionBase>& ATransaction) {
  if (!FBaseDirecte) return TTransactionBaseMemoire::LireCourante(ATransaction);
  ATransaction = static_cast<ITransactionBase*>(FBaseDirecte->TransactionNetCourante());
}

void TNetTransaction::RendreCourante(ITransactionBase* ATransaction) {
  // This transaction and its parent are known by their net face; any other
  // goes through the base's interface (which queries it).
  if (FBaseDirecte && ATransaction == static_cast<ITransactionBase*>(this))
    FBaseDirecte->SetTransactionNetCourante(this);
  else if (FBaseDirecte && ATransaction == Parent())
    FBaseDirecte->SetTransactionNetCourante(FParentNet);
  else
    TTransactionBaseMemoire::RendreCourante(ATransaction);
}

TInvocateurMultiple* TNetTransaction::InvocateurEvenements() {
  return FBaseDirecte ? FBaseDirecte->InvocateurTransactions() : TTransactionBaseMemoire::InvocateurEvenements();
}

bool TNetTransaction::AnnulerNiveauxInternes() {
  // They lie above the current transaction, this one or one opened inside
  // it: forgotten either way, rolled back before the transactions are.
  return FBaseDirecte && FBaseDirecte->AnnulerNiveauxImbriques();
}

bool TNetTransaction::EstCouranteConnue() {
  return FBaseDirecte && FBaseDirecte->TransactionNetCourante() == static_cast<ITransactionNetBase*>(this);
}

void TNetTransaction::AjouterCommandes(TypeCommandesSerialisees ACommandes, bool AForcer) {
  if (FCommandes.empty())
    FCommandes = std::move(ACommandes);
  else
    FCommandes.insert(FCommandes.end(), std::make_move_iterator(ACommandes.begin()),
                      std::make_move_iterator(ACommandes.end()));
  FForcer = FForcer || AForcer;
}

void TNetTransaction::AjouterCommande(TypeCommandeSerialisee&& ACommande, bool AForcer) {
  FCommandes.push_back(std::move(ACommande));
  FForcer = FForcer || AForcer;
}

void TNetTransaction::EffectuerRollback() {
  TTransactionBaseMemoire::EffectuerRollback();
  FCommandes.clear();
  FForcer = false;
}

void TNetTransaction::EffectuerCommit() {
  TypeCommandesSerialisees commandes = std::exchange(FCommandes, {});
  const bool forcer = std::exchange(FForcer, false);
  if (commandes.empty()) {
    TTransactionBaseMemoire::EffectuerCommit();
    return;
  }
  Ptr<ITransactionBase> parent;
  GetTransactionParente(parent);
  if (parent) {
    TTransactionBaseMemoire::EffectuerCommit();
    // The parent reports them at its own commit, or drops them at its rollback.
    if (const Ptr<ITransactionNetBase> netParent = Supports<ITransactionNetBase>(parent))
      netParent->AjouterCommandes(std::move(commandes), forcer);
    return;
  }
  {
    // The commands reach the disk before the changes are kept: a commit that
    // cannot be journalled is rolled back in memory, so that the base never
    // holds (nor reports) a change its file lacks.
    struct TAnnulationCommitNetTransaction {
      TNetTransaction& Transaction;
      bool Ecrit = false;
      ~TAnnulationCommitNetTransaction() {
        if (Ecrit) return;
        try {
          Transaction.TTransactionBaseMemoire::EffectuerRollback();
        } catch (const Exception&) {
          // The journal's failure is the one the caller hears.
        }
      }
    } annulation{*this};
    FNetGestionnaire->EcrireCommandesJournal(commandes, true, forcer);
    annulation.Ecrit = true;
  }
  TTransactionBaseMemoire::EffectuerCommit();
  // Told once, about a commit that is on disk and in memory.
  FNetGestionnaire->NotifierCommandes(commandes);
}

void TNetTransaction::Terminer() {
  TTransactionBaseMemoire::Terminer();
  if (EstSimulation()) FNetGestionnaire->FinSimulation();
}

TNiveauImbriqueNetBase::~TNiveauImbriqueNetBase() = default;

// ---------------------------------------------------------------------------
// TNetBaseTrans

void TNetBaseTrans::Destroy() {
  AnnulerTransactionsOuvertes();
  if (BaseXi() && !EtatActif(EtatNetBaseCopieDeTravail) && BaseXi()->TransactionBase() == static_cast<IBaseTrans*>(this))
    TSetupBaseXi::SetTransactionBase(*BaseXi(), nullptr);
  FNotifiant = nullptr;
  TNetBase::Destroy();
}

void TNetBaseTrans::AnnulerTransactionsOuvertes() {
  // Innermost first; a transaction that does not end is not asked twice.
  while (FTransactionCourante) {
    const Ptr<ITransactionNetBase> courante = FTransactionCourante;
    try {
      courante->Rollback();
    } catch (const Exception&) {
      // A forgotten end is reported by the rollback that found it; go on.
    }
    if (FTransactionCourante.get() == courante.get()) FTransactionCourante = nullptr;
  }
}

Detenu<TNetBase> TNetBaseTrans::NouvelleBaseMemeClasse(int32_t ATousDroits,
                                                       TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                                                       TCustomInstanciateurBase* AInstanciateur,
                                                       uint32_t AFlagsCreation, TBaseXi* ABaseXi) {
  return NouveauDetenu<TNetBaseTrans>(ATousDroits, AGestionnaireApplication, AInstanciateur, AFlagsCreation, ABaseXi);
}

void TNetBaseTrans::AttacherBaseXi(TBaseXi* ABaseXi) {
  const bool copie = EtatActif(EtatNetBaseCopieDeTravail);
  if (!copie && BaseXi() && BaseXi() != ABaseXi && BaseXi()->TransactionBase() == static_cast<IBaseTrans*>(this))
    TSetupBaseXi::SetTransactionBase(*BaseXi(), nullptr);
  TNetBase::AttacherBaseXi(ABaseXi);
  if (!copie && ABaseXi) TSetupBaseXi::SetTransactionBase(*ABaseXi, this);
  // Another in-memory base may have its manager of events where the last one had its own.
  FInvocateursTransactions = nullptr;
  FInvocateurTransactions = nullptr;
}

void TNetBaseTrans::TrouverInvocateurTransactions(TGestionnaireInvocateursMultiples* AInvocateurs) {
  FInvocateurTransactions = AInvocateurs ? &AInvocateurs->GetInvocateurMultiple<TEvenementTransaction>() : nullptr;
  FInvocateursTransactions = AInvocateurs;
}

bool TNetBaseTrans::TousDroits() {
  return TNetBase::TousDroits() || (FTransactionCourante && FTransactionCourante->EstSimulation());
}

void TNetBaseTrans::ViderTampons() {
  AnnulerTransactionsOuvertes();
  TNetBase::ViderTampons();
}

void TNetBaseTrans::CreerTransaction(bool ASimulation, Ptr<ITransactionBase>& ATransaction) {
  DonnerObjetsNiveauxImbriques();  // the innermost level is the new one's parent
  bool simulation = ASimulation;
  TListeProxiesServicesInvocables* liste = BaseXi() ? BaseXi()->ListeProxies() : nullptr;
  if (!simulation && liste != ListeProxiesLocale()) {
    // A client works through the server's services (or through none): its
    // changes are never its own.
    if (OptionsLibrairies.netbase.boitechecktransactionclient)
      net_base_trans::BoiteTransactionClientNetBaseTrans(NetBaseTrans_RS_TransactionClientSansSimulation());
    simulation = true;
  }
  Ptr<TNetTransaction> transaction = NouvelleTransaction(simulation);
  if (transaction->EstSimulation()) DebutSimulation();
  ATransaction = std::move(transaction);
}

Ptr<TNetTransaction> TNetBaseTrans::NouvelleTransaction(bool ASimulation) {
  return Nouveau<TNetTransaction>(this, ASimulation);
}

void TNetBaseTrans::GetTransactionCourante(Ptr<ITransactionBase>& ATransaction) {
  DonnerObjetsNiveauxImbriques();
  ATransaction = FTransactionCourante;
}

void TNetBaseTrans::SetTransactionCourante(ITransactionBase* ATransaction) {
  DonnerObjetsNiveauxImbriques();
  FTransactionCourante = Supports<ITransactionNetBase>(ATransaction);
}

// --- the nested levels without objects --------------------------------------------------
//
// A service's own nested transaction (a bulk operation's element) is most
// often opened, filled and committed into the call's transaction with nobody
// asking for it: such a level is a record on the base (the tables' level,
// the mark of its commands in the enclosing transaction's, its information)
// instead of a transaction object. What sees a transaction sees it as
// before: asking for the current one, opening a transaction or setting the
// current one gives every open level its object first.

bool TNetBaseTrans::OuvrirNiveauImbrique(uint64_t& AJeton) {
  TNetTransaction* englobante = FTransactionCourante ? FTransactionCourante->NetTransaction() : nullptr;
  // Made by this base, of the plain class, not a simulation (read once at its
  // making: AfterConstruction), and not ended.
  if (!englobante || !englobante->FAccueilleNiveaux || englobante->FBaseDirecte != this || englobante->EstTerminee())
    return false;
  TBaseXi* base = BaseXi();
  if (!base || englobante->BaseXi() != base || base->ListeProxies() != ListeProxiesLocale()) return false;
  if (TInvocateurMultiple* invocateur = InvocateurTransactions(); invocateur && invocateur->Nombre() > 0) return false;
  TNiveauImbriqueNetBase& niveau = FNiveauxImbriques.emplace_back();
  TypeTransactionBaseXi ouvert;
  try {
    TSetupBaseXi::DebuterTransactionBase(*base, ouvert);
  } catch (...) {
    AbandonnerOuvertureNiveau(ouvert);
    throw;
  }
  niveau.Jeton = ++FDernierJeton;
  niveau.Niveaux = std::exchange(ouvert.FNiveaux, nullptr);
  niveau.Singletons = std::exchange(ouvert.FSingletons, nullptr);
  niveau.MarqueCommandes = englobante->FCommandes.size();
  niveau.ForcerAvant = std::exchange(englobante->FForcer, false);
  AJeton = niveau.Jeton;
  return true;
}

void TNetBaseTrans::AbandonnerOuvertureNiveau(TypeTransactionBaseXi& AOuvert) {
  AOuvert.Rollback();
  FNiveauxImbriques.pop_back();
}

void TNetBaseTrans::AjouterInfosNiveauImbrique(std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> AInfos) {
  auto& infos = FNiveauxImbriques.back().Infos;
  for (auto& info : AInfos) infos.push_back(std::move(info));
}

// Inline in its one caller, the end of the innermost level (the rollbacks go to
// FermerNiveauImbriqueComplet directly).
inline void TNetBaseTrans::FermerNiveauImbrique(bool ACommit) {
  if (!ACommit || !FNiveauxImbriques.back().Infos.empty()) {
    FermerNiveauImbriqueComplet(ACommit);
    return;
  }
  // A commit without information, the bulk operations' element: what the
  // close needs is read off the record, which leaves the stack first (the
  // level is ended whatever its closing does).
  const TNiveauImbriqueNetBase& dernier = FNiveauxImbriques.back();
  TypeTransactionBaseXi ouvert;
  ouvert.FNiveaux = dernier.Niveaux;
  ouvert.FSingletons = dernier.Singletons;
  const bool forcerAvant = dernier.ForcerAvant;
  FNiveauxImbriques.pop_back();
  // Its commands stay in the enclosing transaction's, as a nested commit hands them over.
  TNetTransaction* englobante = FTransactionCourante->NetTransaction();
  englobante->FForcer = englobante->FForcer || forcerAvant;
  ouvert.Commit();
}

void TNetBaseTrans::FermerNiveauImbriqueComplet(bool ACommit) {
  // Off the stack first: the level is ended whatever its closing does.
  TNiveauImbriqueNetBase niveau = std::move(FNiveauxImbriques.back());
  FNiveauxImbriques.pop_back();
  TNetTransaction* englobante = FTransactionCourante->NetTransaction();
  TypeTransactionBaseXi ouvert;
  ouvert.FNiveaux = niveau.Niveaux;
  ouvert.FSingletons = niveau.Singletons;
  if (ACommit) {
    // Its commands stay in the enclosing transaction's, as a nested commit hands them over.
    englobante->FForcer = englobante->FForcer || niveau.ForcerAvant;
    ouvert.Commit();
    for (const auto& info : niveau.Infos) info->Commit();
    return;
  }
  auto& commandes = englobante->FCommandes;
  commandes.erase(commandes.begin() + std::ptrdiff_t(std::min(niveau.MarqueCommandes, commandes.size())), commandes.end());
  englobante->FForcer = niveau.ForcerAvant;
  ouvert.Rollback();
  for (const auto& info : niveau.Infos) info->Rollback(false);
}

bool TNetBaseTrans::AnnulerNiveauxImbriques() {
  if (FNiveauxImbriques.empty()) return false;
  while (!FNiveauxImbriques.empty()) FermerNiveauImbriqueComplet(false);
  return true;
}

void TNetBaseTrans::TerminerNiveauImbrique(uint64_t AJeton, bool ACommit) {
  if (!FNiveauxImbriques.empty() && FNiveauxImbriques.back().Jeton == AJeton) {
    FermerNiveauImbrique(ACommit);
    return;
  }
  TerminerNiveauImbriqueAutre(AJeton, ACommit);
}

void TNetBaseTrans::TerminerNiveauImbriqueAutre(uint64_t AJeton, bool ACommit) {
  const auto ouvert = std::find_if(FNiveauxImbriques.begin(), FNiveauxImbriques.end(),
                                   [AJeton](const TNiveauImbriqueNetBase& ANiveau) { return ANiveau.Jeton == AJeton; });
  if (ouvert != FNiveauxImbriques.end()) {
    // A forgotten end: the levels opened inside it, innermost first, then it.
    const std::size_t reste = std::size_t(ouvert - FNiveauxImbriques.begin());
    while (FNiveauxImbriques.size() > reste) FermerNiveauImbriqueComplet(false);
    throw Exception(QStringLiteral("GestionOubliFinTransaction"));
  }
  // Given an object since: that object ends (with its own checks).
  TNetTransaction* objet = ObjetNiveauImbrique(AJeton);
  if (!objet) throw Exception(QStringLiteral("GestionOubliFinTransaction"));  // ended already: nothing touched
  const Ptr<ITransactionBase> garde(static_cast<ITransactionBase*>(objet));
  if (ACommit)
    garde->Commit();
  else
    garde->Rollback();
}

void TNetBaseTrans::TransactionNiveauImbrique(uint64_t AJeton, Ptr<ITransactionBase>& ATransaction) {
  DonnerObjetsNiveauxImbriques();
  ATransaction = static_cast<ITransactionBase*>(ObjetNiveauImbrique(AJeton));
}

TNetTransaction* TNetBaseTrans::ObjetNiveauImbrique(uint64_t AJeton) {
  Ptr<ITransactionBase> transaction = static_cast<ITransactionBase*>(FTransactionCourante.get());
  while (transaction) {
    auto* net = dynamic_cast<TNetTransaction*>(transaction.get());
    if (net && net->FJeton == AJeton) return net->EstTerminee() ? nullptr : net;
    Ptr<ITransactionBase> parent;
    transaction->GetTransactionParente(parent);
    transaction = std::move(parent);
  }
  return nullptr;
}

void TNetBaseTrans::DonnerObjetsNiveauxImbriques() {
  if (FNiveauxImbriques.empty()) return;
  std::vector<TNiveauImbriqueNetBase> niveaux;
  niveaux.swap(FNiveauxImbriques);
  TNetTransaction* englobante = FTransactionCourante->NetTransaction();
  // Each level's commands run from its mark to the next one's; its force
  // flag is the one the next level saved (the last one's, the enclosing
  // transaction's now).
  const std::size_t nombre = niveaux.size();
  std::vector<TypeCommandesSerialisees> commandes(nombre);
  std::vector<char> forcer(nombre, 0);
  auto& enAttente = englobante->FCommandes;
  for (std::size_t i = nombre; i-- > 0;) {
    const auto debut = enAttente.begin() + std::ptrdiff_t(std::min(niveaux[i].MarqueCommandes, enAttente.size()));
    commandes[i].assign(std::make_move_iterator(debut), std::make_move_iterator(enAttente.end()));
    enAttente.erase(debut, enAttente.end());
    forcer[i] = i + 1 < nombre ? niveaux[i + 1].ForcerAvant : englobante->FForcer;
  }
  englobante->FForcer = niveaux.front().ForcerAvant;
  for (std::size_t i = 0; i < nombre; ++i) {
    TypeTransactionBaseXi ouvert;
    ouvert.FNiveaux = niveaux[i].Niveaux;
    ouvert.FSingletons = niveaux[i].Singletons;
    // Made current by its construction, its parent the previous one.
    const Ptr<TNetTransaction> objet = Nouveau<TNetTransaction>(this, ouvert, niveaux[i].Jeton);
    objet->FCommandes = std::move(commandes[i]);
    objet->FForcer = forcer[i] != 0;
    if (!niveaux[i].Infos.empty()) objet->AjouterInfosSupplementaires(std::move(niveaux[i].Infos));
  }
}

TGestionnaireInvocateursMultiples* TNetBaseTrans::GetGestionnaireInvocateurs() {
  return BaseXi() ? BaseXi()->GestionnaireInvocateurs() : nullptr;
}

void TNetBaseTrans::DebutSimulation() { IncrementerTransactions(); }

void TNetBaseTrans::FinSimulation() { DecrementerTransactions(); }

bool TNetBaseTrans::CommandesActives() {
  // The base's own states first: the extensions' dictionary is asked last.
  if (TousDroits() || EtatActif(EtatNetBaseLecture) || EtatActif(EtatNetBaseEcriture) || !EstChargee()) return false;
  Ptr<IModeCommit> mode;
  return !(TSingletonDictionnaireExtensions::TryGetParTypeInfo(mode) && mode->ModeCommitSansCommandes());
}

TLectureEcritureCommandesModifications& TNetBaseTrans::EcrivainCommandes() {
  TLectureEcritureCommandesModifications* ecrivain = LectureEcritureCommandes();
  if (!ecrivain) throw EExceptionEcritureCommande(Nouveau<TErreur>(NetBaseTrans_RS_SansEcrivainCommandes()).get());
  return *ecrivain;
}

void TNetBaseTrans::JournaliserCommande(TCommandeModification* ACommande, bool AForcer) {
  TypeCommandeSerialisee commande;
  EcrivainCommandes().SerialiserCommande(ACommande, commande);
  JournaliserCommandeSerialisee(std::move(commande), AForcer);
}

void TNetBaseTrans::JournaliserModificationArticle(TArticleNetXiSerialise* AInstantane, TypeActionNetXi AAction) {
  TypeCommandeSerialisee commande;
  EcrivainCommandes().SerialiserModificationArticle(AInstantane, AAction, commande);
  JournaliserCommandeSerialisee(std::move(commande), false);
}

void TNetBaseTrans::JournaliserCommandeSerialisee(TypeCommandeSerialisee&& ACommande, bool AForcer) {
  if (FTransactionCourante) {
    FTransactionCourante->AjouterCommande(std::move(ACommande), AForcer);
    return;
  }
  TypeCommandesSerialisees commandes;
  commandes.push_back(std::move(ACommande));
  CommitCommandes(commandes, true, AForcer);
}

void TNetBaseTrans::CommitCommandes(const TypeCommandesSerialisees& ACommandes, bool AReconnexion, bool AForcer) {
  EcrireCommandesJournal(ACommandes, AReconnexion, AForcer);
  NotifierCommandes(ACommandes);
}

void TNetBaseTrans::NotifierCommandes(const TypeCommandesSerialisees& ACommandes) {
  if (ACommandes.empty() || !GetEnregistrementCommandes() || !FNotifiant) return;
  FNotifiant->Notifier(ACommandes);
}

void TNetBaseTrans::AjouterAuFichier(const TypeCommandesSerialisees& ACommandes) {
  IFichierNetBase* fichier = GetFichierNetBase();
  if (!fichier) throw EExceptionEcritureFichier(Nouveau<TErreur>(NetBaseTrans_RS_SansFichierBase()).get());
  // One append of every command, then the flush: once it returns the
  // commands survive a crash of the process or of the system.
  Ptr<IResultat> erreur;
  fichier->EcrireCommandes(ACommandes, erreur);
  if (erreur) throw EExceptionEcritureFichier(erreur.get());
  fichier->ForcerEcriture();
}

void TNetBaseTrans::EcrireCommandesJournal(const TypeCommandesSerialisees& ACommandes, bool AReconnexion,
                                           bool AForcer) {
  if (ACommandes.empty()) return;
  if (!AForcer && !GetEnregistrementCommandes()) return;
  // Commands that are only broadcast ("NO") never reach the file: nothing to append nor flush.
  const bool aEcrire = std::any_of(ACommandes.begin(), ACommandes.end(), [](const TypeCommandeSerialisee& c) {
    return c.Actions.Contient(TypeActionCommandeSerialisee::ACS_EcritureDansFichier);
  });
  if (!aEcrire) return;
  try {
    AjouterAuFichier(ACommandes);
  } catch (EExceptionEcritureCommande&) {
    net_base_trans::ArreterServeurNetBaseTrans(NetBaseTrans_RS_EchecEcritureCommande());
  } catch (EExceptionJournalEndommage&) {
    // A journal found damaged takes no commit until the base is saved whole:
    // the caller hears why; the server goes on.
    throw;
  } catch (EExceptionEcritureFichier& e) {
    net_base_trans::JournaliserEchecFichierNetBaseTrans(net_base_trans::MessageEchecFichierNetBaseTrans(e));
    if (!AReconnexion) throw;
    // One reopening and one more try, with the caller's force flag.
    try {
      if (IFichierNetBase* fichier = GetFichierNetBase()) fichier->Reouvrir(true);
      EcrireCommandesJournal(ACommandes, false, AForcer);
    } catch (const Exception&) {
      net_base_trans::ArreterServeurNetBaseTrans(NetBaseTrans_RS_EchecReconnexion());
    }
  } catch (const Exception&) {
    net_base_trans::ArreterServeurNetBaseTrans(NetBaseTrans_RS_ExceptionInattendueCommit());
  }
}

void TNetBaseTrans::EnregistrerModificationParametres(const QString& ANom, uint32_t ANumeroModification,
                                                      std::span<const Ptr<ICustomParametre>> AParametres,
                                                      bool AForcer) {
  if (!GetServeurActif()) return;
  auto* item =
      dynamic_cast<TNetDonneeParametresBase*>(GetNetDonneeParNom(TNetDonneeParametresBase::NomDonneeParametres()));
  if (!item || !CommandesActives() || !(GetEnregistrementCommandes() || AForcer)) return;
  const Ptr<TCommandeModificationParametreBase> commande =
      Nouveau<TCommandeModificationParametreBase>(item, AParametres, ANumeroModification, ANom);
  JournaliserCommande(commande.get(), AForcer);
}

// ---------------------------------------------------------------------------
// TNetXiTrans

TNetBaseTrans* TNetXiTrans::BaseTrans() const {
  IInfosNetBase* infos = InfosNetBase();
  if (!infos || infos != FBaseTransDe || !FBaseTrans) {
    FBaseTransDe = infos;
    FBaseTrans = dynamic_cast<TNetBaseTrans*>(infos);
  }
  return FBaseTrans;
}

void TNetXiTrans::AppliquerCommande(TObject* ACommande, Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  try {
    TNetBaseTrans* base = BaseTrans();
    if (base && base->TransactionEnCours() && OptionsLibrairies.netbase.boitechecktransactionclient)
      net_base_trans::BoiteTransactionClientNetBaseTrans(NetBaseTrans_RS_MessagesPendantTransaction());
    auto* commande = dynamic_cast<TCommandeModificationArticle*>(ACommande);
    if (!commande)
      throw EInvalidCast(Format(NetBaseTrans_RS_CommandeNonArticle(),
                                ACommande ? ACommande->ClassName() : QStringLiteral("nil")));
    commande->AppliquerSurTable(this, AErreur);
  } catch (const Exception& e) {
    AErreur = Nouveau<TErreur>(e.Message());
  }
}

namespace net_base_trans {
void PublierNetXiTrans(TNetXi& ANetXi, TypeOperation AOperation, const void* ARecord, uint32_t ANumero) {
  TBaseXi* baseXi = ANetXi.BaseXi();
  if (!baseXi || !baseXi->Publisher() || !ANetXi.Table()) return;
  baseXi->Publisher()->NotifierTable(ANetXi.Table(), AOperation, const_cast<void*>(ARecord), ANumero);
}
}  // namespace net_base_trans

void TNetXiTrans::AvantOperation(TypeActionNetXi AAction, uint32_t ANumero, const void* ARecord,
                                 std::span<const uint32_t> ANumeros) {
  TypeOperation operation = TypeOperation::cNotifAvantCreation;
  if (AAction == TypeActionNetXi::Modification) operation = TypeOperation::cNotifAvantModification;
  if (AAction == TypeActionNetXi::Suppression)
    operation = ARecord ? TypeOperation::cNotifAvantSuppression : TypeOperation::cNotifAvantSuppressionBatch;
  // A batch deletion hands its row numbers (a std::span<const uint32_t>, read only).
  const void* argument = operation == TypeOperation::cNotifAvantSuppressionBatch ? &ANumeros : ARecord;
  net_base_trans::PublierNetXiTrans(*this, operation, argument, ANumero);
  TNetXi::AvantOperation(AAction, ANumero, ARecord, ANumeros);
}

bool TNetXiTrans::AvantSuppressionEcoutee() {
  TBaseXi* baseXi = BaseXi();
  return baseXi && baseXi->Publisher() && Table() && baseXi->Publisher()->EcouteTable(Table());
}

void TNetXiTrans::NotifierOperation(TypeActionNetXi AAction, uint32_t ANumero) {
  TypeOperation operation = TypeOperation::cNotifApresCreation;
  if (AAction == TypeActionNetXi::Modification) operation = TypeOperation::cNotifApresModification;
  if (AAction == TypeActionNetXi::Suppression) operation = TypeOperation::cNotifApresSuppression;
  // The row is looked for only when someone listens to the table.
  TBaseXi* baseXi = BaseXi();
  if (baseXi && baseXi->Publisher() && Table() && baseXi->Publisher()->EcouteTable(Table())) {
    const void* record = ANumero != 0 ? Table()->GetDonneesArticle(ANumero) : nullptr;
    net_base_trans::PublierNetXiTrans(*this, operation, record, ANumero);
  }
  TNetXi::NotifierOperation(AAction, ANumero);
}

void TNetXiTrans::EnregistrerCommande(TypeActionNetXi AAction, std::span<const uint32_t> ANumeros) {
  // The switches first: the commands' activity asks the extensions'
  // dictionary, which a base that records nothing need not search per write.
  if (ANumeros.empty()) return;
  TNetBaseTrans* base = BaseTrans();
  if (!base || !base->GetServeurActif() || !base->GetEnregistrementCommandes() || !base->CommandesActives()) return;
  if (AAction == TypeActionNetXi::Suppression && ANumeros.size() > 1) {
    const Ptr<TCommandeModification> batch = Nouveau<TCommandeSuppressionArticlesBatch>(this, ANumeros);
    base->JournaliserCommande(batch.get(), false);
    return;
  }
  Ptr<IResultat> erreur;  // a record that cannot be converted goes as far as it was converted
  if (!FInstantane) FInstantane = Nouveau<TArticleNetXiSerialise>(this, 0, erreur);
  FInstantane->Prendre(ANumeros.front(), erreur);
  base->JournaliserModificationArticle(FInstantane.get(), AAction);
}

void TNetXiTrans::Destroy() {
  FInstantane = nullptr;  // gives its buffer back while the table is whole
  FBaseTransDe = nullptr;
  FBaseTrans = nullptr;
  TNetXi::Destroy();
}

KS_CLASSE_DEFINIE(TNetTransaction)
KS_CLASSE_DEFINIE(TNetBaseTrans)
KS_CLASSE_DEFINIE(TNetXiTrans)

}  // namespace ks
