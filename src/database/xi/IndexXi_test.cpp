#include "database/xi/IndexXi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <tuple>

#include "core/options/OptionsLibrairies.h"
#include "core/text/Collation.h"

namespace ks::essai {
struct TypeEleve {
  QString Nom;
  int32_t Age;
  bool Actif;
};
KS_TYPE_RECORD(TypeEleve, Nom, Age, Actif)
struct TypeMesure {
  int32_t Poste;
  int32_t Valeur;
  int64_t Horodate;
  uint8_t Niveau;
  bool Actif;
  QString Libelle;
};
KS_TYPE_RECORD(TypeMesure, Poste, Valeur, Horodate, Niveau, Actif, Libelle)
}  // namespace ks::essai

namespace ks {
namespace {

using essai::TypeEleve;
using Table = TXi<TypeEleve>;
using Index = TIndexComparaison<TypeEleve>;
using V = std::vector<uint32_t>;

TypeEleve E(const QString& nom, int32_t age = 0, bool actif = true) { return TypeEleve{nom, age, actif}; }

std::unique_ptr<TComparateurChamps> Comparateur(Table& t, const QStringList& champs) {
  auto comparateur = std::make_unique<TComparateurChamps>();
  comparateur->CreerDepuisChamps(champs, *t.GetInfosChamps());
  return comparateur;
}

Index* CreerIndex(Table& t, const QStringList& champs, const TDeclIndex& mode) {
  return t.NouveauHook<Index>(nullptr, mode, Comparateur(t, champs));
}

// Turns on the order check of every index for the test's duration.
struct VerificationDesIndex {
  VerificationDesIndex() { OptionsLibrairies.xi.verifindexes = true; }
  ~VerificationDesIndex() { InitialiserOptionsLibrairies(); }
};

TEST(IndexUnique, RefuseUnDoublonEtIgnoreUneModificationSansChangementDeCle) {
  VerificationDesIndex verif;
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* noms = CreerIndex(t, {"Nom"}, GetDeclIndexStandard(true));
  EXPECT_EQ(t.Creer(E("Martin")), 1u);
  EXPECT_EQ(t.Creer(E("Durand")), 2u);
  EXPECT_EQ(t.Creer(E("martin")), 0u) << "keys compare without case";
  EXPECT_EQ(t.Statut(), StatutCreationRefusee);
  EXPECT_EQ(t.HookRefus(), noms);
  EXPECT_EQ(noms->TousLesNumeros(), (V{2, 1}));

  t.InitTrans();
  EXPECT_TRUE(t.Modifier(1, E("Martin", 12)));
  EXPECT_EQ(noms->TousLesNumeros(), (V{2, 1}));
  EXPECT_FALSE(t.Modifier(1, E("DURAND")));
  EXPECT_EQ(t.Statut(), StatutModificationRefusee);
  EXPECT_TRUE(t.Modifier(1, E("Albert")));
  EXPECT_EQ(noms->TousLesNumeros(), (V{1, 2}));
  t.Rollback();
  EXPECT_EQ(noms->TousLesNumeros(), (V{2, 1})) << "the rollback restores the sorted list";
  EXPECT_EQ(noms->Premier(E("MARTIN")), 1u);
  EXPECT_EQ(noms->Premier(E("Nobody")), 0u);
}

TEST(IndexNonUnique, LesClesEgalesSortentParNumero) {
  VerificationDesIndex verif;
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* ages = CreerIndex(t, {"Age"}, GetDeclIndexStandard(false));
  for (int32_t age : {30, 20, 30, 20, 10}) t.Creer(E("x", age));
  EXPECT_EQ(ages->TousLesNumeros(), (V{5, 2, 4, 1, 3}));
  t.Modifier(1, E("x", 20));  // 1 moves among the 20s, before 2 and 4
  t.Modifier(5, E("x", 30));
  EXPECT_EQ(ages->TousLesNumeros(), (V{1, 2, 4, 3, 5}));
  EXPECT_EQ(ages->Numeros(E("", 20)), (V{1, 2, 4}));
  EXPECT_EQ(ages->NombreCle(E("", 30)), 2);
  EXPECT_TRUE(ages->Numeros(E("", 25)).empty());
  const auto articles = ages->Articles(E("", 30));
  ASSERT_EQ(articles.size(), 2u);
  EXPECT_EQ(articles[0]->Entete.FNumero, 3u);
  EXPECT_EQ(articles[1]->Contenu.Age, 30);
  EXPECT_EQ(ages->Doublons(), (TypeTableauDoublons{{1, 2, 4}, {3, 5}}));
}

TEST(IndexNonUnique, LesInsertionsDiffereesSeRetablissentAuRollback) {
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* ages = CreerIndex(t, {"Age"}, GetDeclIndexStandard(false));
  t.Creer(E("a", 5));
  t.Creer(E("b", 1));  // pending until the next read
  t.InitTrans();
  t.Creer(E("c", 3));
  t.Supprimer(1);
  t.Modifier(2, E("b", 9));
  EXPECT_EQ(ages->TousLesNumeros(), (V{3, 2}));
  t.Rollback();
  EXPECT_EQ(ages->TousLesNumeros(), (V{2, 1}));
  EXPECT_EQ(ages->NbNumeros(), 2);
}

// Levels that only create rows (each a bulk element's under the call's
// level) leave the pending numbers journalling nothing but their first
// count: rolled back, committed into a level rolled back after, or read
// (the pending numbers sorted into the tree) in between, the index follows
// the rows.
TEST(IndexNonUnique, DesNiveauxQuiNeFontQueCreerSeRetablissent) {
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* ages = CreerIndex(t, {"Age"}, GetDeclIndexStandard(false));
  t.Creer(E("a", 50));
  t.Creer(E("b", 10));
  EXPECT_EQ(ages->TousLesNumeros(), (V{2, 1}));
  t.Creer(E("c", 30));  // pending
  t.InitTrans();
  t.Creer(E("d", 40));
  for (int32_t i = 0; i < 6; ++i) {
    t.InitTrans();
    t.Creer(E("x", 60 + i));
    t.Creer(E("y", 5 + i));
    if (i == 3) EXPECT_EQ(ages->NbNumeros(), t.NombreArticles()) << "a read sorts the pending numbers in";
    if (i % 2 == 0)
      t.Commit();
    else
      t.Rollback();
  }
  // Kept: d (4), then the pairs of elements 0, 2 and 4.
  EXPECT_EQ(ages->TousLesNumeros(), (V{6, 8, 10, 2, 3, 4, 1, 5, 7, 9}));
  t.Rollback();
  EXPECT_EQ(ages->TousLesNumeros(), (V{2, 3, 1}));
  EXPECT_EQ(t.NombreArticles(), 3);
}

TEST(IndexFiltre, NIndexeQueLesEnregistrementsRetenus) {
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* inactifs = CreerIndex(t, {"Nom"}, CreerDeclIndex(t, "!Actif", false));
  EXPECT_FALSE(inactifs->EstSimple());
  t.Creer(E("a", 0, false));
  t.Creer(E("b", 0, true));
  t.Creer(E("c", 0, false));
  EXPECT_EQ(inactifs->TousLesNumeros(), (V{1, 3}));
  t.Modifier(1, E("a", 0, true));
  EXPECT_EQ(inactifs->TousLesNumeros(), V{3}) << "setting the field removes the record";
  t.Modifier(2, E("b", 0, false));
  EXPECT_EQ(inactifs->TousLesNumeros(), (V{2, 3}));
  EXPECT_THROW(CreerDeclIndex(t, "Inconnu", true), EExceptionErreurCreationIndex);
}

TEST(Index, RangCleSurUnePartieDeLaCle) {
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* index = CreerIndex(t, {"Nom", "Age"}, GetDeclIndexStandard(true));
  t.Creer(E("b", 2));
  t.Creer(E("a", 9));
  t.Creer(E("b", 1));
  t.Creer(E("c", 0));
  bool egal = false;
  EXPECT_EQ(index->RangCle(E("b", 99), 1, egal), 2);
  EXPECT_TRUE(egal);
  EXPECT_EQ(index->NumeroDeRang(2), 3u) << "b/1 before b/2";
  EXPECT_EQ(index->Numeros(E("b"), 1), (V{3, 1}));
  EXPECT_EQ(index->RangCle(E("bb"), 1, egal), 4);
  EXPECT_FALSE(egal);
  EXPECT_EQ(index->RangCle(E("z"), 0, egal), 5) << "beyond the last entry";
  EXPECT_EQ(index->NumeroDeRang(5), 0u);
  EXPECT_EQ(index->NumeroDeRang(0), 0u);
  EXPECT_EQ(index->RangDeNumero(4), 4);
  EXPECT_EQ(index->RangDeNumero(3), 2);
  EXPECT_EQ(index->RangDeNumero(99), 0);
  TypeEleve cle = E("C");
  EXPECT_EQ(index->PremierEtLire(cle, 1), 4u);
  EXPECT_EQ(cle.Nom, "c");
}

TEST(IndexCreation, RangsEtNumerosContreUnCalculNaif) {
  std::mt19937 alea(7);
  for (int essai = 0; essai < 30; ++essai) {
    const auto tableT = NouveauDetenu<Table>();
    Table& t = *tableT;
    const int nombre = 5 + int(alea() % 60);
    for (int i = 0; i < nombre; ++i) t.Creer(E("x", i));
    for (int i = 0; i < nombre / 2; ++i) t.Supprimer(1 + alea() % uint32_t(nombre));
    const V vivants = t.GetNumerosArticles();
    TIndexCreation_* index = t.IndexCreation();
    ASSERT_EQ(index->NbNumeros(), int(vivants.size()));
    for (std::size_t r = 0; r < vivants.size(); ++r) {
      EXPECT_EQ(index->NumeroDeRang(int32_t(r) + 1), vivants[r]) << "trial " << essai << " rank " << r + 1;
      EXPECT_EQ(index->RangDeNumero(vivants[r]), int32_t(r) + 1);
    }
    EXPECT_EQ(index->NumeroDeRang(int32_t(vivants.size()) + 1), 0u);
    for (uint32_t n = 1; n <= uint32_t(nombre); ++n)
      if (!t.ArticleExiste(n)) {
        EXPECT_EQ(index->RangDeNumero(n), 0) << "a hole has no rank";
      }
  }
  // The example of holes {2, 5} among 8 numbers.
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  for (int i = 0; i < 8; ++i) t.Creer(E("x"));
  t.Supprimer(2);
  t.Supprimer(5);
  EXPECT_EQ(t.IndexCreation()->NumeroDeRang(2), 3u);
  EXPECT_EQ(t.IndexCreation()->NumeroDeRang(4), 6u);
  EXPECT_EQ(t.IndexCreation()->RangDeNumero(5), 0);
}

TEST(Index, RendreUniqueOuNonUnique) {
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* noms = CreerIndex(t, {"Nom"}, GetDeclIndexStandard(false));
  t.Creer(E("a"));
  t.Creer(E("a"));
  t.Creer(E("b"));
  EXPECT_THROW(RendreIndexUnique(*noms), EExceptionDetectionDoublon);
  EXPECT_THROW(RendreIndexUnique(*noms, [](const TypeTableauDoublons&) {}), EExceptionDetectionDoublon);
  RendreIndexUnique(*noms, [&](const TypeTableauDoublons& groupes) {
    ASSERT_EQ(groupes, (TypeTableauDoublons{{1, 2}}));
    t.Modifier(2, E("a2"));
  });
  EXPECT_TRUE(noms->EstUnique());
  EXPECT_EQ(t.Creer(E("b")), 0u);
  RendreIndexNonUnique(*noms);
  EXPECT_NE(t.Creer(E("b")), 0u);
  try {
    RendreIndexNonUnique(*noms);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Ne gère pas encore les index non uniformes");
  }
}

TEST(Index, VerifierTriTrouveLesListesCorrompues) {
  struct Cas {
    const char* attendu;
    std::function<void(Table&)> corrompre;
    bool unique;
    const char* filtre;
  };
  auto record = [](Table& t, uint32_t n) { return const_cast<TypeEleve*>(&t.Lire(n)); };
  const Cas cas[] = {
      {"Erreur de tri !", [&](Table& t) { record(t, 1)->Nom = "z"; }, true, ""},
      {"Erreur de tri (doublon) !", [&](Table& t) { record(t, 2)->Nom = "a"; }, true, ""},
      {"Erreur de tri (mode indexation) !",
       [&](Table& t) {
         record(t, 2)->Nom = "a";
         record(t, 2)->Actif = false;
       },
       true, "Actif"},
      {"Erreur de tri (numéros articles sur tri non unique)",
       [&](Table& t) {
         // entries are b/#2 then c/#1: make #1 "b" too, behind #2
         record(t, 1)->Nom = "b";
       },
       false, ""},
  };
  for (const Cas& c : cas) {
    const auto tableT = NouveauDetenu<Table>();
    Table& t = *tableT;
    Index* index = CreerIndex(t, {"Nom"}, CreerDeclIndex(t, c.filtre, c.unique));
    if (c.unique) {
      t.Creer(E("a"));
      t.Creer(E("b"));
    } else {
      t.Creer(E("c"));
      t.Creer(E("b"));
    }
    index->TousLesNumeros();
    EXPECT_NO_THROW(index->VerifierTri()) << c.attendu;
    c.corrompre(t);
    try {
      index->VerifierTri();
      ADD_FAILURE() << "not detected: " << c.attendu;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.attendu));
    }
  }
}

