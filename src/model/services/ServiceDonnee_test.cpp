// The routines of the data services on the planning's tables, through a test
// service over a test base with in-memory transactions: availabilities of
// courses and resources (with a failure inside a recursion and an owner of a
// thousand rows), copies and deletions, a course-resource link with its
// booking links, partition colours, and father courses with a stand-in of
// the course service in the proxy list.
#include "model/services/ServiceDonnee.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <random>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "database/testing/BaseEssai.h"
#include "database/xi/PersistanceXi.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/testing/BaseRequetesTest.h"
#include "model/testing/DisponibilitesEnMemoire.h"

namespace ks {
namespace service_donnee_test {

// Short names for the two kinds of rows; TexteLigne writes the first as V and the other as I.
constexpr auto VoeuSD = TypeGenreDisponibilite::GRVoeu;
constexpr auto IndispoSD = TypeGenreDisponibilite::GRDisponibilite;

TypeDomaine SemainesSD(int32_t ADebut, int32_t AFin) { return test::SemainesDeA(ADebut, AFin); }

// Adds nothing of its own, so that the tests run the inherited routines just as the base class has
// them.
class TServiceDonneeEssai : public TServiceDonnee {
  KS_CLASSE(TServiceDonneeEssai, TServiceDonnee)
 public:
  using TServiceDonnee::TServiceDonnee;
};

// Stands for the course service: answers IServiceCours and notes each call
// (the method's name, and the father's number for MAJRelationsCoursPourPere).
class TServiceCoursNoteur : public TConcentrateurDInterface {
  KS_CLASSE(TServiceCoursNoteur, TConcentrateurDInterface)
 public:
  TServiceCoursNoteur() : TConcentrateurDInterface(true) {}
  QStringList Appels;
  // Run by Executer during a call, when set. It lets a test read the tables at the very moment the
  // service is notified, which a check made after the call could not tell apart.
  std::function<void()> PendantAppel;
  void Executer(int32_t AIndice, void* const* ATrame) override {
    // Indices 0 to 2 are left to the base class. The methods of the declared interface come after
    // them, hence the subtraction below: index 3 is method 0 of the declaration.
    if (AIndice < 3) return TConcentrateurDInterface::Executer(AIndice, ATrame);
    QString appel = QString::fromLatin1(Declaration()->Methode(AIndice - 3).Nom);
    // The father's number is read from slot 1 of the frame, where the first argument stands,
    // through a pointer to its value.
    if (appel == QLatin1String("MAJRelationsCoursPourPere"))
      appel += QLatin1Char(' ') + QString::number(*static_cast<const uint32_t*>(ATrame[1]));
    Appels << appel;
    // Comes after the note, so a callback that looks at Appels already finds the current call in
    // it.
    if (PendantAppel) PendantAppel();
  }
};

// Passes each change of a table on to it, and raises a plain exception at
// change number Panne (from 1; 0: never).
class TPersistanceEnPanneSD : public TObjetInterfacable, public virtual IPersistanceXi {
  KS_CLASSE(TPersistanceEnPanneSD, TObjetInterfacable)
  KS_INTERFACES(IPersistanceXi)
 public:
  explicit TPersistanceEnPanneSD(TXiClientServeur_* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  int32_t Panne = 0;
  // Counts on from one operation to the next; a test that wants change number 1 to be the first of
  // a new attempt has to set it back to 0.
  int32_t Changements = 0;

 private:
  // Makes the real change with this object taken off the table. While it is attached, the table
  // hands its changes to this object, so calling CreerArticle from Creer without detaching first
  // would come straight back here.
  template <class F>
  auto SansMoi(F&& AFaire) {
    FTable->SetPersistance(nullptr);
    // The destructor puts this object back on every way out, an exception from the table included.
    // Without that, one refused row would leave the table detached, and the changes after it would
    // be neither counted nor made to fail.
    struct Remettre {
      TXiClientServeur_* Table;
      IPersistanceXi* Persistance;
      ~Remettre() { Table->SetPersistance(Persistance); }
    } remettre{FTable, this};
    return AFaire();
  }

 public:
  uint32_t Creer(void* ARecord) override {
    // Counted before the table is touched: a failure at change n means that n - 1 changes were
    // made and the nth was not, so a rollback has exactly those n - 1 to undo.
    Compter();
    return SansMoi([&] { return FTable->CreerArticle(ARecord); });
  }
  bool Modifier(uint32_t ANumero, const void* ARecord) override {
    Compter();
    return SansMoi([&] { return FTable->ModifierArticle(ANumero, ARecord); });
  }
  bool Supprimer(uint32_t ANumero) override {
    Compter();
    return SansMoi([&] { return FTable->SupprimerArticle(ANumero); });
  }
  // A batch counts as one change, however many rows it holds, and a failure falls before the first
  // of them is deleted.
  void SupprimerBatch(const TCardinalDynArray& ANumeros) override {
    Compter();
    SansMoi([&] {
      FTable->SupprimerArticles(ANumeros);
      return true;
    });
  }
  QString Nom() override { return QStringLiteral("panne"); }

 private:
  void Compter() {
    // The test is for equality, so one count raises once: with Panne at 3, changes 1 and 2 pass,
    // the third raises and the fourth passes again. With Panne at 0 nothing raises, since the
    // count is already 1 at its first comparison.
    if (++Changements == Panne) throw Exception(QStringLiteral("panne"));
  }
  // Not owned: the table has to outlive this object.
  TXiClientServeur_* FTable;
};

// The order of the members matters. The service is given the address of the proxy list and the
// base, so both exist before it; destruction runs the other way, and the service goes before the
// list and the transaction manager.
struct BaseServiceDonnee : test::TBaseRequetesTest {
  Detenu<essai::TGestionnaireTransactionsEssai> transactions =
      NouveauDetenu<essai::TGestionnaireTransactionsEssai>(Base.get());
  // Empty at first. The service keeps working with this same list, so a test can add a proxy to it
  // after the service has been created.
  TListeProxiesServicesInvocables liste;
  Ptr<TServiceDonneeEssai> service = Nouveau<TServiceDonneeEssai>(&liste, nullptr, Base.get());
  TXiDisponibiliteCours* dispoCours = Base->XiDisponibiliteCours();
  TXiDisponibiliteRessource* dispoRessources = Base->XiDisponibiliteRessource();
  Ptr<IResultat> resultat;

