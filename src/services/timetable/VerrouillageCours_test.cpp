// Placing courses by hand, unplacing, the state steps and swapping: a place
// asked by hand by case (the lock kept, the diagnosis of the place with and
// without forcing, bad input, rights, the locking), the rest of a course
// deleted only with the deletion right, unplacing with the locking on, the
// state steps by case (and a father through its children), and swapping
// two placed courses (their common weeks, refusals).
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/DomainesTest.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace ks {
namespace verrouillage_cours_test {
using test::MessageLeve;
using test::Semaines;
using test::TStandServicesKS;
using E = TypeEtatCours;
using O = TypeOptionOperationTableau;

const QString cEchecs = QStringLiteral("Erreur sur traitement comptabilisée dans les Echecs");
const QString cDroits = QStringLiteral("Droits insuffisants");
const QString cContexte = QStringLiteral("Contexte d'appel incorrect");
const QString cImpossible = QStringLiteral("Modification impossible");

// What AAppel raised, with the results it carries (a bulk result's per
// course), joined by "|"; empty when nothing was raised.
QString MessagesLeves(const std::function<void()>& AAppel) {
  try {
    AAppel();
  } catch (const EResultat& e) {
    QStringList m{e.ResultatPorte()->GetMessage()};
    for (const Ptr<IResultat>& r : e.ResultatPorte()->GetTousLesResultats()) m << r->GetMessage();
    return m.join('|');
  }
  return {};
}

// A planning base with its services, a subject, a teacher, and a user (7)
// connected with the course modification right.
struct TStandPlacement {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0, Prof = 0;

  TStandPlacement() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
    r.Nom = QStringLiteral("Prof");
    Prof = B.XiRessource()->CreerArticle(r);
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  int32_t NonPlace() { return B.ParametresTemps()->GetNonPlace(); }
  // Place ACreneau of day AJour.
  int32_t Place(int32_t AJour, int32_t ACreneau) { return AJour * B.ParametresTemps()->GetPlacesParJour() + ACreneau; }
  // A simple fixed course of the teacher (unless ASansProf) on ASemaines, in
  // AEtat at APlace (the non-place when not placed), 2 places long.
  uint32_t Cours(E AEtat, int32_t APlace, const TypeDomaine& ASemaines, bool ASansProf = false) {
    const bool place = AEtat == E::Pose || AEtat == E::Impose || AEtat == E::TjsPose;
    const uint32_t c = test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& k) {
      k.ParenteCours = TypeParenteCours::CoursSimple;
      k.NumeroMatiere = Maths;
      k.Duree = 2;
      k.Etat = AEtat;
      k.Place = place ? APlace : NonPlace();
      k.DomaineCours = ASemaines;
      k.DomainePotentiel = ASemaines;
      k.NombreSemaines = ASemaines.NombreSemaines();
    });
    if (!ASansProf)
      test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
        l.NumeroCours = c;
        l.NumeroRessource = Prof;
        l.NumeroOrdre = 1;
        l.DomaineRelation = ASemaines;
      });
    return c;
  }
  // The course as "state@place" ("state" when not placed), "-" when gone.
  QString Etat(uint32_t ACours) {
    if (!B.XiCours()->ArticleExiste(ACours)) return QStringLiteral("-");
    const TypeCours c = B.XiCours()->Lire(ACours);
    static const char* const noms[] = {"EnEchec", "Impose", "TjsPose", "Pose", "APoser", "NonPlacable"};
    QString t = QString::fromLatin1(noms[int(c.Etat)]);
    if (c.Place != NonPlace()) t += QStringLiteral("@%1").arg(c.Place);
    return t;
  }
};

