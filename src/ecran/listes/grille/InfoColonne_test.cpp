/*
 * Checks how a column gets its starting values, which of its paint and edit callbacks runs, and
 * which canvas it draws on once a list owns it. The callback tests are table driven: each case
 * builds a fresh column, calls its operations and compares the recorded texts with the expected
 * ones. Plain procedures reach the recorder through a global pointer that each of those tests sets
 * before its loop and clears after it; methods get the recorder bound directly. The last test
 * needs the screen fixture, since it builds a real list.
 */
#include "ecran/listes/grille/InfoColonne.h"

#include <gtest/gtest.h>

#include <vector>

#include "ecran/listes/grille/ListeZoL.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

// A column whose hook tries to decide what Creer stores.
class TColonneCrochetEssai : public TInfoColonne {
 public:
  explicit TColonneCrochetEssai(int32_t ARang) : Rang(ARang) {}
  // Notes whether the name was still empty when the hook ran, then writes its own name, width and
  // editability, so the test can tell that the later stores win over the hook.
  void InitialiserColonne() override {
    Appels.push_back(Nom.isEmpty() ? QStringLiteral("crochet avant le nom") : QStringLiteral("crochet après"));
    Nom = QStringLiteral("du crochet");
    Largeur = 1;
    SetEditable(false);
  }
  int32_t Rang;
  std::vector<QString> Appels;
};

TEST(InfoColonne, LeCrochetPasseAvantLeNomLaLargeurEtLInfoBulle) {
  // The trailing 7 goes through the extra arguments of Creer to the constructor and comes back as
  // Rang; the hook's name "du crochet" and width 1 must be gone afterwards.
  auto colonne = TInfoColonne::Creer<TColonneCrochetEssai>(QStringLiteral("NOM"), 80, QStringLiteral("Le nom"), 7);
  EXPECT_EQ(colonne->Appels, std::vector<QString>{QStringLiteral("crochet avant le nom")});
  EXPECT_EQ(colonne->Rang, 7);
  EXPECT_EQ(colonne->Nom, QStringLiteral("NOM"));
  EXPECT_EQ(colonne->Largeur, 80);
  EXPECT_EQ(colonne->HintCelluleTitre(), QStringLiteral("Le nom"));
  EXPECT_TRUE(colonne->Editable());
  EXPECT_TRUE(colonne->Autorisee);
  // Number and list stay at their empty values until a list adopts the column, so a fresh column
  // shows 0 and null here.
  EXPECT_EQ(colonne->Numero, 0);
  EXPECT_EQ(colonne->LargeurMM, 0);
  EXPECT_EQ(colonne->ZolStringList, nullptr);
  // The base column edits as its Editable says.
  auto base = TInfoColonne::Creer<TInfoColonne>(QStringLiteral("B"), 10, QString());
  // The base column has no edit procedure at all, yet answers yes: here the answer is Editable
  // alone. The callbacks class overrides this and also wants a procedure.
  EXPECT_TRUE(base->EditableAvecProcedureEdition());
  base->SetEditable(false);
  EXPECT_FALSE(base->EditableAvecProcedureEdition());
}

// What the procedures and methods received.
struct TAppelsColonneEssai {
  std::vector<QString> Appels;
  // Records position, rectangle width and the fixed flag, so that "méthode 2 3 40 1" proves that
  // all the arguments arrived, the state included.
  void Methode(TZoLStringList*, int32_t ACol, int32_t ARow, QRect& ARect, TListZoLDrawState AState) {
    Appels.push_back(QStringLiteral("méthode %1 %2 %3 %4")
                         .arg(ACol)
                         .arg(ARow)
                         .arg(ARect.width())
                         .arg(int(AState.Contient(TListZoLDrawStateElement::gdFixed))));
  }
  void Edition(TZoLStringList*, int32_t ACol, int32_t, TypeToucheDeValidation& AToucheFinale, bool& AContinuer) {
    Appels.push_back(QStringLiteral("méthode d'édition %1").arg(ACol));
    // The method reports another final key than the plain procedure, so the key alone tells which
    // of the two ran.
    AToucheFinale = TypeToucheDeValidation::tvTabulationArriere;
    AContinuer = false;
  }
};
// A plain function pointer carries no object, so the procedures below find their recorder here. It
// must point at a live recorder before one of them is called.
TAppelsColonneEssai* gAppelsColonneEssai = nullptr;

