#include "core/application/InvocateursMultiples.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "core/invocation/InterfacesEssaiProxies.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "core/testing/BouclageProxies.h"

namespace ks {
namespace {

using test::TInvocateurBouclage;

class TEcouteEssaiProxies : public TObjetInterfacable, public virtual IEcouteEssaiProxies {
  KS_CLASSE(TEcouteEssaiProxies, TObjetInterfacable)
  KS_INTERFACES(IEcouteEssaiProxies, IInvokable)
 public:
  TEcouteEssaiProxies(QString ANom, QStringList* AJournal)
      : TObjetInterfacable(true), FNom(std::move(ANom)), FJournal(AJournal) {}
  ~TEcouteEssaiProxies() override {
    if (Detruit) *Detruit = true;
  }
  // Run at the next signal (then forgotten).
  std::function<void()> AuSignal;
  bool* Detruit = nullptr;  // set when the listener goes
  void Signaler(int32_t AValeur, const QString& ATexte) override {
    *FJournal << FNom + QString::number(AValeur) + ATexte;
    if (auto action = std::exchange(AuSignal, nullptr)) action();
  }
  void Compter(int32_t& ACompte) override { ++ACompte; }

 private:
  QString FNom;
  QStringList* FJournal;
};

TByteDynArray OctetsEcritsInvocateurs(const std::function<void(TBinaryFormatter&)>& AEcrire) {
  auto* flux = new TMemoryStream();
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  AEcrire(*f);
  return TByteDynArray(flux->Memory(), flux->Memory() + flux->Size());
}

// --- multicast invokers -----------------------------------------------------------------------

class InvocateursInterfaces : public ::testing::Test {
 protected:
  const bool Enregistre = [] {
    EnregistrerInterfaces_InterfacesEssaiProxies();
    return true;
  }();
  QStringList Journal;
  Ptr<TEcouteEssaiProxies> A = Nouveau<TEcouteEssaiProxies>(QStringLiteral("a"), &Journal);
  Ptr<TEcouteEssaiProxies> B = Nouveau<TEcouteEssaiProxies>(QStringLiteral("b"), &Journal);
};

TEST_F(InvocateursInterfaces, UnAbonneDeuxFoisEstAppeleUneFoisEtLeBlocageSeCompte) {
  TGestionnaireInvocateursMultiples gestionnaire;
  Ptr<TObjInvocateurMultipleInterface> invocateur = gestionnaire.GetInvocateurMultiple<IEcouteEssaiProxies>();
  ASSERT_TRUE(invocateur);
  EXPECT_EQ(gestionnaire.GetInvocateurMultipleDeDescription(test::DescriptionDe<IEcouteEssaiProxies>()).get(),
            invocateur.get())
      << "asked by type or by description: one invoker";
  invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(A.get())));
  invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(B.get())));
  invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(A.get())));
  EXPECT_EQ(invocateur->Nombre(), 2);
  Ptr<IEcouteEssaiProxies> diffusion = invocateur->InvocateurDe<IEcouteEssaiProxies>();
  ASSERT_TRUE(diffusion);
  diffusion->Signaler(1, QStringLiteral("!"));
  EXPECT_EQ(Journal, (QStringList{"a1!", "b1!"}));
  int32_t compte = 0;
  diffusion->Compter(compte);
  EXPECT_EQ(compte, 2) << "a var argument is shared by the subscribers";

  invocateur->Bloquer();
  invocateur->Bloquer();
  invocateur->Debloquer();
  diffusion->Signaler(2, {});
  EXPECT_EQ(Journal.size(), 2);
  invocateur->Debloquer();
  diffusion->Signaler(3, {});
  EXPECT_EQ(Journal.size(), 4);

  invocateur->Desabonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(A.get())));
  invocateur->Desabonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(A.get())));  // not there: nothing
  Journal.clear();
  diffusion->Signaler(4, {});
  EXPECT_EQ(Journal, QStringList{"b4"});
  Ptr<IResultat> autre = Nouveau<TErreur>(QStringLiteral("pas un écouteur"));
  EXPECT_THROW(invocateur->Abonner(Ptr<IInterface>(autre.get())), EIntfCastError);
}

TEST_F(InvocateursInterfaces, UnAbonneQuiSeRetirePendantLaDiffusionEstAppeleCetteFoisPasLaSuivante) {
  TGestionnaireInvocateursMultiples gestionnaire;
  Ptr<TObjInvocateurMultipleInterface> invocateur = gestionnaire.GetInvocateurMultiple<IEcouteEssaiProxies>();
  invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(A.get())));
  invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(B.get())));
  IEcouteEssaiProxies* a = A.get();
  A->AuSignal = [&, a] {
    invocateur->Desabonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(B.get())));
    invocateur->Desabonner(Ptr<IInterface>(a));
  };
  Ptr<IEcouteEssaiProxies> diffusion = invocateur->InvocateurDe<IEcouteEssaiProxies>();
  A.Reset();  // the invoker holds the last reference while A takes itself out
  diffusion->Signaler(1, {});
  EXPECT_EQ(Journal, (QStringList{"a1", "b1"}));
  diffusion->Signaler(2, {});
  EXPECT_EQ(Journal, (QStringList{"a1", "b1"}));
}

