/*
 * Hands the console's base-file operations to the registered delegate, looked up again at each
 * call, and proposes or applies the time grid of a new base. Open days travel as bits:
 * GetParametresGrilleHoraire tests them and NouvelleBaseKS sets them through the same BitJour, so
 * both sides follow any change to it. NouvelleBaseKS keeps a strict order: name, folder and grid
 * are checked, then the current base is set aside, then the new one is created. A failure of that
 * last step plays back the undo actions before the exception leaves.
 */
#include "programme/ServicesGestionFichierBase.h"

#include <QByteArray>
#include <QDir>
#include <algorithm>
#include <climits>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/GestionnaireRepertoires.h"
#include "core/serialisation/Formatter.h"
#include "core/system/CheminsSousRacine.h"
#include "core/text/RoutinesTexte.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "http/console/GestionFichierBase.h"
#include "model/base/ParametrageCreationBase.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/serveur/GestionnaireNetBaseAffichee.h"
#include "programme/ServicesEtatPublication.h"

namespace ks {

// Format fills the %s marks by position, so a reworded text must keep their number and order:
// GestionRepertoire takes the code, the category, then the path.
KS_CHAINE_RESSOURCE(ServicesGestionFichierBase, DelegueAbsent, "Aucune gestion des fichiers de base n'est disponible")
KS_CHAINE_RESSOURCE(ServicesGestionFichierBase, RepertoireBaseCouranteAbsent,
                    "Le répertoire de la base courante n'est pas défini")
KS_CHAINE_RESSOURCE(ServicesGestionFichierBase, EchecCreationBase, "Echec lors de la création de la base %s")
KS_CHAINE_RESSOURCE(ServicesGestionFichierBase, PreparationRefusee,
                    "La base courante n'a pas pu être mise de côté : la nouvelle base n'a pas été créée")
KS_CHAINE_RESSOURCE(ServicesGestionFichierBase, GestionRepertoire, "Gestion du répertoire %s (%s) : %s")

KS_CLASSE_DEFINIE(TExceptionFichierExistant)
KS_CLASSE_DEFINIE(TSWGestionFichierBase)
KS_CLASSE_DEFINIE(TSWGestionFichierBaseKS)

void TExceptionFichierExistant::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  // The inherited part goes first, then the date. Deserialiser reads in the same order, so a field
  // added here must be added there at the same place.
  EExceptionSerialisable::Serialiser(Formateur, Format);
  Formateur->EcrireDateTime(DateFichier);
}

void TExceptionFichierExistant::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  EExceptionSerialisable::Deserialiser(Formateur, Format);
  // Read into a local, so that a negative result leaves DateFichier as it was, 0 on an object
  // built by default.
  TDateTime date = 0;
  if (Formateur->LireDateTime(date) >= 0) DateFichier = date;
}

void DeclarerMetaInfoServicesGestionFichierBase() { TExceptionFichierExistant::Class().DeclarerMetaInfoClasse(); }

namespace {

const QString cCodeBaseCourante = QStringLiteral("BASECOURANTE");

// Throws both when the lookup fails and when it yields a null pointer, so callers use the result
// without testing it.
Ptr<IAuxSWGestionFichierBase> Delegue() {
  Ptr<IAuxSWGestionFichierBase> delegue;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(delegue) || !delegue)
    throw Exception(ServicesGestionFichierBase_RS_DelegueAbsent());
  return delegue;
}

// Unlike Delegue, an absent manager is not an error here: the pointer comes back null and the
// caller must test it.
Ptr<IGestionnaireRepertoire> Repertoires() {
  Ptr<IGestionnaireRepertoire> repertoires;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(repertoires);
  return repertoires;
}

// A path the delegate does not use must still be empty or name a file
// under a registered folder.
void VerifierCheminNonUtilise(const QString& AChemin) {
  if (AChemin.isEmpty()) return;
  const Ptr<IGestionnaireRepertoire> repertoires = Repertoires();
  QString natif;
  // Evaluated left to right: without a folder manager the path is refused, and natif is looked at
  // only after a successful decoding. A path that decodes to nothing is refused too.
  if (!repertoires || !repertoires->DecoderCheminSousRepertoire(AChemin, natif) || natif.isEmpty())
    throw ENomFichierRefuse(AChemin);
}

