// The rooms' service: the number of rooms and what refuses it (a room in a
// group, a group with rooms, a group's courses needing more rooms, a room
// keeping its logisticians), room groups (capacities, sites, group 0), the
// site a group's rooms follow, the booking flag and the hourly cost with
// their rights. A refused call leaves the base as it was.
#include "services/timetable/ServiceSalle.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/interfaces/ServiceKS_Personnel.h"
#include "model/testing/DomainesTest.h"
#include "model/testing/ServiceKS_Personnel_Refus.h"
#include "model/testing/StockageEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_salle_test {
using G = TypeGenreRessource;
using O = TypeOptionOperationTableau;
using test::Semaines;
using test::TStandServicesKS;

// A planning base with its services, two sites, and a user (7) connected
// with the rooms' rights; the resources and their relations journalled.
struct TStandSalles {
  // Declared before B, which is bound to an object inside it: members are initialised in
  // declaration order.
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Site1 = 0, Site2 = 0, Maths = 0;

  // User 7 is connected with both rights, so a test of a missing right has to take it away with
  // Refuser and give it back with Accorder.
  TStandSalles() {
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierSalle, Droit::ModifierCoutHoraireSalles}));
    Site1 = test::TBaseKSTest::CreerDepuisDefauts(B.XiSite(), [](TypeSite& s) { s.Nom = "Nord"; });
    Site2 = test::TBaseKSTest::CreerDepuisDefauts(B.XiSite(), [](TypeSite& s) { s.Nom = "Sud"; });
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    // Writes to these two tables are noted from here on under the prefix given, as in "res~12" for
    // a change of resource 12. The rooms a test creates are noted as well, which is why tests
    // clear the journal before the call they watch.
    Stand.Journaliser(B.XiRessource(), QStringLiteral("res"));
    Stand.Journaliser(B.XiRelationRessources(), QStringLiteral("rel"));
  }
  // The cast has to be dynamic: the class inherits IServiceSalle virtually, and C++ does not allow
  // a static_cast down from a virtual base.
  TServiceSalle& Service() { return *dynamic_cast<TServiceSalle*>(Stand.Local<IServiceSalle>().get()); }
  // Runs a direct call on the service as if it came from a remote caller and returns the name of
  // the class raised, or an empty string when nothing was raised. Calls made through a Distant
  // proxy use ClasseLevee alone.
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  // Writes the row straight into the table, past the service's checks, so that a test can start
  // from the state it needs. The defaults give a single room with no capacity limit on the first
  // site.
  uint32_t Salle(const QString& ANom, int32_t ANombre = 1, int32_t ACapacite = 0, uint32_t ASite = 0) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, G::Salle);
    r.Nom = ANom;
    r.NombreSalles = ANombre;
    r.EffectifSaisi = ACapacite;
    r.NumeroSite = ASite ? ASite : Site1;
    return B.XiRessource()->CreerArticle(r);
  }
  // ASalle made a room of AGroupe.
  void DansGroupe(uint32_t AGroupe, uint32_t ASalle) {
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessources(), [&](TypeRelationRessources& r) {
      r.GenreRessource1 = G::Salle;
      // The group is resource 1 and the room resource 2, the order the service uses when it links
      // them itself.
      r.NumeroRessource1 = AGroupe;
      r.GenreRessource2 = G::Salle;
      r.NumeroRessource2 = ASalle;
      r.EstVisualisable = true;
    });
  }
  // A course at place APlace taking ALiens links to ARessource, all weeks.
  uint32_t Cours(uint32_t ARessource, int32_t ALiens, int32_t APlace = 0) {
    // The length of 2 matters to the overlap case: a course at place 0 covers places 0 and 1, one
    // at place 1 covers 1 and 2, and both take place 1 in the same weeks.
    const uint32_t cours = test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.NumeroMatiere = Maths;
      c.Etat = TypeEtatCours::Pose;
      c.Place = APlace;
      c.Duree = 2;
      c.DomaineCours = Semaines({1, 2});
      c.DomainePotentiel = Semaines({1, 2});
    });
    // One link stands for one room taken from the group, so ALiens set to 3 makes a course that
    // needs three rooms at once.
    for (int32_t i = 0; i < ALiens; ++i)
      test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
        l.NumeroCours = cours;
        l.NumeroRessource = ARessource;
        l.NumeroOrdre = i + 1;
        l.DomaineRelation = Semaines({1, 2});
      });
    return cours;
  }
  // Reads the stored row, so a check sees what the base holds and not what the call returned.
  int32_t Nombre(uint32_t ASalle) { return B.XiRessource()->Lire(ASalle).NombreSalles; }
  TCardinalDynArray Membres(uint32_t AGroupe) { return B.Requetes().Salles->ListeSallesDuGroupe(AGroupe); }
};

