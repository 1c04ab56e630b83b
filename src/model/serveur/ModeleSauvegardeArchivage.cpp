/*
 * Keeps one set of backup and archive settings in memory and mirrors it in a section of an XML
 * configuration store. The constructor loads the section once; after that the getters answer from
 * the fields, and each setter changes fields and then has the complete section rewritten and
 * saved. Folder paths take another way: they are not fields or elements here but go straight to
 * the folder manager, before the fields are touched, so that a refused path leaves the settings as
 * they were. Without a store the settings last as long as the object, and without a folder manager
 * folders are ignored and read as empty.
 */
#include "model/serveur/ModeleSauvegardeArchivage.h"

#include <cmath>

#include "core/application/DossiersSpeciaux.h"
#include "core/application/GestionnaireRepertoires.h"
#include "core/text/Xml.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"

namespace ks {

namespace modele_sauvegarde {

// These element names are shared by Charger and Enregistrer and are part of the stored format.
// After a rename, existing files would read as false or 0 for that value, without an error.
const QString cModeleActif = QStringLiteral("MODELEACTIF");
const QString cSauvegarde = QStringLiteral("SAUVEGARDE");
const QString cFrequence = QStringLiteral("FREQUENCE");
const QString cPointInitial = QStringLiteral("POINTINITIAL");
const QString cArchivage = QStringLiteral("ARCHIVAGE");
const QString cHeure = QStringLiteral("HEURE");
const QString cNombreArchivages = QStringLiteral("NOMBREARCHIVAGES");
const QString cAvecPhoto = QStringLiteral("AVECPHOTO");
const QString cAvecLettreType = QStringLiteral("AVECLETTRETYPE");
const QString cAvecDocJoint = QStringLiteral("AVECDOCJOINT");
// Categories given to the folder manager along with a path; they are not elements of the section.
const QString cCategorieSauvegarde = QStringLiteral("CATSAUVEGARDE");
const QString cCategorieArchivage = QStringLiteral("CATARCHIVAGE");

// A null node and a missing child both give an empty text, so callers need no test of their own
// for an absent section.
QString TexteEnfant(const TNoeudXml& ANoeud, const QString& ANom) {
  const TNoeudXml enfant = ANoeud ? ANoeud.PremierElementEnfant(ANom) : TNoeudXml();
  return enfant ? enfant.Texte().trimmed() : QString();
}
// "TRUE" counts as true; anything else, such as "1" or an empty text, is false.
bool Booleen(const TNoeudXml& ANoeud, const QString& ANom) {
  return TexteEnfant(ANoeud, ANom).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
// toInt gives 0 for a text that is no number and for one outside the int range, such as
// -99999999999. A negative number within the range passes through.
int32_t Entier(const TNoeudXml& ANoeud, const QString& ANom) { return TexteEnfant(ANoeud, ANom).toInt(); }
// The time of day of ATemps, as a fraction of a day (1.75 gives 0.75).
double HeureDuJour(TDateTime ATemps) { return ATemps.Valeur - std::floor(ATemps.Valeur); }
// Minutes since midnight of a time, and back.
int32_t EnMinutes(TDateTime ATemps) { return int32_t(HeureDuJour(ATemps) * 24 * 60 + 1e-9); }
// The divisor is a double so that the fraction survives: 1080 gives 0.75. The range is not
// checked: 1500 gives a time past one day, which EnMinutes turns into 60. The small amount
// EnMinutes adds keeps a product just below a whole minute from being cut to the minute before.
TDateTime DepuisMinutes(int32_t AMinutes) { return double(AMinutes) / 1440.0; }
// Adds a child without looking for one of the same name, while reading takes the first.
// Enregistrer therefore has to write into an emptied section.
void Ecrire(TNoeudXml& ANoeud, const QString& ANom, const QString& AValeur) { ANoeud.AjouterElement(ANom).SetTexte(AValeur); }
QString Texte(bool AValeur) { return AValeur ? QStringLiteral("true") : QStringLiteral("false"); }

}  // namespace modele_sauvegarde

using namespace modele_sauvegarde;

// The pointers are set before Charger runs, since it reads through FPersistance. With a null store
// the fields keep their declared defaults: inactive, zeros and false.
TModeleSauvegardeArchivage::TModeleSauvegardeArchivage(IPersistanceParametresApplicatif* APersistance,
                                                       IGestionnaireRepertoire* AGestionnaireRepertoire)
    : TObjetInterfacable(true), FPersistance(APersistance), FGestionnaireRepertoire(AGestionnaireRepertoire) {
  Charger();
}

const QString& TModeleSauvegardeArchivage::NomNoeud() {
  static const QString nom = QStringLiteral("CONFIGSAUVEGARDEARCHIVAGE");
  return nom;
}

// Every setting is overwritten, absent ones with false or 0, so reloading drops values that are no
// longer stored. Without a store the fields stay as they are.
void TModeleSauvegardeArchivage::Charger() {
  if (!FPersistance) return;
  const TNoeudXml racine = FPersistance->GetRacine();
  // Each level is tested before the next is looked up, so a missing root or section ends in null
  // nodes and default values.
  const TNoeudXml noeud = racine ? racine.PremierElementEnfant(NomNoeud()) : TNoeudXml();
  const TNoeudXml sauvegarde = noeud ? noeud.PremierElementEnfant(cSauvegarde) : TNoeudXml();
  const TNoeudXml archivage = noeud ? noeud.PremierElementEnfant(cArchivage) : TNoeudXml();
  FModeleActif = Booleen(noeud, cModeleActif);
  FFrequenceSauvegarde = Entier(sauvegarde, cFrequence);
  FPointInitialSauvegarde = DepuisMinutes(Entier(sauvegarde, cPointInitial));
  FHeureArchivage = DepuisMinutes(Entier(archivage, cHeure));
  FNombreArchivages = Entier(archivage, cNombreArchivages);
  FAvecPhoto = Booleen(archivage, cAvecPhoto);
  FAvecLettreType = Booleen(archivage, cAvecLettreType);
  FAvecDocJoint = Booleen(archivage, cAvecDocJoint);
}

// Without a store the change stays in memory. Otherwise all values are written, whichever one
// changed, because the section is rebuilt from the fields.
void TModeleSauvegardeArchivage::Enregistrer() {
  if (!FPersistance) return;
  TNoeudXml noeud;
  FPersistance->AjouterSection(NomNoeud(), 0, noeud, true);
  Ecrire(noeud, cModeleActif, Texte(FModeleActif));
  TNoeudXml sauvegarde = noeud.AjouterElement(cSauvegarde);
  Ecrire(sauvegarde, cFrequence, QString::number(FFrequenceSauvegarde));
  // Days and seconds are dropped: 0.25 is stored as 360, and so is 1.25.
  Ecrire(sauvegarde, cPointInitial, QString::number(EnMinutes(FPointInitialSauvegarde)));
  TNoeudXml archivage = noeud.AjouterElement(cArchivage);
  Ecrire(archivage, cHeure, QString::number(EnMinutes(FHeureArchivage)));
  Ecrire(archivage, cNombreArchivages, QString::number(FNombreArchivages));
  Ecrire(archivage, cAvecPhoto, Texte(FAvecPhoto));
  Ecrire(archivage, cAvecLettreType, Texte(FAvecLettreType));
  Ecrire(archivage, cAvecDocJoint, Texte(FAvecDocJoint));
  // Saving comes last, once the section is complete, so a half-filled one is not what gets saved.
  FPersistance->Sauvegarder();
}

// An empty path removes the entry. An exception from the folder manager passes through to the
// caller, which is why the callers come here before changing a field.
void TModeleSauvegardeArchivage::SetRepertoire(const QString& ACode, const QString& ACategorie,
                                               const QString& ARepertoire) {
  if (!FGestionnaireRepertoire) return;
  if (ARepertoire.isEmpty())
    FGestionnaireRepertoire->SupprimerRepertoire(ACode);
  else
    FGestionnaireRepertoire->AjouterRepertoire(ACode, ACategorie, false, ARepertoire);
}

QString TModeleSauvegardeArchivage::Repertoire(const QString& ACode) const {
  return FGestionnaireRepertoire ? FGestionnaireRepertoire->GetCheminRepertoire(ACode) : QString();
}

// Writes and saves even when the value does not change, so calling it with the current value
// stores the settings again.
void TModeleSauvegardeArchivage::SetModeleActif(bool AValeur) {
  FModeleActif = AValeur;
  Enregistrer();
}

void TModeleSauvegardeArchivage::ModifierModeleArchivage(const QString& ARepertoire, int32_t ANombreArchivages,
                                                         TDateTime AHeure, bool AAvecPhoto, bool AAvecLettreType,
                                                         bool AAvecDocJoint) {
  // The folder first: one the folder manager refuses changes nothing.
  SetRepertoire(cClefRepertoireArchivage, cCategorieArchivage, ARepertoire);
  FNombreArchivages = ANombreArchivages;
  // Reduced to the time of day at once, so 1.75 becomes 0.75 in memory and a getter gives the same
  // before and after a reload for whole minutes.
  FHeureArchivage = HeureDuJour(AHeure);
  FAvecPhoto = AAvecPhoto;
  FAvecLettreType = AAvecLettreType;
  FAvecDocJoint = AAvecDocJoint;
  Enregistrer();
}

void TModeleSauvegardeArchivage::ModifierModeleSauvegarde(int32_t AFrequence, const QString& ARepertoire,
                                                          TDateTime APointInitial) {
  // The folder goes first here too: if it is refused, the frequency and the initial point keep
  // their old values and nothing is saved.
  SetRepertoire(cClefRepertoireSauvegarde, cCategorieSauvegarde, ARepertoire);
  FFrequenceSauvegarde = AFrequence;
  // Kept as given, day included, until the next load; a stored point comes back as a time of day
  // in whole minutes.
  FPointInitialSauvegarde = APointInitial;
  Enregistrer();
}

// While inactive, AValeurs is left as the caller passed it, ArchivageActif included. That flag is
// set to true here but not to false, so the caller has to start from a structure where it is
// false.
void TModeleSauvegardeArchivage::GetModeleArchivage(TypeParametresArchivage& AValeurs, QString& ARepertoire) {
  ARepertoire.clear();
  if (!FModeleActif) return;
  AValeurs.ArchivageActif = true;
  AValeurs.HeureArchivage = FHeureArchivage;
  AValeurs.NombreArchivesMax = FNombreArchivages;
  AValeurs.AvecPhoto = FAvecPhoto;
  AValeurs.AvecLettreType = FAvecLettreType;
  AValeurs.AvecDocJoint = FAvecDocJoint;
  ARepertoire = Repertoire(cClefRepertoireArchivage);
}

// The same contract as for archives, and APointInitial too stays untouched while inactive, so
// callers should initialise it.
void TModeleSauvegardeArchivage::GetModeleSauvegarde(TypeParametresSauvegarde& AValeurs, TDateTime& APointInitial,
                                                     QString& ARepertoire) {
  ARepertoire.clear();
  if (!FModeleActif) return;
  AValeurs.SauvegardeActive = true;
  AValeurs.FrequenceSauvegarde = FFrequenceSauvegarde;
  APointInitial = FPointInitialSauvegarde;
  ARepertoire = Repertoire(cClefRepertoireSauvegarde);
}

KS_CLASSE_DEFINIE(TModeleSauvegardeArchivage)

}  // namespace ks
