// The students-in-common screen driven by mouse events on its lists and
// buttons (offscreen, no pixel read back): what opening selects and shows,
// heading lines that a click does not select, link cells and presence ticks
// that follow clicks, the part hints, "Annuler", "Valider" accepted or
// refused; and the students-in-common step of the base verification.
#include "ecran/FichePartieElevesEnCommun.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <functional>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/testing/ApplicationTest.h"
#include "ecran/VerificationBaseEcran.h"
#include "model/interfaces/ServiceKS_Tests.h"
#include "model/interfaces/TypesServices.h"
#include "placement/testing/ConformiteEssai.h"

namespace ks {
namespace {

using test::TConflitsEssai;

// A click (press and release) at the middle of a cell, with AModificateurs held.
void CliquerCellule(QTableWidget* AListe, int ALigne, int AColonne,
                    Qt::KeyboardModifiers AModificateurs = Qt::NoModifier) {
  AListe->scrollToItem(AListe->item(ALigne, AColonne));
  const QPointF point = AListe->visualItemRect(AListe->item(ALigne, AColonne)).center();
  const QPointF global = AListe->viewport()->mapToGlobal(point);
  QMouseEvent appui(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, AModificateurs);
  QApplication::sendEvent(AListe->viewport(), &appui);
  QMouseEvent relache(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton, AModificateurs);
  QApplication::sendEvent(AListe->viewport(), &relache);
}

QString Image(QTableWidget* AListe, int ALigne, int AColonne) {
  return AListe->item(ALigne, AColonne)->data(cRoleImageElevesEnCommun).toString();
}

// The conformity through a new screen: AGestes runs inside its modal loop,
// then the screen is closed if AGestes left it open.
struct FichePartieElevesEnCommunTest : testing::Test {
  void SetUp() override {
    TSingletonDictionnaireExtensions::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                                                 Pile.get());
  }
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }

  bool Executer(TConflitsEssai& ABase, TypeResultMiseEnConformite& AResultat,
                const std::function<void(TFichePartieElevesEnCommun&)>& AGestes) {
    TFichePartieElevesEnCommun fiche;
    bool gestes = false;
    QTimer::singleShot(0, &fiche, [&] {
      gestes = true;
      AGestes(fiche);
      if (fiche.isVisible()) fiche.reject();
    });
    const bool conflits =
        MettreEnConformiteElevesEnCommunAvecFiche(*ABase.Base, {}, false, false, AResultat, fiche, nullptr);
    EXPECT_TRUE(conflits);
    EXPECT_TRUE(gestes);  // the screen was shown
    return conflits;
  }

  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
};

// B1's course on Monday too, and a manual link between B1 and A1. Lines:
// [0], B1-A1 (manual and automatic over the year, Alice), B1-A2 (automatic,
// Alice), [A], A1-A2 (Alice and Carl).
struct TTroisPairesEssai : TConflitsEssai {
  TTroisPairesEssai() {
    TypeCours cb = Base->XiCours()->Lire(coursB1);
    cb.Place = lundi8;
    Base->XiCours()->ModifierArticle(coursB1, cb);
    test::TBaseKSTest::CreerDepuisDefauts(Base->XiLiensPartie(), [&](TypeLiensPartie& l) {
      l.NumeroRessource1 = b1;
      l.NumeroRessource2 = a1;
    });
    Calculer();
  }
};

TEST_F(FichePartieElevesEnCommunTest, OuvertureEtSelection) {
  TTroisPairesEssai e;
  TypeResultMiseEnConformite resultat;
  bool execute = false;
  EXPECT_TRUE(Executer(e, resultat, [&](TFichePartieElevesEnCommun& f) {
    execute = true;
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Mise en conformité des emplois du temps des étudiants"));
    QTableWidget* parties = f.ListeDeParties();
    ASSERT_EQ(parties->rowCount(), 5);
    // The first pair under the first heading is selected, its student shown.
    EXPECT_EQ(parties->currentRow(), 1);
    EXPECT_TRUE(parties->item(1, cColPartie1)->isSelected());
    EXPECT_TRUE(f.PanelListeEleves()->isVisible());
    EXPECT_FALSE(f.LabelAucuneSelection()->isVisible());
    EXPECT_EQ(f.TitreEleveConcerne()->text(), QStringLiteral("Étudiants concernés : 1/1"));
    EXPECT_EQ(f.ListeEleves()->rowCount(), 1);
    EXPECT_EQ(f.ListeEleves()->horizontalHeaderItem(cColEleveEnCommun)->text(), QStringLiteral("Étudiants"));
    EXPECT_FALSE(f.ListeEleves()->horizontalHeaderItem(cColPresencePartie1)->text().isEmpty());
    // A heading spans the list and a click does not select it.
    EXPECT_EQ(parties->columnSpan(0, 0), 3);
    EXPECT_EQ(parties->item(0, 0)->text(), QStringLiteral("Interaction entre promotions"));
    CliquerCellule(parties, 3, 0);
    EXPECT_FALSE(parties->item(3, 0)->isSelected());
    EXPECT_EQ(f.Modele().LigneSelectionnee(), 2);
    // Another pair: its two students.
    CliquerCellule(parties, 4, cColPartie2);
    EXPECT_EQ(f.Modele().LigneSelectionnee(), 5);
    EXPECT_EQ(f.ListeEleves()->rowCount(), 2);
    EXPECT_EQ(f.TitreEleveConcerne()->text(), QStringLiteral("Étudiants concernés : 2/2"));
    // Taken out of the selection: the label in place of the students.
    CliquerCellule(parties, 4, cColPartie2, Qt::ControlModifier);
    EXPECT_FALSE(f.PanelListeEleves()->isVisible());
    EXPECT_TRUE(f.LabelAucuneSelection()->isVisible());
    EXPECT_EQ(f.Modele().LigneSelectionnee(), 0);
    f.BoutonAnnuler()->click();
  }));
  EXPECT_TRUE(execute);
  EXPECT_TRUE(resultat.AActionAnnulee);
}