TEST_F(InvocateursInterfaces, UnAbonneAjoutePendantLaDiffusionEstAppeleALaSuivante) {
  TGestionnaireInvocateursMultiples gestionnaire;
  Ptr<TObjInvocateurMultipleInterface> invocateur = gestionnaire.GetInvocateurMultiple<IEcouteEssaiProxies>();
  invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(A.get())));
  Ptr<TEcouteEssaiProxies> c = Nouveau<TEcouteEssaiProxies>(QStringLiteral("c"), &Journal);
  A->AuSignal = [&] {
    invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(B.get())));
    invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(c.get())));
  };
  Ptr<IEcouteEssaiProxies> diffusion = invocateur->InvocateurDe<IEcouteEssaiProxies>();
  diffusion->Signaler(1, {});
  EXPECT_EQ(Journal, QStringList{"a1"});
  diffusion->Signaler(2, {});
  EXPECT_EQ(Journal, (QStringList{"a1", "a2", "b2", "c2"}));
}

// The list a broadcast reads stays, with its subscribers, until the outermost
// broadcast ends, returning or raising; then the subscribers taken out go.
TEST_F(InvocateursInterfaces, UnAbonneRetirePendantDesDiffusionsImbriqueesPartALaFinDeLaDerniere) {
  TGestionnaireInvocateursMultiples gestionnaire;
  Ptr<TObjInvocateurMultipleInterface> invocateur = gestionnaire.GetInvocateurMultiple<IEcouteEssaiProxies>();
  Ptr<IEcouteEssaiProxies> diffusion = invocateur->InvocateurDe<IEcouteEssaiProxies>();
  bool bParti = false;
  B->Detruit = &bParti;
  IEcouteEssaiProxies* b = B.get();
  invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(A.get())));
  invocateur->Abonner(Ptr<IInterface>(b));
  B.Reset();  // the invoker holds B's last reference
  bool partiPendant = true;
  A->AuSignal = [&] {
    invocateur->Desabonner(Ptr<IInterface>(b));
    diffusion->Signaler(9, {});  // nested: the new list, A alone
    partiPendant = bParti;
  };
  diffusion->Signaler(1, {});
  EXPECT_EQ(Journal, (QStringList{"a1", "a9", "b1"})) << "the outer broadcast goes on with its own list";
  EXPECT_FALSE(partiPendant);
  EXPECT_TRUE(bParti);

  // A subscriber that raises after taking another out: the one taken out goes all the same.
  bool cParti = false;
  Ptr<TEcouteEssaiProxies> c = Nouveau<TEcouteEssaiProxies>(QStringLiteral("c"), &Journal);
  c->Detruit = &cParti;
  IEcouteEssaiProxies* ci = c.get();
  invocateur->Abonner(Ptr<IInterface>(ci));
  c.Reset();
  A->AuSignal = [&] {
    invocateur->Desabonner(Ptr<IInterface>(ci));
    throw EListError(QStringLiteral("écouteur en erreur"));
  };
  EXPECT_THROW(diffusion->Signaler(2, {}), EListError);
  EXPECT_TRUE(cParti);
  // No broadcast running any more: a subscriber taken out goes at once.
  bool dParti = false;
  Ptr<TEcouteEssaiProxies> d = Nouveau<TEcouteEssaiProxies>(QStringLiteral("d"), &Journal);
  d->Detruit = &dParti;
  IEcouteEssaiProxies* di = d.get();
  invocateur->Abonner(Ptr<IInterface>(di));
  d.Reset();
  invocateur->Desabonner(Ptr<IInterface>(di));
  EXPECT_TRUE(dParti);
}

// A subscriber that drops the invoker's last reference, in a nested broadcast:
// both broadcasts go on to their end, and the invoker (with the subscribers it
// alone held) goes when the outermost one ends.
TEST_F(InvocateursInterfaces, LInvocateurLacheParUnAbonnePendantLaDiffusionPartALaFin) {
  auto gestionnaire = std::make_unique<TGestionnaireInvocateursMultiples>();
  IEcouteEssaiProxies* diffusion = nullptr;
  {
    Ptr<TObjInvocateurMultipleInterface> invocateur = gestionnaire->GetInvocateurMultiple<IEcouteEssaiProxies>();
    invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(A.get())));
    invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(B.get())));
    diffusion = invocateur->InvocateurDe<IEcouteEssaiProxies>().get();  // held by the manager alone
  }
  bool aParti = false, bParti = false, partiPendant = true;
  A->Detruit = &aParti;
  B->Detruit = &bParti;
  A->AuSignal = [&] {
    diffusion->Signaler(9, {});
    partiPendant = aParti || bParti;
  };
  B->AuSignal = [&] { gestionnaire.reset(); };
  A.Reset();
  B.Reset();  // the invoker holds both
  diffusion->Signaler(1, {});
  EXPECT_EQ(Journal, (QStringList{"a1", "a9", "b9", "b1"}));
  EXPECT_FALSE(partiPendant) << "nothing goes while a broadcast runs";
  EXPECT_TRUE(aParti);
  EXPECT_TRUE(bParti);
}

