// Families and sub-families: the kinds a family admits (the grading pair,
// the fixed "CFA" family), the assignments by kind (refused elements, the
// copies to a calendar's periods, the course journal), the green and grey
// ticks, the deletions and the rights of every change. A refused call
// leaves the base as it was.
#include "services/people/ServiceFamille.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <functional>

#include "core/system/Fichiers.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/serveur/JournalisationOperationCours.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModeleCours.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationModeleCoursFamille.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/testing/BaseKSTest.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_famille_test {

using GF = TypeGenreFamilles;
using O = TypeOptionOperationTableau;
using test::TBaseKSTest;
using test::TStandServicesKS;

// The course journal of the base: each line "<operation> <kind> <article>".
class TJournalCoursEssai : public TJournalisationOperationCours {
  KS_CLASSE(TJournalCoursEssai, TJournalisationOperationCours)
 public:
  QStringList Lignes;
  std::unique_ptr<TListeFichiers> GetListeStreamJounaux() override { return nullptr; }
  void JournaliserOperationGenre(TypeOperationUtilisateur AOperation, TypeGenreJournal AGenre,
                                 uint32_t ANumeroArticle) override {
    Lignes << QStringLiteral("%1 %2 %3").arg(int(AOperation)).arg(int(AGenre)).arg(ANumeroArticle);
  }
  void JournaliserOperationGenre(const QString& AOperation, TypeGenreJournal AGenre, uint32_t ANumeroArticle) override {
    Lignes << QStringLiteral("%1 %2 %3").arg(AOperation).arg(int(AGenre)).arg(ANumeroArticle);
  }
  void EffacerLesJournauxInutiles() override {}
  void JournaliserModificationMode(bool, bool) override {}
  void MettreAJourTimerJournal() override {}
  void FermerJournal() override {}
};

// A base with its services; the families' tables journalled; the server's
// own work unless a test connects someone.
struct TStandFamilles {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceFamille> Familles = Stand.Local<IServiceFamille>();
  Ptr<IServiceSousFamille> SousFamilles = Stand.Local<IServiceSousFamille>();
  TJournalCoursEssai* JournalCours = new TJournalCoursEssai;
  uint32_t MatiereCours = 0;

  TStandFamilles() {
    B.AjouterCompagnon(TJournalisationOperationCours::Class(), JournalCours, true);
    Stand.Journaliser(B.XiFamille(), QStringLiteral("f"));
    Stand.Journaliser(B.XiSousFamille(), QStringLiteral("s"));
    Stand.Journaliser(B.XiRelationFamille(), QStringLiteral("r"));
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  uint32_t Famille(TypeGenresFamilles AGenres, const QString& ANom) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { Familles->Creer(AGenres, ANom, cree); }), "");
    return cree;
  }
  uint32_t SousFamille(uint32_t AFamille, const QString& ANom) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { SousFamilles->Creer(ANom, AFamille, cree); }), "");
    return cree;
  }
  uint32_t Ajouter(uint32_t ASousFamille, GF AGenre, uint32_t AElement) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { Familles->AjouterSousFamilleAElement(ASousFamille, AGenre, AElement, cree); }), "");
    return cree;
  }
  uint32_t Matiere(const QString& ALibelle) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [&](TypeMatiere& m) { m.Libelle = ALibelle; });
  }
  uint32_t Cours(TypeParenteCours AParente = TypeParenteCours::CoursSimple) {
    if (!MatiereCours) MatiereCours = Matiere("Cours");
    return TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.ParenteCours = AParente;
      c.NumeroMatiere = MatiereCours;
    });
  }
  uint32_t Calendrier(const QString& ALibelle) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiCalendrierNotation(),
                                           [&](TypeCalendrierNotation& c) { c.Libelle = ALibelle; });
  }
  uint32_t Periode(const QString& ALibelle, uint32_t ACalendrier, double ADebut) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiPeriodeNotation(), [&](TypePeriodeNotation& p) {
      p.Libelle = ALibelle;
      p.NumeroCalendrierNotation = ACalendrier;
      p.DateDebut = ADebut;
      p.DateFin = ADebut + 10;
    });
  }
  TypeGenresFamilles Genres(uint32_t AFamille) { return B.XiFamille()->Lire(AFamille).Genres; }
  // "element:sub-family" of each assignment of kind AGenre, sorted.
  QStringList Relations(GF AGenre) {
    QStringList r;
    for (const uint32_t n : B.XiRelationFamille()->Numeros()) {
      const TypeRelationFamille l = B.XiRelationFamille()->Lire(n);
      if (l.GenreFamille == AGenre) r << QStringLiteral("%1:%2").arg(l.NumeroElement).arg(l.NumeroSousFamille);
    }
    r.sort();
    return r;
  }
};

