// Loads (TCustomXi::DebuterChargement): a table whose rows were loaded
// answers every index walk, count, number and refusal as the same table
// filled row by row.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/options/OptionsLibrairies.h"
#include "database/xi/IndexXi.h"

namespace ks::essai {
struct TypeLigneChargee {
  uint32_t Code;
  QString Nom;
  int32_t Age;
  bool Actif;
};
KS_TYPE_RECORD(TypeLigneChargee, Code, Nom, Age, Actif)
}  // namespace ks::essai

namespace ks {
namespace chargement_xi_test {

using essai::TypeLigneChargee;
using Table = TXi<TypeLigneChargee>;
using Index = TIndexComparaison<TypeLigneChargee>;
using V = std::vector<uint32_t>;

TypeLigneChargee L(uint32_t code, const QString& nom, int32_t age = 0, bool actif = true) {
  return {code, nom, age, actif};
}

// A table with indexes of every kind: unique on an integer and on a text
// compared without case, non-unique on integers, texts and both, filtered.
// With AUniquesSeuls, the two plain unique ones alone: no index takes the
// load, the integer one gains from it (rows of ascending keys set aside).
struct TTableIndexee {
  Detenu<Table> T = NouveauDetenu<Table>();
  std::vector<Index*> Indexes;

  explicit TTableIndexee(bool AUniquesSeuls = false) {
    Ajouter({"Code"}, GetDeclIndexStandard(true));
    if (!AUniquesSeuls) {
      Ajouter({"Nom"}, GetDeclIndexStandard(false));
      Ajouter({"Age"}, GetDeclIndexStandard(false));
      Ajouter({"Age", "Nom"}, GetDeclIndexStandard(false));
    }
    Ajouter({"Nom", "Code"}, GetDeclIndexStandard(true));
    if (!AUniquesSeuls) {
      Ajouter({"Nom"}, CreerDeclIndex(*T, "Actif", false));  // the active rows only
      Ajouter({"Age"}, CreerDeclIndex(*T, "!Actif", true));  // unique among the inactive rows
    }
  }
  void Ajouter(const QStringList& AChamps, const TDeclIndex& AMode) {
    auto comparateur = std::make_unique<TComparateurChamps>();
    comparateur->CreerDepuisChamps(AChamps, *T->GetInfosChamps());
    Indexes.push_back(T->NouveauHook<Index>(nullptr, AMode, std::move(comparateur)));
  }
  // The number given, or 0 and the position of the refusing hook (-1 none).
  std::pair<uint32_t, int> Creer(const TypeLigneChargee& ALigne) {
    const uint32_t numero = T->Creer(ALigne);
    int refus = -1;
    for (std::size_t i = 0; i < T->Hooks().size(); ++i)
      if (T->Hooks()[i] == T->HookRefus()) refus = int(i);
    return {numero, refus};
  }
};

// Every answer of every index of A and B is the same.
void ComparerIndex(TTableIndexee& A, TTableIndexee& B, const std::vector<TypeLigneChargee>& ACles) {
  ASSERT_EQ(A.T->NombreArticles(), B.T->NombreArticles());
  EXPECT_EQ(A.T->GetNumerosArticles(), B.T->GetNumerosArticles());
  for (std::size_t i = 0; i < A.Indexes.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "index " << i);
    Index& a = *A.Indexes[i];
    Index& b = *B.Indexes[i];
    EXPECT_EQ(a.TousLesNumeros(), b.TousLesNumeros());
    EXPECT_EQ(a.NbNumeros(), b.NbNumeros());
    EXPECT_NO_THROW(a.VerifierTri());
    for (uint32_t n = 1; n <= uint32_t(A.T->NombreArticles()); ++n) EXPECT_EQ(a.RangDeNumero(n), b.RangDeNumero(n));
    for (const TypeLigneChargee& cle : ACles)
      for (int32_t k : {0, 1}) {
        bool egalA = false, egalB = false;
        EXPECT_EQ(a.RangCle(cle, k, egalA), b.RangCle(cle, k, egalB));
        EXPECT_EQ(egalA, egalB);
        EXPECT_EQ(a.Numeros(cle, k), b.Numeros(cle, k));
        EXPECT_EQ(a.NombreCle(cle, k), b.NombreCle(cle, k));
      }
    TParcoursIndexXi<TypeLigneChargee> pa, pb;
    a.PositionnerAuDebut(pa);
    b.PositionnerAuDebut(pb);
    V na, nb;
    while (pa.MoveNext()) na.push_back(pa.FNumeroCourant);
    while (pb.MoveNext()) nb.push_back(pb.FNumeroCourant);
    EXPECT_EQ(na, nb);
    EXPECT_EQ(a.Doublons(), b.Doublons());
  }
}

TEST(ChargementXi, UneTableChargeeRepondCommeUneTableRempliesLigneALigne) {
  struct Cas {
    const char* Nom;
    std::vector<TypeLigneChargee> Lignes;
  };
  std::vector<TypeLigneChargee> nombreuses;
  std::mt19937 alea(11);
  for (uint32_t i = 0; i < 1500; ++i)
    nombreuses.push_back(
        L(i * 7 % 1511 + 1, QStringLiteral("Nom %1").arg(alea() % 400), int32_t(alea() % 30), alea() % 3 != 0));
  const Cas cas[] = {
      {"table vide", {}},
      {"clés croissantes", {L(1, "a", 1), L(2, "b", 2), L(3, "c", 3)}},
      {"clés décroissantes", {L(3, "c", 3), L(2, "b", 2), L(1, "a", 1)}},
      {"clés égales des index non uniques", {L(1, "x", 5), L(2, "x", 5), L(3, "x", 5), L(4, "y", 5)}},
      {"textes égaux sans la casse", {L(1, "Martin", 1), L(2, "MARTIN", 2), L(3, "martin", 3), L(4, "Émile", 4)}},
      {"doublons refusés par les index uniques",
       {L(5, "a", 1), L(5, "b", 2), L(6, "A", 3), L(7, "a", 4, false), L(8, "c", 4, false), L(9, "d", 4, true)}},
      {"lignes nombreuses au hasard", nombreuses},
      {"clés croissantes puis une clé déjà vue, puis croissantes encore",
       {L(1, "a"), L(2, "b"), L(4, "c"), L(2, "d"), L(3, "b"), L(5, "e"), L(6, "f"), L(6, "g"), L(7, "h")}},
  };
  for (const bool uniquesSeuls : {false, true}) {
    for (const Cas& c : cas) {
      SCOPED_TRACE(c.Nom);
      SCOPED_TRACE(uniquesSeuls ? "the unique indexes alone" : "every kind of index");
      TTableIndexee chargee(uniquesSeuls), ligneALigne(uniquesSeuls);
      ASSERT_TRUE(chargee.T->DebuterChargement());
      EXPECT_TRUE(chargee.T->EnChargement());
      for (const TypeLigneChargee& ligne : c.Lignes) {
        const auto attendu = ligneALigne.Creer(ligne);
        EXPECT_EQ(chargee.Creer(ligne), attendu) << "the same number, the same refusing hook";
        EXPECT_EQ(chargee.T->Statut(), ligneALigne.T->Statut());
      }
      // A reading's end (the keys set aside built in at once) or a plain end
      // (built at the next read).
      if (uniquesSeuls)
        chargee.T->FinirChargement();
      else
        chargee.T->TerminerChargement();
      EXPECT_FALSE(chargee.T->EnChargement());
      ComparerIndex(chargee, ligneALigne, c.Lignes);
      // Both go on alike after the load: creations, changes, a level undone.
      for (TTableIndexee* t : {&chargee, &ligneALigne}) {
        t->T->Creer(L(90001, "après", 7));
        t->T->InitTrans();
        if (t->T->NombreArticles() > 1) t->T->Supprimer(1);
        if (t->T->NombreArticles() > 2) t->T->Modifier(2, L(90002, "modifié", 2));
        t->T->Rollback();
        if (t->T->NombreArticles() > 3) t->T->Modifier(3, L(90003, "zz", 99, false));
      }
      ComparerIndex(chargee, ligneALigne, c.Lignes);
    }
  }
}

TEST(ChargementXi, LesIndexLusPendantLeChargementSuivent) {
  // A read in the middle of a load (a conversion or a post-read action
  // looking rows up) sees every row created so far, and the load goes on:
  // codes descending, or ascending (the unique index's keys set aside, built
  // in by the read, then set aside again after it) with a code seen before
  // now and then (refused alike).
  for (const bool croissants : {false, true}) {
    SCOPED_TRACE(croissants ? "ascending codes" : "descending codes");
    TTableIndexee chargee, ligneALigne;
    ASSERT_TRUE(chargee.T->DebuterChargement());
    std::vector<TypeLigneChargee> lignes;
    for (uint32_t i = 0; i < 200; ++i) {
      const uint32_t code = !croissants ? 1000 - i : i % 23 == 22 ? i / 2 + 1 : i + 1;
      lignes.push_back(L(code, QStringLiteral("n%1").arg(i % 13), int32_t(i % 5), i % 2 == 0));
      const auto attendu = ligneALigne.Creer(lignes.back());
      EXPECT_EQ(chargee.Creer(lignes.back()), attendu);
      if (i % 37 == 0) {
        EXPECT_EQ(chargee.Indexes[0]->Numeros(lignes.back(), 1), ligneALigne.Indexes[0]->Numeros(lignes.back(), 1));
        EXPECT_EQ(chargee.Indexes[1]->TousLesNumeros(), ligneALigne.Indexes[1]->TousLesNumeros());
        EXPECT_EQ(chargee.Indexes[5]->Numeros(lignes.back(), 1), ligneALigne.Indexes[5]->Numeros(lignes.back(), 1));
        EXPECT_TRUE(chargee.T->EnChargement());
      }
    }
    chargee.T->TerminerChargement();
    ComparerIndex(chargee, ligneALigne, lignes);
  }
}

TEST(ChargementXi, CeQuiInterrompLeChargementLeTermine) {
  struct Cas {
    const char* Nom;
    std::function<void(TTableIndexee&)> Faire;
  } cas[] = {
      {"une modification", [](TTableIndexee& t) { t.T->Modifier(2, L(2, "b2", 8)); }},
      {"une suppression", [](TTableIndexee& t) { t.T->Supprimer(1); }},
      {"une suppression en lot",
       [](TTableIndexee& t) {
         t.T->SupprimerListe(V{1, 2});
       }},
      {"un vidage", [](TTableIndexee& t) { t.T->Vider(); }},
      {"un niveau ouvert puis un vidage",
       [](TTableIndexee& t) {
         t.T->InitTrans();
         t.T->Vider();
       }},
      {"un index ajouté",
       [](TTableIndexee& t) {
         t.Ajouter({"Code", "Age"}, GetDeclIndexStandard(false));
       }},
      {"un niveau ouvert puis une création",
       [](TTableIndexee& t) {
         t.T->InitTrans();
         t.T->Creer(L(50, "niveau", 50));
       }},
      {"un index rendu unique", [](TTableIndexee& t) { RendreIndexUnique(*t.Indexes[2]); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TTableIndexee chargee, ligneALigne;
    ASSERT_TRUE(chargee.T->DebuterChargement());
    const std::vector<TypeLigneChargee> lignes = {L(1, "a", 1), L(2, "b", 2), L(3, "c", 3)};
    for (const TypeLigneChargee& l : lignes) {
      chargee.Creer(l);
      ligneALigne.Creer(l);
    }
    c.Faire(chargee);
    c.Faire(ligneALigne);
    EXPECT_FALSE(chargee.T->EnChargement());
    chargee.Creer(L(4, "d", 4));
    ligneALigne.Creer(L(4, "d", 4));
    if (chargee.T->EnTransaction()) {
      ComparerIndex(chargee, ligneALigne, lignes);
      chargee.T->Rollback();
      ligneALigne.T->Rollback();
    }
    ComparerIndex(chargee, ligneALigne, lignes);
  }
}

TEST(ChargementXi, UneTableVideeAvantQueSesIndexPrennentLeChargementSeChargeDeNouveau) {
  // A base read again whole: loaded, emptied before any read of its indexes,
  // loaded again with other rows. Ascending codes leave the first load's rows
  // set aside by the unique index when the table is emptied: they go with it.
  for (const bool croissants : {false, true}) {
    SCOPED_TRACE(croissants ? "ascending codes" : "descending codes");
    TTableIndexee chargee, ligneALigne;
    ASSERT_TRUE(chargee.T->DebuterChargement());
    for (uint32_t i = 0; i < 120; ++i)
      chargee.Creer(L(croissants ? 100 + i : 500 - i, QStringLiteral("p%1").arg(i % 7), int32_t(i % 3)));
    chargee.T->TerminerChargement();
    chargee.T->Vider();
    ASSERT_TRUE(chargee.T->DebuterChargement());
    std::vector<TypeLigneChargee> lignes;
    for (uint32_t i = 0; i < 80; ++i) {
      lignes.push_back(L(croissants ? 700 + i : 900 - i, QStringLiteral("n%1").arg(i % 11), int32_t(i % 4), i % 3 == 0));
      chargee.Creer(lignes.back());
      ligneALigne.Creer(lignes.back());
    }
    chargee.T->TerminerChargement();
    ComparerIndex(chargee, ligneALigne, lignes);
  }
}

TEST(ChargementXi, UneTableQuiNePeutPasChargerPrendLeCheminOrdinaire) {
  TTableIndexee remplie;
  remplie.Creer(L(1, "a"));
  EXPECT_FALSE(remplie.T->DebuterChargement()) << "a table that holds rows";
  TTableIndexee enNiveau;
  enNiveau.T->InitTrans();
  EXPECT_FALSE(enNiveau.T->DebuterChargement()) << "a level begun";
  enNiveau.T->Rollback();
  EXPECT_TRUE(enNiveau.T->DebuterChargement());
  EXPECT_FALSE(enNiveau.T->DebuterChargement()) << "a load already on";
  const auto sansIndex = NouveauDetenu<Table>();
  EXPECT_FALSE(sansIndex->DebuterChargement()) << "no hook takes it";
  TTableIndexee filtreUnique;
  while (filtreUnique.Indexes.size() > 1) {
    Detenu<THookXi> retire = filtreUnique.T->RetirerHook(filtreUnique.Indexes.front());
    filtreUnique.Indexes.erase(filtreUnique.Indexes.begin());
  }
  EXPECT_FALSE(filtreUnique.T->DebuterChargement()) << "a filtered unique index alone neither takes nor gains";
  TTableIndexee uniques;
  for (std::size_t i = 0; i < uniques.Indexes.size(); ++i)
    if (!uniques.Indexes[i]->EstUnique() && uniques.Indexes[i]->EstSimple()) {
      Detenu<THookXi> retire = uniques.T->RetirerHook(uniques.Indexes[i]);
    }
  // The filtered index that never makes a row unique still takes it.
  EXPECT_TRUE(uniques.T->DebuterChargement());
}

// A hook that is no index: it notes what it hears, and takes loads unless told not to.
class THookEcoute : public THookXi {
  KS_CLASSE(THookEcoute, THookXi)
 public:
  THookEcoute(TCustomXi* ATable, QStringList* AJournal, bool APrendLesChargements)
      : THookXi(ATable), FJournal(AJournal), FPrend(APrendLesChargements) {}
  void ApresCreation(uint32_t) override { ++Creations; }
  void AvantVidage() override { *FJournal << "AvantVidage"; }
  bool DebutChargement() override {
    *FJournal << QStringLiteral("DebutChargement %1").arg(FPrend);
    return FPrend;
  }
  void FinChargement(uint32_t ADernier) noexcept override { *FJournal << QStringLiteral("FinChargement %1").arg(ADernier); }
  TObject* DebutTransaction() override { return nullptr; }
  void RollbackTransaction(TObject*) override {}
  void CommitTransaction(TObject*) override {}
  int Creations = 0;

 private:
  QStringList* FJournal;
  bool FPrend;
};

// A table read (loaded, the reading's end), filled from ALignes.
void Lire(TTableIndexee& ATable, const std::vector<TypeLigneChargee>& ALignes) {
  const bool charge = ATable.T->DebuterChargement();
  for (const TypeLigneChargee& ligne : ALignes) ATable.Creer(ligne);
  if (charge) ATable.T->FinirChargement();
}

TEST(ChargementXi, UneTablePrendLesLignesDUnePaireCommeSiElleLesAvaitCrees) {
  // The rows a table takes from its peer (the same indexes, made the same
  // way) answer every walk, count and key as the rows created one by one,
  // before and after changes; the peer is left empty and can be read again.
  std::vector<TypeLigneChargee> nombreuses;
  std::mt19937 alea(29);
  for (uint32_t i = 0; i < 700; ++i)
    nombreuses.push_back(
        L(alea() % 1800 + 1, QStringLiteral("Nom %1").arg(alea() % 250), int32_t(alea() % 40), alea() % 4 != 0));
  const struct Cas {
    const char* Nom;
    std::vector<TypeLigneChargee> Lignes;
  } cas[] = {
      {"table vide", {}},
      {"une ligne", {L(4, "d", 1)}},
      {"textes égaux sans la casse, doublons refusés",
       {L(1, "Martin", 1), L(2, "MARTIN", 2), L(2, "x", 3), L(3, "martin", 3, false), L(4, "Émile", 3, false)}},
      {"lignes nombreuses au hasard", nombreuses},
  };
  // How the peer holds its rows: a reading's load (its non-unique indexes not
  // read since), the same load with every index read, rows created one by one.
  enum Tenue { LueNonParcourue, LueParcourue, CreeeLigneALigne };
  for (const Tenue tenue : {LueNonParcourue, LueParcourue, CreeeLigneALigne})
    for (const Cas& c : cas) {
      SCOPED_TRACE(c.Nom);
      SCOPED_TRACE(testing::Message() << "peer held as " << int(tenue));
      TTableIndexee paire, cible, ligneALigne;
      QStringList journal;
      paire.T->NouveauHook<THookEcoute>(&journal, true);
      auto* ecoute = cible.T->NouveauHook<THookEcoute>(&journal, true);
      ligneALigne.T->NouveauHook<THookEcoute>(&journal, true);
      if (tenue == CreeeLigneALigne)
        for (const TypeLigneChargee& ligne : c.Lignes) paire.Creer(ligne);
      else
        Lire(paire, c.Lignes);
      if (tenue == LueParcourue)
        for (Index* index : paire.Indexes) index->NbNumeros();
      for (const TypeLigneChargee& ligne : c.Lignes) ligneALigne.Creer(ligne);
      journal.clear();
      ASSERT_TRUE(cible.T->PrendreLignesDe(*paire.T));
      EXPECT_EQ(ecoute->Creations, 0) << "told of the rows as a load, not row by row";
      EXPECT_EQ(journal, QStringList({"DebutChargement 1",
                                      QStringLiteral("FinChargement %1").arg(ligneALigne.T->NombreArticles()),
                                      "AvantVidage"}));
      ComparerIndex(cible, ligneALigne, c.Lignes);
      EXPECT_EQ(paire.T->NombreArticles(), 0);
      for (Index* index : paire.Indexes) EXPECT_EQ(index->NbNumeros(), 0);
      // Both go on alike: a duplicate refused, creations, changes, a level undone.
      for (TTableIndexee* t : {&cible, &ligneALigne}) {
        if (!c.Lignes.empty()) EXPECT_EQ(t->Creer(c.Lignes.front()).first, 0u);
        t->Creer(L(90001, "après", 7));
        t->T->InitTrans();
        if (t->T->NombreArticles() > 1) t->T->Supprimer(1);
        if (t->T->NombreArticles() > 2) t->T->Modifier(2, L(90002, "modifié", 2));
        t->T->Rollback();
        if (t->T->NombreArticles() > 3) t->T->Modifier(3, L(90003, "zz", 99, false));
      }
      ComparerIndex(cible, ligneALigne, c.Lignes);
      // The peer, emptied, reads again; its rows go back the same way.
      Lire(paire, c.Lignes);
      TTableIndexee autre;
      autre.T->NouveauHook<THookEcoute>(&journal, true);
      ASSERT_TRUE(autre.T->PrendreLignesDe(*paire.T));
      TTableIndexee relue;
      relue.T->NouveauHook<THookEcoute>(&journal, true);
      for (const TypeLigneChargee& ligne : c.Lignes) relue.Creer(ligne);
      ComparerIndex(autre, relue, c.Lignes);
    }
}

TEST(ChargementXi, UneTableQuiNePeutPrendreLesLignesDeSaPaireNeChangeRien) {
  const std::vector<TypeLigneChargee> lignes = {L(3, "c", 1), L(1, "a", 2), L(2, "b", 2, false)};
  struct Cas {
    const char* Nom;
    std::function<void(TTableIndexee& ACible, TTableIndexee& APaire)> Preparer;
  } cas[] = {
      {"the table holds rows", [](TTableIndexee& c, TTableIndexee&) { c.Creer(L(9, "z")); }},
      {"the peer has a hole", [](TTableIndexee&, TTableIndexee& p) { p.T->Supprimer(2); }},
      {"a level begun on the peer", [](TTableIndexee&, TTableIndexee& p) { p.T->InitTrans(); }},
      {"a level begun on the table", [](TTableIndexee& c, TTableIndexee&) { c.T->InitTrans(); }},
      {"a load on the table", [](TTableIndexee& c, TTableIndexee&) { c.T->DebuterChargement(); }},
      {"an index on other fields",
       [](TTableIndexee& c, TTableIndexee& p) {
         c.Ajouter({"Age", "Code"}, GetDeclIndexStandard(false));
         p.Ajouter({"Age", "Nom"}, GetDeclIndexStandard(false));
       }},
      {"an index unique on one side",
       [](TTableIndexee& c, TTableIndexee& p) {
         c.Ajouter({"Age"}, GetDeclIndexStandard(true));
         p.Ajouter({"Age"}, GetDeclIndexStandard(false));
       }},
      {"a filter on another value",
       [](TTableIndexee& c, TTableIndexee& p) {
         c.Ajouter({"Nom"}, CreerDeclIndex(*c.T, "Actif", false));
         p.Ajouter({"Nom"}, CreerDeclIndex(*p.T, "!Actif", false));
       }},
      {"one index more", [](TTableIndexee&, TTableIndexee& p) { p.Ajouter({"Age"}, GetDeclIndexStandard(false)); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TTableIndexee cible, paire;
    Lire(paire, lignes);
    c.Preparer(cible, paire);
    const V avant = paire.Indexes[1]->TousLesNumeros();
    const int32_t nombreCible = cible.T->NombreArticles();
    EXPECT_FALSE(cible.T->PrendreLignesDe(*paire.T));
    EXPECT_EQ(cible.T->NombreArticles(), nombreCible);
    EXPECT_EQ(paire.Indexes[1]->TousLesNumeros(), avant);
    EXPECT_EQ(paire.T->NombreArticles(), int32_t(avant.size()));
  }
  // A hook of the table that is no index and takes no load: none moved, and
  // the hooks that had begun taking one are told it ended with no row.
  TTableIndexee cible, paire;
  QStringList journal;
  cible.T->NouveauHook<THookEcoute>(&journal, true);
  cible.T->NouveauHook<THookEcoute>(&journal, false);
  paire.T->NouveauHook<THookEcoute>(&journal, true);
  paire.T->NouveauHook<THookEcoute>(&journal, false);
  Lire(paire, lignes);
  journal.clear();
  EXPECT_FALSE(cible.T->PrendreLignesDe(*paire.T));
  EXPECT_EQ(journal, QStringList({"DebutChargement 1", "DebutChargement 0", "FinChargement 0"}));
  EXPECT_EQ(cible.T->NombreArticles(), 0);
  EXPECT_EQ(paire.T->NombreArticles(), 3);
  EXPECT_FALSE(cible.T->PrendreLignesDe(*cible.T)) << "itself";
}

}  // namespace chargement_xi_test
}  // namespace ks
