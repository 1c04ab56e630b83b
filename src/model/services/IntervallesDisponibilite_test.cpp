// The interval algebra of wishes and unavailabilities on rows in memory: the
// cases that show each rule, then random sequences of additions and
// removals against a per-place, per-week model.
#include "model/services/IntervallesDisponibilite.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <random>

#include "model/testing/DisponibilitesEnMemoire.h"

namespace ks {
namespace intervalles_disponibilite_test {

using test::TMagasinDisponibilitesMemoire;
// Short names for the two kinds used through all the cases: VoeuID rows print as "V", IndispoID
// rows as "I".
constexpr auto VoeuID = TypeGenreDisponibilite::GRVoeu;
constexpr auto IndispoID = TypeGenreDisponibilite::GRDisponibilite;

// Both weeks are included: SemainesID(3, 3) is the single week 3, and removing SemainesID(1, 10)
// from SemainesID(1, 20) leaves SemainesID(11, 20).
TypeDomaine SemainesID(int32_t ADebut, int32_t AFin) {
  TypeDomaine d;
  d.AjouterIntervalle(ADebut, AFin);
  return d;
}

// "I 10-15 <weeks>" / "V ..." for each row, sorted.
QStringList TexteLignesID(const TMagasinDisponibilitesMemoire& AMagasin) {
  // The row's number is left out of the text, so a case checks what the rows hold and not which
  // row was reused for which span.
  QStringList lignes;
  for (const auto& [numero, l] : AMagasin.Toutes())
    lignes << QStringLiteral("%1 %2-%3 %4")
                  .arg(l.Genre == VoeuID ? "V" : "I")
                  .arg(l.Intervalle.PlaceDebut)
                  .arg(l.Intervalle.PlaceFin)
                  .arg(l.Intervalle.Domaine.ToString());
  // The order is that of the text, not of the places: "V 20-22" comes before "V 3-5". It frees the
  // comparison from the order in which the store lists its rows.
  lignes.sort();
  return lignes;
}
// Must give the same text as TexteLignesID for the same row; a change of format in one has to be
// made in the other.
QString TexteID(const char* AGenre, int32_t ADebut, int32_t AFin, const TypeDomaine& ADomaine) {
  return QStringLiteral("%1 %2-%3 %4").arg(AGenre).arg(ADebut).arg(AFin).arg(ADomaine.ToString());
}

// One edit as data; Ajout false means a removal.
struct TypeEditionID {
  bool Ajout;
  TypeGenreDisponibilite Genre;
  int32_t Debut, Fin;
  TypeDomaine Domaine;
};
// Goes through the public routines, so each edit covers the reading of the rows, the computation
// and the writes to the store.
void AppliquerID(TMagasinDisponibilitesMemoire& AMagasin, const TypeEditionID& AEdition) {
  if (AEdition.Ajout)
    AjouterIntervalleDisponibilite(AMagasin, AEdition.Genre, AEdition.Debut, AEdition.Fin, AEdition.Domaine);
  else
    EnleverIntervalleDisponibilite(AMagasin, AEdition.Genre, AEdition.Debut, AEdition.Fin, AEdition.Domaine);
}

// Each case plays its edits in order on an empty store, then compares all the rows left, of both
// kinds, with the expected ones.
TEST(IntervallesDisponibilite, ChaqueRegleSurUnCas) {
  const TypeDomaine tout = cDomaineComplet;
  struct Cas {
    const char* Nom;
    std::vector<TypeEditionID> Editions;
    QStringList Attendu;
  };
  // In the cut case, 12-20 on weeks 5-15 meets 10-15 on weeks 1-10. They share places 12-15, which
  // take the union, weeks 1-15; 10-11 keeps weeks 1-10 and 16-20 keeps weeks 5-15.
  const std::vector<Cas> cas = {
      {"touching rows of equal weeks join; adding again changes nothing",
       {{true, IndispoID, 13, 15, tout}, {true, IndispoID, 10, 12, tout}, {true, IndispoID, 10, 12, tout}},
       {TexteID("I", 10, 15, tout)}},
      {"a span inside a row of equal weeks changes nothing",
       {{true, IndispoID, 10, 20, tout}, {true, IndispoID, 12, 14, tout}},
       {TexteID("I", 10, 20, tout)}},
      {"overlapping rows of other weeks are cut, the common zone carries both",
       {{true, IndispoID, 12, 20, SemainesID(5, 15)}, {true, IndispoID, 10, 15, SemainesID(1, 10)}},
       {TexteID("I", 10, 11, SemainesID(1, 10)), TexteID("I", 12, 15, SemainesID(1, 15)),
        TexteID("I", 16, 20, SemainesID(5, 15))}},
      {"a span covering a row of other weeks",
       {{true, VoeuID, 5, 6, SemainesID(1, 2)}, {true, VoeuID, 0, 10, SemainesID(3, 3)}},
       {TexteID("V", 0, 4, SemainesID(3, 3)), TexteID("V", 5, 6, SemainesID(1, 3)),
        TexteID("V", 7, 10, SemainesID(3, 3))}},
      {"a wish goes around an unavailability",
       {{true, IndispoID, 2, 3, tout}, {true, VoeuID, 0, 5, tout}},
       {TexteID("I", 2, 3, tout), TexteID("V", 0, 1, tout), TexteID("V", 4, 5, tout)}},
      {"a wish keeps the weeks an unavailability leaves free",
       {{true, IndispoID, 2, 3, SemainesID(1, 10)}, {true, VoeuID, 0, 5, SemainesID(1, 20)}},
       {TexteID("I", 2, 3, SemainesID(1, 10)), TexteID("V", 0, 1, SemainesID(1, 20)),
        TexteID("V", 2, 3, SemainesID(11, 20)), TexteID("V", 4, 5, SemainesID(1, 20))}},
      {"an unavailability removes the wishes it covers, in places and weeks",
       {{true, VoeuID, 0, 10, SemainesID(1, 20)}, {true, IndispoID, 5, 6, SemainesID(1, 5)}},
       {TexteID("I", 5, 6, SemainesID(1, 5)), TexteID("V", 0, 4, SemainesID(1, 20)),
        TexteID("V", 5, 6, SemainesID(6, 20)), TexteID("V", 7, 10, SemainesID(1, 20))}},
      {"removing weeks keeps the row with the others",
       {{true, IndispoID, 10, 20, SemainesID(1, 20)}, {false, IndispoID, 0, 40, SemainesID(1, 10)}},
       {TexteID("I", 10, 20, SemainesID(11, 20))}},
      {"removing places inside a row leaves both sides",
       {{true, IndispoID, 10, 20, tout}, {false, IndispoID, 12, 14, tout}},
       {TexteID("I", 10, 11, tout), TexteID("I", 15, 20, tout)}},
      {"a removal touches only its kind",
       {{true, VoeuID, 0, 3, tout}, {true, IndispoID, 5, 8, tout}, {false, VoeuID, 0, 10, tout}},
       {TexteID("I", 5, 8, tout)}},
      {"a row left with the weeks of its neighbour is joined to it",
       {{true, IndispoID, 0, 10, SemainesID(1, 1)},
        {true, IndispoID, 6, 10, SemainesID(2, 2)},
        {false, IndispoID, 6, 10, SemainesID(2, 2)}},
       {TexteID("I", 0, 10, SemainesID(1, 1))}},
      {"empty spans change nothing",
       {{true, IndispoID, 3, 4, tout}, {true, IndispoID, 8, 6, tout}, {true, VoeuID, 0, 2, TypeDomaine()},
        {false, IndispoID, 4, 3, tout}, {false, IndispoID, 3, 4, TypeDomaine()}},
       {TexteID("I", 3, 4, tout)}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A new store for each case, so no row passes from one to the next.
    TMagasinDisponibilitesMemoire magasin;
    for (const TypeEditionID& e : c.Editions) AppliquerID(magasin, e);
    // Copied because the case is const and the rows are listed in the order that reads best; both
    // sides are sorted before they are compared.
    QStringList attendu = c.Attendu;
    attendu.sort();
    EXPECT_EQ(TexteLignesID(magasin), attendu);
  }
}

// The rows stay the model's cells, with the invariants, after any sequence
// of additions and removals of both kinds. KS_DISPOS_GRAINE and
// KS_DISPOS_PAS run one seed for longer.
TEST(IntervallesDisponibilite, SequencesAleatoiresContreLeModele) {
  // Fixed seeds make a failure repeatable: its message gives the seed and the step to run again.
  std::vector<uint32_t> graines = {1, 2, 3, 4, 5, 6, 7, 8};
  int32_t pas = 400;
  // One seed given by the environment replaces the whole list; the number of steps below applies
  // to each seed.
  if (const QByteArray g = qgetenv("KS_DISPOS_GRAINE"); !g.isEmpty()) graines = {g.toUInt()};
  if (const QByteArray p = qgetenv("KS_DISPOS_PAS"); !p.isEmpty()) pas = p.toInt();
  constexpr int32_t places = 40;
  for (uint32_t graine : graines) {
    std::mt19937 alea(graine);
    // The standard fixes the numbers of mt19937 but not how the distribution uses them, so a seed
    // repeats its sequence only with the same standard library.
    auto tirer = [&](int32_t ABas, int32_t AHaut) { return std::uniform_int_distribution<int32_t>(ABas, AHaut)(alea); };
    TMagasinDisponibilitesMemoire magasin;
    test::TGrilleDisponibilitesModele modele(places);
    for (int32_t i = 0; i < pas; ++i) {
      // A span has 1 to 13 places and is cut at the last one: a start at 35 with a draw of 12 ends
      // at 39, not 47.
      const int32_t debut = tirer(0, places - 1), fin = std::min(places - 1, debut + tirer(0, 12));
      TypeDomaine semaines;
      switch (tirer(0, 2)) {
        case 0: semaines = cDomaineComplet; break;
        // The draws 1-4 and 4-8 can meet at week 4 but not cross, so the first week is never after
        // the last.
        case 1: semaines = SemainesID(tirer(1, 4), tirer(4, 8)); break;
        // Each of the weeks 1 to 6 is drawn on its own, which gives sets with holes and now and
        // then the empty set.
        default:
          for (int32_t s = 1; s <= 6; ++s)
            if (tirer(0, 1)) semaines.AjouterSemaine(s);
      }
      // Two draws out of three are additions, so the store fills up and the removals find rows to
      // cut.
      const TypeEditionID e{tirer(0, 2) != 0, tirer(0, 1) ? IndispoID : VoeuID, debut, fin, semaines};
      AppliquerID(magasin, e);
      // The model gets only edits that have weeks. With an empty set the routine still runs, and
      // the check below then shows that it changed nothing.
      if (e.Ajout && !semaines.EstVide())
        modele.Ajouter(e.Genre, debut, fin, semaines);
      else if (!semaines.EstVide())
        modele.Enlever(e.Genre, debut, fin, semaines);
      // Checked after each step, so the message names the edit that broke the rows and not a later
      // one; the assertion stops the test there.
      const QString defaut = test::DefautLignesDisponibilite(test::LignesDuMagasin(magasin), modele);
      ASSERT_TRUE(defaut.isEmpty()) << "seed " << graine << " step " << i << ": " << defaut.toStdString();
    }
  }
}

// Rows that overlap each other (copies leave them so) count as the union of
// their weeks: an edit rewrites the rows it reaches, and those they overlap,
// as the invariants want, and leaves the others. Seeded: overlapping rows
// of both kinds (no wish on an unavailable cell), random edits checked cell
// by cell against the model, then a removal over every place of each kind,
// after which every invariant holds.
TEST(IntervallesDisponibilite, LignesQuiSeChevauchentCommeLeurUnion) {
  {
    // Creer writes straight to the store, past the routines; that is how rows that overlap each
    // other get in.
    TMagasinDisponibilitesMemoire magasin;
    magasin.Creer(VoeuID, {0, 5, SemainesID(1, 3)});
    magasin.Creer(VoeuID, {3, 8, SemainesID(2, 5)});
    magasin.Creer(VoeuID, {20, 22, cDomaineComplet});
    magasin.Creer(VoeuID, {21, 24, SemainesID(1, 1)});
    // The span 9-9 touches 3-8, which overlaps 0-5, so both are rewritten: 3-5 takes weeks 1-5,
    // the union of 1-3 and 2-5. Rows 20-22 and 21-24 are out of reach and still overlap.
    AjouterIntervalleDisponibilite(magasin, VoeuID, 9, 9, SemainesID(1, 1));
    EXPECT_EQ(TexteLignesID(magasin),
              (QStringList{TexteID("V", 0, 2, SemainesID(1, 3)), TexteID("V", 20, 22, cDomaineComplet),
                           TexteID("V", 21, 24, SemainesID(1, 1)), TexteID("V", 3, 5, SemainesID(1, 5)),
                           TexteID("V", 6, 8, SemainesID(2, 5)), TexteID("V", 9, 9, SemainesID(1, 1))}))
        << "the rows reached and those they overlap are rewritten; the others are left";
  }
  constexpr int32_t places = 30;
  for (uint32_t graine : {21u, 22u, 23u, 24u, 25u, 26u}) {
    std::mt19937 alea(graine);
    auto tirer = [&](int32_t ABas, int32_t AHaut) { return std::uniform_int_distribution<int32_t>(ABas, AHaut)(alea); };
    auto semaines = [&] {
      TypeDomaine d;
      for (int32_t s = 1; s <= 6; ++s)
        if (tirer(0, 1)) d.AjouterSemaine(s);
      return d;
    };
    TMagasinDisponibilitesMemoire magasin;
    test::TGrilleDisponibilitesModele modele(places);
    // Unavailabilities come first, as the wishes drawn next are trimmed by them.
    for (TypeGenreDisponibilite genre : {IndispoID, VoeuID}) {
      for (int32_t i = 0; i < 8; ++i) {
        const int32_t debut = tirer(0, places - 1), fin = std::min(places - 1, debut + tirer(0, 8));
        TypeDomaine d = semaines();
        // Runs for wishes only. It takes away the weeks unavailable at any place of the span, so
        // one set fits the whole row: with week 2 unavailable at place 4, a wish 3-6 on weeks 1-3
        // keeps weeks 1 and 3.
        for (int32_t p = debut; p <= fin && genre == VoeuID; ++p)
          d = d - TypeDomaine::DepuisValeur(modele.Semaines(IndispoID, p));
        // Nothing is left to seed when the draw was empty or the trimming took every week.
        if (d.EstVide()) continue;
        magasin.Creer(genre, {debut, fin, d});
        modele.Ajouter(genre, debut, fin, d);
      }
    }
    // Compares cells and not rows, because seeded overlaps that no edit has reached yet may
    // remain. A failed assertion leaves only this lambda; the edits after it still run.
    auto verifierCellules = [&](int32_t APas) {
      const auto cellules = test::CellulesDeLignes(test::LignesDuMagasin(magasin), places);
      for (int32_t p = 0; p < places; ++p)
        for (TypeGenreDisponibilite g : {VoeuID, IndispoID})
          ASSERT_EQ(cellules[std::size_t(p)][std::size_t(g)], modele.Semaines(g, p))
              << "seed " << graine << " step " << APas << " place " << p << " kind " << int(g);
    };
    for (int32_t i = 0; i < 40; ++i) {
      const int32_t debut = tirer(0, places - 1), fin = std::min(places - 1, debut + tirer(0, 6));
      const TypeEditionID e{tirer(0, 2) != 0, tirer(0, 1) ? IndispoID : VoeuID, debut, fin, semaines()};
      AppliquerID(magasin, e);
      if (!e.Domaine.EstVide()) {
        if (e.Ajout)
          modele.Ajouter(e.Genre, debut, fin, e.Domaine);
        else
          modele.Enlever(e.Genre, debut, fin, e.Domaine);
      }
      verifierCellules(i);
    }
    // The span covers every place, so each row is reached and the remaining overlaps are
    // rewritten. The set must not be empty, or the routine would return before reading a row.
    for (TypeGenreDisponibilite g : {VoeuID, IndispoID}) {
      EnleverIntervalleDisponibilite(magasin, g, 0, places - 1, SemainesID(6, 6));
      modele.Enlever(g, 0, places - 1, SemainesID(6, 6));
    }
    // Only now can the rows themselves be checked against the invariants, and not just their
    // cells.
    const QString defaut = test::DefautLignesDisponibilite(test::LignesDuMagasin(magasin), modele);
    EXPECT_TRUE(defaut.isEmpty()) << "seed " << graine << ": " << defaut.toStdString();
  }
}

}  // namespace intervalles_disponibilite_test
}  // namespace ks
