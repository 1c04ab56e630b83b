/*
 * Checks the bulk result and its frame against a small base of rooms, from the recording of one
 * element's failure to the bytes sent to a peer. A table of cases drives ExecuterOperationTableau
 * with a scripted step and compares how the call ends, how many steps ran and which numbers were
 * recorded. Further tests fill a bulk result by hand, then write and read it through formatters
 * bound to the same base, so that table names and idents resolve to the same rooms. Malformed
 * input is built byte by byte and must leave its target untouched.
 */
#include "database/distant/ResultatsTableau.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <span>
#include <vector>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/testing/NetBaseEssai.h"
#include "database/xi/Xi.h"

namespace ks {
namespace resultats_tableau_test {
using essai::TBaseEssai;
using essai::TInstanciateurEssai;
using essai::TNetBaseEssai;
using essai::TypeSalle;
using O = TypeOptionOperationTableau;

// What the step answers for one element.
enum class Issue { Succes, Erreur, AnnuleeSansErreur, Droits, Exception, ExceptionSansResultat };

// How the call ends.
enum class Fin { Reponse, RienEnRetour, LeveeErreur, LeveeAnnulation };

// One row: the option, the scripted outcome of each element, and what must come of it. EnErreur
// and Annules hold positions in Issues, not article numbers, because the numbers exist only once
// the fixture has created its rooms.
struct TCasOperationTableau {
  const char* Nom;
  O Option;
  std::vector<Issue> Issues;
  Fin Attendue;
  int32_t Etapes;                    // steps run
  int32_t Succes;                    // successes counted
  std::vector<int32_t> EnErreur;     // positions of the elements in error
  std::vector<int32_t> Annules;      // positions of the cancelled elements
  bool Annulation;                   // the bulk result is a cancellation
};

// In "la première erreur arrête", position 0 succeeds and position 1 fails, so 2 steps run, 1
// success is counted and position 2 is never reached. A rights refusal puts its number in both
// lists. It makes the whole a cancellation only while nothing has succeeded and no other number is
// in error without being cancelled, which the last two rows break one at a time.
const TCasOperationTableau CasOperationsTableau[] = {
    {"tout réussit, annuler", O::OOT_AnnulerSiErreur, {Issue::Succes, Issue::Succes}, Fin::RienEnRetour, 2, 2, {}, {}, false},
    {"tout réussit, continuer", O::OOT_ContinuerSiErreur, {Issue::Succes, Issue::Succes}, Fin::RienEnRetour, 2, 2, {}, {}, false},
    {"tout réussit, succès rendus", O::OOT_ContinuerSiErreurRetourSucces, {Issue::Succes, Issue::Succes}, Fin::Reponse, 2, 2, {}, {}, false},
    {"la première erreur arrête", O::OOT_AnnulerSiErreur, {Issue::Succes, Issue::Erreur, Issue::Succes}, Fin::LeveeErreur, 2, 1, {1}, {}, false},
    {"une exception arrête", O::OOT_AnnulerSiErreur, {Issue::Exception, Issue::Succes}, Fin::LeveeErreur, 1, 0, {0}, {}, false},
    {"un refus de droits seul lève une annulation", O::OOT_AnnulerSiErreur, {Issue::Droits, Issue::Succes}, Fin::LeveeAnnulation, 1, 0, {0}, {0}, true},
    {"une annulation sans erreur n'arrête pas", O::OOT_AnnulerSiErreur, {Issue::AnnuleeSansErreur, Issue::Succes}, Fin::Reponse, 2, 1, {}, {0}, false},
    {"l'erreur est rendue", O::OOT_ContinuerSiErreur, {Issue::Succes, Issue::Erreur, Issue::Succes}, Fin::Reponse, 3, 2, {1}, {}, false},
    {"les exceptions sont comptées", O::OOT_ContinuerSiErreur, {Issue::Exception, Issue::ExceptionSansResultat, Issue::Succes}, Fin::Reponse, 3, 1, {0, 1}, {}, false},
    {"que des refus de droits: une annulation", O::OOT_ContinuerSiErreur, {Issue::Droits, Issue::Droits}, Fin::Reponse, 2, 0, {0, 1}, {0, 1}, true},
    {"un succès et ce n'est plus une annulation", O::OOT_ContinuerSiErreurRetourSucces, {Issue::Droits, Issue::Succes}, Fin::Reponse, 2, 1, {0}, {0}, false},
    {"une erreur non annulée non plus", O::OOT_ContinuerSiErreur, {Issue::Droits, Issue::Erreur}, Fin::Reponse, 2, 0, {0, 1}, {0}, false},
};

// A persisted test base whose room numbers and idents differ, and its formatters.
class ResultatsTableauTest : public ::testing::Test {
 protected:
  ResultatsTableauTest() {
    Base->SetVersions({3, 0}, false);
    for (int i = 0; i < 5; ++i) {
      TypeSalle s{0, QStringLiteral("S%1").arg(i), i};
      Numeros.push_back(BaseXi->Salles->CreerArticle(s));
    }
    // Deleting and recreating this room makes its number and its ident differ. If they were equal,
    // a number sent without translation would go unnoticed in the wire test.
    BaseXi->Salles->SupprimerArticle(Numeros[1]);
    TypeSalle s{0, QStringLiteral("S5"), 5};
    Numeros[1] = BaseXi->Salles->CreerArticle(s);
  }

