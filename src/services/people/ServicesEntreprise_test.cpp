// Companies, their activities and job functions, and internship
// supervisors through their services: the bindings each declares; the
// deletion of a company or a supervisor with the sent letters, SMS and family
// assignments that name it (real services), refused whole while an
// internship or a supervisor still names it; the checked numbers of the
// setters (0 clears, a missing row keeps the old value); the lists' names
// unique and the lists' rows kept while in use; a supervisor's names unique
// in its company and its move to another company refused while an
// internship of its company names it.
#include "services/people/ServicesEntreprise.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <set>
#include <vector>

#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_SousFamille.h"
#include "model/interfaces/ServiceKS_Stage.h"
#include "model/tables/GenreFamilles.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_Stage.h"
#include "model/tables/TypesMessages.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_entreprise_test {

using O = TypeOptionOperationTableau;
using GF = TypeGenreFamilles;
using test::TBaseKSTest;
using test::TStandServicesKS;

// Each test builds its own stand, so rows and journal start afresh. The order of the members
// matters: C++ initialises them as declared, so Stand must come first for B to bind to its base
// and for the four services to be obtained from it. Destruction runs in reverse, which releases
// the service handles before the stand.
struct TStandEntreprises {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceEntreprise> Entreprises = Stand.Local<IServiceEntreprise>();
  Ptr<IServiceMaitreDeStage> Maitres = Stand.Local<IServiceMaitreDeStage>();
  Ptr<IServiceActiviteEntreprise> Activites = Stand.Local<IServiceActiviteEntreprise>();
  Ptr<IServiceFonctionDansEntreprise> Fonctions = Stand.Local<IServiceFonctionDansEntreprise>();
  // Filled by the constructor through an output parameter, then used by Nommer to assign a person
  // and by Mentions to find the family to search. It must be set before either runs.
  uint32_t SousFamille = 0;

