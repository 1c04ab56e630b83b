// Putting the displayed base into service: the activation checks in their
// order with their texts, the listening taken from the data server's record,
// the stop refused under exclusive use, the base told whether it is served;
// the refusals' wire form and the retry loop.
#include "programme/ModuleServeurDonneesKS.h"
#include "programme/testing/JournalAdminEssai.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/application/ApplicationCommune.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/UtilitairesProcessus.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "core/testing/InterlocuteurTest.h"
#include "core/text/Xml.h"
#include "database/netbase/ListeNetBases.h"
#include "model/stockage/NetBaseKS.h"
#include "model/stockage/NetFichierParametresKS.h"
#include "model/testing/BaseKSTest.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/Client.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/controleur/ModuleClientControleur.h"
#include "network/securite/ParametreSecuriteClientServeur.h"
#include "network/udp/LimitationDemandeDePresence.h"
#include "network/testing/ClientServeurEssai.h"
#include "programme/AdminServeurPublication.h"
#include "programme/BaseDemarrageServeur.h"
#include "programme/ErreursMiseEnService.h"
#include "programme/InstanciateurBaseServeur.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/testing/MiseEnServiceEssai.h"

namespace ks {
namespace module_serveur_donnees_test {

using TGestionClientControleurMES = essai::TGestionClientControleurMiseEnService;
using TGestionBaseUtilisateursMES = essai::TGestionBaseUtilisateursMiseEnService;

// The exclusive-use state, on or off as the test says.
class TEtatModeExclusifMES : public TObjetInterfacable, public virtual IConsultationEtatModeExclusif {
  KS_CLASSE(TEtatModeExclusifMES, TObjetInterfacable)
  KS_INTERFACES(IConsultationEtatModeExclusif)
 public:
  TEtatModeExclusifMES() : TObjetInterfacable(true) {}
  // Temporary consultation is answered with no whatever the state; the tests vary ExclusifOn
  // alone.
  bool ConsultationTemporaireAutorisee() override { return false; }
  // Reads the field at the time of the call, so a test can switch the exclusive use on and off
  // while the service runs and the next stop sees the new value.
  bool ExclusifOn() override { return Exclusif; }
  bool Exclusif = false;
};

// The base file, open or not as the test says.
class TFichierBaseMES : public TNetFichierParametresKS {
  KS_CLASSE(TFichierBaseMES, TNetFichierParametresKS)
 public:
  using TNetFichierParametresKS::TNetFichierParametresKS;
  // Answers from the flag and not from a real file, so a test can make the open file vanish after
  // the base was loaded.
  bool EstOuvert() override { return Ouvert; }
  // Does nothing on purpose: a file whose flag says closed stays closed after the module's attempt
  // to reopen it, and check 4 then has to refuse.
  void Reouvrir(bool) override {}
  bool Ouvert = true;
};
class TInstanciateurMES : public TInstanciateurBaseServeur {
  KS_CLASSE(TInstanciateurMES, TInstanciateurBaseServeur)
 public:
  using TInstanciateurBaseServeur::TInstanciateurBaseServeur;
  // Hands the new file to its caller and keeps a bare pointer to it, through which a test reaches
  // the Ouvert flag of the base's file. The pointer holds nothing alive and names the file created
  // last.
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase* ANetBase, TGestionnaireInvocateursMultiples*) override {
    Ptr<TFichierBaseMES> fichier = Nouveau<TFichierBaseMES>(ANetBase);
    Fichier = fichier.get();
    return fichier;
  }
  TFichierBaseMES* Fichier = nullptr;
};

// Port "0" lets the system pick a free port, so that stands made one after the other, or test
// programs running side by side, never compete for a fixed one. The loopback address keeps the
// listening on this machine.
TReglagesEcouteTcp ReglagesMES() {
  TReglagesEcouteTcp reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("127.0.0.1");
  return reglages;
}

// The program as far as putting into service goes: the version 13.0.0.1,
// the controller link up, the users base with the data server's record
// (published, listening on a port the system chooses on 127.0.0.1), the
// listening and its module, and the displayed base made (not loaded).
struct TStandMiseEnService {
  // Members are built in the order written and destroyed in reverse, and the stand relies on it:
  // an object comes before the registration that points to it, the listening before the module
  // that borrows its data server object, and the list last, so that it goes before the
  // instantiator it was given.
  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0, 0, 1});
  test::TExtensionEssai<IInformationApplication> InformationRecensee{Information.get()};
  Ptr<TGestionClientControleurMES> Controleur = Nouveau<TGestionClientControleurMES>();
  test::TExtensionEssai<IGestionClientControleur> ControleurRecense{Controleur.get()};
  Ptr<TGestionBaseUtilisateursMES> Utilisateurs = Nouveau<TGestionBaseUtilisateursMES>();
  test::TExtensionEssai<IGestionBaseUtilisateurs> UtilisateursRecenses{Utilisateurs.get()};
  TServeurDonneesTcp Ecoute{ReglagesMES()};
  // In place of the listening's own state while the stand lives.
  Ptr<TEtatModeExclusifMES> ModeExclusif = Nouveau<TEtatModeExclusifMES>();
  test::TExtensionEssai<IConsultationEtatModeExclusif> ModeExclusifRecense{ModeExclusif.get()};
  // Made without a store, so the default security settings are in force. The stand's list of open
  // bases is registered further down, so the module cannot find it yet when it is made here.
  TModuleServeurDonneesKS Module{&Ecoute.ObjetServeur()};
  TGestionnaireInvocateursMultiples Application;
  Ptr<test::TFabriqueParametresKSTest> Fabrique = Nouveau<test::TFabriqueParametresKSTest>();
  Ptr<TInstanciateurMES> Instanciateur = Nouveau<TInstanciateurMES>(&Application, Fabrique.get());
  Ptr<TListeNetBases> Liste = Nouveau<TListeNetBases>(Instanciateur.get(), nullptr);
  test::TExtensionEssai<IListeNetBases> ListeRecensee{Liste.get()};
  // A bare pointer to what the list created at rank 0. A case that takes the base out of the list
  // must not use it afterwards.
  TNetBase* Base = nullptr;
  // Counts the runs of OnArreterDecompte. As that is called in check 6, a count of 0 after a
  // refusal shows that an earlier check stopped the activation.
  int DecomptesArretes = 0;

  TStandMiseEnService() {
    TypeServeurDonnees serveur{};
    serveur.GUID = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    serveur.NomSysteme = QStringLiteral("Lycee");
    serveur.NomPublie = QStringLiteral("Lycée Hugo");
    // The record needs port "0" as well as the listening's own settings: an accepted activation
    // takes the port from the record, and an empty text here would mean the default port and not a
    // free one.
    serveur.ParametresPublication.PortTcpEcoute = QStringLiteral("0");
    serveur.ParametresPublication.AdresseIPEcoute = QStringLiteral("127.0.0.1");
    TXiServeurDonnees& serveurs = *Utilisateurs->Base->ServeursDonnees();
    // CreerArticle gives the record's number while the module keeps its ident, hence the
    // conversion. ModifierServeur goes the other way, from the module's ident back to the number.
    Module.SetIdentServeurDonnees(serveurs.IdentDepuisNumero(serveurs.CreerArticle(serveur)));
    Module.OnArreterDecompte = [this] { ++DecomptesArretes; };
    // The base exists from here on but stays unloaded until Charger, so a test that does not call
    // it meets the refusal of check 2.
    Base = Liste->CreerNetBase(0, nullptr);
  }
  // The stop is forced because a test may leave the exclusive use on or users logged on, and
  // either would refuse an ordinary stop by throwing out of a destructor. It comes before the
  // bases are closed because a change of activation still speaks to the base at rank 0.
  ~TStandMiseEnService() {
    TypeContexteDesactivation contexte;
    Ecoute.ObjetServeur().Desactiver(contexte, true);
    Liste->FermerToutes();
  }
  // The base read from a file of the program's version (or AVersion).
  void Charger(const TypeVersion& AVersion = TypeVersion{13, 0, 0, 1}) {
    Base->SetVersions(AVersion, false);
    Base->ActiverEtat(EtatNetBaseChargee);
  }
  // Reads the record into a local copy, lets the caller change that copy, then writes it back
  // under the same number. It finds the record by the module's current ident, so it must not be
  // called once a test has set that ident to 0.
  void ModifierServeur(const std::function<void(TypeServeurDonnees&)>& AModifier) {
    TXiServeurDonnees& serveurs = *Utilisateurs->Base->ServeursDonnees();
    const uint32_t numero = serveurs.NumeroDepuisIdent(Module.IdentServeurDonnees());
    TypeServeurDonnees serveur = serveurs.Lire(numero);
    AModifier(serveur);
    serveurs.ModifierArticle(numero, serveur);
  }
  // An activation that is not forced; the refusal's title and message, or "".
  QString Activer(QString* ATitre = nullptr) {
    TypeContexteActivation contexte;
    try {
      // Goes through the object's own activation and not the module's handler, so the test also
      // covers the subscription of the checks and the fact that a refusal keeps the object from
      // listening.
      Ecoute.ObjetServeur().Activer(contexte, false);
    } catch (const EErreurMiseEnServiceServeurDonneesSansNomPublie& e) {
      // Handlers are tried in the order written, so this one stands first to pick out the class
      // whose title is wanted. For another refusal ATitre keeps the value the caller gave it.
      if (ATitre) *ATitre = e.Titre();
      return e.Message();
    } catch (const EErreurNonRecuperableActivationServeur& e) {
      // Takes the refusals that cannot be waived. An exception of another family, such as the
      // recoverable one about the base's location, is not turned into text and goes on to the
      // test.
      return e.Message();
    }
    return {};
  }
};

