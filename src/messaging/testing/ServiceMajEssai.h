// A scripted update service for the tests: its server end on the program's
// own pipe (a real socket in the machine's folder of the test's pipes
// folder, test::TDossierTubesEssai), the channel's framing and parties, its
// service under the channel's fixed key. It records the calls and answers
// what the test sets.
#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/services/GestionProxies.h"
#include "messaging/miseajour/ClientBasNiveauSvcMaj.h"
#include "services/communication/InterlocuteursServiceCommunication.h"
#include "services/communication/MessageCanal.h"
#include "services/tubes/PointsDAttache.h"
#include "services/tubes/TubesNommes.h"

namespace ks::test {

// The update service's own service: records each call, answers what the
// test sets; PendantAppel runs inside NombreAutresClientsDeMemeExecutable.
class TServiceServeurSvcMajEssai : public TObjetInterfacable, public virtual IServiceServeurSvcMaj {
  KS_CLASSE(TServiceServeurSvcMajEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceServeurSvcMaj, IInvokable)
 public:
  TServiceServeurSvcMajEssai() : TObjetInterfacable(true) {}
  void ChangerOptionsMaj(uint32_t AIdProcessus, const TypeOptionsSvcMaj& AOptionsMaj, int32_t AHeureMaj) override {
    Appels << QStringLiteral("ChangerOptionsMaj %1 %2 %3").arg(AIdProcessus).arg(*AOptionsMaj.Octets()).arg(AHeureMaj);
  }
  int32_t ChercherDerniereVersion(uint32_t, bool, TypeVersion& AVersion) override {
    AVersion = Derniere;
    return 0;
  }
  bool VersionDisponible(uint32_t, const TypeVersion& AVersion) override {
    Avant(QStringLiteral("VersionDisponible"));
    return Disponible ? *Disponible : AVersion == Derniere;
  }
  void TelechargerVersion(uint32_t, const TypeVersion& AVersion) override {
    Avant(QStringLiteral("TelechargerVersion"));
    Appels << QStringLiteral("TelechargerVersion %1").arg(AVersion.EnChaine(".", 0));
  }
  int32_t NombreAutresClientsDeMemeExecutable(uint32_t AIdProcessus) override {
    Appels << QStringLiteral("NombreAutresClients %1").arg(AIdProcessus);
    if (PendantAppel) PendantAppel();
    return NombreAutres;
  }
  void InstallerVersion(uint32_t, const TypeVersion& AVersion) override {
    Avant(QStringLiteral("InstallerVersion"));
    Appels << QStringLiteral("InstallerVersion %1").arg(AVersion.EnChaine(".", 0));
  }
  void ValiderParametresWinhttp() override { Appels << QStringLiteral("ValiderParametresWinhttp"); }
  bool ServiceTelechargementAccessible() override { return true; }
  bool DroitDEcrireDans(const QString& ACheminUnc) override { return ACheminUnc == QStringLiteral("/srv"); }
  QString GetJournal(std::span<const QString> ACategories, int32_t AIndiceJournal) override {
    if (!TexteJournal.isEmpty()) return TexteJournal;
    return QStringList(ACategories.begin(), ACategories.end()).join(u',') + QString::number(AIndiceJournal);
  }
  bool InstallerVersionAEchoue(uint32_t, const TypeVersion&, int32_t AIntervalle) override {
    return AEchoue ? *AEchoue : AIntervalle > 10;
  }
  void ChercherDerniereVersionEx(uint32_t, bool AForcer, TypeVersion& AVersion) override {
    Avant(QStringLiteral("ChercherDerniereVersionEx"));
    Forcer = AForcer;
    AVersion = Derniere;
  }

  QStringList Appels;
  TypeVersion Derniere{13, 1};
  std::function<void()> PendantAppel;
  // Set: what VersionDisponible and InstallerVersionAEchoue answer.
  std::optional<bool> Disponible;
  std::optional<bool> AEchoue;
  int32_t NombreAutres = 2;
  // Set: the journal's text.
  QString TexteJournal;
  // The force flag of the last ChercherDerniereVersionEx.
  std::optional<bool> Forcer;
  // Runs first in the operations that may fail (given their name): raises
  // what the test wants the service to fail with.
  std::function<void(const QString&)> Echec;

