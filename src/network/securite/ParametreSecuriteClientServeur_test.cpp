// The security settings: the default object, the levels and modes as the
// black-list and the presence limiter receive them, ranges and flags from
// the text, a text without version kept but not applied, a text that does
// not read refused with everything left in force, and the stored section.
#include "network/securite/ParametreSecuriteClientServeur.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/application/DossiersSpeciaux.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/Minuteries.h"
#include "core/system/Horloge.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"
#include "core/objects/Exception.h"
#include "core/text/Xml.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/communication/ClientsIP.h"
#include "network/udp/LimitationDemandeDePresence.h"

namespace ks {
namespace parametres_securite_test {

using G = TypeGenreEntiteABlacklister;

constexpr double cMinutePS = 1.0 / (24 * 60);

// Settings over a store in a temporary folder, applied to a list and a limiter.
struct TCoteSecuritePS {
  QTemporaryDir Dossier;
  QString Chemin = Dossier.filePath(QStringLiteral("config.xcfg"));
  Ptr<TPersistanceParametresApplicatif> Magasin = Nouveau<TPersistanceParametresApplicatif>(Chemin, nullptr);
  TClassBlackListageClientServeur Liste;
  TClassLimitationDemandeDePresence Limitation;
  Ptr<TParametreSecuriteClientServeur> Parametres = Nouveau<TParametreSecuriteClientServeur>(Magasin.get(), false);

