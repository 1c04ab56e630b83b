// Students in common between linked parts: the search over small bases (two
// TD groups of one promotion, groups of two promotions, courses that meet or
// not), the link states and the presence toggles, the validation through
// fakes of the student, course and resource services that change the tables
// as the services would (one transaction: a refusal leaves every row as it
// was), and what the screen decides, run without a display.
#include "placement/conformite/ElevesEnCommun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QStringList>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/testing/ApplicationTest.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "placement/conformite/ModeleFicheElevesEnCommun.h"
#include "placement/testing/ConformiteEssai.h"

namespace ks {
namespace {

using E = TypeEtatCours;
using L = TypeEtatDuLien;
using test::LignesConformite;
using test::PaireConformite;
using test::SemainesDeA;
using test::TBaseConformiteEssai;
using test::TConflitsEssai;

TEST(ElevesEnCommun, RechercheDesCouples) {
  struct Cas {
    const char* nom;
    bool coursB1;            // a course of B1 at the same place
    bool coursA2Ailleurs;    // A2's course on Tuesday instead
    bool aliceDansA2;        // the common student of A1 and A2
    bool arretPremier;
    bool attendu;
    int nbLignes;
  };
  const Cas cas[] = {
      {"une promotion", false, false, true, false, true, 2},
      {"aucun cours ne se rencontre", false, true, true, false, false, 0},
      {"pas d'étudiant en commun", false, false, false, false, false, 0},
      {"deux promotions", true, false, true, false, true, 5},
      {"arrêt au premier couple", true, false, true, true, true, 2},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TBaseConformiteEssai e;
    e.Inscrire(e.alice, e.a1);
    if (c.aliceDansA2) e.Inscrire(e.alice, e.a2);
    e.Inscrire(e.alice, e.b1);
    e.Inscrire(e.bruno, e.a1);
    e.CoursDePartie(e.a1, e.lundi8, SemainesDeA(1, 10));
    e.CoursDePartie(e.a2, c.coursA2Ailleurs ? e.Place(2, 8) : e.lundi8 + 2, SemainesDeA(5, 15));
    if (c.coursB1) e.CoursDePartie(e.b1, e.lundi8, SemainesDeA(8, 20));
    e.Calculer();
    TDonneesEleveEnCommunPourAffichage d(*e.Base, {TypeParametreAffichage::PAI_Nom},
                                         {TypeParametreAffichage::PAI_Nom, TypeParametreAffichage::PAI_NomTDOpt});
    EXPECT_EQ(d.Initialiser({}, false, c.arretPremier, false), c.attendu);
    EXPECT_EQ(d.NombreElementPartieEleveEnCommun(), c.nbLignes);
  }
}

// The search asks the overlap evaluation about the linked parts' own courses
// only, and only about parts with a placed course at a time the course's
// place touches: a meeting it must still see (a child course, some weeks in
// common, weeks within the link's dates, one slot in common) and one it must
// not (a shared teacher or room, weeks outside the link's dates, a course
// right after).
TEST(ElevesEnCommun, RencontresDesCoursDesParties) {
  enum class Rencontre { Semaines, SemainesDisjointes, CoursFils, CoursFilsAilleurs, Professeur, Salle,
                         DansLesDatesDuLien, HorsDesDatesDuLien, DernierCreneau, JusteApres, CommenceAvant,
                         LundiAvantLEntree, JeudiApresLEntree };
  struct Cas {
    const char* nom;
    Rencontre rencontre;
    bool attendu;
  };
  const Cas cas[] = {
      {"semaines 10 en commun", Rencontre::Semaines, true},
      {"semaines disjointes", Rencontre::SemainesDisjointes, false},
      {"par un cours fils", Rencontre::CoursFils, true},
      {"cours fils un autre jour", Rencontre::CoursFilsAilleurs, false},
      {"un professeur en commun seulement", Rencontre::Professeur, false},
      {"une salle en commun seulement", Rencontre::Salle, false},
      {"semaines 12 à 15 dans les dates du lien", Rencontre::DansLesDatesDuLien, true},
      {"rencontre avant les dates du lien", Rencontre::HorsDesDatesDuLien, false},
      // A1's course takes 4 slots from Monday 8.
      {"sur son dernier créneau", Rencontre::DernierCreneau, true},
      {"juste après lui", Rencontre::JusteApres, false},
      {"commencé avant lui", Rencontre::CommenceAvant, true},
      // The link begins on the Wednesday of week 12, both courses in that week alone.
      {"le lundi avant le début du lien", Rencontre::LundiAvantLEntree, false},
      {"le jeudi après le début du lien", Rencontre::JeudiApresLEntree, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TBaseConformiteEssai e;
    const bool datesLien = c.rencontre == Rencontre::DansLesDatesDuLien || c.rencontre == Rencontre::HorsDesDatesDuLien;
    const bool entreeMercredi =
        c.rencontre == Rencontre::LundiAvantLEntree || c.rencontre == Rencontre::JeudiApresLEntree;
    const int32_t placeSemaine12 = c.rencontre == Rencontre::JeudiApresLEntree ? e.Place(4, 8) : e.lundi8;
    e.Inscrire(e.alice, e.a1);
    e.Inscrire(e.alice, e.a2, datesLien ? e.Date(12, 1) : entreeMercredi ? e.Date(12, 3) : TDateTime(0));
    const uint32_t coursA1 =
        entreeMercredi ? e.CoursDePartie(e.a1, placeSemaine12, SemainesDeA(12, 12))
                       : e.CoursDePartie(e.a1, e.lundi8, datesLien ? SemainesDeA(1, 20) : SemainesDeA(1, 10));
    const int32_t mardi8 = e.Place(2, 8);
    switch (c.rencontre) {
      case Rencontre::Semaines: e.CoursDePartie(e.a2, e.lundi8 + 1, SemainesDeA(10, 20)); break;
      case Rencontre::SemainesDisjointes: e.CoursDePartie(e.a2, e.lundi8 + 1, SemainesDeA(11, 20)); break;
      case Rencontre::CoursFils:
      case Rencontre::CoursFilsAilleurs: {
        const uint32_t pere = e.Pere(SemainesDeA(1, 20));
        e.Lier(pere, e.a2, SemainesDeA(1, 20));
        const uint32_t fils = e.Fils(pere, E::Pose, SemainesDeA(5, 8),
                                     c.rencontre == Rencontre::CoursFils ? e.lundi8 : mardi8);
        e.Lier(fils, e.a2, SemainesDeA(5, 8));
        break;
      }
      case Rencontre::Professeur:
      case Rencontre::Salle: {
        // The shared resource's other course meets A1's; A2's course is on Tuesday.
        const uint32_t commune =
            c.rencontre == Rencontre::Professeur ? e.Professeur("Prof") : e.Salle("Salle");
        e.Lier(coursA1, commune, SemainesDeA(1, 10));
        const uint32_t autre = e.CoursDe(E::Pose, e.lundi8, 4, SemainesDeA(1, 10));
        e.Lier(autre, commune, SemainesDeA(1, 10));
        const uint32_t coursA2 = e.CoursDePartie(e.a2, mardi8, SemainesDeA(1, 10));
        e.Lier(coursA2, commune, SemainesDeA(1, 10));
        break;
      }
      case Rencontre::DansLesDatesDuLien: e.CoursDePartie(e.a2, e.lundi8, SemainesDeA(1, 15)); break;
      case Rencontre::HorsDesDatesDuLien: e.CoursDePartie(e.a2, e.lundi8, SemainesDeA(1, 10)); break;
      case Rencontre::DernierCreneau: e.CoursDePartie(e.a2, e.lundi8 + 3, SemainesDeA(1, 10)); break;
      case Rencontre::JusteApres: e.CoursDePartie(e.a2, e.lundi8 + 4, SemainesDeA(1, 10)); break;
      case Rencontre::CommenceAvant: e.CoursDePartie(e.a2, e.lundi8 - 3, SemainesDeA(1, 10)); break;
      case Rencontre::LundiAvantLEntree:
      case Rencontre::JeudiApresLEntree: e.CoursDePartie(e.a2, placeSemaine12, SemainesDeA(12, 12)); break;
    }
    e.Calculer();
    TDonneesEleveEnCommun d(*e.Base, {}, {});
    EXPECT_EQ(d.Initialiser({}, false, false, false), c.attendu);
    EXPECT_EQ(PaireConformite(d, e.a1, e.a2) != 0, c.attendu);
    EXPECT_EQ(IlExisteDesElevesEnCommunEnConflit(*e.Base, {}, false, false, nullptr), c.attendu);
    if (entreeMercredi) {
      // The courses in links already leave out a date before the link's first day.
      const auto& dansLiens = d.CoursDansLiens();
      EXPECT_EQ(std::any_of(dansLiens.begin(), dansLiens.end(),
                            [&](const TypeCoursDansLiensRessources& R) { return R.NumeroCours == coursA1; }),
                c.attendu);
    }
    if (!c.attendu) continue;
    // The validation asks the same question: A1's course comes off the timetable.
    EXPECT_EQ(d.Valider(), QString());
    EXPECT_FALSE(e.EstPose(coursA1));
  }
}

TEST(ElevesEnCommun, CoursDansLiensParPartie) {
  // A1's course also holds B1 (made first: the smaller number, so the first part).
  TConflitsEssai e;
  e.Lier(e.coursA1, e.b1, SemainesDeA(1, 10));
  e.Calculer();
  TDonneesEleveEnCommun d(*e.Base, {}, {});
  d.Initialiser({}, false, false, false);
  // Every link of a part meets its courses here (open memberships): the
  // links under a part are all the part's links, ascending.
  auto liensDe = [&](uint32_t APartie) {
    const uint32_t partie[] = {APartie};
    const TCardinalDynArray liens = e.Cache->NumerosArticlesLiensCalculesDeRessourceNumero(partie, false);
    return std::vector<uint32_t>(liens.begin(), liens.end());
  };
  auto dict = [&](uint32_t ACours) {
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> t;
    for (const TypeCoursDansLiensRessources& r : d.CoursDansLiens())
      if (r.NumeroCours == ACours)
        for (const auto& [partie, liens] : r.DictLiensRessources)
          t.emplace_back(partie, std::vector<uint32_t>(liens.begin(), liens.end()));
    return t;
  };
  using T = std::vector<std::pair<uint32_t, std::vector<uint32_t>>>;
  ASSERT_EQ(liensDe(e.a1).size(), 2u);
  EXPECT_EQ(dict(e.coursA1), (T{{e.b1, liensDe(e.b1)}, {e.a1, liensDe(e.a1)}}));
  EXPECT_EQ(dict(e.coursA2), (T{{e.a2, liensDe(e.a2)}}));
  EXPECT_EQ(dict(e.coursB1), (T{{e.b1, liensDe(e.b1)}}));
  for (const TypeCoursDansLiensRessources& r : d.CoursDansLiens()) {
    EXPECT_EQ(std::vector<uint32_t>(r.DictLiensRessources.Liens(e.a2).begin(), r.DictLiensRessources.Liens(e.a2).end()),
              r.NumeroCours == e.coursA2 ? liensDe(e.a2) : std::vector<uint32_t>());
  }
}

TEST(ElevesEnCommun, CoursLieDeuxFoisASaPartie) {
  // A course with two rows to its part has no relation with it: the search
  // goes through it no more.
  for (bool deuxFois : {false, true}) {
    SCOPED_TRACE(deuxFois);
    TConflitsEssai e;
    if (deuxFois)
      for (auto [cours, partie] : {std::pair(e.coursA1, e.a1), std::pair(e.coursA2, e.a2)})
        e.Lier(cours, partie, SemainesDeA(1, 15), 2);
    e.Calculer();
    TDonneesEleveEnCommun d(*e.Base, {}, {});
    EXPECT_EQ(d.Initialiser({}, false, false, false), !deuxFois);
    EXPECT_EQ(PaireConformite(d, e.a1, e.a2) != 0, !deuxFois);
  }
}

TEST(ElevesEnCommun, PromotionsEtEleves) {
  TBaseConformiteEssai e;
  for (uint32_t p : {e.a1, e.a2, e.b1}) e.Inscrire(e.alice, p);
  e.Inscrire(e.carl, e.a1);
  e.Inscrire(e.carl, e.a2);
  e.Inscrire(e.bruno, e.a1);
  e.CoursDePartie(e.a1, e.lundi8, SemainesDeA(1, 10));
  e.CoursDePartie(e.a2, e.lundi8, SemainesDeA(5, 15));
  e.CoursDePartie(e.b1, e.lundi8, SemainesDeA(8, 20));
  e.Calculer();
  TDonneesEleveEnCommunPourAffichage d(*e.Base, {TypeParametreAffichage::PAI_Nom}, {TypeParametreAffichage::PAI_Nom});
  ASSERT_TRUE(d.Initialiser({}, false, false, false));
  // Across promotions under class 0 first, then class A; the smaller part first in each pair.
  EXPECT_EQ(LignesConformite(d), (QStringList{"[0]", QStringLiteral("0:%1-%2").arg(e.b1).arg(e.a1),
                                              QStringLiteral("0:%1-%2").arg(e.b1).arg(e.a2),
                                              QStringLiteral("[%1]").arg(e.a),
                                              QStringLiteral("%1:%2-%3").arg(e.a).arg(e.a1).arg(e.a2)}));
  const TypePartieEleveEnCommun& entete = *d.PartieEleveEnCommun(d.PartiesDansOrdreAffichage()[0]);
  EXPECT_EQ(entete.NomEtCouleurClasse.NomClasseOuGroupe, QStringLiteral("Interaction entre promotions"));
  EXPECT_EQ(entete.NomEtCouleurClasse.GenreRessource, TypeGenreRessource::Classe);
  EXPECT_EQ(entete.ParamsAffichage, TypeParametresAffichage{TypeParametreAffichage::PAI_NomDiplome});
  // A pair across promotions names the promotions; one inside a promotion names the partition instead.
  const uint32_t croisee = PaireConformite(d, e.b1, e.a1);
  const uint32_t interne = PaireConformite(d, e.a1, e.a2);
  EXPECT_TRUE(d.PartieEleveEnCommun(croisee)->ParamsAffichage.Contient(TypeParametreAffichage::PAI_Diplome));
  EXPECT_FALSE(d.PartieEleveEnCommun(interne)->ParamsAffichage.Contient(TypeParametreAffichage::PAI_Diplome));
  EXPECT_TRUE(d.PartieEleveEnCommun(interne)->ParamsAffichage.Contient(TypeParametreAffichage::PAI_Partition));
  // The students of a pair by label, every one ticked in both parts; Bruno is in A1 only.
  QStringList eleves;
  for (uint32_t n : d.ElevesDePartie(interne)) {
    const TypeEleveEnCommun& el = *d.EleveEnCommun(n);
    EXPECT_EQ(el.EtatCoches, cCochesDeuxParties);
    EXPECT_EQ(el.EtatCochesEdites, cCochesDeuxParties);
    eleves << el.StrEleve.trimmed();
  }
  EXPECT_EQ(eleves, (QStringList{"Alice", "Carl"}));
  EXPECT_EQ(d.NombreElementsTableElevesEnCommunPourPartieNumero(croisee), 1);
  // Only the promotions asked: A's TD groups bring their links (also to B1).
  TDonneesEleveEnCommun seulementA(*e.Base, {}, {});
  const uint32_t promos[] = {e.a};
  EXPECT_TRUE(seulementA.Initialiser(promos, true, false, false));
  // Out-of-range rows read as nothing.
  EXPECT_EQ(d.PartieEleveEnCommun(0), nullptr);
  EXPECT_EQ(d.EleveEnCommun(999), nullptr);
  d.ModifierRelationElevePartie(999, 1, 1);
  d.ModifierRelationElevePartie(interne, 999, 1);
}

TEST(ElevesEnCommun, EtatsDesLiens) {
  struct Cas {
    const char* nom;
    bool manuel;
    int semaineEntree;  // Alice's first week in A2
    L attendu;
  };
  const Cas cas[] = {
      {"automatique toute l'année", false, 0, L::BonhommeNoir},
      {"automatique dès la semaine 2", false, 2, L::BonhommeGris},
      {"manuel et automatique", true, 0, L::MainEtBonhommeNoir},
      {"manuel et automatique dès la semaine 2", true, 2, L::MainEtBonhommeGris},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TBaseConformiteEssai e;
    e.Inscrire(e.alice, e.a1);
    e.Inscrire(e.alice, e.a2, c.semaineEntree ? e.Date(c.semaineEntree, 1) : TDateTime(0));
    if (c.manuel)
      test::TBaseKSTest::CreerDepuisDefauts(e.Base->XiLiensPartie(), [&](TypeLiensPartie& l) {
        l.NumeroRessource1 = e.a1;
        l.NumeroRessource2 = e.a2;
      });
    e.CoursDePartie(e.a1, e.lundi8, SemainesDeA(3, 10));
    e.CoursDePartie(e.a2, e.lundi8, SemainesDeA(3, 10));
    e.Calculer();
    TDonneesEleveEnCommun d(*e.Base, {}, {});
    ASSERT_TRUE(d.Initialiser({}, false, false, false));
    const TypePartieEleveEnCommun& p = *d.PartieEleveEnCommun(PaireConformite(d, e.a1, e.a2));
    EXPECT_EQ(p.EtatDuLien, c.attendu);
    EXPECT_EQ(p.EtatDuLienDepart, c.attendu);
    EXPECT_EQ(p.EstLienManuel, c.manuel);
  }
}

TEST(ElevesEnCommun, CochesDesParties) {
  TConflitsEssai e;
  // B1 meets A1 and A2 too, on Monday.
  TypeCours c = e.Base->XiCours()->Lire(e.coursB1);
  c.Place = e.lundi8;
  e.Base->XiCours()->ModifierArticle(e.coursB1, c);
  TDonneesEleveEnCommun d(*e.Base, {}, {});
  ASSERT_TRUE(d.Initialiser({}, false, false, false));
  const uint32_t a1a2 = PaireConformite(d, e.a1, e.a2);
  const uint32_t b1a1 = PaireConformite(d, e.b1, e.a1);  // A1 on side 2 here
  const uint32_t b1a2 = PaireConformite(d, e.b1, e.a2);
  ASSERT_NE(b1a1, 0u);
  EXPECT_EQ(d.PartieEleveEnCommun(b1a1)->EtatDuLien, L::BonhommeNoir);
  // Alice out of A1 (side 1 of A1-A2): every pair showing A1 follows, whichever side.
  d.ModifierRelationElevePartie(a1a2, TConflitsEssai::Ligne(d, a1a2, e.alice), 1);
  EXPECT_EQ(d.EleveEnCommun(TConflitsEssai::Ligne(d, a1a2, e.alice))->EtatCochesEdites, cCochePartie2);
  EXPECT_EQ(d.EleveEnCommun(TConflitsEssai::Ligne(d, b1a1, e.alice))->EtatCochesEdites, cCochePartie1);
  EXPECT_EQ(d.EleveEnCommun(TConflitsEssai::Ligne(d, b1a2, e.alice))->EtatCochesEdites, cCochesDeuxParties);
  // B1-A1 had Alice alone: its icon goes; A1-A2 still has Carl.
  EXPECT_EQ(d.PartieEleveEnCommun(b1a1)->EtatDuLien, L::Rien);
  EXPECT_EQ(d.PartieEleveEnCommun(a1a2)->EtatDuLien, L::BonhommeNoir);
  EXPECT_EQ(d.NombreElevesCommunPourLaPartieNumero(a1a2), 1);
  EXPECT_EQ(d.NombreElementsTableElevesEnCommunPourPartieNumero(a1a2), 2);
  // Ticking her back restores the icon.
  d.ModifierRelationElevePartie(b1a1, TConflitsEssai::Ligne(d, b1a1, e.alice), 2);
  EXPECT_EQ(d.PartieEleveEnCommun(b1a1)->EtatDuLien, L::BonhommeNoir);
  EXPECT_EQ(d.EleveEnCommun(TConflitsEssai::Ligne(d, a1a2, e.alice))->EtatCochesEdites, cCochesDeuxParties);
  // A pair held by a manual link alone (groups of two classes whose links do
  // not follow their students): once the user took the link away, ticking a
  // student back does not make an automatic icon appear.
  TBaseConformiteEssai m;
  m.AutresClasses = false;
  m.Inscrire(m.alice, m.a1);
  m.Inscrire(m.alice, m.b1);
  test::TBaseKSTest::CreerDepuisDefauts(m.Base->XiLiensPartie(), [&](TypeLiensPartie& l) {
    l.NumeroRessource1 = m.b1;
    l.NumeroRessource2 = m.a1;
  });
  m.CoursDePartie(m.a1, m.lundi8, SemainesDeA(3, 10));
  m.CoursDePartie(m.b1, m.lundi8, SemainesDeA(3, 10));
  m.Calculer();
  TDonneesEleveEnCommun dm(*m.Base, {}, {});
  ASSERT_TRUE(dm.Initialiser({}, false, false, false));
  const uint32_t paire = PaireConformite(dm, m.b1, m.a1);
  ASSERT_NE(paire, 0u);
  EXPECT_EQ(dm.PartieEleveEnCommun(paire)->EtatDuLien, L::Main);
  const uint32_t ligne = TConflitsEssai::Ligne(dm, paire, m.alice);
  dm.SetEtatDuLien(paire, L::Rien);
  dm.ModifierRelationElevePartie(paire, ligne, 1);
  dm.ModifierRelationElevePartie(paire, ligne, 1);
  EXPECT_EQ(dm.EleveEnCommun(ligne)->EtatCochesEdites, cCochesDeuxParties);
  EXPECT_EQ(dm.PartieEleveEnCommun(paire)->EtatDuLien, L::Rien);
}

TEST(ElevesEnCommun, Validation) {
  struct Cas {
    const char* nom;
    bool retirerAlice;      // Alice unticked from A1
    bool retirerCarl;       // and Carl too
    bool refuserCarl;       // Carl's removal raises
    bool coursRefuse;       // taking a course off raises
    QStringList journal;    // %A alice, %C carl, %1 A1, %c the course of A1
    bool valide;
    bool coursA1Pose;
    uint32_t nbDepositionnes;
  };
  const QString retraitAlice = QStringLiteral("Eleve.RetirerDeLaRessource(%A,%1,1,1)");
  const QString retraitCarl = QStringLiteral("Eleve.RetirerDeLaRessource(%C,%1,1,1)");
  const QString depositionner = QStringLiteral("Cours.DepositionnerTableau([%c],0,1,0,2)");
  const Cas cas[] = {
      // Nothing unticked: the course of A1 is taken off, that of A2 then meets nothing.
      {"sans retrait", false, false, false, false, {depositionner}, true, false, 1},
      // Alice out of A1; Carl still links A1 and A2.
      {"un retrait", true, false, false, false, {retraitAlice, depositionner}, true, false, 1},
      // Both out: no link, no conflict left.
      {"deux retraits", true, true, false, false, {retraitAlice, retraitCarl}, true, true, 0},
      // Carl's removal refused after Alice's: hers is undone.
      {"retrait refusé", true, true, true, false, {retraitAlice, retraitCarl}, false, true, 0},
      // The taking off refused after a removal: the removal is undone too.
      {"dépositionnement refusé", true, false, false, true, {retraitAlice, depositionner}, false, true, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TConflitsEssai e;
    if (c.refuserCarl) e.Eleves->Refuser = e.carl;
    e.ServiceCours->Refuser = c.coursRefuse;
    TDonneesEleveEnCommunPourAffichage d(*e.Base, {TypeParametreAffichage::PAI_Nom}, {});
    ASSERT_TRUE(d.Initialiser({}, false, false, false));
    const uint32_t a1a2 = PaireConformite(d, e.a1, e.a2);
    if (c.retirerAlice) d.ModifierRelationElevePartie(a1a2, TConflitsEssai::Ligne(d, a1a2, e.alice), 1);
    if (c.retirerCarl) d.ModifierRelationElevePartie(a1a2, TConflitsEssai::Ligne(d, a1a2, e.carl), 1);
    const QString refus = d.Valider();
    EXPECT_EQ(refus.isEmpty(), c.valide) << refus.toStdString();
    QStringList attendu;
    for (QString l : c.journal)
      attendu << l.replace(QStringLiteral("%A"), QString::number(e.alice))
                     .replace(QStringLiteral("%C"), QString::number(e.carl))
                     .replace(QStringLiteral("%1"), QString::number(e.a1))
                     .replace(QStringLiteral("%c"), QString::number(e.coursA1));
    EXPECT_EQ(e.Journal, attendu);
    EXPECT_EQ(e.EstPose(e.coursA1), c.coursA1Pose);
    EXPECT_TRUE(e.EstPose(e.coursA2));
    EXPECT_EQ(d.NbCoursDepositionnes, c.nbDepositionnes);
    EXPECT_EQ(d.LstCoursAExt.Count(), int32_t(c.nbDepositionnes));
    if (!c.valide) {
      // Every row as it was, and the refusal names what was refused.
      EXPECT_TRUE(e.EstInscrit(e.alice, e.a1));
      EXPECT_TRUE(e.EstInscrit(e.carl, e.a1));
      EXPECT_TRUE(refus.contains(c.coursRefuse ? QString::number(e.coursA1) : QStringLiteral("Carl")))
          << refus.toStdString();
      EXPECT_TRUE(
          refus.contains(c.coursRefuse ? QStringLiteral("cours protégé") : QStringLiteral("notes verrouillées")));
    } else {
      EXPECT_EQ(e.EstInscrit(e.alice, e.a1), !c.retirerAlice);
      EXPECT_EQ(e.EstInscrit(e.carl, e.a1), !c.retirerCarl);
    }
  }
}

TEST(ElevesEnCommun, UnRetraitParElevePartie) {
  // B1 meets A1 and A2 too: Alice shows in A1-A2 and in B1-A1.
  TConflitsEssai e;
  TypeCours cb = e.Base->XiCours()->Lire(e.coursB1);
  cb.Place = e.lundi8;
  e.Base->XiCours()->ModifierArticle(e.coursB1, cb);
  e.Calculer();
  TDonneesEleveEnCommun d(*e.Base, {}, {});
  ASSERT_TRUE(d.Initialiser({}, false, false, false));
  const uint32_t a1a2 = PaireConformite(d, e.a1, e.a2);
  d.ModifierRelationElevePartie(a1a2, TConflitsEssai::Ligne(d, a1a2, e.alice), 1);
  ASSERT_TRUE(d.Valider().isEmpty());
  EXPECT_EQ(e.Journal.filter(QStringLiteral("Eleve.")),
            QStringList{QStringLiteral("Eleve.RetirerDeLaRessource(%1,%2,1,1)").arg(e.alice).arg(e.a1)});
  EXPECT_FALSE(e.EstInscrit(e.alice, e.a1));
  // Every course taken off is counted once and listed.
  EXPECT_EQ(d.NbCoursDepositionnes, uint32_t(e.Journal.filter(QStringLiteral("Cours.")).size()));
  EXPECT_EQ(d.LstCoursAExt.Count(), int32_t(d.NbCoursDepositionnes));
}

TEST(ElevesEnCommun, ValidationRefuseeSurRangeesPerimees) {
  TConflitsEssai e;
  TDonneesEleveEnCommun d(*e.Base, {}, {});
  ASSERT_TRUE(d.Initialiser({}, false, false, false));
  const uint32_t a1a2 = PaireConformite(d, e.a1, e.a2);
  d.ModifierRelationElevePartie(a1a2, TConflitsEssai::Ligne(d, a1a2, e.alice), 1);
  // Alice left A1 since the search.
  for (uint32_t n : e.Base->XiRelationRessourceEleve()->IdentsParEleveEtRessource(e.alice, e.a1))
    e.Base->XiRelationRessourceEleve()->SupprimerArticle(n);
  const QString refus = d.Valider();
  EXPECT_TRUE(refus.contains(QStringLiteral("relancez la recherche"))) << refus.toStdString();
  EXPECT_TRUE(e.Journal.isEmpty());
  EXPECT_TRUE(e.EstPose(e.coursA1));
}

TEST(ElevesEnCommun, LienManuelRetire) {
  TBaseConformiteEssai e;
  e.Inscrire(e.alice, e.a1);
  e.Inscrire(e.alice, e.a2, e.Date(2, 1));
  test::TBaseKSTest::CreerDepuisDefauts(e.Base->XiLiensPartie(), [&](TypeLiensPartie& l) {
    l.NumeroRessource1 = e.a1;
    l.NumeroRessource2 = e.a2;
  });
  // The courses meet in weeks 3 to 10 only within weeks the link holds.
  e.CoursDePartie(e.a1, e.lundi8, SemainesDeA(3, 10));
  const uint32_t c2 = e.CoursDePartie(e.a2, e.Place(2, 8), SemainesDeA(3, 10));
  TypeCours c = e.Base->XiCours()->Lire(c2);
  c.Place = e.lundi8;
  e.Base->XiCours()->ModifierArticle(c2, c);
  e.Calculer();
  TDonneesEleveEnCommunPourAffichage d(*e.Base, {}, {});
  ASSERT_TRUE(d.Initialiser({}, false, false, false));
  const uint32_t paire = PaireConformite(d, e.a1, e.a2);
  ASSERT_EQ(d.PartieEleveEnCommun(paire)->EtatDuLien, L::MainEtBonhommeGris);
  d.SetEtatDuLien(paire, L::BonhommeGris);
  ASSERT_TRUE(d.Valider().isEmpty());
  EXPECT_EQ(e.Journal.last(), QStringLiteral("Ressource.SupprimerLien(%1,%2)").arg(e.a1).arg(e.a2));
}

// --- the screen ---

TEST(FicheElevesEnCommun, Bilan) {
  struct Cas {
    uint32_t depositionnes, modifies, groupes;
    const char* attendu;
  };
  const Cas cas[] = {
      {0, 0, 0, ""},
      {1, 0, 0,
       "Pour respecter la cohérence de l'affectation des étudiants dans les TD:\r\n\r\n"
       "    - 1 cours a été dépositionné\r\n"},
      {2, 0, 0,
       "Pour respecter la cohérence de l'affectation des étudiants dans les TD:\r\n\r\n"
       "    - 2 cours ont été dépositionnés\r\n"},
      {0, 1, 3,
       "Pour respecter la cohérence de l'affectation des étudiants dans les TD:\r\n\r\n"
       "    - 1 cours a eu son contenu modifié\r\n"
       "    - 3 groupes ont eu leur contenu modifié\r\n"},
  };
  for (const Cas& c : cas) {
    TypeResultMiseEnConformite r;
    r.Init();
    r.ANombreCoursDepositionnes = c.depositionnes;
    r.ANombreCoursModifies = c.modifies;
    r.ANombreGroupesModifies = c.groupes;
    EXPECT_EQ(TexteBilanMiseEnConformite(r), QString::fromUtf8(c.attendu));
  }
}

// A waiting window that counts what it was asked.
struct TAttenteEssai : IFenetreAttenteConformite {
  int Affichages = 0, Masquages = 0;
  void Afficher() override { ++Affichages; }
  void Masquer() override { ++Masquages; }
};

// The conformity through the screen with a recording message handler.
struct FicheElevesEnCommunTest : testing::Test {
  void SetUp() override {
    TSingletonDictionnaireExtensions::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                                                 Pile.get());
  }
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }
  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
};

TEST_F(FicheElevesEnCommunTest, SansConflitNiAnnulation) {
  // No conflict: the screen is never shown, nothing changed, no message.
  TBaseConformiteEssai sans;
  sans.Calculer();
  int executions = 0;
  TModeleFicheElevesEnCommun fiche([&](TModeleFicheElevesEnCommun&) { ++executions;
    return true; });
  bool modifie = true;
  TAttenteEssai attente;
  EXPECT_TRUE(MettreEnConformiteElevesEnCommunAvecBilan(*sans.Base, {}, false, false, modifie, fiche, &attente));
  EXPECT_FALSE(modifie);
  EXPECT_EQ(executions, 0);
  EXPECT_EQ(attente.Affichages, attente.Masquages);
  // "Annuler": nothing applied, the routine answers false, no message.
  TConflitsEssai e;
  TModeleFicheElevesEnCommun annulee([&](TModeleFicheElevesEnCommun& f) {
    f.CliquerPresence(1, 1);
    return false;
  });
  EXPECT_FALSE(MettreEnConformiteElevesEnCommunAvecBilan(*e.Base, {}, false, false, modifie, annulee, nullptr));
  EXPECT_FALSE(modifie);
  EXPECT_TRUE(e.Journal.isEmpty());
  EXPECT_TRUE(e.EstPose(e.coursA1));
  EXPECT_TRUE(Messages->Appels.empty());
}

TEST_F(FicheElevesEnCommunTest, ValidationEtBilan) {
  TConflitsEssai e;
  TAttenteEssai attente;
  QString titre;
  TModeleFicheElevesEnCommun fiche([&](TModeleFicheElevesEnCommun& f) {
    titre = f.TitreEleveConcerne();
    return f.Valider(&attente);
  });
  bool modifie = false;
  EXPECT_TRUE(MettreEnConformiteElevesEnCommunAvecBilan(*e.Base, {}, false, false, modifie, fiche, nullptr));
  EXPECT_TRUE(modifie);
  EXPECT_EQ(titre, QStringLiteral("Étudiants concernés : 2/2"));
  EXPECT_EQ(attente.Affichages, 1);
  EXPECT_EQ(attente.Masquages, 1);
  EXPECT_FALSE(e.EstPose(e.coursA1));
  EXPECT_EQ(Messages->Erreurs(),
            QStringList{QStringLiteral("Pour respecter la cohérence de l'affectation des étudiants dans les TD:\r\n\r\n"
                                       "    - 1 cours a été dépositionné\r\n")});
  // A refused validation keeps the screen open with the refusal, and changes nothing.
  TConflitsEssai r;
  r.ServiceCours->Refuser = true;
  QString refus;
  bool ferme = true;
  TModeleFicheElevesEnCommun refusee([&](TModeleFicheElevesEnCommun& f) {
    ferme = f.Valider(nullptr);
    refus = f.Refus();
    return ferme;
  });
  TypeResultMiseEnConformite resultat;
  EXPECT_TRUE(MettreEnConformiteElevesEnCommunAvecFiche(*r.Base, {}, false, false, resultat, refusee, nullptr));
  EXPECT_FALSE(ferme);
  EXPECT_TRUE(refus.contains(QStringLiteral("cours protégé")));
  EXPECT_TRUE(resultat.AActionAnnulee);
  EXPECT_EQ(resultat.ANombreCoursDepositionnes, 0u);
  EXPECT_TRUE(r.EstPose(r.coursA1));
}

TEST_F(FicheElevesEnCommunTest, LignesEtCellules) {
  TConflitsEssai e;
  TypeCours cb = e.Base->XiCours()->Lire(e.coursB1);
  cb.Place = e.lundi8;
  e.Base->XiCours()->ModifierArticle(e.coursB1, cb);
  test::TBaseKSTest::CreerDepuisDefauts(e.Base->XiLiensPartie(), [&](TypeLiensPartie& l) {
    l.NumeroRessource1 = e.b1;
    l.NumeroRessource2 = e.a1;
  });
  e.Calculer();
  TModeleFicheElevesEnCommun fiche([&](TModeleFicheElevesEnCommun& f) {
    // At opening the first pair under the first heading is selected; headings cannot be.
    EXPECT_EQ(f.LigneSelectionnee(), 2);
    EXPECT_TRUE(f.ListeElevesVisible());
    EXPECT_FALSE(f.LigneSelectionnable(1));
    EXPECT_FALSE(f.SelectionnerLigne(1));
    EXPECT_FALSE(f.LigneSelectionnable(99));
    EXPECT_EQ(f.LigneSelectionnee(), 2);
    // Line 2: B1-A1, manual and automatic over the year; line 3: B1-A2 automatic only.
    EXPECT_EQ(f.ImageLien(2), TypeImageLien::LienManuelEtAutoNoir);
    EXPECT_EQ(NomImageLien(f.ImageLien(2)), QStringLiteral("LienManuel+AutoNoir"));
    f.CliquerLien(2);
    EXPECT_EQ(f.ImageLien(2), TypeImageLien::LienAutoNoir);
    EXPECT_FALSE(f.FondNonEditableLien(2));
    f.CliquerLien(2);
    EXPECT_EQ(f.ImageLien(2), TypeImageLien::LienManuelEtAutoNoir);
    EXPECT_EQ(f.ImageLien(3), TypeImageLien::LienAutoNoir);
    EXPECT_TRUE(f.FondNonEditableLien(3));
    f.CliquerLien(3);
    EXPECT_EQ(f.ImageLien(3), TypeImageLien::LienAutoNoir);
    // The part hints carry the whole labels.
    EXPECT_FALSE(f.HintPartie(2, 1).isEmpty());
    EXPECT_TRUE(f.HintPartie(2, 3).isEmpty());
    EXPECT_TRUE(TModeleFicheElevesEnCommun::HintAutorise(150, 178));
    EXPECT_FALSE(TModeleFicheElevesEnCommun::HintAutorise(147, 178));
    // Alice alone in B1-A1: unticking her from A1 (side 2) hides the icon and her tick.
    EXPECT_EQ(f.NombreLignesEleves(), 1);
    EXPECT_TRUE(f.CocheVisible(1, 2));
    f.CliquerPresence(1, 2);
    EXPECT_FALSE(f.CocheVisible(1, 2));
    EXPECT_TRUE(f.CocheVisible(1, 1));
    EXPECT_EQ(f.TitreEleveConcerne(), QStringLiteral("Étudiants concernés : 0/1"));
    // The A1-A2 pair shows her out of A1 as well.
    const int32_t ligneA1A2 = f.NombreLignesParties();
    EXPECT_TRUE(f.SelectionnerLigne(ligneA1A2));
    EXPECT_EQ(f.NombreLignesEleves(), 2);
    EXPECT_FALSE(f.CocheVisible(1, 1));  // Alice sorts first
    EXPECT_TRUE(f.CocheVisible(2, 1));
    return false;
  });
  TypeResultMiseEnConformite resultat;
  EXPECT_TRUE(MettreEnConformiteElevesEnCommunAvecFiche(*e.Base, {}, false, false, resultat, fiche, nullptr));
  EXPECT_TRUE(resultat.AActionAnnulee);
}

}  // namespace
}  // namespace ks
