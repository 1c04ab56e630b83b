// The deletion of courses: who may delete which course (the deletion right
// that no forcing flag replaces, locked and protected courses, a period of
// locked weeks only) by case through the bulk method, locally and as a
// client's call, each refusal leaving the courses and the cancellations as
// they were; and Supprimer's checks.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "core/objects/Exception.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/testing/DomainesTest.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace ks {
namespace suppression_cours_test {
using test::MessageLeve;
using test::Semaines;
using test::TStandServicesKS;
using E = TypeEtatCours;
using O = TypeOptionOperationTableau;

const QString cSuppression = QStringLiteral("Erreur(s) lors de la suppression d'un article");
const QString cDroits = QStringLiteral("Droits insuffisants");

// A planning base with its services, a subject, a cancellation reason, and
// a user (7) connected with the course modification right; the courses and
// the cancellations journalled as "cours" and "annul".
struct TStandSuppression {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0, Motif = 0;

  TStandSuppression() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    Motif = test::TBaseKSTest::CreerDepuisDefauts(B.XiMotifAnnulation(), [](TypeMotifAnnulation&) {});
    Stand.CopieUtilisateur(7);
    Stand.Journaliser(B.XiCours(), QStringLiteral("cours"));
    Stand.Journaliser(B.XiAnnulationCours(), QStringLiteral("annul"));
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  uint32_t Cours(E AEtat, const TypeDomaine& ASemaines) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& k) {
      k.ParenteCours = TypeParenteCours::CoursSimple;
      k.NumeroMatiere = Maths;
      k.Duree = 2;
      k.Etat = AEtat;
      k.Place = AEtat == E::APoser ? B.ParametresTemps()->GetNonPlace() : 0;
      k.DomaineCours = ASemaines;
      k.DomainePotentiel = ASemaines;
      k.NombreSemaines = ASemaines.NombreSemaines();
    });
  }
};

// Every message of a result and of its descendants.
QStringList Messages(const Ptr<IResultat>& AResultat) {
  QStringList m;
  if (!AResultat) return m;
  m << AResultat->GetMessage();
  for (const Ptr<IResultat>& e : AResultat->GetTousLesResultats()) m << e->GetMessage();
  return m;
}

// Each case deletes course X (placed on weeks 1 to 10 unless said) over the
// treatment weeks, with history and the reason: the message the bulk result
// carries for it; nothing is left of the attempt (no course row written,
// no cancellation kept).
TEST(SuppressionCours, QuiSupprimeQuoi) {
  struct Cas {
    const char* Quoi;
    E Etat;
    bool DroitSupprimer;
    bool Forcer;
    bool Distant;
    TypeDomaine Traitement;
    TypeDomaine Verrouillees;
    bool Protege;
    const char* Message;  // a text one of the result's messages contains
  };
  const Cas cas[] = {
      {"sans le droit de supprimer", E::Pose, false, false, false, cDomaineComplet, {}, false, "Droits insuffisants"},
      {"forcer les droits ne remplace pas le droit",
       E::Pose,
       false,
       true,
       false,
       cDomaineComplet,
       {},
       false,
       "Droits insuffisants"},
      {"forcer les droits d'un client", E::Pose, false, true, true, cDomaineComplet, {}, false, "Droits insuffisants"},
      {"un cours impose, meme en forcant",
       E::Impose,
       true,
       true,
       true,
       cDomaineComplet,
       {},
       false,
       "Erreur(s) lors de la suppression d'un article"},
      {"un cours toujours pose",
       E::TjsPose,
       true,
       false,
       false,
       cDomaineComplet,
       {},
       false,
       "Erreur(s) lors de la suppression d'un article"},
      {"un cours protege contre l'appelant",
       E::Pose,
       true,
       false,
       false,
       cDomaineComplet,
       {},
       true,
       "Erreur(s) lors de la suppression d'un article"},
      {"seulement des semaines verrouillees", E::Pose, true, false, false, Semaines({5, -6}), Semaines({5, -6}), false,
       "Erreur(s) lors de la suppression d'un article"},
      {"rien a retirer d'un cours a poser",
       E::APoser,
       true,
       false,
       false,
       Semaines({20, -30}),
       {},
       false,
       "Erreur(s) lors de la suppression d'un article"},
      // The destruction of the rows and the week changes are not built yet:
      // the attempt is refused by name and its history rolled back.
      {"cours entier", E::Pose, true, false, false, cDomaineComplet, {}, false, "DetruireCours"},
      {"une partie des semaines", E::Pose, true, false, false, Semaines({5, -6}), {}, false, "ModifierDomainesCours"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandSuppression s;
    const uint32_t x = s.Cours(c.Etat, Semaines({1, -10}));
    if (c.Protege) {
      TypeCours k = s.B.XiCours()->Lire(x);
      k.Protection = TypeProtectionAcces::AccesProtege;
      k.Proprietaire = s.Stand.CopieUtilisateur(30);
      s.B.XiCours()->ModifierArticle(x, k);
    }
    if (c.DroitSupprimer) s.Stand.Base.Gestion->Accorder(Droit::SupprimerCours);
    s.Stand.Base.Temps()->FDomaineVerrouillage = c.Verrouillees;
    const TypeCours avant = s.B.XiCours()->Lire(x);
    s.Stand.Journal.clear();
    Ptr<IResultat> r;
    const auto appel = [&] {
      r = s.Service().SupprimerTableau(std::vector<uint32_t>{x}, c.Traitement, c.Forcer, true, true, s.Motif,
                                       O::OOT_ContinuerSiErreur);
    };
    if (c.Distant)
      s.Stand.AppelDistant(appel);
    else
      appel();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->EstErreur());
    const QStringList messages = Messages(r);
    EXPECT_TRUE(messages.join('|').contains(QString::fromUtf8(c.Message))) << messages.join('|').toStdString();
    EXPECT_EQ(s.Stand.Journal, QStringList());
    EXPECT_EQ(s.B.XiCours()->Lire(x).Etat, avant.Etat);
    EXPECT_EQ(s.B.XiCours()->Lire(x).DomaineCours, avant.DomaineCours);
  }
}

