// Course cancellations: their recording by the course service (the course's
// placed weeks, its resources' links cut to them) and the cancellations'
// service (deletion on some weeks, who may delete, the reason in bulk with
// its result, the detachment from the course).
#include "services/timetable/ServiceAnnulationCours.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/xi/Xi.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/DomainesTest.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace ks {
namespace service_annulation_cours_test {
using O = TypeOptionOperationTableau;
using test::Semaines;
using test::TStandServicesKS;
using test::MessageLeve;

// A user (7) connected with the course modification right, his copy Moi in
// group copy GroupeMoi; a course placed on weeks 10 to 15 with four resource
// links: R1 on 10-20, R2 on 1-5 (none of the course's weeks), R3 on 12-13,
// R4 on 10-11; a cancellation reason. The cancellations and their links are
// journalled ("ann", "lien").
struct TStandAnnulation {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t GroupeMoi = 0, Moi = 0, Cours = 0, Motif = 0, AutreMotif = 0;
  uint32_t R1 = 0, R2 = 0, R3 = 0, R4 = 0;

  TStandAnnulation() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
    GroupeMoi = test::TBaseKSTest::CreerDepuisDefauts(B.XiCopieGroupeUtilisateur(),
                                                      [](TypeCopieGroupeUtilisateur& g) { g.NoOriginal = 1007; });
    Moi = Copie(7, GroupeMoi);
    const uint32_t maths =
        test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    Cours = test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.ParenteCours = TypeParenteCours::CoursSimple;
      c.NumeroMatiere = maths;
      c.Etat = TypeEtatCours::Pose;
      c.Place = 12;
      c.Duree = 4;
      c.DomaineCours = Semaines({10, -15});
      c.DomainePotentiel = Semaines({1, -30});
    });
    R1 = Lier("Durand", Semaines({10, -20}));
    R2 = Lier("Martin", Semaines({1, -5}));
    R3 = Lier("Petit", Semaines({12, -13}));
    R4 = Lier("Roux", Semaines({10, -11}));
    Motif = MotifDe("Grève");
    AutreMotif = MotifDe("Maladie");
    Stand.Journaliser(B.XiAnnulationCours(), QStringLiteral("ann"));
    Stand.Journaliser(B.XiRelationAnnulationCoursRessource(), QStringLiteral("lien"));
  }
  uint32_t Copie(uint32_t AOriginal, uint32_t AGroupe) { return Stand.CopieUtilisateur(AOriginal, AGroupe); }
  uint32_t MotifDe(const char* ALibelle) {
    return test::TBaseKSTest::CreerDepuisDefauts(
        B.XiMotifAnnulation(), [&](TypeMotifAnnulation& m) { m.Libelle = QString::fromUtf8(ALibelle); });
  }
  // A teacher linked to the course on ASemaines.
  uint32_t Lier(const char* ANom, const TypeDomaine& ASemaines) {
    const uint32_t r = test::TBaseKSTest::CreerDepuisDefauts(B.XiRessource(), [&](TypeRessource& x) {
      x.Genre = TypeGenreRessource::Professeur;
      x.Nom = QString::fromUtf8(ANom);
    });
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
      l.NumeroCours = Cours;
      l.NumeroRessource = r;
      l.NumeroOrdre = 1;
      l.DomaineRelation = ASemaines;
    });
    return r;
  }
  TServiceCours& ServiceCours() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  Ptr<IServiceAnnulationCours> Service() { return Stand.Local<IServiceAnnulationCours>(); }
  // The cancellation of the course on AWeeks, as the course service records it.
  uint32_t Annuler(const TypeDomaine& ASemaines) {
    return ServiceCours().EnregistrerAnnulationCours(Cours, ASemaines, Motif);
  }
  // "resource:weeks" for each link of cancellation A, in the table's order.
  QStringList Liens(uint32_t A) {
    QStringList l;
    for (const uint32_t n : B.XiRelationAnnulationCoursRessource()->IdentsParAnnulation(A)) {
      const TypeRelationAnnulationCoursRessource& r = B.XiRelationAnnulationCoursRessource()->Lire(n);
      l << QStringLiteral("%1:%2").arg(QString::fromUtf8(r.NumeroRessource == R1   ? "R1"
                                                         : r.NumeroRessource == R2 ? "R2"
                                                         : r.NumeroRessource == R3 ? "R3"
                                                                                   : "R4"),
                                       r.DomaineRelation.ToString());
    }
    l.sort();
    return l;
  }
};

