/*
 * Exercises the black-list through its public methods, with a clock the tests move by hand and a
 * journal that records its entries. Small helpers of the fixture send a "Login" failure or
 * success, ask for an authorisation, and read back a copy of the counted rows. The tests cover
 * points and delays, machine rows beside address rows, the row limit, address ranges, the
 * application filter and the two reports. Expected numbers depend on the order of calls, since
 * points build up within a test and an authorisation can itself release a row.
 */
#include "network/acces/BlackListageClientServeur.h"

#include <gtest/gtest.h>

#include "core/application/ContextesActivation.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/system/Horloge.h"
#include "core/testing/SystemeTest.h"
#include "database/testing/JournauxEssai.h"

namespace ks {
namespace {

using Genre = TypeGenreEntiteABlacklister;

// A black-list with a test clock and recording journals: limits of 10 points
// (address) and 6 (machine), exit values 2 and 1; "Login" costs 4 points to
// the address and the machine on failure and gives 3 back on success.
class BlackListage : public ::testing::Test {
 protected:
  void SetUp() override {
    DefinirHorloge(&FHorloge);
    FJournaux = Nouveau<essai::TJournauxEssai>();
    // The registry is given a plain pointer, so FJournaux must hold the object until TearDown
    // withdraws the entry.
    TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID, FJournaux.get());
    // Only limits and exit values are set here. The delays stay at the values the list is built
    // with, and the seconds and minutes used in the tests must match those.
    L.SetLimiteBlackListage(Genre::EntiteIP, 10);
    L.SetLimiteBlackListage(Genre::EntiteMachine, 6);
    L.SetValeurSortieBlacklistage(Genre::EntiteIP, 2);
    L.SetValeurSortieBlacklistage(Genre::EntiteMachine, 1);
    L.DeclarerEvenement(QStringLiteral("Login"), {.Machine = true, .Ip = true, .Malus = 4, .Bonus = 3});
  }
  void TearDown() override {
    TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID);
    // FHorloge is a member of the fixture and dies with it, so its pointer must not stay in force
    // after the test.
    DefinirHorloge(nullptr);
  }
  void Avancer(int ASecondes) { FHorloge.FMaintenant = FHorloge.FMaintenant.addSecs(ASecondes); }
  // One failure adds 4 points to the address row and, when AMachine is given, 4 to the row of that
  // machine too. With no machine, only the address row is touched.
  void Echec(const QString& AIp, const QString& AMachine = {}) {
    L.EnregistrerResultatEvenement(QStringLiteral("Login"), AIp, AMachine, true, QStringLiteral("Mot de passe"));
  }
  void Succes(const QString& AIp, const QString& AMachine = {}) {
    L.EnregistrerResultatEvenement(QStringLiteral("Login"), AIp, AMachine, false, QStringLiteral("Connexion"));
  }
  // Not a mere query: a row whose delay has passed leaves the black-list during this call. Tests
  // that check such a release must therefore call this before reading the row.
  bool Autorise(const QString& AIp, const QString& AMachine = {}) {
    TDateTime delai;
    return L.AutoriserEvenement(AIp, AMachine, delai);
  }
  // Finds the oldest row with this machine identifier, whatever its address; the default empty
  // text selects an address row. Gives null when none matches, so a test that reads through the
  // result relies on the row existing.
  const TypeBlackListageCSIP* Ligne(const QString& AMachine = {}) {
    FLignes = L.LignesParAnciennete();
    for (const TypeBlackListageCSIP& v : FLignes)
      if (v.IdentifiantMachine == AMachine) return &v;
    return nullptr;
  }

  test::THorlogeTest FHorloge;
  Ptr<essai::TJournauxEssai> FJournaux;
  TClassBlackListageClientServeur L;
  // Holds the copies that Ligne() points into. The next call of Ligne() replaces them, so an
  // earlier result must not be kept.
  std::vector<TypeBlackListageCSIP> FLignes;
};

