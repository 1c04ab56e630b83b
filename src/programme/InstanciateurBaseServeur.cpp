#include "programme/InstanciateurBaseServeur.h"

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InterfaceInterlocuteur.h"
#include "core/system/OuvertureFichierBase.h"
#include "model/base/BaseXiKS.h"
#include "model/base/CachesBaseKS.h"
#include "model/base/FabriqueParametresKS.h"
#include "model/base/NetFormattersKS.h"
#include "model/caches/CacheSeancesProfesseur.h"
#include "model/caches/RequetesGestionLiensEleves.h"
#include "model/serveur/CompactageNetBase.h"
#include "model/serveur/DebugNetBase.h"
#include "model/serveur/DernieresBasesOuvertes.h"
#include "model/serveur/EtatApplication.h"
#include "model/serveur/ResultatVerrouillageFichier.h"
#include "model/services/DerniereOperationCours.h"
#include "model/stockage/ListePatcheursNetBaseKS.h"
#include "model/stockage/NetBaseKS.h"
#include "model/stockage/NetFichierParametresKS.h"
#include "model/stockage/SynchronisationAdministreUtilisateur.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "model/verification/VerificateurBaseKS.h"
#include "network/clientserveur/NotificationsReseau.h"
#include "network/clientserveur/Serveur.h"
#include "network/flux/FichiersExternes.h"
#include "placement/cours/SourceJournalCoursKS.h"
#include "programme/ModeExclusifBasePubliee.h"
#include "placement/pose/EvaluationPourVerification.h"
#include "services/taches/TachesAutoKS.h"

