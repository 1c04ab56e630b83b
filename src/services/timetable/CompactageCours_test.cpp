// The compaction of a father's children: identical children merged (two,
// then three of which two match), a child compacted in one pass, the map of
// merged courses, a merge that raises leaving both courses as they were;
// and the destruction of a course with every row that names it.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <tuple>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/DomainesTest.h"
#include "placement/moteur/EtatMoteur.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace ks {
namespace compactage_cours_test {
using test::MessageLeve;
using test::Semaines;
using test::TStandServicesKS;
using E = TypeEtatCours;
using F = TypeGenreFractionnement;
using G = TypeGenreCompactabilite;

// A planning base with its services, a subject, a teacher and a room, and
// a user (7) connected with the rights given (the course modification right
// by default).
struct TStandCompactage {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0, Prof = 0, Salle = 0, Moi = 0;

  explicit TStandCompactage(TypeEnsembleDroits ADroits = TypeEnsembleDroits::De({Droit::ModifierCours})) {
    EtatMoteurPlacement().Reinitialiser();
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, ADroits);
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    Prof = Ressource(TypeGenreRessource::Professeur, QStringLiteral("Prof"));
    Salle = Ressource(TypeGenreRessource::Salle, QStringLiteral("Salle"));
    Moi = Stand.CopieUtilisateur(7, Stand.CopieGroupe(1007));
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return B.XiRessource()->CreerArticle(r);
  }
  // A fixed course placed at place 3 on its weeks.
  uint32_t Cours(TypeParenteCours AParente, const TypeDomaine& ASemaines, int32_t ADuree = 2) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.ParenteCours = AParente;
      c.NumeroMatiere = Maths;
      c.Duree = ADuree;
      c.CoursMobile = false;
      c.Fractionnement = F::SansSuperposition;
      c.Etat = E::Pose;
      c.Place = 3;
      c.DomaineCours = ASemaines;
      c.DomainePotentiel = ASemaines;
      c.NombreSemaines = ASemaines.NombreSemaines();
    });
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
  // A father over children on the weeks given (each with the teacher on
  // its weeks), the father's relations made from theirs.
  uint32_t Famille(const std::vector<TypeDomaine>& AFils, std::vector<uint32_t>& AEnfants) {
    TypeDomaine tout;
    for (const TypeDomaine& d : AFils) tout = tout + d;
    const uint32_t pere = Cours(TypeParenteCours::CoursPere, tout);
    for (const TypeDomaine& d : AFils) {
      const uint32_t fils = Cours(TypeParenteCours::CoursFils, d);
      Parente(pere, fils);
      Relation(fils, Prof, d);
      AEnfants.push_back(fils);
    }
    Service().MAJRelationsCoursPourPere(pere);
    return pere;
  }
  // A cancellation of the course on AWeeks.
  uint32_t Annulation(uint32_t ACours, const TypeDomaine& ASemaines) {
    const TypeCours c = B.XiCours()->Lire(ACours);
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiAnnulationCours(), [&](TypeAnnulationCours& a) {
      a.NumeroCours = ACours;
      a.DomaineAnnulation = ASemaines;
      a.NumeroMatiere = c.NumeroMatiere;
      a.NumeroTypologie = c.NumeroTypologie;
      a.NumeroPonderationAvantApport = c.NumeroPonderationAvantApport;
      a.NumeroPonderationApresApport = c.NumeroPonderationApresApport;
      a.NumeroPonderationT2 = c.NumeroPonderationT2;
    });
  }
  TypeCours Lire(uint32_t ACours) { return B.XiCours()->Lire(ACours); }
  bool Existe(uint32_t ACours) { return B.XiCours()->ArticleExiste(ACours); }
  // "parenthood lessons weeks" of a course.
  QString Texte(uint32_t ACours) {
    const TypeCours c = Lire(ACours);
    const char* parente = c.ParenteCours == TypeParenteCours::CoursPere   ? "pere"
                          : c.ParenteCours == TypeParenteCours::CoursFils ? "fils"
                                                                          : "simple";
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(parente)).arg(c.NombreSemaines).arg(TexteSemaines(c.DomaineCours));
  }
  // The course's relations as "resource-rank:weeks" (P teacher, S room).
  QString Relations(uint32_t ACours) {
    QStringList l;
    for (const uint32_t n : B.XiRelationCours()->IdentsParCours(ACours)) {
      const TypeRelationCours r = B.XiRelationCours()->Lire(n);
      l << QStringLiteral("%1%2:%3")
               .arg(r.NumeroRessource == Prof ? QStringLiteral("P") : QStringLiteral("S"))
               .arg(r.NumeroOrdre)
               .arg(TexteSemaines(r.DomaineRelation));
    }
    return l.join(' ');
  }
  static QString TexteSemaines(const TypeDomaine& D) {
    QStringList l;
    for (int32_t s = 1; s <= 52; ++s)
      if (D.Contient(s)) l << QString::number(s);
    return l.join(',');
  }
};

