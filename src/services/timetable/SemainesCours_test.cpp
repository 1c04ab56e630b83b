// The changes of a course's weeks: weeks added to a placed course by case
// (where its teacher is busy, public holidays refused or allowed, a future
// place with or without forcing, weeks removed, every week removed, bad
// input, rights, locking), each refusal leaving the base as it was; the
// family effects (a child's siblings' potential weeks, a change made on a
// father); the relations following the weeks (the removed weeks moved to
// the added ones, a protected room); and the row rules of the change.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/requetes/RequetesCours.h"
#include "model/testing/DomainesTest.h"
#include "placement/moteur/EtatMoteur.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace ks {
namespace semaines_cours_test {
using test::Semaines;
using test::TStandServicesKS;
using E = TypeEtatCours;
using F = TypeGenreFractionnement;
using O = TypeOptionOperationTableau;

// What AAppel raised, with the results it carries, joined by "|"; empty
// when nothing was raised.
QString MessagesLeves(const std::function<void()>& AAppel) {
  try {
    AAppel();
  } catch (const EResultat& e) {
    QStringList m{e.ResultatPorte()->GetMessage()};
    for (const Ptr<IResultat>& r : e.ResultatPorte()->GetTousLesResultats()) m << r->GetMessage();
    return m.join('|');
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

// Weeks as "1-10,12".
QString TexteSemaines(const TypeDomaine& D) {
  QStringList l;
  for (int32_t s = 1; s <= 52; ++s) {
    if (!D.Contient(s)) continue;
    int32_t fin = s;
    while (fin < 52 && D.Contient(fin + 1)) ++fin;
    l << (fin == s ? QString::number(s) : QStringLiteral("%1-%2").arg(s).arg(fin));
    s = fin;
  }
  return l.join(',');
}

// A planning base with its services, a subject, a teacher and a room, and a
// user (7) connected with the rights to modify and delete courses.
struct TStandSemaines {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0, Prof = 0, Salle = 0;
  std::vector<std::pair<int32_t, QString>> NomsPlaces;

  TStandSemaines() {
    EtatMoteurPlacement().Reinitialiser();
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif,
                                            TypeEnsembleDroits::De({Droit::ModifierCours, Droit::SupprimerCours}));
    Stand.CopieUtilisateur(7);
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    Prof = Ressource(TypeGenreRessource::Professeur, QStringLiteral("Prof"));
    Salle = Ressource(TypeGenreRessource::Salle, QStringLiteral("Salle"));
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  int32_t NonPlace() { return B.ParametresTemps()->GetNonPlace(); }
  int32_t Place(int32_t AJour, int32_t ACreneau, const QString& ANom) {
    const int32_t p = AJour * B.ParametresTemps()->GetPlacesParJour() + ACreneau;
    NomsPlaces.push_back({p, ANom});
    return p;
  }
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return B.XiRessource()->CreerArticle(r);
  }
  // A course 2 places long: fixed on ASemaines (its weeks and potential
  // weeks), in AEtat at APlace (the non-place when not placed).
  uint32_t Cours(E AEtat, int32_t APlace, const TypeDomaine& ASemaines,
                 TypeParenteCours AParente = TypeParenteCours::CoursSimple) {
    const bool place = AEtat == E::Pose || AEtat == E::Impose || AEtat == E::TjsPose;
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& k) {
      k.ParenteCours = AParente;
      k.NumeroMatiere = Maths;
      k.Duree = 2;
      k.Etat = AEtat;
      k.Place = place ? APlace : NonPlace();
      k.DomaineCours = ASemaines;
      k.DomainePotentiel = ASemaines;
      k.NombreSemaines = ASemaines.NombreSemaines();
      k.Fractionnement = F::SansSuperposition;
    });
  }
  uint32_t Lier(uint32_t ACours, uint32_t ARessource, const TypeDomaine& ASemaines) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
      l.NumeroCours = ACours;
      l.NumeroRessource = ARessource;
      l.NumeroOrdre = 1;
      l.DomaineRelation = ASemaines;
    });
  }
  void Parente(uint32_t APere, uint32_t AFils) {
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationParenteCours(), [&](TypeRelationParenteCours& p) {
      p.NumeroCoursPere = APere;
      p.NumeroCoursFils = AFils;
    });
  }
  // A public holiday on grid day AJour of week ASemaine.
  void Ferie(int32_t ASemaine, int32_t AJour) {
    test::TBaseKSTest::CreerDepuisDefauts(B.XiJourFerie(), [&](TypeJourFerie& f) {
      f.DateDebut = TDateTime(double(B.ParametresTemps()->PremiereDate()) + (ASemaine - 1) * 7 + AJour);
      f.DateFin = f.DateDebut;
    });
  }
  QString NomPlace(int32_t APlace) {
    for (const auto& [p, nom] : NomsPlaces)
      if (p == APlace) return nom;
    return QString::number(APlace);
  }
  // A course as "state@place:weeks" (a mobile one with "/potential weeks"
  // and its lessons), "-" when gone.
  QString Texte(uint32_t ACours) {
    if (!B.XiCours()->ArticleExiste(ACours)) return QStringLiteral("-");
    const TypeCours c = B.XiCours()->Lire(ACours);
    static const char* const noms[] = {"EnEchec", "Impose", "TjsPose", "Pose", "APoser", "NonPlacable"};
    QString t = QString::fromLatin1(noms[int(c.Etat)]);
    if (c.Place != NonPlace()) t += QLatin1Char('@') + NomPlace(c.Place);
    t += QLatin1Char(':') + TexteSemaines(c.DomaineCours);
    if (c.CoursMobile) t += QStringLiteral("/%1 x%2").arg(TexteSemaines(c.DomainePotentiel)).arg(c.NombreSemaines);
    if (c.Fractionnement == F::Superposable) t += QLatin1Char('~');
    return t;
  }
  // A course with its family: "father[child child]" for a child or a father.
  QString Famille(uint32_t ACours) {
    if (!B.XiCours()->ArticleExiste(ACours)) return QStringLiteral("-");
    uint32_t pere = ACours;
    if (B.XiCours()->Lire(ACours).ParenteCours == TypeParenteCours::CoursFils)
      pere = B.Requetes().Cours->GetCoursPere(ACours);
    if (B.XiCours()->Lire(pere).ParenteCours != TypeParenteCours::CoursPere) return Texte(pere);
    QStringList fils;
    for (const uint32_t f : B.Requetes().Cours->ListeCoursFils(pere)) fils << Texte(f);
    fils.sort();
    return QStringLiteral("%1[%2]").arg(Texte(pere), fils.join(' '));
  }
  // The weeks of each relation of the course: "P:1-10 S:1-5".
  QString Relations(uint32_t ACours) {
    QStringList l;
    for (const uint32_t n : B.XiRelationCours()->IdentsParCours(ACours)) {
      const TypeRelationCours r = B.XiRelationCours()->Lire(n);
      l << QStringLiteral("%1:%2").arg(r.NumeroRessource == Prof ? "P" : "S", TexteSemaines(r.DomaineRelation));
    }
    l.sort();
    return l.join(' ');
  }
  TypeParamModifExistenceCours Param() {
    TypeParamModifExistenceCours p;
    p.Clear();
    p.PlaceFutur = NonPlace();
    p.PeriodeAffichage = cDomaineComplet;
    return p;
  }
};

