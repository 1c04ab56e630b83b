/*
 * Checks the remote file system at two levels. The free functions (path check, listings,
 * whole-file read and write) run directly on a temporary folder, with no server. The service
 * itself is then called in-process through a TServeurDonneesTcp built by a fixture, whose managed
 * root is one sub-folder of its temporary folder, so that files placed beside that root count as
 * outside it. Slow calls return nothing: their answers reach a local listener, which files them by
 * call identifier, and a test has to pump the main loop before it reads them. The administrator
 * flag starts false, so a test that needs the service to act sets it first.
 */
#include "programme/SystemeFichiersADistance.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>

#include "core/application/ApplicationCommune.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InvocateursMultiples.h"
#include "core/objects/Exception.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "network/orders/Interlocuteur.h"
#include "network/testing/ClientServeurEssai.h"
#include "programme/ServeurDonneesTcp.h"

namespace ks {
namespace {

// The missing parent folders are made first. The bytes are on disk when it returns, because the
// QFile closes on leaving the scope. A failed ASSERT leaves only this helper: the calling test
// goes on with the failure recorded.
void EcrireFichierSFAD(const QString& AChemin, const QByteArray& AOctets) {
  QDir().mkpath(QFileInfo(AChemin).path());
  QFile f(AChemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(AOctets);
}

// Turns a refusal into text that can be compared: the message of a thrown Exception, or an empty
// string when the call returns normally. Another exception type passes through and fails the test.
QString MessageLeveSFAD(const std::function<void()>& AAppel) {
  try {
    AAppel();
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

// A path need not exist to be accepted: the part that exists is resolved, and the rest only has to
// be made of plain names.
TEST(SystemeFichiersADistance, CheminsSousLesRacinesSeulement) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString racine = dossier.filePath(QStringLiteral("racine"));
  const QString dehors = dossier.filePath(QStringLiteral("dehors"));
  ASSERT_TRUE(QDir().mkpath(racine + QStringLiteral("/Sauvegardes")));
  ASSERT_TRUE(QDir().mkpath(dehors));
  // A link under the root that leads out of it.
  ASSERT_EQ(::symlink(QFile::encodeName(dehors).constData(), QFile::encodeName(racine + "/fuite").constData()), 0);
  // Each refused path isolates one rule. For example racine + "x" begins with the root's text but
  // is a sibling of it, so comparing prefixes without the separator would let it in.
  // "/fuite/nouveau" does not exist, yet its parent is a link to dehors, so what would be made
  // there lands outside.
  const struct {
    QString Chemin;
    bool Admis;
    QString Normalise;
  } cas[] = {
      {racine, true, racine},
      {racine + "/", true, racine},
      {racine + "/Sauvegardes", true, racine + "/Sauvegardes"},
      {racine + "/a/creer/plus/tard", true, racine + "/a/creer/plus/tard"},
      {racine + "/Sauvegardes/../../dehors", false, {}},
      {racine + "/./Sauvegardes", false, {}},
      {racine + "//Sauvegardes", false, {}},
      {racine + "x", false, {}},
      {QStringLiteral("racine/Sauvegardes"), false, {}},
      {QString(), false, {}},
      {dehors, false, {}},
      {QStringLiteral("/etc/passwd"), false, {}},
      {racine + "/fuite", false, {}},
      {racine + "/fuite/nouveau", false, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Chemin.toStdString());
    // The "?" shows that the output is written in both outcomes: a refusal has to replace it with
    // an empty string, not leave the caller's former value.
    QString normalise = QStringLiteral("?");
    EXPECT_EQ(CheminSousRacinesGerees(c.Chemin, {racine}, normalise), c.Admis);
    EXPECT_EQ(normalise, c.Normalise);
  }
}

// The job functions take no roots and no user, so any folder can be given to them here.
TEST(SystemeFichiersADistance, ListagesFiltresSansCachesNiLiens) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString d = dossier.path();
  // Near misses for the filters ".kal" and ".sauv": B.KAL differs by case, .cache.kal has the
  // right end but is hidden, and "sauv" lacks the dot.
  for (const char* nom : {"Lycee.kal", "Lycee1.sauv", "B.KAL", "notes.txt", ".cache.kal", "sauv"})
    EcrireFichierSFAD(d + "/" + QLatin1String(nom), "x");
  EcrireFichierSFAD(d + "/Archives/a.zip", "zip");
  ASSERT_TRUE(QDir().mkpath(d + "/.cache"));
  // Both link targets are relative, so they resolve inside d to an entry that is itself listed.
  // Their absence from the results therefore comes from being links, not from leading nowhere.
  ASSERT_EQ(::symlink("Archives", QFile::encodeName(d + "/lien").constData()), 0);
  ASSERT_EQ(::symlink("Lycee.kal", QFile::encodeName(d + "/lien.kal").constData()), 0);

  // Keyed by name, so the comparison does not depend on the order in which the disk gives the
  // entries. The value tells files (true) from folders (false).
  auto noms = [](const TFichierOuRepertoireDynArray& AEntrees) {
    std::map<QString, bool> n;
    for (const auto& e : AEntrees) n[e.Nom] = e.EstUnFichier;
    return n;
  };
  // Archives matches neither filter and is still expected: filters choose among files, while
  // folders stay in the listing so that the client can go down into them.
  const std::map<QString, bool> attendusFiltres = {
      // Names are matched as the host's file names: with their case.
      {QStringLiteral("Archives"), false},
      {QStringLiteral("Lycee.kal"), true}, {QStringLiteral("Lycee1.sauv"), true}};
  EXPECT_EQ(noms(RepertoiresEtFichiers(d, {QStringLiteral(".kal"), QStringLiteral(".sauv")})), attendusFiltres);
  const std::map<QString, bool> dossiers = {{QStringLiteral("Archives"), false}};
  EXPECT_EQ(noms(RepertoiresEtFichiers(d, {})), dossiers);
  EXPECT_EQ(RepertoiresFils(d), TStringDynArray{QStringLiteral("Archives")});
  const TFichierOuRepertoireDynArray une = RepertoiresEtFichiers(d + "/Archives", {QStringLiteral(".zip")});
  ASSERT_EQ(une.size(), 1u);
  EXPECT_EQ(une[0].Taille, 3);
  EXPECT_GT(double(une[0].DateModification), double(Now()) - 1.0);
  // Called directly, the listing throws on a missing folder. Through the service the same failure
  // comes back as SurException, as call 13 of AppelsLentsEtRefusHorsDesRacines checks.
  EXPECT_THROW(RepertoiresEtFichiers(d + "/absent", {}), Exception);

  // Whole files: a missing one reads empty; a folder that cannot be made answers false.
  EXPECT_TRUE(LireContenuFichier(d + "/absent.kal").empty());
  EXPECT_TRUE(EcrireContenuFichier(d + "/neuf/sous/f.bin", {1, 2, 3}));
  EXPECT_EQ(LireContenuFichier(d + "/neuf/sous/f.bin"), (TByteDynArray{1, 2, 3}));
  // notes.txt is a regular file, so it cannot become the parent folder of f.bin.
  EXPECT_FALSE(EcrireContenuFichier(d + "/notes.txt/f.bin", {1}));
  EXPECT_FALSE(QFileInfo::exists(d + "/notes.txt/f.bin"));
}

// Plays the connected user whose rights the service examines. Changing Administrateur between two
// calls is enough to change the caller's rights, with no login.
class TUtilisateurSFAD : public TObjetInterfacable, public virtual IGestionUtilisateurConnecte {
  KS_CLASSE(TUtilisateurSFAD, TObjetInterfacable)
  KS_INTERFACES(IGestionUtilisateurConnecte)
 public:
  TUtilisateurSFAD() : TObjetInterfacable(true) {}
  uint32_t NumeroUtilisateurConnecte() override { return 1; }
  IBaseUtilisateurs* BaseUtilisateurs() override { return nullptr; }
  bool EstAdministrateur() override { return Administrateur; }
  bool Administrateur = false;
};

// What the local subscriber hears, by call identifier.
class TEcouteSFAD : public TObjetInterfacable, public virtual INotifSystemeFichierADistance {
  KS_CLASSE(TEcouteSFAD, TObjetInterfacable)
  KS_INTERFACES(INotifSystemeFichierADistance)
 public:
  TEcouteSFAD() : TObjetInterfacable(true) {}
  void SurReponseRecupererContenuFichierAsync(const TGUID& A, const TByteDynArray& AContenu) override {
    Contenus[A] = AContenu;
  }
  void SurReponseEstUnCheminAccessibleAsync(const TGUID& A, bool AAccessible) override { Booleens[A] = AAccessible; }
  void SurReponseRepertoiresFilsAsync(const TGUID& A, const TStringDynArray& AFils) override { Fils[A] = AFils; }
  void SurReponseRepertoiresEtFichiersAsync(const TGUID& A, const TFichierOuRepertoireDynArray& AEntrees) override {
    Entrees[A] = AEntrees;
  }
  void SurException(const TGUID& A, const QString& AMessage) override { Exceptions[A] = AMessage; }
  // Shares Booleens with the accessibility answers, so an identifier used for one kind of call
  // must not be used again for the other in the same test.
  void SurReponseEnregistrerContenuFichierAsync(const TGUID& A, bool AEnregistre) override { Booleens[A] = AEnregistre; }

  // Counts identifiers, not messages: a second answer of the same kind under the same identifier
  // overwrites the first. Reading a map with [] inserts a missing key and raises this count, so
  // wait for the answers before looking into the maps.
  size_t Nombre() const { return Contenus.size() + Booleens.size() + Fils.size() + Entrees.size() + Exceptions.size(); }

  std::unordered_map<TGUID, TByteDynArray> Contenus;
  std::unordered_map<TGUID, bool> Booleens;
  std::unordered_map<TGUID, TStringDynArray> Fils;
  std::unordered_map<TGUID, TFichierOuRepertoireDynArray> Entrees;
  std::unordered_map<TGUID, QString> Exceptions;
};

// The service as the program's listening serves it, called from this
// process (its answers to the local subscribers).
class SystemeFichiersADistanceServeur : public ::testing::Test {
 protected:
  // The members with initialisers, Ecoute and Utilisateur among them, are already built when this
  // body runs, although they are declared last.
  SystemeFichiersADistanceServeur() {
    TReglagesEcouteTcp reglages;
    reglages.PortTcp = QStringLiteral("0");
    reglages.AdresseTcp = QStringLiteral("127.0.0.1");
    Serveur = std::make_unique<TServeurDonneesTcp>(reglages);
    Store = Nouveau<TPersistanceParametresApplicatif>(Dossier.filePath(QStringLiteral("config.xcfg")), nullptr);
    Serveur->SetPersistance(Store.get());
    // The manager has to be in the extension registry by now, since it is used on the next line
    // without a test.
    Ptr<IGestionnaireInterlocuteurs> interlocuteurs;
    TSingletonDictionnaireExtensions::TryGetParTypeInfo(interlocuteurs);
    interlocuteurs->Interlocuteur(1, Diffusion);
    Service = Diffusion->ListeProxies()->GetService<IServiceSystemeFichierADistance>();
    // SetRacines and NombreAppelsEnCours are not on the interface, hence the cast to the class. It
    // gives null when the service is missing; a constructor cannot use ASSERT, so each test begins
    // by checking Implementation.
    Implementation = dynamic_cast<TServiceSystemeFichiersADistance*>(Service.get());
    // One level below Dossier: config.xcfg, secret.txt and whatever escapes through ".." then lie
    // outside the managed root but still inside the temporary folder.
    Racine = Dossier.filePath(QStringLiteral("geree"));
    QDir().mkpath(Racine);
    if (Implementation) Implementation->SetRacines([this] { return QStringList{Racine}; });
    Diffusion->GestionnaireInvocateursMultiplesCS()->GetInvocateurMultiple<INotifSystemeFichierADistance>()->Abonner(
        Ecoute);
  }
  // Members go in reverse order of declaration, so Store is released before Serveur. The server is
  // detached from it here, and the listener unsubscribed, while both ends still exist.
  ~SystemeFichiersADistanceServeur() override {
    Diffusion->GestionnaireInvocateursMultiplesCS()->GetInvocateurMultiple<INotifSystemeFichierADistance>()->Desabonner(
        Ecoute);
    Serveur->SetPersistance(nullptr);
  }

  // Pumps the main loop until every slow call has answered.
  bool AttendreReponses(size_t ANombre) {
    // Answers are delivered on the main thread, which is also the test's, so blocking here would
    // keep them from arriving. ANombre is the total since the fixture was built, not the number of
    // new answers. After 10 seconds the loop gives up and the result is false.
    QElapsedTimer chrono;
    chrono.start();
    while (Ecoute->Nombre() < ANombre && chrono.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      bool termine = false;
      TBouclePrincipale::InvoquerServicesIdle(termine);
    }
    return Ecoute->Nombre() >= ANombre;
  }
  // Identifiers differ only by D1, so Appel(9) written again in an expectation finds the answer to
  // the call made with Appel(9).
  static TGUID Appel(uint8_t ANumero) {
    TGUID g{};
    g.D1 = ANumero;
    return g;
  }

  QTemporaryDir Dossier;
  QString Racine;
  std::unique_ptr<TServeurDonneesTcp> Serveur;
  Ptr<TPersistanceParametresApplicatif> Store;
  Ptr<IInterlocuteur> Diffusion;
  Ptr<IServiceSystemeFichierADistance> Service;
  TServiceSystemeFichiersADistance* Implementation = nullptr;
  Ptr<TUtilisateurSFAD> Utilisateur = Nouveau<TUtilisateurSFAD>();
  // Holds a plain pointer to Utilisateur, so it must stay declared after it: built later,
  // destroyed earlier.
  test::TExtensionEssai<IGestionUtilisateurConnecte> UtilisateurRecense{Utilisateur.get()};
  Ptr<TEcouteSFAD> Ecoute = Nouveau<TEcouteSFAD>();
};

TEST_F(SystemeFichiersADistanceServeur, SeulLAdministrateurEtRienNeBouge) {
  ASSERT_TRUE(Implementation);
  const QString droits = QStringLiteral("Droits insuffisants");
  const QString fichier = Racine + "/f.kal";
  const std::function<void()> appels[] = {
      [&] { Service->GetPartageMemorises(); },
      [&] { Service->DeclarerPartage(QStringLiteral("//nas/partage")); },
      [&] { Service->CreerDossier(Racine, QStringLiteral("neuf")); },
      [&] { Service->GetRepertoiresEtFichiersAsync(Appel(1), Racine, {}); },
      [&] { Service->EnregistrerContenuFichierAsync(Appel(2), fichier, {1}); },
      [&] { Service->RecupererContenuFichierAsync(Appel(3), fichier); },
  };
  // The calls named Async have to throw at once as well: the rights are checked before a job is
  // started, not reported later through the listener.
  for (const auto& appel : appels) EXPECT_EQ(MessageLeveSFAD(appel), droits);
  EXPECT_FALSE(QFileInfo::exists(Racine + "/neuf"));
  EXPECT_FALSE(QFileInfo::exists(fichier));
  EXPECT_FALSE(QFileInfo::exists(Dossier.filePath(QStringLiteral("config.xcfg"))));
  // With no call under way, no answer can arrive later, so the listener's count can be read
  // without pumping the loop.
  EXPECT_EQ(Implementation->NombreAppelsEnCours(), 0);
  EXPECT_EQ(Ecoute->Nombre(), 0u);
}

TEST_F(SystemeFichiersADistanceServeur, AppelsLentsEtRefusHorsDesRacines) {
  ASSERT_TRUE(Implementation);
  Utilisateur->Administrateur = true;
  EcrireFichierSFAD(Racine + "/Lycee.kal", "base");
  EcrireFichierSFAD(Racine + "/Sauvegardes/Lycee1.sauv", "s");
  EcrireFichierSFAD(Dossier.filePath(QStringLiteral("secret.txt")), "secret");
  const QString dehors = Dossier.filePath(QStringLiteral("secret.txt"));
  const QString filtres[] = {QStringLiteral(".kal"), QStringLiteral(".sauv")};

  Service->GetRepertoiresEtFichiersAsync(Appel(1), Racine, filtres);
  Service->GetRepertoiresFilsAsync(Appel(2), Racine);
  // The listings are answered before the write below makes "Notes": the calls
  // run side by side, so a later call could otherwise land first.
  ASSERT_TRUE(AttendreReponses(2));
  Service->EstUnCheminAccessibleAsync(Appel(3), Racine + "/Lycee.kal", true);
  // The same existing file asked for as a folder: the answer is False because the kind does not
  // match.
  Service->EstUnCheminAccessibleAsync(Appel(4), Racine + "/Lycee.kal", false);
  Service->RecupererContenuFichierAsync(Appel(5), Racine + "/Lycee.kal");
  Service->RecupererContenuFichierAsync(Appel(6), Racine + "/absent.kal");
  // Notes does not exist yet; the write makes it.
  Service->EnregistrerContenuFichierAsync(Appel(7), Racine + "/Notes/n.txt", {'o', 'k'});
  Service->EnregistrerContenuFichierAsync(Appel(8), Racine + "/Lycee.kal/n.txt", {'n'});
  // Outside the roots: refused before any file operation.
  Service->GetRepertoiresEtFichiersAsync(Appel(9), Dossier.path(), filtres);
  Service->RecupererContenuFichierAsync(Appel(10), dehors);
  // Without the check this would land in Dossier/ecrit.txt, which is looked for at the end of the
  // test.
  Service->EnregistrerContenuFichierAsync(Appel(11), Racine + "/../ecrit.txt", {'x'});
  Service->EstUnCheminAccessibleAsync(Appel(12), dehors, true);
  // Unlike call 9, this path lies under the root and passes the check; it is the listing that
  // fails, the folder being absent.
  Service->GetRepertoiresEtFichiersAsync(Appel(13), Racine + "/absent", filtres);
  // 13 includes the two listings already answered above.
  ASSERT_TRUE(AttendreReponses(13));
  EXPECT_EQ(Implementation->NombreAppelsEnCours(), 0);

  ASSERT_EQ(Ecoute->Entrees[Appel(1)].size(), 2u);
  EXPECT_EQ(Ecoute->Fils[Appel(2)], TStringDynArray{QStringLiteral("Sauvegardes")});
  EXPECT_TRUE(Ecoute->Booleens[Appel(3)]);
  EXPECT_FALSE(Ecoute->Booleens[Appel(4)]);
  EXPECT_EQ(Ecoute->Contenus[Appel(5)], (TByteDynArray{'b', 'a', 's', 'e'}));
  // The key is looked for first, because [] alone would create an empty content that looks just
  // like the expected answer.
  EXPECT_TRUE(Ecoute->Contenus.count(Appel(6)) && Ecoute->Contenus[Appel(6)].empty());
  EXPECT_TRUE(Ecoute->Booleens[Appel(7)]);
  EXPECT_FALSE(Ecoute->Booleens[Appel(8)]);
  EXPECT_TRUE(Ecoute->Exceptions[Appel(9)].startsWith(QStringLiteral("Chemin hors des dossiers")));
  EXPECT_TRUE(Ecoute->Contenus.count(Appel(10)) && Ecoute->Contenus[Appel(10)].empty());
  // at() throws when no answer was recorded, so this False has to be one that was really sent.
  EXPECT_FALSE(Ecoute->Booleens.at(Appel(11)));
  EXPECT_FALSE(Ecoute->Booleens.at(Appel(12)));
  EXPECT_FALSE(Ecoute->Exceptions[Appel(13)].isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Dossier.filePath(QStringLiteral("ecrit.txt"))));
  QFile ecrit(Racine + "/Notes/n.txt");
  ASSERT_TRUE(ecrit.open(QIODevice::ReadOnly));
  EXPECT_EQ(ecrit.readAll(), QByteArray("ok"));
}

TEST_F(SystemeFichiersADistanceServeur, DossiersEtPartagesMemorises) {
  ASSERT_TRUE(Implementation);
  Utilisateur->Administrateur = true;
  // A new folder's name may hold several levels: "a/b" makes both a and b.
  Service->CreerDossier(Racine, QStringLiteral("a/b"));
  EXPECT_TRUE(QFileInfo(Racine + "/a/b").isDir());
  Service->RenommerDossier(Racine + "/a", QStringLiteral("b"), QStringLiteral("c"));
  EXPECT_TRUE(QFileInfo(Racine + "/a/c").isDir());
  // Refused, nothing made or moved.
  const std::function<void()> refus[] = {
      [&] { Service->CreerDossier(Racine, QStringLiteral("../hors")); },
      [&] { Service->CreerDossier(Dossier.path(), QStringLiteral("hors")); },
      [&] { Service->RenommerDossier(Racine + "/a", QStringLiteral("c"), QStringLiteral("../../hors")); },
      [&] { Service->RenommerDossier(Racine + "/a", QStringLiteral("absent"), QStringLiteral("d")); },
      [&] { Service->RenommerDossier(Racine, QStringLiteral("a"), QStringLiteral("a")); },
  };
  // The reasons differ: a path leaving the root, a source that does not exist, a target name
  // already taken. The three that try to leave would all end at Dossier/hors, for example Racine/a
  // + "../../hors", so a single existence check below covers them.
  for (const auto& appel : refus) EXPECT_FALSE(MessageLeveSFAD(appel).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Dossier.filePath(QStringLiteral("hors"))));
  EXPECT_TRUE(QFileInfo(Racine + "/a/c").isDir());