void ProcedureColonneEssai(TZoLStringList*, int32_t ACol, int32_t ARow, QRect&, TListZoLDrawState) {
  gAppelsColonneEssai->Appels.push_back(QStringLiteral("procédure %1 %2").arg(ACol).arg(ARow));
}
void EditionColonneEssai(TZoLStringList*, int32_t ACol, int32_t, TypeToucheDeValidation& AToucheFinale,
                         bool& AContinuer) {
  gAppelsColonneEssai->Appels.push_back(QStringLiteral("procédure d'édition %1").arg(ACol));
  AToucheFinale = TypeToucheDeValidation::tvRetour;
  AContinuer = true;
}

enum class TRoleColonneEssai { Cellule, Titre, Creation };

TEST(InfoColonne, UneColonneARappelsPrefereLaProcedureALaMethodeEtSansRienNePeintRien) {
  TAppelsColonneEssai appels;
  gAppelsColonneEssai = &appels;
  struct TCas {
    TRoleColonneEssai Role;
    bool Procedure, Methode;
    QString Attendu;  // empty: nothing called
  };
  // Three cases per role: both kinds given, the method alone, nothing. With both, the procedure's
  // text is expected and not the method's.
  const TCas cas[] = {
      {TRoleColonneEssai::Cellule, true, true, QStringLiteral("procédure 2 3")},
      {TRoleColonneEssai::Cellule, false, true, QStringLiteral("méthode 2 3 40 1")},
      {TRoleColonneEssai::Cellule, false, false, QString()},
      {TRoleColonneEssai::Titre, true, true, QStringLiteral("procédure 2 3")},
      {TRoleColonneEssai::Titre, false, true, QStringLiteral("méthode 2 3 40 1")},
      {TRoleColonneEssai::Titre, false, false, QString()},
      {TRoleColonneEssai::Creation, true, true, QStringLiteral("procédure 2 3")},
      {TRoleColonneEssai::Creation, false, true, QStringLiteral("méthode 2 3 40 1")},
      {TRoleColonneEssai::Creation, false, false, QString()},
  };
  for (const TCas& c : cas) {
    // The trace number names the failing case: Titre with both kinds gives 1 * 10 + 1 * 2 + 1 =
    // 13.
    SCOPED_TRACE(int(c.Role) * 10 + c.Procedure * 2 + c.Methode);
    appels.Appels.clear();
    auto colonne = TInfoColonne::Creer<TInfoColonneCallbacks>(QStringLiteral("C"), 40, QString());
    const TZoLDrawCellProc procedure = c.Procedure ? &ProcedureColonneEssai : nullptr;
    const TZoLDrawCellProcObj methode =
        c.Methode ? Methode<&TAppelsColonneEssai::Methode>(&appels) : TZoLDrawCellProcObj();
    // Every other role has both kinds, so that a call to the wrong role shows.
    colonne->ProcedureDrawCell = colonne->ProcedureDrawCellTitre = colonne->ProcedureDrawCellCreation = nullptr;
    switch (c.Role) {
      case TRoleColonneEssai::Cellule:
        colonne->ProcedureDrawCell = procedure;
        colonne->ProcedureDrawCellObj = methode;
        break;
      case TRoleColonneEssai::Titre:
        colonne->ProcedureDrawCellTitre = procedure;
        colonne->ProcedureDrawCellTitreObj = methode;
        break;
      case TRoleColonneEssai::Creation:
        colonne->ProcedureDrawCellCreation = procedure;
        colonne->ProcedureDrawCellCreationObj = methode;
        break;
    }
    // From x 0 and 40 wide, which is the 40 expected in the method's text.
    QRect rect(0, 0, 40, 19);
    const TListZoLDrawState etat{TListZoLDrawStateElement::gdFixed};
    colonne->DessinerCellule(2, 3, rect, etat);
    colonne->DessinerCelluleTitre(2, 3, rect, etat);
    colonne->DessinerCelluleCreation(2, 3, rect, etat);
    // All three paint operations were called above, but at most one text is expected: the two
    // roles without a callback must stay silent.
    EXPECT_EQ(appels.Appels, c.Attendu.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.Attendu});
  }
  gAppelsColonneEssai = nullptr;
}

