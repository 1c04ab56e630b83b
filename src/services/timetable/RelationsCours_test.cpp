// The relations between courses and resources: creations by case (weeks
// cut to the course, a second relation refused, the ranks of a room group),
// changes and removals (a mobile course's relation left without weeks, a
// father's homologues), a father's relations rebuilt from its children's,
// a room group's ranks regrouped, and what a client may not do.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/DomainesTest.h"
#include "placement/moteur/EtatMoteur.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace ks {
namespace relations_cours_test {
using test::MessageLeve;
using test::Semaines;
using test::TStandServicesKS;
using E = TypeEtatCours;
using F = TypeGenreFractionnement;

const QString cContexte = QStringLiteral("Contexte d'appel incorrect");
const QString cDroits = QStringLiteral("Droits insuffisants");

// A planning base with its services, a subject, a teacher (P), a room (S)
// and a group of two rooms (R), and a user (7) connected with the course
// modification right unless told.
struct TStandRelations {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0, Prof = 0, Salle = 0, Groupe = 0, Moi = 0;

  explicit TStandRelations(bool ADroit = true) {
    EtatMoteurPlacement().Reinitialiser();
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif, ADroit ? TypeEnsembleDroits::De({Droit::ModifierCours}) : TypeEnsembleDroits{});
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    Prof = Ressource(TypeGenreRessource::Professeur, QStringLiteral("Prof"), 0);
    Salle = Ressource(TypeGenreRessource::Salle, QStringLiteral("Salle"), 1);
    Groupe = Ressource(TypeGenreRessource::Salle, QStringLiteral("Deux salles"), 2);
    Moi = Stand.CopieUtilisateur(7, Stand.CopieGroupe(1007));
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom, int32_t ASalles) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    r.NombreSalles = ASalles;
    return B.XiRessource()->CreerArticle(r);
  }
  // A course placed at place 3 (fixed: its weeks; mobile: potential weeks ADomaine, no course weeks).
  uint32_t Cours(TypeParenteCours AParente, bool AMobile, const TypeDomaine& ADomaine) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.ParenteCours = AParente;
      c.NumeroMatiere = Maths;
      c.Duree = 2;
      c.CoursMobile = AMobile;
      c.Fractionnement = F::SansSuperposition;
      c.Etat = AMobile ? E::APoser : E::Pose;
      c.Place = AMobile ? B.ParametresTemps()->GetNonPlace() : 3;
      c.DomaineCours = AMobile ? TypeDomaine() : ADomaine;
      c.DomainePotentiel = ADomaine;
      c.NombreSemaines = AMobile ? 2 : ADomaine.NombreSemaines();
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
  // The course's relations as "resource-rank:weeks" (P teacher, S room, R room group).
  QString Relations(uint32_t ACours) {
    QStringList l;
    for (const uint32_t n : B.XiRelationCours()->IdentsParCours(ACours)) {
      const TypeRelationCours r = B.XiRelationCours()->Lire(n);
      const QString nom = r.NumeroRessource == Prof    ? QStringLiteral("P")
                          : r.NumeroRessource == Salle ? QStringLiteral("S")
                                                       : QStringLiteral("R");
      l << QStringLiteral("%1%2:%3").arg(nom).arg(r.NumeroOrdre).arg(TexteSemaines(r.DomaineRelation));
    }
    return l.join(' ');
  }
  static QString TexteSemaines(const TypeDomaine& D) {
    QStringList l;
    for (int32_t s = 1; s <= 52; ++s)
      if (D.Contient(s)) l << QString::number(s);
    return l.join(',');
  }
  // The room protected, owned by another user.
  void Proteger(uint32_t ASalle) {
    TypeRessource r = B.XiRessource()->Lire(ASalle);
    r.Protection = TypeProtectionAcces::AccesProtege;
    r.Proprietaire = Stand.CopieUtilisateur(8);
    B.XiRessource()->ModifierArticle(ASalle, r);
  }
};

