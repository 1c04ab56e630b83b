// The traces of the imports and the users' settings files: a report made,
// read back (through a client's proxy too), rewritten and deleted with its
// XML file; the labels that are not one bare file name, the sets of products
// beyond the four clients and the unknown numbers refused with the folder and
// the rows as they were; a report whose file row is gone deleted alone; the
// purge of the old runs of one type of data (the run dated at the limit and
// the other types kept); the registration (every client kind, the special
// authorisations); the settings files deleted only for a user without
// connection, another user's only by an administrator.
#include "network/testing/ServeurInerteEssai.h"
#include "services/administration/ServicesRapportsImport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <set>
#include <utility>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/objets/FluxSerialisable.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_RapportDImport.h"
#include "model/testing/StockageEssai.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "network/clientserveur/Serveur.h"
#include "network/testing/ClientServeurEssai.h"
#include "services/administration/ServiceFichierParametreUtilisateur.h"
#include "services/testing/FichiersEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_rapports_import_test {

using test::TStandServicesKS;
using P = TypeProduitMessage;

Ptr<TFluxSerialisable> Octets(const QByteArray& AOctets) {
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  if (!AOctets.isEmpty()) flux->Flux().Write(AOctets.constData(), int32_t(AOctets.size()));
  flux->Flux().Seek(0, TSeekOrigin::soBeginning);
  return flux;
}

QByteArray Contenu(TFluxSerialisable* AFlux) {
  return QByteArray(reinterpret_cast<const char*>(AFlux->Flux().Memory()), int(AFlux->Flux().Size()));
}

// A base whose external files live in a temporary folder ("planning" beside
// the base's file), the reports, runs and file rows journalled.
struct TStandImports {
  QTemporaryDir Dossier;
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceRapportDImport> Rapports = Stand.Local<IServiceRapportDImport>();
  Ptr<IServiceSourceImportAuto> Sources = Stand.Local<IServiceSourceImportAuto>();

