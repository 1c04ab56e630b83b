// The verification of the timetable data: the modes (stop, extraction,
// repair) and what each writes, the course checks and the relation checks as
// tables of one anomaly each (reported without repair, repaired with it, and
// found no more by a second run), and the service's refusals.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/interfaces/ServiceKS_Tests.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/interfaces/TypesServices.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/DomainesTest.h"
#include "placement/moteur/EtatMoteur.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceTests.h"
#include "services/timetable/VerificationCours.h"

namespace ks {
namespace verification_cours_test {
using test::Semaines;
using test::TStandServicesKS;
using C = TypeCauseReparation;
using E = TypeEtatCours;
using F = TypeGenreFractionnement;
using G = TypeGenreVerification;
using P = TypeParenteCours;

// A planning base with its services, a subject, a teacher, a second teacher,
// a room and a group of three rooms, a user connected with the course rights.
// The verification service open to the stand's clients while the stand lives.
struct TServiceTestsOuvert {
  TServiceTestsOuvert() { ForcerServiceTestsOuvertAuxClients(true); }
  ~TServiceTestsOuvert() { ForcerServiceTestsOuvertAuxClients(std::nullopt); }
  TServiceTestsOuvert(const TServiceTestsOuvert&) = delete;
  TServiceTestsOuvert& operator=(const TServiceTestsOuvert&) = delete;
};

struct TStandVerification {
  TServiceTestsOuvert Ouvert;
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0, Prof = 0, Prof2 = 0, Salle = 0, Groupe = 0;
  int32_t NonPlace = 0, PPJ = 0, PPH = 0;

  explicit TStandVerification(uint8_t AGenre = GA_Modif) {
    EtatMoteurPlacement().Reinitialiser();
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, AGenre,
        TypeEnsembleDroits::De({Droit::ModifierCours, Droit::CreerCours, Droit::SupprimerCours,
                                Droit::CreationSuppressionCours}));
    Stand.CopieUtilisateur(7, Stand.CopieGroupe(1007));
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    Prof = Ressource(TypeGenreRessource::Professeur, QStringLiteral("Prof"), 0);
    Prof2 = Ressource(TypeGenreRessource::Professeur, QStringLiteral("Prof2"), 0);
    Salle = Ressource(TypeGenreRessource::Salle, QStringLiteral("Salle"), 1);
    Groupe = Ressource(TypeGenreRessource::Salle, QStringLiteral("Trois salles"), 3);
    NonPlace = B.ParametresTemps()->GetNonPlace();
    PPJ = B.ParametresTemps()->GetPlacesParJour();
    PPH = B.ParametresTemps()->GetPlacesParHeure();
    Stand.Journaliser(B.XiCours(), QStringLiteral("C"));
    Stand.Journaliser(B.XiRelationCours(), QStringLiteral("R"));
    Stand.Journaliser(B.XiRelationParenteCours(), QStringLiteral("P"));
  }
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom, int32_t ASalles) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    r.NombreSalles = ASalles;
    return B.XiRessource()->CreerArticle(r);
  }
  // A sound course placed at place 3 on AWeeks with the teacher on them; AModifier spoils it.
  uint32_t Cours(P AParente = P::CoursSimple, const TypeDomaine& ASemaines = Semaines({1, -5}),
                 const std::function<void(TypeCours&)>& AModifier = {}, bool AAvecProf = true) {
    const uint32_t n = test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.ParenteCours = AParente;
      c.NumeroMatiere = Maths;
      c.Duree = 2;
      c.Fractionnement = F::SansSuperposition;
      c.Etat = E::Pose;
      c.Place = 3;
      c.DomaineCours = ASemaines;
      c.DomainePotentiel = ASemaines;
      c.NombreSemaines = ASemaines.NombreSemaines();
      if (AModifier) AModifier(c);
    });
    if (AAvecProf) Relation(n, Prof, ASemaines);
    return n;
  }
  void Parente(uint32_t APere, uint32_t AFils) {
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationParenteCours(), [&](TypeRelationParenteCours& p) {
      p.NumeroCoursPere = APere;
      p.NumeroCoursFils = AFils;
    });
  }
  uint32_t Relation(uint32_t ACours, uint32_t ARessource, const TypeDomaine& ASemaines) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
      l.NumeroCours = ACours;
      l.NumeroRessource = ARessource;
      l.NumeroOrdre = int32_t(B.XiRelationCours()->IdentsParCoursEtRessource(ACours, ARessource).size()) + 1;
      l.DomaineRelation = ASemaines;
    });
  }
  TypeCours Lire(uint32_t ACours) { return B.XiCours()->Lire(ACours); }
  // The causes of a course in a report, by name.
  static QStringList Causes(const TypeRapportVerificationCours& ARapport, uint32_t ACours) {
    QStringList l;
    const auto it = ARapport.CausesParCours.find(ACours);
    if (it == ARapport.CausesParCours.end()) return l;
    const QStringList& noms = TypeInfo<C>()->NomsEnum;
    for (int i = 0; i < noms.size(); ++i)
      if (it->second.Contient(C(i))) l << noms[i];
    return l;
  }
  // A whole-base run in mode AGenre as the body of a remote call.
  TVerificationCoursKS Executer(G AGenre, std::set<uint32_t>* AExtraits = nullptr,
                                IParametresDemiPensionVerification* ADemiPension = nullptr) {
    TVerificationCoursKS v(B, ADemiPension);
    EtatDeGenreVerification(AGenre, v.Etat);
    v.Etat.CoursExtraits = AExtraits;
    Stand.AppelDistant([&] { v.ExecuterVerificationBase(); });
    return v;
  }
};

