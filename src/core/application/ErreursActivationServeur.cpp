/*
 * Implements the errors met when a server is put into or out of service: how they are shown,
 * written to a formatter and read back. A common base adds a title and a recoverable flag to the
 * serialisable exception, and the handlers of both directions use that flag to decide whether a
 * message box appears. The classes are also declared and defined here for the class metadata.
 */
#include "core/application/ErreursActivationServeur.h"

#include "core/application/UtilitairesProcessus.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Formatter.h"

namespace ks {

// The constructors below call ErreursActivationServeur_RS_SauvegardeEnLectureSeule(), a name
// joined from the two first arguments, so renaming either one here changes that call too.
KS_CHAINE_RESSOURCE(ErreursActivationServeur, SauvegardeEnLectureSeule,
                    "Le répertoire de destination de la sauvegarde automatique n'est pas accessible")
KS_CHAINE_RESSOURCE(ErreursActivationServeur, ArchivageEnLectureSeule,
                    "Le répertoire de destination de l'archivage n'est pas accessible")

void EErreurActivationDesactivationServeur::AfficherMessageDErreur() const {
  AfficherMessageAvecBoutons(FTitre, Message(), cBoiteOK | cBoiteIconeErreur);
}

void EErreurActivationDesactivationServeur::Serialiser(IFormatter* Formateur,
                                                       const TCustomFormatSerialisationClass& Format) {
  // The inherited part goes first, then the title, then the flag. Deserialiser reads in this same
  // order, so a new field has to be added to both at the same place.
  EExceptionSerialisable::Serialiser(Formateur, Format);
  Formateur->EcrireString(FTitre);
  Formateur->EcrireBoolean(FRecuperable);
}

void EErreurActivationDesactivationServeur::Deserialiser(IFormatter* Formateur,
                                                         const TCustomFormatSerialisationClass& Format) {
  EExceptionSerialisable::Deserialiser(Formateur, Format);
  QString titre;
  bool recuperable = false;
  // A negative result leaves the member as it was. The two reads are judged separately: if the
  // title fails and the flag succeeds, the old title stays and the flag is replaced.
  if (Formateur->LireString(titre) >= 0) FTitre = titre;
  if (Formateur->LireBoolean(recuperable) >= 0) FRecuperable = recuperable;
}

// Answers false in both cases; the flag decides only whether the user sees the message. A
// recoverable error passes silently, and the context is not used.
bool EErreurActivationServeur::GererErreur(TypeContexteActivation&) {
  if (!FRecuperable) AfficherMessageDErreur();
  return false;
}

// Same rule as for activation, in a class of its own because the context has another type.
bool EErreurDesactivationServeur::GererErreur(TypeContexteDesactivation&) {
  if (!FRecuperable) AfficherMessageDErreur();
  return false;
}

// These two take no argument: the class alone fixes the message, and the shared base receives it.
EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule::EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule()
    : EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage(ErreursActivationServeur_RS_SauvegardeEnLectureSeule()) {}
EErreurMiseEnServiceEmplacementArchivageEnLectureSeule::EErreurMiseEnServiceEmplacementArchivageEnLectureSeule()
    : EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage(ErreursActivationServeur_RS_ArchivageEnLectureSeule()) {}

// Covers the same ten classes as the definitions below, so a new error class needs a line in both
// lists. The base of the two read-only location errors is declared before them.
void DeclarerErreursActivationServeur() {
  EErreurActivationDesactivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurActivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurDesactivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurNonRecuperableActivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurRecuperableActivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurNonRecuperableDesactivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurRecuperableDesactivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceEmplacementArchivageEnLectureSeule::Class().DeclarerMetaInfoClasse();
}

KS_CLASSE_DEFINIE(EErreurActivationDesactivationServeur)
KS_CLASSE_DEFINIE(EErreurActivationServeur)
KS_CLASSE_DEFINIE(EErreurDesactivationServeur)
KS_CLASSE_DEFINIE(EErreurNonRecuperableActivationServeur)
KS_CLASSE_DEFINIE(EErreurRecuperableActivationServeur)
KS_CLASSE_DEFINIE(EErreurNonRecuperableDesactivationServeur)
KS_CLASSE_DEFINIE(EErreurRecuperableDesactivationServeur)
KS_CLASSE_DEFINIE(EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage)
KS_CLASSE_DEFINIE(EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule)
KS_CLASSE_DEFINIE(EErreurMiseEnServiceEmplacementArchivageEnLectureSeule)

}  // namespace ks
