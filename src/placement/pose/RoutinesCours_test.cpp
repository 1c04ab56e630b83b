/*
 * Builds a small timetable base and checks what the course routines return, write and leave behind
 * in it. Each test starts from the fixture's two courses of one teacher and adds its own courses,
 * links and resources, so expected values follow from slots and weeks chosen a few lines above.
 * The current course, link and resource are shared state: a test sets a cursor before a routine
 * that reads it, and where the routine must put it back, parks it first on a record the call does
 * not treat. The marking tests replace the resource service with a recorder placed in the base's
 * proxy list, which must leave the base before it is destroyed. Number 999 is used throughout for
 * a record that does not exist.
 */
#include "placement/pose/RoutinesCours.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

#include "core/diagnostics/Traces.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/xi/IndexXi.h"
#include "database/xi/Xi.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Cours.h"
#include "model/testing/ServiceKS_Ressource_Refus.h"
#include "model/utilisateurs/DroitsUtilisateur.h"
#include "placement/testing/BasePlacementTest.h"

namespace ks {
namespace {

using test::SemainesDeA;
using E = TypeEtatCours;

// A teacher's course of duration 2 at slot 10 of day 1, and another of his
// at slots 4 and 5 of that day: the first may grow upward by 4 places
// (start places 9 down to 6), downward to the end of the day.
class RoutinesCoursTest : public ::testing::Test {
 protected:
  // Both courses share the teacher and weeks 1 to 4, and that is what makes the first an obstacle
  // for the second. Moving either one, or changing its weeks, changes the figures expected in the
  // duration tests.
  RoutinesCoursTest() {
    Prof = B.Professeur(QStringLiteral("Martin"));
    Autre = B.CoursDe(E::Pose, B.PlaceGrille(1, 4), 2, SemainesDeA(1, 4));
    B.Lier(Autre, Prof, SemainesDeA(1, 4));
    Cours = B.CoursDe(E::Pose, B.PlaceGrille(1, 10), 2, SemainesDeA(1, 4));
    B.Lier(Cours, Prof, SemainesDeA(1, 4));
  }
  // DureeMaximaleCours takes no course number and works on the current one, so the cursor has to
  // be moved first. It stays on ACours afterwards.
  int32_t Maximum(uint32_t ACours, bool AParLeHaut, bool AStrict, const TypeDomaine& AD = cDomaineComplet) {
    B.Courant(ACours);
    return DureeMaximaleCours(*B, AParLeHaut, AStrict, AD);
  }