TEST(Index, UneSuppressionEnLotArreteeGardeLesArticlesRestants) {
  VerificationDesIndex verif;
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* unique = CreerIndex(t, {"Nom"}, GetDeclIndexStandard(true));
  Index* ages = CreerIndex(t, {"Age"}, GetDeclIndexStandard(false));
  for (int i = 1; i <= 100; ++i) t.Creer(E(QString("n%1").arg(i, 3, 10, QLatin1Char('0')), i % 7));
  t.Creer(E("pending", 3));  // still pending in the non-unique index
  V numeros;
  for (uint32_t n = 1; n <= 71; ++n) numeros.push_back(n == 40 ? 999 : n);
  numeros.push_back(101);
  EXPECT_EQ(t.SupprimerListe(numeros), 999u);
  const V vivants = t.GetNumerosArticles();
  EXPECT_EQ(vivants.size(), 101u - 39u);
  V parNom = unique->TousLesNumeros();
  std::sort(parNom.begin(), parNom.end());
  EXPECT_EQ(parNom, vivants) << "the index keeps every article left in the table";
  V parAge = ages->TousLesNumeros();
  std::sort(parAge.begin(), parAge.end());
  EXPECT_EQ(parAge, vivants);

  EXPECT_EQ(t.SupprimerListe(V(vivants.begin(), vivants.begin() + 72 > vivants.end() ? vivants.end()
                                                                                        : vivants.begin() + 61)),
            0u);
  EXPECT_EQ(unique->NbNumeros(), t.NombreArticles());
  EXPECT_EQ(ages->NbNumeros(), t.NombreArticles());
}

