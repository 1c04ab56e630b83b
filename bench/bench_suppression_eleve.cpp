// The whole road of a student's deletion for 500 students, each in a class
// with its login, 5 marks, 3 absences and 2 sent letters naming it: one
// SupprimerTableau of the students' service (OOT_AnnulerSiErreur) as the
// body of one remote call, every service of the road real (memberships with
// their clean-ups, families, logins, letters and SMS, absences, guardian
// links, marks, appraisals, grading rows, orals, history averages). Beside
// it the floor: the same rows changed directly, table by table, in one
// transaction (memberships, marks, absences and logins deleted, the letters
// kept without their person, the students deleted). The base is filled
// again, untimed, before each iteration. Goal: the road within 3 times the floor.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BancPartage.h"
#include "RapporteurMedianes.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "database/base/BaseXi.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

// Times two ways of deleting the same students and compares their medians. Both benchmarks work on
// one shared stand, whose constructor sets up what outlives the iterations: the class, the grading
// service and its assignments. With the clock paused, each iteration calls Vider, then Remplir;
// the deletion then runs timed and Vide checks what is left. Vider removes nothing but letters, so
// a pass relies on the previous one having emptied the other tables. main starts the services
// before the first benchmark and frees the stand before stopping them.
constexpr int cEleves = 500;
// Also the number of assignments the constructor creates, since Remplir writes one mark per
// student and assignment: 500 x 5 = 2500 marks.
constexpr int cNotes = 5;
constexpr int cAbsences = 3;
constexpr int cLettres = 2;

struct TBancSuppression {
  // Declared first because the constructor body reaches the base through it for everything else it
  // sets up.
  test::TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TypeMotDePasseChiffre MotDePasse;
  uint32_t Classe = 0;
  std::vector<uint32_t> Devoirs;

