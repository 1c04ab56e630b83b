// What the program does with the controller's changes of the users base and
// with its kept login, shown through the program's own objects against the
// test controller: a change of a user reaches the planning's copies of the
// displayed base (the companion its instanciator makes with each base); a
// change of the kept login's user is kept for the next automatic start; an
// automatic login the controller refuses leaves the machine waiting, once,
// until a login is typed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/MessagesSimples.h"
#include "core/testing/ApplicationTest.h"
#include "programme/ClientPourMaj.h"
#include "core/testing/SystemeTest.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/serveur/TachePlanifiee.h"
#include "model/stockage/SynchronisationAdministreUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/clientserveur/Client.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ControleurBaseUtilisateursEssai.h"
#include "network/testing/ControleurEssai.h"
#include "network/testing/EnregistrementBaseEssai.h"
#include "network/testing/LoginControleurEssai.h"
#include "network/utilisateurs/OrdresBaseUtilisateurs.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"
#include "programme/BaseUtilisateursProgramme.h"
#include "programme/ConnexionServiceProgramme.h"
#include "programme/DemarrageControleurProgramme.h"
#include "programme/LienControleurProgramme.h"
#include "programme/MachineAEtatsServeurKS.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/ServeurProgramme.h"
#include "programme/testing/ControleurProgrammeEssai.h"

namespace ks {
namespace utilisateursprogramme_test {

using E = TypeEtatKsServeur;

// The test controller's users base keeps the administrator's password as
// its enciphered value, as the controller's rows hold it; the program's
// store is in a folder of the test.
// The data folder, and the common folders under it.
class TDossiersCommunsEssai : public test::TDossierSpecialEnregistrementEssai {
  KS_CLASSE(TDossiersCommunsEssai, test::TDossierSpecialEnregistrementEssai)
 public:
  using test::TDossierSpecialEnregistrementEssai::TDossierSpecialEnregistrementEssai;
  QString Dossier(uint8_t, TypeNiveauDossierSpecial ANiveau, uint8_t AOptions, const QString&) override {
    const QString dossier = Donnees + QStringLiteral("/commun/%1/").arg(int(ANiveau));
    if (AOptions & cDossierCreer) QDir().mkpath(dossier);
    return dossier;
  }
};

class UtilisateursProgrammeTest : public ::testing::Test, public test::TControleurProgrammeEssai {
 protected:
  UtilisateursProgrammeTest() : TControleurProgrammeEssai(QStringLiteral("Secret!")) { EXPECT_TRUE(Enregistre); }
  ~UtilisateursProgrammeTest() override { ArreterProgramme(); }
  void Demarrer() { DemarrerProgramme(QStringLiteral("{lycee}")); }
  void ArreterServeur() { ArreterProgramme(); }
  // The controller takes another password of the administrator from now on.
  void ChangerMotDePasseControleur(const QString& AClair) {
    for (test::TLoginControleurEssai::TUtilisateurEssai& u : Login->Utilisateurs) u.MotDePasseEtendu = AClair;
  }
  // The controller's change order of a user row, sent over the program's link.
  void EnvoyerUtilisateur(TypeGenreModifBU AGenre, const TypeUtilisateur& ALigne, const QString& AMotDePasse) {
    Detenu<TOrdreModificationUtilisateur> ordre = NouveauDetenu<TOrdreModificationUtilisateur>(false);
    ordre->FGenreModif = AGenre;
    ordre->FIdent = ALigne.Ident;
    ordre->FLigne = ALigne;
    ordre->FLogin.SetValeurEnClair(ALigne.LoginUtilisateur.GetValeurEnClair());
    if (!AMotDePasse.isEmpty()) ordre->FMotDePasse = test::MotDePasseEssai(AMotDePasse);
    CoteBase.EnvoyerChangement(int32_t(Serveur->LienControleur().Client()->GetIdentConnexionDirecte()), ordre.get());
  }
  QString MotDePasseGarde() { return Demarrage()->ConnexionService().GetMotDePasse().GetValeurEnClair(); }
  QString LoginGarde() { return Demarrage()->ConnexionService().GetLogin().GetValeurEnClair(); }
  int NombreIdentifications() {
    return int(std::count(Login->Ordres.begin(), Login->Ordres.end(), QStringLiteral("TDemanderIdentification")));
  }