  TCoteSecuritePS() { Parametres->Appliquer(&Liste, &Limitation); }
  // The points one failure of AEvenement costs a new address.
  uint32_t Points(const QString& AEvenement, const QString& AIp) {
    Liste.EnregistrerResultatEvenement(AEvenement, AIp, QString(), true, QString());
    for (const TypeBlackListageCSIP& l : Liste.LignesParAnciennete())
      if (QStringLiteral("%1.%2.%3.%4").arg(l.IP_1).arg(l.IP_2).arg(l.IP_3).arg(l.IP_4) == AIp) return l.PointBlackList;
    return 0;
  }
  bool Autorise(const QString& AIp) {
    TDateTime delai = 0;
    return Liste.AutoriserEvenement(AIp, QString(), delai);
  }
  // The text kept in the store's file, read by a new store.
  QString TexteStocke() {
    Ptr<TPersistanceParametresApplicatif> relu = Nouveau<TPersistanceParametresApplicatif>(Chemin, nullptr);
    return relu->GetRacine()
        .PremierElementEnfant(QStringLiteral("PARAMETRESSECURITECLIENTSERVEUR"))
        .PremierElementEnfant(QStringLiteral("TOUSPARAMETRES"))
        .Texte();
  }
};

TEST(ParametreSecuriteClientServeur, ObjetParDefaut) {
  TCoteSecuritePS cote;
  TParametreSecuriteClientServeur& p = *cote.Parametres;
  EXPECT_EQ(p.GetTousParametres(), cTexteParametresSecuriteParDefaut);
  EXPECT_EQ(p.GetNiveauSecurite(), 3);
  EXPECT_FALSE(p.GetModeMachine());
  EXPECT_FALSE(p.GetModePasDeBlacklistage());
  // The missing section was written with the defaults.
  EXPECT_EQ(cote.TexteStocke(), cTexteParametresSecuriteParDefaut);
  // Every address comes in; the five events are declared at 20 points.
  EXPECT_TRUE(cote.Autorise(QStringLiteral("192.168.1.20")));
  EXPECT_NO_THROW(cote.Liste.ControlerParametresAvantActivation(TypeContexteActivation{}));
  EXPECT_EQ(cote.Points(QStringLiteral("Connexion"), QStringLiteral("10.0.0.1")), 20u);
  EXPECT_EQ(cote.Points(QStringLiteral("Identification"), QStringLiteral("10.0.0.2")), 100u);
  EXPECT_EQ(cote.Points(QStringLiteral("EchangeDonnées"), QStringLiteral("10.0.0.3")), 500u);
  EXPECT_EQ(cote.Limitation.NombreSignalerPresenceParSecondeMaximum(), 100u);
  EXPECT_EQ(cote.Limitation.DelaiLimitationPourLesDemandesDePresenceEnSecondes(), 20u);
  // Its text applied again, the report runs every 30 minutes.
  p.Recharger();
  EXPECT_TRUE(p.TimerRapport().Enabled());
  EXPECT_EQ(p.TimerRapport().Interval(), 1800000u);
}

// Each level, by address only and in the machine mode.
TEST(ParametreSecuriteClientServeur, NiveauxEtModeMachine) {
  const struct {
    int32_t Niveau;
    bool ModeMachine;
    double Oubli, SortieIp, SortieMachine;  // minutes
    uint32_t SeuilIp, SeuilMachine, Presences, DelaiLimitation;
    bool Rapport;
    uint32_t Intervalle;
  } cas[] = {
      {4, false, 11, 5, 5, 300, 300, 50, 30, true, 600000},
      {4, true, 11, 10, 5, 3000, 300, 50, 30, true, 600000},
      {2, false, 31, 59.0 / 60, 59.0 / 60, 500, 500, 200, 5, true, 1800000},
      {2, true, 31, 1 + 59.0 / 60, 59.0 / 60, 5000, 500, 200, 5, true, 1800000},
      {1, false, 59, 59.0 / 60, 59.0 / 60, 300, 300, 1000, 0, false, 1800000},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << "niveau " << c.Niveau << (c.ModeMachine ? " machine" : " adresse"));
    TCoteSecuritePS cote;
    cote.Parametres->SetModeMachine(c.ModeMachine);
    cote.Parametres->SetTousParametres(QStringLiteral("version 1.0;NiveauSecurite:%1;").arg(c.Niveau));
    EXPECT_EQ(cote.Parametres->GetNiveauSecurite(), c.Niveau);
    EXPECT_EQ(cote.Liste.FDesactiverLaBlackListe, c.Niveau == 1);
    EXPECT_EQ(cote.Liste.FBLackListageUniquementParIP, !c.ModeMachine);
    EXPECT_NEAR(cote.Liste.DelaiOubli(), c.Oubli * cMinutePS, 1e-9);
    EXPECT_NEAR(cote.Liste.DelaiSortieBlackList(G::EntiteIP), c.SortieIp * cMinutePS, 1e-9);
    EXPECT_NEAR(cote.Liste.DelaiSortieBlackList(G::EntiteMachine), c.SortieMachine * cMinutePS, 1e-9);
    EXPECT_EQ(cote.Liste.LimiteBlackListage(G::EntiteIP), c.SeuilIp);
    EXPECT_EQ(cote.Liste.LimiteBlackListage(G::EntiteMachine), c.SeuilMachine);
    EXPECT_EQ(cote.Limitation.NombreSignalerPresenceParSecondeMaximum(), c.Presences);
    EXPECT_EQ(cote.Limitation.DelaiLimitationPourLesDemandesDePresenceEnSecondes(), c.DelaiLimitation);
    EXPECT_EQ(cote.Parametres->TimerRapport().Enabled(), c.Rapport);
    EXPECT_EQ(cote.Parametres->TimerRapport().Interval(), c.Intervalle);
  }
}

TEST(ParametreSecuriteClientServeur, SansBlacklistageLesSeuilsParMilleEtLaListeVidee) {
  TCoteSecuritePS cote;
  cote.Points(QStringLiteral("Connexion"), QStringLiteral("10.0.0.1"));
  ASSERT_EQ(cote.Liste.NombreLignes(), 1);
  cote.Parametres->SetModePasDeBlacklistage(true);
  EXPECT_EQ(cote.Liste.NombreLignes(), 0);
  EXPECT_EQ(cote.Liste.LimiteBlackListage(G::EntiteMachine), 300000u);
  EXPECT_EQ(cote.Liste.LimiteBlackListage(G::EntiteIP), 300000u);
  // Applied again and again, the thresholds do not grow further.
  cote.Parametres->SetModePasDeBlacklistage(true);
  EXPECT_EQ(cote.Liste.LimiteBlackListage(G::EntiteMachine), 300000u);
  cote.Parametres->SetModeMachine(true);
  EXPECT_EQ(cote.Liste.LimiteBlackListage(G::EntiteIP), 3000000u);
  // Both modes are stored: a new object over the store reads them.
  Ptr<TParametreSecuriteClientServeur> relu = Nouveau<TParametreSecuriteClientServeur>(
      Nouveau<TPersistanceParametresApplicatif>(cote.Chemin, nullptr).get(), false);
  EXPECT_TRUE(relu->GetModePasDeBlacklistage());
  EXPECT_TRUE(relu->GetModeMachine());
}

// Ranges and flags from the text: by authorisation only the controlled
// range comes in, the privileged one always, a forbidden one never.
TEST(ParametreSecuriteClientServeur, PlagesEtDrapeauxDuTexte) {
  TCoteSecuritePS cote;
  cote.Parametres->SetTousParametres(
      QStringLiteral("version 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:0;BOOLEAN:FiltrageDesApplications:1;"
                     "IP:10.0.0.1:10.0.0.9:ParametreSecuriteClientServeur_AdresseControlee:"
                     "ParametreSecuriteClientServeur_Erreur;"
                     "IP:10.0.1.1:10.0.1.1:ParametreSecuriteClientServeur_AdressePrivilegiee:"
                     "ParametreSecuriteClientServeur_Erreur;"
                     "IP:10.0.2.1:10.0.2.1:PasUneCategorie:ParametreSecuriteClientServeur_Erreur;"));
  EXPECT_FALSE(cote.Parametres->GererParInterdiction());
  EXPECT_TRUE(cote.Parametres->FiltrageDesApplications());
  EXPECT_FALSE(cote.Liste.FGererParInterdiction);
  EXPECT_TRUE(cote.Liste.FFiltrageDesApplications);
  EXPECT_TRUE(cote.Autorise(QStringLiteral("10.0.0.5")));
  EXPECT_TRUE(cote.Autorise(QStringLiteral("10.0.1.1")));
  EXPECT_FALSE(cote.Autorise(QStringLiteral("10.0.2.1")));  // an unknown category declares nothing
  EXPECT_FALSE(cote.Autorise(QStringLiteral("192.168.1.1")));

  // No range left and managed by authorisation: the activation is refused.
  cote.Parametres->SetTousParametres(QStringLiteral("version 1.0;BOOLEAN:GererParInterdiction:0;"));
  EXPECT_FALSE(cote.Autorise(QStringLiteral("10.0.0.5")));
  try {
    cote.Liste.ControlerParametresAvantActivation(TypeContexteActivation{});
    ADD_FAILURE() << "activation admise";
  } catch (const EErreurMiseEnServiceParametresSecuriteIncorrects& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Aucune adresse n'est autorisée. Vérifier les paramètres de sécurité."));
  }
}

// A text without the version item is kept and saved, nothing applied; a
// text that does not read is refused whole; a level out of range switches
// the report off and leaves the rest.
TEST(ParametreSecuriteClientServeur, TexteSansVersionIlisibleOuNiveauHorsBornes) {
  TCoteSecuritePS cote;
  const QString plage = QStringLiteral(
      "version 1.0;NiveauSecurite:4;BOOLEAN:GererParInterdiction:0;"
      "IP:10.0.0.1:10.0.0.9:ParametreSecuriteClientServeur_AdresseControlee:ParametreSecuriteClientServeur_Erreur;");
  cote.Parametres->SetTousParametres(plage);
  ASSERT_TRUE(cote.Autorise(QStringLiteral("10.0.0.5")));

  const QString sansVersion = QStringLiteral("NiveauSecurite:2;");
  cote.Parametres->SetTousParametres(sansVersion);
  EXPECT_EQ(cote.Parametres->GetTousParametres(), sansVersion);
  EXPECT_EQ(cote.TexteStocke(), sansVersion);
  EXPECT_EQ(cote.Parametres->GetNiveauSecurite(), 4);
  EXPECT_EQ(cote.Limitation.NombreSignalerPresenceParSecondeMaximum(), 50u);
  EXPECT_TRUE(cote.Autorise(QStringLiteral("10.0.0.5")));

  cote.Parametres->SetTousParametres(plage);
  for (const QString& illisible : {QStringLiteral("version 1.0;NiveauSecurite:deux;"),
                                   QStringLiteral("version 1.0;NiveauSecurite:2;BOOLEAN:GererParInterdiction:oui;")}) {
    SCOPED_TRACE(illisible.toStdString());
    EXPECT_THROW(cote.Parametres->SetTousParametres(illisible), EConvertError);
    EXPECT_EQ(cote.Parametres->GetTousParametres(), plage);
    EXPECT_EQ(cote.TexteStocke(), plage);
    EXPECT_EQ(cote.Parametres->GetNiveauSecurite(), 4);
    EXPECT_TRUE(cote.Autorise(QStringLiteral("10.0.0.5")));
    EXPECT_FALSE(cote.Autorise(QStringLiteral("192.168.1.1")));
    EXPECT_EQ(cote.Limitation.NombreSignalerPresenceParSecondeMaximum(), 50u);
  }

  cote.Parametres->SetTousParametres(QStringLiteral("version 1.0;NiveauSecurite:7;"));
  EXPECT_FALSE(cote.Parametres->TimerRapport().Enabled());
  EXPECT_EQ(cote.Limitation.NombreSignalerPresenceParSecondeMaximum(), 50u);
  EXPECT_EQ(cote.Liste.LimiteBlackListage(G::EntiteMachine), 300u);
  // An empty text changes nothing.
  const QString avant = cote.Parametres->GetTousParametres();
  cote.Parametres->SetTousParametres(QString());
  EXPECT_EQ(cote.Parametres->GetTousParametres(), avant);
}

// The application's data folder.
class TDossierEssaiPS : public TObjetInterfacable, public virtual IDossierSpecial {
  KS_CLASSE(TDossierEssaiPS, TObjetInterfacable)
  KS_INTERFACES(IDossierSpecial)
 public:
  explicit TDossierEssaiPS(QString ADossier) : TObjetInterfacable(true), FDossier(std::move(ADossier)) {}
  QString Dossier(uint8_t, TypeNiveauDossierSpecial, uint8_t, const QString&) override { return FDossier; }
  QString DossierApplication(const QString&, uint8_t, TypeNiveauDossierSpecial, uint8_t, const QString&) override {
    return FDossier;
  }
  QString DossierContexte(IContexteExecution*) override { return FDossier; }
  QString GetDossierDonneesApplication() override { return FDossier; }
  bool SetDossierDonneesApplication(const QString&) override { return false; }