  Detenu<TBinaryFormatter> Formateur(TMemoryStream* AFlux) {
    auto f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, AFlux);
    // The context is what lets a reader find the table from its name, so the writer and the reader
    // both get the one of this base.
    f->SetContexteSerialisation(Base->ContexteSerialisation());
    return f;
  }
  std::vector<uint8_t> Ecrire(IResultat* AResultat) {
    auto* flux = new TMemoryStream;
    auto f = Formateur(flux);
    // Written as an object, so the class name precedes the result's own part and Lire can recreate
    // the right class.
    f->EcrireObjet(AResultat, TFSTout::Class());
    return flux->Contenu();
  }
  Ptr<IResultat> Lire(const std::vector<uint8_t>& AOctets) {
    auto f = Formateur(new TMemoryStream(AOctets));
    return Supports<IResultat>(f->LireObjet(TFSTout::Class()));
  }
  uint32_t Ident(uint32_t ANumero) { return BaseXi->Salles->IdentDepuisNumero(ANumero); }

  // The declaration order matters: Base is built from pointers to the three members above it, so
  // they must be constructed before it and destroyed after it.
  std::unique_ptr<TBaseEssai> BaseXi = NouvelleBaseXi<TBaseEssai>();
  Ptr<TInstanciateurEssai> Instanciateur = Nouveau<TInstanciateurEssai>();
  TGestionnaireInvocateursMultiples Application;
  Detenu<TNetBaseEssai> Base = NouveauDetenu<TNetBaseEssai>(0, &Application, Instanciateur.get(), 0, BaseXi.get());
  std::vector<uint32_t> Numeros;
};

Ptr<IResultat> IssueOperationTableau(Issue AIssue) {
  switch (AIssue) {
    case Issue::Succes:
      return nullptr;
    case Issue::Erreur:
      return Nouveau<TResultatBaseSuppressionElementImpossible>();
    case Issue::AnnuleeSansErreur:
      return Nouveau<TResultatBaseAnnulationTraitementSansErreur>();
    case Issue::Droits:
      return Nouveau<TResultatBaseDroitsInsuffisants>();
    case Issue::Exception:
      // The exception carries a result, which becomes the child as it is.
      throw EResultat(Ptr<IResultat>(Nouveau<TResultatBaseArticleProtege>()).get());
    case Issue::ExceptionSansResultat:
      // No result is carried here, so AjouterException has to make a TErreur from the message.
      throw EResultat(nullptr);
  }
  // No enumerator gets here; the return only gives the function a value on every path.
  return nullptr;
}

TEST_F(ResultatsTableauTest, LeCadreSuitLOptionDeLAppel) {
  for (const TCasOperationTableau& cas : CasOperationsTableau) {
    SCOPED_TRACE(cas.Nom);
    // Takes the first rooms, one for each issue, so a row may have at most 5 issues, the number of
    // rooms the fixture creates.
    const std::span<const uint32_t> numeros(Numeros.data(), cas.Issues.size());
    int32_t etapes = 0;
    auto etape = [&](uint32_t ANumero) {
      EXPECT_EQ(ANumero, numeros[size_t(etapes)]) << "elements run in array order";
      // The counter moves while the argument is evaluated, before the issue is acted on, so a step
      // that throws is counted too: an exception on the first element leaves etapes at 1.
      return IssueOperationTableau(cas.Issues[size_t(etapes++)]);
    };
    Ptr<IResultat> reponse;
    Fin fin = Fin::Reponse;
    try {
      reponse = ExecuterOperationTableau(TypeOperationTableau::Suppression, BaseXi->Salles, numeros, cas.Option, etape);
      if (!reponse) fin = Fin::RienEnRetour;
    } catch (const EResultatAnnulation& e) {
      // Handlers are tried in order, so the cancellation is told apart before the general
      // EResultat handler can take it.
      fin = Fin::LeveeAnnulation;
      reponse = e.ResultatPorte();
    } catch (const EResultat& e) {
      fin = Fin::LeveeErreur;
      reponse = e.ResultatPorte();
    }
    EXPECT_EQ(fin, cas.Attendue);
    EXPECT_EQ(etapes, cas.Etapes);
    // A nil answer leaves no bulk result to question, so the counts and lists below concern the
    // other endings.
    if (fin == Fin::RienEnRetour) continue;
    Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(reponse);
    ASSERT_TRUE(tableau) << "the bulk result itself is answered or raised";
    EXPECT_EQ(tableau->GetMessage(), "Erreur(s) lors de la suppression d'un tableau d'articles");
    EXPECT_EQ(tableau->NombreSucces(), cas.Succes);
    TCardinalDynArray enErreur, annules;
    // Turns the row's positions into the numbers of this run: {0, 1} becomes Numeros[0],
    // Numeros[1], in the order recorded.
    for (int32_t i : cas.EnErreur) enErreur.push_back(numeros[size_t(i)]);
    for (int32_t i : cas.Annules) annules.push_back(numeros[size_t(i)]);
    EXPECT_EQ(tableau->NumerosEnErreur(), enErreur);
    EXPECT_EQ(tableau->NumerosAnnules(), annules);
    EXPECT_EQ(tableau->NombreErreurs(), int32_t(enErreur.size()));
    EXPECT_EQ(tableau->EstErreur(), !enErreur.empty());
    EXPECT_EQ(tableau->EstAnnulation(), cas.Annulation);
    int32_t echecs = 0;
    // Counts the failures of the whole row, including elements a stop would leave unrun, hence an
    // upper bound on the children.
    for (Issue i : cas.Issues) echecs += i != Issue::Succes;
    EXPECT_LE(tableau->NbResultats(), echecs) << "each failure's result is a child";
  }
}

TEST_F(ResultatsTableauTest, UneExceptionHorsDeLaFamilleTraverseLeCadre) {
  // The return type must be spelled out: a lambda that only throws would deduce void, which the
  // frame cannot assign to its element.
  auto etape = [](uint32_t) -> Ptr<IResultat> { throw std::runtime_error("autre"); };
  // std::runtime_error is outside the Exception family, so the frame's handler does not match it
  // and even a continuing option lets it through.
  EXPECT_THROW(ExecuterOperationTableau(TypeOperationTableau::Creation, BaseXi->Salles, std::span(Numeros),
                                        O::OOT_ContinuerSiErreur, etape),
               std::runtime_error);
}

TEST_F(ResultatsTableauTest, UneExceptionPorteSonResultatOuSonMessage) {
  Ptr<IEditionResultatOperationTableau> edition;
  CreerResultatModificationTableau(false, edition);
  const EExceptionArticleInexistant absent(BaseXi->Salles, 7);
  EXPECT_TRUE(edition->AjouterException(absent, 7, O::OOT_ContinuerSiErreur));
  // A rights refusal is both an error and a cancellation, so 8 must appear in both lists while 7
  // appears only among the errors.
  EXPECT_TRUE(edition->AjouterException(EResultat(Ptr<IResultat>(Nouveau<TResultatBaseDroitsInsuffisants>()).get()),
                                        8, O::OOT_ContinuerSiErreur));
  Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(edition);
  ASSERT_EQ(tableau->NbResultats(), 2);
  EXPECT_EQ(tableau->GetResultats()[0]->GetMessage(), absent.Message());
  EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(tableau->GetResultats()[1]));
  EXPECT_EQ(tableau->NumerosEnErreur(), (TCardinalDynArray{7, 8}));
  EXPECT_EQ(tableau->NumerosAnnules(), (TCardinalDynArray{8}));
  EXPECT_EQ(tableau->GetMessage(), "Erreur(s) lors de la modification d'un tableau d'articles");
}

