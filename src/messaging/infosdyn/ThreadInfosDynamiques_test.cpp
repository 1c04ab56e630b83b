/*
 * Runs real fetches against a local SOAP server that serves a scripted information service, and
 * checks both the requests received and the cache file left behind. The fixture points the global
 * options at its server, and Recuperer launches a fetch and pumps the loop until it ends. The
 * scripted service's hook lets a test act in the middle of a call, which is how the refusal of a
 * second launch and the release of a running thread are provoked. Tests share the process-wide
 * options and list of released threads, so TearDown has to restore the first and drain the second.
 */
#include "messaging/infosdyn/ThreadInfosDynamiques.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "core/application/OptionsWrapper.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/PompeBoucleEssai.h"
#include "core/text/Xml.h"
#include "http/soap/RegistreSoap.h"
#include "http/soap/TypesSoap.h"
#include "messaging/infosdyn/ServiceInfosDynamiques.h"
#include "messaging/testing/ServeurSoapEssai.h"

namespace ks {
namespace {

// The information service as the test serves it: it keeps the request
// documents and answers the feed it is given (or raises its fault); a hook
// runs inside the call, while the fetch thread waits for the answer.
struct TServiceEssai {
  QStringList Demandes;
  QString Flux;
  QString Faute;
  std::function<void()> PendantAppel;
};

// Keeps no data of its own: requests, feed, fault and hook live in the fixture's TServiceEssai, so
// a test can change them between calls and read them after this object has gone.
class TInfosDynamiquesEssai : public TObjetInterfacable, public virtual InfosDynamiquesPortType {
  KS_CLASSE(TInfosDynamiquesEssai, TObjetInterfacable)
  KS_INTERFACES(InfosDynamiquesPortType)
 public:
  explicit TInfosDynamiquesEssai(TServiceEssai* AService) : TObjetInterfacable(true), FService(AService) {}
  TReponseInfos DemanderInfosDynamiques(const TDemandeInfos& ADemande) override {
    FService->Demandes.append(ADemande.Demande);
    if (FService->PendantAppel) FService->PendantAppel();
    // The fault comes after the request is recorded and the hook has run, so a failed call still
    // counts in Demandes.
    if (!FService->Faute.isEmpty()) throw ERemotableException(FService->Faute);
    return TReponseInfos{FService->Flux};
  }
  TReponseInfos DemanderURLMiseAJour(const TDemandeInfos&) override { return {}; }
  bool DemanderExportEmploiDuTempsVersSTS() override { return false; }
  bool DemanderExportEmploiDuTempsVersSTS2(const TDemandeInfos&) override { return false; }
  TReponseInfos DemanderExportVersHebergeVelmara(const TDemandeInfos&) override { return {}; }
  bool DemanderExportEmploiDuTempsVersENT(const TDemandeInfos&) override { return false; }