TEST_F(FichePartieElevesEnCommunTest, CellulesDeLienEtCoches) {
  TTroisPairesEssai e;
  TypeResultMiseEnConformite resultat;
  Executer(e, resultat, [&](TFichePartieElevesEnCommun& f) {
    QTableWidget* parties = f.ListeDeParties();
    QTableWidget* eleves = f.ListeEleves();
    // A click takes the manual link of B1-A1 away, a second gives it back;
    // B1-A2 has none to take.
    EXPECT_EQ(Image(parties, 1, cColLien), QStringLiteral("LienManuel+AutoNoir"));
    CliquerCellule(parties, 1, cColLien);
    EXPECT_EQ(Image(parties, 1, cColLien), QStringLiteral("LienAutoNoir"));
    CliquerCellule(parties, 1, cColLien);
    EXPECT_EQ(Image(parties, 1, cColLien), QStringLiteral("LienManuel+AutoNoir"));
    EXPECT_EQ(Image(parties, 2, cColLien), QStringLiteral("LienAutoNoir"));
    CliquerCellule(parties, 2, cColLien);
    EXPECT_EQ(Image(parties, 2, cColLien), QStringLiteral("LienAutoNoir"));
    // Alice unticked from A2 in B1-A2: her tick goes, the count follows, and
    // the automatic link's icon goes with its last student in common.
    CliquerCellule(parties, 2, cColPartie1);
    ASSERT_EQ(eleves->rowCount(), 1);
    EXPECT_EQ(Image(eleves, 0, cColPresencePartie2), QStringLiteral("COCHEVERTE"));
    CliquerCellule(eleves, 0, cColPresencePartie2);
    EXPECT_EQ(Image(eleves, 0, cColPresencePartie2), QString());
    EXPECT_EQ(Image(eleves, 0, cColPresencePartie1), QStringLiteral("COCHEVERTE"));
    EXPECT_EQ(f.TitreEleveConcerne()->text(), QStringLiteral("Étudiants concernés : 0/1"));
    EXPECT_EQ(Image(parties, 2, cColLien), QString());
    // The pair A1-A2 shows her out of A2 as well (Alice sorts first).
    CliquerCellule(parties, 4, cColPartie1);
    ASSERT_EQ(eleves->rowCount(), 2);
    EXPECT_EQ(Image(eleves, 0, cColPresencePartie2), QString());
    EXPECT_EQ(Image(eleves, 1, cColPresencePartie2), QStringLiteral("COCHEVERTE"));
    // Ticked back there: the icon of B1-A2 returns.
    CliquerCellule(eleves, 0, cColPresencePartie2);
    EXPECT_EQ(Image(parties, 2, cColLien), QStringLiteral("LienAutoNoir"));
    // The name cell is no presence cell.
    CliquerCellule(eleves, 0, cColEleveEnCommun);
    EXPECT_EQ(Image(eleves, 0, cColPresencePartie2), QStringLiteral("COCHEVERTE"));
    f.BoutonAnnuler()->click();
  });
  // "Annuler": nothing applied.
  EXPECT_TRUE(resultat.AActionAnnulee);
  EXPECT_TRUE(e.Journal.isEmpty());
  EXPECT_TRUE(e.EstInscrit(e.alice, e.a2));
}

TEST_F(FichePartieElevesEnCommunTest, HintsDesParties) {
  TTroisPairesEssai e;
  TypeResultMiseEnConformite resultat;
  Executer(e, resultat, [&](TFichePartieElevesEnCommun& f) {
    // Short labels in wide columns: no hint; once the column is narrow, the whole label.
    EXPECT_TRUE(f.HintListeDeParties(1, cColPartie1).isEmpty());
    f.ListeDeParties()->setColumnWidth(cColPartie1, 20);
    EXPECT_EQ(f.HintListeDeParties(1, cColPartie1), f.ListeDeParties()->item(1, cColPartie1)->text());
    EXPECT_FALSE(f.HintListeDeParties(1, cColPartie1).isEmpty());
    EXPECT_TRUE(f.HintListeDeParties(1, cColLien).isEmpty());
    EXPECT_TRUE(f.HintListeDeParties(0, cColPartie1).isEmpty());  // a heading
  });
}