TEST_F(BlackListage, PointsLimiteBonusEtDelais) {
  const QString ip = QStringLiteral("10.0.0.7");
  Echec(ip);  // 4
  Echec(ip);  // 8
  EXPECT_TRUE(Autorise(ip));
  Succes(ip);  // 5
  EXPECT_EQ(Ligne()->PointBlackList, 5u);
  Succes(ip);
  Succes(ip);  // a bonus larger than the points leaves 0
  EXPECT_EQ(Ligne()->PointBlackList, 0u);
  Echec(ip);
  Echec(ip);
  Echec(ip);  // 12 >= 10
  ASSERT_TRUE(Ligne()->EnBlacklist);
  EXPECT_EQ(Ligne()->NombreEntreeEnBlackList, 1u);
  // No machine was given, so its name is empty in the message, which leaves two spaces after
  // "poste".
  EXPECT_EQ(FJournaux->Evenements.last(),
            QStringLiteral("Sécurité | Informations | Blacklistage | Mot de passe (ceci concerne le poste  d'adresse IP 10.0.0.7"));
  // Black-listed: counts leave the row alone; the delay answered is the address's.
  Succes(ip);
  EXPECT_EQ(Ligne()->PointBlackList, 12u);
  TDateTime delai;
  EXPECT_FALSE(L.AutoriserEvenement(ip, QString(), delai));
  EXPECT_DOUBLE_EQ(delai, L.DelaiSortieBlackList(Genre::EntiteIP));
  // Time since the black-listing is 119 s here, then 121 s after the next step, so the pair
  // brackets the address delay.
  Avancer(119);  // within the delay: still black-listed
  EXPECT_FALSE(Autorise(ip));
  Avancer(2);  // past it: leaves with the exit value
  EXPECT_TRUE(Autorise(ip));
  EXPECT_FALSE(Ligne()->EnBlacklist);
  EXPECT_EQ(Ligne()->PointBlackList, 2u);
  EXPECT_TRUE(FJournaux->Evenements.last().contains(QStringLiteral("Déblacklistage | Délai de blacklistage dépassé")));
  // Points exactly at the limit black-list the row.
  Echec(ip);
  // The exit value counts as a starting score: 2 + 4 + 4 = 10, so two failures are enough this
  // time instead of three.
  Echec(ip);  // 10
  EXPECT_TRUE(Ligne()->EnBlacklist);
  EXPECT_EQ(Ligne()->NombreEntreeEnBlackList, 2u);
}

TEST_F(BlackListage, MachinesEtOubli) {
  const QString ip = QStringLiteral("192.168.1.20");
  Echec(ip, QStringLiteral("poste1"));  // machine 4, address 4
  Echec(ip, QStringLiteral("poste1"));  // machine 8 (black-listed), address 8
  EXPECT_TRUE(Ligne(QStringLiteral("poste1"))->EnBlacklist);
  EXPECT_FALSE(Ligne()->EnBlacklist);
  TDateTime delai;
  EXPECT_FALSE(L.AutoriserEvenement(ip, QStringLiteral("poste1"), delai));
  EXPECT_DOUBLE_EQ(delai, L.DelaiSortieBlackList(Genre::EntiteMachine));
  // A black-listed machine stops neither another machine behind the same address nor the address
  // itself, whose 8 points are under 10.
  EXPECT_TRUE(Autorise(ip, QStringLiteral("poste2")));
  EXPECT_TRUE(Autorise(ip));
  // The machine leaves after its minute: the address earns 8 − 1 back.
  Avancer(61);
  EXPECT_TRUE(Autorise(ip, QStringLiteral("poste1")));
  EXPECT_EQ(Ligne(QStringLiteral("poste1"))->PointBlackList, 1u);
  EXPECT_EQ(Ligne()->PointBlackList, 1u);
  // Forgetting the machine row takes its points off the address row (floor 0).
  Echec(ip, QStringLiteral("poste3"));  // poste3 4, address 5
  Avancer(5 * 60);
  Echec(ip);  // address 9, dated now
  Avancer(6 * 60);  // poste1 and poste3 older than 10 minutes
  // The address row is 6 minutes old and stays, while the machine rows are at least 11 minutes old
  // and go.
  L.PurgerBlackList();
  EXPECT_EQ(Ligne(QStringLiteral("poste1")), nullptr);
  EXPECT_EQ(Ligne(QStringLiteral("poste3")), nullptr);
  EXPECT_EQ(Ligne()->PointBlackList, 4u);  // 9 − 1 − 4
  Avancer(11 * 60);
  L.PurgerBlackList();
  EXPECT_EQ(L.NombreLignes(), 0);
}