// The kinds: the grading pair goes together at creation and in every
// change; a change that would leave no kind, or remove a kind still used,
// is refused and changes nothing; a bit beyond the kinds is refused.
TEST(ServiceFamille, GenresAdmis) {
  TStandFamilles s;
  const uint32_t notation = s.Famille({GF::GF_CalendriersNotation}, "Notation");
  EXPECT_EQ(s.Genres(notation), (TypeGenresFamilles{GF::GF_PeriodesNotation, GF::GF_CalendriersNotation}));
  EXPECT_EQ(s.Appel([&] { s.Familles->EnleverGenre(notation, GF::GF_PeriodesNotation); }), "");
  EXPECT_TRUE(s.Genres(notation).EstVide());

  const uint32_t cours = s.Famille({GF::GF_Cours}, "Cours");
  const QStringList avant = s.Stand.Journal;
  TypeGenresFamilles horsGenres;
  horsGenres.Octets()[1] = 0x40;  // bit 14: no kind
  struct Cas {
    const char* Titre;
    TypeGenresFamilles Ajoutes, Soustraits;
    QString Leve;
  };
  const Cas refus[] = {
      {"plus aucun genre", {}, {GF::GF_Cours}, "TResultatBaseModificationElementImpossible"},
      {"bit hors genres", horsGenres, {}, "ERangeError: Valeur hors limites"},
      {"bit hors genres soustrait", {}, horsGenres, "ERangeError: Valeur hors limites"},
  };
  for (const Cas& c : refus) {
    EXPECT_EQ(s.Appel([&] { s.Familles->ModifierGenres(cours, c.Ajoutes, c.Soustraits, O::OOT_AnnulerSiErreur); }),
              c.Leve)
        << c.Titre;
    EXPECT_EQ(s.Stand.Journal, avant) << c.Titre;
  }
  EXPECT_EQ(s.Appel([&] {
    s.Familles->ModifierGenres(cours, {GF::GF_Salles}, {GF::GF_Cours}, O::OOT_AnnulerSiErreur);
  }),
            "");
  EXPECT_EQ(s.Genres(cours), (TypeGenresFamilles{GF::GF_Salles}));
  EXPECT_EQ(s.Appel([&] { s.Familles->AjouterGenre(cours, TypeGenreFamilles(14)); }),
            "ERangeError: Valeur hors limites");

  // A kind still used by an assignment stays; the family keeps its kinds.
  const uint32_t matieres = s.Famille({GF::GF_Matieres, GF::GF_Salles}, "Matières");
  s.Ajouter(s.SousFamille(matieres, "Sciences"), GF::GF_Matieres, s.Matiere("Physique"));
  const QStringList avecLien = s.Stand.Journal;
  EXPECT_EQ(s.Appel([&] {
    s.Familles->ModifierGenres(matieres, {}, {GF::GF_Matieres}, O::OOT_AnnulerSiErreur);
  }),
            "TResultatBaseModificationTableauPartielle");
  EXPECT_EQ(s.Stand.Journal, avecLien);
}

