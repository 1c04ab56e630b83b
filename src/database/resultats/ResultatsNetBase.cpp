/*
 * Turns the cause of an abandoned read, or the refusal of a table operation, into the French texts
 * shown to the user. An exception starts with the message of the result it carries, and its final
 * message and title are set by a later call to DeterminerMessageEtTitreSelonCause. A refusal
 * stores no text of its own: GetMessage builds it at each call, so it follows the current value of
 * the `debug` option. Index information is also written to streams and read back after the
 * inherited part, whereas the table descriptor is not. The closing lists register the classes by
 * name and define what the header declares.
 */
#include "database/resultats/ResultatsNetBase.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ChainesRessources.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/Formatter.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// The code below reads each text through a function named ResultatsNetBase_RS_ plus the second
// argument. MettezAJour must keep its single %s, which Format fills with the product name;
// InstallerDerniereVersion ends without a space because its user adds one.
KS_CHAINE_RESSOURCE(ResultatsNetBase, LectureFichierImpossible, "Lecture de ce fichier de données impossible !")
KS_CHAINE_RESSOURCE(ResultatsNetBase, LectureBaseImpossible, "Lecture de la base impossible")
KS_CHAINE_RESSOURCE(ResultatsNetBase, InstallerDerniereVersion,
                    "Pour pouvoir ouvrir cette base, vous devez installer la dernière version de")
KS_CHAINE_RESSOURCE(ResultatsNetBase, MenuAide, "Aide(?)")
KS_CHAINE_RESSOURCE(ResultatsNetBase, MenuMiseAJour, "Mise à jour...")
KS_CHAINE_RESSOURCE(ResultatsNetBase, MettezAJour, "Mettez à jour %s !")
KS_CHAINE_RESSOURCE(ResultatsNetBase, ArticleInexistant, "Article Inexistant")
KS_CHAINE_RESSOURCE(ResultatsNetBase, ArticleExisteDeja, "Cet article existe déjà")
KS_CHAINE_RESSOURCE(ResultatsNetBase, ModificationImpossible, "Modification impossible")
KS_CHAINE_RESSOURCE(ResultatsNetBase, SuppressionImpossible, "Suppression impossible")
KS_CHAINE_RESSOURCE(ResultatsNetBase, ArticleParDefaut, "Le traitement n'est pas autorisé sur un article par défaut")

// ---------------------------------------------------------------------------
// Read aborts.

EExceptionAbandonLecture::EExceptionAbandonLecture(IResultat* AResultat)
    : EExceptionAbandonLecture(TypeCauseAbandonLecture::ErreurInconnue, AResultat) {}

// No text is chosen here: a virtual call made from this constructor would not reach the override
// of a derived class, so the choice waits for a separate call on the finished object.
EExceptionAbandonLecture::EExceptionAbandonLecture(TypeCauseAbandonLecture ACause, IResultat* AResultat)
    : EExceptionNet(AResultat), FCause(ACause) {}

// Replaces the exception's own texts together; the carried result and its children stay as they
// were, so the detailed errors remain available.
void EExceptionAbandonLecture::AffecterMessageEtTitre(const QString& AMessage, const QString& ATitre) {
  SetMessage(AMessage);
  FTitre = ATitre;
}

// Calling it twice is harmless: when CausePreRenseignee has no message, the first call fills in
// both texts and the second returns early with them in place.
void EExceptionAbandonLecture::DeterminerMessageEtTitreSelonCause() {
  // Leaves the message as the constructor set it: a result saying "détail" still gives "détail",
  // with an empty title.
  if (FCause == TypeCauseAbandonLecture::ResterSilencieux) return;
  // A cause announced as filled in but without a message falls through to the general texts, so
  // the user is not shown an empty one.
  if (FCause == TypeCauseAbandonLecture::CausePreRenseignee && !Message().isEmpty()) return;
  // The carried result's message is overwritten in the exception: ErreurInconnue with "détail"
  // ends with the general sentence. PasDErreur comes here too.
  AffecterMessageEtTitre(ResultatsNetBase_RS_LectureFichierImpossible(),
                         ResultatsNetBase_RS_LectureBaseImpossible());
}

// With a result alone, the address stays empty and the update command false.
EExceptionAbandonLectureVersionUlterieure::EExceptionAbandonLectureVersionUlterieure(IResultat* AResultat)
    : EExceptionAbandonLecture(TypeCauseAbandonLecture::VersionUlterieure, AResultat) {}

EExceptionAbandonLectureVersionUlterieure::EExceptionAbandonLectureVersionUlterieure(const TypeVersion& AVersionLue,
                                                                                     IResultat* AResultat,
                                                                                     bool ACommandeMAJ,
                                                                                     const QString& AURLSiteWeb)
    : EExceptionAbandonLecture(TypeCauseAbandonLecture::VersionUlterieure, AResultat),
      FVersionLue(AVersionLue),
      FURLSiteWeb(AURLSiteWeb),
      FCommandeMAJ(ACommandeMAJ) {}

