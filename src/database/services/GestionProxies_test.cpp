// The proxy-management service: which proxies it hands out for which kinds
// (whatever a peer asks for), the whole fetch of a side's proxies through a
// loopback invoker, and the answers a calling side refuses.
#include "database/services/GestionProxies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/serialisation/SerialisateursParametres.h"
#include "core/serialisation/Resultat.h"
#include "core/testing/BouclageProxies.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/netbase/EcouteursNotificationEssai.h"
#include "database/services/InterfacesEssaiServices.h"
#include "database/testing/BaseSallesFuzzEssai.h"

namespace ks {
namespace gestion_proxies_test {

class TSallesGestionProxiesEssai : public TObjetInterfacable, public virtual IServiceEssaiSalles {
  KS_CLASSE(TSallesGestionProxiesEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEssaiSalles, IInvokable)
 public:
  TSallesGestionProxiesEssai() : TObjetInterfacable(true) {}
  Ptr<IResultat> Creer(const QString& ANom, int32_t ACapacite, uint32_t& ANumeroCree) override {
    ANumeroCree = uint32_t(ACapacite);
    Noms << ANom;
    return nullptr;
  }
  Ptr<IResultat> Modifier(uint32_t, int32_t, bool) override { return nullptr; }
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { return nullptr; }
  QStringList Noms;
};

class TEcouteurGestionProxiesEssai : public TObjetInterfacable, public virtual IEcouteursNotificationEssai {
  KS_CLASSE(TEcouteurGestionProxiesEssai, TObjetInterfacable)
  KS_INTERFACES(IEcouteursNotificationEssai, IInvokable)
 public:
  TEcouteurGestionProxiesEssai() : TObjetInterfacable(true) {}
  void Modifie(int32_t ANumero, const QString& ATexte) override { Appels << QStringLiteral("%1 %2").arg(ANumero).arg(ATexte); }
  void Vide() override { Appels << QStringLiteral("Vide"); }
  QStringList Appels;
};

// A proxy of a made-up service for the given client kinds.
class TProxyGenreGestionProxiesEssai : public TProxyServiceInvocable {
  KS_CLASSE(TProxyGenreGestionProxiesEssai, TProxyServiceInvocable)
 public:
  TProxyGenreGestionProxiesEssai(uint32_t AGuid, uint32_t ATypes) : TProxyServiceInvocable(true) {
    FGuidService = TGUID{AGuid, 0, 0, {}};
    FTypesDeClient = ATypes;
  }
};

// The owning side: a list with the room service (planning clients), the
// proxy-management service, a notification proxy in the multicast manager,
// the base's envelope; the calling side: a loopback invoker into that list.
class GestionProxiesTest : public ::testing::Test {
 protected:
  const bool Enregistre = [] {
    EnregistrerInterfaces_InterfacesEssaiServices();
    EnregistrerInterfaces_EcouteursNotificationEssai();
    return true;
  }();