TEST_F(InvocateursInterfaces, UnAbonneQuiLeveArreteLaDiffusion) {
  TGestionnaireInvocateursMultiples gestionnaire;
  Ptr<TObjInvocateurMultipleInterface> invocateur = gestionnaire.GetInvocateurMultiple<IEcouteEssaiProxies>();
  invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(A.get())));
  invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(B.get())));
  A->AuSignal = [] { throw EListError(QStringLiteral("écouteur en erreur")); };
  Ptr<IEcouteEssaiProxies> diffusion = invocateur->InvocateurDe<IEcouteEssaiProxies>();
  EXPECT_THROW(diffusion->Signaler(1, {}), EListError);
  EXPECT_EQ(Journal, QStringList{"a1"});
  diffusion->Signaler(2, {});
  EXPECT_EQ(Journal, (QStringList{"a1", "a2", "b2"}));
}

TEST_F(InvocateursInterfaces, UnProxyAssocieDelencheLInvocateurJusquAuDissocier) {
  TGestionnaireInvocateursMultiplesCS recepteur;
  recepteur.GetInvocateurMultiple<IEcouteEssaiProxies>()->Abonner(
      Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(A.get())));
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(test::DescriptionDe<IEcouteEssaiProxies>(), true, 4u);
  recepteur.AjouterProxy(proxy.get(), TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
  const TByteDynArray parametres = OctetsEcritsInvocateurs([](TBinaryFormatter& f) {
    f.EcrireInteger(7);
    f.EcrireString(QStringLiteral("x"));
  });
  TByteDynArray reponse{1};
  recepteur.InvoquerViaProxy(IEcouteEssaiProxies::IID, 3, reponse, parametres);
  EXPECT_EQ(Journal, QStringList{"a7x"});
  EXPECT_TRUE(reponse.empty());
  EXPECT_EQ(recepteur.TableauProxies(4).size(), 1u);

  recepteur.ViderListeProxies();
  EXPECT_FALSE(proxy->GetImplementation()) << "dissociated";
  EXPECT_THROW(recepteur.InvoquerViaProxy(IEcouteEssaiProxies::IID, 3, reponse, parametres), Exception);
  EXPECT_EQ(Journal, QStringList{"a7x"});
}

TEST_F(InvocateursInterfaces, UneDiffusionLocalePasseParLeProxyJusquAuxEcouteursDeLAutreCote) {
  // The other side: its listeners behind the proxy it declared.
  TGestionnaireInvocateursMultiplesCS autreCote;
  autreCote.GetInvocateurMultiple<IEcouteEssaiProxies>()->Abonner(
      Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(B.get())));
  autreCote.AjouterProxy(
      Nouveau<TProxyGeneriqueServiceInvocable>(test::DescriptionDe<IEcouteEssaiProxies>(), true, 4u).get(),
      TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
  // This side: a local listener, and a proxy that sends to the other side.
  TGestionnaireInvocateursMultiplesCS ceCote;
  Ptr<TObjInvocateurMultipleInterface> local = ceCote.GetInvocateurMultiple<IEcouteEssaiProxies>();
  local->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(A.get())));
  Ptr<TInvocateurBouclage> versAutreCote = Nouveau<TInvocateurBouclage>(autreCote.ListeProxies());
  ceCote.AjouterProxy(test::ProxyAppelant<IEcouteEssaiProxies>(versAutreCote.get(), true).get(),
                      TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
  EXPECT_EQ(local->Nombre(), 2);

  local->InvocateurDe<IEcouteEssaiProxies>()->Signaler(5, QStringLiteral("!"));
  EXPECT_EQ(Journal, (QStringList{"a5!", "b5!"}));
  EXPECT_TRUE(versAutreCote->DernierAsynchrone);

  // Unsubscribing the other side's proxies through the manager that holds them.
  TGestionnaireInvocateursMultiplesCS observateur;
  observateur.AbonnerProxies(ceCote, TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
  EXPECT_EQ(observateur.GetInvocateurMultiple<IEcouteEssaiProxies>()->Nombre(), 1);
  observateur.DesabonnerProxies(ceCote);
  EXPECT_EQ(observateur.GetInvocateurMultiple<IEcouteEssaiProxies>()->Nombre(), 0);
  ceCote.ViderListeProxies();
  EXPECT_EQ(local->Nombre(), 1);
}

}  // namespace
}  // namespace ks