namespace ks {

namespace {

// The interlocutor key of the data server's diffusion party.
constexpr int32_t cClePublicationBaseServeur = 1;
// The client kinds a commit's commands are broadcast to.
constexpr int32_t cAutorisationsNotificationsBaseServeur = 129;
// The verifier's default options.
constexpr uint8_t cOptionsVerificateurBaseServeur = 4;
// The show flag of the bases' debug collectors.
constexpr bool cAfficherErreursBaseServeur = false;

// The parts the base's caches take in its transactions, kept with the base
// (the persisted base points at them without counting them, and goes first).
class TParticipantsTransactionBaseServeur : public TObject {
  KS_CLASSE(TParticipantsTransactionBaseServeur, TObject)
 public:
  Ptr<IParticipantTransactionKS> Liens, Seances, Effectifs;
};

}  // namespace

// ---------------------------------------------------------------------------
// TCustomInstanciateurBaseKS

Ptr<IListeNetFormatterClass> TCustomInstanciateurBaseKS::CreerListeNetFormatterClass() {
  return Nouveau<TListeNetFormatterClassKS>();
}

Ptr<IFichierNetBase> TCustomInstanciateurBaseKS::CreerFichierNetBase(TNetBase* ANetBase,
                                                                     TGestionnaireInvocateursMultiples*) {
  return Nouveau<TNetFichierParametresKS>(ANetBase);
}

Ptr<IListePatcheursNetBase> TCustomInstanciateurBaseKS::CreerListePatcheurs() {
  return Nouveau<TListePatcheursALaLectureKS>();
}

// ---------------------------------------------------------------------------
// TInstanciateurBaseServeur

TInstanciateurBaseServeur::TInstanciateurBaseServeur(TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                                                     IFabriqueParametresKS* AFabriqueParametres)
    : TCustomInstanciateurBaseKS(true),
      FGestionnaireApplication(AGestionnaireApplication),
      FFabriqueParametres(AFabriqueParametres ? Ptr<IFabriqueParametresKS>(AFabriqueParametres)
                                              : Ptr<IFabriqueParametresKS>(Nouveau<TFabriqueParametresKS>())) {}

TInstanciateurBaseServeur::~TInstanciateurBaseServeur() = default;

Detenu<TNetBaseClientServeurKS> TInstanciateurBaseServeur::CreerNetBaseKS(int32_t ARang, TBaseXiKS* ABaseXiKS) {
  return NouveauDetenu<TNetBaseClientServeurKS>(ARang, FGestionnaireApplication, this, 0u, ABaseXiKS);
}

void TInstanciateurBaseServeur::Instancier(int32_t ARang, std::unique_ptr<TBaseXi>& ABaseXi,
                                           Detenu<TNetBase>& ANetBase) {
  Ptr<IGestionUtilisateurConnecte> utilisateur;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(utilisateur);
  // Declared in this order, the persisted base goes before the planning
  // base when a step below raises.
  std::unique_ptr<TBaseXiKS> baseXi = NouvelleBaseXiKS(ARang, utilisateur.get(), FFabriqueParametres.get());
  Detenu<TNetBaseClientServeurKS> netBase = CreerNetBaseKS(ARang, baseXi.get());
  static_cast<IControleBase*>(netBase.get())->SetEnregistrementCommandes(true);
  netBase->SetNotifiantCommandes(
      Nouveau<TNotifiantCommandesModificationsCommTcp>(cAutorisationsNotificationsBaseServeur).get());
  // The base's events go to the clients along with its changes; the answers
  // to the web-space servers go at once through the publication target.
  Ptr<IInterlocuteur> publication = GetInterlocuteurPublication();
  DeclarerNotificationsBaseKS(netBase.get(), baseXi->GestionnaireInvocateurs(), publication.get());
  // Its errors collected for the displayed-base manager and the error log
  // (not shown: the manager journals every refused read and save itself);
  // a file of an older version that needs it compacted by the conversion libraries.
  TDebugNetBase::Creer(*baseXi, *netBase, cAfficherErreursBaseServeur);
  netBase->SetCompactage(Nouveau<TCompactageNetBase>().get());
  CreerCompagnons(*baseXi, *netBase);
  // A refused lock of its file is explained (read-only, in use, no right).
  netBase->SetGestionVerrouillage(Nouveau<TGestionnaireResultatVerrouillageFichierServeur>().get());

  const bool auxiliaire = EstRangAuxiliaire(ARang);
  CreerListeProxies(netBase.get(), !auxiliaire);
  if (!auxiliaire) {
    Publier(netBase.get());
    // The served base's automatic tasks, following the data server registered,
    // the base attached to the application-state controller registered.
    Ptr<IServeur> serveur;
    TSingletonDictionnaireExtensions::TryGetParTypeInfo(serveur);
    Ptr<IControleurEtatApplication> controleur;
    TSingletonDictionnaireExtensions::TryGetParTypeInfo(controleur);
    TImplTachesAutoKS::Creer(*baseXi, netBase.get(), serveur.get(), controleur.get());
    // Its file joins the recent bases when it is read or saved under a new name.
    Ptr<IGestionDernieresBasesOuvertes> dernieres;
    TSingletonDictionnaireExtensions::TryGetParTypeInfo(dernieres);
    TNotifiantNetBasePourGestionDernieresBasesOuvertes::Creer(netBase.get(), baseXi.get(), dernieres.get());
    // The published base follows the server-wide exclusive-use mode.
    TGestionChangementsModeExclusifSurBasePublieeKS::Creer(baseXi.get(), netBase.get(), FGestionnaireApplication);
  }
  ABaseXi = std::move(baseXi);
  ANetBase = Detenu<TNetBase>(netBase.release());
}

void TInstanciateurBaseServeur::CreerCompagnons(TBaseXiKS& ABaseXiKS, TNetBaseClientServeurKS& ANetBase) {
  Ptr<IConsultationEtatModeExclusif> modeExclusif;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(modeExclusif);
  TGestionnaireInvocateursMultiples* evenementsBase = &ANetBase.Gestionnaire();

  CreerJournalisationOperationCoursKS(ABaseXiKS, &ANetBase, modeExclusif.get(), FGestionnaireApplication);
  TGestionDerniereOperationCours::Creer(ABaseXiKS);

  CreerGestionSeanceDeServiceKS(ABaseXiKS, evenementsBase, nullptr);
  TCacheSeancesProfesseur::Creer({&ABaseXiKS, ABaseXiKS.XiCours(), ABaseXiKS.XiRelationCours(),
                                  ABaseXiKS.XiRessource(), ABaseXiKS.Requetes().Cours});
  TCacheLiens* liens = CreerCacheLiensKS(ABaseXiKS, evenementsBase, FGestionnaireApplication, nullptr);
  TRequetesGestionLiensEleves::Creer(ABaseXiKS, liens);
  CreerCacheEffectifCalculeKS(ABaseXiKS, evenementsBase, nullptr);
  auto participants = std::make_unique<TParticipantsTransactionBaseServeur>();
  participants->Liens = Nouveau<TParticipantTransactionCacheLiens>(&ABaseXiKS);
  participants->Seances = Nouveau<TParticipantTransactionCompagnonKS>(&ABaseXiKS, &InfosTransactionSeancesKS);
  participants->Effectifs = Nouveau<TParticipantTransactionCompagnonKS>(&ABaseXiKS, &InfosTransactionEffectifsKS);
  ANetBase.DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptCacheLiens, participants->Liens.get());
  ANetBase.DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptGestionSeanceDeService,
                                          participants->Seances.get());
  ANetBase.DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptCacheEffectifCalcule,
                                          participants->Effectifs.get());
  ABaseXiKS.AjouterCompagnon(TParticipantsTransactionBaseServeur::Class(), participants.release(), true);

  TGestionSynchronisationAdministreUtilisateurServeur::Creer(evenementsBase, modeExclusif.get(), &ABaseXiKS);

  // The downloads of its external files, following the data server's connections.
  Ptr<IServeur> serveur;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(serveur);
  TFournisseurFichiersExternes::Creer(ABaseXiKS, dynamic_cast<TQsServeur*>(serveur.get()));
}