// Families compacted, by case: which courses survive and what they hold.
TEST(CompactageCours, LesFamilles) {
  struct Cas {
    const char* Quoi;
    std::vector<TypeDomaine> Fils;
    std::vector<int32_t> Durees;  // a different duration keeps a child apart
    int32_t Compacte;             // the index of the child compacted; -1: the father
    const char* Pere;             // the father (or the simple course it became) afterwards
    std::vector<bool> Restent;    // which children still exist
    const char* RelationsPere;
  };
  const Cas cas[] = {
      {"deux fils identiques: un cours simple", {Semaines({1, -3}), Semaines({4, -6})}, {2, 2}, -1,
       "simple 6 1,2,3,4,5,6", {false, false}, "P1:1,2,3,4,5,6"},
      {"compacter un fils revient au meme", {Semaines({1, -3}), Semaines({4, -6})}, {2, 2}, 1,
       "simple 6 1,2,3,4,5,6", {false, false}, "P1:1,2,3,4,5,6"},
      {"trois fils dont deux identiques", {Semaines({1, -2}), Semaines({3, -4}), Semaines({5, -6})}, {2, 3, 2}, -1,
       "pere 6 1,2,3,4,5,6", {true, true, false}, "P1:1,2,3,4,5,6"},
      {"un fils compare a ses freres seulement: une passe", {Semaines({1, -2}), Semaines({3, -4}), Semaines({5, -6})},
       {3, 2, 2}, 0, "pere 6 1,2,3,4,5,6", {true, true, true}, "P1:1,2,3,4,5,6"},
      {"le fils suivant trouve son jumeau", {Semaines({1, -2}), Semaines({3, -4}), Semaines({5, -6})}, {3, 2, 2}, 1,
       "pere 6 1,2,3,4,5,6", {true, true, false}, "P1:1,2,3,4,5,6"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandCompactage s;
    std::vector<uint32_t> fils;
    const uint32_t pere = s.Famille(c.Fils, fils);
    for (std::size_t i = 0; i < fils.size(); ++i) {
      TypeCours r = s.Lire(fils[i]);
      r.Duree = c.Durees[i];
      s.B.XiCours()->ModifierArticle(fils[i], r);
    }
    TCorrespondancesCours correspondances;
    TCardinalDynArray nonFusionnes;
    uint32_t survivant = 0;
    const uint32_t compacte = c.Compacte < 0 ? pere : fils[std::size_t(c.Compacte)];
    EXPECT_EQ(MessageLeve([&] { survivant = s.Service().CompacterCours(compacte, &correspondances, &nonFusionnes); }),
              QString());
    // Children kept apart by their differences are no merge that raised.
    EXPECT_TRUE(nonFusionnes.empty());
    EXPECT_EQ(s.Texte(pere), QString::fromLatin1(c.Pere));
    EXPECT_EQ(s.Relations(pere), QString::fromLatin1(c.RelationsPere));
    for (std::size_t i = 0; i < fils.size(); ++i) EXPECT_EQ(s.Existe(fils[i]), c.Restent[i]) << i;
    // Every merged course maps to the course that holds it now.
    for (const auto& [ancien, nouveau] : correspondances) {
      const uint32_t porteur = nouveau;
      EXPECT_TRUE(s.Existe(porteur)) << ancien;
    }
    if (s.Lire(pere).ParenteCours == TypeParenteCours::CoursSimple) {
      EXPECT_EQ(survivant, pere);
      EXPECT_EQ(s.Lire(pere).Place, 3);
      EXPECT_EQ(s.Lire(pere).Etat, E::Pose);
      EXPECT_TRUE(s.B.Requetes().Cours->ListeCoursFils(pere).empty());
      for (const uint32_t f : fils) EXPECT_EQ(correspondances.at(f), pere);
    } else {
      // The children left carry the reasons they stay apart, NonIdentique left out, as does the father.
      const TypeCours p = s.Lire(pere);
      EXPECT_FALSE(p.Compactabilite.Contient(G::NonIdentique));
      for (std::size_t i = 0; i < fils.size(); ++i)
        if (c.Restent[i]) EXPECT_EQ(s.Lire(fils[i]).Compactabilite, p.Compactabilite);
    }
  }
}

// The father made again from the children left: the first child's memo on
// one line, duration and shared fields, the largest head count, the union of
// the weeks, the sum of the lessons, the roll call if any child asks it;
// without the course modification right a memo that would change stops the
// compaction and leaves the family as it was.
TEST(CompactageCours, LePereRefaitDeSesFils) {
  for (const bool avecDroit : {true, false}) {
    SCOPED_TRACE(avecDroit ? "avec le droit" : "sans le droit");
    TStandCompactage s(avecDroit ? TypeEnsembleDroits::De({Droit::ModifierCours}) : TypeEnsembleDroits{});
    std::vector<uint32_t> fils;
    const uint32_t pere = s.Famille({Semaines({1, -2}), Semaines({3, -4}), Semaines({5, -6})}, fils);
    const auto fixer = [&](uint32_t ACours, auto AChangement) {
      TypeCours r = s.Lire(ACours);
      AChangement(r);
      s.B.XiCours()->ModifierArticle(ACours, r);
    };
    fixer(fils[0], [](TypeCours& r) {
      r.Memo = QStringLiteral("Un\nDeux");
      r.Duree = 3;
    });
    fixer(fils[1], [](TypeCours& r) {
      r.Memo = QStringLiteral("autre");
      r.Duree = 2;
      r.EffectifCours = 30;
    });
    fixer(fils[2], [](TypeCours& r) {
      r.Memo = QStringLiteral("autre");
      r.Duree = 2;
      r.AppelOblig = true;
    });
    const TypeCours avant = s.Lire(pere);
    const QString message = MessageLeve([&] { s.Service().CompacterCours(pere); });
    const TypeCours p = s.Lire(pere);
    if (!avecDroit) {
      EXPECT_NE(message, QString());
      for (const uint32_t f : fils) EXPECT_TRUE(s.Existe(f));
      EXPECT_EQ(p.Memo, avant.Memo);
      EXPECT_EQ(s.Texte(pere), QStringLiteral("pere 6 1,2,3,4,5,6"));
      EXPECT_EQ(p.Duree, avant.Duree);
      continue;
    }
    EXPECT_EQ(message, QString());
    EXPECT_FALSE(s.Existe(fils[2]));
    EXPECT_EQ(p.Memo, QStringLiteral("Un Deux"));
    EXPECT_EQ(p.Duree, 3);
    EXPECT_EQ(p.EffectifCours, 30);
    EXPECT_TRUE(bool(p.AppelOblig));
    EXPECT_EQ(p.Place, s.B.ParametresTemps()->GetNonPlace());
    EXPECT_EQ(p.Etat, E::Pose);
    EXPECT_EQ(s.Texte(pere), QStringLiteral("pere 6 1,2,3,4,5,6"));
  }
}

// The merged child holds both weeks and both lessons; the absorbed one's
// roll calls follow it; two imposed children merge, the kept one staying
// imposed and the absorbed one going.
TEST(CompactageCours, LaFusionDeDeuxFreres) {
  TStandCompactage s;
  std::vector<uint32_t> fils;
  const uint32_t pere = s.Famille({Semaines({1, -2}), Semaines({3, -4}), Semaines({5, -6})}, fils);
  TypeCours r = s.Lire(fils[1]);
  r.Duree = 3;
  s.B.XiCours()->ModifierArticle(fils[1], r);
  for (const uint32_t impose : {fils[0], fils[2]}) {
    r = s.Lire(impose);
    r.Etat = E::Impose;
    s.B.XiCours()->ModifierArticle(impose, r);
  }
  test::TBaseKSTest::CreerDepuisDefauts(s.B.XiAppel(), [&](TypeAppel& a) {
    a.NumeroCours = fils[2];
    a.Semaine = 5;
  });

  EXPECT_EQ(s.Service().CompacterCours(pere), pere);
  ASSERT_FALSE(s.Existe(fils[2]));
  EXPECT_EQ(s.Texte(fils[0]), QStringLiteral("fils 4 1,2,5,6"));
  EXPECT_EQ(s.Lire(fils[0]).Etat, E::Impose);
  EXPECT_EQ(s.Relations(fils[0]), QStringLiteral("P1:1,2,5,6"));
  EXPECT_NE(s.B.XiAppel()->NumeroParCoursEtSemaine(fils[0], 5), 0u);
  EXPECT_EQ(s.Texte(pere), QStringLiteral("pere 6 1,2,3,4,5,6"));
}

// The states of two identical children (kept, absorbed) beside a third
// child that stays apart (placed): the kept child's state afterwards (an
// unplaced one absorbing a failed one is posed as failed), the father's
// made again from the children left, the absorbed one gone with its rows.
TEST(CompactageCours, LesEtatsDesFreresFusionnes) {
  struct Cas {
    E Garde, Absorbe;
    E GardeApres, PereApres;
  };
  const Cas cas[] = {
      {E::Pose, E::Pose, E::Pose, E::Pose},
      {E::Impose, E::Pose, E::Impose, E::Pose},
      {E::Pose, E::TjsPose, E::Pose, E::Pose},
      {E::APoser, E::EnEchec, E::EnEchec, E::EnEchec},
      {E::EnEchec, E::APoser, E::EnEchec, E::EnEchec},
      {E::APoser, E::APoser, E::APoser, E::APoser},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << int(c.Garde) << " " << int(c.Absorbe));
    TStandCompactage s;
    std::vector<uint32_t> fils;
    const uint32_t pere = s.Famille({Semaines({1, -2}), Semaines({3, -4}), Semaines({5, -6})}, fils);
    for (const auto& [numero, etat, duree] :
         {std::tuple{fils[0], c.Garde, 2}, std::tuple{fils[1], E::Pose, 3}, std::tuple{fils[2], c.Absorbe, 2}}) {
      TypeCours r = s.Lire(numero);
      r.Etat = etat;
      r.Duree = duree;
      if (etat != E::Pose && etat != E::Impose && etat != E::TjsPose) r.Place = s.B.ParametresTemps()->GetNonPlace();
      s.B.XiCours()->ModifierArticle(numero, r);
    }
    const uint32_t relationAbsorbee = s.B.XiRelationCours()->IdentsParCours(fils[2]).front();
    EXPECT_EQ(MessageLeve([&] { s.Service().CompacterCours(pere); }), QString());
    ASSERT_FALSE(s.Existe(fils[2]));
    EXPECT_FALSE(s.B.XiRelationCours()->ArticleExiste(relationAbsorbee));
    EXPECT_TRUE(s.B.XiRelationParenteCours()->IdentsParFils(fils[2]).empty());
    EXPECT_EQ(s.Texte(fils[0]), QStringLiteral("fils 4 1,2,5,6"));
    EXPECT_EQ(s.Relations(fils[0]), QStringLiteral("P1:1,2,5,6"));
    EXPECT_EQ(s.Lire(fils[0]).Etat, c.GardeApres);
    EXPECT_EQ(s.Lire(pere).Etat, c.PereApres);
    EXPECT_EQ(s.Texte(pere), QStringLiteral("pere 6 1,2,3,4,5,6"));
  }
}