TEST_F(BlackListage, ParAdresseSeulementDesactivationEtLimiteDeLignes) {
  L.FBLackListageUniquementParIP = true;
  Echec(QStringLiteral("10.1.1.1"), QStringLiteral("poste"));
  EXPECT_EQ(L.NombreLignes(), 1);
  EXPECT_EQ(Ligne(QStringLiteral("poste")), nullptr);
  L.FBLackListageUniquementParIP = false;

  L.FDesactiverLaBlackListe = true;
  // Five failures would make 20 points, twice the address limit, yet the address still passes.
  for (int i = 0; i < 5; ++i) Echec(QStringLiteral("10.1.1.2"));
  EXPECT_TRUE(Autorise(QStringLiteral("10.1.1.2")));
  L.FDesactiverLaBlackListe = false;

  L.EffacerBlacklist();
  L.FLimiteNombreEnregistrementBlackList = 3;
  for (int i = 1; i <= 5; ++i) {
    Echec(QStringLiteral("10.2.0.%1").arg(i));
    // Gives each row its own date, so that which one is oldest is beyond doubt: .1 and .2 go, .3
    // to .5 remain.
    Avancer(1);
  }
  ASSERT_EQ(L.NombreLignes(), 3);
  EXPECT_EQ(L.LignesParAnciennete().front().IP_4, 3u);  // the oldest were dropped
  // An event not declared counts nothing; a bad address counts as 0.0.0.0.
  L.EnregistrerResultatEvenement(QStringLiteral("Inconnu"), QStringLiteral("10.9.9.9"), {}, true, {});
  EXPECT_EQ(L.NombreLignes(), 3);
  // With the table emptied, front() can only be the row made for the unreadable address.
  L.EffacerBlacklist();
  Echec(QStringLiteral("pas une adresse"));
  EXPECT_EQ(L.LignesParAnciennete().front().IP_1, 0u);
}

TEST_F(BlackListage, PlagesEtPrivileges) {
  L.AutorisationPlageIP(QStringLiteral("10.0.5.255"), QStringLiteral("10.0.4.0"), PrivilegeIPAdressePrivilegiee);
  L.AutorisationPlageIP(QStringLiteral("172.16.0.0"), QStringLiteral("172.16.255.255"), PrivilegeIPAdresseInterdite);
  // A privileged address is never counted nor black-listed.
  for (int i = 0; i < 10; ++i) Echec(QStringLiteral("10.0.4.9"));
  // Ten failures would otherwise make 40 points. The row is still expected to exist, with 0
  // points.
  EXPECT_EQ(Ligne()->PointBlackList, 0u);
  EXPECT_TRUE(Autorise(QStringLiteral("10.0.4.9")));
  // Reversed bounds cover the same addresses; the quick filter alone is no yes
  // (10.0.4.x and 10.0.5.x pass it, 10.0.5.0 is in, 10.0.6.0 is out).
  struct Cas {
    const char* Ip;
    bool Autorise;
  } const cas[] = {{"10.0.4.0", true},     {"10.0.5.255", true},  {"10.0.3.255", true},
                   {"172.16.3.4", false},  {"172.17.0.0", true},  {"172.15.255.255", true}};
  for (const Cas& c : cas) EXPECT_EQ(Autorise(QString::fromLatin1(c.Ip)), c.Autorise) << c.Ip;

  // By authorisation: only controlled and privileged ranges pass.
  L.FGererParInterdiction = false;
  EXPECT_FALSE(Autorise(QStringLiteral("8.8.8.8")));
  EXPECT_TRUE(Autorise(QStringLiteral("10.0.5.1")));
  L.AutorisationPlageIP(QStringLiteral("192.168.0.1"), QStringLiteral("192.168.0.100"), PrivilegeIPAdresseControlee);
  EXPECT_TRUE(Autorise(QStringLiteral("192.168.0.50")));
  // Bounds are inclusive and 100 is the last address of the range, so 101 is the first one
  // refused.
  EXPECT_FALSE(Autorise(QStringLiteral("192.168.0.101")));
  EXPECT_NO_THROW(L.ControlerParametresAvantActivation(TypeContexteActivation{}));
  L.EffacerIP();
  EXPECT_FALSE(Autorise(QStringLiteral("10.0.5.1")));
  // A plain try block is used because the message is checked as well as the type; ADD_FAILURE is
  // reached only when nothing is thrown.
  try {
    L.ControlerParametresAvantActivation(TypeContexteActivation{});
    ADD_FAILURE() << "no exception";
  } catch (const EErreurMiseEnServiceParametresSecuriteIncorrects& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Aucune adresse n'est autorisée. Vérifier les paramètres de sécurité."));
  }
  L.FGererParInterdiction = true;
  // Working by interdiction, the list needs no range, so the same empty settings are accepted.
  EXPECT_NO_THROW(L.ControlerParametresAvantActivation(TypeContexteActivation{}));
}