  // The four short forms put the arguments in reading order (owner, kind, places, weeks), whereas
  // the service takes the out result between the first place and the kind, and the last place at
  // the end. Each one also checks that the result stayed nil.
  void AjouterC(uint32_t ACours, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                const TypeDomaine& ADomaine = cDomaineComplet) {
    service->AjouterDisponibiliteCours(ACours, ADebut, resultat, AGenre, ADomaine, AFin);
    EXPECT_FALSE(resultat);
  }
  void EnleverC(uint32_t ACours, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                const TypeDomaine& ADomaine = cDomaineComplet) {
    service->EnleverDisponibiliteCours(ACours, ADebut, resultat, AGenre, ADomaine, AFin);
    EXPECT_FALSE(resultat);
  }
  void AjouterR(uint32_t ARessource, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                const TypeDomaine& ADomaine = cDomaineComplet) {
    service->AjouterDisponibiliteRessource(ARessource, ADebut, resultat, AGenre, ADomaine, AFin);
    EXPECT_FALSE(resultat);
  }
  void EnleverR(uint32_t ARessource, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                const TypeDomaine& ADomaine = cDomaineComplet) {
    service->EnleverDisponibiliteRessource(ARessource, ADebut, resultat, AGenre, ADomaine, AFin);
    EXPECT_FALSE(resultat);
  }

