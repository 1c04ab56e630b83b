#include "database/xi/XiClientServeur.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "core/options/OptionsLibrairies.h"
#include "database/xi/IdentsDenses.h"
#include "database/xi/IndexXi.h"

namespace ks::essai {

enum class TypeGenreCible : uint8_t { gcParent, gcEnfant, gcSansTable };
KS_TYPE_ENUM(TypeGenreCible, gcParent, gcEnfant, gcSansTable)

struct TypeParent {
  uint32_t Ident;
  QString Nom;
};
KS_TYPE_RECORD(TypeParent, Ident, Nom)

struct TypeEnfant {
  uint32_t Ident;
  QString Nom;
  uint32_t Parent;       // by article number, null not allowed
  uint32_t ParentIdent;  // by ident, null allowed
  TypeGenreCible Genre;
  uint32_t Cible;        // by kind
  uint32_t Soi;          // into its own table, null allowed
};
KS_TYPE_RECORD(TypeEnfant, Ident, Nom, Parent, ParentIdent, Genre, Cible, Soi)

struct TypeSansIdent {
  int32_t Ident;  // not a Cardinal: no ident
  int32_t Valeur;
};
KS_TYPE_RECORD(TypeSansIdent, Ident, Valeur)

}  // namespace ks::essai

namespace ks {
namespace {

using namespace essai;

class TTableParents : public TXiClientServeur<TypeParent> {
  KS_CLASSE(TTableParents, TXiClientServeur<TypeParent>)
};

class TTableEnfants : public TXiClientServeur<TypeEnfant> {
  KS_CLASSE(TTableEnfants, TXiClientServeur<TypeEnfant>)
 public:
  TTableParents* Parents = nullptr;
  void DeclarerReferencements() override {
    DeclarerReferencement("Parent", Parents, false);
    DeclarerReferencementParIdent("ParentIdent", Parents, true);
    DeclarerReferencementParGenre(TypeInfo<TypeGenreCible>(), false, true, "Genre", "Cible");
    DeclarerReferencement("Soi", this, true);
  }
};

// Creates an article from a copy of ARecord (which receives the ident).
template <class T>
uint32_t CreerCopie(TXiClientServeur<T>& ATable, T ARecord) {
  return ATable.CreerArticle(ARecord);
}

// Two tables declared the way a base does it.
struct Base {
  const Detenu<TTableParents> detenuParents = NouveauDetenu<TTableParents>();
  const Detenu<TTableEnfants> detenuEnfants = NouveauDetenu<TTableEnfants>();
  TTableParents* parents = detenuParents.get();
  TTableEnfants* enfants = detenuEnfants.get();
  TAssocParGenreValeurEtTable assoc;
  TIndexComparaison<TypeEnfant>* noms = nullptr;
  // AIndexParent: an index led by the parent's field made before the
  // references, which the reference's search then takes.
  explicit Base(const QStringList& AIndexParent = {}, bool AIndexParentUnique = false) {
    if (!AIndexParent.isEmpty()) enfants->CreerIndex(AIndexParent, AIndexParentUnique);
    noms = enfants->CreerIndex({"Nom"}, true);
    // The self-reference's search finds this index (its key field first, a
    // string after it).
    enfants->CreerIndex({"Soi", "Nom"}, false);
    assoc.Definir(TypeInfo<TypeGenreCible>(), {parents, enfants});
    enfants->Parents = parents;
    for (TXiClientServeur_* t : {static_cast<TXiClientServeur_*>(parents), static_cast<TXiClientServeur_*>(enfants)}) {
      t->SetAssocParGenre(&assoc);
      t->DeclarerReferencements();
      t->ApresDeclarerReferencements();
    }
  }
  TypeEnfant Enfant(const QString& nom, uint32_t parent) {
    TypeEnfant e{};
    e.Nom = nom;
    e.Parent = parent;
    e.Genre = TypeGenreCible::gcSansTable;
    return e;
  }
};

QString MessageDe(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "no exception";
}

TEST(XiClientServeur, LesIdentsNeSontJamaisReutilises) {
  Base b;
  auto* p = b.parents;
  TypeParent a{99, "a"};
  EXPECT_EQ(p->CreerArticle(a), 1u);
  EXPECT_EQ(p->Lire(1).Ident, 1u) << "the table gives the ident, whatever the record held";
  EXPECT_EQ(a.Ident, 1u) << "and the caller's record holds it";
  CreerCopie(*p, TypeParent{0, "b"});
  CreerCopie(*p, TypeParent{0, "c"});
  EXPECT_EQ(p->NumeroDepuisIdent(3), 3u);
  p->SupprimerArticle(p->NumeroDepuisIdent(2));
  const uint32_t n = CreerCopie(*p, TypeParent{0, "d"});
  EXPECT_EQ(p->IdentDepuisNumero(n), 4u);
  EXPECT_EQ(p->NumeroDepuisIdent(2), 0u);
  EXPECT_THROW(p->NumeroDepuisIdentExistant(2), EExceptionArticleInexistant);
  EXPECT_EQ(p->NumeroDepuisIdentExistant(0), 0u);
  EXPECT_THROW(p->IdentDepuisNumeroExistant(77), EExceptionArticleInexistant);

  // A creation refused by a unique index gives its ident back.
  const uint32_t parent = 1;
  CreerCopie(*b.enfants, b.Enfant("x", parent));
  TypeEnfant doublon = b.Enfant("x", parent);
  doublon.Ident = 77;
  EXPECT_THROW(b.enfants->CreerArticle(doublon), EExceptionCreationImpossible);
  EXPECT_EQ(doublon.Ident, 77u) << "a refused record is left as it was";
  EXPECT_EQ(b.enfants->Lire(CreerCopie(*b.enfants, b.Enfant("y", parent))).Ident, 2u);

  p->InitTrans();
  CreerCopie(*p, TypeParent{0, "e"});
  CreerCopie(*p, TypeParent{0, "f"});
  EXPECT_EQ(p->DernierIdent(), 6u);
  p->Rollback();
  EXPECT_EQ(p->Lire(CreerCopie(*p, TypeParent{0, "g"})).Ident, 5u) << "a rollback gives idents back";
}

// Within a range of dense idents (a whole write of a base), the idents
// answered are those of the rows, before and after the table's array is
// made (a quarter of its rows asked for), for free numbers, numbers past the
// last, for two tables asked in turn, and after rows created or deleted.
TEST(XiClientServeur, LesIdentsDUnePlageSontCeuxDesLignes) {
  Base b;
  for (int i = 0; i < 40; ++i) CreerCopie(*b.parents, TypeParent{0, QString::number(i)});
  for (uint32_t n : {3u, 17u, 40u}) b.parents->SupprimerArticle(n);
  // Ident 41 at a freed number: numbers and idents part.
  const uint32_t reprise = CreerCopie(*b.parents, TypeParent{0, "reprise"});
  CreerCopie(*b.enfants, b.Enfant("x", 1));
  // Every number up to two past the last.
  auto idents = [&](const TXiClientServeur_& t, uint32_t dernier) {
    std::vector<uint32_t> v;
    for (uint32_t n = 0; n <= dernier + 2; ++n) v.push_back(t.IdentDepuisNumero(n));
    return v;
  };
  const std::vector<uint32_t> parents = idents(*b.parents, 40), enfants = idents(*b.enfants, 1);
  ASSERT_EQ(parents[reprise], 41u);
  ASSERT_EQ(std::count(parents.begin() + 1, parents.begin() + 41, 0u), 2) << "two free numbers";
  {
    const TPlageIdentsDenses plage;
    // Twice over, in turn: asked before and after the arrays are made.
    for (int tour = 0; tour < 2; ++tour) {
      SCOPED_TRACE(tour);
      EXPECT_EQ(idents(*b.parents, 40), parents);
      EXPECT_EQ(idents(*b.enfants, 1), enfants);
    }
    const uint32_t n = CreerCopie(*b.parents, TypeParent{0, "nouveau"});
    EXPECT_EQ(b.parents->IdentDepuisNumero(n), b.parents->Lire(n).Ident);
    b.parents->SupprimerArticle(5);
    EXPECT_EQ(b.parents->IdentDepuisNumero(5), 0u);
    EXPECT_EQ(b.parents->IdentDepuisNumero(6), 6u);
  }
  EXPECT_EQ(b.parents->IdentDepuisNumero(4), 4u);
}

// Idents under a non-unique index, new records named "nouveau", and a hook
// that raises on a creation when asked to.
class TTableAIdentsNonUniques : public TXiClientServeur<TypeParent> {
  KS_CLASSE(TTableAIdentsNonUniques, TXiClientServeur<TypeParent>)
 protected:
  int32_t ModeIndexIdent() const override { return 2; }
  void InitialiserNouveau(TypeParent& ARecord) override { ARecord = TypeParent{0, "nouveau"}; }
};

class THookQuiLeve : public THookXi {
  KS_CLASSE(THookQuiLeve, THookXi)
 public:
  using THookXi::THookXi;
  bool Lever = false;
  bool AvantCreation(uint32_t, const void*) override {
    if (Lever) throw Exception("refus brutal");
    return true;
  }
  TObject* DebutTransaction() override { return nullptr; }
  void RollbackTransaction(TObject*) override {}
  void CommitTransaction(TObject*) override {}
};

TEST(XiClientServeur, UneRechercheOuUneCreationQuiLevePerdRien) {
  const auto tableT = NouveauDetenu<TTableAIdentsNonUniques>();
  TTableAIdentsNonUniques& t = *tableT;
  for (const char* nom : {"a", "b", "c"}) CreerCopie(t, TypeParent{0, nom});
  ASSERT_EQ(t.NumeroDepuisIdent(2), 2u);
  // The sorted idents broken behind the index's back, then one more pending:
  // the next lookup sorts it in, checks the order and raises.
  const_cast<TypeParent&>(t.Lire(1)).Ident = 9;
  CreerCopie(t, TypeParent{0, "d"});
  OptionsLibrairies.xi.verifindexes = true;
  EXPECT_THROW(t.NumeroDepuisIdent(2), Exception);
  InitialiserOptionsLibrairies();
  EXPECT_EQ(t.NbBuffers(), 0) << "the lookup's scratch record is given back";

  auto* hook = t.NouveauHook<THookQuiLeve>();
  hook->Lever = true;
  TypeParent e{33, "e"};
  EXPECT_THROW(t.CreerArticle(e), Exception);
  EXPECT_EQ(t.DernierIdent(), 4u) << "the ident is given back";
  EXPECT_EQ(e.Ident, 33u) << "and the record is left as it was";
  EXPECT_EQ(t.NombreArticles(), 4);
  EXPECT_EQ(t.NbBuffers(), 0);

  TCustomXi& brute = t;
  TypeParent nouveau{5, "x"};
  brute.InitialiserNouvelArticle(&nouveau);
  EXPECT_EQ(nouveau.Nom, "nouveau") << "a table gives its new records their defaults";
  EXPECT_EQ(nouveau.Ident, 0u);
}

TEST(XiClientServeur, UneTableSansIdentNAPasDIndexDIdent) {
  const auto t = NouveauDetenu<TXiClientServeur<TypeSansIdent>>();
  EXPECT_FALSE(t->AIdent());
  const uint32_t n = CreerCopie(*t, TypeSansIdent{42, 7});
  EXPECT_EQ(t->Lire(n).Ident, 42) << "the record's fields are kept as given";
  EXPECT_EQ(t->NumeroDepuisIdent(42), 0u);
}

TEST(XiClientServeur, ReferencesVerifieesALaCreation) {
  Base b;
  CreerCopie(*b.parents, TypeParent{0, "p1"});
  struct Cas {
    const char* nom;
    std::function<void(TypeEnfant&)> regler;
    bool accepte;
  };
  const Cas cas[] = {
      {"valid parent", [](TypeEnfant&) {}, true},
      {"null parent not allowed", [](TypeEnfant& e) { e.Parent = 0; }, false},
      {"absent parent", [](TypeEnfant& e) { e.Parent = 5; }, false},
      {"by ident, existing", [](TypeEnfant& e) { e.ParentIdent = 1; }, true},
      {"by ident, absent", [](TypeEnfant& e) { e.ParentIdent = 9; }, false},
      {"by kind, parent table", [](TypeEnfant& e) { e.Genre = TypeGenreCible::gcParent; e.Cible = 1; }, true},
      {"by kind, absent", [](TypeEnfant& e) { e.Genre = TypeGenreCible::gcParent; e.Cible = 3; }, false},
      {"by kind without a table accepts anything", [](TypeEnfant& e) { e.Cible = 12345; }, true},
      {"by kind, null allowed", [](TypeEnfant& e) { e.Genre = TypeGenreCible::gcEnfant; e.Cible = 0; }, true},
  };
  int i = 0;
  for (const Cas& c : cas) {
    TypeEnfant e = b.Enfant(QString("e%1").arg(i++), 1);
    c.regler(e);
    if (c.accepte) {
      EXPECT_NE(b.enfants->CreerArticle(e), 0u) << c.nom;
    } else {
      const int avant = b.enfants->NombreArticles();
      EXPECT_EQ(MessageDe([&] { b.enfants->CreerArticle(e); }), "Erreur de référencement") << c.nom;
      EXPECT_EQ(b.enfants->NombreArticles(), avant) << c.nom << ": nothing changed";
    }
  }
  b.enfants->SetReferenceNulleToleree(true);
  EXPECT_NE(CreerCopie(*b.enfants, b.Enfant("nul", 0)), 0u) << "tolerated null references";
}

TEST(XiClientServeur, ModificationsVerifiees) {
  Base b;
  CreerCopie(*b.parents, TypeParent{0, "p1"});
  CreerCopie(*b.parents, TypeParent{0, "p2"});
  const uint32_t n = CreerCopie(*b.enfants, b.Enfant("e", 2));
  TypeEnfant e = b.enfants->Lire(n);

  e.Parent = 9;
  EXPECT_THROW(b.enfants->ModifierArticle(n, e), EExceptionReferencementInvalide);
  e.Parent = 1;
  EXPECT_TRUE(b.enfants->ModifierArticle(n, e));

  // A reference that became invalid meanwhile is not checked again when it does not change.
  b.enfants->MettreAJour(n, [&] {
    TypeEnfant brut = e;
    brut.Soi = 777;
    return brut;
  }());
  TypeEnfant suivant = b.enfants->Lire(n);
  suivant.Nom = "renamed";
  EXPECT_TRUE(b.enfants->ModifierArticle(n, suivant));

  suivant.Ident = 55;
  EXPECT_EQ(MessageDe([&] { b.enfants->ModifierArticle(n, suivant); }),
            "Tentative de modification d'un champ protégé (ident)");
  EXPECT_THROW(b.enfants->ModifierArticle(99, suivant), EExceptionArticleInexistant);
}

TEST(XiClientServeur, SuppressionDUnArticleReference) {
  Base b;
  CreerCopie(*b.parents, TypeParent{0, "p1"});
  CreerCopie(*b.parents, TypeParent{0, "p2"});
  const uint32_t e1 = CreerCopie(*b.enfants, b.Enfant("e1", 1));
  TypeEnfant e2 = b.Enfant("e2", 2);
  e2.ParentIdent = 1;
  b.enfants->CreerArticle(e2);

  EXPECT_TRUE(b.parents->ArticleEstReference(1));
  EXPECT_EQ(b.parents->NbReferences(1), 2) << "by number from e1, by ident from e2";
  EXPECT_EQ(b.parents->NumerosReferencant(1, b.enfants).Items(), (std::vector<uint32_t>{1, 2}));
  EXPECT_TRUE(b.parents->ArticleEstReferencePar(2, b.enfants));
  EXPECT_EQ(b.parents->GetTablesReferencantes().size(), 3u) << "three references point at the parents";
  EXPECT_EQ(MessageDe([&] { b.parents->SupprimerArticle(1); }), "Tentative de suppression d'un article référencé");
  EXPECT_EQ(b.parents->NombreArticles(), 2);
  EXPECT_THROW(b.parents->SupprimerArticles({2, 1}), EExceptionReferencementArticleSurSuppression);
  EXPECT_EQ(b.parents->NombreArticles(), 2) << "a refused list deletes nothing";

  // An article that refers only to itself can be deleted.
  TypeEnfant soi = b.enfants->Lire(e1);
  soi.Soi = e1;
  b.enfants->ModifierArticle(e1, soi);
  EXPECT_FALSE(b.enfants->ArticleEstReference(e1));
  EXPECT_TRUE(b.enfants->SupprimerArticle(e1));
  EXPECT_THROW(b.enfants->SupprimerArticle(e1), EExceptionArticleInexistant);

  OptionsLibrairies.debug = true;
  EXPECT_EQ(MessageDe([&] { b.parents->SupprimerArticle(1); }),
            "Tentative de suppression d'un article référencé : TTableEnfants : (par_ident, null_ok) ParentIdent -> "
            "TTableParents[2]");
  InitialiserOptionsLibrairies();
}

TEST(XiClientServeur, SuppressionEnLotPuisParentsToujoursReferences) {
  Base b;
  for (int i = 0; i < 50; ++i) CreerCopie(*b.parents, TypeParent{0, QString("p%1").arg(i)});
  for (int i = 0; i < 2000; ++i) CreerCopie(*b.enfants, b.Enfant(QString("e%1").arg(i), uint32_t(1 + i % 50)));
  std::vector<uint32_t> numeros;
  for (uint32_t n = 1; n <= 2000; n += 10) numeros.push_back(n);
  b.enfants->SupprimerArticles(numeros);
  EXPECT_EQ(b.enfants->NombreArticles(), 1800);
  // Parent p had the children e(p-1+50k): all of them went when p-1 is a multiple of 10.
  for (uint32_t p = 1; p <= 50; ++p) EXPECT_EQ(b.parents->ArticleEstReference(p), (p - 1) % 10 != 0) << p;
  EXPECT_EQ(b.parents->NbReferences(2), 40);
  EXPECT_TRUE(b.parents->SupprimerArticle(11));
}

// Whether a row is referred to (what a deletion asks) agrees with a scan of
// the referring rows, whatever kind of reference points at it: by number,
// by ident, by kind, or from the row's own table (a row pointing only at
// itself does not count).
TEST(XiClientServeur, EstReferenceAccordeAvecUnParcoursDesLignes) {
  Base b;
  std::mt19937 alea(7);
  for (int i = 0; i < 30; ++i) CreerCopie(*b.parents, TypeParent{0, QString("p%1").arg(i)});
  for (int i = 0; i < 60; ++i) {
    TypeEnfant e = b.Enfant(QString("e%1").arg(i), 1 + alea() % 30);
    if (alea() % 3 == 0) e.ParentIdent = 1 + alea() % 30;
    switch (alea() % 3) {
      case 0: e.Genre = TypeGenreCible::gcParent; e.Cible = 1 + alea() % 30; break;
      case 1: if (i > 0) { e.Genre = TypeGenreCible::gcEnfant; e.Cible = 1 + alea() % uint32_t(i); } break;
      default: break;
    }
    const uint32_t n = CreerCopie(*b.enfants, e);
    // Some rows point at themselves, some at an earlier row.
    if (alea() % 4 == 0) {
      TypeEnfant soi = b.enfants->Lire(n);
      soi.Soi = alea() % 2 == 0 ? n : 1 + alea() % n;
      b.enfants->ModifierArticle(n, soi);
    }
  }
  std::map<uint32_t, bool> parentVise, enfantVise;
  for (uint32_t n = 1; n <= 60; ++n) {
    const TypeEnfant& e = b.enfants->Lire(n);
    parentVise[e.Parent] = true;
    if (e.ParentIdent) parentVise[b.parents->NumeroDepuisIdent(e.ParentIdent)] = true;
    if (e.Genre == TypeGenreCible::gcParent) parentVise[e.Cible] = true;
    if (e.Genre == TypeGenreCible::gcEnfant && e.Cible != n) enfantVise[e.Cible] = true;
    if (e.Soi && e.Soi != n) enfantVise[e.Soi] = true;
  }
  int vises = 0;
  for (uint32_t p = 1; p <= 30; ++p) {
    EXPECT_EQ(b.parents->ArticleEstReference(p), parentVise[p]) << "parent " << p;
    EXPECT_EQ(b.parents->ArticleEstReferencePar(p, b.enfants), parentVise[p]) << "parent " << p;
    vises += parentVise[p];
  }
  for (uint32_t n = 1; n <= 60; ++n) {
    EXPECT_EQ(b.enfants->ArticleEstReference(n), enfantVise[n]) << "child " << n;
    vises += enfantVise[n];
  }
  EXPECT_GT(vises, 20) << "the draw refers to many rows";
  EXPECT_LT(vises, 90) << "and leaves some alone";
  EXPECT_EQ(b.enfants->NbBuffers(), 0);
}

TEST(XiClientServeur, FormesTextuellesDesReferences) {
  Base b;
  QStringList textes;
  for (TReferencement* r : b.enfants->Referencements()) textes << r->ToString();
  EXPECT_EQ(textes, (QStringList{"TTableEnfants : Parent -> TTableParents",
                                 "TTableEnfants : (par_ident, null_ok) ParentIdent -> TTableParents",
                                 "TTableEnfants : (null_ok) Cible -> Table du genre Genre",
                                 "TTableEnfants : (null_ok) Soi -> TTableEnfants"}));
  OptionsLibrairies.debug = true;
  TypeEnfant e = b.Enfant("x", 0);
  EXPECT_EQ(MessageDe([&] { b.enfants->CreerArticle(e); }),
            "Erreur de référencement : TTableEnfants : Parent -> TTableParents");
  InitialiserOptionsLibrairies();
  EXPECT_EQ(b.enfants->TablesCiblesDuChamp(b.enfants->GetInfosChamps()->GetInfoChamp("Cible")).size(), 2u);
}

// Records what the checked operations hand over.
class TPersistanceEssai : public TObjetInterfacable, public virtual IPersistanceXi {
  KS_CLASSE(TPersistanceEssai, TObjetInterfacable)
  KS_INTERFACES(IPersistanceXi)
 public:
  TPersistanceEssai() : TObjetInterfacable(true) {}
  QStringList Journal;
  uint32_t Creer(void*) override {
    Journal << "Creer";
    return 41;
  }
  bool Modifier(uint32_t n, const void*) override {
    Journal << QString("Modifier(%1)").arg(n);
    return true;
  }
  bool Supprimer(uint32_t n) override {
    Journal << QString("Supprimer(%1)").arg(n);
    return true;
  }
  void SupprimerBatch(const std::vector<uint32_t>& n) override { Journal << QString("SupprimerBatch(%1)").arg(n.size()); }
  QString Nom() override { return "essai"; }
};

TEST(XiClientServeur, AvecUnePersistanceLesOperationsVerifieesPassentParElle) {
  Base b;
  CreerCopie(*b.parents, TypeParent{0, "p1"});
  const Ptr<TPersistanceEssai> persistance = Nouveau<TPersistanceEssai>();
  Ptr<IPersistanceXi> ref(persistance);
  b.parents->SetPersistance(persistance.get());
  EXPECT_EQ(b.parents->GetPersistance(), ref);
  EXPECT_EQ(CreerCopie(*b.parents, TypeParent{0, "p2"}), 41u);
  b.parents->ModifierArticle(1, b.parents->Lire(1));
  b.parents->SupprimerArticle(1);
  b.parents->SupprimerArticles({1});
  EXPECT_EQ(persistance->Journal, (QStringList{"Creer", "Modifier(1)", "Supprimer(1)", "SupprimerBatch(1)"}));
  EXPECT_EQ(b.parents->NombreArticles(), 1) << "the persistence does the changes, not the checked operations";
  b.parents->SetPersistance(nullptr);
}

TEST(XiClientServeur, LaFenetreEtLesOperationsBrutes) {
  Base b;
  const uint32_t n = b.parents->Ajouter(TypeParent{7, "brut"});
  EXPECT_EQ(b.parents->Lire(n).Ident, 7u) << "the raw creation keeps the record as given";
  TypeParent lu;
  b.parents->LireArticle(n, lu);
  EXPECT_EQ(lu.Nom, "brut");
  EXPECT_THROW(b.parents->LireArticle(9, lu), EExceptionArticleInexistant);
  EXPECT_TRUE(lu.Nom.isEmpty()) << "the empty record";
  TArticle<TypeParent>* article = nullptr;
  EXPECT_TRUE(b.parents->TryGetArticle(n, article));
  EXPECT_EQ(article->Contenu.Ident, 7u);
  EXPECT_TRUE(b.parents->GestionCourant()->Acceder(n));
  EXPECT_EQ(b.parents->Fenetre().Nom, "brut");
}

}  // namespace
}  // namespace ks