TEST_F(BlackListage, FiltreDesApplications) {
  L.AutorisationPlageIP(QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.9"), PrivilegeIPAdresseServeurHttp);
  L.AutorisationPlageIP(QStringLiteral("10.0.1.0"), QStringLiteral("10.0.1.255"), PrivilegeIPAdresseControlee);
  // The second argument is an application kind, written with the same constants as the privileges:
  // clients are refused from controlled ranges.
  L.InterdictionApplication(PrivilegeIPAdresseControlee, PrivilegeIPAdresseClient);
  const QString http = QStringLiteral("10.0.0.5"), controlee = QStringLiteral("10.0.1.5"), autre = QStringLiteral("10.9.0.1");
  EXPECT_TRUE(L.EstUneIPServeurHttpAutorise(autre));  // filter off
  L.FFiltrageDesApplications = true;
  L.FGererParInterdiction = false;
  EXPECT_TRUE(L.EstUneIPServeurHttpAutorise(http));
  EXPECT_FALSE(L.EstUneIPServeurHttpAutorise(autre));
  // Belonging to the HTTP server range gives no right to another kind: no web service range is
  // declared, so this is refused.
  EXPECT_FALSE(L.EstUneIPServiceWebAutorise(http));
  // Server and relay have no declared range either, yet they are expected to pass, unlike the HTTP
  // server and web service kinds.
  EXPECT_TRUE(L.EstUneIPServeurAutorise(autre));
  EXPECT_TRUE(L.EstUneIPRelaisAutorise(autre));
  // The interdiction decides here: the same question for an address outside the controlled range
  // is answered yes.
  EXPECT_FALSE(L.EstUneIPClientAutorise(controlee));
  EXPECT_TRUE(L.EstUneIPClientAutorise(autre));
}

TEST_F(BlackListage, Rapports) {
  Echec(QStringLiteral("10.0.0.1"), QStringLiteral("<b>poste</b>"));
  Echec(QStringLiteral("10.0.0.1"), QStringLiteral("<b>poste</b>"));
  QString texte;
  L.ProduireChainePourAffichageBlackListIP(texte);
  // Two failures give 8 points to both rows, over the machine limit of 6 but under the address
  // limit of 10, hence the two states. The clock has not moved, so the times are equal, and the
  // machine row is expected first. This report keeps the machine name as received.
  EXPECT_EQ(texte, QStringLiteral("En Black-Liste;10.0.0.1;<b>poste</b>;08:30:00;1;8;"
                                  "No Black-Liste;10.0.0.1;;08:30:00;0;8;"));
  QString html;
  L.ProduireChainePourAffichageHTMLBlackListIP(html);
  EXPECT_TRUE(html.startsWith(QStringLiteral(
      "<TABLE cellspacing=\"0\" cellpadding=\"0\"><TR align=center><TD class=titre width=74px>Heure</TD>"
      "<TD class=titre width=240px>IP</TD><TD class=titre width=34px>Etat</TD><TD class=titre width=48px>Nb. "
      "sus.</TD><TD class=titreborddroit width=48px>Points</TD></TR>")));
  EXPECT_TRUE(html.contains(QStringLiteral(
      "<TR><TD class=contenubordgauche>08:30:00</TD><TD class=contenu>10.0.0.1 - &lt;b&gt;poste&lt;/b&gt;</TD>"
      "<TD align=\"center\" bgcolor=\"#FF0000\" class=contenu>S</TD><TD align=\"center\" class=contenu>1</TD>"
      "<TD align=\"center\" class=contenuborddroit>8</TD></TR>")));
  // A row not black-listed has a blank state cell in place of the red "S", and no dash after the
  // address when the machine is empty.
  EXPECT_TRUE(html.contains(QStringLiteral("<TD class=contenu>10.0.0.1</TD><TD class=contenu>&nbsp;</TD>")));
  EXPECT_FALSE(html.contains(QStringLiteral("<b>")));
  EXPECT_TRUE(html.endsWith(QStringLiteral("</TABLE>")));
}

TEST(PrivilegeIP, ClesDesReglages) {
  EXPECT_EQ(PrivilegeIPDepuisCle(QStringLiteral("Aucune")), 1u);
  EXPECT_EQ(PrivilegeIPDepuisCle(QStringLiteral("AdresseInderdite")), 4u);
  EXPECT_EQ(PrivilegeIPDepuisCle(QStringLiteral("AdresseClient")), 9u);
  // Keys are matched by their exact spelling: "AdresseInderdite" is the one recognised, and this
  // near variant gives 0 like unknown text.
  EXPECT_EQ(PrivilegeIPDepuisCle(QStringLiteral("AdresseInterdite")), 0u);
}

}  // namespace
}  // namespace ks