// Does not call the inherited method nor look at the current message: both constructors fix the
// cause to VersionUlterieure, so the texts are replaced at every call.
void EExceptionAbandonLectureVersionUlterieure::DeterminerMessageEtTitreSelonCause() {
  // Called while an opening fails: a missing application information must not
  // replace the abort with another exception, so its texts are then empty.
  Ptr<IInformationApplication> information;
  QString produit;
  QString version;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) {
    produit = information->NomProduit();
    // The label is made from the version read in the base, not from the running program's. It
    // already includes the product name, which is why `produit` is used in the title alone.
    version = information->LibelleVersionProduit(FVersionLue, 1, 0);
  }
  // The space is added even when `version` is empty, so without application information two spaces
  // precede the parenthesis.
  QString message = ResultatsNetBase_RS_InstallerDerniereVersion() +
                    u' ' + version;
  // One place is named, not both: with the update command the menu path is shown and the address
  // is ignored.
  if (FCommandeMAJ)
    message += Format(QStringLiteral(" (%s > %s)"), ResultatsNetBase_RS_MenuAide(), ResultatsNetBase_RS_MenuMiseAJour());
  else
    message += Format(QStringLiteral(" (%s)"), FURLSiteWeb);
  AffecterMessageEtTitre(message, Format(ResultatsNetBase_RS_MettezAJour(), produit));
}

// ---------------------------------------------------------------------------
// Results.

QString TResultatBaseOperationTable::NomNetXi() const {
  // A result read from a stream has no descriptor, so a message built from it must not call
  // through a nil pointer.
  return FNetXi ? FNetXi->Nom() : QStringLiteral("???");
}

void TResultatBaseOperationTable::Destroy() {
  // The reference is dropped before the inherited teardown, so the descriptor's count falls back
  // as soon as the result is destroyed.
  FNetXi = nullptr;
  TResultatBase::Destroy();
}

QString TResultatBaseArticleInexistant::GetMessage() { return ResultatsNetBase_RS_ArticleInexistant(); }

// The order is part of the stream format and must match Deserialiser. For the text "i" with no
// children, four zero bytes of the inherited part come first, then 1 0 0 0 and the letter.
void TResultatBaseInfosIndex::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TResultatBaseOperationTable::Serialiser(Formateur, Format);
  Formateur->EcrireString(FInfosIndex);
}

void TResultatBaseInfosIndex::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TResultatBaseOperationTable::Deserialiser(Formateur, Format);
  QString infos;
  // A negative answer leaves the present value untouched, which is empty in a newly created
  // result.
  if (Formateur->LireString(infos) >= 0) FInfosIndex = infos;
}

QString TResultatBaseInfosIndex::MessageAvecInfosIndex(const QString& AMessage) const {
  // The option changes the text alone. EstAnnulation in the derived classes looks at the index
  // information, so a hook's refusal stays a cancellation with `debug` off.
  if (!AvecInfosIndex() || !OptionsLibrairies.debug) return AMessage;
  return AMessage + Format(QStringLiteral(": %s (%s)"), FInfosIndex, NomNetXi());
}

QString TResultatBaseCreationImpossible::GetMessage() {
  return MessageAvecInfosIndex(ResultatsNetBase_RS_ArticleExisteDeja());
}

QString TResultatBaseModificationImpossible::GetMessage() {
  return MessageAvecInfosIndex(ResultatsNetBase_RS_ModificationImpossible());
}

// Carries no index information, so `debug` does not alter this text.
QString TResultatBaseSuppressionImpossible::GetMessage() { return ResultatsNetBase_RS_SuppressionImpossible(); }

QString TResultatBaseArticleParDefaut::GetMessage() {
  return ResultatsNetBase_RS_ArticleParDefaut();
}

// ---------------------------------------------------------------------------