// Course X of the teacher, placed at PX on weeks 1 to 10, changed by case;
// the teacher also teaches Y at PX in week 12 and Z at PF in week 11, and
// day 1 (PX's) of week 14 is a public holiday. What is raised, the course
// the call names (with its family), the courses deleted, and Y and Z after.
TEST(SemainesCours, LesSemainesDUnCoursPlace) {
  struct Cas {
    const char* Quoi;
    TypeDomaine Ajout, Retrait;
    bool Ferie = false, Futur = false, Force = false;
    int Refus = 0;  // 1 no right to modify, 2 none to delete, 3 imposed and locked, 4 weeks outside the year,
                    // 5 a future place outside the grid, 7 a course of the teacher over X in week 5
    const char* Leve = "";
    const char* Dest = "";  // the course named with its family
    int Supprimes = 0;
    const char* Y = "Pose@PX:12";
    const char* Z = "Pose@PF:11";
  };
  const Cas cas[] = {
      {"une semaine ou le professeur est libre", Semaines({13}), {}, false, false, false, 0, "", "Pose@PX:1-10,13"},
      {"le professeur pris en semaine 12: placee sur les autres", Semaines({12, -13}), {}, false, false, false, 0, "",
       "APoser:1-10,12-13[APoser:12 Pose@PX:1-10,13]"},
      {"jour ferie refuse: la semaine reste hors de la place", Semaines({14}), {}, false, false, false, 0, "",
       "APoser:1-10,14[APoser:14 Pose@PX:1-10]"},
      {"jour ferie accepte", Semaines({14}), {}, true, false, false, 0, "", "Pose@PX:1-10,14"},
      {"place future: la semaine prise n'est pas placee", Semaines({11, -12}), {}, false, true, false, 0, "",
       "APoser:1-12[APoser:11 Pose@PF:12 Pose@PX:1-10]"},
      {"place future forcee: toutes les semaines", Semaines({11, -12}), {}, false, true, true, 0, "",
       "Pose:1-12[Pose@PF:11-12 Pose@PX:1-10]", 0,
       "Pose@PX:12", "APoser:11"},
      {"semaines retirees", {}, Semaines({9, -10}), false, false, false, 0, "", "Pose@PX:1-8"},
      {"toutes les semaines retirees: le cours part", {}, Semaines({1, -10}), false, false, false, 0, "", "", 1},
      {"toutes les semaines retirees sans le droit de supprimer", {}, Semaines({1, -10}), false, false, false, 2,
       "Echecs", ""},
      {"sans le droit de modifier", Semaines({13}), {}, false, false, false, 1, "Droits insuffisants", ""},
      {"impose, verrouillage actif", Semaines({13}), {}, false, false, false, 3, "Echecs", ""},
      {"semaines hors de l'annee", Semaines({13}), {}, false, false, false, 4,
       "Contexte d'appel incorrect", ""},
      {"place future hors de la grille", Semaines({13}), {}, false, true, false, 5, "Contexte d'appel incorrect", ""},
      // Placed again at its old place, X meets W there in week 5: refused
      // once X was unplaced and changed, all of it undone.
      {"un cours sur ses anciennes semaines: rien ne change", Semaines({13}), {}, false, false, false, 7, "Echecs", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandSemaines s;
    const int32_t px = s.Place(1, 2, QStringLiteral("PX")), pf = s.Place(3, 4, QStringLiteral("PF"));
    const uint32_t x = s.Cours(c.Refus == 3 ? E::Impose : E::Pose, px, Semaines({1, -10}));
    s.Lier(x, s.Prof, Semaines({1, -10}));
    const uint32_t y = s.Cours(E::Pose, px, Semaines({12}));
    s.Lier(y, s.Prof, Semaines({12}));
    const uint32_t z = s.Cours(E::Pose, pf, Semaines({11}));
    s.Lier(z, s.Prof, Semaines({11}));
    s.Ferie(14, 1);
    if (c.Refus == 7) s.Lier(s.Cours(E::Pose, px, Semaines({5})), s.Prof, Semaines({5}));
    if (c.Refus == 1) s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits{});
    if (c.Refus == 2) s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
    TypeParamModifExistenceCours p = s.Param();
    p.DCAAjouter = c.Ajout;
    if (c.Refus == 4) p.DCAAjouter.FValeur |= int64_t(1) << 60;
    p.DCAEnlever = c.Retrait;
    p.PlacementSurJourFerie = c.Ferie;
    p.OnForcePlacementCours = c.Force;
    p.LeVerrouillageEstActif = c.Refus == 3;
    if (c.Futur) p.PlaceFutur = c.Refus == 5 ? s.B.ParametresTemps()->GetNbPlacesSemaine() + 1 : pf;
    const QString avant = s.Famille(x) + QLatin1Char(' ') + s.Relations(x);
    TCardinalDynArray dest;
    int32_t supprimes = -1;
    const QString leve = MessagesLeves([&] {
      s.Service().ModifierDomainesTableau(std::vector<uint32_t>{x}, p, false, 0, dest, supprimes,
                                          O::OOT_AnnulerSiErreur);
    });
    EXPECT_TRUE(QString::fromUtf8(c.Leve).isEmpty() ? leve.isEmpty() : leve.contains(QString::fromUtf8(c.Leve)))
        << leve.toStdString();
    if (!QString::fromUtf8(c.Leve).isEmpty()) {
      EXPECT_EQ(s.Famille(x) + QLatin1Char(' ') + s.Relations(x), avant);
      EXPECT_EQ(s.Texte(y), QStringLiteral("Pose@PX:12"));
      EXPECT_EQ(s.Texte(z), QStringLiteral("Pose@PF:11"));
      continue;
    }
    EXPECT_EQ(supprimes, c.Supprimes);
    EXPECT_EQ(dest.size(), c.Supprimes ? 0u : 1u);
    EXPECT_EQ(dest.empty() ? QString() : s.Famille(dest[0]), QString::fromUtf8(c.Dest));
    EXPECT_EQ(s.Texte(y), QString::fromUtf8(c.Y));
    EXPECT_EQ(s.Texte(z), QString::fromUtf8(c.Z));
    if (c.Supprimes) EXPECT_EQ(s.Texte(x), QStringLiteral("-"));
  }
}

