/*
 * Checks the client functions that turn a service call into a simple answer, a bool or a number
 * with 0 for failure, and write the reason of a failure to the "Services" trace. Small fake
 * services write rows into the stand's tables, throw, or answer 9999, a number no row bears; the
 * tests then compare the answer with the tables, the cursor or the trace file. The base fixture
 * opens the trace and lists a partition service; the derived one adds services for statuses and
 * rooms, and two status rows. Interfaces left out of the list give the "Service non recensé"
 * cases. Other tests read labels and sorted numbers from rows they create themselves.
 */
#include "model/services/FonctionsClientServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/diagnostics/Traces.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Entreprise.h"
#include "model/interfaces/ServiceKS_Stage.h"
#include "model/interfaces/ServiceKS_Partition.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/interfaces/ServiceKS_StatutProfesseur.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/testing/ServiceKS_Entreprise_Refus.h"
#include "model/testing/ServiceKS_Partition_Refus.h"
#include "model/testing/ServiceKS_Salle_Refus.h"
#include "model/testing/ServiceKS_Stage_Refus.h"
#include "model/testing/ServiceKS_StatutProfesseur_Refus.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace {

// A partition service answering a number no row bears.
class TServicePartitionFantome : public TObjetInterfacable, public TRefusEssai<IServicePartition> {
  KS_CLASSE(TServicePartitionFantome, TObjetInterfacable)
  KS_INTERFACES(IServicePartition)
 public:
  TServicePartitionFantome() : TObjetInterfacable(true) {}
  // Returns normally, so the call itself looks like a success; only looking up row 9999 shows that
  // nothing was created.
  void Creer(const QString&, uint32_t, uint32_t& ANumeroCree) override { ANumeroCree = 9999; }
};