  // Serves both row types, as the fields it reads have the same names in the two. TexteSD builds
  // the expected texts in the same format, so the two have to change together.
  template <class T>
  static QString TexteLigne(const T& ALigne) {
    return QStringLiteral("%1 %2-%3 %4")
        .arg(ALigne.Genre == VoeuSD ? "V" : "I")
        .arg(ALigne.PlaceDebut)
        .arg(ALigne.PlaceFin)
        .arg(ALigne.DomaineDisponibilite.ToString());
  }
  // The owner's rows as "I 10-15 <weeks>", sorted.
  QStringList LignesC(uint32_t ACours) const {
    QStringList l;
    for (uint32_t n : dispoCours->IdentsParCours(ACours)) l << TexteLigne(dispoCours->Lire(n));
    // The order is that of the text, not of the places: "V 20-21" comes before "V 5-6". Expected
    // lists must be written in that order. Equal rows are kept, so a duplicate shows in the count.
    l.sort();
    return l;
  }
  QStringList LignesR(uint32_t ARessource) const {
    QStringList l;
    for (uint32_t n : dispoRessources->IdentsParRessource(ARessource)) l << TexteLigne(dispoRessources->Lire(n));
    l.sort();
    return l;
  }
  // The rows in the form DefautLignesDisponibilite compares with a model: kind, places and weeks,
  // without the row number or the owner, in index order.
  std::vector<test::TypeLigneVerifiee> VerifieesR(uint32_t ARessource) const {
    std::vector<test::TypeLigneVerifiee> lignes;
    for (uint32_t n : dispoRessources->IdentsParRessource(ARessource)) {
      const TypeDisponibiliteRessource& d = dispoRessources->Lire(n);
      lignes.push_back({d.Genre, {d.PlaceDebut, d.PlaceFin, d.DomaineDisponibilite}});
    }
    return lignes;
  }
  std::vector<test::TypeLigneVerifiee> VerifieesC(uint32_t ACours) const {
    std::vector<test::TypeLigneVerifiee> lignes;
    for (uint32_t n : dispoCours->IdentsParCours(ACours)) {
      const TypeDisponibiliteCours& d = dispoCours->Lire(n);
      lignes.push_back({d.Genre, {d.PlaceDebut, d.PlaceFin, d.DomaineDisponibilite}});
    }
    return lignes;
  }
  uint32_t Prof(const QString& ANom) { return Ressource(TypeGenreRessource::Professeur, ANom); }
  uint32_t CoursSimple() { return Cours([](TypeCours&) {}); }
};

QString TexteSD(const char* AGenre, int32_t ADebut, int32_t AFin, const TypeDomaine& ADomaine = cDomaineComplet) {
  return QStringLiteral("%1 %2-%3 %4").arg(AGenre).arg(ADebut).arg(AFin).arg(ADomaine.ToString());
}

TEST(ServiceDonnee, AjouterEtEnleverSurLesCoursEtLesRessources) {
  BaseServiceDonnee b;
  const uint32_t prof = b.Prof("Dupont"), autreProf = b.Prof("Martin");
  const uint32_t cours = b.CoursSimple();

  // The two ranges touch between 12 and 13 and have the same weeks, so the second addition joins
  // them into one row, 10-15, although it comes before the first.
  b.AjouterR(prof, IndispoSD, 13, 15);
  b.AjouterR(prof, IndispoSD, 10, 12);
  EXPECT_EQ(b.LignesR(prof), QStringList{TexteSD("I", 10, 15)});
  // Row numbers are compared rather than texts: rows deleted and created again with the same
  // content would give the same text but other numbers.
  const TCardinalDynArray avant = b.dispoRessources->IdentsParRessource(prof);
  b.AjouterR(prof, IndispoSD, 10, 12);
  EXPECT_EQ(b.dispoRessources->IdentsParRessource(prof), avant) << "nothing changed";
  // The ranges overlap on 12-15, where the weeks add up: 5-15 and 1-10 give 1-15. Places 10-11
  // have the new weeks alone and 16-20 the old ones alone, hence three rows.
  b.AjouterR(autreProf, IndispoSD, 12, 20, SemainesSD(5, 15));
  b.AjouterR(autreProf, IndispoSD, 10, 15, SemainesSD(1, 10));
  EXPECT_EQ(b.LignesR(autreProf), (QStringList{TexteSD("I", 10, 11, SemainesSD(1, 10)),
                                               TexteSD("I", 12, 15, SemainesSD(1, 15)),
                                               TexteSD("I", 16, 20, SemainesSD(5, 15))}));
  // Cuts the row 10-15 in its middle: 10-11 and 15-15 remain.
  b.EnleverR(prof, IndispoSD, 12, 14);
  EXPECT_EQ(b.LignesR(prof), (QStringList{TexteSD("I", 10, 11), TexteSD("I", 15, 15)}));

  b.AjouterC(cours, IndispoSD, 2, 3);
  // An unavailability already there holds against a wish added over it: the wish 0-5 is written
  // around places 2-3, as 0-1 and 4-5.
  b.AjouterC(cours, VoeuSD, 0, 5);
  EXPECT_EQ(b.LignesC(cours), (QStringList{TexteSD("I", 2, 3), TexteSD("V", 0, 1), TexteSD("V", 4, 5)}));
  // The other way round, a new unavailability cuts the wish. Place 0 loses weeks 1-3 and keeps
  // 4-52, place 1 keeps the full year, and since their weeks now differ the old row 0-1 becomes
  // two.
  b.AjouterC(cours, IndispoSD, 0, 0, SemainesSD(1, 3));
  EXPECT_EQ(b.LignesC(cours), (QStringList{TexteSD("I", 0, 0, SemainesSD(1, 3)), TexteSD("I", 2, 3),
                                           TexteSD("V", 0, 0, SemainesSD(4, 52)), TexteSD("V", 1, 1),
                                           TexteSD("V", 4, 5)}));
  const TypeDisponibiliteCours& ligne = b.dispoCours->Lire(b.dispoCours->IdentsParCours(cours)[0]);
  EXPECT_EQ(ligne.Persistance, TypePersistance::epBase) << "rows made from the table's defaults";
  // The row of place 0 covered weeks 1-3 alone and disappears; the row 2-3 keeps weeks 11-52. The
  // wishes inside the removed range stay as they are, and the wish of place 0 does not get back
  // weeks 1-3.
  b.EnleverC(cours, IndispoSD, 0, 10, SemainesSD(1, 10));
  EXPECT_EQ(b.LignesC(cours), (QStringList{TexteSD("I", 2, 3, SemainesSD(11, 52)),
                                           TexteSD("V", 0, 0, SemainesSD(4, 52)), TexteSD("V", 1, 1),
                                           TexteSD("V", 4, 5)}));

  // An owner that does not exist: nothing, and no row.
  const int32_t lignes = b.dispoCours->NombreArticles();
  // The count taken over the whole table would show a row created under any owner, not just under
  // the missing one.
  b.AjouterC(cours + 50, IndispoSD, 0, 5);
  b.EnleverC(cours + 50, IndispoSD, 0, 5);
  b.AjouterR(0, IndispoSD, 0, 5);
  EXPECT_EQ(b.dispoCours->NombreArticles(), lignes);
  EXPECT_TRUE(b.LignesR(0).isEmpty());
}

// A failure at any change of an addition that cuts, joins and recurses
// leaves the rows as they were; once no change fails, the addition is done.
TEST(ServiceDonnee, UnePanneDansLaRecursionLaisseLesLignesCommeAvant) {
  BaseServiceDonnee b;
  const uint32_t prof = b.Prof("Dupont");
  b.AjouterR(prof, VoeuSD, 0, 30, SemainesSD(1, 20));
  b.AjouterR(prof, IndispoSD, 2, 4, SemainesSD(1, 5));
  b.AjouterR(prof, IndispoSD, 8, 9, SemainesSD(3, 8));
  b.AjouterR(prof, IndispoSD, 14, 16, SemainesSD(1, 5));
  const QStringList avant = b.LignesR(prof);
  const Ptr<TPersistanceEnPanneSD> panne = Nouveau<TPersistanceEnPanneSD>(b.dispoRessources);
  int32_t pannes = 0;
  // Fails change 1, then change 2, and so on. Each failed attempt must restore the rows, so the
  // next starts from the same state and gets one change further; once n is past the number of
  // changes the addition needs, nothing is raised and the loop ends.
  for (int32_t n = 1;; ++n) {
    panne->Panne = n;
    panne->Changements = 0;
    // Attached for the addition alone, so that the changes of the preparation are not counted.
    b.dispoRessources->SetPersistance(panne.get());
    bool leve = false;
    try {
      // Meets each case at once. Place 0 becomes unavailable on weeks 4-6 and keeps its wish on
      // 1-3 and 7-20; place 2 goes from weeks 1-5 to 1-6; place 8 already has 3-8 and does not
      // change.
      b.AjouterR(prof, IndispoSD, 0, 20, SemainesSD(4, 6));
    } catch (const Exception&) {
      leve = true;
    }
    b.dispoRessources->SetPersistance(nullptr);
    if (!leve) break;
    ++pannes;
    // Stops the test at the first bad rollback, as the later attempts would start from other rows
    // and their results would mean nothing.
    ASSERT_EQ(b.LignesR(prof), avant) << "failure at change " << n;
  }
  // Makes sure the case stays a demanding one: the addition must take at least seven changes, each
  // of which has been made to fail.
  EXPECT_GT(pannes, 6);
  // The model gets the same additions in the same order, and is compared with the rows left by the
  // one attempt that went through.
  test::TGrilleDisponibilitesModele modele(40);
  modele.Ajouter(VoeuSD, 0, 30, SemainesSD(1, 20));
  modele.Ajouter(IndispoSD, 2, 4, SemainesSD(1, 5));
  modele.Ajouter(IndispoSD, 8, 9, SemainesSD(3, 8));
  modele.Ajouter(IndispoSD, 14, 16, SemainesSD(1, 5));
  modele.Ajouter(IndispoSD, 0, 20, SemainesSD(4, 6));
  EXPECT_EQ(test::DefautLignesDisponibilite(b.VerifieesR(prof), modele), QString());
}

// An addition over a thousand rows cuts each of them, and a removal gives
// them back.
TEST(ServiceDonnee, UnProprietaireDeMilleLignes) {
  BaseServiceDonnee b;
  const uint32_t prof = b.Prof("Dupont");
  constexpr int32_t nombre = 1000;
  test::TGrilleDisponibilitesModele modele(2 * nombre);
  for (int32_t i = 0; i < nombre; ++i) {
    // Written straight to the table, without the service, so the rows must already be normalised:
    // the places are the even ones, 0 to 1998, and no two rows touch.
    TypeDisponibiliteRessource d{.Genre = IndispoSD, .NumeroRessource = prof, .PlaceDebut = 2 * i,
                                 .PlaceFin = 2 * i, .DomaineDisponibilite = SemainesSD(1, 1)};
    b.dispoRessources->CreerArticle(d);
    modele.Ajouter(IndispoSD, 2 * i, 2 * i, SemainesSD(1, 1));
  }
  // Even places now have weeks 1-2 and odd places week 2 alone. Neighbours differ everywhere, so
  // nothing joins and there is one row for each of the 2000 places.
  b.AjouterR(prof, IndispoSD, 0, 2 * nombre - 1, SemainesSD(2, 2));
  modele.Ajouter(IndispoSD, 0, 2 * nombre - 1, SemainesSD(2, 2));
  EXPECT_EQ(b.dispoRessources->IdentsParRessource(prof).size(), std::size_t(2 * nombre));
  EXPECT_EQ(test::DefautLignesDisponibilite(b.VerifieesR(prof), modele), QString());
  // The odd rows had no other week and go away; the even ones return to week 1, which leaves 1000.
  b.EnleverR(prof, IndispoSD, 0, 2 * nombre - 1, SemainesSD(2, 2));
  modele.Enlever(IndispoSD, 0, 2 * nombre - 1, SemainesSD(2, 2));
  EXPECT_EQ(b.dispoRessources->IdentsParRessource(prof).size(), std::size_t(nombre));
  EXPECT_EQ(test::DefautLignesDisponibilite(b.VerifieesR(prof), modele), QString());
}

// The table-bound forms against the per-place, per-week model.
TEST(ServiceDonnee, SequencesAleatoiresSurLesTables) {
  // Fixed seeds, so that a failure can be run again; the message gives the seed and the step at
  // which it appeared.
  for (uint32_t graine : {11u, 12u}) {
    BaseServiceDonnee b;
    const uint32_t cours = b.CoursSimple(), autre = b.CoursSimple();
    b.AjouterC(autre, IndispoSD, 0, 39);
    std::mt19937 alea(graine);
    auto tirer = [&](int32_t ABas, int32_t AHaut) { return std::uniform_int_distribution<int32_t>(ABas, AHaut)(alea); };
    test::TGrilleDisponibilitesModele modele(40);
    for (int32_t i = 0; i < 150; ++i) {
      const int32_t debut = tirer(0, 39), fin = std::min(39, debut + tirer(0, 10));
      // Two draws in three give a short range, the third the full year. The start is at most 3 and
      // the end at least 3, so the range is never reversed, and such low weeks overlap often.
      TypeDomaine semaines = tirer(0, 2) ? SemainesSD(tirer(1, 3), tirer(3, 6)) : cDomaineComplet;
      const TypeGenreDisponibilite genre = tirer(0, 1) ? IndispoSD : VoeuSD;
      // Additions are twice as likely as removals, so the removals usually find rows to cut.
      if (tirer(0, 2)) {
        b.AjouterC(cours, genre, debut, fin, semaines);
        modele.Ajouter(genre, debut, fin, semaines);
      } else {
        b.EnleverC(cours, genre, debut, fin, semaines);
        modele.Enlever(genre, debut, fin, semaines);
      }
      const QString defaut = test::DefautLignesDisponibilite(b.VerifieesC(cours), modele);
      ASSERT_TRUE(defaut.isEmpty()) << "seed " << graine << " step " << i << ": " << defaut.toStdString();
    }
    EXPECT_EQ(b.LignesC(autre), QStringList{TexteSD("I", 0, 39)}) << "another owner's rows are left alone";
  }
}

TEST(ServiceDonnee, DupliquerEtSupprimerLesDisponibilites) {
  BaseServiceDonnee b;
  const uint32_t source = b.CoursSimple(), destination = b.CoursSimple();
  b.AjouterC(source, IndispoSD, 2, 3);
  b.AjouterC(source, VoeuSD, 5, 6);
  b.AjouterC(destination, VoeuSD, 20, 21);
  b.service->DupliquerDisponibilitesCours(source, destination, b.resultat);
  EXPECT_FALSE(b.resultat);
  EXPECT_EQ(b.LignesC(destination), (QStringList{TexteSD("I", 2, 3), TexteSD("V", 20, 21), TexteSD("V", 5, 6)}))
      << "the course form adds";
  // Two rows become four: the rows created by the copy are not copied in their turn. The copy does
  // not join them with their equals either.
  b.service->DupliquerDisponibilitesCours(source, source, b.resultat);
  EXPECT_EQ(b.LignesC(source).size(), 4) << "a course copied onto itself gets each row once more";

  const uint32_t p1 = b.Prof("Dupont"), p2 = b.Prof("Martin");
  b.AjouterR(p1, IndispoSD, 2, 3);
  b.AjouterR(p2, VoeuSD, 20, 21);
  b.service->DupliquerDisponibilitesRessource(p1, p2, b.resultat);
  EXPECT_EQ(b.LignesR(p2), QStringList{TexteSD("I", 2, 3)}) << "the resource form replaces";
  b.service->DupliquerDisponibilitesRessource(p1, p1, b.resultat);
  EXPECT_EQ(b.LignesR(p1), QStringList{TexteSD("I", 2, 3)}) << "a resource copied onto itself keeps its rows";
  b.service->DupliquerDisponibilitesRessource(p1, p2 + 40, b.resultat);
  EXPECT_TRUE(b.LignesR(p2 + 40).isEmpty()) << "creations refused for a missing resource are skipped";

  b.service->SupprimerDisponibilitesDeGenre(destination, VoeuSD, b.resultat);
  EXPECT_EQ(b.LignesC(destination), QStringList{TexteSD("I", 2, 3)});
  b.service->SupprimerDisponibilitesCours(destination, b.resultat);
  EXPECT_TRUE(b.LignesC(destination).isEmpty());
  b.service->SupprimerDisponibilitesRessource(p2, b.resultat);
  EXPECT_TRUE(b.LignesR(p2).isEmpty());
  EXPECT_EQ(b.LignesR(p1), QStringList{TexteSD("I", 2, 3)});
  EXPECT_FALSE(b.resultat);
}

TEST(ServiceDonnee, SupprimerRelationCoursAvecSesLiensDeReservation) {
  BaseServiceDonnee b;
  const uint32_t prof = b.Prof("Dupont"), salle = b.Salle("B12");
  const uint32_t cours = b.CoursPose(0, 2, SemainesSD(1, 10));
  const uint32_t lienSalle = b.Lier(cours, salle, SemainesSD(1, 10));
  const uint32_t lienProf = b.Lier(cours, prof, SemainesSD(1, 10));
  // One request is tied to both links of the course. Deleting one link must therefore pick the
  // booking links by link number, not by request or by course.
  const uint32_t demande = b.CreerDepuisDefauts(b->XiDemandeReservation(), [&](TypeDemandeReservation& d) {
    d.GenreDemandeur = TypeDemandeurDemandeReservation::ddrProfesseur;
    d.NumeroDemandeur = prof;
  });
  TXiRelationDemandeReservationRelationCours* reservations = b->XiRelationDemandeReservationRelationCours();
  for (uint32_t lien : {lienSalle, lienProf})
    test::TBaseKSTest::Creer(reservations, TypeRelationDemandeReservationRelationCours{
                                               .NumeroDemandeReservation = demande, .NumeroRelationCours = lien});

  // The link's deletion fails: its booking links come back.
  const Ptr<TPersistanceEnPanneSD> panne = Nouveau<TPersistanceEnPanneSD>(b->XiRelationCours());
  // The failure is placed on the table of links alone. The booking links are deleted first and
  // without trouble, then the deletion of the link raises, so the checks below hold only if the
  // rollback reaches the other table.
  panne->Panne = 1;
  b->XiRelationCours()->SetPersistance(panne.get());
  EXPECT_THROW(b.service->SupprimerRelationCours(lienSalle), Exception);
  b->XiRelationCours()->SetPersistance(nullptr);
  EXPECT_EQ(reservations->IdentsParRelationCours(lienSalle).size(), 1u);
  EXPECT_TRUE(b->XiRelationCours()->ArticleExiste(lienSalle));

  b.service->SupprimerRelationCours(lienSalle);
  EXPECT_FALSE(b->XiRelationCours()->ArticleExiste(lienSalle));
  EXPECT_TRUE(reservations->IdentsParRelationCours(lienSalle).empty());
  EXPECT_EQ(reservations->IdentsParRelationCours(lienProf).size(), 1u) << "another link's booking stays";
  // A missing link raises, unlike a missing owner of availabilities, for which the calls quietly
  // do nothing.
  EXPECT_THROW(b.service->SupprimerRelationCours(lienSalle), EExceptionArticleInexistant);
}

TEST(ServiceDonnee, CouleursDesPartitionsDUneClasse) {
  BaseServiceDonnee b;
  const uint32_t classe = b.Ressource(TypeGenreRessource::Classe, "6A");
  const uint32_t autreClasse = b.Ressource(TypeGenreRessource::Classe, "6B");
  TXiPartition* partitions = b->XiPartition();
  // Named in index order A, B (no part), C, D; the unnamed one.
  std::map<QString, uint32_t> p;
  // Created out of name order, so that colours given in order of creation would not pass for
  // colours given in index order.
  for (const char* nom : {"D", "B", "A", "", "C"}) p[nom] = b.Partition(classe, nom);
  const uint32_t ailleurs = b.Partition(autreClasse, "A");
  for (const char* nom : {"A", "C", "D", ""})
    b.MettreDansPartition(b.Ressource(TypeGenreRessource::TD, QStringLiteral("t") + nom), p[nom]);
  // A colour that the recomputation does not use, so that any write to these two rows would show.
  for (uint32_t n : {p["B"], ailleurs}) {
    TypePartition x = partitions->Lire(n);
    x.CouleurParties = 0x123456;
    partitions->ModifierArticle(n, x);
  }
  b.service->RecalculerCouleursPartitions(classe);
  // Blue is in the high byte: 0x808000 is teal, 0x800080 purple and 0xFFFF yellow. B, which holds
  // nothing, does not take a turn in the alternation: A is teal, C purple and D teal again; had B
  // counted, C would be teal.
  EXPECT_EQ(partitions->Lire(p["A"]).CouleurParties, 0x808000);
  EXPECT_EQ(partitions->Lire(p["B"]).CouleurParties, 0x123456) << "a named partition without parts keeps its colour";
  EXPECT_EQ(partitions->Lire(p["C"]).CouleurParties, 0x800080);
  EXPECT_EQ(partitions->Lire(p["D"]).CouleurParties, 0x808000);
  EXPECT_EQ(partitions->Lire(p[""]).CouleurParties, 0xFFFF);
  EXPECT_EQ(partitions->Lire(ailleurs).CouleurParties, 0x123456);
}

TEST(ServiceDonnee, LeCoursPereReprendSesFils) {
  BaseServiceDonnee b;
  const Ptr<TServiceCoursNoteur> coursService = Nouveau<TServiceCoursNoteur>();
  coursService->Initialiser<IServiceCours>();
  // The proxy is the link between the two services: it is found in the list by the identifier of
  // IServiceCours and passes the calls on to the implementation set here.
  const Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceCours::IID);
  proxy->SetImplementation(coursService->AsIInterface());
  b.liste.AjouterProxy(proxy.get());

