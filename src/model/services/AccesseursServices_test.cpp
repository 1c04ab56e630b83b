#include "model/services/AccesseursServices.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/testing/RefusEssai.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/testing/ServiceKS_AbsenceEleve_Refus.h"
#include "model/testing/ServiceKS_Appel_Refus.h"
#include "model/testing/ServiceKS_Cours_Refus.h"
#include "model/testing/ServiceKS_DocumentJoint_Refus.h"
#include "model/testing/ServiceKS_JourFerie_Refus.h"
#include "model/testing/ServiceKS_LettreEnvoyee_Refus.h"
#include "model/testing/ServiceKS_ModuleNotationHistorique_Refus.h"
#include "model/testing/ServiceKS_MoyenneHistorique_Refus.h"
#include "model/testing/ServiceKS_NoteDEleve_Refus.h"
#include "model/testing/ServiceKS_Oral_Refus.h"
#include "model/testing/ServiceKS_PanneauLumineux_Refus.h"
#include "model/testing/ServiceKS_Photo_Refus.h"
#include "model/testing/ServiceKS_Programme_Refus.h"
#include "model/testing/ServiceKS_RelationHistoriqueRessourceEleve_Refus.h"
#include "model/testing/ServiceKS_RelationHistoriqueRessourcePeriodeNotation_Refus.h"
#include "model/testing/ServiceKS_Ressource_Refus.h"
#include "model/testing/ServiceKS_RessourceHistorique_Refus.h"
#include "model/testing/ServiceKS_SMSEnvoye_Refus.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace {

// The stand's list holds the civilities' service only.
TEST(AccesseursServices, ServiceRecenseOuRefusNommantLInterface) {
  essai::TStandStockage s({12, 0, 0, 0});
  // Both forms must reach the same object. The cast to the interface is needed because the
  // comparison is between interface pointers, and the interface part of an object need not lie at
  // the object's own address.
  EXPECT_EQ(ServiceCivilite(*s.Base).get(), static_cast<IServiceCivilite*>(s.ServiceCivilite.get()));
  EXPECT_EQ(ServiceCivilite(s.Proxies).get(), static_cast<IServiceCivilite*>(s.ServiceCivilite.get()));
  // The expected text is built from the interface's own IID, so the test holds no copy of the
  // GUID.
  const QString attendu = QStringLiteral("Service non recensé ") + IServiceEleve::IID.ToString();
  // Turn 0 goes through the base and turn 1 through the proxy list; both must give the same
  // message.
  for (int forme = 0; forme < 2; ++forme) {
    try {
      if (forme == 0)
        ServiceEleve(*s.Base);
      else
        ServiceEleve(s.Proxies);
      // Reached only when the accessor returned. The failure is not fatal, so the other form is
      // still tried.
      ADD_FAILURE() << "an unregistered interface must raise";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), attendu);
      // Looks at the expected text, not at the exception: it makes sure that ToString gives the
      // GUID with its braces, as the message is documented.
      EXPECT_TRUE(attendu.endsWith(u'}'));
    }
  }
  // A base without a proxy list refuses as well.
  test::TBaseKSTest seule;
  // Only the type of the exception is checked here, not its message.
  EXPECT_THROW(ServiceCivilite(*seule.Base), Exception);
}