  GestionProxiesTest() {
    test::RecenserEssai<IServiceEssaiSalles>(Liste, Salles.get(), TypeDeClientPlanning);
    Nouveau<TServiceGestionProxies>(&Liste, &GestionnaireServeur);
    Liste.SetGestionDonneesAnnexes(Nouveau<TGestionDonneesAnnexesBaseXi>(Serveur.BaseXi.get()).get());
    Ptr<TProxyGeneriqueServiceInvocable> notification = Nouveau<TProxyGeneriqueServiceInvocable>(
        test::DescriptionDe<IEcouteursNotificationEssai>(), true, TypeDeClientPlanning);
    GestionnaireServeur.AjouterProxy(notification.get(), TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
    Invocateur->Contexte = Client.Base->ContexteSerialisation();
    Invocateur->Type = TypeDeClientTousSaufGestion;
  }

  static std::vector<TGUID> Guids(const TypeTableauProxies& AProxies) {
    std::vector<TGUID> guids;
    for (const auto& p : AProxies) guids.push_back(p->GetGuidService());
    return guids;
  }

  essai::TBaseSallesFuzz Serveur;
  essai::TBaseSallesFuzz Client;
  Detenu<essai::TGestionnaireTransactionsEssai> Transactions =
      NouveauDetenu<essai::TGestionnaireTransactionsEssai>(Serveur.BaseXi.get());
  TListeProxiesServicesInvocables Liste;
  TGestionnaireInvocateursMultiplesCS GestionnaireServeur;
  Ptr<TSallesGestionProxiesEssai> Salles = Nouveau<TSallesGestionProxiesEssai>();
  TListeProxiesServicesInvocables ListeClient;
  TGestionnaireInvocateursMultiplesCS GestionnaireClient;
  Ptr<test::TInvocateurBouclage> Invocateur = Nouveau<test::TInvocateurBouclage>(&Liste);
};

TEST_F(GestionProxiesTest, LesProxiesRecuperesServentLesAppelsEtLesNotifications) {
  RecupererProxiesDistants(&ListeClient, Invocateur.get(), &GestionnaireClient);
  EXPECT_EQ(Invocateur->DernierService, IServiceGestionProxies::IID);
  EXPECT_EQ(Invocateur->DerniereMethode, 3);
  EXPECT_EQ(Invocateur->DernieresAutorisations, 256);
  EXPECT_EQ(Invocateur->DerniersParametres, (TByteDynArray{0xFF, 0xFF, 0xFF, 0x7F}));
  // What the owning side's proxy wrote is what the checked reader reads.
  TypeReponseRecupererProxies relue;
  EXPECT_EQ(LireReponseRecupererProxies(Invocateur->DerniereReponse, Client.Base->ContexteSerialisation(), relue), 0);
  TByteDynArray reecrite;
  EcrireReponseRecupererProxies(relue, Client.Base->ContexteSerialisation(), reecrite);
  EXPECT_EQ(reecrite, Invocateur->DerniereReponse);

  // The room service alone: never the management proxy.
  EXPECT_EQ(Guids(ListeClient.TableauProxies(TousTypesDeClient)), std::vector<TGUID>{IServiceEssaiSalles::IID});
  EXPECT_FALSE(ListeClient.ProxyRecense(IServiceGestionProxies::IID));
  EXPECT_EQ(ListeClient.GetProxy(IServiceEssaiSalles::IID)->GetInvocateur().get(),
            static_cast<IInvocateurService*>(Invocateur.get()));
  Ptr<IServiceEssaiSalles> salles = ListeClient.GetService<IServiceEssaiSalles>();
  ASSERT_TRUE(salles);
  uint32_t cree = 0;
  EXPECT_FALSE(salles->Creer(QStringLiteral("B12"), 30, cree));
  EXPECT_EQ(cree, 30u);
  EXPECT_EQ(Salles->Noms, QStringList{QStringLiteral("B12")});

  // The envelope, bound to the client's base, gives the next calls their annex data.
  Ptr<IGestionDonneesAnnexes> enveloppe = Invocateur->GetGestionDonneesAnnexes();
  ASSERT_TRUE(enveloppe);
  auto* gestion = dynamic_cast<TGestionDonneesAnnexesBaseXi*>(enveloppe.get());
  ASSERT_NE(gestion, nullptr);
  EXPECT_EQ(gestion->BaseXi(), Client.BaseXi.get());

  // A notification arriving through the received proxy reaches the local listeners.
  Ptr<TEcouteurGestionProxiesEssai> ecouteur = Nouveau<TEcouteurGestionProxiesEssai>();
  GestionnaireClient.GetInvocateurMultiple<IEcouteursNotificationEssai>()->Abonner(Ptr<IInterface>(ecouteur->AsIInterface()));
  TByteDynArray reponse;
  GestionnaireClient.InvoquerViaProxy(IEcouteursNotificationEssai::IID, 4, reponse, TByteDynArray{});
  EXPECT_EQ(ecouteur->Appels, QStringList{QStringLiteral("Vide")});
}

TEST_F(GestionProxiesTest, UnPairNeRecoitJamaisPlusQueSonGenre) {
  // Proxies of every kind the server hands out, beside the room service (4).
  const uint32_t genres[] = {TousTypesDeClient, TypeDeClientAdministration, TypeDeClientServiceMiseAJour};
  for (uint32_t i = 0; i < 3; ++i) Liste.AjouterProxy(Nouveau<TProxyGenreGestionProxiesEssai>(100 + i, genres[i]).get());
  Ptr<IServiceGestionProxies> gestion = Liste.GetService<IServiceGestionProxies>();
  ASSERT_TRUE(gestion);
  const auto recuperer = [&](uint32_t ADemande) {
    TypeTableauProxies proxies, notifications;
    Ptr<IGestionDonneesAnnexes> enveloppe;
    gestion->RecupererProxies(ADemande, proxies, enveloppe, notifications);
    return std::pair{proxies, notifications};
  };
  std::vector<uint32_t> demandes{0u, TousTypesDeClient, TypeDeClientAucunClient, TypeDeClientTousSaufGestion};
  for (int bit = 0; bit < 32; ++bit) demandes.push_back(1u << bit);

  // A planning client, whatever it asks: the room service and the proxy for
  // all kinds when it asks bit 4, never administration, update or management.
  {
    TTypeDeClientAppelant appelant(TypeDeClientPlanning);
    for (const uint32_t demande : demandes) {
      SCOPED_TRACE(demande);
      const auto [proxies, notifications] = recuperer(demande);
      std::vector<TGUID> attendus;
      if (demande & TypeDeClientPlanning) attendus = {IServiceEssaiSalles::IID, TGUID{100, 0, 0, {}}};
      EXPECT_EQ(Guids(proxies), attendus);
      EXPECT_EQ(notifications.size(), (demande & TypeDeClientPlanning) ? 1u : 0u);
    }
  }
  // The administration asking everything gets its own kind and the
  // all-kinds proxy; the same call made locally gets what it asks.
  {
    TTypeDeClientAppelant appelant(TypeDeClientAdministration);
    EXPECT_EQ(Guids(recuperer(TousTypesDeClient).first), (std::vector<TGUID>{TGUID{100, 0, 0, {}}, TGUID{101, 0, 0, {}}}));
  }
  EXPECT_EQ(recuperer(TypeDeClientTousSaufGestion).first.size(), 4u);
  EXPECT_EQ(recuperer(TousTypesDeClient).first.size(), 5u);  // the management proxy too, asked locally
}

TEST_F(GestionProxiesTest, UneReponseRefuseeNeChangeRien) {
  RecupererProxiesDistants(&ListeClient, Invocateur.get(), &GestionnaireClient);
  const TByteDynArray bonne = Invocateur->DerniereReponse;
  IInterface* contexte = Client.Base->ContexteSerialisation();

  // A class other than a proxy, a count beyond the bytes, bytes left over.
  TByteDynArray octetsEtrangers;
  {
    TMemoryStream flux;
    Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
    f->EcrireInteger(0);
    f->EcrireObjet(nullptr, TFSTout::Class());
    f->EcrireInteger(1);
    f->EcrireObjet(Nouveau<TErreur>(QStringLiteral("intrus")).get(), TFSTout::Class());
    octetsEtrangers.assign(flux.Memory(), flux.Memory() + flux.Size());
  }
  TByteDynArray enTrop = bonne;
  enTrop.push_back(0);
  TByteDynArray compteGeant{0xFF, 0xFF, 0xFF, 0x0F};
  TByteDynArray negatif{0xFF, 0xFF, 0xFF, 0xFF};

  TypeReponseRecupererProxies reponse;
  reponse.Proxies.push_back(Nouveau<TProxyGenreGestionProxiesEssai>(7, 4));
  for (const TByteDynArray& octets : {octetsEtrangers, enTrop, compteGeant, negatif}) {
    EXPECT_THROW(LireReponseRecupererProxies(octets, contexte, reponse), Exception);
    ASSERT_EQ(reponse.Proxies.size(), 1u);
    EXPECT_EQ(reponse.Proxies[0]->GetGuidService(), (TGUID{7, 0, 0, {}}));
  }

  // The whole fetch refused: the local list, the manager and the invoker as they were.
  TListeProxiesServicesInvocables autreListe;
  Ptr<test::TInvocateurBouclage> autre = Nouveau<test::TInvocateurBouclage>(&Liste);
  autre->Contexte = Client.Base->ContexteSerialisation();
  Liste.SetProxy(IServiceGestionProxies::IID,
                 Nouveau<test::TProxyEssaiOctets>(IServiceGestionProxies::IID,
                                                  [&](int32_t, const TByteDynArray&, TByteDynArray& r) { r = enTrop; })
                     .get());
  EXPECT_THROW(RecupererProxiesDistants(&autreListe, autre.get(), &GestionnaireClient), Exception);
  EXPECT_EQ(autreListe.Nombre(), 0);
  EXPECT_FALSE(autre->GetGestionDonneesAnnexes());
  EXPECT_EQ(GestionnaireClient.ListeProxies()->Nombre(), 1);

  // A proxy of an interface without generated code here is left out.
  TypeReponseRecupererProxies inconnue;
  inconnue.Proxies.push_back(ListeClient.GetProxy(IServiceEssaiSalles::IID));
  TByteDynArray octetsInconnus;
  EcrireReponseRecupererProxies(inconnue, contexte, octetsInconnus);
  const auto guidEnOctets = [](const TGUID& g) {
    TByteDynArray o{uint8_t(g.D1), uint8_t(g.D1 >> 8), uint8_t(g.D1 >> 16), uint8_t(g.D1 >> 24),
                    uint8_t(g.D2), uint8_t(g.D2 >> 8), uint8_t(g.D3), uint8_t(g.D3 >> 8)};
    o.insert(o.end(), std::begin(g.D4), std::end(g.D4));
    return o;
  };
  const TByteDynArray connu = guidEnOctets(IServiceEssaiSalles::IID);
  const TByteDynArray inconnu = guidEnOctets(TGUID{0x1234, 5, 6, {7}});
  int remplaces = 0;
  for (auto it = std::search(octetsInconnus.begin(), octetsInconnus.end(), connu.begin(), connu.end());
       it != octetsInconnus.end(); it = std::search(it, octetsInconnus.end(), connu.begin(), connu.end())) {
    it = std::copy(inconnu.begin(), inconnu.end(), it);
    ++remplaces;
  }
  EXPECT_GT(remplaces, 0);
  TypeReponseRecupererProxies lue;
  EXPECT_EQ(LireReponseRecupererProxies(octetsInconnus, contexte, lue), 1);
  EXPECT_TRUE(lue.Proxies.empty());
}

// The owning side answers RecupererProxies from the bytes it kept as long as
// nothing they describe has changed: after each change below, what the
// service's proxy answers is what a new write of the same call gives.
TEST_F(GestionProxiesTest, LaReponseGardeeSuitCeQueLesProxiesDecrivent) {
  IInterface* contexte = Serveur.Base->ContexteSerialisation();
  Ptr<IServiceGestionProxies> gestion = Liste.GetService<IServiceGestionProxies>();
  ASSERT_TRUE(gestion);
  const auto parProxy = [&](uint32_t ADemande) {
    const TByteDynArray parametres{uint8_t(ADemande), uint8_t(ADemande >> 8), uint8_t(ADemande >> 16),
                                   uint8_t(ADemande >> 24)};
    TByteDynArray reponse;
    Liste.InvoquerViaProxy(IServiceGestionProxies::IID, 3, reponse, {}, parametres, contexte);
    return reponse;
  };
  const auto ecrite = [&](uint32_t ADemande) {
    TypeReponseRecupererProxies reponse;
    gestion->RecupererProxies(ADemande, reponse.Proxies, reponse.Gestion, reponse.ProxiesNotif);
    TByteDynArray octets;
    EcrireReponseRecupererProxies(reponse, contexte, octets);
    return octets;
  };
  auto* salles = dynamic_cast<TProxyGeneriqueServiceInvocable*>(Liste.GetProxy(IServiceEssaiSalles::IID).get());
  ASSERT_NE(salles, nullptr);
  const TGUID ajoute{100, 0, 0, {}};

  struct TChangement {
    const char* Nom;
    std::function<void()> Faire;
    uint32_t Demande = TypeDeClientTousSaufGestion;
    uint32_t Appelant = TousTypesDeClient;  // the calling peer's kinds
    bool Change = true;                     // whether the bytes change
  };
  const std::vector<TChangement> changements{
      {"aucun", [] {}, TypeDeClientTousSaufGestion, TousTypesDeClient, false},
      {"proxy ajouté", [&] { Liste.AjouterProxy(Nouveau<TProxyGenreGestionProxiesEssai>(100, TypeDeClientPlanning).get()); }},
      {"proxy retiré", [&] { Liste.SetProxy(ajoute, nullptr); }},
      {"description remplacée",
       [&] {
         Ptr<IInfoServiceInvocable> description = test::DescriptionDe<IServiceEssaiSalles>();
         description->GetInfoMethodeDeNom(QStringLiteral("Creer"))->AutorisationsSpeciales = 12;
         salles->SetDescription(description);
       }},
      {"sérialiseur remplacé",
       [&] {
         ASSERT_TRUE(salles->GetInfoServiceInvocable()->GetInfoMethodeDeNom(QStringLiteral("Creer"))->SetSerialisateurParametre(
             QStringLiteral("ANom"), Nouveau<TSerialisateurParametreWideString>()));
       }},
      {"enveloppe retirée", [&] { Liste.SetGestionDonneesAnnexes(nullptr); }},
      {"notifications vidées", [&] { GestionnaireServeur.ViderListeProxies(); }},
      {"autre genre demandé", [] {}, TypeDeClientAdministration},
      {"autre pair appelant", [] {}, TypeDeClientTousSaufGestion, TypeDeClientPlanning},
  };
  TByteDynArray precedente = parProxy(TypeDeClientTousSaufGestion);
  EXPECT_EQ(precedente, ecrite(TypeDeClientTousSaufGestion));
  for (const TChangement& changement : changements) {
    SCOPED_TRACE(changement.Nom);
    changement.Faire();
    TTypeDeClientAppelant appelant(changement.Appelant);
    const TByteDynArray reponse = parProxy(changement.Demande);
    EXPECT_EQ(reponse, ecrite(changement.Demande));
    EXPECT_EQ(reponse != precedente, changement.Change);
    EXPECT_EQ(parProxy(changement.Demande), reponse);  // again, unchanged
    precedente = reponse;
  }
}

}  // namespace gestion_proxies_test
}  // namespace ks