// Refuses every change of its table's rows (a check of the table that raises).
class THookRefusEssai : public THookXi {
  KS_CLASSE(THookRefusEssai, THookXi)
 public:
  explicit THookRefusEssai(TCustomXi* ATable) : THookXi(ATable) {}
  bool AvantModification(uint32_t, const void*, const void*) override { throw Exception(QStringLiteral("refus")); }
  TObject* DebutTransaction() override { return nullptr; }
  void RollbackTransaction(TObject*) override {}
  void CommitTransaction(TObject*) override {}
};

// A fake of the half-board settings: the place differs from the start, both spacings out of bounds.
struct TDemiPensionEssai : IParametresDemiPensionVerification {
  int32_t Place = 5, Debut = 4, Classe = 99, Professeur = -1;
  bool RegleDemiPensionActive() override { return true; }
  int32_t GetPlaceDemiJournee() override { return Place; }
  int32_t GetDebut() override { return Debut; }
  int32_t GetEspacementMinimumClasse() override { return Classe; }
  int32_t GetEspacementMinimumProfesseur() override { return Professeur; }
  void ModifierPlaceDemiJournee(int32_t A) override { Place = A; }
  void ModifierEspacementMinimumClasse(int32_t A) override { Classe = A; }
  void ModifierEspacementMinimumProfesseur(int32_t A) override { Professeur = A; }
};

