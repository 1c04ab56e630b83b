/*
 * Compares the machine recorded in a data-server row with the one running now, asks the user
 * before rebinding, and has the data-server service apply what was agreed. ControlerPostePlanning
 * clears the two output texts and turns exceptions into a refusal. ControlerPosteCP runs the steps
 * in order and leaves at the first refusal. DemanderCP holds the questions and ChangerCP the
 * changes, so a step is always a question, then a change, then the next step. A change made by the
 * first step stays applied even if a later step refuses.
 */
#include "programme/ControlePosteProgramme.h"

#include <QStringList>

#include "core/application/MessagesSimples.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "model/interfaces/ServicesBaseUtilisateurs.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/transport/UtilitairesReseau.h"
#include "network/utilisateurs/EtatServeurDonneesUTI.h"

namespace ks {

// Format fills each %s by position. A reworded text has to keep the order of the arguments passed
// in ControlerPosteCP: old name, new name, old addresses, new addresses.
KS_CHAINE_RESSOURCE(ControlePosteProgramme, Titre, "Lancement du Serveur")
KS_CHAINE_RESSOURCE(ControlePosteProgramme, TitreImpossible, "Lancement du Serveur impossible")
KS_CHAINE_RESSOURCE(ControlePosteProgramme, AutrePoste,
                    "Lors de son dernier lancement ce planning était associé à un autre poste.")
KS_CHAINE_RESSOURCE(ControlePosteProgramme, Confirmer, "Confirmez-vous le lancement ?")
KS_CHAINE_RESSOURCE(ControlePosteProgramme, NomDiffere,
                    "Le lancement depuis ce poste aura pour effet de réinitialiser le nom du poste associé "
                    "(ancien nom = \"%s\", nouveau nom = \"%s\").")
KS_CHAINE_RESSOURCE(ControlePosteProgramme, AdressesDifferent,
                    "Le lancement depuis ce poste aura pour effet de réinitialiser l'adresse IP du poste associé "
                    "(ancienne valeur = \"%s\", nouvelle valeur = \"%s\").")
KS_CHAINE_RESSOURCE(ControlePosteProgramme, NomEtAdressesDifferent,
                    "Le lancement depuis ce poste aura pour effet de réinitialiser le nom et l'adresse IP du poste "
                    "associé (ancien nom = \"%s\", nouveau nom = \"%s\" et ancienne IP = \"%s\", nouvelle IP = "
                    "\"%s\").")
KS_CHAINE_RESSOURCE(ControlePosteProgramme, AdresseIndisponible,
                    "L'adresse IP d'écoute définie pour ce planning n'est pas disponible depuis ce poste.\r\n"
                    "Choisissez une adresse d'écoute valide pour ce poste avant de confirmer le lancement.")
KS_CHAINE_RESSOURCE(ControlePosteProgramme, ConfirmerNouvelleAdresse,
                    "Confirmez-vous le lancement avec cette nouvelle adresse d'écoute ?")
KS_CHAINE_RESSOURCE(ControlePosteProgramme, AdresseNonLocale,
                    "Impossible d'écouter sur l'adresse IP %s (elle ne correspond pas à ce poste).")
KS_CHAINE_RESSOURCE(ControlePosteProgramme, ConfirmerReinitialisation,
                    "Confirmez-vous le lancement en réinitialisant cette adresse ?")
KS_CHAINE_RESSOURCE(ControlePosteProgramme, ErreurBaseXi, "Erreur interne : pb base xi !")

namespace {

// In milliseconds. Passed for the rebinding question and for the single-address question; the
// question asked on a machine with several addresses passes 0 and has no time limit.
constexpr uint32_t DelaiQuestionCP = 10000;
const QString FinDeLigneCP = QStringLiteral("\r\n");

// A yes/no question that closes itself after 10 s; true only for a yes.
bool DemanderCP(const QString& ATexte, uint32_t ADelai) {
  const TypeBoutonsMessage boutons{TypeBoutonMessage::bmOui, TypeBoutonMessage::bmNon};
  // ADelai chooses the call: 0 shows the plain message, which waits for an answer, while 10000
  // shows the timed one.
  const int32_t reponse = ADelai ? AfficherMessageTemporise(true, ATexte, ControlePosteProgramme_RS_Titre(),
                                                             TypeMessageSimple::tmsQuestion, boutons, nullptr, true,
                                                             false, 0, ADelai)
                                 : AfficherMessageSimple(true, ATexte, ControlePosteProgramme_RS_Titre(),
                                                         TypeMessageSimple::tmsQuestion, boutons, nullptr, true,
                                                         false, 0);
  // Anything but the yes result counts as a refusal, the closing by timeout included.
  return reponse == ResultatModalOui;
}

// Has the controller apply a change of the row; false, with the reason, when it cannot.
template <class F>
bool ChangerCP(IGestionBaseUtilisateurs* AGestion, F AChangement, QString& ATitre, QString& AMessage) {
  // Finding the service and calling it both sit inside the try, so a missing link and a refused
  // change come back the same way: the "impossible" title and the exception's text.
  try {
    AChangement(*ServiceServeurDonneesUTI(AGestion));
    return true;
  } catch (const Exception& e) {
    ATitre = ControlePosteProgramme_RS_TitreImpossible();
    AMessage = e.Message();
    return false;
  }
}

// Relies on ATitre and AMessage being empty on entry: a no to the rebinding question returns false
// without touching them, and the caller reads two empty texts as nothing to show.
bool ControlerPosteCP(IGestionBaseUtilisateurs* AGestion, const TypeServeurDonnees& AServeur, QString& ATitre,
                      QString& AMessage) {
  TBaseXiUTI* base = AGestion ? AGestion->GetBaseXiUTI() : nullptr;
  // Row number 0 means not found. A null AGestion or a missing base also gives 0, so the three
  // cases share one error. The number is looked up here because the service's changes below take
  // it, not the GUID.
  const uint32_t numero = base ? base->ServeursDonnees()->ChercherParGUID(AServeur.GUID) : 0;
  if (numero == 0) {
    ATitre = ControlePosteProgramme_RS_TitreImpossible();
    AMessage = ControlePosteProgramme_RS_ErreurBaseXi();
    return false;
  }
  const TypeParametresPublication& publication = AServeur.ParametresPublication;

  // 1. The row bound to another machine.
  const QString nom = GetNomCompletMachine();
  QStringList adresses;
  for (const QString& adresse : publication.AdressesIPLocale) adresses << adresse;
  // An empty recorded name means no machine is bound yet and is never a difference. The comparison
  // is case-sensitive: "PC-A" against "pc-a" asks the question.
  const bool nomDiffere = !publication.NomMachineLocal.isEmpty() && publication.NomMachineLocal != nom;
  // An empty list is likewise no difference, so a row with neither name nor addresses goes
  // straight to the listening address.
  const bool adressesDifferent = !adresses.isEmpty() && !SontDesAdressesIPLocales(adresses);
  if (nomDiffere || adressesDifferent) {
    const QString anciennes = adresses.join(QStringLiteral(", "));
    const QString nouvelles = GetAdressesIPLocales().join(QStringLiteral(", "));
    // At least one flag is true here, so the last branch means that only the addresses differ. For
    // example, recorded name "A", current name "B" and addresses still local gives the name text
    // with "A" then "B".
    const QString detail =
        nomDiffere && adressesDifferent
            ? Format(ControlePosteProgramme_RS_NomEtAdressesDifferent(), publication.NomMachineLocal, nom, anciennes,
                     nouvelles)
        : nomDiffere ? Format(ControlePosteProgramme_RS_NomDiffere(), publication.NomMachineLocal, nom)
                     : Format(ControlePosteProgramme_RS_AdressesDifferent(), anciennes, nouvelles);
    if (!DemanderCP(ControlePosteProgramme_RS_AutrePoste() + FinDeLigneCP + detail + FinDeLigneCP +
                        ControlePosteProgramme_RS_Confirmer(),
                    DelaiQuestionCP))
      return false;
    // The old association has to be gone before the launch goes on; if the controller refuses, its
    // reason is already in ATitre and AMessage.
    if (!ChangerCP(
            AGestion, [numero](IServiceServeurDonnees& AService) { AService.SupprimerAssociationPosteHote(numero); },
            ATitre, AMessage))
      return false;
  }

  // 2. A listening address this machine has (or every address).
  const QString ecoute = publication.AdresseIPEcoute;
  // Read from AServeur as it was passed in, not from the base after the change above.
  if (ecoute.isEmpty() || ecoute == QLatin1String("0.0.0.0") || EstUneAdresseIPLocale(ecoute)) return true;
  // Shared by the two last steps. It stores an empty address, which the test just above accepts
  // without a question. It captures by reference, so it must be used before this method returns.
  const auto toutesLesAdresses = [&](IServiceServeurDonnees& AService) {
    AService.ModifierAdresseIpEcoute(numero, QString());
  };
  const QString nonLocale = Format(ControlePosteProgramme_RS_AdresseNonLocale(), ecoute);

  // 3. Several addresses here: listen on every one of them, or refuse.
  if (GetAdressesIPLocales().size() > 1) {
    if (!DemanderCP(nonLocale + FinDeLigneCP + ControlePosteProgramme_RS_ConfirmerNouvelleAdresse(), 0)) {
      ATitre = ControlePosteProgramme_RS_TitreImpossible();
      // The refusal advises choosing another address, since this machine has several to choose
      // from.
      AMessage = ControlePosteProgramme_RS_AdresseIndisponible();
      return false;
    }
    return ChangerCP(AGestion, toutesLesAdresses, ATitre, AMessage);
  }

  // 4. A single address here: reset the listening address, or refuse.
  const QString question = nonLocale + FinDeLigneCP + ControlePosteProgramme_RS_ConfirmerReinitialisation();
  if (!DemanderCP(question, DelaiQuestionCP)) {
    ATitre = ControlePosteProgramme_RS_TitreImpossible();
    // With a single address there is no choice to advise, so the refusal shows the question's own
    // text again, naming the address that cannot be used.
    AMessage = question;
    return false;
  }
  return ChangerCP(AGestion, toutesLesAdresses, ATitre, AMessage);
}

}  // namespace

bool ControlerPostePlanning(IGestionBaseUtilisateurs* AGestion, const TypeServeurDonnees& AServeur, QString& ATitre,
                            QString& AMessage) {
  // Cleared first so that texts left by an earlier call cannot appear beside a silent refusal or
  // an acceptance.
  ATitre.clear();
  AMessage.clear();
  try {
    return ControlerPosteCP(AGestion, AServeur, ATitre, AMessage);
  } catch (const Exception& e) {  // this machine's name or addresses unreadable
    ATitre = ControlePosteProgramme_RS_TitreImpossible();
    AMessage = e.Message();
    return false;
  }
}

}  // namespace ks