// While the apprentice-training-centre mode is on, "CFA" keeps its name, its
// row and "Matière" (by either road), and its fixed sub-families their
// names; the mode off, the same calls pass.
TEST(ServiceFamille, FamilleCFAFixeTantQueLeModeEstActif) {
  TStandFamilles s;
  const uint32_t cfa = s.Famille({GF::GF_Matieres, GF::GF_Cours}, "CFA");
  const uint32_t t1 = s.SousFamille(cfa, "T1");
  s.Stand.Base.Configuration()->FCFAActive = true;
  const QStringList avant = s.Stand.Journal;
  struct Cas {
    const char* Titre;
    std::function<void()> Appel;
    QString Leve;
  };
  const Cas cas[] = {
      {"renommer", [&] { s.Familles->ModifierNom(cfa, "Autre"); }, "TResultatBaseArticleParDefaut"},
      {"supprimer", [&] { s.Familles->Supprimer(cfa); }, "TResultatBaseArticleParDefaut"},
      {"enlever Matière", [&] { s.Familles->EnleverGenre(cfa, GF::GF_Matieres); },
       "TResultatBaseModifArticleParDefautFamilles"},
      {"enlever Matière en bloc",
       [&] { s.Familles->ModifierGenres(cfa, {}, {GF::GF_Matieres}, O::OOT_AnnulerSiErreur); },
       "TResultatBaseModificationTableauPartielle"},
      {"renommer T1", [&] { s.SousFamilles->ModifierNom(t1, "T9"); }, "TResultatBaseArticleParDefaut"},
      {"supprimer T1", [&] { s.SousFamilles->Supprimer(t1); }, "TResultatBaseArticleParDefaut"},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(s.Appel(c.Appel), c.Leve) << c.Titre;
    EXPECT_EQ(s.Stand.Journal, avant) << c.Titre;
  }
  EXPECT_EQ(test::MessageLeve([&] { s.Familles->EnleverGenre(cfa, GF::GF_Matieres); }),
            "Pour la famille CFA, \"Matière\" est obligatoire");
  EXPECT_EQ(s.Appel([&] { s.Familles->EnleverGenre(cfa, GF::GF_Cours); }), "");

  s.Stand.Base.Configuration()->FCFAActive = false;
  EXPECT_EQ(s.Appel([&] { s.Familles->EnleverGenre(cfa, GF::GF_Matieres); }), "");
  EXPECT_EQ(s.Appel([&] { s.SousFamilles->ModifierNom(t1, "T9"); }), "");
}