// Monday is 0 and gives 1 << 1 = 2; Sunday is 6 and gives 1 << 7 = 128, the highest bit a uint8_t
// holds. Bit 0 stays unused. The day must be at most Sunday.
inline uint8_t BitJour(TypeGenreJourKS AJour) { return uint8_t(1u << (uint8_t(AJour) + 1)); }

}  // namespace

void TSWGestionFichierBase::NouvelleBase(const TContexteNouvelleBase& AContexte) {
  Delegue()->NouvelleBase(AContexte.NomFichierChoisi, AContexte.ForcerEcrasementFichier);
}

void TSWGestionFichierBase::ChargerBase(const QString& ANomBase) { Delegue()->ChargerBase(ANomBase); }

void TSWGestionFichierBase::Enregistrer() { Delegue()->Enregistrer(); }

void TSWGestionFichierBase::EnregistrerSous(const TInfosEnregistrerSous& AInfos) {
  Delegue()->EnregistrerSous(AInfos.NomFichierChoisi);
}

void TSWGestionFichierBase::Renommer(const TInfosRenommer& AInfos) {
  Delegue()->Renommer(AInfos.AncienNom, AInfos.NouveauNom);
}

TByteDynArray TSWGestionFichierBase::EcrireCopieBase() {
  QByteArray octets;
  Delegue()->EcrireCopieBase(octets);
  return TByteDynArray(octets.begin(), octets.end());
}

QString TSWGestionFichierBase::GetBases(const TListeCategories& ACategories) {
  QStringList categories;
  for (const TTexteCategorie& c : ACategories) categories << c;
  QString xml;
  Delegue()->GetBases(categories, xml);
  return xml;
}

QString TSWGestionFichierBase::GetCarteIdentiteBase(const QString& ANomFichierBase) {
  QString xml;
  Delegue()->GetCarteIdentiteBase(ANomFichierBase, xml);
  return xml;
}

void TSWGestionFichierBase::GererRepertoire(const QString& ACode, const QString& ACategorie,
                                            const QString& ACheminAbsolu) {
  // An absolute folder from outside: journalled whatever becomes of it.
  JournaliserAdministration(QStringLiteral("TRACE"), 1,
                            Format(ServicesGestionFichierBase_RS_GestionRepertoire(), ACode, ACategorie, ACheminAbsolu));
  Delegue()->GererRepertoire(ACode, ACategorie, ACheminAbsolu);
}

void TSWGestionFichierBase::SupprimerRepertoire(const QString& ACode) { Delegue()->SupprimerRepertoire(ACode); }

void TSWGestionFichierBase::SupprimerBase(const QString& ACheminRelatifBase) {
  Delegue()->SupprimerBase(ACheminRelatifBase);
}

void TSWGestionFichierBase::RemplacerBaseCourante(const QString& ACheminRelatifBaseCourante,
                                                  const QString& ACheminRelatifBaseDeRemplacement,
                                                  const QString& ACheminRelatifRepertoireSauvegardeBaseCourante) {
  // Both checks come before the delegate is looked up, so a refused path throws with nothing
  // replaced.
  VerifierCheminNonUtilise(ACheminRelatifBaseCourante);
  VerifierCheminNonUtilise(ACheminRelatifRepertoireSauvegardeBaseCourante);
  Delegue()->RemplacerBaseCourante(ACheminRelatifBaseCourante, ACheminRelatifBaseDeRemplacement,
                                   ACheminRelatifRepertoireSauvegardeBaseCourante);
}

void TSWGestionFichierBase::GererErreurBaseCourante(const QString& AMessage) {
  Delegue()->GererErreurBaseCourante(AMessage);
}

// The flag has no effect: the delegate's method takes no argument.
void TSWGestionFichierBase::FabriquerZipPreparationAnneeSuivante(bool) {
  Delegue()->FabriquerZipPreparationAnneeSuivante();
}