  // Puts the tables whose writes the tests watch under the stand's journal, each with a short
  // prefix, before any row is created. A test can then copy the journal, make a call that must be
  // refused, and compare. Internships and pupils are not journaled here.
  TStandEntreprises() {
    Stand.Journaliser(B.XiEntreprise(), QStringLiteral("e"));
    Stand.Journaliser(B.XiMaitreDeStage(), QStringLiteral("m"));
    Stand.Journaliser(B.XiActiviteEntreprise(), QStringLiteral("a"));
    Stand.Journaliser(B.XiFonctionDansEntreprise(), QStringLiteral("f"));
    Stand.Journaliser(B.XiLettreEnvoyee(), QStringLiteral("le"));
    Stand.Journaliser(B.XiSMSEnvoye(), QStringLiteral("se"));
    Stand.Journaliser(B.XiRelationFamille(), QStringLiteral("rf"));
    uint32_t famille = 0;
    // Both creations share one call because the second takes the family number the first has just
    // written into famille. The family covers companies and supervisors alike, so one sub-family
    // serves both kinds of person in Nommer.
    EXPECT_EQ(Appel([&] {
                Stand.Local<IServiceFamille>()->Creer(TypeGenresFamilles{GF::GF_Entreprises, GF::GF_MaitresDeStage},
                                                      QStringLiteral("Secteur"), famille);
                Stand.Local<IServiceSousFamille>()->Creer(QStringLiteral("Chimie"), famille, SousFamille);
              }),
              "");
  }
  // Runs the call through the stand's remote path and turns the outcome into text: an empty string
  // when nothing was raised, otherwise text that begins with the class raised. Some of these texts
  // go on after a colon, so tests compare them with startsWith or keep section(':', 0, 0), the
  // part before the first colon.
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  // Uses EXPECT because a gtest ASSERT can only return from a void function. A failed creation
  // therefore marks the test as failed but lets it go on with whatever number cree holds, 0 if
  // nothing was written.
  uint32_t Entreprise(const QString& ANom) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { Entreprises->Creer(ANom, cree); }), "");
    return cree;
  }
  // The first name is fixed to Anne, so two calls with the same ANom and the same company collide
  // on the unique names, while the same ANom in another company passes. The uniqueness test relies
  // on this.
  uint32_t Maitre(const QString& ANom, uint32_t AEntreprise) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { Maitres->Creer(ANom, QStringLiteral("Anne"), AEntreprise, cree); }), "");
    return cree;
  }
  // A sent letter whose target, and an SMS whose recipient, is that person;
  // the person put in the sub-family.
  void Nommer(TypeGenreIndividu AGenre, GF AFamilles, uint32_t APersonne) {
    // The letter and the SMS are written straight into their tables, without a service, so that
    // they merely exist as already sent. AGenre and AFamilles must describe the same kind of
    // person, as GI_MaitreDeStage with GF_MaitresDeStage, or Mentions called with the matching
    // pair will not find all three rows.
    TBaseKSTest::CreerDepuisDefauts(B.XiLettreEnvoyee(), [&](TypeLettreEnvoyee& l) {
      l._GenreCible = int32_t(AGenre);
      l.NumeroCible = APersonne;
      l.NomCible = QStringLiteral("Cible");
    });
    TBaseKSTest::CreerDepuisDefauts(B.XiSMSEnvoye(), [&](TypeSMSEnvoye& s) {
      // Built from the current row count so that successive messages differ: with no SMS yet the
      // text is sms0, with one it is sms1. This holds as long as no SMS is deleted between two
      // calls.
      s.VMSMID = QStringLiteral("sms%1").arg(B.XiSMSEnvoye()->NombreArticles());
      s._GenreDestinataire = int32_t(AGenre);
      s.NumeroDestinataire = APersonne;
      s.NomDestinataire = QStringLiteral("Destinataire");
    });
    uint32_t relation = 0;
    // The assignment goes through the family service, unlike the two rows above. The number it
    // returns is not needed, since Mentions finds the assignment by family, person and kind.
    EXPECT_EQ(Appel([&] { Stand.Local<IServiceFamille>()->AjouterSousFamilleAElement(SousFamille, AFamilles, APersonne, relation); }),
              "");
  }
  // What names the person: letters' targets, SMS' recipients, assignments.
  int32_t Mentions(TypeGenreIndividu AGenre, GF AFamilles, uint32_t APersonne) {
    // Adds three lookups by person number and kind: after one Nommer the sum is 1 + 1 + 1 = 3, and
    // after a successful deletion 0. The assignment is searched by family, so the family number is
    // first read from the sub-family's row. The cast gives a signed total that compares with plain
    // integer literals.
    return int32_t(B.XiLettreEnvoyee()->IdentsParCible(APersonne, int32_t(AGenre)).size() +
                   B.XiSMSEnvoye()->IdentsParDestinataire(APersonne, int32_t(AGenre)).size() +
                   B.XiRelationFamille()->IdentsParFamilleElementEtGenre(B.XiSousFamille()->Lire(SousFamille).NumeroFamille,
                                                                         APersonne, AFamilles).size());
  }
};

