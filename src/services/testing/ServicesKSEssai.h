// The shared frame of the business services' tests: a planning base of a
// test (fixed clock, French locale, a fake connected user: nobody connected
// is the server's own work) with its persisted base, the base's proxy list
// as the server makes it (every service of the creation table that has a
// maker, the call envelope), a journal of the changes made to the tables a
// test watches, and two ways of calling as a client does:
//   - AppelDistant(f): f runs as a remote call's body does (the connected
//     user's rights read once, inside a transaction of the base committed
//     when f returns and rolled back when it raises);
//   - Distant<I>(): a client's proxy of I (the owner's proxy written and
//     read back as a client receives it) whose calls travel as bytes through
//     the loopback into the base's list: article numbers cross as idents,
//     the list's envelope runs the call, exceptions come back as they are;
//     DistantSimule<I>() the same for a client whose base simulates (each
//     call marked "SIMULATION": run in a simulated transaction, undone).
//
// Threads: the test's. Ownership: the stand owns everything; the list is
// emptied before the bases go.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/application/InformationApplication.h"
#include "core/invocation/GestionDonneesAnnexes.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/objects/Objet.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/BouclageProxies.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/testing/AnnexesSimulationEssai.h"
#include "database/xi/Xi.h"
#include "model/services/DroitsServiceKS.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/testing/BaseKSTest.h"
#include "model/testing/StockageEssai.h"

namespace ks::test {

// What AAppel raised: the result an EResultat carried, nil when nothing was
// raised (any other exception goes on).
inline Ptr<IResultat> ResultatLeve(const std::function<void()>& AAppel) {
  try {
    AAppel();
  } catch (const EResultat& e) {
    return e.ResultatPorte();
  }
  return nullptr;
}

// What AAppel raised, named: the class of the result an EResultat carried
// (its message when the result is not an object), or "<class>: <message>";
// empty when nothing was raised.
inline QString ClasseLevee(const std::function<void()>& AAppel) {
  try {
    AAppel();
  } catch (const EResultat& e) {
    const TObject* resultat = dynamic_cast<const TObject*>(e.ResultatPorte().get());
    return resultat ? resultat->ClassName() : e.ResultatPorte()->GetMessage();
  } catch (const Exception& e) {
    return e.ClassName() + QStringLiteral(": ") + e.Message();
  }
  return {};
}

// What AAppel raised as a text: the message of the result an EResultat
// carried, or "<class>: <message>"; empty when nothing was raised.
inline QString MessageLeve(const std::function<void()>& AAppel) {
  try {
    AAppel();
  } catch (const EResultat& e) {
    return e.ResultatPorte()->GetMessage();
  } catch (const Exception& e) {
    return e.ClassName() + QStringLiteral(": ") + e.Message();
  }
  return {};
}

// Writes "<name>+<n>" (creation), "<name>~<n>" (modification) or
// "<name>-<n>" (deletion) to a journal at every change of its table; a
// rollback takes back what its level wrote, so the journal holds what the
// base keeps (and what its command journal would carry).
class THookJournalEssai : public THookXi {
  KS_CLASSE(THookJournalEssai, THookXi)
 public:
  THookJournalEssai(TCustomXi* ATable, QString ANom, QStringList* AJournal)
      : THookXi(ATable), FNom(std::move(ANom)), FJournal(AJournal) {}
  void ApresCreation(uint32_t ANumero) override { Noter('+', ANumero); }
  void ApresModification(uint32_t ANumero) override { Noter('~', ANumero); }
  void ApresSuppression(uint32_t ANumero) override { Noter('-', ANumero); }
  TObject* DebutTransaction() override {
    FMarques.push_back(FJournal->size());
    return nullptr;
  }
  void RollbackTransaction(TObject*) override {
    const qsizetype marque = FMarques.back();
    FMarques.pop_back();
    while (FJournal->size() > marque) FJournal->removeLast();
  }
  void CommitTransaction(TObject*) override { FMarques.pop_back(); }

 private:
  void Noter(char AAction, uint32_t ANumero) { FJournal->append(FNom + QLatin1Char(AAction) + QString::number(ANumero)); }
  QString FNom;
  QStringList* FJournal;
  std::vector<qsizetype> FMarques;
};

// TBaseEssai: the test base the stand is over (TBaseKSTest or one of the
// test bases derived from it, such as the placement engine's).
template <class TBaseEssai>
struct TStandServicesKSSur {
  QStringList Journal;  // first: the tables' hooks write to it until the base goes
  TBaseEssai Base;
  Detenu<essai::TNetBaseKSEssai> NetBase;
  TProxiesServicesLocauxServeurKS* Proxies = nullptr;  // owned by NetBase, its local list
  Ptr<TInvocateurBouclage> Bouclage;
  Ptr<TInvocateurBouclage> BouclageSimulation;  // made by the first DistantSimule
  // The base's serialisation context (a base made without an instanciator
  // has none of its own): the tables found by their stored names.
  Ptr<IContexteSerialisation> Contexte;