// The modes over a base of a sound course, a course of duration 0 and a
// child whose place ends past the day: what is reported, extracted, written.
TEST(VerificationCours, LesModes) {
  struct TCas {
    G Genre;
    int NombreCoursSignales;  // courses with causes in the report
    bool Extraction;
    bool Ecrit;
  };
  for (const TCas& cas : {TCas{G::AvecArret, 1, false, false}, TCas{G::AvecExtraction, 3, true, false},
                          TCas{G::AvecReparation, 3, false, true}}) {
    SCOPED_TRACE(int(cas.Genre));
    TStandVerification s;
    const uint32_t sain = s.Cours();
    const uint32_t nul = s.Cours(P::CoursSimple, Semaines({1, -5}), [](TypeCours& c) { c.Duree = 0; });
    const uint32_t pere = s.Cours(P::CoursPere, Semaines({1, -5}), {}, false);
    s.Relation(pere, s.Prof, Semaines({1, -5}));
    const uint32_t fils1 = s.Cours(P::CoursFils, Semaines({1, -2}), [&](TypeCours& c) { c.Place = s.PPJ - 1; });
    const uint32_t fils2 = s.Cours(P::CoursFils, Semaines({3, -5}), [&](TypeCours& c) { c.Place = 5; });
    s.Parente(pere, fils1);
    s.Parente(pere, fils2);
    const TypeCours avant = s.Lire(nul);
    s.Stand.Journal.clear();
    TDemiPensionEssai demiPension;
    std::set<uint32_t> extraits;
    const TVerificationCoursKS v = s.Executer(cas.Genre, cas.Extraction ? &extraits : nullptr, &demiPension);
    EXPECT_FALSE(v.Etat.CausesTrouvees.EstVide());
    EXPECT_TRUE(TStandVerification::Causes(v.Rapport, sain).isEmpty());
    EXPECT_EQ(TStandVerification::Causes(v.Rapport, nul), QStringList{"DureeInvalide"});
    EXPECT_EQ(int(v.Rapport.CausesParCours.size()), cas.NombreCoursSignales);
    EXPECT_EQ(v.Rapport.ParametresSignales.size(), 3);
    // The anomalous child is extracted as its father, once.
    EXPECT_EQ(extraits, (cas.Extraction ? std::set<uint32_t>{nul, pere} : std::set<uint32_t>{}));
    if (cas.Ecrit) {
      EXPECT_FALSE(s.Stand.Journal.isEmpty());
      EXPECT_EQ(s.Lire(nul).Duree, s.PPH);
      EXPECT_TRUE(s.Lire(nul).CauseReparation.Contient(C::DureeInvalide));
      EXPECT_EQ(s.Lire(fils1).Place, s.NonPlace);
      EXPECT_EQ(s.Lire(fils1).Etat, E::EnEchec);
      EXPECT_EQ(demiPension.Place, 4);
      EXPECT_EQ(demiPension.Classe, s.PPH);
      EXPECT_EQ(demiPension.Professeur, 0);
      // Nothing left for a second run.
      const TVerificationCoursKS encore = s.Executer(G::AvecExtraction);
      EXPECT_TRUE(encore.Etat.CausesTrouvees.EstVide()) << TStandVerification::Causes(encore.Rapport, pere).join(',').toStdString();
    } else {
      EXPECT_EQ(s.Stand.Journal, QStringList{});
      EXPECT_EQ(s.Lire(nul).Duree, avant.Duree);
      EXPECT_TRUE(s.Lire(nul).CauseReparation.EstVide());
      EXPECT_EQ(demiPension.Place, 5);
      EXPECT_EQ(demiPension.Classe, 99);
    }
  }
}