  TStandImports() {
    TXiFichierExterne* fichiers = B.XiFichierExterne();
    fichiers->SetInstanciateurConfiguration(
        Nouveau<TInstanciateurConfigurationFichierExterneKS>(Stand.Base.Base.get(), Dossier.filePath("Programme")));
    fichiers->InitialiserConfiguration(Dossier.filePath(QStringLiteral("planning.kal")));
    Stand.Journaliser(B.XiRapportDImport(), QStringLiteral("ri"));
    Stand.Journaliser(B.XiSourceImportAuto(), QStringLiteral("si"));
    Stand.Journaliser(fichiers, QStringLiteral("fx"));
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  // Every file of the folder (the rollback copies left out), relative.
  QStringList Fichiers() const {
    return test::FichiersSousDossier(Dossier.path());
  }
  uint32_t Rapport(const QString& ALibelle, const QByteArray& AOctets, TypeProduitsMessage AProduits = {P::PQS_KS}) {
    uint32_t n = 0;
    EXPECT_EQ(Appel([&] { Rapports->Creer(ALibelle, 45000.5, 7, Octets(AOctets).get(), AProduits, n); }), "");
    return n;
  }
  uint32_t Source(const QString& AType, TDateTime ADate, bool ASansErreur) {
    uint32_t n = 0;
    EXPECT_EQ(Appel([&] {
                Sources->Creer(AType, ADate, ASansErreur, 12, ASansErreur ? "" : "ligne 3", "/imports", "eleves.csv",
                               ADate - 1, {P::PQS_KS}, n);
              }),
              "");
    return n;
  }
  QByteArray Lire(uint32_t ARapport) {
    Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
    EXPECT_EQ(Appel([&] { Rapports->RecupererStreamFichier(ARapport, flux.get()); }), "");
    return Contenu(flux.get());
  }
};

// A report: its row with the call's values, its file "<label>.xml" under the
// reports' folder (kind 8), read back also by a client (the number as an
// ident); rewritten with a new date and author, its label and products kept;
// deleted with its file.
TEST(ServicesRapportsImport, RapportCreeLuModifieSupprime) {
  TStandImports s;
  const uint32_t r = s.Rapport("Import élèves", "<rapport/>", {P::PQS_KS, P::PQS_ZOL});
  ASSERT_NE(r, 0u);
  const TypeRapportDImport rapport = s.B.XiRapportDImport()->Lire(r);
  EXPECT_EQ(rapport.Libelle, "Import élèves");
  EXPECT_EQ(rapport.Date, 45000.5);
  EXPECT_EQ(rapport.Createur, 7u);
  EXPECT_EQ(rapport.ProduitsUtilisateurs, (TypeProduitsMessage{P::PQS_KS, P::PQS_ZOL}));
  EXPECT_EQ(s.B.XiFichierExterne()->Lire(rapport.NumeroFichierExterne).Genre, GenreRapportDImport);
  EXPECT_EQ(s.Fichiers(), QStringList{"planning/RapportImport/Import élèves.xml"});
  EXPECT_EQ(s.Lire(r), "<rapport/>");
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  s.Stand.Distant<IServiceRapportDImport>()->RecupererStreamFichier(r, flux.get());
  EXPECT_EQ(Contenu(flux.get()), "<rapport/>");

  EXPECT_EQ(s.Appel([&] { s.Rapports->Modifier(r, 45010, 9, Octets("<v2/>").get()); }), "");
  const TypeRapportDImport apres = s.B.XiRapportDImport()->Lire(r);
  EXPECT_EQ(apres.Date, 45010);
  EXPECT_EQ(apres.Createur, 9u);
  EXPECT_EQ(apres.Libelle, "Import élèves");
  EXPECT_EQ(apres.ProduitsUtilisateurs, rapport.ProduitsUtilisateurs);
  EXPECT_EQ(s.Lire(r), "<v2/>");

  EXPECT_EQ(s.Appel([&] { s.Rapports->Supprimer(r); }), "");
  EXPECT_FALSE(s.B.XiRapportDImport()->ArticleExiste(r));
  EXPECT_FALSE(s.B.XiFichierExterne()->ArticleExiste(rapport.NumeroFichierExterne));
  EXPECT_TRUE(s.Fichiers().isEmpty());
}

// Labels: a bare name is taken; one with a separator, "..", a drive, a
// control character or NUL is refused, an empty one or a missing stream
// breaks the call's contract: the folder, the rows and the files' rows stay
// as they were.
TEST(ServicesRapportsImport, LibellesRefusesRienEcrit) {
  TStandImports s;
  s.Rapport("a", "a");
  const QStringList fichiers = s.Fichiers();
  const QStringList journal = s.Stand.Journal;
  struct Cas {
    QString Libelle;
    bool AvecFlux;
    const char* Attendu;
  };
  const Cas cas[] = {
      {"..", true, "ENomFichierRefuse"},
      {".", true, "ENomFichierRefuse"},
      {"../x", true, "ENomFichierRefuse"},
      {"..\\..\\x", true, "ENomFichierRefuse"},
      {"sous/x", true, "ENomFichierRefuse"},
      {"sous\\x", true, "ENomFichierRefuse"},
      {"C:x", true, "ENomFichierRefuse"},
      {QStringLiteral("a") + QChar(0) + "b", true, "ENomFichierRefuse"},
      {QStringLiteral("a") + QChar(10) + "b", true, "ENomFichierRefuse"},
      {"", true, "TResultatBaseContexteIncorrect"},
      {"b", false, "TResultatBaseContexteIncorrect"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Libelle.toStdString());
    uint32_t n = 0;
    EXPECT_TRUE(s.Appel([&] {
                   s.Rapports->Creer(c.Libelle, 45000, 7, c.AvecFlux ? Octets("x").get() : nullptr, {P::PQS_KS}, n);
                 }).startsWith(c.Attendu));
    EXPECT_EQ(n, 0u);
  }
  EXPECT_EQ(s.Fichiers(), fichiers);
  EXPECT_EQ(s.Stand.Journal, journal);
}

// Products beyond the four clients, unknown numbers and missing streams are
// refused before any file or row changes (Modifier reads its row first).
TEST(ServicesRapportsImport, RefusDesValeurs) {
  TStandImports s;
  const uint32_t r = s.Rapport("a", "a");
  const uint32_t source = s.Source("Elèves", 45000, true);
  const QStringList fichiers = s.Fichiers();
  const QStringList journal = s.Stand.Journal;
  for (const uint8_t octet : {uint8_t(0x01), uint8_t(0x20), uint8_t(0x80)}) {
    SCOPED_TRACE(int(octet));
    TypeProduitsMessage hors{P::PQS_KS};
    hors.Octets()[0] |= octet;
    uint32_t n = 0;
    EXPECT_EQ(s.Appel([&] { s.Rapports->Creer("b", 45000, 7, Octets("b").get(), hors, n); }),
              "ERangeError: Valeur hors limites");
    EXPECT_EQ(s.Appel([&] { s.Sources->Creer("Elèves", 45001, true, 1, "", "/i", "e.csv", 1, hors, n); }),
              "ERangeError: Valeur hors limites");
    EXPECT_EQ(n, 0u);
  }
  for (const auto& appel : std::initializer_list<std::function<void()>>{
           [&] { s.Rapports->Modifier(99, 1, 1, Octets("z").get()); },
           [&] { s.Rapports->Supprimer(99); },
           [&] { s.Rapports->RecupererStreamFichier(99, Nouveau<TFluxSerialisable>().get()); },
           [&] { s.Sources->Supprimer(99); },
       })
    EXPECT_TRUE(s.Appel(appel).startsWith("EExceptionArticleInexistant"));
  EXPECT_EQ(s.Appel([&] { s.Rapports->Modifier(r, 1, 1, nullptr); }), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(s.Appel([&] { s.Rapports->RecupererStreamFichier(r, nullptr); }), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(s.Fichiers(), fichiers);
  EXPECT_EQ(s.Stand.Journal, journal);
  EXPECT_EQ(s.Lire(r), "a");
  EXPECT_TRUE(s.B.XiSourceImportAuto()->ArticleExiste(source));
}

// A report whose file row went already: the row goes alone, without error.
TEST(ServicesRapportsImport, RapportSansLigneDeFichierSupprimeSeul) {
  TStandImports s;
  const uint32_t r = s.Rapport("a", "a");
  const uint32_t fichier = s.B.XiRapportDImport()->Lire(r).NumeroFichierExterne;
  s.B.XiRapportDImport()->ModifierArticle(r, [&] {
    TypeRapportDImport sans = s.B.XiRapportDImport()->Lire(r);
    sans.NumeroFichierExterne = 0;
    return sans;
  }());
  s.B.XiFichierExterne()->SupprimerArticle(fichier);
  EXPECT_EQ(s.Appel([&] { s.Rapports->Supprimer(r); }), "");
  EXPECT_FALSE(s.B.XiRapportDImport()->ArticleExiste(r));
  // The file itself is not the report's to delete any more.
  EXPECT_EQ(s.Fichiers(), QStringList{"planning/RapportImport/a.xml"});
}

// A run is recorded with its values; the purge of one type of data deletes
// its runs dated strictly before the limit, failed or not, and keeps the one
// dated at the limit and the runs of other types.
TEST(ServicesRapportsImport, PurgeDesAnciennesExecutions) {
  TStandImports s;
  const uint32_t a10 = s.Source("Elèves", 45010, true), a15 = s.Source("Elèves", 45015, false);
  const uint32_t a20 = s.Source("Elèves", 45020, true), a30 = s.Source("Elèves", 45030, false);
  const uint32_t b5 = s.Source("Profs", 45005, true);
  const TypeSourceImportAuto source = s.B.XiSourceImportAuto()->Lire(a15);
  EXPECT_EQ(source.TypeDonnees, "Elèves");
  EXPECT_FALSE(bool(source.SansErreur));
  EXPECT_EQ(source.LignesOK, 12);
  EXPECT_EQ(source.CauseErreur, "ligne 3");
  EXPECT_EQ(source.CheminFichier, "/imports");
  EXPECT_EQ(source.NomFichier, "eleves.csv");
  EXPECT_EQ(source.DateModifFichier, 45014);
  EXPECT_EQ(source.ProduitsUtilisateurs, TypeProduitsMessage{P::PQS_KS});

  Ptr<IResultat> r;
  EXPECT_EQ(s.Appel([&] { r = s.Sources->SupprimerAnciennes("Elèves", 45020); }), "");
  EXPECT_FALSE(r && r->EstErreur());
  TXiSourceImportAuto* sources = s.B.XiSourceImportAuto();
  EXPECT_FALSE(sources->ArticleExiste(a10));
  EXPECT_FALSE(sources->ArticleExiste(a15));
  for (const uint32_t garde : {a20, a30, b5}) EXPECT_TRUE(sources->ArticleExiste(garde)) << garde;
  // The failed runs first, then the error-free ones, each from the most recent.
  EXPECT_EQ(sources->IdentsParTypeDonnees("Elèves"), (TCardinalDynArray{a30, a20}));
  EXPECT_EQ(s.Appel([&] { s.Sources->Supprimer(b5); }), "");
  EXPECT_FALSE(sources->ArticleExiste(b5));
}

// The three services are for every client kind; the report's read runs
// under another connection's exclusive use (4), the settings files'
// deletions whatever connection holds it (12).
TEST(ServicesRapportsImport, Recensement) {
  TStandImports s;
  struct Cas {
    TGUID Interface;
    const char* Methode;
    uint32_t Autorisations;
  } cas[] = {{IServiceRapportDImport::IID, "RecupererStreamFichier", 4},
             {IServiceRapportDImport::IID, "Creer", 0},
             {IServiceSourceImportAuto::IID, "SupprimerAnciennes", 0},
             {IServiceFichierParametreUtilisateur::IID, "SupprimerFichierParametreUtilisateur", 12},
             {IServiceFichierParametreUtilisateur::IID, "SupprimerFichierParametreImpression", 12}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Methode);
    const Ptr<IProxyServiceInvocable> proxy = s.Stand.Proxies->GetProxy(c.Interface);
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->TypesDeClient(), TousTypesDeClient);
    const Ptr<IAvecInfoServiceInvocable> avec = Supports<IAvecInfoServiceInvocable>(proxy.get());
    ASSERT_TRUE(avec);
    TInfoMethodeServiceInvocable* m =
        avec->GetInfoServiceInvocable()->GetInfoMethodeDeNom(QString::fromLatin1(c.Methode));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->AutorisationsSpeciales, c.Autorisations);
  }
}