  // At data version AVersion: the stored tables' descriptors of that version
  // (the bare default has none; a client's proxy finds its tables by their
  // stored names among them).
  // ATempsReels: the product's time parameters, bound to the persisted base's
  // transactions as the server binds them (a rollback puts them back); only
  // over a test base that can hold them.
  explicit TStandServicesKSSur(const TypeVersion& AVersion = TypeVersion{3, 0}, bool ATempsReels = false)
    requires std::is_constructible_v<TBaseEssai, QDate, bool>
      : Base(QDate(2024, 3, 14), ATempsReels) {
    Initialiser(AVersion, ATempsReels);
  }
  explicit TStandServicesKSSur(const TypeVersion& AVersion = TypeVersion{3, 0})
    requires(!std::is_constructible_v<TBaseEssai, QDate, bool>)
  {
    Initialiser(AVersion, false);
  }
  ~TStandServicesKSSur() {
    Proxies->Vider();
    Base->Parametres(TypeParametresKS::pkTemps)->SetTransactionBase(nullptr);
    NetBase.reset();  // lets the base go of the list, then frees it
  }
  TStandServicesKSSur(const TStandServicesKSSur&) = delete;
  TStandServicesKSSur& operator=(const TStandServicesKSSur&) = delete;

  void Initialiser(const TypeVersion& AVersion, bool ATempsReels) {
    NetBase = NouveauDetenu<essai::TNetBaseKSEssai>(0, nullptr, nullptr, 0u, Base.Base.get());
    if (ATempsReels) Base->Parametres(TypeParametresKS::pkTemps)->SetTransactionBase(NetBase.get());
    NetBase->SetVersions(AVersion, false);
    // The persisted base owns the list as the server's does: a transaction
    // opened over a base whose list is not its base's local one is a
    // client's, always run as a simulation (nothing kept).
    auto proxies = std::make_unique<TProxiesServicesLocauxServeurKS>(Base.Base.get(), NetBase.get());
    Proxies = proxies.get();
    NetBase->SetProxiesLocaux(std::move(proxies));
    Bouclage = Nouveau<TInvocateurBouclage>(Proxies);
    Contexte = CreerContexteSerialisation(NetBase.get());
    Bouclage->Contexte = Contexte.get();
  }

  // The base's local copies of the users base: user AOriginal ("U<n>"), in
  // group copy AGroupe, and group AOriginal ("G<n>"); their numbers.
  uint32_t CopieUtilisateur(uint32_t AOriginal, uint32_t AGroupe = 0) {
    return TBaseKSTest::CreerDepuisDefauts(Base->XiCopieUtilisateur(), [&](TypeCopieUtilisateur& u) {
      u.NoOriginal = AOriginal;
      u.Nom = QStringLiteral("U%1").arg(AOriginal);
      u.NoCopieGroupe = AGroupe;
    });
  }
  uint32_t CopieGroupe(uint32_t AOriginal) {
    return TBaseKSTest::CreerDepuisDefauts(Base->XiCopieGroupeUtilisateur(), [&](TypeCopieGroupeUtilisateur& g) {
      g.NoOriginal = AOriginal;
      g.Nom = QStringLiteral("G%1").arg(AOriginal);
    });
  }

  // Journals the changes of ATable under ANom.
  void Journaliser(TCustomXi* ATable, const QString& ANom) { ATable->NouveauHook<THookJournalEssai>(ANom, &Journal); }

  // The service registered for I, as local code reaches it.
  template <class I>
  Ptr<I> Local() {
    return Supports<I>(Proxies->GetProxy(I::IID)->GetImplementation());
  }

  // A client's proxy of I, its calls through the loopback (Bouclage keeps
  // the last call's bytes); with ASimulation, each call is marked as a
  // simulating client's ("SIMULATION"), through a loopback of its own.
  template <class I>
  Ptr<I> Distant(bool ASimulation = false) {
    auto* flux = new TMemoryStream;
    auto formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
    formateur->SetContexteSerialisation(Contexte.get());
    formateur->EcrireObjet(Proxies->GetProxy(I::IID).get(), TFSTout::Class());
    flux->SetPosition(0);
    Ptr<IProxyServiceInvocable> appelant = LireProxy(formateur.get(), TFSTout::Class());
    if (ASimulation && !BouclageSimulation) {
      BouclageSimulation = Nouveau<TInvocateurBouclage>(Proxies);
      BouclageSimulation->Contexte = Contexte.get();
      BouclageSimulation->SetGestionDonneesAnnexes(Nouveau<essai::TAnnexesSimulationEssai>().get());
    }
    appelant->SetInvocateur(ASimulation ? BouclageSimulation.get() : Bouclage.get());
    return Supports<I>(appelant);
  }
  // A client's proxy of I whose every call is made in simulation.
  template <class I>
  Ptr<I> DistantSimule() {
    return Distant<I>(true);
  }

  // AAppel as the body of a remote call: the rights read once, in a
  // transaction of the base (commit on return, rollback on exception).
  template <class F>
  void AppelDistant(F&& AAppel) {
    const TInstantaneDroitsAppel droits;
    Ptr<IGestionDonneesAnnexes> enveloppe = Proxies->GestionDonneesAnnexes();
    Ptr<IInterface> transaction;
    enveloppe->OuvrirDonneesAnnexes(QByteArray(), transaction);
    try {
      AAppel();
    } catch (...) {
      enveloppe->FermerDonneesAnnexes(transaction.get(), false);
      throw;
    }
    enveloppe->FermerDonneesAnnexes(transaction.get(), true);
  }
};

using TStandServicesKS = TStandServicesKSSur<TBaseKSTest>;

}  // namespace ks::test