TEST_F(ResultatsTableauTest, LesNumerosVoyagentCommeIdentsEtReviennent) {
  Ptr<IEditionResultatOperationTableau> edition;
  CreerResultatCreationTableau(false, edition);
  edition->SetTable(BaseXi->Salles);
  edition->AjouterSucces();
  edition->AjouterErreur(Ptr<IResultat>(Nouveau<TResultatBaseDroitsInsuffisants>()).get(), Numeros[1],
                         O::OOT_ContinuerSiErreur);
  // 0 stands for no article and must cross as 0, without a lookup in the ident index.
  edition->AjouterNumeroAnnule(0);
  Ptr<IResultat> envoye = Supports<IResultat>(edition);
  const std::vector<uint8_t> octets = Ecrire(envoye.get());

  // The tail after the child: table name, successes, errors, cancellations.
  std::vector<uint8_t> fin{6, 0, 0, 0, 'S', 'a', 'l', 'l', 'e', 's', 1, 0, 0, 0, 1, 0, 0, 0};
  const uint32_t ident = Ident(Numeros[1]);
  ASSERT_NE(ident, Numeros[1]) << "the fixture makes numbers and idents differ";
  // Low byte first: an ident of 0x0102 would give 02 01 00 00.
  for (int i = 0; i < 4; ++i) fin.push_back(uint8_t(ident >> (8 * i)));
  for (uint8_t o : {2, 0, 0, 0}) fin.push_back(o);
  for (int i = 0; i < 4; ++i) fin.push_back(uint8_t(ident >> (8 * i)));
  for (uint8_t o : {0, 0, 0, 0}) fin.push_back(o);
  // Keeps the subtraction below inside the buffer, since the expected tail is 34 bytes long.
  ASSERT_GE(octets.size(), fin.size());
  // Only the tail is compared, as the bytes before it hold the class name and the child.
  EXPECT_EQ(std::vector<uint8_t>(octets.end() - std::ptrdiff_t(fin.size()), octets.end()), fin);

  Ptr<IResultatOperationTableau> lu = Supports<IResultatOperationTableau>(Lire(octets));
  ASSERT_TRUE(lu);
  EXPECT_EQ(dynamic_cast<TObject*>(lu.get())->ClassName(), "TResultatBaseCreationTableauPartielle");
  EXPECT_EQ(lu->NombreSucces(), 1);
  EXPECT_EQ(lu->NumerosEnErreur(), (TCardinalDynArray{Numeros[1]}));
  EXPECT_EQ(lu->NumerosAnnules(), (TCardinalDynArray{Numeros[1], 0}));
  EXPECT_TRUE(Supports<IResultatDroitsInsuffisant>(lu->GetResultats().at(0)));
  EXPECT_EQ(dynamic_cast<TResultatOperationTableau*>(lu.get())->Table(), BaseXi->Salles);
  // Writing again gives the same bytes only if reading restored the table; without one, the name
  // would be empty and the raw numbers would be sent.
  EXPECT_EQ(Ecrire(lu.get()), octets);
}