// One anomaly per course: the cause reported without repair (row and journal
// untouched), the row repaired with it, and a second check finding nothing.
TEST(VerificationCours, LesControlesDeCours) {
  struct TCas {
    const char* Nom;
    std::function<void(TypeCours&, const TStandVerification&)> Gater;
    QStringList Causes;
    std::function<void(const TypeCours&, const TStandVerification&)> Repare;
  };
  const TCas cas[] = {
      {"duree nulle", [](TypeCours& c, auto&) { c.Duree = 0; }, {"DureeInvalide"},
       [](const TypeCours& c, auto& s) { EXPECT_EQ(c.Duree, s.PPH); }},
      // Without repair the place check reads the duration the row keeps.
      {"plus longue qu'un jour", [](TypeCours& c, auto& s) { c.Duree = s.PPJ + 1; c.Place = 0; },
       {"PlaceInvalide", "DureeInvalide", "EtatInvalide"}, [](const TypeCours& c, auto& s) { EXPECT_EQ(c.Duree, s.PPJ); }},
      {"non place mais pose", [](TypeCours& c, auto& s) { c.Place = s.NonPlace; }, {"EtatInvalide"},
       [](const TypeCours& c, auto&) { EXPECT_EQ(c.Etat, E::EnEchec); }},
      {"au dernier creneau", [](TypeCours& c, auto& s) { c.Place = s.PPJ - 1; }, {"PlaceInvalide", "EtatInvalide"},
       [](const TypeCours& c, auto& s) {
         EXPECT_EQ(c.Place, s.NonPlace);
         EXPECT_EQ(c.Etat, E::EnEchec);
       }},
      {"protege sans proprietaire", [](TypeCours& c, auto&) { c.Protection = TypeProtectionAcces::AccesProtege; },
       {"ProtectionInvalide"},
       [](const TypeCours& c, auto&) { EXPECT_EQ(c.Protection, TypeProtectionAcces::AccesLibre); }},
      {"sans semaines de cours", [](TypeCours& c, auto&) { c.DomaineCours = {}; c.NombreSemaines = 0; },
       // Without repair the links are checked against the empty weeks the row keeps.
       {"DomaineCoursInvalide", "DomaineRelationInvalide"},
       [](const TypeCours& c, auto&) {
         EXPECT_EQ(c.DomaineCours, Semaines({1, -5}));
         EXPECT_EQ(c.NombreSemaines, 5);
       }},
      {"superposable sur ses semaines", [](TypeCours& c, auto&) { c.Fractionnement = F::Superposable; },
       {"FractionnementInvalide"},
       [](const TypeCours& c, auto&) { EXPECT_EQ(c.Fractionnement, F::SansSuperposition); }},
      {"semaines de cours hors des semaines potentielles", [](TypeCours& c, auto&) { c.DomainePotentiel = Semaines({1, -4}); },
       {"DomainePotentielInvalide", "NombreSeancesInvalide", "DomaineRelationInvalide"},
       [](const TypeCours& c, auto&) { EXPECT_EQ(c.DomainePotentiel, Semaines({1, -5})); }},
  };
  for (const TCas& k : cas) {
    SCOPED_TRACE(k.Nom);
    TStandVerification s;
    const uint32_t n = s.Cours(P::CoursSimple, Semaines({1, -5}), [&](TypeCours& c) { k.Gater(c, s); });
    const TypeCours avant = s.Lire(n);
    s.Stand.Journal.clear();
    TVerificationCoursKS v(s.B);
    s.Stand.AppelDistant([&] { EXPECT_FALSE(v.VerifierCours(n, false)); });
    EXPECT_EQ(TStandVerification::Causes(v.Rapport, n), k.Causes);
    EXPECT_EQ(s.Stand.Journal, QStringList{});
    EXPECT_EQ(s.Lire(n).Duree, avant.Duree);
    EXPECT_EQ(s.Lire(n).Place, avant.Place);
    TVerificationCoursKS r(s.B);
    s.Stand.AppelDistant([&] { r.VerifierCours(n, true); });
    k.Repare(s.Lire(n), s);
    EXPECT_TRUE(ControlerCoherenceCours(s.B, n));
  }
}

// A sound course, a missing one and the per-course check during a whole-base run answer coherent.
TEST(VerificationCours, LesCoursCoherents) {
  TStandVerification s;
  const uint32_t n = s.Cours();
  EXPECT_TRUE(ControlerCoherenceCours(s.B, n));
  EXPECT_TRUE(ControlerCoherenceCours(s.B, n + 100));
  const uint32_t mauvais = s.Cours(P::CoursSimple, Semaines({1, -5}), [](TypeCours& c) { c.Duree = 0; });
  EXPECT_FALSE(ControlerCoherenceCours(s.B, mauvais));
}