// The article-number parameters each service binds, with their tables.
TEST(ServicesEntreprise, LiaisonsDeclarees) {
  // One service to check: a label for the failure trace, the bindings it declares and the text
  // keys expected of them.
  struct Cas {
    const char* Service;
    std::span<const TypeLiaisonParametre> Liaisons;
    std::set<QString> Attendu;
  };
  using T = TypeTableLiaison;
  // Turns a binding into a key that can be compared as text: method, dot, parameter, then a suffix
  // for the table. ModifierVille with ANumeroVille on T::Lieu gives
  // ModifierVille.ANumeroVille@lieu. T::Service adds no suffix, and a table not listed here gives
  // @?, which matches no expected key and so fails the comparison.
  const auto nom = [](const TypeLiaisonParametre& l) {
    QString table;
    switch (l.Table) {
      case T::Service: break;
      case T::Lieu: table = "@lieu"; break;
      case T::Pays: table = "@pays"; break;
      case T::Province: table = "@province"; break;
      case T::ActiviteEntreprise: table = "@activite"; break;
      case T::CopieUtilisateur: table = "@copie"; break;
      case T::Civilite: table = "@civilite"; break;
      case T::FonctionDansEntreprise: table = "@fonction"; break;
      case T::Entreprise: table = "@entreprise"; break;
      default: table = "@?"; break;
    }
    return QString::fromLatin1(l.Methode) + '.' + QString::fromLatin1(l.Parametre) + table;
  };
  // These 11 keys are the ones that do not follow the common pattern: the created number, the
  // elements of the arrays and the numbers that name rows of other tables. The loop below adds the
  // regular ones.
  std::set<QString> entreprise{"Creer.ANumeroCree", "SupprimerTableau.ATableauEntreprises.Elements",
                               "ModifierProprietaireTableau.ATableauEntreprise.Elements",
                               "ModifierProprietaireTableau.ANumeroProprietaire@copie",
                               "ModifierVille.ANumeroVille@lieu", "ModifierPays.ANumeroPays@pays",
                               "ModifierProvince.ANumeroProvince@province", "ModifierActivite.ANumeroActivite@activite",
                               "ModifierProprietaire.ANumeroProprietaire@copie",
                               "ModifierCiviliteResponsable.ANumeroCiviliteResponsable@civilite",
                               "ModifierFonctionResponsable.ANumeroFonctionResponsable@fonction"};
  // Adds 26 keys, one for each method that takes the company's number first, which makes 37 in
  // all. A setter with a checked number has a key in both groups: ModifierVille.ANumeroEntreprise
  // here and ModifierVille.ANumeroVille@lieu above. The bulk methods are left out because they
  // take an array instead.
  for (const char* m :
       {"Supprimer", "ModifierNom", "ModifierAdresse1", "ModifierAdresse2", "ModifierAdresse3", "ModifierAdresse4",
        "ModifierCodePostal", "ModifierVille", "ModifierPays", "ModifierProvince", "ModifierTelephoneFixe",
        "ModifierTelephonePortableIndicatif", "ModifierTelephonePortableNumero", "ModifierFax", "ModifierActivite",
        "ModifierAPE", "ModifierProprietaire", "ModifierCiviliteResponsable", "ModifierNomResponsable",
        "ModifierPrenomsResponsable", "ModifierFonctionResponsable", "ModifierEmailResponsable",
        "ModifierTelephoneFixeResponsable", "ModifierTelephonePortableIndicatifResponsable",
        "ModifierTelephonePortableNumeroResponsable", "ModifierFaxResponsable"})
    entreprise.insert(QString::fromLatin1(m) + ".ANumeroEntreprise");
  // For this service a company is a row of another table, so ANumeroEntreprise carries @entreprise
  // here, while the same parameter name has no suffix in the company service. With the 12 keys of
  // the loop below, 21 are expected.
  std::set<QString> maitre{"Creer.ANumeroEntreprise@entreprise", "Creer.ANumeroCree",
                           "SupprimerTableau.ATableauMaitresDeStage.Elements",
                           "ModifierProprietaireTableau.ATableauMaitreDeStage.Elements",
                           "ModifierProprietaireTableau.ANumeroProprietaire@copie",
                           "ModifierCivilite.ANumeroCivilite@civilite", "ModifierEntreprise.ANumeroEntreprise@entreprise",
                           "ModifierFonction.ANumeroFonction@fonction", "ModifierProprietaire.ANumeroProprietaire@copie"};
  for (const char* m : {"Supprimer", "ModifierCivilite", "ModifierNom", "ModifierPrenoms", "ModifierEmail",
                        "ModifierTelephoneFixe", "ModifierTelephonePortableIndicatif", "ModifierTelephonePortableNumero",
                        "ModifierFax", "ModifierEntreprise", "ModifierFonction", "ModifierProprietaire"})
    maitre.insert(QString::fromLatin1(m) + ".ANumeroMaitreDeStage");
  const Cas cas[] = {
      {"entreprises", TServiceEntreprise::LiaisonsDeclarees(), entreprise},
      {"maîtres de stage", TServiceMaitreDeStage::LiaisonsDeclarees(), maitre},
      {"activités", TServiceActiviteEntreprise::LiaisonsDeclarees(),
       {"Ajouter.ANumeroCree", "Modifier.ANumeroActiviteEntreprise", "Supprimer.ANumeroActiviteEntreprise"}},
      {"fonctions", TServiceFonctionDansEntreprise::LiaisonsDeclarees(),
       {"Ajouter.ANumeroCree", "Modifier.ANumeroFonctionDansEntreprise", "Supprimer.ANumeroFonctionDansEntreprise"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Service);
    std::set<QString> declare;
    for (const TypeLiaisonParametre& l : c.Liaisons) declare.insert(nom(l));
    // Equality of the sets fails on a missing binding as well as on an extra one, so a new method
    // with an article number needs its key added above.
    EXPECT_EQ(declare, c.Attendu);
    // The set drops duplicates, so the comparison above cannot see a binding declared twice. The
    // sizes can: 37 different keys out of 38 declared bindings would fail here.
    EXPECT_EQ(declare.size(), c.Liaisons.size());
  }
}

// A company still named by a supervisor is refused by its table, and the
// letters, SMS and assignments the cascade had changed come back; once the
// supervisor is gone (its own letters, SMS and assignments with it) the
// company goes with its own in one call. A new company carries its caller's
// user copy as owner.
TEST(ServicesEntreprise, SuppressionEnCascadeOuRienDuTout) {
  TStandEntreprises s;
  // The empty name is deliberate input: a company is accepted without one.
  const uint32_t e = s.Entreprise(QString());
  EXPECT_EQ(s.B.XiEntreprise()->Lire(e).Proprietaire, CopieUtilisateurCourante(s.B.XiCopieUtilisateur()));
  const uint32_t m = s.Maitre(QStringLiteral("Roux"), e);
  // The person in charge has no number of its own and is named by the company's. Since e and m are
  // numbers of different tables and may be equal, it is the kind that keeps the two persons'
  // letters and SMS apart.
  s.Nommer(TypeGenreIndividu::GI_ResponsableEntreprise, GF::GF_Entreprises, e);
  s.Nommer(TypeGenreIndividu::GI_MaitreDeStage, GF::GF_MaitresDeStage, m);
  // Checked before any deletion, because a later count of 0 would prove nothing if the three
  // mentions had never been there.
  ASSERT_EQ(s.Mentions(TypeGenreIndividu::GI_ResponsableEntreprise, GF::GF_Entreprises, e), 3);
  // A copy taken just before the refused call. If the undone writes on letters, SMS or assignments
  // reached the journal, the comparison below would fail.
  const QStringList journal = s.Stand.Journal;
  EXPECT_TRUE(s.Appel([&] { s.Entreprises->Supprimer(e); }).startsWith("EExceptionReferencementArticleSurSuppression"));
  EXPECT_EQ(s.Stand.Journal, journal);
  EXPECT_EQ(s.Mentions(TypeGenreIndividu::GI_ResponsableEntreprise, GF::GF_Entreprises, e), 3);

  // The supervisor must go first, since its row is what makes the table refuse the company. The
  // same deletion of e then succeeds two steps further on.
  EXPECT_EQ(s.Appel([&] { s.Maitres->Supprimer(m); }), "");
  EXPECT_EQ(s.Mentions(TypeGenreIndividu::GI_MaitreDeStage, GF::GF_MaitresDeStage, m), 0);
  EXPECT_EQ(s.Appel([&] { s.Entreprises->Supprimer(e); }), "");
  EXPECT_FALSE(s.B.XiEntreprise()->ArticleExiste(e));
  EXPECT_EQ(s.Mentions(TypeGenreIndividu::GI_ResponsableEntreprise, GF::GF_Entreprises, e), 0);
  // The sent rows stay, with the names and without the number.
  EXPECT_EQ(s.B.XiLettreEnvoyee()->NombreArticles(), 2);
  // Both letters are read, the one to the person in charge and the one to the supervisor, as both
  // deletions have taken place by now.
  for (const uint32_t l : s.B.XiLettreEnvoyee()->GetNumerosArticles()) {
    EXPECT_EQ(s.B.XiLettreEnvoyee()->Lire(l).NumeroCible, 0u);
    EXPECT_EQ(s.B.XiLettreEnvoyee()->Lire(l).NomCible, "Cible");
  }
  EXPECT_EQ(s.B.XiSMSEnvoye()->NombreArticles(), 2);
  // A second deletion of the same number is an error and not a silent success.
  EXPECT_EQ(s.Appel([&] { s.Entreprises->Supprimer(e); }).section(':', 0, 0), "EExceptionArticleInexistant");
}

// The bulk deletion goes on past a company a supervisor holds, under option
// 1, with the table's refusal under the failed one; a supervisor named by
// an internship is refused the same way.
TEST(ServicesEntreprise, SuppressionsEnTableau) {
  TStandEntreprises s;
  const uint32_t libre = s.Entreprise("Libre"), tenue = s.Entreprise("Tenue");
  const uint32_t m = s.Maitre(QStringLiteral("Roux"), tenue);
  Ptr<IResultat> r;
  // Under this option the failure of one element is not raised: the call ends normally and the
  // failure is reported in r. That is why the text is empty although tenue, held by its
  // supervisor, could not be deleted.
  EXPECT_EQ(s.Appel([&] { r = s.Entreprises->SupprimerTableau(std::vector<uint32_t>{libre, tenue}, O::OOT_ContinuerSiErreur); }),
            "");
  ASSERT_TRUE(r);
  Ptr<IResultatOperationTableau> t = Supports<IResultatOperationTableau>(r.get());
  ASSERT_TRUE(t);
  // Of the two elements, libre counts as the one success and tenue is the one number in error. The
  // single nested result belongs to tenue, so a success adds none.
  EXPECT_EQ(t->NombreSucces(), 1);
  EXPECT_EQ(t->NumerosEnErreur(), TCardinalDynArray{tenue});
  EXPECT_EQ(r->NbResultats(), 1);
  EXPECT_FALSE(s.B.XiEntreprise()->ArticleExiste(libre));
  EXPECT_TRUE(s.B.XiEntreprise()->ArticleExiste(tenue));

  const uint32_t eleve = TBaseKSTest::CreerDepuisDefauts(s.B.XiEleve(), [](TypeEleve& e) { e.Nom = "Martin"; });
  uint32_t stage = 0;
  // The internship must name the supervisor with its own company, here tenue. From then on its
  // reference to m is what makes the deletion below fail.
  EXPECT_EQ(s.Appel([&] { s.Stand.Local<IServiceStage>()->CreerStage(eleve, tenue, m, stage); }), "");
  EXPECT_TRUE(s.Appel([&] { s.Maitres->Supprimer(m); }).startsWith("EExceptionReferencementArticleSurSuppression"));
  EXPECT_TRUE(s.B.XiMaitreDeStage()->ArticleExiste(m));
}

// Every checked number of a company or a supervisor: 0 clears, a row is
// stored, a number of no row is refused and the field keeps its value.
TEST(ServicesEntreprise, NumerosControles) {
  TStandEntreprises s;
  const uint32_t e = s.Entreprise("Alpes"), autre = s.Entreprise("Autre");
  const uint32_t m = s.Maitre(QStringLiteral("Roux"), e);
  uint32_t activite = 0, fonction = 0;
  // An ASSERT, because if these numbers stayed 0 the cases below would store 0 where they mean to
  // store a row, and could not tell storing from clearing.
  ASSERT_EQ(s.Appel([&] {
              s.Activites->Ajouter("Chimie", activite);
              s.Fonctions->Ajouter("Tutrice", fonction);
            }),
            "");
  const uint32_t civilite = TBaseKSTest::CreerDepuisDefauts(s.B.XiCivilite(), [](TypeCivilite& c) { c.Nom = "Mme"; });
  const uint32_t lieu = TBaseKSTest::CreerDepuisDefauts(s.B.XiLieu(), [](TypeLieu& l) { l.Libelle = "Grenoble"; });
  const uint32_t pays = TBaseKSTest::CreerDepuisDefauts(s.B.XiPays(), [](TypePays& p) { p.Nom = "France"; });
  const uint32_t copie = s.Stand.CopieUtilisateur(7);
  // One checked setter: the row to store, the call that stores it and a direct read of the field
  // from the table. The functions capture the test's locals by reference, so a Cas must not
  // outlive the test body.
  struct Cas {
    const char* Champ;
    uint32_t Ligne;
    std::function<void(uint32_t)> Modifier;
    std::function<uint32_t()> Lire;
  };
  // E and M read the row again at each use, so a check made after a setter sees what is stored
  // then and not an earlier copy.
  const auto E = [&]() { return s.B.XiEntreprise()->Lire(e); };
  const auto M = [&]() { return s.B.XiMaitreDeStage()->Lire(m); };
  const Cas cas[] = {
      {"ville", lieu, [&](uint32_t n) { s.Entreprises->ModifierVille(e, n); }, [&] { return E().Adresse.Ville; }},
      {"pays", pays, [&](uint32_t n) { s.Entreprises->ModifierPays(e, n); }, [&] { return E().Adresse.NumeroPays; }},
      {"activité", activite, [&](uint32_t n) { s.Entreprises->ModifierActivite(e, n); },
       [&] { return E().NumeroActiviteEntreprise; }},
      {"propriétaire", copie, [&](uint32_t n) { s.Entreprises->ModifierProprietaire(e, n); },
       [&] { return E().Proprietaire; }},
      {"civilité du responsable", civilite, [&](uint32_t n) { s.Entreprises->ModifierCiviliteResponsable(e, n); },
       [&] { return E().Responsable.NumeroCivilite; }},
      {"fonction du responsable", fonction, [&](uint32_t n) { s.Entreprises->ModifierFonctionResponsable(e, n); },
       [&] { return E().Responsable.NumeroFonction; }},
      {"civilité du maître", civilite, [&](uint32_t n) { s.Maitres->ModifierCivilite(m, n); },
       [&] { return M().NumeroCivilite; }},
      {"fonction du maître", fonction, [&](uint32_t n) { s.Maitres->ModifierFonction(m, n); },
       [&] { return M().NumeroFonction; }},
      {"propriétaire du maître", copie, [&](uint32_t n) { s.Maitres->ModifierProprietaire(m, n); },
       [&] { return M().Proprietaire; }},
  };
  // The order of the three steps matters. A valid row is stored first, so that the refusal of 9999
  // can be seen to keep a value other than 0, and so that the final 0 really clears something. As
  // a result these fields are 0 when the loop ends.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Champ);
    EXPECT_EQ(s.Appel([&] { c.Modifier(c.Ligne); }), "");
    EXPECT_EQ(c.Lire(), c.Ligne);
    EXPECT_EQ(s.Appel([&] { c.Modifier(9999); }).section(':', 0, 0), "EExceptionArticleInexistant");
    EXPECT_EQ(c.Lire(), c.Ligne);
    EXPECT_EQ(s.Appel([&] { c.Modifier(0); }), "");
    EXPECT_EQ(c.Lire(), 0u);
  }
  // A supervisor's company: 0 passes the check and the table refuses it.
  EXPECT_NE(s.Appel([&] { s.Maitres->ModifierEntreprise(m, 0); }), "");
  EXPECT_EQ(M().NumeroEntreprise, e);
  // The move passes because no internship names m in this test.
  EXPECT_EQ(s.Appel([&] { s.Maitres->ModifierEntreprise(m, autre); }), "");
  EXPECT_EQ(M().NumeroEntreprise, autre);
  // Strings as they come; an unknown company refused on a setter.
  EXPECT_EQ(s.Appel([&] { s.Entreprises->ModifierNomResponsable(e, "  Dupont "); }), "");
  EXPECT_EQ(E().Responsable.Nom, "  Dupont ");
  // Here the missing row is the company itself and not a number to be stored in it, so even a
  // plain text setter can raise this.
  EXPECT_EQ(s.Appel([&] { s.Entreprises->ModifierFax(9999, "x"); }).section(':', 0, 0), "EExceptionArticleInexistant");
  Ptr<IResultat> r;
  // The loop left the owner of e at 0, so finding copie in it afterwards shows that the bulk call
  // did write it.
  EXPECT_EQ(s.Appel([&] { r = s.Entreprises->ModifierProprietaireTableau(std::vector<uint32_t>{e, autre}, copie, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_EQ(E().Proprietaire, copie);
  EXPECT_EQ(s.B.XiEntreprise()->Lire(autre).Proprietaire, copie);
}

// Activities and job functions: names unique, a row in use kept with
// TResultatBaseArticleParDefaut (its user untouched), a free one deleted.
TEST(ServicesEntreprise, ListesNomsUniquesEtLignesUtilisees) {
  TStandEntreprises s;
  const uint32_t e = s.Entreprise("Alpes");
  // Two rows in each list: chimie and tutrice will be put in use, bois and gerant stay free, so
  // that refusal and deletion can be compared within the same list.
  uint32_t chimie = 0, bois = 0, tutrice = 0, gerant = 0;
  ASSERT_EQ(s.Appel([&] {
              s.Activites->Ajouter("Chimie", chimie);
              s.Activites->Ajouter("Bois", bois);
              s.Fonctions->Ajouter("Tutrice", tutrice);
              s.Fonctions->Ajouter("Gérant", gerant);
            }),
            "");
  uint32_t cree = 0;
  EXPECT_EQ(s.Appel([&] { s.Activites->Ajouter("Chimie", cree); }).section(':', 0, 0), "TResultatBaseCreationImpossible");
  // The unique name also holds for a change, not just for a creation. The refused change leaves
  // gerant as it was, and it is deleted further down as a free row.
  EXPECT_EQ(s.Appel([&] { s.Fonctions->Modifier(gerant, "Tutrice"); }), "TResultatBaseModificationImpossible");
  EXPECT_EQ(s.Appel([&] { s.Activites->Modifier(bois, "Bois et forêts"); }), "");
  EXPECT_EQ(s.B.XiActiviteEntreprise()->Lire(bois).Nom, "Bois et forêts");

  const uint32_t m = s.Maitre(QStringLiteral("Roux"), e);
  // The activity is held by a company and the job function by a supervisor, one of the two kinds
  // of row that can hold a function.
  ASSERT_EQ(s.Appel([&] {
              s.Entreprises->ModifierActivite(e, chimie);
              s.Maitres->ModifierFonction(m, tutrice);
            }),
            "");
  EXPECT_EQ(s.Appel([&] { s.Activites->Supprimer(chimie); }), "TResultatBaseArticleParDefaut");
  EXPECT_EQ(s.Appel([&] { s.Fonctions->Supprimer(tutrice); }), "TResultatBaseArticleParDefaut");
  // Confirms that the refusal did not clear the company's activity as a way of freeing the row.
  EXPECT_EQ(s.B.XiEntreprise()->Lire(e).NumeroActiviteEntreprise, chimie);
  EXPECT_EQ(s.Appel([&] { s.Activites->Supprimer(bois); }), "");
  EXPECT_EQ(s.Appel([&] { s.Fonctions->Supprimer(gerant); }), "");
  EXPECT_FALSE(s.B.XiActiviteEntreprise()->ArticleExiste(bois));
  EXPECT_FALSE(s.B.XiFonctionDansEntreprise()->ArticleExiste(gerant));
}

// Two supervisors of one company never share both names (a homonym of
// another company is fine); a supervisor whose internship is with its
// company does not move to another company, a free one does.
TEST(ServicesEntreprise, MaitresDeStageUniquesDansLeurEntreprise) {
  TStandEntreprises s;
  const uint32_t e = s.Entreprise("Alpes"), autre = s.Entreprise("Autre");
  const uint32_t m = s.Maitre(QStringLiteral("Roux"), e);
  uint32_t cree = 0;
  // Maitre gave m the first name Anne, so both names and the company match here and the creation
  // is refused.
  EXPECT_EQ(s.Appel([&] { s.Maitres->Creer("Roux", "Anne", e, cree); }), "TResultatBaseCreationImpossible");
  const uint32_t homonyme = s.Maitre(QStringLiteral("Roux"), autre);
  // The key joins company and both names, so a move can break it too: in e there would be two Roux
  // Anne. Once the first name is Paul, the same move passes, which shows that the names alone were
  // in the way.
  EXPECT_EQ(s.Appel([&] { s.Maitres->ModifierEntreprise(homonyme, e); }), "TResultatBaseModificationImpossible");
  EXPECT_EQ(s.Appel([&] { s.Maitres->ModifierPrenoms(homonyme, "Paul"); }), "");
  EXPECT_EQ(s.Appel([&] { s.Maitres->ModifierEntreprise(homonyme, e); }), "");

  const uint32_t eleve = TBaseKSTest::CreerDepuisDefauts(s.B.XiEleve(), [](TypeEleve& x) { x.Nom = "Martin"; });
  uint32_t stage = 0;
  ASSERT_EQ(s.Appel([&] { s.Stand.Local<IServiceStage>()->CreerStage(eleve, e, m, stage); }), "");
  // Taken after the internship is created, so that only the refused move could still add entries.
  // An equal journal then means that no write to the watched tables was recorded.
  const QStringList journal = s.Stand.Journal;
  EXPECT_EQ(s.Appel([&] { s.Maitres->ModifierEntreprise(m, autre); }), "TResultatBaseMaitreDeStageAutreEntreprise");
  EXPECT_EQ(s.Stand.Journal, journal);
  EXPECT_EQ(s.B.XiMaitreDeStage()->Lire(m).NumeroEntreprise, e);
}

}  // namespace services_entreprise_test
}  // namespace ks