TEST(Index, SuppressionEnLotDeNombreuxEnAttente) {
  VerificationDesIndex verif;
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* ages = CreerIndex(t, {"Age"}, GetDeclIndexStandard(false));
  for (int i = 0; i < 1000; ++i) t.Creer(E("x", i % 10));
  V numeros;
  for (uint32_t n = 1; n <= 1000; n += 10) numeros.push_back(n);
  EXPECT_EQ(t.SupprimerListe(numeros), 0u);
  EXPECT_EQ(ages->NbNumeros(), 900);
  EXPECT_EQ(ages->Numeros(E("", 1)).size(), 100u);
  EXPECT_EQ(ages->Numeros(E("", 0)).size(), 0u);
}

TEST(Index, UnIndexCreeSurUneTableRemplieLaPrendEnCompte) {
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  for (int age : {3, 1, 2}) t.Creer(E("x", age));
  Index* ages = CreerIndex(t, {"Age"}, GetDeclIndexStandard(true));
  EXPECT_EQ(ages->TousLesNumeros(), (V{2, 3, 1}));
  EXPECT_EQ(t.Creer(E("y", 2)), 0u) << "and refuses what they hold";
}

TEST(Index, RechercheEtIndexInterne) {
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* noms = CreerIndex(t, {"Nom", "Age"}, GetDeclIndexStandard(true));
  Index* ages = CreerIndex(t, {"Age"}, GetDeclIndexStandard(false));
  EXPECT_EQ(TrouverIndexSurChamps(t, {"Nom"}), noms);
  EXPECT_EQ(TrouverIndexSurChamps(t, {"age", "nom"}), noms) << "any order, any case";
  EXPECT_EQ(TrouverIndexSurChamps(t, {"Age"}), ages);
  EXPECT_EQ(TrouverIndexSurChamps(t, {"Actif"}), nullptr);
  TIndexComparaisonInterne_* interne = CreerIndexInterne(t, {"Actif"});
  EXPECT_EQ(TrouverIndexSurChamps(t, {"Actif"}), interne);
  EXPECT_EQ(interne->ToString(), "IndexReferencement : TIndexComparaisonInterne_ [Actif]");
  EXPECT_EQ(noms->ToString(), "TIndexComparaison [Nom, Age]");
}

