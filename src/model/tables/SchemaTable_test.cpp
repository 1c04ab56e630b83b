#include "model/tables/SchemaTable.h"

#include <gtest/gtest.h>

#include "core/testing/FormateursTest.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Site.h"
#include "model/testing/BaseTablesTest.h"

namespace ks::essai_schema {

// A row with every kind of declaration: a nested path, a descending field,
// a Boolean, a by-ident, a by-kind and a modifier reference, an array whose
// elements refer, a reference into its own table.
struct TypeFiche {
  uint32_t Ident = 0;
  QString Nom;
  TypeAdresse Adresse;
  TDateTime Date;
  Boolean Actif;
  TypeModifiant Createur;
  TypeGenreRessource GenreCible = TypeGenreRessource::Professeur;
  uint32_t NumeroCible = 0;
  uint32_t IdentSite = 0;
  uint32_t Villes[3] = {};
  uint32_t Parent = 0;
};
KS_TYPE_RECORD(TypeFiche, Ident, Nom, Adresse, Date, Actif, Createur, GenreCible, NumeroCible, IdentSite, Villes,
               Parent)

// The tables that fiches point at by kind or that stand for tables not written yet.
struct TypeElementEssai {
  uint32_t Ident = 0;
  QString Nom;
};
KS_TYPE_RECORD(TypeElementEssai, Ident, Nom)

}  // namespace ks::essai_schema

namespace ks {
namespace {

using essai_schema::TypeElementEssai;
using essai_schema::TypeFiche;

KS_TABLE_SCHEMA_VIDE(TXiRessource, TypeElementEssai)

const TSchemaTable& SchemaFicheEssai() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiFiche"),
      .Index = {IndexUnique({"Nom"}), IndexNonUnique({"Adresse.Ville", "!Date"}), IndexNonUnique({"Actif"})},
      .References = {Reference("Adresse.Ville", "TXiLieu", ZeroAutorise),
                     ReferenceParIdent("IdentSite", "TXiSite", ZeroAutorise),
                     ReferenceParGenre(TypeInfo<TypeGenreRessource>(), "GenreCible", "NumeroCible", ZeroAutorise),
                     ReferenceModifiant("Createur", ZeroAutorise), Reference("Villes[*]", "TXiLieu", ZeroAutorise),
                     Reference("Parent", "TXiFiche", ZeroAutorise)},
      .TablesGardees = {"TXiSite", "TXiPays"},
      .Correcteurs = {CorrecteurZero("Adresse.Ville"), CorrecteurSuppression("Createur.Numero")},
  };
  return schema;
}

class TXiFiche : public TXiSchema<TypeFiche> {
  KS_CLASSE(TXiFiche, TXiSchema<TypeFiche>)
 public:
  explicit TXiFiche(TBaseXi* ABase, const TSchemaTable& ASchema = SchemaFicheEssai()) : TXiSchema(ABase, ASchema) {}
  uint32_t IdentsParNom(const QString& ANom) { return TrouverPremier(Index(0), ANom); }
  TCardinalDynArray IdentsParVille(uint32_t AVille) { return TrouverNumeros(Index(1), AVille); }
  TCardinalDynArray IdentsParVilleDate(uint32_t AVille, TDateTime ADate) {
    return TrouverNumeros(Index(1), AVille, ADate);
  }
  // A value of the wrong type for the index's first field.
  TCardinalDynArray IdentsParVilleMalTypee(int32_t AVille) { return TrouverNumeros(Index(1), AVille); }
};

// The base of the tests: places, sites, fiches, the tables of the kinds; or
// the same without the places when ASansLieux.
struct BaseFiches {
  std::unique_ptr<test::TBaseTablesTest> base;
  TXiLieu* lieux = nullptr;
  TXiSite* sites = nullptr;
  TXiFiche* fiches = nullptr;
  TXiCopieUtilisateur* utilisateurs = nullptr;
  TXiRessource* ressources = nullptr;