  Ptr<test::TDossierSpecialEnregistrementEssai> Dossiers =
      Nouveau<TDossiersCommunsEssai>(Dossier.path() + QStringLiteral("/donnees"));
  test::TExtensionEssai<IDossierSpecial> DossiersRecenses{Dossiers.get()};
};

// The row of the planning names its base file: logged in, the program reads
// it into rank 0, with the companion that keeps the planning's copies of
// users; the controller's new user, then its assignment to this planning,
// reach the copies (a copy of the user, then its staff row).
TEST_F(UtilisateursProgrammeTest, LesChangementsDuControleurAtteignentLesCopiesDuPlanning) {
  const QString chemin = Dossier.filePath(QStringLiteral("plannings/Lycee.kal"));
  TXiServeurDonnees& lignes = *Proprietaire->GetBaseXiUTI()->ServeursDonnees();
  const uint32_t numeroLycee = lignes.ChercherParGUID(QStringLiteral("{lycee}"));
  TypeServeurDonnees lycee = lignes.Lire(numeroLycee);
  lycee.FichierBase = chemin;
  lignes.ModifierArticle(numeroLycee, lycee);
  ASSERT_TRUE(Proprietaire->EnregistrerSiNecessaire());
  QDir().mkpath(QFileInfo(chemin).path());
  {
    TServeurProgramme fabrique(test::ReglagesBoucleLocaleEssai());
    TNetBase* nouvelle = fabrique.Bases().CreerNetBase(0, nullptr);
    ASSERT_NE(nouvelle, nullptr);
    nouvelle->CreerBase(chemin, {TypeModeOuvertureFichier::GOF_LectureEcriture}, nullptr, nullptr);
    fabrique.Bases().SupprimerNetBase(0);
  }

  Demarrer();
  ASSERT_TRUE(Atteindre(E::EHS_EnCoursDeSaisieDuLogin)) << int(Machine().GetEtat());
  SaisirLogin(QStringLiteral("Secret!"));
  ASSERT_TRUE(Atteindre(E::EHS_ServeurActif)) << int(Machine().GetEtat()) << Erreurs.join(u'\n').toStdString();
  auto* base = dynamic_cast<TBaseXiKS*>(Serveur->Bases().GetBaseXi(0));
  ASSERT_NE(base, nullptr);
  EXPECT_NE(base->GetCompagnon(TGestionSynchronisationAdministreUtilisateurServeur::Class()), nullptr);
  TXiUtilisateur& copieUTI = *Serveur->BaseUtilisateurs().Gestion().GetBaseXiUTI()->Utilisateurs();
  TXiCopieUtilisateur& copies = *base->XiCopieUtilisateur();
  TXiPersonnel& personnels = *base->XiPersonnel();
  const auto copieDe = [&](uint32_t AIdent) {
    const uint32_t numero = copieUTI.NumeroDepuisIdent(AIdent);
    return numero != 0 ? copies.NumeroCopieParNoOriginal(numero) : 0u;
  };
  const auto personnelDe = [&](uint32_t ACopie) {
    for (uint32_t n : personnels.Numeros())
      if (personnels.Lire(n).Genre == TypeGenrePersonnel::GP_CopieUtilisateur && personnels.Lire(n).NoTableExterne == ACopie)
        return n;
    return 0u;
  };

  // A new user of the controller: its copy in the planning, no staff row (no
  // profile on this planning yet).
  TypeUtilisateur martin{};
  martin.Ident = 5000;
  martin.GenreUtilisateur = GenreUtilisateurStandard;
  martin.Nom = QStringLiteral("Martin");
  martin.Prenom = QStringLiteral("Paul");
  martin.LoginUtilisateur.SetValeurEnClair(QStringLiteral("pmartin"));
  EnvoyerUtilisateur(TypeGenreModifBU::GM_Creation, martin, QStringLiteral("Mdp"));
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return copieDe(martin.Ident) != 0; }));
  const uint32_t copie = copieDe(martin.Ident);
  EXPECT_EQ(copies.Lire(copie).Nom, QStringLiteral("Martin"));
  EXPECT_EQ(copies.Lire(copie).Prenom, QStringLiteral("Paul"));
  EXPECT_EQ(personnelDe(copie), 0u);

  // Its assignment to this planning (a group of the controller): its staff row.
  TXiGroupeUtilisateurs& groupes = *Proprietaire->GetBaseXiUTI()->Groupes();
  uint32_t groupe = 0;
  for (uint32_t n : groupes.Numeros()) {
    groupe = n;
    break;
  }
  ASSERT_NE(groupe, 0u);
  Detenu<TOrdreModificationAffectationUtilisateur> affectation =
      NouveauDetenu<TOrdreModificationAffectationUtilisateur>(false);
  affectation->FGenreModif = TypeGenreModifBU::GM_Creation;
  affectation->FIdent = affectation->FIdentLigne = 6000;
  affectation->FIdentServeurDonnees = lycee.Ident;
  affectation->FIdentGroupe = groupes.Lire(groupe).Ident;
  affectation->FIdentUtilisateur = martin.Ident;
  CoteBase.EnvoyerChangement(int32_t(Serveur->LienControleur().Client()->GetIdentConnexionDirecte()),
                             affectation.get());
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return personnelDe(copie) != 0; }));
  EXPECT_EQ(personnels.Lire(personnelDe(copie)).EspacePNet, TypeEspaceDuruvOvo::EPN_Secretariat);

  // Renamed on the controller: the copy follows.
  martin.Nom = QStringLiteral("Martin-Durand");
  EnvoyerUtilisateur(TypeGenreModifBU::GM_Modification, martin, QStringLiteral("Mdp"));
  EXPECT_TRUE(test::AttendreClientServeurEssai(
      [&] { return copies.Lire(copie).Nom == QStringLiteral("Martin-Durand"); }));
  EXPECT_TRUE(Erreurs.isEmpty()) << Erreurs.join(u'\n').toStdString();
}