// A case spoils one thing, and the message tells which check answered. In the first case the base
// is not loaded either, yet the text is the controller's, which proves that the link is looked at
// before the base.
TEST(ModuleServeurDonneesKS, LesControlesDeLaMiseEnServiceDansLeurOrdre) {
  struct Cas {
    const char* nom;
    std::function<void(TStandMiseEnService&)> preparer;
    QString message;
  };
  // These texts are shared by several cases; sansNom also serves below to recognise the cases
  // whose title has to be looked at.
  const QString nonChargee = QStringLiteral("Vous devez charger une base avant d'activer le planning.");
  const QString nonSauvee = QStringLiteral("Vous devez enregistrer la base avant de la mettre en service.");
  const QString sansNom = QStringLiteral("Vous devez d'abord renseigner le nom de publication de la base associée.");
  const std::vector<Cas> cas = {
      {"contrôleur injoignable, même sans base",
       [](TStandMiseEnService& s) { s.Controleur->Client->Connecte = false; },
       QStringLiteral("Vous ne pouvez activer le Serveur lorsqu'il n'est pas connecté au Contrôleur.")},
      {"aucune base", [](TStandMiseEnService& s) { s.Liste->SupprimerNetBase(0); }, nonChargee},
      {"base non chargée", [](TStandMiseEnService&) {}, nonChargee},
      {"base modifiée non enregistrée",
       [](TStandMiseEnService& s) {
         s.Charger();
         // The base was just loaded with the program's version, so checks 1 and 2 pass and the
         // mark on its work session is the one reason left for the refusal.
         s.Base->Session()->Marquer();
       },
       nonSauvee},
      {"base convertie d'une version antérieure, pas encore enregistrée",
       [](TStandMiseEnService& s) { s.Charger(TypeVersion{12, 0, 0, 9}); }, nonSauvee},
      {"fichier devenu inaccessible",
       [](TStandMiseEnService& s) {
         s.Charger();
         // Done after the loading so that the base itself counts as loaded, saved and up to date;
         // what fails is the access to its file, not the checks before it.
         s.Instanciateur->Fichier->Ouvert = false;
       },
       QStringLiteral("Impossible d'accéder au fichier de la base ouverte")},
      {"enregistrement sans nom publié",
       [](TStandMiseEnService& s) {
         s.Charger();
         s.ModifierServeur([](TypeServeurDonnees& d) { d.NomPublie.clear(); });
       },
       sansNom},
      {"pas d'enregistrement du serveur",
       [](TStandMiseEnService& s) {
         s.Charger();
         // An ident of 0 names no record, so reading the current server fails. The expected text
         // is the same as for a record whose published name is empty.
         s.Module.SetIdentServeurDonnees(0);
       },
       sansNom},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // A new stand for each case, so that a link cut or a base removed by one case cannot influence
    // the next.
    TStandMiseEnService s;
    c.preparer(s);
    QString titre;
    EXPECT_EQ(s.Activer(&titre), c.message);
    if (c.message == sansNom) {
      EXPECT_EQ(titre, QStringLiteral("Mise en service impossible !"));
    }
    // Nothing listens, the countdown runs on.
    EXPECT_FALSE(s.Ecoute.ObjetServeur().TcpActif());
    // The listening was set up with port "0", so a socket that had been opened would report the
    // port chosen by the system, which is not 0.
    EXPECT_EQ(s.Ecoute.Port(), 0);
    EXPECT_EQ(s.DecomptesArretes, 0);
  }
}