// --- the users' settings files ------------------------------------------------------------

// The server object as the service asks it: the connections by user kind and Ident.
class TServeurEssai : public TServeurInerteEssai {
  KS_CLASSE(TServeurEssai, TServeurInerteEssai)
 public:
  std::set<std::pair<uint8_t, uint32_t>> Connectes;
  bool TrouverClientDUtilisateur(uint8_t AGenre, uint32_t AIdent) override { return Connectes.contains({AGenre, AIdent}); }
};

// A base file in a temporary folder; user 7 connected, users 8 and 9 not.
struct TStandFichiersUtilisateurs {
  QTemporaryDir Dossier;
  TStandServicesKS Stand;
  Ptr<IServiceFichierParametreUtilisateur> Service = Stand.Local<IServiceFichierParametreUtilisateur>();
  QString Utilisateurs;

  TStandFichiersUtilisateurs() {
    Stand.NetBase->SetNomFichier(Dossier.filePath(QStringLiteral("planning.kal")), true);
    Utilisateurs = Dossier.filePath(QStringLiteral("planning/UTILISATEURS"));
    QDir().mkpath(Utilisateurs);
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif);
  }
  QString Ecrire(const QString& ANom) {
    QFile f(Utilisateurs + QLatin1Char('/') + ANom);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    return ANom;
  }
  QStringList Fichiers() const { return QDir(Utilisateurs).entryList(QDir::Files, QDir::Name); }
  // What the call raised, then the two flags ("connecte", "inexistant", "-": as given).
  QString Supprimer(bool AImpression, uint32_t AUtilisateur, TypeProduitQuarnSolvane AProduit = P::PQS_KS) {
    bool connecte = false, inexistant = false;
    const QString leve = test::ClasseLevee([&] {
      Stand.AppelDistant([&] {
        if (AImpression)
          Service->SupprimerFichierParametreImpression(AUtilisateur, AProduit, connecte, inexistant);
        else
          Service->SupprimerFichierParametreUtilisateur(AUtilisateur, AProduit, connecte, inexistant);
      });
    });
    return leve + QString::fromLatin1(connecte ? " connecte" : " -") + QString::fromLatin1(inexistant ? " inexistant" : " -");
  }
};