  TBancSuppression() {
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif,
        TypeEnsembleDroits::De({Droit::CreerEleve, Droit::ModifierEleve, Droit::SupprimerEleve,
                                Droit::GererNotesNotation, Droit::GererDevoirNotation}));
    // Set once and copied into each login by Remplir, so the refill doesn't prepare the same value
    // 500 times.
    MotDePasse.SetValeurEnClair(QStringLiteral("k7Hq2mPx"));
    TBaseXiKS& base = *Stand.Base;
    TypeRessource r;
    base.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
    r.Nom = QStringLiteral("6A");
    Classe = base.XiRessource()->CreerArticle(r);
    const uint32_t matiere =
        test::TBaseKSTest::CreerDepuisDefauts(base.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    const uint32_t genre =
        test::TBaseKSTest::CreerDepuisDefauts(base.XiGenreNotation(), [](TypeGenreNotation& g) { g.Libelle = "Ecrit"; });
    const uint32_t service = test::TBaseKSTest::CreerDepuisDefauts(
        base.XiServiceNotation(), [&](TypeServiceNotation& s) { s.NumeroMatiere = matiere; });
    // Ties the grading service to the class the students will join; both rows must exist by now,
    // as the link holds their numbers.
    test::TBaseKSTest::CreerDepuisDefauts(base.XiRelationRessourceServiceNotation(),
                                          [&](TypeRelationRessourceServiceNotation& l) {
                                            l.NumeroServiceNotation = service;
                                            l.NumeroRessource = Classe;
                                          });
    for (int d = 0; d < cNotes; ++d)
      Devoirs.push_back(test::TBaseKSTest::CreerDepuisDefauts(base.XiDevoir(), [&](TypeDevoir& x) {
        x.NumeroServiceNotation = service;
        // One day apart, 45000 to 45004 for the five assignments, so no two share a date.
        x.DateDevoir = 45000 + d;
        x.NumeroGenreNotation = genre;
      }));
  }
  // The students with their rows, written directly (untimed).
  void Remplir() {
    TBaseXiKS& base = *Stand.Base;
    const int32_t etudiant = int32_t(TypeGenreIndividu::GI_Etudiant);
    TypeTransactionBaseXi transaction;
    // One transaction covers the whole refill: 500 students, logins and memberships, 2500 marks,
    // 1500 absences and 1000 letters, 6500 rows in all.
    TSetupBaseXi::DebuterTransactionBase(base, transaction);
    for (int i = 0; i < cEleves; ++i) {
      TypeEleve e;
      base.XiEleve()->InitialiserNouvelArticle(e);
      e.Nom = QStringLiteral("Eleve%1").arg(i);
      e.Prenom = QStringLiteral("Anne");
      // The student comes first because the login, membership, marks, absences and letters below
      // all carry the number returned here.
      const uint32_t n = base.XiEleve()->CreerArticle(e);
      TypeAuthentifiant a;
      base.XiAuthentifiant()->InitialiserNouvelArticle(a);
      a.NumeroIndividu = n;
      a.GenreConnexion = TypeGenreConnexion::GConnex_Eleve;
      a.GenreAuthentifiant = TypeGenreAuthentifiant::GAut_Net;
      // The name doubles as the login, Eleve0 to Eleve499, which keeps the logins distinct.
      a.Login.SetValeurEnClair(e.Nom);
      a.MotDePasse = MotDePasse;
      base.XiAuthentifiant()->CreerArticle(a);
      TypeRelationRessourceEleve lien;
      base.XiRelationRessourceEleve()->InitialiserNouvelArticle(lien);
      lien.GenreRessource = TypeGenreRessource::Classe;
      lien.NumeroRessource = Classe;
      lien.NumeroEleve = n;
      base.XiRelationRessourceEleve()->CreerArticle(lien);
      for (const uint32_t devoir : Devoirs) {
        TypeNoteDEleve note;
        base.XiNoteDEleve()->InitialiserNouvelArticle(note);
        note.NumeroEleve = n;
        note.NumeroDevoir = devoir;
        note.Note = 12 * 256;
        base.XiNoteDEleve()->CreerArticle(note);
      }
      for (int s = 0; s < cAbsences; ++s) {
        TypeAbsenceEleve x;
        base.XiAbsenceEleve()->InitialiserNouvelArticle(x);
        x.NumeroEleve = n;
        // Start and end are the same week, and s = 0, 1, 2 gives weeks 3, 5 and 7, so a student's
        // absences never overlap.
        x.SemaineDebut = x.SemaineFin = uint32_t(3 + 2 * s);
        x.PlaceFin = 2;
        base.XiAbsenceEleve()->CreerArticle(x);
      }
      for (int l = 0; l < cLettres; ++l) {
        TypeLettreEnvoyee lettre;
        base.XiLettreEnvoyee()->InitialiserNouvelArticle(lettre);
        // The student is both subject and recipient of each letter, so a deletion has two
        // references to clear per letter.
        lettre._GenreCible = lettre._GenreDestinataire = etudiant;
        lettre.NumeroCible = lettre.NumeroDestinataire = n;
        lettre.NomCible = e.Nom;
        base.XiLettreEnvoyee()->CreerArticle(lettre);
      }
    }
    transaction.Commit();
  }
  // True when the deletion has gone exactly far enough: no student, login, mark, absence or
  // membership left, yet all 500 x 2 = 1000 letters still there. A deletion that also removed
  // letters fails here too.
  bool Vide() {
    TBaseXiKS& base = *Stand.Base;
    return base.XiEleve()->NombreArticles() == 0 && base.XiAuthentifiant()->NombreArticles() == 0 &&
           base.XiNoteDEleve()->NombreArticles() == 0 && base.XiAbsenceEleve()->NombreArticles() == 0 &&
           base.XiRelationRessourceEleve()->NombreArticles() == 0 &&
           base.XiLettreEnvoyee()->NombreArticles() == cEleves * cLettres;
  }
  // Clears the letters that a successful deletion keeps; without it they would pile up and the
  // count of 1000 in Vide would fail from the second pass on. On the first pass the list is simply
  // empty.
  void Vider() {
    TBaseXiKS& base = *Stand.Base;
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(base, transaction);
    base.XiLettreEnvoyee()->SupprimerArticles(base.XiLettreEnvoyee()->GetNumerosArticles());
    transaction.Commit();
  }
};

std::unique_ptr<TBancSuppression>& BancPartage() { return ks::bench::BancPartage<TBancSuppression>(); }  // freed by main
TBancSuppression& Banc() { return ks::bench::Banc<TBancSuppression>(); }

