// The data server's base instanciator: the graph beside a displayed base and
// an auxiliary one, the one published base, what the server's bases answer
// of their file, session and verifier.
#include "programme/InstanciateurBaseServeur.h"

#include <gtest/gtest.h>

#include <QSet>
#include <typeinfo>

#include "core/application/ApplicationCommune.h"
#include "core/application/InvocateursMultiples.h"
#include "core/system/OuvertureFichierBase.h"
#include "core/testing/InterlocuteurTest.h"
#include "database/base/PublisherBaseXi.h"
#include "database/netbase/ListeNetBases.h"
#include "database/resultats/ContexteSerialisation.h"
#include "model/base/BaseXiKS.h"
#include "model/base/NetFormattersKS.h"
#include "model/caches/CacheSeancesProfesseur.h"
#include "model/caches/RequetesGestionLiensEleves.h"
#include "model/services/DerniereOperationCours.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/stockage/NetBaseKS.h"
#include "model/stockage/NetFichierParametresKS.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"
#include "model/verification/VerificateurBaseKS.h"
#include "network/clientserveur/NotificationsReseau.h"
#include "network/testing/ClientServeurEssai.h"
#include "placement/pose/EvaluationPourVerification.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace instanciateur_base_serveur_test {

// A list of open bases over the server's instanciator, registered with an
// interlocutor manager whose party 1 is a test interlocutor.
struct TStandInstanciateurServeur {
  TGestionnaireInvocateursMultiples Application;
  Ptr<test::TFabriqueParametresKSTest> Fabrique = Nouveau<test::TFabriqueParametresKSTest>();
  Ptr<test::TInterlocuteurTest> Diffusion = Nouveau<test::TInterlocuteurTest>();
  Ptr<TGestionnaireInterlocuteurs> Interlocuteurs = Nouveau<TGestionnaireInterlocuteurs>();
  test::TExtensionEssai<IGestionnaireInterlocuteurs> InterlocuteursRecenses{Interlocuteurs.get()};
  Ptr<TInstanciateurBaseServeur> Instanciateur = Nouveau<TInstanciateurBaseServeur>(&Application, Fabrique.get());
  Ptr<TListeNetBases> Liste = Nouveau<TListeNetBases>(Instanciateur.get(), nullptr);
  test::TExtensionEssai<IListeNetBases> ListeRecensee{Liste.get()};

  TStandInstanciateurServeur() { Interlocuteurs->Recenser({1}, Diffusion.get()); }
  ~TStandInstanciateurServeur() {
    Liste->FermerToutes();
    Interlocuteurs->Vider();
  }
  TBaseXiKS* BaseXiKS(int32_t ARang) { return dynamic_cast<TBaseXiKS*>(Liste->GetBaseXi(ARang)); }
};

TEST(InstanciateurBaseServeur, LaBaseAfficheeAvecSonGrapheEstPubliee) {
  TStandInstanciateurServeur stand;
  TNetBase* netBase = stand.Liste->CreerNetBase(0, nullptr);
  ASSERT_NE(netBase, nullptr);
  auto* netBaseKS = dynamic_cast<TNetBaseClientServeurKS*>(netBase);
  TBaseXiKS* base = stand.BaseXiKS(0);
  ASSERT_NE(netBaseKS, nullptr);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(netBaseKS->BaseXiKS(), base);
  EXPECT_FALSE(netBase->TousDroits());

  // The persisted base: commands recorded, commits broadcast to the clients.
  EXPECT_TRUE(static_cast<IControleBase*>(netBase)->GetEnregistrementCommandes());
  auto* notifiant = dynamic_cast<TNotifiantCommandesModificationsCommTcp*>(netBaseKS->NotifiantCommandes());
  ASSERT_NE(notifiant, nullptr);
  EXPECT_EQ(notifiant->Autorisations(), 129);
  // The objects beside the base.
  EXPECT_NE(TGestionDerniereOperationCours::De(*base), nullptr);
  EXPECT_NE(base->GetGestionSeanceDeService(), nullptr);
  EXPECT_NE(TCacheSeancesProfesseur::De(base), nullptr);
  EXPECT_NE(base->GetCacheLiens(), nullptr);
  // The student-links queries, over that links cache.
  TRequetesGestionLiensEleves* liensEleves = TRequetesGestionLiensEleves::De(base);
  ASSERT_NE(liensEleves, nullptr);
  EXPECT_EQ(liensEleves->CacheLiens(), base->GetCacheLiens());
  EXPECT_EQ(&liensEleves->Base(), static_cast<TBaseXi*>(base));
  EXPECT_NE(base->GetCacheEffectifCalcule(), nullptr);

  // The server's proxy list, published to party 1 with the base's context.
  TListeProxiesServicesInvocables* liste = netBase->ProxiesLocaux();
  ASSERT_NE(dynamic_cast<TProxiesServicesLocauxServeurKS*>(liste), nullptr);
  EXPECT_EQ(stand.Instanciateur->GetBasePubliee(), netBase);
  EXPECT_EQ(stand.Liste->GetNetBasePubliee(), netBase);
  EXPECT_EQ(stand.Diffusion->Listes, std::vector<TListeProxiesServicesInvocables*>{liste});
  EXPECT_EQ(stand.Diffusion->Contexte.get(), static_cast<IInterface*>(netBase->ContexteSerialisation()));

  // Every service the creation table makes is there: the same services as a
  // list made directly over another base.
  test::TStandServicesKS reference;
  QSet<QString> attendus, publies;
  for (const Ptr<IProxyServiceInvocable>& p : reference.Proxies->TableauProxies(TousTypesDeClient))
    attendus.insert(p->GetGuidService().ToString());
  for (const Ptr<IProxyServiceInvocable>& p : liste->TableauProxies(TousTypesDeClient))
    publies.insert(p->GetGuidService().ToString());
  EXPECT_GT(attendus.size(), 10);
  EXPECT_EQ(publies, attendus);

  // Closing the base withdraws it.
  stand.Liste->SupprimerNetBase(0);
  EXPECT_EQ(stand.Instanciateur->GetBasePubliee(), nullptr);
  EXPECT_TRUE(stand.Diffusion->Listes.empty());
}