// The stand's list holds the civilities' service (refusing the names it is
// told) and a partition service; the "Services" trace is written to a file.
class FonctionsClientServicesTest : public ::testing::Test {
 protected:
  // The members declared below are built before this body runs, so the partition service and the
  // trace already exist when they are wired here.
  FonctionsClientServicesTest() {
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServicePartition::IID);
    proxy->SetImplementation(static_cast<IServicePartition*>(Partitions.get()));
    S.Proxies.AjouterProxy(proxy.get());
    Trace.Activer(1);
  }
  // Reads the whole file again at each call, so the text holds everything traced since the fixture
  // was built. A file that can't be opened gives an empty string, which the tests take as "nothing
  // traced".
  QString Traces() const {
    QFile f(Dossier.filePath(QStringLiteral("services.traces")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  essai::TStandStockage S{{12, 0, 0, 0}};
  Ptr<TServicePartitionFantome> Partitions = Nouveau<TServicePartitionFantome>();
  // Must stay declared before Trace, whose path is taken from it; destruction runs in reverse, so
  // the trace goes before the directory is removed.
  QTemporaryDir Dossier;
  TTraceSimple Trace{QStringLiteral("Services"), Dossier.filePath(QStringLiteral("services.traces")), false, 3, false};
};

TEST_F(FonctionsClientServicesTest, UnEchecDevientLaReponseSimpleEtLaTraceLeDit) {
  // The refused name is set before any call; "Mme" is not that name and goes through.
  S.ServiceCivilite->Refuses << QStringLiteral("Refusée");
  const int32_t avant = S.Base->XiCivilite()->NombreArticles();
  EXPECT_TRUE(CreerCiviliteClient(*S.Base, QStringLiteral("Mme")));
  EXPECT_EQ(S.Base->XiCivilite()->NombreArticles(), avant + 1);
  // Checked ahead of the failures below, which write to this same file.
  EXPECT_EQ(Traces(), QString());

  // One failing call, with the function name and the reason its trace must hold. Appeler is a
  // plain function pointer, so the lambdas can't capture and receive the base as a parameter. A
  // null Fonction skips the trace checks.
  struct Cas {
    const char* Nom;
    bool (*Appeler)(TBaseXiKS&);
    const char* Fonction;
    const char* Raison;
  };
  // Different causes, one answer: a refusal, two interfaces without a service, and a creation that
  // answers 9999. CreerLieuClient hands back a number, so it is compared with 0 to fit the bool
  // signature.
  const Cas cas[] = {
      {"le service refuse", [](TBaseXiKS& b) { return CreerCiviliteClient(b, QStringLiteral("Refusée")); },
       "CreerCivilite", "refusé"},
      {"service non recensé",
       [](TBaseXiKS& b) { return CreerPaysClient(b, QStringLiteral("France"), QStringLiteral("française"), QStringLiteral("FR")); },
       "CreerPays", "Service non recensé"},
      {"numéro créé introuvable",
       [](TBaseXiKS& b) { return CreerPartitionClient(b, QStringLiteral("Groupes"), 1); }, nullptr, nullptr},
      {"lieu sans service", [](TBaseXiKS& b) { return CreerLieuClient(b, QStringLiteral("Lyon")) != 0; }, "CreerLieu",
       "Service non recensé"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_FALSE(c.Appeler(*S.Base));
    if (c.Fonction) {
      // The trace still holds the earlier cases, and two of them share the reason "Service non
      // recensé"; the function's name is what sets a case apart.
      EXPECT_TRUE(Traces().contains(QString::fromLatin1(c.Fonction))) << qPrintable(Traces());
      EXPECT_TRUE(Traces().contains(QString::fromUtf8(c.Raison))) << qPrintable(Traces());
    }
  }
  // Starts at 7 so that the 0 found afterwards shows the output is written even when the creation
  // fails.
  uint32_t province = 7;
  EXPECT_FALSE(CreerProvinceClient(*S.Base, QStringLiteral("Savoie"), province));
  EXPECT_EQ(province, 0u);
}

// A statuses' service over the table: ModifierDefaut marks one status (as
// the fake of the stand, the former default not cleared) and refuses a
// missing one; ModifierNom refuses the name "Refusé"; SupprimerTableau
// answers the result it is given.
class TServiceStatutsClient : public TObjetInterfacable, public TRefusEssai<IServiceStatutProfesseur> {
  KS_CLASSE(TServiceStatutsClient, TObjetInterfacable)
  KS_INTERFACES(IServiceStatutProfesseur)
 public:
  explicit TServiceStatutsClient(TXiStatutProfesseur* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  // Marking B through this method alone while A is marked would leave both as defaults. The single
  // {B} that StatutParDefaut expects therefore depends on the client function unmarking A.
  void ModifierDefaut(uint32_t ANumero, bool ADefaut) override {
    if (!FTable->ArticleExiste(ANumero)) throw Exception(QStringLiteral("statut inexistant"));
    TypeStatutProfesseur s = FTable->Lire(ANumero);
    s.Defaut = ADefaut;
    FTable->ModifierArticle(ANumero, s);
  }
  // The number is ignored and no row changes: the caller only needs a normal return or an
  // exception.
  void ModifierNom(uint32_t, const QString& ANom) override {
    if (ANom == QStringLiteral("Refusé")) throw Exception(QStringLiteral("nom refusé"));
  }
  // Resultat is null until a test sets it, so this one method can play a null answer, a result
  // without error and an error.
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { return Resultat; }
  Ptr<IResultat> Resultat;

 private:
  // Borrowed from the stand's base, which must stay alive as long as the service is called.
  TXiStatutProfesseur* FTable;
};

// A rooms' service whose creation writes a row, or answers a number no
// row bears when told to.
class TServiceSallesClient : public TObjetInterfacable, public TRefusEssai<IServiceSalle> {
  KS_CLASSE(TServiceSallesClient, TObjetInterfacable)
  KS_INTERFACES(IServiceSalle)
 public:
  explicit TServiceSallesClient(TXiRessource* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  // Switched on by a test between two calls, to go from real creations to the number 9999.
  bool Fantome = false;
  void Creer(const QString& ACode, const QString& ANom, uint32_t, uint32_t& ANumeroCree) override {
    if (Fantome) {
      ANumeroCree = 9999;
      return;
    }
    TypeRessource r;
    // Initialised first, so whatever this sets gives way to the fields below. Genre has to be set
    // because rooms are stored as one kind of resource.
    FTable->InitialiserNouvelArticle(r);
    r.Genre = TypeGenreRessource::Salle;
    r.Code = ACode;
    r.Nom = ANom;
    ANumeroCree = FTable->CreerArticle(r);
  }

 private:
  TXiRessource* FTable;
};

class FonctionsClientFamilleTest : public FonctionsClientServicesTest {
 protected:
  // Member initialisers run before this body, so both services and the rows A and B exist by now;
  // only from here on are the two services in the list.
  FonctionsClientFamilleTest() {
    essai::InstallerServiceEssai<IServiceStatutProfesseur>(S, Statuts.get());
    essai::InstallerServiceEssai<IServiceSalle>(S, Salles.get());
  }
  // Writes straight to the table without going through a service, so the starting rows don't
  // depend on the functions being tested.
  uint32_t Statut(const QString& ANom, bool ADefaut) {
    TXiStatutProfesseur& table = *S.Base->XiStatutProfesseur();
    TypeStatutProfesseur s;
    table.InitialiserNouvelArticle(s);
    s.Nom = ANom;
    s.Defaut = ADefaut;
    return table.CreerArticle(s);
  }
  // The statuses marked default, the base's own ones included.
  std::vector<uint32_t> Defauts() {
    std::vector<uint32_t> defauts;
    TXiStatutProfesseur& table = *S.Base->XiStatutProfesseur();
    // Goes up to B, the last status the fixture creates, and skips the numbers without a row. A
    // status given a higher number would not be seen, so a test that adds one needs a wider bound.
    for (uint32_t n = 1; n <= B; ++n)
      if (table.ArticleExiste(n) && bool(table.Lire(n).Defaut)) defauts.push_back(n);
    return defauts;
  }

  // The base fixture is complete at this point, so S.Base can be used. A and B are initialised
  // after the services and in this order; Defauts() relies on B coming last.
  Ptr<TServiceStatutsClient> Statuts = Nouveau<TServiceStatutsClient>(S.Base->XiStatutProfesseur());
  Ptr<TServiceSallesClient> Salles = Nouveau<TServiceSallesClient>(S.Base->XiRessource());
  uint32_t A = Statut(QStringLiteral("Certifié"), false);
  uint32_t B = Statut(QStringLiteral("Agrégé"), false);
};

// Any method through the family's call: a procedure succeeds when it
// returns, a method answering a result when that result is no error; every
// failure is traced with its reason, and the result's message handed back.
TEST_F(FonctionsClientFamilleTest, UnAppelQuelconqueEtSaReponse) {
  struct Cas {
    const char* Nom;
    Ptr<IResultat> Resultat;  // for SupprimerTableau; nullptr: ModifierNom with Texte
    const char* Texte;
    bool Attendu;
    const char* Message;  // handed back
    const char* Trace;    // in the trace, or nullptr: nothing traced
  };
  // When a procedure is refused, its reason goes to the trace alone and the message ends empty;
  // when a result is an error, the same text reaches both.
  const Cas cas[] = {
      {"procédure acceptée", nullptr, "Titulaire", true, "", nullptr},
      {"procédure refusée", nullptr, "Refusé", false, "", "nom refusé"},
      {"résultat nul", nullptr, nullptr, true, "", nullptr},
      {"résultat sans erreur", Nouveau<TResultat>(), nullptr, true, "", nullptr},
      {"résultat en erreur", Nouveau<TErreur>("suppression refusée"), nullptr, false, "suppression refusée",
       "suppression refusée"},
  };
  // The span only views this array, so the array has to outlive the calls in the loop.
  const uint32_t tableau[] = {A};
  const std::span<const uint32_t> statuts(tableau);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Length of the trace before the call: mid(avant) then keeps only what this case adds. Without
    // it, "résultat nul" would find the refusal traced just before it.
    const qsizetype avant = Traces().size();
    // Starts with old text, so an empty message afterwards shows that the call clears it, on
    // success as well as on refusal.
    QString message = QStringLiteral("ancien");
    bool reponse = false;
    if (c.Texte) {
      // The first argument is the name the trace must show; the method goes in as a member
      // pointer, followed by its own arguments.
      reponse = AppelServiceClientMessage("ModifierNomStatut", &message, *S.Base,
                                          &IServiceStatutProfesseur::ModifierNom, A, QString::fromUtf8(c.Texte));
    } else {
      Statuts->Resultat = c.Resultat;
      reponse = AppelServiceClientMessage("SupprimerStatuts", &message, *S.Base,
                                          &IServiceStatutProfesseur::SupprimerTableau, statuts,
                                          TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    }
    EXPECT_EQ(reponse, c.Attendu);
    EXPECT_EQ(message, QString::fromUtf8(c.Message));
    const QString traces = Traces().mid(avant);
    if (c.Trace) {
      EXPECT_TRUE(traces.contains(QString::fromUtf8(c.Trace))) << qPrintable(traces);
      EXPECT_TRUE(traces.contains(QLatin1String(c.Texte ? "ModifierNomStatut" : "SupprimerStatuts")));
    } else {
      EXPECT_EQ(traces, QString());
    }
  }
  // An interface the list does not hold.
  EXPECT_FALSE(AppelServiceClient("ModifierNomEleve", *S.Base, &IServiceEleve::ModifierNom, 1u, QStringLiteral("X")));
  // None of the cases above gives this reason, so it can be looked for in the whole trace.
  EXPECT_TRUE(Traces().contains(QStringLiteral("Service non recensé"))) << qPrintable(Traces());
}

TEST_F(FonctionsClientFamilleTest, RessourceCreeeRendueCouranteEtSonNumero) {
  const uint32_t salle = CreerSalleClient(*S.Base, QStringLiteral("S1"), QStringLiteral("Salle 1"), 30);
  ASSERT_NE(salle, 0u);
  EXPECT_EQ(S.Base->XiRessource()->GestionCourant()->NumeroArticleCourant(), salle);
  // From here the service answers 9999. The function must turn it into 0 and leave the cursor on
  // the first room instead of moving it to a missing row.
  Salles->Fantome = true;
  EXPECT_EQ(CreerSalleClient(*S.Base, QStringLiteral("S2"), QStringLiteral("Salle 2"), 30), 0u);
  EXPECT_EQ(S.Base->XiRessource()->GestionCourant()->NumeroArticleCourant(), salle);
  // No teachers' service: 0, traced.
  EXPECT_EQ(CreerProfesseurClient(*S.Base, QStringLiteral("P"), QStringLiteral("Durand"), QString(), 0), 0u);
  EXPECT_TRUE(Traces().contains(QStringLiteral("CreerProfesseur"))) << qPrintable(Traces());
  // An empty array of persons in charge succeeds without a call (no service here).
  EXPECT_TRUE(ModifierMotDePasseResponsablesClient(*S.Base, {}, TypeMotDePasseChiffre(), false));
  // With one number the same call needs the service and fails, which shows that the success above
  // came from the empty array alone.
  const uint32_t un[] = {1};
  EXPECT_FALSE(ModifierMotDePasseResponsablesClient(*S.Base, un, TypeMotDePasseChiffre(), false));
}

// The default status moves only when the new one is marked: a refusal
// leaves the former default and the cursor where they were.
TEST_F(FonctionsClientFamilleTest, StatutParDefaut) {
  EXPECT_FALSE(ExisteStatutProfesseurParDefaut(nullptr));
  EXPECT_TRUE(DefinirStatutProfesseurParDefaut(*S.Base, A));
  EXPECT_EQ(Defauts(), std::vector<uint32_t>{A});
  EXPECT_TRUE(ExisteStatutProfesseurParDefaut(S.Base.Base.get()));
  TGestionCourant_* curseur = S.Base->XiStatutProfesseur()->GestionCourant();
  // The cursor is placed on A first, so a refused change that moved it would be noticed.
  curseur->Acceder(A);
  // Neither 0 nor 999 names a row; the service throws on such a number, so a function that cleared
  // A before marking the new status would lose the default here.
  EXPECT_FALSE(DefinirStatutProfesseurParDefaut(*S.Base, 0));
  EXPECT_FALSE(DefinirStatutProfesseurParDefaut(*S.Base, 999));
  EXPECT_EQ(Defauts(), std::vector<uint32_t>{A});
  EXPECT_EQ(curseur->NumeroArticleCourant(), A);
  EXPECT_TRUE(DefinirStatutProfesseurParDefaut(*S.Base, B));
  EXPECT_EQ(Defauts(), std::vector<uint32_t>{B});
  // B is now both the former default and the new one. Clearing the former after marking the new
  // would leave no default, so the list must still be {B}.
  EXPECT_TRUE(DefinirStatutProfesseurParDefaut(*S.Base, B));
  EXPECT_EQ(Defauts(), std::vector<uint32_t>{B});
  // No status near a ratio of 0.
  EXPECT_FALSE(DefinirStatutProfesseurParDefautSelonRapport(*S.Base, 0));

  EXPECT_EQ(ChercherStatutProfesseurParNom(*S.Base, QStringLiteral("Agrégé")), B);
  // The search is case-sensitive: the same name in capitals is not found, and not found is 0.
  EXPECT_EQ(ChercherStatutProfesseurParNom(*S.Base, QStringLiteral("AGRÉGÉ")), 0u);
  EXPECT_EQ(ChercherStatutProfesseurParNom(*S.Base, QStringLiteral("Stagiaire")), 0u);
  EXPECT_EQ(NomStatutProfesseur(*S.Base, A), QStringLiteral("Certifié"));
  EXPECT_EQ(NomStatutProfesseur(*S.Base, 999), QString());
  // NomStatutProfesseurCourant gets no number and reads the row under the cursor, hence the move
  // to B.
  curseur->Acceder(B);
  EXPECT_EQ(NomStatutProfesseurCourant(*S.Base), QStringLiteral("Agrégé"));
}

// Callers name only R, as in CreerRangee<TypePays>(...); X and F are deduced. ARemplir runs after
// the row is initialised and before it is stored, so its values replace the initial ones. Returns
// the number of the new row.
template <class R, class X, class F>
uint32_t CreerRangee(X* ATable, F&& ARemplir) {
  R r;
  ATable->InitialiserNouvelArticle(r);
  ARemplir(r);
  return ATable->CreerArticle(r);
}

// The labels of a company and of its internship master, each empty when
// the row, or the row it names, is missing.
TEST(LibellesStages, NomsDesRangeesNommees) {
  essai::TStandStockage s({12, 0, 0, 0});
  TBaseXiKS& b = *s.Base;
  // Builds a filler that sets Nom alone. The name is captured by value because the inner lambda
  // outlives the call that makes it. TypeLieu keeps its text in Libelle and so needs its own
  // filler.
  auto nomme = [](QString ANom) { return [ANom](auto& r) { r.Nom = ANom; }; };
  const uint32_t pays = CreerRangee<TypePays>(b.XiPays(), nomme(QStringLiteral("France")));
  const uint32_t province = CreerRangee<TypeProvince>(b.XiProvince(), nomme(QStringLiteral("Savoie")));
  const uint32_t ville =
      CreerRangee<TypeLieu>(b.XiLieu(), [](TypeLieu& r) { r.Libelle = QStringLiteral("Chambéry"); });
  const uint32_t activite =
      CreerRangee<TypeActiviteEntreprise>(b.XiActiviteEntreprise(), nomme(QStringLiteral("Chimie")));
  const uint32_t civilite = CreerRangee<TypeCivilite>(b.XiCivilite(), nomme(QStringLiteral("Mme")));
  const uint32_t fonction =
      CreerRangee<TypeFonctionDansEntreprise>(b.XiFonctionDansEntreprise(), nomme(QStringLiteral("Tutrice")));
  // The rows it refers to are created first because the company stores their numbers:
  // Adresse.Ville, for example, leads to the row whose Libelle is "Chambéry".
  const uint32_t entreprise = CreerRangee<TypeEntreprise>(b.XiEntreprise(), [&](TypeEntreprise& r) {
    r.Nom = QStringLiteral("Alpes Chimie");
    r.Adresse.Ville = ville;
    r.Adresse.NumeroProvince = province;
    r.Adresse.NumeroPays = pays;
    r.NumeroActiviteEntreprise = activite;
    r.Responsable.NumeroCivilite = civilite;
    r.Responsable.NumeroFonction = fonction;
  });
  // The row exists but none of its links is filled in, so its labels must be empty; 9999 below
  // covers the other case, a row that is missing.
  const uint32_t vide = CreerRangee<TypeEntreprise>(b.XiEntreprise(), nomme(QStringLiteral("Sans rien")));
  const uint32_t maitre = CreerRangee<TypeMaitreDeStage>(b.XiMaitreDeStage(), [&](TypeMaitreDeStage& r) {
    r.Nom = QStringLiteral("Durand");
    r.NumeroEntreprise = entreprise;
    r.NumeroCivilite = civilite;
    r.NumeroFonction = fonction;
  });
  using F = QString (*)(TBaseXiKS&, uint32_t);
  // The label functions share one signature, so one table of pointers covers companies and
  // masters. Numero must come from the table that Libelle starts from.
  struct Cas {
    F Libelle;
    uint32_t Numero;
    const char* Attendu;
  };
  const Cas cas[] = {
      {LibelleVilleEntreprise, entreprise, "Chambéry"},
      {NomProvinceEntreprise, entreprise, "Savoie"},
      {NomPaysEntreprise, entreprise, "France"},
      {NomActiviteEntreprise, entreprise, "Chimie"},
      {NomCiviliteResponsableEntreprise, entreprise, "Mme"},
      {NomFonctionResponsableEntreprise, entreprise, "Tutrice"},
      {NomCiviliteMaitreDeStage, maitre, "Mme"},
      {NomFonctionMaitreDeStage, maitre, "Tutrice"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(c.Libelle(b, c.Numero), QString::fromUtf8(c.Attendu));
    EXPECT_EQ(c.Libelle(b, 9999), QString());
    if (c.Numero == entreprise) {
      EXPECT_EQ(c.Libelle(b, vide), QString());
    }
  }
}

TEST(NumerosElevesTries, DansLOrdreDeLIdentite) {
  essai::TStandStockage s({12, 0, 0, 0});
  TXiEleve& eleves = *s.Base->XiEleve();
  std::vector<uint32_t> numeros;
  for (const char* nom : {"Martin", "Bernard", "Durand"})
    numeros.push_back(CreerRangee<TypeEleve>(&eleves, [&](TypeEleve& e) { e.Nom = QString::fromLatin1(nom); }));
  // Rows are created as Martin, Bernard, Durand; sorted by name they are Bernard, Durand, Martin,
  // hence the indices 1, 2, 0.
  EXPECT_EQ(NumerosElevesTries(*s.Base), (TCardinalDynArray{numeros[1], numeros[2], numeros[0]}));
}

// Companies created as rows, or answering a number no row bears; an
// internship service that answers such a number.
class TServiceEntreprisesClient : public TObjetInterfacable, public TRefusEssai<IServiceEntreprise> {
  KS_CLASSE(TServiceEntreprisesClient, TObjetInterfacable)
  KS_INTERFACES(IServiceEntreprise)
 public:
  explicit TServiceEntreprisesClient(TXiEntreprise* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  bool Fantome = false;
  void Creer(const QString& ANom, uint32_t& ANumeroCree) override {
    // With Fantome set, no row is inserted: 9999 is answered and the table stays as it was.
    ANumeroCree = Fantome ? 9999 : CreerRangee<TypeEntreprise>(FTable, [&](TypeEntreprise& e) { e.Nom = ANom; });
  }

 private:
  TXiEntreprise* FTable;
};
class TServiceStagesFantome : public TObjetInterfacable, public TRefusEssai<IServiceStage> {
  KS_CLASSE(TServiceStagesFantome, TObjetInterfacable)
  KS_INTERFACES(IServiceStage)
 public:
  TServiceStagesFantome() : TObjetInterfacable(true) {}
  // The three input numbers are ignored, so the test can pass 1 for each without creating the
  // rows.
  void CreerStage(const uint32_t&, const uint32_t&, const uint32_t&, uint32_t& ANumeroCree) override {
    ANumeroCree = 9999;
  }
};

// [k]: a created number no row bears is a failure; [o] hands back 0 then.
TEST(FonctionsClientServices, CreationControleeEtNumeroRendu) {
  essai::TStandStockage s({12, 0, 0, 0});
  Ptr<TServiceEntreprisesClient> entreprises = Nouveau<TServiceEntreprisesClient>(s.Base->XiEntreprise());
  Ptr<TServiceStagesFantome> stages = Nouveau<TServiceStagesFantome>();
  essai::InstallerServiceEssai<IServiceEntreprise>(s, entreprises.get());
  essai::InstallerServiceEssai<IServiceStage>(s, stages.get());
  EXPECT_TRUE(CreerEntrepriseClient(*s.Base, QStringLiteral("Alpes Chimie")));
  // The creation just above succeeded with a real row; now only the answered number is wrong, so
  // the false must come from checking that the row exists.
  entreprises->Fantome = true;
  EXPECT_FALSE(CreerEntrepriseClient(*s.Base, QStringLiteral("Nulle part")));
  // Starts at 7, so a final 0 shows that neither this value nor the service's 9999 is left in the
  // output.
  uint32_t stage = 7;
  EXPECT_FALSE(CreerStageClient(*s.Base, 1, 1, 1, stage));
  EXPECT_EQ(stage, 0u);
  // No students' service.
  EXPECT_FALSE(CreerEleveClient(*s.Base, QStringLiteral("Martin"), QStringLiteral("Léa"), TDateTime(), true));
}

}  // namespace
}  // namespace ks