// Assignments: a calendar's goes to each of its periods too; a parent
// course, a period of a calendar, an element of no row, a resource of
// another kind and a kind the family does not admit are refused and write
// nothing; each course assignment and removal is journalled.
TEST(ServiceFamille, AffectationsParGenre) {
  TStandFamilles s;
  const uint32_t f = s.Famille({GF::GF_CalendriersNotation, GF::GF_Cours, GF::GF_Salles}, "F");
  const uint32_t a = s.SousFamille(f, "A");
  const uint32_t calendrier = s.Calendrier("Trimestres");
  const uint32_t p2 = s.Periode("T2", calendrier, 200), p1 = s.Periode("T1", calendrier, 100),
                 p3 = s.Periode("T3", calendrier, 300);
  const uint32_t lien = s.Ajouter(a, GF::GF_CalendriersNotation, calendrier);
  EXPECT_EQ(s.B.XiRelationFamille()->Lire(lien).NumeroElement, calendrier);
  QStringList periodes{QStringLiteral("%1:%2").arg(p1).arg(a), QStringLiteral("%1:%2").arg(p2).arg(a),
                       QStringLiteral("%1:%2").arg(p3).arg(a)};
  periodes.sort();
  EXPECT_EQ(s.Relations(GF::GF_PeriodesNotation), periodes);

  const uint32_t simple = s.Cours(), pere = s.Cours(TypeParenteCours::CoursPere);
  TypeRessource r;
  s.B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
  r.Nom = "Prof";
  const uint32_t prof = s.B.XiRessource()->CreerArticle(r);
  const QStringList avant = s.Stand.Journal;
  struct Cas {
    const char* Titre;
    GF Genre;
    uint32_t Element;
    QString Leve;
  };
  const Cas refus[] = {
      {"cours père", GF::GF_Cours, pere, "TResultatBaseModificationElementImpossible"},
      {"période d'un calendrier", GF::GF_PeriodesNotation, p1, "TResultatBaseModificationElementImpossible"},
      {"élément sans ligne", GF::GF_Cours, 999, "EExceptionArticleInexistant: Article inexistant"},
      {"ressource d'un autre genre", GF::GF_Salles, prof, "TResultatBaseContexteIncorrect"},
      {"genre non admis", GF::GF_Matieres, s.Matiere("M"), "TResultatBaseContexteIncorrect"},
      {"genre hors limites", TypeGenreFamilles(20), simple, "ERangeError: Valeur hors limites"},
  };
  for (const Cas& c : refus) {
    uint32_t cree = 0;
    EXPECT_EQ(s.Appel([&] { s.Familles->AjouterSousFamilleAElement(a, c.Genre, c.Element, cree); }), c.Leve)
        << c.Titre;
    EXPECT_EQ(s.Stand.Journal, avant) << c.Titre;
  }

  s.JournalCours->Lignes.clear();
  s.Ajouter(a, GF::GF_Cours, simple);
  EXPECT_EQ(s.Appel([&] { s.Familles->EnleverSousFamilleAElement(a, GF::GF_Cours, simple); }), "");
  const QString ligne = QStringLiteral("%1 1 %2").arg(int(TypeOperationUtilisateur::TO_CoursFamille)).arg(simple);
  EXPECT_EQ(s.JournalCours->Lignes, (QStringList{ligne, ligne}));
  EXPECT_EQ(s.Appel([&] { s.Familles->EnleverSousFamilleAElement(a, GF::GF_Cours, simple); }),
            "EExceptionArticleInexistant: Article inexistant");

  // Removing the calendar's own assignment leaves its periods' copies.
  EXPECT_EQ(s.Appel([&] { s.Familles->EnleverSousFamilleAElement(a, GF::GF_CalendriersNotation, calendrier); }), "");
  EXPECT_EQ(s.Relations(GF::GF_PeriodesNotation).size(), 3);
}

// Green A and grey B over an element holding A, B and C: A (made again) and
// B stay, C goes; the same ticks again give the same rows; family 0 works on
// every family that admits the kind.
TEST(ServiceFamille, CochesVertesEtGrises) {
  TStandFamilles s;
  const uint32_t f = s.Famille({GF::GF_Matieres}, "F"), g = s.Famille({GF::GF_Matieres}, "G");
  const uint32_t a = s.SousFamille(f, "A"), b = s.SousFamille(f, "B"), c = s.SousFamille(f, "C"),
                 d = s.SousFamille(g, "D");
  const uint32_t m = s.Matiere("Physique");
  for (const uint32_t sf : {a, b, c, d}) s.Ajouter(sf, GF::GF_Matieres, m);
  const uint32_t element[] = {m}, vertes[] = {a}, grises[] = {b};
  const QString attendu = QStringLiteral("%1:%2").arg(m);
  for (int fois = 0; fois < 2; ++fois) {
    Ptr<IResultat> r;
    EXPECT_EQ(s.Appel([&] {
      r = s.Familles->AffecterSousFamillesElements(GF::GF_Matieres, f, element, vertes, grises, O::OOT_AnnulerSiErreur);
    }),
              "");
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(s.Relations(GF::GF_Matieres), (QStringList{attendu.arg(a), attendu.arg(b), attendu.arg(d)})) << fois;
  }
  // Family 0: D of the other family goes too, A is set again.
  EXPECT_EQ(s.Appel([&] {
    s.Familles->AffecterSousFamillesElements(GF::GF_Matieres, 0, element, vertes, {}, O::OOT_AnnulerSiErreur);
  }),
            "");
  EXPECT_EQ(s.Relations(GF::GF_Matieres), (QStringList{attendu.arg(a)}));

  // Several elements, one given twice, beside one not given: each given one
  // ends in green A alone (the second turn takes back the link the first
  // made), the other keeps its own.
  const uint32_t n = s.Matiere("Chimie"), o = s.Matiere("Biologie");
  s.Ajouter(c, GF::GF_Matieres, n);
  s.Ajouter(b, GF::GF_Matieres, o);
  const uint32_t elements[] = {n, m, n};
  for (const O option : {O::OOT_AnnulerSiErreur, O::OOT_ContinuerSiErreur}) {
    Ptr<IResultat> r;
    EXPECT_EQ(s.Appel([&] {
      r = s.Familles->AffecterSousFamillesElements(GF::GF_Matieres, f, elements, vertes, {}, option);
    }),
              "");
    EXPECT_EQ(r, nullptr);
    QStringList liens{attendu.arg(a), QStringLiteral("%1:%2").arg(n).arg(a), QStringLiteral("%1:%2").arg(o).arg(b)};
    liens.sort();
    EXPECT_EQ(s.Relations(GF::GF_Matieres), liens);
  }
}