// A course with no potential weeks and no resource on any week is reported
// (and handed to the course service's deletion with repair); one whose
// teacher still has a week is not. The course service answers such a
// deletion "inefficace sur le domaine" for now: the course stays.
TEST(VerificationCours, LesCoursSansRessource) {
  for (const bool reparer : {false, true}) {
    SCOPED_TRACE(reparer);
    TStandVerification s;
    // Placed on weeks of its own but without potential weeks, its teacher on none.
    const uint32_t vide =
        s.Cours(P::CoursSimple, Semaines({1, -5}), [](TypeCours& c) { c.DomainePotentiel = {}; }, false);
    s.Relation(vide, s.Prof, {});
    const uint32_t tenu = s.Cours(P::CoursSimple, {}, [](TypeCours& c) { c.NombreSemaines = 1; }, false);
    s.Relation(tenu, s.Prof, Semaines({2}));
    const TVerificationCoursKS v = s.Executer(reparer ? G::AvecReparation : G::AvecExtraction);
    EXPECT_TRUE(TStandVerification::Causes(v.Rapport, vide).contains("CoursSansRessource"));
    EXPECT_FALSE(TStandVerification::Causes(v.Rapport, tenu).contains("CoursSansRessource"));
    EXPECT_TRUE(s.B.XiCours()->ArticleExiste(tenu));
  }
}

// Families: a father with one child is compacted; a father becoming simple
// while placed is to be placed again.
TEST(VerificationCours, LesFamilles) {
  {
    TStandVerification s;
    const uint32_t pere = s.Cours(P::CoursPere);
    const uint32_t fils = s.Cours(P::CoursFils);
    s.Parente(pere, fils);
    const TVerificationCoursKS v = s.Executer(G::AvecExtraction);
    EXPECT_TRUE(TStandVerification::Causes(v.Rapport, pere).contains("CompactageInvalide"));
    s.Executer(G::AvecReparation);
    EXPECT_EQ(s.B.XiCours()->ArticleExiste(pere) && s.B.XiCours()->ArticleExiste(fils), false);
    EXPECT_TRUE(s.Executer(G::AvecExtraction).Etat.CausesTrouvees.EstVide());
  }
  {
    TStandVerification s;
    const uint32_t pere = s.Cours(P::CoursPere);  // placed, without any child row
    TVerificationCoursKS v(s.B);
    v.Etat.Reparer = true;
    v.Etat.Exhaustif = true;
    s.Stand.AppelDistant([&] { v.ControlerRelationsParente(pere); });
    EXPECT_EQ(s.Lire(pere).ParenteCours, P::CoursSimple);
    EXPECT_EQ(s.Lire(pere).Etat, E::APoser);
  }
}