// The family: a mobile father F of 4 lessons over weeks 1 to 10 (1 to 4
// when said), A placed at PX on weeks 1 and 2, B (2 lessons) not placed on
// the other potential weeks; each with the teacher on its potential weeks
// ("~": superposable).
TEST(SemainesCours, LaFamille) {
  struct Cas {
    const char* Quoi;
    F Fractionnement;
    bool SurLePere;
    TypeDomaine AjoutCours, AjoutPotentiel;
    const char* Famille;
    int32_t Semaines = 10;
  };
  const Cas cas[] = {
      {"une semaine de plus pour A: elle quitte les semaines possibles de B", F::SansSuperposition, false,
       Semaines({3}), {}, "APoser:1-3/1-10 x5[APoser:/4-10 x2 Pose@PX:1-3/1-10 x3]"},
      {"superposables: B garde ses semaines possibles", F::Superposable, false, Semaines({3}), {},
       "APoser:1-3/1-10 x5~[APoser:/3-10 x2~ Pose@PX:1-3/1-10 x3~]"},
      {"des semaines possibles de plus sur le pere: le premier fils, ses freres, le pere", F::SansSuperposition, true,
       {}, Semaines({11, -12}), "APoser:1-2/1-12 x4[APoser:/3-12 x2 Pose@PX:1-2/1-12 x2]"},
      {"trop peu de semaines possibles: la famille devient superposable d'abord", F::SansSuperposition, false,
       Semaines({3}), {}, "APoser:1-3/1-4 x5~[APoser:/1-4 x2~ Pose@PX:1-3/1-4 x3~]", 4},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandSemaines s;
    const int32_t px = s.Place(1, 2, QStringLiteral("PX"));
    const auto mobile = [&](uint32_t ACours, const TypeDomaine& APotentiel, int32_t ALecons) {
      TypeCours k = s.B.XiCours()->Lire(ACours);
      k.CoursMobile = true;
      k.Fractionnement = c.Fractionnement;
      k.DomainePotentiel = APotentiel;
      k.NombreSemaines = ALecons;
      s.B.XiCours()->ModifierArticle(ACours, k);
      s.Lier(ACours, s.Prof, APotentiel);
    };
    const uint32_t f = s.Cours(E::Pose, px, Semaines({1, -2}), TypeParenteCours::CoursPere);
    const uint32_t a = s.Cours(E::Pose, px, Semaines({1, -2}), TypeParenteCours::CoursFils);
    const uint32_t b = s.Cours(E::APoser, 0, TypeDomaine(), TypeParenteCours::CoursFils);
    mobile(f, Semaines({1, -c.Semaines}), 4);
    mobile(a, Semaines({1, -c.Semaines}), 2);
    mobile(b, Semaines({3, -c.Semaines}), 2);
    s.Parente(f, a);
    s.Parente(f, b);
    TypeParamModifExistenceCours p = s.Param();
    p.DCAAjouter = c.AjoutCours;
    p.DPAAjouter = c.AjoutPotentiel;
    TCardinalDynArray dest;
    int32_t supprimes = -1;
    EXPECT_EQ(MessagesLeves([&] {
                s.Service().ModifierDomainesTableau(std::vector<uint32_t>{c.SurLePere ? f : a}, p, false, 0, dest,
                                                    supprimes, O::OOT_AnnulerSiErreur);
              }),
              QString());
    ASSERT_EQ(dest.size(), 1u);
    EXPECT_EQ(s.Famille(dest[0]), QString::fromUtf8(c.Famille));
  }
}