// A cancellation keeps the course's facts on the weeks both asked and
// placed, and a link per resource link meeting them, cut to them; a course
// without links gives the cancellation alone; a reason 0 or a caller
// without any course right leaves nothing.
TEST(ServiceAnnulationCours, LAnnulationDUnCours) {
  TStandAnnulation s;
  const uint32_t a = s.Annuler(Semaines({8, -12}));
  const TypeAnnulationCours& r = s.B.XiAnnulationCours()->Lire(a);
  EXPECT_EQ(r.NumeroCours, s.Cours);
  EXPECT_EQ(r.DomaineAnnulation, Semaines({10, -12}));
  EXPECT_EQ(r.Place, 12);
  EXPECT_EQ(r.Duree, 4);
  EXPECT_EQ(r.NumeroMotifAnnulation, s.Motif);
  EXPECT_EQ(r.Modifiant.Numero, s.Moi);
  EXPECT_GT(double(r.DateAnnulation.Valeur), 0.0);
  EXPECT_EQ(s.Liens(a), (QStringList{"R1:" + Semaines({10, -12}).ToString(), "R3:" + Semaines({12}).ToString(),
                                     "R4:" + Semaines({10, -11}).ToString()}));

  for (const uint32_t l : s.B.XiRelationCours()->IdentsParCours(s.Cours)) s.B.XiRelationCours()->SupprimerArticle(l);
  const uint32_t seule = s.Annuler(Semaines({14}));
  EXPECT_TRUE(s.Liens(seule).isEmpty());

  s.Stand.Journal.clear();
  EXPECT_TRUE(MessageLeve([&] {
                s.ServiceCours().EnregistrerAnnulationCours(s.Cours, Semaines({10}), 0);
              }).startsWith("EExceptionArticleInexistant"));
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif);
  EXPECT_EQ(MessageLeve([&] { s.Annuler(Semaines({10})); }), "Droits insuffisants");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
}

// Deleting weeks 10 to 12 of a cancellation on 10 to 15 leaves 13 to 15 and
// cuts each link to them (a link left without weeks stays); weeks the
// cancellation does not hold, or holds only locked, are refused with nothing
// changed; all its weeks delete it with its links (once none is locked).
TEST(ServiceAnnulationCours, SupprimerSurDesSemaines) {
  TStandAnnulation s;
  const uint32_t a = s.Annuler(Semaines({1, -52}));
  ASSERT_EQ(s.B.XiAnnulationCours()->Lire(a).DomaineAnnulation, Semaines({10, -15}));
  s.Service()->Supprimer(a, Semaines({10, -12}));
  EXPECT_EQ(s.B.XiAnnulationCours()->Lire(a).DomaineAnnulation, Semaines({13, -15}));
  EXPECT_EQ(s.Liens(a), (QStringList{"R1:" + Semaines({13, -15}).ToString(), "R3:" + Semaines({13}).ToString(),
                                     "R4:" + TypeDomaine().ToString()}));

  s.Stand.Journal.clear();
  EXPECT_EQ(MessageLeve([&] {
              s.Service()->Supprimer(a, Semaines({1, -12}));
            }),
            "Erreur(s) lors de la suppression d'un article");
  EXPECT_TRUE(s.Stand.Journal.isEmpty());

  // Locked weeks are never deleted: weeks that meet only locked ones are
  // refused, others delete around them.
  s.Stand.Base.Temps()->FDomaineVerrouillage = Semaines({13, -14});
  EXPECT_EQ(MessageLeve([&] {
              s.Service()->Supprimer(a, Semaines({13, -14}));
            }),
            "Erreur(s) lors de la suppression d'un article");
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
  s.Service()->Supprimer(a, Semaines({1, -52}));
  EXPECT_EQ(s.B.XiAnnulationCours()->Lire(a).DomaineAnnulation, Semaines({13, -14}));
  EXPECT_EQ(s.Liens(a), (QStringList{"R1:" + Semaines({13, -14}).ToString(), "R3:" + Semaines({13}).ToString(),
                                     "R4:" + TypeDomaine().ToString()}));
  s.Stand.Base.Temps()->FDomaineVerrouillage = TypeDomaine();

  s.Service()->Supprimer(a, Semaines({1, -52}));
  EXPECT_FALSE(s.B.XiAnnulationCours()->ArticleExiste(a));
  EXPECT_TRUE(s.B.XiRelationAnnulationCoursRessource()->IdentsParAnnulation(a).empty());
}