 private:
  TServiceEssai* FService;
};

// Keeps the HTML it is given. MarquerCommeLus answers true so that displaying the news also
// records the items as read, which the second fetch of the first test relies on.
struct TAffichageFetch : IHTMLAffichable {
  void Afficher() override {}
  void SetHTML(const QString& AHTML) override { HTML = AHTML; }
  QString StyleSupplementaire() override { return {}; }
  void SetAvecPriorites(bool) override {}
  bool MarquerCommeLus() override { return true; }
  QString HTML;
};

QString FluxFetch(const QString& AItems, const QString& AStyle, const QString& ADate = QStringLiteral("2026-12-01")) {
  // The three texts are substituted in one pass, so a percent sign inside a style or an item is
  // not taken for a place marker. The date is %3 although it comes first in the document.
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><InfosDynamiques><LastBuiltDate>%3"
                        "</LastBuiltDate><channel>%1%2</channel><menus/></InfosDynamiques>")
      .arg(AStyle, AItems, ADate);
}

QString ItemFetch(const char* AGuid) {
  // The one argument fills both places: "a" gives the guid a and the description "texte a", which
  // the tests look for in the displayed page.
  return QStringLiteral("<item><guid>%1</guid><description>texte %1</description><category>c</category>"
                        "<priority>0</priority><target>prof</target></item>")
      .arg(QLatin1String(AGuid));
}

TypeLoginChiffre LoginFetch(const QString& AClair) {
  TypeLoginChiffre login;
  login.SetValeurEnClair(AClair);
  return login;
}

// The children's texts of a request document, by name.
QMap<QString, QString> ChampsDemande(const QString& ADemande) {
  // An absent name and an empty element both read as an empty value, so the tests also ask
  // contains when they need the element to be present. Of two children with the same name, the
  // last one wins.
  QMap<QString, QString> champs;
  const std::unique_ptr<TDocumentXml> document = TDocumentXml::ChargerOctets(ADemande.toUtf8());
  for (const TNoeudXml& e : document->ElementDocument().ElementsEnfants()) champs[e.Nom()] = e.Texte();
  return champs;
}

class ThreadInfosDynamiques : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same port, service and namespaces as the program's own registry, but with a maker that
    // returns a working implementation, so that the server can answer the calls.
    FRegistre.EnregistrerPort<InfosDynamiquesPortType>(
        QString::fromLatin1(cEspaceInterfaceInfosDynamiques), QStringLiteral("InfosDynamiquesPort"),
        QStringLiteral("InfosDynamiques"),
        [this] { return Ptr<InfosDynamiquesPortType>(Nouveau<TInfosDynamiquesEssai>(&FService)); });
    FServeur = std::make_unique<test::TServeurSoapEssai>(FRegistre);
    ASSERT_NE(FServeur->Port(), 0);
    // The address and key must be set before a launch, since the thread's constructor reads them
    // from these options.
    OptionsCommunProduits.infosdynserviceweb.url = FServeur->Url();
    OptionsCommunProduits.infosdynserviceweb.MagicKey = QStringLiteral("k3y");
    FDemande.Produit = QStringLiteral("KS");
    FDemande.Composant = QStringLiteral("Serveur");
    FDemande.IDLangue = QStringLiteral("fr");
    FDemande.PaysDistribution = QStringLiteral("FR");
    FDemande.Version = TypeVersion{13, 0, 2};
  }
  void TearDown() override {
    // The state goes first, then the released threads are waited for, and only then does the
    // server stop, so a thread still in its call does not lose the server it is talking to. The
    // options are reset last because they outlive the fixture.
    FEtat.reset();
    TThreadInfosDynamiques::AttendreThreadsLaches();
    FServeur.reset();
    InitialiserOptionsCommunProduits();
  }

  QString Cache() const { return FDossier.path() + QStringLiteral("/CacheInfosDyn.xml"); }
  QByteArray LireCache() const {
    QFile f(Cache());
    // A file that is missing or cannot be opened reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // One fetch run to its end, the loop turning meanwhile: whether it replaced the cache.
  bool Recuperer() {
    EXPECT_TRUE(TThreadInfosDynamiques::Lancer(*FEtat, FDemande));
    // A second reference keeps the thread alive for the final read of CacheRemplace, whatever
    // happens to the state during the wait.
    const std::shared_ptr<TThreadInfosDynamiques> thread = FEtat->Thread;
    EXPECT_TRUE(thread);
    if (!thread) return false;
    EXPECT_TRUE(test::PomperBoucleEssaiJusqua([&] { return thread->Termine(); }, 60000, 50));
    // Read only after Termine has answered true: the flag is a plain bool written by the job.
    return thread->CacheRemplace();
  }

  QTemporaryDir FDossier;
  test::TLigneDeCommandeTest FLigne{QStringList{"ks", "-UnitTests"}};
  TServiceEssai FService;
  TRegistreSoap FRegistre{QString::fromLatin1(cEspaceTypesInfosDynamiques)};
  std::unique_ptr<test::TServeurSoapEssai> FServeur;
  TypeDemandeInfosDynamiques FDemande;
  // Must stay declared after FDossier: its initialiser calls Cache(), which needs the temporary
  // folder to exist.
  std::unique_ptr<TEtatInfosDynamiques> FEtat = std::make_unique<TEtatInfosDynamiques>(Cache());
};