// Many elements at once end in the very rows (numbers and idents too) and
// course-journal lines that the elements taken in turn give (their links
// deleted, then the green ones made), whether the service deletes all first
// or goes in turn: each case is played by the service on one base and, on a
// twin, in turn straight on the table. The links were made in an order of
// their own, with a hole among their rows.
TEST(ServiceFamille, AffectationsEnNombreCommeEnTour) {
  struct Base {
    TStandFamilles S;
    uint32_t F = 0, A = 0, B = 0, C = 0;
    std::vector<uint32_t> Cours;
    Base() {
      F = S.Famille({GF::GF_Cours}, "F");
      A = S.SousFamille(F, "A");
      B = S.SousFamille(F, "B");
      C = S.SousFamille(F, "C");
      for (int i = 0; i < 6; ++i) Cours.push_back(S.Cours());
      const uint32_t trou = S.Ajouter(A, GF::GF_Cours, Cours[5]);
      for (const auto& [sf, c] : {std::pair{A, 0}, {A, 1}, {B, 2}, {A, 3}, {B, 1}, {C, 4}, {A, 4}})
        S.Ajouter(sf, GF::GF_Cours, Cours[std::size_t(c)]);
      EXPECT_EQ(S.Appel([&] { S.B.XiRelationFamille()->SupprimerArticle(trou); }), "");
      S.JournalCours->Lignes.clear();
      S.Stand.Journal.clear();
    }
    // "number:ident:element:sub-family" of every link, in number order.
    QStringList Lignes() {
      QStringList l;
      TXiRelationFamille& r = *S.B.XiRelationFamille();
      for (const uint32_t n : r.Numeros()) {
        const TypeRelationFamille& x = r.Lire(n);
        l << QStringLiteral("%1:%2:%3:%4").arg(n).arg(x.Ident).arg(x.NumeroElement).arg(x.NumeroSousFamille);
      }
      return l;
    }
  };
  struct Cas {
    const char* Titre;
    std::vector<int> Cours;
    std::vector<uint32_t Base::*> Vertes, Grises;
    bool CoursPere;        // the second course made again as a parent course (no links)
    bool DeletionsDabord;  // the service's road: all the deletions first
  };
  const Cas cas[] = {
      {"dans l'ordre des liens, un trou", {0, 1, 2, 3}, {&Base::A}, {}, false, true},
      {"à rebours", {4, 3, 2, 1, 0}, {&Base::A}, {}, false, false},
      {"deux vertes, une grise", {1, 4}, {&Base::B, &Base::A}, {&Base::C}, false, true},
      {"un cours sans lien d'abord", {5, 0, 2, 4}, {&Base::B, &Base::A}, {&Base::C}, false, false},
      {"sans verte", {1, 4}, {}, {&Base::B}, false, true},
      {"un cours père", {0, 1, 2}, {&Base::A}, {}, true, false},
  };
  for (const Cas& c : cas) {
    Base service, tour;
    if (c.CoursPere)
      for (Base* b : {&service, &tour}) b->Cours[1] = b->S.Cours(TypeParenteCours::CoursPere);
    std::vector<uint32_t> elements, vertes, grises;
    for (const int i : c.Cours) elements.push_back(service.Cours[std::size_t(i)]);
    for (const auto sf : c.Vertes) vertes.push_back(service.*sf);
    for (const auto sf : c.Grises) grises.push_back(service.*sf);
    Ptr<IResultat> resultat;
    EXPECT_EQ(service.S.Appel([&] {
      resultat = service.S.Familles->AffecterSousFamillesElements(GF::GF_Cours, service.F, elements, vertes, grises,
                                                                  O::OOT_ContinuerSiErreur);
    }),
              "")
        << c.Titre;

    // In turn, straight on the twin's table.
    TXiRelationFamille& r = *tour.S.B.XiRelationFamille();
    QStringList journal;
    const QString ligne = QStringLiteral("%1 1 %2").arg(int(TypeOperationUtilisateur::TO_CoursFamille));
    EXPECT_EQ(tour.S.Appel([&] {
      for (const uint32_t e : elements) {
        for (const uint32_t n : r.IdentsParFamilleElementEtGenre(tour.F, e, GF::GF_Cours))
          if (std::find(grises.begin(), grises.end(), r.Lire(n).NumeroSousFamille) == grises.end()) {
            r.SupprimerArticle(n);
            journal << ligne.arg(e);
          }
        if (tour.S.B.XiCours()->EstCoursPere(e)) continue;
        for (const uint32_t sf : vertes) {
          TypeRelationFamille x;
          r.InitialiserNouvelArticle(x);
          x.NumeroElement = e;
          x.GenreFamille = GF::GF_Cours;
          x.NumeroFamille = tour.F;
          x.NumeroSousFamille = sf;
          r.CreerArticle(x);
          journal << ligne.arg(e);
        }
      }
    }),
              "")
        << c.Titre;
    EXPECT_EQ(service.Lignes(), tour.Lignes()) << c.Titre;
    EXPECT_EQ(service.S.JournalCours->Lignes, journal) << c.Titre;
    EXPECT_EQ(resultat != nullptr, c.CoursPere) << c.Titre;
    // Which road the service took: the table's changes, deletions first or in turn.
    const qsizetype premiereCreation = service.S.Stand.Journal.indexOf(QRegularExpression(R"(r\+\d+)"));
    const qsizetype derniereSuppression = service.S.Stand.Journal.lastIndexOf(QRegularExpression(R"(r-\d+)"));
    EXPECT_EQ(premiereCreation < 0 || derniereSuppression < premiereCreation, c.DeletionsDabord) << c.Titre;
  }
}