// The checks of the base's file and its companions, between the file's and
// the record's; the location's check only when the context asks for it, and
// waived only by the retry loop's context.
TEST(ModuleServeurDonneesKS, LesFichiersDeLaBaseEtSonEmplacement) {
  // A real folder is needed because the companion check looks at what stands on the disk next to
  // the base. It is declared before the stands, so it outlives them and is deleted last.
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  struct Cas {
    const char* nom;
    const char* fichier;
    bool compagnonFichier;
    QString message;
  };
  // Both ways of opening something other than a base, the ".sauv" copy and the ".KKAL" archive,
  // must give the same refusal; the first case spells the text out, the second takes it from the
  // exception. The last case is the counterpart that must be accepted.
  for (const Cas& c :
       {Cas{"copie de sauvegarde", "Lycee03.sauv", false,
            QStringLiteral("La base ouverte a été lue depuis une sauvegarde ou une archive : enregistrez-la comme base "
                           "avant de la mettre en service.")},
        Cas{"base d'une archive", "Lycee.KKAL", false, EErreurMiseEnServiceArchiveOuverte().Message()},
        Cas{"un fichier à la place du dossier associé", "Lycee.kal", true,
            QStringLiteral("Les fichiers associés à la base ouverte sont invalides.")},
        Cas{"base enregistrée comme base", "Lycee.kal", false, QString()}}) {
    SCOPED_TRACE(c.nom);
    TStandMiseEnService s;
    s.Charger();
    const QString nom = dossier.filePath(QString::fromUtf8(c.fichier));
    ASSERT_TRUE(s.Base->SetNomFichier(nom, true));
    // The cases share one folder, and "Lycee" is the companion's name for "Lycee.kal". Without
    // this removal the plain file made by the third case would still be there and the fourth would
    // be refused too. Nothing to remove is not an error here.
    QFile::remove(dossier.filePath(QStringLiteral("Lycee")));
    if (c.compagnonFichier) {
      QFile compagnon(dossier.filePath(QStringLiteral("Lycee")));
      // Opening for writing is enough to create an empty plain file, which then occupies the place
      // of the companion folder. The file is closed at the end of this block, before the
      // activation.
      ASSERT_TRUE(compagnon.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(s.Activer(), c.message);
    // Ties the two results together: the object listens exactly when no refusal is expected, so a
    // refusal that still left it listening would fail the case.
    EXPECT_EQ(s.Ecoute.ObjetServeur().TcpActif(), c.message.isEmpty());
  }

  // A base on an NFS share: refused only when the context asks for the
  // location's check, with the base's name and the network flag.
  TStandMiseEnService s;
  s.Charger();
  const QString nom = dossier.filePath(QStringLiteral("Lycee.kal"));
  ASSERT_TRUE(s.Base->SetNomFichier(nom, true));
  // The path is resolved first because the temporary folder may be reached through a symbolic
  // link, while the mount table has to name the place where the base's file really lies.
  const QString racine = QDir(dossier.path()).canonicalPath();
  // Three network file systems, one of them mounted through FUSE, and "ext4" as the local
  // counterpart that must not be refused.
  for (const char* type : {"nfs", "cifs", "fuse.sshfs", "ext4"}) {
    SCOPED_TRACE(type);
    // The closure refers to the loop's variable, so it must be set again at each turn and replaced
    // before the module is asked once more after the loop.
    s.Module.OnLireMontages = [&] {
      // Both mount points contain the base's file. The expected results hold only if the nearer
      // one decides: with "nfs" on the folder and "ext4" on "/", the base counts as being on a
      // network disk.
      return std::vector<TypePointMontage>{{QStringLiteral("/"), QStringLiteral("ext4")},
                                           {racine, QString::fromUtf8(type)}};
    };
    const bool reseau = QByteArray(type) != "ext4";
    TypeContexteActivation contexte;
    // The second argument is the request for the location's check; the default context used by
    // Activer is not enough to show this refusal.
    contexte.Init({}, true, false);
    try {
      s.Ecoute.ObjetServeur().Activer(contexte, false);
      // Reached when the activation went through, which is right for "ext4" alone. With the
      // opposite expectation in the handler below, a missing refusal and an unwanted one both
      // fail.
      EXPECT_FALSE(reseau);
    } catch (const EErreurMiseEnServiceEmplacementBaseInaproprie& e) {
      EXPECT_TRUE(reseau);
      EXPECT_TRUE(e.Recuperable());
      // The exception carries the file's name without its folder, and the message shown to the
      // user is built from that name.
      EXPECT_EQ(e.NomBase(), QStringLiteral("Lycee.kal"));
      EXPECT_TRUE(e.DisqueReseau());
      EXPECT_EQ(e.Message(), QStringLiteral("La base Lycee.kal est sur un disque réseau : un serveur en service doit "
                                            "servir une base d'un disque local."));
      EXPECT_FALSE(s.Ecoute.ObjetServeur().TcpActif());
    }
    // Without the check asked (the start-up's own activation), served.
    TypeContexteDesactivation arret;
    // After "ext4" the object is already listening, and the next activation has to start from a
    // stopped one. After a refusal nothing listens and this forced stop changes nothing.
    s.Ecoute.ObjetServeur().Desactiver(arret, true);
    contexte.Init({}, false, false);
    s.Ecoute.ObjetServeur().Activer(contexte, false);
    EXPECT_TRUE(s.Ecoute.ObjetServeur().TcpActif());
    // Leaves the object stopped for the next file system of the loop, whose first activation must
    // really run the checks.
    s.Ecoute.ObjetServeur().Desactiver(arret, true);
  }
  // Through the retry loop: the refusal switches the check off in the
  // loop's context, and the second try serves.
  s.Module.OnLireMontages = [&] {
    // Here the share's type is "nfs4", which has to be recognised as a network file system just as
    // "nfs" is.
    return std::vector<TypePointMontage>{{QStringLiteral("/"), QStringLiteral("ext4")}, {racine, QStringLiteral("nfs4")}};
  };
  int essais = 0;
  TypeContexteActivation contexte;
  contexte.Init({}, true, true);
  // First try: the check is asked for, the module refuses, and the refusal clears
  // VerifierEmplacementBase in this same context. Second try: the check is skipped and the object
  // listens. That makes two tries, and the flag stays off for the caller to see.
  EXPECT_TRUE(ActiverAvecReprise(contexte, [&](TypeContexteActivation& c) {
    ++essais;
    s.Ecoute.ObjetServeur().Activer(c, false);
  }));
  EXPECT_EQ(essais, 2);
  EXPECT_FALSE(contexte.VerifierEmplacementBase);
  EXPECT_TRUE(s.Ecoute.ObjetServeur().TcpActif());
}

// Accepted: the countdown stopped, the record's port and address listened
// on, the base told it is served, and told again when the service stops.
TEST(ModuleServeurDonneesKS, MiseEnServiceAccepteeEtArret) {
  TStandMiseEnService s;
  s.Charger();
  EXPECT_EQ(s.Activer(), QString());
  EXPECT_EQ(s.DecomptesArretes, 1);
  EXPECT_TRUE(s.Ecoute.ObjetServeur().TcpActif());
  // The record says "0", so a port other than 0 is the one the system assigned, the proof that a
  // socket is really bound.
  EXPECT_NE(s.Ecoute.Port(), 0);
  EXPECT_EQ(s.Ecoute.ObjetServeur().GetAdresseLocale(), QStringLiteral("127.0.0.1"));
  IControleBase* controle = s.Base;
  EXPECT_TRUE(controle->GetServeurActif());

  // A stop while a connection holds the exclusive use is refused; the
  // program's own stop (forced) is not.
  s.ModeExclusif->Exclusif = true;
  TypeContexteDesactivation contexte;
  // The refusal comes as an exception raised before the stop takes effect, so the object still
  // listens and the base is still told that it is served. The same context then succeeds once the
  // exclusive use is released.
  EXPECT_THROW(s.Ecoute.ObjetServeur().Desactiver(contexte, false), EErreurArretMiseEnServiceClientEnModeExclusif);
  EXPECT_TRUE(s.Ecoute.ObjetServeur().TcpActif());
  EXPECT_TRUE(controle->GetServeurActif());
  s.ModeExclusif->Exclusif = false;
  s.Ecoute.ObjetServeur().Desactiver(contexte, false);
  EXPECT_FALSE(s.Ecoute.ObjetServeur().TcpActif());
  EXPECT_FALSE(controle->GetServeurActif());
}

// The security settings the module makes: registered for the screens and
// the console, applied to the listening's black-list and limiter, and the
// black-list's check before an activation that is not forced.
TEST(ModuleServeurDonneesKS, ParametresDeSecuriteEtControleAvantActivation) {
  TStandMiseEnService s;
  s.Charger();
  Ptr<IAdminParametresSecuriteClientServeur> admin;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(admin));
  // The cast gives the address of the interface part inside the settings object, the one the
  // registration hands out. The two must be the same object, or the screens would change settings
  // that the listening does not use.
  EXPECT_EQ(admin.get(), static_cast<IAdminParametresSecuriteClientServeur*>(&s.Module.ParametresSecurite()));
  TClassBlackListageClientServeur& liste = *s.Ecoute.ObjetServeur().BlackList();
  // Delays are counted in days, so a minute is 1/1440, about 0.00069. The default delay of 31
  // minutes is therefore about 0.0215, and the tolerance of 1e-9 is far below a second.
  constexpr double minute = 1.0 / (24 * 60);
  EXPECT_NEAR(liste.DelaiOubli(), 31 * minute, 1e-9);

  // Level 4 by authorisation and no range: nothing listens.
  admin->SetTousParametres(QStringLiteral("version 1.0;NiveauSecurite:4;BOOLEAN:GererParInterdiction:0;"));
  EXPECT_NEAR(liste.DelaiOubli(), 11 * minute, 1e-9);
  EXPECT_EQ(s.Ecoute.ObjetServeur().LimitationDemandeDePresence()->NombreSignalerPresenceParSecondeMaximum(), 50u);
  TypeContexteActivation contexte;
  try {
    s.Ecoute.ObjetServeur().Activer(contexte, false);
    // Reached if nothing was thrown. The try block is written out, in place of EXPECT_THROW,
    // because the message has to be read as well.
    ADD_FAILURE() << "activation admise";
  } catch (const EErreurMiseEnServiceParametresSecuriteIncorrects& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Aucune adresse n'est autorisée. Vérifier les paramètres de sécurité."));
  }
  EXPECT_FALSE(s.Ecoute.ObjetServeur().TcpActif());
  // The black-list's refusal arrives before the listening is taken from the record, so a start-up
  // countdown would still be running.
  EXPECT_EQ(s.DecomptesArretes, 0);
  // A controlled range lets its addresses in: the service starts.
  admin->SetTousParametres(QStringLiteral(
      "version 1.0;NiveauSecurite:4;BOOLEAN:GererParInterdiction:0;"
      "IP:127.0.0.1:127.0.0.1:ParametreSecuriteClientServeur_AdresseControlee:ParametreSecuriteClientServeur_Erreur;"));
  EXPECT_EQ(s.Activer(), QString());
  EXPECT_TRUE(s.Ecoute.ObjetServeur().TcpActif());
}

// The stored settings rule from the module's making; a stored text that
// does not read leaves the defaults in force.
TEST(ModuleServeurDonneesKS, ParametresDeSecuriteStockes) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("config.xcfg"));
  constexpr double minute = 1.0 / (24 * 60);
  const struct {
    const char* Texte;
    double Oubli;  // minutes
    // Needed beside the delay to tell the cases apart: level 2 and the defaults both forget after
    // 31 minutes, but level 2 allows 200 presence requests a second and the defaults 100. The
    // unreadable level "deux" must therefore give 100.
    uint32_t Presences;
  } cas[] = {
      {"version 1.0;NiveauSecurite:4;", 11, 50},
      {"version 1.0;NiveauSecurite:2;", 31, 200},
      {"version 1.0;NiveauSecurite:deux;", 31, 100},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Texte);
    {
      // The store that writes lives in its own block and is gone before the next one opens the
      // same file, so the module can know the settings only from what was saved on the disk.
      Ptr<TPersistanceParametresApplicatif> magasin = Nouveau<TPersistanceParametresApplicatif>(chemin, nullptr);
      TNoeudXml section;
      magasin->AjouterSection(QStringLiteral("PARAMETRESSECURITECLIENTSERVEUR"), 0, section, false);
      // The three cases write to the same file. The text left by the previous case is taken out
      // first, so that the section holds one TOUSPARAMETRES element and not a growing list.
      for (TNoeudXml enfant : section.ElementsEnfants()) enfant.Supprimer();
      section.AjouterElement(QStringLiteral("TOUSPARAMETRES")).SetTexte(QString::fromUtf8(c.Texte));
      magasin->Sauvegarder();
    }
    Ptr<TPersistanceParametresApplicatif> magasin = Nouveau<TPersistanceParametresApplicatif>(chemin, nullptr);
    TServeurDonneesTcp ecoute{ReglagesMES()};
    // Making the module is enough for the stored text to be read and applied; nothing is activated
    // in this test, so it needs no base, controller or users base. Declared last, the module goes
    // before the listening and the store it was given.
    TModuleServeurDonneesKS module{&ecoute.ObjetServeur(), magasin.get()};
    EXPECT_NEAR(ecoute.ObjetServeur().BlackList()->DelaiOubli(), c.Oubli * minute, 1e-9);
    EXPECT_EQ(ecoute.ObjetServeur().LimitationDemandeDePresence()->NombreSignalerPresenceParSecondeMaximum(),
              c.Presences);
  }
}

