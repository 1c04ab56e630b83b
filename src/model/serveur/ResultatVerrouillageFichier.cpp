/*
 * Turns a refused lock on a base file into an exception, with or without a text. A handler's
 * ModeEchoue picks the outcome from the base's state, the refused mode and whether another mode
 * follows. SignalerVerrouillage, shared by the handlers, then works out the text from what is on
 * disk at that moment and throws. Display goes through the virtual Afficher, so the server handler
 * writes to the journals where the base class opens an error box.
 */
#include "model/serveur/ResultatVerrouillageFichier.h"

#include <QFileInfo>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/application/UtilitairesProcessus.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Fichiers.h"
#include "core/text/RoutinesTexte.h"
#include "database/resultats/ResultatsNetBase.h"

namespace ks {

KS_CHAINE_RESSOURCE(ResultatVerrouillageFichier, BaseEnLectureSeule, "la base %s est en lecture seule.")
KS_CHAINE_RESSOURCE(ResultatVerrouillageFichier, BaseEnCoursDUtilisation, "la base %s est en cours d'utilisation.")
KS_CHAINE_RESSOURCE(ResultatVerrouillageFichier, PasDeDroitDEcriture,
                    "Vous ne possédez pas les droits permettant d'écrire le fichier %s")

bool FichierEnLectureSeule(IFichierNetBase* AFichier) {
  // False covers a null or missing file too, so it does not mean that the file can be written.
  if (!AFichier) return false;
  const QString nom = AFichier->GetNomFichier();
  // Needed before the permission test: a missing file has no write bit either and would pass for
  // read-only.
  if (!TFile::Exists(nom)) return false;
  // Read-only: no write permission at all, whoever the program runs as.
  return (QFileInfo(nom).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) == 0;
}

void TCustomGestionnaireResultatVerrouillageFichier::SignalerVerrouillage(IFichierNetBase* AFichier, bool AAfficher) {
  const QString nom = AFichier ? AFichier->GetNomFichier() : QString();
  QString texte;
  // "In use" is found by elimination: a file with mode 0444 gives the read-only text, one with
  // mode 0644 the in-use text.
  if (TFile::Exists(nom))
    texte = Format(FichierEnLectureSeule(AFichier) ? ResultatVerrouillageFichier_RS_BaseEnLectureSeule()
                                                   : ResultatVerrouillageFichier_RS_BaseEnCoursDUtilisation(),
                   nom);
  else
    texte = Format(ResultatVerrouillageFichier_RS_PasDeDroitDEcriture(), nom);
  // Built before the display, so the text shown comes from the result that the exception carries.
  EExceptionVerrouillageFichier exception(Nouveau<TErreur>(texte).get());
  if (AAfficher && !FSilencieux) Afficher(TexteCompletResultat(exception.ResultatPorte().get()));
  throw exception;
}

void TCustomGestionnaireResultatVerrouillageFichier::Afficher(const QString& ATexte) { AfficherErreurSansTitre(ATexte); }

void TGestionnaireResultatVerrouillageFichierServeur::ModeEchoue(TNetBase* ABase, TypeModeOuvertureFichier AMode,
                                                                 IFichierNetBase* AFichier, bool ASuivant,
                                                                 TypeModeOuvertureFichier) {
  const bool creation = ABase && ABase->EtatActif(EtatNetBaseCreation);
  const bool copieEnregistrerSous = ABase && ABase->EtatActif(EtatNetBaseEnregistrerSousCopie);
  // SignalerVerrouillage does not return, so the test below only concerns a base in neither state,
  // or a null one. With both states set, the copy state decides and the text is shown.
  if (creation || copieEnregistrerSous) SignalerVerrouillage(AFichier, copieEnregistrerSous);
  if (AMode == TypeModeOuvertureFichier::GOF_LectureEcritureExclusive && !ASuivant)
    SignalerVerrouillage(AFichier, false);
  // No text: the opening stops here.
  throw EExceptionVerrouillageFichier();
}

void TGestionnaireResultatVerrouillageFichierServeur::Afficher(const QString& ATexte) {
  Ptr<IJournauxEvenements> journaux;
  // Without journals the text is dropped here, but the caller still throws its exception.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux) || !journaux) return;
  journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(), QString(), ATexte, 1);
}

void TGestionnaireResultatVerrouillageFichierAuxiliaire::ModeEchoue(TNetBase*, TypeModeOuvertureFichier,
                                                                    IFichierNetBase* AFichier, bool,
                                                                    TypeModeOuvertureFichier) {
  SignalerVerrouillage(AFichier, false);
}

KS_CLASSE_DEFINIE(TCustomGestionnaireResultatVerrouillageFichier)
KS_CLASSE_DEFINIE(TGestionnaireResultatVerrouillageFichierServeur)
KS_CLASSE_DEFINIE(TGestionnaireResultatVerrouillageFichierAuxiliaire)

}  // namespace ks