  explicit BaseFiches(bool ASansLieux = false) {
    base = test::NouvelleBaseTablesTest(
        [&](test::TBaseTablesTest& b) {
          if (!ASansLieux) lieux = b.NouvelleTable<TXiLieu>(&b);
          sites = b.NouvelleTable<TXiSite>(&b);
          utilisateurs = b.NouvelleTable<TXiCopieUtilisateur>(&b, nullptr);
          ressources = b.NouvelleTable<TXiRessource>(&b);
          fiches = b.NouvelleTable<TXiFiche>(&b);
        },
        [&](test::TBaseTablesTest& b) {
          b.AssocParGenre().Definir(TypeInfo<TypeGenreModifiant>(), {utilisateurs, ressources});
          // Only the first kind has a table: the others accept any number.
          b.AssocParGenre().Definir(TypeInfo<TypeGenreRessource>(), {ressources});
        });
  }
  uint32_t Lieu(const QString& ANom) {
    TypeLieu l;
    l.Libelle = ANom;
    return lieux->CreerArticle(l);
  }
  uint32_t Fiche(const QString& ANom, uint32_t AVille = 0, double ADate = 0) {
    TypeFiche f;
    f.Nom = ANom;
    f.Adresse.Ville = AVille;
    f.Date = ADate;
    return fiches->CreerArticle(f);
  }
};

// The ident index comes first, then the declared indexes in order; the
// references are declared in order, "[*]" giving one per element.
TEST(SchemaTable, LaDeclarationFaitLesIndexEtLesReferencesDansLOrdre) {
  BaseFiches b;
  const THooks& hooks = b.fiches->Hooks();
  ASSERT_GE(hooks.size(), 4u);
  EXPECT_EQ(hooks[0], b.fiches->IndexIdent());
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(hooks[std::size_t(i) + 1], b.fiches->Index(i));
  EXPECT_TRUE(b.fiches->Index(0)->EstUnique());
  EXPECT_FALSE(b.fiches->Index(1)->EstUnique());

  QStringList champs;
  for (TReferencement* r : b.fiches->Referencements()) champs << r->Champ()->FNomChamp;
  EXPECT_EQ(champs, QStringList({"Adresse.Ville", "IdentSite", "NumeroCible", "Createur.Numero", "Villes[0]",
                                 "Villes[1]", "Villes[2]", "Parent"}));
  EXPECT_TRUE(b.fiches->ReferencesEnAttente().isEmpty());
  EXPECT_EQ(b.fiches->TableGardee(0), b.sites);
  EXPECT_EQ(b.fiches->TableGardee(1), nullptr) << "no countries in this base";
}

// Numbers are reused from the lowest free one; idents never.
TEST(SchemaTable, UnNumeroLibereEstRepris_UnIdentJamais) {
  BaseFiches b;
  const uint32_t a = b.Fiche("A"), n2 = b.Fiche("B");
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(n2, 2u);
  b.fiches->SupprimerArticle(a);
  const uint32_t c = b.Fiche("C");
  EXPECT_EQ(c, a);
  EXPECT_EQ(b.fiches->Lire(c).Ident, 3u);

  b.fiches->SupprimerArticle(n2);
  TypeFiche lu;
  for (uint32_t numero : {0u, n2, 7u}) {
    lu.Nom = "reste";
    lu.Ident = 99;
    EXPECT_FALSE(b.fiches->TryLireArticle(numero, &lu)) << numero;
    EXPECT_TRUE(lu.Nom.isEmpty() && lu.Ident == 0) << "a cleared row";
  }
  EXPECT_THROW(b.fiches->LireArticle(7, lu), EExceptionArticleInexistant);
}