  auto enfant = [&](const TypeDomaine& ADomaine, const TypeDomaine& APotentiel, int32_t ASemaines) {
    return b.Cours([&](TypeCours& c) {
      c.ParenteCours = TypeParenteCours::CoursFils;
      c.DomaineCours = ADomaine;
      c.DomainePotentiel = APotentiel;
      c.NombreSemaines = ASemaines;
    });
  };
  // Starts with weeks and a count that no child has, to show that the father's values are replaced
  // and not added to.
  const uint32_t pere = b.Cours([](TypeCours& c) {
    c.DomaineCours = SemainesSD(40, 41);
    c.NombreSemaines = 9;
  });
  b.Parente(pere, enfant(SemainesSD(1, 2), SemainesSD(1, 4), 2));
  b.Parente(pere, enfant(SemainesSD(2, 3), SemainesSD(10, 10), 3));
  TXiCours* cours = b->XiCours();
  // The weeks are the union of the children's, 1-2 and 2-3 giving 1-3. The number of weeks is
  // their sum, 2 + 3 = 5, and not the size of that union. With false, the course service is not
  // called.
  b.service->RecalculerCoursPere(pere, false);
  EXPECT_EQ(cours->Lire(pere).DomaineCours, SemainesSD(1, 3));
  EXPECT_EQ(cours->Lire(pere).DomainePotentiel, SemainesSD(1, 4) + SemainesSD(10, 10));
  EXPECT_EQ(cours->Lire(pere).NombreSemaines, 5);
  EXPECT_TRUE(coursService->Appels.isEmpty());

  // Notified once the row is written.
  const uint32_t seul = b.Cours([](TypeCours& c) {
    c.DomaineCours = SemainesSD(5, 6);
    c.DomainePotentiel = SemainesSD(5, 6);
    c.NombreSemaines = 2;
  });
  // No count of weeks can be -1, so the 0 expected below proves both that the callback ran and
  // that the row had been written by then.
  int32_t semainesVues = -1;
  coursService->PendantAppel = [&] { semainesVues = cours->Lire(seul).NombreSemaines; };
  b.service->RecalculerCoursPere(seul, true);
  EXPECT_EQ(coursService->Appels, QStringList{QStringLiteral("MAJRelationsCoursPourPere %1").arg(seul)});
  EXPECT_EQ(semainesVues, 0);
  EXPECT_TRUE(cours->Lire(seul).DomaineCours.EstVide()) << "a father without children";
  EXPECT_TRUE(cours->Lire(seul).DomainePotentiel.EstVide());
  EXPECT_THROW(b.service->RecalculerCoursPere(seul + 40, false), EExceptionArticleInexistant);
}

}  // namespace service_donnee_test
}  // namespace ks
