// The change registries of the users base: subscription order, repeated
// subscriptions, unsubscription by routine and object, and what a
// notification passes.
#include "model/utilisateurs/RegistresChangementsUtilisateurs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ks {
namespace registreschangementsutilisateurs_test {

// Two listeners whose routines write their name in a shared journal.
struct TEcouteurRCU {
  std::string Nom;
  std::vector<std::string>* Journal;
  void SurUtilisateur(TypeGenreModifBU AGenre, uint32_t AIdent, TXiUtilisateur*) {
    Journal->push_back(Nom + ":" + std::to_string(int(AGenre)) + ":" + std::to_string(AIdent));
  }
  void AutreRoutine(TypeGenreModifBU, uint32_t, TXiUtilisateur*) { Journal->push_back(Nom + ":autre"); }
  void SurGroupe(TypeGenreModifBU, uint32_t AIdent, TXiGroupeUtilisateurs*) {
    Journal->push_back(Nom + ":groupe:" + std::to_string(AIdent));
  }
};

TEST(RegistresChangementsUtilisateurs, AbonnementsRepetesEtDesabonnementParRoutineEtObjet) {
  std::vector<std::string> journal;
  TEcouteurRCU a{"a", &journal}, b{"b", &journal};
  const int depart = NombreAbonnesChangementsUtilisateurs();
  AbonnerChangementsUtilisateurs(Methode<&TEcouteurRCU::SurUtilisateur>(&a));
  AbonnerChangementsUtilisateurs(Methode<&TEcouteurRCU::AutreRoutine>(&b));
  AbonnerChangementsUtilisateurs(Methode<&TEcouteurRCU::SurUtilisateur>(&a));
  AbonnerChangementsGroupesUtilisateurs(Methode<&TEcouteurRCU::SurGroupe>(&b));
  NotifierChangementsUtilisateurs(TypeGenreModifBU::GM_Modification, 7, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1:7", "b:autre", "a:1:7"}));

  // The same routine of another object is another entry: b never
  // subscribed it, nothing goes.
  journal.clear();
  DesabonnerChangementsUtilisateurs(Methode<&TEcouteurRCU::SurUtilisateur>(&b));
  EXPECT_EQ(NombreAbonnesChangementsUtilisateurs(), depart + 3);

  // Unsubscribing takes the first entry of that routine and object out:
  // the others keep their order.
  DesabonnerChangementsUtilisateurs(Methode<&TEcouteurRCU::SurUtilisateur>(&a));
  EXPECT_EQ(NombreAbonnesChangementsUtilisateurs(), depart + 2);
  NotifierChangementsUtilisateurs(TypeGenreModifBU::GM_Suppression, 8, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"b:autre", "a:2:8"}));

  // Its second entry goes, then unsubscribing again changes nothing.
  DesabonnerChangementsUtilisateurs(Methode<&TEcouteurRCU::SurUtilisateur>(&a));
  DesabonnerChangementsUtilisateurs(Methode<&TEcouteurRCU::SurUtilisateur>(&a));
  EXPECT_EQ(NombreAbonnesChangementsUtilisateurs(), depart + 1);
  journal.clear();
  NotifierChangementsGroupesUtilisateurs(TypeGenreModifBU::GM_Creation, 3, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"b:groupe:3"}));

  DesabonnerChangementsUtilisateurs(Methode<&TEcouteurRCU::AutreRoutine>(&b));
  DesabonnerChangementsGroupesUtilisateurs(Methode<&TEcouteurRCU::SurGroupe>(&b));
  EXPECT_EQ(NombreAbonnesChangementsUtilisateurs(), depart);
  journal.clear();
  NotifierChangementsUtilisateurs(TypeGenreModifBU::GM_Creation, 1, nullptr);
  NotifierChangementsGroupesUtilisateurs(TypeGenreModifBU::GM_Creation, 1, nullptr);
  EXPECT_TRUE(journal.empty());
}

// Two listeners of the same routine (as every client/server object is): the
// one that goes takes out its own entry, the other still hears.
TEST(RegistresChangementsUtilisateurs, UnObjetQuiPartNeRetirePasLEntreeDUnAutre) {
  std::vector<std::string> journal;
  TEcouteurRCU a{"a", &journal};
  {
    TEcouteurRCU b{"b", &journal};
    AbonnerChangementsUtilisateurs(Methode<&TEcouteurRCU::SurUtilisateur>(&a));
    AbonnerChangementsUtilisateurs(Methode<&TEcouteurRCU::SurUtilisateur>(&b));
    DesabonnerChangementsUtilisateurs(Methode<&TEcouteurRCU::SurUtilisateur>(&b));
  }
  NotifierChangementsUtilisateurs(TypeGenreModifBU::GM_Modification, 4, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:1:4"}));
  DesabonnerChangementsUtilisateurs(Methode<&TEcouteurRCU::SurUtilisateur>(&a));
}

}  // namespace registreschangementsutilisateurs_test
}  // namespace ks