// Each kind of reference refuses what it must, and a refused creation
// leaves the table as it was, its ident given back.
TEST(SchemaTable, ChaqueGenreDeReferenceEstControle) {
  BaseFiches b;
  const uint32_t paris = b.Lieu("Paris");
  TypeSite s;
  s.Nom = "Nord";
  const uint32_t nord = b.sites->CreerArticle(s);  // ident 1, number 1
  b.sites->SupprimerArticle(nord);
  s.Nom = "Sud";
  const uint32_t sud = b.sites->CreerArticle(s);  // ident 2, number 1
  ASSERT_EQ(sud, 1u);
  const uint32_t prof = b.ressources->CreerArticle(*std::make_unique<TypeElementEssai>());

  struct Cas {
    const char* nom;
    std::function<void(TypeFiche&)> remplir;
    bool accepte;
  };
  const std::vector<Cas> cas = {
      {"vide", [](TypeFiche&) {}, true},
      {"ville existante", [&](TypeFiche& f) { f.Adresse.Ville = paris; }, true},
      {"ville absente", [](TypeFiche& f) { f.Adresse.Ville = 9; }, false},
      {"site par ident", [&](TypeFiche& f) { f.IdentSite = 2; }, true},
      {"site par numéro au lieu de l'ident", [&](TypeFiche& f) { f.IdentSite = 1; }, false},
      {"professeur existant", [&](TypeFiche& f) { f.NumeroCible = prof; }, true},
      {"professeur absent", [](TypeFiche& f) { f.NumeroCible = 5; }, false},
      {"genre sans table", [](TypeFiche& f) {
         f.GenreCible = TypeGenreRessource::Salle;
         f.NumeroCible = 5;
       }, true},
      {"utilisateur absent", [](TypeFiche& f) { f.Createur.Numero = 1; }, false},
      {"ressource existante", [&](TypeFiche& f) {
         f.Createur = {TypeGenreModifiant::dmRessource, prof};
       }, true},
      {"élément de tableau absent", [&](TypeFiche& f) {
         f.Villes[0] = paris;
         f.Villes[2] = 4;
       }, false},
  };
  int32_t i = 0;
  for (const Cas& c : cas) {
    TypeFiche f;
    f.Nom = QString::number(i++);
    c.remplir(f);
    const int32_t avant = b.fiches->NombreArticles();
    const uint32_t ident = b.fiches->DernierIdent();
    if (c.accepte) {
      EXPECT_NO_THROW(b.fiches->CreerArticle(f)) << c.nom;
    } else {
      EXPECT_THROW(b.fiches->CreerArticle(f), EExceptionReferencementInvalide) << c.nom;
      EXPECT_EQ(b.fiches->NombreArticles(), avant) << c.nom;
      EXPECT_EQ(b.fiches->DernierIdent(), ident) << c.nom;
    }
  }
}

// A target whose table the base does not hold is left out until it does:
// any value goes, and the kept table is nil.
TEST(SchemaTable, UneCibleQueLaBaseNAPasEstEnAttente) {
  BaseFiches b(true);
  EXPECT_EQ(b.fiches->ReferencesEnAttente(),
            QStringList({"Adresse.Ville -> TXiLieu", "Villes[*] -> TXiLieu"}));
  EXPECT_NO_THROW(b.Fiche("loin", 42));

  // The same table in a base that has the countries: its reference holds.
  std::unique_ptr<test::TBaseTablesTest> avec = test::NouvelleBaseTablesTest([](test::TBaseTablesTest& base) {
    base.NouvelleTable<TXiPays>(&base);
    base.NouvelleTable<TXiLieu>(&base);
  });
  TXiLieu* lieux = avec->Table<TXiLieu>();
  EXPECT_EQ(lieux->TableGardee(0), avec->Table<TXiPays>());
  TypeLieu l;
  l.NumeroPays = 3;
  EXPECT_THROW(lieux->CreerArticle(l), EExceptionReferencementInvalide);
}

// A find with fewer values than index fields answers every row matching
// them, in index order ("!Date": latest first, then by number).
TEST(SchemaTable, UneRechercheSurLesPremiersChampsSuitLOrdreDeLIndex) {
  BaseFiches b;
  const uint32_t lyon = b.Lieu("Lyon"), nice = b.Lieu("Nice");
  const uint32_t f1 = b.Fiche("1", lyon, 10), f2 = b.Fiche("2", nice, 30), f3 = b.Fiche("3", lyon, 30),
                 f4 = b.Fiche("4", lyon, 20), f5 = b.Fiche("5", lyon, 30);
  EXPECT_EQ(b.fiches->IdentsParVille(lyon), TCardinalDynArray({f3, f5, f4, f1}));
  EXPECT_EQ(b.fiches->IdentsParVille(nice), TCardinalDynArray({f2}));
  EXPECT_EQ(b.fiches->IdentsParVilleDate(lyon, 30), TCardinalDynArray({f3, f5}));
  EXPECT_TRUE(b.fiches->IdentsParVille(99).empty());
  EXPECT_EQ(b.fiches->IdentsParNom("4"), f4);
  EXPECT_EQ(b.fiches->IdentsParNom("6"), 0u);
  EXPECT_THROW(b.fiches->IdentsParVilleMalTypee(int32_t(lyon)), EExceptionErreurCreationIndex);
}