void DeclarerMetaInfoResultatsNetBase() {
  // Each class is listed after its parent when the parent is in the list too. A class added to the
  // header needs a line here, or its name may be unknown to a reader until one has been written.
  EExceptionNet::Class().DeclarerMetaInfoClasse();
  EExceptionAbandonUtilisateur::Class().DeclarerMetaInfoClasse();
  EExceptionDeserializationNetDonnee::Class().DeclarerMetaInfoClasse();
  EExceptionSerializationNetDonnee::Class().DeclarerMetaInfoClasse();
  EExceptionLectureStream::Class().DeclarerMetaInfoClasse();
  EExceptionLectureFichier::Class().DeclarerMetaInfoClasse();
  EExceptionFormatFichierInconnu::Class().DeclarerMetaInfoClasse();
  EExceptionFichierManquant::Class().DeclarerMetaInfoClasse();
  EExceptionLectureCommandesSurConversion::Class().DeclarerMetaInfoClasse();
  EExceptionAbandonLecture::Class().DeclarerMetaInfoClasse();
  EExceptionAbandonLectureVersionUlterieure::Class().DeclarerMetaInfoClasse();
  EExceptionEcritureFichier::Class().DeclarerMetaInfoClasse();
  EExceptionEcritureFichierPhysique::Class().DeclarerMetaInfoClasse();
  EExceptionEcritureDisqueNonPret::Class().DeclarerMetaInfoClasse();
  EExceptionJournalEndommage::Class().DeclarerMetaInfoClasse();
  EExceptionEcritureCommande::Class().DeclarerMetaInfoClasse();
  EExceptionSerialisationArticle::Class().DeclarerMetaInfoClasse();
  EExceptionDeserialisationArticle::Class().DeclarerMetaInfoClasse();
  EExceptionVerrouillageFichier::Class().DeclarerMetaInfoClasse();
  EExceptionAbandonPourRecuperationBackup::Class().DeclarerMetaInfoClasse();
  EExceptionArretServeurNecessaire::Class().DeclarerMetaInfoClasse();

  // The last two derive from TErreur rather than TResultatBase; converters' callers can recognise
  // them by their marker interfaces.
  TResultatBase::Class().DeclarerMetaInfoClasse();
  TResultatBaseOperationTable::Class().DeclarerMetaInfoClasse();
  TResultatBaseArticleInexistant::Class().DeclarerMetaInfoClasse();
  TResultatBaseInfosIndex::Class().DeclarerMetaInfoClasse();
  TResultatBaseCreationImpossible::Class().DeclarerMetaInfoClasse();
  TResultatBaseModificationImpossible::Class().DeclarerMetaInfoClasse();
  TResultatBaseSuppressionImpossible::Class().DeclarerMetaInfoClasse();
  TResultatBaseArticleParDefaut::Class().DeclarerMetaInfoClasse();
  TErreurAbandonLectureArticle::Class().DeclarerMetaInfoClasse();
  TErreurRejetLectureArticle::Class().DeclarerMetaInfoClasse();
}

// One definition for each KS_CLASSE_DECLAREE of the header, covering the same classes as the
// registration above.
KS_CLASSE_DEFINIE(EExceptionNet)
KS_CLASSE_DEFINIE(EExceptionAbandonUtilisateur)
KS_CLASSE_DEFINIE(EExceptionDeserializationNetDonnee)
KS_CLASSE_DEFINIE(EExceptionSerializationNetDonnee)
KS_CLASSE_DEFINIE(EExceptionLectureStream)
KS_CLASSE_DEFINIE(EExceptionLectureFichier)
KS_CLASSE_DEFINIE(EExceptionFormatFichierInconnu)
KS_CLASSE_DEFINIE(EExceptionFichierManquant)
KS_CLASSE_DEFINIE(EExceptionLectureCommandesSurConversion)
KS_CLASSE_DEFINIE(EExceptionAbandonLecture)
KS_CLASSE_DEFINIE(EExceptionAbandonLectureVersionUlterieure)
KS_CLASSE_DEFINIE(EExceptionEcritureFichier)
KS_CLASSE_DEFINIE(EExceptionEcritureFichierPhysique)
KS_CLASSE_DEFINIE(EExceptionEcritureDisqueNonPret)
KS_CLASSE_DEFINIE(EExceptionJournalEndommage)
KS_CLASSE_DEFINIE(EExceptionEcritureCommande)
KS_CLASSE_DEFINIE(EExceptionSerialisationArticle)
KS_CLASSE_DEFINIE(EExceptionDeserialisationArticle)
KS_CLASSE_DEFINIE(EExceptionVerrouillageFichier)
KS_CLASSE_DEFINIE(EExceptionAbandonPourRecuperationBackup)
KS_CLASSE_DEFINIE(EExceptionArretServeurNecessaire)
KS_CLASSE_DEFINIE(TResultatBase)
KS_CLASSE_DEFINIE(TResultatBaseOperationTable)
KS_CLASSE_DEFINIE(TResultatBaseArticleInexistant)
KS_CLASSE_DEFINIE(TResultatBaseInfosIndex)
KS_CLASSE_DEFINIE(TResultatBaseCreationImpossible)
KS_CLASSE_DEFINIE(TResultatBaseModificationImpossible)
KS_CLASSE_DEFINIE(TResultatBaseSuppressionImpossible)
KS_CLASSE_DEFINIE(TResultatBaseArticleParDefaut)
KS_CLASSE_DEFINIE(TErreurAbandonLectureArticle)
KS_CLASSE_DEFINIE(TErreurRejetLectureArticle)

}  // namespace ks