namespace ks::essai {
// A kind kept in an Integer field, as the message tables keep theirs.
struct TypeEnvoiEssai {
  uint32_t Ident;
  int32_t Genre;
  uint32_t Cible;
};
KS_TYPE_RECORD(TypeEnvoiEssai, Ident, Genre, Cible)
}  // namespace ks::essai

namespace ks {
namespace {

class TTableEnvoisEssai : public TXiClientServeur<TypeEnvoiEssai> {
  KS_CLASSE(TTableEnvoisEssai, TXiClientServeur<TypeEnvoiEssai>)
 public:
  void DeclarerReferencements() override {
    DeclarerReferencementParGenre(TypeInfo<TypeGenreCible>(), false, true, "Genre", "Cible");
  }
};

// The whole Integer is the kind: 256 is no kind (its low byte would name the
// parents), and the searches of referencing rows write the whole field.
TEST(XiClientServeur, UnGenreEntierHorsDesValeursNeDesigneAucuneTable) {
  const Detenu<TTableParents> parents = NouveauDetenu<TTableParents>();
  const Detenu<TTableEnvoisEssai> envois = NouveauDetenu<TTableEnvoisEssai>();
  TAssocParGenreValeurEtTable assoc;
  assoc.Definir(TypeInfo<TypeGenreCible>(), {parents.get(), nullptr, nullptr});
  for (TXiClientServeur_* t : {static_cast<TXiClientServeur_*>(parents.get()), static_cast<TXiClientServeur_*>(envois.get())}) {
    t->SetAssocParGenre(&assoc);
    t->DeclarerReferencements();
    t->ApresDeclarerReferencements();
  }
  const uint32_t parent = CreerCopie(*parents, TypeParent{0, "p"});
  EXPECT_THROW(CreerCopie(*envois, TypeEnvoiEssai{0, 0, 5}), EExceptionReferencementInvalide);
  for (int32_t genre : {256, -1, 1, 0x7FFFFFFF})
    EXPECT_NE(CreerCopie(*envois, TypeEnvoiEssai{0, genre, 5}), 0u) << genre;
  const uint32_t envoi = CreerCopie(*envois, TypeEnvoiEssai{0, 0, parent});
  EXPECT_THROW(parents->SupprimerArticle(parent), Exception);
  envois->SupprimerArticle(envoi);
  EXPECT_TRUE(parents->SupprimerArticle(parent));
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// The ident lookup reads the ident index's keys alone: it answers as the
// lookup by a record does for every ident around the table's, through rows
// added in any order, deletions, a level undone and a load; an index keyed
// otherwise (a text) is left to the lookup by a record.
TEST(XiClientServeur, LaRechercheParIdentSurLesClesAbregeesRepondCommeParUnRecord) {
  Base b;
  TTableParents& t = *b.parents;
  const auto parRecord = [&](uint32_t AIdent) {
    const TTamponRecord cle(t);
    cle.Comme<TypeParent>().Ident = AIdent;
    return t.IndexIdent()->Premier(cle.Record(), 0);
  };
  const auto verifier = [&](const char* ACas) {
    SCOPED_TRACE(ACas);
    // Ascending (the last leaf found answers), descending, then by strides
    // that cross leaves (a descent each time).
    std::vector<uint32_t> idents;
    for (uint32_t ident = 0; ident <= t.DernierIdent() + 2; ++ident) idents.push_back(ident);
    for (uint32_t ident = t.DernierIdent() + 2; ident != uint32_t(-1); --ident) idents.push_back(ident);
    for (uint32_t i = 0; i <= t.DernierIdent() + 2; ++i) idents.push_back(i * 97 % (t.DernierIdent() + 3));
    for (uint32_t ident : idents) {
      uint32_t numero = 99999;
      ASSERT_TRUE(t.IndexIdent()->PremierParEntier(ident, numero));
      ASSERT_EQ(numero, parRecord(ident)) << ident;
      ASSERT_EQ(t.NumeroDepuisIdent(ident), numero) << ident;
    }
  };
  EXPECT_EQ(t.NumeroDepuisIdent(1), 0u);
  ASSERT_NE(t.IndexIdent(), nullptr);
  verifier("table vide");
  for (uint32_t i = 0; i < 300; ++i) {
    const uint32_t ident = i * 37 % 311 + 1;
    if (ident > t.DernierIdent()) t.SetDernierIdent(ident);
    t.Ajouter(TypeParent{ident, QStringLiteral("p%1").arg(i)});
  }
  verifier("idents dans le désordre");
  for (uint32_t n = 1; n <= 300; n += 3) t.SupprimerArticle(n);
  verifier("après des suppressions");
  t.InitTrans();
  for (uint32_t n = 2; n <= 300; n += 5)
    if (t.ArticleExiste(n)) t.SupprimerArticle(n);
  CreerCopie(t, TypeParent{0, QStringLiteral("nouveau")});
  verifier("dans un niveau");
  t.Rollback();
  verifier("le niveau défait");
  uint32_t numero = 7;
  EXPECT_TRUE(t.IndexIdent()->PremierParEntier(uint64_t(1) << 40, numero));
  EXPECT_EQ(numero, 0u) << "no Cardinal has that value";

  // The children's table takes a load (its reference indexes do).
  Base chargee;
  TTableEnfants& c = *chargee.enfants;
  EXPECT_EQ(c.NumeroDepuisIdent(1), 0u);
  ASSERT_TRUE(c.DebuterChargement());
  for (uint32_t ident : {5u, 3u, 9u, 1u}) {
    if (ident > c.DernierIdent()) c.SetDernierIdent(ident);
    TypeEnfant e = chargee.Enfant(QStringLiteral("c%1").arg(ident), 0);
    e.Ident = ident;
    c.Ajouter(e);
  }
  EXPECT_EQ(c.NumeroDepuisIdent(9), 3u) << "read during the load";
  c.TerminerChargement();
  EXPECT_EQ(c.NumeroDepuisIdent(1), 4u);
  EXPECT_EQ(c.NumeroDepuisIdent(4), 0u);

  EXPECT_FALSE(b.noms->PremierParEntier(1, numero)) << "a text key";
}

// Once enough values asked under one state of an index missed the kept
// answers, the lookup by value answers from a table of the values made in one
// walk: the same answers as the search by a record, for values inside, around
// and far outside the table's, through holes, the duplicates of a non-unique
// index, and a deletion, a creation and a level undone after it was made; a
// table whose values spread far beyond its rows keeps the search.
TEST(XiClientServeur, LaTableDesValeursRepondCommeLaRecherche) {
  Base b;
  TTableParents& t = *b.parents;
  const auto parRecord = [&](uint64_t AIdent) {
    if (AIdent > UINT32_MAX) return 0u;
    const TTamponRecord cle(t);
    cle.Comme<TypeParent>().Ident = uint32_t(AIdent);
    return t.IndexIdent()->Premier(cle.Record(), 0);
  };
  const auto ajouter = [&](uint32_t AIdent) {
    if (AIdent > t.DernierIdent()) t.SetDernierIdent(AIdent);
    return t.Ajouter(TypeParent{AIdent, QStringLiteral("p%1").arg(AIdent)});
  };
  // Asks every value up to AMax and a few far ones, in a scattered order; then
  // every one again from the kept answers alone: all of them answered so when
  // ADense is 1, fewer than half when 0 (-1: not looked at).
  const auto verifier = [&](TIndexComparaison_& AIndex, const std::function<uint32_t(uint64_t)>& AReference,
                            uint64_t AMax, int ADense, const char* ACas) {
    SCOPED_TRACE(ACas);
    std::vector<uint64_t> valeurs;
    for (uint64_t v = 0; v <= AMax + 2; ++v) valeurs.push_back(v * 7919 % (AMax + 3));
    for (uint64_t v : {AMax + 1000, uint64_t(UINT32_MAX), uint64_t(1) << 40}) valeurs.push_back(v);
    for (uint64_t v : valeurs) {
      uint32_t numero = 99999;
      ASSERT_TRUE(AIndex.PremierParEntier(v, numero));
      ASSERT_EQ(numero, AReference(v)) << v;
    }
    int32_t retenus = 0;
    for (uint64_t v : valeurs) {
      uint32_t numero = 99999;
      if (!AIndex.PremierParEntierRetenu(v, numero)) continue;
      ++retenus;
      ASSERT_EQ(numero, AReference(v)) << "kept " << v;
    }
    if (ADense == 1) EXPECT_EQ(retenus, int32_t(valeurs.size())) << "every value answered from the table";
    else if (ADense == 0) EXPECT_LT(retenus, int32_t(valeurs.size()) / 2) << "no table over values spread so far";
  };
  // 3,000 rows, idents 1 to 4,500 with a hole every third, created in a scattered order.
  for (uint32_t i = 0; i < 3000; ++i) ajouter((i * 1237 % 3000) * 3 / 2 + 1);
  TIndexComparaison_& idents = *t.IndexIdent();
  verifier(idents, parRecord, t.DernierIdent(), 1, "idents with holes");
  t.SupprimerArticle(t.NumeroDepuisIdent(301));
  verifier(idents, parRecord, t.DernierIdent(), 1, "after a deletion");
  ajouter(t.DernierIdent() + 2);
  verifier(idents, parRecord, t.DernierIdent(), 1, "after a creation");
  t.InitTrans();
  t.SupprimerArticle(t.NumeroDepuisIdent(1));
  ajouter(2);
  verifier(idents, parRecord, t.DernierIdent(), 1, "in a level");
  t.Rollback();
  verifier(idents, parRecord, t.DernierIdent(), 1, "the level undone");

  // A non-unique index on one integer field: the first of the equal entries.
  TTableEnfants& e = *b.enfants;
  for (uint32_t i = 0; i < 2000; ++i) e.Ajouter(b.Enfant(QStringLiteral("c%1").arg(i), 1 + i * 13 % 700));
  TIndexComparaison_* parents = TrouverIndexSurChamps(e, {"Parent"});
  ASSERT_NE(parents, nullptr);
  const auto parentParRecord = [&](uint64_t AParent) {
    if (AParent > UINT32_MAX) return 0u;
    const TTamponRecord cle(e);
    cle.Comme<TypeEnfant>().Parent = uint32_t(AParent);
    return parents->Premier(cle.Record(), 1);
  };
  verifier(*parents, parentParRecord, 700, -1, "duplicates");

  Base eparse;
  TTableParents& p = *eparse.parents;
  for (uint32_t i = 0; i < 500; ++i) {
    const uint32_t ident = i * 10'000 + 1;
    p.SetDernierIdent(ident);
    p.Ajouter(TypeParent{ident, QString()});
  }
  const auto eparseParRecord = [&](uint64_t AIdent) {
    if (AIdent > UINT32_MAX) return 0u;
    const TTamponRecord cle(p);
    cle.Comme<TypeParent>().Ident = uint32_t(AIdent);
    return p.IndexIdent()->Premier(cle.Record(), 0);
  };
  verifier(*p.IndexIdent(), eparseParRecord, 20'000, 0, "values spread far");
}

// The same ident asked again is answered from the last answer while the
// ident index stands: a found or missing ident asked again after a deletion,
// a creation or a level undone gets the table's answer.
TEST(XiClientServeur, LaDerniereReponseParIdentSuitLesChangements) {
  Base b;
  TTableParents& t = *b.parents;
  const auto ajouter = [&](uint32_t AIdent) {
    if (AIdent > t.DernierIdent()) t.SetDernierIdent(AIdent);
    return t.Ajouter(TypeParent{AIdent, QStringLiteral("p%1").arg(AIdent)});
  };
  for (uint32_t ident = 1; ident <= 200; ++ident) ajouter(ident);
  const uint32_t trois = t.NumeroDepuisIdent(3);
  ASSERT_NE(trois, 0u);
  EXPECT_EQ(t.NumeroDepuisIdent(3), trois);
  t.SupprimerArticle(trois);
  EXPECT_EQ(t.NumeroDepuisIdent(3), 0u) << "deleted";
  EXPECT_EQ(t.NumeroDepuisIdent(500), 0u);
  const uint32_t cinqCents = ajouter(500);
  EXPECT_EQ(t.NumeroDepuisIdent(500), cinqCents) << "created after a miss";
  t.InitTrans();
  const uint32_t autre = ajouter(3);
  EXPECT_EQ(t.NumeroDepuisIdent(3), autre) << "created in a level";
  t.Rollback();
  EXPECT_EQ(t.NumeroDepuisIdent(3), 0u) << "the level undone";
  const uint32_t sept = t.NumeroDepuisIdent(7);
  t.InitTrans();
  t.SupprimerArticle(sept);
  EXPECT_EQ(t.NumeroDepuisIdent(7), 0u) << "deleted in a level";
  t.Rollback();
  EXPECT_EQ(t.NumeroDepuisIdent(7), sept) << "the deletion undone";
}

// A deletion's check asks the index of the referring field on its keys
// alone, whatever the index that the reference's search took: the field's own,
// or one it leads followed by a text or an integer, unique or not. The answers
// agree with a scan of the rows through creations not read yet, changes and
// deletions in a level, and the level undone.
TEST(XiClientServeur, EstReferenceParLesClesDeLIndexSuitLesLignes) {
  const struct {
    const char* Nom;
    QStringList Index;
    bool Unique;
  } cas[] = {
      {"the field's own index", {}, false},
      {"the field then a text", {"Parent", "Nom"}, false},
      {"the field then an integer", {"Parent", "Cible"}, false},
      {"a unique index led by the field", {"Parent", "Nom"}, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    Base b(c.Index, c.Unique);
    std::mt19937 alea(11);
    constexpr uint32_t cParents = 40;
    for (uint32_t i = 0; i < cParents; ++i) CreerCopie(*b.parents, TypeParent{0, QString("p%1").arg(i)});
    const auto verifier = [&](const char* AEtape) {
      std::vector<bool> vise(cParents + 1, false);
      for (uint32_t n = 1; n <= 90; ++n)
        if (b.enfants->ArticleExiste(n)) vise[b.enfants->Lire(n).Parent] = true;
      for (uint32_t p = 1; p <= cParents; ++p)
        EXPECT_EQ(b.parents->ArticleEstReferencePar(p, b.enfants), bool(vise[p])) << AEtape << ", parent " << p;
    };
    verifier("no row");
    // The parents from 31 up are never referred to; the others by 0 to 6 rows.
    for (int i = 0; i < 90; ++i) {
      TypeEnfant e = b.Enfant(QString("e%1").arg(i), 1 + alea() % 30);
      e.Cible = alea() % 5;
      CreerCopie(*b.enfants, e);
    }
    verifier("created, not read yet");
    verifier("read");
    b.enfants->InitTrans();
    b.parents->InitTrans();
    for (uint32_t n = 1; n <= 90; n += 3) b.enfants->SupprimerArticle(n);
    for (uint32_t n = 2; n <= 90; n += 7) {
      if (!b.enfants->ArticleExiste(n)) continue;
      TypeEnfant e = b.enfants->Lire(n);
      e.Parent = 1 + alea() % cParents;
      b.enfants->ModifierArticle(n, e);
    }
    verifier("changed and deleted in a level");
    // A parent no longer referred to goes; one still referred to does not.
    for (uint32_t p = 1; p <= cParents; ++p) {
      if (b.parents->ArticleEstReferencePar(p, b.enfants))
        EXPECT_THROW(b.parents->SupprimerArticle(p), EExceptionReferencementArticleSurSuppression) << p;
      else
        EXPECT_TRUE(b.parents->SupprimerArticle(p)) << p;
    }
    b.parents->Rollback();
    b.enfants->Rollback();
    EXPECT_EQ(b.parents->NombreArticles(), int32_t(cParents));
    verifier("the level undone");
  }
}

// The answers kept by value (one per slot of the value's low bits, idents a
// slot apart included) follow creations, deletions, levels kept and undone:
// checked against a map after every step of a random run.
TEST(XiClientServeur, LesReponsesParIdentGardeesSuiventLesChangements) {
  Base b;
  TTableParents& t = *b.parents;
  std::mt19937 alea(20261216);
  // Idents that share slots: 1..40 and 513..552.
  const auto identAuHasard = [&] {
    const uint32_t i = alea() % 80;
    return i < 40 ? i + 1 : i - 40 + 513;
  };
  std::map<uint32_t, uint32_t> attendu;  // ident -> article number
  std::vector<std::map<uint32_t, uint32_t>> niveaux;
  const auto verifier = [&](uint32_t AIdent, int32_t APas) {
    const auto trouve = attendu.find(AIdent);
    const uint32_t numero = trouve == attendu.end() ? 0 : trouve->second;
    // The kept answer first: the search below keeps its own.
    uint32_t retenu = 0;
    TIndexComparaison_* index = t.IndexIdent();
    if (index && index->PremierParEntierRetenu(AIdent, retenu)) {
      ASSERT_EQ(retenu, numero) << "kept answer, ident " << AIdent << ", step " << APas;
    }
    ASSERT_EQ(t.NumeroDepuisIdent(AIdent), numero) << "ident " << AIdent << ", step " << APas;
  };
  for (int32_t pas = 0; pas < 3000; ++pas) {
    const uint32_t ident = identAuHasard();
    switch (alea() % 6) {
      case 0:
      case 1:
        if (!attendu.contains(ident)) {
          if (ident > t.DernierIdent()) t.SetDernierIdent(ident);
          const uint32_t numero = t.Ajouter(TypeParent{ident, QStringLiteral("p%1").arg(ident)});
          ASSERT_NE(numero, 0u);
          attendu[ident] = numero;
        }
        break;
      case 2:
        if (const auto trouve = attendu.find(ident); trouve != attendu.end()) {
          t.SupprimerArticle(trouve->second);
          attendu.erase(trouve);
        }
        break;
      case 3:
        if (niveaux.size() < 3 && alea() % 2 == 0) {
          t.InitTrans();
          niveaux.push_back(attendu);
        } else if (!niveaux.empty()) {
          if (alea() % 2) {
            t.Rollback();
            attendu = niveaux.back();
          } else {
            t.Commit();
          }
          niveaux.pop_back();
        }
        break;
      default:
        break;
    }
    verifier(ident, pas);
    verifier(identAuHasard(), pas);
  }
}

}  // namespace
}  // namespace ks