// Who may delete a cancellation: its author's group, an administrator of
// the data server, the server's own work; not a user of another group, nor
// one without the course rights.
TEST(ServiceAnnulationCours, QuiPeutSupprimer) {
  struct Cas {
    const char* Quoi;
    std::function<void(TStandAnnulation&, uint32_t AAnnulation)> Preparer;
    const char* Leve;
  };
  const auto auteur = [](TStandAnnulation& s, uint32_t a, uint32_t ACopie) {
    TypeAnnulationCours r = s.B.XiAnnulationCours()->Lire(a);
    r.Modifiant.Numero = ACopie;
    s.B.XiAnnulationCours()->ModifierArticle(a, r);
  };
  const Cas cas[] = {
      {"son auteur", [](TStandAnnulation&, uint32_t) {}, ""},
      {"un autre du meme groupe", [&](TStandAnnulation& s, uint32_t a) { auteur(s, a, s.Copie(8, s.GroupeMoi)); }, ""},
      {"un autre groupe",
       [&](TStandAnnulation& s, uint32_t a) {
         const uint32_t groupe = test::TBaseKSTest::CreerDepuisDefauts(
             s.B.XiCopieGroupeUtilisateur(), [](TypeCopieGroupeUtilisateur& g) { g.NoOriginal = 1009; });
         auteur(s, a, s.Copie(9, groupe));
       },
       "Droits insuffisants"},
      {"un auteur disparu", [&](TStandAnnulation& s, uint32_t a) { auteur(s, a, 0); }, "Droits insuffisants"},
      {"administrateur",
       [&](TStandAnnulation& s, uint32_t a) {
         auteur(s, a, 0);
         s.Stand.Base.Gestion->Utilisateurs->Administrateurs.insert(7);
       },
       ""},
      {"le serveur lui-meme",
       [&](TStandAnnulation& s, uint32_t a) {
         auteur(s, a, 0);
         s.Stand.Base.Gestion->UtilisateurConnecte = 0;
       },
       ""},
      {"sans droit", [](TStandAnnulation& s, uint32_t) { s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif); },
       "Droits insuffisants"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandAnnulation s;
    const uint32_t a = s.Annuler(Semaines({10, -15}));
    c.Preparer(s, a);
    s.Stand.Journal.clear();
    EXPECT_EQ(MessageLeve([&] { s.Service()->Supprimer(a, Semaines({10, -15})); }), QString::fromUtf8(c.Leve));
    EXPECT_EQ(s.B.XiAnnulationCours()->ArticleExiste(a), *c.Leve != 0);
    if (*c.Leve) EXPECT_TRUE(s.Stand.Journal.isEmpty());
  }
}

// The reason in bulk answers its result (the failed cancellation named) and
// under the all-or-nothing option keeps nothing; the bulk deletion likewise;
// detaching a cancellation from its course sets its course to 0, a missing
// cancellation is no error.
TEST(ServiceAnnulationCours, MotifsLienEtTableaux) {
  TStandAnnulation s;
  const uint32_t a = s.Annuler(Semaines({10})), b = s.Annuler(Semaines({11}));
  Ptr<IServiceAnnulationCours> service = s.Service();

  Ptr<IResultat> r =
      service->ModifierMotifTableau(std::vector<uint32_t>{a, 999, b}, s.AutreMotif, O::OOT_ContinuerSiErreur);
  Ptr<IResultatOperationTableau> t = Supports<IResultatOperationTableau>(r);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->NombreSucces(), 2);
  EXPECT_EQ(t->NumerosEnErreur(), TCardinalDynArray{999});
  EXPECT_EQ(s.B.XiAnnulationCours()->Lire(b).NumeroMotifAnnulation, s.AutreMotif);
  EXPECT_EQ(service->ModifierMotifTableau(std::vector<uint32_t>{a, b}, s.Motif, O::OOT_ContinuerSiErreur), nullptr);

  s.Stand.Journal.clear();
  EXPECT_FALSE(MessageLeve([&] {
                 service->ModifierMotifTableau(std::vector<uint32_t>{a, 999}, s.AutreMotif, O::OOT_AnnulerSiErreur);
               }).isEmpty());
  EXPECT_FALSE(MessageLeve([&] {
                 service->SupprimerTableau(std::vector<uint32_t>{a, 999}, Semaines({1, -52}), O::OOT_AnnulerSiErreur);
               }).isEmpty());
  EXPECT_TRUE(MessageLeve([&] { service->ModifierMotif(a, 999); }).startsWith("EExceptionArticleInexistant"));
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  EXPECT_EQ(s.B.XiAnnulationCours()->Lire(a).NumeroMotifAnnulation, s.Motif);

  service->SupprimerLienCours(a);
  EXPECT_EQ(s.B.XiAnnulationCours()->Lire(a).NumeroCours, 0u);
  EXPECT_EQ(MessageLeve([&] { service->SupprimerLienCours(999); }), QString());
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif);
  EXPECT_EQ(MessageLeve([&] { service->SupprimerLienCours(b); }), "Droits insuffisants");
  EXPECT_EQ(s.B.XiAnnulationCours()->Lire(b).NumeroCours, s.Cours);
}

}  // namespace service_annulation_cours_test
}  // namespace ks