TEST(ParcoursIndex, DepuisUneCleOuLeDebut) {
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* noms = CreerIndex(t, {"Nom"}, GetDeclIndexStandard(true));
  for (const char* nom : {"d", "b", "a", "c"}) t.Creer(E(nom));
  TParcoursIndexXi_ parcours;
  const TypeEleve cle = E("b");
  EXPECT_TRUE(parcours.PositionnerSurCle(noms, &cle, 0));
  QStringList lus;
  TypeEleve lu;
  while (parcours.SuivantEtLire(&lu)) lus << lu.Nom;
  EXPECT_EQ(lus, (QStringList{"b", "c", "d"})) << "a walk from a key does not stop at its end";
  EXPECT_FALSE(parcours.Suivant());

  parcours.PositionnerAuDebut(t.IndexCreation());
  V numeros;
  while (parcours.Suivant()) numeros.push_back(parcours.FNumeroCourant);
  EXPECT_EQ(numeros, (V{1, 2, 3, 4}));

  // The current article moves to an earlier rank: the walk ends.
  parcours.PositionnerAuDebut(noms);
  ASSERT_TRUE(parcours.Suivant());
  ASSERT_TRUE(parcours.Suivant());  // on "b" (#2), rank 2
  t.Modifier(3, E("e"));            // "a" leaves the front: "b" is now at rank 1
  EXPECT_FALSE(parcours.Suivant());

  const auto tableVide = NouveauDetenu<Table>();
  Table& vide = *tableVide;
  Index* rien = CreerIndex(vide, {"Nom"}, GetDeclIndexStandard(true));
  parcours.PositionnerAuDebut(rien);
  EXPECT_FALSE(parcours.Suivant());
}

TEST(Index, VidageEtDestructionDeLaTable) {
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* noms = CreerIndex(t, {"Nom"}, GetDeclIndexStandard(false));
  t.Creer(E("a"));
  t.InitTrans();
  t.Vider();
  EXPECT_EQ(noms->NbNumeros(), 0);
  t.Rollback();
  EXPECT_EQ(noms->TousLesNumeros(), V{1});
  t.InitTrans();
  t.Creer(E("b"));  // the table's end rolls the level back and frees its indexes (asan checks)
}

TEST(ParcoursIndex, LeParcoursTypeGardeLArticleCourant) {
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* noms = CreerIndex(t, {"Nom"}, GetDeclIndexStandard(true));
  for (const char* nom : {"d", "b", "a", "c"}) t.Creer(E(nom));

  TParcoursIndexXi<TypeEleve> parcours;
  noms->PositionnerAuDebut(parcours);
  QStringList lus;
  V numeros;
  for (TArticle<TypeEleve>* article : parcours) {
    lus << article->Contenu.Nom;
    numeros.push_back(article->Entete.FNumero);
  }
  EXPECT_EQ(lus, (QStringList{"a", "b", "c", "d"}));
  EXPECT_EQ(numeros, (V{3, 2, 4, 1}));
  EXPECT_EQ(parcours.Current(), reinterpret_cast<const TArticle<TypeEleve>*>(t.ArticleVide()))
      << "an ended walk holds the empty article";
  EXPECT_FALSE(parcours.MoveNext());

  EXPECT_FALSE(noms->PositionnerSurCle(E("bb"), 0, parcours)) << "no equal key";
  TypeEleve lu;
  ASSERT_TRUE(parcours.SuivantEtLire(lu));
  EXPECT_EQ(lu.Nom, "c") << "from the first key not below";
  EXPECT_EQ(parcours.Current()->Entete.FNumero, 4u);
  ASSERT_TRUE(parcours.MoveNext());
  EXPECT_EQ(parcours.Current()->Contenu.Nom, "d");
  EXPECT_FALSE(parcours.SuivantEtLire(lu));

  const auto tableVide = NouveauDetenu<Table>();
  Index* rien = CreerIndex(*tableVide, {"Nom"}, GetDeclIndexStandard(true));
  rien->PositionnerAuDebut(parcours);
  int tours = 0;
  for (TArticle<TypeEleve>* article : parcours) tours += article != nullptr;
  EXPECT_EQ(tours, 0);
}