// The place asked by hand, by case: course X (weeks 1 to 10, the teacher's)
// asked at a place; course Y of the teacher sits at place P1, and X is
// unavailable at place P2 in week 3. What is raised, and X and Y after.
TEST(VerrouillageCours, ModifierPlace) {
  struct Cas {
    const char* Quoi;
    E EtatX;  // APoser: not placed; else at P0
    E Demande;
    int Place;  // 0..3: P0..P3; 4: one past the grid
    bool Bleu, Rouge, Verrouillage;
    bool SansDroit;
    const char* Leve;  // the message, "" nothing raised
    const char* X;     // "state@Pn"
    const char* Y;
  };
  const Cas cas[] = {
      {"placer Pose un cours impose garde le verrou", E::Impose, E::Pose, 3, false, false, false, false, "",
       "Impose@P3", "Pose@P1"},
      {"placer Impose verrouille", E::Pose, E::Impose, 3, false, false, false, false, "", "Impose@P3", "Pose@P1"},
      {"place libre", E::APoser, E::Pose, 3, false, false, false, false, "", "Pose@P3", "Pose@P1"},
      {"place occupee refusee", E::APoser, E::Pose, 1, false, false, false, false, "echecs", "APoser", "Pose@P1"},
      {"place occupee refusee meme forcee en bleu", E::APoser, E::Pose, 1, true, false, false, false, "echecs",
       "APoser", "Pose@P1"},
      {"forcee en rouge, le cours genant est depose", E::APoser, E::Pose, 1, false, true, false, false, "", "Pose@P1",
       "APoser"},
      {"indisponibilite du cours refusee", E::APoser, E::Pose, 2, false, false, false, false, "echecs", "APoser",
       "Pose@P1"},
      {"indisponibilite du cours acceptee forcee en bleu", E::APoser, E::Pose, 2, true, false, false, false, "",
       "Pose@P2", "Pose@P1"},
      {"hors de la grille", E::APoser, E::Pose, 4, false, false, false, false, "contexte", "APoser", "Pose@P1"},
      {"sans le droit de modifier", E::Pose, E::Pose, 3, false, false, false, true, "droits", "Pose@P0", "Pose@P1"},
      {"verrouillage actif: un cours impose ne bouge pas", E::Impose, E::Pose, 3, false, false, true, false,
       "impossible", "Impose@P0", "Pose@P1"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandPlacement s;
    const int32_t places[] = {s.Place(0, 0), s.Place(1, 4), s.Place(2, 8), s.Place(3, 2),
                              s.B.ParametresTemps()->GetNbPlacesSemaine()};
    const auto nom = [&](const QString& AEtat) {
      QString t = AEtat;
      for (int i = 3; i >= 0; --i) t.replace(QStringLiteral("@%1").arg(places[i]), QStringLiteral("@P%1").arg(i));
      return t;
    };
    const uint32_t y = s.Cours(E::Pose, places[1], Semaines({1, -10}));
    const uint32_t x = s.Cours(c.EtatX, places[0], Semaines({1, -10}));
    test::TBaseKSTest::CreerDepuisDefauts(s.B.XiDisponibiliteCours(), [&](TypeDisponibiliteCours& d) {
      d.Genre = TypeGenreDisponibilite::GRDisponibilite;
      d.NumeroCours = x;
      d.PlaceDebut = places[2];
      d.PlaceFin = places[2] + 1;
      d.DomaineDisponibilite = Semaines({3});
    });
    if (c.SansDroit) s.Stand.Base.Gestion->Refuser(Droit::ModifierCours);
    uint32_t dest = 0, hors = 0;
    const QString leve = MessageLeve([&] {
      s.Service().ModifierPlace(x, dest, hors, places[c.Place], c.Demande, Semaines({1, -10}), c.Bleu, c.Rouge, false,
                                c.Verrouillage, cDomaineComplet, cDomaineVide, false);
    });
    const QString attendu = QString::fromLatin1(c.Leve);
    if (attendu.isEmpty()) {
      EXPECT_EQ(leve, QString());
      EXPECT_EQ(dest, x);
      EXPECT_EQ(hors, 0u);
    } else if (attendu == "echecs") {
      EXPECT_EQ(leve, cEchecs);
    } else if (attendu == "contexte") {
      EXPECT_EQ(leve, cContexte);
    } else if (attendu == "droits") {
      EXPECT_EQ(leve, cDroits);
    } else {
      EXPECT_EQ(leve, cImpossible);
    }
    EXPECT_EQ(nom(s.Etat(x)), QString::fromLatin1(c.X));
    EXPECT_EQ(nom(s.Etat(y)), QString::fromLatin1(c.Y));
  }
}

// Weeks that name no week of the year and a state outside the enumeration
// are refused before anything.
TEST(VerrouillageCours, ModifierPlaceEntreesInvalides) {
  TStandPlacement s;
  const uint32_t x = s.Cours(E::APoser, 0, Semaines({1, -10}));
  uint32_t dest = 0, hors = 0;
  TypeDomaine horsAnnee;
  horsAnnee.FValeur = int64_t(1) << 60;
  EXPECT_EQ(MessageLeve([&] {
              s.Service().ModifierPlace(x, dest, hors, 0, E::Pose, horsAnnee, false, false, false, false,
                                        cDomaineComplet, cDomaineVide, false);
            }),
            cContexte);
  EXPECT_EQ(MessageLeve([&] {
              s.Service().ModifierPlace(x, dest, hors, 0, TypeEtatCours(9), Semaines({1}), false, false, false, false,
                                        cDomaineComplet, cDomaineVide, false);
            }),
            cContexte);
  EXPECT_EQ(s.Etat(x), QStringLiteral("APoser"));
}

// Placing a course on part of its weeks splits off the rest; deleting that
// rest needs the deletion right: without it nothing is placed or split.
TEST(VerrouillageCours, LeResteNeSeSupprimeQuAvecLeDroit) {
  TStandPlacement s;
  const uint32_t x = s.Cours(E::APoser, 0, Semaines({1, -10}), true);
  const qsizetype cours = s.B.XiCours()->NombreArticles();
  uint32_t dest = 0, hors = 0;
  EXPECT_NE(MessageLeve([&] {
              s.Service().ModifierPlace(x, dest, hors, s.Place(1, 0), E::Pose, Semaines({1, -5}), false, false, false,
                                        false, cDomaineComplet, cDomaineVide, true);
            }),
            QString());
  EXPECT_EQ(s.Etat(x), QStringLiteral("APoser"));
  EXPECT_EQ(s.B.XiCours()->NombreArticles(), cours);
  EXPECT_EQ(s.B.XiCours()->Lire(x).ParenteCours, TypeParenteCours::CoursSimple);

  // Kept, the rest is reported.
  s.Service().ModifierPlace(x, dest, hors, s.Place(1, 0), E::Pose, Semaines({1, -5}), false, false, false, false,
                            cDomaineComplet, cDomaineVide, false);
  ASSERT_NE(hors, 0u);
  EXPECT_EQ(s.B.XiCours()->Lire(dest).DomaineCours, Semaines({1, -5}));
  EXPECT_EQ(s.B.XiCours()->Lire(dest).Place, s.Place(1, 0));
  EXPECT_EQ(s.Etat(hors), QStringLiteral("APoser"));
}

// With the deletion right the rest goes: the course placed on the weeks
// asked is the one asked for again, simple, and no rest is reported.
TEST(VerrouillageCours, LeResteSupprimeAvecLeDroit) {
  TStandPlacement s;
  s.Stand.Base.Gestion->Accorder(Droit::SupprimerCours);
  const uint32_t x = s.Cours(E::APoser, 0, Semaines({1, -10}));
  const qsizetype cours = s.B.XiCours()->NombreArticles();
  uint32_t dest = 0, hors = 0;
  EXPECT_EQ(MessageLeve([&] {
              s.Service().ModifierPlace(x, dest, hors, s.Place(1, 0), E::Pose, Semaines({1, -5}), false, false, false,
                                        false, cDomaineComplet, cDomaineVide, true);
            }),
            QString());
  EXPECT_EQ(hors, 0u);
  EXPECT_EQ(dest, x);
  EXPECT_EQ(s.Etat(x), QStringLiteral("Pose@%1").arg(s.Place(1, 0)));
  EXPECT_EQ(s.B.XiCours()->Lire(x).ParenteCours, TypeParenteCours::CoursSimple);
  EXPECT_EQ(s.B.XiCours()->Lire(x).DomaineCours, Semaines({1, -5}));
  EXPECT_EQ(s.B.XiCours()->NombreArticles(), cours);
  for (const uint32_t relation : s.B.XiRelationCours()->IdentsParCours(x))
    EXPECT_EQ(s.B.XiRelationCours()->Lire(relation).DomaineRelation, Semaines({1, -5}));
}

// The room-booking placement moves only courses of the booking subject,
// and only with the booking right.
TEST(VerrouillageCours, ModifierPlaceReservation) {
  TStandPlacement s;
  // Posing a course asks the modification right too.
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif,
                                            TypeEnsembleDroits::De({Droit::ReservationDeSalles, Droit::ModifierCours}));
  const uint32_t maths = s.Cours(E::APoser, 0, Semaines({1, -10}));
  const uint32_t reservation = s.Cours(E::APoser, 0, Semaines({1, -10}));
  TypeCours r = s.B.XiCours()->Lire(reservation);
  r.NumeroMatiere = test::TBaseKSTest::CreerDepuisDefauts(
      s.B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = QString::fromUtf8("Réservation de salles"); });
  s.B.XiCours()->ModifierArticle(reservation, r);
  uint32_t dest = 0, hors = 0;
  EXPECT_EQ(MessageLeve([&] {
              s.Service().ModifierPlaceReservation(maths, dest, hors, s.Place(1, 0), E::Pose, Semaines({1, -10}), false,
                                                   false, cDomaineComplet, cDomaineVide, false);
            }),
            cContexte);
  EXPECT_EQ(s.Etat(maths), QStringLiteral("APoser"));
  EXPECT_EQ(MessageLeve([&] {
              s.Service().ModifierPlaceReservation(reservation, dest, hors, s.Place(1, 0), E::Pose, Semaines({1, -10}),
                                                   false, false, cDomaineComplet, cDomaineVide, false);
            }),
            QString());
  EXPECT_EQ(s.Etat(reservation), QStringLiteral("Pose@%1").arg(s.Place(1, 0)));
  s.Stand.Base.Gestion->Refuser(Droit::ReservationDeSalles);
  EXPECT_EQ(MessageLeve([&] {
              s.Service().ModifierPlaceReservation(reservation, dest, hors, s.Place(2, 0), E::Pose, Semaines({1, -10}),
                                                   false, false, cDomaineComplet, cDomaineVide, false);
            }),
            cDroits);
}