// The login typed is kept; the controller then gives the administrator
// another password: the kept login follows (another user's change leaves
// it), so that the next start as a service logs in with the new one.
// The program's own login to its controller remembers the controller for the
// update mode, in the store both sides open, under this executable.
TEST_F(UtilisateursProgrammeTest, LeLoginMemoriseLeServeurPourLaMiseAJour) {
  Demarrer();
  ASSERT_TRUE(Atteindre(E::EHS_EnCoursDeSaisieDuLogin));
  Ptr<IPersistanceParametresApplicatif> avant = StorePourMaj();
  ASSERT_TRUE(avant);
  EXPECT_FALSE(Nouveau<TStockageConnexionServeurPourMaj>(avant.get())->InfosMemorisees());
  SaisirLogin(QStringLiteral("Secret!"));
  ASSERT_TRUE(Atteindre(E::EHS_SansBase)) << int(Machine().GetEtat());
  ArreterServeur();
  Ptr<IPersistanceParametresApplicatif> store = StorePourMaj();
  ASSERT_TRUE(store);
  store->Charger();
  auto memorise = Nouveau<TStockageConnexionServeurPourMaj>(store.get());
  EXPECT_TRUE(memorise->InfosMemorisees());
  EXPECT_EQ(memorise->GetAdresseServeur(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(memorise->GetPortServeur(), QString::number(PortControleur));
}

TEST_F(UtilisateursProgrammeTest, LeLoginGardeSuitLesChangementsDeSonUtilisateur) {
  Demarrer();
  ASSERT_TRUE(Atteindre(E::EHS_EnCoursDeSaisieDuLogin));
  SaisirLogin(QStringLiteral("Secret!"));
  ASSERT_TRUE(Atteindre(E::EHS_SansBase)) << int(Machine().GetEtat());
  EXPECT_EQ(MotDePasseGarde(), QStringLiteral("Secret!"));
  TXiUtilisateur& copieUTI = *Serveur->BaseUtilisateurs().Gestion().GetBaseXiUTI()->Utilisateurs();
  EXPECT_EQ(Demarrage()->ConnexionService().IdentUtilisateurGarde(), IdentAdmin);

  // Another user changed: nothing of the kept login.
  TypeUtilisateur autre{};
  autre.Ident = 5001;
  autre.Nom = QStringLiteral("Autre");
  autre.LoginUtilisateur.SetValeurEnClair(QStringLiteral("autre"));
  EnvoyerUtilisateur(TypeGenreModifBU::GM_Creation, autre, QStringLiteral("Autre!"));
  EnvoyerUtilisateur(TypeGenreModifBU::GM_Modification, autre, QStringLiteral("Autre!!"));
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return copieUTI.ChercherParLogin(QStringLiteral("autre")) != 0; }));
  // A change of the administrator that carries no password: the kept one stays.
  TypeUtilisateur admin = Proprietaire->GetBaseXiUTI()->Utilisateurs()->Lire(NumeroAdmin);
  admin.Prenom = QStringLiteral("Jean");
  EnvoyerUtilisateur(TypeGenreModifBU::GM_Modification, admin, QString());
  ASSERT_TRUE(test::AttendreClientServeurEssai(
      [&] { return copieUTI.Lire(copieUTI.NumeroDepuisIdent(IdentAdmin)).Prenom == QStringLiteral("Jean"); }));
  EXPECT_EQ(MotDePasseGarde(), QStringLiteral("Secret!"));
  EXPECT_EQ(LoginGarde(), QStringLiteral("admin"));

  // Its new password: kept at once, in the store's file too.
  ChangerMotDePasseControleur(QStringLiteral("Nouveau!"));
  EnvoyerUtilisateur(TypeGenreModifBU::GM_Modification, admin, QStringLiteral("Nouveau!"));
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return MotDePasseGarde() == QStringLiteral("Nouveau!"); }));
  EXPECT_EQ(LoginGarde(), QStringLiteral("admin"));
  ArreterServeur();

  // Started as a service: the kept login logs in by itself.
  Demarrer();
  EXPECT_TRUE(Demarrage()->PreparerLoginAutomatique());
  EXPECT_EQ(Demarrage()->Informations().GetMotDePasse2().GetValeurEnClair(), QStringLiteral("Nouveau!"));
  ASSERT_TRUE(Atteindre(E::EHS_SansBase)) << int(Machine().GetEtat());
  EXPECT_TRUE(Erreurs.isEmpty()) << Erreurs.join(u'\n').toStdString();
}

