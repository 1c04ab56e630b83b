// The planning's copies of users kept in step with the users base: what each
// change and each base event calls on the user-administration service, the
// exclusive-use mode, failures that stop no later step, and the end of the
// listening with the base.
#include "model/stockage/SynchronisationAdministreUtilisateur.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/application/ApplicationCommune.h"
#include "core/application/InvocateursMultiples.h"
#include "model/interfaces/ServiceKS_AdministreUtilisateur.h"
#include "model/stockage/ServicesStockage.h"
#include "model/testing/ServiceKS_AdministreUtilisateur_Refus.h"
#include "model/testing/StockageEssai.h"
#include "model/utilisateurs/RegistresChangementsUtilisateurs.h"

namespace ks {
namespace synchronisationadministreutilisateur_test {

// Stands in for the planning's service and logs its calls in order. Each method logs before it may
// raise, so a refused call still shows in Appels; that is how the tests see that a step was tried.
class TServiceAdministreSAU : public TObjetInterfacable, public TRefusEssai<IServiceAdministreUtilisateur> {
  KS_CLASSE(TServiceAdministreSAU, TObjetInterfacable)
  KS_INTERFACES(IServiceAdministreUtilisateur)
 public:
  TServiceAdministreSAU() : TObjetInterfacable(true) {}
  void SynchroniserCopieGroupeUtilisateur() override {
    Appels << QStringLiteral("Groupes");
    if (Refuser) throw Exception(QStringLiteral("refusé"));
  }
  void SynchroniserCopieUtilisateur(const TypeVersion&) override {
    Appels << QStringLiteral("Utilisateurs");
    if (Refuser) throw Exception(QStringLiteral("refusé"));
  }
  void SynchroniserPersonnel(const bool& AAvecSuppression) override {
    // The flag is logged as a number: true gives "Personnel 1".
    Appels << QStringLiteral("Personnel %1").arg(int(AAvecSuppression));
    if (Refuser) throw Exception(QStringLiteral("refusé"));
  }
  QStringList Appels;
  bool Refuser = false;
};

// An exclusive-use state the test switches by hand through Exclusif; the object under test asks it
// again at each change.
class TModeExclusifSAU : public TObjetInterfacable, public virtual IConsultationEtatModeExclusif {
  KS_CLASSE(TModeExclusifSAU, TObjetInterfacable)
  KS_INTERFACES(IConsultationEtatModeExclusif)
 public:
  TModeExclusifSAU() : TObjetInterfacable(true) {}
  bool ConsultationTemporaireAutorisee() override { return false; }
  bool ExclusifOn() override { return Exclusif; }
  bool Exclusif = false;
};

struct TStandSAU : essai::TStandStockage {
  TStandSAU() : essai::TStandStockage(TypeVersion{12, 0, 0, 1}) {
    // Service has its initialiser below, which runs before this constructor body, so the pointer
    // passed is already set.
    essai::InstallerServiceEssai<IServiceAdministreUtilisateur>(*this, Service.get());
  }
  Ptr<TServiceAdministreSAU> Service = Nouveau<TServiceAdministreSAU>();
};

// Follows one object through ordinary changes, a failing service, exclusive use, the end of the
// base's events and a refused second companion. The steps share the stand and its log, so the log
// is cleared before each new expectation.
TEST(SynchronisationAdministreUtilisateur, ChangementsEvenementsEtModeExclusif) {
  TStandSAU stand;
  TGestionnaireInvocateursMultiples evenements;
  Ptr<TModeExclusifSAU> exclusif = Nouveau<TModeExclusifSAU>();
  // The registries are reached through free functions and may already have subscribers, so later
  // counts are compared with this one rather than with fixed numbers.
  const int abonnes = NombreAbonnesChangementsUtilisateurs();
  auto* synchronisation = TGestionSynchronisationAdministreUtilisateurServeur::Creer(&evenements, exclusif.get(),
                                                                                   stand.Base.Base.get());
  // Attacher registers under the object's actual class, so the companion is found under the
  // server's class.
  EXPECT_EQ(stand.Base->GetCompagnon(TGestionSynchronisationAdministreUtilisateurServeur::Class()), synchronisation);
  EXPECT_EQ(NombreAbonnesChangementsUtilisateurs(), abonnes + 1);

  NotifierChangementsUtilisateurs(TypeGenreModifBU::GM_Creation, 5, nullptr);
  NotifierChangementsAffectationsUtilisateurs(TypeGenreModifBU::GM_Modification, 6, nullptr);
  NotifierChangementsGroupesUtilisateurs(TypeGenreModifBU::GM_Suppression, 7, nullptr);
  // The object has no handler for data servers, so this notification must add nothing to the log.
  NotifierChangementsServeursDonnees(TypeGenreModifBU::GM_Creation, 8, nullptr);
  // The user and the assignment give two calls each and the group one: five entries in the order
  // of the notifications.
  EXPECT_EQ(stand.Service->Appels, (QStringList{"Utilisateurs", "Personnel 1", "Utilisateurs", "Personnel 1", "Groupes"}));

  // A failing step stops none of the next.
  stand.Service->Appels.clear();
  stand.Service->Refuser = true;
  NotifierChangementsUtilisateurs(TypeGenreModifBU::GM_Modification, 5, nullptr);
  // "Utilisateurs" raised, yet "Personnel 1" follows, and no exception came out of the
  // notification.
  EXPECT_EQ(stand.Service->Appels, (QStringList{"Utilisateurs", "Personnel 1"}));
  stand.Service->Refuser = false;

  // Exclusive use: the copies wait; a read of the base still synchronises the staff.
  stand.Service->Appels.clear();
  exclusif->Exclusif = true;
  NotifierChangementsUtilisateurs(TypeGenreModifBU::GM_Modification, 5, nullptr);
  NotifierChangementsGroupesUtilisateurs(TypeGenreModifBU::GM_Modification, 7, nullptr);
  EXPECT_TRUE(stand.Service->Appels.isEmpty());
  // Not one of the two events the handler reacts to; the single "Personnel 1" expected below comes
  // from evt_FinLectureBase.
  InvocateurEvenementNetBase(evenements).Invoquer(nullptr, TypeEvenementNetBase::evt_FinLectureDonnees);
  InvocateurEvenementNetBase(evenements).Invoquer(nullptr, TypeEvenementNetBase::evt_FinLectureBase);
  EXPECT_EQ(stand.Service->Appels, (QStringList{"Personnel 1"}));
  exclusif->Exclusif = false;

  // The base's destruction ends the listening to its events.
  InvocateurEvenementNetBase(evenements).Invoquer(nullptr, TypeEvenementNetBase::evt_DestructionBase);
  // Zero because this object was the only one listening to this manager.
  EXPECT_EQ(InvocateurEvenementNetBase(evenements).Nombre(), 0);
  stand.Service->Appels.clear();
  InvocateurEvenementNetBase(evenements).Invoquer(nullptr, TypeEvenementNetBase::evt_FinLectureBase);
  EXPECT_TRUE(stand.Service->Appels.isEmpty());
  // A second one for the same base is refused.
  EXPECT_THROW(TGestionSynchronisationAdministreUtilisateurServeur::Creer(nullptr, nullptr, stand.Base.Base.get()),
               EListError);
  // The base raised before the second object subscribed to anything, and freeing that object took
  // nothing away from the first, which still counts for one.
  EXPECT_EQ(NombreAbonnesChangementsUtilisateurs(), abonnes + 1);
}

// Covers a base without the service, where changes and events must pass without effect or
// exception, then the subscriptions ending with the base.
TEST(SynchronisationAdministreUtilisateur, SansServiceRienEtLaBaseEmporteLesAbonnements) {
  const int abonnes = NombreAbonnesChangementsUtilisateurs();
  {
    essai::TStandStockage stand(TypeVersion{12, 0, 0, 1});
    // Declared after the stand, so destroyed before it and before the companion the base owns.
    TGestionnaireInvocateursMultiples evenements;
    // With no exclusive-mode state, synchronising is possible, so the handlers do get as far as
    // looking for the missing service.
    TGestionSynchronisationAdministreUtilisateurServeur::Creer(&evenements, nullptr, stand.Base.Base.get());
    NotifierChangementsUtilisateurs(TypeGenreModifBU::GM_Creation, 5, nullptr);
    InvocateurEvenementNetBase(evenements).Invoquer(nullptr, TypeEvenementNetBase::evt_FinLectureBase);
    EXPECT_EQ(NombreAbonnesChangementsUtilisateurs(), abonnes + 1);
    // Makes the companion forget the manager, which is destroyed first at the end of this block;
    // its destructor would otherwise use a dead manager.
    InvocateurEvenementNetBase(evenements).Invoquer(nullptr, TypeEvenementNetBase::evt_DestructionBase);
  }
  // The stand is gone, and the companion's destructor has withdrawn its subscription.
  EXPECT_EQ(NombreAbonnesChangementsUtilisateurs(), abonnes);
}

}  // namespace synchronisationadministreutilisateur_test
}  // namespace ks
