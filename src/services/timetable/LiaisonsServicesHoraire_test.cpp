// The bindings of the numbers of the timetable's partition, part, room,
// group, class, calendar, site, weighting, typology and course grouping services: each
// numbered parameter of a service's own methods is bound to the table it
// designates (a number left unbound would travel as it is and land on
// another row in the peer's base); the inherited resource methods keep the
// resources' bindings.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/xi/Xi.h"
#include "model/interfaces/ServiceKS_Calendrier.h"
#include "model/interfaces/ServiceKS_Classe.h"
#include "model/interfaces/ServiceKS_Groupe.h"
#include "model/interfaces/ServiceKS_Option.h"
#include "model/interfaces/ServiceKS_Partition.h"
#include "model/interfaces/ServiceKS_Ponderation.h"
#include "model/interfaces/ServiceKS_RegroupementCours.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/interfaces/ServiceKS_Site.h"
#include "model/interfaces/ServiceKS_TD.h"
#include "model/interfaces/ServiceKS_TypologieCours.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {
namespace liaisons_services_horaire_test {

// The class of the table parameter AParametre of method AMethode is bound
// to; "-" when it is not bound, "?" when the method or parameter is missing.
QString TableDuParametre(IInfoServiceInvocable* ADescription, const QString& AMethode, const QString& AParametre) {
  // Methods are searched by name and the first match decides, so for a name borne by two methods
  // the answer is that of the lower index.
  for (int32_t i = 0; i < ADescription->GetNombreMethodes(); ++i) {
    TInfoMethodeServiceInvocable* m = ADescription->GetInfoMethodeDIndice(i);
    if (m->Nom != AMethode) continue;
    TInfoParametreServiceInvocable* p = m->GetInfoParametre(AParametre);
    // A missing parameter gives a different answer from an unbound one. A misspelt row that
    // expects "-" therefore fails instead of passing by accident.
    if (!p) return QStringLiteral("?");
    // The cast gives null both when the parameter has no serialiser and when it has one of another
    // kind; either way the parameter counts as not bound to a table.
    auto* numero = dynamic_cast<TSerialisateurNumeroArticle*>(p->Serialisateur.get());
    return numero && numero->Table() ? numero->Table()->ClassName() : QStringLiteral("-");
  }
  // Reached only when no method bears the name.
  return QStringLiteral("?");
}

// Goes through the proxies registered by the services, so it checks the bindings that calls will
// really meet, not a description built for the test.
TEST(LiaisonsServicesHoraire, ChaqueNumeroVaASaTable) {
  test::TStandServicesKS stand{TypeVersion{12, 0, 2, 0}};
  // One expectation: a parameter of a method of an interface, and the class name of its table. The
  // names are plain text, so a renamed method or parameter shows up as "?" at run time and not as
  // a compile error.
  struct Cas {
    TGUID Interface;
    const char* Methode;
    const char* Parametre;
    const char* Table;
  };
  // The same name can lead to different tables: ANumeroCree is a partition, a resource or a site
  // depending on the service, and within IServiceClasse ANumeroMaquette has one table for report
  // models and another for statement models, so one binding by name could not serve both. Classes,
  // rooms, groups and teachers share TXiRessource. A dotted name reaches the elements of an array
  // or a field of a record. Rows with "-" are plain quantities, which must not be translated as
  // article numbers.
  const Cas cas[] = {
      {IServicePartition::IID, "Creer", "ANumeroClasse", "TXiRessource"},
      {IServicePartition::IID, "Creer", "ANumeroCree", "TXiPartition"},
      {IServicePartition::IID, "CreerPourTableauClasse", "ATableauClasse.Elements", "TXiRessource"},
      {IServicePartition::IID, "DupliquerDeLaPromotion", "ANumeroClasseADupliquer", "TXiRessource"},
      {IServicePartition::IID, "DupliquerDeLaPromotion", "ANumeroClasseDupliquee", "TXiRessource"},
      {IServicePartition::IID, "ModifierNom", "ANumeroPartition", "TXiPartition"},
      {IServicePartition::IID, "ModifierNomTableau", "ATableauPartitions.Elements", "TXiPartition"},
      {IServicePartition::IID, "Supprimer", "ANumeroPartition", "TXiPartition"},
      {IServicePartition::IID, "SupprimerTableau", "ATableauPartitions.Elements", "TXiPartition"},
      {IServiceTD::IID, "Creer", "ANumeroPartition", "TXiPartition"},
      {IServiceTD::IID, "Creer", "ANumeroCree", "TXiRessource"},
      {IServiceTD::IID, "CreerPourTableauPartition", "ATableauPartitions.Elements", "TXiPartition"},
      {IServiceTD::IID, "CreerPourTableauPartition", "ANumerosCrees.Elements", "TXiRessource"},
      {IServiceTD::IID, "ModifierNom", "ANumeroRessource", "TXiRessource"},
      {IServiceOption::IID, "Creer", "ANumeroPartition", "TXiPartition"},
      {IServiceOption::IID, "CreerPourTableauPartition", "ATableauPartition.Elements", "TXiPartition"},
      {IServiceOption::IID, "CreerPourTableauPartition", "ANumerosCrees.Elements", "TXiRessource"},
      {IServiceSalle::IID, "Creer", "ANumeroCree", "TXiRessource"},
      {IServiceSalle::IID, "ModifierNBSalleDuTableau", "ATableauRessources.Elements", "TXiRessource"},
      {IServiceSalle::IID, "ModifierNombreSalles", "ANumeroRessource", "TXiRessource"},
      {IServiceSalle::IID, "ModifierSite", "ANumeroSite", "TXiSite"},
      {IServiceSalle::IID, "ModifierSiteDuTableau", "ANumeroSite", "TXiSite"},
      {IServiceSalle::IID, "ModifierGroupeDeSalleDuTableau", "ATableauSalles.Elements", "TXiRessource"},
      {IServiceSalle::IID, "ModifierGroupeDeSalleDuTableau", "ANumeroGroupe", "TXiRessource"},
      {IServiceSalle::IID, "DissocierLesSallesDuGroupe", "ANumeroRessource", "TXiRessource"},
      {IServiceSalle::IID, "ModifierCoutHoraire", "ANumeroCout", "TXiCoutHoraire"},
      {IServiceSalle::IID, "ModifierCoutHoraireTableau", "ATableau.Elements", "TXiRessource"},
      {IServiceSalle::IID, "ModifierCoutHoraireTableau", "ANumeroCout", "TXiCoutHoraire"},
      {IServiceSalle::IID, "ModifierNBSalleDuTableau", "ANbSalle", "-"},
      {IServiceGroupe::IID, "Creer", "ANumeroCree", "TXiRessource"},
      {IServiceGroupe::IID, "AjouterComposante", "ANumeroRessource", "TXiRessource"},
      {IServiceGroupe::IID, "AjouterComposante", "ANumeroGroupe", "TXiRessource"},
      {IServiceGroupe::IID, "SoustraireComposante", "ANumeroGroupe", "TXiRessource"},
      {IServiceGroupe::IID, "TransfererComposante", "ANumeroGroupeOrigine", "TXiRessource"},
      {IServiceGroupe::IID, "TransfererComposante", "ANumeroComposante", "TXiRessource"},
      {IServiceGroupe::IID, "TransfererComposante", "ANumeroGroupeDestinataire", "TXiRessource"},
      {IServiceClasse::IID, "Creer", "ANumeroCree", "TXiRessource"},
      {IServiceClasse::IID, "ModifierLiensSelonEleves", "ANumeroRessource", "TXiRessource"},
      {IServiceClasse::IID, "ModifierLiensSelonElevesDuTableau", "ATableauClasses.Elements", "TXiRessource"},
      {IServiceClasse::IID, "ModifierMaquetteBulletinDuTableau", "ANumeroMaquette", "TXiMaquetteBulletin"},
      {IServiceClasse::IID, "ModifierMaquetteReleveDuTableau", "ANumeroMaquette", "TXiMaquetteReleve"},
      {IServiceClasse::IID, "ModifierCoordinateurDuTableau", "ANumeroProfesseur", "TXiRessource"},
      {IServiceClasse::IID, "ModifierCoordinateurDuTableau", "ATableauClasses.Elements", "TXiRessource"},
      {IServiceClasse::IID, "RepartirLesEtudiants", "ATableauClasses.Elements", "TXiRessource"},
      {IServiceClasse::IID, "RepartirLesEtudiants", "AParametresRepartition.NumeroPartition", "TXiPartition"},
      {IServiceClasse::IID, "RepartirLesEtudiantsDansLesPartitions", "ATableauPartitions.Elements", "TXiPartition"},
      {IServiceClasse::IID, "ModifierNom", "ANumeroRessource", "TXiRessource"},
      {IServiceCalendrier::IID, "Creer", "ANumeroModele", "TXiCalendrier"},
      {IServiceCalendrier::IID, "DupliquerTableau", "ATableauCalendrierDupliques.Elements", "TXiCalendrier"},
      {IServiceCalendrier::IID, "ModifierParDefaut", "ANumeroCalendrier", "TXiCalendrier"},
      {IServiceCalendrier::IID, "ModifierProprietaireTableau", "ANumeroProprietaire", "TXiCopieUtilisateur"},
      {IServiceCalendrier::IID, "SupprimerTableau", "ATableauCalendriers.Elements", "TXiCalendrier"},
      {IServiceSite::IID, "Creer", "ANumeroCree", "TXiSite"},
      {IServiceSite::IID, "ModifierParDefaut", "ANumeroSite", "TXiSite"},
      {IServiceSite::IID, "ModifierDureeTrajet", "ANumeroTrajetSite", "TXiTrajetSite"},
      {IServiceSite::IID, "Supprimer", "ANumeroSite", "TXiSite"},
      {IServicePonderation::IID, "CreerPonderation", "ANumeroCree", "TXiPonderation"},
      {IServicePonderation::IID, "ModifierPonderation", "ANumeroPonderation", "TXiPonderation"},
      {IServicePonderation::IID, "SupprimerTableauPonderations", "ATableauPonderations.Elements", "TXiPonderation"},
      {IServicePonderation::IID, "CreerPonderation", "ANumerateur", "-"},
      {IServiceTypologieCours::IID, "Creer", "ANumeroCree", "TXiTypologieCours"},
      {IServiceTypologieCours::IID, "ModifierCouleur", "ANumeroTypologieCours", "TXiTypologieCours"},
      {IServiceTypologieCours::IID, "SupprimerTableau", "ATableauTypologieCours.Elements", "TXiTypologieCours"},
      {IServiceRegroupementCours::IID, "Creer", "ANumeroCree", "TXiRegroupementCours"},
      {IServiceRegroupementCours::IID, "Supprimer", "ANumeroRegroupementCours", "TXiRegroupementCours"},
  };
  for (const Cas& c : cas) {
    // The trace gives method and parameter but not the interface; as Creer.ANumeroCree occurs for
    // several services, the expected table in the failure message helps to tell them apart.
    SCOPED_TRACE(QStringLiteral("%1.%2").arg(c.Methode, c.Parametre).toStdString());
    Ptr<IAvecInfoServiceInvocable> avec = Supports<IAvecInfoServiceInvocable>(stand.Proxies->GetProxy(c.Interface));
    // The pointer is used on the next line, so a proxy that gives no description ends the test
    // here, with the remaining rows unchecked. A wrong table, by contrast, is reported and the
    // loop goes on.
    ASSERT_TRUE(avec);
    EXPECT_EQ(TableDuParametre(avec->GetInfoServiceInvocable().get(), QString::fromLatin1(c.Methode),
                               QString::fromLatin1(c.Parametre)),
              QString::fromLatin1(c.Table));
  }
}

// The shared declaration by parameter name: a row binds its parameter in
// every method that has it, not only the first; a row no method has (a
// misspelt name, whose numbers would travel unbound) stops the declaration
// with that name in the message.
TEST(LiaisonsServicesHoraire, DescriptionLieeLieChaqueMethodeEtRefuseUnNomAbsent) {
  // Calls DescriptionLiee directly, without a registered proxy, first with a good row and then
  // with a bad one. The stand is needed for the calendar table the rows point to.
  test::TStandServicesKS stand{TypeVersion{12, 0, 2, 0}};
  TXiClientServeur_* calendriers = stand.Base->XiCalendrier();
  const QString parametre = QStringLiteral("ANumeroCalendrier");
  // A single row is given, so each binding found below comes from that row being applied across
  // the methods.
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceCalendrier::IID, QStringLiteral("sans parametre : %s"),
                      {{"ANumeroCalendrier", calendriers}});
  // Counts the methods that have the parameter, so that the loop cannot succeed by finding nothing
  // to check.
  int32_t avecLeParametre = 0;
  for (int32_t i = 0; i < description->GetNombreMethodes(); ++i) {
    const QString methode = description->GetInfoMethodeDIndice(i)->Nom;
    // Methods without the parameter are skipped here; otherwise TableDuParametre would answer "?"
    // for them and fail the expectation.
    if (!description->GetInfoMethodeDIndice(i)->GetInfoParametre(parametre)) continue;
    ++avecLeParametre;
    EXPECT_EQ(TableDuParametre(description.get(), methode, parametre), QStringLiteral("TXiCalendrier"))
        << methode.toStdString();
  }
  // A lower bound and not an exact count: a method added with this parameter does not break the
  // test, while a binding limited to the first method would already have failed in the loop.
  EXPECT_GE(avecLeParametre, 5);

  try {
    // The good row comes first and the misspelt one, short of its last letter, second. The raise
    // must therefore come from the second row, which shows that a successful row does not excuse a
    // later one.
    DescriptionLiee(IServiceCalendrier::IID, QStringLiteral("sans parametre : %s"),
                    {{"ANumeroCalendrier", calendriers}, {"ANumeroCalendrie", calendriers}});
    // Reached only when nothing was raised; without it, a misspelt name that was accepted would
    // let the test pass.
    ADD_FAILURE() << "a row no method has was accepted";
  } catch (const Exception& e) {
    // The text given by the caller has its %s replaced by the parameter's name, so the message
    // points to the faulty row and not to the good one before it.
    EXPECT_EQ(e.Message(), QStringLiteral("sans parametre : ANumeroCalendrie"));
  }
}

}  // namespace liaisons_services_horaire_test
}  // namespace ks