 private:
  void Avant(const QString& AOperation) {
    if (Echec) Echec(AOperation);
  }
};

// The service's subscriber of its party: keeps the connected programs and,
// unless told otherwise, tells each one it is ready once connected.
class TAbonneServiceMajEssai : public TObjetInterfacable, public virtual IAbonneInterlocuteurServiceCommunication {
  KS_CLASSE(TAbonneServiceMajEssai, TObjetInterfacable)
  KS_INTERFACES(IAbonneInterlocuteurServiceCommunication, IInvokable)
 public:
  TAbonneServiceMajEssai() : TObjetInterfacable(true) {}
  void SurConnexion(IInterlocuteur* AInterlocuteur) override {
    Clients.emplace_back(AInterlocuteur);
    ++Connexions;
    if (AuConnecte) AuConnecte(AInterlocuteur);
  }
  void SurDeconnexion(IInterlocuteur*) override { ++Deconnexions; }
  void SurTrace(const QString&) override {}
  void SurErreur(IInterlocuteur*, const QString&) override {}
  void SurDebutAttenteAppelSynchrone(IInterlocuteur*, int32_t) override {}
  void SurFinAttenteAppelSynchrone(IInterlocuteur*, int32_t) override {}

  std::vector<Ptr<IInterlocuteur>> Clients;
  int Connexions = 0;
  int Deconnexions = 0;
  std::function<void(IInterlocuteur*)> AuConnecte;
};

// The update service: its server end in the machine's folder, its party of
// the update service's client kind, its service under the fixed key.
struct TServiceMajEssai {
  TServiceMajEssai() {
    // The server end takes its path from the pipes' folder: the machine's, for it.
    const QString dossier = std::exchange(ReglagesTubes().Dossier, ReglagesTubes().DossierMachine);
    Ptr<IPointDAttacheCanauxCommunication> point = Nouveau<TPointDAttacheServeurTubesNommes>(
        QString::fromUtf16(cNomTubeServiceMiseAJour), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_MESSAGE, 255, 4096, 4096, 50);
    ReglagesTubes().Dossier = dossier;
    CreerInterlocuteurLocalServiceCommunication(0, point, TypeDeClientServiceMiseAJour, Partie);
    Ptr<IInfoServiceInvocable> description =
        Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceServeurSvcMaj::IID)->Declaration);
    for (int32_t i = 3; i < description->GetNombreMethodes(); ++i)
      description->GetInfoMethodeDIndice(i)->AutorisationsSpeciales = AutorisationCleFixe;
    Ptr<TProxyGeneriqueServiceInvocable> proxy =
        Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientServiceMiseAJour);
    proxy->SetImplementation(Service->AsIInterface());
    Partie->ListeProxies()->AjouterProxy(proxy.get());
    Ptr<TObjInvocateurMultipleInterface> abonnes;
    Partie->InvocateurAbonnes(abonnes);
    abonnes->Abonner(Ptr<IInterface>(Abonne->AsIInterface()));
    // Ready once connected, told from the loop rather than inside the connection's report.
    Abonne->AuConnecte = [this](IInterlocuteur* AClient) {
      if (!PretAutomatique) return;
      Ptr<IInterlocuteur> client(AClient);
      TBouclePrincipale::Poster([client] { client->ListeProxies()->GetService<INotifClientSvcMaj>()->PretAServir(); });
    };
    Partie->Activer(true);
  }
  ~TServiceMajEssai() {
    Partie->Activer(false);
    // The parties kept hold the service's shared data, which holds the subscriber.
    Abonne->Clients.clear();
    Abonne->AuConnecte = nullptr;
  }
  Ptr<IServiceClientSvcMaj> ServiceClient() {
    return Abonne->Clients.back()->ListeProxies()->GetService<IServiceClientSvcMaj>();
  }
  // The service's stop request waits for its answer while the program
  // ends: both sides share this process's loop here.
  void AttendreArretMalgreFin() {
    Ptr<IAvecInfoServiceInvocable> proxy = Supports<IAvecInfoServiceInvocable>(
        Abonne->Clients.back()->ListeProxies()->GetProxy(IServiceClientSvcMaj::IID).get());
    proxy->GetInfoServiceInvocable()->GetInfoMethodeDeNom("ArretPourMaj")->AutorisationsSpeciales |=
        AutorisationAttenteMalgreFin;
  }
  Ptr<INotifClientSvcMaj> Notif() { return Abonne->Clients.back()->ListeProxies()->GetService<INotifClientSvcMaj>(); }

  Ptr<IInterlocuteurLocalServiceCommunication> Partie;
  Ptr<TServiceServeurSvcMajEssai> Service = Nouveau<TServiceServeurSvcMajEssai>();
  Ptr<TAbonneServiceMajEssai> Abonne = Nouveau<TAbonneServiceMajEssai>();
  bool PretAutomatique = true;
};

}  // namespace ks::test