// A stand-in for the service of IService<Entite>, refusing every call.
#define KS_SERVICE_ACCESSEUR_ESSAI(Entite)                                                              \
  class TAccesseur##Entite##Essai : public TObjetInterfacable, public TRefusEssai<IService##Entite> { \
    KS_CLASSE(TAccesseur##Entite##Essai, TObjetInterfacable)                                         \
    KS_INTERFACES(IService##Entite)                                                                  \
   public:                                                                                           \
    TAccesseur##Entite##Essai() : TObjetInterfacable(true) {}                                        \
  };
// One class per interface, each named after its entity and used once in LesServicesDesVoisins. The
// first nine have both accessor forms, the next seven the list form only, and Cours and Ressource
// have a base form under a Proxy name.
KS_SERVICE_ACCESSEUR_ESSAI(AbsenceEleve)
KS_SERVICE_ACCESSEUR_ESSAI(Appel)
KS_SERVICE_ACCESSEUR_ESSAI(DocumentJoint)
KS_SERVICE_ACCESSEUR_ESSAI(JourFerie)
KS_SERVICE_ACCESSEUR_ESSAI(LettreEnvoyee)
KS_SERVICE_ACCESSEUR_ESSAI(PanneauLumineux)
KS_SERVICE_ACCESSEUR_ESSAI(Photo)
KS_SERVICE_ACCESSEUR_ESSAI(Programme)
KS_SERVICE_ACCESSEUR_ESSAI(SMSEnvoye)
KS_SERVICE_ACCESSEUR_ESSAI(ModuleNotationHistorique)
KS_SERVICE_ACCESSEUR_ESSAI(MoyenneHistorique)
KS_SERVICE_ACCESSEUR_ESSAI(NoteDEleve)
KS_SERVICE_ACCESSEUR_ESSAI(Oral)
KS_SERVICE_ACCESSEUR_ESSAI(RelationHistoriqueRessourceEleve)
KS_SERVICE_ACCESSEUR_ESSAI(RelationHistoriqueRessourcePeriodeNotation)
KS_SERVICE_ACCESSEUR_ESSAI(RessourceHistorique)
KS_SERVICE_ACCESSEUR_ESSAI(Cours)
KS_SERVICE_ACCESSEUR_ESSAI(Ressource)
#undef KS_SERVICE_ACCESSEUR_ESSAI

// What AAppel raised, as its message; empty when nothing was raised.
QString RefusAccesseur(const std::function<void()>& AAppel) {
  // Only Exception is turned into text; a throw of another type leaves the function and fails the
  // running test.
  try {
    AAppel();
  } catch (const Exception& e) {
    return e.Message();
  }
  // An empty answer can't be mistaken for a refusal, since the expected text starts with "Service
  // non recensé".
  return {};
}

// Interface I through its accessors (over the list, and over the base when
// AParBase is given): refused naming I before its service is registered,
// the registered object itself afterwards.
template <class TEssai, class I>
void VerifierAccesseur(essai::TStandStockage& AStand, Ptr<I> (*AParListe)(const TListeProxiesServicesInvocables&),
                       Ptr<I> (*AParBase)(const TBaseXi&)) {
  // The same checks run for many interfaces; the trace puts the IID in a failure report, which
  // would otherwise point at the same lines whatever the interface.
  SCOPED_TRACE(I::IID.ToString().toStdString());
  const QString refus = QStringLiteral("Service non recensé ") + I::IID.ToString();
  // The refusals come first because the installation below lasts as long as the stand: a second
  // call for the same interface on that stand would fail here.
  EXPECT_EQ(RefusAccesseur([&] { AParListe(AStand.Proxies); }), refus);
  if (AParBase) EXPECT_EQ(RefusAccesseur([&] { AParBase(*AStand.Base); }), refus);
  // Held until the end of the function, so the addresses compared below are those of a live
  // object.
  const Ptr<TEssai> service = Nouveau<TEssai>();
  essai::InstallerServiceEssai<I>(AStand, service.get());
  // Identity is compared, not mere presence: a proxy answered in place of the local object would
  // fail.
  EXPECT_EQ(AParListe(AStand.Proxies).get(), static_cast<I*>(service.get()));
  if (AParBase) EXPECT_EQ(AParBase(*AStand.Base).get(), static_cast<I*>(service.get()));
}

// The accessors of the absences, roll calls, attached documents, holidays,
// sent letters and SMS, panels, photos and programmes over a list and over a
// base; those of the grading history, the marks and the orals over a list
// only; the course and resource services of a base under their Proxy names.
TEST(AccesseursServices, LesServicesDesVoisins) {
  essai::TStandStockage s({12, 0, 0, 0});
  using L = TListeProxiesServicesInvocables;
  // The accessor's name covers two overloads; the parameter types of VerifierAccesseur pick the
  // list form for the first argument and the base form for the second.
  VerifierAccesseur<TAccesseurAbsenceEleveEssai, IServiceAbsenceEleve>(s, &ServiceAbsenceEleve, &ServiceAbsenceEleve);
  VerifierAccesseur<TAccesseurAppelEssai, IServiceAppel>(s, &ServiceAppel, &ServiceAppel);
  VerifierAccesseur<TAccesseurDocumentJointEssai, IServiceDocumentJoint>(s, &ServiceDocumentJoint,
                                                                         &ServiceDocumentJoint);
  VerifierAccesseur<TAccesseurJourFerieEssai, IServiceJourFerie>(s, &ServiceJourFerie, &ServiceJourFerie);
  VerifierAccesseur<TAccesseurLettreEnvoyeeEssai, IServiceLettreEnvoyee>(s, &ServiceLettreEnvoyee,
                                                                         &ServiceLettreEnvoyee);
  VerifierAccesseur<TAccesseurPanneauLumineuxEssai, IServicePanneauLumineux>(s, &ServicePanneauLumineux,
                                                                             &ServicePanneauLumineux);
  VerifierAccesseur<TAccesseurPhotoEssai, IServicePhoto>(s, &ServicePhoto, &ServicePhoto);
  VerifierAccesseur<TAccesseurProgrammeEssai, IServiceProgramme>(s, &ServiceProgramme, &ServiceProgramme);
  VerifierAccesseur<TAccesseurSMSEnvoyeEssai, IServiceSMSEnvoye>(s, &ServiceSMSEnvoye, &ServiceSMSEnvoye);
  // From here to the grading resources' history there is no base form: the null pointer makes
  // VerifierAccesseur skip both base checks.
  VerifierAccesseur<TAccesseurModuleNotationHistoriqueEssai, IServiceModuleNotationHistorique>(
      s, &ServiceModuleNotationHistorique, nullptr);
  VerifierAccesseur<TAccesseurMoyenneHistoriqueEssai, IServiceMoyenneHistorique>(s, &ServiceMoyenneHistorique,
                                                                                 nullptr);
  VerifierAccesseur<TAccesseurNoteDEleveEssai, IServiceNoteDEleve>(s, &ServiceNoteDEleve, nullptr);
  VerifierAccesseur<TAccesseurOralEssai, IServiceOral>(s, &ServiceOral, nullptr);
  VerifierAccesseur<TAccesseurRelationHistoriqueRessourceEleveEssai, IServiceRelationHistoriqueRessourceEleve>(
      s, &ServiceRelationHistoriqueRessourceEleve, nullptr);
  VerifierAccesseur<TAccesseurRelationHistoriqueRessourcePeriodeNotationEssai,
                    IServiceRelationHistoriqueRessourcePeriodeNotation>(
      s, &ServiceRelationHistoriqueRessourcePeriodeNotation, nullptr);
  VerifierAccesseur<TAccesseurRessourceHistoriqueEssai, IServiceRessourceHistorique>(s, &ServiceRessourceHistorique,
                                                                                     nullptr);
  // The two forms bear different names here, so the base argument is ProxyServiceCours; the cast
  // spells out that the list form of ServiceCours is meant.
  VerifierAccesseur<TAccesseurCoursEssai, IServiceCours>(s, static_cast<Ptr<IServiceCours> (*)(const L&)>(&ServiceCours),
                                                         &ProxyServiceCours);
  VerifierAccesseur<TAccesseurRessourceEssai, IServiceRessource>(s, &ServiceRessource, &ProxyServiceRessource);
}

}  // namespace
}  // namespace ks