// A unique index refuses an equal key (strings compared without case) and
// the table stays as it was.
TEST(SchemaTable, UnIndexUniqueRefuseUneCleEgale) {
  BaseFiches b;
  b.Fiche("Dupont");
  EXPECT_THROW(b.Fiche("DUPONT"), EExceptionCreationImpossible);
  EXPECT_EQ(b.fiches->NombreArticles(), 1);
  EXPECT_EQ(b.fiches->DernierIdent(), 1u);
}

// A row referenced by another cannot be deleted; one referenced by itself only can.
TEST(SchemaTable, LaSuppressionRespecteLesReferences) {
  BaseFiches b;
  const uint32_t pere = b.Fiche("père");
  TypeFiche fils;
  fils.Nom = "fils";
  fils.Parent = pere;
  const uint32_t numeroFils = b.fiches->CreerArticle(fils);
  EXPECT_THROW(b.fiches->SupprimerArticle(pere), EExceptionReferencementArticleSurSuppression);
  EXPECT_EQ(b.fiches->NombreArticles(), 2);

  TypeFiche soi = b.fiches->Lire(numeroFils);
  soi.Parent = numeroFils;
  b.fiches->ModifierArticle(numeroFils, soi);
  EXPECT_NO_THROW(b.fiches->SupprimerArticle(numeroFils));
  EXPECT_NO_THROW(b.fiches->SupprimerArticle(pere));
  EXPECT_EQ(b.fiches->NombreArticles(), 0);
}

// A modification checks only the references that changed, and never a new ident.
TEST(SchemaTable, UneModificationControleCeQuiChange) {
  BaseFiches b;
  const uint32_t ville = b.Lieu("Metz");
  const uint32_t n = b.Fiche("f", ville);
  TypeFiche f = b.fiches->Lire(n);
  // The place goes away under the row (raw deletion, as a damaged base would have it).
  b.lieux->Supprimer(ville);
  f.Date = 5;
  EXPECT_NO_THROW(b.fiches->ModifierArticle(n, f)) << "the broken reference did not change";
  f.IdentSite = 8;
  EXPECT_THROW(b.fiches->ModifierArticle(n, f), EExceptionReferencementInvalide);
  f.IdentSite = 0;
  f.Ident = 9;
  EXPECT_THROW(b.fiches->ModifierArticle(n, f), EExceptionModificationIdent);
  EXPECT_EQ(b.fiches->Lire(n).Date.Valeur, 5.0);
}

// A Boolean index orders by the byte; a stray byte is neither False nor True for a find.
TEST(SchemaTable, UnIndexSurUnBooleanClasseParLOctet) {
  BaseFiches b;
  TypeFiche f;
  f.Nom = "deux";
  f.Actif = Boolean::DepuisOctet(2);
  const uint32_t deux = b.fiches->CreerArticle(f);
  f.Nom = "vrai";
  f.Actif = true;
  const uint32_t vrai = b.fiches->CreerArticle(f);
  f.Nom = "faux";
  f.Actif = false;
  const uint32_t faux = b.fiches->CreerArticle(f);
  EXPECT_EQ(b.fiches->Index(2)->TousLesNumeros(), TCardinalDynArray({faux, vrai, deux}));
  EXPECT_EQ(b.fiches->Lire(deux).Actif.Octet, 2) << "the byte is kept";
}