// A merge that raises (the absorbed course's cancellation cannot be
// detached by a user without rights) leaves both courses and their rows as
// they were; the compaction goes on without that merge and names the
// course it could not merge.
TEST(CompactageCours, UneFusionQuiLeve) {
  TStandCompactage s(TypeEnsembleDroits{});
  std::vector<uint32_t> fils;
  const uint32_t pere = s.Famille({Semaines({1, -3}), Semaines({4, -6}), Semaines({7, -9})}, fils);
  const uint32_t appel = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiAppel(), [&](TypeAppel& a) {
    a.NumeroCours = fils[1];
    a.Semaine = 4;
  });
  const uint32_t annulation = s.Annulation(fils[1], Semaines({4}));
  TCorrespondancesCours correspondances;
  TCardinalDynArray nonFusionnes{999};
  uint32_t survivant = 0;
  EXPECT_EQ(MessageLeve([&] { survivant = s.Service().CompacterCours(pere, &correspondances, &nonFusionnes); }),
            QString());
  EXPECT_EQ(survivant, pere);
  EXPECT_EQ(nonFusionnes, TCardinalDynArray{fils[1]});
  // The third child merged into the first all the same.
  EXPECT_EQ(correspondances, (TCorrespondancesCours{{fils[0], fils[0]}, {fils[2], fils[0]}}));
  EXPECT_FALSE(s.Existe(fils[2]));
  EXPECT_EQ(s.Texte(fils[0]), QStringLiteral("fils 6 1,2,3,7,8,9"));
  EXPECT_EQ(s.Relations(fils[0]), QStringLiteral("P1:1,2,3,7,8,9"));
  // The child whose merge raised kept its rows.
  ASSERT_TRUE(s.Existe(fils[1]));
  EXPECT_EQ(s.Texte(fils[1]), QStringLiteral("fils 3 4,5,6"));
  EXPECT_EQ(s.Relations(fils[1]), QStringLiteral("P1:4,5,6"));
  EXPECT_EQ(s.B.XiAppel()->Lire(appel).NumeroCours, fils[1]);
  EXPECT_EQ(s.B.XiAnnulationCours()->Lire(annulation).NumeroCours, fils[1]);
  EXPECT_EQ(s.Texte(pere), QStringLiteral("pere 9 1,2,3,4,5,6,7,8,9"));
}