// The walk over one key, a leaf at a time: the rows of the key in index
// order across many leaves; a stop asked by the caller; and a caller that
// changes the table under the walk all the same, which must neither read a
// freed leaf nor go back.
TEST(ParcoursIndex, ParcoursDUneCleSurPlusieursFeuilles) {
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* ages = CreerIndex(t, {"Age"}, GetDeclIndexStandard(false));
  constexpr int cLignes = 600;  // several leaves of 64 entries per age
  for (int i = 0; i < cLignes; ++i) t.Creer(E(QString::number(i), i % 3));
  const TypeEleve cle = E("", 1);
  const auto egale = [&](const void* ARecord) { return ages->Comparer(ARecord, &cle, 1) == 0; };
  V attendus;
  for (uint32_t n = 2; n <= cLignes; n += 3) attendus.push_back(n);  // age 1: numbers 2, 5, 8, ...

  V lus;
  ages->ParcourirCle(&cle, 1, egale, [&](uint32_t ANumero, const void*) { return lus.push_back(ANumero), true; });
  EXPECT_EQ(lus, attendus);

  lus.clear();
  ages->ParcourirCle(&cle, 1, egale, [&](uint32_t ANumero, const void*) { return lus.push_back(ANumero), lus.size() < 5; });
  EXPECT_EQ(lus, V(attendus.begin(), attendus.begin() + 5)) << "the caller's stop";

  // At each row: a row further on leaves the key, a row before the walk's
  // place (age 0, moved to age 1 with a smaller number: it sorts before)
  // joins it, and a new row of the key is made (the largest number: it sorts
  // last). The walk goes on after its row's new place: the row that left is
  // not given, the one behind is not given either, every new row is.
  lus.clear();
  std::size_t pas = 0;
  ages->ParcourirCle(&cle, 1, egale, [&](uint32_t ANumero, const void*) {
    lus.push_back(ANumero);
    if (pas++ < 20) {
      t.Modifier(ANumero + 3, E("parti", 2));
      t.Modifier(ANumero - 1, E("entre", 1));
      t.Creer(E("nouveau", 1));
    }
    return true;
  });
  V vus;
  for (std::size_t i = 0; i < attendus.size(); ++i)
    if (i < 40 && i % 2 == 1) continue;  // the first twenty moves each took the next row of the key away
    else vus.push_back(attendus[i]);
  for (uint32_t n = cLignes + 1; n <= cLignes + 20; ++n) vus.push_back(n);
  EXPECT_EQ(lus, vus);
}

// An index whose construction fails after its base part is built.
class TIndexQuiEchoue : public Index {
  KS_CLASSE(TIndexQuiEchoue, Index)
 public:
  TIndexQuiEchoue(TCustomXi* ATable, Detenu<TIndexComparaison_> AAssocie, std::unique_ptr<TComparateurChamps> AComp)
      : Index(ATable, std::move(AAssocie), GetDeclIndexStandard(true), std::move(AComp)) {
    throw Exception("construction impossible");
  }
};

TEST(IndexAssocie, DetenuParSonIndexEtDetacheAvantDEtreLibere) {
  // Run under the asan preset: each index is freed once, whatever closes the table.
  for (const bool niveauOuvert : {false, true}) {
    auto tableT = NouveauDetenu<Table>();
    Table& t = *tableT;
    auto associe = NouveauDetenu<Index>(&t, nullptr, GetDeclIndexStandard(false), Comparateur(t, {"Age"}));
    Index* ages = associe.get();
    Index* noms = t.NouveauHook<Index>(std::move(associe), GetDeclIndexStandard(true), Comparateur(t, {"Nom"}));
    EXPECT_EQ(noms->IndexAssocie(), ages);
    EXPECT_EQ(t.Hooks(), (THooks{ages, noms})) << "the associate is attached first";
    EXPECT_TRUE(noms->DetenuParSaTable());
    EXPECT_FALSE(ages->DetenuParSaTable()) << "its index owns it";

    t.Creer(E("b", 30));
    t.Creer(E("a", 10));
    t.InitTrans();
    t.Creer(E("c", 20));
    t.InitTrans();
    t.Modifier(1, E("b", 5));
    t.Commit();
    EXPECT_EQ(ages->TousLesNumeros(), (V{1, 2, 3})) << "the associate follows the table";
    EXPECT_EQ(noms->TousLesNumeros(), (V{2, 1, 3}));
    if (!niveauOuvert) {
      t.Rollback();
      EXPECT_EQ(ages->TousLesNumeros(), (V{2, 1}));
    }
    tableT.reset();
  }

  // Detaching the index takes its associate off the table with it.
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  auto associe = NouveauDetenu<Index>(&t, nullptr, GetDeclIndexStandard(false), Comparateur(t, {"Age"}));
  Index* noms = t.NouveauHook<Index>(std::move(associe), GetDeclIndexStandard(true), Comparateur(t, {"Nom"}));
  t.InitTrans();
  t.Creer(E("a", 1));
  Detenu<THookXi> retire = t.RetirerHook(noms);
  ASSERT_EQ(retire.get(), noms) << "the caller owns it again";
  retire.reset();
  EXPECT_TRUE(t.Hooks().empty());
  t.Rollback();
  EXPECT_EQ(t.NombreArticles(), 0);
}