TEST(InstanciateurBaseServeur, UneBaseAuxiliaireNAQueDesProxiesLocauxEtNePublieRien) {
  TStandInstanciateurServeur stand;
  TNetBase* auxiliaire = stand.Liste->CreerNetBase(2, nullptr);
  ASSERT_NE(auxiliaire, nullptr);
  ASSERT_NE(auxiliaire->ProxiesLocaux(), nullptr);
  auto* proxiesAuxiliaires = auxiliaire->ProxiesLocaux();
  EXPECT_EQ(typeid(*proxiesAuxiliaires), typeid(TProxiesServicesLocauxKS));
  EXPECT_EQ(stand.Instanciateur->GetBasePubliee(), nullptr);
  EXPECT_TRUE(stand.Diffusion->Listes.empty());
  EXPECT_EQ(stand.Diffusion->ContextesDonnes, 0);
  // It grants every right: a read never publishes it.
  EXPECT_TRUE(auxiliaire->TousDroits());
  stand.Instanciateur->ApresLecture(auxiliaire);
  EXPECT_EQ(stand.Instanciateur->GetBasePubliee(), nullptr);
  // Its caches are there all the same.
  EXPECT_NE(TCacheSeancesProfesseur::De(stand.BaseXiKS(2)), nullptr);
}

// A second base to publish is refused, and the couple being made goes.
TEST(InstanciateurBaseServeur, UneSecondePublicationEstRefusee) {
  TStandInstanciateurServeur stand;
  TNetBase* affichee = stand.Liste->CreerNetBase(0, nullptr);
  std::unique_ptr<TBaseXi> baseXi;
  Detenu<TNetBase> netBase;
  try {
    stand.Instanciateur->Instancier(0, baseXi, netBase);
    ADD_FAILURE() << "publiée deux fois";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Impossible de publier deux bases"));
  }
  EXPECT_FALSE(baseXi);
  EXPECT_FALSE(netBase);
  EXPECT_EQ(stand.Instanciateur->GetBasePubliee(), affichee);
  EXPECT_EQ(stand.Diffusion->Listes, std::vector<TListeProxiesServicesInvocables*>{affichee->ProxiesLocaux()});
}

// What a server's base answers of its file, session and verifier.
TEST(InstanciateurBaseServeur, FichierSessionEtVerificateurDuServeur) {
  TStandInstanciateurServeur stand;
  TNetBase* netBase = stand.Liste->CreerNetBase(0, nullptr);
  EXPECT_EQ(stand.Instanciateur->ModesOuverture(),
            std::vector<TypeModeOuvertureFichier>{TypeModeOuvertureFichier::GOF_LectureEcritureExclusive});
  EXPECT_NE(dynamic_cast<TListeNetFormatterClassKS*>(stand.Instanciateur->CreerListeNetFormatterClass().get()),
            nullptr);
  EXPECT_NE(dynamic_cast<TNetFichierParametresKS*>(stand.Instanciateur->CreerFichierNetBase(netBase, nullptr).get()),
            nullptr);
  EXPECT_NE(stand.Instanciateur->CreerListePatcheurs(), nullptr);
  Detenu<TVerificateurBase> verificateur = stand.Instanciateur->CreerVerificateur(stand.BaseXiKS(0));
  ASSERT_NE(dynamic_cast<TVerificateurBaseKS*>(verificateur.get()), nullptr);
  EXPECT_FALSE(verificateur->VerifierApresLectureActif());
  // Its course checks ask the placement engine.
  EXPECT_EQ(static_cast<TVerificateurBaseKS*>(verificateur.get())->Evaluation(),
            &EvaluationPlacementPourVerification());

  // The session is marked while the base is not served, never while it is.
  IControleBase* controle = netBase;
  ISessionDeTravail* session = netBase->Session();
  ASSERT_NE(session, nullptr);
  controle->SetServeurActif(true);
  session->Marquer();
  EXPECT_FALSE(session->EstMarquee());
  controle->SetServeurActif(false);
  session->Marquer();
  EXPECT_TRUE(session->EstMarquee());
}

// The teachers' sessions cache of the graph follows the base.
TEST(InstanciateurBaseServeur, UnProfesseurModifiePerdSesSeancesEnCache) {
  TStandInstanciateurServeur stand;
  stand.Liste->CreerNetBase(0, nullptr);
  TBaseXiKS* base = stand.BaseXiKS(0);
  TypeRessource professeur;
  base->XiRessource()->InitialiserArticle(professeur, TypeGenreRessource::Professeur);
  professeur.Nom = QStringLiteral("P");
  const uint32_t p = base->XiRessource()->CreerArticle(professeur);
  TXiSeanceProfesseur& seances = *TCacheSeancesProfesseur::De(base)->XiSeanceProfesseur();
  seances.Creer({p, {45300.5, 1, 3}});
  ASSERT_EQ(seances.SeancesDuProfesseur(p).size(), 1u);
  // As the persisted base publishes a change of the teacher.
  base->Publisher()->NotifierTable(base->XiRessource(), TypeOperation::cNotifApresModification, nullptr, p);
  EXPECT_TRUE(seances.SeancesDuProfesseur(p).empty());
}

}  // namespace instanciateur_base_serveur_test
}  // namespace ks