// Unplacing with the locking on leaves the locked courses placed and counts
// them as successes; with it off they go too.
TEST(VerrouillageCours, DepositionnerTableau) {
  for (const bool verrouillage : {true, false}) {
    SCOPED_TRACE(verrouillage);
    TStandPlacement s;
    const uint32_t impose = s.Cours(E::Impose, s.Place(0, 0), Semaines({1, -10}));
    const uint32_t pose = s.Cours(E::Pose, s.Place(1, 0), Semaines({1, -10}));
    const uint32_t jaune = s.Cours(E::TjsPose, s.Place(2, 0), Semaines({1, -10}));
    const uint32_t aPoser = s.Cours(E::APoser, 0, Semaines({1, -10}));
    TCardinalDynArray dest;
    const Ptr<IResultat> r =
        s.Service().DepositionnerTableau(std::vector<uint32_t>{impose, pose, jaune, aPoser}, verrouillage,
                                         cDomaineComplet, 0, dest, O::OOT_ContinuerSiErreurRetourSucces);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->EstErreur());
    EXPECT_EQ(s.Etat(pose), QStringLiteral("APoser"));
    EXPECT_EQ(s.Etat(aPoser), QStringLiteral("APoser"));
    if (verrouillage) {
      EXPECT_EQ(s.Etat(impose), QStringLiteral("Impose@%1").arg(s.Place(0, 0)));
      EXPECT_EQ(s.Etat(jaune), QStringLiteral("TjsPose@%1").arg(s.Place(2, 0)));
      EXPECT_EQ(dest, (TCardinalDynArray{pose}));
    } else {
      EXPECT_EQ(s.Etat(impose), QStringLiteral("APoser"));
      EXPECT_EQ(s.Etat(jaune), QStringLiteral("APoser"));
      EXPECT_EQ(dest, (TCardinalDynArray{impose, pose, jaune}));
    }
  }
}