 private:
  QString FDossier;
};

QString LireRapportPS(const QString& AChemin) {
  QFile fichier(AChemin);
  if (!fichier.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(fichier.readAll());  // the byte-order mark left out
}

// The report of connected addresses: written by the timer of the level into
// the file of the day, the head once at the start of the file, the lists'
// tables in each report; yesterday's file offered to the statistics.
TEST(ParametreSecuriteClientServeur, RapportDesAdressesConnectees) {
  test::THorlogeTest horloge{QDateTime(QDate(2026, 12, 17), QTime(9, 5, 7))};
  DefinirHorloge(&horloge);
  {
    test::TFabriqueMinuteriesTest minuteries(horloge);
    QTemporaryDir donnees;
    Ptr<TDossierEssaiPS> dossiers = Nouveau<TDossierEssaiPS>(donnees.path() + u'/');
    TSingletonDictionnaireExtensions::AjouterExtension(IDossierSpecial::IID, dossiers.get());
    {
      TCoteSecuritePS cote;
      TParametreSecuriteClientServeur& p = *cote.Parametres;
      p.SetSousRepertoire(QStringLiteral("Journaux"));
      p.SetNomJournal(QStringLiteral("connexions_serveur"));
      const QString fichier = donnees.path() + QStringLiteral("/Journaux/connexions_serveur/2026-12-17.log");
      EXPECT_EQ(p.CheminRapport(Now()), fichier);
      EXPECT_EQ(p.GetCheminLogHier(), donnees.path() + QStringLiteral("/Journaux/connexions_serveur/2026-12-16.log"));
      EXPECT_EQ(p.GetNomRepertoireStatistiques(), QStringLiteral("ConnexionsTCP"));
      cote.Points(QStringLiteral("Connexion"), QStringLiteral("10.0.0.1"));

      // Level 3: one report every 30 minutes.
      p.Recharger();
      minuteries.Avancer(1800000 - 1);
      EXPECT_FALSE(QFile::exists(fichier));
      minuteries.Avancer(1);
      // The wall clock of the second report (the timers move the ticks only).
      horloge.FMaintenant = QDateTime(QDate(2026, 12, 17), QTime(10, 5, 7));
      minuteries.Avancer(1800000);
      QFile brut(fichier);
      ASSERT_TRUE(brut.open(QIODevice::ReadOnly));
      EXPECT_TRUE(brut.readAll().startsWith(QByteArrayLiteral("\xEF\xBB\xBF<HTML>\r\n<head>\r\n")));
      const QString texte = LireRapportPS(fichier);
      ASSERT_FALSE(texte.isEmpty());
      EXPECT_EQ(texte.count(QStringLiteral("<HTML>")), 1);
      EXPECT_EQ(texte.count(QStringLiteral("Suivi des connexions du 17/12/2026<BR><BR>")), 1);
      EXPECT_TRUE(texte.contains(QStringLiteral("<BODY class=body>\r\n")));
      EXPECT_EQ(texte.count(QStringLiteral("<br><hr align=\"left\" width=\"800px\">")), 2);
      EXPECT_TRUE(texte.contains(QStringLiteral("<hr align=\"left\" width=\"800px\">09:05:07<br>\r\n")));
      EXPECT_TRUE(texte.contains(QStringLiteral("<hr align=\"left\" width=\"800px\">10:05:07<br>\r\n")));
      EXPECT_EQ(texte.count(QStringLiteral("Adresses IP connectées")), 2);
      EXPECT_EQ(texte.count(QStringLiteral("Postes connectés identifiés\r\n</td></tr></table>\r\n")), 2);
      EXPECT_TRUE(texte.contains(QStringLiteral("10.0.0.1")));
      EXPECT_TRUE(texte.endsWith(QStringLiteral("</td></tr></table>\r\n")));

      // Level 1: no report.
      p.SetTousParametres(QStringLiteral("version 1.0;NiveauSecurite:1;"));
      minuteries.Avancer(3600000);
      EXPECT_EQ(LireRapportPS(fichier), texte);
    }
    TSingletonDictionnaireExtensions::SupprimerExtension(IDossierSpecial::IID);
    // Without a data folder a report writes nothing and says so.
    TCoteSecuritePS cote;
    EXPECT_TRUE(cote.Parametres->CheminRapport(Now()).isEmpty());
    EXPECT_FALSE(cote.Parametres->EcrireRapport());
  }
  DefinirHorloge(nullptr);
}

// A stored text that does not read: refused at the reading of the store,
// the settings in force stay (the defaults here), the store keeps its text.
TEST(ParametreSecuriteClientServeur, TexteStockeIlisibleRefuseALaLecture) {
  TCoteSecuritePS cote;
  cote.Parametres->SetTousParametres(QStringLiteral("version 1.0;NiveauSecurite:4;"));
  cote.Magasin->GetRacine()
      .PremierElementEnfant(QStringLiteral("PARAMETRESSECURITECLIENTSERVEUR"))
      .PremierElementEnfant(QStringLiteral("TOUSPARAMETRES"))
      .SetTexte(QStringLiteral("version 1.0;NiveauSecurite:quatre;"));
  EXPECT_THROW(cote.Parametres->Recharger(), EConvertError);
  EXPECT_EQ(cote.Parametres->GetTousParametres(), QStringLiteral("version 1.0;NiveauSecurite:4;"));
  EXPECT_EQ(cote.Parametres->GetNiveauSecurite(), 4);
  EXPECT_EQ(cote.Limitation.NombreSignalerPresenceParSecondeMaximum(), 50u);
}

TEST(ParametreSecuriteClientServeur, CategoriesParLeurNomExact) {
  for (uint8_t i = 0; i < 10; ++i) {
    const auto categorie = TypeParametreSecuriteClientServeur(i);
    EXPECT_EQ(CategorieParametreSecurite(NomCategorieParametreSecurite(categorie)), categorie);
  }
  for (const char* autre : {"", "AdresseControlee", "parametresecuriteclientserveur_adressecontrolee"})
    EXPECT_EQ(CategorieParametreSecurite(QString::fromUtf8(autre)),
              TypeParametreSecuriteClientServeur::ParametreSecuriteClientServeur_Erreur);
}

}  // namespace parametres_securite_test
}  // namespace ks