// A fixed course not placed, on weeks 1 to 10 with the teacher on them and
// the room on weeks 1 to 5, loses weeks 9 and 10 and gains 11 and 12: its
// relations after, by case.
TEST(SemainesCours, LesRelationsSuiventLesSemaines) {
  struct Cas {
    const char* Quoi;
    bool Deplacement;
    bool SalleProtegee;
    TypeDomaine Periode;
    const char* Relations;
  };
  const Cas cas[] = {
      {"chaque relation gagne les semaines ajoutees", false, false, cDomaineComplet, "P:1-8,11-12 S:1-5,11-12"},
      {"semaines deplacees: seule la relation qui en perd gagne", true, false, cDomaineComplet, "P:1-8,11-12 S:1-5"},
      {"salle protegee contre l'utilisateur: rien de plus", false, true, cDomaineComplet, "P:1-8,11-12 S:1-5"},
      {"relation hors de la periode affichee: rien de plus", false, false, Semaines({6, -10}), "P:1-8,11-12 S:1-5"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandSemaines s;
    const uint32_t x = s.Cours(E::APoser, 0, Semaines({1, -10}));
    s.Lier(x, s.Prof, Semaines({1, -10}));
    s.Lier(x, s.Salle, Semaines({1, -5}));
    if (c.SalleProtegee) {
      TypeRessource r = s.B.XiRessource()->Lire(s.Salle);
      r.Protection = TypeProtectionAcces::AccesProtege;
      r.Proprietaire = s.Stand.CopieUtilisateur(8);
      s.B.XiRessource()->ModifierArticle(s.Salle, r);
    }
    TypeParamModifExistenceCours p = s.Param();
    p.DCAAjouter = Semaines({11, -12});
    p.DCAEnlever = Semaines({9, -10});
    p.DeplacementDomaineAEnleverVersDomaineAJouter = c.Deplacement;
    p.PeriodeAffichage = c.Periode;
    uint32_t dest = 0;
    EXPECT_EQ(MessagesLeves([&] { s.Service().ModifierDomainesCours(x, p, dest, 0, false); }), QString());
    EXPECT_EQ(dest, x);
    EXPECT_EQ(s.Texte(x), QStringLiteral("APoser:1-8,11-12"));
    EXPECT_EQ(s.Relations(x), QString::fromUtf8(c.Relations));
  }
}

// The row rules of a change (AppliquerParamModifExistence, relations left
// alone): a fixed course's potential weeks are its weeks, an unplaced
// mobile course gains lessons for added weeks, removing every week it has
// leaves them and takes lessons.
TEST(SemainesCours, LesReglesDeLaRangee) {
  struct Cas {
    const char* Quoi;
    bool Mobile;
    E Etat;
    TypeDomaine Cours;
    int32_t Lecons;
    TypeDomaine AjoutCours, RetraitCours, RetraitPotentiel;
    int32_t NouvNbSeances;
    const char* Apres;
  };
  const Cas cas[] = {
      {"fixe: une semaine de plus", false, E::Pose, Semaines({1, -10}), 10, Semaines({11}), {}, {}, 0, "Pose@P:1-11"},
      {"mobile place: une semaine de plus", true, E::Pose, Semaines({1, -3}), 3, Semaines({4}), {}, {}, 0,
       "Pose@P:1-4/1-10 x4"},
      {"mobile a poser: des seances de plus", true, E::APoser, {}, 2, Semaines({4, -5}), {}, {}, 0,
       "APoser:/1-10 x4"},
      {"toutes ses semaines retirees, des seances restent", true, E::APoser, Semaines({1, -3}), 5, {},
       Semaines({1, -3}), {}, 0, "APoser:1-3/1-10 x2"},
      {"semaines possibles retirees et seances", true, E::APoser, {}, 2, {}, {}, Semaines({9, -10}), 5,
       "APoser:/1-8 x5"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandSemaines s;
    const int32_t p0 = s.Place(0, 0, QStringLiteral("P"));
    const uint32_t x = s.Cours(c.Etat, p0, c.Cours);
    TypeCours k = s.B.XiCours()->Lire(x);
    k.CoursMobile = c.Mobile;
    if (c.Mobile) k.DomainePotentiel = Semaines({1, -10});
    k.NombreSemaines = c.Lecons;
    s.B.XiCours()->ModifierArticle(x, k);
    TypeParamModifExistenceCours p = s.Param();
    p.DCAAjouter = c.AjoutCours;
    p.DCAEnlever = c.RetraitCours;
    p.DPAEnlever = c.RetraitPotentiel;
    p.NouvNbSeances = c.NouvNbSeances;
    s.Service().AppliquerParamModifExistence(x, p, false, false);
    EXPECT_EQ(s.Texte(x), QString::fromUtf8(c.Apres));
    if (!c.Mobile) EXPECT_EQ(s.B.XiCours()->Lire(x).DomainePotentiel, s.B.XiCours()->Lire(x).DomaineCours);
  }
}

// The bulk method: an empty change or array answers nothing; a course
// refused among others under option 1 leaves the others changed and keeps
// its own rows.
TEST(SemainesCours, LaMethodeEnVrac) {
  TStandSemaines s;
  const uint32_t a = s.Cours(E::APoser, 0, Semaines({1, -10}));
  s.Lier(a, s.Prof, Semaines({1, -10}));
  const uint32_t b = s.Cours(E::APoser, 0, Semaines({1, -10}));  // no resource: nothing would hold it
  TCardinalDynArray dest{99};
  int32_t supprimes = -1;
  TypeParamModifExistenceCours vide = s.Param();
  EXPECT_FALSE(s.Service().ModifierDomainesTableau(std::vector<uint32_t>{a}, vide, false, 0, dest, supprimes,
                                                   O::OOT_ContinuerSiErreur));
  EXPECT_TRUE(dest.empty());
  EXPECT_EQ(supprimes, 0);
  uint32_t porteur = 0;
  EXPECT_EQ(MessagesLeves([&] { s.Service().ModifierDomainesCours(a, vide, porteur, 0, false); }),
            QStringLiteral("Modification impossible"));

  TypeParamModifExistenceCours p = s.Param();
  p.DCAAjouter = Semaines({11});
  const Ptr<IResultat> r = s.Service().ModifierDomainesTableau(std::vector<uint32_t>{b, a}, p, false, 0, dest,
                                                               supprimes, O::OOT_ContinuerSiErreur);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->EstErreur());
  EXPECT_EQ(dest, TCardinalDynArray{a});
  EXPECT_EQ(s.Texte(a), QStringLiteral("APoser:1-11"));
  EXPECT_EQ(s.Relations(a), QStringLiteral("P:1-11"));
  EXPECT_EQ(s.Texte(b), QStringLiteral("APoser:1-10"));
}

}  // namespace semaines_cours_test
}  // namespace ks