// Without the server object: the connected user's own file is kept; another
// user's needs an administrator (refused: the file stays, the flags as
// given), then goes; a missing file is told; the printing settings are the
// ".imp" file; a product outside the enumeration is refused.
TEST(ServiceFichierParametreUtilisateur, SeulUnUtilisateurSansConnexionPerdSonFichier) {
  TStandFichiersUtilisateurs s;
  s.Ecrire("00_00000007_04.util");
  s.Ecrire("00_00000008_04.util");
  s.Ecrire("00_00000008_04.imp");
  s.Ecrire("00_00000008_02.util");
  EXPECT_EQ(s.Supprimer(false, 7), " connecte -");
  EXPECT_EQ(s.Supprimer(false, 8), "TResultatBaseDroitsInsuffisants - -");
  EXPECT_EQ(s.Supprimer(false, 8, TypeProduitQuarnSolvane(9)), "ERangeError: Valeur hors limites - -");
  EXPECT_EQ(s.Fichiers().size(), 4);

  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Admin);
  s.Stand.Base.Gestion->Utilisateurs->Administrateurs = {7};
  EXPECT_EQ(s.Supprimer(false, 8), " - -");
  EXPECT_EQ(s.Fichiers(), (QStringList{"00_00000007_04.util", "00_00000008_02.util", "00_00000008_04.imp"}));
  EXPECT_EQ(s.Supprimer(false, 8), " - inexistant");
  EXPECT_EQ(s.Supprimer(true, 8), " - -");
  EXPECT_EQ(s.Supprimer(false, 9), " - inexistant");
  EXPECT_EQ(s.Supprimer(false, 7), " connecte -");
  EXPECT_EQ(s.Fichiers(), (QStringList{"00_00000007_04.util", "00_00000008_02.util"}));
}

