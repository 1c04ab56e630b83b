/*
 * Checks what the two state reports send, answer and journal, with a local service in the owner's
 * place. The fixture registers a test journal and creates the base; a test that calls Relier also
 * links the service through a local proxy. The reports then go through their normal lookup, and
 * the tests compare the value returned with the calls noted by the service and the events noted by
 * the journal. The last test uses the program's remote proxies instead.
 */
#include "network/utilisateurs/EtatServeurDonneesUTI.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/application/DictionnaireExtensions.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "database/testing/JournauxEssai.h"
#include "model/testing/ServicesBaseUtilisateurs_Refus.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/utilisateurs/ProxiesServicesDistantsUTI.h"

namespace ks {
namespace etatserveurdonneesuti_test {

// The owner's state service as the copy's proxies reach it: notes each
// report, or refuses them all.
class TServiceEtatEssai : public TObjetInterfacable, public TRefusEssai<IServiceEtatServeurDonnees> {
  KS_CLASSE(TServiceEtatEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceEtatServeurDonnees)
 public:
  TServiceEtatEssai() : TObjetInterfacable(true) {}
  // When set, both methods raise before noting anything, so Appels stays empty on a refusal.
  bool Refuser = false;
  QStringList Appels;
  void ServeurDonneesLance(uint32_t ANumero, int32_t AIdentConnexion, const QString& ANomPosteHote) override {
    if (Refuser) throw Exception(QStringLiteral("Le planning est déjà lancé"));
    Appels << QStringLiteral("lancé %1 %2 %3").arg(ANumero).arg(AIdentConnexion).arg(ANomPosteHote);
  }
  void ServeurDonneesEnService(uint32_t ANumero, int32_t AIdentConnexion) override {
    if (Refuser) throw Exception(QStringLiteral("Le planning est déjà lancé"));
    Appels << QStringLiteral("en service %1 %2").arg(ANumero).arg(AIdentConnexion);
  }
};

class EtatServeurDonneesUTI : public ::testing::Test {
 protected:
  void SetUp() override {
    TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID,
                                                       static_cast<IJournauxEvenements*>(Journaux.get()));
    Gestion->Creer();
  }
  void TearDown() override {
    // The base was given the address of Proxies, a member destroyed before Gestion (members go in
    // reverse order of declaration), so the link is cut while both still exist.
    Gestion->GetBaseXiUTI()->SetListeProxies(nullptr);
    Gestion->Liberer();
    // Removes what SetUp added, so that a later test does not find this fixture's journal.
    TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID);
  }
  // The copy's proxies: the state service's, served by Service.
  void Relier() {
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceEtatServeurDonnees::IID);
    proxy->SetImplementation(static_cast<IServiceEtatServeurDonnees*>(Service.get()));
    Proxies.AjouterProxy(proxy.get());
    Gestion->GetBaseXiUTI()->SetListeProxies(&Proxies);
  }

  essai::InformationApplicationEssai Information;
  Ptr<essai::TJournauxEssai> Journaux = Nouveau<essai::TJournauxEssai>();
  // Declared before Gestion because members are built in this order and Gestion's initialiser
  // takes this pointer.
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(nullptr);
  Ptr<TGestionBaseUtilisateurs> Gestion =
      Nouveau<TGestionBaseUtilisateurs>(Instanciateur.get(), QString(), QString(), nullptr);
  TListeProxiesServicesInvocables Proxies;
  Ptr<TServiceEtatEssai> Service = Nouveau<TServiceEtatEssai>();
};

}  // namespace etatserveurdonneesuti_test

using etatserveurdonneesuti_test::EtatServeurDonneesUTI;

TEST_F(EtatServeurDonneesUTI, LesDeuxEtatsVontAuServiceDuProprietaireAvecLeNumeroEtLaConnexion) {
  Relier();
  EXPECT_TRUE(SignalerServeurDonneesLance(Gestion.get(), 3, 41, QStringLiteral("poste.local")));
  EXPECT_TRUE(SignalerServeurDonneesEnService(Gestion.get(), 3, 41));
  // Comparing the whole list checks the order and number of the calls as well as their arguments.
  EXPECT_EQ(Service->Appels,
            (QStringList{QStringLiteral("lancé 3 41 poste.local"), QStringLiteral("en service 3 41")}));
  EXPECT_TRUE(Journaux->Evenements.isEmpty());
}

// Whatever fails on the way answers False, raises nothing and says why in the journal.
TEST_F(EtatServeurDonneesUTI, UnSignalementQuiNAboutitPasRepondFauxEtLeJournalDitPourquoi) {
  struct Cas {
    const char* Nom;
    bool AvecBase, AvecService, Refuser;
    const char* Raison;
  };
  // The row order matters: Relier is not undone between rows, so the row that links the service
  // has to come after those that expect none.
  const Cas cas[] = {
      {"no users base", false, false, false, "aucun service d'état"},
      {"no state service among the proxies", true, false, false, "aucun service d'état"},
      {"refused by the owner", true, true, true, "déjà lancé"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Journaux->Evenements.clear();
    Service->Refuser = c.Refuser;
    if (c.AvecService) Relier();
    IGestionBaseUtilisateurs* gestion = c.AvecBase ? Gestion.get() : nullptr;
    EXPECT_FALSE(SignalerServeurDonneesLance(gestion, 2, 7, QStringLiteral("poste")));
    EXPECT_FALSE(SignalerServeurDonneesEnService(gestion, 2, 7));
    EXPECT_TRUE(Service->Appels.isEmpty());
    // Each of the two failed reports leaves one event, the list having been cleared at the start
    // of the row. ASSERT stops the test before the indexing below could go past the end.
    ASSERT_EQ(Journaux->Evenements.size(), 2);
    EXPECT_TRUE(Journaux->Evenements[0].contains(QString::fromUtf8(c.Raison)))
        << Journaux->Evenements[0].toStdString();
  }
}

// The program's factory gives each base it makes the proxies of the owner's
// six services, for a users-base copy; without the controller link a call
// sends nothing and the report answers False with the reason.
TEST_F(EtatServeurDonneesUTI, LesProxiesDuProprietaireSansLienRefusentLAppel) {
  // The base made by SetUp predates the factory setting of the next line, so it is released and
  // made again to receive the remote proxies.
  Gestion->Liberer();
  DefinirProxiesDistantsUTI(*Instanciateur);
  Gestion->Creer();
  TListeProxiesServicesInvocables* proxies = Gestion->GetBaseXiUTI()->ListeProxies();
  ASSERT_NE(proxies, nullptr);
  EXPECT_EQ(proxies->IdentifiantReseau(), ClefServicesBaseUtilisateurs);
  EXPECT_EQ(proxies->Nombre(), 6);
  EXPECT_EQ(proxies->TableauProxies(TypeDeClientCopieUTI).size(), 6u);
  // The complement of the copy's client type finds nothing: none of the six proxies is offered to
  // another type.
  EXPECT_TRUE(proxies->TableauProxies(~TypeDeClientCopieUTI).empty());
  EXPECT_FALSE(SignalerServeurDonneesLance(Gestion.get(), 2, 7, QStringLiteral("poste")));
  ASSERT_EQ(Journaux->Evenements.size(), 1);
  EXPECT_TRUE(Journaux->Evenements[0].contains(QStringLiteral("Aucun lien avec le contrôleur pour appeler le service")))
      << Journaux->Evenements[0].toStdString();
}

}  // namespace ks