  // A share declared twice is listed once, at the end; a quote in its text is only text.
  const QString bizarre = QStringLiteral("//nas/a\"]|//*[\"");
  // The list goes from [a] to [a, bizarre], then to [bizarre, a]: declaring the first share again
  // moves it instead of adding it twice.
  for (const QString& partage : {QStringLiteral("//nas/a"), bizarre, QStringLiteral("//nas/a")})
    Service->DeclarerPartage(partage);
  TDisqueOuPartageDynArray attendus = {{{}, bizarre}, {{}, QStringLiteral("//nas/a")}};
  EXPECT_EQ(Service->GetPartageMemorises(), attendus);
  Service->SupprimerDeclarationPartage(bizarre);
  // Removing a share that was never declared changes nothing and raises no error.
  Service->SupprimerDeclarationPartage(QStringLiteral("//nas/absent"));
  attendus = {{{}, QStringLiteral("//nas/a")}};
  // Stored: a new store reads the same.
  Ptr<TPersistanceParametresApplicatif> relu =
      Nouveau<TPersistanceParametresApplicatif>(Dossier.filePath(QStringLiteral("config.xcfg")), nullptr);
  const TNoeudXml section = relu->GetRacine().PremierElementEnfant(QStringLiteral("PARTAGESRESEAUX"));
  ASSERT_TRUE(section);
  EXPECT_EQ(section.Attribut(QStringLiteral("VERSION")), QStringLiteral("1"));
  ASSERT_EQ(section.ElementsEnfants(QStringLiteral("PARTAGE")).size(), 1u);
  EXPECT_EQ(section.ElementsEnfants(QStringLiteral("PARTAGE"))[0].Texte(), QStringLiteral("//nas/a"));

  QString utilisateur, domaine, machine;
  TDisqueOuPartageDynArray disques, partages;
  Service->GetInfosServeur(utilisateur, domaine, machine, disques, partages);
  EXPECT_FALSE(machine.isEmpty());
  // A root fills both fields with its path, while a remembered share leaves the first one empty.
  EXPECT_EQ(disques, (TDisqueOuPartageDynArray{{Racine, Racine}}));
  EXPECT_EQ(partages, attendus);
}

}  // namespace
}  // namespace ks