// Runs one after the other: the request of a first run, the feed cached;
// the next one's request names the cached style and date, a feed without
// style keeps the cached one, the read mark of a vanished item is dropped;
// a feed that does not read and a fault leave the cache as it was.
TEST_F(ThreadInfosDynamiques, RecuperationsSuccessives) {
  FService.Flux = FluxFetch(ItemFetch("a") + ItemFetch("b"), QStringLiteral("<style version=\"3\">b{color:red}</style>"));
  // Both start at true, the opposite of what is expected, so the checks below fail if the hook
  // never ran.
  bool disponiblePendant = true, secondLancement = true;
  FService.PendantAppel = [&] {
    disponiblePendant = FEtat->InformationsDisponibles();
    secondLancement = TThreadInfosDynamiques::Lancer(*FEtat, FDemande);
  };
  EXPECT_FALSE(FEtat->InformationsDisponibles());
  EXPECT_TRUE(Recuperer());
  EXPECT_FALSE(disponiblePendant);
  EXPECT_FALSE(secondLancement);  // one fetch at a time
  EXPECT_TRUE(FEtat->InformationsDisponibles());
  FService.PendantAppel = nullptr;
  ASSERT_EQ(FService.Demandes.size(), 1);
  const QMap<QString, QString> premiere = ChampsDemande(FService.Demandes[0]);
  EXPECT_EQ(premiere.value("Produit"), "KS");
  EXPECT_EQ(premiere.value("Version"), "13.0.2");
  EXPECT_EQ(premiere.value("MagicKey"), "k3y");
  EXPECT_TRUE(premiere.contains("StyleSheetVersion") && premiere.value("StyleSheetVersion").isEmpty());
  EXPECT_TRUE(premiere.contains("LastBuiltDate") && premiere.value("LastBuiltDate").isEmpty());

  {
    TInfosDynamiques infos(Cache());
    TAffichageFetch affichage;
    // Displaying the news marks a and b as read for this login, which gives the next fetch a mark
    // to keep and one to drop.
    EXPECT_TRUE(infos.AfficheNewsStd(CID_Professeur, false, LoginFetch(QStringLiteral("Élève")), {}, affichage));
    EXPECT_TRUE(affichage.HTML.contains("texte a") && affichage.HTML.contains("b{color:red}"));
  }

  // Item a vanishes, c appears and no style is sent; the new date tells this feed from the first
  // one, whose date the second request must still carry.
  FService.Flux = FluxFetch(ItemFetch("b") + ItemFetch("c"), QString(), QStringLiteral("2026-12-24"));
  EXPECT_TRUE(Recuperer());
  ASSERT_EQ(FService.Demandes.size(), 2);
  const QMap<QString, QString> seconde = ChampsDemande(FService.Demandes[1]);
  EXPECT_EQ(seconde.value("StyleSheetVersion"), "3");
  EXPECT_EQ(seconde.value("LastBuiltDate"), "2026-12-01");
  {
    TInfosDynamiques infos(Cache());
    ASSERT_TRUE(infos.ChargerCache());
    EXPECT_EQ(infos.FeuilleDeStyle().FVersion, "3");
    EXPECT_EQ(infos.FeuilleDeStyle().Texte, "b{color:red}");
    ASSERT_EQ(infos.Messages().size(), 2u);
    // The marks made under "Élève" are found under "eleve". Of the two, a left with its item, and
    // c was never displayed, so b alone remains.
    const TUserMessagesLus* lus = infos.MessagesLus(LoginFetch(QStringLiteral("eleve")));
    ASSERT_TRUE(lus);
    EXPECT_EQ(lus->Guids, QStringList{"b"});
  }

  const QByteArray cache = LireCache();
  using TCas = std::pair<QString, QString>;  // the feed, the service's fault
  // In order: XML cut short, a document with the wrong root, an empty answer, and a good feed
  // hidden behind a fault. Each must leave the cache identical byte for byte.
  for (const auto& [flux, faute] : {TCas{QStringLiteral("<InfosDynamiques><channel>"), QString()},
                                    TCas{QStringLiteral("<html/>"), QString()}, TCas{QString(), QString()},
                                    TCas{FluxFetch(ItemFetch("z"), QString()), QStringLiteral("Service indisponible")}}) {
    SCOPED_TRACE(flux.toStdString() + faute.toStdString());
    FService.Flux = flux;
    FService.Faute = faute;
    EXPECT_FALSE(Recuperer());
    EXPECT_EQ(LireCache(), cache);
  }
}

// Without the key (or without an address) nothing is asked; a thread let go
// of during its call writes nothing.
TEST_F(ThreadInfosDynamiques, SansCleOuArreteRienNEstEcrit) {
  FService.Flux = FluxFetch(ItemFetch("a"), QStringLiteral("<style version=\"1\">i{}</style>"));
  // The key and then the address are removed one at a time, so each is shown to be enough to stop
  // the fetch. The launch itself still succeeds: the thread starts and ends without a call.
  OptionsCommunProduits.infosdynserviceweb.MagicKey.clear();
  EXPECT_FALSE(Recuperer());
  OptionsCommunProduits.infosdynserviceweb.MagicKey = QStringLiteral("k3y");
  OptionsCommunProduits.infosdynserviceweb.url.clear();
  EXPECT_FALSE(Recuperer());
  EXPECT_TRUE(FService.Demandes.isEmpty());
  OptionsCommunProduits.infosdynserviceweb.url = FServeur->Url();

  std::shared_ptr<TThreadInfosDynamiques> thread;
  FService.PendantAppel = [&] {
    // The hook takes its own reference before the release clears the state's; without it nothing
    // would be left to wait on or to question afterwards.
    thread = FEtat->Thread;
    TThreadInfosDynamiques::TermineEtFree(*FEtat);
  };
  ASSERT_TRUE(TThreadInfosDynamiques::Lancer(*FEtat, FDemande));
  // The thread is null until the hook has run, hence the first half of the condition.
  EXPECT_TRUE(test::PomperBoucleEssaiJusqua([&] { return thread && thread->Termine(); }, 60000, 50));
  EXPECT_EQ(FService.Demandes.size(), 1);
  EXPECT_FALSE(FEtat->Thread);
  EXPECT_FALSE(thread->CacheRemplace());
  // No cache existed before this fetch, so the absence of the file proves that the released thread
  // wrote nothing.
  EXPECT_FALSE(QFile::exists(Cache()));
}

}  // namespace
}  // namespace ks