TEST_F(ResultatsTableauTest, UnArticleDisparuNeSEcritQuAvecTolerance) {
  for (const bool tolerance : {false, true}) {
    SCOPED_TRACE(tolerance);
    Ptr<IEditionResultatOperationTableau> edition;
    CreerResultatSuppressionTableau(tolerance, edition);
    edition->SetTable(BaseXi->Salles);
    edition->AjouterNumeroEnErreur(Numeros[2]);
    // Deleted after being recorded, so the result holds a number whose ident can no longer be
    // found when it is written.
    BaseXi->Salles->SupprimerArticle(Numeros[2]);
    Ptr<IResultat> resultat = Supports<IResultat>(edition);
    if (!tolerance) {
      EXPECT_THROW(Ecrire(resultat.get()), EExceptionArticleInexistant);
      TypeSalle s{0, QStringLiteral("S2"), 2};
      // Puts a room back so that the tolerant pass also starts from an existing article to record
      // and delete.
      Numeros[2] = BaseXi->Salles->CreerArticle(s);
      continue;
    }
    Ptr<IResultatOperationTableau> lu = Supports<IResultatOperationTableau>(Lire(Ecrire(resultat.get())));
    // The entry survives as 0: the count of errors is kept, but not which article it was.
    EXPECT_EQ(lu->NumerosEnErreur(), (TCardinalDynArray{0}));
  }
}