// The password changed on the controller while the program was stopped:
// started as a service, its automatic login is refused; the machine waits,
// without trying again, the kept login left as it was; a login typed then
// goes through and is kept.
TEST_F(UtilisateursProgrammeTest, UnLoginAutomatiqueRefuseLaisseLaMachineAttendre) {
  Demarrer();
  ASSERT_TRUE(Atteindre(E::EHS_EnCoursDeSaisieDuLogin));
  SaisirLogin(QStringLiteral("Secret!"));
  ASSERT_TRUE(Atteindre(E::EHS_SansBase)) << int(Machine().GetEtat());
  ArreterServeur();
  ChangerMotDePasseControleur(QStringLiteral("Nouveau!"));

  Demarrer();
  ASSERT_TRUE(Demarrage()->PreparerLoginAutomatique());
  const int avant = NombreIdentifications();
  ASSERT_TRUE(Atteindre(E::EHS_EnCoursDeLogin)) << int(Machine().GetEtat());
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return NombreIdentifications() == avant + 1; }));
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Machine().InvoquerServiceIdle();
  }
  EXPECT_EQ(Machine().GetEtat(), E::EHS_EnCoursDeLogin);
  EXPECT_EQ(NombreIdentifications(), avant + 1);
  EXPECT_FALSE(Serveur->Bases().ExisteNetBase(0));
  EXPECT_EQ(MotDePasseGarde(), QStringLiteral("Secret!"));
  EXPECT_TRUE(Erreurs.isEmpty()) << Erreurs.join(u'\n').toStdString();

  SaisirLogin(QStringLiteral("Nouveau!"));
  ASSERT_TRUE(Atteindre(E::EHS_SansBase)) << int(Machine().GetEtat());
  EXPECT_EQ(MotDePasseGarde(), QStringLiteral("Nouveau!"));
}

}  // namespace utilisateursprogramme_test
}  // namespace ks