// The number of rooms, case by case: what it refuses with, and that nothing
// is written then; what it accepts is written.
TEST(ServiceSalle, NombreDeSalles) {
  TStandSalles s;
  // A teacher, to show that a resource of another kind is refused.
  const uint32_t prof = [&] {
    TypeRessource r;
    s.B.XiRessource()->InitialiserArticle(r, G::Professeur);
    r.Nom = "P";
    return s.B.XiRessource()->CreerArticle(r);
  }();
  const uint32_t seule = s.Salle("Seule");
  // A group of 4 holding one room: the group cannot shrink to a single room while it has a member,
  // and the member cannot become a group itself.
  const uint32_t groupePlein = s.Salle("GP", 4), membre = s.Salle("M");
  s.DansGroupe(groupePlein, membre);
  const uint32_t groupe3 = s.Salle("G3", 4);
  // Three links in one course, so the group of 4 may go down to 3 but not to 2.
  s.Cours(groupe3, 3);
  const uint32_t groupeDouble = s.Salle("GD", 3);
  // Two links in the same course: a single room could not serve both.
  s.Cours(groupeDouble, 2);
  const uint32_t groupeSimul = s.Salle("GS", 3);
  // Two courses with one link each that overlap in time. Neither needs more than one room, but
  // together they do, which gives a different refusal from the case above.
  s.Cours(groupeSimul, 1, 0);
  s.Cours(groupeSimul, 1, 1);
  const uint32_t avecLogisticien = s.Salle("L");
  // Protected, and the caller (who has no local copy) holds no grant on it.
  const uint32_t protegee = s.Salle("Prot");
  TypeRessource ligneProtegee = s.B.XiRessource()->Lire(protegee);
  ligneProtegee.Protection = TypeProtectionAcces::AccesProtege;
  s.B.XiRessource()->ModifierArticle(protegee, ligneProtegee);
  const uint32_t personnel = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiPersonnel(), [](TypePersonnel& p) { p.Nom = "Log"; });
  // Links the room to a logistician. This test installs no staff service of its own, so the link
  // is still there when the analysis runs and the change is refused.
  test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationLogisticienSalle(), [&](TypeRelationLogisticienSalle& r) {
    r.NumeroLogisticien = personnel;
    r.NumeroSalle = avecLogisticien;
  });
  // An empty Leve means the call is accepted. Apres is the number expected in the base afterwards,
  // and -1 skips that check, as for the teacher, whose number of rooms has no meaning here.
  struct Cas {
    const char* Quoi;
    uint32_t Salle;
    int32_t Nombre;
    const char* Leve;
    int32_t Apres;
  };
  // The order counts, as the cases share one base. The last three take the same room from 1 to 3,
  // then to 5, then back to 1, and the first two cases need it still at 1. The group G3 is first
  // refused at 2, staying at 4, then accepted at 3.
  const Cas cas[] = {
      {"zéro", seule, 0, "TResultatBaseModificationImpossible", 1},
      {"négatif", seule, -2, "TResultatBaseModificationImpossible", 1},
      {"pas une salle", prof, 2, "TResultatBaseContexteIncorrect", -1},
      {"salle d'un groupe", membre, 3, "TResultatBaseRessourceDansGroupe", 1},
      {"groupe avec ses salles", groupePlein, 1, "TResultatBaseGroupeDeSalleNonVide", 4},
      {"cours à 3 salles, 2", groupe3, 2, "TResultatBaseNombreSallesTropFaible", 4},
      {"cours à 3 salles, 3", groupe3, 3, "", 3},
      {"deux salles par cours", groupeDouble, 1, "TResultatBasePlusDUneSalleUtilisee", 3},
      {"cours simultanés", groupeSimul, 1, "TResultatBasePlusDUneSalleSimultanee", 3},
      {"logisticien gardé", avecLogisticien, 3, "TResultatBaseModificationImpossible", 1},
      {"protégée", protegee, 3, "TResultatBaseArticleProtege", 1},
      {"salle devient groupe", seule, 3, "", 3},
      {"groupe agrandi", seule, 5, "", 5},
      {"redevient salle", seule, 1, "", 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    // Drops what the set-up and the previous case wrote, so that the journal shows this call
    // alone.
    s.Stand.Journal.clear();
    EXPECT_EQ(s.Appel([&] { s.Service().ModifierNombreSalles(c.Salle, c.Nombre); }), c.Leve);
    if (c.Apres >= 0) EXPECT_EQ(s.Nombre(c.Salle), c.Apres);
    // A refusal must leave no trace in the journal, beyond the number being unchanged: a write
    // followed by another that restored the value would show here.
    if (*c.Leve) EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
  // Without the rooms' right, nothing; in bulk, each room answers alone.
  const Ptr<IServiceSalle> distant = s.Stand.Distant<IServiceSalle>();
  s.Stand.Base.Gestion->Refuser(Droit::ModifierSalle);
  // The refusal is the one of the missing right, although the change itself would be valid for
  // this room.
  EXPECT_EQ(test::ClasseLevee([&] { distant->ModifierNombreSalles(seule, 2); }), "TResultatBaseDroitsInsuffisants");
  s.Stand.Base.Gestion->Accorder(Droit::ModifierSalle);
  // The first room is free to become a group of 2; the second belongs to a group and is refused.
  const uint32_t deux[] = {seule, membre};
  Ptr<IResultat> resultat;
  // With the option to continue, the call raises nothing and reports the refusal in its result, so
  // both the empty class name and the error flag are checked.
  ASSERT_EQ(test::ClasseLevee([&] { resultat = distant->ModifierNBSalleDuTableau(deux, 2, O::OOT_ContinuerSiErreur); }), "");
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());
  EXPECT_EQ(s.Nombre(seule), 2);
  EXPECT_EQ(s.Nombre(membre), 1);
  // The protected room keeps its site and its booking flag too.
  EXPECT_EQ(test::ClasseLevee([&] { distant->ModifierSite(protegee, s.Site2); }), "TResultatBaseArticleProtege");
  const uint32_t une[] = {protegee};
  // The opposite of the stored flag is asked, so that finding the old value afterwards proves the
  // refusal and not a request that changed nothing.
  const bool accessible = bool(s.B.XiRessource()->Lire(protegee).AccessibleALAReservation);
  // With the option to cancel, the refusal of the one room is raised to the caller instead of
  // being returned.
  EXPECT_NE(test::ClasseLevee([&] { distant->ModifierAccessibleALaReservationTableau(une, !accessible, O::OOT_AnnulerSiErreur); }),
            "");
  EXPECT_EQ(s.B.XiRessource()->Lire(protegee).NumeroSite, s.Site1);
  EXPECT_EQ(bool(s.B.XiRessource()->Lire(protegee).AccessibleALAReservation), accessible);
}