// A placed course unplaced over weeks it is not placed in changes nothing
// and says so.
TEST(VerrouillageCours, DepositionnerHorsDesSemaines) {
  TStandPlacement s;
  const uint32_t pose = s.Cours(E::Pose, s.Place(1, 0), Semaines({1, -10}));
  TCardinalDynArray dest;
  EXPECT_TRUE(MessagesLeves([&] {
                s.Service().DepositionnerTableau(std::vector<uint32_t>{pose}, false, Semaines({20, -30}), 0, dest,
                                                 O::OOT_AnnulerSiErreur);
              }).contains(QStringLiteral("La modification demandée est inefficace sur le domaine")));
  EXPECT_EQ(s.Etat(pose), QStringLiteral("Pose@%1").arg(s.Place(1, 0)));
}

// The state steps by case: the state before, the step, what is raised and
// the state after; under option 1 the other course of the call still changes.
TEST(VerrouillageCours, LesEtats) {
  enum Etape { Verrouiller, Jaune, Deverrouiller, NonPlacable, Placable };
  struct Cas {
    const char* Quoi;
    E Avant;
    Etape Quoi2;
    bool Reussit;
    E Apres;
  };
  const Cas cas[] = {
      {"verrouiller un cours pose", E::Pose, Verrouiller, true, E::Impose},
      {"verrouiller un cours toujours pose", E::TjsPose, Verrouiller, true, E::Impose},
      {"verrouiller un cours a poser", E::APoser, Verrouiller, false, E::APoser},
      {"verrou jaune d'un cours impose", E::Impose, Jaune, true, E::TjsPose},
      {"verrou jaune d'un cours a poser", E::APoser, Jaune, false, E::APoser},
      {"deverrouiller", E::Impose, Deverrouiller, true, E::Pose},
      {"deverrouiller un cours pose", E::Pose, Deverrouiller, false, E::Pose},
      {"rendre non placable un cours a poser", E::APoser, NonPlacable, true, E::NonPlacable},
      {"rendre non placable un cours en echec", E::EnEchec, NonPlacable, true, E::NonPlacable},
      {"rendre non placable un cours pose", E::Pose, NonPlacable, false, E::Pose},
      {"rendre placable", E::NonPlacable, Placable, true, E::APoser},
      {"rendre placable un cours a poser", E::APoser, Placable, false, E::APoser},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandPlacement s;
    const bool place = c.Avant == E::Pose || c.Avant == E::Impose || c.Avant == E::TjsPose;
    const uint32_t x = s.Cours(c.Avant, s.Place(0, 0), Semaines({1, -10}));
    const E temoinAvant = c.Quoi2 == Deverrouiller ? E::Impose
                          : c.Quoi2 == Placable    ? E::NonPlacable
                          : c.Quoi2 == NonPlacable ? E::APoser
                                                   : E::Pose;
    const uint32_t temoin = s.Cours(temoinAvant, s.Place(1, 0), Semaines({1, -10}));
    const std::vector<uint32_t> tableau{x, temoin};
    TCardinalDynArray dest;
    Ptr<IResultat> r;
    TServiceCours& service = s.Service();
    switch (c.Quoi2) {
      case Verrouiller:
        r = service.VerrouillerTableau(tableau, O::OOT_ContinuerSiErreur);
        break;
      case Jaune:
        r = service.VerrouillerJauneTableau(tableau, O::OOT_ContinuerSiErreur);
        break;
      case Deverrouiller:
        r = service.DeverrouillerTableau(tableau, O::OOT_ContinuerSiErreur);
        break;
      case NonPlacable:
        r = service.RendreNonPlacableTableau(tableau, dest, O::OOT_ContinuerSiErreur);
        break;
      case Placable:
        r = service.RendrePlacableTableau(tableau, dest, O::OOT_ContinuerSiErreur);
        break;
    }
    EXPECT_EQ(r == nullptr, c.Reussit);
    if (r) {
      QStringList messages;
      for (const Ptr<IResultat>& e : r->GetTousLesResultats()) messages << e->GetMessage();
      EXPECT_TRUE(messages.contains(cImpossible)) << messages.join('|').toStdString();
    }
    EXPECT_EQ(s.B.XiCours()->Lire(x).Etat, c.Apres);
    EXPECT_EQ(s.B.XiCours()->Lire(x).Place, place ? s.Place(0, 0) : s.NonPlace());
    EXPECT_NE(s.B.XiCours()->Lire(temoin).Etat, temoinAvant) << "the other course changes";
  }
}