// Creations by case: what the course holds afterwards, the number given
// back (left as it was when nothing is made) and the refusal.
TEST(RelationsCours, LesCreations) {
  struct Cas {
    const char* Quoi;
    bool Mobile;
    TypeDomaine Cours;
    const char* Avant;  // "P", "S" or "R": a relation on the course's weeks first
    char Ressource;
    TypeDomaine Demande;
    const char* Apres;
    bool Cree;
    QString Leve;
  };
  const Cas cas[] = {
      {"semaines coupees au cours fixe", false, Semaines({1, -5}), "", 'P', Semaines({4, -8}), "P1:4,5", true, {}},
      {"hors des semaines d'un cours fixe: rien", false, Semaines({1, -5}), "", 'P', Semaines({10, -12}), "", false,
       {}},
      {"cours mobile: ses semaines potentielles", true, Semaines({1, -5}), "", 'P', Semaines({4, -8}), "P1:4,5", true,
       {}},
      {"une seconde relation de la ressource", false, Semaines({1, -5}), "P", 'P', Semaines({1}), "P1:1,2,3,4,5",
       false, cContexte},
      {"un groupe de salles: le rang suivant", false, Semaines({1, -5}), "R", 'R', Semaines({2, -3}),
       "R1:1,2,3,4,5 R2:2,3", true, {}},
      {"une ressource qui n'existe pas", false, Semaines({1, -5}), "", 'X', Semaines({1, -5}), "", false,
       QStringLiteral("EExceptionArticleInexistant")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandRelations s;
    const uint32_t cours = s.Cours(TypeParenteCours::CoursSimple, c.Mobile, c.Cours);
    const auto ressource = [&](char ANom) {
      return ANom == 'P' ? s.Prof : ANom == 'S' ? s.Salle : ANom == 'R' ? s.Groupe : 999u;
    };
    if (*c.Avant) s.Relation(cours, ressource(*c.Avant), c.Cours);
    uint32_t cree = 77;
    const QString leve =
        MessageLeve([&] { s.Service().CreerRelationCours(cours, ressource(c.Ressource), c.Demande, false, cree); });
    if (c.Leve.isEmpty())
      EXPECT_EQ(leve, QString());
    else
      EXPECT_TRUE(leve.startsWith(c.Leve)) << leve.toStdString();
    EXPECT_EQ(s.Relations(cours), QString::fromLatin1(c.Apres));
    if (c.Cree)
      EXPECT_TRUE(s.B.XiRelationCours()->ArticleExiste(cree));
    else
      EXPECT_EQ(cree, 77u);
  }
}

// Changes and removals: a mobile course's relation given no weeks goes; a
// fixed course's weeks are cut to it; weeks where the resource already
// attends through another relation are refused; a father's relation
// removed with its children's homologues (same resource and rank) or alone.
TEST(RelationsCours, ModifierEtSupprimer) {
  TStandRelations s;
  const uint32_t mobile = s.Cours(TypeParenteCours::CoursSimple, true, Semaines({1, -5}));
  const uint32_t q = s.Relation(mobile, s.Prof, Semaines({1, -5}));
  s.Service().ModifierRelationCours(q, TypeDomaine());
  EXPECT_FALSE(s.B.XiRelationCours()->ArticleExiste(q));

  const uint32_t fixe = s.Cours(TypeParenteCours::CoursSimple, false, Semaines({1, -5}));
  const uint32_t p = s.Relation(fixe, s.Prof, Semaines({1, -2}));
  s.Service().ModifierRelationCours(p, Semaines({2, -9}));
  EXPECT_EQ(s.Relations(fixe), QStringLiteral("P1:2,3,4,5"));

  const uint32_t pere = s.Cours(TypeParenteCours::CoursPere, false, Semaines({1, -4}));
  const uint32_t a = s.Cours(TypeParenteCours::CoursFils, false, Semaines({1, -2}));
  const uint32_t b = s.Cours(TypeParenteCours::CoursFils, false, Semaines({3, -4}));
  s.Parente(pere, a);
  s.Parente(pere, b);
  for (const uint32_t f : {a, b}) {
    s.Relation(f, s.Prof, s.B.XiCours()->Lire(f).DomaineCours);
    s.Relation(f, s.Salle, s.B.XiCours()->Lire(f).DomaineCours);
  }
  s.Service().MAJRelationsCoursPourPere(pere);
  EXPECT_EQ(s.Relations(pere), QStringLiteral("P1:1,2,3,4 S1:1,2,3,4"));
  s.Service().SupprimerRelationCours(s.B.XiRelationCours()->NumeroParCoursRessourceEtOrdre(pere, s.Prof, 1), true);
  EXPECT_EQ(s.Relations(pere), QStringLiteral("S1:1,2,3,4"));
  EXPECT_EQ(s.Relations(a), QStringLiteral("S1:1,2"));
  EXPECT_EQ(s.Relations(b), QStringLiteral("S1:3,4"));
  s.Service().SupprimerRelationCours(s.B.XiRelationCours()->NumeroParCoursRessourceEtOrdre(pere, s.Salle, 1), false);
  EXPECT_EQ(s.Relations(pere), QString());
  EXPECT_EQ(s.Relations(a), QStringLiteral("S1:1,2"));

  // A child's change rebuilds its father's relations.
  s.Service().ModifierRelationCours(s.B.XiRelationCours()->NumeroParCoursRessourceEtOrdre(a, s.Salle, 1),
                                    Semaines({1}));
  EXPECT_EQ(s.Relations(pere), QStringLiteral("S1:1,3,4"));
  // All relations of a resource at once.
  s.Service().SupprimerRelationCoursPourRessource(b, s.Salle);
  EXPECT_EQ(s.Relations(b), QString());
}

// A father's relations with a room group follow its children's rank by
// rank; a course's ranks of a room group are regrouped into decreasing sets.
TEST(RelationsCours, LesRangsDUnGroupeDeSalles) {
  TStandRelations s;
  const uint32_t pere = s.Cours(TypeParenteCours::CoursPere, false, Semaines({1, -4}));
  const uint32_t a = s.Cours(TypeParenteCours::CoursFils, false, Semaines({1, -2}));
  const uint32_t b = s.Cours(TypeParenteCours::CoursFils, false, Semaines({3, -4}));
  s.Parente(pere, a);
  s.Parente(pere, b);
  s.Relation(a, s.Groupe, Semaines({1, -2}));
  s.Relation(a, s.Groupe, Semaines({1}));
  s.Relation(b, s.Groupe, Semaines({3, -4}));
  s.Service().MAJRelationsCoursPourPere(pere);
  EXPECT_EQ(s.Relations(pere), QStringLiteral("R1:1,2,3,4 R2:1"));

  const uint32_t cours = s.Cours(TypeParenteCours::CoursSimple, false, Semaines({1, -6}));
  s.Relation(cours, s.Groupe, Semaines({1, -2}));
  s.Relation(cours, s.Groupe, Semaines({2, -4}));
  s.Relation(cours, s.Groupe, Semaines({5}));
  s.Service().RegrouperRelationsSalles(cours, s.Groupe);
  // One pass: a rank's weeks outside the rank before it move up to it.
  EXPECT_EQ(s.Relations(cours), QStringLiteral("R1:1,2,3,4 R2:2,5"));
  // Not a father: refused.
  EXPECT_EQ(MessageLeve([&] { s.Service().MAJRelationsCoursPourPere(cours); }), cContexte);
}

// A client's calls: the protected-room test is made even when he asks it
// not to be; without the course modification right, or on a course
// protected against him, no relation changes. The server's own call may
// skip the room test.
TEST(RelationsCours, CeQuUnClientNePeutPas) {
  struct Cas {
    const char* Quoi;
    bool Droit;
    bool SalleProtegee;
    bool CoursProtege;
    bool Distant;
    QString Leve;
  };
  const Cas cas[] = {
      {"salle protegee, test demande de ne pas le faire", true, true, false, true, cDroits},
      {"sans le droit de modifier les cours", false, false, false, true, cDroits},
      {"cours protege contre lui", true, false, true, true, cDroits},
      {"le travail du serveur peut ne pas tester la salle", true, true, false, false, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandRelations s(c.Droit);
    const uint32_t cours = s.Cours(TypeParenteCours::CoursSimple, false, Semaines({1, -5}));
    const uint32_t q = s.Relation(cours, s.Prof, Semaines({1, -5}));
    if (c.SalleProtegee) s.Proteger(s.Salle);
    if (c.CoursProtege) {
      TypeCours r = s.B.XiCours()->Lire(cours);
      r.Protection = TypeProtectionAcces::AccesProtege;
      r.Proprietaire = s.Stand.CopieUtilisateur(8);
      s.B.XiCours()->ModifierArticle(cours, r);
    }
    const auto appeler = [&](auto AAppel) {
      return MessageLeve([&] {
        if (c.Distant)
          s.Stand.AppelDistant(AAppel);
        else
          AAppel();
      });
    };
    uint32_t cree = 0;
    EXPECT_EQ(appeler([&] { s.Service().CreerRelationCours(cours, s.Salle, Semaines({1}), false, cree); }), c.Leve);
    if (c.Leve.isEmpty()) {
      EXPECT_EQ(s.Relations(cours), QStringLiteral("P1:1,2,3,4,5 S1:1"));
      continue;
    }
    EXPECT_EQ(s.Relations(cours), QStringLiteral("P1:1,2,3,4,5"));
    if (c.SalleProtegee) continue;
    EXPECT_EQ(appeler([&] { s.Service().ModifierRelationCours(q, Semaines({1})); }), c.Leve);
    EXPECT_EQ(appeler([&] { s.Service().SupprimerRelationCours(q, false); }), c.Leve);
    EXPECT_EQ(appeler([&] { s.Service().SupprimerRelationCoursPourRessource(cours, s.Prof); }), c.Leve);
    EXPECT_EQ(s.Relations(cours), QStringLiteral("P1:1,2,3,4,5"));
  }
}

// A relation follows its course's new weeks: added weeks where its
// resource is free, removed weeks gone; with the removed weeks moving to
// the added ones, only a relation losing weeks gains; a room protected
// against the caller gains nothing; a simple course's relation left
// without weeks goes.
TEST(RelationsCours, SuivreLesSemainesDuCours) {
  TStandRelations s;
  const uint32_t cours = s.Cours(TypeParenteCours::CoursSimple, false, Semaines({1, -10}));
  const uint32_t prof = s.Relation(cours, s.Prof, Semaines({1, -5}));
  const uint32_t salle = s.Relation(cours, s.Salle, Semaines({8, -9}));
  s.Proteger(s.Salle);
  TypeParamModifExistenceCours p;
  p.DCAAjouter = Semaines({6, -7});
  p.DCAEnlever = Semaines({1, -2});
  p.PeriodeAffichage = cDomaineComplet;
  s.Service().ModifierDomaineRelationSelonCours(prof, p, false);
  s.Service().ModifierDomaineRelationSelonCours(salle, p, false);
  EXPECT_EQ(s.Relations(cours), QStringLiteral("P1:3,4,5,6,7 S1:8,9"));

  p = TypeParamModifExistenceCours();
  p.DCAAjouter = Semaines({10});
  p.DCAEnlever = Semaines({3});
  p.DeplacementDomaineAEnleverVersDomaineAJouter = true;
  p.PeriodeAffichage = cDomaineComplet;
  s.Service().ModifierDomaineRelationSelonCours(prof, p, false);
  EXPECT_EQ(s.Relations(cours), QStringLiteral("P1:4,5,6,7,10 S1:8,9"));
  s.Service().ModifierDomaineRelationPourRessource(prof, TypeDomaine(), TypeParametresDiagnostic(), cDomaineComplet);
  EXPECT_EQ(s.Relations(cours), QStringLiteral("S1:8,9"));
}

// One resource's weeks in several courses: added where it is free and the
// course has them; removing all the weeks of a course's only resource
// leaves the course as it was and counts it as a failure.
TEST(RelationsCours, LesSemainesDUneRessourceDansDesCours) {
  TStandRelations s;
  const uint32_t seul = s.Cours(TypeParenteCours::CoursSimple, false, Semaines({11, -20}));
  s.Relation(seul, s.Salle, Semaines({11, -20}));
  const uint32_t deux = s.Cours(TypeParenteCours::CoursSimple, false, Semaines({1, -10}));
  s.Relation(deux, s.Prof, Semaines({1, -5}));
  s.Relation(deux, s.Salle, Semaines({1, -10}));
  TypeParamModifDomaineRessource p;
  p.DRCAEnlever = Semaines({11, -20});
  int32_t modifies = -1;
  const uint32_t tableau[] = {seul};
  Ptr<IResultatOperationTableau> t = Supports<IResultatOperationTableau>(s.Service().ModifierDomaineRessourceTableau(
      tableau, s.Salle, p, modifies, TypeOptionOperationTableau::OOT_ContinuerSiErreur));
  ASSERT_TRUE(t);
  EXPECT_EQ(modifies, 0);
  EXPECT_EQ(t->NumerosEnErreur(), (TCardinalDynArray{seul}));
  EXPECT_EQ(s.Relations(seul), QStringLiteral("S1:11,12,13,14,15,16,17,18,19,20"));

  p = TypeParamModifDomaineRessource();
  p.DRCAAjouter = Semaines({6, -8, 20});
  const uint32_t tableau2[] = {deux};
  Ptr<IResultat> r = s.Service().ModifierDomaineRessourceTableau(tableau2, s.Prof, p, modifies,
                                                                TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  EXPECT_TRUE(!r || !r->EstErreur());
  EXPECT_EQ(modifies, 1);
  EXPECT_EQ(s.Relations(deux), QStringLiteral("P1:1,2,3,4,5,6,7,8 S1:1,2,3,4,5,6,7,8,9,10"));
  // Removing the teacher where a room stays is allowed.
  p = TypeParamModifDomaineRessource();
  p.DRCAEnlever = Semaines({1, -10});
  s.Service().ModifierDomaineRessourceTableau(tableau2, s.Prof, p, modifies,
                                              TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  EXPECT_EQ(modifies, 1);
  EXPECT_EQ(s.Relations(deux), QStringLiteral("S1:1,2,3,4,5,6,7,8,9,10"));
}

}  // namespace relations_cours_test
}  // namespace ks
