// The making of courses: creations by case (bad input refused before
// anything is made), booking courses, copies on reference weeks (a father
// with its children, a child alone, weeks outside the course, protected
// rooms left out), course models (a refusal returned, the base unchanged)
// and curriculum links.
#include <gtest/gtest.h>

#include <QString>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_ModeleCours.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/testing/DomainesTest.h"
#include "services/testing/StandCoursEssai.h"

namespace ks {
namespace creation_cours_test {
using test::ClasseLevee;
using test::MessageLeve;
using test::Semaines;
using test::TStandCours;
using PC = TypeParenteCours;

const QString cContexte = QStringLiteral("Contexte d'appel incorrect");
const QString cDroits = QStringLiteral("Droits insuffisants");

int32_t NombreCours(TStandCours& s) { return s.B.XiCours()->NombreArticles(); }

// Creer by case: what the new course holds, or the refusal with nothing made.
TEST(CreationCours, LesCreations) {
  struct Cas {
    const char* Quoi;
    bool SansRessourceAutorise;
    int Ressources;  // the teacher, then the room
    int Semaines;    // week sets given
    bool MatiereNulle;
    int32_t Duree;
    const char* Relations;
    QString Leve;
  };
  const Cas cas[] = {
      {"sans ressource ni l'option", false, 0, 0, false, 2, "", cContexte},
      {"sans ressource avec l'option", true, 0, 0, false, 2, "", {}},
      {"deux ressources, une semaine", false, 2, 1, false, 2, "", cContexte},
      {"deux ressources, deux semaines", false, 2, 2, false, 2, "P1:1,2,3 S1:2,3", {}},
      {"matiere nulle", false, 1, 1, true, 2, "", cContexte},
      {"duree nulle", false, 1, 1, false, 0, "", cContexte},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandCours s;
    const int32_t avant = NombreCours(s);
    std::vector<uint32_t> ressources;
    if (c.Ressources > 0) ressources.push_back(s.Prof);
    if (c.Ressources > 1) ressources.push_back(s.Salle);
    TDomaineDynArray semaines;
    if (c.Semaines > 0) semaines.push_back(Semaines({1, -8}));
    if (c.Semaines > 1) semaines.push_back(Semaines({2, -3}));
    TypeOptionsOrdreCours options;
    if (c.SansRessourceAutorise) options.Inclure(TypeOptionOrdreCours::OOC_AutoriserCoursSansRessource);
    uint32_t cree = 0;
    const QString leve = MessageLeve([&] {
      s.Service().Creer(c.MatiereNulle ? 0 : s.Maths, c.Duree, ressources, semaines, false, Semaines({1, -3}),
                        Semaines({1, -3}), 3, false, false, options, cree);
    });
    EXPECT_EQ(leve, c.Leve);
    if (!c.Leve.isEmpty()) {
      EXPECT_EQ(NombreCours(s), avant);
      continue;
    }
    ASSERT_NE(cree, 0u);
    const TypeCours k = s.B.XiCours()->Lire(cree);
    EXPECT_EQ(k.ParenteCours, PC::CoursSimple);
    EXPECT_EQ(k.Etat, TypeEtatCours::APoser);
    EXPECT_EQ(k.NumeroSite, 0u);
    EXPECT_EQ(k.Proprietaire, s.Moi);
    EXPECT_EQ(s.Relations(cree), QString::fromLatin1(c.Relations));
  }
}

// The resources of a new course by kind: plain ones, a room group, the
// same resource twice, a room protected against the caller.
TEST(CreationCours, LesRessourcesDuNouveauCours) {
  struct Cas {
    const char* Quoi;
    std::vector<char> Ressources;  // P teacher, S room, R room group, X a room protected against the caller
    std::vector<TypeDomaine> Semaines;
    const char* Relations;
    QString Leve;
  };
  const Cas cas[] = {
      {"un professeur et une salle", {'P', 'S'}, {Semaines({1, -3}), Semaines({2, -9})}, "P1:1,2,3 S1:2,3", {}},
      {"un groupe de salles", {'R', 'P'}, {Semaines({1, -2}), Semaines({1, -3})}, "P1:1,2,3 R1:1,2", {}},
      {"deux fois le meme professeur", {'P', 'P'}, {Semaines({1, -3}), Semaines({2})}, "",
       QStringLiteral("Modification impossible")},
      {"une salle protegee", {'P', 'X'}, {Semaines({1, -3}), Semaines({1, -3})}, "", cDroits},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandCours s;
    const uint32_t protegee = s.Ressource(TypeGenreRessource::Salle, QStringLiteral("X"), 1);
    s.Proteger(protegee);
    std::vector<uint32_t> ressources;
    for (const char r : c.Ressources)
      ressources.push_back(r == 'P' ? s.Prof : r == 'S' ? s.Salle : r == 'R' ? s.Groupe : protegee);
    const int32_t avant = NombreCours(s);
    uint32_t cree = 0;
    const QString leve = MessageLeve([&] {
      s.Service().Creer(s.Maths, 2, ressources, c.Semaines, false, Semaines({1, -3}), Semaines({1, -3}), 3, false,
                        false, {}, cree);
    });
    EXPECT_EQ(leve, c.Leve);
    if (!c.Leve.isEmpty()) {
      EXPECT_EQ(NombreCours(s), avant);
      continue;
    }
    EXPECT_EQ(s.Relations(cree), QString::fromLatin1(c.Relations));
  }
}

// Creation needs its right; a missing resource undoes the whole creation.
TEST(CreationCours, LesRefusDeCreation) {
  {
    TStandCours s({Droit::ModifierCours});
    uint32_t cree = 0;
    const uint32_t prof[] = {s.Prof};
    EXPECT_EQ(MessageLeve([&] {
                s.Service().Creer(s.Maths, 2, prof, {Semaines({1})}, false, Semaines({1}), Semaines({1}), 1, false,
                                  false, {}, cree);
              }),
              cDroits);
  }
  TStandCours s;
  const int32_t avant = NombreCours(s);
  const uint32_t ressources[] = {s.Prof, 9999};
  uint32_t cree = 0;
  EXPECT_FALSE(MessageLeve([&] {
                 s.Service().Creer(s.Maths, 2, ressources, {Semaines({1}), Semaines({1})}, false, Semaines({1}),
                                   Semaines({1}), 1, false, false, {}, cree);
               }).isEmpty());
  EXPECT_EQ(NombreCours(s), avant);
}

// Booking courses: the booking subject and rooms only; a room protected
// against the caller goes to a booking request (ServiceDemandeReservation_test),
// here refused for a requester who is no teacher: nothing made.
TEST(CreationCours, LesCoursDeReservation) {
  TStandCours s({Droit::ReservationDeSalles, Droit::ModifierCours});
  const uint32_t reservation = test::TBaseKSTest::CreerDepuisDefauts(
      s.B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = QStringLiteral("Réservation de salles"); });
  const int32_t avant = NombreCours(s);
  TCardinalDynArray demandes;
  uint32_t cree = 0;
  const auto creer = [&](uint32_t AMatiere, std::vector<uint32_t> ARessources) {
    const TDomaineDynArray semaines(ARessources.size(), Semaines({1, -2}));
    return MessageLeve([&] {
      s.Service().CreerPourReservationSalle(TypeDemandeurDemandeReservation(0), 0, AMatiere, 2, ARessources, semaines,
                                            Semaines({1, -2}), 0, 0, {}, demandes, cree);
    });
  };
  EXPECT_EQ(creer(s.Maths, {s.Salle}), cContexte);
  EXPECT_EQ(creer(reservation, {s.Salle, s.Prof}), cContexte);
  EXPECT_EQ(creer(reservation, {}), cContexte);
  s.Proteger(s.Groupe);
  EXPECT_EQ(creer(reservation, {s.Groupe}), cContexte);
  EXPECT_EQ(NombreCours(s), avant);
  EXPECT_EQ(creer(reservation, {s.Salle}), "");
  EXPECT_EQ(s.Relations(cree), "S1:1,2");
  EXPECT_TRUE(demandes.empty());
}

// Copies on reference weeks: a father with its children under the new
// father (their relations within its weeks), a child alone as a simple
// course, reference weeks outside the course refused, protected rooms left out.
TEST(CreationCours, LesDuplications) {
  TStandCours s;
  const uint32_t pere = s.Cours(PC::CoursPere, false, Semaines({1, -4}));
  const uint32_t f1 = s.Cours(PC::CoursFils, false, Semaines({1, -2}), 3, 2);
  const uint32_t f2 = s.Cours(PC::CoursFils, false, Semaines({3, -4}), 3, 4);
  s.Parente(pere, f1);
  s.Parente(pere, f2);
  s.Relation(f1, s.Prof, Semaines({1, -2}));
  s.Relation(f2, s.Prof, Semaines({3, -4}));
  s.Relation(f2, s.Groupe, Semaines({3, -4}));
  s.Relation(pere, s.Prof, Semaines({1, -4}));
  s.Relation(pere, s.Groupe, Semaines({3, -4}));
  s.Proteger(s.Groupe);
  const uint32_t sources[] = {pere, f1, 9999};
  TCardinalDynArray copies;
  const Ptr<IResultat> r = s.Service().DupliquerTableau(sources, Semaines({2, -3}), copies,
                                                        TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  ASSERT_EQ(copies.size(), 2u);
  const uint32_t copiePere = copies[0];
  EXPECT_EQ(s.B.XiCours()->Lire(copiePere).ParenteCours, PC::CoursPere);
  const TCardinalDynArray fils = s.B.Requetes().Cours->ListeCoursFils(copiePere);
  ASSERT_EQ(fils.size(), 2u);
  EXPECT_EQ(s.Relations(fils[0]), "P1:2");
  EXPECT_EQ(s.Relations(fils[1]), "P1:3");
  EXPECT_EQ(s.Relations(copiePere), "P1:2,3");
  const TypeCours copieFils = s.B.XiCours()->Lire(copies[1]);
  EXPECT_EQ(copieFils.ParenteCours, PC::CoursSimple);
  EXPECT_EQ(copieFils.DomaineCours, Semaines({2}));
  EXPECT_EQ(s.Relations(copies[1]), "P1:2");
  ASSERT_TRUE(r && r->EstErreur());  // the missing course

  const uint32_t un[] = {f1};
  EXPECT_EQ(MessageLeve([&] {
              s.Service().DupliquerTableau(un, Semaines({20}), copies, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
            }),
            QStringLiteral("Erreur(s) lors de la modification d'un tableau d'articles"));
  EXPECT_TRUE(copies.empty());
}

// A course model applied to a course: the third weighting takes the first;
// a model that one of the family's courses refuses is returned as the
// refusal, and nothing of it is applied.
TEST(CreationCours, LesModeles) {
  TStandCours s;
  const auto ponderation = [&](int32_t ANumerateur) {
    return test::TBaseKSTest::CreerDepuisDefauts(s.B.XiPonderation(), [&](TypePonderation& p) {
      p.Numerateur = ANumerateur;
      p.Denominateur = 1;
    });
  };
  const uint32_t p1 = ponderation(2), p2 = ponderation(3);
  const uint32_t modele = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiModeleCours(), [&](TypeModeleCours& m) {
    m.Nom = QStringLiteral("Modele");
    m.Duree = 3;
    m.NumeroPonderationAvantApport = p1;
    m.NumeroPonderationApresApport = p2;
    m.Effectif = 12;
  });
  const uint32_t cours = s.Cours(PC::CoursSimple, false, Semaines({1, -3}), 40);
  s.Relation(cours, s.Prof, Semaines({1, -3}));
  s.Service().AppliquerModeleCours(cours, modele, cDomaineComplet, false, false, false);
  const TypeCours k = s.B.XiCours()->Lire(cours);
  EXPECT_EQ(k.NumeroPonderationAvantApport, p1);
  EXPECT_EQ(k.NumeroPonderationApresApport, p2);
  EXPECT_EQ(k.NumeroPonderationT2, p1);
  EXPECT_EQ(k.EffectifCours, 12u);

  const uint32_t protege = s.Cours(PC::CoursSimple, false, Semaines({5, -6}), 40);
  s.ProtegerCours(protege);
  const TypeCours avant = s.B.XiCours()->Lire(protege);
  EXPECT_EQ(MessageLeve([&] {
              s.Service().AppliquerModeleCours(protege, modele, cDomaineComplet, false, false, true);
            }),
            QStringLiteral("Erreur(s) lors de la modification d'un tableau d'articles"));
  const TypeCours apres = s.B.XiCours()->Lire(protege);
  EXPECT_EQ(apres.Duree, avant.Duree);
  EXPECT_EQ(apres.NumeroPonderationT2, avant.NumeroPonderationT2);
}

// Curriculum links: removing and adding the same pair ends with it present;
// arrays of different lengths and a course without the right refused.
TEST(CreationCours, LesCursus) {
  TStandCours s;
  const uint32_t cursus =
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiCursus(), [](TypeCursus& c) { c.Libelle = QStringLiteral("C1"); });
  const uint32_t cours = s.Cours(PC::CoursSimple, false, Semaines({1, -3}));
  const uint32_t un[] = {cursus};
  const uint32_t zero[] = {0};
  s.Service().ModifierCursus(cours, un, zero, {}, {});
  s.Service().ModifierCursus(cours, un, zero, un, zero);
  EXPECT_NE(s.B.XiRelationCoursCursus()->IdentParCoursCursusModule(cours, cursus, 0), 0u);
  EXPECT_EQ(s.B.XiRelationCoursCursus()->IdentsParCours(cours).size(), 1u);
  EXPECT_EQ(MessageLeve([&] { s.Service().ModifierCursus(cours, un, {}, {}, {}); }), cContexte);
  s.ProtegerCours(cours);
  EXPECT_EQ(MessageLeve([&] { s.Service().AffecterCursus(cours, cursus, 0); }), cDroits);
  EXPECT_EQ(s.B.XiRelationCoursCursus()->IdentsParCours(cours).size(), 1u);
}

}  // namespace creation_cours_test
}  // namespace ks
