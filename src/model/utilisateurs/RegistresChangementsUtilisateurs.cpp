/*
 * Keeps process-wide lists of callbacks and calls them when a row of the users base changes. The
 * free functions at the end each pick one list of a shared holder and pass the call on to a common
 * template, so the five tables follow the same rules. The holder is built by whichever call comes
 * first, be it a subscription, a notification or a count, and registers its own release at that
 * moment. No setup call is needed before the first use.
 */
#include "model/utilisateurs/RegistresChangementsUtilisateurs.h"

#include <algorithm>
#include <memory>

#include "core/objects/ClasseFinalisable.h"

namespace ks {

namespace registreschangementsutilisateurs {

template <class C>
struct TRegistreChangementsBU {
  std::vector<C> Entrees;

  void Abonner(const C& ACallback) { Entrees.push_back(ACallback); }
  // Equality of C decides the match, and one call removes one entry at most: from a, b, a, taking
  // out a leaves b, a. A subscriber that subscribed twice must therefore unsubscribe twice.
  void Desabonner(const C& ACallback) {
    auto it = std::find_if(Entrees.begin(), Entrees.end(),
                           [&](const C& AEntree) { return AEntree == ACallback; });
    if (it != Entrees.end()) Entrees.erase(it);
  }
  // T is deduced from the table pointer, which goes to the callbacks untouched, null included.
  template <class T>
  void Notifier(TypeGenreModifBU AGenre, uint32_t AIdent, T* ATable) const {
    // The entries present now: a callback that subscribes or unsubscribes
    // changes the next notification.
    const std::vector<C> entrees = Entrees;
    // An entry taken out during this loop is still called from the copy, so its object must live
    // until the loop ends. An exception leaves the loop, and the entries after it are not called.
    for (const C& entree : entrees) entree(AGenre, AIdent, ATable);
  }
};

// Grouped in one structure so that the five lists are created together and freed together.
struct TRegistresBU {
  TRegistreChangementsBU<TypeNotifierChangementAffectationsUtilisateurs> Affectations;
  TRegistreChangementsBU<TypeNotifierChangementGroupesUtilisateurs> Groupes;
  TRegistreChangementsBU<TypeNotifierChangementUtilisateurs> Utilisateurs;
  TRegistreChangementsBU<TypeNotifierChangementServeursDonnees> ServeursDonnees;
  TRegistreChangementsBU<TypeNotifierChangementServeursSecondaires> ServeursSecondaires;
};

class TDetenteurRegistresBU : public TClasseFinalisable {
  KS_CLASSE(TDetenteurRegistresBU, TClasseFinalisable)
 public:
  static TRegistresBU& Registres() {
    // True on the first call, and again after Finaliser: a late call then gets new, empty lists,
    // registered for release once more.
    if (!Etat()) {
      Etat() = std::make_unique<TRegistresBU>();
      EnregistrerFinalisation(Class());
    }
    return *Etat();
  }
  static void Finaliser() { Etat().reset(); }

 private:
  // A local static is built when first reached, so static initialisers of other units can already
  // subscribe.
  static std::unique_ptr<TRegistresBU>& Etat() {
    static std::unique_ptr<TRegistresBU> etat;
    return etat;
  }
};

}  // namespace registreschangementsutilisateurs

namespace {
// Fetched anew at each call, since a kept reference would dangle after Finaliser.
registreschangementsutilisateurs::TRegistresBU& RegistresBU() {
  return registreschangementsutilisateurs::TDetenteurRegistresBU::Registres();
}
}  // namespace

void AbonnerChangementsAffectationsUtilisateurs(const TypeNotifierChangementAffectationsUtilisateurs& ACallback) {
  RegistresBU().Affectations.Abonner(ACallback);
}
void DesabonnerChangementsAffectationsUtilisateurs(const TypeNotifierChangementAffectationsUtilisateurs& ACallback) {
  RegistresBU().Affectations.Desabonner(ACallback);
}
void NotifierChangementsAffectationsUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent,
                                                 TXiAffectationUtilisateur* ATable) {
  RegistresBU().Affectations.Notifier(AGenre, AIdent, ATable);
}

void AbonnerChangementsGroupesUtilisateurs(const TypeNotifierChangementGroupesUtilisateurs& ACallback) {
  RegistresBU().Groupes.Abonner(ACallback);
}
void DesabonnerChangementsGroupesUtilisateurs(const TypeNotifierChangementGroupesUtilisateurs& ACallback) {
  RegistresBU().Groupes.Desabonner(ACallback);
}
void NotifierChangementsGroupesUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent, TXiGroupeUtilisateurs* ATable) {
  RegistresBU().Groupes.Notifier(AGenre, AIdent, ATable);
}

void AbonnerChangementsUtilisateurs(const TypeNotifierChangementUtilisateurs& ACallback) {
  RegistresBU().Utilisateurs.Abonner(ACallback);
}
void DesabonnerChangementsUtilisateurs(const TypeNotifierChangementUtilisateurs& ACallback) {
  RegistresBU().Utilisateurs.Desabonner(ACallback);
}
void NotifierChangementsUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent, TXiUtilisateur* ATable) {
  RegistresBU().Utilisateurs.Notifier(AGenre, AIdent, ATable);
}

void AbonnerChangementsServeursDonnees(const TypeNotifierChangementServeursDonnees& ACallback) {
  RegistresBU().ServeursDonnees.Abonner(ACallback);
}
void DesabonnerChangementsServeursDonnees(const TypeNotifierChangementServeursDonnees& ACallback) {
  RegistresBU().ServeursDonnees.Desabonner(ACallback);
}
void NotifierChangementsServeursDonnees(TypeGenreModifBU AGenre, uint32_t AIdent, TXiServeurDonnees* ATable) {
  RegistresBU().ServeursDonnees.Notifier(AGenre, AIdent, ATable);
}

void AbonnerChangementsServeursSecondaires(const TypeNotifierChangementServeursSecondaires& ACallback) {
  RegistresBU().ServeursSecondaires.Abonner(ACallback);
}
void DesabonnerChangementsServeursSecondaires(const TypeNotifierChangementServeursSecondaires& ACallback) {
  RegistresBU().ServeursSecondaires.Desabonner(ACallback);
}
void NotifierChangementsServeursSecondaires(TypeGenreModifBU AGenre, uint32_t AIdent, TXiServeurSecondaire* ATable) {
  RegistresBU().ServeursSecondaires.Notifier(AGenre, AIdent, ATable);
}

// Counts entries of the users list alone, repeated subscriptions included: a, b, a gives 3.
int NombreAbonnesChangementsUtilisateurs() { return int(RegistresBU().Utilisateurs.Entrees.size()); }

}  // namespace ks