// The staff service as the rooms' service calls it: the rooms taken from
// the logisticians asked, the call written; the logistician named Garde
// keeps them (a refusal the bulk call answers without raising).
class TServicePersonnelSalleEssai : public TObjetInterfacable, public TRefusEssai<IServicePersonnel> {
  // TRefusEssai supplies the rest of the staff interface, so this class overrides just the one
  // call the rooms' service makes.
  KS_CLASSE(TServicePersonnelSalleEssai, TObjetInterfacable)
  KS_INTERFACES(IServicePersonnel)
 public:
  // The base is borrowed, not owned: it has to outlive this object.
  explicit TServicePersonnelSalleEssai(TBaseXiKS* ABase) : TObjetInterfacable(true), FBase(ABase) {}
  void EnleverLesSallesAssocieesPourTableau(std::span<const uint32_t> ATableauLogisticiens,
                                            std::span<const uint32_t> ATableauSalle,
                                            TypeOptionOperationTableau AOption) override {
    TXiRelationLogisticienSalle& liens = *FBase->XiRelationLogisticienSalle();
    for (const uint32_t l : ATableauLogisticiens)
      for (const uint32_t salle : ATableauSalle) {
        // Noted before the decision to keep or remove, so a logistician who refuses still appears
        // among the calls.
        Appels << QStringLiteral("Enlever %1 %2 option %3").arg(l).arg(salle).arg(int(AOption));
        // Skips without raising, as the real call may do under the option to continue; the rooms'
        // service has to notice the remaining link by itself.
        if (FBase->XiPersonnel()->Lire(l).Nom == QStringLiteral("Garde")) continue;
        // An identifier of 0 means the pair is not linked, and nothing is removed.
        if (const uint32_t lien = liens.IdentParLogisticienEtSalle(l, salle)) liens.SupprimerArticle(lien);
      }
  }
  // One line per logistician and room pair, in the order they were given.
  QStringList Appels;