Ptr<IInterlocuteur> TInstanciateurBaseServeur::GetInterlocuteurPublication() {
  Ptr<IGestionnaireInterlocuteurs> gestionnaire;
  Ptr<IInterlocuteur> interlocuteur;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire))
    gestionnaire->Interlocuteur(cClePublicationBaseServeur, interlocuteur);
  return interlocuteur;
}

std::vector<TypeModeOuvertureFichier> TInstanciateurBaseServeur::ModesOuverture() {
  return {TypeModeOuvertureFichier::GOF_LectureEcritureExclusive};
}

Ptr<ISessionDeTravail> TInstanciateurBaseServeur::CreerSessionDeTravail(TGestionnaireInvocateursMultiples* AGestionnaire,
                                                                        TNetBase* ANetBase,
                                                                        IControleBase* AControleBase) {
  return Nouveau<TSupSessionDeTravailServeur>(AGestionnaire, static_cast<IInfosNetBase*>(ANetBase), AControleBase);
}

Detenu<TVerificateurBase> TInstanciateurBaseServeur::CreerVerificateur(TBaseXi* ABaseXi) {
  if (!ABaseXi) return nullptr;
  Detenu<TVerificateurBaseKS> verificateur =
      NouveauDetenu<TVerificateurBaseKS>(ABaseXi, false, cOptionsVerificateurBaseServeur);
  // The course checks read the overlaps, compactions and tied resources from the engine.
  verificateur->SetEvaluation(&EvaluationPlacementPourVerification());
  return verificateur;
}

KS_CLASSE_DEFINIE(TCustomInstanciateurBaseKS)
KS_CLASSE_DEFINIE(TSupSessionDeTravail)
KS_CLASSE_DEFINIE(TSupSessionDeTravailServeur)
KS_CLASSE_DEFINIE(TInstanciateurBaseServeur)

}  // namespace ks