// The relation checks, one anomaly each: the links or kinship rows left
// (resource:weeks, or the kinship rows' count) and the cause.
TEST(VerificationCours, LesControlesDeRelations) {
  struct TCas {
    const char* Nom;
    // Builds the case; answers the course examined.
    std::function<uint32_t(TStandVerification&)> Construire;
    const char* Cause;  // nullptr: accepted
    std::function<void(TStandVerification&, uint32_t)> Repare;
    // A second run finds nothing. Not so for the duplicate merge: the merged
    // row, now the last of its resource, holds weeks beyond the new first one's.
    bool Stable = true;
  };
  auto liens = [](TStandVerification& s, uint32_t c) {
    QStringList l;
    for (const uint32_t n : s.B.XiRelationCours()->IdentsParCours(c)) {
      const TypeRelationCours r = s.B.XiRelationCours()->Lire(n);
      QStringList semaines;
      for (int32_t w = 1; w <= 52; ++w)
        if (r.DomaineRelation.Contient(w)) semaines << QString::number(w);
      l << QStringLiteral("%1:%2").arg(r.NumeroRessource).arg(semaines.join(','));
    }
    return l.join(' ');
  };
  const TCas cas[] = {
      {"lien hors des semaines",
       [](TStandVerification& s) {
         const uint32_t c = s.Cours();
         s.Relation(c, s.Salle, Semaines({10, -12}));
         return c;
       },
       "DomaineRelationInvalide",
       [&](TStandVerification& s, uint32_t c) { EXPECT_EQ(liens(s, c), QStringLiteral("%1:1,2,3,4,5").arg(s.Prof)); }},
      {"lien en partie dehors",
       [](TStandVerification& s) {
         const uint32_t c = s.Cours();
         s.Relation(c, s.Salle, Semaines({4, -8}));
         return c;
       },
       "DomaineRelationInvalide",
       [&](TStandVerification& s, uint32_t c) {
         EXPECT_EQ(liens(s, c), QStringLiteral("%1:1,2,3,4,5 %2:4,5").arg(s.Prof).arg(s.Salle));
       }},
      {"deuxieme ligne du professeur dans la premiere",
       [](TStandVerification& s) {
         const uint32_t c = s.Cours();
         s.Relation(c, s.Prof, Semaines({2, -3}));
         return c;
       },
       nullptr, {}},
      {"troisieme ligne du professeur",
       [](TStandVerification& s) {
         const uint32_t c = s.Cours();
         s.Relation(c, s.Prof, Semaines({2, -3}));
         s.Relation(c, s.Prof, Semaines({4}));
         return c;
       },
       "DoublonRelationCours",
       [&](TStandVerification& s, uint32_t c) {
         EXPECT_EQ(liens(s, c), QStringLiteral("%1:2,3 %1:1,2,3,4,5").arg(s.Prof));
       },
       false},
      {"groupe de trois salles",
       [](TStandVerification& s) {
         const uint32_t c = s.Cours();
         s.Relation(c, s.Groupe, Semaines({1, -5}));
         for (int i = 0; i < 3; ++i) s.Relation(c, s.Groupe, Semaines({1 + i}));
         return c;
       },
       nullptr, {}},
      {"fils dont le pere est un fils",
       [](TStandVerification& s) {
         const uint32_t autre = s.Cours(P::CoursFils);
         const uint32_t c = s.Cours(P::CoursFils);
         s.Parente(autre, c);
         return c;
       },
       "ParenteInvalide",
       [](TStandVerification& s, uint32_t c) {
         EXPECT_EQ(s.Lire(c).ParenteCours, P::CoursSimple);
         EXPECT_TRUE(s.B.XiRelationParenteCours()->IdentsParFils(c).empty());
       }},
      {"cours simple dans une ligne de parente",
       [](TStandVerification& s) {
         const uint32_t pere = s.Cours(P::CoursSimple);
         const uint32_t c = s.Cours(P::CoursSimple);
         s.Parente(pere, c);
         return c;
       },
       "RelationParenteInvalide",
       [](TStandVerification& s, uint32_t) { EXPECT_EQ(s.B.XiRelationParenteCours()->NombreArticles(), 0); }},
      {"pere tenant une ressource qu'aucun fils ne tient",
       [](TStandVerification& s) {
         const uint32_t pere = s.Cours(P::CoursPere);
         s.Relation(pere, s.Salle, Semaines({1}));
         const uint32_t f1 = s.Cours(P::CoursFils, Semaines({1, -2}));
         const uint32_t f2 = s.Cours(P::CoursFils, Semaines({3, -5}), [](TypeCours& c) { c.Place = 7; });
         s.Parente(pere, f1);
         s.Parente(pere, f2);
         return pere;
       },
       "RelationCoursInvalide",
       [](TStandVerification& s, uint32_t c) {
         // The course service drops a father's link left without weeks.
         EXPECT_TRUE(s.B.XiRelationCours()->DomaineParCoursEtRessource(c, s.Salle).EstVide());
       }},
  };
  for (const TCas& k : cas) {
    SCOPED_TRACE(k.Nom);
    TStandVerification s;
    const uint32_t c = k.Construire(s);
    const TVerificationCoursKS v = s.Executer(G::AvecExtraction);
    const QStringList causes = TStandVerification::Causes(v.Rapport, c);
    if (!k.Cause) {
      EXPECT_TRUE(v.Etat.CausesTrouvees.EstVide()) << causes.join(',').toStdString();
      continue;
    }
    EXPECT_TRUE(v.Etat.CausesTrouvees.Contient(C(TypeInfo<C>()->NomsEnum.indexOf(QString::fromLatin1(k.Cause)))))
        << causes.join(',').toStdString();
    s.Executer(G::AvecReparation);
    k.Repare(s, c);
    if (!k.Stable) continue;
    const TVerificationCoursKS encore = s.Executer(G::AvecExtraction);
    EXPECT_TRUE(encore.Etat.CausesTrouvees.EstVide()) << TStandVerification::Causes(encore.Rapport, c).join(',').toStdString();
  }
}