 private:
  TBaseXiKS* FBase;
};

// A room becoming a group is first taken from its logisticians through the
// staff service, then becomes a group; one a logistician keeps is refused
// and stays a single room. A room staying single asks nothing.
TEST(ServiceSalle, LogisticiensDUneSalleQuiDevientGroupe) {
  TStandSalles s;
  // Created after the test's base, hence released before it, which keeps the borrowed pointer
  // valid.
  const Ptr<TServicePersonnelSalleEssai> personnel = Nouveau<TServicePersonnelSalleEssai>(&s.B);
  // Recorded under the staff interface, so the service's ProxyRecense test succeeds and the
  // removal is asked for.
  essai::InstallerServiceEssai<IServicePersonnel>(*s.Stand.Proxies, personnel.get());
  // Creates a logistician, links it to the room given and returns its number for the expected
  // calls.
  const auto logisticien = [&](const QString& ANom, uint32_t ASalle) {
    const uint32_t p = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiPersonnel(), [&](TypePersonnel& l) { l.Nom = ANom; });
    test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationLogisticienSalle(), [&](TypeRelationLogisticienSalle& r) {
      r.NumeroLogisticien = p;
      r.NumeroSalle = ASalle;
    });
    return p;
  };
  const uint32_t libre = s.Salle("Libre"), gardee = s.Salle("Gardee"), seule = s.Salle("Seule");
  // Two logisticians on one room show that the whole list is handed over in a single request; the
  // name Garde selects the one who keeps the room.
  const uint32_t l1 = logisticien("L1", libre), l2 = logisticien("L2", libre), garde = logisticien("Garde", gardee);
  logisticien("L3", seule);
  struct Cas {
    const char* Quoi;
    uint32_t Salle;
    int32_t Nombre;
    const char* Leve;
    QStringList Appels;
    int32_t Apres;
  };
  // "option 1" is the integer value of OOT_ContinuerSiErreur, the option the rooms' service
  // passes. The last case asks for a single room, which does not go above 1, so no call is
  // expected although the room has a logistician.
  const Cas cas[] = {
      {"détachée puis groupe", libre, 3, "",
       {QStringLiteral("Enlever %1 %2 option 1").arg(l1).arg(libre), QStringLiteral("Enlever %1 %2 option 1").arg(l2).arg(libre)},
       3},
      {"un logisticien la garde", gardee, 3, "TResultatBaseModificationImpossible",
       {QStringLiteral("Enlever %1 %2 option 1").arg(garde).arg(gardee)}, 1},
      {"reste une salle", seule, 1, "", {}, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    personnel->Appels.clear();
    EXPECT_EQ(s.Appel([&] { s.Service().ModifierNombreSalles(c.Salle, c.Nombre); }), c.Leve);
    EXPECT_EQ(personnel->Appels, c.Appels);
    EXPECT_EQ(s.Nombre(c.Salle), c.Apres);
  }
  // The links themselves confirm the cases: both are gone for the freed room, and one remains for
  // the room kept and for the one that stayed single.
  EXPECT_TRUE(s.B.XiRelationLogisticienSalle()->NumerosLogisticiensDeSalle(libre).empty());
  EXPECT_EQ(s.B.XiRelationLogisticienSalle()->NumerosLogisticiensDeSalle(gardee).size(), 1u);
  EXPECT_EQ(s.B.XiRelationLogisticienSalle()->NumerosLogisticiensDeSalle(seule).size(), 1u);
}