// The floor: the same rows, table by table, in one transaction.
void Plancher_SuppressionDirecte(benchmark::State& AEtat) {
  TBancSuppression& b = Banc();
  TBaseXiKS& base = *b.Stand.Base;
  const int32_t etudiant = int32_t(TypeGenreIndividu::GI_Etudiant);
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    b.Vider();
    b.Remplir();
    AEtat.ResumeTiming();
    TypeTransactionBaseXi transaction;
    TSetupBaseXi::DebuterTransactionBase(base, transaction);
    // The list of numbers is obtained once, before the first deletion. Within a student, the
    // dependent rows go first and the student last.
    for (const uint32_t eleve : base.XiEleve()->GetNumerosArticles()) {
      base.XiRelationRessourceEleve()->SupprimerArticles(base.XiRelationRessourceEleve()->IdentsParEleve(eleve));
      base.XiAuthentifiant()->SupprimerArticles(
          base.XiAuthentifiant()->IdentsParIndividuEtGenreConnexion(eleve, TypeGenreConnexion::GConnex_Eleve));
      for (const uint32_t l : base.XiLettreEnvoyee()->IdentsParDestinataire(eleve, etudiant)) {
        TypeLettreEnvoyee lettre = base.XiLettreEnvoyee()->Lire(l);
        lettre.NumeroDestinataire = 0;
        base.XiLettreEnvoyee()->ModifierArticle(l, lettre);
      }
      // Each letter is read again rather than reused from the loop above, so the recipient already
      // cleared is not written back. A letter of student n goes from (subject n, recipient n) to
      // (n, 0), then to (0, 0); this second search still finds it because the subject is untouched
      // until now.
      for (const uint32_t l : base.XiLettreEnvoyee()->IdentsParCible(eleve, etudiant)) {
        TypeLettreEnvoyee lettre = base.XiLettreEnvoyee()->Lire(l);
        lettre.NumeroCible = 0;
        base.XiLettreEnvoyee()->ModifierArticle(l, lettre);
      }
      base.XiAbsenceEleve()->SupprimerArticles(base.XiAbsenceEleve()->IdentsParEleve(eleve));
      base.XiNoteDEleve()->SupprimerArticles(base.XiNoteDEleve()->IdentsParEleve(eleve));
      base.XiEleve()->SupprimerArticle(eleve);
    }
    transaction.Commit();
    // Runs with the clock on, as in the other benchmark, so its few counts weigh on both sides. An
    // error ends the loop and marks the run as failed.
    if (!b.Vide()) AEtat.SkipWithError("rows left");
  }
  // Counts students, not rows: 5 iterations give 2500 items.
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cEleves);
}
// A fixed count bounds the number of refills, which cost real time though they are not measured.
BENCHMARK(Plancher_SuppressionDirecte)->Unit(benchmark::kMillisecond)->Iterations(5);

// SupprimerTableau of every student, OOT_AnnulerSiErreur, as one remote call's body.
void Service_SuppressionEleves(benchmark::State& AEtat) {
  TBancSuppression& b = Banc();
  Ptr<IServiceEleve> service = b.Stand.Local<IServiceEleve>();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    b.Vider();
    b.Remplir();
    // Read while the clock is paused, so the timed part holds the call and the check alone.
    const TCardinalDynArray eleves = b.Stand.Base->XiEleve()->GetNumerosArticles();
    AEtat.ResumeTiming();
    Ptr<IResultat> resultat;
    b.Stand.AppelDistant(
        [&] { resultat = service->SupprimerTableau(eleves, TypeOptionOperationTableau::OOT_AnnulerSiErreur); });
    // A null result counts as success. With an error result, Vide is not evaluated.
    if ((resultat && resultat->EstErreur()) || !b.Vide()) AEtat.SkipWithError("rows left");
  }
  AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * cEleves);
}
BENCHMARK(Service_SuppressionEleves)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    // The names are those of the two benchmark functions, road first and floor second; renaming a
    // function means changing them here. Medians of 90 ms and 30 ms would give 3, just at the
    // goal.
    rapporteur.ImprimerRatios({
        {"Service_SuppressionEleves", "Plancher_SuppressionDirecte",
         "500 students deleted with their marks, absences and letters (the road / direct rows), goal 3"},
    });
  }
  // The stand holds service objects, so it must go while the services are still up; left to static
  // destruction, it would be freed after FinaliserServices.
  BancPartage().reset();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