// The stop mode stops a course's link walk after the first link once a cause is recorded.
TEST(VerificationCours, LArretDansLesRelations) {
  TStandVerification s;
  const uint32_t c = s.Cours();
  s.Relation(c, s.Salle, Semaines({10}));
  s.Relation(c, s.Prof2, Semaines({11}));
  TVerificationCoursKS v(s.B);
  v.Etat.CausesTrouvees.Inclure(C::DureeInvalide);  // a cause found before
  s.Stand.AppelDistant([&] { v.ControlerRelationsCours(c); });
  EXPECT_TRUE(TStandVerification::Causes(v.Rapport, c).isEmpty());  // the teacher's link, sound, was the only one examined
}

// Through the service as a client calls it: the consultation profile and an
// unknown mode are refused before anything; without repair the call commits
// nothing; a failure of a repair rolls every repair back and names the course.
TEST(VerificationCours, LeServiceDeVerification) {
  {
    TStandVerification s(GA_Consult);
    const uint32_t n = s.Cours(P::CoursSimple, Semaines({1, -5}), [](TypeCours& c) { c.Duree = 0; });
    TCardinalDynArray cours;
    bool resultat = false;
    EXPECT_EQ(test::MessageLeve([&] { s.Stand.Distant<IServiceTests>()->VerifierBase(G::AvecReparation, cours, resultat); }),
              QStringLiteral("Droits insuffisants"));
    EXPECT_EQ(s.Lire(n).Duree, 0);
  }
  TStandVerification s;
  const uint32_t n = s.Cours(P::CoursSimple, Semaines({1, -5}), [](TypeCours& c) { c.Duree = 0; });
  s.Stand.Journal.clear();
  TCardinalDynArray cours;
  bool resultat = false;
  // An unknown mode: the wire refuses to read it; the service itself refuses it too.
  EXPECT_FALSE(test::MessageLeve([&] { s.Stand.Distant<IServiceTests>()->VerifierBase(G(7), cours, resultat); }).isEmpty());
  EXPECT_EQ(test::ClasseLevee([&] {
              s.Stand.AppelDistant([&] { s.Stand.Local<IServiceTests>()->VerifierBase(G(7), cours, resultat); });
            }),
            QStringLiteral("TResultatBaseContexteIncorrect"));
  s.Stand.Distant<IServiceTests>()->VerifierBase(G::AvecExtraction, cours, resultat);
  EXPECT_TRUE(resultat);
  EXPECT_EQ(cours, TCardinalDynArray{n});
  s.Stand.Distant<IServiceTests>()->VerifierBase(G::AvecArret, cours, resultat);
  EXPECT_TRUE(resultat);
  EXPECT_EQ(s.Stand.Journal, QStringList{});
  // A course whose duplicate links cannot be merged: the links' table refuses
  // the write, after the course's own repairs and those of the course before.
  const uint32_t m = s.Cours(P::CoursSimple, Semaines({1, -5}), [&](TypeCours& c) { c.Place = s.PPJ - 1; });
  s.Relation(m, s.Prof, Semaines({2}));
  s.Relation(m, s.Prof, Semaines({3}));
  s.B.XiRelationCours()->NouveauHook<THookRefusEssai>();
  s.Stand.Journal.clear();
  const QString message =
      test::MessageLeve([&] { s.Stand.Distant<IServiceTests>()->VerifierBase(G::AvecReparation, cours, resultat); });
  EXPECT_TRUE(message.contains(QStringLiteral("Vérification interrompue sur le cours n° %1 : refus").arg(m)))
      << message.toStdString();
  EXPECT_EQ(s.Stand.Journal, QStringList{});
  EXPECT_EQ(s.Lire(n).Duree, 0);
  EXPECT_EQ(s.Lire(m).Place, s.PPJ - 1);
}