// The listening taken from the record: an empty port is 49500, an address
// that is not this machine's listens on every address.
TEST(ModuleServeurDonneesKS, PortParDefautEtAdresseEtrangere) {
  TStandMiseEnService s;
  s.Charger();
  s.ModifierServeur([](TypeServeurDonnees& d) {
    d.ParametresPublication.PortTcpEcoute.clear();
    // This address belongs to a block reserved for documentation, so no machine running the test
    // should own it.
    d.ParametresPublication.AdresseIPEcoute = QStringLiteral("203.0.113.9");
  });
  TypeContexteActivation contexte;
  // The handler is called directly and not through Activer: the object receives its port and
  // address, but no socket is opened, so the test does not depend on port 49500 being free.
  s.Module.ControlerActivation(contexte);
  EXPECT_EQ(s.Ecoute.ObjetServeur().GetPortLocalTcp(), QStringLiteral("49500"));
  // An empty local address means listening on every address. The foreign one is dropped, not
  // refused, so the service could still start.
  EXPECT_EQ(s.Ecoute.ObjetServeur().GetAdresseLocale(), QString());
}

// A stop that verifies the clients, with the counts the controller sent.
TEST(ModuleServeurDonneesKS, LArretAvecDesUtilisateursConnectes) {
  // Ranks: 0 server, 1 web publishing, 2 web service, 3 relay, 4 modification,
  // 5 consultation, 6 restricted modification, 7 administrator, 8 guest, 9 supervisor.
  struct Cas {
    const char* nom;
    TypeNbUtilisateursLogues nombres;
    bool verifier;
    QString message;  // empty: the stop goes through
  };
  // Starts with a line break of its own. As the lines before it end with one too, the question is
  // set apart from them by an empty line.
  const QString fin = QStringLiteral("\r\nConfirmez-vous l'arrêt de la mise en service ?");
  // Ranks 4, 5, 7 and 9 are added up as users: {.., 3, 0, 1} at ranks 7 to 9 gives 3 + 1 = 4 in
  // one sentence. Ranks 1 and 2 add a line of their own, and ranks 0, 3, 6 and 8 count for
  // nothing, so the first case stops in spite of its ten connections.
  const std::vector<Cas> cas = {
      {"serveur, relais, modification restreinte et invité", {2, 0, 0, 1, 0, 0, 3, 0, 4, 0}, true, {}},
      {"un utilisateur et le service web", {0, 0, 1, 0, 1, 0, 0, 0, 0, 0}, true,
       QStringLiteral("Un utilisateur est connecté au planning\r\nLe planning est publié par le service web\r\n") +
           fin},
      {"trois administrateurs et le superviseur", {0, 0, 0, 0, 0, 0, 0, 3, 0, 1}, true,
       QStringLiteral("4 utilisateurs sont connectés au planning\r\n") + fin},
      {"publié par Internet seulement", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, true,
       QStringLiteral("Le planning est publié par Kalostrennium.net\r\n") + fin},
      {"sans vérifier les clients", {0, 1, 1, 0, 5, 5, 0, 1, 0, 1}, false, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TStandMiseEnService s;
    // It is never called by name: it acts through the object's events, on the stops asked for
    // below. Made after the stand, it goes before it, so the forced stop in the stand's destructor
    // no longer meets it.
    TControleurClientsConnectesAvantDesactivationKSServeur controle(
        &s.Ecoute.ObjetServeur(), [&s](TypeServeurDonnees& d) { return s.Module.LireServeurDonnees(d); });
    s.ModifierServeur([&](TypeServeurDonnees& d) {
      // Writes the counts into the record itself, which is where the check reads them through
      // LireServeurDonnees; no client is really connected.
      for (std::size_t i = 0; i < c.nombres.size(); ++i) d.NbUtilisateursLogues[i] = c.nombres[i];
    });
    s.Charger();
    ASSERT_EQ(s.Activer(), QString());
    TypeContexteDesactivation contexte;
    // The last argument is VerifierClients. In the last case it is false, and the stop passes
    // although the record has users and publications in plenty.
    contexte.Init({}, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, c.verifier);
    try {
      s.Ecoute.ObjetServeur().Desactiver(contexte, false);
      // A stop that goes through is right only where no message is expected. A refusal that fails
      // to come is caught here, and one that should not come is caught by the comparison of
      // messages in the handler.
      EXPECT_TRUE(c.message.isEmpty());
      EXPECT_FALSE(s.Ecoute.ObjetServeur().TcpActif());
    } catch (const EErreurArretMiseEnServiceClientsConnectesServeurKS& e) {
      EXPECT_EQ(e.Message(), c.message);
      EXPECT_EQ(e.Titre(), QStringLiteral("Arrêt du planning Lycee"));
      EXPECT_TRUE(e.Recuperable());
      EXPECT_TRUE(s.Ecoute.ObjetServeur().TcpActif());
    }
  }
}

// The administrator's answer: No (or nobody to ask) leaves the server in
// service; Yes stops it without asking again.
TEST(ModuleServeurDonneesKS, LaQuestionDeLArret) {
  for (const bool oui : {false, true}) {
    SCOPED_TRACE(oui ? "oui" : "non");
    TStandMiseEnService s;
    TControleurClientsConnectesAvantDesactivationKSServeur controle(
        &s.Ecoute.ObjetServeur(), [&s](TypeServeurDonnees& d) { return s.Module.LireServeurDonnees(d); });
    // One modification user is enough for the stop to be refused, and so for the question to be
    // asked.
    s.ModifierServeur([](TypeServeurDonnees& d) { d.NbUtilisateursLogues[4] = 1; });
    s.Charger();
    ASSERT_EQ(s.Activer(), QString());
    int questions = 0;
    // The replacement box answers at once in place of a window and counts its calls. It refers to
    // variables of this turn, so the previous one has to be put back before the turn ends.
    TBoiteMessage precedente = DefinirBoiteMessage(
        [&](const QString& ATitre, const QString&, uint32_t AStyle, const TypeNomsBoutons&) {
          ++questions;
          EXPECT_EQ(ATitre, QStringLiteral("Arrêt du planning Lycee"));
          // Masking first lets the style carry other bits, an icon for example; what matters is
          // that the yes/no buttons are asked for.
          EXPECT_EQ(AStyle & cBoiteOuiNon, cBoiteOuiNon);
          return oui ? cReponseOui : cReponseNon;
        });
    TypeContexteDesactivation contexte;
    contexte.Init({}, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, true);
    // With No, the loop ends after the first refusal, returns false and the server goes on. With
    // Yes, it tries again with the clients' check waived and returns true. The question is asked
    // once either way, since the second try is not refused.
    EXPECT_EQ(DesactiverAvecReprise(contexte, [&](TypeContexteDesactivation& c) {
                s.Ecoute.ObjetServeur().Desactiver(c, false);
              }),
              oui);
    DefinirBoiteMessage(precedente);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(s.Ecoute.ObjetServeur().TcpActif(), !oui);
  }
}

// The refusals cross a connection with their class, title and flag.
TEST(ErreursMiseEnService, LesRefusReviennentAvecLeurClasseTitreEtReprise) {
  DeclarerErreursMiseEnService();
  test::Banc<TBinaryFormatter> banc;
  EErreurMiseEnServiceServeurDonneesSansNomPublie sansNom;
  EErreurRecuperableDesactivationServeur recuperable(QStringLiteral("Des clients sont connectés"),
                                                     QStringLiteral("Arrêt du planning"));
  banc.formateur->EcrireInstance(&sansNom, TFSTout::Class());
  banc.formateur->EcrireInstance(&recuperable, TFSTout::Class());
  // The ten counts differ from one another, so a rank lost, shifted or swapped on the way would
  // show when the arrays are compared.
  EErreurArretMiseEnServiceClientsConnectesServeurKS connectes(QStringLiteral("Lycee"),
                                                               {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  banc.formateur->EcrireInstance(&connectes, TFSTout::Class());
  // Turns the bench from writing to reading. The instances come back in the order they were
  // written, so the reads below must follow that order.
  banc.Relire();
  std::unique_ptr<EExceptionSerialisable> lue(
      dynamic_cast<EExceptionSerialisable*>(banc.formateur->LireInstance(TFSTout::Class())));
  ASSERT_TRUE(lue);
  // The object is read back through its general base class, yet raising it must throw its own
  // class, or handlers on the receiving side that catch by class would miss it. It is still usable
  // afterwards.
  EXPECT_THROW(lue->Declencher(), EErreurMiseEnServiceServeurDonneesSansNomPublie);
  auto* lu = dynamic_cast<EErreurActivationDesactivationServeur*>(lue.get());
  ASSERT_TRUE(lu);
  EXPECT_EQ(lu->Titre(), QStringLiteral("Mise en service impossible !"));
  EXPECT_EQ(lu->Message(), sansNom.Message());
  EXPECT_FALSE(lu->Recuperable());
  // The reset destroys the refusal read before, so lu, which pointed into it, has to be taken
  // again from the new one before it is used.
  lue.reset(dynamic_cast<EExceptionSerialisable*>(banc.formateur->LireInstance(TFSTout::Class())));
  lu = dynamic_cast<EErreurActivationDesactivationServeur*>(lue.get());
  ASSERT_TRUE(lu);
  EXPECT_EQ(lu->Titre(), QStringLiteral("Arrêt du planning"));
  EXPECT_TRUE(lu->Recuperable());
  lue.reset(dynamic_cast<EExceptionSerialisable*>(banc.formateur->LireInstance(TFSTout::Class())));
  auto* clients = dynamic_cast<EErreurArretMiseEnServiceClientsConnectesServeurKS*>(lue.get());
  ASSERT_TRUE(clients);
  EXPECT_EQ(clients->NomServeurDonnees(), QStringLiteral("Lycee"));
  EXPECT_EQ(clients->NbUtilisateursLogues(), connectes.NbUtilisateursLogues());
  EXPECT_EQ(clients->Message(), connectes.Message());
  EXPECT_EQ(clients->Titre(), QStringLiteral("Arrêt du planning Lycee"));
  EXPECT_TRUE(clients->Recuperable());
}

// Every refusal of the family, written and read back: its class, message,
// title, flag and added fields.
TEST(ErreursMiseEnService, ChaqueRefusTraverseUneConnexionIntact) {
  DeclarerErreursMiseEnService();
  std::vector<std::unique_ptr<EErreurActivationDesactivationServeur>> refus;
  refus.emplace_back(new EErreurMiseEnServiceServeurDeconnecteDuControleur());
  refus.emplace_back(new EErreurMiseEnServiceBaseNonChargee());
  refus.emplace_back(new EErreurMiseEnServiceBaseNonSauvee());
  refus.emplace_back(new EErreurMiseEnServiceFichierInaccessible());
  refus.emplace_back(new EErreurMiseEnServiceServeurDonneesSansNomPublie());
  refus.emplace_back(new EErreurMiseEnServiceServiceNTPresent());
  // The accented name checks that text outside ASCII survives the crossing; it is compared again
  // after the reading.
  refus.emplace_back(new EErreurMiseEnServiceEmplacementBaseInaproprie(QStringLiteral("Lycée.kal"), true));
  refus.emplace_back(new EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage(QStringLiteral("dossiers")));
  refus.emplace_back(new EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule());
  refus.emplace_back(new EErreurMiseEnServiceEmplacementArchivageEnLectureSeule());
  refus.emplace_back(new EErreurMiseEnServiceFichiersBaseInvalides());
  refus.emplace_back(new EErreurMiseEnServiceFormatFichierInconnu());
  refus.emplace_back(new EErreurMiseEnServiceArchiveOuverte());
  refus.emplace_back(new EErreurMiseEnServiceMdPAdminNonValide());
  refus.emplace_back(new EErreurMiseEnServiceParametresSecuriteIncorrects(QStringLiteral("aucune adresse")));
  refus.emplace_back(new EErreurArretMiseEnServiceClientEnModeExclusif());
  refus.emplace_back(new EErreurArretMiseEnServiceClientsConnectesServeurKS(QStringLiteral("Lycee"),
                                                                            {0, 1, 0, 0, 2, 0, 0, 0, 0, 0}));
  test::Banc<TBinaryFormatter> banc;
  // The whole family goes into one stream. A class that wrote more or fewer fields than it reads
  // would also upset the refusals that follow it.
  for (const auto& r : refus) banc.formateur->EcrireInstance(r.get(), TFSTout::Class());
  banc.Relire();
  for (const auto& r : refus) {
    SCOPED_TRACE(r->ClassType().ClassName().toStdString());
    std::unique_ptr<EExceptionSerialisable> lue(
        dynamic_cast<EExceptionSerialisable*>(banc.formateur->LireInstance(TFSTout::Class())));
    auto* lu = dynamic_cast<EErreurActivationDesactivationServeur*>(lue.get());
    ASSERT_TRUE(lu);
    // Compares the class descriptors themselves: a refusal read back as one of its base classes
    // would pass the cast above but fail here.
    EXPECT_EQ(&lu->ClassType(), &r->ClassType());
    // Without this, a class whose message was empty on both sides would pass the comparison below.
    EXPECT_FALSE(lu->Message().isEmpty());
    EXPECT_EQ(lu->Message(), r->Message());
    EXPECT_EQ(lu->Titre(), r->Titre());
    EXPECT_EQ(lu->Recuperable(), r->Recuperable());
    if (auto* e = dynamic_cast<EErreurMiseEnServiceEmplacementBaseInaproprie*>(lu)) {
      EXPECT_EQ(e->NomBase(), QStringLiteral("Lycée.kal"));
      EXPECT_TRUE(e->DisqueReseau());
      EXPECT_EQ(e->Titre(), QStringLiteral("Emplacement de la base"));
      EXPECT_TRUE(e->Recuperable());
    }
    // Looks at rank 4, written as 2 above, to show that the counts travel with the refusal and not
    // just the text made from them.
    if (auto* e = dynamic_cast<EErreurArretMiseEnServiceClientsConnectes*>(lu))
      EXPECT_EQ(e->NbUtilisateursLogues()[4], 2);
  }
  EXPECT_EQ(EErreurMiseEnServiceServiceNTPresent().Message(),
            QStringLiteral("Un service NT est déclaré pour ce Serveur. Démarrer le Service NT !"));
  EXPECT_EQ(EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule().Message(),
            QStringLiteral("Le répertoire de destination de la sauvegarde automatique n'est pas accessible"));
  EXPECT_EQ(EErreurMiseEnServiceEmplacementArchivageEnLectureSeule().Message(),
            QStringLiteral("Le répertoire de destination de l'archivage n'est pas accessible"));
}

// A refusal the user waives switches its check off and the activation runs
// again; a refusal that cannot be waived ends the loop; another exception goes on.
class EEmplacementInapproprieMES : public EErreurRecuperableActivationServeur {
  KS_CLASSE(EEmplacementInapproprieMES, EErreurRecuperableActivationServeur)
 public:
  using EErreurRecuperableActivationServeur::EErreurRecuperableActivationServeur;
  // Plays the user who accepts to go on: it clears the flag that caused the refusal in the loop's
  // own context and returns true, which asks for another try. Returning true without clearing the
  // flag would bring the same refusal back at the next try.
  bool GererErreur(TypeContexteActivation& AContexte) override {
    AContexte.VerifierEmplacementBase = false;
    return true;
  }
};

TEST(ErreursMiseEnService, LaBoucleDeReprise) {
  int essais = 0;
  TypeContexteActivation contexte;
  contexte.Init({}, true, true);
  EXPECT_TRUE(ActiverAvecReprise(contexte, [&](TypeContexteActivation& c) {
    ++essais;
    // Throws as long as the check is asked for: the first try fails, GererErreur clears the flag,
    // and the second try gets through, hence two tries.
    if (c.VerifierEmplacementBase) throw EEmplacementInapproprieMES(QStringLiteral("lecteur réseau"));
  }));
  EXPECT_EQ(essais, 2);
  EXPECT_FALSE(contexte.VerifierEmplacementBase);
  // Waiving one check must leave the others asked for; this flag was set by the same Init and is
  // still on.
  EXPECT_TRUE(contexte.VerifierArchiveSauvegarde);

  essais = 0;
  // This refusal offers nothing to waive, so the loop gives up after one try and reports it by
  // returning false, not by letting the exception out.
  EXPECT_FALSE(ActiverAvecReprise(contexte, [&](TypeContexteActivation&) {
    ++essais;
    throw EErreurMiseEnServiceBaseNonChargee();
  }));
  EXPECT_EQ(essais, 1);
  // The loop handles the refusals of the service and nothing else; an exception outside that
  // family must reach the caller and not be mistaken for a refusal.
  EXPECT_THROW(ActiverAvecReprise(contexte, [](TypeContexteActivation&) { throw Exception(QStringLiteral("autre")); }),
               Exception);
  TypeContexteDesactivation arret;
  EXPECT_FALSE(DesactiverAvecReprise(arret, [](TypeContexteDesactivation&) {
    throw EErreurArretMiseEnServiceClientEnModeExclusif();
  }));
}

// --- The publication administration over the same stand.

// The administration journal, its entries as "category kind text".
using TJournalAdminMES = essai::TJournalAdminEssai;
class TStockageConnexionMES : public TObjetInterfacable, public virtual IStockageParametresConnexionServeur {
  KS_CLASSE(TStockageConnexionMES, TObjetInterfacable)
  KS_INTERFACES(IStockageParametresConnexionServeur)
 public:
  TStockageConnexionMES() : TObjetInterfacable(true) {}
  // Adds an entry at each save, so the length of the list is the number of saves and its content
  // the port in force at each of them.
  void EnregistrerParametres(TQsServeur* AServeur) override { Ports << AServeur->GetPortLocalTcp(); }
  QStringList Ports;
};
// A stop refused because users are logged on (what the check of the
// clients raises).
struct TRefusClientsConnectesMES {
  void Refuser(TypeContexteDesactivation&) { throw EErreurArretMiseEnServiceClientsConnectes(QStringLiteral("2 utilisateurs")); }
};

struct TStandPublication : TStandMiseEnService {
  Ptr<TJournalAdminMES> Journal = Nouveau<TJournalAdminMES>();
  Ptr<TAdminServeurPublicationKS> Admin;
  bool ServiceInstalle = false;
  TStandPublication() { Creer(); }
  void Creer(IStockageParametresConnexionServeur* AStockage = nullptr,
             IGestionBaseDemarrageServeur* ADemarrage = nullptr) {
    // Releases the current administration before the next one is made. With the assignment below
    // alone, the new one would be built while the old one was still there on the same data server
    // object, because the old one is let go last.
    Admin = nullptr;
    Admin = Nouveau<TAdminServeurPublicationKS>(Information.get(), &Ecoute.ObjetServeur(), AStockage, Journal.get(),
                                                ADemarrage, [this] { return ServiceInstalle; });
  }
  // The users base's supervisor, with a password or without.
  void Superviseur(bool AAvecMotDePasse) {
    TXiUtilisateur& utilisateurs = *Utilisateurs->Base->Utilisateurs();
    TypeUtilisateur spr{};
    spr.GenreUtilisateur = GenreUtilisateurSuperUtilisateur;
    spr.LoginUtilisateur.SetValeurEnClair(QStringLiteral("SPR"));
    // Without this line the supervisor exists but has no password, the second of the two
    // situations that the administration must refuse.
    if (AAvecMotDePasse) spr.MotDePasse.SetValeurEnClair(QStringLiteral("secret"));
    // Creating the user is not enough: the table has to be told which of its records is the
    // supervisor.
    utilisateurs.NumeroSuperviseur = utilisateurs.CreerArticle(spr);
  }
  QString MettreEnService() {
    TypeContexteActivation contexte;
    try {
      Admin->MettreEnService(contexte);
    } catch (const Exception& e) {
      // Catches the general class, because the refusals here come from the administration as well
      // as from the module's checks. An empty text means that the service started.
      return e.Message();
    }
    return {};
  }
  QString Arreter() {
    TypeContexteDesactivation contexte;
    try {
      Admin->ArreterMiseEnService(contexte);
    } catch (const Exception& e) {
      return e.Message();
    }
    return {};
  }
};

// Putting into service asks for the supervisor's password first (none, or
// one without password, refuses and nothing listens); each outcome is
// journalled under "HIST", failures with kind 2 and their message; a
// forced activation (the program's own) does not ask.
TEST(AdminServeurPublication, MiseEnServiceDemandeLeMotDePasseSPREtJournalise) {
  const QString motDePasse = QStringLiteral(
      "Vous devez attribuer un mot de passe au SPR pour mettre la base en service.\r\nDe même, définissez, pour les "
      "utilisateurs administratifs, un identifiant et un mot de passe indispensables pour se connecter à la base.");
  // First no supervisor at all, then one without password: both must give the same refusal,
  // although the base is loaded and everything else is ready.
  for (bool avecSuperviseur : {false, true}) {
    SCOPED_TRACE(avecSuperviseur);
    TStandPublication s;
    s.Charger();
    if (avecSuperviseur) s.Superviseur(false);
    EXPECT_EQ(s.MettreEnService(), motDePasse);
    EXPECT_FALSE(s.Ecoute.ObjetServeur().TcpActif());
    EXPECT_EQ(s.Journal->Entrees, QStringList{QStringLiteral("HIST 0 Demande du mot de passe SPR")});
    TypeContexteActivation force;
    // Calls the object directly and forced, as the program does at its own start. The same stand
    // that was just refused now listens, with still no password set.
    s.Ecoute.ObjetServeur().Activer(force, true);
    EXPECT_TRUE(s.Ecoute.ObjetServeur().TcpActif());
  }
  TStandPublication s;
  s.Superviseur(true);
  // The supervisor has a password, so the refusal now comes from the module's check of the base.
  // With no password the text would be the other one, since that question comes first.
  EXPECT_EQ(s.MettreEnService(), QStringLiteral("Vous devez charger une base avant d'activer le planning."));
  s.Charger();
  EXPECT_EQ(s.MettreEnService(), QString());
  EXPECT_TRUE(s.Ecoute.ObjetServeur().TcpActif());
  EXPECT_EQ(s.Journal->Entrees,
            (QStringList{QStringLiteral("HIST 2 Échec lors de la mise en service de la base courante (Vous devez "
                                        "charger une base avant d'activer le planning.)"),
                         QStringLiteral("HIST 0 Mise en service de la base courante")}));
}

// A stop refused because users are logged on journals nothing (the caller
// asks and tries again); any other refusal journals its failure; a stop
// that succeeds journals it.
TEST(AdminServeurPublication, ArretJournaliseSaufLeRefusPourClientsConnectes) {
  TStandPublication s;
  s.Superviseur(true);
  s.Charger();
  ASSERT_EQ(s.MettreEnService(), QString());
  // Drops the entry of the successful start, so that the comparisons below deal with the stops
  // alone.
  s.Journal->Entrees.clear();
  TRefusClientsConnectesMES refus;
  auto& desactivation =
      s.Ecoute.ObjetServeur().GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementQueryDesactivation>();
  // Joins the object's own event for stops, so the refusal reaches the administration by the same
  // way as that of a real check.
  desactivation.Ajouter(Methode<&TRefusClientsConnectesMES::Refuser>(&refus));
  EXPECT_EQ(s.Arreter(), QStringLiteral("2 utilisateurs"));
  // Has to be taken out before the next stops, which would otherwise meet this refusal again, and
  // before the object it points to goes out of scope.
  desactivation.Enlever(Methode<&TRefusClientsConnectesMES::Refuser>(&refus));
  // The refused stop left no trace: the caller may still confirm it, and a failure noted here
  // would then be followed by a success for one and the same request.
  EXPECT_EQ(s.Journal->Entrees, QStringList{});
  s.ModeExclusif->Exclusif = true;
  const QString exclusif =
      QStringLiteral("Un utilisateur est en mode \"Usage exclusif\". Il est impossible d'arrêter la mise en service.");
  EXPECT_EQ(s.Arreter(), exclusif);
  EXPECT_TRUE(s.Ecoute.ObjetServeur().TcpActif());
  s.ModeExclusif->Exclusif = false;
  EXPECT_EQ(s.Arreter(), QString());
  EXPECT_FALSE(s.Ecoute.ObjetServeur().TcpActif());
  EXPECT_EQ(s.Journal->Entrees,
            (QStringList{QStringLiteral("HIST 2 Échec lors de l'arrêt de la mise en service (%1)").arg(exclusif),
                         QStringLiteral("HIST 0 Arrêt de la mise en service")}));
}

// The settings reach the data server object, saved only when a store was
// given (the data-server mode gives none); the automatic reload is the
// start-up parameters', and cannot be switched off while the system service
// is installed.
TEST(AdminServeurPublication, ReglagesEtChargementAutomatique) {
  for (bool avecStockage : {false, true}) {
    SCOPED_TRACE(avecStockage);
    // Declared before the stand, so that it outlives the administration, which receives it as a
    // bare pointer.
    Ptr<TStockageConnexionMES> stockage = Nouveau<TStockageConnexionMES>();
    TStandPublication s;
    s.Creer(avecStockage ? stockage.get() : nullptr);
    s.Admin->SetPortLocal(QStringLiteral("49600"));
    s.Admin->SetPortLocal2(QStringLiteral("49601"));
    s.Admin->SetAdresseIP(QStringLiteral("127.0.0.2"));
    s.Admin->SetUdpActif(false);
    TQsServeurDonnees& objet = s.Ecoute.ObjetServeur();
    EXPECT_EQ(objet.GetPortLocalTcp(), QStringLiteral("49600"));
    EXPECT_EQ(s.Admin->GetPortLocal(), QStringLiteral("49600"));
    EXPECT_EQ(objet.GetPortLocalUdp(), QStringLiteral("49601"));
    EXPECT_EQ(s.Admin->GetPortLocal2(), QStringLiteral("49601"));
    EXPECT_EQ(s.Admin->GetAdresseIP(), QStringLiteral("127.0.0.2"));
    EXPECT_FALSE(objet.GetUdpVoulu());
    EXPECT_FALSE(s.Admin->GetUdpActif());
    EXPECT_FALSE(s.Admin->Reserve3());
    // Four settings were changed, and each change saves at once: four entries with a store.
    // Without one the settings still reach the object, as the lines above show, and the list stays
    // empty.
    EXPECT_EQ(stockage->Ports.size(), avecStockage ? 4 : 0);
  }

  TStandPublication s;
  Ptr<TImplGestionBaseDemarrageServeur> demarrage = Nouveau<TImplGestionBaseDemarrageServeur>(nullptr);
  s.Creer(nullptr, demarrage.get());
  s.Admin->SetChargementBase(true);
  EXPECT_TRUE(demarrage->GetChargementBase());
  // From here on the administration believes the system service is installed; it must ask at the
  // time of the change, since it was made while the flag was false.
  s.ServiceInstalle = true;
  try {
    s.Admin->SetChargementBase(false);
    ADD_FAILURE() << "arrêt du chargement admis";
  } catch (const EExceptionGestionPublication& e) {
    EXPECT_EQ(e.Message(), s.Information->Titre() +
                               QStringLiteral(" étant associé à un service Windows, le chargement automatique de la "
                                              "base est obligatoire."));
  }
  // The refusal comes before the value is touched, so the automatic reload is still on. Once the
  // service is gone, the same call is accepted.
  EXPECT_TRUE(s.Admin->GetChargementBase());
  s.ServiceInstalle = false;
  s.Admin->SetChargementBase(false);
  EXPECT_FALSE(s.Admin->GetChargementBase());
}

}  // namespace module_serveur_donnees_test
}  // namespace ks
