/*
 * Checks the stamping of course rows by writing them through the base's tables and reading back
 * DerniereModif and DernierModifiant. The stand makes the tracker before the rows, so its own
 * course is stamped too, with 0 as no operation is open. A test opens an operation as a local
 * variable, writes while that lives, then checks the row, so the C++ scopes are part of what is
 * tested. The last two tests do without the stand: one uses a base without tracker, the other just
 * compares labels.
 */
#include "model/services/DerniereOperationCours.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace {

using Op = TypeOperationUtilisateur;

// A persisted base (the path the services write through, which publishes
// the rows about to be written) with its tracker, a teacher and a course.
struct TStandSuivi : essai::TStandStockage {
  // Borrowed: the base frees the tracker, so the stand must not delete it.
  TGestionDerniereOperationCours* Suivi = nullptr;
  uint32_t Prof = 0, Cours = 0, Matiere = 0;
  TStandSuivi() : TStandStockage({12, 0, 0, 0}) {
    Suivi = TGestionDerniereOperationCours::Creer(*Base);
    TypeMatiere m;
    Base->XiMatiere()->InitialiserNouvelArticle(m);
    m.Libelle = QStringLiteral("Maths");
    Matiere = Base->XiMatiere()->CreerArticle(m);
    TypeRessource r;
    Base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
    r.Nom = QStringLiteral("Martin");
    Prof = Base->XiRessource()->CreerArticle(r);
    // Comes last because NouveauCours copies Matiere into the row, and that is 0 until the subject
    // exists.
    Cours = NouveauCours();
  }
  uint32_t NouveauCours() {
    TypeCours c;
    Base->XiCours()->InitialiserNouvelArticle(c);
    c.NumeroMatiere = Matiere;
    return Base->XiCours()->CreerArticle(c);
  }
  // The course written again (its duration changed).
  void Modifier(uint32_t ACours, int32_t ADuree) {
    // A copy of the whole row, old stamp included; the tracker replaces that stamp as the row is
    // written, which is how a row at 5 goes back to 0 when rewritten outside an operation.
    TypeCours c = Base->XiCours()->Lire(ACours);
    c.Duree = ADuree;
    Base->XiCours()->ModifierArticle(ACours, c);
  }
  const TypeCours& Lire(uint32_t ACours) const { return Base->XiCours()->Lire(ACours); }
};

TypeModifiant Auteur(uint32_t ANumero) {
  TypeModifiant m;
  m.Genre = TypeGenreModifiant::dmUtilisateur;
  m.Numero = ANumero;
  return m;
}

TEST(DerniereOperationCours, LesOperationsImbriqueesMarquentCelleDuDehors) {
  TStandSuivi s;
  ASSERT_EQ(TGestionDerniereOperationCours::De(*s.Base), s.Suivi);
  {
    // The notifier needs a name: an unnamed temporary would go at the semicolon and close the
    // operation before the first write.
    const auto externe = TOperationUtilisateur::SetOperation(Op::TO_CoursModification, *s.Base, Auteur(7));
    EXPECT_TRUE(externe.Primaire());
    s.Modifier(s.Cours, 3);
    {
      const auto interne = TOperationUtilisateur::SetOperation(Op::TO_CoursPlacement, *s.Base, Auteur(8));
      EXPECT_FALSE(interne.Primaire());
      // Had the inner operation counted, this row would carry 14 and author 8 instead of 5 and 7.
      const uint32_t cree = s.NouveauCours();
      EXPECT_EQ(s.Lire(cree).DerniereModif, uint32_t(Op::TO_CoursModification));
      EXPECT_EQ(s.Lire(cree).DernierModifiant.Numero, 7u);
    }
    // The inner one gone, the outer one is still open.
    EXPECT_EQ(s.Suivi->OperationUtilisateur(), Op::TO_CoursModification);
    EXPECT_EQ(s.Lire(s.Cours).DerniereModif, 5u);
    EXPECT_EQ(s.Lire(s.Cours).DernierModifiant.Numero, 7u);
  }
  EXPECT_EQ(s.Suivi->OperationUtilisateur(), Op::TO_OperationNulle);
  EXPECT_EQ(s.Suivi->Modifiant().Numero, 0u);
  // Written outside any operation: 0 and author 0.
  s.Modifier(s.Cours, 4);
  EXPECT_EQ(s.Lire(s.Cours).DerniereModif, 0u);
  EXPECT_EQ(s.Lire(s.Cours).DernierModifiant.Numero, 0u);
}