// With the server object: a user with a connection (by his Ident in the
// users base) keeps his file; one without loses it.
TEST(ServiceFichierParametreUtilisateur, ConnexionDemandeeAuServeur) {
  TStandFichiersUtilisateurs s;
  auto utilisateurs = Nouveau<essai::TBaseUtilisateursIdentsEssai>();
  utilisateurs->AjouterUtilisateur(507, 7, "Admin", "A");
  utilisateurs->AjouterUtilisateur(508, 8, "Martin", "B");
  utilisateurs->AjouterUtilisateur(509, 9, "Durand", "C");
  utilisateurs->Administrateurs = {7};
  s.Stand.Base.Gestion->Utilisateurs = utilisateurs;
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Admin);
  auto serveur = Nouveau<TServeurEssai>();
  serveur->Connectes = {{GenreUtilisateurStandard, 508}};
  test::TExtensionEssai<IServeur> extension(serveur.get());
  s.Ecrire("00_00000008_04.util");
  s.Ecrire("00_00000009_04.util");
  EXPECT_EQ(s.Supprimer(false, 8), " connecte -");
  EXPECT_EQ(s.Supprimer(false, 9), " - -");
  EXPECT_EQ(s.Fichiers(), QStringList{"00_00000008_04.util"});
}

}  // namespace services_rapports_import_test
}  // namespace ks