TEST(IndexAssocie, UnIndexQuiNeSeConstruitPasNEstJamaisAttache) {
  // Run under the asan preset: a hook attached by a constructor that then
  // failed would be called on freed memory by the next change.
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  EXPECT_THROW(t.NouveauHook<TIndexQuiEchoue>(
                   NouveauDetenu<Index>(&t, nullptr, GetDeclIndexStandard(false), Comparateur(t, {"Age"})),
                   Comparateur(t, {"Nom"})),
               Exception);
  EXPECT_TRUE(t.Hooks().empty());
  EXPECT_EQ(t.Creer(E("a")), 1u);
  EXPECT_TRUE(t.Supprimer(1));
}

TEST(Index, VidageDeDebogageDansLOrdreDUnIndex) {
  const auto tableT = NouveauDetenu<Table>();
  Table& t = *tableT;
  Index* noms = CreerIndex(t, {"Nom"}, GetDeclIndexStandard(true));
  t.Creer(E("b", 2));
  t.Creer(E("a", 1));
  t.Creer(E("c", 3));
  const QStringList parNom = TDbgXi::Lire(TDbgXi::ContenuArticles(t, 2, 2, noms));
  EXPECT_EQ(parNom, (QStringList{"1", "b", "2", "True", "3", "c", "3", "True"}));
  const QStringList parCreation = TDbgXi::Lire(TDbgXi::ContenuArticles(t, 2, 2));
  EXPECT_EQ(parCreation.mid(0, 2), (QStringList{"2", "a"}));
  EXPECT_EQ(TDbgXi::Lire(TDbgXi::ContenuArticles(t, 3, 2, noms)).mid(4, 2), (QStringList{"0", "<>"}))
      << "past the last rank: an article that does not exist";
  TDbgXi::HookVide();
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

using essai::TypeMesure;
using TableMesures = TXi<TypeMesure>;
using IndexMesures = TIndexComparaison<TypeMesure>;

// Indexes large enough for trees of three levels, on integer keys whose
// abbreviated form stands in the tree (signed values of both signs, a
// descending field, a 64-bit one, a partial key, a filter) and on leading
// texts whose sort key's beginning stands there (unique, descending, with a
// field after it; texts with long shared beginnings, case variants, accents
// and ignored characters), against the order computed from the table's
// records, through changes, batch deletions and levels committed or rolled back
// (the deletions of the plain integer indexes find their entries on the keys
// alone, the filtered ones by the records); the rows of the leading fields'
// values read on the keys alone are those the search by a record finds.
TEST(IndexArbre, LesGrandsIndexSuiventLesEnregistrements) {
  std::mt19937 alea(3);
  const auto tableT = NouveauDetenu<TableMesures>();
  TableMesures& t = *tableT;
  auto creer = [&](const QStringList& champs, const TDeclIndex& mode) {
    auto comparateur = std::make_unique<TComparateurChamps>();
    comparateur->CreerDepuisChamps(champs, *t.GetInfosChamps());
    return t.NouveauHook<IndexMesures>(nullptr, mode, std::move(comparateur));
  };
  struct Suivi {
    IndexMesures* index;
    std::function<bool(const TypeMesure&, const TypeMesure&)> avant;  // key order only
    std::function<bool(const TypeMesure&)> garde;
  };
  auto tous = [](const TypeMesure&) { return true; };
  const std::vector<Suivi> suivis = {
      {creer({"Poste", "Valeur"}, GetDeclIndexStandard(true)),
       [](const TypeMesure& a, const TypeMesure& b) { return std::pair(a.Poste, a.Valeur) < std::pair(b.Poste, b.Valeur); },
       tous},
      {creer({"!Valeur"}, GetDeclIndexStandard(false)),
       [](const TypeMesure& a, const TypeMesure& b) { return a.Valeur > b.Valeur; }, tous},
      {creer({"Horodate", "Niveau", "Poste"}, GetDeclIndexStandard(false)),
       [](const TypeMesure& a, const TypeMesure& b) {
         return std::tuple(a.Horodate, a.Niveau, a.Poste) < std::tuple(b.Horodate, b.Niveau, b.Poste);
       },
       tous},
      {creer({"Niveau", "Poste", "Valeur"}, CreerDeclIndex(t, "Actif", false)),
       [](const TypeMesure& a, const TypeMesure& b) {
         return std::tuple(a.Niveau, a.Poste, a.Valeur) < std::tuple(b.Niveau, b.Poste, b.Valeur);
       },
       [](const TypeMesure& r) { return r.Actif; }},
      {creer({"Libelle"}, GetDeclIndexStandard(true)),
       [](const TypeMesure& a, const TypeMesure& b) { return ComparerTextesParCollateur(a.Libelle, b.Libelle) < 0; },
       tous},
      {creer({"!Libelle", "Poste"}, CreerDeclIndex(t, "Actif", false)),
       [](const TypeMesure& a, const TypeMesure& b) {
         const int32_t c = ComparerTextesParCollateur(a.Libelle, b.Libelle);
         return c != 0 ? c > 0 : a.Poste < b.Poste;
       },
       [](const TypeMesure& r) { return r.Actif; }},
  };
  // Names alike at the start (as a table's often are), some past the 16
  // bytes of the abbreviated key, some collating equal to others.
  auto libelle = [&] {
    static const char* const debuts[] = {"enfant ", "ENFANT ", "Enfant numéro ", "enfant numero ", "Élève ", "", "x"};
    static const char* const fins[] = {"", "é", "E", " b", "\u0301", "\u00AD", "-"};
    return QString::fromUtf8(debuts[alea() % std::size(debuts)]) + QString::number(alea() % 20000) +
           QString::fromUtf8(fins[alea() % std::size(fins)]);
  };
  auto tirer = [&] {
    return TypeMesure{int32_t(alea() % 200) - 100, int32_t(alea() % 4000) - 2000,
                      (int64_t(alea() % 50) - 25) * 1000000007LL, uint8_t(alea() % 256), alea() % 3 != 0, libelle()};
  };
  auto verifier = [&](const char* AEtape) {
    for (const Suivi& s : suivis) {
      std::vector<std::pair<TypeMesure, uint32_t>> attendu;
      for (uint32_t n : t.GetNumerosArticles()) {
        const TypeMesure& r = *static_cast<const TypeMesure*>(t.ContenuParNumero(n));
        if (s.garde(r)) attendu.emplace_back(r, n);
      }
      std::stable_sort(attendu.begin(), attendu.end(), [&](const auto& a, const auto& b) { return s.avant(a.first, b.first); });
      V numeros;
      for (const auto& [r, n] : attendu) numeros.push_back(n);
      ASSERT_EQ(s.index->TousLesNumeros(), numeros) << AEtape << " " << s.index->ToString().toStdString();
      // Ranks and keys, a sample.
      for (std::size_t i = 0; i < attendu.size(); i += 97) {
        ASSERT_EQ(s.index->RangDeNumero(attendu[i].second), int32_t(i) + 1) << AEtape;
        bool egal = false;
        const int32_t rang = s.index->RangCle(attendu[i].first, 1, egal);
        ASSERT_TRUE(egal) << AEtape;
        // The first entry of that first key field.
        ASSERT_EQ(s.index->Comparer(&attendu[std::size_t(rang - 1)].first, &attendu[i].first, 1), 0) << AEtape;
        ASSERT_TRUE(rang == 1 || s.index->Comparer(&attendu[std::size_t(rang - 2)].first, &attendu[i].first, 1) < 0)
            << AEtape;
        // The rows equal on the first k key fields, read on the tree's keys
        // where those fields are abbreviated, on the rows otherwise: the run
        // of entries from the bound.
        for (int32_t k = 1; k <= int32_t(s.index->Champs().size()); ++k) {
          const int32_t debut = s.index->RangCle(attendu[i].first, k, egal);
          ASSERT_TRUE(debut == 1 || s.index->Comparer(&attendu[std::size_t(debut - 2)].first, &attendu[i].first, k) < 0)
              << AEtape << " k " << k;
          V egaux;
          for (std::size_t j = std::size_t(debut - 1);
               j < attendu.size() && s.index->Comparer(&attendu[j].first, &attendu[i].first, k) == 0; ++j)
            egaux.push_back(attendu[j].second);
          ASSERT_EQ(s.index->Numeros(attendu[i].first, k), egaux) << AEtape << " k " << k;
          // The same fields asked by their values' bytes on the keys: the
          // search by a record's answer, where the keys hold them whole.
          std::vector<uint64_t> valeurs;
          std::vector<uint8_t> tailles;
          bool entiers = true;
          for (int32_t c = 0; c < k && entiers; ++c) {
            const TInfoChamp& champ = *s.index->Champs()[std::size_t(c)];
            entiers = champ.FTypeKind != TTypeKind::tkUString && champ.FSize > 0 && champ.FSize <= 8;
            uint64_t octets = 0;
            if (entiers)
              std::memcpy(&octets, reinterpret_cast<const uint8_t*>(&attendu[i].first) + champ.FOffset,
                          std::size_t(champ.FSize));
            valeurs.push_back(octets);
            tailles.push_back(uint8_t(champ.FSize));
          }
          // The leading integer field always answers; later ones do while
          // the key's 64 bits hold them.
          V parCles{99};
          const bool repond = s.index->NumerosParEntiers(valeurs, tailles, parCles);
          ASSERT_TRUE(entiers || !repond) << "a text is searched by a record";
          ASSERT_TRUE(!entiers || k > 1 || repond) << AEtape << " " << s.index->ToString().toStdString();
          if (repond) ASSERT_EQ(parCles, egaux) << AEtape << " k " << k << " " << s.index->ToString().toStdString();
          tailles.back() = uint8_t(tailles.back() * 2 % 16);
          EXPECT_FALSE(s.index->NumerosParEntiers(valeurs, tailles, parCles)) << "a value of another width than its field's";
        }
      }
    }
  };
  for (int i = 0; i < 6000; ++i) t.Creer(tirer());  // refusals (duplicate keys) leave no trace
  verifier("creation");
  for (int tour = 0; tour < 6; ++tour) {
    t.InitTrans();
    for (int k = 0; k < 1500; ++k) {
      const V vivants = k % 100 == 0 ? t.GetNumerosArticles() : V{};
      const uint32_t n = 1 + alea() % uint32_t(t.NombreArticles() + 50);
      switch (alea() % 4) {
        case 0: t.Creer(tirer()); break;
        case 1: if (t.ArticleExiste(n)) t.Supprimer(n); break;
        default: if (t.ArticleExiste(n)) t.Modifier(n, tirer()); break;
      }
      if (!vivants.empty() && k % 500 == 0) {
        V lot;
        for (std::size_t j = 0; j < vivants.size(); j += 9) lot.push_back(vivants[j]);
        t.SupprimerListe(lot);
      }
    }
    verifier("changes");
    if (tour % 2) {
      t.Rollback();
      verifier("rollback");
    } else {
      t.Commit();
    }
  }
}

// Levels nested deep over a table with several indexes (unique, non-unique
// descending, filtered), each committed or rolled back at random: rollbacks
// inside levels later committed, commits inside levels later rolled back, and
// runs of a level per element inside one level (a bulk operation's pattern,
// past the enclosing level's share, so that it holds its copies). Each
// rollback brings back the rows, the holes and every index's order as they
// stood when its level began.
TEST(IndexArbre, DesNiveauxImbriquesProfondsSeRetablissentExactement) {
  std::mt19937 alea(41);
  const auto tableT = NouveauDetenu<TableMesures>();
  TableMesures& t = *tableT;
  auto creer = [&](const QStringList& champs, const TDeclIndex& mode) {
    auto comparateur = std::make_unique<TComparateurChamps>();
    comparateur->CreerDepuisChamps(champs, *t.GetInfosChamps());
    return t.NouveauHook<IndexMesures>(nullptr, mode, std::move(comparateur));
  };
  const std::vector<IndexMesures*> index = {creer({"Poste", "Valeur"}, GetDeclIndexStandard(true)),
                                            creer({"!Valeur"}, GetDeclIndexStandard(false)),
                                            creer({"Niveau", "Poste"}, CreerDeclIndex(t, "Actif", false))};
  auto tirer = [&] {
    return TypeMesure{int32_t(alea() % 100) - 50, int32_t(alea() % 2000) - 1000, int64_t(alea() % 40),
                      uint8_t(alea() % 8),       alea() % 3 != 0,                 QString::number(alea() % 500)};
  };
  struct Etat {
    std::vector<std::tuple<uint32_t, int32_t, int32_t, int64_t, uint8_t, bool, QString>> lignes;
    std::vector<V> ordres;
    int32_t trous = 0;
    uint32_t prochain = 0;
    bool operator==(const Etat&) const = default;
  };
  auto etat = [&] {
    Etat e;
    for (uint32_t n : t.GetNumerosArticles()) {
      const TypeMesure& r = *static_cast<const TypeMesure*>(t.ContenuParNumero(n));
      e.lignes.emplace_back(n, r.Poste, r.Valeur, r.Horodate, r.Niveau, r.Actif, r.Libelle);
    }
    for (IndexMesures* i : index) e.ordres.push_back(i->TousLesNumeros());
    e.trous = t.NombreTrous();
    e.prochain = t.ProchainNumero();
    return e;
  };
  auto changer = [&] {
    const uint32_t n = 1 + alea() % uint32_t(t.NombreArticles() + 20);
    switch (alea() % 4) {
      case 0: t.Creer(tirer()); break;
      case 1: if (t.ArticleExiste(n)) t.Supprimer(n); break;
      default: if (t.ArticleExiste(n)) t.Modifier(n, tirer()); break;
    }
  };
  for (int i = 0; i < 800; ++i) t.Creer(tirer());
  std::vector<Etat> debuts;  // the state when each open level began
  int32_t annules = 0;
  std::size_t profondeurMax = 0;
  auto annuler = [&](const char* AOu, int32_t APas) {
    t.Rollback();
    ++annules;
    ASSERT_TRUE(etat() == debuts.back()) << AOu << ", step " << APas << ", depth " << debuts.size();
    debuts.pop_back();
  };
  for (int32_t pas = 0; pas < 2000; ++pas) {
    const uint32_t r = alea() % 32;
    if (r < 6 && debuts.size() < 7) {
      debuts.push_back(etat());
      t.InitTrans();
      profondeurMax = std::max(profondeurMax, debuts.size());
    } else if (r < 10 && !debuts.empty()) {
      if (alea() % 3 == 0) {
        annuler("level", pas);
        if (HasFatalFailure()) return;
      } else {
        t.Commit();
        debuts.pop_back();
      }
    } else if (r == 10) {
      // A level per element, the elements' rollbacks checked one by one.
      for (int32_t element = 0; element < 150; ++element) {
        const bool defait = alea() % 5 == 0;
        if (defait) debuts.push_back(etat());
        t.InitTrans();
        for (uint32_t k = 0, nombre = 1 + alea() % 2; k < nombre; ++k) changer();
        if (defait) {
          annuler("element", pas);
          if (HasFatalFailure()) return;
        } else {
          t.Commit();
        }
      }
    } else {
      changer();
    }
  }
  while (!debuts.empty()) {
    annuler("end", 2000);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(profondeurMax, 7u);
  EXPECT_GT(annules, 300);
}

}  // namespace
}  // namespace ks