// A sound base in the stop mode answers nothing; with repair the courses
// extracted are answered when they still exist (a father compacted away with
// its only child is not).
TEST(VerificationCours, LeServiceRendLesCoursQuiRestent) {
  TStandVerification s;
  TCardinalDynArray cours{99};
  bool resultat = true;
  s.Stand.Distant<IServiceTests>()->VerifierBase(G::AvecArret, cours, resultat);
  EXPECT_FALSE(resultat);
  EXPECT_TRUE(cours.empty());
  const uint32_t pere = s.Cours(P::CoursPere);
  const uint32_t fils = s.Cours(P::CoursFils);
  s.Parente(pere, fils);
  const uint32_t nul = s.Cours(P::CoursSimple, Semaines({1, -5}), [](TypeCours& c) { c.Duree = 0; });
  s.Stand.Distant<IServiceTests>()->VerifierBase(G::AvecReparation, cours, resultat);
  EXPECT_TRUE(resultat);
  EXPECT_TRUE(std::is_sorted(cours.begin(), cours.end()));
  for (const uint32_t n : cours) EXPECT_TRUE(s.B.XiCours()->ArticleExiste(n)) << n;
  EXPECT_NE(std::find(cours.begin(), cours.end(), nul), cours.end());
  EXPECT_EQ(std::find(cours.begin(), cours.end(), pere) != cours.end(), s.B.XiCours()->ArticleExiste(pere));
}

// The service reads the base's own half-board settings and repairs them
// through their service: reported without repair, normalised with it.
TEST(VerificationCours, LesReglagesDeDemiPensionDeLaBase) {
  TStandVerification s;
  auto* d = dynamic_cast<IParametresDemiPensionRW*>(s.B.Parametres(TypeParametresKS::pkDemiPension));
  ASSERT_NE(d, nullptr);
  d->SetActivation(true);
  d->SetDebut(4);
  d->SetPlaceDemiJournee(5);
  d->SetEspacementMinimumClasse(s.PPH + 3);
  d->SetEspacementMinimumProfesseur(-2);
  TCardinalDynArray cours;
  bool resultat = false;
  s.Stand.Distant<IServiceTests>()->VerifierBase(G::AvecExtraction, cours, resultat);
  EXPECT_TRUE(resultat);
  EXPECT_EQ(d->GetPlaceDemiJournee(), 5);
  EXPECT_EQ(d->GetEspacementMinimumClasse(), s.PPH + 3);
  s.Stand.Distant<IServiceTests>()->VerifierBase(G::AvecReparation, cours, resultat);
  EXPECT_TRUE(resultat);
  EXPECT_EQ(d->GetPlaceDemiJournee(), 4);
  EXPECT_EQ(d->GetEspacementMinimumClasse(), s.PPH);
  EXPECT_EQ(d->GetEspacementMinimumProfesseur(), 0);
  s.Stand.Distant<IServiceTests>()->VerifierBase(G::AvecExtraction, cours, resultat);
  EXPECT_FALSE(resultat);
}

}  // namespace verification_cours_test
}  // namespace ks
