/*
 * Publishes the event journals in a shared dictionary of extensions, where the other functions
 * look them up by type. Initialize registers them, LancerApplication declares the product's
 * categories in them, and Finalize withdraws them, so the three must run in that order. The title
 * and the critical stop query the same dictionary when called and carry on with less output if the
 * entry they want is absent.
 */
#include "core/produit/ApplicationKS.h"

#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/LancementADistance.h"
#include "core/application/MessagesSimples.h"
#include "core/application/RegistreApplication.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Fichiers.h"

namespace ks {

// The two title suffixes begin with a space and a dash because StrTitreApplicationKS appends them
// with no separator of its own.
KS_CHAINE_RESSOURCE(ApplicationKS, LanceADistance, " - Lancé à distance")
KS_CHAINE_RESSOURCE(ApplicationKS, LanceSurDisqueDistant, " - Lancé à distance *")
KS_CHAINE_RESSOURCE(ApplicationKS, ArretApplication, "Arrêt de l'application")
KS_CHAINE_RESSOURCE(ApplicationKS, ArretErreurCritique, "Arrêt de l'application pour erreur critique (\"%1\", \"%2\")")

namespace application_ks {
using TDictionnaire = TSingletonDictionnaireExtensions;
}  // namespace application_ks

Ptr<IJournauxEvenements> TApplicationKS::CreerJournaux() { return Nouveau<TJournaux>(); }

void TApplicationKS::Initialize() {
  TApplicationCommuneGraphique::Initialize();
  Ptr<IJournauxEvenements> journaux = CreerJournaux();
  application_ks::TDictionnaire::AjouterExtension(IJournauxEvenements::IID, journaux.get());
  Ptr<IInformationApplication> information;
  // With no application information registered, the registry branch is not created and
  // initialization still ends normally.
  if (application_ks::TDictionnaire::TryGetParTypeInfo(information))
    TRegistreApplication::Creer(information->Version(), information->NomProduit());
}

void TApplicationKS::LancerApplication() {
  TApplicationCommuneGraphique::LancerApplication();
  Ptr<IJournauxEvenements> journaux;
  // Without registered journals the launch stops here without an error, after the inherited part.
  if (!application_ks::TDictionnaire::TryGetParTypeInfo(journaux)) return;
  journaux->CreerJournauxParDefaut();
  // The table holds UTF-8 bytes, hence fromUtf8 for names with accents. The second row is declared
  // as key "Base", name "Base de données", number 2.
  for (const TypeCategorieJournalProduit& categorie : CategoriesJournalProduit)
    journaux->DeclarerCategorieJournaux(QString::fromUtf8(categorie.Cle), QString::fromUtf8(categorie.Nom), QString(),
                                        categorie.NumeroMessage, true, 1, 1);
}

void TApplicationKS::Finalize() {
  application_ks::TDictionnaire::SupprimerExtension(IJournauxEvenements::IID);
  TApplicationCommuneGraphique::Finalize();
}

TypeRetourCreationRaccourci TApplicationKS::CreerRaccourciServeurDonnees(uint32_t) {
  return TypeRetourCreationRaccourci::ECR_EchecCreation;
}

TypeRetourCreationRaccourci TApplicationKS::CreerRaccourciServeurSecondaire(uint32_t) {
  return TypeRetourCreationRaccourci::ECR_EchecCreation;
}

QString TApplicationKS::StrTitreApplicationKS() {
  Ptr<IInformationApplication> information;
  QString titre;
  // If this lookup fails the title starts empty, and the result is then only the suffixes that
  // apply.
  if (application_ks::TDictionnaire::TryGetParTypeInfo(information))
    titre = information->LibelleVersionProduit(information->Version(), 4, cLibelleAvecTitre | cLibelleAvecChaineVS);
  if (TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant())
    titre += ApplicationKS_RS_LanceADistance();
  // Tested independently of the condition above, not as its alternative, so one title can carry
  // both suffixes.
  if (TSingletonLancementADistance::EstLanceSurDisqueDistant()) titre += ApplicationKS_RS_LanceSurDisqueDistant();
  return titre;
}

TApplicationKS* TApplicationKS::GetApplicationKS() {
  // The cast gives null for a null pointer as well as for an object of another class, so
  // EInvalidCast covers both.
  auto* application = dynamic_cast<TApplicationKS*>(TInstanceApplicationQuarn::GetApplicationQuarn());
  if (!application) throw EInvalidCast();
  return application;
}

TypeRetourCreationRaccourci CreerRaccourciBureau(const QString& ANom, const QString& ADescription,
                                                 const QString& AArguments) {
  return CreerRaccourci(ANom, CheminExecutable(), AArguments, QString(), cRaccourciBureau, QString(), ADescription,
                        QString());
}

void AfficherErreurCritiqueEtTerminerApplication(const QString& ATitre, const QString& AMessage) {
  // The application terminates however showing or journalling ends.
  struct TTerminer {
    // Declared before the other locals, so it is destroyed last: termination is requested after
    // the journals pointer is released.
    ~TTerminer() { TBouclePrincipale::Terminer(); }
  } terminer;
  if (!AMessage.isEmpty()) AfficherInformation(AMessage, ATitre);
  Ptr<IJournauxEvenements> journaux;
  // The two-argument form of arg fills both places in one pass, so a "%2" inside ATitre stays as
  // text; chained calls would replace it.
  if (application_ks::TDictionnaire::TryGetParTypeInfo(journaux))
    journaux->EcrireEvenementJournaux(
        QStringLiteral("Application"), RS_PrioriteInfo(), ApplicationKS_RS_ArretApplication(),
        ApplicationKS_RS_ArretErreurCritique().arg(ATitre, AMessage), 1);
}

KS_CLASSE_DEFINIE(TApplicationKS)

}  // namespace ks