// Under the all-or-nothing option the first refusal raises and the courses
// before it keep their rows; weeks outside the year or an option outside
// the three are refused before anything.
TEST(SuppressionCours, OptionsEtEntrees) {
  TStandSuppression s;
  s.Stand.Base.Gestion->Accorder(Droit::SupprimerCours);
  const uint32_t a = s.Cours(E::Impose, Semaines({1, -10}));
  s.Stand.Journal.clear();
  EXPECT_EQ(MessageLeve([&] {
              s.Service().SupprimerTableau(std::vector<uint32_t>{a}, cDomaineComplet, false, true, false, 0,
                                           O::OOT_AnnulerSiErreur);
            }).isEmpty(),
            false);
  TypeDomaine horsAnnee;
  horsAnnee.FValeur = int64_t(1) << 62;
  EXPECT_EQ(MessageLeve([&] {
              s.Service().SupprimerTableau(std::vector<uint32_t>{a}, horsAnnee, false, true, false, 0,
                                           O::OOT_ContinuerSiErreur);
            }),
            QStringLiteral("Contexte d'appel incorrect"));
  EXPECT_EQ(MessageLeve([&] {
              s.Service().SupprimerTableau(std::vector<uint32_t>{a}, cDomaineComplet, false, true, false, 0,
                                           TypeOptionOperationTableau(7));
            }),
            QStringLiteral("Contexte d'appel incorrect"));
  EXPECT_EQ(s.Stand.Journal, QStringList());
}

// Supprimer asks what any deletion asks: the deletion right, a course
// neither protected against the caller nor locked.
TEST(SuppressionCours, SupprimerUnCours) {
  struct Cas {
    const char* Quoi;
    E Etat;
    bool Droit;
    const char* Leve;  // a text the message contains
  };
  const Cas cas[] = {
      {"sans le droit", E::Pose, false, "Droits insuffisants"},
      {"un cours impose", E::Impose, true, "Erreur(s) lors de la suppression d'un article"},
      {"un cours toujours pose", E::TjsPose, true, "Erreur(s) lors de la suppression d'un article"},
      {"un cours pose (destruction pas encore construite)", E::Pose, true, "DetruireCours"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandSuppression s;
    if (c.Droit) s.Stand.Base.Gestion->Accorder(Droit::SupprimerCours);
    const uint32_t x = s.Cours(c.Etat, Semaines({1, -10}));
    s.Stand.Journal.clear();
    EXPECT_TRUE(MessageLeve([&] { s.Service().Supprimer(x); }).contains(QString::fromUtf8(c.Leve)));
    EXPECT_TRUE(s.B.XiCours()->ArticleExiste(x));
    EXPECT_EQ(s.Stand.Journal, QStringList());
  }
}

}  // namespace suppression_cours_test
}  // namespace ks