// Putting rooms into a group: room left, capacity (0 no limit), site; a
// refused room leaves them all where they were; group 0 takes rooms out.
TEST(ServiceSalle, GroupesDeSalles) {
  TStandSalles s;
  // The target group has 3 places and a capacity of 30; the former group starts with the large
  // room in it.
  const uint32_t groupe = s.Salle("G", 3, 30), ancien = s.Salle("A", 2);
  const uint32_t grande = s.Salle("Grande", 1, 40), illimitee = s.Salle("Illimitee", 1, 0);
  const uint32_t petite = s.Salle("Petite", 1, 20), ailleurs = s.Salle("Ailleurs", 1, 50, s.Site2);
  s.DansGroupe(ancien, grande);
  const Ptr<IServiceSalle> distant = s.Stand.Distant<IServiceSalle>();
  struct Cas {
    const char* Quoi;
    std::initializer_list<uint32_t> Salles;
    uint32_t Groupe;
    const char* Leve;
  };
  // In the first case the room of 40 passes and is moved, then the room of 20 falls short of 30
  // and everything is undone. The third gives 4 rooms for 3 places and stops before the loop. In
  // the last, the target is a single room, which cannot take members.
  const Cas refus[] = {
      {"plus petite que le groupe", {grande, petite}, groupe, "TResultatBaseCapaciteSalleInsuffisante"},
      {"d'un autre site", {ailleurs}, groupe, "TResultatBaseModificationImpossible"},
      {"trop de salles", {grande, illimitee, petite, ailleurs}, groupe, "TResultatBaseNombreSallesTropFaible"},
      {"pas un groupe", {petite}, grande, "TResultatBaseNombreSallesTropFaible"},
  };
  for (const Cas& c : refus) {
    SCOPED_TRACE(c.Quoi);
    s.Stand.Journal.clear();
    const std::vector<uint32_t> salles(c.Salles);
    EXPECT_EQ(test::ClasseLevee([&] { distant->ModifierGroupeDeSalleDuTableau(salles, c.Groupe, O::OOT_AnnulerSiErreur); }),
              c.Leve);
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
    // The large room must still be in its former group, even after the case that had already moved
    // it before the refusal.
    EXPECT_EQ(s.B.Requetes().Salles->GetGroupeDeSalles(grande), ancien);
  }
  // Accepted together: 40 is above 30 and 0 sets no limit. The large room leaves its former group
  // in the same call, without having been taken out first.
  const uint32_t deux[] = {grande, illimitee};
  ASSERT_EQ(test::ClasseLevee([&] { distant->ModifierGroupeDeSalleDuTableau(deux, groupe, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_EQ(s.Membres(groupe), (TCardinalDynArray{grande, illimitee}));
  EXPECT_TRUE(s.Membres(ancien).empty());
  // Group 0: out of their group; the right is asked.
  s.Stand.Base.Gestion->Refuser(Droit::ModifierSalle);
  const uint32_t une[] = {grande};
  // Taking rooms out asks for the same right as putting them in; both ways of doing so are tried.
  EXPECT_EQ(test::ClasseLevee([&] { distant->ModifierGroupeDeSalleDuTableau(une, 0, O::OOT_AnnulerSiErreur); }),
            "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(test::ClasseLevee([&] { distant->DissocierLesSallesDuGroupe(groupe); }), "TResultatBaseDroitsInsuffisants");
  s.Stand.Base.Gestion->Accorder(Droit::ModifierSalle);
  ASSERT_EQ(test::ClasseLevee([&] { distant->ModifierGroupeDeSalleDuTableau(une, 0, O::OOT_AnnulerSiErreur); }), "");
  // Group 0 removes the room named and leaves the other one in place.
  EXPECT_EQ(s.Membres(groupe), TCardinalDynArray{illimitee});
  // Dissociation: a single room refused; a group loses its rooms.
  EXPECT_EQ(test::ClasseLevee([&] { distant->DissocierLesSallesDuGroupe(petite); }), "TResultatBaseModificationImpossible");
  ASSERT_EQ(test::ClasseLevee([&] { distant->DissocierLesSallesDuGroupe(groupe); }), "");
  // Dissolving acts on the relations, so the member list is what shows the result.
  EXPECT_TRUE(s.Membres(groupe).empty());
}

// The site: the same one writes nothing; a group's rooms follow it; a
// missing site is refused.
TEST(ServiceSalle, SiteDUnGroupe) {
  TStandSalles s;
  // Both members and the outside room start on the first site, which lets the last checks tell a
  // followed change from an untouched room.
  const uint32_t groupe = s.Salle("G", 3), r1 = s.Salle("R1"), r2 = s.Salle("R2"), seule = s.Salle("S");
  s.DansGroupe(groupe, r1);
  s.DansGroupe(groupe, r2);
  const Ptr<IServiceSalle> distant = s.Stand.Distant<IServiceSalle>();
  s.Stand.Journal.clear();
  // The group is on this site already, so neither its row nor those of its rooms may be written.
  ASSERT_EQ(test::ClasseLevee([&] { distant->ModifierSite(groupe, s.Site1); }), "");
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  ASSERT_EQ(test::ClasseLevee([&] { distant->ModifierSite(groupe, s.Site2); }), "");
  // One call on the group is enough to move the two rooms linked to it.
  for (const uint32_t r : {groupe, r1, r2}) EXPECT_EQ(s.B.XiRessource()->Lire(r).NumeroSite, s.Site2);
  EXPECT_EQ(s.B.XiRessource()->Lire(seule).NumeroSite, s.Site1);
  // No site has this number: the call must raise, and the room must keep its site.
  EXPECT_NE(s.Appel([&] { s.Service().ModifierSite(seule, 9999); }), "");
  EXPECT_EQ(s.B.XiRessource()->Lire(seule).NumeroSite, s.Site1);
}

// Booking and hourly cost: rooms only, their rights; only a change is written.
TEST(ServiceSalle, ReservationEtCoutHoraire) {
  TStandSalles s;
  const uint32_t salle = s.Salle("S"), autre = s.Salle("T");
  const uint32_t prof = [&] {
    TypeRessource r;
    s.B.XiRessource()->InitialiserArticle(r, G::Professeur);
    r.Nom = "P";
    return s.B.XiRessource()->CreerArticle(r);
  }();
  const uint32_t cout = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiCoutHoraire(), [](TypeCoutHoraire& c) { c.Valeur = 42; });
  const Ptr<IServiceSalle> distant = s.Stand.Distant<IServiceSalle>();
  // The teacher comes last and is refused, while the two rooms before it are changed because the
  // option is to continue.
  const uint32_t trois[] = {salle, autre, prof};
  Ptr<IResultat> resultat;
  s.Stand.Journal.clear();
  ASSERT_EQ(test::ClasseLevee([&] { resultat = distant->ModifierAccessibleALaReservationTableau(trois, false, O::OOT_ContinuerSiErreur); }),
            "");
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());  // the teacher
  EXPECT_FALSE(bool(s.B.XiRessource()->Lire(salle).AccessibleALAReservation));
  // Exactly two changes, in the order of the table, and none for the teacher.
  EXPECT_EQ(s.Stand.Journal, (QStringList{QStringLiteral("res~%1").arg(salle), QStringLiteral("res~%1").arg(autre)}));
  s.Stand.Journal.clear();
  const uint32_t une[] = {salle};
  // The flag is already false, so this second request succeeds without a write.
  ASSERT_EQ(test::ClasseLevee([&] { distant->ModifierAccessibleALaReservationTableau(une, false, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_TRUE(s.Stand.Journal.isEmpty());

  // The rooms' right stays granted, so the refusal that follows can come only from the hourly-cost
  // right.
  s.Stand.Base.Gestion->Refuser(Droit::ModifierCoutHoraireSalles);
  EXPECT_EQ(test::ClasseLevee([&] { distant->ModifierCoutHoraire(salle, cout); }), "TResultatBaseDroitsInsuffisants");
  s.Stand.Base.Gestion->Accorder(Droit::ModifierCoutHoraireSalles);
  // Both rights are back: what refuses now is the kind of the resource.
  EXPECT_EQ(test::ClasseLevee([&] { distant->ModifierCoutHoraire(prof, cout); }), "TResultatBaseContexteIncorrect");
  ASSERT_EQ(test::ClasseLevee([&] { distant->ModifierCoutHoraire(salle, cout); }), "");
  EXPECT_EQ(s.B.XiRessource()->Lire(salle).CoutHoraire, cout);
  const uint32_t deux[] = {salle, autre};
  // Cost 0 is accepted although no such row exists, and clears the cost set just above.
  ASSERT_EQ(test::ClasseLevee([&] { distant->ModifierCoutHoraireTableau(deux, 0, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_EQ(s.B.XiRessource()->Lire(salle).CoutHoraire, 0u);

  // A new room: grey, the capacity asked.
  uint32_t cree = 0;
  // Connects the user again with a profile that includes the right to create rooms, which the one
  // set up at the start lacks.
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::CreerSalle, Droit::ModifierSalle}));
  ASSERT_EQ(test::ClasseLevee([&] { distant->Creer("S9", "Salle 9", 25, cree); }), "");
  // The colour and the kind are not arguments of Creer, so these checks cover the values the
  // service fills in itself; the capacity of 25 is the one passed by the caller.
  EXPECT_EQ(s.B.XiRessource()->Lire(cree).Couleur, cCouleurNouvelleSalle);
  EXPECT_EQ(s.B.XiRessource()->Lire(cree).EffectifSaisi, 25);
  EXPECT_EQ(s.B.XiRessource()->Lire(cree).Genre, G::Salle);
}

}  // namespace service_salle_test
}  // namespace ks