// The current record is a copy: edits reach the table through a creation or
// a modification only.
TEST(SchemaTable, LaFenetreNAtteintLaTableQueParUneCreationOuUneModification) {
  BaseFiches b;
  const uint32_t n = b.Fiche("avant");
  TGestionCourant_* courant = b.fiches->GestionCourant();
  ASSERT_TRUE(courant->Acceder(n));
  b.fiches->Fenetre().Nom = "fenêtre";
  EXPECT_EQ(b.fiches->Lire(n).Nom, "avant");
  b.fiches->ModifierArticle(n, b.fiches->Fenetre());
  EXPECT_EQ(b.fiches->Lire(n).Nom, "fenêtre");

  // A raw creation from the window: the caller gives the new row its ident.
  courant->Sauver();
  b.fiches->Fenetre().Nom = "copie";
  b.fiches->Fenetre().Ident = b.fiches->NouvelIdent();
  const uint32_t cree = courant->CreerEtAcceder();
  ASSERT_NE(cree, 0u);
  EXPECT_EQ(b.fiches->Lire(cree).Nom, "copie");
  EXPECT_EQ(b.fiches->Lire(cree).Ident, 2u);
  ASSERT_TRUE(courant->Restaurer());
  EXPECT_EQ(courant->NumeroArticleCourant(), n);
  EXPECT_EQ(b.fiches->Fenetre().Nom, "fenêtre");
}

// An index ordered by a routine: here by descending name length.
TEST(SchemaTable, UnIndexParComparaisonSuitSaRoutine) {
  BaseFiches b;
  TIndexComparaison<TypeFiche>* parLongueur = b.fiches->CreerIndexParComparaison(
      false, [](void*, const TypeFiche& A, const TypeFiche& B) { return int32_t(B.Nom.size() - A.Nom.size()); },
      nullptr);
  const uint32_t court = b.Fiche("a"), long_ = b.Fiche("abc"), moyen = b.Fiche("ab");
  EXPECT_EQ(parLongueur->TousLesNumeros(), TCardinalDynArray({long_, moyen, court}));
}

// A declaration that does not fit its row is refused when the table is made.
TEST(SchemaTable, UneDeclarationFausseEstRefuseeALaCreation) {
  struct Cas {
    const char* nom;
    TSchemaTable schema;
  };
  const std::vector<Cas> cas = {
      {"index sur un champ inconnu", {.Classe = "TXiFiche", .Index = {IndexNonUnique({"Inconnu"})}}},
      {"index descendant inconnu", {.Classe = "TXiFiche", .Index = {IndexNonUnique({"!Adresse.Rue"})}}},
      {"référence sur un texte", {.Classe = "TXiFiche", .References = {Reference("Nom", "TXiSite", ZeroAutorise)}}},
      {"référence sur un champ inconnu",
       {.Classe = "TXiFiche", .References = {Reference("Adresse.Rue", "TXiLieu", ZeroAutorise)}}},
      {"cible qui n'est pas une table",
       {.Classe = "TXiFiche", .References = {Reference("Parent", "Fiche", ZeroAutorise)}}},
      {"champ de genre qui n'est pas du genre",
       {.Classe = "TXiFiche",
        .References = {ReferenceParGenre(TypeInfo<TypeGenreModifiant>(), "GenreCible", "NumeroCible", true)}}},
      {"modifiant sur un record sans genre",
       {.Classe = "TXiFiche", .References = {ReferenceModifiant("Adresse", ZeroAutorise)}}},
      {"correcteur sans référence", {.Classe = "TXiFiche", .Correcteurs = {CorrecteurZero("Parent")}}},
      {"table gardée mal nommée", {.Classe = "TXiFiche", .TablesGardees = {"Site"}}},
      {"déclaration d'une autre table", {.Classe = "TXiSite"}},
  };
  for (const Cas& c : cas) {
    EXPECT_THROW(NouveauDetenu<TXiFiche>(nullptr, c.schema), EExceptionErreurCreationIndex) << c.nom;
  }
  const QString message = test::MessageDe([] {
    NouveauDetenu<TXiFiche>(nullptr, TSchemaTable{.Classe = "TXiFiche",
                                                  .References = {Reference("Nom", "TXiSite", ZeroAutorise)}});
  });
  EXPECT_EQ(message, "Table TXiFiche : le champ de référence \"Nom\" n'est pas un champ Cardinal de la rangée");
}

}  // namespace
}  // namespace ks