TEST(DerniereOperationCours, UnLienAjouteMarqueSonCours) {
  TStandSuivi s;
  // A direct write outside any operation fixes the start at 0, so the 29 read at the end comes
  // from the link.
  s.Modifier(s.Cours, 2);
  ASSERT_EQ(s.Lire(s.Cours).DerniereModif, 0u);
  {
    const auto op = TOperationUtilisateur::SetOperation(Op::To_CoursAjoutRessource, *s.Base, Auteur(3));
    TypeRelationCours lien;
    s.Base->XiRelationCours()->InitialiserNouvelArticle(lien);
    lien.NumeroCours = s.Cours;
    lien.NumeroRessource = s.Prof;
    lien.DomaineRelation.AjouterIntervalle(1, 10);
    // Just the link is written here; the course row gets its stamp from the rewrite that the
    // link's creation sets off, so the operation must still be open at this point.
    s.Base->XiRelationCours()->CreerArticle(lien);
  }
  EXPECT_EQ(s.Lire(s.Cours).DerniereModif, 29u);
  EXPECT_EQ(s.Lire(s.Cours).DernierModifiant.Numero, 3u);
}

// The count of switches off, traced: false, false, true gives 1, 2, 1 and stays off; true, false,
// true gives 0, 1, 0 and ends on, the first true being ignored; true, false gives 0, 1 and ends
// off.
TEST(DerniereOperationCours, ActivationDesequilibreeIgnoree) {
  struct Cas {
    const char* Nom;
    std::vector<bool> Activations;
    bool Marque;
  };
  const std::vector<Cas> cas = {
      {"deux désactivations, une réactivation", {false, false, true}, false},
      {"équilibrées", {false, true}, true},
      // A reactivation without its deactivation does not switch stamping off for good.
      {"réactivation seule, puis une paire", {true, false, true}, true},
      {"réactivation seule, puis une désactivation", {true, false}, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A new stand per case, since the count lives in the tracker and would carry over.
    TStandSuivi s;
    for (bool a : c.Activations) TGestionDerniereOperationCours::Activer(*s.Base, a);
    {
      const auto op = TOperationUtilisateur::SetOperation(Op::TO_CoursDuree, *s.Base, Auteur(2));
      s.Modifier(s.Cours, 6);
    }
    // 13 is TO_CoursDuree; with stamping off the write leaves the 0 the row got at its creation.
    EXPECT_EQ(s.Lire(s.Cours).DerniereModif, c.Marque ? 13u : 0u);
  }
}

TEST(DerniereOperationCours, SansSuiviRienNEstEnregistre) {
  essai::TStandStockage s({12, 0, 0, 0});
  // Declared after the stand so that it goes first, as it keeps a pointer to the base.
  const auto op = TOperationUtilisateur::SetOperation(Op::TO_CoursCreation, *s.Base, Auteur(2));
  EXPECT_FALSE(op.Primaire());
  TGestionDerniereOperationCours::Activer(*s.Base, true);  // nothing to switch
}

TEST(DerniereOperationCours, Intitules) {
  struct Cas {
    uint8_t Operation;
    const char16_t* Attendu;
  };
  // The edges of the labels: 46 lies inside the range but has none, 54 is the last with one, 55
  // the first past the end. The number is not padded: 46 is 2 x 16 + 14, hence 2E, and 0 stays a
  // single digit.
  const std::vector<Cas> cas = {
      {0, u"Traitement inconnu (0)"},
      {1, u"Traitement inconnu (1)"},
      {5, u"Modification"},
      {29, u"Ajout de ressources"},
      {46, u"Traitement inconnu (2E)"},
      {54, u"Modification de la pondération après apport"},
      {55, u"Traitement inconnu (37)"},
      {255, u"Traitement inconnu (FF)"},
  };
  for (const Cas& c : cas) EXPECT_EQ(TOperationUtilisateur::IntituleOperation(c.Operation), QString::fromUtf16(c.Attendu));
}

}  // namespace
}  // namespace ks
