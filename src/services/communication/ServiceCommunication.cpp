#include "services/communication/ServiceCommunication.h"

#include <limits>
#include <utility>

#include "core/application/BouclePrincipale.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/Minuteries.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Horloge.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceCommunication, Reentrance, "Réentrance dans le service de communication, compteur = ")

namespace {

// How long a deactivation waits for the sends under way.
constexpr uint32_t DelaiArretServiceCommunication = 3000;

// Leaves the subscriber out of the service however the wait ends.
class TAbonnementAttenteServiceCommunication {
 public:
  TAbonnementAttenteServiceCommunication(TServiceCommunication& AService, IAbonneServiceCommunication* AAbonne)
      : FService(AService), FAbonne(AAbonne) {
    FService.Abonner(FAbonne);
  }
  ~TAbonnementAttenteServiceCommunication() { FService.Desabonner(FAbonne); }
  TAbonnementAttenteServiceCommunication(const TAbonnementAttenteServiceCommunication&) = delete;
  TAbonnementAttenteServiceCommunication& operator=(const TAbonnementAttenteServiceCommunication&) = delete;

 private:
  TServiceCommunication& FService;
  IAbonneServiceCommunication* FAbonne;
};

}  // namespace

TServiceCommunication::TServiceCommunication() : TObjetInterfacable(true) {
  const TCodeInterface* code = TrouverCodeInterface(IAbonneServiceCommunication::IID);
  FInvocateur = Nouveau<TObjInvocateurMultipleInterface>(Nouveau<TInfoServiceInvocableAuto>(code->Declaration));
  FDiffusion = FInvocateur->InvocateurDe<IAbonneServiceCommunication>();
}

void TServiceCommunication::SetPointDAttache(Ptr<IPointDAttacheCanauxCommunication> APointDAttache) {
  FPointDAttache = std::move(APointDAttache);
}

void TServiceCommunication::Destroy() {
  // The thread's destructor stops it and waits for it; its last reports go
  // unheard: whoever owns the service deactivates it first.
  FThread.reset();
  FListe.clear();
  FDiffusion = nullptr;
  FInvocateur = nullptr;
  FPointDAttache = nullptr;
  TObjetInterfacable::Destroy();
}

bool TServiceCommunication::EntrerInvocation() {
  ++FReentrance;
  return true;
}

void TServiceCommunication::SortirInvocation() { --FReentrance; }

bool TServiceCommunication::Invoquer() {
  // A nested run (a subscriber pumps the loop) while an outer one still has
  // reports to dispatch: made visible, and the list keeps their order.
  if (FReentrance > 1 && !FListe.empty())
    FDiffusion->SurTrace(ServiceCommunication_RS_Reentrance() + QString::number(FReentrance));
  if (FThread) {
    FThread->RecupererParamPourService(FRecus);
    for (TypeParamServiceCommunication& recu : FRecus) FListe.push_back(std::move(recu));
    FRecus.clear();
  }
  while (!FListe.empty()) {
    // Off the list before its dispatch, freed at the end of it (also when a
    // subscriber raises): a nested run never sees it.
    TypeParamServiceCommunication param = std::move(FListe.front());
    FListe.pop_front();
    Distribuer(param);
  }
  return true;
}

void TServiceCommunication::Distribuer(TypeParamServiceCommunication& AParam) {
  using G = TypeGenreParamServiceCommunication;
  const int64_t canal = CanalNotifie(AParam.Canal);
  switch (AParam.Genre) {
    case G::gpDemarrage:
      FDiffusion->SurDemarrage();
      break;
    case G::gpOuvertureCanal:
      FDiffusion->SurOuvertureCanal(canal);
      break;
    case G::gpFermetureCanal:
      FDiffusion->SurFermetureCanal(canal);
      break;
    case G::gpEnvoiDonnees:
      FDiffusion->SurEnvoiDonnees(canal, AParam.NumeroAppel);
      break;
    case G::gpReceptionDonnees: {
      TByteDynArray donnees(AParam.Donnees.begin(), AParam.Donnees.end());
      AParam.Donnees = QByteArray();
      FDiffusion->SurReceptionDonnees(canal, donnees);
      break;
    }
    case G::gpDiffusionParametre:
      FDiffusion->SurDiffusionParametre(canal, AParam.Parametre.get());
      break;
    case G::gpTrace:
      FDiffusion->SurTrace(AParam.StrMessage);
      break;
    case G::gpErreur:
      FDiffusion->SurErreur(canal, AParam.StrMessage);
      break;
    case G::gpArret:
      // The thread's last report: it is ending, or has ended.
      if (FThread) {
        FThread->Attendre();
        FThread.reset();
      }
      FDiffusion->SurArret();
      break;
  }
}