TEST_F(FichePartieElevesEnCommunTest, Validation) {
  struct Cas {
    const char* nom;
    bool refus;
  };
  for (const Cas& c : {Cas{"acceptée", false}, Cas{"refusée", true}}) {
    SCOPED_TRACE(c.nom);
    Messages->Appels.clear();
    TConflitsEssai e;
    e.ServiceCours->Refuser = c.refus;
    TypeResultMiseEnConformite resultat;
    bool ouverteApres = false;
    Executer(e, resultat, [&](TFichePartieElevesEnCommun& f) {
      f.BoutonValider()->click();
      ouverteApres = f.isVisible();
    });
    EXPECT_EQ(ouverteApres, c.refus);
    EXPECT_EQ(resultat.AActionAnnulee, c.refus);
    EXPECT_EQ(e.EstPose(e.coursA1), c.refus);
    EXPECT_EQ(resultat.ANombreCoursDepositionnes, c.refus ? 0u : 1u);
    // A refusal is told at once, and the base keeps every row.
    const QStringList erreurs = Messages->Erreurs();
    if (c.refus) {
      ASSERT_EQ(erreurs.size(), 1);
      EXPECT_TRUE(erreurs.front().contains(QStringLiteral("cours protégé"))) << erreurs.front().toStdString();
    } else {
      EXPECT_TRUE(erreurs.isEmpty());
    }
  }
}

// The verification service of a base: answers what it is told.
class TServiceTestsEssai : public TObjetInterfacable, public virtual IServiceTests {
  KS_CLASSE(TServiceTestsEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceTests, IInvokable)
 public:
  TServiceTestsEssai() : TObjetInterfacable(true) {}
  void VerifierBase(const TypeGenreVerification& AGenre, TCardinalDynArray& ACours, bool& AResult) override {
    Genres.push_back(AGenre);
    if (Lever) throw Exception(QStringLiteral("vérification impossible"));
    ACours = Repares;
    AResult = Resultat;
  }
  std::vector<TypeGenreVerification> Genres;
  TCardinalDynArray Repares;
  bool Resultat = false;
  bool Lever = false;
};

TEST_F(FichePartieElevesEnCommunTest, EtapeDeLaVerification) {
  using G = TypeGenreVerification;
  struct Cas {
    const char* nom;
    G genre;
    bool parEleves;
    bool conflit;  // the courses of A1 and A2 meet
    bool valider;  // the screen closes with "Valider"
    bool attendu;
    int executions;  // of the screen
  };
  const Cas cas[] = {
      {"sans gestion par élèves", G::AvecArret, false, true, false, false, 0},
      {"contrôle, conflit", G::AvecExtraction, true, true, false, true, 0},
      {"contrôle, sans conflit", G::AvecArret, true, false, false, false, 0},
      {"réparation validée", G::AvecReparation, true, true, true, true, 1},
      {"réparation annulée", G::AvecReparation, true, true, false, false, 1},
      {"réparation sans conflit", G::AvecReparation, true, false, true, false, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TConflitsEssai e;
    if (!c.conflit) {
      TypeCours ca = e.Base->XiCours()->Lire(e.coursA2);
      ca.Place = e.Place(2, 8);
      e.Base->XiCours()->ModifierArticle(e.coursA2, ca);
      e.Calculer();
    }
    int executions = 0;
    TModeleFicheElevesEnCommun fiche([&](TModeleFicheElevesEnCommun& f) {
      ++executions;
      return c.valider && f.Valider(nullptr);
    });
    EXPECT_EQ(ElevesEnCommunDeLaVerification(*e.Base, c.genre, c.parEleves, &fiche), c.attendu);
    EXPECT_EQ(executions, c.executions);
    EXPECT_EQ(e.EstPose(e.coursA1), !(c.valider && c.executions));
  }
  // The whole routine: the service's answer and repaired courses, a service
  // that raises reports nothing; the base here does not manage its students.
  TConflitsEssai e;
  Ptr<TServiceTestsEssai> service = Nouveau<TServiceTestsEssai>();
  e.Ajouter<IServiceTests>(service);
  service->Resultat = true;
  service->Repares = {7, 9};
  TCardinalDynArray repares = {1};
  EXPECT_TRUE(VerifierBaseAvecAttente(*e.Base, G::AvecExtraction, &repares));
  EXPECT_EQ(repares, (TCardinalDynArray{7, 9}));
  service->Lever = true;
  EXPECT_FALSE(VerifierBaseAvecAttente(*e.Base, G::AvecReparation, &repares));
  EXPECT_TRUE(repares.empty());
  EXPECT_EQ(service->Genres, (std::vector<G>{G::AvecExtraction, G::AvecReparation}));
  EXPECT_TRUE(e.EstPose(e.coursA1));
}

}  // namespace
}  // namespace ks