// A father's children take the step, the father's state follows; a course
// whose potential weeks are all locked is not changed; without the right
// nothing changes.
TEST(VerrouillageCours, EtatsDUnPereVerrouillageEtDroits) {
  TStandPlacement s;
  const uint32_t pere = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiCours(), [&](TypeCours& k) {
    k.ParenteCours = TypeParenteCours::CoursPere;
    k.NumeroMatiere = s.Maths;
    k.Duree = 2;
    k.Etat = E::Pose;
    k.Place = s.NonPlace();
    k.DomaineCours = Semaines({1, -10});
    k.DomainePotentiel = Semaines({1, -10});
    k.NombreSemaines = 10;
  });
  uint32_t fils[2] = {};
  for (int i = 0; i < 2; ++i) {
    fils[i] = s.Cours(E::Pose, s.Place(i, 0), i == 0 ? Semaines({1, -5}) : Semaines({6, -10}), true);
    TypeCours f = s.B.XiCours()->Lire(fils[i]);
    f.ParenteCours = TypeParenteCours::CoursFils;
    s.B.XiCours()->ModifierArticle(fils[i], f);
    test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationParenteCours(), [&](TypeRelationParenteCours& p) {
      p.NumeroCoursPere = pere;
      p.NumeroCoursFils = fils[i];
    });
  }
  EXPECT_EQ(s.Service().VerrouillerTableau(std::vector<uint32_t>{pere}, O::OOT_AnnulerSiErreur), nullptr);
  EXPECT_EQ(s.B.XiCours()->Lire(fils[0]).Etat, E::Impose);
  EXPECT_EQ(s.B.XiCours()->Lire(fils[1]).Etat, E::Impose);
  EXPECT_EQ(s.B.XiCours()->Lire(pere).Etat, E::Impose);

  const uint32_t x = s.Cours(E::Pose, s.Place(3, 0), Semaines({1, -10}));
  s.Stand.Base.Temps()->FDomaineVerrouillage = Semaines({1, -10});
  EXPECT_TRUE(
      MessagesLeves([&] { s.Service().VerrouillerTableau(std::vector<uint32_t>{x}, O::OOT_AnnulerSiErreur); })
          .contains(QStringLiteral("La modification demandée est inefficace sur le domaine")));
  s.Stand.Base.Temps()->FDomaineVerrouillage = TypeDomaine();
  s.Stand.Base.Gestion->Refuser(Droit::ModifierCours);
  EXPECT_TRUE(
      MessagesLeves([&] { s.Service().VerrouillerTableau(std::vector<uint32_t>{x}, O::OOT_AnnulerSiErreur); })
          .contains(cDroits));
  EXPECT_EQ(s.B.XiCours()->Lire(x).Etat, E::Pose);
}