void TServiceCommunication::Activer(bool AActif) {
  if (AActif == EstActif()) return;
  Ptr<TParamAppelSynchroneActivationServiceCommunication> attente =
      Nouveau<TParamAppelSynchroneActivationServiceCommunication>(AActif);
  TAbonnementAttenteServiceCommunication abonnement(*this, attente.get());
  if (AActif) {
    FThread = std::make_unique<TThreadCommunication>(FPointDAttache);
    Attendre(attente.get(), 0, false);
    return;
  }
  FThread->DemanderArret(true);
  Attendre(attente.get(), DelaiArretServiceCommunication, true);
  if (FThread) {
    FThread->DemanderArret(false);
    Attendre(attente.get(), 0, true);
  }
}

void TServiceCommunication::Demarrer() {
  if (!FThread) FThread = std::make_unique<TThreadCommunication>(FPointDAttache);
}

void TServiceCommunication::Attendre(IParamAppelSynchroneServiceCommunication* AParam, uint32_t ADelaiMax,
                                     bool AIgnorerFinApplication) {
  // The service stays whole while the loop turns, whatever a step releases.
  Ptr<IServiceQuarn> garde(this);
  bool termine = false;
  AParam->DeclPtrAttenteTerminee(&termine);
  const uint32_t debut = Horloge().Ticks();
  // A limited wait must not sleep past its limit when nothing arrives.
  std::unique_ptr<TMinuterie> reveil;
  if (ADelaiMax != 0) {
    reveil = CreerMinuterie(ADelaiMax);
    // Its event wakes the loop, whatever the timer is made of (a timer of the
    // test clock fires inside whatever moved the clock, and wakes nothing).
    reveil->OnTimer = [] { TBouclePrincipale::Reveiller(); };
    reveil->SetEnabled(true);
  }
  while (!termine && FThread) {
    if (!AIgnorerFinApplication && ApplicationEnTerminaison()) break;
    if (ADelaiMax != 0 && uint32_t(Horloge().Ticks() - debut) > ADelaiMax) break;
    TBouclePrincipale::TraiterMessageOuAttendre(&termine);
  }
  reveil.reset();
  AParam->AttenteTerminee();
}

void TServiceCommunication::EnvoyerDonnees(TCanal ACanal, QByteArray& ADonnees, int32_t ANumeroAppel) {
  if (FThread)
    FThread->DemanderEnvoiDonnees(ACanal, ADonnees, ANumeroAppel);
  else
    ADonnees = QByteArray();
}

void TServiceCommunication::DiffuserParametre(TCanal ACanal, Ptr<IInterface> AParametre) {
  if (FThread)
    FThread->DemanderDiffusionParametre(ACanal, std::move(AParametre));
  else
    FDiffusion->SurDiffusionParametre(CanalNotifie(ACanal), AParametre.get());
}

void TServiceCommunication::FermerCanal(TCanal ACanal, const QString& ARaison) {
  if (FThread) FThread->DemanderFermetureCanal(ACanal, ARaison);
}

int32_t TServiceCommunication::NumeroAppelApres(int32_t ANumero) {
  return ANumero <= 0 || ANumero == std::numeric_limits<int32_t>::max() ? 1 : ANumero + 1;
}

int32_t TServiceCommunication::NumeroAppelSuivant() {
  FDernierNumeroAppel = NumeroAppelApres(FDernierNumeroAppel);
  return FDernierNumeroAppel;
}

void TServiceCommunication::Abonner(IAbonneServiceCommunication* AAbonne) { FInvocateur->Abonner(Ptr<IInterface>(AAbonne)); }

void TServiceCommunication::Desabonner(IAbonneServiceCommunication* AAbonne) {
  FInvocateur->Desabonner(Ptr<IInterface>(AAbonne));
}

Ptr<TObjInvocateurMultipleInterface> TServiceCommunication::InvocateurAbonnes() const { return FInvocateur; }

// ---------------------------------------------------------------------------

void TParamAppelSynchroneActivationServiceCommunication::Terminer() {
  if (!FPtrAttenteTerminee) return;
  *FPtrAttenteTerminee = true;
  FPtrAttenteTerminee = nullptr;
}

void TParamAppelSynchroneActivationServiceCommunication::SurDemarrage() {
  if (FActivation) Terminer();
}

void TParamAppelSynchroneActivationServiceCommunication::SurErreur(int64_t, const QString& AMessage) {
  if (!FActivation || !FPtrAttenteTerminee) return;
  if (FErreur) FErreurs += QStringLiteral("\r\n");
  FErreurs += AMessage;
  FErreur = true;
}

void TParamAppelSynchroneActivationServiceCommunication::AttenteTerminee() {
  FPtrAttenteTerminee = nullptr;
  if (FErreur) throw Exception(FErreurs);
}

KS_CLASSE_DEFINIE(TServiceCommunication)
KS_CLASSE_DEFINIE(TParamAppelSynchroneActivationServiceCommunication)

}  // namespace ks