// A family's deletion removes its assignments, drops its sub-families from
// the course models, deletes them, then the family; a step refused rolls
// back all of it.
TEST(ServiceFamille, SuppressionDUneFamille) {
  TStandFamilles s;
  const uint32_t f = s.Famille({GF::GF_Matieres}, "F");
  const uint32_t a = s.SousFamille(f, "A");
  s.Ajouter(a, GF::GF_Matieres, s.Matiere("Physique"));
  const uint32_t modele = TBaseKSTest::CreerDepuisDefauts(s.B.XiModeleCours(), [](TypeModeleCours& m) {
    m.Nom = "Modèle";
  });
  TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationModeleCoursFamille(), [&](TypeRelationModeleCoursFamille& r) {
    r.NumeroModeleCours = modele;
    r.NumeroSousFamille = a;
  });
  // A user without the course models' right: the whole deletion is refused.
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits{});
  const QStringList avant = s.Stand.Journal;
  EXPECT_EQ(s.Appel([&] { s.Familles->Supprimer(f); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(s.Stand.Journal, avant);
  EXPECT_TRUE(s.B.XiFamille()->ArticleExiste(f));

  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
  EXPECT_EQ(s.Appel([&] { s.Familles->Supprimer(f); }), "");
  EXPECT_FALSE(s.B.XiFamille()->ArticleExiste(f));
  EXPECT_FALSE(s.B.XiSousFamille()->ArticleExiste(a));
  EXPECT_TRUE(s.Relations(GF::GF_Matieres).isEmpty());
  EXPECT_TRUE(s.B.XiRelationModeleCoursFamille()->IdentsParSousFamille(a).empty());
}

// Rights: a consultation profile changes no family; an assignment needs a
// right of the element's kind; each refusal writes nothing.
TEST(ServiceFamille, DroitsDeChaqueChangement) {
  TStandFamilles s;
  const uint32_t f = s.Famille({GF::GF_Matieres, GF::GF_Salles}, "F");
  const uint32_t a = s.SousFamille(f, "A");
  const uint32_t m = s.Matiere("Physique");
  const QStringList avant = s.Stand.Journal;
  struct Cas {
    const char* Titre;
    uint8_t Profil;
    TypeEnsembleDroits Droits;
    std::function<void()> Appel;
  };
  uint32_t cree = 0;
  const Cas cas[] = {
      {"créer en consultation", GA_Consult, {}, [&] { s.Familles->Creer({GF::GF_Matieres}, "G", cree); }},
      {"renommer en consultation", GA_Consult, {}, [&] { s.Familles->ModifierNom(f, "G"); }},
      {"sous-famille en consultation", GA_Consult, {}, [&] { s.SousFamilles->Creer("B", f, cree); }},
      {"affecter sans droit des matières", GA_Modif, TypeEnsembleDroits::De({Droit::ModifierSalle}),
       [&] { s.Familles->AjouterSousFamilleAElement(a, GF::GF_Matieres, m, cree); }},
  };
  for (const Cas& c : cas) {
    s.Stand.Base.Gestion->ConnecterAvecProfil(7, c.Profil, c.Droits);
    EXPECT_EQ(s.Appel(c.Appel), "TResultatBaseDroitsInsuffisants") << c.Titre;
    EXPECT_EQ(s.Stand.Journal, avant) << c.Titre;
  }
  // Deleting a subject carries its assignments: the deletion right is enough.
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierMatiere}));
  s.Ajouter(a, GF::GF_Matieres, m);
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::SupprimerMatiere}));
  EXPECT_EQ(s.Appel([&] { s.Familles->EnleverSousFamillesAElementDuGenre(GF::GF_Matieres, m, O::OOT_AnnulerSiErreur); }),
            "");
  EXPECT_TRUE(s.Relations(GF::GF_Matieres).isEmpty());
}

// Through a client's proxy: the element number travels bound to the table
// its kind names (a subject whose number no family has).
TEST(ServiceFamille, NumerosLiesParGenre) {
  TStandFamilles s;
  const uint32_t f = s.Famille({GF::GF_Matieres}, "F");
  const uint32_t a = s.SousFamille(f, "A");
  for (int i = 0; i < 4; ++i) s.Matiere(QStringLiteral("M%1").arg(i));
  const uint32_t m = s.Matiere("Physique");
  Ptr<IServiceFamille> distant = s.Stand.Distant<IServiceFamille>();
  uint32_t cree = 0;
  EXPECT_EQ(test::ClasseLevee([&] { distant->AjouterSousFamilleAElement(a, GF::GF_Matieres, m, cree); }), "");
  EXPECT_NE(cree, 0u);
}

}  // namespace service_famille_test
}  // namespace ks