TParametresGrilleHoraire TSWGestionFichierBaseKS::GetParametresGrilleHoraire() {
  Ptr<TSupParametrageCreationBase> parametrage = Nouveau<TSupParametrageCreationBase>();
  // Entry 0 is the current base. Without a list, or with nothing loaded there, the parameters keep
  // their defaults.
  if (const Ptr<IListeNetBases> liste = ListeNetBasesOuvertes(); liste && liste->EstChargee(0))
    parametrage->InitialiserDepuisBase(liste->GetNetBase(0));
  const TypeParametresCreationTemps creation = parametrage->GetParametresCreation();
  TParametresGrilleHoraire reponse;
  // The bound is inclusive so that Sunday is answered too. With Monday to Saturday open the bits
  // sum to 126, and 126 & 128 = 0 leaves Sunday closed.
  for (uint8_t d = 0; d <= uint8_t(TypeGenreJourKS::KS_Dimanche); ++d) {
    const auto jour = TypeGenreJourKS(d);
    reponse.JoursOuvres.push_back({jour, (creation.JoursOuvres & BitJour(jour)) != 0});
  }
  // Negative counts become 0; cast directly, -1 would turn into 4294967295.
  reponse.NbHeuresParJour = uint32_t(std::max(creation.HeuresParJour, 0));
  reponse.NbPlacesParHeure = uint32_t(std::max(creation.PlacesParHeure, 0));
  return reponse;
}

void TSWGestionFichierBaseKS::NouvelleBaseKS(const QString& ANomNouvelleBase, const TXSDateTime& APremiereDate,
                                             const TParametresGrilleHoraire& AParametresGrilleHoraire) {
  // Everything from outside checked before the current base is touched.
  QString nom = VerifierNomFichierSimple(ANomNouvelleBase);
  // Any dot counts as an extension: "Test" becomes "Test.kal", while "Test.xyz" stays as it is.
  if (nom.lastIndexOf(u'.') < 0) nom += cExtensionBaseKal;
  const Ptr<IGestionnaireRepertoire> repertoires = Repertoires();
  // An absent manager and an undefined folder both end as an empty string, so one test covers
  // them.
  const QString dossier = repertoires ? repertoires->GetCheminRepertoire(cCodeBaseCourante) : QString();
  if (dossier.isEmpty()) throw Exception(ServicesGestionFichierBase_RS_RepertoireBaseCouranteAbsent());
  TypeParametresCreationTemps creation = ParametresCreationParDefaut();
  creation.PremiereDate = APremiereDate.DateHeure;
  // Cleared first, or the default open days would remain beside those asked for. Monday and
  // Thursday give 2 | 16 = 18. A day listed twice is open if either entry opens it.
  creation.JoursOuvres = 0;
  for (const TJourOuvre& j : AParametresGrilleHoraire.JoursOuvres)
    if (j.Ouvre && uint8_t(j.JourKS) <= uint8_t(TypeGenreJourKS::KS_Dimanche)) creation.JoursOuvres |= BitJour(j.JourKS);
  // Capped before the cast: 3000000000 becomes 2147483647 instead of a negative number.
  creation.PlacesParHeure = int32_t(std::min<uint32_t>(AParametresGrilleHoraire.NbPlacesParHeure, INT32_MAX));
  creation.HeuresParJour = int32_t(std::min<uint32_t>(AParametresGrilleHoraire.NbHeuresParJour, INT32_MAX));
  // An unsound grid is refused here, before the current base is set aside.
  VerifierParametresCreationTemps(creation);

  // Fetched before the preparation, so a missing delegate throws while the current base is still
  // in place.
  const Ptr<IAuxSWGestionFichierBase> delegue = Delegue();
  // Handed to the preparation and played back only if the creation then fails.
  TPileActions pile;
  // A refused preparation is told, not answered as a creation.
  if (!delegue->PreparerNouvelleBaseCourante(pile)) throw Exception(ServicesGestionFichierBase_RS_PreparationRefusee());
  const QString chemin = QDir(dossier).filePath(nom);
  Ptr<TSupParametrageCreationBase> parametrage = Nouveau<TSupParametrageCreationBase>();
  parametrage->SetParametresCreation(creation);
  bool cree = false;
  QString raison;
  // Creation can fail by returning false, with raison left empty, or by throwing, with the message
  // kept. Catching here brings both to the same undo below.
  try {
    TBaseXi* baseXi = nullptr;
    cree = CreerBaseAffichee(parametrage.get(), chemin, baseXi);
  } catch (const Exception& e) {
    raison = e.Message();
  }
  if (!cree) {
    // The current base back as it was.
    pile.Defaire();
    throw Exception(Format(ServicesGestionFichierBase_RS_EchecCreationBase(), nom) +
                    (raison.isEmpty() ? QString() : QStringLiteral(" : ") + raison));
  }
}

}  // namespace ks