// Bytes of a suppression bulk result with no child, table ANom, the counts and
// idents given; with its class name when written as an object.
std::vector<uint8_t> OctetsResultatTableau(const QByteArray& ANom, std::vector<int32_t> AEntiers,
                                           bool AObjet = true) {
  const QByteArray classe = "TRESULTATBASESUPPRESSIONTABLEAUPARTIELLE";
  std::vector<uint8_t> o;
  auto entier = [&](int32_t v) {
    // The cast to unsigned gives negative values a defined bit pattern, so -1 goes out as four FF
    // bytes.
    for (int i = 0; i < 4; ++i) o.push_back(uint8_t(uint32_t(v) >> (8 * i)));
  };
  if (AObjet) {
    entier(int32_t(classe.size()));
    o.insert(o.end(), classe.begin(), classe.end());
  }
  // The child count, which comes before the table name.
  entier(0);
  entier(int32_t(ANom.size()));
  o.insert(o.end(), ANom.begin(), ANom.end());
  // The order is successes, error count, its idents, cancellation count, its idents: {0, 1, ident,
  // 0} is one error and nothing else.
  for (int32_t v : AEntiers) entier(v);
  return o;
}

TEST_F(ResultatsTableauTest, UnResultatMalFormeEstRefuseSansRienChanger) {
  const int32_t ident = int32_t(Ident(Numeros[0]));
  // The well-formed bytes must read first, so that each refusal below comes from the one thing its
  // case alters.
  ASSERT_TRUE(Lire(OctetsResultatTableau("Salles", {0, 1, ident, 0})));
  // The oversized count announces 0x10000000 numbers, 1 GiB at 4 bytes each, with 4 bytes left.
  // The truncated case announces 2 cancellations but holds one.
  struct {
    const char* Nom;
    QByteArray Table;
    std::vector<int32_t> Entiers;
  } const cas[] = {
      {"table inconnue", "Inconnue", {0, 1, ident, 0}},
      {"succès négatifs", "Salles", {-1, 0, 0}},
      {"compte négatif", "Salles", {0, -1, 0}},
      {"compte au-delà du flux", "Salles", {0, 0x10000000, ident}},
      {"flux tronqué", "Salles", {0, 1, ident, 2, ident}},
      {"ident inconnu", "Salles", {0, 1, 999, 0}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // No class name here, since Deserialiser is called directly and reads only the result's own
    // part.
    auto f = Formateur(new TMemoryStream(OctetsResultatTableau(c.Table, c.Entiers, false)));
    Ptr<TResultatBaseSuppressionTableauPartielle> cible = Nouveau<TResultatBaseSuppressionTableauPartielle>();
    // A number recorded beforehand reveals a read that clears or fills the lists before it has
    // accepted the whole input.
    cible->AjouterNumeroEnErreur(Numeros[3]);
    EXPECT_THROW(cible->Deserialiser(f.get(), TFSTout::Class()), Exception);
    EXPECT_EQ(cible->NumerosEnErreur(), (TCardinalDynArray{Numeros[3]}));
    EXPECT_EQ(cible->NombreSucces(), 0);
    EXPECT_FALSE(cible->Table());
  }
}

}  // namespace resultats_tableau_test
}  // namespace ks