// Nothing happens to a simple course, a missing one, or while a placement
// is in progress; CompacterTableau skips the courses that do not exist and
// names the courses that carry the others.
TEST(CompactageCours, QuandRienNeSeFait) {
  TStandCompactage s;
  const uint32_t simple = s.Cours(TypeParenteCours::CoursSimple, Semaines({1, -3}));
  EXPECT_EQ(s.Service().CompacterCours(simple), simple);
  EXPECT_EQ(s.Service().CompacterCours(999), 999u);
  std::vector<uint32_t> fils;
  const uint32_t pere = s.Famille({Semaines({1, -3}), Semaines({4, -6})}, fils);
  {
    const TNiveauPlacementEleve niveau;
    EXPECT_EQ(s.Service().CompacterCours(fils[0]), fils[0]);
    EXPECT_TRUE(s.Existe(fils[1]));
  }
  const uint32_t tableau[] = {fils[0], 999, simple};
  TCardinalDynArray destination;
  Ptr<IResultat> r =
      s.Service().CompacterTableau(tableau, destination, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  EXPECT_TRUE(!r || !r->EstErreur());
  EXPECT_EQ(destination, (TCardinalDynArray{pere, simple}));
}

// DetruireCours removes every row that names the course; its working copy
// and its cancellation keep their rows without it; its booking request is
// refused.
TEST(CompactageCours, LaDestructionDUnCours) {
  TStandCompactage s;
  const uint32_t pere = s.Cours(TypeParenteCours::CoursPere, Semaines({1, -6}));
  const uint32_t cours = s.Cours(TypeParenteCours::CoursFils, Semaines({1, -3}));
  s.Parente(pere, cours);
  s.Relation(cours, s.Prof, Semaines({1, -3}));
  s.Relation(cours, s.Salle, Semaines({1, -3}));
  test::TBaseKSTest::CreerDepuisDefauts(s.B.XiDisponibiliteCours(), [&](TypeDisponibiliteCours& d) {
    d.NumeroCours = cours;
    d.PlaceDebut = 0;
    d.PlaceFin = 1;
    d.DomaineDisponibilite = Semaines({1});
  });
  test::TBaseKSTest::CreerDepuisDefauts(s.B.XiProtectionCours(), [&](TypeProtectionCours& p) {
    p.NumeroCours = cours;
    p.Administre = TypeAdministre{TypeGenreAdministre::User, s.Moi};
  });
  test::TBaseKSTest::CreerDepuisDefauts(s.B.XiAppel(), [&](TypeAppel& a) {
    a.NumeroCours = cours;
    a.Semaine = 2;
  });
  const uint32_t oral = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiOral(), [&](TypeOral& o) { o.NumeroCours = cours; });
  const uint32_t annulation = s.Annulation(cours, Semaines({2}));
  const uint32_t copie = s.Cours(TypeParenteCours::CoursSimple, Semaines({7}));
  TypeCours c = s.Lire(copie);
  c.NumeroCoursCopie = cours;
  s.B.XiCours()->ModifierArticle(copie, c);
  const uint32_t demande = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiDemandeReservation(), [&](TypeDemandeReservation& d) {
    d.NumeroDemandeur = s.Prof;
    d.NumeroCours = cours;
  });

  EXPECT_EQ(MessageLeve([&] { s.Service().DetruireCours(cours, false); }), QString());
  EXPECT_FALSE(s.Existe(cours));
  EXPECT_TRUE(s.B.XiRelationCours()->IdentsParCours(cours).empty());
  EXPECT_TRUE(s.B.XiRelationParenteCours()->IdentsParFils(cours).empty());
  EXPECT_TRUE(s.B.XiDisponibiliteCours()->IdentsParCours(cours).empty());
  EXPECT_TRUE(s.B.XiProtectionCours()->IdentsParCours(cours).empty());
  EXPECT_TRUE(s.B.XiAppel()->IdentsParCours(cours).empty());
  EXPECT_FALSE(s.B.XiOral()->ArticleExiste(oral));
  EXPECT_EQ(s.Lire(copie).NumeroCoursCopie, 0u);
  EXPECT_EQ(s.B.XiAnnulationCours()->Lire(annulation).NumeroCours, 0u);
  const TypeDemandeReservation d = s.B.XiDemandeReservation()->Lire(demande);
  EXPECT_EQ(d.EtatDemande, TypeEtatDemandeReservation::tdrDemandeRefusee);
  EXPECT_EQ(d.NumeroCours, 0u);
  EXPECT_TRUE(s.Existe(pere));
}

}  // namespace compactage_cours_test
}  // namespace ks