// Swapping two placed courses: on their common weeks each takes the other's
// place; no common week, a course not placed, a locked one, or a caller
// without the modification right refuses with nothing moved.
TEST(VerrouillageCours, Permuter) {
  struct Cas {
    const char* Quoi;
    TypeDomaine SemainesA, SemainesB;
    E EtatA;
    const char* Leve;
    bool Echange;
    bool SansDroit = false;
  };
  const Cas cas[] = {
      {"memes semaines", Semaines({1, -10}), Semaines({1, -10}), E::Pose, "", true},
      {"aucune semaine commune", Semaines({1, -5}), Semaines({6, -10}), E::Pose, "Contexte d'appel incorrect", false},
      {"un cours a poser", Semaines({1, -10}), Semaines({1, -10}), E::APoser, "Contexte d'appel incorrect", false},
      {"un cours impose", Semaines({1, -10}), Semaines({1, -10}), E::Impose, "Modification impossible", false},
      {"sans le droit de modifier", Semaines({1, -10}), Semaines({1, -10}), E::Pose, "Droits insuffisants", false,
       true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandPlacement s;
    const int32_t pa = s.Place(0, 0), pb = s.Place(2, 4);
    const uint32_t a = s.Cours(c.EtatA, pa, c.SemainesA);
    const uint32_t b = s.Cours(E::Pose, pb, c.SemainesB);
    const QString avantA = s.Etat(a), avantB = s.Etat(b);
    if (c.SansDroit) s.Stand.Base.Gestion->Refuser(Droit::ModifierCours);
    uint32_t a1 = 0, b1 = 0;
    EXPECT_EQ(MessageLeve([&] { s.Service().Permuter(a, b, cDomaineComplet, cDomaineComplet, a1, b1); }),
              QString::fromUtf8(c.Leve));
    if (c.Echange) {
      EXPECT_EQ(a1, a);
      EXPECT_EQ(b1, b);
      EXPECT_EQ(s.Etat(a), QStringLiteral("Pose@%1").arg(pb));
      EXPECT_EQ(s.Etat(b), QStringLiteral("Pose@%1").arg(pa));
    } else {
      EXPECT_EQ(s.Etat(a), avantA);
      EXPECT_EQ(s.Etat(b), avantB);
    }
  }
}

// Single lessons of different weeks: two courses swap places and weeks,
// their teachers' links following: mobile ones (potential weeks 1 to 10,
// one lesson each) through their links, fixed ones through a change of
// their weeks.
TEST(VerrouillageCours, PermuterDesSemainesDifferentes) {
  for (const bool mobiles : {true, false}) {
    SCOPED_TRACE(mobiles);
    TStandPlacement s;
    const int32_t pa = s.Place(0, 0), pb = s.Place(2, 4);
    const auto cours = [&](int32_t APlace, int ASemaine) {
      const uint32_t c = s.Cours(E::Pose, APlace, Semaines({ASemaine}));
      TypeCours k = s.B.XiCours()->Lire(c);
      if (mobiles) {
        k.CoursMobile = true;
        k.DomainePotentiel = Semaines({1, -10});
        s.B.XiCours()->ModifierArticle(c, k);
        for (const uint32_t relation : s.B.XiRelationCours()->IdentsParCours(c)) {
          TypeRelationCours l = s.B.XiRelationCours()->Lire(relation);
          l.DomaineRelation = Semaines({ASemaine});
          s.B.XiRelationCours()->ModifierArticle(relation, l);
        }
      }
      return c;
    };
    const uint32_t a = cours(pa, 3), b = cours(pb, 7);
    uint32_t a1 = 0, b1 = 0;
    const QString leve = MessageLeve([&] { s.Service().Permuter(a, b, Semaines({3}), Semaines({7}), a1, b1); });
    ASSERT_EQ(leve, QString());
    EXPECT_EQ(s.Etat(a1), QStringLiteral("Pose@%1").arg(pb));
    EXPECT_EQ(s.B.XiCours()->Lire(a1).DomaineCours, Semaines({7}));
    EXPECT_EQ(s.Etat(b1), QStringLiteral("Pose@%1").arg(pa));
    EXPECT_EQ(s.B.XiCours()->Lire(b1).DomaineCours, Semaines({3}));
    // A fixed course's links follow its weeks (a mobile one's cover its potential weeks).
    if (!mobiles)
      for (const auto& [cours, semaine] : {std::pair{a1, 7}, std::pair{b1, 3}})
        for (const uint32_t relation : s.B.XiRelationCours()->IdentsParCours(cours))
          EXPECT_EQ(s.B.XiRelationCours()->Lire(relation).DomaineRelation, Semaines({semaine}));
  }
}

// A mobile course of 4 lessons among weeks 1 to 8, placed at P0 on weeks 1
// to 4, asked by hand through a client's proxy at P2 on week 5, by case of
// its kind and of the weeks of fixed self-conflicts the client sends: the
// place is posed with the weeks it was judged with. A superposable course
// with its own weeks fixed moves whole; otherwise its week 5 is split off
// and the rest stays at P0 under a father.
TEST(VerrouillageCours, ModifierPlacePoseAvecSesSemainesDAutoGeneFixes) {
  using F = TypeGenreFractionnement;
  struct Cas {
    const char* Quoi;
    F Fractionnement;
    bool SemainesFixes;
    bool Entier;  // the course asked is the one posed, alone
    QStringList Cours;
  };
  const Cas cas[] = {
      {"superposable, ses semaines fixes", F::Superposable, true, true, {"Pose@P2 [5]"}},
      {"superposable, sans semaines fixes", F::Superposable, false, false,
       {"pere Pose [2..5]", "Pose@P0 [2..4]", "Pose@P2 [5]"}},
      {"sans superposition, ses semaines fixes", F::SansSuperposition, true, false,
       {"pere Pose [2..5]", "Pose@P0 [2..4]", "Pose@P2 [5]"}},
      {"sans superposition, sans semaines fixes", F::SansSuperposition, false, false,
       {"pere Pose [2..5]", "Pose@P0 [2..4]", "Pose@P2 [5]"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandPlacement s;
    const int32_t p0 = s.Place(0, 0), p2 = s.Place(0, 2);
    const uint32_t x = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiCours(), [&](TypeCours& k) {
      k.ParenteCours = TypeParenteCours::CoursSimple;
      k.NumeroMatiere = s.Maths;
      k.Duree = 2;
      k.Etat = E::Pose;
      k.Place = p0;
      k.CoursMobile = true;
      k.Fractionnement = c.Fractionnement;
      k.DomaineCours = Semaines({1, -4});
      k.DomainePotentiel = Semaines({1, -8});
      k.NombreSemaines = 4;
    });
    test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationCours(), [&](TypeRelationCours& l) {
      l.NumeroCours = x;
      l.NumeroRessource = s.Prof;
      l.NumeroOrdre = 1;
      l.DomaineRelation = cDomaineComplet;
    });
    uint32_t dest = 0, hors = 0;
    EXPECT_EQ(MessageLeve([&] {
                s.Stand.Distant<IServiceCours>()->ModifierPlace(x, dest, hors, p2, E::Pose, Semaines({5}), false, false,
                                                                false, false, cDomaineComplet,
                                                                c.SemainesFixes ? Semaines({1, -4}) : cDomaineVide, false);
              }),
              QString());
    QStringList cours;
    for (const uint32_t n : s.B.XiCours()->Numeros()) {
      const TypeCours k = s.B.XiCours()->Lire(n);
      QString t = s.Etat(n).replace(QStringLiteral("@%1").arg(p0), QStringLiteral("@P0"))
                      .replace(QStringLiteral("@%1").arg(p2), QStringLiteral("@P2"));
      if (k.ParenteCours == TypeParenteCours::CoursPere) t.prepend(QStringLiteral("pere "));
      cours << t + QLatin1Char(' ') + k.DomaineCours.ToString();
    }
    EXPECT_EQ(cours, c.Cours);
    EXPECT_EQ(dest == x, c.Entier);
    EXPECT_EQ(hors == 0, c.Entier);
  }
}

}  // namespace verrouillage_cours_test
}  // namespace ks