TEST(InfoColonne, SansProcedureDEditionUneColonneARappelsNEstJamaisEditee) {
  TAppelsColonneEssai appels;
  gAppelsColonneEssai = &appels;
  struct TCas {
    bool Editable, Procedure, Methode;
    bool EditableAvecProcedure;
    QString Appel;
    TypeToucheDeValidation Touche;
  };
  // In the last case a procedure is given but Editable is false: the column refuses to start an
  // edit, while a direct call to AppliquerProcedureEdition still runs the procedure.
  const TCas cas[] = {
      {true, false, false, false, QString(), TypeToucheDeValidation::tvAucune},
      {false, false, false, false, QString(), TypeToucheDeValidation::tvAucune},
      {true, true, true, true, QStringLiteral("procédure d'édition 4"), TypeToucheDeValidation::tvRetour},
      {true, false, true, true, QStringLiteral("méthode d'édition 4"), TypeToucheDeValidation::tvTabulationArriere},
      {false, true, false, false, QStringLiteral("procédure d'édition 4"), TypeToucheDeValidation::tvRetour},
  };
  for (const TCas& c : cas) {
    // Here the trace number is 4, 2 and 1 added up: editable with a method only gives 5.
    SCOPED_TRACE(c.Editable * 4 + c.Procedure * 2 + c.Methode);
    appels.Appels.clear();
    auto colonne = TInfoColonne::Creer<TInfoColonneCallbacks>(QStringLiteral("C"), 40, QString());
    colonne->SetEditable(c.Editable);
    if (c.Procedure) colonne->ProcedureEdition = &EditionColonneEssai;
    if (c.Methode) colonne->ProcedureEditionObj = Methode<&TAppelsColonneEssai::Edition>(&appels);
    EXPECT_EQ(colonne->AvecProcedureEdition(), c.Procedure || c.Methode);
    EXPECT_EQ(colonne->EditableAvecProcedureEdition(), c.EditableAvecProcedure);
    TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
    bool continuer = false;
    // Called in the refused cases too: with no procedure the key must keep its starting value
    // tvAucune and nothing may be recorded.
    colonne->AppliquerProcedureEdition(4, 5, touche, continuer);
    EXPECT_EQ(touche, c.Touche);
    EXPECT_EQ(appels.Appels, c.Appel.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.Appel});
  }
  gAppelsColonneEssai = nullptr;
}

class InfoColonneListe : public test::TEssaiEcran {};

TEST_F(InfoColonneListe, LaColonneDessineSurLeCanevasCourantDeSaListe) {
  TZoLStringList liste;
  const int32_t numero =
      liste.AjouterColonne(TInfoColonne::Creer<TInfoColonneCallbacks>(QStringLiteral("A"), 40, QString()));
  liste.AjouterColonne(TInfoColonne::Creer<TInfoColonne>(QStringLiteral("B"), 40, QString()));
  EXPECT_EQ(numero, 1);
  TInfoColonne* colonne = liste.Colonne(0);
  EXPECT_EQ(colonne->ZolStringList, &liste);
  EXPECT_EQ(liste.Colonne(1)->Numero, 2);
  EXPECT_EQ(&colonne->GetCanvas(), &liste.GetCanvas());
  TCanvas substitut;
  // The column keeps no canvas of its own: it follows the list at each call, so the substitute
  // shows at once.
  liste.SetCanvasSubstitut(&substitut);
  EXPECT_EQ(&colonne->GetCanvas(), &substitut);
  // The substitute is declared after the list and so dies before it; this reset leaves the list
  // without a pointer to a dead canvas.
  liste.SetCanvasSubstitut(nullptr);
  EXPECT_NE(&colonne->GetCanvas(), &substitut);
}

}  // namespace
}  // namespace ks