  test::TBasePlacementTest B;
  uint32_t Prof = 0, Autre = 0, Cours = 0;
};

TEST_F(RoutinesCoursTest, DureeMaximaleDansLaJournee) {
  const int32_t placesParJour = B.PlacesParJour();
  for (bool strict : {true, false}) {
    SCOPED_TRACE(strict);
    // Upward growth keeps the end of the course fixed and moves its start. From place 10 it can
    // take 9, 8, 7 and 6, then meets the other course on 5: 2 + 4 = 6. Both modes agree because
    // the obstacle is a real course of the same teacher.
    EXPECT_EQ(Maximum(Cours, true, strict), 2 + 4);
    // Downward the start stays at place 10, counted from 0, and nothing follows, so the course can
    // fill places 10 to the last one: the places of a day less 10.
    EXPECT_EQ(Maximum(Cours, false, strict), placesParJour - 10);
    // At the first place of its day: it cannot grow upward.
    const uint32_t premier = B.CoursDe(E::Pose, B.PlaceGrille(2, 0), 3, SemainesDeA(1, 4));
    EXPECT_EQ(Maximum(premier, true, strict), 3);
    // Outside the weeks asked: its own duration; not placed: the whole day.
    EXPECT_EQ(Maximum(Cours, true, strict, SemainesDeA(20, 30)), 2);
    // A course not placed has no start to grow from, so neither its duration of 2 nor the place 0
    // given here limits the answer.
    EXPECT_EQ(Maximum(B.CoursDe(E::APoser, 0, 2, SemainesDeA(1, 4)), true, strict), placesParJour);
  }
}

TEST_F(RoutinesCoursTest, VerificationDeLaDuree) {
  // The protection has to belong to someone other than the connected user, hence an owner numbered
  // 100 while user 500 connects below. With the same user on both sides the refusal for a
  // protected course could not be expected.
  const uint32_t proprietaire = B.CopieUtilisateur(100, QStringLiteral("Propriétaire"));
  const uint32_t protege = B.CoursDe(E::Pose, B.PlaceGrille(3, 0), 2, SemainesDeA(1, 4));
  B.Proteger(protege, proprietaire);
  B.Gestion->ConnecterAvecProfil(500, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
  struct Cas {
    const char* Nom;
    uint32_t Cours;
    int32_t Duree;
    int32_t Code;
  };
  // Several rows would be refused for more than one reason or sit on a limit, to fix the order of
  // the checks. The protected course with duration 0 must give 14, not 4. For the upward growth of
  // Cours, which ends on place 11, duration 7 would start on place 5, held by the other course,
  // while 6 starts on place 6 and passes.
  const Cas cas[] = {
      {"cours absent", 999, 2, cDureeCoursInexistant},
      {"durée nulle, même protégé", protege, 0, cDureeHorsJournee},
      {"plus longue que la journée", Cours, B.PlacesParJour() + 1, cDureeHorsJournee},
      {"protégé", protege, 3, cDureeCoursProtege},
      {"bloqué par l'autre cours", Cours, 7, cDureeCoursBloque},
      {"jusqu'à l'autre cours", Cours, 6, cDureeAutorisee},
  };
  // None of the rows checks this course, so finding it current after each call shows that the
  // cursor was put back and not merely left alone by chance.
  B.Courant(Autre);
  for (const Cas& c : cas) {
    EXPECT_EQ(VerifierModificationDuree(*B, c.Cours, c.Duree, cDomaineComplet, false, true), c.Code) << c.Nom;
    EXPECT_EQ(B.Courant(), Autre) << c.Nom;
  }
  // The same call on the protected course with duration 0 gave 14 in the table. Without the right
  // it must give 16, which shows that rights are tested before the duration.
  B.Gestion->Refuser(Droit::ModifierCours);
  EXPECT_EQ(VerifierModificationDuree(*B, protege, 0, cDomaineComplet, false, true), cDureeDroitsInsuffisants);
}

TEST_F(RoutinesCoursTest, EffectifEtSonTexte) {
  // The course has a teacher but no public and no entered headcount, so the computed figure is 0
  // and its text becomes a dash.
  EXPECT_EQ(EffectifDuCours(*B, Cours, cDomaineComplet), 0);
  EXPECT_EQ(TexteEffectifDuCours(*B, Cours, cDomaineComplet), QStringLiteral("-"));
  TypeCours c = B->XiCours()->Lire(Cours);
  // An entered headcount takes precedence over the computed one, which would still be 0 here as no
  // public has been added.
  c.EffectifCours = 25;
  B->XiCours()->ModifierArticle(Cours, c);
  EXPECT_EQ(EffectifDuCours(*B, Cours, cDomaineComplet), 25);
  EXPECT_EQ(TexteEffectifDuCours(*B, Cours, cDomaineComplet), QStringLiteral("25"));
  EXPECT_EQ(EffectifDuCours(*B, 999, cDomaineComplet), 0);
}

TEST_F(RoutinesCoursTest, TexteDesSalles) {
  const uint32_t groupe = B.Ressource(TypeGenreRessource::Salle, QStringLiteral("Amphi"),
                                      [](TypeRessource& r) { r.NombreSalles = 3; });
  const uint32_t salle = B.Salle(QStringLiteral("B12"));
  const uint32_t cours = B.CoursDe(E::Pose, 0, 2, SemainesDeA(1, 4));
  B.Lier(cours, salle, SemainesDeA(1, 4));
  // One link per room asked: orders 2, 3 and 4, since the single room was linked first. The three
  // links must come out as one name with its count, "Amphi(3)", and ahead of B12 because the sort
  // is by name, not by link order.
  for (int32_t ordre = 1; ordre <= 3; ++ordre) B.Lier(cours, groupe, SemainesDeA(1, 4), ordre + 1);
  const TypeParametresAffichage nom{TypeParametreAffichage::PAI_Nom};
  EXPECT_EQ(TexteSallesDuCours(*B, cours, cDomaineComplet, TypeParamChampTri::CT_Nom, nom),
            QStringLiteral("Amphi(3), B12"));
  // Within the weeks asked only; nothing without rooms or without course.
  B.Lier(cours, B.Salle(QStringLiteral("C3")), SemainesDeA(10, 12));
  // The new room's link covers weeks 10 to 12 although the course itself has weeks 1 to 4: the
  // text follows the weeks of the links. The two earlier rooms drop out because their links stop
  // at week 4.
  EXPECT_EQ(TexteSallesDuCours(*B, cours, SemainesDeA(10, 12), TypeParamChampTri::CT_Nom, nom), QStringLiteral("C3"));
  EXPECT_EQ(TexteSallesDuCours(*B, Autre, cDomaineComplet, TypeParamChampTri::CT_Nom, nom), QString());
  EXPECT_EQ(TexteSallesDuCours(*B, 999, cDomaineComplet, TypeParamChampTri::CT_Nom, nom), QString());
}

TEST_F(RoutinesCoursTest, TextesDesProfesseursEtDesPublics) {
  const TypeParametresAffichage nom{TypeParametreAffichage::PAI_Nom, TypeParametreAffichage::PAI_SansChevrons};
  const TypeParamsChampTri parNom{TypeParamChampTri::CT_Nom};
  // Linked second but expected first, so the result can only come from the sort by name.
  B.Lier(Cours, B.Professeur(QStringLiteral("Dubois")), SemainesDeA(1, 4), 2);
  EXPECT_EQ(TexteProfesseursDuCours(*B, Cours, cDomaineComplet, parNom, nom), QStringLiteral("Dubois, Martin"));
  EXPECT_EQ(TexteProfesseursDuCours(*B, Cours, SemainesDeA(20, 30), parNom, nom), QString());

  B.Lier(Cours, B.Classe(QStringLiteral("6A")), SemainesDeA(1, 4), 3);
  B.Lier(Cours, B.Classe(QStringLiteral("5B")), SemainesDeA(1, 4), 4);
  TypeGenresRessources genres;
  B.Courant(Autre);
  EXPECT_EQ(TextePublicsDuCours(*B, Cours, cDomaineComplet, nom, genres, parNom, parNom, nom),
            QStringLiteral("5B, 6A"));
  // The routine adds the kinds it meets to the caller's set. The teacher is not a public and
  // leaves no trace in it.
  EXPECT_EQ(genres, TypeGenresRessources{TypeGenreRessource::Classe});
  EXPECT_EQ(B.Courant(), Autre);
  // A group hides the classes.
  B.Lier(Cours, B.Groupe(QStringLiteral("Latin")), SemainesDeA(1, 4), 5);
  // Emptied because the kinds accumulate from call to call: without this, Classe would remain from
  // the previous call and hide whether the group alone was reported.
  genres = {};
  EXPECT_EQ(TextePublicsDuCours(*B, Cours, cDomaineComplet, nom, genres, parNom, parNom, nom), QStringLiteral("Latin"));
  EXPECT_EQ(genres, TypeGenresRessources{TypeGenreRessource::Groupe});
  EXPECT_EQ(TextePublicsDuCours(*B, 999, cDomaineComplet, nom, genres, parNom, parNom, nom), QString());
}

TEST_F(RoutinesCoursTest, CoursOuPeres) {
  const uint32_t pere = B.Pere(SemainesDeA(1, 4));
  const uint32_t fils = B.Fils(pere, E::Pose, SemainesDeA(1, 4));
  const TCardinalDynArray cours{fils, Cours, pere};
  // The child becomes its father, while a simple course and a father stay as they are. The father
  // therefore appears twice, and the array keeps its order and length.
  EXPECT_EQ(CoursOuPeres(*B, cours, false), (TCardinalDynArray{pere, Cours, pere}));
  // As a set the repeated father is merged. The smaller and larger numbers are computed here so
  // that the test does not depend on the order in which the base numbers its courses.
  EXPECT_EQ(CoursOuPeres(*B, cours, true), (TCardinalDynArray{std::min(pere, Cours), std::max(pere, Cours)}));
}

TEST_F(RoutinesCoursTest, RangsDesRessourcesDansLOrdreDAffichage) {
  // Made in an order that differs from the index's: names after kinds.
  const uint32_t albert = B.Professeur(QStringLiteral("Albert"));
  // Its rank against the teachers depends on how the index orders kinds, which is why the expected
  // array for all kinds is sorted further down instead of being written in a fixed order.
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  B.Lier(Cours, albert, SemainesDeA(1, 4), 2);
  B.Lier(Cours, albert, SemainesDeA(3, 4), 3);  // twice: one rank
  B.Lier(Cours, classe, SemainesDeA(1, 4), 4);
  B.Lier(Cours, B.Salle(QStringLiteral("B12")), SemainesDeA(10, 12), 5);  // outside the course's weeks
  const TCardinalDynArray ordre = B->XiRessource()->IndexGenreNomPrenomCode()->TousLesNumeros();
  // Recomputes the expected rank from the full index, counting from 1. A resource absent from the
  // index would get the size plus one, so it must be called only with resources of this base.
  auto rang = [&](uint32_t ARessource) {
    return uint32_t(std::find(ordre.begin(), ordre.end(), ARessource) - ordre.begin() + 1);
  };
  // Checks the premise of the test: Albert was created after Martin but ranks before him. If this
  // failed, the literal array expected below would not be ascending and its comparison would mean
  // nothing.
  ASSERT_LT(rang(albert), rang(Prof));
  const TypeGenresRessources profs{TypeGenreRessource::Professeur};
  EXPECT_EQ(TCours::ListeRangRessourcesDeCoursNumero(*B, Cours, profs, cDomaineComplet),
            (TCardinalDynArray{rang(albert), rang(Prof)}));
  TCardinalDynArray attendu{rang(albert), rang(Prof), rang(classe)};
  std::sort(attendu.begin(), attendu.end());
  EXPECT_EQ(TCours::ListeRangRessourcesDeCoursNumero(*B, Cours, cTousLesGenresRessources, cDomaineComplet), attendu);
  // Within the weeks treated; nothing for a missing course.
  EXPECT_TRUE(TCours::ListeRangRessourcesDeCoursNumero(*B, Cours, profs, SemainesDeA(20, 30)).empty());
  EXPECT_TRUE(TCours::ListeRangRessourcesDeCoursNumero(*B, 999, profs, cDomaineComplet).empty());
}

TEST_F(RoutinesCoursTest, RessourceDeLaCouleurPersonnalisee) {
  const uint32_t premiere = B.Classe(QStringLiteral("4C"));  // the lowest number, linked later in the year
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  const uint32_t td = B.TD(classe, QStringLiteral("6A1"));
  // Never linked to the course, so it stands for a class the course does not hold in the rows
  // below.
  const uint32_t absente = B.Classe(QStringLiteral("5B"));
  B.Lier(Cours, premiere, SemainesDeA(20, 30), 2);
  B.Lier(Cours, classe, SemainesDeA(1, 4), 3);
  B.Lier(Cours, td, SemainesDeA(1, 4), 4);
  auto ex = [](TypeGenreRessourceEx AGenre, uint32_t ANumero) {
    TypeRessourceEx r;
    r.Init(AGenre, ANumero);
    return r;
  };
  using G = TypeGenreRessourceEx;
  struct Cas {
    const char* Nom;
    TypeRessourceEx Donnee;
    uint32_t Cours;
    TypeDomaine Domaine;
    TypeRessourceEx Attendue;
  };
  // The replacement depends on the weeks asked. For the absent class over weeks 1 to 4, only 6A
  // and its TD have links that meet them, and 6A has the lower number; over the whole year 4C,
  // linked from week 20, becomes the lowest. When no class, TD or option link meets the weeks, the
  // resource given comes back unchanged, as it does for a teacher.
  const Cas cas[] = {
      {"un professeur reste", ex(G::ProfesseurEx, Prof), Cours, SemainesDeA(1, 4), ex(G::ProfesseurEx, Prof)},
      {"une classe du cours reste", ex(G::ClasseEx, classe), Cours, SemainesDeA(1, 4), ex(G::ClasseEx, classe)},
      {"une partie du cours reste", ex(G::PartieEx, td), Cours, SemainesDeA(1, 4), ex(G::PartieEx, td)},
      {"une classe absente : la plus petite", ex(G::ClasseEx, absente), Cours, SemainesDeA(1, 4),
       ex(G::ClasseEx, classe)},
      {"sur l'année : la plus petite", ex(G::ClasseEx, absente), Cours, cDomaineComplet, ex(G::ClasseEx, premiere)},
      {"une partition absente", ex(G::PartitionEx, absente), Cours, SemainesDeA(1, 4), ex(G::ClasseEx, classe)},
      {"hors des semaines des liens", ex(G::ClasseEx, absente), Cours, SemainesDeA(40, 45), ex(G::ClasseEx, absente)},
      {"cours sans public", ex(G::ClasseEx, absente), Autre, cDomaineComplet, ex(G::ClasseEx, absente)},
      {"cours absent", ex(G::ClasseEx, absente), 999, cDomaineComplet, ex(G::ClasseEx, absente)},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TCours::GetRessourcePourCouleurPersonnalisee(*B, c.Donnee, c.Cours, c.Domaine), c.Attendue) << c.Nom;
}

TEST_F(RoutinesCoursTest, NombreDeCoursDUneMatiere) {
  // Read from the base rather than assumed: both fixture courses were created alike and carry this
  // subject, so the count for it starts at 2.
  const uint32_t maths = B->XiCours()->Lire(Cours).NumeroMatiere;  // a new course's subject
  const uint32_t physique =
      B.CreerDepuisDefauts(B->XiMatiere(), [](TypeMatiere& m) { m.Libelle = QStringLiteral("Physique"); });
  auto matiere = [&](uint32_t ACours, uint32_t AMatiere) {
    TypeCours c = B->XiCours()->Lire(ACours);
    c.NumeroMatiere = AMatiere;
    B->XiCours()->ModifierArticle(ACours, c);
  };
  // Another subject, and a course whose link lies outside its weeks.
  const uint32_t autreMatiere = B.CoursDe(E::Pose, B.PlaceGrille(2, 0), 2, SemainesDeA(1, 4));
  B.Lier(autreMatiere, Prof, SemainesDeA(1, 4));
  matiere(autreMatiere, physique);
  const uint32_t horsSemaines = B.CoursDe(E::Pose, B.PlaceGrille(2, 4), 2, SemainesDeA(1, 4));
  B.Lier(horsSemaines, Prof, SemainesDeA(10, 12));
  matiere(horsSemaines, maths);
  // The two fixture courses. The third course of this subject has weeks 1 to 4 but its link only
  // weeks 10 to 12, so the teacher is in it during no week and it is not counted.
  EXPECT_EQ(NombreCoursDeMatiereDeRessource(*B, maths, Prof), 2);
  EXPECT_EQ(NombreCoursDeMatiereDeRessource(*B, physique, Prof), 1);

  // A family: the father counts while its compaction ignores the subject or
  // its children all carry it; a child counts whatever its father.
  const uint32_t pere = B.Pere(SemainesDeA(1, 4));
  TypeCours p = B->XiCours()->Lire(pere);
  p.DomaineCours = SemainesDeA(1, 4);
  B->XiCours()->ModifierArticle(pere, p);
  const uint32_t fils = B.Fils(pere, E::Pose, SemainesDeA(1, 4), B.PlaceGrille(3, 0));
  B.Lier(pere, Prof, SemainesDeA(1, 4));
  B.Lier(fils, Prof, SemainesDeA(1, 4));
  matiere(pere, maths);
  matiere(fils, physique);
  // Cours, Autre and the father. His child carries another subject, but his compaction does not
  // depend on the subject yet, so he still counts.
  EXPECT_EQ(NombreCoursDeMatiereDeRessource(*B, maths, Prof), 3);
  // Read again because p was copied before the father's subject was set: writing the old copy back
  // would overwrite that change.
  p = B->XiCours()->Lire(pere);
  p.Compactabilite.Inclure(TypeGenreCompactabilite::NonEvaluable);
  B->XiCours()->ModifierArticle(pere, p);
  // With NonEvaluable included the children's subjects matter, and the child's differs, so the
  // father drops out: 3 becomes 2. The child itself is counted under its own subject, next to the
  // course made earlier in this test.
  EXPECT_EQ(NombreCoursDeMatiereDeRessource(*B, maths, Prof), 2);
  EXPECT_EQ(NombreCoursDeMatiereDeRessource(*B, physique, Prof), 2);
  matiere(fils, maths);
  // Once the child carries the subject too, it counts and lets its father count again: the two
  // fixture courses, the father and the child make 4.
  EXPECT_EQ(NombreCoursDeMatiereDeRessource(*B, maths, Prof), 4);

  // A group is never counted, nor a missing resource.
  const uint32_t groupe = B.Groupe(QStringLiteral("Latin"));
  B.Lier(Cours, groupe, SemainesDeA(1, 4), 2);
  // The group is linked to a course of this subject over that course's own weeks, so 0 comes from
  // its kind and not from a lack of matching courses.
  EXPECT_EQ(NombreCoursDeMatiereDeRessource(*B, maths, groupe), 0);
  EXPECT_EQ(NombreCoursDeMatiereDeRessource(*B, maths, 999), 0);
}

// The resource service as the marking sees it: writes down each marking,
// refuses the resource Refusee.
class TServiceRessourceMarquageEssai : public TObjetInterfacable, public TRefusEssai<IServiceRessource> {
  KS_CLASSE(TServiceRessourceMarquageEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceRessource)
 public:
  TServiceRessourceMarquageEssai() : TObjetInterfacable(true) {}
  void MettreAJourDomaineModifie(uint32_t ANumeroRessource, bool AAjout, const TypeDomaine& ADomaine) override {
    // Thrown before anything is written down, so a refused resource leaves no entry in Marques.
    if (ANumeroRessource == Refusee) throw Exception(QStringLiteral("ressource verrouillée"));
    Marques << QStringLiteral("%1 %2 %3").arg(ANumeroRessource).arg(int(AAjout)).arg(ADomaine.ToString());
  }
  QStringList Marques;
  uint32_t Refusee = 0;
};

// A class with a TD in a placed course and a course not placed, the
// resource service in the base's list, the tracking of modified weeks on,
// the "Placement" trace written to a file.
class MarquageDomaineModifieTest : public RoutinesCoursTest {
 protected:
  MarquageDomaineModifieTest() {
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceRessource::IID);
    // The service inherits from two bases, so the cast selects the interface part the proxy has to
    // call.
    proxy->SetImplementation(static_cast<IServiceRessource*>(Service.get()));
    Proxies.AjouterProxy(proxy.get());
    B->SetListeProxies(&Proxies);
    B.Configuration()->FSuiviModificationPageHTML = true;
    Classe = B.Classe(QStringLiteral("6A"));
    Td = B.TD(Classe, QStringLiteral("6A1"));
    // Weeks 2 and 3 only, inside the course's 1 to 4, so that a marking made with the course's
    // weeks instead of the link's would show.
    LienClasse = B.Lier(Cours, Classe, SemainesDeA(2, 3), 2);
    // The base fixture created this link without keeping its number, so it is looked up by course,
    // resource and order.
    LienProf = B->XiRelationCours()->NumeroParCoursRessourceEtOrdre(Cours, Prof, 1);
    NonPlace = B.CoursDe(E::APoser, 0, 2, SemainesDeA(1, 4));
    LienNonPlace = B.Lier(NonPlace, Prof, SemainesDeA(1, 4));
    Trace.Activer(1);
  }
  // Proxies belongs to this class and is destroyed before B, a member of the base class. Without
  // this reset the base would hold a dangling pointer during its own destruction.
  ~MarquageDomaineModifieTest() override { B->SetListeProxies(nullptr); }
  QString Traces() const {
    // A file that cannot be opened reads as an empty text, so a test expecting a trace fails on
    // its own check.
    QFile f(Dossier.filePath(QStringLiteral("placement.traces")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The text the recorder writes for one call. The fixed 1 is AAjout: each marking is expected to
  // add weeks, never to remove them.
  QString Marque(uint32_t ARessource, const TypeDomaine& ASemaines) const {
    return QStringLiteral("%1 1 %2").arg(ARessource).arg(ASemaines.ToString());
  }

  Ptr<TServiceRessourceMarquageEssai> Service = Nouveau<TServiceRessourceMarquageEssai>();
  TListeProxiesServicesInvocables Proxies;
  uint32_t Classe = 0, Td = 0, LienClasse = 0, LienProf = 0, NonPlace = 0, LienNonPlace = 0;
  QTemporaryDir Dossier;
  // Must stay declared after Dossier: its path is taken from the directory, and reverse
  // destruction ends the trace before the directory is removed.
  TTraceSimple Trace{QStringLiteral("Placement"), Dossier.filePath(QStringLiteral("placement.traces")), false, 3, false};
};

TEST_F(MarquageDomaineModifieTest, ParLien) {
  // Genre 1 takes the link's own weeks and ignores Domaine, so the empty domain must not empty the
  // marking. The other setting intersects: the class link's weeks 2 and 3 within week 3 leave week
  // 3.
  const TypeMarquageDomaine lien{1, cDomaineVide};
  const TypeMarquageDomaine dansLaSemaine3{0, SemainesDeA(3, 3)};
  const uint32_t ailleurs = B->XiRelationCours()->NumeroParCoursRessourceEtOrdre(Autre, Prof, 1);
  struct Cas {
    const char* Nom;
    uint32_t Lien;
    TypeMarquageDomaine Marquage;
    bool Tout;
    QStringList Attendues;
  };
  const Cas cas[] = {
      {"un professeur : lui seul", LienProf, lien, false, {Marque(Prof, SemainesDeA(1, 4))}},
      {"une classe : elle et ses parties", LienClasse, lien, false,
       {Marque(Classe, SemainesDeA(2, 3)), Marque(Td, SemainesDeA(2, 3))}},
      {"dans les semaines données", LienClasse, dansLaSemaine3, false,
       {Marque(Classe, SemainesDeA(3, 3)), Marque(Td, SemainesDeA(3, 3))}},
      {"cours non placé", LienNonPlace, lien, false, {}},
      {"cours non placé, tout demandé", LienNonPlace, lien, true, {Marque(Prof, SemainesDeA(1, 4))}},
      {"lien absent", 999, lien, true, {}},
  };
  // The link and course cursors are parked on records no row uses, so a routine that forgot to
  // restore either would be caught at the first row that moves it.
  B->XiRelationCours()->GestionCourant()->Acceder(ailleurs);
  B.Courant(Autre);
  for (const Cas& c : cas) {
    Service->Marques.clear();
    MarquerDomaineModifieRelation(*B, c.Lien, c.Marquage, c.Tout);
    EXPECT_EQ(Service->Marques, c.Attendues) << c.Nom;
    // Every cursor as it was.
    EXPECT_EQ(B->XiRelationCours()->GestionCourant()->NumeroArticleCourant(), ailleurs) << c.Nom;
    EXPECT_EQ(B.Courant(), Autre) << c.Nom;
  }
  // The current link: the resource cursor put back too.
  B->XiRelationCours()->GestionCourant()->Acceder(LienClasse);
  // All three cursors now matter: the link is the class's in Cours, while the current resource is
  // the teacher and the current course is Autre. The routine has to move to the link's own course
  // and resource, then bring both cursors back.
  B->XiRessource()->GestionCourant()->Acceder(Prof);
  Service->Marques.clear();
  MarquerDomaineModifieRelationCourante(*B, lien, false);
  EXPECT_EQ(Service->Marques, (QStringList{Marque(Classe, SemainesDeA(2, 3)), Marque(Td, SemainesDeA(2, 3))}));
  EXPECT_EQ(B->XiRessource()->GestionCourant()->NumeroArticleCourant(), Prof);
  EXPECT_EQ(B.Courant(), Autre);
}

TEST_F(MarquageDomaineModifieTest, ParCoursEtSansSuivi) {
  // Every link of the course; an array of courses marks the placed ones only.
  MarquerDomaineModifieCours(*B, Cours, TypeMarquageDomaine{1, cDomaineVide}, false);
  EXPECT_EQ(Service->Marques, (QStringList{Marque(Prof, SemainesDeA(1, 4)), Marque(Classe, SemainesDeA(2, 3)),
                                           Marque(Td, SemainesDeA(2, 3))}));
  Service->Marques.clear();
  // Only the middle course can give a mark: the first is not placed, and this routine has no
  // argument to include such courses, and the last does not exist and is passed over without an
  // error.
  const TCardinalDynArray tableau{NonPlace, Autre, 999};
  MarquerDomaineModifieTableauCours(*B, tableau);
  EXPECT_EQ(Service->Marques, QStringList{Marque(Prof, SemainesDeA(1, 4))});
  // Without the tracking, nothing is asked of the service.
  B.Configuration()->FSuiviModificationPageHTML = false;
  Service->Marques.clear();
  // ATout is true here, so the setting switched off above is the only thing left that can prevent
  // the marks.
  MarquerDomaineModifieCours(*B, Cours, TypeMarquageDomaine{1, cDomaineVide}, true);
  MarquerDomaineModifieRelation(*B, LienProf, TypeMarquageDomaine{1, cDomaineVide}, true);
  EXPECT_TRUE(Service->Marques.isEmpty());
}

TEST_F(MarquageDomaineModifieTest, UnRefusEstTraceEtLaRessourceSuivanteMarquee) {
  // Refusing the resource reached first is what gives the test its force: if the last one refused,
  // a loop that stopped at the first failure would pass as well.
  Service->Refusee = std::min(Classe, Td);
  const uint32_t suivante = std::max(Classe, Td);
  MarquerDomaineModifieRelation(*B, LienClasse, TypeMarquageDomaine{1, cDomaineVide}, false);
  // Reaching this line also shows that the service's exception did not escape from the marking.
  EXPECT_EQ(Service->Marques, QStringList{Marque(suivante, SemainesDeA(2, 3))});
  EXPECT_TRUE(Traces().contains(QStringLiteral("ressource verrouillée"))) << qPrintable(Traces());
  EXPECT_TRUE(Traces().contains(QStringLiteral("ressource %1 non marquées").arg(Service->Refusee)))
      << qPrintable(Traces());
}

}  // namespace
}  // namespace ks
